#pragma once

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;

namespace platora {

// frmDatosEmpresas, "DatosEmpresas": the restaurant's own data, kept in the
// settings section Empresa. Loads on creation; "&Cerrar" (or Esc) saves and
// closes, the title bar closes without saving.
class FrmDatosEmpresas : public QDialog {
    Q_OBJECT
public:
    explicit FrmDatosEmpresas(QWidget* padre = nullptr);

    // Boxes 1 to 12; nullptr outside that range.
    QLineEdit* txtFields(int indice) const;
    QPushButton* cmdCerrar() const { return cmdCerrar_; }

    void done(int resultado) override;

Q_SIGNALS:
    // The window has closed, whichever way.
    void descargada();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void cerrar();

    std::array<QLineEdit*, 12> txtFields_{};
    QPushButton* cmdCerrar_;
};

} // namespace platora
