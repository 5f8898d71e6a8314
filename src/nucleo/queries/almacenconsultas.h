#pragma once

#include "nucleo/store/lineadetalle.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace platora {

class BaseDatos;

// What the look-ups of past orders read, without any widget.
namespace historico {
// What the look-up by number finds: the order's table and customer key, the
// customer's address and name, and its lines.
struct PedidoConsultado {
    qint32 numMesa = -1;
    QString telefono;
    QString direccion;
    QString nombre;
    QList<LineaDetalle> lineas; // the amount of each: price × quantity
};
std::optional<PedidoConsultado> consultarPedido(BaseDatos& bd, qint32 pedido);
// The discount percent the order was charged with, as its charge movement
// stored it. For a charge booked before movements kept it: the whole percent
// that turns the order's total into the amount its cash movements booked,
// with the tax as set now. 0 when the order was not charged or no percent
// gives that amount.
quint8 descuentoCobrado(BaseDatos& bd, qint32 pedido, bool impuestoAparte, double tipoImpuesto);
} // namespace historico

} // namespace platora
