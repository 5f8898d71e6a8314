#pragma once

#include <QString>
#include <QtGlobal>

namespace platora {

// One line of an order as PedidosDetalle keeps it: what the comanda grid
// shows, the look-up of a past order lists and the stock follows.
struct LineaDetalle {
    qint64 idDetalle = -1; // -1: not read from the table
    double idPlato = 0;    // 0: the free dish
    QString nombre;
    double cantidad = 0;
    double precio = 0;
    double subTotal = 0;
};

} // namespace platora
