#pragma once

#include "orders/lineaspedido.h"

#include <QObject>
#include <QString>
#include <optional>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platora {

class BaseDatos;
class VentanaPrincipal;

// The telephone orders of the main window: starting one, identifying the
// customer, entering the dishes, confirming, storing and cancelling it, and
// the telephone list of orders in progress (showing an order's lines, its
// delivery). It connects its own buttons and menu entries and registers its
// load and activation steps with the window.
class PedidoTelefonico : public QObject {
    Q_OBJECT
public:
    explicit PedidoTelefonico(VentanaPrincipal& ventana);

    // Layout of the order-line grid, run once when the window loads.
    void RedefineTablaPedidoTLF();

    // "Pedido &Telefónico", menu "Nuevo &Pedido" (Ctrl+P).
    void cmdNuevo_Click();
    // "Buscar" of the customer key.
    void cmdBuscarCliente_Click();
    // "Buscar" of the dish number on tab 0.
    void cmdBuscarPlatoTlf_Click();
    // "Añadir" of tab 0.
    void cmdAgregarTlf_Click();
    // "Confirmar Pedido", menu "&Fin Pedido Telefonico".
    void cmdFinPedido_Click();
    // Stores the telephone order on screen: header, lines and total in one
    // transaction. True when it is stored (or there was nothing to store);
    // false after a reported failure, which leaves nothing written. Once
    // stored, its lines count as stored lines of that order, so calling it
    // again (a retried print) writes nothing twice.
    bool IntroducirPedido();
    // "Cancela&r Pedido" of tab 0.
    void cmdCancelarCalle_Click();
    // "&Imprimir": stores the order, prints the kitchen order and the
    // invoice, and frees the window; after a failed print the screen keeps
    // the order (and a retry stores nothing twice).
    void cmdImprimirPedido_Click();

    // Click on the telephone list: its lines on screen, as stored lines.
    void grdPedidosCursados_Click(int fila);
    // Double click: the order delivered and paid, with its cash movement.
    void grdPedidosCursados_DblClick(int fila);

    const LineasPedido& lineas() const { return lineas_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct ClienteTecleado {
        QString telefono;
        QString direccion;
        QString nombre;
    };

    void conectar();
    BaseDatos& bd();
    // Stores the customer typed, then rebuilds the lists of orders in progress.
    void reconstruirListas();
    bool Telefono_KeyPress(const QKeyEvent& tecla);
    bool introPasaA(const QKeyEvent& tecla, QWidget* siguiente);
    void vaciarLineas();
    void liberarVentana();

    // The customer on screen: a key not found is held as a new customer,
    // and typed changes as edits, until the next customer look-up or commit.
    std::optional<ClienteTecleado> clientePorGuardar() const;
    void clienteGuardado(const ClienteTecleado& cliente);
    void guardarCliente();
    void mostrarCliente();

    VentanaPrincipal& ventana_;
    LineasPedido lineas_;
    bool clienteNuevo_ = false;
    bool clienteEditado_ = false;
    bool mostrando_ = false;
};

} // namespace platora
