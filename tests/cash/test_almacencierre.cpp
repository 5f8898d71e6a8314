/*
 * Checks the close of the day from reading to writing: cierre::leer gathers the open sales,
 * charges and movements into one Cierre, cierre::cerrar writes what that reading held, and
 * cierre::quitarDelCierre moves sales out to an archive beforehand. Most tests write a day through
 * the shared helpers, read it, and compare grids, totals or table rows with figures worked out by
 * hand. The tax comes from the settings at the moment of reading, so they must be in place before
 * it. Some tests open a second connection on the same file to act as another till between reading
 * and closing.
 */
#include "diacierre.h"
#include "nucleo/billing/almacencobros.h"
#include "nucleo/cash/almacencaja.h"
#include "nucleo/cash/almacencierre.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/errores.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/registrocobros.h"
#include "nucleo/store/registrosfacturacion.h"
#include "support/entorno.h"

#include <QtTest>

using namespace platora;
using platora::prueba::cuenta;
using platora::prueba::DiaCierre;
using platora::prueba::Entorno;

namespace {

// Reads the tables directly, past the cierre functions, so that what was written is checked
// independently of how the close reads it back. One row becomes one string, its fields joined by a
// bar.
QStringList filas(BaseDatos& bd, const QString& sql) {
    QSqlQuery q = bd.ejecutar(sql);
    QStringList resultado;
    while (q.next()) {
        QStringList campos;
        for (int i = 0; i < q.record().count(); ++i)
            campos << q.value(i).toString();
        resultado << campos.join(u'|');
    }
    return resultado;
}

// Goes through Tabla::texto instead of the raw values, so the expected strings are the cells as
// the table itself words them.
QStringList textos(const cierre::Tabla& tabla) {
    QStringList resultado;
    for (size_t f = 0; f < tabla.filas.size(); ++f) {
        QStringList celdas;
        for (int c = 0; c < tabla.columnas.size(); ++c)
            celdas << tabla.texto(f, c);
        resultado << celdas.join(u'|');
    }
    return resultado;
}

// Amounts compare to a millionth of a cent: the sums are of full values.
bool igual(double a, double b) {
    return std::abs(a - b) < 1e-8;
}

QString cobros(const Entorno& e) {
    return e.carpeta() + QStringLiteral("/Datos/cobros.dat");
}

// The tax settings are read anew on each call. A test may therefore write the day under one rate
// and read it under another, as impuestoContenido does.
cierre::Cierre leerDia(BaseDatos& bd, const Entorno& e) {
    return cierre::leer(bd, cierre::impuestoCierre());
}

} // namespace

// Each slot builds its own environment, so rows and settings are prepared afresh and no test
// counts on another having run first. A slot named with _data feeds the slot of the same name,
// once per row.
class TestAlmacenCierre : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void totales_data();
    void totales();
    void filasDelDia();
    void tasaDeImpuesto_data();
    void tasaDeImpuesto();
    void impuestoContenido();
    void impuestoDeLoCobrado_data();
    void impuestoDeLoCobrado();
    void cadaPedidoUnaVez();
    void cierreEscribeTodo();
    void ventaPosteriorQuedaAbierta();
    void cajaMovidaEnOtroPuesto();
    void falloAMitadNoEscribeNada();
    void quitarArchivaYDejaElResto();
    void quitarSaltaCerradosYDesconocidos();
};

// Every total of the close to the cent, from the full values of the rows.
void TestAlmacenCierre::totales_data() {
    // Picks how the day is built: 0 is the full day, 1 a cash box opened with nothing sold, 2 the
    // full day plus one telephone order.
    QTest::addColumn<int>("caso");
    QTest::addColumn<double>("ventas");
    QTest::addColumn<double>("impuesto");
    QTest::addColumn<double>("base");
    QTest::addColumn<double>("pagos");
    QTest::addColumn<double>("otros");
    QTest::addColumn<double>("cobrado");
    QTest::addColumn<qint64>("comensales");
    QTest::addColumn<double>("descuentos");
    QTest::addColumn<double>("caja");
    QTest::addColumn<double>("efectivo");
    // The drawer holds the cash only: the card's 5.01 is not in it. The tax
    // is the charges': 7.81 is 7.30 and 0.51; 5.01, charged with its
    // discount, 4.68 and 0.33. The discounts: 13.38 sold with its tax, less
    // what was charged.
    QTest::newRow("día") << 0 << 12.5 << 0.84 << 11.98 << -30.0 << 120.0 << 12.82 << qint64(6)
                         << 0.56 << 102.82 << 97.81;
    // The opening counts among the other receipts, so a day without sales still shows its 100
    // there, in the till and in cash.
    QTest::newRow("sin ventas") << 1 << 0.0 << 0.0 << 0.0 << 0.0 << 100.0 << 0.0 << qint64(0) << 0.0
                                << 100.0 << 100.0;
    // A telephone order is charged on delivery and never logged: its 10
    // (9.35 and 0.65 of tax) is money in the till all the same.
    QTest::newRow("con un pedido telefónico") << 2 << 22.5 << 1.49 << 21.33 << -30.0 << 120.0
                                              << 22.82 << qint64(6) << 1.26 << 112.82 << 107.81;
}

void TestAlmacenCierre::totales() {
    QFETCH(int, caso);
    Entorno e(Entorno::Base::Demo);
    BaseDatos bd(e.rutaBase());
    // The day without sales skips prepararDia, so it has to set the 7 % tax and open the cash box
    // itself.
    if (caso == 1) {
        prueba::impuestoAparte(7);
        caja::Movimiento apertura;
        apertura.total = 100;
        apertura.motivo = caja::kMotivoApertura;
        caja::abrir(bd, std::nullopt, apertura, 100, QDate(2026, 12, 15));
    } else {
        prueba::prepararDia(bd, cobros(e));
    }
    // No table and no diners, so the diners stay at 6. Charged by method 1, its 10 goes to the
    // cash: 97.81 becomes 107.81. With tax the dish would be 10.70, so the discounts grow by 0.70,
    // from 0.56 to 1.26.
    if (caso == 2)
        prueba::venta(bd, -1, 0, {{13, 1}}, 10, 1); // Raviolis de espinacas, 10.00
    const cierre::Cierre c = leerDia(bd, e);
    const cierre::Totales& t = c.totales;
    QFETCH(double, ventas);
    QFETCH(double, impuesto);
    QFETCH(double, base);
    QFETCH(double, pagos);
    QFETCH(double, otros);
    QFETCH(double, cobrado);
    QFETCH(qint64, comensales);
    QFETCH(double, descuentos);
    QFETCH(double, caja);
    QFETCH(double, efectivo);
    // The failure message prints 17 significant digits, enough to tell any two doubles apart, so a
    // difference too small for the usual output can still be seen.
    QVERIFY2(igual(t.ventas.enDoble(), ventas),
             qPrintable(QString::number(t.ventas.enDoble(), 'g', 17)));
    QVERIFY2(igual(t.impuesto.enDoble(), impuesto),
             qPrintable(QString::number(t.impuesto.enDoble(), 'g', 17)));
    QVERIFY(igual(t.pagos.enDoble(), pagos));
    QVERIFY(igual(t.otrosCobros.enDoble(), otros));
    QVERIFY2(igual(t.cobrado.enDoble(), cobrado),
             qPrintable(QString::number(t.cobrado.enDoble(), 'g', 17)));
    QCOMPARE(t.comensales, comensales);
    QVERIFY2(igual(t.descuentos.enDoble(), descuentos),
             qPrintable(QString::number(t.descuentos.enDoble(), 'g', 17)));
    // The till is charges plus payments plus other receipts: 12.82 - 30 + 120 = 102.82. The cash
    // next to it leaves out the card's 5.01 and gives 97.81.
    QVERIFY2(igual(t.caja.enDoble(), caja), qPrintable(QString::number(t.caja.enDoble(), 'g', 17)));
    QVERIFY2(igual(t.efectivo.enDoble(), efectivo),
             qPrintable(QString::number(t.efectivo.enDoble(), 'g', 17)));
    QVERIFY2(igual(t.base.enDoble(), base), qPrintable(QString::number(t.base.enDoble(), 'g', 17)));
    QCOMPARE(c.impuesto.tasaAnadida(), 7.0);
}

// What the grids and the report show: dishes by section, per payment method,
// the orders to close and the other movements.
void TestAlmacenCierre::filasDelDia() {
    Entorno e(Entorno::Base::Demo);
    BaseDatos bd(e.rutaBase());
    const DiaCierre d = prueba::prepararDia(bd, cobros(e));
    const cierre::Cierre c = leerDia(bd, e);
    QCOMPARE(c.cierreDia.columnas,
             (QStringList{"Seccion", "Plato", "Cantidad", "Importe", "Impuesto"}));
    // Dishes come by section and then by name. Their tax is 7 % of the price before any discount
    // and is not rounded: 5.2 gives 0.364. The column adds up to 0.875, while the total is 0.84
    // because that one is taken from the charges, after discount and rounded per charge.
    QCOMPARE(textos(c.cierreDia),
             (QStringList{"Bebidas|Café solo|4|5.2|0.364", "Bebidas|Cerveza|1|2.5|0.175",
                          "Entrantes|Patatas bravas|1|4.8|0.336"}));
    QCOMPARE(c.formasPago.columnas, (QStringList{"FormaPago", "Importe"}));
    QCOMPARE(textos(c.formasPago), (QStringList{"Efectivo|7.81", "Tarjeta|5.01"}));
    QCOMPARE(c.pedidos(), (std::vector<qint32>{d.mesa5, d.mesa3}));
    // The second column of a sale holds the number of its charge movement, the link between the
    // order and the money.
    QCOMPARE(c.ventas.filas[0].value(1).toLongLong(), d.cobroMesa5);
    // The cash detail lists just the movements without an order: opening, payment and drawer. The
    // two charges are held apart in movimientosCobro, so the five open movements of the day fall
    // into one list or the other and none is counted twice.
    QStringList detalle;
    for (const QVariantList& fila : c.detalleCaja.filas)
        detalle << fila.value(0).toString() + u'|' + fila.value(1).toString();
    QCOMPARE(detalle, (QStringList{QStringLiteral("%1|100").arg(d.apertura),
                                   QStringLiteral("%1|-30").arg(d.pago),
                                   QStringLiteral("%1|20").arg(d.cajon)}));
    QCOMPARE(c.movimientosCobro, (std::vector<qint64>{d.cobroMesa5, d.cobroMesa3}));
    QCOMPARE(c.cobros.size(), size_t(2));
}

void TestAlmacenCierre::tasaDeImpuesto_data() {
    QTest::addColumn<QString>("incluido");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("aparte");
    QTest::addColumn<double>("tasa");
    QTest::addColumn<double>("consultas");
    // Despite the setting's name, "1" means the tax is added on top of the prices and "0" that
    // they contain it. tipo keeps the rate in both cases; tasaAnadida gives it only when it is
    // added, and 0 when it is contained.
    QTest::newRow("aparte") << "1"
                            << "7" << true << 7.0 << 7.0;
    // The charges add 9.5 %, so the close counts 9.5 %, never 10.
    QTest::newRow("aparte, con decimales") << "1"
                                           << "9.5" << true << 9.5 << 9.5;
    QTest::newRow("incluido en el precio") << "0"
                                           << "9.5" << false << 9.5 << 0.0;
    QTest::newRow("incluido, sin tipo") << "0"
                                        << "" << false << 0.0 << 0.0;
}

void TestAlmacenCierre::tasaDeImpuesto() {
    QFETCH(QString, incluido);
    QFETCH(QString, tipo);
    QFETCH(bool, aparte);
    QFETCH(double, tasa);
    QFETCH(double, consultas);
    // The tax depends on the settings alone, so this test needs no database.
    Entorno e(Entorno::Base::Ninguna);
    ajustes::guardar(claves::IncluidoImpuesto, incluido);
    ajustes::guardar(claves::TipoImpuesto, tipo);
    const cierre::Impuesto i = cierre::impuestoCierre();
    QCOMPARE(i.aparte, aparte);
    QCOMPARE(i.tipo, tasa);
    QCOMPARE(i.tasaAnadida(), consultas);
}

// Prices that include the tax hold it: the close shows that share, per dish
// to the cent at the exact rate, and in total as each charge holds it, with
// the base beside it.
void TestAlmacenCierre::impuestoContenido() {
    Entorno e(Entorno::Base::Demo);
    BaseDatos bd(e.rutaBase());
    prueba::prepararDia(bd, cobros(e));
    // Set after the day is written and before it is read: the charges stay 7.81 and 5.01, and only
    // the way the close splits them changes.
    ajustes::guardar(claves::IncluidoImpuesto, QStringLiteral("0"));
    ajustes::guardar(claves::TipoImpuesto, QStringLiteral("9.5"));
    const cierre::Cierre c = leerDia(bd, e);
    // The share of each dish is its price less the price divided by 1.095. For 5.2 that is 5.2 -
    // 4.7489 = 0.4511, shown as 0.45. The three shares add up to 1.09, not the 1.11 of the total,
    // because the total works from the charges instead of the dishes.
    QCOMPARE(textos(c.cierreDia),
             (QStringList{"Bebidas|Café solo|4|5.2|0.45", "Bebidas|Cerveza|1|2.5|0.22",
                          "Entrantes|Patatas bravas|1|4.8|0.42"}));
    // 7.81 / 1.095 = 7.13 and 5.01 / 1.095 = 4.58: 0.68 and 0.43 of tax.
    QVERIFY2(igual(c.totales.impuesto.enDoble(), 1.11),
             qPrintable(QString::number(c.totales.impuesto.enDoble())));
    QVERIFY(igual(c.totales.base.enDoble(), 11.71));
    // Contained tax is not added to the sales again, so the discount is simply sold less charged.
    // It comes out at -0.32 because these charges were made with the tax on top.
    QVERIFY(igual(c.totales.descuentos.enDoble(), 12.5 - 12.82));
}

void TestAlmacenCierre::impuestoDeLoCobrado_data() {
    QTest::addColumn<bool>("aparte");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<double>("ventas");
    QTest::addColumn<double>("impuesto");
    QTest::addColumn<double>("base");
    QTest::addColumn<double>("cobrado");
    QTest::addColumn<double>("descuentos");
    // 95,50 with 10 % off (85,95: base 78,14, tax 7,81) and 192,35 (base
    // 174,86, tax 17,49): the tickets' tax is 25,30, not the 26,17 the
    // 287,85 sold would hold before the discount.
    QTest::newRow("impuesto incluido")
        << false << "IGIC" << 287.85 << 25.30 << 253.00 << 278.30 << 9.55;
    // 85,95 + 8,60 = 94,55 and 192,35 + 19,24 = 211,59; before the discount
    // 287,85 with its tax would have been 316,64.
    QTest::newRow("impuesto aparte")
        << true << "IVA" << 287.85 << 27.84 << 278.30 << 306.14 << 10.50;
}

// With legal tickets on, the close's tax and base are those of what was
// charged, after the discounts: the sum of the tickets' own breakdowns.
void TestAlmacenCierre::impuestoDeLoCobrado() {
    QFETCH(bool, aparte);
    QFETCH(QString, nombre);
    Entorno e(Entorno::Base::Demo);
    BaseDatos bd(e.rutaBase());
    // The billing settings are stored before the first ticket because registros::leerAjustes picks
    // them up for each one. The name of the tax must also reach the close, which is compared with
    // it further down.
    ajustes::guardar(claves::IncluidoImpuesto, aparte ? QStringLiteral("1") : QStringLiteral("0"));
    ajustes::guardar(claves::TipoImpuesto, QStringLiteral("10"));
    ajustes::guardar(claves::RazonSocial, QStringLiteral("Casa Pepe S.L."));
    ajustes::guardar(claves::CIF, QStringLiteral("B12345674"));
    ajustes::guardar(claves::VerifactuModo, QStringLiteral("1"));
    ajustes::guardar(claves::VerifactuImpuesto, nombre);
    caja::Movimiento apertura;
    apertura.total = 100;
    apertura.motivo = caja::kMotivoApertura;
    caja::abrir(bd, std::nullopt, apertura, 100, QDate(2026, 12, 15));
    const QDateTime cuando(QDate(2026, 12, 15), QTime(21, 0, 0));
    // The two orders come to 95.50 and 192.35 before discount and tax. Only the first has a
    // discount, so a close that took its tax from the sales would differ from one that takes it
    // from the tickets.
    const qint32 mesa4 =
        prueba::comandaMesa(bd, 4, 4, {{30, 1}, {41, 2}, {40, 2}, {13, 1}}, cuando);
    const qint32 mesa6 = prueba::comandaMesa(
        bd, 6, 6, {{11, 1}, {63, 5}, {30, 4}, {33, 2}, {53, 3}, {13, 1}}, cuando);
    // Each order is billed first and charged afterwards, since the amount to charge is the total
    // of the ticket. That keeps charge and billing record equal to the cent, on which the
    // comparison at the end of the test rests.
    for (const auto& [pedido, descuento] : {std::pair{mesa4, quint8(10)}, {mesa6, quint8(0)}}) {
        const registros::Registro ticket = cobro::facturarTicket(
            bd, pedido, descuento, registros::leerAjustes(), registros::Reimpresion::SiIgual);
        cobro::Cobro c;
        c.pedido = pedido;
        c.total = ticket.importeTotal.toDouble();
        // Handed over exactly, so there is no change to give back.
        c.entregado = c.total;
        c.descuento = descuento;
        QVERIFY(cobro::cobrar(bd, c));
    }

    const cierre::Cierre c = leerDia(bd, e);
    const cierre::Totales& t = c.totales;
    QFETCH(double, ventas);
    QFETCH(double, impuesto);
    QFETCH(double, base);
    QFETCH(double, cobrado);
    QFETCH(double, descuentos);
    QCOMPARE(c.impuesto.nombre, nombre);
    QVERIFY2(igual(t.ventas.enDoble(), ventas),
             qPrintable(QString::number(t.ventas.enDoble(), 'g', 17)));
    QVERIFY2(igual(t.impuesto.enDoble(), impuesto),
             qPrintable(QString::number(t.impuesto.enDoble(), 'g', 17)));
    QVERIFY2(igual(t.base.enDoble(), base), qPrintable(QString::number(t.base.enDoble(), 'g', 17)));
    QVERIFY2(igual(t.cobrado.enDoble(), cobrado),
             qPrintable(QString::number(t.cobrado.enDoble(), 'g', 17)));
    QVERIFY2(igual(t.descuentos.enDoble(), descuentos),
             qPrintable(QString::number(t.descuentos.enDoble(), 'g', 17)));

    // To the cent, what the billing records say.
    double cuotas = 0;
    double bases = 0;
    // A second check that does not use the figures of the data rows: the tax and base of the close
    // must equal the sums over the stored records. With the tax contained that is 7.81 + 17.49 =
    // 25.30.
    for (const registros::Registro& r : registros::leerTodos(bd)) {
        QVERIFY(r.alta());
        cuotas += r.cuotaRepercutida.toDouble();
        bases += r.baseImponible.toDouble();
    }
    QVERIFY2(igual(t.impuesto.enDoble(), cuotas), qPrintable(QString::number(cuotas, 'f', 2)));
    QVERIFY2(igual(t.base.enDoble(), bases), qPrintable(QString::number(bases, 'f', 2)));
}

// An order charged twice is one sale of the close, and both of its charges
// are closed with it.
void TestAlmacenCierre::cadaPedidoUnaVez() {
    Entorno e(Entorno::Base::Demo);
    BaseDatos bd(e.rutaBase());
    const DiaCierre d = prueba::prepararDia(bd, cobros(e));
    // The second charge sets no payment method and so keeps the default, which lands in the cash:
    // 7.81 + 1 = 8.81 in the grid below. The money counts twice, the sale once.
    caja::Movimiento otra;
    otra.idPedido = d.mesa5;
    otra.total = 1;
    otra.motivo = QStringLiteral("Cobro pedido ") + QString::number(d.mesa5);
    const qint64 segunda = caja::anotarMovimiento(bd, otra);

    const cierre::Cierre c = leerDia(bd, e);
    QCOMPARE(c.ventas.filas.size(), size_t(2));
    QCOMPARE(c.pedidos(), (std::vector<qint32>{d.mesa5, d.mesa3}));
    QCOMPARE(textos(c.formasPago), (QStringList{"Efectivo|8.81", "Tarjeta|5.01"}));
    // An older file whose query lists an order once per charge: still once.
    bd.ejecutar(QStringLiteral(
        "UPDATE Consultas SET SQL = 'SELECT Pedidos.IDPedido, ControlCaja.IDControlCaja, "
        "Pedidos.IDPedido AS Factura FROM Pedidos INNER JOIN ControlCaja ON "
        "ControlCaja.IDPedido = Pedidos.IDPedido WHERE Pedidos.Cerrada = 0' "
        "WHERE Nombre = 'CerrarVentas'"));
    // The replaced query joins orders to charges and so yields three rows, two for table 5 and one
    // for table 3. ventasPorCerrar has to bring them down to two.
    QCOMPARE(cierre::ventasPorCerrar(bd).filas.size(), size_t(2));

    // The reading was taken before the query was replaced, and it holds both charges of table 5.
    // If the second one stayed open, its 1 would turn up again among the payment methods of the
    // next close.
    cierre::cerrar(bd, c, 50, QDate(2026, 12, 15));
    QCOMPARE(cuenta(bd, QStringLiteral("ControlCaja"),
                    QStringLiteral("Cerrada = 0 AND IDControlCaja = %1").arg(segunda)),
             0);
    const cierre::Cierre despues = leerDia(bd, e);
    QVERIFY(despues.formasPago.filas.empty());
    QVERIFY(despues.ventas.filas.empty());
}

void TestAlmacenCierre::cierreEscribeTodo() {
    Entorno e(Entorno::Base::Demo);
    BaseDatos bd(e.rutaBase());
    const DiaCierre d = prueba::prepararDia(bd, cobros(e));
    const cierre::Cierre c = leerDia(bd, e);
    // The 150 is the money counted in the drawer, not a figure of the reading. The number returned
    // is that of the closing movement, which also identifies the closed period.
    const qint64 id = cierre::cerrar(bd, c, 150, QDate(2026, 12, 15));

    QCOMPARE(cuenta(bd, QStringLiteral("Pedidos"), QStringLiteral("Cerrada = 0")), 0);
    QCOMPARE(cuenta(bd, QStringLiteral("ControlCaja"), QStringLiteral("Cerrada = 0")), 0);
    // The closing movement keeps the count as Total and the cash expected as Entregado, with the
    // difference in Cambio: 97.81 - 150 = -52.19. The rounding in the query removes the binary
    // noise of that subtraction. The movement is written already closed, so the next close does
    // not count it.
    QCOMPARE(
        filas(bd,
              QStringLiteral(
                  "SELECT IDPedido, Total, Entregado, round(CAST(Cambio AS NUMERIC), 9), Motivo, "
                  "IDFormaPago, Cerrada FROM ControlCaja "
                  "WHERE IDControlCaja = %1")
                  .arg(id)),
        QStringList{"-1|150|97.81|-52.19|Cierre de Caja.|1|-1"});
    // The opening's period keeps its 100 and is marked closed, and the close adds a row of its own
    // with the 150.
    QCOMPARE(filas(bd, QStringLiteral("SELECT Fecha, EnCaja, IDControlCaja, Cerrado "
                                      "FROM AperturaCierreCaja")),
             (QStringList{QStringLiteral("2026-12-15|100|%1|-1").arg(d.apertura),
                          QStringLiteral("2026-12-15|150|%1|-1").arg(id)}));
    const auto periodo = caja::ultimoPeriodo(bd);
    QVERIFY(periodo && !periodo->abierta());
    QCOMPARE(periodo->enCaja, 150.0);

    // The next close starts from zero.
    const cierre::Cierre siguiente = cierre::leer(bd, cierre::impuestoCierre());
    QVERIFY(siguiente.cierreDia.filas.empty());
    QVERIFY(siguiente.detalleCaja.filas.empty());
    QVERIFY(igual(siguiente.totales.caja.enDoble(), 0));
}

// A sale another till books between the reading and the close belongs to the
// next close: it was neither shown nor printed.
void TestAlmacenCierre::ventaPosteriorQuedaAbierta() {
    Entorno e(Entorno::Base::Demo);
    BaseDatos bd(e.rutaBase());
    prueba::prepararDia(bd, cobros(e));
    // The order of steps is the point here: the reading comes first, then the other till sells and
    // opens the drawer, and the close is made from the earlier reading.
    const cierre::Cierre c = leerDia(bd, e);
    BaseDatos otra(e.rutaBase());
    qint64 movimiento = -1;
    const qint32 tarde = prueba::venta(otra, 9, 2, {{62, 2}}, 5.35, 1, &movimiento);
    caja::Movimiento cajon;
    cajon.total = 5;
    cajon.motivo = QStringLiteral("Abierto Cajón");
    const qint64 cajonTarde = caja::anotarMovimiento(otra, cajon);
    cierre::cerrar(bd, c, 150, QDate(2026, 12, 15));
    // cerrar marks the orders and movements listed in the reading rather than whatever is open
    // when it runs. Closing by the flag alone would swallow this sale without its ever having been
    // shown.
    QCOMPARE(filas(bd, QStringLiteral("SELECT IDPedido FROM Pedidos WHERE Cerrada = 0")),
             QStringList{QString::number(tarde)});
    QCOMPARE(filas(bd, QStringLiteral("SELECT IDControlCaja FROM ControlCaja WHERE Cerrada = 0 "
                                      "ORDER BY IDControlCaja")),
             (QStringList{QString::number(movimiento), QString::number(cajonTarde)}));
}

// Another till opened or closed the box meanwhile: nothing is written.
void TestAlmacenCierre::cajaMovidaEnOtroPuesto() {
    Entorno e(Entorno::Base::Demo);
    BaseDatos bd(e.rutaBase());
    prueba::prepararDia(bd, cobros(e));
    const cierre::Cierre c = leerDia(bd, e);
    BaseDatos otra(e.rutaBase());
    // The other till closes with a reading of its own, so the one held in c now refers to a period
    // that is no longer in force. Late sales are tolerated, as the test above shows, but a change
    // of period must stop the close.
    cierre::cerrar(otra, cierre::leer(otra, cierre::impuestoCierre()), 80, QDate(2026, 12, 15));
    // Counted after the other till's close, so that the comparison below sees only what the
    // refused close might have left. The two periods are the opening and that close.
    const int movimientos = cuenta(bd, QStringLiteral("ControlCaja"));
    QVERIFY_THROWS_EXCEPTION(ErrorPlatora, cierre::cerrar(bd, c, 150, QDate(2026, 12, 15)));
    QCOMPARE(cuenta(bd, QStringLiteral("ControlCaja")), movimientos);
    QCOMPARE(cuenta(bd, QStringLiteral("AperturaCierreCaja")), 2);
}

void TestAlmacenCierre::falloAMitadNoEscribeNada() {
    Entorno e(Entorno::Base::Demo);
    BaseDatos bd(e.rutaBase());
    prueba::prepararDia(bd, cobros(e));
    const cierre::Cierre c = leerDia(bd, e);
    // The fault hits the insert of the closing period, one of several writes the close makes.
    // Orders, movements and the closing movement must all be as before, whichever of them came
    // earlier.
    prueba::fallarAlInsertar(bd, QStringLiteral("AperturaCierreCaja"),
                             QStringLiteral("disco lleno"));
    QVERIFY_THROWS_EXCEPTION(ErrorPlatora, cierre::cerrar(bd, c, 150, QDate(2026, 12, 15)));
    QCOMPARE(cuenta(bd, QStringLiteral("Pedidos"), QStringLiteral("Cerrada = 0")), 2);
    // Five are open: the opening, two charges, the supplier payment and the drawer. The movement
    // of the earlier day is already closed.
    QCOMPARE(cuenta(bd, QStringLiteral("ControlCaja"), QStringLiteral("Cerrada = 0")), 5);
    QCOMPARE(
        cuenta(bd, QStringLiteral("ControlCaja"), QStringLiteral("Motivo = 'Cierre de Caja.'")), 0);
    QCOMPARE(cuenta(bd, QStringLiteral("AperturaCierreCaja"), QStringLiteral("Cerrado = 0")), 1);
    // The same reading serves for the second attempt, since the failed one changed neither the
    // period nor the rows it lists.
    prueba::quitarFallo(bd, QStringLiteral("AperturaCierreCaja"));
    cierre::cerrar(bd, c, 150, QDate(2026, 12, 15)); // ready to close again
    QCOMPARE(cuenta(bd, QStringLiteral("Pedidos"), QStringLiteral("Cerrada = 0")), 0);
}

namespace {
// Qt takes a plain function as message handler, which cannot capture a local variable, so the
// lines are gathered here. The test empties the list before use.
QStringList trazas;
// Keeps the messages of the platora.ui category and passes nothing on, so other output is dropped
// while it is installed.
void recogerTraza(QtMsgType, const QMessageLogContext& contexto, const QString& texto) {
    if (qstrcmp(contexto.category, "platora.ui") == 0)
        trazas << texto;
}
} // namespace

// One sale of three taken out: gone from the close with its lines and its
// charge, kept in the archive, written to the support trace.
void TestAlmacenCierre::quitarArchivaYDejaElResto() {
    Entorno e(Entorno::Base::Demo);
    BaseDatos bd(e.rutaBase());
    const DiaCierre d = prueba::prepararDia(bd, cobros(e));
    // Two Patatas bravas, 9.60 and 10.27 with tax. With this sale the order taken out has open
    // orders both before and after it, so removing too much on either side would show.
    const qint32 tercera = prueba::venta(bd, 8, 2, {{2, 2}}, 10.27, 1);
    // A line of the order taken out, written after the third order's lines.
    bd.insertar(QStringLiteral("PedidosDetalle"),
                {{QStringLiteral("IDPedido"), d.mesa3},
                 {QStringLiteral("IDPlato"), 52},
                 {QStringLiteral("Nombre"), QStringLiteral("Helado (dos bolas)")},
                 {QStringLiteral("Cantidad"), 1},
                 {QStringLiteral("Precio"), 3.8},
                 {QStringLiteral("SubTotal"), 3.8}});
    // Counts the lines of all other orders, the closed day's included. After the removal the whole
    // table must have exactly this many.
    const int lineasOtras =
        cuenta(bd, QStringLiteral("PedidosDetalle"), QStringLiteral("IDPedido <> %1").arg(d.mesa3));

    // The category has to be enabled as well as the handler installed, or a message that is
    // filtered out would never reach it.
    QLoggingCategory::setFilterRules(QStringLiteral("platora.ui=true"));
    const QtMessageHandler anterior = qInstallMessageHandler(recogerTraza);
    trazas.clear();
    const auto quitados =
        cierre::quitarDelCierre(bd, {d.mesa3}, QDateTime(QDate(2026, 12, 15), QTime(23, 5, 0)));
    // Put back before the checks: a failed QCOMPARE returns from the test at once and would leave
    // the handler in place for the following ones.
    qInstallMessageHandler(anterior);
    QLoggingCategory::setFilterRules(QStringLiteral("platora.ui=false"));

    QCOMPARE(quitados.size(), size_t(1));
    // Two lines, the coffee and the ice cream added later, and one charge movement.
    QCOMPARE(quitados[0].lineas, 2);
    QCOMPARE(quitados[0].movimientos, 1);
    QCOMPARE(cuenta(bd, QStringLiteral("Pedidos"), QStringLiteral("IDPedido = %1").arg(d.mesa3)),
             0);
    QCOMPARE(
        cuenta(bd, QStringLiteral("PedidosDetalle"), QStringLiteral("IDPedido = %1").arg(d.mesa3)),
        0);
    QCOMPARE(cuenta(bd, QStringLiteral("PedidosDetalle")), lineasOtras);
    QCOMPARE(cuenta(bd, QStringLiteral("ControlCaja"),
                    QStringLiteral("IDControlCaja = %1").arg(d.cobroMesa3)),
             0);
    // The archive keeps the order's own Total, 5.2. The ice cream was inserted straight into the
    // lines and never added to it, and the 10 % discount shows only in the charge of 5.01.
    QCOMPARE(filas(bd, QStringLiteral("SELECT IDPedido, NumMesa, Comensales, Total, FechaQuitado "
                                      "FROM PedidosQuitados")),
             QStringList{QStringLiteral("%1|3|2|5.2|2026-12-15 23:05:00").arg(d.mesa3)});
    QCOMPARE(filas(bd, QStringLiteral("SELECT Nombre, Cantidad, SubTotal FROM "
                                      "PedidosDetalleQuitados ORDER BY IDDetalle")),
             (QStringList{"Café solo|4|5.2", "Helado (dos bolas)|1|3.8"}));
    QCOMPARE(
        filas(bd, QStringLiteral("SELECT IDControlCaja, Total, IDFormaPago, Motivo "
                                 "FROM ControlCajaQuitados")),
        QStringList{QStringLiteral("%1|5.01|2|Cobro pedido %2").arg(d.cobroMesa3).arg(d.mesa3)});
    QVERIFY2(
        trazas.join(u'\n').contains(QStringLiteral("quitado del cierre pedido %1").arg(d.mesa3)),
        qPrintable(trazas.join(u'\n')));

    const cierre::Cierre c = leerDia(bd, e);
    QCOMPARE(c.pedidos(), (std::vector<qint32>{d.mesa5, tercera}));
    QCOMPARE(textos(c.cierreDia),
             (QStringList{"Bebidas|Cerveza|1|2.5|0.175", "Entrantes|Patatas bravas|3|14.4|1.008"}));
    // 7.81 + 10.27. The card had no other charge, so its row disappears instead of showing 0.
    QCOMPARE(textos(c.formasPago), QStringList{"Efectivo|18.08"});
    // A sale taken out leaves every figure: neither charged nor listed.
    QVERIFY(igual(c.totales.cobrado.enDoble(), 7.81 + 10.27));
    QCOMPARE(c.totales.comensales, qint64(4 + 2));
    QCOMPARE(c.cobros.size(), size_t(2));
    // This shorter sum works because the discounted order is gone: 16.90 + 1.18 - 18.08 is 0. On
    // the full day it would give 0.52 instead of 0.56, as the tax of the charges is lower than
    // that of the undiscounted prices.
    QVERIFY(igual(c.totales.descuentos.enDoble(),
                  c.totales.ventas.enDoble() + c.totales.impuesto.enDoble() - 18.08));
}

void TestAlmacenCierre::quitarSaltaCerradosYDesconocidos() {
    Entorno e(Entorno::Base::Demo);
    BaseDatos bd(e.rutaBase());
    const DiaCierre d = prueba::prepararDia(bd, cobros(e));
    // One order belongs to a closed day and the other number has no order. Both are passed over
    // without an error, and neither reaches the result or the archive.
    const auto quitados =
        cierre::quitarDelCierre(bd, {d.pasado, 9999}, QDateTime::currentDateTime());
    QVERIFY(quitados.empty());
    QCOMPARE(cuenta(bd, QStringLiteral("Pedidos"), QStringLiteral("IDPedido = %1").arg(d.pasado)),
             1);
    QCOMPARE(cuenta(bd, QStringLiteral("PedidosQuitados")), 0);
    // A file made before the archive existed gets it with the first removal.
    bd.ejecutar(QStringLiteral("DROP TABLE PedidosQuitados"));
    bd.ejecutar(QStringLiteral("DROP TABLE PedidosDetalleQuitados"));
    bd.ejecutar(QStringLiteral("DROP TABLE ControlCajaQuitados"));
    // With the three archive tables dropped, the removal has to create them before it can move
    // anything, and the count below shows that the order did arrive.
    QCOMPARE(cierre::quitarDelCierre(bd, {d.mesa5}, QDateTime::currentDateTime()).size(),
             size_t(1));
    QCOMPARE(cuenta(bd, QStringLiteral("PedidosQuitados")), 1);
}

QTEST_MAIN(TestAlmacenCierre)
#include "test_almacencierre.moc"
