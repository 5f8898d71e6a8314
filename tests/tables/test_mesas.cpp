/*
 * Plays a waiter's work at the till through simulated keys and clicks, then checks what ends up in
 * the database, the grids, the session, the kitchen files and the captured print jobs. Apart from
 * the plain unit conversion test, the tests build a Puesto on the demo restaurant, may write
 * orders straight into its database, and then call iniciar() to bring up the window. Dialogs are
 * answered from a script, so the answers have to be queued in the order of the questions, before
 * the key or click that raises them. A second BaseDatos on the same path plays another till or
 * prepares the data.
 */
#include "app/arranque.h"
#include "app/ventanaprincipal.h"
#include "nucleo/billing/almacencobros.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/carpeta.h"
#include "nucleo/comun/claves.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/orders/almacencomanda.h"
#include "nucleo/printing/cocina.h"
#include "nucleo/stock/almacenstock.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/registrocobros.h"
#include "nucleo/tables/almacenmesas.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/superficiegrabadora.h"
#include "ventanas/orders/comandamesa.h"
#include "ventanas/orders/pestanacomanda.h"
#include "ventanas/tables/entradamesa.h"
#include "ventanas/tables/listasmesas.h"
#include "ventanas/tables/mapamesas.h"
#include "ventanas/tables/pestanamesas.h"
#include "ventanas/ui/menuprincipal.h"
#include "ventanas/ui/pestanagestion.h"
#include "ventanas/ui/teclaspordefecto.h"

#include <QtTest>

using namespace platora;
using platora::prueba::buscarTexto;
using platora::prueba::DialogosGuion;
using platora::prueba::Entorno;
using platora::prueba::filasBD;
using platora::prueba::filasRejilla;
using platora::prueba::SuperficieGrabadora;

namespace {

void configurarImpresion() {
    prueba::configurarImpresionPdf();
}

// A double click as the mouse makes it: a click, then the second press.
void dobleClic(Rejilla* r, int fila, int columna = 1) {
    // Rows are counted from 1 in these tests, as in texto(), while item() counts from 0: fila 2
    // clicks item(1, columna). Column 1 is the default because in the order grid column 2 is the
    // quantity, which the tests edit in place.
    const QPoint punto = r->visualItemRect(r->item(fila - 1, columna)).center();
    QTest::mouseClick(r->viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseDClick(r->viewport(), Qt::LeftButton, {}, punto);
}

// The demo restaurant with two recipes: croquetas (dish 1) use flour bought
// by the kilo and used by the gram, and a tin of 250 g; the salad (dish 6)
// uses one lettuce.
void recetas(BaseDatos& bd) {
    // The ids lie above 100 so that erroresNoEscriben can pick out these three rows with
    // IDIngrediente > 100. The stock figures are the starting points of the expected values in the
    // tests: 10, 8 and 20.
    const auto ingrediente = [&](int id, const char* nombre, double stock) {
        bd.insertar(QStringLiteral("Ingredientes"),
                    {{QStringLiteral("IDIngrediente"), id},
                     {QStringLiteral("Nombre"), QString::fromUtf8(nombre)},
                     {QStringLiteral("StockActual"), stock}});
    };
    ingrediente(101, "Harina", 10);
    ingrediente(102, "Atún en lata", 8);
    ingrediente(103, "Lechuga", 20);
    // The quantity is in the unit of the recipe; ri and rp bring it to the unit of the stock, as
    // cantidad / (ri × rp).
    const auto receta = [&](int plato, int ingrediente, double ri, double rp, double cantidad) {
        bd.insertar(QStringLiteral("RelacionPlatosIngredientes"),
                    {{QStringLiteral("IDPlato"), plato},
                     {QStringLiteral("IDIngrediente"), ingrediente},
                     {QStringLiteral("RelacionIngrediente"), ri},
                     {QStringLiteral("RelacionPlato"), rp},
                     {QStringLiteral("Cantidad"), cantidad}});
    };
    // One portion of dish 1 takes 150 / (1 × 1000) = 0.15 of ingredient 101 and 50 / (250 × 1) =
    // 0.2 of ingredient 102. Changing these numbers changes the stock expected in several tests.
    receta(1, 101, 1, 1000, 150);
    receta(1, 102, 250, 1, 50);
    receta(6, 103, 1, 1, 1);
}

// One till ready for a test: the environment with its database and scripted dialogs, the surface
// that records prints, and the application itself. Construction only prepares data; a test can
// still add orders or settings before iniciar() shows the window.
class Puesto {
public:
    explicit Puesto(Entorno::Motor motor = Entorno::Motor::SQLite) : e(Entorno::Base::Demo, motor) {
        // On PostgreSQL the settings are pointed at the test database here, before iniciar()
        // starts the application.
        if (motor == Entorno::Motor::PostgreSQL)
            ajustes::guardar(claves::Datos, e.rutaBase());
        e.abrirCaja();
        configurarImpresion();
        // This connection lives only as long as the constructor. The recipes must be in place
        // before any dish is added, since the stock checks count on them.
        BaseDatos bd(e.rutaBase());
        recetas(bd);
    }
    bool iniciar() {
        // Only -1 counts as a start that leaves the window in use. With any other value this
        // returns false, and the QVERIFY around the call ends the test.
        if (a.iniciar() != -1)
            return false;
        // The tests send keys to QApplication::focusWidget(), which is null while no widget of the
        // application has the focus, so the window has to be active before the first key.
        QApplication::setActiveWindow(v());
        return QTest::qWaitForWindowActive(v());
    }
    // The accessors for the tabs go through the window, so the tests use them after iniciar().
    VentanaPrincipal* v() const { return a.ventana(); }
    PestanaComanda* c() const { return v()->pestanaComanda(); }
    PestanaMesas* m() const { return v()->pestanaMesas(); }
    QString ruta() const { return e.rutaBase(); }
    DialogosGuion& d() { return e.dialogos(); }

    // Ctrl+M, answering the table and the diners.
    void abrir(const QString& mesa, const QString& comensales) {
        // The answers are queued first because the key click does not return until the dialogs it
        // raises have been answered.
        d().escribir(mesa);
        d().escribir(comensales);
        QTest::keyClick(v(), Qt::Key_M, Qt::ControlModifier);
    }
    // A dish typed and searched with Enter, its quantity typed and added with Enter.
    void plato(const QString& numero, const QString& cantidad = QString()) {
        // An empty cantidad leaves the quantity field untouched, which adds one portion. The last
        // Return goes to whichever widget has the focus after the search, not to a fixed field.
        // For dish 0 the answers to its own questions must be queued before the call.
        QTest::keyClicks(c()->txtIDPlato, numero);
        QTest::keyClick(c()->txtIDPlato, Qt::Key_Return);
        if (!cantidad.isEmpty())
            QTest::keyClicks(c()->txtCantidad, cantidad);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // Gives "-1" for a free table and "0" for one with an open order; an unknown table gives an
    // empty string, since value(0) of an empty list does not fail.
    QString libre(int mesa) const {
        return filasBD(ruta(), QStringLiteral("SELECT Libre FROM Mesas WHERE numMesa = ?"), {mesa})
            .value(0);
    }
    // The kitchen lines waiting for order `pedido`.
    FicheroCocina cocina(qint32 pedido) const {
        // The path comes from the running window, so this needs iniciar() first. Each order has a
        // kitchen file of its own, apart from the one at the bare RutaCocina path.
        return FicheroCocina::dePedido(v()->globales().RutaCocina, pedido);
    }
    // The kitchen orders printed so far.
    QList<TrabajoImpreso> comandas() const {
        QList<TrabajoImpreso> cocina;
        for (const TrabajoImpreso& t : impresora.trabajos()) {
            // Other documents may be printed on the same surface, so the jobs are picked by their
            // document name.
            if (t.documento == QStringLiteral("Cocina"))
                cocina << t;
        }
        return cocina;
    }
    QString stock(int ingrediente) const {
        return filasBD(ruta(),
                       QStringLiteral("SELECT StockActual FROM Ingredientes "
                                      "WHERE IDIngrediente = ?"),
                       {ingrediente})
            .value(0);
    }

    // The order of these members matters: they are destroyed in reverse, so the application goes
    // first, while the print surface and the environment it works with still exist.
    Entorno e;
    SuperficieGrabadora impresora;
    Arranque a;
};

} // namespace

// Qt Test runs each private slot as a test, except those ending in _data, which supply the rows
// for the slot of the same name. A new test needs its slot declared here to be run.
class TestMesas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The tests fed by filasPorMotor() run once per row it adds and read the database engine with
    // QFETCH; the others use the SQLite default of Puesto.
    void caminoConTeclado_data() { Entorno::filasPorMotor(); }
    void caminoConTeclado();
    void capacidad_data();
    void capacidad();
    void mesaPreguntadaOtraVez_data();
    void mesaPreguntadaOtraVez();
    void desdeLaListaUnaPregunta();
    void otraCajaAlMirarLasListas();
    void lineas_data() { Entorno::filasPorMotor(); }
    void lineas();
    void borrarYEditar_data() { Entorno::filasPorMotor(); }
    void borrarYEditar();
    void erroresNoEscriben_data();
    void erroresNoEscriben();
    void comandaF11_data();
    void comandaF11();
    void dosCajasMismaMesa();
    void stockPorPlato_data();
    void stockPorPlato();
    void finEntradaSinComanda_data();
    void finEntradaSinComanda();
    void otraMesaDuranteLaComanda_data();
    void otraMesaDuranteLaComanda();
    void queLlegaACocina_data();
    void queLlegaACocina();
};

// Follows one table from opening to the printed kitchen order using the keyboard alone, checking
// first the state during the entry and then everything that Escape must have stored, printed and
// reset.
void TestMesas::caminoConTeclado() {
    QFETCH(Entorno::Motor, motor);
    Puesto s(motor);
    QVERIFY(s.iniciar());
    QCOMPARE(s.m()->grdMesasLibres->texto(5, 3), QStringLiteral("Sí"));
    s.abrir(QStringLiteral("5"), QStringLiteral("4"));
    QCOMPARE(s.v()->ControlPedido()->currentIndex(), int(VentanaPrincipal::PestanaComandaTab));
    // While an order is being entered, the management tab and the exit entry of the menu are shut,
    // so the entry has to be ended first. The tab is checked again after Escape.
    QVERIFY(!s.v()->ControlPedido()->isTabEnabled(VentanaPrincipal::PestanaGestionTab));
    QVERIFY(!s.v()->menu()->mnuSalir->isEnabled());
    QCOMPARE(s.c()->txtMesaVer->text(), QStringLiteral("5"));
    s.plato(QStringLiteral("1"), QStringLiteral("2"));
    s.plato(QStringLiteral("50"));
    s.plato(QStringLiteral("1"));
    // 2 × 6.5 + 1 × 3.5 + 1 × 6.5 = 23. The third entry leaves the quantity out and so counts as
    // one.
    QCOMPARE(s.c()->lblTotalEuros->text(), QStringLiteral("23.00"));
    // The kitchen hears of the croquetas twice (2 and 1), never of the flan.
    const qint32 pedido = s.v()->sesion().mesaEnCurso().IDPedido;
    // Read before Escape, because ending the entry prints these lines and removes the file. The
    // order number is kept for the same reason: the session goes back to -1.
    const QList<LineaCocina> cocina = s.cocina(pedido).leer();
    QCOMPARE(cocina.size(), 2);
    QCOMPARE(cocina[0].Cantidad.trimmed(), QStringLiteral("2"));
    QCOMPARE(cocina[1].Cantidad.trimmed(), QStringLiteral("1"));
    // Escape works through the cancel button of the window, so this makes sure that the key below
    // ends the entry and does nothing else.
    QCOMPARE(s.v()->teclas()->cancelar(), s.c()->cmdFinEntrada);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    QCOMPARE(s.d().fallos(), QStringList());
    // Entregado and Cobrado are still 0: the order is stored but neither closed nor charged. Other
    // tests set these flags to -1 to play those states.
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT NumMesa, Mesa, TelefonoCasa, Comensales, "
                                              "Total, Entregado, Cobrado FROM Pedidos")),
             QStringList{"5|-1|111111111|4|23|0|0"});
    // Dish 1 was entered twice but makes a single line, 2 + 1 = 3 and 3 × 6.5 = 19.5, although the
    // kitchen got two separate records.
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT IDPlato, Nombre, Cantidad, Precio, SubTotal "
                                              "FROM PedidosDetalle ORDER BY IDDetalle")),
             (QStringList{"1|Croquetas caseras|3|6.5|19.5", "50|Flan casero|1|3.5|3.5"}));
    // Three croquetas: 3 × 0.15 kg of flour and 3 × 0.2 tins.
    QCOMPARE(s.stock(101), QStringLiteral("9.55"));
    // From the starting stock: 10 − 0.45 = 9.55 above and 8 − 0.6 = 7.4 here. The flan has no
    // recipe and takes nothing.
    QCOMPARE(s.stock(102), QStringLiteral("7.4"));
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT Libre FROM Mesas WHERE numMesa = 5")),
             QStringList{"0"});
    // A file left behind would send the same dishes to the kitchen again at a later end of entry.
    QVERIFY(!QFile::exists(s.cocina(pedido).ruta()));
    const TrabajoImpreso& comanda = s.impresora.ultimo();
    QVERIFY(buscarTexto(comanda, QStringLiteral("Pedido en Mesa")));
    QVERIFY(buscarTexto(comanda, QStringLiteral(" Mesa num.: 5")));

    QCOMPARE(s.v()->ControlPedido()->currentIndex(), int(VentanaPrincipal::PestanaMesasAbiertas));
    QCOMPARE(s.v()->sesion().mesaEnCurso().IDPedido, -1);
    QVERIFY(s.v()->ControlPedido()->isTabEnabled(VentanaPrincipal::PestanaGestionTab));
    const QStringList ocupadas = filasRejilla(s.m()->grdPedidosMesas);
    QCOMPARE(ocupadas.size(), 1);
    QVERIFY(ocupadas[0].startsWith(QStringLiteral("4|")));
    // In this grid column 0 holds the diners, 2 the table, 3 the order number, 4 the state and 5
    // the total. Column 1 is left out of the check, which is why the row is compared by its start
    // and its end.
    QVERIFY(ocupadas[0].endsWith(QStringLiteral("|5|1|Abierta|23")));
    for (int f = 1; f < s.m()->grdMesasLibres->filas(); ++f)
        QVERIFY(s.m()->grdMesasLibres->texto(f, 0) != QStringLiteral("5"));
}

// Four diners fit table 7 without a question and five raise it. After "N" the diners are asked
// again, so the row 5, N, 3 shows one question and stores 3.
void TestMesas::capacidad_data() {
    QTest::addColumn<QStringList>("respuestas"); // diners; "S"/"N" answer the question
    QTest::addColumn<int>("preguntas");
    QTest::addColumn<int>("comensales");
    QTest::newRow("igual a las plazas") << QStringList{"4"} << 0 << 4;
    QTest::newRow("uno más, sí") << QStringList{"5", "S"} << 1 << 5;
    QTest::newRow("uno más, no, otra vez") << QStringList{"5", "N", "3"} << 1 << 3;
}

void TestMesas::capacidad() {
    QFETCH(QStringList, respuestas);
    QFETCH(int, preguntas);
    QFETCH(int, comensales);
    Puesto s;
    QVERIFY(s.iniciar());
    // The table is asked first, so its number goes ahead of the answers of the row.
    s.d().escribir(QStringLiteral("7"));
    for (const QString& r : respuestas) {
        if (r == QStringLiteral("S"))
            s.d().responder(Respuesta::Si);
        else if (r == QStringLiteral("N"))
            s.d().responder(Respuesta::No);
        else
            s.d().escribir(r);
    }
    // Enters by the button of the management tab, where other tests use Ctrl+M.
    s.v()->pestanaGestion()->cmdEntrarMesa->click();
    // An answer left in the queue would mean that an expected question never came.
    QVERIFY(!s.d().pendientes());
    QCOMPARE(s.d().mensajes().count(
                 QStringLiteral("Los comensales no caben en la mesa. ¿Desea continuar?")),
             preguntas);
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT NumMesa, Comensales FROM Pedidos")),
             QStringList{QStringLiteral("7|%1").arg(comensales)});
}

// The last number of each row is the one accepted; those before it are refused and asked again.
void TestMesas::mesaPreguntadaOtraVez_data() {
    QTest::addColumn<QStringList>("mesas");
    QTest::addColumn<QString>("abierta");
    QTest::newRow("ocupada") << QStringList{"3", "4"} << QStringLiteral("4");
    QTest::newRow("negativa") << QStringList{"-1", "4"} << QStringLiteral("4");
    QTest::newRow("mesa 0 otra vez") << QStringList{"0"} << QStringLiteral("0");
}

// Table 3 already has a comanda (and table 0 one as well).
void TestMesas::mesaPreguntadaOtraVez() {
    QFETCH(QStringList, mesas);
    QFETCH(QString, abierta);
    Puesto s;
    {
        // Opened before the window starts, so the window already knows that table 3 is taken when
        // it is typed.
        BaseDatos bd(s.ruta());
        mesas::abrirComanda(bd, 3, 2, QDateTime::currentDateTime());
        mesas::abrirComanda(bd, 0, 1, QDateTime::currentDateTime());
    }
    QVERIFY(s.iniciar());
    for (const QString& m : mesas)
        s.d().escribir(m);
    // One answer for the diners is enough even when two tables are typed, because a taken or
    // negative table is refused before the diners are asked. Otherwise the "4" would be used up as
    // a number of diners.
    s.d().escribir(QStringLiteral("1"));
    QTest::keyClick(s.v(), Qt::Key_M, Qt::ControlModifier);
    QVERIFY(!s.d().pendientes());
    QCOMPARE(s.d().fallos(), QStringList());
    QCOMPARE(s.c()->txtMesaVer->text(), abierta);
    // Table 0 takes several open orders at once: the one prepared above and the new one make 2.
    // Table 4 had none, so it ends with 1.
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT count(*) FROM Pedidos WHERE NumMesa = ?"),
                     {abierta.toInt()}),
             QStringList{abierta == QStringLiteral("0") ? "2" : "1"});
}

// Clicking a row of the free list already says which table is meant, so the only question left is
// the number of diners.
void TestMesas::desdeLaListaUnaPregunta() {
    Puesto s;
    QVERIFY(s.iniciar());
    Rejilla* libres = s.m()->grdMesasLibres;
    QCOMPARE(libres->texto(2, 0), QStringLiteral("2"));
    // The single answer is for the diners; item(1, 0) below is the row that texto() calls 2, table
    // 2.
    s.d().escribir(QStringLiteral("2"));
    QTest::mouseClick(libres->viewport(), Qt::LeftButton, {},
                      libres->visualItemRect(libres->item(1, 0)).center());
    QCOMPARE(s.d().fallos(), QStringList());
    const auto& mostrados = s.d().mostrados();
    QCOMPARE(mostrados.size(), 1);
    QCOMPARE(mostrados[0].texto, QStringLiteral("¿Cuántos comensales son?"));
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT NumMesa, Comensales FROM Pedidos")),
             QStringList{"2|2"});
    QCOMPARE(s.m()->ControlMesas->currentIndex(), 1);
    QCOMPARE(s.v()->ControlPedido()->currentIndex(), int(VentanaPrincipal::PestanaComandaTab));

    // Diners not given: no error box, the table stays free.
    s.v()->comandaMesa().cmdFinEntrada_Click();
    // Back to the free list, and the record of dialogs is emptied so that the check on messages
    // covers only the second click.
    s.m()->ControlMesas->setCurrentIndex(0);
    s.d().limpiar();
    s.d().cancelar();
    QTest::mouseClick(libres->viewport(), Qt::LeftButton, {},
                      libres->visualItemRect(libres->item(2, 0)).center());
    QCOMPARE(s.d().mensajes(), QStringList());
    // The one order is still that of table 2; giving up at the question has written nothing.
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT count(*) FROM Pedidos")), QStringList{"1"});
    QCOMPARE(s.v()->ControlPedido()->currentIndex(), int(VentanaPrincipal::PestanaMesasAbiertas));
}

// A table opened on another till shows up as soon as the lists are looked at.
void TestMesas::otraCajaAlMirarLasListas() {
    Puesto s;
    QVERIFY(s.iniciar());
    QTest::keyClick(s.v(), Qt::Key_F4);
    qint32 pedido = -1;
    {
        BaseDatos otra(s.ruta());
        // The result is empty when the table is already taken, so it may be dereferenced only
        // because table 7 is free in the demo data.
        pedido = *mesas::abrirComanda(otra, 7, 3, QDateTime::currentDateTime());
    }
    // Pressed after the other till has written: showing the lists has to bring in the new order
    // without a restart.
    QTest::keyClick(s.v(), Qt::Key_F3);
    QVERIFY(s.m()->grdPedidosMesas->filaConNumero(3, pedido) > 0);
    // filaConNumero() gives 0 when the number is not in the column; real rows start at 1.
    QCOMPARE(s.m()->grdMesasLibres->filaConNumero(0, 7), 0);
    {
        BaseDatos otra(s.ruta());
        otra.ejecutar(QStringLiteral("UPDATE Pedidos SET Entregado = -1 WHERE IDPedido = ?"),
                      {pedido});
    }
    // Turning to the occupied page must also reread the data, since the order was closed from the
    // other connection after F3.
    s.m()->ControlMesas->setCurrentWidget(s.m()->grdPedidosMesas);
    const int fila = s.m()->grdPedidosMesas->filaConNumero(3, pedido);
    QCOMPARE(s.m()->grdPedidosMesas->texto(fila, 4), QStringLiteral("Cerrada"));
}

// The free dish twice makes two lines; a dish not for the kitchen is stored
// without a kitchen record; 1.5 is a quantity.
void TestMesas::lineas() {
    QFETCH(Entorno::Motor, motor);
    Puesto s(motor);
    QVERIFY(s.iniciar());
    s.abrir(QStringLiteral("8"), QStringLiteral("2"));
    // The price may be typed with a decimal comma: "4,5" is stored as 4.5. The answers for dish 0
    // follow the order name, price, quantity, so plato() is called without a quantity.
    for (const char* precio : {"4,5", "2"}) {
        s.d().escribir(QStringLiteral("Tapa del día"));
        s.d().escribir(QString::fromLatin1(precio));
        s.d().escribir(QStringLiteral("1"));
        s.plato(QStringLiteral("0"));
    }
    s.plato(QStringLiteral("6"), QStringLiteral("1.5"));
    QCOMPARE(s.d().fallos(), QStringList());
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT IDPlato, Nombre, Cantidad, SubTotal "
                                              "FROM PedidosDetalle ORDER BY IDDetalle")),
             (QStringList{"0|Tapa del día|1|4.5", "0|Tapa del día|1|2", "6|Ensalada mixta|1.5|9"}));
    // 4.5 + 2 + 1.5 × 6 = 15.5. The salad takes one lettuce per portion, so 20 − 1.5 = 18.5 are
    // left.
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT Total FROM Pedidos")), QStringList{"15.5"});
    QCOMPARE(s.stock(103), QStringLiteral("18.5"));
    QCOMPARE(filasRejilla(s.c()->grdPedido).size(), 3);
}

// Checks that total, lines and stock stay in step when an order stored earlier is reopened, one
// line deleted, another edited in the grid and that one deleted too.
void TestMesas::borrarYEditar() {
    QFETCH(Entorno::Motor, motor);
    Puesto s(motor);
    {
        BaseDatos bd(s.ruta());
        const qint32 pedido = *mesas::abrirComanda(bd, 9, 4, QDateTime::currentDateTime());
        // The croquetas are stored at 3, not at the 6.5 of the menu, so the later edit shows that
        // a line keeps its own price. The total is 2 × 3 + 3 × 4.5 + 0.5 = 20.
        comanda::agregar(bd, pedido, 1, QStringLiteral("Croquetas caseras"), 3, 2);
        comanda::agregar(bd, pedido, 61, QStringLiteral("Refresco de cola"), 4.5, 3);
        comanda::agregar(bd, pedido, 0, QStringLiteral("Pan"), 0.5, 1);
    }
    // comanda::agregar takes the ingredients from the stock by itself, without the window: 10 − 2
    // × 0.15 = 9.7.
    QCOMPARE(s.stock(101), QStringLiteral("9.7"));
    QVERIFY(s.iniciar());
    // Reopened from "Ocupadas" with a double click.
    Rejilla* ocupadas = s.m()->grdPedidosMesas;
    s.v()->ControlPedido()->setCurrentIndex(VentanaPrincipal::PestanaMesasAbiertas);
    s.m()->ControlMesas->setCurrentIndex(1);
    dobleClic(ocupadas, 1);
    QCOMPARE(s.v()->ControlPedido()->currentIndex(), int(VentanaPrincipal::PestanaComandaTab));
    QCOMPARE(s.c()->lblTotalEuros->text(), QStringLiteral("20"));
    QCOMPARE(s.v()->teclas()->cancelar(), s.c()->cmdFinEntrada);

    // The drinks line (3 × 4.5 = 13.5) deleted: 6.5 left.
    Rejilla* g = s.c()->grdPedido;
    // The confirmation is queued before the double click that asks for it. Row 2 is the drinks
    // line, as the lines stand in the order they were added.
    s.d().responder(Respuesta::Si);
    dobleClic(g, 2);
    QCOMPARE(s.d().mensajes().value(0), QStringLiteral("¿Confirma BORRAR nota?"));
    QCOMPARE(s.c()->lblTotalEuros->text(), QStringLiteral("6.5"));
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT Total FROM Pedidos")), QStringList{"6.5"});

    // The croquetas from 2 to 4 at 3: the line is 12, the total rises by 6,
    // and two more portions of flour leave the store.
    g->setFocus();
    // Here the row counts from 0, as in Qt, and column 2 is the quantity.
    g->setCurrentCell(0, 2);
    QTest::keyClick(g, Qt::Key_4);
    // Typing the digit has opened an editor that holds the focus, so Return must go to that widget
    // and not to the grid.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents(); // the cell is stored once the editor closes
    QCOMPARE(s.d().fallos(), QStringList());
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT Cantidad, SubTotal FROM PedidosDetalle "
                                              "WHERE IDPlato = 1")),
             QStringList{"4|12"});
    // The edited line and the bread: 12 + 0.5. The stock follows the full new quantity, 10 − 4 ×
    // 0.15 = 9.4.
    QCOMPARE(s.c()->lblTotalEuros->text(), QStringLiteral("12.5"));
    QCOMPARE(s.stock(101), QStringLiteral("9.4"));

    // Deleting the croquetas gives every gram back.
    s.d().responder(Respuesta::Si);
    dobleClic(g, 1);
    QCOMPARE(s.stock(101), QStringLiteral("10"));
    QCOMPARE(s.stock(102), QStringLiteral("8"));
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT Total FROM Pedidos")), QStringList{"0.5"});
}

// Each refused answer leaves the order, its lines and the stock as they were.
void TestMesas::erroresNoEscriben_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("aviso"); // the start of the first message; empty: none
    // Only the start of the message is compared, so the detail that follows it may differ from
    // case to case.
    const QString error = QStringLiteral("Ha ocurrido");
    // Letters are asked again; a prompt given up ends quietly.
    QTest::newRow("precio no numérico")
        << QStringLiteral("precio") << QStringLiteral("Debe de introducir números.");
    QTest::newRow("nombre abandonado") << QStringLiteral("nombre") << QString();
    QTest::newRow("cantidad 300") << QStringLiteral("cantidad") << error;
    QTest::newRow("rejilla 300") << QStringLiteral("rejilla") << error;
    QTest::newRow("pedido cobrado en otra caja") << QStringLiteral("cobrado") << error;
}

// Takes a picture of the data, provokes one refused entry and compares again. The order starts
// with two croquetas, so there are real values that a half-done write would alter.
void TestMesas::erroresNoEscriben() {
    QFETCH(QString, caso);
    QFETCH(QString, aviso);
    Puesto s;
    QVERIFY(s.iniciar());
    s.abrir(QStringLiteral("8"), QStringLiteral("2"));
    s.plato(QStringLiteral("1"), QStringLiteral("2"));
    // The tables are joined without a condition on purpose: one order × one line × three
    // ingredients gives 3 rows. A second line would double the rows, so an extra line is noticed
    // as well as a changed value.
    const QStringList antes =
        filasBD(s.ruta(), QStringLiteral("SELECT p.Total, d.Cantidad, d.SubTotal, i.StockActual "
                                         "FROM Pedidos p, PedidosDetalle d, Ingredientes i "
                                         "WHERE i.IDIngrediente > 100 ORDER BY i.IDIngrediente"));
    const qint32 pedido = s.v()->sesion().mesaEnCurso().IDPedido;
    const int cocina = s.cocina(pedido).leer().size();
    QCOMPARE(cocina, 1);
    // Drops what opening the table has shown, so that the first message checked below is the one
    // of the refused entry.
    s.d().limpiar();
    if (caso == QStringLiteral("precio")) {
        s.d().escribir(QStringLiteral("Tapa"));
        s.d().escribir(QStringLiteral("abc"));
        // "abc" is refused and the price asked again; giving up that second question ends the
        // entry.
        s.d().cancelar();
        s.plato(QStringLiteral("0"));
    } else if (caso == QStringLiteral("nombre")) {
        s.d().cancelar();
        s.plato(QStringLiteral("0"));
    } else if (caso == QStringLiteral("cantidad")) {
        s.plato(QStringLiteral("1"), QStringLiteral("300"));
    } else if (caso == QStringLiteral("rejilla")) {
        Rejilla* g = s.c()->grdPedido;
        g->setFocus();
        g->setCurrentCell(0, 2);
        QTest::keyClick(g, Qt::Key_3);
        // The 3 opens the editor and the zeros go to it, which makes 300.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("00"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        // The refused value must also leave the screen: the cell shows the stored 2 again.
        QCOMPARE(g->texto(1, 2), QStringLiteral("2"));
    } else {
        {
            BaseDatos otra(s.ruta());
            // The window still holds the order as open, so the refusal has to come from the
            // database state at the moment of adding.
            otra.ejecutar(QStringLiteral("UPDATE Pedidos SET Cobrado = -1"));
        }
        s.plato(QStringLiteral("1"), QStringLiteral("1"));
    }
    if (aviso.isEmpty())
        QCOMPARE(s.d().mensajes(), QStringList());
    else
        QVERIFY2(s.d().mensajes().value(0).startsWith(aviso),
                 qPrintable(s.d().mensajes().join(u'/')));
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT p.Total, d.Cantidad, d.SubTotal, "
                                              "i.StockActual FROM Pedidos p, PedidosDetalle d, "
                                              "Ingredientes i WHERE i.IDIngrediente > 100 "
                                              "ORDER BY i.IDIngrediente")),
             antes);
    QCOMPARE(s.cocina(pedido).leer().size(), cocina);
}

// The rows cover the table with an order, one without, one that differs from the order already
// selected, and table 0, which F11 turns down although it can hold orders.
void TestMesas::comandaF11_data() {
    QTest::addColumn<QString>("mesa");
    QTest::addColumn<bool>("seleccionPrevia");
    QTest::addColumn<QString>("mensaje"); // empty: found
    QTest::newRow("encontrada") << QStringLiteral("9") << false << QString();
    QTest::newRow("sin comanda") << QStringLiteral("6") << false
                                 << QStringLiteral("No se ha encontrado el Número de Pedido -1.");
    QTest::newRow("otra mesa") << QStringLiteral("6") << true
                               << QStringLiteral("Error en la selección del Número de Mesa. \n"
                                                 "Debe conocer el número de mesa.\nGracias.");
    QTest::newRow("mesa 0") << QStringLiteral("0") << false
                            << QStringLiteral("Debe conocer el número de mesa.\nGracias.");
}

// F11 asks for a table and loads its open order. On failure there is exactly one message and the
// order number stays blank.
void TestMesas::comandaF11() {
    QFETCH(QString, mesa);
    QFETCH(bool, seleccionPrevia);
    QFETCH(QString, mensaje);
    Puesto s;
    qint32 pedido = -1;
    {
        BaseDatos bd(s.ruta());
        pedido = *mesas::abrirComanda(bd, 9, 4, QDateTime::currentDateTime());
        comanda::agregar(bd, pedido, 62, QStringLiteral("Cerveza"), 2.5, 2);
    }
    QVERIFY(s.iniciar());
    // Selects the only occupied row, table 9, as one click would. The table then typed is 6, and
    // the mismatch gives a different message from the plain search for table 6.
    if (seleccionPrevia)
        s.v()->entradaMesa().grdPedidosMesas_Click(1);
    s.d().escribir(mesa);
    QTest::keyClick(s.v(), Qt::Key_F11);
    QCOMPARE(s.d().fallos(), QStringList());
    PestanaGestion* g = s.v()->pestanaGestion();
    if (mensaje.isEmpty()) {
        QCOMPARE(s.d().mensajes(), QStringList());
        QCOMPARE(g->txtNumPedido->text(), QString::number(pedido));
        QCOMPARE(s.c()->txtMesaVer->text(), QStringLiteral("9"));
        // The two beers at 2.5 add up to 5, so the lines were loaded along with the header.
        QCOMPARE(s.c()->lblTotalEuros->text(), QStringLiteral("5"));
        QCOMPARE(QApplication::focusWidget(), s.c()->txtIDPlato);
    } else {
        QCOMPARE(s.d().mensajes(), QStringList{mensaje});
        QCOMPARE(g->txtNumPedido->text(), QString());
    }
}

// Two tills on one file: the grid of one may not show what the other opened.
void TestMesas::dosCajasMismaMesa() {
    Puesto s;
    {
        BaseDatos una(s.ruta());
        BaseDatos otra(s.ruta());
        QVERIFY(mesas::abrirComanda(una, 5, 2, QDateTime::currentDateTime()));
        // The second connection is refused because the table is checked against the stored orders,
        // not against what a till remembers. Table 0 is exempt, and both connections may open it.
        QVERIFY(!mesas::abrirComanda(otra, 5, 3, QDateTime::currentDateTime()));
        QVERIFY(mesas::abrirComanda(una, 0, 1, QDateTime::currentDateTime()));
        QVERIFY(mesas::abrirComanda(otra, 0, 1, QDateTime::currentDateTime()));
    }
    QVERIFY(s.iniciar());
    {
        BaseDatos otra(s.ruta());
        // Opened after the window has started, so its own lists do not know yet that table 6 is
        // taken.
        QVERIFY(mesas::abrirComanda(otra, 6, 2, QDateTime::currentDateTime()));
    }
    // The clash is found only on opening, after the diners have been given, so the refused try
    // uses up two answers, 6 and 2. The second try needs its own pair, 7 and 2.
    s.d().escribir(QStringLiteral("6"));
    s.d().escribir(QStringLiteral("2"));
    s.d().escribir(QStringLiteral("7"));
    s.d().escribir(QStringLiteral("2"));
    QTest::keyClick(s.v(), Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(s.d().fallos(), QStringList());
    QVERIFY(s.d().mensajes().contains(
        QStringLiteral("La mesa 6 ya tiene una comanda abierta en otra caja. Elija otra mesa.")));
    QCOMPARE(s.c()->txtMesaVer->text(), QStringLiteral("7"));
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT count(*) FROM Pedidos WHERE NumMesa = 6")),
             QStringList{"1"});
}

// The expected results follow cantidad / (compra × venta): 150 / (1 × 1000) = 0.15 and 50 / (250 ×
// 1) = 0.2.
void TestMesas::stockPorPlato_data() {
    QTest::addColumn<double>("cantidad");
    QTest::addColumn<double>("compra");
    QTest::addColumn<double>("venta");
    QTest::addColumn<double>("resultado");
    QTest::newRow("bolsa de 1 kg, 150 g") << 150.0 << 1.0 << 1000.0 << 0.15;
    QTest::newRow("lata de 250 g, 50 g") << 50.0 << 250.0 << 1.0 << 0.2;
    QTest::newRow("unidad por unidad") << 1.0 << 1.0 << 1.0 << 1.0;
    // A factor of 0 counts as 1, so an ingredient with no conversion filled in takes the quantity
    // as it is and there is no division by zero.
    QTest::newRow("factores vacíos") << 2.0 << 0.0 << 0.0 << 2.0;
}

void TestMesas::stockPorPlato() {
    QFETCH(double, cantidad);
    QFETCH(double, compra);
    QFETCH(double, venta);
    QFETCH(double, resultado);
    // QCOMPARE compares doubles with a small relative tolerance, so rounding in the division does
    // not fail the test.
    QCOMPARE(stock::porPlato(cantidad, compra, venta), resultado);
}

void TestMesas::finEntradaSinComanda_data() {
    QTest::addColumn<QString>("camino");
    QTest::newRow("Esc en ¿Mesa?") << QStringLiteral("esc");
    QTest::newRow("F7 tras reiniciar") << QStringLiteral("f7");
}

// Table 5 has a line waiting from a kitchen order that failed; an older
// release left a line of no known table. With no comanda being entered,
// "&Fin Entrada" prints nothing: neither under another table nor under -1.
void TestMesas::finEntradaSinComanda() {
    QFETCH(QString, camino);
    Puesto s;
    qint32 del5 = -1;
    {
        BaseDatos bd(s.ruta());
        // The orders exist in the database while the new window has no current order in its
        // session, as after a restart.
        del5 = *mesas::abrirComanda(bd, 5, 2, QDateTime::currentDateTime());
        mesas::abrirComanda(bd, 3, 2, QDateTime::currentDateTime());
    }
    const QString carpeta = s.e.carpeta();
    const LineaCocina croquetas{QStringLiteral("1"), QStringLiteral("Croquetas caseras"),
                                QStringLiteral("2")};
    QVERIFY(s.iniciar());
    // The bare path is the file that belongs to no order; the next line fills the file of table
    // 5's order.
    FicheroCocina(s.v()->globales().RutaCocina).agregar(croquetas);
    s.cocina(del5).agregar(croquetas);
    if (camino == QStringLiteral("esc")) {
        // Esc at "¿Mesa?" ends the entry quietly, as "&Fin Entrada" would.
        s.d().cancelar();
        QTest::keyClick(s.v(), Qt::Key_M, Qt::ControlModifier);
        QVERIFY(s.d().fallos().isEmpty());
        QCOMPARE(s.d().mostrados().size(), 1);
    } else {
        // Table 3 chosen in "Ocupadas", then billed with F7.
        s.v()->ControlPedido()->setCurrentIndex(VentanaPrincipal::PestanaMesasAbiertas);
        s.m()->ControlMesas->setCurrentIndex(1);
        for (int f = 1; f < s.m()->grdPedidosMesas->filas(); ++f) {
            // The row is looked up by its table in column 2, since the order of the rows is not
            // what is being tested. A click selects the order without opening its entry.
            if (s.m()->grdPedidosMesas->texto(f, 2) == QStringLiteral("3"))
                s.v()->entradaMesa().grdPedidosMesas_Click(f);
        }
        QCOMPARE(s.v()->sesion().mesaEnCurso().NumMesa, 3);
        QTest::keyClick(s.v(), Qt::Key_F7);
    }
    QCOMPARE(s.comandas().size(), 0);
    // Both records must survive: they are still to be cooked and may not be lost by ending an
    // entry that never began.
    QCOMPARE(s.cocina(del5).leer().size(), 1);
    QCOMPARE(FicheroCocina(s.v()->globales().RutaCocina).leer().size(), 1);
    QCOMPARE(s.v()->ControlPedido()->currentIndex(), int(VentanaPrincipal::PestanaMesasAbiertas));
    QVERIFY(s.v()->ControlPedido()->isTabEnabled(VentanaPrincipal::PestanaGestionTab));
}

void TestMesas::otraMesaDuranteLaComanda_data() {
    QTest::addColumn<QString>("desde");
    QTest::newRow("Libres") << QStringLiteral("libres");
    QTest::newRow("Ocupadas") << QStringLiteral("ocupadas");
    QTest::newRow("mapa") << QStringLiteral("mapa");
    QTest::newRow("Mesas Cobradas") << QStringLiteral("cobradas");
}

// While table 5's comanda is entered, no other table is opened or reopened,
// whichever list or the map is clicked: table 5's dish reaches the kitchen
// under table 5, once.
void TestMesas::otraMesaDuranteLaComanda() {
    QFETCH(QString, desde);
    Puesto s;
    {
        // Sets up one table for each list: 3 charged and in the log, 9 occupied, and 7 left free
        // for the free list and the map.
        BaseDatos bd(s.ruta());
        const qint32 del3 = *mesas::abrirComanda(bd, 3, 2, QDateTime::currentDateTime());
        // Charged as F8 would: the log lists it while its charge is open.
        cobro::Cobro c;
        c.pedido = del3;
        c.total = 10;
        c.entregado = 10;
        QVERIFY(cobro::cobrar(bd, c));
        mesas::abrirComanda(bd, 9, 2, QDateTime::currentDateTime());
        RegistroCobros(rutaCobrosPorDefecto()).anotar({3, 2, 10, del3});
    }
    // Stored before iniciar() so that the window starts with the map instead of the free list.
    if (desde == QStringLiteral("mapa"))
        ajustes::guardarBooleano(claves::VistaGrafica, true);
    QVERIFY(s.iniciar());
    s.abrir(QStringLiteral("5"), QStringLiteral("2"));
    const qint32 pedido = s.v()->sesion().mesaEnCurso().IDPedido;
    QVERIFY(pedido > 0);
    s.plato(QStringLiteral("1"), QStringLiteral("2"));
    // From here on the record of dialogs covers the clicks alone, so that zero shown dialogs can
    // be demanded below.
    s.d().limpiar();
    s.v()->ControlPedido()->setCurrentIndex(VentanaPrincipal::PestanaMesasAbiertas);
    PestanaMesas* m = s.m();
    // Stays null for the map, which has no grid; the clicking code further down tells the two
    // apart by it.
    Rejilla* lista = nullptr;
    int fila = 1;
    if (desde == QStringLiteral("libres")) {
        m->ControlMesas->setCurrentIndex(0);
        lista = m->grdMesasLibres;
        for (int f = 1; f < lista->filas(); ++f) {
            if (lista->texto(f, 0) == QStringLiteral("7"))
                fila = f;
        }
    } else if (desde == QStringLiteral("ocupadas")) {
        m->ControlMesas->setCurrentIndex(1);
        lista = m->grdPedidosMesas;
        for (int f = 1; f < lista->filas(); ++f) {
            if (lista->texto(f, 2) == QStringLiteral("9"))
                fila = f;
        }
    } else if (desde == QStringLiteral("cobradas")) {
        m->ControlMesas->setCurrentIndex(3);
        lista = m->grdMesasCobradas;
        // The heading and one charge: the row to click is therefore 1, the starting value of fila.
        QCOMPARE(lista->filas(), 2);
    }
    s.d().escribir(QStringLiteral("2")); // diners, should anything ask
    if (lista) {
        dobleClic(lista, fila);
        // The keyboard is tried as well as the mouse, since a grid can react to either.
        QTest::keyClick(lista, Qt::Key_Space);
    } else {
        m->ControlMesas->setCurrentIndex(0);
        QTest::mouseClick(s.v()->mapaMesas().imgEstado(7), Qt::LeftButton);
        // A disabled widget receives no mouse clicks, so the handler is called directly too: it
        // must refuse by itself while another order is being entered.
        s.v()->mapaMesas().imgEstado_Click(7);
    }
    QCOMPARE(s.d().mostrados().size(), 0);
    QCOMPARE(s.v()->sesion().mesaEnCurso().IDPedido, pedido);
    QCOMPARE(s.v()->sesion().mesaEnCurso().NumMesa, 5);
    // Still free, so no order was opened behind the scenes for table 7.
    QCOMPARE(s.libre(7), QStringLiteral("-1"));
    s.v()->ControlPedido()->setCurrentIndex(VentanaPrincipal::PestanaComandaTab);
    s.c()->cmdFinEntrada->click();
    QCOMPARE(s.comandas().size(), 1);
    QVERIFY(buscarTexto(s.comandas()[0], QStringLiteral(" Mesa num.: 5")));
    // The dish number is printed in brackets, padded to six characters.
    QVERIFY(buscarTexto(s.comandas()[0], QStringLiteral("(1     )")));
    QVERIFY(!QFile::exists(s.cocina(pedido).ruta()));
    // The three orders are those of tables 3, 9 and 5; the clicks have added none.
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT count(*) FROM Pedidos")), QStringList{"3"});
    // Back in the lists, they open tables again.
    QVERIFY(m->grdMesasLibres->isEnabled());
    QVERIFY(m->grdPedidosMesas->isEnabled());
}

// An empty pie stands for a table whose dishes do not go to the kitchen, such as dish 50 alone.
void TestMesas::queLlegaACocina_data() {
    QTest::addColumn<QString>("mesa");
    QTest::addColumn<QString>("plato");
    QTest::addColumn<QString>("pie"); // empty: no kitchen order at all
    QTest::newRow("mesa 0") << QStringLiteral("0") << QStringLiteral("1")
                            << QStringLiteral(" Mesa num.: 0");
    QTest::newRow("sólo postre sin cocina")
        << QStringLiteral("5") << QStringLiteral("50") << QString();
}

// Table 0's dishes print under table 0, at its own "&Fin Entrada"; a table
// with nothing for the kitchen gets no blank sheet. The next table prints
// only its own dishes.
void TestMesas::queLlegaACocina() {
    QFETCH(QString, mesa);
    QFETCH(QString, plato);
    QFETCH(QString, pie);
    Puesto s;
    QVERIFY(s.iniciar());
    s.abrir(mesa, QStringLiteral("2"));
    s.plato(plato, QStringLiteral("2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(s.d().fallos(), QStringList());
    QCOMPARE(s.comandas().size(), pie.isEmpty() ? 0 : 1);
    if (!pie.isEmpty()) {
        QVERIFY(buscarTexto(s.comandas()[0], pie));
        // The blank after the number keeps dish 1 from matching 10 or any other number that begins
        // with 1.
        QVERIFY(prueba::buscarQueEmpieza(s.comandas()[0], QStringLiteral("(") + plato + u' '));
    }
    // A second table with a different dish, 20, shows whether anything from the first is carried
    // over.
    s.abrir(QStringLiteral("8"), QStringLiteral("2"));
    s.plato(QStringLiteral("20"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    const QList<TrabajoImpreso> comandas = s.comandas();
    // Table 8 always prints one order; the first table adds another only if it had something for
    // the kitchen.
    QCOMPARE(comandas.size(), pie.isEmpty() ? 1 : 2);
    QVERIFY(buscarTexto(comandas.last(), QStringLiteral(" Mesa num.: 8")));
    QVERIFY(prueba::buscarQueEmpieza(comandas.last(), QStringLiteral("(20 ")));
    QVERIFY(!prueba::buscarQueEmpieza(comandas.last(), QStringLiteral("(") + plato + u' '));
}

// Supplies main() with the application object the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestMesas)
#include "test_mesas.moc"
