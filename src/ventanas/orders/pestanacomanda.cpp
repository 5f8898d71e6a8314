/*
 * Builds the widget tree of the table-order tab in one constructor and leaves every control in a
 * member pointer for other code to fill and connect. Controls are created first, then placed in
 * nested layouts: data grid, order frame and buttons on the left, the section and dish frames on
 * the right. No signal is connected and no order data is loaded here, so the tab does nothing by
 * itself.
 */
#include "ventanas/orders/pestanacomanda.h"

#include "ventanas/ui/controles.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace platora {

PestanaComanda::PestanaComanda(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("pestanaComanda"));

    txtIDPlato = nuevaCaja(QStringLiteral("txtIDPlato"), this);
    cmdBuscarPlato = nuevoBoton(QStringLiteral("cmdBuscarPlato"), QStringLiteral("Buscar"), this);
    lblPlato = nuevaEtiqueta(QStringLiteral("lblPlato"), QString(), this);
    lblSeccion = nuevaEtiqueta(QStringLiteral("lblSeccion"), QString(), this);
    txtCantidad = nuevaCaja(QStringLiteral("txtCantidad"), this);
    txtPrecio = nuevaCaja(QStringLiteral("txtPrecio"), this);
    cmdAgregar = nuevoBoton(QStringLiteral("cmdAgregar"), QStringLiteral("Añadir"), this);
    txtMesaVer = nuevaCaja(QStringLiteral("txtMesaVer"), this);
    txtPedidoVer = nuevaCaja(QStringLiteral("txtPedidoVer"), this);
    // Read-only blocks typing but not setText(), so code can still show the table and order
    // numbers here.
    txtMesaVer->setReadOnly(true);
    txtPedidoVer->setReadOnly(true);

    auto* datos = new QGridLayout;
    datos->addWidget(nuevaEtiqueta({}, QStringLiteral("Mesa:"), this), 0, 0);
    datos->addWidget(txtMesaVer, 0, 1);
    datos->addWidget(nuevaEtiqueta({}, QStringLiteral("Pedido:"), this), 0, 2);
    datos->addWidget(txtPedidoVer, 0, 3);
    datos->addWidget(nuevaEtiqueta({}, QStringLiteral("Plato:"), this), 1, 0);
    datos->addWidget(txtIDPlato, 1, 1);
    datos->addWidget(cmdBuscarPlato, 1, 2);
    // The dish name spans columns 3 to 5, one column beyond the add button in column 4, which
    // leaves room for long names.
    datos->addWidget(lblPlato, 1, 3, 1, 3);
    datos->addWidget(nuevaEtiqueta({}, QStringLiteral("Sección:"), this), 2, 0);
    datos->addWidget(lblSeccion, 2, 1, 1, 2);
    datos->addWidget(nuevaEtiqueta({}, QStringLiteral("Cantidad:"), this), 3, 0);
    datos->addWidget(txtCantidad, 3, 1);
    datos->addWidget(nuevaEtiqueta({}, QStringLiteral("Precio:"), this), 3, 2);
    datos->addWidget(txtPrecio, 3, 3);
    datos->addWidget(cmdAgregar, 3, 4);

    // The frame must exist before the grid and the total labels, which take it as their parent.
    marcoPedido = nuevoMarco({}, QStringLiteral("Detalle del Pedido"), this);
    grdPedido = new Rejilla(QStringLiteral("grdPedido"), marcoPedido);
    lblTotalEuros = nuevaEtiqueta(QStringLiteral("lblTotalEuros"), QString(), marcoPedido);
    // The object name carries parentheses, unlike the member: a findChild() by name needs
    // "lblPiePedido(3)".
    lblPiePedido3 = nuevaEtiqueta(QStringLiteral("lblPiePedido(3)"), QString(), marcoPedido);
    letraGrande({lblTotalEuros, lblPiePedido3}, 16);
    auto* cajaPedido = new QVBoxLayout(marcoPedido);
    cajaPedido->addWidget(grdPedido);
    auto* pie = new QHBoxLayout;
    // The stretch takes the spare width, which keeps the total against the right edge.
    pie->addStretch();
    pie->addWidget(nuevaEtiqueta({}, QStringLiteral("Total:"), marcoPedido));
    pie->addWidget(lblTotalEuros);
    pie->addWidget(lblPiePedido3);
    cajaPedido->addLayout(pie);

    frmSeccion = nuevoMarco(QStringLiteral("frmSeccion"), QStringLiteral("Seccion"), this);
    frmPlatos = nuevoMarco(QStringLiteral("frmPlatos"), QStringLiteral("Platos"), this);
    // The frame owns its layout, so the pointer can be dropped; layout() gives it back. Both grids
    // start empty.
    new QGridLayout(frmSeccion);
    new QGridLayout(frmPlatos);

    cmdFinEntrada =
        nuevoBoton(QStringLiteral("cmdFinEntrada"), QStringLiteral("F&in Entrada"), this);
    cmdCancelarMesa =
        nuevoBoton(QStringLiteral("cmdCancelarMesa"), QStringLiteral("Cancela&r Pedido"), this);
    // The ampersand makes Alt+P press the button, while "(F6)" is only caption text: nothing here
    // binds that key.
    cmdAMesa = nuevoBoton(QStringLiteral("cmdAMesa"), QStringLiteral("&Pasar a Mesa (F6)"), this);
    cmdImprimeMesa =
        nuevoBoton(QStringLiteral("cmdImprimeMesa"), QStringLiteral("F&acturar Mesa (F7)"), this);
    cmdCobrar =
        nuevoBoton(QStringLiteral("cmdCobrar"), QStringLiteral("Co&brar Pedido (F8)"), this);
    cmdCliente = nuevoBoton(QStringLiteral("cmdCliente"), QStringLiteral("Asignar Cliente"), this);

    auto* izquierda = new QVBoxLayout;
    izquierda->addLayout(datos);
    // Only this frame has a stretch factor in the column, so extra height goes to the order lines.
    izquierda->addWidget(marcoPedido, 1);
    auto* botones = new QGridLayout;
    botones->addWidget(cmdFinEntrada, 0, 0);
    botones->addWidget(cmdCancelarMesa, 0, 1);
    botones->addWidget(cmdAMesa, 0, 2);
    botones->addWidget(cmdImprimeMesa, 1, 0);
    botones->addWidget(cmdCobrar, 1, 1);
    botones->addWidget(cmdCliente, 1, 2);
    izquierda->addLayout(botones);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(frmSeccion);
    derecha->addWidget(frmPlatos, 1);
    auto* todo = new QHBoxLayout(this);
    // Spare width is shared 3 to 2: about 600 and 400 pixels of 1000, before margins, spacing and
    // minimum sizes.
    todo->addLayout(izquierda, 3);
    todo->addLayout(derecha, 2);
}

} // namespace platora
