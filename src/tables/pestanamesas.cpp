/*
 * Builds the tab's widgets and lays them out: the four table lists in an inner tab control on the
 * left, the buttons and the last change on the right. It connects no signals and loads no data;
 * other classes reach the widgets through the public pointers. The list of free tables and the
 * graphic map share the first inner tab, and the code that shows one hides the other.
 */
#include "tables/pestanamesas.h"

#include "ui/controles.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace platora {

PestanaMesas::PestanaMesas(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("pestanaMesas"));
    ControlMesas = new QTabWidget(this);
    ControlMesas->setObjectName(QStringLiteral("ControlMesas"));

    auto* libres = new QWidget(ControlMesas);
    grdMesasLibres = new Rejilla(QStringLiteral("grdMesasLibres"), libres);
    chkSeleccionada = nuevaCasilla(QStringLiteral("chkSeleccionada"),
                                   QStringLiteral("Mesa Seleecionada de la lista"), libres);
    chkSeleccionada->hide();
    frmVistaGrafica =
        nuevoMarco(QStringLiteral("frmVistaGrafica"),
                   QStringLiteral(" Vista Gráfica de representación de mesas "), libres);
    // Must start hidden: MapaMesas::CargarMesas takes a frame that is not hidden for a map already
    // built and returns.
    frmVistaGrafica->hide();
    auto* cajaLibres = new QVBoxLayout(libres);
    cajaLibres->addWidget(grdMesasLibres);
    cajaLibres->addWidget(frmVistaGrafica);

    grdPedidosMesas = new Rejilla(QStringLiteral("grdPedidosMesas"), ControlMesas);
    grdMesasReservadas = new Rejilla(QStringLiteral("grdMesasReservadas"), ControlMesas);
    grdMesasCobradas = new Rejilla(QStringLiteral("grdMesasCobradas"), ControlMesas);
    ControlMesas->addTab(libres, QStringLiteral("Libres"));
    ControlMesas->addTab(grdPedidosMesas, QStringLiteral("Ocupadas"));
    ControlMesas->addTab(grdMesasReservadas, QStringLiteral("Reservadas"));
    ControlMesas->addTab(grdMesasCobradas, QStringLiteral("Mesas Cobradas"));

    cmdEntrarMesaR =
        nuevoBoton(QStringLiteral("cmdEntrarMesaR"), QStringLiteral("Entrada M&esa"), this);
    cmdCobrarMesaR =
        nuevoBoton(QStringLiteral("cmdCobrarMesaR"), QStringLiteral("Co&brar Pedido (F8)"), this);
    cmdFacturarMesaR =
        nuevoBoton(QStringLiteral("cmdFacturarMesaR"), QStringLiteral("F&acturar Mesa (F7)"), this);
    cmdPasarAMesaR =
        nuevoBoton(QStringLiteral("cmdPasarAMesaR"), QStringLiteral("&Pasar a Mesa (F6)"), this);
    lblUltimoCambio = nuevaEtiqueta(QStringLiteral("lblUltimoCambio"), QStringLiteral("0"), this);
    letraGrande({lblUltimoCambio}, 16);

    auto* botones = new QVBoxLayout;
    botones->addWidget(cmdEntrarMesaR);
    botones->addWidget(cmdCobrarMesaR);
    botones->addWidget(cmdFacturarMesaR);
    botones->addWidget(cmdPasarAMesaR);
    // The stretch takes the spare height, which pushes the last change to the bottom.
    botones->addStretch();
    botones->addWidget(nuevaEtiqueta({}, QStringLiteral("Último Cambio:"), this));
    botones->addWidget(lblUltimoCambio);
    auto* todo = new QHBoxLayout(this);
    // The factor of 1 gives extra width to the lists; the button column keeps its own.
    todo->addWidget(ControlMesas, 1);
    todo->addLayout(botones);
}

} // namespace platora
