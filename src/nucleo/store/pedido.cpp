/*
 * Reads one order's row from Pedidos into a Pedido, with its detail lines only on request.
 */
#include "nucleo/store/pedido.h"

#include "nucleo/store/basedatos.h"

#include <QSqlQuery>

namespace platora {

std::optional<Pedido> leerPedido(BaseDatos& bd, qint32 pedido, ConLineas lineas) {
    static const QString sql =
        QStringLiteral("SELECT IDPedido, Fecha, Hora, NumMesa, Comensales, Total, TelefonoCasa, ") +
        estado::sqlColumnas() + QStringLiteral(" FROM Pedidos WHERE IDPedido = ?");
    QSqlQuery q = bd.ejecutar(sql, {pedido});
    if (!q.next())
        return std::nullopt;
    Pedido p;
    p.idPedido = q.value(0).toInt();
    p.fecha = q.value(1).toString();
    p.hora = q.value(2).toString();
    // Without this test a NULL would become table 0 instead of an empty numMesa.
    if (!q.value(3).isNull())
        p.numMesa = q.value(3).toInt();
    p.comensales = q.value(4).toLongLong();
    p.total = q.value(5).toDouble();
    p.telefonoCasa = q.value(6).toString();
    // The state columns follow the seven fixed ones, hence 7; another column before them moves it.
    p.estado = estado::leer(q, 7);
    if (lineas == ConLineas::Si)
        p.lineas = leerLineasPedido(bd, pedido);
    return p;
}

} // namespace platora
