#pragma once

#include "nucleo/cash/almacencaja.h"
#include "nucleo/comun/importes.h"
#include "nucleo/store/registrosfacturacion.h"

#include <QString>
#include <QtGlobal>
#include <optional>
#include <utility>
#include <vector>

namespace platora {

class BaseDatos;

// What billing and charging write, without any widget.
namespace cobro {

// Cash, the only method that hands back change: the cash box's own.
inline constexpr qint32 kFormaEfectivo = caja::kFormaPagoEfectivo;

// A discount typed by the operator: a whole percent from 0 to 100 (halves to
// the even number); nullopt above 100 or below 0.
std::optional<quint8> descuentoValido(double valor);

// Marks an order billed; false when there is no such order.
bool facturar(BaseDatos& bd, qint32 pedido);

// A bill as a legal ticket: the order marked billed and its ticket (the one
// standing, or a new one numbered and chained) in one transaction, before
// any page prints, so a print that fails leaves a ticket F7 prints again.
// An order without lines is refused (throws): it is never a sale.
registros::Registro facturarTicket(BaseDatos& bd, qint32 pedido, quint8 descuento,
                                   const registros::Ajustes& ajustes,
                                   registros::Reimpresion reimpresion);

struct Cobro {
    qint32 pedido = -1;
    double total = 0;     // the amount charged
    double entregado = 0; // money handed over
    double cambio = 0;
    qint32 idFormaPago = kFormaEfectivo;
    quint8 descuento = 0; // the percent taken off the order's total
};

// Charges an order in one transaction: the order charged, its movement
// "Cobro pedido N" with its payment method and discount, and its table free
// again unless another uncharged comanda still sits at it. False, and
// nothing written, when the order is missing or already charged (another
// till may have charged it since the screen was drawn).
bool cobrar(BaseDatos& bd, const Cobro& cobro);

// The discount stored with the order's last charge movement; nullopt when
// it was not charged, or charged before movements kept their discount.
std::optional<quint8> descuentoCobrado(BaseDatos& bd, qint32 pedido);

// The order's stored total (the sum of its lines); 0 when there is no such order.
double totalPedido(BaseDatos& bd, qint32 pedido);

} // namespace cobro
} // namespace platora
