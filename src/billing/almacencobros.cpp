#include "billing/almacencobros.h"

#include "app/funciones.h"
#include "app/textonumero.h"
#include "cash/almacencaja.h"
#include "store/basedatos.h"

#include <QSqlQuery>

namespace platora::cobro {

double importeACobrar(double total, quint8 descuento, bool impuestoAparte, double tipoImpuesto) {
    const float descontado = AplicaPorcentaje(simple(total), descuento, 0);
    const double importe =
        impuestoAparte ? descontado * (1 + tipoImpuesto / 100.0) : double(descontado);
    return leerNumero(FormatoImporte(simple(importe)));
}

bool facturar(BaseDatos& bd, qint32 pedido) {
    BaseDatos::Transaccion t(bd);
    QSqlQuery q = bd.ejecutar(
        QStringLiteral("UPDATE Pedidos SET Entregado = -1 WHERE IDPedido = ?"), {pedido});
    // False when no order has that number; the transaction is confirmed either way.
    const bool hecho = q.numRowsAffected() == 1;
    t.confirmar();
    return hecho;
}

bool cobrar(BaseDatos& bd, const Cobro& c) {
    BaseDatos::Transaccion t(bd);
    QSqlQuery pedido = bd.ejecutar(QStringLiteral("SELECT Mesa, NumMesa FROM Pedidos "
                                                  "WHERE IDPedido = ? AND Cobrado = 0"),
                                   {c.pedido});
    if (!pedido.next())
        return false;
    const bool mesa = pedido.value(0).toInt() != 0;
    const QVariant numMesa = pedido.value(1);
    bd.ejecutar(QStringLiteral("UPDATE Pedidos SET Cobrado = -1 WHERE IDPedido = ?"), {c.pedido});
    caja::Movimiento m;
    m.idPedido = c.pedido;
    m.total = c.total;
    m.entregado = c.entregado;
    m.cambio = c.cambio;
    m.motivo = QStringLiteral("Cobro pedido ") + QString::number(c.pedido);
    m.idFormaPago = c.idFormaPago;
    caja::anotarMovimiento(bd, m);
    if (mesa)
        bd.ejecutar(QStringLiteral("UPDATE Mesas SET Libre = -1 WHERE numMesa = ?"), {numMesa});
    t.confirmar();
    return true;
}

std::vector<std::pair<qint32, QString>> formasPago(BaseDatos& bd) {
    QSqlQuery q =
        bd.ejecutar(QStringLiteral("SELECT IDFormaPago, FormaPago FROM FormaPago ORDER BY %1")
                        .arg(BaseDatos::claveFila()));
    std::vector<std::pair<qint32, QString>> formas;
    while (q.next())
        formas.emplace_back(q.value(0).toInt(), q.value(1).toString());
    return formas;
}

} // namespace platora::cobro
