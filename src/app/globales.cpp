#include "app/globales.h"

namespace platora {

void Globales::ponerTipoPedido(TipoPedido tipo) {
    if (tipo == tipoPedido_)
        return;
    tipoPedido_ = tipo;
    Q_EMIT tipoPedidoCambiado(tipo);
}

void Globales::ponerMesaSeleccionada(bool seleccionada) {
    if (seleccionada == mesaSeleccionada_)
        return;
    mesaSeleccionada_ = seleccionada;
    Q_EMIT mesaSeleccionadaCambiada(seleccionada);
}

} // namespace platora
