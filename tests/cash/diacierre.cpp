#include "diacierre.h"

#include "nucleo/billing/almacencobros.h"
#include "nucleo/cash/almacencaja.h"
#include "nucleo/cash/almacencierre.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/importes.h"
#include "nucleo/comun/impuesto.h"
#include "nucleo/orders/almacencomanda.h"
#include "nucleo/orders/almacenpedidos.h"
#include "nucleo/orders/lineaspedido.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/registrocobros.h"
#include "nucleo/tables/almacenmesas.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>

namespace platora::prueba {

void impuestoAparte(int tasa) {
    // Whatever the name of the key suggests, "1" means that the tax is added on top of the prices
    // and "0" that they contain it; facturarYCobrar reads it the same way.
    ajustes::guardar(claves::IncluidoImpuesto, QStringLiteral("1"));
    ajustes::guardar(claves::TipoImpuesto, QString::number(tasa));
}

qint32 venta(BaseDatos& bd, qint32 mesa, quint8 comensales, std::initializer_list<Linea> lineas,
             double cobrado, qint32 formaPago, qint64* movimiento) {
    double total = 0;
    // The order goes in before its lines because they need its number, and it is stored as billed
    // and charged from the start (-1 is true). A table number of -1 makes it a telephone order,
    // with the Mesa mark at 0 and another telephone.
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
        // The dish has to exist in Platos: an unknown code would give a line without a name and
        // with price 0.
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
    // The total is known once the lines are in. It is the plain sum of prices, without tax or
    // discount.
    bd.ejecutar(QStringLiteral("UPDATE Pedidos SET Total = ? WHERE IDPedido = ?"), {total, pedido});
    caja::Movimiento m;
    m.idPedido = pedido;
    // The amount charged comes from the caller and is not worked out from the lines. Its distance
    // from the total plus tax is what the close later shows as discount.
    m.total = cobrado;
    m.entregado = cobrado;
    m.motivo = QStringLiteral("Cobro pedido ") + QString::number(pedido);
    m.idFormaPago = formaPago;
    const qint64 id = caja::anotarMovimiento(bd, m);
    // The caller may pass null when it has no use for the movement number.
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
    // These updates have no WHERE, so they must run while the old sale is alone in the tables; a
    // row of the new day written earlier would be closed with it. The old sale is three pizzas at
    // 8, 24 and 7 % more, hence 25.68.
    bd.ejecutar(QStringLiteral("UPDATE Pedidos SET Cerrada = -1"));
    bd.ejecutar(QStringLiteral("UPDATE ControlCaja SET Cerrada = -1"));

    caja::Movimiento apertura;
    apertura.total = 100;
    apertura.motivo = caja::kMotivoApertura;
    // The box opens with no earlier period to follow, hence nullopt. The 100 goes in twice, as a
    // movement and as the cash the period starts with.
    d.apertura = caja::abrir(bd, std::nullopt, apertura, 100, QDate(2026, 12, 15));

    // 4.80 and 2.50 make 7.30, with 7 % 7.811, charged 7.81. The next table has 5.20, with tax
    // 5.564, less 10 % 5.0076, charged 5.01.
    d.mesa5 = venta(bd, 5, 4, {{2, 1}, {62, 1}}, 7.81, 1, &d.cobroMesa5);
    d.mesa3 = venta(bd, 3, 2, {{64, 4}}, 5.01, 2, &d.cobroMesa3);

    caja::Movimiento pago;
    // The sign sorts the movement in the close: negative counts as a payment, positive as another
    // receipt.
    pago.total = -30;
    pago.motivo = QStringLiteral("Pago Proveedor 922334455 documento F-12");
    d.pago = caja::anotarMovimiento(bd, pago);
    caja::Movimiento cajon;
    cajon.total = 20;
    cajon.motivo = QStringLiteral("Cambio para la caja");
    d.cajon = caja::anotarMovimiento(bd, cajon);

    const RegistroCobros registro(rutaCobros);
    // The fields are table, diners, amount and order number. The sale of the closed day is left
    // out of the log.
    registro.anotar(RegistroCobro{5, 4, 7.81, d.mesa5});
    registro.anotar(RegistroCobro{3, 2, 5.01, d.mesa3});
    return d;
}

namespace {
const QDateTime kMediodia(QDate(2026, 12, 15), QTime(13, 30, 0));
} // namespace

qint32 comandaMesa(BaseDatos& bd, qint32 mesa, quint8 comensales,
                   std::initializer_list<Linea> platos, const QDateTime& cuando) {
    const qint32 pedido = *mesas::abrirComanda(bd, mesa, comensales, cuando);
    for (const Linea& p : platos) {
        QSqlQuery plato = bd.ejecutar(
            QStringLiteral("SELECT Nombre, Precio FROM Platos WHERE IDPlato = ?"), {p.plato});
        plato.next();
        comanda::agregar(bd, pedido, p.plato, plato.value(0).toString(), plato.value(1).toDouble(),
                         p.cantidad);
    }
    return pedido;
}

qint32 pedidoTelefonico(BaseDatos& bd, std::initializer_list<Linea> platos,
                        const QDateTime& cuando) {
    LineasPedido lineas;
    for (const Linea& p : platos) {
        QSqlQuery plato = bd.ejecutar(
            QStringLiteral("SELECT Nombre, Precio FROM Platos WHERE IDPlato = ?"), {p.plato});
        plato.next();
        lineas.agregar(QString::number(p.plato), plato.value(0).toString(),
                       QString::number(plato.value(1).toDouble()), QString::number(p.cantidad));
    }
    return pedidos::escribirPedidoTelefonico(bd, lineas, -1, QStringLiteral("922000111"), cuando);
}

void facturarYCobrar(BaseDatos& bd, const QString& registro, qint32 pedido, quint8 descuento,
                     qint32 formaPago) {
    cobro::facturar(bd, pedido);
    const mesas::PedidoMesa p = *mesas::buscarPedido(bd, pedido);
    const PoliticaImpuesto impuesto = politicaParaCobrar();
    const double importe = cobro::importeACobrar(Importe::deDoble(p.total), descuento,
                                                 impuesto.aparte, impuesto.tasaAnadida())
                               .enDoble();
    cobro::Cobro c;
    c.pedido = pedido;
    c.total = importe;
    c.entregado = importe;
    c.idFormaPago = formaPago;
    if (!cobro::cobrar(bd, c))
        qFatal("charge refused");
    RegistroCobro r;
    r.NumMesa = p.numMesa;
    r.Comensales = p.comensales;
    r.Total = importe;
    r.IDPedido = pedido;
    RegistroCobros(registro).anotar(r);
}

DiaDosPuestos prepararDosPuestos(BaseDatos& a, const QString& registroA, BaseDatos& b,
                                 const QString& registroB, bool aparte) {
    ajustes::guardar(claves::IncluidoImpuesto, aparte ? QStringLiteral("1") : QStringLiteral("0"));
    ajustes::guardar(claves::TipoImpuesto, QStringLiteral("9.5"));
    DiaDosPuestos d;
    caja::Movimiento apertura;
    apertura.total = 100;
    apertura.motivo = caja::kMotivoApertura;
    caja::abrir(a, std::nullopt, apertura, 100, kMediodia.date());

    d.mesa5 = comandaMesa(a, 5, 4, {{2, 2}, {62, 2}}, kMediodia);
    d.mesa3 = comandaMesa(b, 3, 2, {{64, 4}, {51, 2}}, kMediodia);
    d.mesa8 = comandaMesa(a, 8, 2, {{1, 1}, {60, 1}}, kMediodia);
    d.telefonoTarjeta = pedidoTelefonico(b, {{20, 1}, {61, 1}}, kMediodia);
    facturarYCobrar(a, registroA, d.mesa5, 0, caja::kFormaPagoEfectivo);
    facturarYCobrar(b, registroB, d.mesa3, 10, 2);
    facturarYCobrar(b, registroB, d.telefonoTarjeta, 0, 2);
    if (!aparte) {
        d.telefonoEntregado = pedidoTelefonico(a, {{13, 1}}, kMediodia);
        pedidos::registrarEntrega(a, d.telefonoEntregado);
    }
    facturarYCobrar(a, registroA, d.mesa8, 0, caja::kFormaPagoEfectivo);

    caja::Movimiento pago;
    pago.total = -30;
    pago.motivo = QStringLiteral("Pago Proveedor 922334455 documento F-12");
    caja::anotarMovimiento(b, pago);
    caja::Movimiento cajon;
    cajon.total = 20;
    cajon.motivo = QStringLiteral("Cambio para la caja");
    caja::anotarMovimiento(a, cajon);

    cierre::quitarDelCierre(b, {d.mesa8}, QDateTime(kMediodia.date(), QTime(23, 0, 0)));
    return d;
}

// The table name is quoted by nombreSql, but `donde` goes into the statement as it is, so the
// caller writes the values into it. An empty one counts the whole table.
int cuenta(BaseDatos& bd, const QString& tabla, const QString& donde) {
    QSqlQuery q =
        bd.ejecutar(QStringLiteral("SELECT count(*) FROM %1%2")
                        .arg(BaseDatos::nombreSql(tabla),
                             donde.isEmpty() ? QString() : QStringLiteral(" WHERE ") + donde));
    q.next();
    return q.value(0).toInt();
}

} // namespace platora::prueba
