/*
 * Adds, removes and changes the stored lines of an order while keeping the line's SubTotal, the
 * order's Total and the dish's stock in step. Each change opens a transaction, refuses a missing
 * or charged order through comprobarAbierto, writes the line and moves the stock by the difference
 * in quantity. It then goes through lineasCambiadas, which sums the total again and withdraws a
 * standing ticket. Confirming comes last, so an exception at an earlier step leaves the whole
 * change unconfirmed.
 */
#include "nucleo/orders/almacencomanda.h"

#include "nucleo/comun/errores.h"
#include "nucleo/comun/importes.h"
#include "nucleo/stock/almacenstock.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/estadopedido.h"
#include "nucleo/store/registrosfacturacion.h"

#include <QSqlQuery>
#include <cmath>

namespace platora {

namespace comanda {

namespace {
// The order must still take changes: it exists and is not charged (another
// till may have charged it since the screen was drawn).
void comprobarAbierto(BaseDatos& bd, qint32 pedido) {
    // The state columns are the whole SELECT list, which is why estado::leer below starts at
    // column 0.
    QSqlQuery q = bd.ejecutar(QStringLiteral("SELECT ") + estado::sqlColumnas() +
                                  QStringLiteral(" FROM Pedidos WHERE IDPedido = ?"),
                              {pedido});
    if (!q.next())
        throw ErrorPlatora(err::SinRegistroActual,
                           QStringLiteral("No existe el pedido %1.").arg(pedido));
    if (estado::leer(q, 0).cobrado)
        throw ErrorPlatora(
            err::ErrorBaseDatos,
            QStringLiteral("El pedido %1 ya está cobrado: no admite cambios.").arg(pedido));
}

// Sums the stored rows instead of adjusting the old total, so it must run after the line has been
// written or deleted. SUM over no rows is NULL and COALESCE turns it into 0; the aggregate gives
// one row even for an empty order, so the result of next() needs no test.
Importe guardarTotal(BaseDatos& bd, qint32 pedido) {
    QSqlQuery q = bd.ejecutar(
        QStringLiteral("SELECT COALESCE(SUM(SubTotal), 0) FROM PedidosDetalle WHERE IDPedido = ?"),
        {pedido});
    q.next();
    const Importe total = Importe::deDoble(q.value(0).toDouble());
    bd.ejecutar(QStringLiteral("UPDATE Pedidos SET Total = ? WHERE IDPedido = ?"),
                {total.enDoble(), pedido});
    return total;
}

// After a line changed: the order's total again, and a ticket issued for the
// lines as they were stops standing (the next bill issues a new one), so the
// order must be billed again before it is charged.
Importe lineasCambiadas(BaseDatos& bd, qint32 pedido) {
    const Importe total = guardarTotal(bd, pedido);
    // Entregado is cleared here only when anular returns true; otherwise the flag stays as it was.
    if (registros::anular(bd, pedido))
        bd.ejecutar(QStringLiteral("UPDATE Pedidos SET Entregado = 0 WHERE IDPedido = ?"),
                    {pedido});
    return total;
}

// Both ids must match, so a line that belongs to another order is refused just like one already
// deleted.
LineaDetalle leerLinea(BaseDatos& bd, qint32 pedido, qint64 idDetalle) {
    QSqlQuery q =
        bd.ejecutar(QStringLiteral("SELECT IDDetalle, IDPlato, Nombre, Cantidad, Precio, SubTotal "
                                   "FROM PedidosDetalle WHERE IDDetalle = ? AND IDPedido = ?"),
                    {idDetalle, pedido});
    if (!q.next())
        throw ErrorPlatora(err::SinRegistroActual,
                           QStringLiteral("La línea ya no existe en el pedido %1.").arg(pedido));
    return {q.value(0).toLongLong(), q.value(1).toDouble(), q.value(2).toString(),
            q.value(3).toDouble(),   q.value(4).toDouble(), q.value(5).toDouble()};
}
} // namespace

Cambio agregar(BaseDatos& bd, qint32 pedido, qint32 plato, const QString& nombre, double precio,
               double cantidad) {
    BaseDatos::Transaccion t(bd);
    comprobarAbierto(bd, pedido);
    Cambio c;
    std::optional<LineaDetalle> existente;
    if (plato != 0) {
        // Only a line at the same unit price takes the portion: a line keeps
        // one price, so its amount is always its quantity times its price.
        QSqlQuery q =
            bd.ejecutar(QStringLiteral("SELECT IDDetalle FROM PedidosDetalle "
                                       "WHERE IDPedido = ? AND IDPlato = ? AND Precio = ? "
                                       "ORDER BY IDDetalle LIMIT 1"),
                        {pedido, plato, precio});
        if (q.next())
            existente = leerLinea(bd, pedido, q.value(0).toLongLong());
    }
    // Adding 1 portion at 3.50 to a line of 2 gives a quantity of 3, with subTotalAnterior 7.00
    // and subTotal 10.50. The whole amount is worked out again from the new quantity.
    if (existente) {
        const double nueva = existente->cantidad + cantidad;
        c.idDetalle = existente->idDetalle;
        c.subTotalAnterior = Importe::deDoble(existente->subTotal);
        c.subTotal = cobro::importeLinea(Importe::deDoble(precio), nueva);
        bd.ejecutar(QStringLiteral("UPDATE PedidosDetalle SET Cantidad = ?, SubTotal = ? "
                                   "WHERE IDDetalle = ?"),
                    {nueva, c.subTotal.enDoble(), c.idDetalle});
    } else {
        c.subTotal = cobro::importeLinea(Importe::deDoble(precio), cantidad);
        c.idDetalle = bd.insertar(QStringLiteral("PedidosDetalle"),
                                  {{QStringLiteral("IDPedido"), pedido},
                                   {QStringLiteral("IDPlato"), plato},
                                   {QStringLiteral("Nombre"), nombre},
                                   {QStringLiteral("Cantidad"), cantidad},
                                   {QStringLiteral("Precio"), precio},
                                   {QStringLiteral("SubTotal"), c.subTotal.enDoble()}});
    }
    // Only the added portions go to stock, not the merged quantity: the earlier ones were taken
    // out when they were entered.
    stock::ActualizaStock(bd, cantidad, plato);
    c.total = lineasCambiadas(bd, pedido);
    t.confirmar();
    return c;
}

Cambio borrar(BaseDatos& bd, qint32 pedido, qint64 idDetalle) {
    BaseDatos::Transaccion t(bd);
    comprobarAbierto(bd, pedido);
    // Read before the DELETE, because the quantity and dish are needed for the stock and the old
    // amount for the result.
    const LineaDetalle linea = leerLinea(bd, pedido, idDetalle);
    stock::ActualizaStock(bd, -linea.cantidad, static_cast<qint32>(linea.idPlato));
    bd.ejecutar(QStringLiteral("DELETE FROM PedidosDetalle WHERE IDDetalle = ?"), {idDetalle});
    Cambio c;
    c.idDetalle = idDetalle;
    c.subTotalAnterior = Importe::deDoble(linea.subTotal);
    c.total = lineasCambiadas(bd, pedido);
    // An order with nothing on it has no bill to stand by: it can be
    // cancelled, never charged at 0.
    QSqlQuery quedan = bd.ejecutar(
        QStringLiteral("SELECT 1 FROM PedidosDetalle WHERE IDPedido = ? LIMIT 1"), {pedido});
    // lineasCambiadas clears Entregado only when a ticket was annulled; this covers an order
    // emptied without one.
    if (!quedan.next())
        bd.ejecutar(QStringLiteral("UPDATE Pedidos SET Entregado = 0 WHERE IDPedido = ?"),
                    {pedido});
    t.confirmar();
    return c;
}

Cambio cambiarCantidad(BaseDatos& bd, qint32 pedido, qint64 idDetalle, double cantidad) {
    BaseDatos::Transaccion t(bd);
    comprobarAbierto(bd, pedido);
    const LineaDetalle linea = leerLinea(bd, pedido, idDetalle);
    Cambio c;
    c.idDetalle = idDetalle;
    c.subTotalAnterior = Importe::deDoble(linea.subTotal);
    // The price is the one stored in the line, so a later change of the menu price does not alter
    // it.
    c.subTotal = cobro::importeLinea(Importe::deDoble(linea.precio), cantidad);
    bd.ejecutar(
        QStringLiteral("UPDATE PedidosDetalle SET Cantidad = ?, SubTotal = ? WHERE IDDetalle = ?"),
        {cantidad, c.subTotal.enDoble(), idDetalle});
    // linea was read before the UPDATE and still holds the old quantity. Going from 2 to 5 takes 3
    // more portions out of stock; going from 5 to 2 passes -3 and gives them back.
    stock::ActualizaStock(bd, cantidad - linea.cantidad, static_cast<qint32>(linea.idPlato));
    c.total = lineasCambiadas(bd, pedido);
    t.confirmar();
    return c;
}

} // namespace comanda
} // namespace platora
