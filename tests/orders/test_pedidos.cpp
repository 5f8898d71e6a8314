/*
 * Drives the till's telephone-order tab with key presses and clicks, then compares widgets,
 * dialogs and database rows with expected texts. A Puesto first prepares a demo database and
 * settings, then iniciar() starts the application on them, so whatever the start-up reads has to
 * be written in between. Dialog replies are queued before the action that opens the dialog. Grid
 * and query rows are both compared as texts with their fields joined by "|". Grid row 0 is the
 * header, so a grid with one row is empty. The order-line arithmetic and the table-order pricing
 * are tested without a window.
 */
#include "app/arranque.h"
#include "app/ventanaprincipal.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/claves.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/orders/almacencomanda.h"
#include "nucleo/orders/almacenpedidos.h"
#include "nucleo/orders/lineaspedido.h"
#include "nucleo/store/basedatos.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "ventanas/orders/comandamesa.h"
#include "ventanas/orders/pedidosencurso.h"
#include "ventanas/orders/pedidotelefonico.h"
#include "ventanas/orders/pestanacomanda.h"
#include "ventanas/orders/pestanatelefono.h"
#include "ventanas/tables/pestanamesas.h"
#include "ventanas/ui/controles.h"
#include "ventanas/ui/menuprincipal.h"
#include "ventanas/ui/pestanagestion.h"
#include "ventanas/ui/rejilla.h"
#include "ventanas/ui/teclaspordefecto.h"

#include <QHeaderView>
#include <QtTest>
#include <algorithm>

using namespace platora;
using platora::prueba::DialogosGuion;
using platora::prueba::Entorno;
using platora::prueba::filasBD;
using platora::prueba::filasRejilla;

namespace {

// Grey marks the cells of a line already stored. The tests look for it from column 1 on, because
// column 0 of a stored line keeps another colour.
const QColor kGris(224, 224, 224);
// Orange marks a line added to an order that was already in the database.
const QColor kNaranja(255, 128, 0);

// The table text is pasted into the SQL as it is, so a caller can append a condition, as in
// "ControlCaja WHERE IDPedido <> -1". A result of 0 can also mean that no row came back, since
// value(0) on an empty list yields an empty string.
int cuenta(const QString& ruta, const QString& tabla) {
    return filasBD(ruta, QStringLiteral("SELECT count(*) FROM ") + tabla).value(0).toInt();
}

// Row 0 of a Rejilla holds the header texts, so data rows count from 1 here and in the other
// helpers that take a row number.
QStringList cabeceras(const Rejilla* r) {
    QStringList textos;
    for (int c = 0; c < r->columnas(); ++c)
        textos << r->texto(0, c);
    return textos;
}

QList<int> anchos(const Rejilla* r) {
    QList<int> lista;
    for (int c = 0; c < r->columnas(); ++c)
        lista << r->columnWidth(c);
    return lista;
}

// Expected widths are written in twips, a twentieth of a point each, and converted here, so the
// tests state the layout's figures instead of pixels.
QList<int> enPixeles(const QList<int>& twips) {
    QList<int> lista;
    for (int t : twips)
        lista << twipsAPixeles(t);
    return lista;
}

// The layout's widths, each widened to its header's own where it would clip it.
QList<int> enPixeles(const Rejilla* r, const QList<int>& twips) {
    // With a converted width of 80 and a header that needs 95, the expected width is 95; with a
    // header that needs 60 it stays 80. The list must not be longer than the grid has columns,
    // because each position is used as a header section.
    QList<int> lista = enPixeles(twips);
    for (int c = 0; c < lista.size(); ++c)
        lista[c] = std::max(lista[c], r->horizontalHeader()->sectionSizeHint(c));
    return lista;
}

// The row number counts the header as 0 while the item model starts at the first data row, hence
// fila - 1: grid row 1 is item row 0. The cell must hold an item. The point is in viewport
// coordinates, so clicks made with it have to be sent to viewport(), not to the grid itself.
QPoint centroCelda(Rejilla* r, int fila, int columna) {
    return r->visualItemRect(r->item(fila - 1, columna)).center();
}

// A double click as the mouse makes it: a click, then the second press.
void dobleClic(Rejilla* r, int fila) {
    // The first click has effects of its own in the list of open orders: while an order is being
    // taken, a single click loads the row. Sending both events lets a delivery go through that
    // path too.
    const QPoint punto = centroCelda(r, fila, 1);
    QTest::mouseClick(r->viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseDClick(r->viewport(), Qt::LeftButton, {}, punto);
}

// A till ready to work: company data, the cash box open, `preparar` run on
// the database, then the real start-up with the main window active.
class Puesto {
public:
    // Everything here happens before the application starts, so rows written by preparar are
    // already present when the window first builds its lists. The function runs inside the
    // constructor, which is why tests can pass lambdas that capture locals by reference and read
    // the ids back afterwards.
    explicit Puesto(const std::function<void(BaseDatos&)>& preparar = {},
                    Entorno::Motor motor = Entorno::Motor::SQLite)
        : e(Entorno::Base::Demo, motor) {
        // On PostgreSQL the route to the test database goes into the settings, so the application
        // opens the same one as the test. With SQLite this setting is left alone.
        if (motor == Entorno::Motor::PostgreSQL)
            ajustes::guardar(claves::Datos, e.rutaBase());
        ajustes::guardar(QStringLiteral("Empresa"), QStringLiteral("RazonSocial"),
                         QStringLiteral("Casa Pepe S.L."));
        e.abrirCaja();
        // Calling an empty std::function would throw, hence the check. The connection is local to
        // the block and is closed before iniciar() opens the application's own. The cash box is
        // already open at this point, so preparar can record a closing on top of it.
        if (preparar) {
            BaseDatos bd(e.rutaBase());
            preparar(bd);
        }
    }
    // Has to succeed before v(), p() or t() are used. It waits for the window to be active because
    // the tests read QApplication::focusWidget(), which is null while no window of the application
    // has the focus. Activation can itself open a dialog, as with a closed cash box, so its reply
    // must be queued before this call.
    bool iniciar() {
        // A return of -1 is taken as "started, carry on"; any other value makes the test fail at
        // its first check.
        if (a.iniciar() != -1)
            return false;
        QApplication::setActiveWindow(v());
        return QTest::qWaitForWindowActive(v());
    }
    // The window is fetched from Arranque on each call and not checked for null, and p() and t()
    // go straight through it.
    VentanaPrincipal* v() const { return a.ventana(); }
    PedidoTelefonico& p() const { return v()->pedidoTelefonico(); }
    PestanaTelefono* t() const { return v()->pestanaTelefono(); }
    QString ruta() const { return e.rutaBase(); }
    QString carpeta() const { return e.carpeta(); }
    DialogosGuion& d() { return e.dialogos(); }

    // Ctrl+P begins a telephone order. With the cash box open it moves to tab 0, locks the other
    // tabs and puts the focus in the dish box; with the box closed it asks about opening it
    // instead.
    void ctrlP() { QTest::keyClick(t()->txtIDPlatoTlf, Qt::Key_P, Qt::ControlModifier); }
    // A dish by keyboard: number, Enter (Buscar), quantity, Enter (Añadir).
    // Without a quantity the box keeps what it holds.
    void plato(const QString& codigo, const QString& cantidad = QString()) {
        QTest::keyClicks(t()->txtIDPlatoTlf, codigo);
        QTest::keyClick(t()->txtIDPlatoTlf, Qt::Key_Return);
        // Clearing comes first because typed keys are added to the text: "2" after a leftover "7"
        // would read 72. When no quantity is given the box is left alone. After a dish that was
        // found it is blank, which counts as 1; after a free dish it still holds the previous
        // quantity, so "12;3" followed by "0;" adds three free dishes.
        if (!cantidad.isEmpty())
            t()->txtCantidadTlf->clear();
        QTest::keyClicks(t()->txtCantidadTlf, cantidad);
        QTest::keyClick(t()->txtCantidadTlf, Qt::Key_Return);
    }
    // "Confirmar Pedido" by keyboard, answering the customer question.
    void confirmar(bool buscarCliente) {
        // The question opens while the Enter key is being handled, so its reply has to be waiting
        // beforehand. The button gets the focus first, so that Enter acts on it and not on the box
        // used last.
        d().responder(buscarCliente ? Respuesta::Si : Respuesta::No);
        t()->cmdFinPedido->setFocus();
        QTest::keyClick(t()->cmdFinPedido, Qt::Key_Return);
    }
    // The key typed into the focused box and Enter (the default "Buscar").
    void clave(const QString& texto) {
        // The focused widget is asked for twice, so this works only while typing leaves the focus
        // where it was. It is meant to follow confirmar(true), which leaves the focus in the
        // Telefono box.
        QTest::keyClicks(QApplication::focusWidget(), texto);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

private:
    // The environment is declared before the application on purpose: members are destroyed in
    // reverse order, so the application goes first and the database, settings and scripted dialogs
    // are still there while it shuts down.
    Entorno e;
    Arranque a;
};

// Writes an order straight into the table without the order code, so the total is whatever the
// caller passes and need not match any lines. Flags are stored as -1 for true and 0 for false. A
// table order gets table 7 and 4 diners, but its telephone is not set here: the caller passes
// kTelefonoMesa. Returns the new order's id.
qint64 pedidoDePrueba(BaseDatos& bd, const QString& telefono, double total, bool mesa = false,
                      bool entregado = false, bool cobrado = false) {
    return bd.insertar(QStringLiteral("Pedidos"),
                       {{QStringLiteral("Fecha"), QStringLiteral("2026-12-14")},
                        {QStringLiteral("Hora"), QStringLiteral("21:05:33")},
                        {QStringLiteral("NumMesa"), mesa ? 7 : -1},
                        {QStringLiteral("Mesa"), mesa ? -1 : 0},
                        {QStringLiteral("TelefonoCasa"), telefono},
                        {QStringLiteral("Comensales"), mesa ? 4 : 0},
                        {QStringLiteral("Total"), total},
                        {QStringLiteral("Entregado"), entregado ? -1 : 0},
                        {QStringLiteral("Cobrado"), cobrado ? -1 : 0}});
}

// Adds one detail row and works out its subtotal, but leaves the order's Total untouched. The name
// is free text and may differ from the dish's current name, which pedidoCargadoConLineaAnadida
// relies on.
void lineaDePrueba(BaseDatos& bd, qint64 pedido, int plato, const QString& nombre, double cantidad,
                   double precio) {
    bd.insertar(QStringLiteral("PedidosDetalle"),
                {{QStringLiteral("IDPedido"), pedido},
                 {QStringLiteral("IDPlato"), plato},
                 {QStringLiteral("Nombre"), nombre},
                 {QStringLiteral("Cantidad"), cantidad},
                 {QStringLiteral("Precio"), precio},
                 {QStringLiteral("SubTotal"), cantidad * precio}});
}

// The columns follow the order grid's own sequence (number, name, price, quantity, subtotal), so
// the result can be compared directly with filasRejilla(). Sorting by IDDetalle keeps the order in
// which the lines were written. The one parameter is the order's id.
const QString kLineas = QStringLiteral(
    "SELECT IDPlato, Nombre, Precio, Cantidad, SubTotal FROM PedidosDetalle WHERE IDPedido = ? "
    "ORDER BY IDDetalle");

} // namespace

// Qt Test runs each private slot as a test, once per row when a slot of the same name ending in
// _data supplies them. The class has no members: whatever a test needs it builds as a local, so no
// object is handed from one test to the next.
class TestPedidos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void importe_data();
    void importe();
    void marcas();
    // Supplies the "motor" column that the test fetches, so the whole order is followed on each
    // engine the environment offers.
    void pedidoConTecladoEntregado_data() { Entorno::filasPorMotor(); }
    void pedidoConTecladoEntregado();
    void cajaCerradaNoEmpieza();
    void lineas_data();
    void lineas();
    void lineaRechazada_data();
    void lineaRechazada();
    void numeroSinBuscar();
    void busquedaPlato_data();
    void busquedaPlato();
    void claveCliente_data();
    void claveCliente();
    void pedidoCargadoConLineaAnadida();
    void fallaSinMediasYSinDuplicar();
    void cancelar();
    void clicDuranteUnPedido_data();
    void clicDuranteUnPedido();
    void teclaDuranteUnPedido_data();
    void teclaDuranteUnPedido();
    void preguntaDeNumero_data();
    void preguntaDeNumero();
    void listas();
    void entrega_data();
    void entrega();
    void entregaDejaLaPestanaVacia();
    void entregaConFormaDePago_data();
    void entregaConFormaDePago();
    void pedidoCobradoRechazado();
    void dactilCajas_data();
    void dactilCajas();
    void dactilPedido_data();
    void dactilPedido();
    void segundaBusquedaConservaLoTecleado_data();
    void segundaBusquedaConservaLoTecleado();
    void clienteEncontradoNoSeBorra_data();
    void clienteEncontradoNoSeBorra();
    void stockPedidoTelefonico_data();
    void stockPedidoTelefonico();
    void lineaTelefonoNoPositiva_data();
    void lineaTelefonoNoPositiva();
    void comandaPrecios_data();
    void comandaPrecios();
};

void TestPedidos::importe_data() {
    // The three columns are texts because LineasPedido::importe() takes and returns texts. The
    // expected form has no trailing zeros: 2 x 4.5 is "9", not "9.0".
    QTest::addColumn<QString>("cantidad");
    QTest::addColumn<QString>("precio");
    QTest::addColumn<QString>("importe");
    QTest::newRow("entero") << "2"
                            << "4.5"
                            << "9";
    QTest::newRow("cantidad decimal") << "1.5"
                                      << "3"
                                      << "4.5";
    QTest::newRow("precio en simple") << "3"
                                      << "0.1"
                                      << "0.3";
    // Text that is no number gives the text "0", not an empty string and not an error.
    QTest::newRow("textos sin número") << "abc"
                                       << "4,50"
                                       << "0";
    // A line is money: to the cent, whatever the digits of the price.
    QTest::newRow("más de siete cifras") << "1"
                                         << "123456.78"
                                         << "123456.78";
    // 1.5 x 0.33 is 0.495, half a cent between 0.49 and 0.50. It must round up to 0.50, written
    // "0.5".
    QTest::newRow("medio céntimo") << "1.5"
                                   << "0.33"
                                   << "0.5";
}

void TestPedidos::importe() {
    QFETCH(QString, cantidad);
    QFETCH(QString, precio);
    QFETCH(QString, importe);
    // The comparison is between texts, so the format counts as well as the value: "0.50" would
    // fail against "0.5".
    QCOMPARE(LineasPedido::importe(cantidad, precio), importe);
}

// Follows the life of the line list: lines of an unsaved order are Nueva, and once
// marcarGuardadas() has given the order an id, further lines are Anadida. Emptying the list
// forgets the id, so the next line is Nueva again.
void TestPedidos::marcas() {
    LineasPedido l;
    QCOMPARE(l.marcaSiguiente(), Marca::Nueva);
    l.agregar(QStringLiteral("12"), QStringLiteral("Lasaña"), QStringLiteral("4.5"),
              QStringLiteral("2"));
    l.agregar(QStringLiteral("12"), QStringLiteral("Lasaña"), QStringLiteral("4.5"),
              QStringLiteral("1"));
    QCOMPARE(l.cuenta(), 2); // the same dish twice is not merged
    QCOMPARE(l[1].marca, Marca::Nueva);
    // 2 x 4.5 plus 1 x 4.5 gives 13.5. The free dish added later brings 4, making 17.5, and
    // removing the first line takes its 9 away, leaving 8.5.
    QCOMPARE(l.total(), QStringLiteral("13.5"));
    l.marcarGuardadas(40);
    QCOMPARE(l.pedido(), 40);
    QCOMPARE(l.agregar(QStringLiteral("0"), {}, QStringLiteral("4"), QStringLiteral("1")).marca,
             Marca::Anadida);
    QCOMPARE(l.total(), QStringLiteral("17.5"));
    l.quitar(0, 0);
    QCOMPARE(l.total(), QStringLiteral("8.5"));
    l.vaciar();
    // An emptied list has a blank total rather than "0", which is what the total label shows when
    // no order is loaded.
    QCOMPARE(l.total(), QString());
    QCOMPARE(l.pedido(), -1);
    QCOMPARE(l.marcaSiguiente(), Marca::Nueva);
}

// Takes one order from Ctrl+P to its paid delivery with the keyboard. Only the storing is called
// directly, through IntroducirPedido().
void TestPedidos::pedidoConTecladoEntregado() {
    QFETCH(Entorno::Motor, motor);
    Puesto s({}, motor);
    QVERIFY(s.iniciar());
    PestanaTelefono* t = s.t();
    VentanaPrincipal* v = s.v();
    s.ctrlP();
    QCOMPARE(v->ControlPedido()->currentIndex(), 0);
    // While an order is being taken the other tabs and the menu's ways out are locked, so the user
    // can leave only by confirming or cancelling.
    for (int p : {1, 2, 3})
        QVERIFY(!v->ControlPedido()->isTabEnabled(p));
    QVERIFY(!v->menu()->mnuVerMesas->isEnabled());
    QVERIFY(!v->menu()->mnuSalir->isEnabled());
    QVERIFY(v->menu()->mnuFinPedido->isVisible());
    QCOMPARE(QApplication::focusWidget(), t->txtIDPlatoTlf);
    // teclas() holds the button that Enter presses and the one that Esc presses. They change with
    // the step: at first Enter looks up a dish; once a customer has been found it prints the
    // order.
    QCOMPARE(v->teclas()->defecto(), t->cmdBuscarPlatoTlf);
    QCOMPARE(v->teclas()->cancelar(), t->cmdCancelarCalle);

    s.plato(QStringLiteral("12"));
    s.plato(QStringLiteral("3"), QStringLiteral("2"));
    // No quantity counts as 1, so the first line is 10.5. The second is 2 x 8.9 = 17.8, and the
    // label shows their sum, 28.3.
    QCOMPARE(filasRejilla(t->grdPedidoTlf),
             (QStringList{"12|Lasaña de carne|10.5|1|10.5", "3|Calamares a la romana|8.9|2|17.8"}));
    QCOMPARE(t->lblTotalEurosTlf->text(), QStringLiteral("28.3"));
    QVERIFY(v->menu()->mnuFinPedido->isEnabled());

    s.confirmar(true);
    // After "Confirmar Pedido" with Yes, the dish search and the cancel button are locked and the
    // focus goes to the customer key, which clave() then types into.
    QVERIFY(!t->cmdBuscarPlatoTlf->isEnabled());
    QVERIFY(!t->cmdCancelarCalle->isEnabled());
    QVERIFY(!v->menu()->mnuFinPedido->isVisible());
    QCOMPARE(QApplication::focusWidget(), t->Telefono);
    s.clave(QStringLiteral("915551234"));
    QCOMPARE(t->txtDireccion->text(), QStringLiteral("Avda. de la Constitución 45"));
    QCOMPARE(t->txtNombre->text(), QStringLiteral("Juan García"));
    QCOMPARE(v->teclas()->defecto(), t->cmdImprimirPedido);

    // Where "&Imprimir" stores the order; a retry after a failed print too.
    QVERIFY(s.p().IntroducirPedido());
    // The first call gives the session the order's id and turns the lines into stored ones, so
    // this second call must add neither an order nor lines. The single row checked below proves
    // it.
    QVERIFY(s.p().IntroducirPedido());
    const QStringList pedidos = filasBD(
        s.ruta(), QStringLiteral("SELECT IDPedido, Fecha, NumMesa, Mesa, TelefonoCasa, Total, "
                                 "Entregado, Cobrado FROM Pedidos"));
    QCOMPARE(pedidos.size(), 1);
    // The id is made by the database and cannot be written in the expectation, so the row is
    // split: field 0 is the id, and the rest from field 1 is compared as one text.
    const QString id = pedidos[0].section(u'|', 0, 0);
    QCOMPARE(pedidos[0].section(u'|', 1), QDate::currentDate().toString(Qt::ISODate) +
                                              QStringLiteral("|-1|0|915551234|28.3|0|0"));
    QCOMPARE(filasBD(s.ruta(), kLineas, {id}),
             (QStringList{"12|Lasaña de carne|10.5|1|10.5", "3|Calamares a la romana|8.9|2|17.8"}));
    QCOMPARE(s.v()->sesion().mesaEnCurso().IDPedido, id.toInt());
    QCOMPARE(t->grdPedidoTlf->colorCelda(1, 1), kGris);

    Rejilla* lista = t->grdPedidosCursados;
    QCOMPARE(lista->filas(), 2);
    // The time is that of the test run, so the cell is checked by its shape only: the order id,
    // "#" and hh:mm:ss.
    QVERIFY(QRegularExpression(QStringLiteral("^%1#\\d\\d:\\d\\d:\\d\\d$").arg(id))
                .match(lista->texto(1, 0))
                .hasMatch());
    QCOMPARE(filasRejilla(lista).first().section(u'|', 1),
             QStringLiteral("915551234|Avda. de la Constitución 45|28.3"));

    // Delivered with the keyboard alone: the arrow and Space choose the
    // row, Enter does what a double click does.
    s.d().responder(Respuesta::Si);
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Space);
    QTest::keyClick(lista, Qt::Key_Return);
    // The confirmation, then how it was paid (Enter: cash).
    const QList<DialogosGuion::Mostrado> mostrados = s.d().mostrados();
    // The payment list is the last dialog shown and the confirmation the one before it. Only the
    // confirmation had a scripted reply; the list was left at its preselected option. value() is
    // used so that having fewer than two dialogs fails the comparison instead of reading outside
    // the list.
    QCOMPARE(mostrados.value(mostrados.size() - 2).texto,
             QStringLiteral("¿Confirma ENTRADA PEDIDO?"));
    QCOMPARE(mostrados.value(mostrados.size() - 2).titulo, QStringLiteral("Advertencia"));
    QCOMPARE(mostrados.last().tipo, DialogosGuion::Tipo::Lista);
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT Entregado, Cobrado FROM Pedidos")),
             QStringList{"-1|-1"});
    // The condition leaves out cash movements that belong to no order. Entregado means something
    // else here than in Pedidos: it is the money handed over, 28.3, not a -1/0 flag. With the
    // exact amount the change is 0.
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT IDPedido, Total, Entregado, Cambio, Motivo, "
                                              "IDFormaPago, Cerrada FROM ControlCaja "
                                              "WHERE IDPedido <> -1")),
             QStringList{id + QStringLiteral("|28.3|28.3|0|Cobro pedido ") + id +
                         QStringLiteral("|1|0")});
    QCOMPARE(lista->filas(), 1);
    QVERIFY(s.d().fallos().isEmpty());
}

void TestPedidos::cajaCerradaNoEmpieza() {
    Puesto s([](BaseDatos& bd) {
        // The Puesto constructor has already opened the cash box, so the closing goes on top of
        // it. The movement is inserted first because the AperturaCierreCaja row refers to it by
        // id.
        const qint64 cierre =
            bd.insertar(QStringLiteral("ControlCaja"),
                        {{QStringLiteral("Motivo"), QStringLiteral("Cierre de Caja.")},
                         {QStringLiteral("Cerrada"), -1}});
        bd.insertar(QStringLiteral("AperturaCierreCaja"),
                    {{QStringLiteral("Fecha"), QStringLiteral("2026-12-14")},
                     {QStringLiteral("IDControlCaja"), cierre},
                     {QStringLiteral("Cerrado"), -1}});
    });
    s.d().responder(Respuesta::No); // the check when the window becomes active
    QVERIFY(s.iniciar());
    // Each question uses up one reply, so the second "No" is queued separately for Ctrl+P. The
    // count of 2 below covers the question at activation and this one.
    s.d().responder(Respuesta::No);
    s.ctrlP();
    QCOMPARE(s.d().mensajes().count(QStringLiteral("Caja cerrada. ¿Desea abrir caja?")), 2);
    // The refused start leaves the window as it was: tab 2 is still current instead of tab 0, the
    // tabs are not locked and the session has no order type.
    QCOMPARE(s.v()->ControlPedido()->currentIndex(), 2);
    QVERIFY(s.v()->ControlPedido()->isTabEnabled(1));
    QVERIFY(!s.t()->cmdCancelarCalle->isEnabled());
    QVERIFY(!s.t()->cmdBuscarPlatoTlf->isEnabled());
    QCOMPARE(s.v()->sesion().tipoPedido(), TipoPedido::Ninguno);
    QVERIFY(s.d().fallos().isEmpty());
}

void TestPedidos::lineas_data() {
    // SQL run before the start, used to give a dish a round price so that the sums below are easy
    // to check. An empty text leaves the demo prices.
    QTest::addColumn<QString>("preparar");
    QTest::addColumn<QStringList>("platos"); // number;quantity
    QTest::addColumn<QStringList>("respuestas");
    QTest::addColumn<QStringList>("preguntas"); // prompt|title|proposed answer
    QTest::addColumn<QStringList>("filas");
    QTest::addColumn<QStringList>("guardadas"); // empty: as the grid shows them
    QTest::addColumn<QString>("total");
    // The two prompts of a free dish in the order they appear, name then price, each with its
    // title and proposed answer. They have the same form as the texts the test builds from the
    // dialogs shown.
    const QStringList libre{"Dime el nombre del plato libre|Platora|Plato Libre",
                            "Precio?|Platora|0"};
    // The second "12;" carries no quantity. The box was emptied when the dish was found, so it
    // counts as 1 and the total is 9 + 4.5 = 13.5.
    QTest::newRow("plato 12 dos veces sin juntar")
        << "UPDATE Platos SET Precio = 4.5 WHERE IDPlato = 12" << QStringList{"12;2", "12;"}
        << QStringList{} << QStringList{}
        << QStringList{"12|Lasaña de carne|4.5|2|9", "12|Lasaña de carne|4.5|1|4.5"}
        << QStringList{} << "13.5";
    QTest::newRow("cantidad 1.5") << "UPDATE Platos SET Precio = 3 WHERE IDPlato = 3"
                                  << QStringList{"3;1.5"} << QStringList{} << QStringList{}
                                  << QStringList{"3|Calamares a la romana|3|1.5|4.5"}
                                  << QStringList{} << "4.5";
    QTest::newRow("plato libre con otro")
        << "UPDATE Platos SET Precio = 2.5 WHERE IDPlato = 3" << QStringList{"3;2", "0;1"}
        << QStringList{"Plato Libre", "4"} << libre
        << QStringList{"3|Calamares a la romana|2.5|2|5", "0|Plato Libre|4|1|4"} << QStringList{}
        << "9";
    // A free dish is not found in the table, so its search does not empty the quantity box and the
    // 3 stays: 3 x 10.5 = 31.5, 3 x 2 = 6, together 37.5.
    QTest::newRow("el plato libre sigue con la cantidad anterior")
        << QString() << QStringList{"12;3", "0;"} << QStringList{"Vino", "2"} << libre
        << QStringList{"12|Lasaña de carne|10.5|3|31.5", "0|Vino|2|3|6"} << QStringList{} << "37.5";
    // Typed with a decimal comma, shown and stored with its cents.
    QTest::newRow("plato libre a 2,75")
        << QString() << QStringList{"0;1"} << QStringList{"Vino", "2,75"} << libre
        << QStringList{"0|Vino|2.75|1|2.75"} << QStringList{} << "2.75";
    // A comma typed in the quantity box works as a point: "1,5" is shown and stored as 1.5, and 3
    // x 1.5 gives 4.5.
    QTest::newRow("cantidad 1,5") << "UPDATE Platos SET Precio = 3 WHERE IDPlato = 3"
                                  << QStringList{"3;1,5"} << QStringList{} << QStringList{}
                                  << QStringList{"3|Calamares a la romana|3|1.5|4.5"}
                                  << QStringList{} << "4.5";
}

void TestPedidos::lineas() {
    QFETCH(QString, preparar);
    QFETCH(QStringList, platos);
    QFETCH(QStringList, respuestas);
    QFETCH(QStringList, preguntas);
    QFETCH(QStringList, filas);
    QFETCH(QStringList, guardadas);
    QFETCH(QString, total);
    Puesto s([&](BaseDatos& bd) {
        if (!preparar.isEmpty())
            bd.ejecutar(preparar);
    });
    QVERIFY(s.iniciar());
    s.ctrlP();
    // Replies are queued before any dish is typed, because the prompts open inside the Enter key
    // that plato() sends.
    for (const QString& r : respuestas) {
        if (r == QStringLiteral("<cancelar>"))
            s.d().cancelar();
        else
            s.d().escribir(r);
    }
    // For "12;" the part after the semicolon is empty, which tells plato() to keep what the
    // quantity box holds.
    for (const QString& p : platos)
        s.plato(p.section(u';', 0, 0), p.section(u';', 1));
    QStringList vistas;
    // Every dialog shown so far goes into the list, so an unexpected warning fails the comparison
    // just as a missing prompt does.
    for (const auto& m : s.d().mostrados())
        vistas << m.texto + u'|' + m.titulo + u'|' + m.inicial;
    QCOMPARE(vistas, preguntas);
    QCOMPARE(filasRejilla(s.t()->grdPedidoTlf), filas);
    QCOMPARE(s.t()->lblTotalEurosTlf->text(), total);
    // The grid counts lines from 1 and the line list from 0, hence f - 1. None of these lines has
    // been stored yet, so none may be grey.
    for (int f = 1; f <= filas.size(); ++f) {
        QCOMPARE(s.p().lineas()[f - 1].marca, Marca::Nueva);
        QVERIFY(s.t()->grdPedidoTlf->colorCelda(f, 4) != kGris);
    }

    s.confirmar(false);
    QVERIFY(s.p().IntroducirPedido());
    const QStringList pedido =
        filasBD(s.ruta(), QStringLiteral("SELECT IDPedido, Total, NumMesa, Mesa FROM Pedidos"));
    QCOMPARE(pedido.size(), 1);
    // The stored Total must be the same text as the label on screen. NumMesa -1 and Mesa 0 are
    // what marks a telephone order.
    QCOMPARE(pedido[0].section(u'|', 1), total + QStringLiteral("|-1|0"));
    QCOMPARE(filasBD(s.ruta(), kLineas, {pedido[0].section(u'|', 0, 0)}),
             guardadas.isEmpty() ? filas : guardadas);
    QVERIFY(s.d().fallos().isEmpty());
}

void TestPedidos::lineaRechazada_data() {
    QTest::addColumn<QString>("plato");
    QTest::addColumn<QString>("cantidad");
    QTest::addColumn<QStringList>("respuestas"); // the free dish's prompts
    QTest::addColumn<bool>("aviso");             // "Debe de introducir números."
    QTest::addColumn<QString>("foco");
    // Letters bring a warning, while closing a prompt is silent. In each of the four rows the
    // focus ends in the quantity box.
    QTest::newRow("cantidad en letras") << "12"
                                        << "dos" << QStringList{} << true << "txtCantidadTlf";
    QTest::newRow("precio en letras")
        << "0"
        << "1" << QStringList{"Vino", "dos euros"} << true << "txtCantidadTlf";
    QTest::newRow("nombre cancelado")
        << "0"
        << "1" << QStringList{"<cancelar>"} << false << "txtCantidadTlf";
    QTest::newRow("precio cancelado")
        << "0"
        << "1" << QStringList{"Vino", "<cancelar>"} << false << "txtCantidadTlf";
}

void TestPedidos::lineaRechazada() {
    QFETCH(QString, plato);
    QFETCH(QString, cantidad);
    QFETCH(QStringList, respuestas);
    QFETCH(bool, aviso);
    QFETCH(QString, foco);
    Puesto s;
    QVERIFY(s.iniciar());
    s.ctrlP();
    // A valid line goes in first, 2 x 8.9 = 17.8, so the checks can show that a refused line
    // leaves the earlier ones and the total untouched.
    s.plato(QStringLiteral("3"), QStringLiteral("2"));
    for (const QString& r : respuestas) {
        if (r == QStringLiteral("<cancelar>"))
            s.d().cancelar();
        else
            s.d().escribir(r);
    }
    s.plato(plato, cantidad);
    // With no reply left over, the prompts the row expects really did open. The cancelled name
    // shows the other side: one reply is enough because the price is then not asked.
    QVERIFY(!s.d().pendientes());
    QCOMPARE(s.d().mensajes(),
             aviso ? QStringList{QStringLiteral("Debe de introducir números.")} : QStringList{});
    // Nothing added: the order keeps only its first line and total.
    QCOMPARE(filasRejilla(s.t()->grdPedidoTlf),
             QStringList{QStringLiteral("3|Calamares a la romana|8.9|2|17.8")});
    QCOMPARE(s.p().lineas().cuenta(), 1);
    QCOMPARE(s.t()->lblTotalEurosTlf->text(), QStringLiteral("17.8"));
    QCOMPARE(QApplication::focusWidget()->objectName(), foco);
    QVERIFY(s.d().fallos().isEmpty());
}

// Enter and "Añadir" must follow the box typed in last. Dish 3 has been looked up, then 21 is
// typed over it: until 21 is looked up as well, "Añadir" has to stay disabled, or a dish could be
// added under a number nobody has searched.
void TestPedidos::numeroSinBuscar() {
    Puesto s;
    QVERIFY(s.iniciar());
    PestanaTelefono* t = s.t();
    TeclasPorDefecto* teclas = s.v()->teclas();
    s.ctrlP();
    // Dish 3 searched, then a telephone typed: Enter would search the customer.
    QTest::keyClicks(t->txtIDPlatoTlf, QStringLiteral("3"));
    QTest::keyClick(t->txtIDPlatoTlf, Qt::Key_Return);
    QVERIFY(t->cmdAgregarTlf->isEnabled());
    t->Telefono->setFocus();
    QTest::keyClicks(t->Telefono, QStringLiteral("915551234"));
    QCOMPARE(teclas->defecto(), t->cmdBuscarCliente);
    // A key in the dish box: its "Buscar" is the default, "Añadir" waits for it.
    t->txtIDPlatoTlf->setFocus();
    // Selecting the text first makes the typed 21 replace whatever the box still holds.
    t->txtIDPlatoTlf->selectAll();
    QTest::keyClicks(t->txtIDPlatoTlf, QStringLiteral("21"));
    QVERIFY(!t->cmdAgregarTlf->isEnabled());
    QCOMPARE(teclas->defecto(), t->cmdBuscarPlatoTlf);
    t->cmdAgregarTlf->click(); // disabled: nothing happens
    QCOMPARE(t->grdPedidoTlf->filas(), 1);
    QTest::keyClick(t->txtIDPlatoTlf, Qt::Key_Return);
    QCOMPARE(t->txtPVPTlf->text(), QStringLiteral("10.5"));
    // The telephone box still holds a complete key, so a filled address would mean that Enter had
    // pressed the customer search instead of the dish search.
    QVERIFY(t->txtDireccion->text().isEmpty()); // the customer was not searched
    QTest::keyClicks(t->txtCantidadTlf, QStringLiteral("1"));
    QTest::keyClick(t->txtCantidadTlf, Qt::Key_Return);
    QCOMPARE(filasRejilla(t->grdPedidoTlf),
             QStringList{QStringLiteral("21|Pizza cuatro quesos|10.5|1|10.5")});
    QVERIFY(s.d().fallos().isEmpty());
}

void TestPedidos::busquedaPlato_data() {
    // Tab 0 is the telephone order and tab 3 the table order. The other columns are the warning,
    // the box that ends with the focus, the price and section shown, and whether "Añadir" becomes
    // the default button.
    QTest::addColumn<int>("pestana");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    QTest::addColumn<QString>("precio");
    QTest::addColumn<QString>("seccion");
    QTest::addColumn<bool>("anadir");
    const QString noEsta = QStringLiteral("¡Error! Producto no encontrado.");
    QTest::newRow("no existe") << 0 << "999" << noEsta << "txtIDPlatoTlf"
                               << ""
                               << "" << false;
    // Number 0 stands for the free dish: nothing is found, so price and section stay blank, yet it
    // can be added. Text that is no number is treated in the same way.
    QTest::newRow("plato libre 0") << 0 << "0"
                                   << ""
                                   << "txtCantidadTlf"
                                   << ""
                                   << "" << true;
    QTest::newRow("texto: plato libre") << 0 << "ab"
                                        << ""
                                        << "txtCantidadTlf"
                                        << ""
                                        << "" << true;
    QTest::newRow("encontrado") << 0 << "12"
                                << ""
                                << "txtCantidadTlf"
                                << "10.5"
                                << "Pastas" << true;
    QTest::newRow("comanda: encontrado") << 3 << "21"
                                         << ""
                                         << "txtCantidad"
                                         << "10.5"
                                         << "Pizzas" << true;
    QTest::newRow("comanda: no existe") << 3 << "77" << noEsta << "txtIDPlato"
                                        << ""
                                        << "" << false;
}

void TestPedidos::busquedaPlato() {
    QFETCH(int, pestana);
    QFETCH(QString, numero);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    QFETCH(QString, precio);
    QFETCH(QString, seccion);
    QFETCH(bool, anadir);
    Puesto s;
    QVERIFY(s.iniciar());
    PestanaTelefono* t = s.t();
    PestanaComanda* c = s.v()->pestanaComanda();
    QLineEdit* cantidad = pestana == 0 ? t->txtCantidadTlf : c->txtCantidad;
    // A leftover quantity is placed in the box before the search, so that a dish that is found can
    // be seen to clear it.
    cantidad->setText(QStringLiteral("7"));
    // The telephone tab is driven by keys inside an order. The table tab is only brought to the
    // front and its search handler called directly, without opening a table.
    if (pestana == 0) {
        s.ctrlP();
        QTest::keyClicks(t->txtIDPlatoTlf, numero);
        QTest::keyClick(t->txtIDPlatoTlf, Qt::Key_Return);
    } else {
        s.v()->ControlPedido()->setCurrentIndex(3);
        c->txtIDPlato->setText(numero);
        s.v()->comandaMesa().cmdBuscarPlato_Click();
    }
    QCOMPARE(s.d().mensajes(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
    QCOMPARE(QApplication::focusWidget()->objectName(), foco);
    QCOMPARE((pestana == 0 ? t->txtPVPTlf : c->txtPrecio)->text(), precio);
    QCOMPARE((pestana == 0 ? t->Label3 : c->lblSeccion)->text(), seccion);
    QPushButton* agregar = pestana == 0 ? t->cmdAgregarTlf : c->cmdAgregar;
    QCOMPARE(s.v()->teclas()->defecto() == agregar, anadir);
    if (pestana == 0)
        QCOMPARE(agregar->isEnabled(), anadir);
    // A price in the row means the dish was found. A message means the number does not exist, and
    // then the number box must have been emptied for another try.
    if (!precio.isEmpty())
        QCOMPARE(cantidad->text(), QString()); // a found dish starts its quantity afresh
    if (!mensaje.isEmpty())
        QCOMPARE((pestana == 0 ? t->txtIDPlatoTlf : c->txtIDPlato)->text(), QString());
    QVERIFY(s.d().fallos().isEmpty());
}

void TestPedidos::claveCliente_data() {
    QTest::addColumn<QString>("antes");    // key searched before confirming
    QTest::addColumn<bool>("buscar");      // answer to the customer question
    QTest::addColumn<QString>("tecleado"); // key typed after it
    QTest::addColumn<int>("avisos");       // "Debe de introducir números."
    QTest::addColumn<bool>("corta");       // the key-length error
    QTest::addColumn<bool>("nuevo");
    QTest::addColumn<QString>("clave"); // key the order carries
    QTest::newRow("cliente existente")
        << "" << true << "915551234" << 0 << false << false << "915551234";
    // Nine characters make a complete key even with a letter in it: the Z brings one warning but
    // is kept, and the key counts as a new customer.
    QTest::newRow("NIF nuevo") << "" << true << "12345678Z" << 1 << false << true << "12345678Z";
    // Eight characters are too short. The error appears, the focus goes back to the key box, and
    // the order is then stored with an empty key and no new customer.
    QTest::newRow("ocho caracteres: sin cliente")
        << "" << true << "91234567" << 0 << true << false << "";
    QTest::newRow("teléfono nuevo")
        << "" << true << "600111222" << 0 << false << true << "600111222";
    // "No" with no customer looked up in this order: an order without one,
    // never whatever customer record happened to be current.
    QTest::newRow("No: sin cliente") << "" << false << "" << 0 << false << false << "";
    // The customer was looked up before confirming, so answering "No" skips another search but
    // does not drop that customer.
    QTest::newRow("No: el buscado en este pedido")
        << "917778899" << false << "" << 0 << false << false << "917778899";
}

void TestPedidos::claveCliente() {
    QFETCH(QString, antes);
    QFETCH(bool, buscar);
    QFETCH(QString, tecleado);
    QFETCH(int, avisos);
    QFETCH(bool, corta);
    QFETCH(bool, nuevo);
    QFETCH(QString, clave);
    Puesto s;
    QVERIFY(s.iniciar());
    PestanaTelefono* t = s.t();
    // The number of customers before the order, against which the test shows that a new one is
    // written only when the order is stored.
    const int clientes = cuenta(s.ruta(), QStringLiteral("Clientes"));
    s.ctrlP();
    s.plato(QStringLiteral("12"));
    if (!antes.isEmpty()) {
        t->Telefono->setText(antes);
        t->cmdBuscarCliente->click();
    }
    s.confirmar(buscar);
    if (buscar)
        s.clave(tecleado);
    // Builds a list with the warning repeated avisos times, so 0 gives an empty list. The length
    // error comes after it when the row expects one.
    QStringList esperados(avisos, QStringLiteral("Debe de introducir números."));
    if (corta)
        esperados << QStringLiteral("¡Error! No ha introducido el teléfono correctamente.");
    QStringList mensajes = s.d().mensajes();
    // The customer question appears in every row, so it is taken out and only the warnings are
    // left to compare.
    mensajes.removeAll(
        QStringLiteral("¿Desea introducir/buscar el teléfono/dirección del cliente? (S/N)"));
    QCOMPARE(mensajes, esperados);
    for (const auto& m : s.d().mostrados()) {
        if (m.texto == QStringLiteral("Debe de introducir números.")) {
            QCOMPARE(m.titulo, s.carpeta()); // titled with the program folder
            QCOMPARE(m.icono, Icono::Critico);
        }
    }
    if (!tecleado.isEmpty())
        QCOMPARE(t->Telefono->text(), tecleado); // the warned letter is kept
    // The address of a known customer, or of none, is read-only; only a new key opens it for
    // typing.
    QCOMPARE(t->txtDireccion->isReadOnly(), !nuevo);
    if (corta)
        QCOMPARE(QApplication::focusWidget(), t->Telefono);
    if (nuevo) {
        QCOMPARE(t->txtTelefono->text(), tecleado);
        QCOMPARE(t->txtDireccion->text(), QString());
        QVERIFY(!t->cmdFinPedido->isEnabled());
        QCOMPARE(QApplication::focusWidget(), t->txtDireccion);
        // Enter in the address box goes on to the name, and Enter in the name must not lose what
        // has been typed. The address is read again afterwards for that reason.
        QTest::keyClicks(t->txtDireccion, QStringLiteral("C/ Nueva 1"));
        QTest::keyClick(t->txtDireccion, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), t->txtNombre);
        QTest::keyClicks(t->txtNombre, QStringLiteral("Ana Ruiz"));
        QTest::keyClick(t->txtNombre, Qt::Key_Return);
        QCOMPARE(t->txtDireccion->text(), QStringLiteral("C/ Nueva 1"));
    }
    QCOMPARE(cuenta(s.ruta(), QStringLiteral("Clientes")), clientes); // not before the commit

    QVERIFY(s.p().IntroducirPedido());
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT TelefonoCasa FROM Pedidos")),
             QStringList{clave});
    // The new customer is written by IntroducirPedido() along with the order, with the address and
    // name that were in the boxes.
    QCOMPARE(cuenta(s.ruta(), QStringLiteral("Clientes")), clientes + (nuevo ? 1 : 0));
    if (nuevo)
        QCOMPARE(filasBD(s.ruta(),
                         QStringLiteral("SELECT NombreContacto, Direccion FROM Clientes "
                                        "WHERE TelefonoCasa = ?"),
                         {clave}),
                 QStringList{"Ana Ruiz|C/ Nueva 1"});
    QVERIFY(s.d().fallos().isEmpty());
}

// Loads a stored order, adds a dish and stores it again. The stored lines must stay as they are in
// the table and only the new one be appended.
void TestPedidos::pedidoCargadoConLineaAnadida() {
    qint64 id = 0;
    Puesto s([&](BaseDatos& bd) {
        // The total of 11 is 2 x 3.5 plus 4. The first line carries an old name for dish 50 and
        // the second is a free dish, so the two ways a name is shown can be told apart.
        id = pedidoDePrueba(bd, QStringLiteral("913334455"), 11);
        lineaDePrueba(bd, id, 50, QStringLiteral("Flan de antes"), 2, 3.5);
        lineaDePrueba(bd, id, 0, QStringLiteral("Tarta especial"), 1, 4);
    });
    QVERIFY(s.iniciar());
    PestanaTelefono* t = s.t();
    Rejilla* lista = t->grdPedidosCursados;
    QCOMPARE(filasRejilla(lista),
             QStringList{QString::number(id) + "#21:05:33|913334455|C/ Príncipe de Vergara 8|11"});
    s.ctrlP();
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, centroCelda(lista, 1, 2));
    // The grid shows dish 50 under its current name, "Flan casero", though the row says "Flan de
    // antes". The free dish has no entry to look up and keeps its stored name. Storing the order
    // later must leave the old name in the table.
    QCOMPARE(filasRejilla(t->grdPedidoTlf),
             (QStringList{"50|Flan casero|3.5|2|7", "0|Tarta especial|4|1|4"}));
    QCOMPARE(t->lblTotalEurosTlf->text(), QStringLiteral("11"));
    QCOMPARE(qint64(s.v()->sesion().mesaEnCurso().IDPedido), id);
    for (int f = 1; f <= 2; ++f) {
        // Stored lines are grey from column 1 on, with column 0 left in another colour.
        QCOMPARE(s.p().lineas()[f - 1].marca, Marca::Guardada);
        QCOMPARE(t->grdPedidoTlf->colorCelda(f, 1), kGris);
        QVERIFY(t->grdPedidoTlf->colorCelda(f, 0) != kGris);
    }

    s.plato(QStringLiteral("51"));
    QCOMPARE(s.p().lineas()[2].marca, Marca::Anadida);
    QCOMPARE(t->grdPedidoTlf->colorCelda(3, 4), kNaranja);
    // Once a line has been added to a stored order, Esc belongs to the table tab's cmdFinEntrada
    // rather than to the telephone tab's own cancel button.
    QCOMPARE(s.v()->teclas()->cancelar(), s.v()->pestanaComanda()->cmdFinEntrada);
    QVERIFY(!s.v()->pestanaGestion()->cmdNuevo->isEnabled());
    QCOMPARE(t->lblTotalEurosTlf->text(), QStringLiteral("15.5"));

    s.confirmar(false);
    QVERIFY(s.p().IntroducirPedido());
    // The second call finds the added line already stored and must not write it again: the total
    // stays 11 + 4.5 = 15.5 with three lines.
    QVERIFY(s.p().IntroducirPedido());
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT IDPedido, TelefonoCasa, Total FROM Pedidos")),
             QStringList{QString::number(id) + QStringLiteral("|913334455|15.5")});
    QCOMPARE(filasBD(s.ruta(), kLineas, {id}),
             (QStringList{"50|Flan de antes|3.5|2|7", "0|Tarta especial|4|1|4",
                          "51|Tarta de queso|4.5|1|4.5"}));
    QVERIFY(s.d().fallos().isEmpty());
}

// Storing an order is all or nothing. Order, lines and new customer are undone together when one
// line fails, and a later retry writes them once.
void TestPedidos::fallaSinMediasYSinDuplicar() {
    Puesto s;
    QVERIFY(s.iniciar());
    PestanaTelefono* t = s.t();
    const int clientes = cuenta(s.ruta(), QStringLiteral("Clientes"));
    s.ctrlP();
    s.plato(QStringLiteral("12"));
    s.plato(QStringLiteral("20"), QStringLiteral("2"));
    s.confirmar(true);
    s.clave(QStringLiteral("600111222"));
    QTest::keyClicks(t->txtDireccion, QStringLiteral("C/ Nueva 1"));
    {
        // The second line of any order cannot be written.
        BaseDatos bd(s.ruta());
        // The failure is set off only when the order already has a line. The first insert passes
        // and the second fails, so the checks below find out whether the work already done was
        // taken back.
        prueba::fallarAlInsertar(bd, QStringLiteral("PedidosDetalle"),
                                 QStringLiteral("disco lleno"),
                                 QStringLiteral("(SELECT count(*) FROM PedidosDetalle "
                                                "WHERE IDPedido = NEW.IDPedido) >= 1"));
    }
    QVERIFY(!s.p().IntroducirPedido());
    QVERIFY(s.d().mensajes().last().endsWith(QStringLiteral("Código de rutina: 30")));
    QCOMPARE(cuenta(s.ruta(), QStringLiteral("Pedidos")), 0);
    QCOMPARE(cuenta(s.ruta(), QStringLiteral("PedidosDetalle")), 0);
    QCOMPARE(cuenta(s.ruta(), QStringLiteral("Clientes")), clientes);
    // The failed attempt must leave the memory side alone too. With the id still -1 and the lines
    // still Nueva, the retry writes a complete new order instead of adding to one that does not
    // exist.
    QCOMPARE(s.v()->sesion().mesaEnCurso().IDPedido, -1);
    QCOMPARE(s.p().lineas()[1].marca, Marca::Nueva);

    {
        BaseDatos bd(s.ruta());
        prueba::quitarFallo(bd, QStringLiteral("PedidosDetalle"));
    }
    // The first round is the retry that works; the second stores the same order again and must not
    // change any count. The list then has two rows, the header and this order.
    for (int vez = 0; vez < 2; ++vez) {
        QVERIFY(s.p().IntroducirPedido());
        QCOMPARE(cuenta(s.ruta(), QStringLiteral("Pedidos")), 1);
        QCOMPARE(cuenta(s.ruta(), QStringLiteral("PedidosDetalle")), 2);
        QCOMPARE(cuenta(s.ruta(), QStringLiteral("Clientes")), clientes + 1);
        QCOMPARE(t->grdPedidosCursados->filas(), 2);
    }
    // 10.5 for dish 12 plus 16 for two of dish 20.
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT TelefonoCasa, Total FROM Pedidos")),
             QStringList{"600111222|26.5"});
}

// Cancels an order that already has a dish and a half-entered new customer, then checks that the
// till is free again and that none of it reaches the database, not even through the next order.
void TestPedidos::cancelar() {
    Puesto s;
    QVERIFY(s.iniciar());
    VentanaPrincipal* v = s.v();
    PestanaTelefono* t = s.t();
    PestanaGestion* g = v->pestanaGestion();
    s.ctrlP();
    s.plato(QStringLiteral("12"));
    t->Telefono->setText(QStringLiteral("600111222"));
    t->cmdBuscarCliente->click();
    // Esc is sent to the address box, not to the dish box: cancelling has to work from the
    // customer part of the form as well.
    QTest::keyClick(t->txtDireccion, Qt::Key_Escape);
    QCOMPARE(v->ControlPedido()->currentIndex(), 1);
    for (int p : {0, 1, 2, 3})
        QVERIFY(v->ControlPedido()->isTabEnabled(p));
    for (QAction* a : {v->menu()->mnuVerMesas, v->menu()->mnuVerGestion, v->menu()->mnuSalir})
        QVERIFY(a->isEnabled());
    QVERIFY(!v->menu()->mnuFinPedido->isVisible());
    for (QPushButton* b : {g->cmdNuevo, g->cmdSalir, t->cmdFinPedido, t->cmdImprimirPedido})
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    QVERIFY(!t->cmdCancelarCalle->isEnabled());
    QVERIFY(!t->cmdBuscarCliente->isEnabled());
    QCOMPARE(v->teclas()->defecto(), g->cmdNuevo);
    QCOMPARE(QApplication::focusWidget(), g->cmdNuevo);
    QCOMPARE(t->grdPedidoTlf->filas(), 1);
    QVERIFY(s.p().lineas().vacia());
    QCOMPARE(t->lblTotalEurosTlf->text(), QString());
    // The order type stays Calle after cancelling, so it cannot be used to tell whether an order
    // is in progress; the lines and the cancel button's state do show it.
    QCOMPARE(v->sesion().tipoPedido(), TipoPedido::Calle);
    QCOMPARE(cuenta(s.ruta(), QStringLiteral("Pedidos")), 0);
    QCOMPARE(cuenta(s.ruta(), QStringLiteral("PedidosDetalle")), 0);
    // The customer begun in the cancelled order is stored nowhere: not when
    // the window becomes active again, nor when the lists are rebuilt.
    const int clientes = cuenta(s.ruta(), QStringLiteral("Clientes"));
    // These two calls repeat what happens in normal use after cancelling: the window becoming
    // active again and the lists being rebuilt. Neither may store the customer left over.
    s.v()->Form_Activate();
    s.v()->pedidosEnCurso().BuscarPedidosCursados();
    QCOMPARE(filasBD(s.ruta(),
                     QStringLiteral("SELECT count(*) FROM Clientes WHERE TelefonoCasa = ?"),
                     {QStringLiteral("600111222")}),
             QStringList{"0"});
    QCOMPARE(cuenta(s.ruta(), QStringLiteral("Clientes")), clientes);
    // Nor by the next order, which starts without a customer.
    s.ctrlP();
    for (QLineEdit* caja : {t->Telefono, t->txtDireccion, t->txtNombre})
        QVERIFY2(caja->text().isEmpty(), qPrintable(caja->objectName()));
    s.plato(QStringLiteral("12"));
    s.confirmar(false);
    QVERIFY(s.p().IntroducirPedido());
    // The stored order has an empty key: the cancelled order's customer did not pass to it.
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT TelefonoCasa FROM Pedidos")),
             QStringList{""});
    QCOMPARE(cuenta(s.ruta(), QStringLiteral("Clientes")), clientes);
}

void TestPedidos::clicDuranteUnPedido_data() {
    QTest::addColumn<Respuesta>("respuesta");
    QTest::newRow("sí: se carga el pulsado") << Respuesta::Si;
    QTest::newRow("no: sigue el que se toma") << Respuesta::No;
}

// Clicking a listed order would replace the one being typed, so the program asks first. The typed
// order has a dish and a customer, so that both can be checked after each answer.
void TestPedidos::clicDuranteUnPedido() {
    QFETCH(Respuesta, respuesta);
    qint64 id = 0;
    Puesto s([&](BaseDatos& bd) {
        id = pedidoDePrueba(bd, QStringLiteral("913334455"), 7);
        lineaDePrueba(bd, id, 50, QStringLiteral("Flan casero"), 2, 3.5);
    });
    QVERIFY(s.iniciar());
    PestanaTelefono* t = s.t();
    Rejilla* lista = t->grdPedidosCursados;
    s.ctrlP();
    s.plato(QStringLiteral("12"));
    t->Telefono->setText(QStringLiteral("915551234"));
    t->cmdBuscarCliente->click();
    s.d().responder(respuesta);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, centroCelda(lista, 1, 2));
    QCOMPARE(s.d().mostrados().last().texto,
             QStringLiteral("Los platos del pedido que está tomando no se han guardado y se "
                            "perderán. ¿Desea continuar?"));
    QCOMPARE(s.d().mostrados().last().titulo, QStringLiteral("Advertencia"));
    // A careless Enter keeps the order being typed.
    QCOMPARE(s.d().mostrados().last().botones, Botones::SiNoPorDefectoNo);
    if (respuesta == Respuesta::No) {
        // The order being typed is as it was, and is stored as a new order.
        QCOMPARE(filasRejilla(t->grdPedidoTlf),
                 QStringList{QStringLiteral("12|Lasaña de carne|10.5|1|10.5")});
        QCOMPARE(s.p().lineas()[0].marca, Marca::Nueva);
        // An id of -1 means that the order on screen has no row yet. If "No" had left the clicked
        // order's id behind, the typed dish would be stored into that order.
        QCOMPARE(s.v()->sesion().mesaEnCurso().IDPedido, -1);
        QCOMPARE(t->txtDireccion->text(), QStringLiteral("Avda. de la Constitución 45"));
        // The click is undone in the list as well: no row stays selected, so the list does not
        // suggest that another order is loaded.
        QVERIFY(lista->selectedItems().isEmpty());
        s.confirmar(false);
        QVERIFY(s.p().IntroducirPedido());
        QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT TelefonoCasa, Total FROM Pedidos "
                                                  "ORDER BY IDPedido")),
                 (QStringList{"913334455|7", "915551234|10.5"}));
    } else {
        // The clicked order, with its own customer; new lines go into it.
        QCOMPARE(filasRejilla(t->grdPedidoTlf),
                 QStringList{QStringLiteral("50|Flan casero|3.5|2|7")});
        QCOMPARE(qint64(s.v()->sesion().mesaEnCurso().IDPedido), id);
        QCOMPARE(t->txtTelefono->text(), QStringLiteral("913334455"));
        QCOMPARE(t->txtDireccion->text(), QStringLiteral("C/ Príncipe de Vergara 8"));
        s.plato(QStringLiteral("51"));
        s.confirmar(false);
        QVERIFY(s.p().IntroducirPedido());
        // The typed dish 12 is gone. The clicked order of 7 gets dish 51 at 4.5, which makes 11.5,
        // and no second order appears.
        QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT TelefonoCasa, Total FROM Pedidos")),
                 QStringList{"913334455|11.5"});
    }
    // Two lines in both cases: after "No", the listed order's line and the typed one in an order
    // of its own; after "Yes", the loaded line and the one added to it.
    QCOMPARE(cuenta(s.ruta(), QStringLiteral("PedidosDetalle")), 2);
    QVERIFY(s.d().fallos().isEmpty());
}

void TestPedidos::teclaDuranteUnPedido_data() {
    QTest::addColumn<int>("tecla");
    QTest::addColumn<Respuesta>("respuesta");
    QTest::newRow("F5, no: sigue el pedido") << int(Qt::Key_F5) << Respuesta::No;
    QTest::newRow("F5, sí: se cancela") << int(Qt::Key_F5) << Respuesta::Si;
    QTest::newRow("F12, no: sigue el pedido") << int(Qt::Key_F12) << Respuesta::No;
    QTest::newRow("F12, sí: se cancela") << int(Qt::Key_F12) << Respuesta::Si;
}

// F5 and F12 both lead to a prompt for an order number, which would drop the dishes not yet
// stored, so the warning has to come first.
void TestPedidos::teclaDuranteUnPedido() {
    QFETCH(int, tecla);
    QFETCH(Respuesta, respuesta);
    Puesto s;
    QVERIFY(s.iniciar());
    PestanaTelefono* t = s.t();
    s.ctrlP();
    s.plato(QStringLiteral("12"));
    s.d().responder(respuesta);
    // The number prompt opens only after "Yes". After "No" nothing may be queued for it, or the
    // check for leftover replies would fail.
    if (respuesta == Respuesta::Si)
        s.d().cancelar(); // the order number the key asks for next
    QTest::keyClick(s.v(), Qt::Key(tecla));
    QCOMPARE(s.d().mostrados().first().texto,
             QStringLiteral("Los platos del pedido que está tomando no se han guardado y se "
                            "perderán. ¿Desea continuar?"));
    QCOMPARE(s.d().mostrados().first().icono, Icono::Pregunta);
    QCOMPARE(s.d().mostrados().first().botones, Botones::SiNoPorDefectoNo);
    QVERIFY(!s.d().pendientes());
    if (respuesta == Respuesta::No) {
        // Nothing else happens: the order being typed goes on and is stored.
        QCOMPARE(s.d().mostrados().size(), 1);
        QCOMPARE(filasRejilla(t->grdPedidoTlf),
                 QStringList{QStringLiteral("12|Lasaña de carne|10.5|1|10.5")});
        QVERIFY(t->cmdCancelarCalle->isEnabled());
        s.confirmar(false);
        QVERIFY(s.p().IntroducirPedido());
        QCOMPARE(cuenta(s.ruta(), QStringLiteral("PedidosDetalle")), 1);
    } else {
        // The order is cancelled as by its own button: the till is free again.
        QVERIFY(s.p().lineas().lineas().empty());
        QVERIFY(!t->cmdCancelarCalle->isEnabled());
        QVERIFY(t->cmdImprimirPedido->isEnabled());
        QVERIFY(s.v()->pestanaGestion()->cmdNuevo->isEnabled());
        QCOMPARE(cuenta(s.ruta(), QStringLiteral("PedidosDetalle")), 0);
    }
    QVERIFY(s.d().fallos().isEmpty());
}

void TestPedidos::preguntaDeNumero_data() {
    // Key and modifier travel as plain integers in the test table and are turned back into Qt
    // types when the key is sent.
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("modificador");
    QTest::addColumn<bool>("letras");
    QTest::newRow("F5, Esc") << int(Qt::Key_F5) << int(Qt::NoModifier) << false;
    QTest::newRow("F5, letras") << int(Qt::Key_F5) << int(Qt::NoModifier) << true;
    QTest::newRow("F12, Esc") << int(Qt::Key_F12) << int(Qt::NoModifier) << false;
    QTest::newRow("F12, letras") << int(Qt::Key_F12) << int(Qt::NoModifier) << true;
    QTest::newRow("¿Mesa?, Esc") << int(Qt::Key_M) << int(Qt::ControlModifier) << false;
    QTest::newRow("¿Mesa?, letras") << int(Qt::Key_M) << int(Qt::ControlModifier) << true;
}

// Letters where a number goes are asked again; Esc ends quietly and the
// window stays as it was.
void TestPedidos::preguntaDeNumero() {
    QFETCH(int, tecla);
    QFETCH(int, modificador);
    QFETCH(bool, letras);
    Puesto s;
    QVERIFY(s.iniciar());
    const int pestana = s.v()->ControlPedido()->currentIndex();
    // With letters, two replies are used: "abc" brings the warning and the question again, and the
    // cancel ends the second one. Without letters the cancel answers the first question.
    if (letras)
        s.d().escribir(QStringLiteral("abc"));
    s.d().cancelar();
    QTest::keyClick(s.v(), Qt::Key(tecla), Qt::KeyboardModifiers(modificador));
    QVERIFY(!s.d().pendientes());
    QVERIFY(s.d().fallos().isEmpty());
    const QStringList mensajes = s.d().mensajes();
    QCOMPARE(mensajes,
             letras ? QStringList{QStringLiteral("Debe de introducir números.")} : QStringList{});
    // A table entry given up goes back to the tables, as "&Fin Entrada" does.
    QCOMPARE(s.v()->ControlPedido()->currentIndex(),
             tecla == Qt::Key_M ? int(VentanaPrincipal::PestanaMesasAbiertas) : pestana);
    QCOMPARE(s.v()->sesion().mesaEnCurso().IDPedido, -1);
    QVERIFY(!s.v()->comandaMesa().enModoComanda());
}

// Six orders cover the cases the two lists must separate: telephone orders that are open,
// finished, or without a known address, and table orders that are open, closed but unpaid, or
// paid.
void TestPedidos::listas() {
    QList<qint64> ids;
    Puesto s([&](BaseDatos& bd) {
        ids << pedidoDePrueba(bd, QStringLiteral("912345678"), 18.5)
            << pedidoDePrueba(bd, QStringLiteral("912345678"), 9, false, true, true)
            << pedidoDePrueba(bd, QStringLiteral("699999999"), 6)
            << pedidoDePrueba(bd, pedidos::kTelefonoMesa, 30, true, true)
            << pedidoDePrueba(bd, pedidos::kTelefonoMesa, 12.25, true)
            << pedidoDePrueba(bd, pedidos::kTelefonoMesa, 40, true, true, true);
    });
    QVERIFY(s.iniciar());
    PestanaTelefono* t = s.t();
    Rejilla* mesas = s.v()->pestanaMesas()->grdPedidosMesas;
    const auto n = [&](int i) { return QString::number(ids[i]); };
    // Of the telephone orders only the undelivered, unpaid ones are listed. The last has a
    // telephone with no address to show, so that column is blank.
    QCOMPARE(filasRejilla(t->grdPedidosCursados),
             (QStringList{n(0) + "#21:05:33|912345678|C/ Mayor 12, 3º B|18.5",
                          n(2) + "#21:05:33|699999999||6"}));
    // An unpaid table order stays in the list even when marked delivered, and is then shown as
    // "Cerrada". Only the paid one, the sixth, is missing.
    QCOMPARE(filasRejilla(mesas), (QStringList{"4|21:05:33|7|" + n(3) + "|Cerrada|30",
                                               "4|21:05:33|7|" + n(4) + "|Abierta|12.25"}));

    QCOMPARE(cabeceras(t->grdPedidosCursados),
             (QStringList{"Pedido#Hora", "Teléfono", "Dirección", "Importe"}));
    QCOMPARE(anchos(t->grdPedidosCursados),
             enPixeles(t->grdPedidosCursados, {1300, 1050, 2225, 700}));
    QCOMPARE(cabeceras(mesas), (QStringList{"Comensales", "Hora", "Número Mesa", "Número Pedido",
                                            "¿Cerrada?", "Total"}));
    QCOMPARE(anchos(mesas), enPixeles(mesas, {1700, 1700, 2250, 2500, 1350, 1250}));
    QCOMPARE(mesas->font().pointSize(), 14);
    QCOMPARE(mesas->item(0, 5)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignTop));
    QCOMPARE(cabeceras(t->grdPedidoTlf),
             (QStringList{"Cod.", "Nombre del Plato", "Precio", "Cant.", "SubT."}));
    QCOMPARE(anchos(t->grdPedidoTlf), enPixeles(t->grdPedidoTlf, {500, 2200, 750, 650, 1000}));

    // The lists read the open orders through their own index, whatever the
    // history (the file's query planner; the server chooses by its statistics).
    if (BaseDatos::esServidor(s.ruta()))
        return;
    BaseDatos bd(s.ruta(), BaseDatos::Modo::SoloLectura);
    QSqlQuery plan =
        bd.ejecutar(QStringLiteral("EXPLAIN QUERY PLAN ") + pedidos::sqlPedidosEnCurso());
    // Column 3 of SQLite's EXPLAIN QUERY PLAN is the readable step. Besides using the index, the
    // plan must not contain a "TEMP B-TREE", which SQLite reports when it has to sort or group
    // rows itself; the index has to deliver them in order.
    QStringList pasos;
    while (plan.next())
        pasos << plan.value(3).toString();
    QVERIFY2(pasos.join(u'\n').contains(QStringLiteral("ix_Pedidos_Abiertos")),
             qPrintable(pasos.join(u'\n')));
    QVERIFY(!pasos.join(u'\n').contains(QStringLiteral("TEMP B-TREE")));
}

void TestPedidos::entrega_data() {
    QTest::addColumn<Respuesta>("respuesta");
    QTest::addColumn<bool>("cobradoAntes"); // charged elsewhere after the list was built
    QTest::addColumn<int>("movimientos");
    QTest::newRow("sí") << Respuesta::Si << false << 1;
    QTest::newRow("no") << Respuesta::No << false << 0;
    QTest::newRow("ya cobrado: nada dos veces") << Respuesta::Si << true << 0;
}

void TestPedidos::entrega() {
    QFETCH(Respuesta, respuesta);
    QFETCH(bool, cobradoAntes);
    QFETCH(int, movimientos);
    qint64 id = 0;
    Puesto s([&](BaseDatos& bd) { id = pedidoDePrueba(bd, QStringLiteral("912345678"), 18.5); });
    QVERIFY(s.iniciar());
    Rejilla* lista = s.t()->grdPedidosCursados;
    QCOMPARE(lista->filas(), 2);
    // Another connection marks the order as paid after the list was built, so the double click
    // acts on a row that is out of date.
    if (cobradoAntes) {
        BaseDatos bd(s.ruta());
        bd.ejecutar(QStringLiteral("UPDATE Pedidos SET Cobrado = -1 WHERE IDPedido = ?"), {id});
    }
    s.d().responder(respuesta);
    dobleClic(lista, 1);
    const QString cobro =
        QStringLiteral("SELECT Total, Motivo, IDFormaPago FROM ControlCaja WHERE IDPedido = ?");
    QCOMPARE(filasBD(s.ruta(), cobro, {id}).size(), movimientos);
    // Delivery takes effect only if it was confirmed and the order was still unpaid. In the stale
    // case Entregado must stay 0 and no cash movement be written.
    const bool entregado = respuesta == Respuesta::Si && !cobradoAntes;
    if (entregado)
        QCOMPARE(filasBD(s.ruta(), cobro, {id}),
                 QStringList{QStringLiteral("18.5|Cobro pedido %1|1").arg(id)});
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT Entregado FROM Pedidos")),
             QStringList{entregado ? "-1" : "0"});
    // After "Yes" the row leaves the list even when nothing was booked, since the order turned out
    // to be paid already. After "No" header and order remain.
    QCOMPARE(lista->filas(), respuesta == Respuesta::Si ? 1 : 2);
    QVERIFY(s.d().fallos().isEmpty());
}

// A delivery asks how it was paid, cash preselected, and books what the
// bill asked for: with tax added on top, the total with its tax.
void TestPedidos::entregaConFormaDePago_data() {
    QTest::addColumn<QString>("forma"); // empty: Enter; "-": cancelled
    QTest::addColumn<QString>("incluido");
    QTest::addColumn<QString>("movimiento"); // empty: nothing booked
    QTest::newRow("Intro: efectivo") << ""
                                     << "0"
                                     << "18.5|18.5|0|1|0";
    QTest::newRow("tarjeta") << "Tarjeta"
                             << "0"
                             << "18.5|18.5|0|2|0";
    // The setting at 1 adds the tax on top: 18.5 x 1.10 = 20.35. At 0 the total is booked as it
    // stands, although the rate is 10 there too.
    QTest::newRow("impuesto añadido 10%") << ""
                                          << "1"
                                          << "20.35|20.35|0|1|0";
    QTest::newRow("cancelada") << "-"
                               << "0" << QString();
}

void TestPedidos::entregaConFormaDePago() {
    QFETCH(QString, forma);
    QFETCH(QString, incluido);
    QFETCH(QString, movimiento);
    qint64 id = 0;
    Puesto s([&](BaseDatos& bd) { id = pedidoDePrueba(bd, QStringLiteral("912345678"), 18.5); });
    // Written after the Puesto has been built and before iniciar(), so the application starts with
    // these tax settings.
    ajustes::guardar(claves::IncluidoImpuesto, incluido);
    ajustes::guardar(claves::TipoImpuesto, QStringLiteral("10"));
    QVERIFY(s.iniciar());
    Rejilla* lista = s.t()->grdPedidosCursados;
    s.d().responder(Respuesta::Si);
    // Replies are used in order: the confirmation first, then the way of paying. With an empty
    // forma nothing is queued for the list, which then takes its preselected "Efectivo".
    if (forma == QStringLiteral("-"))
        s.d().cancelar();
    else if (!forma.isEmpty())
        s.d().escribir(forma);
    dobleClic(lista, 1);
    QCOMPARE(s.d().fallos(), QStringList());
    const DialogosGuion::Mostrado pregunta = s.d().mostrados().last();
    QCOMPARE(pregunta.tipo, DialogosGuion::Tipo::Lista);
    QCOMPARE(pregunta.opciones, (QStringList{"Efectivo", "Tarjeta"}));
    QCOMPARE(pregunta.inicial, QStringLiteral("Efectivo"));
    // The fields are total, money handed over, change, way of paying and discount. Cash is 1 and
    // card is 2, which is the only difference between those two rows.
    QCOMPARE(filasBD(s.ruta(),
                     QStringLiteral("SELECT Total, Entregado, Cambio, IDFormaPago, Descuento "
                                    "FROM ControlCaja WHERE IDPedido = ?"),
                     {id}),
             movimiento.isEmpty() ? QStringList() : QStringList{movimiento});
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT Cobrado FROM Pedidos")),
             QStringList{movimiento.isEmpty() ? "0" : "-1"});
    // Giving up the payment list undoes the whole delivery: the order stays unpaid and in the
    // list, so it can be delivered again later.
    QCOMPARE(lista->filas(), movimiento.isEmpty() ? 2 : 1);
}

// A delivery must not leave the delivered order loaded or selected, or a second Enter could charge
// again, or the next dish could end up in an order already paid.
void TestPedidos::entregaDejaLaPestanaVacia() {
    QList<qint64> ids;
    Puesto s([&](BaseDatos& bd) {
        ids << pedidoDePrueba(bd, QStringLiteral("912345678"), 18.5)
            << pedidoDePrueba(bd, QStringLiteral("699999999"), 6);
        lineaDePrueba(bd, ids[0], 12, QStringLiteral("Lasaña de carne"), 1, 18.5);
    });
    QVERIFY(s.iniciar());
    PestanaTelefono* t = s.t();
    Rejilla* lista = t->grdPedidosCursados;
    s.ctrlP();
    // A dish searched, "Añadir" ready, then the delivery.
    QTest::keyClicks(t->txtIDPlatoTlf, QStringLiteral("12"));
    QTest::keyClick(t->txtIDPlatoTlf, Qt::Key_Return);
    QVERIFY(t->cmdAgregarTlf->isEnabled());
    s.d().responder(Respuesta::Si);
    dobleClic(lista, 1);
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT Cobrado FROM Pedidos ORDER BY IDPedido")),
             (QStringList{"-1", "0"}));
    // Nothing loaded, nothing chosen, no customer shown.
    QCOMPARE(t->grdPedidoTlf->filas(), 1);
    QVERIFY(s.p().lineas().vacia());
    QCOMPARE(t->lblTotalEurosTlf->text(), QString());
    QCOMPARE(s.v()->sesion().mesaEnCurso().IDPedido, -1);
    QCOMPARE(lista->filas(), 2);
    QVERIFY(lista->selectedItems().isEmpty());
    // With no current row, Enter in the list has no order to act on. Clearing the selection alone
    // would not be enough for that.
    QCOMPARE(lista->currentRow(), -1);
    QVERIFY(t->txtDireccion->text().isEmpty());
    QVERIFY(!t->cmdAgregarTlf->isEnabled());
    // A second Enter in the list records nothing: it presses the window's
    // default button (the dish search, whose grid is closed unused).
    t->txtIDPlatoTlf->clear();
    s.d().alAbrir(QStringLiteral("frmDataGrid"), [](QDialog&) { return int(QDialog::Rejected); });
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Return);
    QVERIFY(!s.d().pendientes());
    QCOMPARE(cuenta(s.ruta(), QStringLiteral("ControlCaja WHERE IDPedido <> -1")), 1);
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT Cobrado FROM Pedidos ORDER BY IDPedido")),
             (QStringList{"-1", "0"}));
    // The next dish makes a new order: the paid one is never charged more.
    s.plato(QStringLiteral("51"));
    QCOMPARE(s.p().lineas()[0].marca, Marca::Nueva);
    s.confirmar(false);
    QVERIFY(s.p().IntroducirPedido());
    // The new dish makes a third order of 4.5. The paid one keeps its 18.5 and its single line,
    // checked next.
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT Total FROM Pedidos ORDER BY IDPedido")),
             (QStringList{"18.5", "6", "4.5"}));
    QCOMPARE(filasBD(s.ruta(), kLineas, {ids[0]}),
             QStringList{QStringLiteral("12|Lasaña de carne|18.5|1|18.5")});
    // The order now first in the list is delivered only on its own confirmation.
    s.d().responder(Respuesta::No);
    dobleClic(lista, 1);
    // One confirmation from the first delivery and one from this double click: the second order
    // was asked about in its own right, and "No" left it unpaid.
    QCOMPARE(s.d().mensajes().count(QStringLiteral("¿Confirma ENTRADA PEDIDO?")), 2);
    QCOMPARE(cuenta(s.ruta(), QStringLiteral("ControlCaja WHERE IDPedido <> -1")), 1);
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT Cobrado FROM Pedidos ORDER BY IDPedido")),
             (QStringList{"-1", "0", "0"}));
    QVERIFY(s.d().fallos().isEmpty());
}

void TestPedidos::pedidoCobradoRechazado() {
    qint64 id = 0;
    Puesto s([&](BaseDatos& bd) {
        id = pedidoDePrueba(bd, QStringLiteral("912345678"), 7);
        lineaDePrueba(bd, id, 50, QStringLiteral("Flan casero"), 2, 3.5);
    });
    QVERIFY(s.iniciar());
    PestanaTelefono* t = s.t();
    Rejilla* lista = t->grdPedidosCursados;
    s.ctrlP();
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, centroCelda(lista, 1, 2));
    s.plato(QStringLiteral("51"));
    QCOMPARE(s.p().lineas()[1].marca, Marca::Anadida);
    {
        // Charged meanwhile at another till.
        BaseDatos bd(s.ruta());
        // No condition is needed, since this database holds just the one order.
        bd.ejecutar(QStringLiteral("UPDATE Pedidos SET Cobrado = -1, Entregado = -1"));
    }
    s.confirmar(false);
    QVERIFY(!s.p().IntroducirPedido());
    QCOMPARE(
        s.d().mensajes().last(),
        QStringLiteral("El pedido %1 ya está cobrado: no se le pueden añadir platos.").arg(id));
    QCOMPARE(s.d().mostrados().last().icono, Icono::Critico);
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT Total FROM Pedidos")), QStringList{"7"});
    QCOMPARE(cuenta(s.ruta(), QStringLiteral("PedidosDetalle")), 1);
    // The refused line keeps its Anadida mark, so it still counts as not stored and can be dropped
    // with Esc without touching the table.
    QCOMPARE(s.p().lineas()[1].marca, Marca::Anadida);
    // The dishes added can be dropped: nothing is written then either.
    QVERIFY(t->cmdCancelarCalle->isEnabled());
    QTest::keyClick(t->cmdImprimirPedido, Qt::Key_Escape);
    QCOMPARE(s.v()->ControlPedido()->currentIndex(), 1);
    QCOMPARE(cuenta(s.ruta(), QStringLiteral("PedidosDetalle")), 1);
    QCOMPARE(cuenta(s.ruta(), QStringLiteral("Pedidos")), 1);
}

void TestPedidos::dactilCajas_data() {
    QTest::addColumn<QString>("caja");
    QTest::addColumn<int>("pestana");
    QTest::addColumn<Teclado>("teclado");
    QTest::addColumn<QString>("pregunta");
    QTest::addColumn<QString>("inicial");
    // Boxes for text open the alphanumeric keyboard with nothing proposed; boxes for numbers open
    // the numeric one with "0". The found-telephone box is on tab 2, so its tab has to be brought
    // to the front before it can be clicked.
    QTest::newRow("teléfono") << "Telefono" << 0 << Teclado::Alfanumerico << "¿Núemero?"
                              << "";
    QTest::newRow("dirección") << "txtDireccion" << 0 << Teclado::Alfanumerico << "¿Dirección?"
                               << "";
    QTest::newRow("nombre") << "txtNombre" << 0 << Teclado::Alfanumerico << "¿Nombre?"
                            << "";
    QTest::newRow("número de plato") << "txtIDPlatoTlf" << 0 << Teclado::Numerico << "¿Núm Plato?"
                                     << "0";
    QTest::newRow("cantidad") << "txtCantidadTlf" << 0 << Teclado::Numerico << "¿Cantidad?"
                              << "0";
    QTest::newRow("precio") << "txtPVPTlf" << 0 << Teclado::Numerico << "¿Precio?"
                            << "0";
    QTest::newRow("teléfono encontrado")
        << "txtTelefonoEncontrado" << 2 << Teclado::Alfanumerico << "¿Teléfono?"
        << "";
}

void TestPedidos::dactilCajas() {
    QFETCH(QString, caja);
    QFETCH(int, pestana);
    QFETCH(Teclado, teclado);
    QFETCH(QString, pregunta);
    QFETCH(QString, inicial);
    Puesto s;
    // The touch setting is saved before iniciar(), so the application starts in touch mode.
    // Clicking a box then opens a keyboard dialog, and the scripted text stands for what is keyed
    // there.
    ajustes::guardarBooleano(QStringLiteral("Version"), QStringLiteral("Dactil"), true);
    QVERIFY(s.iniciar());
    s.v()->ControlPedido()->setCurrentIndex(pestana);
    auto* destino = s.v()->findChild<QLineEdit*>(caja);
    QVERIFY(destino);
    s.d().escribir(QStringLiteral("915"));
    QTest::mouseClick(destino, Qt::LeftButton);
    QCOMPARE(destino->text(), QStringLiteral("915"));
    // Closed with the close box, or answered empty: the box keeps its text.
    s.d().cancelar();
    QTest::mouseClick(destino, Qt::LeftButton);
    QCOMPARE(destino->text(), QStringLiteral("915"));
    s.d().escribir(QStringLiteral(""));
    QTest::mouseClick(destino, Qt::LeftButton);
    QCOMPARE(destino->text(), QStringLiteral("915"));
    // Three clicks, three dialogs. Prompt, keyboard and proposed text are checked on the first,
    // when the box was still empty.
    const auto& m = s.d().mostrados();
    QCOMPARE(m.size(), 3);
    QCOMPARE(m[0].texto, pregunta);
    QCOMPARE(m[0].teclado, teclado);
    QCOMPARE(m[0].inicial, inicial);
}

void TestPedidos::dactilPedido_data() {
    QTest::addColumn<QString>("preparar");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("clientesNuevos");
    QTest::newRow("cliente nuevo") << QString() << "600111222" << 1;
    // A found customer without an address is asked for it too, and keeps it.
    QTest::newRow("cliente sin dirección")
        << "UPDATE Clientes SET Direccion = '' WHERE TelefonoCasa = '915551234'"
        << "915551234" << 0;
}

void TestPedidos::dactilPedido() {
    QFETCH(QString, preparar);
    QFETCH(QString, clave);
    QFETCH(int, clientesNuevos);
    Puesto s([&](BaseDatos& bd) {
        if (!preparar.isEmpty())
            bd.ejecutar(preparar);
    });
    ajustes::guardarBooleano(QStringLiteral("Version"), QStringLiteral("Dactil"), true);
    QVERIFY(s.iniciar());
    PestanaTelefono* t = s.t();
    const int clientes = cuenta(s.ruta(), QStringLiteral("Clientes"));
    s.ctrlP();
    // In touch mode each dish asks for its quantity. The replies are used in this order: 2 for
    // dish 12, then the free dish's name, its price and its quantity of 1.
    for (const char* r : {"2", "Tapa del día", "3.5", "1"})
        s.d().escribir(QString::fromUtf8(r));
    s.plato(QStringLiteral("12"));
    s.plato(QStringLiteral("0"));
    s.d().responder(Respuesta::Si);
    s.d().escribir(clave);
    for (const char* r : {"C/ Nueva 1", "Ana"})
        s.d().escribir(QString::fromUtf8(r));
    t->cmdFinPedido->click();
    const QMap<Teclado, QString> teclados{{Teclado::Numerico, QStringLiteral("|num|")},
                                          {Teclado::Alfanumerico, QStringLiteral("|alfa|")},
                                          {Teclado::Codigo, QStringLiteral("|cod|")}};
    QStringList vistas;
    // Only keyboard dialogs are collected, so the Yes/No customer question is left out. Each entry
    // joins the prompt, the kind of keyboard and the proposed text.
    for (const auto& m : s.d().mostrados()) {
        if (m.tipo == DialogosGuion::Tipo::Teclado)
            vistas << m.texto + teclados.value(m.teclado) + m.inicial;
    }
    QCOMPARE(vistas, (QStringList{"¿Cantidad?|num|", "Dime el nombre del plato libre|alfa|",
                                  "¿Precio?|num|0", "¿Cantidad?|num|", "Teléfono|cod|",
                                  "Dirección|alfa|", "Nombre|alfa|"}));
    QCOMPARE(filasRejilla(t->grdPedidoTlf),
             (QStringList{"12|Lasaña de carne|10.5|2|21", "0|Tapa del día|3.5|1|3.5"}));
    QVERIFY(s.p().IntroducirPedido());
    // The join needs a customer with the same key as the order; without one the result would be
    // empty. The total is 2 x 10.5 plus 3.5 = 24.5.
    QCOMPARE(
        filasBD(s.ruta(), QStringLiteral("SELECT p.TelefonoCasa, c.NombreContacto, c.Direccion, "
                                         "p.Total FROM Pedidos p JOIN Clientes c USING "
                                         "(TelefonoCasa)")),
        QStringList{clave + QStringLiteral("|Ana|C/ Nueva 1|24.5")});
    // A customer who only lacked an address is completed in place, so the number of customers
    // grows only for a new key.
    QCOMPARE(cuenta(s.ruta(), QStringLiteral("Clientes")), clientes + clientesNuevos);
    QVERIFY(s.d().fallos().isEmpty());
}

// A new customer's address and name stay through a second search on the
// same key ("Confirmar Pedido", Yes, Enter), until the order is stored.
void TestPedidos::segundaBusquedaConservaLoTecleado_data() {
    QTest::addColumn<bool>("dactil");
    QTest::addColumn<QString>("clave"); // touch: the key keyed again; null: keyboard closed
    QTest::newRow("teclado") << false << QString();
    QTest::newRow("dáctil, la misma clave") << true << "600111222";
    // A null QString stands for closing the keyboard, as opposed to keying a text. The test tells
    // them apart with isNull().
    QTest::newRow("dáctil, teclado cerrado") << true << QString();
}

void TestPedidos::segundaBusquedaConservaLoTecleado() {
    QFETCH(bool, dactil);
    QFETCH(QString, clave);
    Puesto s;
    ajustes::guardarBooleano(QStringLiteral("Version"), QStringLiteral("Dactil"), dactil);
    QVERIFY(s.iniciar());
    PestanaTelefono* t = s.t();
    s.ctrlP();
    t->Telefono->setText(QStringLiteral("600111222"));
    t->cmdBuscarCliente->click();
    QTest::keyClicks(t->txtDireccion, QStringLiteral("C/ Nueva 1"));
    QTest::keyClicks(t->txtNombre, QStringLiteral("Ana Ruiz"));
    if (dactil)
        s.d().escribir(QStringLiteral("1")); // the quantity
    s.plato(QStringLiteral("12"));
    QVERIFY(t->cmdFinPedido->isEnabled());
    // In touch mode the confirmation opens a keyboard for the key, which is answered with the same
    // key or closed. Otherwise the focus goes to the key box and Enter repeats the search on the
    // text already there.
    if (dactil) {
        s.d().responder(Respuesta::Si);
        if (clave.isNull())
            s.d().cancelar();
        else
            s.d().escribir(clave);
        t->cmdFinPedido->click();
    } else {
        s.confirmar(true);
        QCOMPARE(QApplication::focusWidget(), t->Telefono);
        QTest::keyClick(t->Telefono, Qt::Key_Return);
    }
    QCOMPARE(t->Telefono->text(), QStringLiteral("600111222"));
    QCOMPARE(t->txtDireccion->text(), QStringLiteral("C/ Nueva 1"));
    QCOMPARE(t->txtNombre->text(), QStringLiteral("Ana Ruiz"));
    QVERIFY(!s.d().pendientes());
    // The customer question is the one message allowed: searching the same new key again gives no
    // warning.
    QCOMPARE(s.d().mensajes(), QStringList{QStringLiteral(
                                   "¿Desea introducir/buscar el teléfono/dirección del cliente? "
                                   "(S/N)")});
    QVERIFY(s.p().IntroducirPedido());
    QCOMPARE(filasBD(s.ruta(),
                     QStringLiteral("SELECT p.TelefonoCasa, c.NombreContacto, c.Direccion FROM "
                                    "Pedidos p JOIN Clientes c USING (TelefonoCasa)")),
             QStringList{"600111222|Ana Ruiz|C/ Nueva 1"});
    QVERIFY(s.d().fallos().isEmpty());
}

// Touch mode: a found customer's boxes tapped and the keyboard closed or
// answered empty keep their text, and the order leaves the customer as
// stored. A name longer than the box is shown and kept whole.
void TestPedidos::clienteEncontradoNoSeBorra_data() {
    QTest::addColumn<QString>("respuesta"); // null: closed with the close box
    QTest::addColumn<QString>("nombre");    // the stored name
    const QString juan = QStringLiteral("Juan García");
    QTest::newRow("cerrado") << QString() << juan;
    // An empty literal is not a null QString, so this row answers the keyboard with an empty text,
    // while a null one closes it.
    QTest::newRow("vacío") << QStringLiteral("") << juan;
    QTest::newRow("nombre largo") << QString()
                                  << QStringLiteral("Asociación Cultural y Recreativa de Vecinos");
}

void TestPedidos::clienteEncontradoNoSeBorra() {
    QFETCH(QString, respuesta);
    QFETCH(QString, nombre);
    const QString clave = QStringLiteral("915551234");
    const QString direccion = QStringLiteral("Avda. de la Constitución 45");
    Puesto s([&](BaseDatos& bd) {
        bd.ejecutar(QStringLiteral("UPDATE Clientes SET NombreContacto = ? WHERE TelefonoCasa = ?"),
                    {nombre, clave});
    });
    ajustes::guardarBooleano(QStringLiteral("Version"), QStringLiteral("Dactil"), true);
    QVERIFY(s.iniciar());
    PestanaTelefono* t = s.t();
    s.ctrlP();
    t->Telefono->setText(clave);
    t->cmdBuscarCliente->click();
    // The whole stored name is in the box even if it is wider than the box can show, so storing
    // the order cannot cut it short.
    QCOMPARE(t->txtNombre->text(), nombre);
    for (QLineEdit* caja : {t->txtNombre, t->txtDireccion}) {
        if (respuesta.isNull())
            s.d().cancelar();
        else
            s.d().escribir(respuesta);
        QTest::mouseClick(caja, Qt::LeftButton);
    }
    QCOMPARE(t->txtNombre->text(), nombre);
    QCOMPARE(t->txtDireccion->text(), direccion);
    s.d().escribir(QStringLiteral("1")); // the quantity
    s.plato(QStringLiteral("12"));
    // Stores without going through "Confirmar Pedido", since the customer was already looked up in
    // this order.
    QVERIFY(s.p().IntroducirPedido());
    QCOMPARE(filasBD(s.ruta(),
                     QStringLiteral("SELECT p.TelefonoCasa, c.NombreContacto, c.Direccion FROM "
                                    "Pedidos p JOIN Clientes c USING (TelefonoCasa)")),
             QStringList{clave + u'|' + nombre + u'|' + direccion});
    QVERIFY(!s.d().pendientes());
    QVERIFY(s.d().fallos().isEmpty());
}

// Take-away dishes use their ingredients as table dishes do: taken out of
// stock when the order is stored, untouched when it is cancelled before.
void TestPedidos::stockPedidoTelefonico_data() {
    QTest::addColumn<QString>("final");     // "guardar", "guardar dos veces" or "cancelar"
    QTest::addColumn<QStringList>("stock"); // flour, mozzarella, tomato
    // Three margaritas use 0.25 of flour, 0.15 of mozzarella and 0.1 of tomato each: 20 - 0.75 =
    // 19.25, 10 - 0.45 = 9.55 and 12 - 0.3 = 11.7.
    QTest::newRow("tres margaritas guardadas") << "guardar" << QStringList{"19.25", "9.55", "11.7"};
    QTest::newRow("guardado dos veces, descontado una")
        << "guardar dos veces" << QStringList{"19.25", "9.55", "11.7"};
    QTest::newRow("pedido cancelado") << "cancelar" << QStringList{"20", "10", "12"};
}

void TestPedidos::stockPedidoTelefonico() {
    QFETCH(QString, final);
    QFETCH(QStringList, stock);
    Puesto s;
    QVERIFY(s.iniciar());
    s.ctrlP();
    s.plato(QStringLiteral("20"), QStringLiteral("3"));
    s.plato(QStringLiteral("62"), QStringLiteral("2")); // a dish of another recipe
    if (final == QStringLiteral("cancelar")) {
        s.t()->cmdCancelarCalle->click();
    } else {
        s.confirmar(false);
        QVERIFY(s.p().IntroducirPedido());
        if (final == QStringLiteral("guardar dos veces"))
            QVERIFY(s.p().IntroducirPedido());
    }
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT StockActual FROM Ingredientes WHERE "
                                              "IDIngrediente IN (1, 2, 3) ORDER BY IDIngrediente")),
             stock);
    // Two beers of a 24-bottle case, only when stored.
    const double cerveza =
        filasBD(s.ruta(), QStringLiteral("SELECT StockActual FROM Ingredientes WHERE "
                                         "IDIngrediente = 10"))
            .value(0)
            .toDouble();
    // Stock is counted in cases: two bottles are 2/24 of one, about 0.083, so 6 becomes about
    // 5.917. That fraction has no exact binary value, hence the tolerance in the comparison below.
    const double esperada = final == QStringLiteral("cancelar") ? 6.0 : 6.0 - 2.0 / 24.0;
    QVERIFY2(qAbs(cerveza - esperada) < 1e-5, qPrintable(QString::number(cerveza)));
    QVERIFY(s.d().fallos().isEmpty());
}

// A quantity or price of 0 or less is refused as the comanda refuses it; the
// order typed so far stays as it was.
void TestPedidos::lineaTelefonoNoPositiva_data() {
    QTest::addColumn<QString>("plato");
    QTest::addColumn<QString>("precio"); // typed over the dish's price; empty: kept
    QTest::addColumn<QString>("cantidad");
    QTest::addColumn<QStringList>("respuestas"); // the free dish's prompts
    QTest::addColumn<QString>("mensaje");
    const QString cantidad = QStringLiteral("La cantidad debe estar entre 0 y 255.");
    const QString precio = QStringLiteral("El precio debe ser mayor que 0.");
    // The quantity is refused at 0, below it and at 256. A refused line brings exactly one message
    // and leaves the line typed before it alone.
    QTest::newRow("cantidad 0") << "3"
                                << ""
                                << "0" << QStringList{} << cantidad;
    QTest::newRow("cantidad -4") << "3"
                                 << ""
                                 << "-4" << QStringList{} << cantidad;
    QTest::newRow("cantidad 256") << "3"
                                  << ""
                                  << "256" << QStringList{} << cantidad;
    QTest::newRow("precio -2 tecleado") << "3"
                                        << "-2"
                                        << "1" << QStringList{} << precio;
    QTest::newRow("precio 0 tecleado") << "3"
                                       << "0"
                                       << "1" << QStringList{} << precio;
    QTest::newRow("plato libre a 0") << "0"
                                     << ""
                                     << "1" << QStringList{"Vino", "0"} << precio;
    // "-3,5" is read as a number, comma included, so it is refused for its value and not as text
    // that is no number.
    QTest::newRow("plato libre a -3,5") << "0"
                                        << ""
                                        << "1" << QStringList{"Vino", "-3,5"} << precio;
}

void TestPedidos::lineaTelefonoNoPositiva() {
    QFETCH(QString, plato);
    QFETCH(QString, precio);
    QFETCH(QString, cantidad);
    QFETCH(QStringList, respuestas);
    QFETCH(QString, mensaje);
    Puesto s;
    QVERIFY(s.iniciar());
    s.ctrlP();
    s.plato(QStringLiteral("3"), QStringLiteral("2"));
    for (const QString& r : respuestas)
        s.d().escribir(r);
    PestanaTelefono* t = s.t();
    // plato() cannot be used here: the price has to be typed over after the search has filled it
    // in and before the line is added.
    QTest::keyClicks(t->txtIDPlatoTlf, plato);
    QTest::keyClick(t->txtIDPlatoTlf, Qt::Key_Return);
    if (!precio.isEmpty())
        t->txtPVPTlf->setText(precio);
    t->txtCantidadTlf->setText(cantidad);
    t->cmdAgregarTlf->click();
    QVERIFY(!s.d().pendientes());
    const QStringList mensajes = s.d().mensajes();
    QCOMPARE(mensajes.size(), 1);
    // The message is only searched for the expected sentence, so it may carry other text around
    // it.
    QVERIFY2(mensajes[0].contains(mensaje), qPrintable(mensajes[0]));
    QCOMPARE(filasRejilla(t->grdPedidoTlf),
             QStringList{QStringLiteral("3|Calamares a la romana|8.9|2|17.8")});
    QCOMPARE(s.p().lineas().cuenta(), 1);
    QCOMPARE(s.t()->lblTotalEurosTlf->text(), QStringLiteral("17.8"));
    // The order is still being taken and stores only its good line.
    s.confirmar(false);
    QVERIFY(s.p().IntroducirPedido());
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT Total FROM Pedidos")),
             QStringList{QStringLiteral("17.8")});
    QVERIFY(s.d().fallos().isEmpty());
}

// A second portion at another price is a line of its own: grid, total, bill
// and stock agree, and a quantity edit uses the line's own price.
void TestPedidos::comandaPrecios_data() {
    QTest::addColumn<Entorno::Motor>("motor");
    QTest::addColumn<QStringList>("porciones"); // quantity;price
    QTest::addColumn<QString>("edicion");       // line index;new quantity, or empty
    QTest::addColumn<QStringList>("lineas");    // quantity|price|subtotal
    QTest::addColumn<double>("total");
    // PostgreSQL rows are added only when a server is available, so the test still runs on SQLite
    // alone.
    QList<std::pair<const char*, Entorno::Motor>> motores = {{"sqlite", Entorno::Motor::SQLite}};
    if (Entorno::hayPostgres())
        motores.push_back({"postgresql", Entorno::Motor::PostgreSQL});
    for (const auto& [nombre, motor] : motores) {
        QTest::addRow("%s, 2 a 6,50 y 1 a 5", nombre)
            << motor << QStringList{"2;6.5", "1;5"} << QString() << QStringList{"2|6.5|13", "1|5|5"}
            << 18.0;
        // Changing the line at index 1 from 1 to 3 uses its own price: 3 x 5 = 15, plus the
        // untouched 13 gives 28. At the first line's price it would be 19.5.
        QTest::addRow("%s, la segunda línea pasa a 3", nombre)
            << motor << QStringList{"2;6.5", "1;5"} << "1;3" << QStringList{"2|6.5|13", "3|5|15"}
            << 28.0;
        QTest::addRow("%s, la primera línea pasa a 4", nombre)
            << motor << QStringList{"2;6.5", "1;5"} << "0;4" << QStringList{"4|6.5|26", "1|5|5"}
            << 31.0;
        QTest::addRow("%s, al mismo precio se juntan", nombre)
            << motor << QStringList{"2;6.5", "1;6.5"} << QString() << QStringList{"3|6.5|19.5"}
            << 19.5;
        // The third portion joins the first line, although a line at another price was added in
        // between: 3 x 6.5 = 19.5, plus 5 makes 24.5. Lines are therefore matched by price, not
        // only against the last one.
        QTest::addRow("%s, vuelta al primer precio", nombre)
            << motor << QStringList{"2;6.5", "1;5", "1;6.5"} << QString()
            << QStringList{"3|6.5|19.5", "1|5|5"} << 24.5;
    }
}

void TestPedidos::comandaPrecios() {
    QFETCH(Entorno::Motor, motor);
    QFETCH(QStringList, porciones);
    QFETCH(QString, edicion);
    QFETCH(QStringList, lineas);
    QFETCH(double, total);
    Entorno e(Entorno::Base::Demo, motor);
    BaseDatos bd(e.rutaBase());
    // The order starts with a total of 0, so the Total read at the end can only come from adding
    // and changing its lines.
    const auto pedido = static_cast<qint32>(pedidoDePrueba(bd, kTelefonoMesa, 0, true));
    double platos = 0;
    for (const QString& p : porciones) {
        const double cantidad = p.section(u';', 0, 0).toDouble();
        platos += cantidad;
        comanda::agregar(bd, pedido, 20, QStringLiteral("Pizza margarita"),
                         p.section(u';', 1).toDouble(), cantidad);
    }
    if (!edicion.isEmpty()) {
        const auto antes = leerLineasPedido(bd, pedido);
        const auto& linea = antes.at(edicion.section(u';', 0, 0).toUInt());
        const double nueva = edicion.section(u';', 1).toDouble();
        // Keeps the count of pizzas in step with the edit by adding just the difference: with 2
        // and 1 ordered and the second line going to 3, the count goes from 3 to 5.
        platos += nueva - linea.cantidad;
        comanda::cambiarCantidad(bd, pedido, linea.idDetalle, nueva);
    }
    QStringList vistas;
    double suma = 0;
    for (const auto& l : leerLineasPedido(bd, pedido)) {
        vistas << QStringLiteral("%1|%2|%3").arg(l.cantidad).arg(l.precio).arg(l.subTotal);
        // Comparing doubles with QCOMPARE allows for tiny rounding differences, so products and
        // sums need not match to the last bit.
        QCOMPARE(l.subTotal, l.cantidad * l.precio);
        suma += l.subTotal;
    }
    QCOMPARE(vistas, lineas);
    QCOMPARE(suma, total);
    QSqlQuery q =
        bd.ejecutar(QStringLiteral("SELECT Total FROM Pedidos WHERE IDPedido = ?"), {pedido});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toDouble(), total);
    // The flour follows every dish sold, whatever its price.
    QSqlQuery harina =
        bd.ejecutar(QStringLiteral("SELECT StockActual FROM Ingredientes WHERE IDIngrediente = 1"));
    QVERIFY(harina.next());
    // Each pizza takes 0.25 of flour from a stock of 20. Five pizzas leave 18.75, so raising a
    // quantity must take the extra flour out as well.
    QCOMPARE(harina.value(0).toDouble(), 20 - 0.25 * platos);
}

// Creates the application object and runs the tests. The class with Q_OBJECT is declared in a
// .cpp, so the moc output has to be included at the end, after the class definition.
QTEST_MAIN(TestPedidos)
#include "test_pedidos.moc"
