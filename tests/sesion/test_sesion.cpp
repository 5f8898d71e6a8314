/*
 * Checks the state a till keeps while it serves: the table and order in progress, the kind of
 * order, discounts, the last change given and the signals that announce changes. Spies count the
 * signals, because a setter must stay silent when it is given the value already held. Billed
 * discounts are kept by order number, apart from the pending one, and charging an order spends its
 * own. reiniciar() takes everything back to the resting values, where a second call has nothing
 * left to announce.
 */
#include "nucleo/sesion/sesion.h"

#include <QSignalSpy>
#include <QtTest>

using namespace platora;

class TestSesion : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void senalSoloAlCambiar_data();
    void senalSoloAlCambiar();
    void tipoYMesaElegida();
    void descuentos();
    void cobroYMesas();
    void reiniciar();
};

// Each setter, given a new value and then the same one again: its signal
// fires once, the others not at all.
void TestSesion::senalSoloAlCambiar_data() {
    QTest::addColumn<QString>("que");
    QTest::addColumn<bool>("pedido"); // pedidoCambiado expected, else totalCambiado
    QTest::newRow("pedido") << QStringLiteral("pedido") << true;
    QTest::newRow("mesa") << QStringLiteral("mesa") << true;
    // Table and order change in a single call, which has to fire one signal and not one for each
    // value.
    QTest::newRow("mesa y pedido") << QStringLiteral("ambos") << true;
    QTest::newRow("comensales") << QStringLiteral("comensales") << true;
    QTest::newRow("total") << QStringLiteral("total") << false;
}

void TestSesion::senalSoloAlCambiar() {
    QFETCH(QString, que);
    QFETCH(bool, pedido);
    Sesion s;
    QSignalSpy pedidos(&s, &Sesion::pedidoCambiado);
    QSignalSpy totales(&s, &Sesion::totalCambiado);
    // The values are fixed, so the second call repeats the first exactly; only the first moves the
    // session from its resting state.
    const auto poner = [&] {
        if (que == QStringLiteral("pedido"))
            s.ponerPedido(12);
        else if (que == QStringLiteral("mesa"))
            s.ponerMesa(4);
        else if (que == QStringLiteral("ambos"))
            s.ponerMesaEnCurso(4, 12);
        else if (que == QStringLiteral("comensales"))
            s.ponerComensales(3);
        else
            s.ponerTotal(36.5);
    };
    poner();
    poner();
    QCOMPARE(pedidos.count(), pedido ? 1 : 0);
    QCOMPARE(totales.count(), pedido ? 0 : 1);
    // Guarded because the other rows have no emission of totalCambiado to look into.
    if (!pedido)
        QCOMPARE(totales.first().first().toDouble(), 36.5);
    const RegistroCobro& r = s.mesaEnCurso();
    // -1 means no order or no table. Setting the table alone must leave the order at -1, and
    // setting the guests or the total leaves both there.
    QCOMPARE(r.IDPedido,
             que == QStringLiteral("pedido") || que == QStringLiteral("ambos") ? 12 : -1);
    QCOMPARE(r.NumMesa, que == QStringLiteral("mesa") || que == QStringLiteral("ambos") ? 4 : -1);
}

void TestSesion::tipoYMesaElegida() {
    Sesion s;
    QSignalSpy tipos(&s, &Sesion::tipoPedidoCambiado);
    QSignalSpy elegidas(&s, &Sesion::mesaSeleccionadaCambiada);
    // These are the values a new session already holds, so setting them is no change.
    s.ponerTipoPedido(TipoPedido::Ninguno);
    s.ponerMesaSeleccionada(false);
    QCOMPARE(tipos.count(), 0);
    QCOMPARE(elegidas.count(), 0);
    s.ponerTipoPedido(TipoPedido::Mesa);
    s.ponerTipoPedido(TipoPedido::Mesa);
    s.ponerMesaSeleccionada(true);
    s.ponerMesaSeleccionada(true);
    QCOMPARE(tipos.count(), 1);
    QCOMPARE(tipos.first().first().value<TipoPedido>(), TipoPedido::Mesa);
    QCOMPARE(elegidas.count(), 1);
    QCOMPARE(elegidas.first().first().toBool(), true);
    // Forgetting the table leaves its kind and choice to their own setters.
    s.olvidarMesa();
    QCOMPARE(s.tipoPedido(), TipoPedido::Mesa);
    QVERIFY(s.mesaSeleccionada());
}

// The pending discount is the next bill's; a billed discount belongs to its
// order alone until that order is charged.
void TestSesion::descuentos() {
    Sesion s;
    s.ponerPorcentajeDescuento(10);
    s.ponerDescuentoFacturado(7, 10);
    // A second order gets another percentage, to show that neither the first order's nor the
    // pending 10 is overwritten.
    s.ponerDescuentoFacturado(8, 25);
    QCOMPARE(s.porcentajeDescuento(), quint8(10));
    QCOMPARE(s.descuentoFacturado(7), quint8(10));
    QCOMPARE(s.descuentoFacturado(8), quint8(25));
    // An order without a billed discount reads as 0, the same as one set to 0 or forgotten below.
    QCOMPARE(s.descuentoFacturado(9), quint8(0));
    // A bill printed again without discount leaves nothing for its charge.
    s.ponerDescuentoFacturado(8, 0);
    QCOMPARE(s.descuentoFacturado(8), quint8(0));
    s.olvidarDescuentoFacturado(7);
    QCOMPARE(s.descuentoFacturado(7), quint8(0));
    s.ponerUltimoCambio(Importe::deDoble(3.5));
    QCOMPARE(s.ultimoCambio(), Importe::deDoble(3.5));
}

void TestSesion::cobroYMesas() {
    Sesion s;
    QSignalSpy cobros(&s, &Sesion::cobrado);
    QSignalSpy mesas(&s, &Sesion::mesasCambiadas);
    s.ponerDescuentoFacturado(7, 10);
    s.ponerDescuentoFacturado(8, 20);
    s.anotarCobro(7);
    QCOMPARE(cobros.count(), 1);
    QCOMPARE(cobros.first().first().toInt(), 7);
    // The charged order's billed discount is spent; another order keeps its own.
    QCOMPARE(s.descuentoFacturado(7), quint8(0));
    QCOMPARE(s.descuentoFacturado(8), quint8(20));
    // Noting a charge does not announce the tables; whoever changes them has to call
    // anunciarMesasCambiadas() as well.
    QCOMPARE(mesas.count(), 0);
    s.anunciarMesasCambiadas();
    QCOMPARE(mesas.count(), 1);
}

void TestSesion::reiniciar() {
    Sesion s;
    s.ponerMesaEnCurso(5, 40);
    s.ponerComensales(4);
    s.ponerTotal(36.5);
    s.ponerTipoPedido(TipoPedido::Calle);
    s.ponerMesaSeleccionada(true);
    s.ponerPorcentajeDescuento(15);
    s.ponerUltimoCambio(Importe::deDoble(2.5));
    s.ponerDescuentoFacturado(40, 15);
    // The spies come after the setters, so only what reiniciar() fires is counted. Every value was
    // moved from rest first; one left there would prove nothing.
    QSignalSpy pedidos(&s, &Sesion::pedidoCambiado);
    QSignalSpy totales(&s, &Sesion::totalCambiado);
    QSignalSpy tipos(&s, &Sesion::tipoPedidoCambiado);
    QSignalSpy elegidas(&s, &Sesion::mesaSeleccionadaCambiada);
    s.reiniciar();
    QCOMPARE(s.mesaEnCurso().NumMesa, -1);
    QCOMPARE(s.mesaEnCurso().IDPedido, -1);
    QCOMPARE(s.mesaEnCurso().Comensales, quint8(0));
    QCOMPARE(s.mesaEnCurso().Total, 0.0);
    QCOMPARE(s.tipoPedido(), TipoPedido::Ninguno);
    QVERIFY(!s.mesaSeleccionada());
    QCOMPARE(s.porcentajeDescuento(), quint8(0));
    QCOMPARE(s.ultimoCambio(), Importe());
    QCOMPARE(s.descuentoFacturado(40), quint8(0));
    // Table, order and guests all go back, yet they share one signal, fired once.
    QCOMPARE(pedidos.count(), 1);
    QCOMPARE(totales.count(), 1);
    QCOMPARE(tipos.count(), 1);
    QCOMPARE(elegidas.count(), 1);
    // Already at rest: nothing fires.
    s.reiniciar();
    // The four are those of the first call, one from each signal, so the second added none.
    QCOMPARE(pedidos.count() + totales.count() + tipos.count() + elegidas.count(), 4);
}

// Only values and signals are tested, so an application without a graphical interface is enough.
QTEST_GUILESS_MAIN(TestSesion)
#include "test_sesion.moc"
