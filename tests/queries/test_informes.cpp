/*
 * Checks the sales reports from a range of days to what the owner reads. peticion() sets the range
 * and the tax, calcular() reads the orders piece by piece, construir() turns the result into tabs
 * with tables, charts and a summary, and csv() or imprimir() gives out one tab. Expected figures
 * are written out as exact text or taken from the day's close, which must agree with the report.
 * Other tests run the computation on several threads, cancel it midway and look at the indexes its
 * statements use. Some run on SQLite alone, others also on PostgreSQL where a server is at hand.
 */
#include "cash/diacierre.h"
#include "diasventas.h"
#include "nucleo/billing/almacencobros.h"
#include "nucleo/cash/almacencaja.h"
#include "nucleo/cash/almacencierre.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/claves.h"
#include "nucleo/orders/almacenpedidos.h"
#include "nucleo/printing/superficie.h"
#include "nucleo/queries/almaceninformes.h"
#include "nucleo/queries/calculoventas.h"
#include "nucleo/queries/informeventas.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/esquema.h"
#include "nucleo/store/registrosfacturacion.h"
#include "support/entorno.h"
#include "support/superficiegrabadora.h"

#include <QDir>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest>

using namespace platora;
using platora::prueba::Entorno;
using platora::prueba::SuperficieGrabadora;

namespace {

using prueba::Dias;
using prueba::el;
using prueba::kLunes;

// One string a row, its cells joined with a bar, so that a whole table compares with a QStringList
// in one go. An empty cell still leaves its bar: a row that ends in "0,00|" has an empty last
// cell.
QStringList filas(const informes::Tabla& t) {
    QStringList lista;
    for (const auto& fila : t.filas) {
        QStringList celdas;
        for (const informes::Celda& c : fila)
            celdas << c.texto;
        lista << celdas.join(u'|');
    }
    return lista;
}

// Sums of doubles are rarely exact, so half a cent either way counts as equal: 47.584 matches
// 47.58, 47.59 does not.
bool alCentimo(double a, double b) {
    return std::abs(a - b) < 0.005;
}

// The tax is read from the settings at the moment of the call, so a test that changes it must do
// so before asking for a request. `hasta` also stands in for today, which a range of two given
// dates does not depend on here.
informes::Peticion peticion(const QDate& desde, const QDate& hasta, bool sinAnulados = false) {
    informes::Peticion p;
    p.periodos = informes::periodos(informes::Rango::Fechas, hasta, {desde, hasta});
    p.criterio.impuesto = cierre::impuestoCierre();
    p.criterio.sinAnulados = sinAnulados;
    return p;
}

// Without a progress callback nothing asks the computation to stop, so an empty result is a
// failure. It ends in qFatal because QVERIFY returns without a value and cannot be used in a
// function that returns one.
informes::Informe informe(BaseDatos& bd, const informes::Peticion& p) {
    const std::optional<informes::Resultado> r = informes::calcular(bd, p);
    if (!r)
        qFatal("the computation stopped");
    return informes::construir(*r, p.criterio, QStringLiteral("euros"));
}

// The reference points into `inf`, so the report has to be kept in a variable for as long as the
// tab is used. An unknown name ends the whole run.
const informes::Apartado& apartado(const informes::Informe& inf, const QString& fichero) {
    for (const informes::Apartado& a : inf.apartados)
        if (a.fichero == fichero)
            return a;
    qFatal("no such tab");
}

} // namespace

// Qt Test runs the private slots and feeds each test from the slot of the same name ending in
// _data, if there is one. The class holds no fields: what data a test needs it builds locally, as
// a Dias or an Entorno.
class TestInformes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void periodos_data();
    void periodos();
    void cifras_data();
    void cifras();
    void cadaPestana_data();
    void cadaPestana();
    void fechaConHora();
    void unDiaComoElCierre_data();
    void unDiaComoElCierre();
    void ticketsAnulados_data();
    void ticketsAnulados();
    void periodoVacio();
    void csvDeUnaPestana();
    void csvDeTextosRaros();
    void impresion_data();
    void impresion();
    void variosHilosComoUno();
    void cancelar();
    void indices_data();
    void indices();
};

void TestInformes::periodos_data() {
    QTest::addColumn<int>("rango");
    QTest::addColumn<QDate>("hoy");
    QTest::addColumn<QDate>("desde");
    QTest::addColumn<QDate>("hasta");
    QTest::addColumn<QDate>("antesDesde");
    QTest::addColumn<QDate>("antesHasta");
    using R = informes::Rango;
    const QDate miercoles(2026, 12, 16);
    QTest::newRow("hoy") << int(R::Hoy) << miercoles << miercoles << miercoles
                         << QDate(2026, 12, 15) << QDate(2026, 12, 15);
    QTest::newRow("ayer") << int(R::Ayer) << miercoles << QDate(2026, 12, 15) << QDate(2026, 12, 15)
                          << QDate(2026, 12, 14) << QDate(2026, 12, 14);
    // A range still under way compares with the same stretch of the one before: Monday to
    // Wednesday, 14 to 16, against 7 to 9, not against the full week.
    QTest::newRow("esta semana, hasta hoy")
        << int(R::EstaSemana) << miercoles << kLunes << miercoles << QDate(2026, 12, 7)
        << QDate(2026, 12, 9);
    // Weeks start on Monday, so Sunday 20 closes the week of the 14th instead of opening a new
    // one.
    QTest::newRow("semana en domingo")
        << int(R::EstaSemana) << QDate(2026, 12, 20) << kLunes << QDate(2026, 12, 20)
        << QDate(2026, 12, 7) << QDate(2026, 12, 13);
    // February 2026 has no day 31, so the earlier stretch is cut at its last day, the 28th: 31
    // days compare with 28.
    QTest::newRow("mes tras uno más corto")
        << int(R::EsteMes) << QDate(2026, 3, 31) << QDate(2026, 3, 1) << QDate(2026, 3, 31)
        << QDate(2026, 2, 1) << QDate(2026, 2, 28);
    // 29 February does not exist in 2027, so the earlier year stops at the 28th.
    QTest::newRow("año bisiesto") << int(R::EsteAno) << QDate(2028, 2, 29) << QDate(2028, 1, 1)
                                  << QDate(2028, 2, 29) << QDate(2027, 1, 1) << QDate(2027, 2, 28);
}

void TestInformes::periodos() {
    QFETCH(int, rango);
    QFETCH(QDate, hoy);
    QFETCH(QDate, desde);
    QFETCH(QDate, hasta);
    QFETCH(QDate, antesDesde);
    QFETCH(QDate, antesHasta);
    const informes::Periodos p = informes::periodos(informes::Rango(rango), hoy);
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    QCOMPARE(p.actual, (informes::Periodo{desde, hasta}));
    QCOMPARE(p.anterior, (informes::Periodo{antesDesde, antesHasta}));
    // Two dates compare with as many days just before.
    const informes::Periodos f = informes::periodos(informes::Rango::Fechas, hoy, {desde, hasta});
    // With 14 to 16 given as plain dates, the earlier period is 11 to 13: it ends the day before
    // and is three days long, whereas "this week" over the same days gives 7 to 9.
    QCOMPARE(f.anterior.hasta, desde.addDays(-1));
    QCOMPARE(f.anterior.dias(), f.actual.dias());
}

void TestInformes::cifras_data() {
    QTest::addColumn<double>("valor");
    QTest::addColumn<int>("decimales");
    QTest::addColumn<QString>("texto");
    QTest::newRow("cero") << 0.0 << 2 << "0,00";
    // 999 and 1234.5 sit on either side of the first grouping dot. The second also shows that
    // missing decimals are filled in, "1.234,50".
    QTest::newRow("tres cifras") << 999.0 << 0 << "999";
    QTest::newRow("cuatro cifras") << 1234.5 << 2 << "1.234,50";
    QTest::newRow("millones") << 8467858.43 << 2 << "8.467.858,43";
    QTest::newRow("negativo") << -1234.0 << 0 << "-1.234";
}

// Every number of more than three digits grouped, as an owner reads money.
void TestInformes::cifras() {
    QFETCH(double, valor);
    QFETCH(int, decimales);
    QFETCH(QString, texto);
    QCOMPARE(informes::cifra(valor, decimales), texto);
}

void TestInformes::cadaPestana_data() {
    // Supplies the `motor` column that the test fetches, so the same expected text has to hold on
    // both engines.
    Entorno::filasPorMotor();
}

// Each tab of 14/12 to 16/12, to the cent: the sale taken out of the close
// and the order not charged count nowhere; the closed day counts.
void TestInformes::cadaPestana() {
    QFETCH(Entorno::Motor, motor);
    Dias d(motor);
    const informes::Informe inf = informe(d.bd, peticion(kLunes, kLunes.addDays(2)));
    QVERIFY(!inf.vacio);
    QCOMPARE(inf.agrupacion, informes::Agrupacion::Dia);
    // Three days asked for, so the three days just before Monday 14 are the ones compared.
    QCOMPARE(inf.periodos.anterior, (informes::Periodo{QDate(2026, 12, 11), QDate(2026, 12, 13)}));

    const informes::Apartado& dia = apartado(inf, QStringLiteral("cobrado-por-dia"));
    // Earlier days pair up by position, not by weekday: the 7,00 of Saturday 12 stands beside
    // Tuesday 15, both second in their period. The change is (22,78 - 7,00) / 7,00 = 225,4 %.
    // Where the earlier amount is zero there is nothing to divide by and the cell stays empty.
    QCOMPARE(filas(dia.tabla),
             (QStringList{"lun 14/12/2026|2|24,80|0,00|", "mar 15/12/2026|2|22,78|7,00|+225,4 %",
                          "mié 16/12/2026|0|0,00|0,00|", "Total|4|47,58|7,00|+579,7 %"}));
    QCOMPARE(dia.grafico.categorias, (QStringList{"lun 14/12", "mar 15/12", "mié 16/12"}));
    QCOMPARE(dia.grafico.series.size(), size_t(2));
    // Series 0 is the period asked for, drawn as bars; series 1 is the earlier one, drawn as a
    // line. Both hold one value a day, zeros included, so they line up with the three categories.
    const std::vector<double> cobrado = dia.grafico.series[0].valores;
    const std::vector<double> antes = dia.grafico.series[1].valores;
    QVERIFY(!dia.grafico.series[0].linea && dia.grafico.series[1].linea);
    QCOMPARE(cobrado.size(), size_t(3));
    QVERIFY(alCentimo(cobrado[0], 24.80) && alCentimo(cobrado[1], 22.78) && cobrado[2] == 0);
    QVERIFY(antes[0] == 0 && alCentimo(antes[1], 7.00) && antes[2] == 0);

    // The hours run from the first with an order to the last, and the empty ones between are kept
    // as zeros. The percentage is of orders, not money: 1 of 4 is 25,0 %, while 14,60 of 47,58
    // would be 30,7 %.
    QCOMPARE(filas(apartado(inf, QStringLiteral("pedidos-por-hora")).tabla),
             (QStringList{"13:00|1|14,60|25,0 %", "14:00|1|12,78|25,0 %", "15:00|0|0,00|0,0 %",
                          "16:00|0|0,00|0,0 %", "17:00|0|0,00|0,0 %", "18:00|0|0,00|0,0 %",
                          "19:00|0|0,00|0,0 %", "20:00|1|10,00|25,0 %", "21:00|1|10,20|25,0 %",
                          "Total|4|47,58|100,0 %"}));
    // Rows go by amount, not by units: four coffees for 5,20 come after one pizza for 8,00.
    // Amounts here are before discounts, so the total is 49,00 and not the 47,58 charged.
    QCOMPARE(
        filas(apartado(inf, QStringLiteral("platos")).tabla),
        (QStringList{"Raviolis de espinacas|Pastas|1|10,00|20,4 %",
                     "Patatas bravas|Entrantes|2|9,60|19,6 %",
                     "Tarta de queso|Postres|2|9,00|18,4 %", "Pizza margarita|Pizzas|1|8,00|16,3 %",
                     "Café solo|Bebidas|4|5,20|10,6 %", "Cerveza|Bebidas|2|5,00|10,2 %",
                     "Refresco de cola|Bebidas|1|2,20|4,5 %", "Total||13|49,00|100,0 %"}));
    // The three drinks add up to 5,20 + 5,00 + 2,20 = 12,40, which puts their section first
    // although its dishes close the table above.
    QCOMPARE(
        filas(apartado(inf, QStringLiteral("secciones")).tabla),
        (QStringList{"Bebidas|7|12,40|25,3 %", "Pastas|1|10,00|20,4 %", "Entrantes|2|9,60|19,6 %",
                     "Postres|2|9,00|18,4 %", "Pizzas|1|8,00|16,3 %", "Total|13|49,00|100,0 %"}));
    QCOMPARE(filas(apartado(inf, QStringLiteral("formas-de-pago")).tabla),
             (QStringList{"Efectivo|2|24,60|51,7 %", "Tarjeta|2|22,98|48,3 %",
                          "Total|4|47,58|100,0 %"}));
    // Columns four and five are the average order, 27,38 / 2 = 13,69, and the guests. Phone orders
    // have no guests, so that cell is empty and not zero.
    QCOMPARE(filas(apartado(inf, QStringLiteral("mesas-y-telefono")).tabla),
             (QStringList{"Mesas|2|27,38|57,5 %|13,69|6", "Teléfono|2|20,20|42,5 %|10,10|",
                          "Total|4|47,58|100,0 %|11,90|6"}));
    // The last column divides guests by table orders alone: 6 guests over 2 tables is 3,00, though
    // there were 4 orders. Wednesday has nothing to divide by and shows 0,00 in both averages.
    QCOMPARE(filas(apartado(inf, QStringLiteral("ticket-medio")).tabla),
             (QStringList{"lun 14/12/2026|2|12,40|1|4|4,00", "mar 15/12/2026|2|11,39|1|2|2,00",
                          "mié 16/12/2026|0|0,00|0|0|0,00", "Total|4|11,90|2|6|3,00"}));

    const informes::Resumen& s = inf.resumen;
    QCOMPARE(s.pedidos, qint64(4));
    QVERIFY(alCentimo(s.cobrado, 47.58));
    QVERIFY(alCentimo(s.ventas, 49.00));
    // Discounts are what separates sales from money charged: 49,00 - 47,58 = 1,42.
    QVERIFY(alCentimo(s.descuentos, 1.42));
    QCOMPARE(s.comensales, qint64(6));
    QCOMPARE(inf.resumenTextos.first(), QStringLiteral("Pedidos: 4"));
    QCOMPARE(inf.resumenTextos.value(1), QStringLiteral("Cobrado: 47,58 euros"));
}

// A day stored with a time after it (as older files may hold) still counts
// on its day.
void TestInformes::fechaConHora() {
    Dias d(Entorno::Motor::SQLite);
    // As text, "2026-12-15 00:00:00" sorts after "2026-12-15", so a plain upper bound on the day
    // would lose these orders. SQLite keeps the longer text as given, which is why the test stays
    // on that engine.
    d.bd.ejecutar(QStringLiteral("UPDATE Pedidos SET Fecha = Fecha || ' 00:00:00' WHERE Fecha = ?"),
                  {QStringLiteral("2026-12-15")});
    const QDate martes = kLunes.addDays(1);
    const informes::Informe inf = informe(d.bd, peticion(martes, martes));
    QCOMPARE(inf.resumen.pedidos, qint64(2));
    QVERIFY(alCentimo(inf.resumen.cobrado, 22.78));
    // Monday keeps its plain date and is now the earlier period: (22,78 - 24,80) / 24,80 = -8,1 %.
    QCOMPARE(filas(apartado(inf, QStringLiteral("cobrado-por-dia")).tabla).first(),
             QStringLiteral("mar 15/12/2026|2|22,78|24,80|-8,1 %"));
}

void TestInformes::unDiaComoElCierre_data() {
    QTest::addColumn<Entorno::Motor>("motor");
    QTest::addColumn<bool>("aparte");
    // Tax added on top or already in the price changes how the close reaches its totals, so both
    // are tried on each engine available.
    for (bool aparte : {true, false}) {
        const char* impuesto = aparte ? "impuesto aparte" : "impuesto incluido";
        QTest::addRow("sqlite, %s", impuesto) << Entorno::Motor::SQLite << aparte;
        if (Entorno::hayPostgres())
            QTest::addRow("postgresql, %s", impuesto) << Entorno::Motor::PostgreSQL << aparte;
    }
}

// The day of two tills (a removal, a discount, both roads and both methods)
// reports what its close counts, to the cent, before and after the close.
void TestInformes::unDiaComoElCierre() {
    QFETCH(Entorno::Motor, motor);
    QFETCH(bool, aparte);
    Entorno e(Entorno::Base::Demo, motor);
    QDir().mkpath(e.carpeta() + QStringLiteral("/DatosB"));
    // Two connections to one database stand for the two tills, each with its own cobros.dat, hence
    // the second folder.
    BaseDatos a(e.rutaBase());
    BaseDatos b(e.rutaBase());
    prueba::prepararDosPuestos(a, e.carpeta() + QStringLiteral("/Datos/cobros.dat"), b,
                               e.carpeta() + QStringLiteral("/DatosB/cobros.dat"), aparte);
    // Read once, while the day is still open. Both rounds compare with these same figures, so
    // closing the day must not move the report. Reading it again inside the loop would lose that
    // reference.
    const cierre::Cierre c = cierre::leer(a, cierre::impuestoCierre());
    const QDate dia(2026, 12, 15);
    for (bool cerrado : {false, true}) {
        if (cerrado)
            cierre::cerrar(a, c, 0, dia);
        const informes::Peticion p = peticion(dia, dia);
        // Till B reads the report while till A does the closing, so the second round also shows
        // that the close reaches the other connection.
        const std::optional<informes::Resultado> r = informes::calcular(b, p);
        QVERIFY(r);
        const informes::Ventas& v = r->actual;
        const informes::Informe inf = informes::construir(*r, p.criterio, {});
        const cierre::Totales& t = c.totales;
        QVERIFY2(alCentimo(v.ventas, t.ventas.enDoble()), qPrintable(QString::number(v.ventas)));
        QVERIFY2(alCentimo(v.cobrado(), t.cobrado.enDoble()),
                 qPrintable(QString::number(v.cobrado())));
        QVERIFY(alCentimo(inf.resumen.descuentos, t.descuentos.enDoble()));
        QCOMPARE(inf.resumen.comensales, t.comensales);
        QCOMPARE(v.pedidos(), qint64(c.cobros.size()));
        QVERIFY(alCentimo(v.dias.at(dia).cobrado, t.cobrado.enDoble()));

        // Dish by dish and method by method, the close's own rows.
        QStringList platosCierre;
        for (size_t f = 0; f < c.cierreDia.filas.size(); ++f)
            platosCierre << c.cierreDia.texto(f, 0) + u'|' + c.cierreDia.texto(f, 1) + u'|' +
                                QString::number(c.cierreDia.filas[f].value(2).toDouble()) + u'|' +
                                QString::number(c.cierreDia.filas[f].value(3).toDouble(), 'f', 2);
        QStringList platosInforme;
        for (const informes::Plato& pl : v.platos)
            platosInforme << pl.seccion + u'|' + pl.nombre + u'|' + QString::number(pl.unidades) +
                                 u'|' + QString::number(pl.importe, 'f', 2);
        // Only the contents have to match, not the order in which either side lists them.
        platosCierre.sort();
        platosInforme.sort();
        QCOMPARE(platosInforme, platosCierre);
        QStringList formasCierre;
        for (size_t f = 0; f < c.formasPago.filas.size(); ++f)
            formasCierre << c.formasPago.texto(f, 0) + u'|' +
                                QString::number(c.formasPago.filas[f].value(1).toDouble(), 'f', 2);
        QStringList formasInforme;
        for (const informes::FormaPago& fp : v.formasPago)
            formasInforme << fp.nombre + u'|' + QString::number(fp.importe, 'f', 2);
        formasCierre.sort();
        formasInforme.sort();
        QCOMPARE(formasInforme, formasCierre);
    }
}

void TestInformes::ticketsAnulados_data() {
    Entorno::filasPorMotor();
}

// With legal tickets on, an order whose ticket was annulled and not issued
// again is no sale; one issued again is, and so is one billed before legal
// tickets (it has no record).
void TestInformes::ticketsAnulados() {
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Demo, motor);
    prueba::configurarFacturaPdf(QStringLiteral("0"), QStringLiteral("10"));
    ajustes::guardar(claves::CIF, QStringLiteral("B12345674"));
    BaseDatos bd(e.rutaBase());
    const QString registro = e.carpeta() + QStringLiteral("/Datos/cobros.dat");
    std::vector<qint32> mesas;
    // Table n orders n beers for two guests, so the three orders are worth 2,50, 5,00 and 7,50 and
    // any subset can be told by its sum.
    for (qint32 mesa : {1, 2, 3}) {
        mesas.push_back(prueba::comandaMesa(bd, mesa, 2, {{62, double(mesa)}}, el(kLunes, 13, 0)));
        prueba::facturarYCobrar(bd, registro, mesas.back(), 0, caja::kFormaPagoEfectivo);
    }
    // Switched on only after the three orders are billed and charged, which leaves the third
    // without a record. The settings are read after saving, so that `legal` carries the new mode.
    ajustes::guardar(claves::VerifactuModo, QStringLiteral("1"));
    const registros::Ajustes legal = registros::leerAjustes();
    registros::emitirTicket(bd, mesas[0], 0, legal);
    registros::anular(bd, mesas[0]);
    registros::emitirTicket(bd, mesas[1], 0, legal);
    registros::anular(bd, mesas[1]);
    registros::emitirTicket(bd, mesas[1], 0, legal);

    // The mode alone turns the criterion on. The loop then sets the flag by hand to see both
    // answers over the same data.
    QVERIFY(informes::criterioActual().sinAnulados);
    for (bool sinAnulados : {true, false}) {
        const informes::Peticion p = peticion(kLunes, kLunes, sinAnulados);
        const std::optional<informes::Resultado> r = informes::calcular(bd, p);
        QVERIFY(r);
        // Cervezas at 2,50: one, two and three.
        QCOMPARE(r->actual.pedidos(), qint64(sinAnulados ? 2 : 3));
        // Leaving out the first order gives 5,00 + 7,50 = 12,50 from two orders and four guests;
        // counting it gives 15,00, three and six.
        QVERIFY(alCentimo(r->actual.cobrado(), sinAnulados ? 12.50 : 15.00));
        QVERIFY(alCentimo(r->actual.ventas, sinAnulados ? 12.50 : 15.00));
        QCOMPARE(r->actual.mesas.comensales, qint64(sinAnulados ? 4 : 6));
    }
}

// A range without sales says so, on screen and on paper.
void TestInformes::periodoVacio() {
    Dias d(Entorno::Motor::SQLite);
    const QDate miercoles = kLunes.addDays(2);
    const informes::Informe inf = informe(d.bd, peticion(miercoles, miercoles));
    // The day before, the 15th, did have sales, so being empty depends on the period asked for and
    // not on the one it is compared with.
    QVERIFY(inf.vacio);
    // The recorder is not handed to the surface, yet it receives what `hoja` prints, so it has to
    // exist first. finDocumento() must come before ultimo() is read.
    SuperficieGrabadora grabadora;
    SuperficieImpresion hoja(QStringLiteral("Informe de ventas"));
    informes::imprimir(inf, inf.apartados.front(), hoja, 190);
    hoja.finDocumento();
    QCOMPARE(prueba::textos(grabadora.ultimo()),
             (QStringList{"Informe de ventas: Cobrado por día", "Ventas el 16/12/2026",
                          informes::kSinVentas}));
    QVERIFY(grabadora.ultimo().rellenos.isEmpty());
}

void TestInformes::csvDeUnaPestana() {
    Dias d(Entorno::Motor::SQLite);
    const informes::Informe inf = informe(d.bd, peticion(kLunes, kLunes.addDays(2)));
    const informes::Apartado& formas = apartado(inf, QStringLiteral("formas-de-pago"));
    // The byte order mark lets spreadsheets read the text as UTF-8, and semicolons leave the comma
    // free for decimals. The percent sign moves to the header so that cells hold bare numbers. The
    // mark is a literal of its own because the F of "Forma" would otherwise be read as one more
    // hexadecimal digit.
    QCOMPARE(informes::csv(formas.tabla),
             QByteArray("\xEF\xBB\xBF"
                        "Forma de pago;Cobros;Importe;% del importe\r\n"
                        "Efectivo;2;24,60;51,7\r\n"
                        "Tarjeta;2;22,98;48,3\r\n"
                        "Total;4;47,58;100,0\r\n"));
    QCOMPARE(informes::nombreFichero(inf, formas),
             QStringLiteral("formas-de-pago_2026-12-14_2026-12-16.csv"));
    const QByteArray dias = informes::csv(apartado(inf, QStringLiteral("cobrado-por-dia")).tabla);
    // The plus sign of the screen, "+225,4 %", is dropped too. An empty cell keeps its separator,
    // so Wednesday's line still has five fields.
    QVERIFY(dias.contains("mar 15/12/2026;2;22,78;7,00;225,4\r\n"));
    QVERIFY(dias.contains("mié 16/12/2026;0;0,00;0,00;\r\n"));
}

// Names a spreadsheet would split or take for a formula.
void TestInformes::csvDeTextosRaros() {
    informes::Tabla t;
    t.columnas = {QStringLiteral("Plato"), QStringLiteral("Importe")};
    // The flag is false for names and true for amounts. "-1,50" comes out bare although it starts
    // with a minus, while the name "=1+2" gets an apostrophe.
    const auto fila = [&t](const QString& nombre, const QString& importe) {
        t.filas.push_back({{nombre, nombre, false}, {importe, importe, true}});
    };
    fila(QStringLiteral("Caña; doble"), QStringLiteral("-1,50"));
    fila(QStringLiteral("Tapa \"especial\""), QStringLiteral("2,00"));
    fila(QStringLiteral("=1+2"), QStringLiteral("3,00"));
    // A separator or a quote inside a name puts the whole field in quotes, and inner quotes are
    // doubled. The apostrophe makes a spreadsheet take the last name as text.
    QCOMPARE(informes::csv(t), QByteArray("\xEF\xBB\xBF"
                                          "Plato;Importe\r\n"
                                          "\"Caña; doble\";-1,50\r\n"
                                          "\"Tapa \"\"especial\"\"\";2,00\r\n"
                                          "'=1+2;3,00\r\n"));
}

void TestInformes::impresion_data() {
    // Widths in millimetres of what can be printed, less than the paper itself: 190 of the 210 of
    // an A4 sheet.
    QTest::addColumn<double>("ancho");
    QTest::newRow("A4") << 190.0;
    QTest::newRow("80 mm") << 72.0;
    QTest::newRow("58 mm") << 48.0;
}

// Every tab prints its chart and table inside the width, no text over
// another or near a bar, the bars as tall as their amounts.
void TestInformes::impresion() {
    QFETCH(double, ancho);
    Dias d(Entorno::Motor::SQLite);
    const informes::Informe inf = informe(d.bd, peticion(kLunes, kLunes.addDays(2)));
    for (const informes::Apartado& a : inf.apartados) {
        // A new recorder and surface for each tab, so that ultimo() holds that tab's job alone.
        SuperficieGrabadora grabadora;
        SuperficieImpresion hoja(QStringLiteral("Informe de ventas"));
        hoja.ponerFuente(QStringLiteral("Sans Serif"));
        informes::imprimir(inf, a, hoja, ancho);
        hoja.finDocumento();
        const TrabajoImpreso& t = grabadora.ultimo();
        QVERIFY2(prueba::solapes(t).isEmpty(), qPrintable(prueba::solapes(t).join(u'\n')));
        // The hundredth of a millimetre allows for rounding in the measured widths.
        for (const TextoImpreso& texto : t.textos)
            QVERIFY2(cajaTexto(texto).right() <= ancho + 0.01, qPrintable(texto.texto));
        for (const RellenoImpreso& r : t.rellenos)
            QVERIFY(r.mm.left() >= 0 && r.mm.right() <= ancho + 0.01);
        // Wide paper takes the title on one line. On a narrow roll the heading and the tab's title
        // may come apart, and the latter may wrap as well, so its first eight characters are
        // enough.
        QVERIFY(prueba::buscarTexto(t, QStringLiteral("Informe de ventas: ") + a.titulo) ||
                (prueba::buscarTexto(t, QStringLiteral("Informe de ventas")) &&
                 prueba::buscarQueEmpieza(t, a.titulo.left(8))));
        // The table's header, its names shortened on narrow paper.
        QVERIFY2(prueba::buscarQueEmpieza(t, a.tabla.columnas.first().left(2)),
                 qPrintable(prueba::volcado(t)));
        QVERIFY(!t.rellenos.isEmpty());
    }
    // By day: the bars of 24,80 and 22,78 stand on the axis, in proportion.
    SuperficieGrabadora grabadora;
    SuperficieImpresion hoja(QStringLiteral("Informe de ventas"));
    informes::imprimir(inf, apartado(inf, QStringLiteral("cobrado-por-dia")), hoja, ancho);
    hoja.finDocumento();
    const QList<RellenoImpreso>& cajas = grabadora.ultimo().rellenos;
    // The axis is found as the widest rectangle of the job. The loop above has already checked
    // that this tab has rectangles, so there is one to point to.
    const auto eje = std::max_element(cajas.begin(), cajas.end(), [](const auto& x, const auto& y) {
        return x.mm.width() < y.mm.width();
    });
    std::vector<QRectF> barras;
    // Keeps rectangles over half a millimetre tall whose foot rests on the axis, which leaves out
    // thin rules and table shading. Wednesday's zero draws no bar, hence two.
    for (const RellenoImpreso& r : cajas)
        if (r.mm.height() > 0.5 && std::abs(r.mm.bottom() - eje->mm.top()) < 1e-6)
            barras.push_back(r.mm);
    QCOMPARE(barras.size(), size_t(2));
    QVERIFY(barras[0].left() < barras[1].left());
    // 24,80 / 22,78 is about 1.089, and the heights keep that ratio only if the scale starts at
    // zero; starting at 20 would give 4,80 / 2,78, about 1.73.
    QVERIFY(std::abs(barras[0].height() / barras[1].height() - 24.80 / 22.78) < 1e-3);
}

// Read on several connections at once, piece by piece, the report is the
// one read on a single connection.
void TestInformes::variosHilosComoUno() {
    Dias d(Entorno::Motor::SQLite);
    const informes::Peticion p = peticion(QDate(2026, 12, 1), QDate(2026, 12, 31));
    // There must be more pieces than the three connections used below, or sharing them out would
    // prove little.
    QVERIFY(informes::tramos(p).size() > 3);
    const informes::Informe uno = informe(d.bd, p);
    informes::CalculoVentas calculo;
    QSignalSpy terminado(&calculo, &informes::CalculoVentas::terminado);
    QSignalSpy avance(&calculo, &informes::CalculoVentas::avance);
    std::optional<informes::Resultado> resultado;
    connect(&calculo, &informes::CalculoVentas::terminado, this,
            [&resultado](const informes::Resultado& r) { resultado = r; });
    // Takes the path and not `d.bd`, since a Qt SQL connection may only be used in the thread that
    // made it.
    calculo.empezar(d.entorno.rutaBase(), p, 3);
    QVERIFY(terminado.wait());
    QVERIFY(resultado);
    QVERIFY(!calculo.enCurso());
    // One step a piece, in order, whichever thread finished first.
    QCOMPARE(avance.size(), int(informes::tramos(p).size()));
    for (int i = 0; i < avance.size(); ++i)
        QCOMPARE(avance.at(i).value(0).toInt(), i + 1);
    const informes::Informe varios = informes::construir(*resultado, p.criterio, {});
    // Only the tables are compared: this report is built without the word "euros", so its summary
    // texts differ from the first one's.
    for (size_t i = 0; i < uno.apartados.size(); ++i)
        QCOMPARE(filas(varios.apartados[i].tabla), filas(uno.apartados[i].tabla));
}

// A computation stops between its pieces and says nothing more.
void TestInformes::cancelar() {
    Dias d(Entorno::Motor::SQLite);
    const informes::Peticion p = peticion(QDate(2026, 1, 1), QDate(2026, 12, 31));
    int pedidos = 0;
    // The callback gets the pieces done and answers whether to go on: true after the first, false
    // after the second. The count therefore ends at 2 and the result is empty.
    const auto resultado = informes::calcular(d.bd, p, [&pedidos](int hechos, int) {
        pedidos = hechos;
        return hechos < 2;
    });
    QVERIFY(!resultado);
    QCOMPARE(pedidos, 2);

    informes::CalculoVentas calculo;
    QSignalSpy terminado(&calculo, &informes::CalculoVentas::terminado);
    QSignalSpy cancelado(&calculo, &informes::CalculoVentas::cancelado);
    calculo.empezar(d.entorno.rutaBase(), p, 2);
    QVERIFY(calculo.enCurso());
    // Takes effect before it returns: no longer running, and one `cancelado` sent.
    calculo.cancelar();
    QVERIFY(!calculo.enCurso());
    QCOMPARE(cancelado.size(), 1);
    // Delivers whatever the worker threads had queued by then. None of it may come out as a late
    // `terminado` or a second `cancelado`.
    QCoreApplication::processEvents();
    QCOMPARE(terminado.size(), 0);
    QCOMPARE(cancelado.size(), 1);
}

void TestInformes::indices_data() {
    Entorno::filasPorMotor();
}

// A file made before the reports gets their indexes when it is opened for
// writing, and both engines read the orders of a range of days and their
// charges through them.
void TestInformes::indices() {
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Demo, motor);
    BaseDatos bd(e.rutaBase());
    // Dropping both indexes turns the demo database into one from before the reports; actualizar()
    // has to bring them back.
    bd.ejecutar(QStringLiteral("DROP INDEX ix_Pedidos_Informes"));
    bd.ejecutar(QStringLiteral("DROP INDEX ix_ControlCaja_Informes"));
    esquema::actualizar(bd);
    const QStringList sql = informes::sentencias({{kLunes, kLunes}, false}, {});
    const bool servidor = bd.motor() == BaseDatos::Motor::PostgreSQL;
    // The server's planner prefers reading a table this small whole; it is
    // only asked whether it could use the index.
    if (servidor)
        bd.ejecutar(QStringLiteral("SET enable_seqscan = off"));
    const QStringList esperados = {QStringLiteral("ix_Pedidos_Informes"),
                                   QStringLiteral("ix_ControlCaja_Informes")};
    for (int i = 0; i < esperados.size(); ++i) {
        QString texto = sql[i];
        // Each replacement takes the first question mark left, so the two lines fill in the start
        // and then the end of the range. This relies on the two dates being the first placeholders
        // of both statements.
        texto.replace(texto.indexOf(u'?'), 1, QStringLiteral("'2026-12-14'"));
        texto.replace(texto.indexOf(u'?'), 1, QStringLiteral("'2026-12-14'"));
        QSqlQuery q = bd.ejecutar(
            (servidor ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) +
            texto);
        QString plan;
        // The last column holds the readable step in both engines: SQLite puts `detail` after its
        // numeric columns, and PostgreSQL returns a single column.
        while (q.next())
            plan += q.value(q.record().count() - 1).toString() + u'\n';
        // PostgreSQL folds unquoted names to lower case, so the index shows up there as
        // ix_pedidos_informes.
        QVERIFY2(plan.contains(esperados[i], Qt::CaseInsensitive), qPrintable(plan));
    }
}

// The Q_OBJECT class is declared in a .cpp, so its moc code has to be included after it.
QTEST_MAIN(TestInformes)
#include "test_informes.moc"
