/*
 * Moves ingredient stock by what a number of dishes consumes. ActualizaStock walks the recipe rows
 * of one dish, turns each into purchase units with porPlato, and writes the lowered stock back,
 * all in one transaction.
 */
#include "stock/almacenstock.h"

#include "store/basedatos.h"

#include <QSqlQuery>
#include <cmath>

namespace platora {

namespace {
// Rounds to the nearest millionth, so that binary fractions do not pile up in the stored stock
// over many sales.
double seisDecimales(double valor) {
    return std::round(valor * 1e6) / 1e6;
}
} // namespace

double stock::porPlato(double cantidad, double relacionIngrediente, double relacionPlato) {
    // Zero would divide by zero, hence the 1: 50 with factors 0 and 1000 gives 50 / (1 × 1000) =
    // 0.05.
    const double compra = relacionIngrediente == 0 ? 1 : relacionIngrediente;
    const double venta = relacionPlato == 0 ? 1 : relacionPlato;
    return cantidad / (compra * venta);
}

void stock::ActualizaStock(BaseDatos& bd, double platos, qint32 numPlato) {
    if (platos == 0)
        return;
    // Inside a caller's transaction this is a savepoint, so the stock changes become final when
    // the caller commits.
    BaseDatos::Transaccion t(bd);
    QSqlQuery receta =
        bd.ejecutar(QStringLiteral("SELECT r.IDIngrediente, r.Cantidad, r.RelacionIngrediente, "
                                   "r.RelacionPlato FROM RelacionPlatosIngredientes AS r "
                                   "WHERE r.IDPlato = ? ORDER BY r.%1")
                        .arg(BaseDatos::claveFila()),
                    {numPlato});
    while (receta.next()) {
        const double cantidad =
            seisDecimales(platos * porPlato(receta.value(1).toDouble(), receta.value(2).toDouble(),
                                            receta.value(3).toDouble()));
        // Read afresh for each line: when an ingredient appears twice in the recipe, the second
        // line starts from what the first one left.
        QSqlQuery actual = bd.ejecutar(
            QStringLiteral("SELECT StockActual FROM Ingredientes WHERE IDIngrediente = ?"),
            {receta.value(0)});
        if (!actual.next())
            continue; // an ingredient no longer on file
        // With 5 in stock, 2 dishes at 0.15 each write 5 - 0.3 = 4.7; with -2 dishes the amount is
        // -0.3 and 4.7 returns to 5. Nothing stops the result from going below zero.
        bd.ejecutar(
            QStringLiteral("UPDATE Ingredientes SET StockActual = ? WHERE IDIngrediente = ?"),
            {seisDecimales(actual.value(0).toDouble() - cantidad), receta.value(0)});
    }
    t.confirmar();
}

} // namespace platora
