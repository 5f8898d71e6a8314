/*
 * Tests the saved-query window, its result grid and the commands that look up old orders by
 * clicking and typing as a user would. Each test creates its own Entorno, writes the rows it needs
 * straight into the database, and opens either the query window alone or the whole program through
 * Arranque. Replies to dialogs are queued before the action that raises them, because the action
 * does not return until they are answered. The checks then compare the dialogs shown, the grids,
 * the printed texts and what is left in the database.
 */
#include "app/arranque.h"
#include "app/ventanaprincipal.h"
#include "nucleo/billing/almacencobros.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/claves.h"
#include "nucleo/comun/globales.h"
#include "nucleo/orders/almacencomanda.h"
#include "nucleo/queries/almacenconsultas.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/consultas.h"
#include "nucleo/store/modeloregistros.h"
#include "nucleo/tables/almacenmesas.h"
#include "support/entorno.h"
#include "support/superficiegrabadora.h"
#include "ventanas/orders/pestanacomanda.h"
#include "ventanas/orders/pestanatelefono.h"
#include "ventanas/queries/frmquerylist.h"
#include "ventanas/ui/controles.h"
#include "ventanas/ui/frmdatagrid.h"
#include "ventanas/ui/menuprincipal.h"
#include "ventanas/ui/pestanagestion.h"

#include <QtTest>

using namespace platora;
using platora::prueba::buscarTexto;
using platora::prueba::DialogosGuion;
using platora::prueba::Entorno;
using platora::prueba::SuperficieGrabadora;
using platora::prueba::textos;

namespace {

void configurar() {
    prueba::configurarFacturaPdf(QStringLiteral("-1"));
}

// Opens a read-only connection of its own for each count, so it sees what has been committed and
// not what a window still holds. It expects a query such as count(*), which always gives one row.
int contar(const QString& ruta, const QString& sql) {
    BaseDatos bd(ruta, BaseDatos::Modo::SoloLectura);
    QSqlQuery q = bd.ejecutar(sql);
    q.next();
    return q.value(0).toInt();
}

// The owner's own queries beside the program's eight.
void consultasDelDueno(const QString& ruta) {
    // One query without parameters, one with two and one that deletes, so between them they cover
    // the paths that ejecutar() follows.
    BaseDatos bd(ruta);
    const std::pair<const char*, const char*> filas[] = {
        {"PlatosCaros", "SELECT Nombre, Precio FROM Platos WHERE Precio > 15 ORDER BY Precio"},
        {"PlatosEntre",
         "SELECT Nombre FROM Platos WHERE Precio >= :desde AND Precio <= :hasta ORDER BY IDPlato"},
        {"BorrarBebidas", "DELETE FROM Platos WHERE IDSeccion = :seccion"},
    };
    for (const auto& [nombre, sql] : filas)
        bd.insertar(QStringLiteral("Consultas"),
                    {{QStringLiteral("Nombre"), QString::fromUtf8(nombre)},
                     {QStringLiteral("SQL"), QString::fromUtf8(sql)}});
}

// A telephone order of three lines for customer 600111222.
qint32 pedidoTelefonico(const QString& ruta) {
    BaseDatos bd(ruta);
    bd.insertar(QStringLiteral("Clientes"),
                {{QStringLiteral("TelefonoCasa"), QStringLiteral("600111222")},
                 {QStringLiteral("NombreContacto"), QStringLiteral("Ana Ruiz")},
                 {QStringLiteral("Direccion"), QStringLiteral("C/ Mayor 3")}});
    // An order with NumMesa -1 belongs to no table; descuentoCobrado() marks its telephone order
    // the same way.
    const auto pedido = static_cast<qint32>(
        bd.insertar(QStringLiteral("Pedidos"), {{QStringLiteral("NumMesa"), -1},
                                                {QStringLiteral("TelefonoCasa"), "600111222"},
                                                {QStringLiteral("Total"), 30.6}}));
    // The lines add up to 13 + 8 + 9 = 30, while the order itself was stored with a Total of 30.6.
    // The difference lets pedidoDeCalle() tell which figure the screen shows.
    const std::tuple<int, double, double> lineas[] = {{1, 6.5, 2}, {20, 8, 1}, {60, 1.8, 5}};
    for (const auto& [plato, precio, cantidad] : lineas)
        bd.insertar(QStringLiteral("PedidosDetalle"),
                    {{QStringLiteral("IDPedido"), pedido},
                     {QStringLiteral("IDPlato"), plato},
                     {QStringLiteral("Precio"), precio},
                     {QStringLiteral("Cantidad"), cantidad},
                     {QStringLiteral("SubTotal"), precio * cantidad}});
    return pedido;
}

// Table 5 with two lines (25.30), billed and charged with `cobrado`, the
// amount `descuento` percent off leaves.
qint32 mesaCobrada(const QString& ruta, double cobrado = 25.3, quint8 descuento = 0) {
    // The two lines give 2 * 8.90 + 3 * 2.50 = 25.30. The order is billed before it is charged,
    // and the customer hands over 30, so a charge of 22.77 leaves 7.23 in change. The result of
    // opening the table is dereferenced at once, so table 5 must be available.
    BaseDatos bd(ruta);
    const qint32 pedido = *mesas::abrirComanda(bd, 5, 4, QDateTime::currentDateTime());
    comanda::agregar(bd, pedido, 3, QStringLiteral("Calamares a la romana"), 8.9, 2);
    comanda::agregar(bd, pedido, 62, QStringLiteral("Cerveza"), 2.5, 3);
    cobro::facturar(bd, pedido);
    cobro::cobrar(bd, {pedido, cobrado, 30, 30 - cobrado, 1, descuento});
    return pedido;
}

// The program creates these windows itself and hands out no pointer, so they are found by object
// name among the visible top-level widgets. Returns null when none is open, and one of them when
// several share the name.
QWidget* ventanaAbierta(const QString& nombre) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == nombre && w->isVisible())
            return w;
    return nullptr;
}

// Closes each visible window of that name. A window may refuse close(), and the loop would then
// find it again for ever, so it is hidden as well. Deferred deletions are run by hand because the
// test has not returned to the event loop. Pointers to these windows must not be used afterwards.
void cerrarAbiertas(const QString& nombre) {
    while (QWidget* w = ventanaAbierta(nombre)) {
        w->close();
        w->hide();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

// A slot ending in _data supplies the rows for the slot of the same name. Those that call
// filasPorMotor() repeat their test for each database engine, which arrives in the column "motor".
class TestConsultas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listaSinLasDelPrograma();
    void ejecutar_data();
    void ejecutar();
    void posicionGuardada();
    void historicoDeMesaCobrada_data();
    void historicoDeMesaCobrada();
    void descuentoCobrado_data();
    void descuentoCobrado();
    void historicoSinNumero();
    void pedidoDeCalle_data();
    void pedidoDeCalle();
    void todosLosMandosAbren_data();
    void todosLosMandosAbren();
    void nombreEnOtraLetra_data() { Entorno::filasPorMotor(); }
    void nombreEnOtraLetra();
    void consultaGuardadaDeUnaSentencia_data() { Entorno::filasPorMotor(); }
    void consultaGuardadaDeUnaSentencia();
    void consultaGrandePorPartes_data() { Entorno::filasPorMotor(); }
    void consultaGrandePorPartes();
};

// The demo database has no query of the owner's, so the first window must be empty even though the
// program has queries of its own. A second window is built after the rows are added, and lists
// them in the order they were inserted.
void TestConsultas::listaSinLasDelPrograma() {
    Entorno e(Entorno::Base::Demo);
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    {
        FrmQueryList v(g);
        QVERIFY(v.cargado());
        QCOMPARE(v.lstQueryDefs->count(), 0);
        QVERIFY(!v.cmdExecuteQuery->isEnabled());
    }
    consultasDelDueno(e.rutaBase());
    FrmQueryList v(g);
    QStringList nombres;
    for (int i = 0; i < v.lstQueryDefs->count(); ++i)
        nombres << v.lstQueryDefs->item(i)->text();
    QCOMPARE(nombres, (QStringList{"PlatosCaros", "PlatosEntre", "BorrarBebidas"}));
    // The button depends on the selection: an entry has to be current before a query can be run.
    v.lstQueryDefs->setCurrentRow(0);
    QVERIFY(v.cmdExecuteQuery->isEnabled());
}

// Each row gives the replies to queue, the exact questions they should meet and the state left
// behind. The demo data starts with 6 dishes in section BEB, so 6 means nothing was deleted.
void TestConsultas::ejecutar_data() {
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<QStringList>("respuestas"); // "Si"/"No" answer the confirmation
    QTest::addColumn<QStringList>("preguntas");
    QTest::addColumn<QString>("titulo");    // of the grid window; empty: none opened
    QTest::addColumn<QStringList>("filas"); // column 1 of the grid
    QTest::addColumn<int>("bebidas");       // dishes of section BEB left afterwards

    const QString desde = QStringLiteral("Escriba el valor del parámetro 'desde':");
    const QString hasta = QStringLiteral("Escriba el valor del parámetro 'hasta':");
    const QString seccion = QStringLiteral("Escriba el valor del parámetro 'seccion':");
    const QString aviso = QStringLiteral("La consulta 'BorrarBebidas' modifica los datos. "
                                         "¿Desea ejecutarla?");
    // The grid's title is the first 32 characters of the statement followed by three dots, which
    // here cuts "Platos" to "Plato".
    QTest::newRow("filas") << "PlatosCaros" << QStringList() << QStringList()
                           << "SELECT Nombre, Precio FROM Plato..."
                           << QStringList{"Merluza a la vasca", "Dorada a la sal",
                                          "Entrecot a la plancha"}
                           << 6;
    // Parameters are asked for in the order they appear in the statement, so 12 goes to "desde"
    // and 13 to "hasta".
    QTest::newRow("dos parámetros")
        << "PlatosEntre" << QStringList{"12", "13"} << QStringList{desde, hasta}
        << "SELECT Nombre FROM Platos WHERE ..."
        << QStringList{"Pizza de la casa", "Vino tinto de la casa (botella)"} << 6;
    // An empty reply abandons the run: both questions are asked, but no grid opens and no error is
    // shown.
    QTest::newRow("segundo vacío") << "PlatosEntre" << QStringList{"12", ""}
                                   << QStringList{desde, hasta} << QString() << QStringList() << 6;
    // The value is asked for first and the confirmation comes after it; only "Si" lets the
    // deletion go ahead.
    QTest::newRow("acción confirmada")
        << "BorrarBebidas" << QStringList{"BEB", "Si"} << QStringList{seccion, aviso} << QString()
        << QStringList() << 0;
    QTest::newRow("acción rechazada")
        << "BorrarBebidas" << QStringList{"BEB", "No"} << QStringList{seccion, aviso} << QString()
        << QStringList() << 6;
    // The value is bound: quotes in it are data, never SQL.
    QTest::newRow("valor con comillas")
        << "BorrarBebidas" << QStringList{"x' OR '1'='1", "Si"} << QStringList{seccion, aviso}
        << QString() << QStringList() << 6;
}

void TestConsultas::ejecutar() {
    QFETCH(QString, consulta);
    QFETCH(QStringList, respuestas);
    QFETCH(QStringList, preguntas);
    QFETCH(QString, titulo);
    QFETCH(QStringList, filas);
    QFETCH(int, bebidas);
    Entorno e(Entorno::Base::Demo);
    consultasDelDueno(e.rutaBase());
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    FrmQueryList v(g);
    v.show();
    v.lstQueryDefs->setCurrentItem(v.lstQueryDefs->findItems(consulta, Qt::MatchExactly).value(0));
    // "Si" and "No" are turned into button replies and other words are typed in, so a row cannot
    // use either of them as a parameter value. The replies are used in the order they are queued
    // here.
    for (const QString& r : respuestas) {
        if (r == QStringLiteral("Si"))
            e.dialogos().responder(Respuesta::Si);
        else if (r == QStringLiteral("No"))
            e.dialogos().responder(Respuesta::No);
        else
            e.dialogos().escribir(r);
    }
    QTest::mouseClick(v.cmdExecuteQuery, Qt::LeftButton);
    QStringList mostradas;
    for (const auto& m : e.dialogos().mostrados())
        mostradas << m.texto;
    // The whole sequence is compared, so an extra question fails the row just as a missing one
    // does.
    QCOMPARE(mostradas, preguntas);
    QCOMPARE(e.dialogos().fallos(), QStringList());
    auto* rejilla = qobject_cast<FrmDataGrid*>(ventanaAbierta(QStringLiteral("frmDataGrid")));
    if (titulo.isEmpty()) {
        QVERIFY(!rejilla);
    } else {
        QVERIFY(rejilla);
        // The rows are read in the background; counting them before this wait could find the grid
        // still partly filled.
        QVERIFY(rejilla->esperarLectura());
        QCOMPARE(rejilla->windowTitle(), titulo);
        QStringList columna;
        // Row 0 of the grid holds the headings, so the data starts at row 1.
        for (int r = 1; r < rejilla->grdDataGrid->filas(); ++r)
            columna << rejilla->grdDataGrid->texto(r, 1);
        QCOMPARE(columna, filas);
        QVERIFY(v.isVisible());
        cerrarAbiertas(QStringLiteral("frmDataGrid"));
    }
    // Checked in every row, so a query that only reads, or one that was refused, is also shown to
    // have deleted nothing.
    QCOMPARE(contar(e.rutaBase(), QStringLiteral("SELECT count(*) FROM Platos WHERE "
                                                 "IDSeccion = 'BEB'")),
             bebidas);
}

// Closing the window stores its position, and the next one built opens there.
void TestConsultas::posicionGuardada() {
    Entorno e(Entorno::Base::Demo);
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    {
        FrmQueryList v(g);
        v.show();
        v.move(140, 90);
        QTest::mouseClick(v.cmdClose, Qt::LeftButton);
    }
    QCOMPARE(ajustes::leer(claves::QueryLeft), QStringLiteral("140"));
    QCOMPARE(ajustes::leer(claves::QueryTop), QStringLiteral("90"));
    FrmQueryList otra(g);
    QCOMPARE(otra.pos(), QPoint(140, 90));
    otra.show();
    // A minimized window must not store where it is: after a move to 300, 300 and a reject, the
    // saved left edge is still 140.
    otra.showMinimized();
    otra.move(300, 300);
    otra.reject();
    QCOMPARE(ajustes::leer(claves::QueryLeft), QStringLiteral("140"));
}

// F5 on a charged table order: its lines on the comanda tab and, after
// "Sí", its invoice printed again with its own number and lines.
void TestConsultas::historicoDeMesaCobrada_data() {
    // With 10 percent off, 25.30 * 0.90 = 22.77. The gross total still shows 25.30, and the
    // discount and subtotal lines appear only in that case.
    QTest::addColumn<double>("cobrado");
    QTest::addColumn<int>("descuento");
    QTest::addColumn<QStringList>("totales"); // printed, in order
    QTest::newRow("sin descuento")
        << 25.3 << 0 << QStringList{"Total Bruto .......  25,30", "TOTAL Euros .......  25,30"};
    QTest::newRow("cobrada con el 10%")
        << 22.77 << 10
        << QStringList{"Total Bruto .......  25,30", "Descuento ....... 10%",
                       "SUBTotal Euros .. 22,77", "TOTAL Euros .......  22,77"};
}

// The order is billed and charged in the database before the program starts, so what F5 shows and
// prints can come only from stored data.
void TestConsultas::historicoDeMesaCobrada() {
    QFETCH(double, cobrado);
    QFETCH(int, descuento);
    QFETCH(QStringList, totales);
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    configurar();
    const qint32 pedido = mesaCobrada(e.rutaBase(), cobrado, quint8(descuento));
    SuperficieGrabadora impresora;
    Arranque a;
    // In these tests -1 is the result after which the main window exists and can be used.
    QCOMPARE(a.iniciar(), -1);
    VentanaPrincipal* v = a.ventana();
    // Qt delivers a shortcut such as F5 only to the active window, so the key press has to wait
    // until this one is active.
    QApplication::setActiveWindow(v);
    QVERIFY(QTest::qWaitForWindowActive(v));
    // This discount waits in the session and has nothing to do with the old order. The checks at
    // the end show that the reprint neither applies it nor resets it.
    v->sesion().ponerPorcentajeDescuento(50);
    // Drops whatever dialogs the start may have recorded, so that index 0 below is the first
    // question F5 asks.
    e.dialogos().limpiar();
    e.dialogos().escribir(QString::number(pedido));
    e.dialogos().responder(Respuesta::Si);
    QTest::keyClick(v, Qt::Key_F5);
    QCOMPARE(e.dialogos().fallos(), QStringList());
    QCOMPARE(e.dialogos().mostrados().value(0).texto, QStringLiteral("¿Número Pedido?"));
    QCOMPARE(e.dialogos().mostrados().value(0).inicial, QStringLiteral("0"));
    QCOMPARE(e.dialogos().mostrados().value(1).titulo, QStringLiteral("Histórico Comandas"));
    PestanaComanda* c = v->pestanaComanda();
    QCOMPARE(v->ControlPedido()->currentIndex(), int(VentanaPrincipal::PestanaComandaTab));
    // The heading row plus the two dishes of the order.
    QCOMPARE(c->grdPedido->filas(), 3);
    QCOMPARE(c->grdPedido->texto(1, 1), QStringLiteral("Calamares a la romana"));
    QCOMPARE(c->txtMesaVer->text(), QStringLiteral("5"));
    QCOMPARE(c->txtPedidoVer->text(), QString::number(pedido));
    QCOMPARE(v->pestanaGestion()->txtNumPedido->text(), QString::number(pedido));
    QCOMPARE(impresora.trabajos().size(), 1);
    const QString impreso = textos(impresora.ultimo()).join(u'\n');
    QVERIFY2(impreso.contains(QString::number(pedido)), qPrintable(impreso));
    QVERIFY(buscarTexto(impresora.ultimo(), QStringLiteral("Calamares a la romana")));
    QVERIFY(buscarTexto(impresora.ultimo(), QStringLiteral("Cerveza")));
    // The copy carries what was charged, not the discount waiting for the next bill.
    QStringList impresos;
    // Keeps only the totals block, in printed order. The comparison is case-sensitive, so "Total
    // Bruto" and "TOTAL" are told apart.
    for (const QString& t : textos(impresora.ultimo()))
        if (t.startsWith(QStringLiteral("Total Bruto")) ||
            t.startsWith(QStringLiteral("Descuento")) || t.startsWith(QStringLiteral("SUBTotal")) ||
            t.startsWith(QStringLiteral("TOTAL")))
            impresos << t;
    QCOMPARE(impresos, totales);
    QCOMPARE(v->sesion().porcentajeDescuento(), quint8(50));
    // The table number remains for display, but no order is in progress: -1 stands in place of its
    // number.
    QCOMPARE(v->sesion().mesaEnCurso().IDPedido, -1);
    QCOMPARE(v->sesion().mesaEnCurso().NumMesa, 5);
}

// The percent a charge was made with, read back from the amount it booked.
void TestConsultas::descuentoCobrado_data() {
    QTest::addColumn<bool>("mesa");
    QTest::addColumn<double>("cobrado"); // booked for an order of 25.30; < 0: not charged
    QTest::addColumn<bool>("aparte");    // tax of 10% added when charging
    QTest::addColumn<int>("descuento");
    // A negative amount makes the test skip the ControlCaja row, so there is no charge to work
    // from and the answer is 0.
    QTest::newRow("sin cobrar") << true << -1.0 << false << 0;
    QTest::newRow("sin descuento") << true << 25.3 << false << 0;
    QTest::newRow("10%") << true << 22.77 << false << 10;
    // 25.30 plus 10 percent tax is 27.83, the full amount, so no discount is found.
    QTest::newRow("impuesto aparte, sin descuento") << true << 27.83 << true << 0;
    // 25.30 less 10 percent is 22.77; with the tax added it is 25.047, booked as 25.05. Taken
    // without the tax, that amount would look like a discount of about 1 percent.
    QTest::newRow("impuesto aparte, 10%") << true << 25.05 << true << 10;
    QTest::newRow("100%") << true << 0.0 << false << 100;
    // 20 percent off gives 20.24 and 21 percent gives 19.99, so no whole percent leads to 20.01
    // and the answer is 0 rather than the nearest one.
    QTest::newRow("ningún porcentaje da ese importe") << true << 20.01 << false << 0;
    // A delivered telephone order books its plain total, tax or not.
    QTest::newRow("telefónico") << false << 25.3 << true << 0;
}

void TestConsultas::descuentoCobrado() {
    QFETCH(bool, mesa);
    QFETCH(double, cobrado);
    QFETCH(bool, aparte);
    QFETCH(int, descuento);
    Entorno e(Entorno::Base::Demo);
    BaseDatos bd(e.rutaBase());
    // The order and its charge are written directly as rows, not through the billing functions, so
    // that the booked amount can be any figure, including one that no discount yields.
    const auto pedido = static_cast<qint32>(
        bd.insertar(QStringLiteral("Pedidos"), {{QStringLiteral("NumMesa"), mesa ? 5 : -1},
                                                {QStringLiteral("Mesa"), mesa ? -1 : 0},
                                                {QStringLiteral("TelefonoCasa"), "111111111"},
                                                {QStringLiteral("Total"), 25.3}}));
    // Zero counts as charged: a discount of 100 percent books 0.00, which is not the same as
    // having no charge at all.
    if (cobrado >= 0)
        bd.insertar(QStringLiteral("ControlCaja"),
                    {{QStringLiteral("IDPedido"), pedido},
                     {QStringLiteral("Total"), cobrado},
                     {QStringLiteral("Entregado"), cobrado},
                     {QStringLiteral("Cambio"), 0},
                     {QStringLiteral("Motivo"), QStringLiteral("Cobro pedido %1").arg(pedido)},
                     {QStringLiteral("IDFormaPago"), 1},
                     {QStringLiteral("Cerrada"), 0}});
    // The tax rate is passed as 10 only when tax is added on top, and as 0 otherwise.
    QCOMPARE(int(historico::descuentoCobrado(bd, pedido, aparte, aparte ? 10 : 0)), descuento);
}

// Covers two numbers that lead to no order: 0, which the question offers by default, and 999,
// which does not exist. The first goes through the menu and the second through the button on the
// management tab, so both routes are used.
void TestConsultas::historicoSinNumero() {
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    configurar();
    Arranque a;
    QCOMPARE(a.iniciar(), -1);
    VentanaPrincipal* v = a.ventana();
    e.dialogos().limpiar();
    e.dialogos().escribir(QStringLiteral("0"));
    // Triggering the action directly needs no active window, unlike the tests that press F5 or
    // F12.
    v->menu()->mnuHistorico->trigger();
    QCOMPARE(e.dialogos().mensajes(),
             QStringList{QStringLiteral("Debe conocer el número de pedido.\rGracias.")});
    QCOMPARE(e.dialogos().mostrados().last().titulo, QStringLiteral("Histórico de Comandas"));
    e.dialogos().limpiar();
    e.dialogos().escribir(QStringLiteral("999"));
    QTest::mouseClick(v->pestanaGestion()->cmdHistorico, Qt::LeftButton);
    QCOMPARE(e.dialogos().mensajes(),
             QStringList{QStringLiteral("No se ha encontrado el Número de Pedido 999.")});
}

void TestConsultas::pedidoDeCalle_data() {
    QTest::addColumn<bool>("deMesa");
    QTest::newRow("telefónico") << false;
    QTest::newRow("de mesa") << true;
}

void TestConsultas::pedidoDeCalle() {
    QFETCH(bool, deMesa);
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    configurar();
    // Both orders exist in both rows, so the number typed is the only thing that differs between
    // them.
    const qint32 calle = pedidoTelefonico(e.rutaBase());
    const qint32 mesa = mesaCobrada(e.rutaBase());
    Arranque a;
    QCOMPARE(a.iniciar(), -1);
    VentanaPrincipal* v = a.ventana();
    QApplication::setActiveWindow(v);
    QVERIFY(QTest::qWaitForWindowActive(v));
    PestanaTelefono* t = v->pestanaTelefono();
    PestanaGestion* g = v->pestanaGestion();
    // Whatever was shown before is replaced.
    t->grdPedidoTlf->agregarFila({"9", "Viejo", "1", "1", "1"});
    t->lblTotalEurosTlf->setText(QStringLiteral("99"));
    e.dialogos().limpiar();
    e.dialogos().escribir(QString::number(deMesa ? mesa : calle));
    QTest::keyClick(v, Qt::Key_F12);
    QCOMPARE(e.dialogos().fallos(), QStringList());
    // A table's order is refused with a message that names the table. The grid is still cleared
    // down to its heading row, so the old line is not left behind.
    if (deMesa) {
        QCOMPARE(e.dialogos().mensajes(),
                 QStringList{QStringLiteral("Ese pedido está en la mesa 5 elija otro.")});
        QCOMPARE(t->grdPedidoTlf->filas(), 1);
        QCOMPARE(g->txtTelefonoEncontrado->text(), QString());
        return;
    }
    QCOMPARE(e.dialogos().mensajes(), QStringList());
    QCOMPARE(g->txtTelefonoEncontrado->text(), QStringLiteral("600111222"));
    QCOMPARE(g->txtNombreEncontrado->text(), QStringLiteral("Ana Ruiz"));
    QCOMPARE(g->txtDireccionEncontrado->text(), QStringLiteral("C/ Mayor 3"));
    QStringList filas;
    for (int f = 1; f < t->grdPedidoTlf->filas(); ++f) {
        QStringList celdas;
        for (int c = 0; c < 5; ++c)
            celdas << t->grdPedidoTlf->texto(f, c);
        filas << celdas.join(u'|');
    }
    // The columns are code, name, price, quantity and amount, as in 1.8 * 5 = 9 on the last line.
    // The order lines were stored without a name, so the names shown have to come from the dishes.
    QCOMPARE(filas, (QStringList{"1|Croquetas caseras|6.5|2|13", "20|Pizza margarita|8|1|8",
                                 "60|Agua mineral 1,5 l|1.8|5|9"}));
    // This is the sum of the lines; the stored 30.6 does not appear.
    QCOMPARE(t->lblTotalEurosTlf->text(), QStringLiteral("30"));
}

// Every entry of the menu bar and every button of the management tab is
// enabled and opens its own window, modal or beside the main window as the
// menu table says, or asks its own first question. The tab entries (F2 to
// F4), the exits and the order commands have tests of their own.
void TestConsultas::todosLosMandosAbren_data() {
    QTest::addColumn<QString>("mando");
    QTest::addColumn<QString>("abre"); // window objectName, or the text asked or shown
    // "modal" means the command waits for its window and "no modal" that the window stays open
    // beside the main one. In the other two modes the column "abre" holds the text of a question
    // or a message instead of a window name.
    QTest::addColumn<QString>("modo"); // "modal", "no modal", "pregunta", "mensaje"
    const QString ayuda = QStringLiteral("Imposible mostrar los contenidos de la Ayuda. No hay "
                                         "una Ayuda asociada con este proyecto.");
    // The first column must match the object names letter for letter, unusual spellings included.
    // One window can open in different ways: frmDatosEmpresas and cnfPrograma are modal from the
    // tab's button but not from the menu.
    const std::tuple<const char*, QString, const char*> filas[] = {
        {"mnuReservas", "frmReservas", "modal"},
        {"mnuCompras", "frmCompras", "modal"},
        {"mnuPagos", "frmPagoProveedores", "no modal"},
        {"mnuCierreDia", "frmCierreDia", "modal"},
        {"mnuEmpresa", "frmDatosEmpresas", "no modal"},
        {"mnuPrograma", "cnfPrograma", "no modal"},
        {"mnuOrigenDatos", "vntExplorar", "modal"},
        {"mnuClientes", "frmClientes", "modal"},
        {"mnuSecciones", "frmSecciones", "modal"},
        {"mnuPlatos", "frmPlatos", "modal"},
        {"mnuCategorias", "frmCategoria", "modal"},
        {"mnuIngredientes", "frmIngredientes", "modal"},
        {"mnuRelaciones", "vntRelacionPlatosIngredientes", "modal"},
        {"mnuProveedores", "frmProveedores", "no modal"},
        {"mnuFormasPago", "frmFormaPago", "modal"},
        {"mnuMesas", "frmMesas", "modal"},
        {"mnuPedidoCalle", "¿Número Pedido?", "pregunta"},
        {"mnuComandaMesa", "¿Número Mesa?", "pregunta"},
        {"mnuHistorico", "¿Número Pedido?", "pregunta"},
        {"mnuTotales", "frmQueryList", "no modal"},
        {"mnuStock", "vntStockAlmacen", "modal"},
        {"mnuInformes", "frmInformesVentas", "no modal"},
        {"mnuContenido", ayuda, "mensaje"},
        {"mnuBuscarAyuda", ayuda, "mensaje"},
        {"mnuAcercaDe", "frmAbout", "modal"},
        {"cmdClientes", "frmClientes", "modal"},
        {"cmdSecciones", "frmSecciones", "modal"},
        {"cmdPlatos", "frmPlatos", "modal"},
        {"cmdFormaPago", "frmFormaPago", "modal"},
        {"cmdMesas", "frmMesas", "modal"},
        {"cmdConsultas", "frmQueryList", "no modal"},
        {"cmdPedidoMesa", "¿Número Mesa?", "pregunta"},
        {"cmdConsultaCalle", "¿Número Pedido?", "pregunta"},
        {"cmdHistorico", "¿Número Pedido?", "pregunta"},
        {"cmdCierreDia", "frmCierreDia", "modal"},
        {"cmdLiberarMesa", "frmLiberarMesa", "modal"},
        {"cmdQuitar", "frmQuitaFactura", "modal"},
        {"cmdInformes", "frmInformesVentas", "no modal"},
        {"cmdEmnpresa", "frmDatosEmpresas", "modal"},
        {"cmdImpresos", "cnfPrograma", "modal"},
        {"cmdOrigenDAtos", "vntExplorar", "modal"},
        {"cmdRelacionesPlatosIngredientes", "vntRelacionPlatosIngredientes", "modal"},
    };
    for (const auto& [mando, abre, modo] : filas)
        QTest::newRow(mando) << QString::fromUtf8(mando) << abre << QString::fromUtf8(modo);
}

void TestConsultas::todosLosMandosAbren() {
    QFETCH(QString, mando);
    QFETCH(QString, abre);
    QFETCH(QString, modo);
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    configurar();
    Arranque a;
    QCOMPARE(a.iniciar(), -1);
    VentanaPrincipal* v = a.ventana();
    // No command of the window is left without its behaviour.
    for (QAction* accion : v->menuBar()->findChildren<QAction*>()) {
        // Separators, submenu titles and unnamed actions are not commands, and mnuFinPedido is
        // left out of this check by name.
        if (accion->isSeparator() || accion->menu() || accion->objectName().isEmpty() ||
            accion->objectName() == QStringLiteral("mnuFinPedido"))
            continue;
        QVERIFY2(accion->isEnabled(), qPrintable(accion->objectName()));
    }
    for (QPushButton* boton : v->pestanaGestion()->findChildren<QPushButton*>())
        QVERIFY2(!estaPendiente(boton), qPrintable(boton->objectName()));

    e.dialogos().limpiar();
    // Set from inside the callback, which runs only if the expected window opens as a dialog. The
    // callback is registered for "no modal" rows too, so a window that turns modal there is
    // noticed.
    bool modal = false;
    // A question is cancelled so that the command stops at its first step. For a message no reply
    // is queued.
    if (modo == QStringLiteral("pregunta"))
        e.dialogos().cancelar();
    else if (modo != QStringLiteral("mensaje"))
        e.dialogos().alAbrir(abre, [&modal](QDialog&) {
            modal = true;
            // Rejecting the dialog at once hands control back to the command, which would
            // otherwise keep waiting, and accepts nothing in it.
            return int(QDialog::Rejected);
        });
    // The name is looked up in the menu bar first and then among the buttons of the tab; a name
    // found in neither fails the row.
    if (auto* accion = v->menuBar()->findChild<QAction*>(mando)) {
        QVERIFY(accion->isEnabled());
        accion->trigger();
    } else {
        auto* boton = v->pestanaGestion()->findChild<QPushButton*>(mando);
        QVERIFY(boton);
        QVERIFY(boton->isEnabled());
        QTest::mouseClick(boton, Qt::LeftButton);
    }
    // Looked up before the windows are closed. A modal window has already been rejected by now, so
    // only one left open beside the main window is found. In question and message rows the text
    // matches no window name.
    const bool beside = ventanaAbierta(abre) != nullptr;
    cerrarAbiertas(abre);
    if (modo == QStringLiteral("modal")) {
        QVERIFY2(modal && !beside, qPrintable(mando));
    } else if (modo == QStringLiteral("no modal")) {
        QVERIFY2(beside && !modal, qPrintable(mando));
        // The main window stays usable beside it.
        QVERIFY(!QApplication::activeModalWidget());
    } else if (modo == QStringLiteral("mensaje")) {
        QCOMPARE(e.dialogos().mensajes(), QStringList{abre});
        QCOMPARE(e.dialogos().mostrados().value(0).titulo, v->windowTitle());
    } else {
        QCOMPARE(e.dialogos().mostrados().value(0).texto, abre);
    }
}

// The owner's query differs from one of the program's only in its capitals. The test runs on each
// engine, and on each the two names have to stay distinct.
void TestConsultas::nombreEnOtraLetra() {
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Demo, motor);
    const QString propia = QStringLiteral("SELECT Nombre FROM Platos WHERE IDPlato = 1");
    {
        BaseDatos bd(e.rutaBase());
        bd.insertar(QStringLiteral("Consultas"),
                    {{QStringLiteral("Nombre"), QStringLiteral("stockactual")},
                     {QStringLiteral("SQL"), propia}});
    }
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    FrmQueryList v(g);
    v.show();
    // If names were compared without regard to case, the owner's query would be taken for the
    // program's and left out of the list.
    QCOMPARE(v.lstQueryDefs->count(), 1);
    QCOMPARE(v.lstQueryDefs->item(0)->text(), QStringLiteral("stockactual"));
    v.lstQueryDefs->setCurrentRow(0);
    QTest::mouseClick(v.cmdExecuteQuery, Qt::LeftButton);
    QCOMPARE(e.dialogos().fallos(), QStringList());
    // The name clicked is the query run, not the program's "StockActual".
    auto* rejilla = qobject_cast<FrmDataGrid*>(ventanaAbierta(QStringLiteral("frmDataGrid")));
    QVERIFY(rejilla);
    QVERIFY(rejilla->esperarLectura());
    QCOMPARE(rejilla->windowTitle(), QStringLiteral("SELECT Nombre FROM Platos WHERE ..."));
    // The owner's statement selects a single dish by its key, so one record under the heading
    // "Nombre" shows that it was the one run.
    QCOMPARE(rejilla->cuentaRegistros(), 1);
    QCOMPARE(rejilla->grdDataGrid->texto(0, 1), QStringLiteral("Nombre"));
    cerrarAbiertas(QStringLiteral("frmDataGrid"));
    // And the program still finds its own by its own name.
    BaseDatos bd(e.rutaBase());
    // Each spelling finds its own statement, so neither query hides the other.
    QCOMPARE(consultas::buscar(bd, QStringLiteral("stockactual"))->sql, propia);
    const auto delPrograma = consultas::buscar(bd, QStringLiteral("StockActual"));
    QCOMPARE(delPrograma->nombre, QStringLiteral("StockActual"));
    QVERIFY(delPrograma->sql != propia);
}

// Both saved texts carry a COMMIT between two statements. If the whole text were run, that COMMIT
// would end an open transaction, and the UPDATE after it could not be undone by a rollback.
void TestConsultas::consultaGuardadaDeUnaSentencia() {
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Demo, motor);
    {
        BaseDatos bd(e.rutaBase());
        bd.insertar(
            QStringLiteral("Consultas"),
            {{QStringLiteral("Nombre"), QStringLiteral("PreciosFuera")},
             {QStringLiteral("SQL"),
              QStringLiteral("SELECT * FROM Platos; COMMIT; UPDATE Platos SET Precio = 0.01")}});
        bd.insertar(QStringLiteral("Consultas"),
                    {{QStringLiteral("Nombre"), QStringLiteral("BorrarYMas")},
                     {QStringLiteral("SQL"),
                      QStringLiteral("DELETE FROM Platos WHERE IDSeccion = 'BEB'; COMMIT; "
                                     "UPDATE Platos SET Precio = 0.01")}});
    }
    // The UPDATE would leave dishes at 0.01, so a count above zero here means it ran. Comparing
    // with less than 0.02 avoids testing a floating-point price for equality.
    const QString baratos = QStringLiteral("SELECT count(*) FROM Platos WHERE Precio < 0.02");
    const QString bebidas = QStringLiteral("SELECT count(*) FROM Platos WHERE IDSeccion = 'BEB'");
    const QString aviso =
        QStringLiteral("Sólo se admite una sentencia: quite el punto y coma (;) de la expresión.");
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    FrmQueryList v(g);
    v.show();
    // A row query is refused by the grid, which writes nothing.
    v.lstQueryDefs->setCurrentItem(
        v.lstQueryDefs->findItems(QStringLiteral("PreciosFuera"), Qt::MatchExactly).value(0));
    QTest::mouseClick(v.cmdExecuteQuery, Qt::LeftButton);
    // The refusal comes through the grid, which puts an error number before the text. The action
    // query below gets the same text without that prefix.
    QCOMPARE(e.dialogos().mensajes(), QStringList{QStringLiteral("Error:3075 ") + aviso});
    cerrarAbiertas(QStringLiteral("frmDataGrid"));
    QCOMPARE(contar(e.rutaBase(), baratos), 0);
    // An action query of several statements is refused before it is offered.
    e.dialogos().limpiar();
    v.lstQueryDefs->setCurrentItem(
        v.lstQueryDefs->findItems(QStringLiteral("BorrarYMas"), Qt::MatchExactly).value(0));
    QTest::mouseClick(v.cmdExecuteQuery, Qt::LeftButton);
    QCOMPARE(e.dialogos().mensajes(), QStringList{aviso});
    QCOMPARE(e.dialogos().fallos(), QStringList());
    QCOMPARE(contar(e.rutaBase(), baratos), 0);
    // The first statement would be valid alone, yet the drinks are still there: the text is
    // refused as a whole and not run up to the first semicolon.
    QCOMPARE(contar(e.rutaBase(), bebidas), 6);
}

// Follows a long result as it is read in batches on a background thread, then interrupts a
// statement that would not finish in any reasonable time. The thread counter shows that no reader
// outlives its window.
void TestConsultas::consultaGrandePorPartes() {
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Demo, motor);
    const int total = 200000;
    {
        BaseDatos bd(e.rutaBase());
        // Builds a source that counts from 1 to the given limit, so no large table is needed. The
        // parameter is 64 bits wide because the second query asks for 4000000000, beyond a signed
        // 32-bit integer. The subquery has an alias because PostgreSQL has traditionally required
        // one.
        const auto numeros = [](qint64 hasta) {
            return QStringLiteral("FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                  "FROM n WHERE i < %1) SELECT i FROM n) AS t")
                .arg(hasta);
        };
        bd.insertar(
            QStringLiteral("Consultas"),
            {{QStringLiteral("Nombre"), QStringLiteral("Numeros")},
             {QStringLiteral("SQL"), QStringLiteral("SELECT i AS Numero ") + numeros(total)}});
        // One that would take hours before its first row.
        bd.insertar(QStringLiteral("Consultas"),
                    {{QStringLiteral("Nombre"), QStringLiteral("Eterna")},
                     {QStringLiteral("SQL"),
                      QStringLiteral("SELECT count(*) AS Cuantos ") + numeros(4000000000LL)}});
    }
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    FrmQueryList v(g);
    v.show();
    // Selects a query by its exact name, runs it and returns the grid, or null when the name is
    // not listed exactly once or no grid opens. The callers check for null, since QVERIFY returns
    // without a value and cannot be used in a lambda that returns a pointer.
    const auto abrir = [&](const QString& nombre) -> FrmDataGrid* {
        const auto hallados = v.lstQueryDefs->findItems(nombre, Qt::MatchExactly);
        if (hallados.size() != 1)
            return nullptr;
        v.lstQueryDefs->setCurrentItem(hallados.first());
        QTest::mouseClick(v.cmdExecuteQuery, Qt::LeftButton);
        return qobject_cast<FrmDataGrid*>(ventanaAbierta(QStringLiteral("frmDataGrid")));
    };

    FrmDataGrid* rejilla = abrir(QStringLiteral("Numeros"));
    QVERIFY(rejilla);
    ModeloRegistros* modelo = rejilla->grdDataGrid->modelo();
    QVERIFY(rejilla->esperarLectura());
    // Only the first batch is held until the list is scrolled.
    QCOMPARE(modelo->rowCount(), ModeloRegistros::kLote);
    QVERIFY(modelo->canFetchMore({}));
    QCOMPARE(rejilla->grdDataGrid->texto(1, 1), QStringLiteral("1"));
    // Scrolling to the end asks for the next batch each time, up to the last.
    int vueltas = 0;
    // Each turn scrolls to the end, which starts one read, and waits for it to finish. The count
    // must then have grown by one batch, or stop at the total if fewer rows remain.
    while (modelo->canFetchMore({})) {
        const int antes = modelo->rowCount();
        rejilla->grdDataGrid->scrollToBottom();
        QVERIFY(modelo->leyendo());
        QVERIFY(rejilla->esperarLectura());
        QCOMPARE(modelo->rowCount(), std::min(antes + ModeloRegistros::kLote, total));
        ++vueltas;
    }
    // The batches rounded up, less the one read on opening. With batches of 1000, for example, it
    // would be (200000 + 999) / 1000 = 200, so 199 turns.
    QCOMPARE(vueltas, (total + ModeloRegistros::kLote - 1) / ModeloRegistros::kLote - 1);
    QCOMPARE(rejilla->cuentaRegistros(), total);
    // The headings take row 0 and the numbers start at 1, so each row's number equals its value,
    // and the last one proves that no row was lost or repeated between batches.
    QCOMPARE(rejilla->grdDataGrid->texto(total, 1), QString::number(total));
    QVERIFY(modelo->completo());
    cerrarAbiertas(QStringLiteral("frmDataGrid"));
    // The reading thread may end a little after its window is gone, so the check is retried
    // instead of being made once.
    QTRY_COMPARE(ModeloRegistros::hilosVivos(), 0);

    // Esc while the statement runs closes the window at once and stops it.
    const QPointer<FrmDataGrid> eterna = abrir(QStringLiteral("Eterna"));
    QVERIFY(eterna);
    QVERIFY(eterna->grdDataGrid->modelo()->leyendo());
    // Only the new statement's thread is alive, because the previous one was waited for above.
    QCOMPARE(ModeloRegistros::hilosVivos(), 1);
    if (motor == Entorno::Motor::PostgreSQL) {
        // Running on the server, where it is stopped.
        BaseDatos otra(e.rutaBase(), BaseDatos::Modo::SoloLectura);
        // True while the server is running the endless statement. This query's own text also
        // contains 4000000000, so its own backend process is excluded or it would count itself.
        const auto corriendo = [&otra] {
            QSqlQuery q = otra.ejecutar(
                QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE state = 'active' AND "
                               "query LIKE '%4000000000%' AND pid <> pg_backend_pid()"));
            return q.next() && q.value(0).toInt() == 1;
        };
        // The server may take a moment to start the statement, hence the retries. Pressing Esc
        // earlier would not prove that a running statement is stopped.
        QTRY_VERIFY(corriendo());
    }
    QTest::keyClick(eterna.data(), Qt::Key_Escape);
    // The pointer becomes null once the window is deleted, so either deleted or merely hidden is
    // accepted at this point.
    QVERIFY(!eterna || !eterna->isVisible());
    QVERIFY(v.isVisible());
    // The count can reach 0 in time only if the statement was interrupted; left alone it would
    // keep its thread busy long after the retries ran out.
    QTRY_COMPARE(ModeloRegistros::hilosVivos(), 0);
    // Runs the pending deletion now, so that the next check can require the window to be destroyed
    // and not just hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!eterna);
    // Stopping the statement is what the user asked for, so it must not be reported as an error.
    QCOMPARE(e.dialogos().mensajes(), QStringList());
}

QTEST_MAIN(TestConsultas)
#include "test_consultas.moc"
