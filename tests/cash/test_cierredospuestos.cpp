#include "diacierre.h"
#include "nucleo/billing/almacencobros.h"
#include "nucleo/cash/almacencaja.h"
#include "nucleo/cash/almacencierre.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/orders/almacencomanda.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/registrocobros.h"
#include "nucleo/tables/almacenmesas.h"
#include "support/entorno.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QtTest>
#include <array>

using namespace platora;
using platora::prueba::cuenta;
using platora::prueba::DiaDosPuestos;
using platora::prueba::Entorno;

namespace {

// To the cent, as the close shows its figures.
bool alCentimo(double a, double b) {
    return std::abs(a - b) < 0.005;
}

QString cifra(double v) {
    return QString::number(v, 'f', 6);
}

QStringList textos(const cierre::Tabla& tabla) {
    QStringList resultado;
    for (size_t f = 0; f < tabla.filas.size(); ++f)
        resultado << tabla.texto(f, 0) + u'|' +
                         QString::number(tabla.filas[f].value(1).toDouble(), 'f', 2);
    return resultado;
}

// Two tills on one database, each with its own log.
struct DosPuestos {
    Entorno entorno{Entorno::Base::Demo};
    QString registroA = entorno.carpeta() + QStringLiteral("/Datos/cobros.dat");
    QString registroB = entorno.carpeta() + QStringLiteral("/DatosB/cobros.dat");
    BaseDatos a{entorno.rutaBase()};
    BaseDatos b{entorno.rutaBase()};
    DiaDosPuestos dia;

    explicit DosPuestos(bool aparte) {
        QDir().mkpath(entorno.carpeta() + QStringLiteral("/Datos"));
        QDir().mkpath(entorno.carpeta() + QStringLiteral("/DatosB"));
        dia = prueba::prepararDosPuestos(a, registroA, b, registroB, aparte);
    }
};

} // namespace

class TestCierreDosPuestos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cadaPuesto_data();
    void cadaPuesto();
    void cierreDeUnPuestoDejaAlOtroEnCero();
    void cobroSinRegistroSeCuenta();
    void telefonicoConF8UnaVez();
    void cierreInterrumpidoNoCuentaDosVeces();
    void quitarCualquierVia_data();
    void quitarCualquierVia();
};

// The hand-worked day (9,5 %; the table 8 of 8,30 was taken out):
//
//                        tax added           tax contained
//  table 5, cash         14,60 -> 15,99      14,60
//  table 3, card, -10 %  14,20 -> 13,99      12,78
//  telephone F8, card    10,20 -> 11,17      10,20
//  telephone, delivered  -                   10,00 (cash)
//  sales                 39,00               49,00
//  tax (each charge's)   1,39+1,21+0,97      1,27+1,11+0,88+0,87
//                        = 3,57              = 4,13
//  base                  37,58               43,45
//  charged               41,15               47,58
//  discounts             1,56 (42,71-41,15)  1,42
//  Efectivo / Tarjeta    15,99 / 25,16       24,60 / 22,98
//  payments / other      -30 / 120           -30 / 120
//  Total Caja            131,15              137,58
//  cash in the drawer    105,99 (100+15,99+20-30)  114,60 (100+24,60+20-30)
//  diners                6                   6
void TestCierreDosPuestos::cadaPuesto_data() {
    QTest::addColumn<bool>("aparte");
    QTest::addColumn<bool>("puestoB");
    QTest::addColumn<double>("ventas");
    QTest::addColumn<double>("impuesto");
    QTest::addColumn<double>("base");
    QTest::addColumn<double>("cobrado");
    QTest::addColumn<double>("descuentos");
    QTest::addColumn<double>("caja");
    QTest::addColumn<double>("efectivo");
    QTest::addColumn<QStringList>("formasPago");
    for (bool puestoB : {false, true}) {
        const char* puesto = puestoB ? "B" : "A";
        QTest::addRow("impuesto aparte, puesto %s", puesto)
            << true << puestoB << 39.0 << 3.57 << 37.58 << 41.15 << 1.56 << 131.15 << 105.99
            << QStringList{"Efectivo|15.99", "Tarjeta|25.16"};
        QTest::addRow("impuesto incluido, puesto %s", puesto)
            << false << puestoB << 49.0 << 4.13 << 43.45 << 47.58 << 1.42 << 137.58 << 114.60
            << QStringList{"Efectivo|24.60", "Tarjeta|22.98"};
    }
}

void TestCierreDosPuestos::cadaPuesto() {
    QFETCH(bool, aparte);
    QFETCH(bool, puestoB);
    DosPuestos p(aparte);
    const cierre::Cierre c = cierre::leer(puestoB ? p.b : p.a, cierre::impuestoCierre());
    const cierre::Totales& t = c.totales;
    QFETCH(double, ventas);
    QFETCH(double, impuesto);
    QFETCH(double, base);
    QFETCH(double, cobrado);
    QFETCH(double, descuentos);
    QFETCH(double, caja);
    QFETCH(double, efectivo);
    QFETCH(QStringList, formasPago);
    QVERIFY2(alCentimo(t.ventas.enDoble(), ventas), qPrintable(cifra(t.ventas.enDoble())));
    QVERIFY2(alCentimo(t.impuesto.enDoble(), impuesto), qPrintable(cifra(t.impuesto.enDoble())));
    QVERIFY2(alCentimo(t.base.enDoble(), base), qPrintable(cifra(t.base.enDoble())));
    QVERIFY2(alCentimo(t.cobrado.enDoble(), cobrado), qPrintable(cifra(t.cobrado.enDoble())));
    QVERIFY2(alCentimo(t.descuentos.enDoble(), descuentos),
             qPrintable(cifra(t.descuentos.enDoble())));
    QVERIFY(alCentimo(t.pagos.enDoble(), -30));
    QVERIFY(alCentimo(t.otrosCobros.enDoble(), 120));
    QVERIFY2(alCentimo(t.caja.enDoble(), caja), qPrintable(cifra(t.caja.enDoble())));
    QVERIFY2(alCentimo(t.efectivo.enDoble(), efectivo), qPrintable(cifra(t.efectivo.enDoble())));
    QCOMPARE(t.comensales, qint64(6));
    QCOMPARE(textos(c.formasPago), formasPago);
    // The tax and the base split what was charged; the sales with their
    // tax and the takings add up: what was not charged is discount.
    QVERIFY(alCentimo(t.base.enDoble() + t.impuesto.enDoble(), t.cobrado.enDoble()));
    QVERIFY(alCentimo(cobro::alCentimo(aparte ? t.ventas.enDoble() * 1.095 : t.ventas.enDoble()) -
                          t.descuentos.enDoble(),
                      t.cobrado.enDoble()));

    // Every order charged is listed once, whichever till charged it; the
    // order taken out is not.
    std::vector<qint32> listados;
    for (const RegistroCobro& r : c.cobros)
        listados.push_back(r.IDPedido);
    std::vector<qint32> esperados{p.dia.mesa5, p.dia.mesa3, p.dia.telefonoTarjeta};
    if (!aparte)
        esperados.push_back(p.dia.telefonoEntregado);
    QCOMPARE(listados, esperados);
    QCOMPARE(c.cobros[1].Comensales, quint8(2));
    QCOMPARE(c.cobros[2].Comensales, quint8(0)); // a telephone order has no diners
}

// Till B closes the day: everything is closed whichever till charged it, the
// close movement books the cash of the drawer, B's log is gone, and till A
// counts nothing again; A's log keeps no table that is closed.
void TestCierreDosPuestos::cierreDeUnPuestoDejaAlOtroEnCero() {
    DosPuestos p(true);
    const RegistroCobros registroA(p.registroA);
    const RegistroCobros registroB(p.registroB);
    QCOMPARE(registroA.leer().size(), size_t(2));
    const cierre::Cierre c = cierre::leer(p.b, cierre::impuestoCierre());
    const qint64 id = cierre::cerrar(p.b, c, 80, QDate(2026, 12, 15));
    QCOMPARE(cierre::depurarRegistro(p.b, registroB), 2);
    QVERIFY(!QFile::exists(p.registroB));

    QSqlQuery m = p.b.ejecutar(
        QStringLiteral("SELECT Total, Entregado, Cambio FROM ControlCaja WHERE IDControlCaja = ?"),
        {id});
    QVERIFY(m.next());
    QCOMPARE(m.value(0).toDouble(), 80.0);
    QVERIFY2(alCentimo(m.value(1).toDouble(), 105.99), qPrintable(m.value(1).toString()));
    QVERIFY2(alCentimo(m.value(2).toDouble(), 25.99), qPrintable(m.value(2).toString()));

    const cierre::Cierre otra = cierre::leer(p.a, cierre::impuestoCierre());
    QVERIFY(otra.cobros.empty());
    QVERIFY(alCentimo(otra.totales.descuentos.enDoble(), 0));
    QVERIFY(alCentimo(otra.totales.cobrado.enDoble(), 0));
    QCOMPARE(otra.totales.comensales, qint64(0));
    QCOMPARE(cierre::depurarRegistro(p.a, registroA), 2);
    QVERIFY(registroA.leer().empty());
}

// A charge whose log append failed after its commit is still in the close.
void TestCierreDosPuestos::cobroSinRegistroSeCuenta() {
    DosPuestos p(false);
    const qint32 mesa =
        *mesas::abrirComanda(p.a, 9, 3, QDateTime(QDate(2026, 12, 15), QTime(14, 0, 0)));
    comanda::agregar(p.a, mesa, 62, QStringLiteral("Cerveza"), 2.5, 3);
    cobro::facturar(p.a, mesa);
    cobro::Cobro cobro;
    cobro.pedido = mesa;
    cobro.total = 7.5;
    cobro.entregado = 10;
    cobro.cambio = 2.5;
    QVERIFY(cobro::cobrar(p.a, cobro)); // and no record appended
    const cierre::Totales t = cierre::leer(p.a, cierre::impuestoCierre()).totales;
    QVERIFY2(alCentimo(t.cobrado.enDoble(), 47.58 + 7.5), qPrintable(cifra(t.cobrado.enDoble())));
    QVERIFY(alCentimo(t.descuentos.enDoble(), 1.42));
    QCOMPARE(t.comensales, qint64(9));
    QVERIFY(alCentimo(t.efectivo.enDoble(), 114.60 + 7.5));
}

// A telephone order printed, billed with F7 and charged with F8 is in the
// log and among the charge movements: it is counted once.
void TestCierreDosPuestos::telefonicoConF8UnaVez() {
    DosPuestos p(false);
    QCOMPARE(RegistroCobros(p.registroB).leer().back().IDPedido, p.dia.telefonoTarjeta);
    const cierre::Cierre c = cierre::leer(p.b, cierre::impuestoCierre());
    int veces = 0;
    for (const RegistroCobro& r : c.cobros)
        veces += r.IDPedido == p.dia.telefonoTarjeta;
    QCOMPARE(veces, 1);
    QVERIFY(alCentimo(c.totales.descuentos.enDoble(), 1.42));
    QVERIFY(alCentimo(c.totales.caja.enDoble(), 137.58));
}

// The program stopped after the close committed, before its log was tidied:
// the next close counts those tables no more, and the next start drops them
// from the log, keeping a table charged after the close.
void TestCierreDosPuestos::cierreInterrumpidoNoCuentaDosVeces() {
    DosPuestos p(false);
    cierre::cerrar(p.a, cierre::leer(p.a, cierre::impuestoCierre()), 100, QDate(2026, 12, 15));
    caja::Movimiento apertura;
    apertura.total = 100;
    apertura.motivo = caja::kMotivoApertura;
    caja::abrir(p.a, caja::ultimoPeriodo(p.a)->idControlCaja, apertura, 100, QDate(2026, 12, 16));
    const qint32 mesa =
        *mesas::abrirComanda(p.a, 4, 2, QDateTime(QDate(2026, 12, 16), QTime(14, 0, 0)));
    comanda::agregar(p.a, mesa, 64, QStringLiteral("Café solo"), 1.3, 2);
    cobro::facturar(p.a, mesa);
    cobro::Cobro cobro;
    cobro.pedido = mesa;
    cobro.total = 2.6;
    cobro.entregado = 2.6;
    QVERIFY(cobro::cobrar(p.a, cobro));
    RegistroCobros(p.registroA).anotar(RegistroCobro{4, 2, 2.6, mesa});
    QCOMPARE(RegistroCobros(p.registroA).leer().size(), size_t(3));

    const cierre::Totales t = cierre::leer(p.a, cierre::impuestoCierre()).totales;
    QVERIFY2(alCentimo(t.cobrado.enDoble(), 2.6), qPrintable(cifra(t.cobrado.enDoble())));
    QCOMPARE(t.comensales, qint64(2));
    QVERIFY(alCentimo(t.efectivo.enDoble(), 102.6));

    cierre::depurarRegistroAlArrancar(p.a, p.registroA);
    const std::vector<RegistroCobro> quedan = RegistroCobros(p.registroA).leer();
    QCOMPARE(quedan.size(), size_t(1));
    QCOMPARE(quedan[0].IDPedido, mesa);
    QCOMPARE(QFileInfo(p.registroA).size(), qint64(RegistroCobros::kLongitud));
}

// A sale taken out of the close leaves every figure alike, whichever road
// charged it (tax contained; see the table above).
void TestCierreDosPuestos::quitarCualquierVia_data() {
    QTest::addColumn<int>("cual");
    QTest::addColumn<double>("ventas");
    QTest::addColumn<double>("cobrado");
    QTest::addColumn<qint64>("comensales");
    QTest::addColumn<double>("efectivo");
    QTest::newRow("mesa cobrada con F8") << 0 << 34.40 << 32.98 << qint64(2) << 100.0;
    QTest::newRow("teléfono cobrado con F8") << 1 << 38.80 << 37.38 << qint64(6) << 114.60;
    QTest::newRow("teléfono entregado") << 2 << 39.00 << 37.58 << qint64(6) << 104.60;
}

void TestCierreDosPuestos::quitarCualquierVia() {
    QFETCH(int, cual);
    DosPuestos p(false);
    const qint32 pedido = std::array{p.dia.mesa5, p.dia.telefonoTarjeta,
                                     p.dia.telefonoEntregado}[static_cast<size_t>(cual)];
    QCOMPARE(cierre::quitarDelCierre(p.a, {pedido}, QDateTime::currentDateTime()).size(),
             size_t(1));
    const cierre::Cierre c = cierre::leer(p.b, cierre::impuestoCierre());
    QFETCH(double, ventas);
    QFETCH(double, cobrado);
    QFETCH(qint64, comensales);
    QFETCH(double, efectivo);
    QVERIFY2(alCentimo(c.totales.ventas.enDoble(), ventas),
             qPrintable(cifra(c.totales.ventas.enDoble())));
    QVERIFY2(alCentimo(c.totales.cobrado.enDoble(), cobrado),
             qPrintable(cifra(c.totales.cobrado.enDoble())));
    QVERIFY2(alCentimo(c.totales.descuentos.enDoble(), 1.42),
             qPrintable(cifra(c.totales.descuentos.enDoble())));
    QCOMPARE(c.totales.comensales, comensales);
    QVERIFY2(alCentimo(c.totales.efectivo.enDoble(), efectivo),
             qPrintable(cifra(c.totales.efectivo.enDoble())));
    for (const RegistroCobro& r : c.cobros)
        QVERIFY(r.IDPedido != pedido);
}

QTEST_MAIN(TestCierreDosPuestos)
#include "test_cierredospuestos.moc"
