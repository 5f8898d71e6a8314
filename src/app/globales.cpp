/*
 * Changes shared state and signals only real changes. Values are stored before the signal goes
 * out, so a directly connected slot reads the new one, and setting the same value again stops
 * there.
 */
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

void Globales::ponerDescuentoFacturado(qint32 pedido, quint8 porcentaje) {
    // Zero is stored as absence, because descuentoFacturado() already answers 0 for an order
    // without an entry.
    if (porcentaje == 0)
        descuentosFacturados_.remove(pedido);
    else
        descuentosFacturados_.insert(pedido, porcentaje);
}

} // namespace platora
