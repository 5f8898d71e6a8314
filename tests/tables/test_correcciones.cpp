/*
 * Drives the program's own windows through moving an order to another table, cancelling it,
 * billing it with no dishes and freeing a table by hand. A test prepares rows in a demo database,
 * queues the answers the dialogs will need, presses the keys or buttons, and then reads the
 * database, the dialogs shown and the state of the window. Answers must be queued before the
 * action, because the dialogs open and close inside it. A second BaseDatos on the same database
 * plays the part of another till. In Mesas, Libre is -1 for a free table and 0 for an occupied
 * one.
 */
#include "nucleo/billing/almacencobros.h"
#include "nucleo/comun/claves.h"
#include "nucleo/comun/errores.h"
#include "nucleo/orders/almacencomanda.h"
#include "nucleo/printing/cocina.h"
#include "nucleo/tables/almacenmesas.h"
#include "puestomesas.h"
#include "ventanas/orders/pestanacomanda.h"
#include "ventanas/tables/frmliberarmesa.h"
#include "ventanas/tables/pestanamesas.h"
#include "ventanas/ui/menuprincipal.h"
#include "ventanas/ui/pestanagestion.h"

#include <QtTest>

using namespace platora;
using platora::prueba::filasBD;
using platora::prueba::PuestoMesas;

namespace {

// Ties dish 1 to ingredient 101, one unit per dish, with 10 in stock. Entering 3 of dish 1
// therefore leaves 7, and cancelling must bring it back to 10. The tests query the fixed number
// 101, so it has to stay as it is here.
void ingredienteDePlato(BaseDatos& bd) {
    bd.insertar(QStringLiteral("Ingredientes"),
                {{QStringLiteral("IDIngrediente"), 101},
                 {QStringLiteral("Nombre"), QStringLiteral("Harina")},
                 {QStringLiteral("StockActual"), 10}});
    bd.insertar(QStringLiteral("RelacionPlatosIngredientes"),
                {{QStringLiteral("IDPlato"), 1},
                 {QStringLiteral("IDIngrediente"), 101},
                 {QStringLiteral("RelacionIngrediente"), 1},
                 {QStringLiteral("RelacionPlato"), 1},
                 {QStringLiteral("Cantidad"), 1}});
}

// Clicks the row of "Ocupadas" that lists table `mesa`.
bool elegirOcupada(PuestoMesas& s, int mesa) {
    // Both tab levels are selected first, so the click lands on a grid that is on view.
    s.v()->ControlPedido()->setCurrentIndex(VentanaPrincipal::PestanaMesasAbiertas);
    s.v()->pestanaMesas()->ControlMesas->setCurrentIndex(1);
    Rejilla* r = s.v()->pestanaMesas()->grdPedidosMesas;
    for (int f = 1; f < r->filas(); ++f) {
        // Column 2 holds the table and column 3 the order. The texto() rows count the heading as
        // row 0, while item() starts at the first data row, hence f - 1 below.
        if (r->texto(f, 2) == QString::number(mesa)) {
            QTest::mouseClick(r->viewport(), Qt::LeftButton, {},
                              r->visualItemRect(r->item(f - 1, 2)).center());
            return true;
        }
    }
    return false;
}

// Reopens the comanda of table `mesa` with a double click on its row of "Ocupadas".
bool reabrir(PuestoMesas& s, int mesa) {
    if (!elegirOcupada(s, mesa))
        return false;
    // The click in elegirOcupada has made the row current; filaActual() counts the heading too, so
    // 1 is taken off for item().
    Rejilla* r = s.v()->pestanaMesas()->grdPedidosMesas;
    QTest::mouseDClick(r->viewport(), Qt::LeftButton, {},
                       r->visualItemRect(r->item(r->filaActual() - 1, 2)).center());
    return s.v()->ControlPedido()->currentIndex() == int(VentanaPrincipal::PestanaComandaTab);
}

// "Cancela&r Pedido" pressed from the keyboard.
void pulsarCancelar(PuestoMesas& s) {
    // A disabled button takes neither the focus nor the key: nothing would be asked and the queued
    // answer would be left over.
    PestanaComanda* c = s.v()->pestanaComanda();
    c->cmdCancelarMesa->setFocus();
    QTest::keyClick(c->cmdCancelarMesa, Qt::Key_Space);
}

// Legal tickets on, the bill printed to "PDF".
void conTickets() {
    // Writes to the settings of the running Entorno, so a PuestoMesas must exist already; the
    // tests call it before iniciar(), so the window starts with these values.
    prueba::configurarFacturaPdf(QStringLiteral("0"), QStringLiteral("10"));
    ajustes::guardar(claves::RazonSocial, QStringLiteral("Casa Pepe S.L."));
    ajustes::guardar(claves::CIF, QStringLiteral("B12345674"));
    ajustes::guardar(claves::VerifactuModo, QStringLiteral("1"));
}

// Nothing left of order `pedido`: no order, lines, ticket or cash movement.
void sinRastro(const QString& ruta, qint32 pedido) {
    // QVERIFY2 returns from this helper alone: the test is marked as failed, but its caller
    // carries on with the next line. The table's name is the failure message, as the four checks
    // look the same.
    for (const char* tabla : {"Pedidos", "PedidosDetalle", "RegistrosFacturacion", "ControlCaja"})
        QVERIFY2(filasBD(ruta,
                         QStringLiteral("SELECT count(*) FROM %1 WHERE IDPedido = ?")
                             .arg(QLatin1String(tabla)),
                         {pedido}) == QStringList{"0"},
                 tabla);
}

} // namespace

// Tests of moving, cancelling, billing and freeing tables. A slot ending in _data supplies the
// rows for the slot of the same name, which runs once per row. Tests share nothing: each run
// builds its own PuestoMesas, so order numbers start again and the first comanda opened is order
// 1.
class TestCorrecciones : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pasarAMesa_data();
    void pasarAMesa();
    void pasarTrasComandaF11();
    void pasarAbandonado();
    void pasarSinPedido();
    void pasarSoloPedidoDeMesaElegido_data();
    void pasarSoloPedidoDeMesaElegido();
    void pasarAMesaAbiertaEnOtraCaja();
    void cancelar();
    void cancelarNo();
    void cancelarSoloSinFactura();
    void cancelarReabiertaSinPlatos_data();
    void cancelarReabiertaSinPlatos();
    void facturarSinPlatos_data();
    void facturarSinPlatos();
    void cancelarConCambiosDeOtraCaja_data();
    void cancelarConCambiosDeOtraCaja();
    void comandaCanceladaEnOtraCaja_data();
    void comandaCanceladaEnOtraCaja();
    void liberar_data();
    void liberar();
    void liberarNumeroMalTecleado();
    void liberarBuscaMesa();
};

// The answers typed, one per question. Table 3 is where the order already sits, 5 is occupied and
// -2 is no table, so those are asked again until 7 is accepted.
void TestCorrecciones::pasarAMesa_data() {
    QTest::addColumn<QStringList>("respuestas");
    QTest::newRow("directa") << QStringList{"7"};
    QTest::newRow("su propia mesa, otra vez") << QStringList{"3", "7"};
    QTest::newRow("ocupada y negativa, otra vez") << QStringList{"5", "-2", "7"};
}

// Table 3 (order 1) moves to 7 with F6; table 5 is open as well.
void TestCorrecciones::pasarAMesa() {
    QFETCH(QStringList, respuestas);
    PuestoMesas s;
    {
        // The preparing connection goes out of scope before the window starts, so the program
        // finds both comandas already in the database.
        BaseDatos bd(s.ruta());
        mesas::abrirComanda(bd, 3, 2, QDateTime::currentDateTime());
        mesas::abrirComanda(bd, 5, 2, QDateTime::currentDateTime());
    }
    QVERIFY(s.iniciar());
    s.v()->ControlPedido()->setCurrentIndex(VentanaPrincipal::PestanaMesasAbiertas);
    s.v()->pestanaMesas()->ControlMesas->setCurrentIndex(1);
    QVERIFY(elegirOcupada(s, 3));
    for (const QString& r : respuestas)
        s.d().escribir(r);
    QTest::keyClick(s.v(), Qt::Key_F6);
    // Nothing left over means that every answer was asked for.
    QVERIFY(!s.d().pendientes());
    QCOMPARE(s.d().fallos(), QStringList());
    // As many dialogs as answers: a refused number brings the same question back, with no error
    // box in between. With 5, -2 and 7 that makes three dialogs.
    QCOMPARE(s.d().mostrados().size(), respuestas.size());
    QCOMPARE(s.d().mostrados().last().texto, QStringLiteral("¿Número Mesa?"));
    // The order keeps its number and changes table: order 1 goes from 3 to 7, and order 2 stays at
    // 5.
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT IDPedido, NumMesa FROM Pedidos "
                                              "ORDER BY IDPedido")),
             (QStringList{"1|7", "2|5"}));
    QCOMPARE(s.libre(3), QStringLiteral("-1"));
    QCOMPARE(s.libre(7), QStringLiteral("0"));
    // The choice is dropped after the move, so pressing F6 again cannot move the same order by
    // accident.
    QCOMPARE(s.v()->sesion().mesaEnCurso().IDPedido, -1);
    QVERIFY(!s.v()->sesion().mesaSeleccionada());
    // The list must be redrawn as well. Entries are "table/order" and are sorted first, as the
    // order of the rows is not what is tested.
    const Rejilla* ocupadas = s.v()->pestanaMesas()->grdPedidosMesas;
    QStringList mesasPedidos;
    for (int f = 1; f < ocupadas->filas(); ++f)
        mesasPedidos << ocupadas->texto(f, 2) + u'/' + ocupadas->texto(f, 3);
    mesasPedidos.sort();
    QCOMPARE(mesasPedidos, (QStringList{"5/2", "7/1"}));
}

// F4, F11 table 3, F6 table 7: the order "Comanda (F11)" found is the one moved.
void TestCorrecciones::pasarTrasComandaF11() {
    PuestoMesas s;
    {
        BaseDatos bd(s.ruta());
        mesas::abrirComanda(bd, 3, 2, QDateTime::currentDateTime());
        mesas::abrirComanda(bd, 5, 2, QDateTime::currentDateTime());
    }
    QVERIFY(s.iniciar());
    QTest::keyClick(s.v(), Qt::Key_F4);
    // F11 asks for the table, so its number is queued before the key; the same goes for the 7 that
    // F6 asks for below.
    s.d().escribir(QStringLiteral("3"));
    QTest::keyClick(s.v(), Qt::Key_F11);
    QCOMPARE(s.d().mensajes(), QStringList());
    QCOMPARE(s.v()->pestanaGestion()->txtNumPedido->text(), QStringLiteral("1"));
    s.d().escribir(QStringLiteral("7"));
    QTest::keyClick(s.v(), Qt::Key_F6);
    QVERIFY(!s.d().pendientes());
    QCOMPARE(s.d().fallos(), QStringList());
    // mensajes() holds the message boxes and not the questions for a number, so it is empty here
    // even though two questions were answered. mostrados() has both kinds.
    QCOMPARE(s.d().mensajes(), QStringList());
    QCOMPARE(s.d().mostrados().last().texto, QStringLiteral("¿Número Mesa?"));
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT IDPedido, NumMesa FROM Pedidos "
                                              "ORDER BY IDPedido")),
             (QStringList{"1|7", "2|5"}));
    QCOMPARE(s.libre(3), QStringLiteral("-1"));
    QCOMPARE(s.libre(7), QStringLiteral("0"));
    QCOMPARE(s.v()->sesion().mesaEnCurso().IDPedido, -1);
    QCOMPARE(s.v()->ControlPedido()->currentIndex(), int(VentanaPrincipal::PestanaMesasAbiertas));
}

// Dropping the question for the new table changes nothing: the order stays at 3, which stays
// occupied.
void TestCorrecciones::pasarAbandonado() {
    PuestoMesas s;
    {
        BaseDatos bd(s.ruta());
        mesas::abrirComanda(bd, 3, 2, QDateTime::currentDateTime());
    }
    QVERIFY(s.iniciar());
    QVERIFY(elegirOcupada(s, 3));
    s.d().cancelar();
    s.v()->pestanaMesas()->cmdPasarAMesaR->click();
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT NumMesa FROM Pedidos")), QStringList{"3"});
    QCOMPARE(s.libre(3), QStringLiteral("0"));
    // Table 1 is read too, to show that an abandoned question is not taken as some other table's
    // number.
    QCOMPARE(s.libre(1), QStringLiteral("-1"));
}

// With no order chosen the button goes straight to an error. The single message, shown first,
// proves that no table number was asked.
void TestCorrecciones::pasarSinPedido() {
    PuestoMesas s;
    QVERIFY(s.iniciar());
    s.v()->pestanaMesas()->cmdPasarAMesaR->click();
    QCOMPARE(s.d().mensajes(), QStringList{"Seleccione un pedido."});
    QCOMPARE(s.d().mostrados().at(0).icono, Icono::Critico);
}

// The text of caso picks the steps of the test by its beginning and its end. "F11 y telefónico"
// runs both the F11 step and the telephone one; "telefónico" just the second; "F11 sin comanda"
// searches twice, first table 3 and then 6; "no elegida" falls through to the click on the list.
void TestCorrecciones::pasarSoloPedidoDeMesaElegido_data() {
    QTest::addColumn<QString>("caso");
    QTest::newRow("tras un pedido telefónico") << QStringLiteral("telefónico");
    QTest::newRow("mesa no elegida ahora") << QStringLiteral("no elegida");
    QTest::newRow("F11 y luego un pedido telefónico") << QStringLiteral("F11 y telefónico");
    QTest::newRow("F11 que no la encuentra") << QStringLiteral("F11 sin comanda");
}

// F6 moves only a table order chosen now: a number kept from an earlier
// order (a telephone order just printed, a table no longer chosen) is none.
void TestCorrecciones::pasarSoloPedidoDeMesaElegido() {
    QFETCH(QString, caso);
    PuestoMesas s;
    qint32 telefonico = -1;
    {
        BaseDatos bd(s.ruta());
        mesas::abrirComanda(bd, 3, 2, QDateTime::currentDateTime());
        // A telephone order is put in as a bare row, with -1 for its table and Mesa at 0. Its
        // number is kept because the session is pointed at it later.
        telefonico = static_cast<qint32>(
            bd.insertar(QStringLiteral("Pedidos"),
                        {{QStringLiteral("NumMesa"), -1},
                         {QStringLiteral("TelefonoCasa"), QStringLiteral("912345678")},
                         {QStringLiteral("Mesa"), 0},
                         {QStringLiteral("Entregado"), 0},
                         {QStringLiteral("Total"), 12.5},
                         {QStringLiteral("Cobrado"), 0}}));
    }
    QVERIFY(s.iniciar());
    Sesion& g = s.v()->sesion();
    // "Comanda (F11)" of table `mesa`.
    const auto comandaF11 = [&s](const QString& mesa) {
        QTest::keyClick(s.v(), Qt::Key_F4);
        s.d().escribir(mesa);
        QTest::keyClick(s.v(), Qt::Key_F11);
    };
    if (caso.startsWith(QStringLiteral("F11")))
        comandaF11(QStringLiteral("3"));
    if (caso.endsWith(QStringLiteral("telefónico"))) {
        // Puts the session in the state that a telephone order leaves: an order number is set, but
        // it belongs to no table.
        g.ponerTipoPedido(TipoPedido::Calle);
        g.ponerPedido(telefonico);
    } else if (caso == QStringLiteral("F11 sin comanda")) {
        // Table 6 has no comanda: the order found before is no longer the one shown.
        comandaF11(QStringLiteral("6"));
    } else {
        // The row is clicked and then the choice withdrawn, so the order number may remain while
        // the mark that it is chosen does not.
        QVERIFY(elegirOcupada(s, 3));
        g.ponerMesaSeleccionada(false);
    }
    QCOMPARE(s.d().fallos(), QStringList());
    // Forgets the dialogs of the preparation, so the checks below see what F6 alone brings up.
    s.d().limpiar();
    s.d().escribir(QStringLiteral("7"));
    QTest::keyClick(s.v(), Qt::Key_F6);
    QCOMPARE(s.d().mensajes(), QStringList{"Seleccione un pedido."});
    // The 7 is still waiting: F6 refused before asking for a table, not after.
    QVERIFY(s.d().pendientes());
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT IDPedido, NumMesa FROM Pedidos "
                                              "ORDER BY IDPedido")),
             (QStringList{"1|3", QString::number(telefonico) + QStringLiteral("|-1")}));
    QCOMPARE(s.libre(7), QStringLiteral("-1"));
    QCOMPARE(s.libre(3), QStringLiteral("0"));
    // The store refuses it as well: a telephone order never takes a table.
    BaseDatos bd(s.ruta());
    // Called straight on the store, with no window to stop it, and table 7 must stay free even
    // after the exception.
    QVERIFY_THROWS_EXCEPTION(ErrorPlatora, mesas::pasarAMesa(bd, telefonico, 7));
    QCOMPARE(s.libre(7), QStringLiteral("-1"));
}

// Another till opened table 7 after "Ocupadas" was drawn: 7 is asked again.
void TestCorrecciones::pasarAMesaAbiertaEnOtraCaja() {
    PuestoMesas s;
    {
        BaseDatos bd(s.ruta());
        mesas::abrirComanda(bd, 3, 2, QDateTime::currentDateTime());
    }
    QVERIFY(s.iniciar());
    // The list is drawn and the row chosen while 7 is still free; the other till takes it after
    // that, so the window's own data is out of date.
    QVERIFY(elegirOcupada(s, 3));
    {
        BaseDatos bd(s.ruta());
        mesas::abrirComanda(bd, 7, 2, QDateTime::currentDateTime());
    }
    // The 7 is refused against the database and the 8 taken. Order 1 ends at 8, and order 2, the
    // other till's, keeps 7.
    s.d().escribir(QStringLiteral("7"));
    s.d().escribir(QStringLiteral("8"));
    s.v()->pestanaMesas()->cmdPasarAMesaR->click();
    QVERIFY(!s.d().pendientes());
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT IDPedido, NumMesa FROM Pedidos "
                                              "ORDER BY IDPedido")),
             (QStringList{"1|8", "2|7"}));
    QCOMPARE(s.libre(3), QStringLiteral("-1"));
    QCOMPARE(s.libre(7), QStringLiteral("0"));
    QCOMPARE(s.libre(8), QStringLiteral("0"));
}

// Cancelling right after opening, with a dish entered and another till's
// order saved after it: exactly this order goes, with its line, its stock
// and its kitchen line; a kitchen line left from before stays pending.
void TestCorrecciones::cancelar() {
    PuestoMesas s;
    {
        BaseDatos bd(s.ruta());
        ingredienteDePlato(bd);
    }
    QVERIFY(s.iniciar());
    // The general kitchen file, as opposed to the order's own one from dePedido further down. The
    // line added here belongs to no order of this test.
    const FicheroCocina cocina(s.v()->globales().RutaCocina);
    cocina.agregar(
        LineaCocina{QStringLiteral("50"), QStringLiteral("Flan casero"), QStringLiteral("1")});
    // Ctrl+M asks two questions in a row, the table first, so the answers are queued in that
    // order.
    s.d().escribir(QStringLiteral("5"));
    s.d().escribir(QStringLiteral("2"));
    QTest::keyClick(s.v(), Qt::Key_M, Qt::ControlModifier);
    const qint32 pedido = s.v()->sesion().mesaEnCurso().IDPedido;
    QVERIFY(pedido > 0);
    PestanaComanda* c = s.v()->pestanaComanda();
    // Dish 1 and then its quantity, both ended with Return as at the keyboard; the second Return
    // writes the line.
    QTest::keyClicks(c->txtIDPlato, QStringLiteral("1"));
    QTest::keyClick(c->txtIDPlato, Qt::Key_Return);
    QTest::keyClicks(c->txtCantidad, QStringLiteral("3"));
    QTest::keyClick(c->txtCantidad, Qt::Key_Return);
    {
        BaseDatos bd(s.ruta());
        // This makes the newest order someone else's. Cancelling the latest order, rather than the
        // one on screen, would delete table 9's.
        mesas::abrirComanda(bd, 9, 2, QDateTime::currentDateTime());
    }
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT IDPedido, Cantidad FROM PedidosDetalle")),
             QStringList{QString::number(pedido) + QStringLiteral("|3")});
    // One unit for each of the 3 dishes: 10 - 3 = 7.
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT StockActual FROM Ingredientes "
                                              "WHERE IDIngrediente = 101")),
             QStringList{"7"});
    // The dish went to the order's own file and not to the general one, which still has its single
    // line. Both are checked before cancelling, or the checks afterwards would prove little.
    const FicheroCocina suya = FicheroCocina::dePedido(s.v()->globales().RutaCocina, pedido);
    QCOMPARE(suya.leer().size(), 1);
    QCOMPARE(cocina.leer().size(), 1);
    QVERIFY(c->cmdCancelarMesa->isEnabled());
    s.d().responder(Respuesta::Si);
    pulsarCancelar(s);
    QCOMPARE(s.d().fallos(), QStringList());
    // Asked first, naming the table and its lines, with No as the default.
    QCOMPARE(
        s.d().mensajes(),
        QStringList{
            QStringLiteral("¿Cancelar el pedido %1 de la mesa 5 y borrar su línea?").arg(pedido)});
    QCOMPARE(s.d().mostrados().last().botones, Botones::SiNoPorDefectoNo);
    QCOMPARE(s.d().mostrados().last().icono, Icono::Pregunta);
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT NumMesa FROM Pedidos")), QStringList{"9"});
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT count(*) FROM PedidosDetalle")),
             QStringList{"0"});
    // The 3 units are given back: 7 + 3 = 10.
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT StockActual FROM Ingredientes "
                                              "WHERE IDIngrediente = 101")),
             QStringList{"10"});
    QCOMPARE(s.libre(5), QStringLiteral("-1"));
    QCOMPARE(s.libre(9), QStringLiteral("0"));
    // The order's kitchen file goes as a whole, while the general file keeps the older line.
    QVERIFY(!QFile::exists(suya.ruta()));
    const QList<LineaCocina> pendientes = cocina.leer();
    QCOMPARE(pendientes.size(), 1);
    QCOMPARE(pendientes[0].Nombre.trimmed(), QStringLiteral("Flan casero"));
    // Leaving the comanda has to undo what entering it locked: the lists are shown, the management
    // tab and the exit entry work again, and the cancel button is off.
    QCOMPARE(s.v()->ControlPedido()->currentIndex(), int(VentanaPrincipal::PestanaMesasAbiertas));
    QVERIFY(s.v()->ControlPedido()->isTabEnabled(VentanaPrincipal::PestanaGestionTab));
    QVERIFY(!c->cmdCancelarMesa->isEnabled());
    QVERIFY(s.v()->menu()->mnuSalir->isEnabled());
    QVERIFY(!s.v()->sesion().mesaSeleccionada());
}

// "No" (the default) to the question: the comanda stays open as it was.
void TestCorrecciones::cancelarNo() {
    PuestoMesas s;
    {
        BaseDatos bd(s.ruta());
        ingredienteDePlato(bd);
    }
    QVERIFY(s.iniciar());
    s.d().escribir(QStringLiteral("5"));
    s.d().escribir(QStringLiteral("2"));
    QTest::keyClick(s.v(), Qt::Key_M, Qt::ControlModifier);
    const qint32 pedido = s.v()->sesion().mesaEnCurso().IDPedido;
    PestanaComanda* c = s.v()->pestanaComanda();
    QTest::keyClicks(c->txtIDPlato, QStringLiteral("1"));
    QTest::keyClick(c->txtIDPlato, Qt::Key_Return);
    QTest::keyClicks(c->txtCantidad, QStringLiteral("2"));
    QTest::keyClick(c->txtCantidad, Qt::Key_Return);
    // The same steps as a confirmed cancel, but with No. Stock stays at 10 - 2 = 8, the kitchen
    // file remains and the window stays locked on the comanda, so the user can go on entering
    // dishes.
    s.d().responder(Respuesta::No);
    pulsarCancelar(s);
    QCOMPARE(s.d().fallos(), QStringList());
    QCOMPARE(s.d().mensajes().size(), 1);
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT IDPedido, NumMesa FROM Pedidos")),
             QStringList{QString::number(pedido) + QStringLiteral("|5")});
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT Cantidad FROM PedidosDetalle")),
             QStringList{"2"});
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT StockActual FROM Ingredientes "
                                              "WHERE IDIngrediente = 101")),
             QStringList{"8"});
    QCOMPARE(s.libre(5), QStringLiteral("0"));
    QVERIFY(QFile::exists(FicheroCocina::dePedido(s.v()->globales().RutaCocina, pedido).ruta()));
    QCOMPARE(s.v()->ControlPedido()->currentIndex(), int(VentanaPrincipal::PestanaComandaTab));
    QVERIFY(c->cmdCancelarMesa->isEnabled());
    // Leaving the program stays barred while a comanda is being entered.
    QVERIFY(!s.v()->menu()->mnuSalir->isEnabled());
}

// A reopened comanda whose bill is printed keeps what billing decided: it is
// not cancelled. One billed by another till while it was being entered is
// not deleted either.
void TestCorrecciones::cancelarSoloSinFactura() {
    PuestoMesas s;
    {
        BaseDatos bd(s.ruta());
        // abrirComanda's result is dereferenced unchecked, which relies on table 3 being free in
        // the demo data.
        const qint32 pedido = *mesas::abrirComanda(bd, 3, 2, QDateTime::currentDateTime());
        comanda::agregar(bd, pedido, 0, QStringLiteral("Menú del día"), 12, 1);
        // Billed before the window opens, so the reopened comanda is one that already has its
        // bill.
        cobro::facturar(bd, pedido);
    }
    QVERIFY(s.iniciar());
    PestanaComanda* c = s.v()->pestanaComanda();
    // A double click as the mouse makes it: a click, then the second press.
    QVERIFY(elegirOcupada(s, 3));
    Rejilla* r = s.v()->pestanaMesas()->grdPedidosMesas;
    QTest::mouseDClick(r->viewport(), Qt::LeftButton, {},
                       r->visualItemRect(r->item(0, 2)).center());
    QCOMPARE(s.v()->ControlPedido()->currentIndex(), int(VentanaPrincipal::PestanaComandaTab));
    QCOMPARE(s.v()->sesion().mesaEnCurso().IDPedido, 1);
    // A billed order that still has dishes offers no cancelling at all, so there is no question to
    // test here.
    QVERIFY(!c->cmdCancelarMesa->isEnabled());
    // Esc ends the entry and returns to the lists, where Ctrl+M can open the next table.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    s.d().escribir(QStringLiteral("5"));
    s.d().escribir(QStringLiteral("2"));
    QTest::keyClick(s.v(), Qt::Key_M, Qt::ControlModifier);
    const qint32 pedido = s.v()->sesion().mesaEnCurso().IDPedido;
    QCOMPARE(pedido, 2);
    QVERIFY(c->cmdCancelarMesa->isEnabled());
    {
        BaseDatos bd(s.ruta());
        // Bills the order behind the window's back, directly in the database. The button was
        // enabled when the comanda opened and stays so; the refusal has to come from reading the
        // order again.
        bd.ejecutar(QStringLiteral("UPDATE Pedidos SET Entregado = -1 WHERE IDPedido = ?"),
                    {pedido});
    }
    c->cmdCancelarMesa->click();
    // A single message and no answer queued: the refusal comes without asking for confirmation
    // first.
    QCOMPARE(s.d().mensajes().size(), 1);
    QVERIFY(s.d().mensajes().at(0).contains(QStringLiteral("No existe el pedido 2 sin facturar.")));
    // Both orders are still there, and table 5 stays occupied by its order.
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT IDPedido, NumMesa FROM Pedidos "
                                              "ORDER BY IDPedido")),
             (QStringList{"1|3", "2|5"}));
    QCOMPARE(s.libre(5), QStringLiteral("0"));
}

// Crosses legal tickets on or off with billed before or not. The registros column lists the Tipo
// values expected in RegistrosFacturacion: just the order that had a ticket issued keeps entries,
// "A" and then "N", though the order itself is deleted. An order never billed leaves none, even
// with tickets on.
void TestCorrecciones::cancelarReabiertaSinPlatos_data() {
    QTest::addColumn<bool>("tickets");
    QTest::addColumn<bool>("facturada");
    QTest::addColumn<QStringList>("registros"); // what stays on record of its ticket
    QTest::newRow("sin tickets") << false << false << QStringList{};
    QTest::newRow("con tickets") << true << false << QStringList{};
    QTest::newRow("facturada antes, sin tickets") << false << true << QStringList{};
    QTest::newRow("facturada antes, con tickets") << true << true << QStringList{"A", "N"};
}

// Table 5 reopened from "Ocupadas" and its only dish deleted: the order is
// cancelled from there, without a bill, and never counts as a sale.
void TestCorrecciones::cancelarReabiertaSinPlatos() {
    QFETCH(bool, tickets);
    QFETCH(bool, facturada);
    QFETCH(QStringList, registros);
    PuestoMesas s;
    if (tickets)
        conTickets();
    qint32 pedido = -1;
    {
        BaseDatos bd(s.ruta());
        ingredienteDePlato(bd);
        pedido = *mesas::abrirComanda(bd, 5, 2, QDateTime::currentDateTime());
        comanda::agregar(bd, pedido, 1, QStringLiteral("Croquetas"), 4, 1);
        // With tickets on the bill goes through facturarTicket, which leaves an entry on record;
        // without them plain facturar does.
        if (facturada && tickets)
            cobro::facturarTicket(bd, pedido, 0, registros::leerAjustes(),
                                  registros::Reimpresion::SiIgual);
        else if (facturada)
            cobro::facturar(bd, pedido);
    }
    QVERIFY(s.iniciar());
    QVERIFY(reabrir(s, 5));
    PestanaComanda* c = s.v()->pestanaComanda();
    Rejilla* g = c->grdPedido;
    // The count includes the heading: 2 means one dish.
    QCOMPARE(g->filas(), 2);
    // Answers the question about deleting the dish. A second Yes is queued later for the
    // cancelling, so that an answer meant for one question cannot serve the other.
    s.d().responder(Respuesta::Si);
    // The point is worked out before the clicks, because the item is gone once the dish is
    // deleted.
    const QPoint punto = g->visualItemRect(g->item(0, 1)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, punto);
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT count(*) FROM PedidosDetalle")),
             QStringList{"0"});
    // With a dish on it a billed comanda has this button off; emptied, it can be cancelled, billed
    // or not.
    QVERIFY(c->cmdCancelarMesa->isEnabled());
    s.d().responder(Respuesta::Si);
    pulsarCancelar(s);
    QCOMPARE(s.d().fallos(), QStringList());
    // last() because the question about the dish comes earlier in the list. With no lines the
    // wording changes: nothing is said about deleting them.
    QCOMPARE(
        s.d().mensajes().last(),
        QStringLiteral("¿Cancelar el pedido %1 de la mesa 5? No tiene ningún plato.").arg(pedido));
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT count(*) FROM Pedidos")), QStringList{"0"});
    // Read in the order they were written, so both the kinds and their sequence are compared.
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT Tipo FROM RegistrosFacturacion "
                                              "ORDER BY IDRegistro")),
             registros);
    // No cash movement may remain either, or the cancelled order would still count in the till's
    // takings.
    QCOMPARE(filasBD(s.ruta(),
                     QStringLiteral("SELECT count(*) FROM ControlCaja "
                                    "WHERE IDPedido = ?"),
                     {pedido}),
             QStringList{"0"});
    // The stock ends at its starting 10: deleting the dish and cancelling the order must not both
    // give the same unit back, which would make 11.
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT StockActual FROM Ingredientes "
                                              "WHERE IDIngrediente = 101")),
             QStringList{"10"});
    QCOMPARE(s.libre(5), QStringLiteral("-1"));
    QCOMPARE(s.v()->ControlPedido()->currentIndex(), int(VentanaPrincipal::PestanaMesasAbiertas));
    QVERIFY(!c->cmdCancelarMesa->isEnabled());
    QVERIFY(s.v()->menu()->mnuSalir->isEnabled());
}

// Covers both answers to the offer to cancel, and the two ways to bill: F7 on the list and the
// button of the management tab. The tickets column matters because with tickets on a bill would
// also leave a legal entry.
void TestCorrecciones::facturarSinPlatos_data() {
    QTest::addColumn<bool>("tickets");
    QTest::addColumn<Respuesta>("respuesta");
    QTest::addColumn<bool>("desdeGestion"); // "&Facturar" after "Comanda (F11)"
    QTest::newRow("sin tickets, sí") << false << Respuesta::Si << false;
    QTest::newRow("con tickets, sí") << true << Respuesta::Si << false;
    QTest::newRow("con tickets, no") << true << Respuesta::No << false;
    QTest::newRow("Facturar, con tickets, sí") << true << Respuesta::Si << true;
}

// F7 on table 5, open with no dish: no bill is printed and no ticket is
// issued; the order may be cancelled instead, which frees the table.
void TestCorrecciones::facturarSinPlatos() {
    QFETCH(bool, tickets);
    QFETCH(Respuesta, respuesta);
    QFETCH(bool, desdeGestion);
    PuestoMesas s;
    if (tickets)
        conTickets();
    qint32 pedido = -1;
    {
        BaseDatos bd(s.ruta());
        pedido = *mesas::abrirComanda(bd, 5, 2, QDateTime::currentDateTime());
    }
    QVERIFY(s.iniciar());
    if (desdeGestion) {
        // Finds the order by its table first. limpiar() then drops that question from the record,
        // so the checks see the billing dialog on its own.
        s.d().escribir(QStringLiteral("5"));
        s.v()->pestanaGestion()->cmdPedidoMesa->click();
        s.d().limpiar();
        s.d().responder(respuesta);
        s.v()->pestanaGestion()->cmdFacturar->click();
    } else {
        QVERIFY(elegirOcupada(s, 5));
        s.d().responder(respuesta);
        QTest::keyClick(s.v(), Qt::Key_F7);
    }
    QCOMPARE(s.d().fallos(), QStringList());
    // One dialog says why there is no bill and offers to cancel; a separate notice before it would
    // break this comparison.
    QCOMPARE(s.d().mensajes(),
             QStringList{QStringLiteral("No se factura un pedido sin platos.\n¿Cancelar el "
                                        "pedido %1 de la mesa 5? No tiene ningún plato.")
                             .arg(pedido)});
    QCOMPARE(s.d().mostrados().last().botones, Botones::SiNoPorDefectoNo);
    // The recorder stands in for the printers, so an empty list means that nothing was printed,
    // whichever answer was given.
    QVERIFY(s.impresora.trabajos().isEmpty());
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT count(*) FROM RegistrosFacturacion")),
             QStringList{"0"});
    // Yes removes the order and frees the table. No leaves it as an open order: Entregado is still
    // 0 and the table occupied.
    if (respuesta == Respuesta::Si) {
        sinRastro(s.ruta(), pedido);
        QCOMPARE(s.libre(5), QStringLiteral("-1"));
    } else {
        QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT Entregado FROM Pedidos")),
                 QStringList{"0"});
        QCOMPARE(s.libre(5), QStringLiteral("0"));
    }
    QCOMPARE(s.v()->ControlPedido()->currentIndex(), int(VentanaPrincipal::PestanaMesasAbiertas));
}

// The segunda column is the end of the second question, which has to match the lines after the
// other till's change. One dish typed here plus an added one makes 2 lines; a changed quantity
// still makes one; a deleted line leaves none and so brings the wording for an empty order.
void TestCorrecciones::cancelarConCambiosDeOtraCaja_data() {
    QTest::addColumn<QString>("cambio");
    QTest::addColumn<QString>("segunda"); // the question asked once the lines are read again
    QTest::newRow("línea añadida")
        << QStringLiteral("añadida") << QStringLiteral(" y borrar sus 2 líneas?");
    QTest::newRow("cantidad cambiada")
        << QStringLiteral("cambiada") << QStringLiteral(" y borrar su línea?");
    QTest::newRow("línea borrada")
        << QStringLiteral("borrada") << QStringLiteral("? No tiene ningún plato.");
}

// Table 5 is being entered here when another till changes its lines: the
// cancel is refused and nothing moves; the lines are read again, and a
// second cancel, asked with what is there now, cancels them all.
void TestCorrecciones::cancelarConCambiosDeOtraCaja() {
    QFETCH(QString, cambio);
    QFETCH(QString, segunda);
    PuestoMesas s;
    {
        BaseDatos bd(s.ruta());
        ingredienteDePlato(bd);
    }
    QVERIFY(s.iniciar());
    s.d().escribir(QStringLiteral("5"));
    s.d().escribir(QStringLiteral("2"));
    QTest::keyClick(s.v(), Qt::Key_M, Qt::ControlModifier);
    const qint32 pedido = s.v()->sesion().mesaEnCurso().IDPedido;
    PestanaComanda* c = s.v()->pestanaComanda();
    QTest::keyClicks(c->txtIDPlato, QStringLiteral("1"));
    QTest::keyClick(c->txtIDPlato, Qt::Key_Return);
    QTest::keyClicks(c->txtCantidad, QStringLiteral("2"));
    QTest::keyClick(c->txtCantidad, Qt::Key_Return);
    QStringList antes;
    {
        // The comanda is open in the window with 2 of dish 1. The change goes through another
        // connection, so the window is not told of it.
        BaseDatos otra(s.ruta());
        // Just one line exists at this point, so the first row is the one typed above.
        const qint64 linea =
            filasBD(s.ruta(), QStringLiteral("SELECT IDDetalle FROM PedidosDetalle"))
                .value(0)
                .toLongLong();
        if (cambio == QStringLiteral("añadida"))
            comanda::agregar(otra, pedido, 0, QStringLiteral("Pan"), 0.5, 1);
        else if (cambio == QStringLiteral("cambiada"))
            comanda::cambiarCantidad(otra, pedido, linea, 3);
        else
            comanda::borrar(otra, pedido, linea);
    }
    // One flat list with the order and its total, the lines, the stock and the table's state, so
    // that a single comparison shows whether anything moved.
    const auto estado = [&s] {
        return filasBD(s.ruta(), QStringLiteral("SELECT IDPedido, NumMesa, Total FROM Pedidos")) +
               filasBD(s.ruta(), QStringLiteral("SELECT IDPlato, Cantidad FROM PedidosDetalle "
                                                "ORDER BY IDDetalle")) +
               filasBD(s.ruta(), QStringLiteral("SELECT StockActual FROM Ingredientes")) +
               QStringList{s.libre(5)};
    };
    // Taken after the other till's change: the refused cancel must keep that change, not go back
    // to what this window showed.
    antes = estado();
    s.d().responder(Respuesta::Si);
    pulsarCancelar(s);
    QCOMPARE(s.d().fallos(), QStringList());
    // The first question still says one line in all three cases, because it is asked from the
    // lines on screen. The difference comes to light after the Yes, when the cancel is refused.
    QCOMPARE(
        s.d().mensajes(),
        (QStringList{
            QStringLiteral("¿Cancelar el pedido %1 de la mesa 5 y borrar su línea?").arg(pedido),
            QStringLiteral("Otra caja ha añadido o cambiado líneas del pedido %1 "
                           "de la mesa 5: no se ha cancelado. Revise la comanda "
                           "antes de cancelarla.")
                .arg(pedido)}));
    QCOMPARE(estado(), antes);
    QCOMPARE(s.v()->ControlPedido()->currentIndex(), int(VentanaPrincipal::PestanaComandaTab));
    QVERIFY(c->cmdCancelarMesa->isEnabled());
    // The grid has been filled again from the database: its rows without the heading are 2, 1 or
    // 0, as the case left them.
    QCOMPARE(
        c->grdPedido->filas() - 1,
        filasBD(s.ruta(), QStringLiteral("SELECT count(*) FROM PedidosDetalle")).value(0).toInt());

    s.d().limpiar();
    // The same button once more. Now the lines on screen match those stored, so the cancel goes
    // through.
    s.d().responder(Respuesta::Si);
    pulsarCancelar(s);
    QCOMPARE(s.d().fallos(), QStringList());
    QCOMPARE(
        s.d().mensajes(),
        QStringList{QStringLiteral("¿Cancelar el pedido %1 de la mesa 5").arg(pedido) + segunda});
    sinRastro(s.ruta(), pedido);
    // Back to 10 in all three cases, so what is given back follows the lines as they stand now and
    // not the 2 dishes typed here.
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT StockActual FROM Ingredientes "
                                              "WHERE IDIngrediente = 101")),
             QStringList{"10"});
    QCOMPARE(s.libre(5), QStringLiteral("-1"));
}

// The different ways in which the open comanda can touch the database again: changing its lines,
// F7, F8, and leaving with Esc. The text picks the branch in the test.
void TestCorrecciones::comandaCanceladaEnOtraCaja_data() {
    QTest::addColumn<QString>("accion");
    QTest::newRow("añadir un plato") << QStringLiteral("añadir");
    QTest::newRow("borrar una línea") << QStringLiteral("borrar");
    QTest::newRow("cambiar una cantidad") << QStringLiteral("cantidad");
    QTest::newRow("F7") << QStringLiteral("f7");
    QTest::newRow("F8") << QStringLiteral("f8");
    QTest::newRow("Fin Entrada (Esc)") << QStringLiteral("esc");
}

// Another till cancels table 5 while its comanda is open here: the next
// change here is told so in plain words, writes nothing and the window goes
// back to the table lists.
void TestCorrecciones::comandaCanceladaEnOtraCaja() {
    QFETCH(QString, accion);
    PuestoMesas s;
    qint32 pedido = -1;
    {
        BaseDatos bd(s.ruta());
        pedido = *mesas::abrirComanda(bd, 5, 2, QDateTime::currentDateTime());
        comanda::agregar(bd, pedido, 1, QStringLiteral("Croquetas"), 4, 1);
    }
    QVERIFY(s.iniciar());
    QVERIFY(reabrir(s, 5));
    {
        BaseDatos otra(s.ruta());
        // cancelarComanda is given the lines its caller knows of. They are read at that very
        // moment, so they match and the result is Hecha.
        QCOMPARE(mesas::cancelarComanda(otra, pedido, leerLineasPedido(otra, pedido)),
                 mesas::Cancelacion::Hecha);
    }
    PestanaComanda* c = s.v()->pestanaComanda();
    Rejilla* g = c->grdPedido;
    if (accion == QStringLiteral("añadir")) {
        QTest::keyClicks(c->txtIDPlato, QStringLiteral("1"));
        QTest::keyClick(c->txtIDPlato, Qt::Key_Return);
        // Sent to whatever has the focus by then, since accepting the dish moves it on.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    } else if (accion == QStringLiteral("borrar")) {
        s.d().responder(Respuesta::Si);
        const QPoint punto = g->visualItemRect(g->item(0, 1)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, punto);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, punto);
    } else if (accion == QStringLiteral("cantidad")) {
        g->setFocus();
        // Column 2 of the first dish is its quantity; typing 3 opens the cell's editor, which then
        // has the focus and takes the Return.
        g->setCurrentCell(0, 2);
        QTest::keyClick(g, Qt::Key_3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Runs whatever closing the editor left queued, so that its dialog has appeared before the
        // checks.
        QCoreApplication::processEvents();
    } else if (accion == QStringLiteral("f7")) {
        QTest::keyClick(s.v(), Qt::Key_F7);
    } else if (accion == QStringLiteral("f8")) {
        QTest::keyClick(s.v(), Qt::Key_F8);
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    QCOMPARE(s.d().fallos(), QStringList());
    // Checked first, because last() may not be called on an empty list. The notice is the last
    // one: deleting a line asks its own question before it.
    QVERIFY(!s.d().mensajes().isEmpty());
    QCOMPARE(s.d().mensajes().last(),
             QStringLiteral("El pedido %1 de la mesa 5 ya no existe: se ha cancelado en otra "
                            "caja.")
                 .arg(pedido));
    // F7 and F8 must not print anything for an order that is gone.
    QVERIFY(s.impresora.trabajos().isEmpty());
    for (const QString& m : s.d().mensajes())
        QVERIFY2(!m.contains(QStringLiteral("3021")), qPrintable(m));
    // None of the actions may write for the cancelled order: an added dish, for example, would
    // leave a line without an order.
    sinRastro(s.ruta(), pedido);
    QCOMPARE(s.libre(5), QStringLiteral("-1"));
    // The window lets go of the comanda by itself, whatever the action was, and its tabs and menu
    // are usable again.
    QCOMPARE(s.v()->ControlPedido()->currentIndex(), int(VentanaPrincipal::PestanaMesasAbiertas));
    QVERIFY(s.v()->ControlPedido()->isTabEnabled(VentanaPrincipal::PestanaGestionTab));
    QVERIFY(s.v()->menu()->mnuSalir->isEnabled());
    QVERIFY(!c->cmdCancelarMesa->isEnabled());
}

// An open comanda keeps the table occupied, with Libre at 0, and brings a message. Once everything
// is charged the table can be set free, -1, with no message.
void TestCorrecciones::liberar_data() {
    QTest::addColumn<bool>("cobrado");
    QTest::addColumn<QString>("libre");
    QTest::addColumn<QStringList>("mensajes");
    QTest::newRow("comanda abierta")
        << false << QStringLiteral("0")
        << QStringList{"Esa mesa tiene comanda abierta, cierre y cobre primero."};
    QTest::newRow("todo cobrado") << true << QStringLiteral("-1") << QStringList{};
}

// Table 3 left occupied: "Libre:" pressed on it, then "Actuali&zar".
void TestCorrecciones::liberar() {
    QFETCH(bool, cobrado);
    QFETCH(QString, libre);
    QFETCH(QStringList, mensajes);
    PuestoMesas s;
    // Declared before the form, which works on this same connection, so it is destroyed after it.
    BaseDatos bd(s.ruta());
    mesas::abrirComanda(bd, 3, 2, QDateTime::currentDateTime());
    // Marked as billed and charged directly in the table, which leaves Libre at 0: a table with
    // nothing to pay that is still shown as occupied.
    if (cobrado)
        bd.ejecutar(QStringLiteral("UPDATE Pedidos SET Entregado = -1, Cobrado = -1"));
    FrmLiberarMesa w(bd);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The form starts at record 1, so two steps reach record 3, which is table 3 here.
    QTest::mouseClick(w.cmdSiguiente, Qt::LeftButton);
    QTest::mouseClick(w.cmdSiguiente, Qt::LeftButton);
    QCOMPARE(w.lblPosicion->text(), QStringLiteral("Record: 3"));
    QCOMPARE(w.txtFields0->text(), QStringLiteral("3"));
    QVERIFY(!w.chkFields->isChecked());
    // From the keyboard: the space bar on the box.
    w.chkFields->setFocus();
    QTest::keyClick(w.chkFields, Qt::Key_Space);
    // With a comanda open the box goes back to unchecked; with everything charged the tick stays.
    QCOMPARE(w.chkFields->isChecked(), cobrado);
    QTest::mouseClick(w.cmdActualizar, Qt::LeftButton);
    // Compared after saving as well, so saving a refused tick must not add a second message.
    QCOMPARE(s.d().mensajes(), mensajes);
    // Read through a connection of its own, so this is what was stored and not what the form
    // shows.
    QCOMPARE(s.libre(3), libre);
    QCOMPARE(w.lblPosicion->text(), QStringLiteral("Record: 3"));
}

// A mistyped number is a data error: the table keeps its number and seats.
void TestCorrecciones::liberarNumeroMalTecleado() {
    PuestoMesas s;
    BaseDatos bd(s.ruta());
    FrmLiberarMesa w(bd);
    // The form is used without being shown; setText and click need no focus.
    w.txtFields0->setText(QStringLiteral("uno"));
    w.cmdActualizar->click();
    w.txtFields1->setText(QStringLiteral("2 sillas"));
    w.cmdActualizar->click();
    // The same text twice, one message per failed save. Table 1 already has 2 seats, so the
    // database alone could not tell whether "2 sillas" had been taken as 2; the second message
    // does.
    QCOMPARE(s.d().mensajes(),
             QStringList(2, QStringLiteral("Data error event hit err:No coinciden los tipos")));
    QCOMPARE(filasBD(s.ruta(), QStringLiteral("SELECT numMesa, Comensales FROM Mesas "
                                              "WHERE numMesa < 3 ORDER BY numMesa")),
             (QStringList{"1|2", "2|2"}));
    // After the failed saves the box shows the stored number again, not the word typed.
    QCOMPARE(w.txtFields0->text(), QStringLiteral("1"));
}

// A double click on a field of the form asks which table to go to. It is tried with an answer, 9,
// and then abandoned.
void TestCorrecciones::liberarBuscaMesa() {
    PuestoMesas s;
    QVERIFY(s.iniciar());
    QStringList vistas;
    // The form runs modally inside the click on cmdLiberarMesa, so its steps are handed over
    // beforehand and run once it opens. That click returns after them, which keeps the captured s
    // and vistas alive long enough.
    s.d().alAbrir(QStringLiteral("frmLiberarMesa"), [&s, &vistas](QDialog& d) {
        auto& w = static_cast<FrmLiberarMesa&>(d);
        s.d().escribir(QStringLiteral("9"));
        QTest::mouseDClick(w.txtFields2, Qt::LeftButton);
        vistas << w.txtFields0->text() + u'|' + w.lblPosicion->text();
        // Abandoned: nothing moves.
        s.d().cancelar();
        QTest::mouseDClick(w.txtFields1, Qt::LeftButton);
        vistas << w.txtFields0->text() + u'|' + w.lblPosicion->text();
        // Given as the form's result, so it ends without anyone closing it.
        return int(QDialog::Rejected);
    });
    s.v()->pestanaGestion()->cmdLiberarMesa->click();
    // Both views show table 9: the first search moved there, and the abandoned one stayed instead
    // of going back to the first record.
    QCOMPARE(vistas, (QStringList{"9|Record: 9", "9|Record: 9"}));
    QCOMPARE(s.d().fallos(), QStringList());
    // The form itself counts as a dialog shown, under its own name; the two questions come after
    // it, which makes 3.
    QCOMPARE(s.d().mostrados().at(0).texto, QStringLiteral("frmLiberarMesa"));
    QCOMPARE(s.d().mostrados().at(1).texto, QStringLiteral("¿Qué mesa desa liberar?"));
    QCOMPARE(s.d().mostrados().size(), 3);
}

// Supplies main() with an application object and runs the test slots. The .moc include has to
// follow because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_MAIN(TestCorrecciones)
#include "test_correcciones.moc"
