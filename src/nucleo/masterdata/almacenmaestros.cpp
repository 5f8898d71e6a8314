/*
 * Runs the small queries behind the record windows, mostly on tables and fields named by the
 * caller. Names cannot be bound as SQL parameters, so table and field names go into the text
 * through BaseDatos::nombreSql, while values are bound. Grid rows are addressed by their row key:
 * consultaRejilla() puts it in the first column, and the functions that read, write or delete a
 * row take it back as `fila`.
 */
#include "nucleo/masterdata/almacenmaestros.h"

#include "nucleo/store/basedatos.h"

#include <QStringList>

namespace platora::maestros {

QString cuenta(qint64 numero, const QString& singular, const QString& plural) {
    // Only exactly 1 takes the singular; 0 gives "0 platos".
    return QString::number(numero) + u' ' + (numero == 1 ? singular : plural);
}

bool existe(BaseDatos& bd, const QString& tabla, const QString& campo, const QVariant& valor) {
    // One row is enough to answer, hence LIMIT 1. A null `valor` finds nothing, since in SQL
    // nothing equals NULL.
    QSqlQuery q = bd.ejecutar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                                  .arg(BaseDatos::nombreSql(tabla), BaseDatos::nombreSql(campo)),
                              {valor});
    return q.next();
}

QString usosDe(BaseDatos& bd, const std::vector<Uso>& usos, const QVariant& valor) {
    if (valor.isNull())
        return QString();
    QStringList partes;
    for (const Uso& uso : usos) {
        QSqlQuery q =
            bd.ejecutar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?")
                            .arg(BaseDatos::nombreSql(uso.tabla), BaseDatos::nombreSql(uso.campo)),
                        {valor});
        const qint64 n = q.next() ? q.value(0).toLongLong() : 0;
        if (n > 0)
            partes << cuenta(n, uso.singular, uso.plural);
    }
    // value(0) gives an empty string on an empty list, so this covers both no use and a single
    // one.
    if (partes.size() <= 1)
        return partes.value(0);
    // The last part is set apart to be joined with "y": three parts give "5 platos, 3 pedidos y 1
    // reserva".
    const QString ultima = partes.takeLast();
    return partes.join(QStringLiteral(", ")) + QStringLiteral(" y ") + ultima;
}

std::optional<qint64> platoDelMismoNombre(BaseDatos& bd, const QVariant& seccion,
                                          const QString& nombre, const QVariant& plato) {
    QSqlQuery q = bd.ejecutar(QStringLiteral("SELECT IDPlato FROM Platos WHERE IDSeccion = ? AND "
                                             "Nombre = ? ORDER BY IDPlato"),
                              {seccion.toString(), nombre});
    // The dish being saved can be among the matches and is passed over: if 4 and 9 share the name,
    // saving 4 returns 9, while a new dish gets 4.
    while (q.next()) {
        const qint64 otro = q.value(0).toLongLong();
        if (plato.isNull() || otro != plato.toLongLong())
            return otro;
    }
    return std::nullopt;
}

std::vector<Opcion> opciones(BaseDatos& bd, const QString& tabla, const QString& muestra,
                             const QString& guarda) {
    QSqlQuery q = bd.ejecutar(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %4")
                                  .arg(BaseDatos::nombreSql(muestra), BaseDatos::nombreSql(guarda),
                                       BaseDatos::nombreSql(tabla), BaseDatos::claveFila()));
    std::vector<Opcion> lista;
    while (q.next())
        lista.push_back({q.value(0).toString(), q.value(1).toString()});
    return lista;
}

// `campos` needs at least one name, because first() must not be called on an empty list.
QString consultaRejilla(const QString& tabla, const QStringList& campos, const QString& alias) {
    QStringList nombres;
    for (const QString& c : campos)
        nombres << BaseDatos::nombreSql(c);
    return QStringLiteral("SELECT %1 AS %2, %3 FROM %4 ORDER BY %5")
        .arg(BaseDatos::claveFila(), alias, nombres.join(QStringLiteral(", ")),
             BaseDatos::nombreSql(tabla), nombres.first());
}

QVariant valorDeFila(BaseDatos& bd, const QString& tabla, const QString& campo,
                     const QVariant& fila) {
    QSqlQuery q = bd.ejecutar(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
            .arg(BaseDatos::nombreSql(campo), BaseDatos::nombreSql(tabla), BaseDatos::claveFila()),
        {fila});
    // A null result can also be a NULL stored in an existing row.
    return q.next() ? q.value(0) : QVariant();
}

void ponerValorDeFila(BaseDatos& bd, const QString& tabla, const QString& campo,
                      const QVariant& fila, const QVariant& valor) {
    // The values are bound in placeholder order, new value first and row key second, the reverse
    // of the parameters.
    bd.ejecutar(
        QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
            .arg(BaseDatos::nombreSql(tabla), BaseDatos::nombreSql(campo), BaseDatos::claveFila()),
        {valor, fila});
}

// Does not look for records that point at the row; usosDe() answers that separately, before the
// delete.
void borrarFila(BaseDatos& bd, const QString& tabla, const QVariant& fila) {
    bd.ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                    .arg(BaseDatos::nombreSql(tabla), BaseDatos::claveFila()),
                {fila});
}

} // namespace platora::maestros
