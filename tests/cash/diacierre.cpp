#include "diacierre.h"

#include "app/ajustes.h"
#include "cash/almacencaja.h"
#include "store/basedatos.h"
#include "store/registrocobros.h"

#include <QDate>
#include <QSqlQuery>

namespace platora::prueba {

void impuestoAparte(int tasa) {
    ajustes::guardar(claves::IncluidoImpuesto, QStringLiteral("1"));
    ajustes::guardar(claves::TipoImpuesto, QString::number(tasa));
}

qint32 venta(BaseDatos& bd, qint32 mesa, quint8 comensales, std::initializer_list<Linea> lineas,
             double cobrado, qint32 formaPago, qint64* movimiento) {
    double total = 0;
    const qint32 pedido = static_cast<qint32>(
        bd.insertar(QStringLiteral("Pedidos"),
                    {{QStringLiteral("Fecha"), QStringLiteral("2026-12-15")},
                     {QStringLiteral("Hora"), QStringLiteral("13:30:00")},
                     {QStringLiteral("NumMesa"), mesa},
                     {QStringLiteral("Mesa"), mesa == -1 ? 0 : -1},
                     {QStringLiteral("TelefonoCasa"),
                      mesa == -1 ? QStringLiteral("915551234") : QStringLiteral("111111111")},
                     {QStringLiteral("Comensales"), comensales},
                     {QStringLiteral("Entregado"), -1},
                     {QStringLiteral("Cobrado"), -1}}));
    for (const Linea& l : lineas) {
        QSqlQuery plato = bd.ejecutar(
            QStringLiteral("SELECT Nombre, Precio FROM Platos WHERE IDPlato = ?"), {l.plato});
        plato.next();
        const double precio = plato.value(1).toDouble();
        bd.insertar(QStringLiteral("PedidosDetalle"),
                    {{QStringLiteral("IDPedido"), pedido},
                     {QStringLiteral("IDPlato"), l.plato},
                     {QStringLiteral("Nombre"), plato.value(0)},
                     {QStringLiteral("Cantidad"), l.cantidad},
                     {QStringLiteral("Precio"), precio},
                     {QStringLiteral("SubTotal"), precio * l.cantidad}});
        total += precio * l.cantidad;
    }
    bd.ejecutar(QStringLiteral("UPDATE Pedidos SET Total = ? WHERE IDPedido = ?"), {total, pedido});
    caja::Movimiento m;
    m.idPedido = pedido;
    m.total = cobrado;
    m.entregado = cobrado;
    m.motivo = QStringLiteral("Cobro pedido ") + QString::number(pedido);
    m.idFormaPago = formaPago;
    const qint64 id = caja::anotarMovimiento(bd, m);
    if (movimiento)
        *movimiento = id;
    return pedido;
}

DiaCierre prepararDia(BaseDatos& bd, const QString& rutaCobros) {
    impuestoAparte(7);
    DiaCierre d;
    // Payment method 2, "Tarjeta", as the demo restaurant has it.
    if (!bd.ejecutar(QStringLiteral("SELECT 1 FROM FormaPago WHERE IDFormaPago = 2")).next())
        bd.insertar(QStringLiteral("FormaPago"),
                    {{QStringLiteral("IDFormaPago"), 2},
                     {QStringLiteral("FormaPago"), QStringLiteral("Tarjeta")}});

    // A day closed before: its order and movement are never counted again.
    d.pasado = venta(bd, 7, 2, {{20, 3}}, 25.68, 1);
    bd.ejecutar(QStringLiteral("UPDATE Pedidos SET Cerrada = -1"));
    bd.ejecutar(QStringLiteral("UPDATE ControlCaja SET Cerrada = -1"));

    caja::Movimiento apertura;
    apertura.total = 100;
    apertura.motivo = caja::kMotivoApertura;
    d.apertura = caja::abrir(bd, std::nullopt, apertura, 100, QDate(2026, 12, 15));

    d.mesa5 = venta(bd, 5, 4, {{2, 1}, {62, 1}}, 7.81, 1, &d.cobroMesa5);
    d.mesa3 = venta(bd, 3, 2, {{64, 4}}, 5.01, 2, &d.cobroMesa3);

    caja::Movimiento pago;
    pago.total = -30;
    pago.motivo = QStringLiteral("Pago Proveedor 922334455 documento F-12");
    d.pago = caja::anotarMovimiento(bd, pago);
    caja::Movimiento cajon;
    cajon.total = 20;
    cajon.motivo = QStringLiteral("Cambio para la caja");
    d.cajon = caja::anotarMovimiento(bd, cajon);

    const RegistroCobros registro(rutaCobros);
    registro.anotar(RegistroCobro{5, 4, 7.81, d.mesa5});
    registro.anotar(RegistroCobro{3, 2, 5.01, d.mesa3});
    return d;
}

int cuenta(BaseDatos& bd, const QString& tabla, const QString& donde) {
    QSqlQuery q =
        bd.ejecutar(QStringLiteral("SELECT count(*) FROM %1%2")
                        .arg(BaseDatos::nombreSql(tabla),
                             donde.isEmpty() ? QString() : QStringLiteral(" WHERE ") + donde));
    q.next();
    return q.value(0).toInt();
}

} // namespace platora::prueba
