#include "ventanas/tables/pestanamesas.h"

#include "ventanas/ui/controles.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTabBar>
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
    botones->addStretch();
    botones->addWidget(nuevaEtiqueta({}, QStringLiteral("Último Cambio:"), this));
    botones->addWidget(lblUltimoCambio);
    auto* todo = new QHBoxLayout(this);
    todo->addWidget(ControlMesas, 1);
    todo->addLayout(botones);
    ControlMesas->tabBar()->installEventFilter(this);
}

bool PestanaMesas::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == ControlMesas->tabBar() && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<const QKeyEvent*>(evento);
        const bool tab = tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab;
        if (tab && tecla->modifiers().testFlag(Qt::ControlModifier)) {
            // Ctrl+Tab on these tabs shows another list; the arrows and Space
            // must work on that list at once, not on the tabs.
            QCoreApplication::sendEvent(ControlMesas, evento);
            darFocoALista();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void PestanaMesas::darFocoALista() {
    QWidget* pagina = ControlMesas->currentWidget();
    if (!pagina)
        return;
    const auto tomaTeclas = [pagina](QWidget* w) {
        return w->isVisibleTo(pagina) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
    };
    if (tomaTeclas(pagina)) {
        pagina->setFocus(Qt::TabFocusReason);
        return;
    }
    // "Libres" holds its list or the map: the first of them that takes keys.
    for (QWidget* w = pagina->nextInFocusChain(); w != pagina; w = w->nextInFocusChain()) {
        if (pagina->isAncestorOf(w) && tomaTeclas(w)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

} // namespace platora
