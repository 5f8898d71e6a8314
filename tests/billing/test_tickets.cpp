#include "app/arranque.h"
#include "app/ventanaprincipal.h"
#include "nucleo/billing/almacencobros.h"
#include "nucleo/cash/almacencierre.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/claves.h"
#include "nucleo/orders/almacencomanda.h"
#include "nucleo/orders/almacenpedidos.h"
#include "nucleo/orders/lineaspedido.h"
#include "nucleo/sesion/sesion.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/registrosfacturacion.h"
#include "nucleo/tables/almacenmesas.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/superficiegrabadora.h"
#include "ventanas/billing/facturacion.h"
#include "ventanas/billing/frmcaja.h"
#include "ventanas/tables/entradamesa.h"

#include <QtTest>

using namespace platora;
using platora::prueba::buscarQueEmpieza;
using platora::prueba::Entorno;
using platora::prueba::filasBD;
using platora::prueba::SuperficieGrabadora;
using platora::prueba::textos;

namespace {

// Legal tickets on, for the company "Casa Pepe S.L." with tax number `nif`.
void configurarTickets(const QString& nif = QStringLiteral("B12345674")) {
    prueba::configurarFacturaPdf(QStringLiteral("0"), QStringLiteral("10"));
    ajustes::guardar(claves::RazonSocial, QStringLiteral("Casa Pepe S.L."));
    // The tax number is the one setting a caller can vary, so that a test can bill with a number
    // the program must refuse.
    ajustes::guardar(claves::CIF, nif);
    ajustes::guardar(claves::VerifactuModo, QStringLiteral("1"));
}

// Stores an open order for two diners with a single line of quantity 1, so the order adds up to
// exactly `total`. It works on a connection of its own, closed on return, so the program under
// test later finds the order as if another till had written it. The table has to be one that
// abrirComanda accepts, because its result is dereferenced directly.
qint32 mesaServida(const QString& ruta, double total, qint32 mesa = 5) {
    BaseDatos bd(ruta);
    const qint32 pedido = *mesas::abrirComanda(bd, mesa, 2, QDateTime::currentDateTime());
    comanda::agregar(bd, pedido, 0, QStringLiteral("Menú del día"), total, 1);
    return pedido;
}

// Gives each record as "type|number|amount" in the order written, for example "A|T1|48.40". The
// ORDER BY matters because the tests compare the whole sequence, issue first and annulment after
// it.
QStringList registrosDe(const QString& ruta) {
    return filasBD(ruta, QStringLiteral("SELECT Tipo, NumSerieFactura, ImporteTotal "
                                        "FROM RegistrosFacturacion ORDER BY IDRegistro"));
}

// Returns the printed line that carries the ticket number. When the page has no such line it
// returns the page's texts joined by bars, so a failed check shows what was printed instead.
QString numeroImpreso(const TrabajoImpreso& trabajo) {
    const TextoImpreso* t = buscarQueEmpieza(trabajo, QStringLiteral("Factura simplificada"));
    return t ? t->texto : textos(trabajo).join(u'|');
}

// A till with the demo restaurant, its box open, legal tickets on.
struct Puesto {
    // The members are built in this order and destroyed in reverse, so the program object goes
    // before the printer and the environment. The constructor body then opens the box and writes
    // the settings, still ahead of iniciar(), which each test calls itself once its order is
    // stored.
    Entorno e{Entorno::Base::Demo};
    SuperficieGrabadora impresora;
    Arranque a;

    explicit Puesto(const QString& nif = QStringLiteral("B12345674")) {
        e.abrirCaja();
        configurarTickets(nif);
    }
    VentanaPrincipal* v() const { return a.ventana(); }
    // F7 on the first order of "Ocupadas".
    void facturar() {
        // The billing command takes no order number, so the click on the grid has to come first to
        // say which order is meant.
        v()->entradaMesa().grdPedidosMesas_Click(1);
        v()->facturacion().cmdImprimeMesa_Click();
    }
};

} // namespace

// Each test builds its own Puesto or Entorno, so no records or orders pass from one to the next,
// and the tests may run alone or in any order.
class TestTickets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void facturaEmiteYReimprime();
    void impresionFallidaDejaElTicket();
    void sinNifNadaSeFactura_data();
    void sinNifNadaSeFactura();
    void quitarDelCierreAnula();
    void sinModoNadaCambia();
    void cobroConElDescuentoDelTicket();
    void entregaCobraElTicket();
};

// F7 issues T1 on record with the order billed and prints it; F7 again prints
// the same ticket and writes nothing; a line added afterwards annuls it and
// asks for a new bill, which issues T2.
void TestTickets::facturaEmiteYReimprime() {
    Puesto p;
    const qint32 pedido = mesaServida(p.e.rutaBase(), 48.40);
    QCOMPARE(p.a.iniciar(), -1);
    p.facturar();
    QCOMPARE(p.e.dialogos().fallos(), QStringList());
    QCOMPARE(registrosDe(p.e.rutaBase()), QStringList{"A|T1|48.40"});
    // Entregado holds -1 for true and 0 for false, and here it marks the order as billed.
    QCOMPARE(filasBD(p.e.rutaBase(),
                     QStringLiteral("SELECT Entregado FROM Pedidos WHERE IDPedido = ?"), {pedido}),
             QStringList{"-1"});
    QVERIFY2(numeroImpreso(p.impresora.ultimo()).endsWith(QStringLiteral("T1")),
             qPrintable(numeroImpreso(p.impresora.ultimo())));

    // The second F7 adds a print job but no record: two pages, both ending in T1, against one row.
    p.facturar();
    QCOMPARE(p.impresora.trabajos().size(), 2);
    QVERIFY(numeroImpreso(p.impresora.ultimo()).endsWith(QStringLiteral("T1")));
    QCOMPARE(registrosDe(p.e.rutaBase()).size(), 1);

    {
        // The line is added straight through the store, with no call to the records, so the
        // annulment expected below has to come from comanda::agregar itself. The block closes this
        // connection before the window is used again.
        BaseDatos bd(p.e.rutaBase());
        comanda::agregar(bd, pedido, 0, QStringLiteral("Café"), 1.60, 1);
    }
    // An annulment carries no amount, which is why its text ends in a bar.
    QCOMPARE(registrosDe(p.e.rutaBase()), (QStringList{"A|T1|48.40", "N|T1|"}));
    // The order is unbilled again, so the next F7 issues a ticket instead of reprinting one.
    QCOMPARE(filasBD(p.e.rutaBase(),
                     QStringLiteral("SELECT Entregado FROM Pedidos WHERE IDPedido = ?"), {pedido}),
             QStringList{"0"});
    p.facturar();
    // 48.40 and 1.60 make 50.00. The new bill takes the next number; T1 is not used again after
    // its annulment.
    QCOMPARE(registrosDe(p.e.rutaBase()), (QStringList{"A|T1|48.40", "N|T1|", "A|T2|50.00"}));
    QVERIFY(numeroImpreso(p.impresora.ultimo()).endsWith(QStringLiteral("T2")));
}

// The record commits before the page prints: a printer that fails leaves
// the ticket, and the next F7 prints that same ticket.
void TestTickets::impresionFallidaDejaElTicket() {
    Puesto p;
    mesaServida(p.e.rutaBase(), 20);
    QCOMPARE(p.a.iniciar(), -1);
    p.impresora.fallar();
    p.facturar();
    QVERIFY(p.impresora.trabajos().isEmpty());
    QCOMPARE(registrosDe(p.e.rutaBase()), QStringList{"A|T1|20.00"});
    p.impresora.fallar(false);
    // Clears what the failed print may have left, so that the check below speaks of the second F7
    // alone.
    p.e.dialogos().limpiar();
    p.facturar();
    QCOMPARE(p.e.dialogos().mensajes(), QStringList());
    QVERIFY(numeroImpreso(p.impresora.ultimo()).endsWith(QStringLiteral("T1")));
    QCOMPARE(registrosDe(p.e.rutaBase()), QStringList{"A|T1|20.00"});
}

void TestTickets::sinNifNadaSeFactura_data() {
    QTest::addColumn<QString>("nif");
    QTest::newRow("sin CIF") << QString();
    // Differs from the valid number in its last digit, the control digit. For 1234567 the even
    // places give 2+4+6 = 12 and the doubled odd places 2+6+1+5 = 14; 26 needs 4 to reach the next
    // ten, so 5 is wrong.
    QTest::newRow("CIF mal formado") << QStringLiteral("B12345675");
}

// Without a valid tax number the bill is refused naming the field: nothing
// printed, billed or recorded.
void TestTickets::sinNifNadaSeFactura() {
    QFETCH(QString, nif);
    Puesto p(nif);
    mesaServida(p.e.rutaBase(), 20);
    QCOMPARE(p.a.iniciar(), -1);
    p.facturar();
    // value(0) gives an empty text when no dialog was shown, so a missing message fails the check
    // instead of reading past the end of the list.
    QVERIFY2(p.e.dialogos().mensajes().value(0).contains(QStringLiteral("CIF")),
             qPrintable(p.e.dialogos().mensajes().join(u'/')));
    QVERIFY(p.impresora.trabajos().isEmpty());
    QCOMPARE(registrosDe(p.e.rutaBase()), QStringList());
    // Read without a WHERE: the single row also shows that the order stored above is the only one
    // in the table.
    QCOMPARE(filasBD(p.e.rutaBase(), QStringLiteral("SELECT Entregado FROM Pedidos")),
             QStringList{"0"});
}

// A charged sale taken out of the close annuls its ticket.
void TestTickets::quitarDelCierreAnula() {
    Entorno e(Entorno::Base::Demo);
    configurarTickets();
    const qint32 pedido = mesaServida(e.rutaBase(), 30);
    BaseDatos bd(e.rutaBase());
    // Billed, charged and removed in this order; the ticket is kept to compare with the annulment
    // at the end.
    const registros::Registro t = cobro::facturarTicket(bd, pedido, 0, registros::leerAjustes(),
                                                        registros::Reimpresion::SiIgual);
    cobro::Cobro c;
    c.pedido = pedido;
    c.total = c.entregado = 30;
    QVERIFY(cobro::cobrar(bd, c));
    const std::vector<cierre::Quitado> quitados =
        cierre::quitarDelCierre(bd, {pedido}, QDateTime::currentDateTime());
    QCOMPARE(quitados.size(), size_t(1));
    QVERIFY(quitados[0].anulado);
    const QList<registros::Registro> todos = registros::leerTodos(bd);
    QCOMPARE(todos.size(), 2);
    QCOMPARE(todos[1].tipo, QStringLiteral("N"));
    // The annulment repeats the number of the ticket it cancels, and its previous hash is the hash
    // of that ticket. That link joins the two records in one chain.
    QCOMPARE(todos[1].numSerieFactura, t.numSerieFactura);
    QCOMPARE(todos[1].huellaAnterior, t.huella);
}

// Switched off, a bill prints the order number and writes no record.
void TestTickets::sinModoNadaCambia() {
    Puesto p;
    // Overrides what the Puesto constructor has just written, so it must come after it and before
    // the program starts.
    ajustes::guardar(claves::VerifactuModo, QStringLiteral("0"));
    const qint32 pedido = mesaServida(p.e.rutaBase(), 20);
    QCOMPARE(p.a.iniciar(), -1);
    p.facturar();
    QVERIFY(buscarQueEmpieza(p.impresora.ultimo(),
                             QStringLiteral("Numero de Factura: %1").arg(pedido)));
    QVERIFY(!buscarQueEmpieza(p.impresora.ultimo(), QStringLiteral("Factura simplificada")));
    QCOMPARE(registrosDe(p.e.rutaBase()), QStringList());
}

// Another till charges a ticket: the charge opens on the ticket's own
// discount and amount, and the discount cannot be changed.
void TestTickets::cobroConElDescuentoDelTicket() {
    Entorno e(Entorno::Base::Demo);
    configurarTickets();
    const qint32 pedido = mesaServida(e.rutaBase(), 20);
    BaseDatos bd(e.rutaBase());
    cobro::facturarTicket(bd, pedido, 10, registros::leerAjustes(),
                          registros::Reimpresion::SiIgual);
    // A new session that has not billed this order, so the discount shown can only come from what
    // the ticket left in the database. 20 less 10 % is 18.00.
    Sesion otroPuesto;
    FrmCaja caja(bd, otroPuesto, pedido);
    QCOMPARE(caja.txtDescuento->text(), QStringLiteral("10"));
    QVERIFY(caja.txtDescuento->isReadOnly());
    QCOMPARE(caja.lblTotalDescontado->text(), QStringLiteral("18.00"));
}

// A telephone order delivered is charged what its ticket asked.
void TestTickets::entregaCobraElTicket() {
    Entorno e(Entorno::Base::Demo);
    configurarTickets();
    BaseDatos bd(e.rutaBase());
    LineasPedido lineas;
    // The fields are texts: dish code, name, price and quantity. Two at 8 make 16, and the 10 % of
    // the ticket leaves 14.4.
    lineas.agregar(QStringLiteral("20"), QStringLiteral("Pizza margarita"), QStringLiteral("8"),
                   QStringLiteral("2"));
    const qint32 pedido = pedidos::escribirPedidoTelefonico(
        bd, lineas, -1, QStringLiteral("912345678"), QDateTime::currentDateTime());
    registros::emitirTicket(bd, pedido, 10, registros::leerAjustes());
    // The default Entrega names neither amount nor discount, so both have to be taken from the
    // ticket.
    QVERIFY(pedidos::registrarEntrega(bd, pedido, pedidos::Entrega{}));
    QCOMPARE(filasBD(e.rutaBase(),
                     QStringLiteral("SELECT Total, Descuento FROM ControlCaja WHERE IDPedido = ?"),
                     {pedido}),
             QStringList{"14.4|10"});
}

QTEST_MAIN(TestTickets)
#include "test_tickets.moc"
