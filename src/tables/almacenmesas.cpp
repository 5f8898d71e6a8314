/*
 * Reads tables and orders from Mesas and Pedidos, and opens new comandas. A table has an open
 * comanda while an order of its number is uncharged and has a non-zero Mesa. The row abrirComanda
 * inserts meets that same test, which is how a second opening of the table is refused.
 */
#include "tables/almacenmesas.h"

#include "app/fechas.h"
#include "store/basedatos.h"
#include "store/esquema.h"

#include <QSqlQuery>

namespace platora::mesas {

std::optional<Mesa> buscarMesa(BaseDatos& bd, qint32 numMesa) {
    QSqlQuery q = bd.ejecutar(QStringLiteral("SELECT numMesa, Comensales, [Ubicación], Libre "
                                             "FROM Mesas WHERE numMesa = ?"),
                              {numMesa});
    if (!q.next())
        return std::nullopt;
    // The values follow the column order of the SELECT, so the two must change together.
    return Mesa{q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toString(),
                q.value(3).toInt() != 0};
}

bool tieneComandaAbierta(BaseDatos& bd, qint32 numMesa) {
    QSqlQuery q = bd.ejecutar(QStringLiteral("SELECT 1 FROM Pedidos WHERE Cobrado = 0 "
                                             "AND Mesa <> 0 AND NumMesa = ? LIMIT 1"),
                              {numMesa});
    return q.next();
}

std::optional<qint32> abrirComanda(BaseDatos& bd, qint32 numMesa, quint8 comensales,
                                   const QDateTime& ahora) {
    // The check and both writes share one transaction, confirmed only once the order exists. The
    // early return comes before anything is written.
    BaseDatos::Transaccion t(bd);
    // Number 0 is exempt, so it can hold several open comandas at once.
    if (numMesa != 0 && tieneComandaAbierta(bd, numMesa))
        return std::nullopt;
    // A number with no row in Mesas changes nothing here, and its order is still created.
    bd.ejecutar(QStringLiteral("UPDATE Mesas SET Libre = 0 WHERE numMesa = ?"), {numMesa});
    const qint64 id = bd.insertar(QStringLiteral("Pedidos"),
                                  {{QStringLiteral("Fecha"), fechas::guardada(ahora.date())},
                                   {QStringLiteral("Hora"), fechas::guardada(ahora.time())},
                                   {QStringLiteral("NumMesa"), numMesa},
                                   {QStringLiteral("TelefonoCasa"), kTelefonoMesa},
                                   {QStringLiteral("Mesa"), -1},
                                   {QStringLiteral("Comensales"), comensales},
                                   {QStringLiteral("Entregado"), 0},
                                   {QStringLiteral("Total"), 0.0},
                                   {QStringLiteral("Cobrado"), 0}});
    t.confirmar();
    return static_cast<qint32>(id);
}

std::optional<PedidoMesa> buscarPedido(BaseDatos& bd, qint32 pedido) {
    QSqlQuery q = bd.ejecutar(QStringLiteral("SELECT IDPedido, NumMesa, Comensales, Total, Mesa, "
                                             "Entregado, Cobrado FROM Pedidos WHERE IDPedido = ?"),
                              {pedido});
    if (!q.next())
        return std::nullopt;
    PedidoMesa p;
    p.idPedido = q.value(0).toInt();
    // A missing table number becomes -1, which keeps it apart from table 0.
    p.numMesa = q.value(1).isNull() ? -1 : q.value(1).toInt();
    p.comensales = static_cast<quint8>(q.value(2).toInt());
    p.total = q.value(3).toDouble();
    // Any non-zero value means yes, since abrirComanda stores -1 in Mesa.
    p.mesa = q.value(4).toInt() != 0;
    p.entregado = q.value(5).toInt() != 0;
    p.cobrado = q.value(6).toInt() != 0;
    return p;
}

} // namespace platora::mesas
