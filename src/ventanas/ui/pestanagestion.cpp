/*
 * Creates the controls of the management tab and arranges them in nested frames; it connects no
 * signals, so the buttons do nothing until the owner uses the public pointers. Each frame is
 * filled first and then given its own layout, and the frames are finally placed in the grid of
 * frmGestion or in the row below it. The constructor sets the member pointers in the order in
 * which later steps need them, so moving a block can make a layout use a pointer that is not set
 * yet. Afterwards the one operation offered is emptying the search boxes.
 */
#include "ventanas/ui/pestanagestion.h"

#include "ventanas/ui/controles.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace platora {

PestanaGestion::PestanaGestion(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("pestanaGestion"));

    frmGestion = nuevoMarco(QStringLiteral("frmGestion"), QStringLiteral("Gestión"), this);
    cmdNuevo =
        nuevoBoton(QStringLiteral("cmdNuevo"), QStringLiteral("Pedido &Telefónico"), frmGestion);
    cmdEntrarMesa =
        nuevoBoton(QStringLiteral("cmdEntrarMesa"), QStringLiteral("Entrada M&esa"), frmGestion);
    // The object name has an accent that the member name lacks, so a search by name must use
    // cmdAbrirCajón.
    cmdAbrirCajon =
        nuevoBoton(QStringLiteral("cmdAbrirCajón"), QStringLiteral("A&brir Cajón"), frmGestion);
    // Runs after the three buttons exist, as the list copies their pointers at this point.
    for (QPushButton* b : {cmdNuevo, cmdEntrarMesa, cmdAbrirCajon})
        b->setMinimumHeight(56);

    // This frame and marcoConsultas are locals without a name of their own; later code reaches
    // their contents through the member buttons and boxes.
    auto* marcoBase = nuevoMarco({}, QStringLiteral("Base de Datos"), frmGestion);
    cmdClientes = nuevoBoton(QStringLiteral("cmdClientes"), QStringLiteral("C&lientes"), marcoBase);
    cmdConsultas =
        nuevoBoton(QStringLiteral("cmdConsultas"), QStringLiteral("C&onsultas"), marcoBase);
    cmdSecciones =
        nuevoBoton(QStringLiteral("cmdSecciones"), QStringLiteral("&Secciones"), marcoBase);
    cmdPlatos = nuevoBoton(QStringLiteral("cmdPlatos"), QStringLiteral("Pl&atos"), marcoBase);
    cmdFormaPago =
        nuevoBoton(QStringLiteral("cmdFormaPago"), QStringLiteral("Formas de Pago"), marcoBase);
    cmdMesas = nuevoBoton(QStringLiteral("cmdMesas"), QStringLiteral("Mesas"), marcoBase);
    auto* rejillaBase = new QGridLayout(marcoBase);
    rejillaBase->addWidget(cmdClientes, 0, 0);
    rejillaBase->addWidget(cmdConsultas, 0, 1);
    rejillaBase->addWidget(cmdSecciones, 1, 0);
    rejillaBase->addWidget(cmdPlatos, 1, 1);
    rejillaBase->addWidget(cmdFormaPago, 2, 0);
    rejillaBase->addWidget(cmdMesas, 2, 1);

    auto* marcoConsultas = nuevoMarco({}, QStringLiteral("Consultas"), frmGestion);
    // The key in the caption is only text. F11 itself belongs to mnuComandaMesa in the menu bar,
    // so the two must be changed together.
    cmdPedidoMesa = nuevoBoton(QStringLiteral("cmdPedidoMesa"), QStringLiteral("Comanda (F11)"),
                               marcoConsultas);
    txtNumMesa = nuevaCaja(QStringLiteral("txtNumMesa"), marcoConsultas);
    txtNumPedido = nuevaCaja(QStringLiteral("txtNumPedido"), marcoConsultas);
    cmdFacturar =
        nuevoBoton(QStringLiteral("cmdFacturar"), QStringLiteral("Factu&rar"), marcoConsultas);
    frmPedidoCalle = nuevoMarco(QStringLiteral("frmPedidoCalle"),
                                QStringLiteral("Pedido Telefónico"), marcoConsultas);
    txtTelefonoEncontrado = nuevaCaja(QStringLiteral("txtTelefonoEncontrado"), frmPedidoCalle);
    txtDireccionEncontrado = nuevaCaja(QStringLiteral("txtDireccionEncontrado"), frmPedidoCalle);
    txtNombreEncontrado = nuevaCaja(QStringLiteral("txtNombreEncontrado"), frmPedidoCalle);
    cmdConsultaCalle = nuevoBoton(QStringLiteral("cmdConsultaCalle"),
                                  QStringLiteral("Buscar Número Pedido"), frmPedidoCalle);
    auto* rejillaCalle = new QGridLayout(frmPedidoCalle);
    // The caption labels are not kept: the frame owns them and deletes them with itself.
    rejillaCalle->addWidget(nuevaEtiqueta({}, QStringLiteral("Teléfono:"), frmPedidoCalle), 0, 0);
    rejillaCalle->addWidget(txtTelefonoEncontrado, 0, 1);
    rejillaCalle->addWidget(nuevaEtiqueta({}, QStringLiteral("Dirección:"), frmPedidoCalle), 1, 0);
    rejillaCalle->addWidget(txtDireccionEncontrado, 1, 1);
    rejillaCalle->addWidget(nuevaEtiqueta({}, QStringLiteral("Nombre:"), frmPedidoCalle), 2, 0);
    rejillaCalle->addWidget(txtNombreEncontrado, 2, 1);
    // Row 3, column 0, one row high and two columns wide, so the button runs under both the labels
    // and the boxes.
    rejillaCalle->addWidget(cmdConsultaCalle, 3, 0, 1, 2);
    // F5 here and Ctrl+C on the next button repeat the shortcuts of mnuHistorico and mnuCierreDia,
    // which are set in the menu bar.
    cmdHistorico = nuevoBoton(QStringLiteral("cmdHistorico"),
                              QStringLiteral("(F5) &Histórico Comandas"), marcoConsultas);
    cmdCierreDia = nuevoBoton(QStringLiteral("cmdCierreDia"),
                              QStringLiteral("(Ctrl+C) Cierre del Día"), marcoConsultas);
    cmdLiberarMesa = nuevoBoton(QStringLiteral("cmdLiberarMesa"),
                                QStringLiteral("Liberar Mesa Bloqueada"), marcoConsultas);
    cmdQuitar = nuevoBoton(QStringLiteral("cmdQuitar"),
                           QStringLiteral("Quitar Facturas del Cierre"), marcoConsultas);
    cmdInformes = nuevoBoton(QStringLiteral("cmdInformes"), QStringLiteral("&Informes de Ventas"),
                             marcoConsultas);
    // Three columns: 0 and 1 hold the labels and boxes of the table and the order, 2 holds the
    // telephone search. Buttons that belong to the left half span two columns to match its width.
    auto* rejillaConsultas = new QGridLayout(marcoConsultas);
    rejillaConsultas->addWidget(cmdPedidoMesa, 0, 0, 1, 2);
    rejillaConsultas->addWidget(nuevaEtiqueta({}, QStringLiteral("Mesa:"), marcoConsultas), 1, 0);
    rejillaConsultas->addWidget(txtNumMesa, 1, 1);
    rejillaConsultas->addWidget(nuevaEtiqueta({}, QStringLiteral("Pedido:"), marcoConsultas), 2, 0);
    rejillaConsultas->addWidget(txtNumPedido, 2, 1);
    rejillaConsultas->addWidget(cmdFacturar, 3, 0, 1, 2);
    // Four rows high from row 0, so the frame stands beside the rows of cmdPedidoMesa, the two
    // boxes and cmdFacturar. Another row on the left before row 4 would need a larger span here.
    rejillaConsultas->addWidget(frmPedidoCalle, 0, 2, 4, 1);
    rejillaConsultas->addWidget(cmdHistorico, 4, 0, 1, 2);
    rejillaConsultas->addWidget(cmdCierreDia, 4, 2);
    rejillaConsultas->addWidget(cmdLiberarMesa, 5, 0, 1, 2);
    rejillaConsultas->addWidget(cmdQuitar, 5, 2);
    rejillaConsultas->addWidget(cmdInformes, 6, 0, 1, 3);

    auto* titulo = nuevaEtiqueta({}, QStringLiteral("Platora"), frmGestion);
    letraGrande({titulo}, 36);
    lblVersion =
        nuevaEtiqueta(QStringLiteral("lblVersion"), QStringLiteral("Versión 3"), frmGestion);
    auto* lema = nuevaEtiqueta(
        {},
        QStringLiteral("El programa de gestión más fácil de utilizar para Restaurantes Bares y "
                       "Cafeterías. Control de Pedidos Telefónicos, Mesas y Barra."),
        frmGestion);
    // Without wrapping, the label would ask for the width of the whole sentence on one line and
    // force the tab to be that wide.
    lema->setWordWrap(true);

    auto* rejillaGestion = new QGridLayout(frmGestion);
    auto* principales = new QVBoxLayout;
    principales->addWidget(cmdNuevo);
    principales->addWidget(cmdEntrarMesa);
    principales->addWidget(cmdAbrirCajon);
    // Takes the spare height, so the tall buttons stay together at the top instead of spreading
    // down the column.
    principales->addStretch();
    // Spans both rows at the left edge. Row 0 then holds marcoBase and the title block, and row 1
    // holds marcoConsultas across columns 1 and 2 beneath them.
    rejillaGestion->addLayout(principales, 0, 0, 2, 1);
    rejillaGestion->addWidget(marcoBase, 0, 1);
    rejillaGestion->addWidget(marcoConsultas, 1, 1, 1, 2);
    auto* marca = new QVBoxLayout;
    marca->addWidget(titulo);
    marca->addWidget(lblVersion);
    marca->addWidget(lema);
    marca->addStretch();
    rejillaGestion->addLayout(marca, 0, 2);

    frmConfiguracion =
        nuevoMarco(QStringLiteral("frmConfiguracion"), QStringLiteral("Configuración"), this);
    cmdEmnpresa = nuevoBoton(QStringLiteral("cmdEmnpresa"), QStringLiteral("Datos Em&presa"),
                             frmConfiguracion);
    cmdImpresos =
        nuevoBoton(QStringLiteral("cmdImpresos"), QStringLiteral("Programa"), frmConfiguracion);
    cmdOrigenDAtos =
        nuevoBoton(QStringLiteral("cmdOrigenDAtos"),
                   QStringLiteral("Seleccionar Origen de Base de Datos"), frmConfiguracion);
    auto* cajaConfiguracion = new QHBoxLayout(frmConfiguracion);
    cajaConfiguracion->addWidget(cmdEmnpresa);
    cajaConfiguracion->addWidget(cmdImpresos);
    cajaConfiguracion->addWidget(cmdOrigenDAtos);

    cmdRelacionesPlatosIngredientes =
        nuevoBoton(QStringLiteral("cmdRelacionesPlatosIngredientes"),
                   QStringLiteral("Relaciones Platos Ingredientes"), this);
    // Ctrl+S is the shortcut of mnuSalir in the menu bar; this caption only shows it.
    cmdSalir = nuevoBoton(QStringLiteral("cmdSalir"), QStringLiteral("Terminar (Ctrl+S)"), this);

    // Both radio buttons have the tab as parent, and Qt makes such siblings exclusive: checking
    // one unchecks the other. Neither is checked here, so code that reads them must set one first.
    opCalle = new QRadioButton(QStringLiteral("Telefónico"), this);
    opCalle->setObjectName(QStringLiteral("opCalle"));
    // They are in no layout, so without hide() they would appear with the tab, drawn over its top
    // left corner.
    opCalle->hide();
    opMesa = new QRadioButton(QStringLiteral("Mesa"), this);
    opMesa->setObjectName(QStringLiteral("opMesa"));
    opMesa->hide();

    auto* abajo = new QHBoxLayout;
    // The stretch of 1 gives the spare width to the frame, while the two buttons beside it keep
    // their natural width.
    abajo->addWidget(frmConfiguracion, 1);
    abajo->addWidget(cmdRelacionesPlatosIngredientes);
    abajo->addWidget(cmdSalir);
    // Built with the tab as parent, so it becomes the tab's own layout and resizes the contents
    // with it. Spare height goes to frmGestion, which has the only stretch.
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(frmGestion, 1);
    todo->addLayout(abajo);
}

// Leaves the hidden radio buttons as they are. A box that held text emits textChanged as it is
// cleared, so a handler may run while the later boxes in the list are still full.
void PestanaGestion::BorrarCamposBusqueda() {
    for (QLineEdit* caja : {txtNumMesa, txtNumPedido, txtTelefonoEncontrado, txtDireccionEncontrado,
                            txtNombreEncontrado})
        caja->clear();
}

} // namespace platora
