#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace platora {

class BaseDatos;

// What the look-ups of past orders read, without any widget.
namespace historico {
// A telephone order's line as the look-up shows it.
struct LineaConsultada {
    QString plato;
    QString nombre;
    double precio = 0;
    double cantidad = 0;
};
// What the look-up by number finds: the order's table and customer key, the
// customer's address and name, and its lines.
struct PedidoConsultado {
    qint32 numMesa = -1;
    QString telefono;
    QString direccion;
    QString nombre;
    QList<LineaConsultada> lineas;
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
