/*
 * Reads sections and dishes from the menu tables and hands them back as plain values in rowid
 * order, so the caller never holds an open query.
 */
#include "nucleo/orders/almacencarta.h"

#include "nucleo/store/basedatos.h"

#include <QSqlQuery>

namespace platora {

QString carta::consultaPlatos() {
    return QStringLiteral("SELECT * FROM Platos");
}

QStringList carta::secciones(BaseDatos& bd) {
    QSqlQuery q = bd.ejecutar(QStringLiteral("SELECT Nombre FROM Secciones ORDER BY rowid"));
    QStringList nombres;
    while (q.next())
        nombres << q.value(0).toString();
    return nombres;
}

std::vector<carta::PlatoCarta> carta::platos(BaseDatos& bd) {
    // Columns are read by position below, and PlatoCarta is filled by field order: id, nombre,
    // seccion, precio. The SELECT list, the value indexes and the struct must change together.
    QSqlQuery q = bd.ejecutar(
        QStringLiteral("SELECT IDPlato, Nombre, IDSeccion, Precio FROM Platos ORDER BY rowid"));
    std::vector<PlatoCarta> lista;
    while (q.next())
        lista.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                         q.value(3).toDouble()});
    return lista;
}

std::optional<QString> carta::idSeccion(BaseDatos& bd, const QString& nombre) {
    QSqlQuery q = bd.ejecutar(
        QStringLiteral("SELECT IDSeccion FROM Secciones WHERE Nombre = ? ORDER BY rowid"),
        {nombre});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

} // namespace platora
