/*
 * Records money movements in ControlCaja and the opening and closing of the cash box in
 * AperturaCierreCaja. Opening or closing inserts a movement first and then a period row that
 * points to it by id, both in one transaction. The state of the box is whatever the newest period
 * row says, which ultimoPeriodo reads.
 */
#include "nucleo/cash/almacencaja.h"

#include "nucleo/comun/fechas.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/store/basedatos.h"

#include <QSqlQuery>

namespace platora::caja {

namespace {
// The column list shared by every insert into ControlCaja here. It comes back by value, so
// cerrarPeriodo can add Cerrada to its own copy.
Campos campos(const Movimiento& m) {
    return {
        {QStringLiteral("IDPedido"), m.idPedido},   {QStringLiteral("Total"), m.total},
        {QStringLiteral("Entregado"), m.entregado}, {QStringLiteral("Cambio"), m.cambio},
        {QStringLiteral("Motivo"), m.motivo},       {QStringLiteral("IDFormaPago"), m.idFormaPago}};
}

// Opens no transaction itself: abrir and cerrarPeriodo call it inside theirs, after the movement
// it refers to has been inserted.
void nuevoPeriodo(BaseDatos& bd, qint64 movimiento, double enCaja, const QDate& fecha,
                  bool cerrado) {
    bd.insertar(QStringLiteral("AperturaCierreCaja"),
                {{QStringLiteral("Fecha"), fechas::guardada(fecha)},
                 {QStringLiteral("EnCaja"), enCaja},
                 {QStringLiteral("IDControlCaja"), movimiento},
                 {QStringLiteral("Cerrado"), cerrado ? -1 : 0}});
}
} // namespace

std::vector<std::pair<qint32, QString>> formasPago(BaseDatos& bd) {
    QSqlQuery q =
        bd.ejecutar(QStringLiteral("SELECT IDFormaPago, FormaPago FROM FormaPago ORDER BY %1")
                        .arg(BaseDatos::claveFila()));
    std::vector<std::pair<qint32, QString>> formas;
    while (q.next())
        formas.emplace_back(q.value(0).toInt(), q.value(1).toString());
    return formas;
}

std::optional<double> leerDinero(const QString& texto) {
    // Zero and kDineroMaximo itself are accepted; unreadable text, a negative amount and anything
    // above the maximum give nullopt.
    const std::optional<double> valor = leerTecleado(texto);
    if (!valor || *valor < 0 || *valor > kDineroMaximo)
        return std::nullopt;
    return valor;
}

std::optional<Periodo> ultimoPeriodo(BaseDatos& bd) {
    // The LEFT JOIN keeps the period even when its movement is not found; the reason is then read
    // as empty text. Highest row key means newest.
    QSqlQuery q = bd.ejecutar(
        QStringLiteral("SELECT a.%1, a.Fecha, a.EnCaja, a.IDControlCaja, a.Cerrado, c.Motivo "
                       "FROM AperturaCierreCaja AS a "
                       "LEFT JOIN ControlCaja AS c ON c.IDControlCaja = a.IDControlCaja "
                       "ORDER BY a.%1 DESC LIMIT 1")
            .arg(BaseDatos::claveFila()));
    if (!q.next())
        return std::nullopt;
    Periodo p;
    p.clave = q.value(0).toLongLong();
    p.fecha = fechas::leerFecha(q.value(1));
    p.enCaja = q.value(2).toDouble();
    // A NULL would read as 0, so it is turned into -1 to keep it apart from an id.
    p.idControlCaja = q.value(3).isNull() ? -1 : q.value(3).toLongLong();
    p.cerrado = q.value(4).toInt() != 0;
    p.motivo = q.value(5).toString();
    return p;
}

qint64 anotarMovimiento(BaseDatos& bd, const Movimiento& movimiento) {
    // Also runs inside the transaction that cobro::cobrar already holds, so Transaccion has to
    // allow nesting.
    BaseDatos::Transaccion t(bd);
    const qint64 id = bd.insertar(QStringLiteral("ControlCaja"), campos(movimiento));
    t.confirmar();
    return id;
}

qint64 abrir(BaseDatos& bd, std::optional<qint64> movimientoCierre, const Movimiento& apertura,
             double enCaja, const QDate& fecha) {
    BaseDatos::Transaccion t(bd);
    // Without a closing movement there is nothing to mark, and only the opening is written.
    if (movimientoCierre)
        bd.ejecutar(QStringLiteral("UPDATE ControlCaja SET Cerrada = -1 WHERE IDControlCaja = ?"),
                    {*movimientoCierre});
    const qint64 id = bd.insertar(QStringLiteral("ControlCaja"), campos(apertura));
    nuevoPeriodo(bd, id, enCaja, fecha, false);
    t.confirmar();
    return id;
}

qint64 cerrarPeriodo(BaseDatos& bd, const Movimiento& cierre, double enCaja, const QDate& fecha) {
    BaseDatos::Transaccion t(bd);
    // Must run before nuevoPeriodo, because max picks the newest row and would otherwise find the
    // one this close adds. On an empty table max is NULL and no row is changed.
    bd.ejecutar(QStringLiteral("UPDATE AperturaCierreCaja SET Cerrado = -1 WHERE %1 = "
                               "(SELECT max(%1) FROM AperturaCierreCaja)")
                    .arg(BaseDatos::claveFila()));
    // The close's own movement is born closed: no later close counts it.
    Campos valores = campos(cierre);
    valores.emplace_back(QStringLiteral("Cerrada"), -1);
    const qint64 id = bd.insertar(QStringLiteral("ControlCaja"), valores);
    nuevoPeriodo(bd, id, enCaja, fecha, true);
    t.confirmar();
    return id;
}

} // namespace platora::caja
