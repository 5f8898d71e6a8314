#include "orders/pedidosencurso.h"

#include "app/errores.h"
#include "app/funciones.h"
#include "app/rutinas.h"
#include "app/ventanaprincipal.h"
#include "orders/almacenpedidos.h"
#include "orders/pestanatelefono.h"
#include "orders/rejillaspedido.h"
#include "tables/pestanamesas.h"

namespace platora {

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
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::BuscarPedidosCursados);
        return;
    }
    Q_EMIT reconstruidas();
}

} // namespace platora
