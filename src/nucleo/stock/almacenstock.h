#pragma once

#include <QtGlobal>

namespace platora {

class BaseDatos;

// The ingredients a sale takes out of stock, by the dish's recipe.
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
