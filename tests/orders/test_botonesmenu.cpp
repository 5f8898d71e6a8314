/*
 * Runs the real main window against a demo database and checks the section and dish buttons and
 * the customer window. Each test prepares its data first: an Entorno, an open till, the settings
 * and any extra rows. It then starts a Programa and works the widgets with simulated clicks and
 * keys. Dialogs are answered from a script held by the Entorno, so answers and handlers must be
 * queued before the action that opens the dialog. Results are read from the widgets, from the
 * dialogs recorded and from the database file itself.
 */
#include "app/arranque.h"
#include "app/ventanaprincipal.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/claves.h"
#include "nucleo/store/basedatos.h"
#include "support/entorno.h"
#include "support/superficiegrabadora.h"
#include "ventanas/orders/botonesmenu.h"
#include "ventanas/orders/pestanacomanda.h"
#include "ventanas/orders/vntbuscarcliente.h"

#include <QtTest>

using namespace platora;
using platora::prueba::buscarTexto;
using platora::prueba::Entorno;
using platora::prueba::SuperficieGrabadora;

namespace {

// The tests call this after the Entorno exists and before the Programa starts, so the program
// starts with these settings in place.
void configurar() {
    prueba::configurarFacturaPdf(QStringLiteral("-1"), QStringLiteral("10"),
                                 {{"ImprimeCocina", QStringLiteral("0")}});
}

// Reads through a read-only connection of its own, opened afresh on each call, so a test sees what
// was stored and not what the widgets hold. Each row becomes one string with its columns joined by
// a bar: 2, 3 and 4.8 give "2|3|4.8". No rows give an empty list, and a NULL column gives an empty
// field.
QStringList filasBD(const QString& ruta, const QString& sql) {
    BaseDatos bd(ruta, BaseDatos::Modo::SoloLectura);
    QSqlQuery q = bd.ejecutar(sql);
    QStringList filas;
    while (q.next()) {
        QStringList campos;
        // The column count comes from the result, so the helper serves a SELECT of any width.
        for (int i = 0; i < q.record().count(); ++i)
            campos << q.value(i).toString();
        filas << campos.join(u'|');
    }
    return filas;
}

// The captions of the buttons shown, page buttons left out.
QStringList mostrados(const BotonesMenu& b, bool secciones) {
    QStringList textos;
    // Both counts include the page button at index 0, which is why the loop starts at 1.
    const int n = secciones ? BotonesMenu::kSecciones : BotonesMenu::kPlatos;
    for (int i = 1; i < n; ++i) {
        QPushButton* boton = secciones ? b.cmdSeccion(i) : b.cmdPlato(i);
        // isHidden() tells only whether the button itself was hidden. isVisible() would also be
        // false for a shown button on a tab that is not in front, and the list would come out
        // empty.
        if (!boton->isHidden())
            textos << boton->text();
    }
    return textos;
}

// Must be declared after the Entorno, so that it is destroyed first and the program ends while its
// surroundings still exist. The window pointer stays null until iniciar() has succeeded, so wrap
// that call in QVERIFY before using it.
struct Programa {
    Arranque arranque;
    VentanaPrincipal* v = nullptr;
    bool iniciar() {
        // Here -1 is the result that lets the test go on; with any other value the window is never
        // fetched.
        if (arranque.iniciar() != -1)
            return false;
        v = arranque.ventana();
        // Without an active window QApplication::focusWidget() returns null, and the checks on
        // focus and the keys sent to the focused widget would fail.
        QApplication::setActiveWindow(v);
        return QTest::qWaitForWindowActive(v);
    }
};

} // namespace

// Qt Test runs the private slots one by one, and a slot ending in _data supplies the rows for the
// slot of the same name, which then runs once per row. Each run builds its own Entorno and
// Programa as locals, so no fields are shared between tests.
class TestBotonesMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void seccionesEnDosPaginas();
    void platosEnDosPaginas();
    void botonDePlato_data();
    void botonDePlato();
    void seccionesNuevasTrasSuVentana();
    void mismoNombreEnDosSecciones_data();
    void mismoNombreEnDosSecciones();
    void asignarCliente_data();
    void asignarCliente();
    void asignarClientePorTeclado();
    void asignarClienteCerrado_data();
    void asignarClienteCerrado();
};

// The demo base has eight sections: seven fill the first page and "Bebidas" stands alone on the
// second. A further click on the page button comes back to the first page.
void TestBotonesMenu::seccionesEnDosPaginas() {
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    configurar();
    Programa p;
    QVERIFY(p.iniciar());
    BotonesMenu& b = p.v->botonesMenu();
    QCOMPARE(b.cmdSeccion(0)->text(), QStringLiteral("Pagina Siguiente"));
    const QStringList primera = {"Entrantes", "Ensaladas", "Pastas", "Pizzas",
                                 "Carnes",    "Pescados",  "Postres"};
    QCOMPARE(mostrados(b, true), primera);
    // A short page leaves every button where it stood.
    p.v->ControlPedido()->setCurrentIndex(VentanaPrincipal::PestanaComandaTab);
    // Lets the pending layout work finish, so the positions noted next are the final ones.
    QCoreApplication::processEvents();
    const QRect seccion1 = b.cmdSeccion(1)->geometry();
    const QRect pagina = b.cmdSeccion(0)->geometry();
    b.cmdSeccion(0)->click();
    QCOMPARE(mostrados(b, true), QStringList{QStringLiteral("Bebidas")});
    // The layout must settle again here. Otherwise the old positions could still be in place and
    // the comparison would prove nothing.
    QCoreApplication::processEvents();
    QCOMPARE(b.cmdSeccion(1)->geometry(), seccion1);
    QCOMPARE(b.cmdSeccion(0)->geometry(), pagina);
    b.cmdSeccion(0)->click();
    QCOMPARE(mostrados(b, true), primera);
    // No dishes before a section is chosen; a section shows its own.
    QCOMPARE(mostrados(b, false), QStringList());
    // Noted while no dish is shown, to be compared with the position once "Pastas" has filled four
    // buttons.
    const QRect platoPagina = b.cmdPlato(0)->geometry();
    b.cmdSeccion(3)->click();
    QCOMPARE(mostrados(b, false), (QStringList{"Espaguetis carbonara", "Macarrones boloñesa",
                                               "Lasaña de carne", "Raviolis de espinacas"}));
    QCoreApplication::processEvents();
    // Only the corner is compared, so the size of the page button may differ between the two
    // states.
    QCOMPARE(b.cmdPlato(0)->geometry().topLeft(), platoPagina.topLeft());
    // Row n / 3, column n % 3 from the top left, whatever the page holds.
    QCOMPARE(b.cmdPlato(1)->geometry().top(), platoPagina.top());
    // Button 1 gives row 1 / 3 = 0, level with the page button. Button 3 gives row 3 / 3 = 1 and
    // column 3 % 3 = 0, so it stands below the page button with the same left edge.
    QVERIFY(b.cmdPlato(3)->geometry().top() > platoPagina.bottom());
    QCOMPARE(b.cmdPlato(3)->geometry().left(), platoPagina.left());
    QCOMPARE(e.dialogos().fallos(), QStringList());
}

// With 19 extra dishes the first section no longer fits on one page. The first page holds 23
// dishes and ends with "Tapa 18"; the second starts with that same dish again and adds "Tapa 19".
// The next click goes back to the first page.
void TestBotonesMenu::platosEnDosPaginas() {
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    configurar();
    {
        // The inner block closes this connection before the program starts, and the program then
        // finds the rows already stored.
        BaseDatos bd(e.rutaBase());
        // Gives the dishes the keys 101 to 119, all in the section that the first button shows.
        for (int i = 1; i <= 19; ++i)
            bd.insertar(QStringLiteral("Platos"),
                        {{QStringLiteral("IDPlato"), 100 + i},
                         {QStringLiteral("IDSeccion"), QStringLiteral("ENT")},
                         {QStringLiteral("Nombre"), QStringLiteral("Tapa %1").arg(i)},
                         {QStringLiteral("Precio"), 2.0}});
    }
    Programa p;
    QVERIFY(p.iniciar());
    BotonesMenu& b = p.v->botonesMenu();
    b.cmdSeccion(1)->click();
    const QStringList pagina1 = mostrados(b, false);
    QCOMPARE(pagina1.size(), 23);
    QCOMPARE(pagina1.first(), QStringLiteral("Croquetas caseras"));
    QCOMPARE(pagina1.last(), QStringLiteral("Tapa 18"));
    b.cmdPlato(0)->click();
    QCOMPARE(mostrados(b, false), (QStringList{"Tapa 18", "Tapa 19"}));
    b.cmdPlato(0)->click();
    QCOMPARE(mostrados(b, false), pagina1);
}

// Each row pairs the keypad answers with the order lines expected straight after the click on the
// dish button.
void TestBotonesMenu::botonDePlato_data() {
    QTest::addColumn<bool>("dactil");
    QTest::addColumn<QString>("plato");
    QTest::addColumn<QStringList>("teclado"); // keypad answers, in order
    QTest::addColumn<QStringList>("lineas");  // IDPlato|Cantidad|Precio stored
    // Without touch mode the click alone stores nothing, so no line is expected yet; the rest of
    // the entry is checked in the test body.
    QTest::newRow("ratón") << false << "Patatas bravas" << QStringList() << QStringList();
    QTest::newRow("dáctil") << true << "Patatas bravas" << QStringList{"3"}
                            << QStringList{"2|3|4.8"};
    // An answer of 0 does not give an empty line: the quantity stored is 1.
    QTest::newRow("dáctil cantidad 0")
        << true << "Patatas bravas" << QStringList{"0"} << QStringList{"2|1|4.8"};
    // A dish priced at 0 brings a second question. The answers 2 and 3.5 become quantity and
    // price, stored as "90|2|3.5".
    QTest::newRow("dáctil sin precio")
        << true << "Tapa del día" << QStringList{"2", "3.5"} << QStringList{"90|2|3.5"};
}

// Follows the two ways a dish button can work. With touch mode on, the click asks on the keypad
// and stores the line at once. With it off, the click only fills in the dish and moves the focus
// to the quantity box, and Enter stores the line.
void TestBotonesMenu::botonDePlato() {
    QFETCH(bool, dactil);
    QFETCH(QString, plato);
    QFETCH(QStringList, teclado);
    QFETCH(QStringList, lineas);
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    configurar();
    {
        // The dish without a price is inserted for every row, though only the last row sells it.
        BaseDatos bd(e.rutaBase());
        bd.insertar(QStringLiteral("Platos"),
                    {{QStringLiteral("IDPlato"), 90},
                     {QStringLiteral("IDSeccion"), QStringLiteral("ENT")},
                     {QStringLiteral("Nombre"), QStringLiteral("Tapa del día")},
                     {QStringLiteral("Precio"), 0}});
    }
    // Stored before the program starts, so that the program runs in the wanted mode from the
    // beginning.
    ajustes::guardarBooleano(claves::Dactil, dactil);
    Programa p;
    QVERIFY(p.iniciar());
    // Table 5 for 2 opened with Ctrl+M.
    e.dialogos().escribir(QStringLiteral("5"));
    // The two answers are taken in the order queued, first the table and then the number of
    // people, so they must not be swapped.
    e.dialogos().escribir(QStringLiteral("2"));
    QTest::keyClick(p.v, Qt::Key_M, Qt::ControlModifier);
    const qint32 pedido = p.v->sesion().mesaEnCurso().IDPedido;
    QVERIFY(pedido > 0);
    // Drops the record of the dialogs that opened the table. The first entry checked further down
    // is then the quantity question.
    e.dialogos().limpiar();
    BotonesMenu& b = p.v->botonesMenu();
    PestanaComanda* c = p.v->pestanaComanda();
    QTest::mouseClick(b.cmdSeccion(1), Qt::LeftButton);
    QPushButton* boton = nullptr;
    for (int i = 1; i < BotonesMenu::kPlatos; ++i)
        if (b.cmdPlato(i)->text() == plato)
            boton = b.cmdPlato(i);
    // Stops the test here if no button carries the caption, before the pointer is used.
    QVERIFY(boton);
    // The keypad dialogs open and close inside the click, so their answers have to be waiting
    // beforehand.
    for (const QString& t : teclado)
        e.dialogos().escribir(t);
    QTest::mouseClick(boton, Qt::LeftButton);
    QCOMPARE(e.dialogos().fallos(), QStringList());
    // An answer left over would mean that fewer questions were asked than the row expects.
    QVERIFY(!e.dialogos().pendientes());
    // Read before any further key is sent, which separates what the click stored from what Enter
    // stores later.
    const QStringList guardadas =
        filasBD(e.rutaBase(), QStringLiteral("SELECT IDPlato, Cantidad, Precio FROM "
                                             "PedidosDetalle WHERE IDPedido = %1")
                                  .arg(pedido));
    QCOMPARE(guardadas, lineas);
    if (!dactil) {
        QCOMPARE(c->txtIDPlato->text(), QStringLiteral("2"));
        QCOMPARE(c->lblPlato->text(), QStringLiteral("Patatas bravas"));
        QCOMPARE(QApplication::focusWidget(), c->txtCantidad);
        // The operator completes the quantity and presses Enter ("Añadir").
        QTest::keyClicks(c->txtCantidad, QStringLiteral("2"));
        QTest::keyClick(c->txtCantidad, Qt::Key_Return);
        // The quantity typed was 2, so dish 2 gives exactly one row, "2|2".
        QCOMPARE(filasBD(e.rutaBase(), QStringLiteral("SELECT IDPlato, Cantidad FROM "
                                                      "PedidosDetalle WHERE IDPedido = %1")
                                           .arg(pedido)),
                 QStringList{QStringLiteral("2|2")});
    } else {
        // value() returns an empty entry when the list is too short, so a missing question fails
        // the comparison instead of reading past the end.
        QCOMPARE(e.dialogos().mostrados().value(0).texto, QStringLiteral("¿Cantidad?"));
        if (teclado.size() > 1)
            QCOMPARE(e.dialogos().mostrados().value(1).texto, QStringLiteral("¿Precio?"));
    }
}

// "Cerveza" of "Entrantes" (3, for the kitchen) and of "Bebidas" (2.50): each
// button sells the dish of the section shown, with its own price.
void TestBotonesMenu::mismoNombreEnDosSecciones_data() {
    // Covers both sections in both modes. The quantity is 1 throughout, so only the dish key and
    // the price tell the results apart: 91 at 3 against 62 at 2.5.
    QTest::addColumn<bool>("dactil");
    QTest::addColumn<bool>("segundaPagina"); // Bebidas is on the second page
    QTest::addColumn<QString>("linea");      // IDPlato|Cantidad|Precio
    QTest::addColumn<QString>("seccion");
    QTest::addRow("Entrantes") << false << false << "91|1|3"
                               << "Entrantes";
    QTest::addRow("Bebidas") << false << true << "62|1|2.5"
                             << "Bebidas";
    QTest::addRow("Entrantes, táctil") << true << false << "91|1|3"
                                       << "Entrantes";
    QTest::addRow("Bebidas, táctil") << true << true << "62|1|2.5"
                                     << "Bebidas";
}

void TestBotonesMenu::mismoNombreEnDosSecciones() {
    QFETCH(bool, dactil);
    QFETCH(bool, segundaPagina);
    QFETCH(QString, linea);
    QFETCH(QString, seccion);
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    configurar();
    {
        BaseDatos bd(e.rutaBase());
        // Gives "Entrantes" a dish with the same name as one already sold under "Bebidas". A
        // lookup by name alone could then pick the wrong one.
        bd.insertar(QStringLiteral("Platos"),
                    {{QStringLiteral("IDPlato"), 91},
                     {QStringLiteral("IDSeccion"), QStringLiteral("ENT")},
                     {QStringLiteral("Nombre"), QStringLiteral("Cerveza")},
                     {QStringLiteral("Precio"), 3},
                     {QStringLiteral("Imprimir"), -1}});
    }
    ajustes::guardarBooleano(claves::Dactil, dactil);
    Programa p;
    QVERIFY(p.iniciar());
    e.dialogos().escribir(QStringLiteral("5"));
    e.dialogos().escribir(QStringLiteral("2"));
    QTest::keyClick(p.v, Qt::Key_M, Qt::ControlModifier);
    const qint32 pedido = p.v->sesion().mesaEnCurso().IDPedido;
    QVERIFY(pedido > 0);
    e.dialogos().limpiar();
    BotonesMenu& b = p.v->botonesMenu();
    PestanaComanda* c = p.v->pestanaComanda();
    if (segundaPagina)
        QTest::mouseClick(b.cmdSeccion(0), Qt::LeftButton);
    // The same button serves both cases: it reads "Entrantes" on the first page and "Bebidas"
    // after the page button is clicked.
    QCOMPARE(b.cmdSeccion(1)->text(), seccion);
    QTest::mouseClick(b.cmdSeccion(1), Qt::LeftButton);
    QPushButton* boton = nullptr;
    // Hidden buttons are passed over, so a caption left on one of them cannot be taken for the
    // dish on show.
    for (int i = 1; i < BotonesMenu::kPlatos; ++i)
        if (!b.cmdPlato(i)->isHidden() && b.cmdPlato(i)->text() == QStringLiteral("Cerveza"))
            boton = b.cmdPlato(i);
    QVERIFY(boton);
    // One answer is enough, because both dishes have a price and only the quantity is asked.
    if (dactil)
        e.dialogos().escribir(QStringLiteral("1"));
    QTest::mouseClick(boton, Qt::LeftButton);
    if (!dactil) {
        // The section label shows which of the two dishes was loaded before the line is stored.
        QCOMPARE(c->lblSeccion->text(), seccion);
        QTest::keyClicks(c->txtCantidad, QStringLiteral("1"));
        QTest::keyClick(c->txtCantidad, Qt::Key_Return);
    }
    QCOMPARE(e.dialogos().fallos(), QStringList());
    QCOMPARE(filasBD(e.rutaBase(), QStringLiteral("SELECT IDPlato, Cantidad, Precio FROM "
                                                  "PedidosDetalle WHERE IDPedido = %1")
                                       .arg(pedido)),
             QStringList{linea});
}

// The sections window opened with the button rebuilds the buttons; opened
// from the menu it does not.
void TestBotonesMenu::seccionesNuevasTrasSuVentana() {
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    configurar();
    Programa p;
    QVERIFY(p.iniciar());
    BotonesMenu& b = p.v->botonesMenu();
    // Takes the place of the operator in the sections window: it deletes a section straight from
    // the database and reports the dialog as accepted.
    const auto borrarPostres = [&e](QDialog&) {
        BaseDatos bd(e.rutaBase());
        bd.ejecutar(QStringLiteral("DELETE FROM Secciones WHERE Nombre = 'Postres'"));
        return int(QDialog::Accepted);
    };
    e.dialogos().alAbrir(QStringLiteral("frmSecciones"), borrarPostres);
    p.v->findChild<QAction*>(QStringLiteral("mnuSecciones"))->trigger();
    // "Postres" is already gone from the table here, yet the button is still shown, since the way
    // through the menu leaves the buttons alone.
    QCOMPARE(mostrados(b, true).last(), QStringLiteral("Postres"));
    // This time the window changes nothing, so any difference in the buttons comes from the
    // rebuild and not from a new deletion.
    e.dialogos().alAbrir(QStringLiteral("frmSecciones"),
                         [](QDialog&) { return int(QDialog::Accepted); });
    p.v->findChild<QPushButton*>(QStringLiteral("cmdSecciones"))->click();
    // Seven sections remain after the deletion, which fit on one page. "Bebidas" therefore moves
    // up from the second page into the last place of the first.
    QCOMPARE(mostrados(b, true).last(), QStringLiteral("Bebidas"));
}

void TestBotonesMenu::asignarCliente_data() {
    QTest::addColumn<QStringList>("claves"); // keys searched in turn
    QTest::addColumn<QString>("nombre");     // typed into the name box
    QTest::addColumn<QString>("telefono");   // the order's key afterwards
    QTest::addColumn<QStringList>("clientes");
    // Written in the column order of the query in the test: key, name, address.
    const QString conocido = QStringLiteral("600111222|Ana Ruiz|C/ Mayor 3");
    QTest::newRow("conocido") << QStringList{"600111222"} << QString() << "600111222"
                              << QStringList{conocido};
    // The key is not in the table yet, so the name and address typed must produce a second
    // customer row.
    QTest::newRow("nuevo") << QStringList{"B12345678"} << "Luis Gil"
                           << "B12345678" << QStringList{conocido, "B12345678|Luis Gil|C/ Sol 1"};
    // Closing the window without a search leaves the order with the key 111111111 and adds no
    // customer.
    QTest::newRow("sin buscar") << QStringList() << QString() << "111111111"
                                << QStringList{conocido};
    // The rejected second key also cancels the good one before it: the order ends with 111111111,
    // not with 600111222.
    QTest::newRow("rechazada tras buena")
        << QStringList{"600111222", "6001"} << QString() << "111111111" << QStringList{conocido};
}

// Opens the customer window from the order, plays the row's searches in it and then checks three
// results: the key on the order, the customer rows and the name on the printed bill.
void TestBotonesMenu::asignarCliente() {
    QFETCH(QStringList, claves);
    QFETCH(QString, nombre);
    QFETCH(QString, telefono);
    QFETCH(QStringList, clientes);
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    configurar();
    {
        BaseDatos bd(e.rutaBase());
        bd.insertar(QStringLiteral("Clientes"),
                    {{QStringLiteral("TelefonoCasa"), QStringLiteral("600111222")},
                     {QStringLiteral("NombreContacto"), QStringLiteral("Ana Ruiz")},
                     {QStringLiteral("Direccion"), QStringLiteral("C/ Mayor 3")}});
    }
    SuperficieGrabadora impresora;
    Programa p;
    QVERIFY(p.iniciar());
    e.dialogos().escribir(QStringLiteral("5"));
    e.dialogos().escribir(QStringLiteral("2"));
    QTest::keyClick(p.v, Qt::Key_M, Qt::ControlModifier);
    const qint32 pedido = p.v->sesion().mesaEnCurso().IDPedido;
    PestanaComanda* c = p.v->pestanaComanda();
    QTest::keyClicks(c->txtIDPlato, QStringLiteral("1"));
    QTest::keyClick(c->txtIDPlato, Qt::Key_Return);
    // The first Enter moves the focus on, so the second goes to whichever widget has it by then.
    // This puts a dish on the order before the bill is printed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    e.dialogos().limpiar();
    // The handler runs inside the click on cmdCliente further down, while the locals it captures
    // by reference are still alive.
    e.dialogos().alAbrir(QStringLiteral("vntBuscarCliente"), [&](QDialog& d) {
        // The cast is unchecked and relies on the handler being registered under the name of this
        // window.
        auto& w = static_cast<VntBuscarCliente&>(d);
        for (const QString& clave : claves) {
            w.Telefono->setText(clave);
            w.cmdBuscarCliente->click();
        }
        if (!nombre.isEmpty()) {
            w.txtDireccion->setPlainText(QStringLiteral("C/ Sol 1"));
            w.txtNombre->setText(nombre);
        }
        w.cmdCerrar->click();
        return w.result();
    });
    QTest::mouseClick(c->cmdCliente, Qt::LeftButton);
    QCOMPARE(filasBD(e.rutaBase(),
                     QStringLiteral("SELECT TelefonoCasa, Mesa FROM Pedidos WHERE IDPedido = %1")
                         .arg(pedido)),
             QStringList{telefono + QStringLiteral("|-1")});
    // Limited to the two keys used here, so other customers in the base do not matter. Ordering by
    // rowid puts the known customer before the one just added.
    QCOMPARE(filasBD(e.rutaBase(), QStringLiteral("SELECT TelefonoCasa, NombreContacto, "
                                                  "Direccion FROM Clientes WHERE TelefonoCasa IN "
                                                  "('600111222', 'B12345678') ORDER BY rowid")),
             clientes);
    // Only the row with two keys expects a message, and exactly one, so the first search must have
    // passed without complaint.
    if (claves.size() == 2)
        QCOMPARE(
            e.dialogos().mensajes(),
            QStringList{QStringLiteral("¡Error! No ha introducido el teléfono correctamente.")});
    // The bill names the customer it now carries.
    impresora.limpiar();
    QTest::keyClick(p.v, Qt::Key_F7);
    QVERIFY(!impresora.trabajos().isEmpty());
    const bool conNombre = buscarTexto(impresora.ultimo(), QStringLiteral("- Ana Ruiz")) ||
                           buscarTexto(impresora.ultimo(), QStringLiteral("- Luis Gil"));
    // The bill shows one of the two names except when the order carries 111111111.
    QCOMPARE(conNombre, telefono != QStringLiteral("111111111"));
}

// The operator's keys alone: the key and Enter search, Enter moves from the
// address to the name and on to "Cerrar", and Enter there closes and keeps
// what was typed. The window stands wholly on the screen.
void TestBotonesMenu::asignarClientePorTeclado() {
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    configurar();
    Programa p;
    QVERIFY(p.iniciar());
    e.dialogos().escribir(QStringLiteral("5"));
    e.dialogos().escribir(QStringLiteral("2"));
    QTest::keyClick(p.v, Qt::Key_M, Qt::ControlModifier);
    const qint32 pedido = p.v->sesion().mesaEnCurso().IDPedido;
    QVERIFY(pedido > 0);
    PestanaComanda* c = p.v->pestanaComanda();
    // The handler must return an int, so QVERIFY, which leaves with a plain return, cannot be used
    // in it. It notes its findings in these flags, and they are checked once the window has
    // closed.
    bool enPantalla = false;
    bool cerrada = false;
    bool enCerrar = false;
    e.dialogos().alAbrir(QStringLiteral("vntBuscarCliente"), [&](QDialog& d) -> int {
        auto& w = static_cast<VntBuscarCliente&>(d);
        // The window has to be on screen before its frame can be measured and its focus followed.
        d.show();
        QCoreApplication::processEvents();
        enPantalla = d.screen()->availableGeometry().contains(d.frameGeometry());
        w.Telefono->setFocus();
        QTest::keyClicks(w.Telefono, QStringLiteral("B12345678"));
        QTest::keyClick(w.Telefono, Qt::Key_Return);
        QTest::keyClicks(w.txtDireccion, QStringLiteral("C/ Sol 1"));
        QTest::keyClick(w.txtDireccion, Qt::Key_Return);
        QTest::keyClicks(w.txtNombre, QStringLiteral("Luis Gil"));
        QTest::keyClick(w.txtNombre, Qt::Key_Return);
        // Read before the last Enter, because that key closes the window.
        enCerrar = d.focusWidget() == w.cmdCerrar;
        QTest::keyClick(w.cmdCerrar, Qt::Key_Return);
        cerrada = !d.isVisible();
        // Closes the window even when Enter did not, so the test can go on and report the failure
        // through the flag.
        if (!cerrada)
            w.cmdCerrar->click();
        return w.result();
    });
    QTest::mouseClick(c->cmdCliente, Qt::LeftButton);
    QVERIFY(enPantalla);
    QVERIFY(enCerrar);
    QVERIFY(cerrada);
    QCOMPARE(
        filasBD(e.rutaBase(),
                QStringLiteral("SELECT TelefonoCasa FROM Pedidos WHERE IDPedido = %1").arg(pedido)),
        QStringList{QStringLiteral("B12345678")});
    // The Enter that moves from the address to the name also stays in the address as a line break,
    // hence the "\n" at the end. In asignarCliente the text is set without that key and is stored
    // without the break.
    QCOMPARE(filasBD(e.rutaBase(), QStringLiteral("SELECT NombreContacto, Direccion FROM "
                                                  "Clientes WHERE TelefonoCasa = 'B12345678'")),
             QStringList{QStringLiteral("Luis Gil|C/ Sol 1\n")});
    QCOMPARE(e.dialogos().fallos(), QStringList());
}

// An order charged (here, at another till after the comanda was shown) or
// closed keeps its customer: "Asignar Cliente" says so and opens nothing.
void TestBotonesMenu::asignarClienteCerrado_data() {
    // Both values are written to the order as they stand, with -1 for set and 0 for not set. The
    // first row sets only Cobrado, the second sets both.
    QTest::addColumn<int>("cobrado");
    QTest::addColumn<int>("cerrada");
    QTest::newRow("cobrado en otro puesto") << -1 << 0;
    QTest::newRow("cerrado") << -1 << -1;
}

void TestBotonesMenu::asignarClienteCerrado() {
    QFETCH(int, cobrado);
    QFETCH(int, cerrada);
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    configurar();
    Programa p;
    QVERIFY(p.iniciar());
    e.dialogos().escribir(QStringLiteral("5"));
    e.dialogos().escribir(QStringLiteral("2"));
    QTest::keyClick(p.v, Qt::Key_M, Qt::ControlModifier);
    const qint32 pedido = p.v->sesion().mesaEnCurso().IDPedido;
    QVERIFY(pedido > 0);
    {
        // A second connection changes the order after the window has loaded it. The refusal
        // therefore has to come from the stored state, not from what was on screen when the table
        // was opened.
        BaseDatos otro(e.rutaBase());
        otro.ejecutar(
            QStringLiteral("UPDATE Pedidos SET Cobrado = ?, Cerrada = ? WHERE IDPedido = ?"),
            {cobrado, cerrada, pedido});
    }
    // Forgets the dialogs used to open the table, so the message list below holds only what the
    // click caused.
    e.dialogos().limpiar();
    QTest::mouseClick(p.v->pestanaComanda()->cmdCliente, Qt::LeftButton);
    QCOMPARE(e.dialogos().mensajes(), QStringList{pedidos::textoPedidoCerrado(pedido)});
    // A message box is allowed, but no recorded entry may be a window, which shows that the
    // customer window was not opened.
    for (const auto& m : e.dialogos().mostrados())
        QVERIFY(m.tipo != prueba::DialogosGuion::Tipo::Ventana);
    // The order still has the key that asignarCliente expects when no customer is chosen.
    QCOMPARE(
        filasBD(e.rutaBase(),
                QStringLiteral("SELECT TelefonoCasa FROM Pedidos WHERE IDPedido = %1").arg(pedido)),
        QStringList{QStringLiteral("111111111")});
    QCOMPARE(e.dialogos().fallos(), QStringList());
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestBotonesMenu)
#include "test_botonesmenu.moc"
