#pragma once

#include "nucleo/comun/importe.h"

#include <QString>
#include <QtGlobal>

namespace platora {

// "12.5" -> "12,50"; text without a point is returned as it is.
QString FormatoComa(const QString& texto);
// Two decimals with a point: 12.5 -> "12.50".
QString FormatoImporte(Importe importe);
// Mode 0 takes the percentage off, mode 1 adds it, any other mode leaves the amount.
Importe AplicaPorcentaje(Importe importe, quint8 porcentaje, quint8 modo);

namespace cobro {
// An amount of money to the cent, halves away from zero, as its decimal
// digits say (73.45 * 0.9 is 66.104999... in a double, and 66.105 on paper).
double alCentimo(double importe);

// The amount of an order line: its price times its quantity, to the cent.
Importe importeLinea(Importe precio, double cantidad);

// The amount to charge for an order total: the discount taken off, the tax
// added when dish prices exclude it, rounded to the cent once. The bill, the
// charge dialog, the cash movement, the paid-tables log and a delivery all
// take their amount from here.
Importe importeACobrar(Importe total, quint8 descuento, bool impuestoAparte, double tipoImpuesto);

// The change handed back: what was handed over less what is charged.
Importe cambio(Importe entregado, Importe total);
} // namespace cobro

} // namespace platora
