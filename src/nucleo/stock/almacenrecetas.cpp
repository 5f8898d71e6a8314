/*
 * Reads, adds and deletes the rows that say which ingredients a dish uses. The row key that lineas
 * and agregar hand out is the one borrar takes. Adding runs in a transaction because it checks
 * before it writes; the other two are single statements. Database failures come out as
 * ErrorPlatora exceptions.
 */
#include "nucleo/stock/almacenrecetas.h"

#include "nucleo/comun/errores.h"
#include "nucleo/store/basedatos.h"

namespace platora::recetas {

namespace {
// Placeholders bind only values, so the table and column names go into the text, quoted by
// nombreSql.
bool existe(BaseDatos& bd, const QString& tabla, const QString& campo, qint64 valor) {
    QSqlQuery q = bd.ejecutar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                                  .arg(BaseDatos::nombreSql(tabla), BaseDatos::nombreSql(campo)),
                              {valor});
    return q.next();
}
} // namespace

// The LEFT JOIN keeps a line whose ingredient is gone, so it can still be seen and deleted;
// stock::ActualizaStock skips such lines with its INNER JOIN.
std::vector<LineaReceta> lineas(BaseDatos& bd, qint64 idPlato) {
    // The columns of the saved query RelacionIngredientesPlatos, with the key
    // of each line so that a line can be deleted from the grid.
    QSqlQuery q = bd.ejecutar(
        QStringLiteral("SELECT r.%1, i.Nombre, r.RelacionIngrediente, r.RelacionPlato, r.Cantidad, "
                       "r.IDPlato, r.IDIngrediente FROM RelacionPlatosIngredientes AS r "
                       "LEFT JOIN Ingredientes AS i ON i.IDIngrediente = r.IDIngrediente "
                       "WHERE r.IDPlato = ? ORDER BY r.%1")
            .arg(BaseDatos::claveFila()),
        {idPlato});
    std::vector<LineaReceta> todas;
    while (q.next()) {
        LineaReceta l;
        // Values are read by position, so this order must follow the SELECT.
        l.clave = q.value(0).toLongLong();
        l.nombre = q.value(1).toString();
        l.relacionIngrediente = q.value(2).toDouble();
        l.relacionPlato = q.value(3).toDouble();
        l.cantidad = q.value(4).toDouble();
        l.idPlato = q.value(5).toLongLong();
        l.idIngrediente = q.value(6).toLongLong();
        todas.push_back(l);
    }
    return todas;
}

qint64 agregar(BaseDatos& bd, qint64 idPlato, qint64 idIngrediente, double relacionIngrediente,
               double relacionPlato, double cantidad) {
    // Opened before the checks: the outermost transaction takes the write lock, so no other till's
    // transaction can delete the dish or ingredient between check and insert. A throw below rolls
    // back or, when nested, makes the outer confirmar() fail.
    BaseDatos::Transaccion t(bd);
    if (!existe(bd, QStringLiteral("Platos"), QStringLiteral("IDPlato"), idPlato))
        throw ErrorPlatora(err::SinRegistroActual,
                           QStringLiteral("El plato %1 ya no existe.").arg(idPlato));
    if (!existe(bd, QStringLiteral("Ingredientes"), QStringLiteral("IDIngrediente"), idIngrediente))
        throw ErrorPlatora(err::SinRegistroActual,
                           QStringLiteral("El ingrediente %1 ya no existe.").arg(idIngrediente));
    // Existing lines are not looked at here; if an ingredient stands twice in a recipe, a sale
    // deducts both amounts.
    const qint64 clave = bd.insertar(QStringLiteral("RelacionPlatosIngredientes"),
                                     {{QStringLiteral("IDPlato"), idPlato},
                                      {QStringLiteral("IDIngrediente"), idIngrediente},
                                      {QStringLiteral("RelacionIngrediente"), relacionIngrediente},
                                      {QStringLiteral("RelacionPlato"), relacionPlato},
                                      {QStringLiteral("Cantidad"), cantidad}});
    // Inside a caller's transaction this ends only the inner level; the row is stored when the
    // outer one commits.
    t.confirmar();
    return clave;
}

// A key that matches no row deletes nothing and raises no error.
void borrar(BaseDatos& bd, qint64 clave) {
    bd.ejecutar(QStringLiteral("DELETE FROM RelacionPlatosIngredientes WHERE %1 = ?")
                    .arg(BaseDatos::claveFila()),
                {clave});
}

} // namespace platora::recetas
