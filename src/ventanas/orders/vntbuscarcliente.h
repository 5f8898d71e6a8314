#pragma once

#include "nucleo/orders/almacenpedidos.h"

#include <QDialog>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <optional>

namespace platora {

class Anfitrion;
class BaseDatos;
struct ContextoArea;
struct FuentesDatos;
class Sesion;
struct Vistas;

// vntBuscarCliente "Seleccionar Cliente": picks or creates the customer of a
// table order. Closing after a good search gives the order the customer's key,
// while the order is still open (neither charged nor closed).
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
    // The customer found on file as the boxes showed it; none for a new key.
    // Only what the operator changed from it is written back.
    std::optional<pedidos::Cliente> guardado_;
    bool ClienteElegido_ = false;
    bool descargada_ = false;
};

// "Asignar Cliente" of the comanda tab.
class AsignarCliente : public QObject {
    Q_OBJECT
public:
    explicit AsignarCliente(const ContextoArea& contexto);
    void cmdCliente_Click();

private:
    Anfitrion& anfitrion_;
    const Vistas& vistas_;
    Sesion& sesion_;
    FuentesDatos& fuentes_;
};

} // namespace platora
