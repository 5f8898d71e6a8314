/*
 * Checks the cash box storage against a database file: opening a period, booking movements,
 * closing and reopening. Each test builds its own environment, calls the caja functions in the
 * order a till would, then compares the raw rows of ControlCaja and AperturaCierreCaja, or what
 * ultimoPeriodo makes of them. A period carries the number of the movement that opened or closed
 * it, which ties the two tables together.
 */
#include "nucleo/cash/almacencaja.h"
#include "nucleo/comun/errores.h"
#include "nucleo/store/basedatos.h"
#include "support/entorno.h"

#include <QtTest>

using namespace platora;
using platora::prueba::Entorno;

namespace {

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

// Without a third argument the order is -1, which marks a movement that belongs to no order;
// without a fourth the payment method is 1.
caja::Movimiento mov(double total, const QString& motivo, qint32 pedido = -1, qint32 forma = 1) {
    caja::Movimiento m;
    m.idPedido = pedido;
    m.total = total;
    m.motivo = motivo;
    m.idFormaPago = forma;
    return m;
}

} // namespace

class TestAlmacenCaja : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void escrituras_data();
    void escrituras();
    void periodoDeOtraCaja();
    void fallaSinEscribirNada();
};

// Each case runs a sequence of store calls on an empty database and checks
// the rows they leave, and what the period in force reads as.
void TestAlmacenCaja::escrituras_data() {
    QTest::addColumn<int>("caso");
    QTest::addColumn<QStringList>("movimientos");
    QTest::addColumn<QStringList>("periodos");
    QTest::addColumn<bool>("abierta");
    // Movements read as number, order, total, reason, payment method and closed flag; periods as
    // date, amount, movement number and closed flag. A flag of 0 is open and -1 closed.
    QTest::newRow("primera apertura") << 0 << QStringList{"1|-1|150.5|Apertura de Caja|1|0"}
                                      << QStringList{"2026-12-15|150.5|1|0"} << true;
    QTest::newRow("movimiento suelto")
        << 1
        << QStringList{"1|-1|100|Apertura de Caja|1|0", "2|-1|-30|Pago proveedor|1|0",
                       "3|12|18.5|Cobro pedido 12|2|0"}
        << QStringList{"2026-12-15|100|1|0"} << true;
    // Closing marks the open period and adds a second one, already closed, with the 80 counted.
    // The movement of the opening keeps its 0, since cerrarPeriodo leaves it alone.
    QTest::newRow("cierre") << 2
                            << QStringList{"1|-1|100|Apertura de Caja|1|0",
                                           "2|-1|80|Cierre de Caja.|1|-1"}
                            << QStringList{"2026-12-15|100|1|-1", "2026-12-15|80|2|-1"} << false;
    QTest::newRow("reapertura cierra el movimiento del cierre")
        << 3
        << QStringList{"1|-1|100|Apertura de Caja|1|0", "2|-1|80|Cierre de Caja.|1|-1",
                       "3|-1|80|Apertura de Caja|1|0"}
        << QStringList{"2026-12-15|100|1|-1", "2026-12-15|80|2|-1", "2026-12-16|80|3|0"} << true;
}

void TestAlmacenCaja::escrituras() {
    QFETCH(int, caso);
    QFETCH(QStringList, movimientos);
    QFETCH(QStringList, periodos);
    QFETCH(bool, abierta);
    Entorno e;
    BaseDatos bd(e.rutaBase());
    QVERIFY(!caja::ultimoPeriodo(bd));
    const QDate dia(2026, 12, 15);
    const double inicial = caso == 0 ? 150.5 : 100;
    QCOMPARE(caja::abrir(bd, std::nullopt, mov(inicial, caja::kMotivoApertura), inicial, dia), 1);
    if (caso == 1) {
        QCOMPARE(caja::anotarMovimiento(bd, mov(-30, QStringLiteral("Pago proveedor"))), 2);
        caja::anotarMovimiento(bd, mov(18.5, QStringLiteral("Cobro pedido 12"), 12, 2));
    }
    if (caso >= 2)
        QCOMPARE(caja::cerrarPeriodo(bd, mov(80, QStringLiteral("Cierre de Caja.")), 80, dia), 2);
    // Reopening takes the number of the closing movement, 2, so it is read before abrir makes
    // period 3 the last one.
    if (caso == 3) {
        const auto cierre = caja::ultimoPeriodo(bd);
        QVERIFY(cierre && cierre->cerrado);
        caja::abrir(bd, cierre->idControlCaja, mov(80, caja::kMotivoApertura), 80, dia.addDays(1));
    }
    QCOMPARE(filas(bd, QStringLiteral("SELECT IDControlCaja, IDPedido, Total, Motivo, "
                                      "IDFormaPago, Cerrada FROM ControlCaja")),
             movimientos);
    QCOMPARE(filas(bd, QStringLiteral("SELECT Fecha, EnCaja, IDControlCaja, Cerrado "
                                      "FROM AperturaCierreCaja")),
             periodos);
    const auto periodo = caja::ultimoPeriodo(bd);
    QVERIFY(periodo);
    QCOMPARE(periodo->abierta(), abierta);
}

// The period in force is the last record, whatever movement another till
// booked after it.
void TestAlmacenCaja::periodoDeOtraCaja() {
    Entorno e;
    BaseDatos bd(e.rutaBase());
    BaseDatos otra(e.rutaBase());
    caja::abrir(bd, std::nullopt, mov(50, caja::kMotivoApertura), 50, QDate(2026, 1, 2));
    // This movement comes later but has no row in AperturaCierreCaja. A reading that took the last
    // movement for the period would give 2 and 5 instead of 1 and 50.
    caja::anotarMovimiento(otra, mov(5, QStringLiteral("Abierto Cajón")));
    const auto periodo = caja::ultimoPeriodo(bd);
    QVERIFY(periodo);
    QCOMPARE(periodo->idControlCaja, 1);
    QCOMPARE(periodo->motivo, QStringLiteral("Apertura de Caja"));
    QCOMPARE(periodo->fecha, QDate(2026, 1, 2));
    QCOMPARE(periodo->enCaja, 50.0);
}

// A write that fails half-way leaves nothing behind.
void TestAlmacenCaja::fallaSinEscribirNada() {
    Entorno e;
    BaseDatos bd(e.rutaBase());
    // abrir writes to both tables, so without this one it cannot finish; the count of 0 below
    // shows that the movement does not survive on its own.
    bd.ejecutar(QStringLiteral("DROP TABLE AperturaCierreCaja"));
    QVERIFY_THROWS_EXCEPTION(
        ErrorPlatora,
        caja::abrir(bd, std::nullopt, mov(10, caja::kMotivoApertura), 10, QDate(2026, 1, 2)));
    QCOMPARE(filas(bd, QStringLiteral("SELECT count(*) FROM ControlCaja")), QStringList{"0"});
}

QTEST_MAIN(TestAlmacenCaja)
#include "test_almacencaja.moc"
