/*
 * Builds the telephone-order tab: customer data and the order being typed on the left, the list of
 * orders in progress on the right. The constructor creates each frame, then its controls with that
 * frame as parent, then the grid that places them, and finally joins the frames in the tab's own
 * layout. It also sets the starting state, with several buttons disabled and the customer boxes
 * locked; it connects no signals, so later changes of state come from outside.
 */
#include "ventanas/orders/pestanatelefono.h"

#include "ventanas/ui/controles.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace platora {

PestanaTelefono::PestanaTelefono(QWidget* padre) : QWidget(padre) {
    // The object name differs from the class name; style sheet selectors and findChild() by name
    // must use "pestanaCalle".
    setObjectName(QStringLiteral("pestanaCalle"));

    frmDatosClientes =
        nuevoMarco(QStringLiteral("frmDatosClientes"), QStringLiteral(" Datos Cliente "), this);
    Telefono = nuevaCaja(QStringLiteral("Telefono"), frmDatosClientes, 9);
    txtTelefono = nuevaCaja(QStringLiteral("txtTelefono"), frmDatosClientes, 9);
    // This box is never added to a layout. Without the explicit hide() it would appear in the
    // frame's top left corner, over the other controls; with it, showing the tab does not bring it
    // back.
    txtTelefono->hide();
    txtTelefono->setText(QStringLiteral("123456789"));
    // One line will do: Enter moves on from the address instead of starting a new line.
    txtDireccion = nuevaCaja(QStringLiteral("txtDireccion"), frmDatosClientes, 255);
    txtNombre = nuevaCaja(QStringLiteral("txtNombre"), frmDatosClientes, 30);
    // Locked until a new customer is created.
    txtDireccion->setReadOnly(true);
    // Read-only rather than disabled: the text can still be selected and copied, and code can
    // still fill it.
    txtNombre->setReadOnly(true);
    cmdBuscarCliente =
        nuevoBoton(QStringLiteral("cmdBuscarCliente"), QStringLiteral("Buscar"), frmDatosClientes);
    // Starts disabled, so a customer search is impossible until other code enables the button.
    cmdBuscarCliente->setEnabled(false);
    auto* rejillaCliente = new QGridLayout(frmDatosClientes);
    rejillaCliente->addWidget(
        nuevaEtiqueta({}, QStringLiteral("Teléfono / CIF ó NIF:"), frmDatosClientes), 0, 0);
    rejillaCliente->addWidget(Telefono, 0, 1);
    rejillaCliente->addWidget(cmdBuscarCliente, 0, 2);
    rejillaCliente->addWidget(nuevaEtiqueta({}, QStringLiteral("Dirección:"), frmDatosClientes), 1,
                              0);
    // Address and name span columns 1 and 2, so their right edge lines up with the search button
    // above.
    rejillaCliente->addWidget(txtDireccion, 1, 1, 1, 2);
    rejillaCliente->addWidget(nuevaEtiqueta({}, QStringLiteral("Nombre:"), frmDatosClientes), 2, 0);
    rejillaCliente->addWidget(txtNombre, 2, 1, 1, 2);

    frmPedido = nuevoMarco(QStringLiteral("frmPedido"), QStringLiteral(" Datos Pedido"), this);
    txtIDPlatoTlf = nuevaCaja(QStringLiteral("txtIDPlatoTlf"), frmPedido, 5);
    txtCantidadTlf = nuevaCaja(QStringLiteral("txtCantidadTlf"), frmPedido, 5);
    txtPVPTlf = nuevaCaja(QStringLiteral("txtPVPTlf"), frmPedido, 10);
    cmdBuscarPlatoTlf =
        nuevoBoton(QStringLiteral("cmdBuscarPlatoTlf"), QStringLiteral("Buscar"), frmPedido);
    cmdAgregarTlf =
        nuevoBoton(QStringLiteral("cmdAgregarTlf"), QStringLiteral("Añadir"), frmPedido);
    // Searching needs a telephone order; adding needs a dish searched.
    cmdBuscarPlatoTlf->setEnabled(false);
    cmdAgregarTlf->setEnabled(false);
    Label3 = nuevaEtiqueta(QStringLiteral("Label3"), QString(), frmPedido);
    // Parented to the order frame, not to the tab, so hiding or disabling that frame takes the
    // grid with it.
    grdPedidoTlf = new Rejilla(QStringLiteral("grdPedidoTlf"), frmPedido);
    lblTotalEurosTlf = nuevaEtiqueta(QStringLiteral("lblTotalEurosTlf"), QString(), frmPedido);
    // As an object name this is "lblPiePedido(0)", with parentheses; the member name would not
    // find it.
    lblPiePedido0 = nuevaEtiqueta(QStringLiteral("lblPiePedido(0)"), QString(), frmPedido);
    letraGrande({lblTotalEurosTlf, lblPiePedido0}, 16);
    // The grid has eight columns, 0 to 7, set by the entry row. The section label starts at column
    // 1 and spans 7 (1 + 7 = 8); the order grid and the total start at 0 and span 8. A new control
    // in the entry row means widening these spans too.
    auto* rejillaPedido = new QGridLayout(frmPedido);
    rejillaPedido->addWidget(nuevaEtiqueta({}, QStringLiteral("Número Plato:"), frmPedido), 0, 0);
    rejillaPedido->addWidget(txtIDPlatoTlf, 0, 1);
    rejillaPedido->addWidget(cmdBuscarPlatoTlf, 0, 2);
    rejillaPedido->addWidget(nuevaEtiqueta({}, QStringLiteral("Cantidad:"), frmPedido), 0, 3);
    rejillaPedido->addWidget(txtCantidadTlf, 0, 4);
    rejillaPedido->addWidget(nuevaEtiqueta({}, QStringLiteral("Precio:"), frmPedido), 0, 5);
    rejillaPedido->addWidget(txtPVPTlf, 0, 6);
    rejillaPedido->addWidget(cmdAgregarTlf, 0, 7);
    rejillaPedido->addWidget(nuevaEtiqueta({}, QStringLiteral("Sección:"), frmPedido), 1, 0);
    rejillaPedido->addWidget(Label3, 1, 1, 1, 7);
    rejillaPedido->addWidget(grdPedidoTlf, 2, 0, 1, 8);
    auto* pie = new QHBoxLayout;
    // The leading stretch pushes the caption and the amount to the right, under the order grid.
    pie->addStretch();
    pie->addWidget(nuevaEtiqueta({}, QStringLiteral("Total:"), frmPedido));
    pie->addWidget(lblTotalEurosTlf);
    pie->addWidget(lblPiePedido0);
    rejillaPedido->addLayout(pie, 3, 0, 1, 8);

    frmPedidos =
        nuevoMarco(QStringLiteral("frmPedidos"), QStringLiteral(" Pedidos en Curso "), this);
    grdPedidosCursados = new Rejilla(QStringLiteral("grdPedidosCursados"), frmPedidos);
    cmdReimprimirPedido = nuevoBoton(QStringLiteral("cmdReimprimirPedido"),
                                     QStringLiteral("Reim&primir Pedido"), frmPedidos);
    // Passing the frame installs this as its layout; a widget accepts only one, so further
    // controls must be added to this same layout.
    auto* cajaPedidos = new QVBoxLayout(frmPedidos);
    cajaPedidos->addWidget(grdPedidosCursados);
    cajaPedidos->addWidget(cmdReimprimirPedido);

    cmdFinPedido =
        nuevoBoton(QStringLiteral("cmdFinPedido"), QStringLiteral("Confirmar Pedido"), this);
    cmdImprimirPedido =
        nuevoBoton(QStringLiteral("cmdImprimirPedido"), QStringLiteral("&Imprimir"), this);
    cmdCancelarCalle =
        nuevoBoton(QStringLiteral("cmdCancelarCalle"), QStringLiteral("Cancela&r Pedido"), this);
    // With no order started or loaded there is nothing to cancel. The confirm and print buttons
    // get no such call here and keep the state nuevoBoton() gives them.
    cmdCancelarCalle->setEnabled(false);

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(frmDatosClientes);
    // The factor 1 hands extra height to the order frame; customer data and buttons stay near
    // their natural height.
    izquierda->addWidget(frmPedido, 1);
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmdFinPedido);
    botones->addWidget(cmdImprimirPedido);
    botones->addWidget(cmdCancelarCalle);
    izquierda->addLayout(botones);
    auto* todo = new QHBoxLayout(this);
    // Spare width is split 3 to 2 between order entry and the list, so 1000 pixels give roughly
    // 600 and 400.
    todo->addLayout(izquierda, 3);
    todo->addWidget(frmPedidos, 2);
}

} // namespace platora
