/*
 * Answers the management tab's look-ups by order number and opens the saved-query window. Both
 * look-ups ask for a number, clear what an earlier search left, read the order and show it: one as
 * a table order on the comanda tab, with an offer to print a copy, the other as a telephone order
 * in the boxes of the management tab. The telephone order in hand has to be let go first; if that
 * is refused, nothing else happens. Steps that may fail run in a wrapper that swallows
 * ErrorPlatora, so one failure does not stop the next step.
 */
#include "ventanas/queries/consultaspedidos.h"

#include "nucleo/queries/almacenconsultas.h"

#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/avisos.h"
#include "nucleo/comun/claves.h"
#include "nucleo/comun/dialogos.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/globales.h"
#include "nucleo/comun/impuesto.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/printing/factura.h"
#include "nucleo/printing/ticketlegal.h"
#include "nucleo/sesion/sesion.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/fuentesdatos.h"
#include "ventanas/orders/comandamesa.h"
#include "ventanas/orders/pedidotelefonico.h"
#include "ventanas/orders/pestanacomanda.h"
#include "ventanas/orders/pestanatelefono.h"
#include "ventanas/queries/frmquerylist.h"
#include "ventanas/ui/anfitrion.h"
#include "ventanas/ui/contextoarea.h"
#include "ventanas/ui/controles.h"
#include "ventanas/ui/menuprincipal.h"
#include "ventanas/ui/pestanagestion.h"
#include "ventanas/ui/teclaspordefecto.h"
#include "ventanas/ui/vistas.h"

namespace platora {

namespace {
const QString kPregunta = QStringLiteral("¿Número Pedido?");

// Each step of the look-ups may fail on its own; the next one still runs.
template <typename Paso> void paso(Paso&& accion) {
    // Only ErrorPlatora is swallowed; another exception still goes up. The rest of the failed step
    // is skipped, so statements that must run regardless of each other belong in separate steps.
    try {
        accion();
    } catch (const ErrorPlatora&) {
    }
}
} // namespace

ConsultasPedidos::ConsultasPedidos(const ContextoArea& contexto, PedidoTelefonico& pedidoTelefonico,
                                   ComandaMesa& comandaMesa)
    : anfitrion_(contexto.anfitrion), vistas_(contexto.vistas), sesion_(contexto.sesion),
      fuentes_(contexto.fuentes), globales_(contexto.globales), pedidoTelefonico_(pedidoTelefonico),
      comandaMesa_(comandaMesa) {
    PestanaGestion* g = vistas_.gestion;
    MenuPrincipal* m = vistas_.menu;
    alPulsar(g->cmdHistorico, this, [this] { cmdHistorico_Click(); });
    alElegir(m->mnuHistorico, this, [this] { cmdHistorico_Click(); });
    alPulsar(g->cmdConsultaCalle, this, [this] { cmdConsultaCalle_Click(); });
    alElegir(m->mnuPedidoCalle, this, [this] { cmdConsultaCalle_Click(); });
    alPulsar(g->cmdConsultas, this, [this] { cmdConsultas_Click(); });
    alElegir(m->mnuTotales, this, [this] { cmdConsultas_Click(); });
}

std::optional<qint32> ConsultasPedidos::pedirNumero() {
    // Qualified because the member of the same name hides the free function.
    const std::optional<double> numero = platora::pedirNumero(
        ModoDactil(), kPregunta, QString(), kPregunta, kTituloAplicacion, QStringLiteral("0"));
    if (!numero)
        return std::nullopt;
    return redondeaLargo(*numero);
}

void ConsultasPedidos::cmdHistorico_Click() {
    if (!pedidoTelefonico_.dejarElPedido())
        return;
    Sesion& s = sesion_;
    PestanaComanda* c = vistas_.comanda;
    PestanaGestion* g = vistas_.gestion;
    // A cancelled prompt leaves the screen as it was.
    std::optional<qint32> numero;
    // An error here leaves numero empty, which counts as a cancelled prompt.
    paso([&] { numero = pedirNumero(); });
    if (!numero)
        return;
    paso([&] {
        vistas_.gestion->BorrarCamposBusqueda();
        s.ponerTipoPedido(TipoPedido::Mesa);
        comandaMesa_.borrarTotal();
        c->cmdBuscarPlato->setEnabled(true);
        vistas_.teclas->ponerDefecto(c->cmdBuscarPlato);
    });
    // Set outside paso and ahead of the steps below: mostrarLineas takes no number, so the order
    // has to be in the session by then.
    s.ponerPedido(*numero);
    paso([&] { vistas_.ControlPedido->setCurrentIndex(Vistas::PestanaComandaTab); });
    const qint32 pedido = s.mesaEnCurso().IDPedido;
    // A 0 is caught here, after the step that clears the fields and the change of tab, so the
    // operator is told on the comanda tab.
    if (pedido == 0) {
        dialogos().mensaje(QStringLiteral("Debe conocer el número de pedido.\rGracias."),
                           Icono::Informacion, Botones::Aceptar,
                           QStringLiteral("Histórico de Comandas"));
        return;
    }
    // Turned false only by a look-up that ran and found no order, so a failed read is not reported
    // as a missing order.
    bool encontrado = true;
    paso([&] {
        BaseDatos* bd = fuentes_.bd.get();
        if (!bd)
            throw ErrorPlatora(err::SinRegistroActual);
        const std::optional<historico::PedidoConsultado> p =
            historico::consultarPedido(*bd, pedido);
        if (!p) {
            encontrado = false;
            return;
        }
        comandaMesa_.mostrarLineas();
        s.ponerMesa(p->numMesa);
        g->txtNumMesa->setText(QString::number(p->numMesa));
        c->txtMesaVer->setText(QString::number(p->numMesa));
        g->txtNumPedido->setText(QString::number(pedido));
        c->txtPedidoVer->setText(QString::number(pedido));
    });
    if (!encontrado) {
        dialogos().mensaje(
            QStringLiteral("No se ha encontrado el Número de Pedido %1.").arg(pedido),
            Icono::Informacion, Botones::Aceptar, kTituloAplicacion);
        paso([&] { g->cmdNuevo->setFocus(); });
        return;
    }
    paso([&] {
        if (dialogos().mensaje(QStringLiteral("¿Desea imprimir la comanda?"), Icono::Pregunta,
                               Botones::SiNo,
                               QStringLiteral("Histórico Comandas")) != Respuesta::Si)
            return;
        BaseDatos* bd = fuentes_.bd.get();
        if (!bd)
            return;
        // A copy of what was charged: the order's own discount, read from its
        // charge; the discount waiting for the next invoice stays untouched.
        const PoliticaImpuesto impuesto = politicaParaCobrar();
        quint8 descuento =
            historico::descuentoCobrado(*bd, pedido, impuesto.aparte, impuesto.tasaAnadida());
        const bool generica = ajustes::leerNumero(claves::ImpresoraGenerica) != 0;
        // A ticket on record prints as it was issued; a copy never writes one.
        if (const std::optional<registros::Registro> ticket = registros::ticketVigente(*bd, pedido))
            imprimirTicket(*bd, pedido, generica, *ticket);
        else
            imprimirFacturaPedido(*bd, pedido, generica, descuento);
    });
    // Reached whatever the answer to the print question was, and also after a print that failed
    // with ErrorPlatora, so the consulted order does not stay current in the session.
    s.ponerPedido(-1);
}

void ConsultasPedidos::cmdConsultaCalle_Click() {
    if (!pedidoTelefonico_.dejarElPedido())
        return;
    Sesion& s = sesion_;
    PestanaGestion* g = vistas_.gestion;
    // A cancelled prompt leaves the screen as it was.
    std::optional<qint32> numero;
    paso([&] { numero = pedirNumero(); });
    if (!numero)
        return;
    paso([&] {
        vistas_.gestion->BorrarCamposBusqueda();
        s.ponerTipoPedido(TipoPedido::Calle);
        comandaMesa_.borrarTotal();
        pedidoTelefonico_.vaciarConsultado();
    });
    // Unlike in cmdHistorico_Click, the number stays local: the session gets the type of order but
    // not this order.
    const qint32 pedido = *numero;
    if (pedido == 0) {
        paso([&] { g->cmdNuevo->setFocus(); });
        return;
    }
    std::optional<historico::PedidoConsultado> p;
    paso([&] {
        // Without a database, or when the read throws, p stays empty and the order is reported as
        // not found.
        if (BaseDatos* bd = fuentes_.bd.get())
            p = historico::consultarPedido(*bd, pedido);
    });
    if (!p) {
        dialogos().mensaje(
            QStringLiteral("No se ha encontrado el Número de Pedido %1.").arg(pedido),
            Icono::Informacion, Botones::Aceptar, kTituloAplicacion);
        paso([&] { g->cmdNuevo->setFocus(); });
        return;
    }
    // A table order carries kTelefonoMesa in place of a customer's phone. It is turned away with
    // its table number before the boxes are filled.
    if (p->telefono == kTelefonoMesa) {
        dialogos().mensaje(
            QStringLiteral("Ese pedido está en la mesa %1 elija otro.").arg(p->numMesa));
        return;
    }
    g->txtTelefonoEncontrado->setText(p->telefono);
    g->txtDireccionEncontrado->setText(p->direccion);
    g->txtNombreEncontrado->setText(p->nombre);
    pedidoTelefonico_.mostrarConsultado(p->lineas);
}

void ConsultasPedidos::cmdConsultas_Click() {
    auto* ventana = new FrmQueryList(globales_, &anfitrion_.ventana());
    // Loading may fail in the constructor. The window has not been shown by then, so a plain
    // delete is enough. Once opened, it still has the host's window as parent, which deletes it at
    // the latest when it goes itself.
    if (!ventana->cargado()) {
        delete ventana;
        return;
    }
    anfitrion_.abrirNoModal(ventana);
}

} // namespace platora
