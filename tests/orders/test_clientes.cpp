/*
 * Checks how a customer is put on a table order, first by calling pedidos::asignarCliente and then
 * by working the VntBuscarCliente window. Each test builds its own empty database, inserts an
 * order under the placeholder telephone kTelefonoMesa, and reads Clientes and Pedidos back from
 * the file. An order that took the customer shows kClave as its telephone afterwards, and a
 * refused one still shows kTelefonoMesa. Dialogs are answered from the script in Entorno and
 * recorded there, so an answer has to be queued before the click that asks for it.
 */
#include "nucleo/comun/ajustes.h"
#include "nucleo/orders/almacenpedidos.h"
#include "nucleo/store/basedatos.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "ventanas/orders/vntbuscarcliente.h"

#include <QtTest>

using namespace platora;
using platora::prueba::Entorno;
using platora::prueba::filasBD;

namespace {

const QString kClave = QStringLiteral("600111222");
// Longer than the boxes' 30 and 255 characters: kept whole on file.
const QString kNombreLargo = QStringLiteral("Asociación Cultural y Recreativa de Vecinos");
// The name has 43 characters and the address 31 × 10 = 310, so both go past the boxes' limits. The
// address also ends in a space, which makes the comparisons fail if the text is trimmed on the
// way.
const QString kDireccionLarga = QStringLiteral("Avenida de los Descubrimientos ").repeated(10);

// ventanaNoCorta sets this for every row, false included, so no row depends on what the one before
// it left in the settings.
void ponerDactil(bool activo) {
    ajustes::guardarBooleano(QStringLiteral("Version"), QStringLiteral("Dactil"), activo);
}

void clienteLargo(BaseDatos& bd) {
    bd.insertar(QStringLiteral("Clientes"), {{QStringLiteral("TelefonoCasa"), kClave},
                                             {QStringLiteral("NombreContacto"), kNombreLargo},
                                             {QStringLiteral("Direccion"), kDireccionLarga}});
}

// With the defaults the order is open. The flags are stored as -1 for yes and 0 for no, and the id
// that insertar returns is what the tests pass on.
qint32 pedidoDeMesa(BaseDatos& bd, int cobrado = 0, int cerrada = 0, int entregado = 0) {
    return static_cast<qint32>(bd.insertar(QStringLiteral("Pedidos"),
                                           {{QStringLiteral("Fecha"), QStringLiteral("2026-12-14")},
                                            {QStringLiteral("Hora"), QStringLiteral("21:05:33")},
                                            {QStringLiteral("NumMesa"), 7},
                                            {QStringLiteral("Mesa"), -1},
                                            {QStringLiteral("TelefonoCasa"), kTelefonoMesa},
                                            {QStringLiteral("Total"), 20},
                                            {QStringLiteral("Entregado"), entregado},
                                            {QStringLiteral("Cobrado"), cobrado},
                                            {QStringLiteral("Cerrada"), cerrada}}));
}

// Gives one "name|address" string per row found. An empty list therefore means no customer was
// stored, which differs from a customer with empty fields ("|").
QStringList cliente(const QString& ruta) {
    return filasBD(ruta,
                   QStringLiteral("SELECT NombreContacto, Direccion FROM Clientes "
                                  "WHERE TelefonoCasa = ?"),
                   {kClave});
}

// For an order that is no longer on file, value(0) gives an empty string instead of reading past
// the end of the list.
QString telefonoDelPedido(const QString& ruta, qint32 pedido) {
    return filasBD(ruta, QStringLiteral("SELECT TelefonoCasa FROM Pedidos WHERE IDPedido = ?"),
                   {pedido})
        .value(0);
}

} // namespace

class TestClientes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void soloPedidoAbierto_data();
    void soloPedidoAbierto();
    void camposSinTocar();
    void ventanaNoCorta_data();
    void ventanaNoCorta();
    void cobradoEnOtroPuesto();
};

// Cobrado or Cerrada alone is enough to refuse the customer, while Entregado has no say. The enum
// travels as int, so the column needs no registration of its type with Qt.
void TestClientes::soloPedidoAbierto_data() {
    QTest::addColumn<int>("cobrado");
    QTest::addColumn<int>("cerrada");
    QTest::addColumn<int>("entregado");
    QTest::addColumn<bool>("existe");
    QTest::addColumn<int>("resultado");
    const int hecha = int(pedidos::Asignacion::Hecha);
    const int cerrado = int(pedidos::Asignacion::Cerrado);
    QTest::newRow("abierto") << 0 << 0 << 0 << true << hecha;
    // A printed bill still takes the customer it is to name.
    QTest::newRow("facturado sin cobrar") << 0 << 0 << -1 << true << hecha;
    QTest::newRow("cobrado") << -1 << 0 << -1 << true << cerrado;
    QTest::newRow("cerrado") << -1 << -1 << -1 << true << cerrado;
    QTest::newRow("cerrado sin cobrar") << 0 << -1 << 0 << true << cerrado;
    QTest::newRow("sin pedido") << 0 << 0 << 0 << false << int(pedidos::Asignacion::SinPedido);
}

void TestClientes::soloPedidoAbierto() {
    QFETCH(int, cobrado);
    QFETCH(int, cerrada);
    QFETCH(int, entregado);
    QFETCH(bool, existe);
    QFETCH(int, resultado);
    Entorno e(Entorno::Base::Vacia);
    qint32 pedido = 0;
    {
        BaseDatos bd(e.rutaBase());
        pedido = pedidoDeMesa(bd, cobrado, cerrada, entregado);
        // Inserting and then deleting yields an id that was really given out but has no row left.
        if (!existe)
            bd.ejecutar(QStringLiteral("DELETE FROM Pedidos WHERE IDPedido = ?"), {pedido});
        // The question and the assignment must agree on the same order. The question comes first,
        // because a successful assignment changes the order.
        QCOMPARE(int(pedidos::puedeTomarCliente(bd, pedido)), resultado);
        QCOMPARE(int(pedidos::asignarCliente(bd, pedido, kClave, QStringLiteral("C/ Sol 1"),
                                             QStringLiteral("Luis Gil"))),
                 resultado);
    }
    const bool hecha = resultado == int(pedidos::Asignacion::Hecha);
    // A refusal must not leave the customer behind in Clientes either, although the name and
    // address were passed in.
    QCOMPARE(cliente(e.rutaBase()),
             hecha ? QStringList{QStringLiteral("Luis Gil|C/ Sol 1")} : QStringList());
    if (existe)
        QCOMPARE(telefonoDelPedido(e.rutaBase(), pedido), hecha ? kClave : kTelefonoMesa);
    QCOMPARE(pedidos::textoPedidoCerrado(12),
             QStringLiteral("El pedido 12 ya está cobrado o cerrado: no se le puede asignar un "
                            "cliente."));
}

// A field left as it was on file is not written: no cut, and another till's
// change to it is not undone.
void TestClientes::camposSinTocar() {
    Entorno e(Entorno::Base::Vacia);
    {
        BaseDatos bd(e.rutaBase());
        clienteLargo(bd);
        const qint32 pedido = pedidoDeMesa(bd);
        // std::nullopt says that the field was not touched. With both fields untouched the long
        // name and address stay as they were, and the order still takes the telephone.
        QCOMPARE(pedidos::asignarCliente(bd, pedido, kClave, std::nullopt, std::nullopt),
                 pedidos::Asignacion::Hecha);
        QCOMPARE(cliente(e.rutaBase()), QStringList{kNombreLargo + u'|' + kDireccionLarga});
        // The order already has this customer but is still open, so it can be assigned again. Just
        // the address is given, and the name must survive.
        QCOMPARE(
            pedidos::asignarCliente(bd, pedido, kClave, QStringLiteral("C/ Sol 1"), std::nullopt),
            pedidos::Asignacion::Hecha);
        QCOMPARE(cliente(e.rutaBase()), QStringList{kNombreLargo + QStringLiteral("|C/ Sol 1")});
        QCOMPARE(telefonoDelPedido(e.rutaBase(), pedido), kClave);
    }
}

// A null QString and an empty one mean different things here: QString() is "not touched" or
// "closed", while QStringLiteral("") is an answer with no text in it.
void TestClientes::ventanaNoCorta_data() {
    QTest::addColumn<QString>("nombre");    // typed into the name box; null: untouched
    QTest::addColumn<QString>("direccion"); // typed into the address; null: untouched
    QTest::addColumn<bool>("dactil");
    QTest::addColumn<QString>("respuesta"); // touch: the keyboard's answer, null: closed
    QTest::addColumn<QString>("finalNombre");
    QTest::addColumn<QString>("finalDireccion");
    QTest::newRow("sin tocar") << QString() << QString() << false << QString() << kNombreLargo
                               << kDireccionLarga;
    QTest::newRow("dirección nueva")
        << QString() << "C/ Sol 1" << false << QString() << kNombreLargo << "C/ Sol 1";
    QTest::newRow("nombre nuevo") << "Luis Gil" << QString() << false << QString() << "Luis Gil"
                                  << kDireccionLarga;
    // An edit within the long name's length keeps it whole.
    const QString editado = kNombreLargo.chopped(2) + QStringLiteral("as");
    // "Vecinos" loses "os" and gains "as", so the name is still 43 characters long and must be
    // saved uncut after an edit.
    QTest::newRow("nombre editado")
        << editado << QString() << false << QString() << editado << kDireccionLarga;
    QTest::newRow("dáctil cerrado")
        << QString() << QString() << true << QString() << kNombreLargo << kDireccionLarga;
    // An empty answer from the keyboard counts as no change and does not blank the field.
    QTest::newRow("dáctil vacío") << QString() << QString() << true << QStringLiteral("")
                                  << kNombreLargo << kDireccionLarga;
    QTest::newRow("dáctil con respuesta") << QString() << QString() << true << "Ana"
                                          << "Ana"
                                          << "Ana";
}

void TestClientes::ventanaNoCorta() {
    QFETCH(QString, nombre);
    QFETCH(QString, direccion);
    QFETCH(bool, dactil);
    QFETCH(QString, respuesta);
    QFETCH(QString, finalNombre);
    QFETCH(QString, finalDireccion);
    Entorno e(Entorno::Base::Vacia);
    // Set before the window is built, so the window finds the mode in place from its start.
    ponerDactil(dactil);
    qint32 pedido = 0;
    {
        BaseDatos bd(e.rutaBase());
        clienteLargo(bd);
        pedido = pedidoDeMesa(bd);
        VntBuscarCliente w(bd, pedido);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Telefono->setText(kClave);
        w.cmdBuscarCliente->click();
        // Shown whole.
        QCOMPARE(w.txtNombre->text(), kNombreLargo);
        QCOMPARE(w.txtDireccion->toPlainText(), kDireccionLarga);
        if (!nombre.isNull())
            w.txtNombre->setText(nombre);
        if (!direccion.isNull())
            w.txtDireccion->setPlainText(direccion);
        if (dactil) {
            // Two answers, one for each of the two clicks below. They must be queued first, since
            // the click itself opens the keyboard.
            for (int i = 0; i < 2; ++i) {
                if (respuesta.isNull())
                    e.dialogos().cancelar();
                else
                    e.dialogos().escribir(respuesta);
            }
            QTest::mouseClick(w.txtNombre, Qt::LeftButton);
            // A multi-line text box takes its mouse events on the viewport, so the click is sent
            // there and not to the box.
            QTest::mouseClick(w.txtDireccion->viewport(), Qt::LeftButton);
            QCOMPARE(w.txtNombre->text(), finalNombre);
            QCOMPARE(w.txtDireccion->toPlainText(), finalDireccion);
        }
        w.cmdCerrar->click();
        // An answer left in the script would mean that one of the clicks did not open the
        // keyboard.
        QVERIFY(!e.dialogos().pendientes());
    }
    QCOMPARE(cliente(e.rutaBase()), QStringList{finalNombre + u'|' + finalDireccion});
    QCOMPARE(telefonoDelPedido(e.rutaBase(), pedido), kClave);
    QCOMPARE(e.dialogos().mensajes(), QStringList());
    QVERIFY2(e.dialogos().fallos().isEmpty(), qPrintable(e.dialogos().fallos().join('\n')));
}

// Charged at another till while the window was open: refused with a word,
// nothing written, the typed customer neither.
void TestClientes::cobradoEnOtroPuesto() {
    Entorno e(Entorno::Base::Vacia);
    qint32 pedido = 0;
    {
        BaseDatos bd(e.rutaBase());
        pedido = pedidoDeMesa(bd);
        VntBuscarCliente w(bd, pedido);
        w.show();
        w.Telefono->setText(kClave);
        // No customer is on file under kClave in this test, so the name and address typed below
        // belong to a new one.
        w.cmdBuscarCliente->click();
        w.txtDireccion->setPlainText(QStringLiteral("C/ Sol 1"));
        w.txtNombre->setText(QStringLiteral("Luis Gil"));
        {
            // A second connection to the same file plays the other till. The window was built
            // while the order was open, so the refusal has to come from a check made on closing.
            BaseDatos otro(e.rutaBase());
            otro.ejecutar(QStringLiteral("UPDATE Pedidos SET Cobrado = -1 WHERE IDPedido = ?"),
                          {pedido});
        }
        w.cmdCerrar->click();
    }
    QCOMPARE(e.dialogos().mensajes(), QStringList{pedidos::textoPedidoCerrado(pedido)});
    // constLast() needs a list that is not empty; the comparison above leaves the test first if no
    // message was shown.
    QCOMPARE(e.dialogos().mostrados().constLast().icono, Icono::Critico);
    QCOMPARE(telefonoDelPedido(e.rutaBase(), pedido), kTelefonoMesa);
    QCOMPARE(cliente(e.rutaBase()), QStringList());
}

// The class is declared in a .cpp, so its moc output has to be included after it for the slots to
// link.
QTEST_MAIN(TestClientes)
#include "test_clientes.moc"
