#pragma once

#include "nucleo/store/basedatos.h"
#include "ventanas/ui/rejillaregistros.h"

#include <QDialog>
#include <QPushButton>
#include <QSqlRecord>
#include <memory>
#include <optional>

namespace platora {

class Globales;
class OrigenRegistros;

// Column X positions (whole mm) of the A4 listing of a grid of `textos`
// (row 0 the header; column 0 the empty fixed column).
QList<int> posicionesListado(const QList<QStringList>& textos);
// Width in twips a text column asks for, for a text of `longitud` characters.
int anchoColumnaTexto(int longitud);

// The general table viewer: a caller hands in a record set and a title and
// shows it (modally, except from the query list). The records are read on a
// thread of their own, a batch at a time as the list is scrolled
// (ModeloRegistros): the window opens at once whatever their number, and
// closing it gives the reading up. Sorting and filtering run the caller's
// records through one expression typed by the user, on a read-only
// connection, one statement only.
class FrmDataGrid : public QDialog {
    Q_OBJECT
public:
    explicit FrmDataGrid(Globales& globales, QWidget* padre = nullptr);
    ~FrmDataGrid() override;

    // False when the window could not open its connection (it has shown the
    // error and closed).
    bool cargado() const { return bd_ != nullptr; }

    // The records to show: a table source (shown as it is: it can be neither
    // sorted nor filtered) or a query source (its SQL runs again here).
    void ponerRegistros(const OrigenRegistros& origen);
    // A SELECT to show, with its named parameters.
    void ponerConsulta(const QString& sql, const QVariantHash& parametros = {});

    // The record of the grid row the user is on; none without rows.
    std::optional<QSqlRecord> registroActual() const;
    // The records read so far.
    int cuentaRegistros() const { return grdDataGrid->modelo()->filas(); }
    // Waits for the batch being read (no other event is handled meanwhile);
    // false when the reading failed.
    bool esperarLectura();
    // Reads every record still to come, waiting for them; false when the
    // reading failed.
    bool leerTodo();

    RejillaRegistros* grdDataGrid;
    QPushButton* cmdRefresh;
    QPushButton* cmdSort;
    QPushButton* cmdFilter;
    QPushButton* cmdClose;

    void cmdRefresh_Click();
    void cmdSort_Click();
    void cmdFilter_Click();
    void Adaptar();

    void done(int resultado) override;

protected:
    bool event(QEvent* evento) override;

private:
    // Starts reading a SELECT on a connection of its own; the records on
    // screen stay until its first batch comes. Errors found before it runs
    // are thrown.
    void leerConsulta(const QString& sql, const std::optional<QString>& nuevaBase = {});
    void alPreparar();
    // Widens the text columns for the rows from `desde` (0 = the header).
    void adaptarDesde(int desde);
    void aplicar(const QString& clausula, const QString& expresion);
    void imprimirListado();

    std::unique_ptr<BaseDatos> bd_;
    bool esTabla_ = false;
    QString sqlBase_;
    QVariantHash parametros_;
    // The set a sort or filter under way makes, once its records come.
    std::optional<QString> nuevaBase_;
    int adaptadas_ = 0;
};

} // namespace platora
