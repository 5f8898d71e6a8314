#pragma once

#include <QString>
#include <vector>

namespace platora {

class BaseDatos;

// The lines of a table's comanda, stored one by one as they are entered.
// Each change is one transaction with the order's total and the stock of the
// ingredients of its dish; an order already charged takes no changes.
namespace comanda {

struct LineaComanda {
    qint64 idDetalle = -1;
    double idPlato = 0;
    QString nombre;
    double cantidad = 0;
    double precio = 0;
    double subTotal = 0;
};

// The order's lines in the order they were written.
std::vector<LineaComanda> lineas(BaseDatos& bd, qint32 pedido);

struct Cambio {
    qint64 idDetalle = -1;
    double subTotalAnterior = 0; // the line's amount before the change (0 for a new line)
    double subTotal = 0;         // and after it
    double total = 0;            // the order's new total
};

// Adds `cantidad` of dish `plato` at `precio`. A dish already on the order
// at that same unit price is merged into its first such line (quantity
// added); at another price it gets a line of its own, so every line's amount
// is its quantity times its price. The free dish 0 always gets its own line.
Cambio agregar(BaseDatos& bd, qint32 pedido, qint32 plato, const QString& nombre, double precio,
               double cantidad);
// Deletes a line and gives its ingredients back.
Cambio borrar(BaseDatos& bd, qint32 pedido, qint64 idDetalle);
// A new quantity for a line: amount at its stored price, stock moved by the difference.
Cambio cambiarCantidad(BaseDatos& bd, qint32 pedido, qint64 idDetalle, double cantidad);

} // namespace comanda

namespace stock {

// How much of its purchase unit one dish uses of an ingredient, from the three
// numbers of its recipe row: `cantidad` used in the dish, in the unit of sale;
// `relacionIngrediente`, the size of the purchase unit; `relacionPlato`, how
// many units of sale make one purchase unit. Stock counts purchase units.
// A 1 kg bag (1) sold by the gram (1000), 150 g per plate: 150 / (1 × 1000) =
// 0.15 bags. A 250 g tin (250) used in grams (1), 50 g per plate: 0.2 tins.
// A factor of 0 counts as 1.
double porPlato(double cantidad, double relacionIngrediente, double relacionPlato);

// Takes the ingredients of `platos` dishes `numPlato` out of stock (gives
// them back when `platos` is negative). Amounts are kept to six decimals, so
// giving back exactly undoes taking. Runs in the caller's transaction.
void ActualizaStock(BaseDatos& bd, double platos, qint32 numPlato);

} // namespace stock
} // namespace platora
