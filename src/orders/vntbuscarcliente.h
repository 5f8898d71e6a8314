#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>

namespace platora {

class BaseDatos;
class VentanaPrincipal;

namespace pedidos {
// The order `pedido` takes the customer `telefono`, stored (or updated) with
// its address and name, all in one transaction. False when there is no such
// order (nothing is written then).
bool asignarCliente(BaseDatos& bd, qint32 pedido, const QString& telefono, const QString& direccion,
                    const QString& nombre);
} // namespace pedidos

// vntBuscarCliente "Seleccionar Cliente": picks or creates the customer of a
// table order. Closing after a good search gives the order the customer's key.
class VntBuscarCliente : public QDialog {
    Q_OBJECT
public:
    VntBuscarCliente(BaseDatos& bd, qint32 pedido, QWidget* padre = nullptr);

    QLineEdit* Telefono;
    QLineEdit* txtTelefono;
    QPlainTextEdit* txtDireccion;
    QLineEdit* txtNombre;
    QPushButton* cmdBuscarCliente;
    QPushButton* cmdCerrar;

    void cmdBuscarCliente_Click();
    bool clienteElegido() const { return ClienteElegido_; }

    void done(int resultado) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    bool Telefono_KeyPress(const QKeyEvent& tecla);
    void Form_Unload();

    BaseDatos& bd_;
    qint32 pedido_;
    bool ClienteElegido_ = false;
    bool descargada_ = false;
};

// "Asignar Cliente" of the comanda tab.
class AsignarCliente : public QObject {
    Q_OBJECT
public:
    explicit AsignarCliente(VentanaPrincipal& ventana);
    void cmdCliente_Click();

private:
    VentanaPrincipal& ventana_;
};

} // namespace platora
