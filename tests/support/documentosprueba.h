#pragma once

#include "nucleo/printing/cocina.h"
#include "nucleo/printing/factura.h"

#include <QString>

namespace platora::prueba {

// Sample documents shared by the printing tests: a small table order of a
// restaurant, "La Tasca", printed on the printer kImpresoraTiques.

inline const QString kImpresoraTiques = QStringLiteral("Tiques");
// As long as a kitchen line keeps it (50 characters).
inline const QString kNombreLargo =
    QStringLiteral("Paella valenciana de marisco con bogavante fresco");

// configurarFacturaPdf with tax added on top at 10 %, the bill, the kitchen
// order and the close on kImpresoraTiques, all three on `papel` ("A4", "80"
// or "58"), ImpresoraGenerica `generica`, in "euros", the company "La Tasca"
// (Tasca S.L., B12345678), and the clock fixed at 28-12-2026 21:30:05.
void configurarDocumentos(const QString& papel, const QString& generica = QStringLiteral("0"));

// The bill of table 5, 4 diners: the long name twice at 24, three "Caña" at
// 2,50 and a "Flan" at 4, 59,50 in all.
DatosFactura facturaMesa();

// That bill's legal ticket, T3 of Tasca S.L., 10 % off, tax 10 % on top:
// 53,55 + 5,36 = 58,91.
TicketLegal ticketMesa();

// The kitchen order of table 12 (order 31): the long name twice and a flan.
DestinoCocina cocinaMesa();

} // namespace platora::prueba
