#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace platora {

class BaseDatos;

// One line of an order as PedidosDetalle keeps it: what the comanda grid
// shows, the bill prints and the look-up of a past order lists.
struct LineaDetalle {
    qint64 idDetalle = -1; // -1: not read from the table
    double idPlato = 0;    // 0: the free dish
    QString nombre;
    double cantidad = 0;
    double precio = 0;
    double subTotal = 0;
};

// The order's lines in the order they were written.
QList<LineaDetalle> leerLineasPedido(BaseDatos& bd, qint32 pedido);

} // namespace platora
