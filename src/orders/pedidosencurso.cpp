#include "orders/pedidosencurso.h"

#include "app/ventanaprincipal.h"
#include "billing/almacencobros.h"
#include "comun/ajustes.h"
#include "comun/avisos.h"
#include "comun/dialogos.h"
#include "comun/errores.h"
#include "comun/rutinas.h"
#include "comun/textonumero.h"
#include "orders/almacenpedidos.h"
#include "orders/pestanatelefono.h"
#include "orders/rejillaspedido.h"
#include "tables/pestanamesas.h"

namespace platora {

namespace {
// "Ocupadas": diners, time, table, order, closed, total.
constexpr int kColumnaPedidoMesas = 3;
} // namespace

PedidosEnCurso::PedidosEnCurso(VentanaPrincipal& ventana) : ventana_(ventana) {
    ventana_.alCargar(PasoCarga::PedidosCursados, [this] { RedefineTablaPedidosCursados(); });
    ventana_.alCargar(PasoCarga::Mesas, [this] { RedefineTablaMesas(); });
    ventana_.alActivar(PasoActivacion::PedidosCursados, [this] { BuscarPedidosCursados(); });
}

void PedidosEnCurso::RedefineTablaPedidosCursados() {
    platora::RedefineTablaPedidosCursados(*ventana_.pestanaTelefono()->grdPedidosCursados);
}

void PedidosEnCurso::RedefineTablaMesas() {
    platora::RedefineTablaMesas(*ventana_.pestanaMesas()->grdPedidosMesas);
}

void PedidosEnCurso::BuscarPedidosCursados() {
    try {
        BaseDatos* bd = ventana_.fuentes().bd.get();
        if (!bd)
            throw ErrorPlatora(err::SinRegistroActual);
        Rejilla& calle = *ventana_.pestanaTelefono()->grdPedidosCursados;
        llenarPedidosEnCurso(calle, *ventana_.pestanaMesas()->grdPedidosMesas,
                             pedidos::pedidosEnCurso(*bd));
        // The rows are new: a row chosen before must not carry over to
        // whichever order now sits in its place.
        calle.clearSelection();
        calle.setCurrentItem(nullptr);
        // Among the tables only the chosen order is highlighted: a row lit
        // with no order chosen would promise F7 and F8 a table they refuse.
        Rejilla& mesas = *ventana_.pestanaMesas()->grdPedidosMesas;
        const Sesion& s = ventana_.sesion();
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
        return;
    }
    Q_EMIT reconstruidas();
}

bool PedidosEnCurso::registrarEntrega(qint32 pedido) {
    BaseDatos& bd = ventana_.baseDatos();
    const std::vector<std::pair<qint32, QString>> formas = cobro::formasPago(bd);
    pedidos::Entrega entrega;
    if (!formas.empty()) {
        QStringList nombres;
        int efectivo = 0;
        for (const auto& [id, nombre] : formas) {
            if (id == cobro::kFormaEfectivo)
                efectivo = static_cast<int>(nombres.size());
            nombres << nombre;
        }
        const std::optional<int> elegida = dialogos().elegir(QStringLiteral("Forma de Pago"),
                                                             nombres, efectivo, kTituloAplicacion);
        if (!elegida)
            return false;
        entrega.idFormaPago = formas[static_cast<size_t>(*elegida)].first;
    }
    // The bill adds the tax only when the setting says 1; unset, prices include it.
    entrega.impuestoAparte = leerTecleado(ajustes::leer(claves::IncluidoImpuesto)) == 1.0;
    if (entrega.impuestoAparte)
        entrega.tipoImpuesto = ajustes::leerNumero(claves::TipoImpuesto);
    if (!pedidos::registrarEntrega(bd, pedido, entrega))
        return false;
    ventana_.sesion().anotarCobro(pedido);
    return true;
}

} // namespace platora
