/*
 * Drives the till's opening check and the drawer button through a real main window over a test
 * database. Each case queues the answers a cashier would give, calls CompruebaApertura or clicks
 * cmdAbrirCajon, and then compares the dialogs shown with the rows written. An opening leaves two
 * linked rows, a movement in ControlCaja and a record in AperturaCierreCaja, so most cases look at
 * both tables. The answers are used up in the order queued, which is why they must be in place
 * before the call that asks for them.
 */
#include "app/ventanaprincipal.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/globales.h"
#include "nucleo/printing/ayudas.h"
#include "nucleo/store/basedatos.h"
#include "support/entorno.h"
#include "support/superficiegrabadora.h"
#include "ventanas/cash/caja.h"
#include "ventanas/ui/pestanagestion.h"

#include <QtTest>

using namespace platora;
using platora::prueba::Entorno;
using platora::prueba::SuperficieGrabadora;

namespace {

// One ControlCaja row. It is filled by position, so the fields, the SELECT list and the value()
// indexes in movimientos must keep the same order. In these tests cerrada is 0 for a movement of
// the open period and -1 for a closed one, and pedido is -1 for movements that belong to no order.
struct Movimiento {
    qint64 id;
    int pedido;
    double total, entregado, cambio;
    QString motivo;
    int formaPago, cerrada;
};

// Reads the whole table, oldest first. The tests rely on that order: m[0] is the movement that was
// there before the action and m[1] the one it added.
QList<Movimiento> movimientos(BaseDatos& bd) {
    QList<Movimiento> lista;
    QSqlQuery q = bd.ejecutar(QStringLiteral(
        "SELECT IDControlCaja, IDPedido, Total, Entregado, Cambio, Motivo, IDFormaPago, Cerrada "
        "FROM ControlCaja ORDER BY IDControlCaja"));
    // A fresh query stands before its first row, so next() both moves to a row and tells whether
    // there is one; an empty table gives an empty list.
    while (q.next())
        lista << Movimiento{q.value(0).toLongLong(), q.value(1).toInt(),    q.value(2).toDouble(),
                            q.value(3).toDouble(),   q.value(4).toDouble(), q.value(5).toString(),
                            q.value(6).toInt(),      q.value(7).toInt()};
    return lista;
}

// Counts opening and closing records alike, whether open or closed. A count(*) without grouping
// gives one row even for an empty table, so the result of next() needs no check.
int aperturas(BaseDatos& bd) {
    QSqlQuery q = bd.ejecutar(QStringLiteral("SELECT count(*) FROM AperturaCierreCaja"));
    q.next();
    return q.value(0).toInt();
}

// The state a day close leaves: its movement (closed) and a closed record.
void cerrarCaja(BaseDatos& bd, double enCaja) {
    // The movement goes in first because the record below stores its id. Its Total of 300 differs
    // on purpose from the 150 the tests pass as enCaja: a reopening that offered the movement's
    // total instead of EnCaja would ask about 300 and fail.
    const qint64 id = bd.insertar(QStringLiteral("ControlCaja"),
                                  {{QStringLiteral("IDPedido"), -1},
                                   {QStringLiteral("Total"), 300},
                                   {QStringLiteral("Motivo"), QStringLiteral("Cierre de Caja.")},
                                   {QStringLiteral("Cerrada"), -1}});
    // Cerrado = -1 makes this the closed period the next check finds, and EnCaja is the amount it
    // asks the cashier to confirm.
    bd.insertar(QStringLiteral("AperturaCierreCaja"),
                {{QStringLiteral("Fecha"), QStringLiteral("2026-12-14")},
                 {QStringLiteral("EnCaja"), enCaja},
                 {QStringLiteral("IDControlCaja"), id},
                 {QStringLiteral("Cerrado"), -1}});
}

// A main window pointed at the test's database, without the start-up steps.
struct Puesto {
    // Declared before ventana because members are built in declaration order and the window is
    // constructed from it.
    Globales globales;
    VentanaPrincipal ventana{globales};
    // The path goes both into the globals and to the window's data sources. bd() dereferences the
    // pointer held there, so it may be used only once apuntar has run.
    explicit Puesto(const QString& ruta) {
        globales.RutaBaseDatos = ruta;
        ventana.fuentes().apuntar(ruta);
    }
    // The window's own database object, so the checks read through the same one the code under
    // test writes with.
    BaseDatos& bd() { return *ventana.fuentes().bd; }
};

} // namespace

// Qt Test runs each private slot as a case and feeds a slot from the one with the same name plus
// _data. Every case builds its own Entorno and Puesto, so no case depends on rows left by another.
class TestCaja : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void primeraApertura();
    void primeraAperturaAbandonada();
    void primeraAperturaQueNoSeEscribe();
    void reapertura_data();
    void reapertura();
    void rechazarAbrir();
    void abiertaNoPregunta();
    void cajonAbre_data();
    void cajonAbre();
    void cajonConCajaCerradaYRechazada();
    void cajonConCantidadAbandonada();
};

// With no record at all, the check announces a first opening, asks for the amount and writes both
// rows.
void TestCaja::primeraApertura() {
    Entorno e;
    Puesto p(e.rutaBase());
    e.dialogos().responder(Respuesta::Aceptar);
    e.dialogos().escribir(QStringLiteral("150"));
    QVERIFY(p.ventana.caja().CompruebaApertura());
    // mensajes() holds message boxes only, while mostrados() also holds the prompts. That is why
    // one message is expected here although the amount prompt is entry 1 of what was shown.
    QCOMPARE(e.dialogos().mensajes(),
             QStringList{QStringLiteral("Hay que abrir la caja por primera vez.")});
    QCOMPARE(e.dialogos().mostrados()[1].texto, QStringLiteral("¿Cuánto dinero hay en caja?"));
    QCOMPARE(e.dialogos().mostrados()[1].inicial, QStringLiteral("0"));
    const auto m = movimientos(p.bd());
    QCOMPARE(m.size(), 1);
    QCOMPARE(m[0].total, 150.0);
    QCOMPARE(m[0].motivo, QStringLiteral("Apertura de Caja"));
    QCOMPARE(m[0].pedido, -1);
    QCOMPARE(m[0].formaPago, 1);
    QCOMPARE(m[0].cerrada, 0);
    // The record must carry the same amount as the movement, point to it by id, be open (0) and
    // bear today's date as ISO text.
    QSqlQuery q = p.bd().ejecutar(
        QStringLiteral("SELECT EnCaja, IDControlCaja, Cerrado, Fecha FROM AperturaCierreCaja"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toDouble(), 150.0);
    QCOMPARE(q.value(1).toLongLong(), m[0].id);
    QCOMPARE(q.value(2).toInt(), 0);
    QCOMPARE(q.value(3).toString(), QDate::currentDate().toString(Qt::ISODate));
    // Now open: the next check asks nothing.
    e.dialogos().limpiar();
    // The record of dialogs was emptied just before, so an empty list here speaks for this second
    // call alone.
    QVERIFY(p.ventana.caja().CompruebaApertura());
    QVERIFY(e.dialogos().mostrados().isEmpty());
}

// Three tries on one database. The first two write nothing, so each following call starts again
// from the first-opening message and needs its own Aceptar.
void TestCaja::primeraAperturaAbandonada() {
    Entorno e;
    Puesto p(e.rutaBase());
    // With this setting on, the amount is asked through the on-screen keyboard, whose question is
    // worded a little differently from the plain prompt in primeraApertura.
    ajustes::guardarBooleano(QStringLiteral("Version"), QStringLiteral("Dactil"), true);
    e.dialogos().responder(Respuesta::Aceptar);
    e.dialogos().cancelar(); // keyboard closed with its close box
    QVERIFY(!p.ventana.caja().CompruebaApertura());
    QCOMPARE(e.dialogos().mostrados()[1].tipo, prueba::DialogosGuion::Tipo::Teclado);
    QCOMPARE(e.dialogos().mostrados()[1].texto, QStringLiteral("¿Cuánto dinero hay en la caja?"));
    QCOMPARE(movimientos(p.bd()).size(), 0);
    QCOMPARE(aperturas(p.bd()), 0);
    e.dialogos().responder(Respuesta::Aceptar);
    // Words are refused with a message and the check returns false; no amount is guessed and no
    // record appears.
    e.dialogos().escribir(QStringLiteral("doce"));
    QVERIFY(!p.ventana.caja().CompruebaApertura());
    QCOMPARE(e.dialogos().mensajes().last(),
             QStringLiteral(
                 "La cantidad de dinero no es válida: escriba un número entre 0 y 999999999,99."));
    QCOMPARE(aperturas(p.bd()), 0);
    // The first count keeps its cents, written with a comma too.
    e.dialogos().responder(Respuesta::Aceptar);
    e.dialogos().escribir(QStringLiteral("150,25"));
    QVERIFY(p.ventana.caja().CompruebaApertura());
    QCOMPARE(movimientos(p.bd()).value(0).total, 150.25);
}

// The insert into AperturaCierreCaja is made to fail after a valid amount. No movement may remain
// either: the two rows are written together or not at all, since a lone movement would count money
// for a period that was never opened.
void TestCaja::primeraAperturaQueNoSeEscribe() {
    Entorno e;
    Puesto p(e.rutaBase());
    prueba::fallarAlInsertar(p.bd(), QStringLiteral("AperturaCierreCaja"),
                             QStringLiteral("disco lleno"));
    e.dialogos().responder(Respuesta::Aceptar);
    e.dialogos().escribir(QStringLiteral("150"));
    QVERIFY(!p.ventana.caja().CompruebaApertura());
    // Only the end of the report is compared, which leaves the text before the routine code free.
    QVERIFY(e.dialogos().mensajes().last().endsWith(QStringLiteral("Código de rutina: 97")));
    QCOMPARE(movimientos(p.bd()).size(), 0);
    QCOMPARE(aperturas(p.bd()), 0);
}

// contado is typed only when correcto is false. Then total is the count, entregado the 150 left by
// the close, and cambio the count minus 150: 140 - 150 = -10, or 160.5 - 150 = 10.5. Answering
// "yes" keeps 150 as the total but leaves entregado and cambio at 0.
void TestCaja::reapertura_data() {
    QTest::addColumn<bool>("correcto");
    QTest::addColumn<QString>("contado");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("entregado");
    QTest::addColumn<double>("cambio");
    QTest::addColumn<QString>("motivo");
    QTest::addColumn<QString>("aviso");
    QTest::newRow("sí") << true << QString() << 150.0 << 0.0 << 0.0 << "Apertura de Caja"
                        << QString();
    // Less, equal and more than the close left; a count keeps its cents.
    QTest::newRow("menos") << false << "140" << 140.0 << 150.0 << -10.0
                           << "Apertura de Caja. ¡HABÍA MENOS!"
                           << "¡ATENCIÓN! Hay menos dinero que en el cirre anterior.";
    // Typing the very amount of the close gives no warning and the plain reason, yet entregado is
    // 150 and not 0, because a count was made.
    QTest::newRow("igual: apertura normal")
        << false << "150" << 150.0 << 150.0 << 0.0 << "Apertura de Caja" << QString();
    QTest::newRow("más, con céntimos")
        << false << "160.5" << 160.5 << 150.0 << 10.5 << "Apertura de Caja. ¡HABÍA MÁS!"
        << "¡ATENCIÓN! Hay más dinero que en el cirre anterior.";
    QTest::newRow("menos, con coma decimal")
        << false << "140,75" << 140.75 << 150.0 << -9.25 << "Apertura de Caja. ¡HABÍA MENOS!"
        << "¡ATENCIÓN! Hay menos dinero que en el cirre anterior.";
    // 40000 lies above 32767, the largest signed 16-bit value; the difference, 40000 - 150 =
    // 39850, does too.
    QTest::newRow("más de lo que cabía en un entero")
        << false << "40000" << 40000.0 << 150.0 << 39850.0 << "Apertura de Caja. ¡HABÍA MÁS!"
        << "¡ATENCIÓN! Hay más dinero que en el cirre anterior.";
}

// Starts from a closed till holding 150 and runs one row: two questions, a count if the amount was
// disputed, and the opening.
void TestCaja::reapertura() {
    QFETCH(bool, correcto);
    QFETCH(QString, contado);
    QFETCH(double, total);
    QFETCH(double, entregado);
    QFETCH(double, cambio);
    QFETCH(QString, motivo);
    QFETCH(QString, aviso);
    Entorno e;
    Puesto p(e.rutaBase());
    cerrarCaja(p.bd(), 150);
    e.dialogos().responder(Respuesta::Si); // Caja cerrada. ¿Desea abrir caja?
    // "No" to the amount is what brings up the count, so the typed answer is queued in that case
    // alone; queued after a "yes" it would be left over.
    e.dialogos().responder(correcto ? Respuesta::Si : Respuesta::No);
    if (!correcto)
        e.dialogos().escribir(contado);
    QVERIFY(p.ventana.caja().CompruebaApertura());
    // The order matters: both questions, then the warning if the count differs, then the
    // confirmation. The count prompt is not a message and so is missing from this list.
    QStringList esperados{QStringLiteral("Caja cerrada. ¿Desea abrir caja?"),
                          QStringLiteral("En Caja hay 150 ¿es correcto?")};
    if (!aviso.isEmpty())
        esperados << aviso;
    esperados << QStringLiteral("La caja ha sido abierta.");
    QCOMPARE(e.dialogos().mensajes(), esperados);
    const auto m = movimientos(p.bd());
    // The close's movement stays first and still closed; the opening is added after it as a new
    // row.
    QCOMPARE(m.size(), 2);
    QCOMPARE(m[0].cerrada, -1);
    QCOMPARE(m[1].total, total);
    QCOMPARE(m[1].entregado, entregado);
    QCOMPARE(m[1].cambio, cambio);
    QCOMPARE(m[1].motivo, motivo);
    QCOMPARE(m[1].pedido, -1);
    QCOMPARE(m[1].formaPago, 1);
    QCOMPARE(aperturas(p.bd()), 2);
    // Two records exist now, and the highest rowid is the one just added. It must be open, hold
    // the counted total and point to the new movement.
    QSqlQuery q = p.bd().ejecutar(QStringLiteral("SELECT EnCaja, IDControlCaja, Cerrado FROM "
                                                 "AperturaCierreCaja ORDER BY rowid DESC LIMIT 1"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toDouble(), total);
    QCOMPARE(q.value(1).toLongLong(), m[1].id);
    QCOMPARE(q.value(2).toInt(), 0);
}

// First the cashier declines to open, then opens but gives no usable amount. Neither path may add
// a row to what cerrarCaja left.
void TestCaja::rechazarAbrir() {
    Entorno e;
    Puesto p(e.rutaBase());
    cerrarCaja(p.bd(), 150);
    e.dialogos().responder(Respuesta::No);
    // Enabled by hand so that finding it disabled afterwards shows the refusal switched it off,
    // not that it was never on.
    p.ventana.pestanaGestion()->cmdEntrarMesa->setEnabled(true);
    QVERIFY(!p.ventana.caja().CompruebaApertura());
    QCOMPARE(e.dialogos().mensajes().last(),
             QStringLiteral("No puede entrar mesas hasta que no habra caja"));
    QCOMPARE(e.dialogos().mostrados().last().icono, Icono::Critico);
    QVERIFY(!p.ventana.pestanaGestion()->cmdNuevo->isEnabled());
    QVERIFY(!p.ventana.pestanaGestion()->cmdEntrarMesa->isEnabled());
    QCOMPARE(movimientos(p.bd()).size(), 1);
    // Abandoning the counted amount writes nothing and is reported with the
    // opening's code; an amount the till cannot hold is refused with a
    // message, and nothing is written either.
    const QString noValido = QStringLiteral(
        "La cantidad de dinero no es válida: escriba un número entre 0 y 999999999,99.");
    // The entry without text is played as closing the prompt. The others miss the accepted range
    // on each side, 1000000000 just above 999999999,99 and -5 below 0, or are no number at all.
    for (const QString& respuesta : {QString(), QStringLiteral("1000000000"), QStringLiteral("-5"),
                                     QStringLiteral("ciento cuarenta")}) {
        // Emptied on each round so that last() can only return a message of this round.
        e.dialogos().limpiar();
        e.dialogos().responder(Respuesta::Si);
        e.dialogos().responder(Respuesta::No);
        if (respuesta.isEmpty())
            e.dialogos().cancelar();
        else
            e.dialogos().escribir(respuesta);
        QVERIFY(!p.ventana.caja().CompruebaApertura());
        if (respuesta.isEmpty())
            QVERIFY(
                e.dialogos().mensajes().last().endsWith(QStringLiteral("Código de rutina: 97")));
        else
            QCOMPARE(e.dialogos().mensajes().last(), noValido);
        // Still just the close's movement and record. The till therefore stays closed, and the
        // next round meets the same two questions.
        QCOMPARE(movimientos(p.bd()).size(), 1);
        QCOMPARE(aperturas(p.bd()), 1);
    }
}

// The box is opened in the database before the window exists, so the check has to learn it from
// the stored rows; it passes without a single dialog.
void TestCaja::abiertaNoPregunta() {
    Entorno e;
    e.abrirCaja(80);
    Puesto p(e.rutaBase());
    QVERIFY(p.ventana.caja().CompruebaApertura());
    QVERIFY(e.dialogos().mostrados().isEmpty());
}

void TestCaja::cajonAbre_data() {
    QTest::addColumn<bool>("impresoraDelSistema");
    QTest::newRow("PDF") << false;
    QTest::newRow("impresora de tiques") << true;
}

// Clicking the button on an open till asks for a reason and an amount, books them as a movement
// and then sends the opening pulse by the route the printer allows.
void TestCaja::cajonAbre() {
    QFETCH(bool, impresoraDelSistema);
    Entorno e;
    e.abrirCaja();
    SuperficieGrabadora impresoras(impresoraDelSistema ? QStringList{QStringLiteral("Tiques")}
                                                       : QStringList{},
                                   impresoraDelSistema ? QStringLiteral("Tiques") : QString());
    Puesto p(e.rutaBase());
    // Filled in first so that the empty field after the click shows that the button cleared it.
    p.ventana.pestanaGestion()->txtNumMesa->setText(QStringLiteral("4"));
    e.dialogos().escribir(QStringLiteral("Cambio para el repartidor"));
    e.dialogos().escribir(QStringLiteral("20.5"));
    p.ventana.pestanaGestion()->cmdAbrirCajon->click();
    QCOMPARE(e.dialogos().mostrados()[0].texto, QStringLiteral("¿Motivo de la apertura?"));
    QCOMPARE(e.dialogos().mostrados()[0].inicial, QStringLiteral("Abierto Cajón"));
    QCOMPARE(e.dialogos().mostrados()[1].texto, QStringLiteral("¿Cantidad?"));
    QCOMPARE(e.dialogos().mostrados()[1].inicial, QStringLiteral("0"));
    QVERIFY(p.ventana.pestanaGestion()->txtNumMesa->text().isEmpty());
    // Movement 0 comes from abrirCaja and movement 1 from the button; its amount was typed with a
    // decimal point, 20.5.
    const auto m = movimientos(p.bd());
    QCOMPARE(m.size(), 2);
    QCOMPARE(m[1].motivo, QStringLiteral("Cambio para el repartidor"));
    QCOMPARE(m[1].total, 20.5);
    QCOMPARE(m[1].pedido, -1);
    QCOMPARE(m[1].formaPago, 1);
    // With a system printer the pulse goes out as raw bytes to that printer. Without one it
    // becomes an ordinary print job, recognised here by its text.
    if (impresoraDelSistema) {
        QCOMPARE(impresoras.envios().size(), 1);
        QCOMPARE(impresoras.envios()[0].datos, kPulsoCajon);
        QCOMPARE(impresoras.envios()[0].impresora, QStringLiteral("Tiques"));
    } else {
        QCOMPARE(impresoras.trabajos().size(), 1);
        QVERIFY(prueba::buscarTexto(impresoras.ultimo(), QStringLiteral("B")));
    }
    QVERIFY(e.dialogos().fallos().isEmpty());
}

// On a closed till the button first goes through the opening question. "No" ends it there: nothing
// is booked, and both output routes, jobs and raw sends, stay empty.
void TestCaja::cajonConCajaCerradaYRechazada() {
    Entorno e;
    SuperficieGrabadora impresoras;
    Puesto p(e.rutaBase());
    cerrarCaja(p.bd(), 150);
    e.dialogos().responder(Respuesta::No);
    p.ventana.pestanaGestion()->cmdAbrirCajon->click();
    QCOMPARE(movimientos(p.bd()).size(), 1);
    QVERIFY(impresoras.trabajos().isEmpty());
    QVERIFY(impresoras.envios().isEmpty());
}

// Giving the reason is not enough: if the amount is abandoned, no movement is added to the one
// from abrirCaja and the drawer gets no print job.
void TestCaja::cajonConCantidadAbandonada() {
    Entorno e;
    e.abrirCaja();
    SuperficieGrabadora impresoras;
    Puesto p(e.rutaBase());
    e.dialogos().escribir(QStringLiteral("Abierto Cajón"));
    e.dialogos().cancelar();
    p.ventana.pestanaGestion()->cmdAbrirCajon->click();
    QCOMPARE(e.dialogos().mensajes(), QStringList());
    QCOMPARE(movimientos(p.bd()).size(), 1);
    QVERIFY(impresoras.trabajos().isEmpty());
    // A non-numeric amount is asked again; given up then, nothing either.
    e.dialogos().escribir(QStringLiteral("Abierto Cajón"));
    // The list of messages was not emptied between the two clicks, so the single message expected
    // below also confirms that the first, cancelled click showed none.
    e.dialogos().escribir(QStringLiteral("veinte"));
    e.dialogos().cancelar();
    p.ventana.pestanaGestion()->cmdAbrirCajon->click();
    QCOMPARE(e.dialogos().mensajes(), QStringList{"Debe de introducir números."});
    QCOMPARE(movimientos(p.bd()).size(), 1);
    QVERIFY(impresoras.trabajos().isEmpty());
}

// Because the test class with Q_OBJECT is declared in a .cpp file, its generated .moc has to be
// included here, after the class.
QTEST_MAIN(TestCaja)
#include "test_caja.moc"
