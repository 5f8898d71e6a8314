#pragma once

#include "nucleo/comun/importe.h"
#include "nucleo/store/lineadetalle.h"

#include <QString>
#include <vector>

namespace platora {

class BaseDatos;

// The lines of a table's comanda, stored one by one as they are entered.
// Each change is one transaction with the order's total and the stock of the
// ingredients of its dish; an order already charged takes no changes.
namespace comanda {

struct Cambio {
    qint64 idDetalle = -1;
    Importe subTotalAnterior; // the line's amount before the change (0 for a new line)
    Importe subTotal;         // and after it
    Importe total;            // the order's new total
};

// Adds `cantidad` of dish `plato` at `precio`. A dish already on the order
// at that same unit price is merged into its first such line (quantity
// added); at another price it gets a line of its own, so every line's amount
// is its quantity times its price. The free dish 0 always gets its own line.
Cambio agregar(BaseDatos& bd, qint32 pedido, qint32 plato, const QString& nombre, double precio,
               double cantidad);
// Deletes a line and gives its ingredients back; an order left without
// lines is no longer billed.
Cambio borrar(BaseDatos& bd, qint32 pedido, qint64 idDetalle);
// A new quantity for a line: amount at its stored price, stock moved by the difference.
Cambio cambiarCantidad(BaseDatos& bd, qint32 pedido, qint64 idDetalle, double cantidad);

} // namespace comanda

} // namespace platora
