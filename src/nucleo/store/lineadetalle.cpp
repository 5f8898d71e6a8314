/*
 * Reads the lines of one order in a single statement and returns them as values; an order with no
 * lines gives an empty list.
 */
#include "nucleo/store/lineadetalle.h"

#include "nucleo/store/basedatos.h"

#include <QSqlQuery>

namespace platora {

QList<LineaDetalle> leerLineasPedido(BaseDatos& bd, qint32 pedido) {
    // The positions read below follow this column list, so both change together.
    QSqlQuery q =
        bd.ejecutar(QStringLiteral("SELECT IDDetalle, IDPlato, Nombre, Cantidad, Precio, SubTotal "
                                   "FROM PedidosDetalle WHERE IDPedido = ? ORDER BY IDDetalle"),
                    {pedido});
    QList<LineaDetalle> lineas;
    while (q.next())
        lineas.append({q.value(0).toLongLong(), q.value(1).toDouble(), q.value(2).toString(),
                       q.value(3).toDouble(), q.value(4).toDouble(), q.value(5).toDouble()});
    return lineas;
}

} // namespace platora
