#pragma once

#include "nucleo/comun/dialogos.h"
#include "nucleo/masterdata/almacenmaestros.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/origenregistros.h"

#include <QByteArray>
#include <QDialog>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace platora {

class Globales;
class VentanaRegistros;

// A refusal the user can act on (a record in use, a missing or malformed
// value): the record windows show its text as it is, never as an error report.
class RechazoRegistro : public std::exception {
public:
    explicit RechazoRegistro(QString texto) : texto_(std::move(texto)), utf8_(texto_.toUtf8()) {}
    const QString& texto() const { return texto_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString texto_;
    QByteArray utf8_;
};

// How a bound field is shown, read back and written.
enum class TipoCampo {
    Texto,   // text as typed (codes and telephones keep their leading zeros)
    Numero,  // a number with decimals
    Entero,  // a whole number (to the nearest)
    Fecha,   // shown dd/mm/aaaa, stored in the database's date form
    Hora,    // shown hh:mm, stored in the database's time form
    Lista,   // a drop-down list showing one field of another table, storing another
    Casilla, // a yes/no check box (-1 / 0)
    Etiqueta // a label showing the value with a decimal comma, never written
};

// What a click on a bound box does in touch mode.
enum class Dactil { Ninguno, Teclado, Numerico, NoEditable };

// One bound control of a record window.
struct CampoRegistro {
    QString control; // "txtFields(0)", "dbSeccion", "chkImprimir", "Label1"
    QString rotulo;  // its label, "Telefono Cliente:"
    QString campo;   // the field of the record source
    TipoCampo tipo = TipoCampo::Texto;
    int largo = 0; // input limit (text fields)
    Dactil dactil = Dactil::Ninguno;
    QString pregunta;                            // the keypad's or keyboard's prompt
    QString dactilInicial = QStringLiteral("0"); // the value the prompt starts from
    bool soloLectura = false;                    // shown, never written (counters, totals)
    bool obligatorio = false;                    // a record is not saved without it
    // Lista: the table listed, the field shown and the field stored.
    QString listaTabla;
    QString listaMuestra;
    QString listaGuarda;
};

// The two button sets of the record windows.
enum class Botonera {
    A, // "Ag&regar", "E&liminar", "Reno&var", "A&ctualizar", "Cua&drícula"; closed by the title bar
    B  // "&Agregar", "&Eliminar", "&Renovar", "Actuali&zar", "&Cerrar", along the bottom edge
};

// Everything that makes one table's record window: its source, bound fields,
// prompts, buttons, routine codes and what uses its records.
struct ConfigRegistros {
    QString nombre; // object name, "frmClientes"
    QString titulo; // caption, "Clientes"
    QString origen; // the record source as named for the window (table or SELECT)
    QString tabla;  // the table read and written
    std::vector<CampoRegistro> campos;
    // frmMesas: the fields in an editable grid (ordered by its first field)
    // instead of bound boxes.
    bool rejilla = false;
    Botonera botonera = Botonera::B;
    bool agregarYEliminar = true;
    bool iconoAplicacion = false;

    // Deleting and re-keying: `registro` names a record in messages ("la
    // sección"); `clave` is the field other tables point at, `campoNombre` the
    // one messages show (the key when empty); a record used by any of `usos`
    // is not deleted and its key is not changed.
    QString registro;
    QString clave;
    QString campoNombre;
    std::vector<maestros::Uso> usos;
    // A record that must never be deleted whatever uses it: the reason, or empty.
    std::function<QString(const QVariant& clave)> protegido;

    // Routine codes for AvisoError; an empty code reports through the data
    // error message instead.
    struct Rutinas {
        QString agregar, borrar, renovar, actualizar, cuadricula, mostrar, cargar;
    } rutinas;

    // Runs inside the saving transaction with every value about to be
    // written and the same fields as the record holds them before the change
    // (empty for a new record); throws RechazoRegistro to refuse the save.
    std::function<void(BaseDatos&, const Campos& valores, const Campos& antes)> alGuardar;

    // Runs when the user leaves a bound text box (index into `campos`).
    std::function<void(VentanaRegistros&, int campo)> alDejarCampo;
};

// The record maintenance window: a record source on one table, bound
// controls (or an editable grid), the navigation bar "Record: n" and a set of
// buttons. One class for every master table; each table is a ConfigRegistros
// (masterdata/configuraciones.h). The purchases and payments windows derive
// from it and add their grids.
//
// The edit buffer is the bound controls: a new record (Agregar) or a changed
// one is written when the user saves, moves to another record or closes the
// window. A write that fails shows a message and leaves the window as it was,
// with what the user typed still in the boxes.
class VentanaRegistros : public QDialog {
    Q_OBJECT
public:
    enum class Accion { Agregar, Eliminar, Renovar, Actualizar, Cuadricula, Cerrar };

    VentanaRegistros(Globales& globales, ConfigRegistros config, QWidget* padre = nullptr);
    ~VentanaRegistros() override;

    const ConfigRegistros& config() const { return config_; }
    // False when the database could not be opened (the window has said so).
    bool cargado() const { return bd_ != nullptr; }

    // The bound box "txtFields(n)"; nullptr when the window has none.
    QLineEdit* txtFields(int n) const;
    // Any control by its object name.
    QWidget* control(const QString& nombre) const;
    // The button of an action in this window's set; nullptr when it has none.
    QPushButton* boton(Accion accion) const;
    // The caption of the navigation bar: "Record: " and the position from 1.
    QString textoNavegacion() const;
    QTableWidget* grdDataGrid() const { return rejilla_; }

    // The buttons' actions.
    void agregar();
    void eliminar();
    void renovar();
    // Writes the edit buffer and shows the written record; false when it failed.
    bool actualizar();
    void cuadricula();
    // The navigation bar.
    void primero();
    void anterior();
    void siguiente();
    void ultimo();

    // Starts a new record with one field already filled in (the supplier of a
    // purchase, the customer of a reservation).
    void nuevoCon(const QString& campo, const QString& valor);
    bool agregando() const { return agregando_; }
    // Whether the edit buffer holds something not written yet.
    bool pendiente() const;
    // Writes the edit buffer when it holds something; false when that failed.
    bool guardarPendiente();
    // The current record's field, or a null value without one.
    QVariant valorActual(const QString& campo) const;
    bool hayRegistro() const;

    // The window's own connection (valid when cargado()) and the program state.
    BaseDatos& bd() { return *bd_; }
    Globales& globales() { return globales_; }

    void done(int resultado) override;

protected:
    OrigenRegistros& origen() { return origen_; }
    // Where a derived window adds its own widgets (between the bound fields
    // and the navigation bar).
    QVBoxLayout* cuerpo() const { return cuerpo_; }

    // After the current record is shown (or cleared).
    virtual void alMostrar() {}
    // Asked before deleting the current record, outside any transaction.
    virtual bool confirmarBorrado() { return true; }
    // Deletes the current record inside the caller's transaction. The default
    // refuses a record in use and deletes it from the source.
    virtual void borrarActual();

    // Reports an error of an action: AvisoError with the routine code, or
    // the data error message when the action has none.
    void informar(const std::exception& error, const QString& rutina);
    // Shows the current record again (or an empty window).
    void mostrar();

    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct Control;

    void construir();
    void construirCampos(QGridLayout* rejilla);
    void construirRejilla();
    void construirBotones(QVBoxLayout* todo);
    void llenarListas();
    void cargar();

    QString leerControl(size_t i) const;
    void ponerControl(size_t i, const QVariant& valor);
    void vaciarControles();
    Campos leerValores() const;
    void escribirBuffer();
    template <typename Mover> void mover(Mover&& accion);

    // Grid mode (frmMesas).
    void mostrarRejilla();
    void celdaCambiada(int fila, int columna);
    qint64 claveFila(int fila) const;
    void irAClave(qint64 clave);

    Globales& globales_;
    ConfigRegistros config_;
    std::unique_ptr<BaseDatos> bd_;
    OrigenRegistros origen_;
    std::vector<std::unique_ptr<Control>> controles_;
    QStringList mostrados_;
    bool agregando_ = false;
    bool llenando_ = false;
    bool cerrando_ = false;

    QVBoxLayout* cuerpo_ = nullptr;
    QTableWidget* rejilla_ = nullptr;
    QLabel* lblNavegacion_ = nullptr;
    std::vector<std::pair<Accion, QPushButton*>> botones_;
};

} // namespace platora
