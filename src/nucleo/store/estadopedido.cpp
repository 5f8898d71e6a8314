/*
 * Turns the flag columns of an order into an EstadoPedido and spells the same states as SQL
 * conditions. Each reading of a flag goes through marcado(), so NULL and 0 mean no and other
 * numbers mean yes; the conditions compare with 0 to keep to that same rule. A list puts
 * sqlColumnas() in its SELECT and hands the row to leer(), which relies on that column order. A
 * change to one side has to be made on the other.
 */
#include "nucleo/store/estadopedido.h"

#include <QSqlQuery>
#include <QVariant>

namespace platora::estado {

namespace {
// The alias is put in front unquoted: p and Mesa give p.Mesa, an empty alias gives Mesa.
QString columna(QStringView alias, QStringView nombre) {
    return alias.isEmpty() ? nombre.toString() : alias.toString() + u'.' + nombre.toString();
}
} // namespace

bool marcado(const QVariant& valor) {
    // Read per flag and row of every list: the whole numbers the drivers
    // hand over are taken as they are, without a conversion each time.
    if (valor.isNull())
        return false;
    // The type id decides the cast, since constData() points at the stored value itself. Other
    // types are converted: the text "-1" is yes, text that is no number converts to 0 and is no.
    switch (valor.typeId()) {
    case QMetaType::LongLong:
        return *static_cast<const qlonglong*>(valor.constData()) != 0;
    case QMetaType::Int:
        return *static_cast<const int*>(valor.constData()) != 0;
    default:
        return valor.toInt() != 0;
    }
}

TipoPedido tipo(const QVariant& mesa) {
    return marcado(mesa) ? TipoPedido::Mesa : TipoPedido::Telefonico;
}

EstadoPedido leer(const QVariant& mesa, const QVariant& entregado, const QVariant& cobrado,
                  const QVariant& cerrada, const QVariant& sinImprimir) {
    EstadoPedido e;
    e.tipo = tipo(mesa);
    e.entregado = marcado(entregado);
    e.cobrado = marcado(cobrado);
    e.cerrado = marcado(cerrada);
    e.sinImprimir = marcado(sinImprimir);
    return e;
}

QString sqlColumnas(QStringView alias) {
    return columna(alias, u"Mesa") + QStringLiteral(", ") + columna(alias, u"Entregado") +
           QStringLiteral(", ") + columna(alias, u"Cobrado") + QStringLiteral(", ") +
           columna(alias, u"Cerrada") + QStringLiteral(", ") + columna(alias, u"SinImprimir");
}

// With primera = 3, Mesa is read at 3 and SinImprimir at 7.
EstadoPedido leer(const QSqlQuery& q, int primera) {
    return leer(q.value(primera), q.value(primera + 1), q.value(primera + 2), q.value(primera + 3),
                q.value(primera + 4));
}

QString sqlMesa(QStringView alias) {
    return columna(alias, u"Mesa") + QStringLiteral(" <> 0");
}

QString sqlTelefonico(QStringView alias) {
    return columna(alias, u"Mesa") + QStringLiteral(" = 0");
}

QString sqlEntregado(QStringView alias) {
    return columna(alias, u"Entregado") + QStringLiteral(" <> 0");
}

QString sqlSinEntregar(QStringView alias) {
    return columna(alias, u"Entregado") + QStringLiteral(" = 0");
}

QString sqlCobrado(QStringView alias) {
    return columna(alias, u"Cobrado") + QStringLiteral(" <> 0");
}

QString sqlSinCobrar(QStringView alias) {
    return columna(alias, u"Cobrado") + QStringLiteral(" = 0");
}

QString sqlCerrado(QStringView alias) {
    return columna(alias, u"Cerrada") + QStringLiteral(" <> 0");
}

QString sqlSinCerrar(QStringView alias) {
    return columna(alias, u"Cerrada") + QStringLiteral(" = 0");
}

// SinImprimir is NULL in orders older than the column: those count as printed.
QString sqlSinImprimir(QStringView alias) {
    return columna(alias, u"SinImprimir") + QStringLiteral(" <> 0");
}

// COALESCE is needed because NULL = 0 is not true in SQL and would drop the NULL rows.
QString sqlImpreso(QStringView alias) {
    return QStringLiteral("COALESCE(") + columna(alias, u"SinImprimir") +
           QStringLiteral(", 0) = 0");
}

// Not wrapped in parentheses: to negate the pair, a caller has to add them.
QString sqlAbierto(QStringView alias) {
    return sqlSinCobrar(alias) + QStringLiteral(" AND ") + sqlSinCerrar(alias);
}

QString sqlComandaEnCurso(QStringView alias) {
    return sqlSinCobrar(alias) + QStringLiteral(" AND ") + sqlMesa(alias);
}

} // namespace platora::estado
