#include "nucleo/stock/almacenstock.h"

#include "nucleo/store/basedatos.h"

#include <QHash>
#include <QSqlQuery>
#include <cmath>

namespace platora {

namespace {
double seisDecimales(double valor) {
    return std::round(valor * 1e6) / 1e6;
}
} // namespace

double stock::porPlato(double cantidad, double relacionIngrediente, double relacionPlato) {
    const double compra = relacionIngrediente == 0 ? 1 : relacionIngrediente;
    const double venta = relacionPlato == 0 ? 1 : relacionPlato;
    return cantidad / (compra * venta);
}

void stock::ActualizaStock(BaseDatos& bd, double platos, qint32 numPlato) {
    if (platos == 0)
        return;
    BaseDatos::Transaccion t(bd);
    // Runs for every dish sold: the recipe comes with each ingredient's stock
    // in one statement, kept prepared. An ingredient no longer on file has no
    // row.
    QSqlQuery& receta = bd.ejecutarPreparada(
        QStringLiteral("SELECT r.IDIngrediente, r.Cantidad, r.RelacionIngrediente, "
                       "r.RelacionPlato, i.StockActual FROM RelacionPlatosIngredientes AS r "
                       "INNER JOIN Ingredientes AS i ON i.IDIngrediente = r.IDIngrediente "
                       "WHERE r.IDPlato = ? ORDER BY r.%1")
            .arg(BaseDatos::claveFila()),
        {numPlato});
    // What an earlier line of the same recipe left of an ingredient.
    QHash<qint64, double> quedan;
    while (receta.next()) {
        const double cantidad =
            seisDecimales(platos * porPlato(receta.value(1).toDouble(), receta.value(2).toDouble(),
                                            receta.value(3).toDouble()));
        const qint64 ingrediente = receta.value(0).toLongLong();
        const double actual = quedan.value(ingrediente, receta.value(4).toDouble());
        const double nuevo = seisDecimales(actual - cantidad);
        quedan.insert(ingrediente, nuevo);
        bd.ejecutar(
            QStringLiteral("UPDATE Ingredientes SET StockActual = ? WHERE IDIngrediente = ?"),
            {nuevo, receta.value(0)});
    }
    receta.finish();
    t.confirmar();
}

} // namespace platora
