/*
 * Keeps the two lists of orders in course, street and tables, in step with the database, and
 * records the delivery of an order with its payment method. The lists are laid out while the
 * window loads, then refilled when it is activated and whenever the session announces changed
 * orders. Each successful refill ends with the signal reconstruidas.
 */
#include "ventanas/orders/pedidosencurso.h"

#include "nucleo/cash/almacencaja.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/avisos.h"
#include "nucleo/comun/dialogos.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/impuesto.h"
#include "nucleo/comun/rutinas.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/orders/almacenpedidos.h"
#include "nucleo/sesion/sesion.h"
#include "nucleo/store/fuentesdatos.h"
#include "ventanas/orders/pestanatelefono.h"
#include "ventanas/orders/rejillaspedido.h"
#include "ventanas/tables/pestanamesas.h"
#include "ventanas/ui/anfitrion.h"
#include "ventanas/ui/contextoarea.h"
#include "ventanas/ui/vistas.h"

namespace platora {

namespace {
// "Ocupadas": diners, time, table, order, closed, total.
constexpr int kColumnaPedidoMesas = 3;
} // namespace

// The host's callbacks hold a bare this, so the object must be alive whenever they run; the signal
// connection ends with the object.
PedidosEnCurso::PedidosEnCurso(const ContextoArea& contexto)
    : anfitrion_(contexto.anfitrion), vistas_(contexto.vistas), sesion_(contexto.sesion),
      fuentes_(contexto.fuentes) {
    anfitrion_.alCargar(PasoCarga::PedidosCursados, [this] { RedefineTablaPedidosCursados(); });
    anfitrion_.alCargar(PasoCarga::Mesas, [this] { RedefineTablaMesas(); });
    anfitrion_.alActivar(PasoActivacion::PedidosCursados, [this] { BuscarPedidosCursados(); });
    connect(&sesion_, &Sesion::pedidosCambiados, this, [this] { BuscarPedidosCursados(); });
}

void PedidosEnCurso::RedefineTablaPedidosCursados() {
    // The namespace is needed: inside the class the plain name finds this method, not the free
    // function.
    platora::RedefineTablaPedidosCursados(*vistas_.telefono->grdPedidosCursados);
}

void PedidosEnCurso::RedefineTablaMesas() {
    platora::RedefineTablaMesas(*vistas_.mesas->grdPedidosMesas);
}

void PedidosEnCurso::BuscarPedidosCursados() {
    try {
        BaseDatos* bd = fuentes_.bd.get();
        // Thrown into the handler below, so a missing database is reported like a failed read.
        if (!bd)
            throw ErrorPlatora(err::SinRegistroActual);
        Rejilla& calle = *vistas_.telefono->grdPedidosCursados;
        // One read fills both grids, so they show the same moment.
        llenarPedidosEnCurso(calle, *vistas_.mesas->grdPedidosMesas, pedidos::pedidosEnCurso(*bd));
        // The rows are new: a row chosen before must not carry over to
        // whichever order now sits in its place.
        calle.clearSelection();
        calle.setCurrentItem(nullptr);
        // Among the tables only the chosen order is highlighted: a row lit
        // with no order chosen would promise F7 and F8 a table they refuse.
        Rejilla& mesas = *vistas_.mesas->grdPedidosMesas;
        const Sesion& s = sesion_;
        // Zero stands for no row to highlight, since row 0 is no order.
        const int elegida = s.tipoPedido() == TipoPedido::Mesa && s.mesaEnCurso().IDPedido >= 0
                                ? mesas.filaConNumero(kColumnaPedidoMesas, s.mesaEnCurso().IDPedido)
                                : 0;
        if (elegida > 0) {
            mesas.clearSelection();
            mesas.seleccionarFila(elegida);
        } else {
            mesas.ponerCursorSinElegir(0);
        }
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::BuscarPedidosCursados);
        // Listeners are not told of a rebuild that did not finish.
        return;
    }
    Q_EMIT reconstruidas();
}

// False when the user abandons the choice or the store does not record the delivery. Errors are
// not caught here and reach the caller.
bool PedidosEnCurso::registrarEntrega(qint32 pedido) {
    BaseDatos& bd = fuentes_.baseDatos();
    const std::vector<std::pair<qint32, QString>> formas = caja::formasPago(bd);
    pedidos::Entrega entrega;
    // With no payment methods there is nothing to ask, and entrega keeps its default one.
    if (!formas.empty()) {
        QStringList nombres;
        int efectivo = 0;
        for (const auto& [id, nombre] : formas) {
            // The size before the name is added is its position: with cash third, two names are
            // already in, so efectivo is 2. Without cash the first is preselected.
            if (id == caja::kFormaPagoEfectivo)
                efectivo = static_cast<int>(nombres.size());
            nombres << nombre;
        }
        const std::optional<int> elegida = dialogos().elegir(QStringLiteral("Forma de Pago"),
                                                             nombres, efectivo, kTituloAplicacion);
        if (!elegida)
            return false;
        // Names and formas share their order, so the chosen position serves as the index.
        entrega.idFormaPago = formas[static_cast<size_t>(*elegida)].first;
    }
    // The bill adds the tax only when the setting says 1; unset, prices include it.
    entrega.impuesto = politicaParaCobrar();
    if (!pedidos::registrarEntrega(bd, pedido, entrega))
        return false;
    // Noted only once the delivery is stored.
    sesion_.anotarCobro(pedido);
    return true;
}

} // namespace platora
