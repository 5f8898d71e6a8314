/*
 * Moves an open order to another table, cancels an order and opens the window that releases
 * tables. Each correction takes its order from the session or the comanda on screen, reads it
 * again from the database, and lets the database operation refuse if another till got there first.
 * After a change the session announces it and the order and table selection are reset. A cancelled
 * table prompt travels as an err::Cancelado exception, which the move swallows without a notice.
 */
#include "ventanas/tables/correccionesmesas.h"

#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/avisos.h"
#include "nucleo/comun/dialogos.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/globales.h"
#include "nucleo/comun/rutinas.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/printing/cocina.h"
#include "nucleo/sesion/sesion.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/fuentesdatos.h"
#include "nucleo/tables/almacenmesas.h"
#include "ventanas/orders/comandamesa.h"
#include "ventanas/orders/pestanacomanda.h"
#include "ventanas/orders/pestanatelefono.h"
#include "ventanas/tables/frmliberarmesa.h"
#include "ventanas/tables/pestanamesas.h"
#include "ventanas/ui/anfitrion.h"
#include "ventanas/ui/comandos.h"
#include "ventanas/ui/contextoarea.h"
#include "ventanas/ui/controles.h"
#include "ventanas/ui/menuprincipal.h"
#include "ventanas/ui/pestanagestion.h"
#include "ventanas/ui/teclaspordefecto.h"
#include "ventanas/ui/vistas.h"

namespace platora {

// Only references are kept, so the objects behind them must outlive this one.
CorreccionesMesas::CorreccionesMesas(const ContextoArea& contexto, ComandaMesa& comandaMesa)
    : anfitrion_(contexto.anfitrion), vistas_(contexto.vistas), sesion_(contexto.sesion),
      fuentes_(contexto.fuentes), globales_(contexto.globales), comandaMesa_(comandaMesa) {
    alElegir(vistas_.comandos->accion(Comando::PasarAMesa), this, [this] { cmdAMesa_Click(); });
    alElegir(vistas_.comandos->accion(Comando::CancelarMesa), this,
             [this] { cmdCancelarMesa_Click(); });
    alPulsar(vistas_.gestion->cmdLiberarMesa, this, [this] { cmdLiberarMesa_Click(); });
}

// Throws when no database is open instead of dereferencing null. Callers use it inside their try
// blocks, so the user gets a notice.
BaseDatos& CorreccionesMesas::bd() {
    BaseDatos* base = fuentes_.bd.get();
    if (!base)
        throw ErrorPlatora(err::SinRegistroActual);
    return *base;
}

// Asks until the number is usable: -2 is asked again, and so is a table listed as occupied, while
// 0 passes if it is not listed. The only other way out is cancelling, which throws. The list may
// be out of date, so the caller still depends on the answer of pasarAMesa.
qint32 CorreccionesMesas::preguntarMesaNueva() {
    for (;;) {
        const std::optional<double> respuesta =
            pedirNumero(ModoDactil(), QStringLiteral("¿Número Mesa?"), QStringLiteral("0"),
                        QStringLiteral("¿Número Mesa?"), kTituloAplicacion, QStringLiteral("1"));
        if (!respuesta)
            throw ErrorPlatora(err::Cancelado);
        const qint32 mesa = redondeaLargo(*respuesta);
        if (mesa >= 0 && !vistas_.mesas->mesaEnOcupadas(mesa))
            return mesa;
    }
}

void CorreccionesMesas::cmdAMesa_Click() {
    Sesion& s = sesion_;
    try {
        ComandaMesa& comanda = comandaMesa_;
        const bool enComanda = comanda.enModoComanda();
        // The order moved is the comanda being entered, the table order
        // chosen now in "Ocupadas" or the map, or the one "Comanda (F11)"
        // found while it is still the current one; never a number left over
        // from an earlier order (a telephone one, one already charged).
        qint32 pedido = -1;
        const qint32 actual = s.mesaEnCurso().IDPedido;
        if (enComanda)
            pedido = comanda.comanda();
        else if (s.tipoPedido() == TipoPedido::Mesa &&
                 (s.mesaSeleccionada() || (actual >= 0 && actual == comanda.comanda())))
            pedido = actual;
        // A pedido of -1 skips the lookup. No order chosen, an order not found, one without a
        // table and one already charged all end in the same message, before any table is asked
        // for.
        const std::optional<mesas::PedidoMesa> elegido =
            pedido >= 0 ? mesas::buscarPedido(bd(), pedido) : std::nullopt;
        if (!elegido || !elegido->mesa || elegido->cobrado) {
            dialogos().mensaje(QStringLiteral("Seleccione un pedido."), Icono::Critico,
                               Botones::Aceptar, kTituloAplicacion);
            return;
        }
        qint32 nueva = preguntarMesaNueva();
        // Another till may have opened the chosen table since "Ocupadas" was drawn.
        while (!mesas::pasarAMesa(bd(), pedido, nueva)) {
            // Announced before asking again, so the occupied list that preguntarMesaNueva consults
            // can catch up with the other till.
            sesion_.anunciarPedidosCambiados();
            nueva = preguntarMesaNueva();
        }
        // Reached only after the database has moved the order; cancelling any of the prompts
        // leaves the session's table unchanged.
        s.ponerMesa(nueva);
        // A comanda being entered is finished first, so its kitchen order
        // goes out under the new table and the window leaves comanda mode.
        if (enComanda)
            comanda.cmdFinEntrada_Click();
        sesion_.anunciarPedidosCambiados();
        s.anunciarMesasCambiadas();
        // Forgets the moved order. Pressing the command again right away finds -1 and asks for an
        // order to be selected, rather than moving the same one twice.
        s.ponerPedido(-1);
        vistas_.ControlPedido->setCurrentIndex(Vistas::PestanaMesasAbiertas);
        s.ponerMesaSeleccionada(false);
    } catch (const ErrorPlatora& e) {
        // A cancelled table prompt leaves the order where it was, quietly.
        if (e.numero() != err::Cancelado)
            AvisoError(e, rutina::PasarAMesa);
    }
}

// Takes the window from comanda entry back to the list of open tables. It changes neither the
// database nor the session's current order and table selection; callers reset those where the case
// needs it.
void CorreccionesMesas::modoLista() {
    PestanaComanda* c = vistas_.comanda;
    PestanaGestion* gestion = vistas_.gestion;
    PestanaTelefono* t = vistas_.telefono;
    comandaMesa_.salirModoComanda();
    vistas_.ControlPedido->setCurrentIndex(Vistas::PestanaMesasAbiertas);
    c->txtIDPlato->clear();
    c->cmdBuscarPlato->setEnabled(false);
    ponerHabilitado(t->cmdBuscarCliente, true);
    ponerHabilitado(gestion->cmdSalir, true);
    vistas_.menu->mnuSalir->setEnabled(true);
    sesion_.ponerTipoPedido(TipoPedido::Ninguno);
}

namespace {
// Words the question by the number of lines, as none, one and several read differently. Order 12
// of table 4 with 3 lines gives "¿Cancelar el pedido 12 de la mesa 4 y borrar sus 3 líneas?".
QString preguntaCancelar(qint32 pedido, qint32 mesa, qsizetype lineas) {
    const QString pedidoMesa = QStringLiteral("el pedido %1 de la mesa %2").arg(pedido).arg(mesa);
    if (lineas == 0)
        return QStringLiteral("¿Cancelar %1? No tiene ningún plato.").arg(pedidoMesa);
    if (lineas == 1)
        return QStringLiteral("¿Cancelar %1 y borrar su línea?").arg(pedidoMesa);
    return QStringLiteral("¿Cancelar %1 y borrar sus %2 líneas?").arg(pedidoMesa).arg(lineas);
}
} // namespace

void CorreccionesMesas::cmdCancelarMesa_Click() {
    const qint32 pedido = comandaMesa_.comanda();
    if (pedido < 0) {
        // No comanda when its opening failed: only the window goes back.
        modoLista();
        sesion_.ponerMesaSeleccionada(false);
        sesion_.anunciarPedidosCambiados();
        sesion_.anunciarMesasCambiadas();
        return;
    }
    try {
        // What the question names is what the grid showed.
        const std::optional<QList<LineaDetalle>> mostradas = comandaMesa_.lineasMostradas(pedido);
        // If the grid was not showing this order, the lines are read from the database now and
        // stand in for the ones shown.
        cancelarPedido(pedido, mostradas ? *mostradas : leerLineasPedido(bd(), pedido));
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::CancelarMesa);
    }
}

bool CorreccionesMesas::cancelarPedido(qint32 pedido, const QList<LineaDetalle>& mostradas,
                                       const QString& motivo) {
    Sesion& s = sesion_;
    // Comanda mode is left only if the order being entered is this very one; cancelling a
    // different order must not end that entry.
    const bool enComanda = comandaMesa_.enModoComanda() && comandaMesa_.comanda() == pedido;
    try {
        const std::optional<mesas::PedidoMesa> p = mesas::buscarPedido(bd(), pedido);
        // Stands when the lookup finds nothing, so a vanished order reaches the switch without a
        // question.
        mesas::Cancelacion r = mesas::Cancelacion::NoExiste;
        // A delivered or charged order is refused before asking.
        if (p && (p->entregado || p->cobrado))
            r = mesas::Cancelacion::Facturada;
        else if (p) {
            if (dialogos().mensaje(motivo + preguntaCancelar(pedido, p->numMesa, mostradas.size()),
                                   Icono::Pregunta, Botones::SiNoPorDefectoNo,
                                   kTituloAplicacion) != Respuesta::Si)
                return false;
            // The lines the question counted are handed over for comparison, because another till
            // can change the order while the question is open.
            r = mesas::cancelarComanda(bd(), pedido, mostradas);
        }
        switch (r) {
        case mesas::Cancelacion::Hecha:
            if (enComanda)
                modoLista();
            // The kitchen has not heard of it yet: its pending lines go with it.
            FicheroCocina::dePedido(globales_.RutaCocina, pedido).borrar();
            // Clears the session's order and selection before the announcements, so listeners do
            // not find the cancelled order still current.
            s.ponerPedido(-1);
            s.ponerMesaSeleccionada(false);
            sesion_.anunciarPedidosCambiados();
            s.anunciarMesasCambiadas();
            vistas_.ControlPedido->setCurrentIndex(Vistas::PestanaMesasAbiertas);
            return true;
        case mesas::Cancelacion::NoExiste:
            comandaMesa_.canceladaEnOtraCaja(pedido);
            return false;
        case mesas::Cancelacion::Facturada:
            if (enComanda)
                modoLista();
            // Caught by the handler below, which shows it as a notice; the method then returns
            // false.
            throw ErrorPlatora(err::SinRegistroActual,
                               QStringLiteral("No existe el pedido %1 sin facturar.").arg(pedido));
        // Only cancelarComanda can give this result, and it runs only when the order was found, so
        // p holds a value here.
        case mesas::Cancelacion::LineasCambiadas:
            dialogos().mensaje(QStringLiteral("Otra caja ha añadido o cambiado líneas del pedido "
                                              "%1 de la mesa %2: no se ha cancelado. Revise la "
                                              "comanda antes de cancelarla.")
                                   .arg(pedido)
                                   .arg(p->numMesa),
                               Icono::Exclamacion, Botones::Aceptar, kTituloAplicacion);
            // The lines as they are now, so a second cancel names them.
            if (enComanda)
                comandaMesa_.mostrarLineas();
            sesion_.anunciarPedidosCambiados();
            return false;
        }
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::CancelarMesa);
    }
    // Reached after a caught error, which counts as not cancelled.
    return false;
}

void CorreccionesMesas::cmdLiberarMesa_Click() {
    try {
        FrmLiberarMesa ventana(bd(), &anfitrion_.ventana());
        anfitrion_.abrirModal(ventana);
        // Refreshed whenever the window closes, whether or not a table was released.
        anfitrion_.RefrescarBaseDato();
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::LiberarMesaComprobar);
    }
}

} // namespace platora
