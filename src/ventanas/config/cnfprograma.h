#pragma once

#include <QDialog>
#include <QFont>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace platora {

// cnfPrograma, "Configurar Programa": this workstation's print, tax, till and
// password settings. Loads on creation, offering working starting values for
// keys never stored; "&Cerrar" (or Esc) checks the number boxes, saves every
// key and closes, the title bar closes without saving.
class CnfPrograma : public QDialog {
    Q_OBJECT
public:
    explicit CnfPrograma(QWidget* padre = nullptr);

    // The font and printer dialogs. Each answers nullopt when cancelled; by
    // default they show the real dialogs through dialogos().ejecutar().
    std::function<std::optional<QFont>(const QFont& inicial)> elegirFuente;
    std::function<std::optional<QString>(const QString& actual)> elegirImpresora;

    // txtFields(0) to txtFields(9); nullptr outside that range.
    QLineEdit* txtFields(int indice) const;

    void done(int resultado) override;

Q_SIGNALS:
    // The window has closed, whichever way.
    void descargada();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QWidget* crearTiposDeLetras();
    QWidget* crearImpresoras();
    QWidget* crearImpuestos();
    QWidget* crearOpcionesLocales();
    QWidget* crearVerifactu();
    QLineEdit* crearCaja(const QString& nombre, int largo = 0);
    QCheckBox* crearCasilla(const QString& nombre, const QString& rotulo);
    QPushButton* crearBoton(const QString& nombre, const QString& rotulo);

    void cargar();
    void fuente(int caja, const QString& rutina);
    void impresora(int caja, const QString& rutina);
    void cerrar();
    bool clavesCoinciden();
    // A new password replaces a stored one only when the current one is
    // given first; a first password is set freely.
    bool claveActualConfirmada();
    // Every number box holds a number; otherwise says which one does not.
    bool numerosValidos();
    // Legal tickets switched on need the company's tax number, a series and
    // a secure address for the QR; otherwise says what is missing.
    bool verifactuValido();

    QTabWidget* tabConfiguracion_ = nullptr;
    std::array<QLineEdit*, 10> txtFields_{};
    QLineEdit* txtAdminPass1_ = nullptr;
    QLineEdit* txtAdminPass2_ = nullptr;
    QCheckBox* chkGenerica_ = nullptr;
    QComboBox* cboImpuesto_ = nullptr;
    QPushButton* cmdCerrar_ = nullptr;
    // The dialog component raises an error on cancel once a printer button
    // has asked it to; the font buttons then report a cancel too.
    bool cancelarEsError_ = false;
};

} // namespace platora
