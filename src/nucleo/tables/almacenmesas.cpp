/*
 * Keeps the tables of the restaurant and their open orders in step. The state lives in two places,
 * the Libre flag of Mesas (0 taken, -1 free) and the orders in progress in Pedidos, and the
 * functions that open, move or cancel an order update both inside one transaction. Refusals are
 * decided before the first write, and confirmar comes last. estadoMesa reads the two back
 * together, giving the orders precedence over the flag.
 */
#include "nucleo/tables/almacenmesas.h"

#include "nucleo/comun/errores.h"
#include "nucleo/comun/fechas.h"
#include "nucleo/stock/almacenstock.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/esquema.h"
#include "nucleo/store/estadopedido.h"
#include "nucleo/store/pedido.h"
#include "nucleo/store/registrosfacturacion.h"

#include <QSqlQuery>
#include <algorithm>

namespace platora::mesas {

std::optional<Mesa> buscarMesa(BaseDatos& bd, qint32 numMesa) {
    QSqlQuery q = bd.ejecutar(QStringLiteral("SELECT numMesa, Comensales, [Ubicación], Libre "
                                             "FROM Mesas WHERE numMesa = ?"),
                              {numMesa});
    if (!q.next())
        return std::nullopt;
    // Any nonzero Libre counts as free, which covers the -1 written by this code.
    return Mesa{q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toString(),
                q.value(3).toInt() != 0};
}

bool tieneComandaAbierta(BaseDatos& bd, qint32 numMesa) {
    QSqlQuery q =
        bd.ejecutar(QStringLiteral("SELECT 1 FROM Pedidos WHERE ") + estado::sqlComandaEnCurso() +
                        QStringLiteral(" AND NumMesa = ? LIMIT 1"),
                    {numMesa});
    return q.next();
}

// Opens an order on a table and returns its number, or nothing when the table already has one in
// progress. Table 0 is exempt, so several orders can be open on it at once.
std::optional<qint32> abrirComanda(BaseDatos& bd, qint32 numMesa, quint8 comensales,
                                   const QDateTime& ahora) {
    BaseDatos::Transaccion t(bd);
    // Checked inside the transaction that inserts the order, so the check and the insertion belong
    // to one unit.
    if (numMesa != 0 && tieneComandaAbierta(bd, numMesa))
        return std::nullopt;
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
    const std::optional<Pedido> leido = leerPedido(bd, pedido);
    if (!leido)
        return std::nullopt;
    PedidoMesa p;
    p.idPedido = leido->idPedido;
    // An order without a table number reads as -1 rather than 0, because 0 is a number that
    // abrirComanda and pasarAMesa treat specially.
    p.numMesa = leido->numMesa.value_or(-1);
    p.comensales = static_cast<quint8>(leido->comensales);
    p.total = leido->total;
    p.mesa = leido->estado.esMesa();
    p.entregado = leido->estado.entregado;
    p.cobrado = leido->estado.cobrado;
    return p;
}

namespace {
// Frees a table unless an uncharged order other than `salvo` still carries it.
void liberarSiSinComanda(BaseDatos& bd, qint32 numMesa, qint32 salvo) {
    // `salvo` lets a caller ask about a table as if that order had already left it.
    QSqlQuery q =
        bd.ejecutar(QStringLiteral("SELECT 1 FROM Pedidos WHERE ") + estado::sqlComandaEnCurso() +
                        QStringLiteral(" AND NumMesa = ? AND IDPedido <> ? LIMIT 1"),
                    {numMesa, salvo});
    if (!q.next())
        bd.ejecutar(QStringLiteral("UPDATE Mesas SET Libre = -1 WHERE numMesa = ?"), {numMesa});
}
} // namespace

// Moves an uncharged table order to another table. Returns false, with nothing written, when the
// destination has an order in progress, and throws when the order is missing, charged or not a
// table order.
bool pasarAMesa(BaseDatos& bd, qint32 pedido, qint32 mesaNueva) {
    BaseDatos::Transaccion t(bd);
    const std::optional<PedidoMesa> p = buscarPedido(bd, pedido);
    // A telephone order has no table: giving it one would occupy a table
    // that no comanda holds.
    if (!p || p->cobrado || !p->mesa)
        throw ErrorPlatora(
            err::SinRegistroActual,
            QStringLiteral("No existe el pedido de mesa %1 sin cobrar.").arg(pedido));
    // Moving to the same table skips the check, which would otherwise find this very order and
    // refuse. Table 0 skips it because it may hold several.
    if (mesaNueva != 0 && mesaNueva != p->numMesa && tieneComandaAbierta(bd, mesaNueva))
        return false;
    bd.ejecutar(QStringLiteral("UPDATE Pedidos SET NumMesa = ? WHERE IDPedido = ?"),
                {mesaNueva, pedido});
    // The old table is freed before the new one is taken. When both are table 5, the first step
    // sets Libre to -1, this order being left out of the search, and the second sets it back to 0;
    // in the reverse order an occupied table would end up free.
    liberarSiSinComanda(bd, p->numMesa, pedido);
    bd.ejecutar(QStringLiteral("UPDATE Mesas SET Libre = 0 WHERE numMesa = ?"), {mesaNueva});
    t.confirmar();
    return true;
}

namespace {
bool mismasLineas(const QList<LineaDetalle>& a, const QList<LineaDetalle>& b) {
    // Lists of different length are unequal, and so are the same lines in another order. Figures
    // are compared exactly, without tolerance.
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(), [](const LineaDetalle& x, const LineaDetalle& y) {
            return x.idDetalle == y.idDetalle && x.idPlato == y.idPlato && x.nombre == y.nombre &&
                   x.cantidad == y.cantidad && x.precio == y.precio && x.subTotal == y.subTotal;
        });
}
} // namespace

// Deletes an unbilled order with its lines. `mostradas` holds the lines the caller had in view: if
// the stored ones differ, nothing is deleted and the caller gets LineasCambiadas.
Cancelacion cancelarComanda(BaseDatos& bd, qint32 pedido, const QList<LineaDetalle>& mostradas) {
    BaseDatos::Transaccion t(bd);
    const std::optional<PedidoMesa> p = buscarPedido(bd, pedido);
    if (!p)
        return Cancelacion::NoExiste;
    // A billed order has its invoice printed (maybe by another till): it stays.
    if (p->cobrado || p->entregado)
        return Cancelacion::Facturada;
    if (!mismasLineas(leerLineasPedido(bd, pedido), mostradas))
        return Cancelacion::LineasCambiadas;
    // Read before the DELETE below, which removes these rows. Each quantity is passed with its
    // sign turned, so a line of 3 adjusts the stock by -3.
    QSqlQuery lineas = bd.ejecutar(
        QStringLiteral("SELECT IDPlato, Cantidad FROM PedidosDetalle WHERE IDPedido = ?"),
        {pedido});
    while (lineas.next())
        stock::ActualizaStock(bd, -lineas.value(1).toDouble(), lineas.value(0).toInt());
    // Runs in this transaction, so the annulment is confirmed together with the deletion. The
    // result is ignored because an order with no standing ticket has nothing to annul.
    registros::anular(bd, pedido);
    bd.ejecutar(QStringLiteral("DELETE FROM PedidosDetalle WHERE IDPedido = ?"), {pedido});
    bd.ejecutar(QStringLiteral("DELETE FROM Pedidos WHERE IDPedido = ?"), {pedido});
    liberarSiSinComanda(bd, p->numMesa, pedido);
    t.confirmar();
    return Cancelacion::Hecha;
}

std::vector<Mesa> mesasEnOrden(BaseDatos& bd) {
    // The row key is put into the text with arg because a bound ? would be a constant value, which
    // sorts nothing.
    QSqlQuery q = bd.ejecutar(QStringLiteral("SELECT numMesa, Comensales, [Ubicación], Libre "
                                             "FROM Mesas ORDER BY %1")
                                  .arg(BaseDatos::claveFila()));
    std::vector<Mesa> mesas;
    while (q.next())
        mesas.push_back(Mesa{q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toString(),
                             q.value(3).toInt() != 0});
    return mesas;
}

bool guardarMesa(BaseDatos& bd, qint32 numMesaGuardado, const Mesa& mesa) {
    BaseDatos::Transaccion t(bd);
    // Both numbers are checked because the table may be renumbered in the same save: going from 4
    // to 7 marked as free is refused if either has an order in progress. Saving it as taken needs
    // no check.
    if (mesa.libre &&
        (tieneComandaAbierta(bd, numMesaGuardado) || tieneComandaAbierta(bd, mesa.numero)))
        return false;
    // The row is found by the number it was stored under, since mesa.numero may already be the new
    // one.
    bd.ejecutar(QStringLiteral("UPDATE Mesas SET numMesa = ?, Comensales = ?, [Ubicación] = ?, "
                               "Libre = ? WHERE numMesa = ?"),
                {mesa.numero, mesa.asientos, mesa.ubicacion, mesa.libre ? -1 : 0, numMesaGuardado});
    t.confirmar();
    return true;
}

EstadoMesa estadoMesa(BaseDatos& bd, qint32 numMesa) {
    QSqlQuery q = bd.ejecutar(
        QStringLiteral("SELECT ") + estado::sqlColumnas() + QStringLiteral(" FROM Pedidos WHERE ") +
            estado::sqlComandaEnCurso() + QStringLiteral(" AND NumMesa = ? ORDER BY IDPedido"),
        {numMesa});
    // With several orders in progress the lowest IDPedido decides. The flag is only consulted when
    // there is none, so a table marked as taken without an order gives Ninguno, as does a number
    // that is not in Mesas.
    if (q.next())
        return estado::leer(q, 0).facturado() ? EstadoMesa::Cerrada : EstadoMesa::Abierta;
    const std::optional<Mesa> mesa = buscarMesa(bd, numMesa);
    return mesa && mesa->libre ? EstadoMesa::Libre : EstadoMesa::Ninguno;
}

} // namespace platora::mesas
