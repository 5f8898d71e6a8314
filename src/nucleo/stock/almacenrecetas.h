#pragma once

#include <QString>
#include <vector>

namespace platora {

class BaseDatos;

// The recipe lines (RelacionPlatosIngredientes) the dish–ingredient window
// reads and writes, without any widget. The stock deduction on sale walks
// the same rows.
namespace recetas {

// One recipe line with the ingredient's name, as the recipe grid shows it.
struct LineaReceta {
    qint64 clave = -1; // row key
    QString nombre;    // the ingredient's name; empty when it no longer exists
    double relacionIngrediente = 0;
    double relacionPlato = 0;
    double cantidad = 0;
    qint64 idPlato = 0;
    qint64 idIngrediente = 0;
};

// The recipe of a dish, in the order its lines were entered.
std::vector<LineaReceta> lineas(BaseDatos& bd, qint64 idPlato);

// Adds a recipe line; the dish and the ingredient are checked to exist in
// the same transaction (error 3021 naming the missing one). Returns its key.
qint64 agregar(BaseDatos& bd, qint64 idPlato, qint64 idIngrediente, double relacionIngrediente,
               double relacionPlato, double cantidad);
// Deletes one recipe line.
void borrar(BaseDatos& bd, qint64 clave);

} // namespace recetas
} // namespace platora
