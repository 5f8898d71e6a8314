/*
 * Checks the map of restaurant tables, from the arithmetic that places its pictures to the states
 * they show in a running main window. The window tests share one pattern: a PuestoMesas is made,
 * the database and the VistaGrafica setting are prepared, and only then iniciar starts the window.
 * After that they change orders through the window or directly in the database, and read the map
 * back, mostly as "number:state" strings. Two tests need no window: the layout test compares twip
 * coordinates and the drawing test compares images.
 */
#include "nucleo/billing/almacencobros.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/claves.h"
#include "nucleo/tables/almacenmesas.h"
#include "puestomesas.h"
#include "ventanas/tables/mapamesas.h"
#include "ventanas/tables/pestanamesas.h"
#include "ventanas/ui/rejilla.h"

#include <QLabel>
#include <QToolButton>
#include <QtTest>

using namespace platora;
using platora::prueba::filasBD;
using platora::prueba::PuestoMesas;

namespace {

// The pictures of the shown positions, "número:estado".
QStringList mapa(VentanaPrincipal* v) {
    QStringList r;
    for (int k = 1; k <= MapaMesas::kPosiciones; ++k) {
        // isHidden tells whether the picture itself was hidden, while isVisible would also be
        // false when its tab is not the current one. So the list can be read whichever tab is
        // showing.
        if (v->mapaMesas().imgEstado(k)->isHidden())
            continue;
        r << v->mapaMesas().lblNunMesa(k)->text() + u':' +
                 v->mapaMesas().imgEstado(k)->property("estado").toString();
    }
    return r;
}

} // namespace

class TestMapa : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest pairs this slot with disposicion by the _data suffix and runs disposicion once per
    // row. Renaming one without the other breaks the pairing.
    void disposicion_data();
    void disposicion();
    void diezMesas();
    void mesasNumeradasPorSaltos();
    void facturadaYCobrada();
    void quitarYPonerRecuerda();
    void dibujos();
};

void TestMapa::disposicion_data() {
    QTest::addColumn<int>("ancho");
    QTest::addColumn<QList<int>>("izquierdas");
    QTest::addColumn<QList<int>>("alturas");
    QTest::newRow("una fila") << 12000 << QList<int>{100, 1022, 1944, 2866}
                              << QList<int>{300, 300, 300, 300};
    // 1944 passes 3000 − 1500: the next one starts a row 978 twips lower.
    QTest::newRow("tres por fila")
        << 3000 << QList<int>{100, 1022, 1944, 100} << QList<int>{300, 300, 300, 1278};
}

void TestMapa::disposicion() {
    // The fetched name and type must match a column declared in disposicion_data, otherwise the
    // test aborts.
    QFETCH(int, ancho);
    QFETCH(QList<int>, izquierdas);
    QFETCH(QList<int>, alturas);
    // The number of expected left edges also sets how many positions are asked for, so both lists
    // in a row must have the same length.
    const std::vector<PosicionMapa> p = disposicionMapa(static_cast<int>(izquierdas.size()), ancho);
    QList<int> i;
    QList<int> a;
    for (const PosicionMapa& x : p) {
        i << x.izquierda;
        a << x.arriba;
    }
    QCOMPARE(i, izquierdas);
    QCOMPARE(a, alturas);
}

// Tables 1 to 10: ten positions in a row, positions 11 to 80 hidden.
void TestMapa::diezMesas() {
    PuestoMesas s;
    {
        // The inner block ends the life of bd before the window starts, so the first map already
        // reflects these changes.
        BaseDatos bd(s.ruta());
        bd.ejecutar(QStringLiteral("DELETE FROM Mesas WHERE numMesa > 10"));
        mesas::abrirComanda(bd, 2, 2, QDateTime::currentDateTime());
    }
    ajustes::guardarBooleano(claves::VistaGrafica, true);
    QVERIFY(s.iniciar());
    QVERIFY(s.v()->chkModoGrafico->isChecked());
    PestanaMesas* m = s.v()->pestanaMesas();
    QVERIFY(!m->frmVistaGrafica->isHidden());
    QVERIFY(m->grdMesasLibres->isHidden());
    QCOMPARE(mapa(s.v()), (QStringList{"1:Libre", "2:Abierta", "3:Libre", "4:Libre", "5:Libre",
                                       "6:Libre", "7:Libre", "8:Libre", "9:Libre", "10:Libre"}));
    for (int k = 11; k <= MapaMesas::kPosiciones; ++k) {
        QVERIFY(s.v()->mapaMesas().imgEstado(k)->isHidden());
        QVERIFY(!s.v()->mapaMesas().imgEstado(k)->isEnabled());
        QVERIFY(s.v()->mapaMesas().lblNunMesa(k)->isHidden());
    }
    MapaMesas& mm = s.v()->mapaMesas();
    // A tab is laid out once shown.
    s.v()->ControlPedido()->setCurrentIndex(VentanaPrincipal::PestanaMesasAbiertas);
    m->ControlMesas->setCurrentIndex(0);
    // Runs the pending layout events, so that the coordinates below are the final ones.
    QCoreApplication::processEvents();
    for (int k = 1; k <= 3; ++k) {
        // Pictures are 922 twips apart: the third is at 100 + 2 × 922 = 1944, as in the layout
        // test.
        QCOMPARE(mm.imgEstado(k)->x(), twipsAPixeles(100 + (k - 1) * 922));
        QCOMPARE(mm.imgEstado(k)->y(), twipsAPixeles(300));
    }
    // The number sits 150 twips right of and 600 below the corner of its picture, which is at 100,
    // 300.
    QCOMPARE(mm.lblNunMesa(1)->pos(), QPoint(twipsAPixeles(250), twipsAPixeles(900)));
    // Opened from the keyboard, not the map: the map shows it open all the same.
    s.d().escribir(QStringLiteral("5"));
    s.d().escribir(QStringLiteral("2"));
    QTest::keyClick(s.v(), Qt::Key_M, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(s.d().fallos(), QStringList());
    QCOMPARE(mm.estado(5), mesas::EstadoMesa::Abierta);
}

// Tables 2, 4, 6: the second position opens table 4, and its open comanda
// is reopened from it.
void TestMapa::mesasNumeradasPorSaltos() {
    PuestoMesas s;
    {
        BaseDatos bd(s.ruta());
        bd.ejecutar(QStringLiteral("DELETE FROM Mesas WHERE numMesa NOT IN (2, 4, 6)"));
    }
    ajustes::guardarBooleano(claves::VistaGrafica, true);
    QVERIFY(s.iniciar());
    QCOMPARE(mapa(s.v()), (QStringList{"2:Libre", "4:Libre", "6:Libre"}));
    s.d().escribir(QStringLiteral("2"));
    // imgEstado takes a map position, not a table number. Here position 2 is table 4, which is
    // what the order row must show.
    QTest::mouseClick(s.v()->mapaMesas().imgEstado(2), Qt::LeftButton);
    QCOMPARE(s.d().fallos().join(u';'), QString());
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT NumMesa, Comensales FROM Pedidos")),
             QStringList{"4|2"});
    QCOMPARE(s.libre(4), QStringLiteral("0"));
    QCOMPARE(mapa(s.v()), (QStringList{"2:Libre", "4:Abierta", "6:Libre"}));
    // Finish the entry, then the picture reopens the comanda.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(s.v()->ControlPedido()->currentIndex(), int(VentanaPrincipal::PestanaMesasAbiertas));
    // Space presses a tool button that has the focus, so this covers the keyboard way in, where
    // the click above covered the mouse.
    s.v()->mapaMesas().imgEstado(2)->setFocus();
    QTest::keyClick(s.v()->mapaMesas().imgEstado(2), Qt::Key_Space);
    QCOMPARE(s.v()->ControlPedido()->currentIndex(), int(VentanaPrincipal::PestanaComandaTab));
    QCOMPARE(s.v()->sesion().mesaEnCurso().NumMesa, 4);
    QCOMPARE(s.v()->sesion().mesaEnCurso().IDPedido, 1);
}

// Billed turns closed, charged (here by another till) turns free again at
// the next activation; a table moved elsewhere follows as well.
void TestMapa::facturadaYCobrada() {
    PuestoMesas s;
    qint32 pedido = -1;
    {
        BaseDatos bd(s.ruta());
        pedido = *mesas::abrirComanda(bd, 4, 2, QDateTime::currentDateTime());
        mesas::abrirComanda(bd, 5, 2, QDateTime::currentDateTime());
    }
    ajustes::guardarBooleano(claves::VistaGrafica, true);
    QVERIFY(s.iniciar());
    MapaMesas& mm = s.v()->mapaMesas();
    QCOMPARE(mm.estado(4), mesas::EstadoMesa::Abierta);
    {
        BaseDatos bd(s.ruta());
        QVERIFY(cobro::facturar(bd, pedido));
    }
    // Seen on its tab: becoming active again leaves "Ocupadas" off the map.
    s.v()->ControlPedido()->setCurrentIndex(VentanaPrincipal::PestanaMesasAbiertas);
    s.v()->pestanaMesas()->ControlMesas->setCurrentIndex(0);
    // The bill was written through a separate BaseDatos, so the map has to pick it up on
    // activation.
    s.v()->Form_Activate();
    QCOMPARE(mm.estado(4), mesas::EstadoMesa::Cerrada);
    QVERIFY(mm.imgEstado(4)->isVisible());
    QVERIFY(!s.v()->pestanaMesas()->grdPedidosMesas->isVisible());
    {
        BaseDatos bd(s.ruta());
        cobro::Cobro c;
        c.pedido = pedido;
        c.total = 10;
        c.entregado = 10;
        QVERIFY(cobro::cobrar(bd, c));
        // The 2 is the second order opened above, on table 5, and the 6 is the table it goes to.
        // That is why 5 ends free and 6 open.
        QVERIFY(mesas::pasarAMesa(bd, 2, 6));
    }
    s.v()->Form_Activate();
    // mid(3, 3) takes list entries 3 to 5, counted from zero, which are tables 4 to 6.
    QCOMPARE(mapa(s.v()).mid(3, 3), (QStringList{"4:Libre", "5:Libre", "6:Abierta"}));
}

void TestMapa::quitarYPonerRecuerda() {
    PuestoMesas s;
    QVERIFY(s.iniciar());
    PestanaMesas* m = s.v()->pestanaMesas();
    // The test needs the setting to be off at the start, since the first click must turn the map
    // on.
    QVERIFY(m->frmVistaGrafica->isHidden());
    QTest::mouseClick(s.v()->chkModoGrafico, Qt::LeftButton);
    QVERIFY(ajustes::leerBooleano(claves::VistaGrafica));
    QVERIFY(!m->frmVistaGrafica->isHidden());
    QCOMPARE(mapa(s.v()).size(), 12);
    {
        BaseDatos bd(s.ruta());
        // Opened behind the window while the map is showing. Switching the map off and on must
        // read the states afresh for table 1 to appear open.
        mesas::abrirComanda(bd, 1, 2, QDateTime::currentDateTime());
    }
    QTest::mouseClick(s.v()->chkModoGrafico, Qt::LeftButton);
    QVERIFY(!ajustes::leerBooleano(claves::VistaGrafica));
    QVERIFY(m->frmVistaGrafica->isHidden());
    QVERIFY(!m->grdMesasLibres->isHidden());
    QTest::mouseClick(s.v()->chkModoGrafico, Qt::LeftButton);
    // value(0) gives an empty string for an empty list, so a blank map fails the comparison
    // instead of stopping the program.
    QCOMPARE(mapa(s.v()).value(0), QStringLiteral("1:Abierta"));
    // A new start with the setting stored shows the map at once.
    QVERIFY(s.reiniciar());
    QVERIFY(s.v()->chkModoGrafico->isChecked());
    QVERIFY(!s.v()->pestanaMesas()->frmVistaGrafica->isHidden());
}

void TestMapa::dibujos() {
    const QImage libre = MapaMesas::dibujo(mesas::EstadoMesa::Libre).toImage();
    const QImage abierta = MapaMesas::dibujo(mesas::EstadoMesa::Abierta).toImage();
    const QImage cerrada = MapaMesas::dibujo(mesas::EstadoMesa::Cerrada).toImage();
    QCOMPARE(libre.size(), QSize(32, 32));
    // All three pairs are compared because two drawings that both differ from a third could still
    // be equal to each other.
    QVERIFY(libre != abierta && abierta != cerrada && libre != cerrada);
}

// Supplies a main with a QApplication, which the widgets need. The moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestMapa)
#include "test_mapa.moc"
