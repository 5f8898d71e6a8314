/*
 * Marks orders as billed and as charged, and reads back the discount and total stored for them.
 * Each function that writes opens its own Transaccion and confirms it after its last statement, so
 * an exception on the way skips the confirmation. Ticket numbering is left to
 * registros::emitirTicket and the cash entry to caja::anotarMovimiento, both called inside that
 * transaction. The discount is kept on the cash movement in ControlCaja, which is where
 * descuentoCobrado looks for it.
 */
#include "nucleo/billing/almacencobros.h"

#include "nucleo/cash/almacencaja.h"
#include "nucleo/comun/errores.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/estadopedido.h"

#include <QSqlQuery>
#include <cmath>

namespace platora::cobro {

std::optional<quint8> descuentoValido(double valor) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. The
    // test comes before the rounding: 100.4 is refused although it would round to 100, while 12.5
    // becomes 12 and 13.5 becomes 14.
    if (!(valor >= 0 && valor <= 100))
        return std::nullopt;
    // Halves to the even number, as every whole number the program reads.
    return static_cast<quint8>(std::nearbyint(valor));
}

bool facturar(BaseDatos& bd, qint32 pedido) {
    BaseDatos::Transaccion t(bd);
    QSqlQuery q = bd.ejecutar(
        QStringLiteral("UPDATE Pedidos SET Entregado = -1 WHERE IDPedido = ?"), {pedido});
    // An unknown id matches no row, so the count is 0 and the caller gets false.
    const bool hecho = q.numRowsAffected() == 1;
    t.confirmar();
    return hecho;
}

registros::Registro facturarTicket(BaseDatos& bd, qint32 pedido, quint8 descuento,
                                   const registros::Ajustes& ajustes,
                                   registros::Reimpresion reimpresion) {
    BaseDatos::Transaccion t(bd);
    // Another till may have deleted its last dish since F7 looked.
    QSqlQuery lineas = bd.ejecutar(
        QStringLiteral("SELECT 1 FROM PedidosDetalle WHERE IDPedido = ? LIMIT 1"), {pedido});
    if (!lineas.next())
        throw ErrorPlatora(
            err::ArgumentoNoValido,
            QStringLiteral("El pedido %1 no tiene ningún plato: no se factura.").arg(pedido));
    // If this throws, the UPDATE below is not reached and nothing is confirmed, so the order is
    // not marked billed without its ticket.
    registros::Registro ticket =
        registros::emitirTicket(bd, pedido, descuento, ajustes, reimpresion);
    bd.ejecutar(QStringLiteral("UPDATE Pedidos SET Entregado = -1 WHERE IDPedido = ?"), {pedido});
    t.confirmar();
    return ticket;
}

bool cobrar(BaseDatos& bd, const Cobro& c) {
    BaseDatos::Transaccion t(bd);
    // The uncharged condition sits in the query, inside the transaction, so a second charge of the
    // same order finds no row. NumMesa is column 0 and the state columns follow it, hence the 1
    // passed to estado::leer.
    QSqlQuery pedido = bd.ejecutar(QStringLiteral("SELECT NumMesa, ") + estado::sqlColumnas() +
                                       QStringLiteral(" FROM Pedidos WHERE IDPedido = ? AND ") +
                                       estado::sqlSinCobrar(),
                                   {c.pedido});
    if (!pedido.next())
        return false;
    const bool mesa = estado::leer(pedido, 1).esMesa();
    const QVariant numMesa = pedido.value(0);
    bd.ejecutar(QStringLiteral("UPDATE Pedidos SET Cobrado = -1 WHERE IDPedido = ?"), {c.pedido});
    caja::Movimiento m;
    m.idPedido = c.pedido;
    m.total = c.total;
    m.entregado = c.entregado;
    m.cambio = c.cambio;
    m.motivo = QStringLiteral("Cobro pedido ") + QString::number(c.pedido);
    m.idFormaPago = c.idFormaPago;
    // The insert carries no discount, so the new row's id is needed to add it in the next
    // statement.
    const qint64 movimiento = caja::anotarMovimiento(bd, m);
    bd.ejecutar(QStringLiteral("UPDATE ControlCaja SET Descuento = ? WHERE IDControlCaja = ?"),
                {int(c.descuento), movimiento});
    // Table 0 (the bar) carries several comandas at once: it is free only
    // when the last of them is charged.
    if (mesa) {
        // Asked after this order was set to Cobrado, so that it does not count itself. With two
        // open comandas at one table, the first charge finds the other and the second frees the
        // table.
        QSqlQuery abierta = bd.ejecutar(QStringLiteral("SELECT 1 FROM Pedidos WHERE ") +
                                            estado::sqlComandaEnCurso() +
                                            QStringLiteral(" AND NumMesa = ? LIMIT 1"),
                                        {numMesa});
        if (!abierta.next())
            bd.ejecutar(QStringLiteral("UPDATE Mesas SET Libre = -1 WHERE numMesa = ?"), {numMesa});
    }
    t.confirmar();
    return true;
}

std::optional<quint8> descuentoCobrado(BaseDatos& bd, qint32 pedido) {
    // The newest movement comes first and only that row is read. A value outside 0 to 100 also
    // ends as nullopt, through descuentoValido.
    QSqlQuery q = bd.ejecutar(QStringLiteral("SELECT Descuento FROM ControlCaja WHERE IDPedido = ? "
                                             "ORDER BY IDControlCaja DESC"),
                              {pedido});
    if (!q.next() || q.value(0).isNull())
        return std::nullopt;
    return descuentoValido(q.value(0).toDouble());
}

double totalPedido(BaseDatos& bd, qint32 pedido) {
    QSqlQuery q =
        bd.ejecutar(QStringLiteral("SELECT Total FROM Pedidos WHERE IDPedido = ?"), {pedido});
    // A result of 0 can also be a real total, so it does not prove that the order is missing.
    return q.next() ? q.value(0).toDouble() : 0;
}

} // namespace platora::cobro
