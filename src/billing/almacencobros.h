#pragma once

#include <QString>
#include <QtGlobal>
#include <utility>
#include <vector>

namespace platora {

class BaseDatos;

// What billing and charging write, without any widget.
namespace cobro {

// The amount to charge for an order total: the discount taken off (single
// precision), the tax added when dish prices exclude it, to two decimals.
double importeACobrar(double total, quint8 descuento, bool impuestoAparte, double tipoImpuesto);

// Marks an order billed; false when there is no such order.
bool facturar(BaseDatos& bd, qint32 pedido);

struct Cobro {
    qint32 pedido = -1;
    double total = 0;     // the amount charged
    double entregado = 0; // money handed over
    double cambio = 0;
    qint32 idFormaPago = 1;
};

// Charges an order in one transaction: the order charged, its movement
// "Cobro pedido N" with its payment method, and its table free again. False,
// and nothing written, when the order is missing or already charged (another
// till may have charged it since the screen was drawn).
bool cobrar(BaseDatos& bd, const Cobro& cobro);

// The payment methods in their order: (IDFormaPago, FormaPago).
std::vector<std::pair<qint32, QString>> formasPago(BaseDatos& bd);

} // namespace cobro
} // namespace platora
