/*
 * Two independent look-ups by order number. One gathers an order, its customer and its lines into
 * a single struct; the other finds the discount percent, taking the stored one when there is one
 * and otherwise trying whole percents until one gives the booked amount. They share no state, and
 * either can be called without the other.
 */
#include "nucleo/queries/almacenconsultas.h"

#include "nucleo/billing/almacencobros.h"
#include "nucleo/comun/importes.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/orders/almacenpedidos.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/estadopedido.h"
#include "nucleo/store/pedido.h"

#include <QSqlQuery>
#include <cmath>

namespace platora {

std::optional<historico::PedidoConsultado> historico::consultarPedido(BaseDatos& bd,
                                                                      qint32 pedido) {
    const std::optional<Pedido> leido = leerPedido(bd, pedido);
    if (!leido)
        return std::nullopt;
    PedidoConsultado p;
    // An order stored without a table number gives 0 here, not the -1 the struct starts with.
    p.numMesa = leido->numMesa.value_or(0);
    p.telefono = leido->telefonoCasa;
    // When no customer is found the order is still returned, with address and name empty.
    if (auto cliente = pedidos::buscarCliente(bd, p.telefono)) {
        p.direccion = cliente->direccion;
        p.nombre = cliente->nombre;
    }
    // The LEFT JOIN keeps a line whose dish is not in Platos; its name is then null and reads as
    // an empty text.
    QSqlQuery l = bd.ejecutar(
        QStringLiteral("SELECT d.IDPlato, p.Nombre, d.Precio, d.Cantidad FROM PedidosDetalle d "
                       "LEFT JOIN Platos p ON p.IDPlato = d.IDPlato "
                       "WHERE d.IDPedido = ? ORDER BY d.IDDetalle"),
        {pedido});
    while (l.next()) {
        const double precio = l.value(2).toDouble();
        const double cantidad = l.value(3).toDouble();
        p.lineas.append({-1, l.value(0).toDouble(), l.value(1).toString(), cantidad, precio,
                         cobro::importeLinea(Importe::deDoble(precio), cantidad).enDoble()});
    }
    return p;
}

quint8 historico::descuentoCobrado(BaseDatos& bd, qint32 pedido, bool impuestoAparte,
                                   double tipoImpuesto) {
    if (const std::optional<quint8> guardado = cobro::descuentoCobrado(bd, pedido))
        return *guardado;
    // A charge booked before movements kept their discount: the percent is
    // worked back from the amount. Only a table order is charged through the
    // charge dialog; a telephone order books no discount when it is delivered.
    QSqlQuery q =
        bd.ejecutar(QStringLiteral("SELECT p.Total, (SELECT SUM(c.Total) FROM ControlCaja c "
                                   "WHERE c.IDPedido = p.IDPedido) FROM Pedidos p "
                                   "WHERE p.IDPedido = ? AND ") +
                        estado::sqlMesa(u"p"),
                    {pedido});
    // SUM over no rows is null, so a null here means that no cash movement was booked; no row at
    // all means that no table order has this number.
    if (!q.next() || q.value(1).isNull())
        return 0;
    const Importe total = Importe::deDoble(q.value(0).toDouble());
    const Importe cobrado = Importe::deDoble(q.value(1).toDouble());
    const auto coincide = [&](int p) {
        return cobro::importeACobrar(total, quint8(p), impuestoAparte, tipoImpuesto) == cobrado;
    };
    // An amount equal to the total counts as no discount before any percent is tried; after that
    // the lowest percent that matches wins.
    if (coincide(0) || total == cobrado)
        return 0;
    // The charge dialog refuses more than 100%.
    for (int p = 1; p <= 100; ++p)
        if (coincide(p))
            return quint8(p);
    return 0;
}

} // namespace platora
