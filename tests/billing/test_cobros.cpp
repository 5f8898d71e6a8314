/*
 * Drives the charging of restaurant orders through the real windows and checks what is left in the
 * database, the log of charges, the grids and the recorded print jobs. Some tests build the charge
 * dialog alone on a billed order; others start the whole program, choose a table, bill it with F7
 * and charge it with F8. Answers and dialog handlers are queued in the Entorno before the key that
 * needs them. Settings and orders are likewise written before the program starts, and the results
 * are read back afterwards straight from the database.
 */
#include "app/arranque.h"
#include "app/ventanaprincipal.h"
#include "nucleo/billing/almacencobros.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/claves.h"
#include "nucleo/comun/dialogos.h"
#include "nucleo/comun/fechas.h"
#include "nucleo/comun/importes.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/orders/almacencomanda.h"
#include "nucleo/printing/superficie.h"
#include "nucleo/queries/almacenconsultas.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/registrocobros.h"
#include "nucleo/tables/almacenmesas.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/superficiegrabadora.h"
#include "ventanas/billing/facturacion.h"
#include "ventanas/billing/frmcaja.h"
#include "ventanas/orders/pestanacomanda.h"
#include "ventanas/tables/entradamesa.h"
#include "ventanas/tables/pestanamesas.h"
#include "ventanas/ui/menuprincipal.h"
#include "ventanas/ui/pestanagestion.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

using namespace platora;
using platora::prueba::buscarTexto;
using platora::prueba::DialogosGuion;
using platora::prueba::Entorno;
using platora::prueba::filasBD;
using platora::prueba::filasRejilla;
using platora::prueba::SuperficieGrabadora;
using platora::prueba::textos;

namespace {

// Despite its name, a value of "1" in the first parameter puts the tax on top of the prices, and
// "0" leaves the total as it is: with a rate of 7, an order of 100 is charged at 107.00 under "1",
// while one of 20 stays at 20.00 under "0".
void configurar(const QString& incluido = QStringLiteral("0"),
                const QString& tipo = QStringLiteral("10")) {
    prueba::configurarFacturaPdf(incluido, tipo);
}

// An open table (5 unless told, 4 diners) with an order of `total` in one line.
qint32 mesaServida(const QString& ruta, double total, bool facturada, qint32 mesa = 5) {
    // Works through a connection of its own that ends with the function, so the caller can open
    // another afterwards. The result of abrirComanda is dereferenced directly, so the table has to
    // be one that can be opened. The number returned is what callers use to look up the order
    // later.
    BaseDatos bd(ruta);
    const qint32 pedido = *mesas::abrirComanda(bd, mesa, 4, QDateTime::currentDateTime());
    comanda::agregar(bd, pedido, 0, QStringLiteral("Menú del día"), total, 1);
    if (facturada)
        cobro::facturar(bd, pedido);
    return pedido;
}

// The charge dialog open on a billed table of `total`, in its own program
// folder, shown and active as the operator finds it.
struct CajaAbierta {
    // The comma expression stores the tax settings before the order is created and billed. All of
    // it runs inside the initializer of pedido, because the dialog built last needs both the
    // settings and a billed order in place.
    explicit CajaAbierta(double total, const QString& incluido = QStringLiteral("0"),
                         const QString& tipo = QStringLiteral("10"))
        : pedido((configurar(incluido, tipo), mesaServida(e.rutaBase(), total, true))),
          bd(e.rutaBase()), caja(bd, g, pedido) {
        caja.show();
        QApplication::setActiveWindow(&caja);
    }
    // The order of these members matters, since C++ initializes them as declared whatever the
    // constructor's list says. The environment has to exist before its base path is used, and the
    // dialog comes last because it is given the connection, the session and the order. Destruction
    // runs backwards, so the dialog goes first and the environment last.
    Entorno e{Entorno::Base::Demo};
    qint32 pedido;
    BaseDatos bd;
    Sesion g;
    FrmCaja caja;
};

} // namespace

// Qt Test runs the private slots in the order declared and, where a slot has a partner with the
// same name plus _data, once per row of that partner. Each run builds its own Entorno, so no test
// relies on what another left behind.
class TestCobros : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void caja_data();
    void caja();
    void importeTecleado_data();
    void importeTecleado();
    void salirSinCobrar_data();
    void salirSinCobrar();
    // The rows come from the shared helper and carry a column named "motor", which the test
    // fetches to build its Entorno on that database engine. The other tests that take their rows
    // this way do the same.
    void caminoDeUnaMesa_data() { Entorno::filasPorMotor(); }
    void caminoDeUnaMesa();
    void sinCarpetaDatos();
    void f7EnLaComandaTerminaLaEntrada();
    void soloConElTeclado();
    void ocupadasConCtrlTab();
    void efectivoAlAbrir_data();
    void efectivoAlAbrir();
    void descuentoEnFactura();
    void descuentoDelCobro_data();
    void descuentoDelCobro();
    void importeACobrar_data();
    void importeACobrar();
    void unSoloImporte_data();
    void unSoloImporte();
    void descuentoFueraDeRango_data();
    void descuentoFueraDeRango();
    void descuentoDeSuPedido();
    void mesaCeroConDosComandas_data() { Entorno::filasPorMotor(); }
    void mesaCeroConDosComandas();
    void copiaConElDescuentoGuardado_data() { Entorno::filasPorMotor(); }
    void copiaConElDescuentoGuardado();
};

// The charge dialog on its own, typed with the keyboard. The method is the
// row of the list: -1 none, 0 "Efectivo", 1 "Tarjeta". Only cash gives change;
// any other method starts from the amount itself.
void TestCobros::caja_data() {
    // Expected movements are written as the database helper returns a row, with the columns joined
    // by bars: total, money handed over, change, reason and method. Rows that end in a message
    // leave the movement empty, which the test also reads as an order still uncharged.
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("incluido");
    QTest::addColumn<QString>("descuento");
    QTest::addColumn<QString>("entregado");
    QTest::addColumn<int>("forma");
    QTest::addColumn<QString>("aCobrar");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("movimiento"); // empty: nothing charged
    // 20 less 10% is 18, and 20 handed over gives 2 back. The list's first entry is stored as
    // method 1 and the second as method 2, so the row index and the stored number differ by one.
    QTest::newRow("descuento 10 sobre 20")
        << 20.0 << "0"
        << "10"
        << "20" << 0 << "18.00" << QString() << "18|20|2|Cobro pedido 1|1";
    // The discount is 0, so only the tax moves the amount: 100 plus 7% is 107. Paid by card, the
    // money handed over equals the amount and the change is 0.
    QTest::newRow("impuesto añadido 7% sobre 100")
        << 100.0 << "1"
        << "0"
        << "107" << 1 << "107.00" << QString() << "107|107|0|Cobro pedido 1|2";
    // Money typed with a decimal comma keeps its cents in the change and the movement.
    QTest::newRow("entregado 20,50 con coma decimal")
        << 20.0 << "0"
        << "0"
        << "20,50" << 0 << "20.00" << QString() << "20|20.5|0.5|Cobro pedido 1|1";
    // Change is counted to the cent, never in single precision (7.150002).
    QTest::newRow("cambio al céntimo")
        << 32.85 << "0"
        << "0"
        << "40" << 0 << "32.85" << QString() << "32.85|40|7.15|Cobro pedido 1|1";
    // Cash with nothing typed is accepted and booked with 0 handed over and 0 change. That differs
    // from an amount typed too low, which is refused further down, so an empty field must not be
    // treated as a shortfall of 20.
    QTest::newRow("sin dinero entregado")
        << 20.0 << "0"
        << "0"
        << "" << 0 << "20.00" << QString() << "20|0|0|Cobro pedido 1|1";
    QTest::newRow("tarjeta sin teclear lo entregado")
        << 20.0 << "0"
        << "0"
        << "" << 1 << "20.00" << QString() << "20|20|0|Cobro pedido 1|2";
    // Enter in an empty "Entregado" writes 0 there; the card still pays the amount.
    QTest::newRow("tarjeta con Intro en lo entregado")
        << 20.0 << "0"
        << "10"
        << "0" << 1 << "18.00" << QString() << "18|18|0|Cobro pedido 1|2";
    // 15 does not cover 20, so the charge is refused with a warning and the dialog stays open for
    // the operator to correct it.
    QTest::newRow("poco dinero") << 20.0 << "0"
                                 << "0"
                                 << "15" << 0 << "20.00"
                                 << "¡ATENCIÓN AL CAMBIO!" << QString();
    QTest::newRow("sin forma de pago") << 20.0 << "0"
                                       << "0"
                                       << "20" << -1 << "20.00"
                                       << "Debe de seleccionar una forma de pago" << QString();
    // Both refused discounts leave 20.00 on show, but they are told apart by their message: one
    // above 100 gets its own wording, while a negative one ends in the general error text. Only
    // the start of each message is compared.
    QTest::newRow("descuento de 150") << 20.0 << "0"
                                      << "150"
                                      << "20" << 1 << "20.00"
                                      << "No puede descontar más del 100%" << QString();
    QTest::newRow("descuento negativo") << 20.0 << "0"
                                        << "-5"
                                        << "20" << 1 << "20.00"
                                        << "Ha ocurrido" << QString();
}

void TestCobros::caja() {
    QFETCH(double, total);
    QFETCH(QString, incluido);
    QFETCH(QString, descuento);
    QFETCH(QString, entregado);
    QFETCH(int, forma);
    QFETCH(QString, aCobrar);
    QFETCH(QString, mensaje);
    QFETCH(QString, movimiento);
    // The rate is 7 for all rows, but it only shows in the one whose prices have the tax added.
    CajaAbierta abierta(total, incluido, QStringLiteral("7"));
    Entorno& e = abierta.e;
    FrmCaja& caja = abierta.caja;
    Sesion& g = abierta.g;
    QVERIFY(QTest::qWaitForWindowActive(&caja));
    QCOMPARE(caja.lblTotal->text(), QString::number(total));
    QCOMPARE(caja.lblCambio->text(), QStringLiteral("Cambio"));
    // The field opens with a discount already in it, so it is selected first and the typed text
    // replaces it. Without this the digits would be added to the ones already there.
    caja.txtDescuento->selectAll();
    QTest::keyClicks(caja.txtDescuento, descuento);
    QTest::keyClick(caja.txtDescuento, Qt::Key_Return);
    // A refused discount leaves the amount the window opened with.
    QCOMPARE(caja.lblTotalDescontado->text(), aCobrar);
    // Rows whose discount is refused skip the money and go straight to the method. The other two
    // refusals, too little money and no method, arise only at the charge, so they take the full
    // path like the accepted rows.
    if (mensaje.isEmpty() || (!mensaje.startsWith(QStringLiteral("No puede")) &&
                              !mensaje.startsWith(QStringLiteral("Ha ocurrido")))) {
        // Money not typed at all: the operator goes straight to the method.
        if (entregado.isEmpty()) {
            caja.dbFormaPago->setFocus();
        } else {
            QTest::keyClicks(caja.txtEntregado, entregado);
            QTest::keyClick(caja.txtEntregado, Qt::Key_Return);
        }
        QCOMPARE(QApplication::focusWidget(), caja.dbFormaPago);
        caja.dbFormaPago->setCurrentIndex(forma);
        // Choosing the card fills in the money handed over, even over a typed 0. The expected text
        // is the whole part of the amount, "107" from "107.00", so card rows on this path need
        // amounts without cents.
        if (forma == 1)
            QCOMPARE(caja.txtEntregado->text(), aCobrar.section(u'.', 0, 0));
    } else {
        caja.dbFormaPago->setCurrentIndex(forma);
    }
    // A refused discount has already shown its message on Enter. Clearing the list here makes the
    // check below prove that the charge itself refuses again, and not merely that the field did.
    e.dialogos().limpiar();
    caja.cmdCobrar->click();
    if (mensaje.isEmpty()) {
        QCOMPARE(e.dialogos().mensajes(), QStringList());
        QCOMPARE(caja.result(), int(QDialog::Accepted));
    } else {
        QVERIFY2(!e.dialogos().mensajes().isEmpty() &&
                     e.dialogos().mensajes().last().startsWith(mensaje),
                 qPrintable(e.dialogos().mensajes().join(u'/')));
        QVERIFY(caja.isVisible());
    }
    // Movements with IDPedido -1 belong to no order and are left out, so the comparison covers
    // what this charge booked and nothing else. An empty list means that nothing was booked.
    QCOMPARE(
        filasBD(e.rutaBase(), QStringLiteral("SELECT Total, Entregado, Cambio, Motivo, IDFormaPago "
                                             "FROM ControlCaja WHERE IDPedido <> -1")),
        movimiento.isEmpty() ? QStringList() : QStringList{movimiento});
    // The flags are stored as -1 for true and 0 for false, so a charged order reads "-1". The
    // query has no condition because the test creates just one order.
    QCOMPARE(filasBD(e.rutaBase(), QStringLiteral("SELECT Cobrado FROM Pedidos")),
             QStringList{movimiento.isEmpty() ? "0" : "-1"});
    // The third part of the expected movement is the change, so "18|20|2|Cobro pedido 1|1" gives
    // 2. The session must hold the same figure, as the main window shows it after a charge.
    if (!movimiento.isEmpty())
        QCOMPARE(g.ultimoCambio(), Importe::deTexto(movimiento.section(u'|', 2, 2)));
}

// What the operator types is read as typed: a decimal comma counts, a text
// that is no number is an error and charges nothing.
void TestCobros::importeTecleado_data() {
    // Here the change label is checked while typing, before any charge. When the money is no
    // number it keeps its initial word "Cambio", since there is no figure to show.
    QTest::addColumn<QString>("descuento");
    QTest::addColumn<QString>("entregado");
    QTest::addColumn<QString>("cambio");
    QTest::addColumn<QString>("movimiento"); // empty: refused with an error report
    QTest::newRow("coma decimal") << "0"
                                  << "40,50"
                                  << "20.5"
                                  << "20|40.5|20.5|Cobro pedido 1|1";
    QTest::newRow("entregado no numérico") << "0"
                                           << "4x"
                                           << "Cambio" << QString();
    // The change is worked out against the amount shown since the window opened.
    QTest::newRow("descuento no numérico") << "1O"
                                           << "20"
                                           << "0" << QString();
}

void TestCobros::importeTecleado() {
    QFETCH(QString, descuento);
    QFETCH(QString, entregado);
    QFETCH(QString, cambio);
    QFETCH(QString, movimiento);
    CajaAbierta abierta(20);
    Entorno& e = abierta.e;
    FrmCaja& caja = abierta.caja;
    QVERIFY(QTest::qWaitForWindowActive(&caja));
    caja.txtDescuento->selectAll();
    QTest::keyClicks(caja.txtDescuento, descuento);
    // Only the valid discount is confirmed with Enter. The other one is left unconfirmed, so that
    // the charge button has to read the field again instead of trusting the amount on show.
    if (descuento == QStringLiteral("0")) {
        QTest::keyClick(caja.txtDescuento, Qt::Key_Return);
        QCOMPARE(caja.lblTotalDescontado->text(), QStringLiteral("20.00"));
    }
    // Typed without Enter, as an operator who goes on with the mouse.
    QTest::keyClicks(caja.txtEntregado, entregado);
    // The label follows each keystroke in the money field, with no Enter needed: 40,50 against 20
    // gives 20.5.
    QCOMPARE(caja.lblCambio->text(), cambio);
    caja.dbFormaPago->setCurrentIndex(0); // cash: what is handed over counts
    e.dialogos().limpiar();
    caja.cmdCobrar->click();
    if (movimiento.isEmpty()) {
        // value(0) yields an empty string when no message was shown, so the check fails with a
        // readable text instead of reading past the end of the list.
        QVERIFY2(e.dialogos().mensajes().value(0).startsWith(QStringLiteral("Ha ocurrido")),
                 qPrintable(e.dialogos().mensajes().join(u'/')));
        QVERIFY(caja.isVisible());
    } else {
        QCOMPARE(e.dialogos().mensajes(), QStringList());
        QCOMPARE(caja.result(), int(QDialog::Accepted));
    }
    QCOMPARE(
        filasBD(e.rutaBase(), QStringLiteral("SELECT Total, Entregado, Cambio, Motivo, IDFormaPago "
                                             "FROM ControlCaja WHERE IDPedido <> -1")),
        movimiento.isEmpty() ? QStringList() : QStringList{movimiento});
    QCOMPARE(filasBD(e.rutaBase(), QStringLiteral("SELECT Cobrado FROM Pedidos")),
             QStringList{movimiento.isEmpty() ? "0" : "-1"});
}

// "&Salir sin cobrar", by its button or by Esc, after everything was typed:
// nothing is written.
void TestCobros::salirSinCobrar_data() {
    QTest::addColumn<bool>("esc");
    QTest::newRow("botón") << false;
    QTest::newRow("Esc") << true;
}

void TestCobros::salirSinCobrar() {
    QFETCH(bool, esc);
    CajaAbierta abierta(20);
    Entorno& e = abierta.e;
    FrmCaja& caja = abierta.caja;
    Sesion& g = abierta.g;
    QVERIFY(QTest::qWaitForWindowActive(&caja));
    QTest::keyClick(caja.txtDescuento, Qt::Key_Return);
    QTest::keyClicks(caja.txtEntregado, QStringLiteral("50"));
    QTest::keyClick(caja.txtEntregado, Qt::Key_Return);
    caja.dbFormaPago->setCurrentIndex(0);
    // The key is sent to the widget that has the focus, not to the dialog, so the test also covers
    // that this widget lets Esc through. The button is clicked with the mouse for the other row.
    if (esc)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else
        QTest::mouseClick(caja.cmdSalir, Qt::LeftButton);
    QVERIFY(!caja.isVisible());
    QCOMPARE(caja.result(), int(QDialog::Rejected));
    QCOMPARE(e.dialogos().mensajes(), QStringList());
    QCOMPARE(filasBD(e.rutaBase(), QStringLiteral("SELECT count(*) FROM ControlCaja "
                                                  "WHERE IDPedido <> -1")),
             QStringList{"0"});
    QCOMPARE(filasBD(e.rutaBase(), QStringLiteral("SELECT Cobrado FROM Pedidos")),
             QStringList{"0"});
    // Giving up must also leave the session alone: its last change is still the default value,
    // although 30 was on offer for the 50 typed.
    QCOMPARE(g.ultimoCambio(), Importe());
}

// A served table billed with F7 and charged with F8, as the till does it,
// and the charged table still listed after a restart.
void TestCobros::caminoDeUnaMesa() {
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Demo, motor);
    e.abrirCaja();
    configurar();
    // The program started below reads its database location from the settings. For this engine the
    // path is stored there, so that the program and the direct queries of the test work on the
    // same data.
    if (motor == Entorno::Motor::PostgreSQL)
        ajustes::guardar(claves::Datos, e.rutaBase());
    const qint32 pedido = mesaServida(e.rutaBase(), 36.5, false);
    SuperficieGrabadora impresora;
    {
        // The inner block ends the first program completely before the second one starts after it.
        // The print recorder is declared outside and outlives the program that prints to it.
        Arranque a;
        // A result of -1 is what a normal start returns here. It is checked before the window is
        // used, as the rest depends on that window being there.
        QCOMPARE(a.iniciar(), -1);
        VentanaPrincipal* v = a.ventana();
        QApplication::setActiveWindow(v);
        QVERIFY(QTest::qWaitForWindowActive(v));
        PestanaMesas* m = v->pestanaMesas();
        QCOMPARE(filasRejilla(m->grdMesasCobradas), QStringList());

        // Nothing chosen yet.
        QTest::keyClick(v, Qt::Key_F7);
        QCOMPARE(e.dialogos().mensajes().value(0), QStringLiteral("Seleccione un pedido."));
        v->entradaMesa().grdPedidosMesas_Click(1);
        e.dialogos().limpiar();
        QTest::keyClick(v, Qt::Key_F8);
        QCOMPARE(e.dialogos().mensajes(), QStringList{"Facture la mesa ¡PRIMERO!"});

        e.dialogos().limpiar();
        QTest::keyClick(v, Qt::Key_F7);
        QCOMPARE(e.dialogos().fallos(), QStringList());
        // The order number may be printed as a text of its own or as part of a longer one, so
        // either form is accepted. The reference points into the recorder and is used before
        // anything else is printed.
        const TrabajoImpreso& factura = impresora.ultimo();
        QVERIFY(buscarTexto(factura, QString::number(pedido)) ||
                textos(factura).join(u' ').contains(QString::number(pedido)));
        QVERIFY(filasRejilla(m->grdPedidosMesas).value(0).contains(QStringLiteral("|Cerrada|")));
        // Billing clears the current order, which becomes -1. That is why the table has to be
        // clicked again before F8 can charge it.
        QCOMPARE(v->sesion().mesaEnCurso().IDPedido, -1);

        // F8 on the billed table: the dialog charges it in cash.
        v->entradaMesa().grdPedidosMesas_Click(1);
        // The handler has to be registered before F8, because the dialog opens and closes while
        // that key is being handled. It is tied to the dialog by name, which is what makes the
        // cast to FrmCaja valid, and what it returns becomes the result of the dialog.
        e.dialogos().alAbrir(QStringLiteral("frmCaja"), [](QDialog& d) {
            auto& caja = static_cast<FrmCaja&>(d);
            QApplication::setActiveWindow(&caja);
            // QVERIFY cannot be used in here, since it leaves with a plain return and the lambda
            // must give back an int. A window that never becomes active is therefore rejected, and
            // the checks on the database fail afterwards.
            if (!QTest::qWaitForWindowActive(&caja))
                return int(QDialog::Rejected);
            // Enter walks through the dialog: from the discount to the money, on to the method and
            // then to the charge button, which the last Enter presses because it has the focus by
            // then.
            QTest::keyClick(caja.txtDescuento, Qt::Key_Return);
            QTest::keyClicks(caja.txtEntregado, QStringLiteral("40"));
            QTest::keyClick(caja.txtEntregado, Qt::Key_Return);
            caja.dbFormaPago->setCurrentIndex(0);
            QTest::keyClick(caja.dbFormaPago, Qt::Key_Return);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            return d.result();
        });
        QTest::keyClick(v, Qt::Key_F8);
        QCOMPARE(e.dialogos().fallos(), QStringList());
        // In Pedidos, Entregado is a flag that tells whether the order was billed, so both columns
        // read -1. In ControlCaja the column of the same name holds the money handed over, 40 in
        // the next query.
        QCOMPARE(filasBD(e.rutaBase(), QStringLiteral("SELECT Entregado, Cobrado FROM Pedidos")),
                 QStringList{"-1|-1"});
        QCOMPARE(filasBD(e.rutaBase(),
                         QStringLiteral("SELECT Total, Entregado, Cambio, IDFormaPago FROM "
                                        "ControlCaja WHERE IDPedido <> -1")),
                 QStringList{"36.5|40|3.5|1"});
        QCOMPARE(filasBD(e.rutaBase(), QStringLiteral("SELECT Libre FROM Mesas WHERE numMesa = 5")),
                 QStringList{"-1"});
        QCOMPARE(filasRejilla(m->grdPedidosMesas), QStringList());
        QCOMPARE(v->pestanaMesas()->lblUltimoCambio->text(), QStringLiteral("3.5"));
        QFile log(v->globales().RutaCobros);
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The log must hold exactly one record, compared byte for byte. The record starts with
        // table 5 and then the 4 diners, whereas the grid checked below shows the diners first and
        // the table second.
        QCOMPARE(log.readAll(), RegistroCobros::aBytes({5, 4, 36.5, pedido}));
        const QStringList cobrada{QStringLiteral("4|5|%1|36,50").arg(pedido)};
        QCOMPARE(filasRejilla(m->grdMesasCobradas), cobrada);

        // A second F8 on the same order is refused: no second movement.
        e.dialogos().limpiar();
        // The charge left this order as the current one, so F8 can still name it in its refusal.
        // The row count and the size of the log, one record long, show that the refusal wrote
        // nothing.
        QTest::keyClick(v, Qt::Key_F8);
        QCOMPARE(e.dialogos().mensajes(),
                 QStringList{QStringLiteral("El pedido %1 ya está cobrado.").arg(pedido)});
        QCOMPARE(filasBD(e.rutaBase(), QStringLiteral("SELECT count(*) FROM ControlCaja "
                                                      "WHERE IDPedido <> -1")),
                 QStringList{"1"});
        QCOMPARE(QFileInfo(v->globales().RutaCobros).size(), RegistroCobros::kLongitud);
        v->salir();
    }
    Arranque otra;
    QCOMPARE(otra.iniciar(), -1);
    QCOMPARE(filasRejilla(otra.ventana()->pestanaMesas()->grdMesasCobradas),
             QStringList{QStringLiteral("4|5|%1|36,50").arg(pedido)});
}

// A second till works on a database that lives elsewhere, and its program
// folder has no Datos/: the charge makes the folder for its log, says
// nothing but what a charge says, and lists the table in "Mesas Cobradas".
void TestCobros::sinCarpetaDatos() {
    Entorno e(Entorno::Base::Demo);
    QTemporaryDir otroPuesto;
    QString ruta = e.rutaBase();
    // Unless the whole run uses a server, the base is created in a second temporary folder and its
    // path stored in the settings. That folder object is declared before the program, so it is
    // removed only after the program has ended.
    if (!Entorno::todoEnServidor()) {
        ruta = otroPuesto.filePath(QStringLiteral("restaurante.mdb"));
        Entorno::crearBase(ruta, Entorno::Base::Demo);
        ajustes::guardar(claves::Datos, ruta);
    }
    QVERIFY(QDir(e.carpeta() + QStringLiteral("/Datos")).removeRecursively());
    // The till is opened on the chosen base, not on the one of the environment, since the charge
    // takes place there. All later queries use the same path.
    e.abrirCaja(100, ruta);
    configurar();
    const qint32 pedido = mesaServida(ruta, 36.5, true);
    SuperficieGrabadora impresora;
    Arranque a;
    QCOMPARE(a.iniciar(), -1);
    VentanaPrincipal* v = a.ventana();
    QApplication::setActiveWindow(v);
    QVERIFY(QTest::qWaitForWindowActive(v));
    e.dialogos().limpiar();
    v->entradaMesa().grdPedidosMesas_Click(1);
    // The fields are set directly instead of typed, because this test is about where the log goes
    // and not about the keyboard.
    e.dialogos().alAbrir(QStringLiteral("frmCaja"), [](QDialog& d) {
        auto& caja = static_cast<FrmCaja&>(d);
        caja.txtEntregado->setText(QStringLiteral("40"));
        caja.dbFormaPago->setCurrentIndex(0);
        caja.cmdCobrar->click();
        return d.result();
    });
    QTest::keyClick(v, Qt::Key_F8);
    QCOMPARE(e.dialogos().fallos(), QStringList());
    // No handler may be left waiting. One left over would mean that the charge dialog did not
    // open, and the empty list of messages below would then prove little.
    QVERIFY(!e.dialogos().pendientes());
    QCOMPARE(e.dialogos().mensajes(), QStringList());
    QCOMPARE(filasBD(ruta, QStringLiteral("SELECT Cobrado FROM Pedidos")), QStringList{"-1"});
    // The path starts at the folder of the program, so the log is expected there even though the
    // database may be in another one.
    QFile log(e.carpeta() + QStringLiteral("/Datos/cobros.dat"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(log.readAll(), RegistroCobros::aBytes({5, 4, 36.5, pedido}));
    QCOMPARE(filasRejilla(v->pestanaMesas()->grdMesasCobradas),
             QStringList{QStringLiteral("4|5|%1|36,50").arg(pedido)});
}

// F7 while dishes are being entered: the kitchen order first, then the bill
// of the same order; billing twice prints the same number.
void TestCobros::f7EnLaComandaTerminaLaEntrada() {
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    configurar();
    SuperficieGrabadora impresora;
    Arranque a;
    QCOMPARE(a.iniciar(), -1);
    VentanaPrincipal* v = a.ventana();
    QApplication::setActiveWindow(v);
    QVERIFY(QTest::qWaitForWindowActive(v));
    // Both answers are queued before Ctrl+M asks for them, and they are used in the order written.
    // The first is the table, which the kitchen order below prints as 5.
    e.dialogos().escribir(QStringLiteral("5"));
    e.dialogos().escribir(QStringLiteral("2"));
    QTest::keyClick(v, Qt::Key_M, Qt::ControlModifier);
    PestanaComanda* c = v->pestanaComanda();
    QTest::keyClicks(c->txtIDPlato, QStringLiteral("1"));
    QTest::keyClick(c->txtIDPlato, Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The number is kept now because billing sets the current order back to -1, and it is needed
    // afterwards to recognise the bill.
    const qint32 pedido = v->sesion().mesaEnCurso().IDPedido;
    // Both bills print the same time even on a slow server.
    const QDateTime ahora = QDateTime::currentDateTime();
    fechas::fijarReloj([ahora] { return ahora; });
    // The guard gives the real clock back even when a check fails, since a failed QCOMPARE returns
    // from the function at once. Without it the later tests would run with the time stopped.
    const auto relojReal = qScopeGuard([] { fechas::fijarReloj({}); });
    // Emptying the recorder makes the job numbers below count from F7: job 0 is the kitchen order,
    // job 1 the bill and job 2 the same bill again.
    impresora.limpiar();
    QTest::keyClick(v, Qt::Key_F7);
    QCOMPARE(e.dialogos().fallos(), QStringList());
    QCOMPARE(impresora.trabajos().size(), 2);
    QVERIFY(buscarTexto(impresora.trabajos()[0], QStringLiteral(" Mesa num.: 5")));
    const QString numero = QString::number(pedido);
    QVERIFY(textos(impresora.trabajos()[1]).join(u' ').contains(numero));
    QCOMPARE(filasBD(e.rutaBase(), QStringLiteral("SELECT Entregado FROM Pedidos")),
             QStringList{"-1"});
    QCOMPARE(v->ControlPedido()->currentIndex(), int(VentanaPrincipal::PestanaMesasAbiertas));
    QVERIFY(v->ControlPedido()->isTabEnabled(VentanaPrincipal::PestanaGestionTab));

    v->entradaMesa().grdPedidosMesas_Click(1);
    QTest::keyClick(v, Qt::Key_F7);
    QCOMPARE(impresora.trabajos().size(), 3);
    // All printed texts are compared, the time included, which is why the clock had to be fixed
    // before the first bill.
    QCOMPARE(textos(impresora.trabajos()[2]), textos(impresora.trabajos()[1]));
}

// F7, Space, F8 with nothing but the keyboard: after the bill the list has
// the keys and lights no row until Space chooses one; a charge given on the
// comanda tab leaves no comanda mode behind; a new comanda shows no old dish.
void TestCobros::soloConElTeclado() {
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    configurar();
    const qint32 pedido = mesaServida(e.rutaBase(), 20, false);
    // The second order is billed from the start, so it can be charged later without another F7.
    // With two orders in the base, the queries below have to name the one they mean.
    const qint32 otro = mesaServida(e.rutaBase(), 30, true, 6);
    SuperficieGrabadora impresora;
    Arranque a;
    QCOMPARE(a.iniciar(), -1);
    VentanaPrincipal* v = a.ventana();
    QApplication::setActiveWindow(v);
    QVERIFY(QTest::qWaitForWindowActive(v));
    PestanaMesas* m = v->pestanaMesas();
    PestanaComanda* c = v->pestanaComanda();
    Rejilla* ocupadas = m->grdPedidosMesas;
    // Both orders are charged by the same handler, and 50 covers the 20 of one and the 30 of the
    // other. It is registered again for each opening of the dialog.
    const auto cobrarConCincuenta = [](QDialog& d) {
        auto& caja = static_cast<FrmCaja&>(d);
        caja.txtEntregado->setText(QStringLiteral("50"));
        caja.dbFormaPago->setCurrentIndex(0);
        caja.cmdCobrar->click();
        return d.result();
    };
    // Column 3 of the grid holds the order number. The row is searched for and not assumed,
    // because two tables are listed, and it has to be above 0 before it is selected.
    const int fila = ocupadas->filaConNumero(3, pedido);
    QVERIFY(fila > 0);

    m->ControlMesas->setCurrentWidget(ocupadas);
    ocupadas->setFocus();
    ocupadas->seleccionarFila(fila);
    QTest::keyClick(ocupadas, Qt::Key_Space);
    QTest::keyClick(v, Qt::Key_F7);
    QCOMPARE(e.dialogos().fallos(), QStringList());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ocupadas));
    // The grid drops the selection but keeps the current row. That is what lets a single Space
    // choose the same order again further down, without moving first.
    QVERIFY(ocupadas->selectedItems().isEmpty());
    QCOMPARE(ocupadas->filaActual(), ocupadas->filaConNumero(3, pedido));
    // Nothing lit, nothing chosen: F8 asks for an order and is right to.
    QTest::keyClick(v, Qt::Key_F8);
    QCOMPARE(e.dialogos().mensajes(), QStringList{"Seleccione un pedido."});

    e.dialogos().limpiar();
    e.dialogos().alAbrir(QStringLiteral("frmCaja"), cobrarConCincuenta);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(v->sesion().mesaEnCurso().IDPedido, pedido);
    QTest::keyClick(v, Qt::Key_F8);
    QCOMPARE(e.dialogos().fallos(), QStringList());
    QCOMPARE(filasBD(e.rutaBase(), QStringLiteral("SELECT Cobrado FROM Pedidos WHERE IDPedido = ?"),
                     {pedido}),
             QStringList{"-1"});
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ocupadas));

    // The other table, billed, reopened on the comanda tab and charged there.
    QTest::keyClick(v, Qt::Key_F3);
    // A dish name is planted by hand, so that the empty label after the double click proves that
    // opening the comanda clears it. Otherwise the label might have been empty all along.
    c->lblPlato->setText(QStringLiteral("Tortilla"));
    v->entradaMesa().grdPedidosMesas_DblClick(ocupadas->filaConNumero(3, otro));
    QCOMPARE(v->ControlPedido()->currentIndex(), int(VentanaPrincipal::PestanaComandaTab));
    QCOMPARE(c->lblPlato->text(), QString());
    // A charge given up keeps the comanda open where it was.
    e.dialogos().alAbrir(QStringLiteral("frmCaja"),
                         [](QDialog&) { return int(QDialog::Rejected); });
    QTest::keyClick(v, Qt::Key_F8);
    QCOMPARE(v->ControlPedido()->currentIndex(), int(VentanaPrincipal::PestanaComandaTab));
    QVERIFY(c->cmdFinEntrada->isEnabled());
    e.dialogos().alAbrir(QStringLiteral("frmCaja"), cobrarConCincuenta);
    QTest::keyClick(v, Qt::Key_F8);
    QCOMPARE(e.dialogos().fallos(), QStringList());
    QCOMPARE(filasBD(e.rutaBase(), QStringLiteral("SELECT Cobrado FROM Pedidos WHERE IDPedido = ?"),
                     {otro}),
             QStringList{"-1"});
    // After the charge the window has to be back in its table mode as a whole: the tab of open
    // tables in front, the end of entry disabled, and the management tab, its exit button and the
    // list usable again.
    QCOMPARE(v->ControlPedido()->currentIndex(), int(VentanaPrincipal::PestanaMesasAbiertas));
    QVERIFY(!c->cmdFinEntrada->isEnabled());
    QVERIFY(v->ControlPedido()->isTabEnabled(VentanaPrincipal::PestanaGestionTab));
    QVERIFY(v->pestanaGestion()->cmdSalir->isEnabled());
    QVERIFY(ocupadas->isEnabled());
}

// As at the till, with nothing but keys: F3, Tab, Ctrl+Tab to "Ocupadas",
// Down and Space choose the table, F7 bills it; the charge opens on cash, so the
// money handed over and "Cobrar y salir" charge it.
void TestCobros::ocupadasConCtrlTab() {
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    configurar();
    const qint32 pedido = mesaServida(e.rutaBase(), 20, false);
    SuperficieGrabadora impresora;
    Arranque a;
    QCOMPARE(a.iniciar(), -1);
    VentanaPrincipal* v = a.ventana();
    QApplication::setActiveWindow(v);
    QVERIFY(QTest::qWaitForWindowActive(v));
    PestanaMesas* m = v->pestanaMesas();
    Rejilla* ocupadas = m->grdPedidosMesas;
    QTest::keyClick(v, Qt::Key_F3);
    QCOMPARE(v->ControlPedido()->currentIndex(), int(VentanaPrincipal::PestanaMesasAbiertas));
    // The list of occupied tables is not the first tab, so reaching it takes the Ctrl+Tab below.
    // The focus is checked at each step, because every next key goes to whatever widget holds it.
    QCOMPARE(m->ControlMesas->currentIndex(), 0);
    // Tab from the tabs of the window to those of the table lists.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m->ControlMesas->tabBar()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(m->ControlMesas->currentWidget(), static_cast<QWidget*>(ocupadas));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ocupadas));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(v->sesion().mesaEnCurso().IDPedido, pedido);
    QTest::keyClick(v, Qt::Key_F7);
    QCOMPARE(e.dialogos().mensajes(), QStringList());
    QCOMPARE(filasBD(e.rutaBase(), QStringLiteral("SELECT Entregado FROM Pedidos")),
             QStringList{"-1"});

    // The bill cleared the current order, so Space chooses it again. No arrow key is needed, as
    // the grid still stands on that row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // The handler only notes the method and the comparison is made after F8, since the checking
    // macros cannot return from a lambda that gives back an int. The string is captured by
    // reference and outlives the call.
    QString formaAlAbrir;
    e.dialogos().alAbrir(QStringLiteral("frmCaja"), [&formaAlAbrir](QDialog& d) {
        auto& caja = static_cast<FrmCaja&>(d);
        QApplication::setActiveWindow(&caja);
        if (!QTest::qWaitForWindowActive(&caja))
            return int(QDialog::Rejected);
        formaAlAbrir = caja.dbFormaPago->currentText();
        QTest::keyClick(caja.txtDescuento, Qt::Key_Return);
        QTest::keyClicks(caja.txtEntregado, QStringLiteral("50"));
        // No method is chosen and no Enter follows the money, so the charge rests on cash being
        // preselected: 50 less 20 leaves 30, booked as method 1.
        QTest::mouseClick(caja.cmdCobrar, Qt::LeftButton);
        return d.result();
    });
    QTest::keyClick(v, Qt::Key_F8);
    QCOMPARE(e.dialogos().fallos(), QStringList());
    QCOMPARE(formaAlAbrir, QStringLiteral("Efectivo"));
    QCOMPARE(e.dialogos().mensajes(), QStringList());
    QCOMPARE(
        filasBD(e.rutaBase(), QStringLiteral("SELECT Total, Entregado, Cambio, IDFormaPago FROM "
                                             "ControlCaja WHERE IDPedido <> -1")),
        QStringList{"20|50|30|1"});
    QCOMPARE(filasBD(e.rutaBase(), QStringLiteral("SELECT Cobrado FROM Pedidos")),
             QStringList{"-1"});
}

void TestCobros::efectivoAlAbrir_data() {
    QTest::addColumn<bool>("hayEfectivo");
    QTest::addColumn<QString>("elegida");
    QTest::newRow("con efectivo") << true << QStringLiteral("Efectivo");
    QTest::newRow("sin efectivo") << false << QString();
}

// The charge opens on cash where the till has it; without it nothing is
// chosen for the operator.
void TestCobros::efectivoAlAbrir() {
    QFETCH(bool, hayEfectivo);
    QFETCH(QString, elegida);
    Entorno e(Entorno::Base::Demo);
    configurar();
    const qint32 pedido = mesaServida(e.rutaBase(), 20, true);
    BaseDatos bd(e.rutaBase());
    // The method is deleted before the dialog is built, because what is checked is the state right
    // after construction. The dialog is never shown.
    if (!hayEfectivo)
        bd.ejecutar(QStringLiteral("DELETE FROM FormaPago WHERE IDFormaPago = ?"),
                    {caja::kFormaPagoEfectivo});
    Sesion g;
    FrmCaja caja(bd, g, pedido);
    QCOMPARE(caja.dbFormaPago->currentText(), elegida);
    // Without cash the index has to be -1, which means that the dialog does not fall back on the
    // next method in the list. The preselection must not fill in the money or replace the word
    // "Cambio" either.
    QCOMPARE(caja.dbFormaPago->currentIndex() >= 0, hayEfectivo);
    QCOMPARE(caja.lblCambio->text(), QStringLiteral("Cambio"));
    QCOMPARE(caja.txtEntregado->text(), QString());
}

void TestCobros::descuentoEnFactura() {
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    configurar();
    mesaServida(e.rutaBase(), 20, false);
    SuperficieGrabadora impresora;
    Arranque a;
    QCOMPARE(a.iniciar(), -1);
    VentanaPrincipal* v = a.ventana();
    // With this option checked, billing asks for a discount, and the answer queued below replies
    // to it. The last check shows that the 10 was used for this bill and did not stay in the
    // session as the current discount.
    v->opDescuento->setChecked(true);
    v->entradaMesa().grdPedidosMesas_Click(1);
    e.dialogos().escribir(QStringLiteral("10"));
    v->facturacion().cmdImprimeMesa_Click();
    QCOMPARE(e.dialogos().mostrados().value(0).texto, QStringLiteral("¿Descuento?"));
    const QString impreso = textos(impresora.ultimo()).join(u'\n');
    QVERIFY2(impreso.contains(QStringLiteral("10%")), qPrintable(impreso));
    QCOMPARE(v->sesion().porcentajeDescuento(), quint8(0));
}

// A charge with a discount: the log and "Mesas Cobradas" hold the amount
// charged, the invoice printed again when asked carries the discount, and
// the discount is gone afterwards (the next invoice must not inherit it).
void TestCobros::descuentoDelCobro_data() {
    QTest::addColumn<QString>("imprimir");
    QTest::newRow("sin imprimir al cobrar") << "0";
    QTest::newRow("imprimir al cobrar") << "1";
}

void TestCobros::descuentoDelCobro() {
    QFETCH(QString, imprimir);
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    configurar();
    ajustes::guardar(claves::ImprimirAlCobrar, imprimir);
    const qint32 pedido = mesaServida(e.rutaBase(), 36.5, true);
    SuperficieGrabadora impresora;
    Arranque a;
    QCOMPARE(a.iniciar(), -1);
    VentanaPrincipal* v = a.ventana();
    QApplication::setActiveWindow(v);
    QVERIFY(QTest::qWaitForWindowActive(v));
    v->entradaMesa().grdPedidosMesas_Click(1);
    e.dialogos().alAbrir(QStringLiteral("frmCaja"), [](QDialog& d) {
        auto& caja = static_cast<FrmCaja&>(d);
        QApplication::setActiveWindow(&caja);
        if (!QTest::qWaitForWindowActive(&caja))
            return int(QDialog::Rejected);
        caja.txtDescuento->selectAll();
        QTest::keyClicks(caja.txtDescuento, QStringLiteral("10"));
        QTest::keyClick(caja.txtDescuento, Qt::Key_Return);
        QTest::keyClicks(caja.txtEntregado, QStringLiteral("50"));
        QTest::keyClick(caja.txtEntregado, Qt::Key_Return);
        // The list opens on cash.
        QTest::keyClick(caja.dbFormaPago, Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return d.result();
    });
    // Cleared right before F8, so that whatever is recorded comes from the charge. The setting
    // then decides between exactly one job and none.
    impresora.limpiar();
    QTest::keyClick(v, Qt::Key_F8);
    QCOMPARE(e.dialogos().fallos(), QStringList());
    // 36.5 less 10% is 32.85, and 50 handed over gives back 17.15. The log and the grid must show
    // 32.85 too, not the 36.5 of the order.
    QCOMPARE(
        filasBD(e.rutaBase(), QStringLiteral("SELECT Total, Entregado, Cambio, IDFormaPago FROM "
                                             "ControlCaja WHERE IDPedido <> -1")),
        QStringList{"32.85|50|17.15|1"});
    QFile log(v->globales().RutaCobros);
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(log.readAll(), RegistroCobros::aBytes({5, 4, 32.85, pedido}));
    QCOMPARE(filasRejilla(v->pestanaMesas()->grdMesasCobradas),
             QStringList{QStringLiteral("4|5|%1|32,85").arg(pedido)});
    QCOMPARE(impresora.trabajos().size(), imprimir == QStringLiteral("1") ? 1 : 0);
    if (!impresora.trabajos().isEmpty()) {
        const QString impreso = textos(impresora.ultimo()).join(u'\n');
        QVERIFY2(impreso.contains(QStringLiteral("10%")), qPrintable(impreso));
    }
    QCOMPARE(v->sesion().porcentajeDescuento(), quint8(0));
}

// The one amount: discount off, tax on top, rounded to the cent once with
// halves away from zero.
void TestCobros::importeACobrar_data() {
    QTest::addColumn<double>("total");
    QTest::addColumn<int>("descuento");
    QTest::addColumn<double>("tipo"); // < 0: prices include the tax
    QTest::addColumn<double>("importe");
    QTest::newRow("73,45 al 10%: 66,105") << 73.45 << 10 << -1.0 << 66.11;
    QTest::newRow("8,75 al 10%: 7,875") << 8.75 << 10 << -1.0 << 7.88;
    QTest::newRow("impuesto 9,5% añadido") << 73.45 << 0 << 9.5 << 80.43;
    // This row shows why rounding is done once: 73.45 less 10% is 66.105, and 9.5% on top gives
    // 72.384975, so 72.38. Rounding to 66.11 first would end in 72.39.
    QTest::newRow("10% e impuesto 9,5%") << 73.45 << 10 << 9.5 << 72.38;
    QTest::newRow("sin descuento") << 32.85 << 0 << -1.0 << 32.85;
    QTest::newRow("100%") << 36.5 << 100 << 10.0 << 0.0;
    QTest::newRow("4,35 al 10%: 3,915") << 4.35 << 10 << -1.0 << 3.92;
    // The exact result is -3.915, and away from zero means -3.92. Rounding halves upwards would
    // give -3.91, so a refund would not mirror the sale in the row above.
    QTest::newRow("devolución: -4,35 al 10%") << -4.35 << 10 << -1.0 << -3.92;
}

void TestCobros::importeACobrar() {
    QFETCH(double, total);
    QFETCH(int, descuento);
    QFETCH(double, tipo);
    QFETCH(double, importe);
    // A negative rate in the table stands for prices with the tax included. It becomes the flag,
    // and the maximum keeps the negative number itself from being passed on as a rate.
    QCOMPARE(cobro::importeACobrar(Importe::deDoble(total), quint8(descuento), tipo >= 0,
                                   std::max(tipo, 0.0))
                 .enDoble(),
             importe);
    // The limits are checked before the decimals are dropped. 2.5 becomes 2, but 100.5 and -0.5
    // are refused, although cutting them first would give the valid values 100 and 0. These checks
    // do not depend on the row.
    QCOMPARE(cobro::descuentoValido(100), std::optional<quint8>(100));
    QCOMPARE(cobro::descuentoValido(2.5), std::optional<quint8>(2));
    QCOMPARE(cobro::descuentoValido(100.5), std::nullopt);
    QCOMPARE(cobro::descuentoValido(-0.5), std::nullopt);
}

// F7 with a discount, then F8 on the same table: the bill's total, the
// dialog's "Total a Cobrar", the movement, the paid-tables log and "Mesas
// Cobradas" are one amount; the dialog starts from the bill's discount; and
// afterwards F7 has no order to act on.
void TestCobros::unSoloImporte_data() {
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("descuento");
    QTest::addColumn<QString>("incluido");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<double>("importe");
    QTest::newRow("73,45 al 10%") << 73.45 << "10"
                                  << "0"
                                  << "10" << 66.11;
    QTest::newRow("8,75 al 10%") << 8.75 << "10"
                                 << "0"
                                 << "10" << 7.88;
    QTest::newRow("4,35 al 10%") << 4.35 << "10"
                                 << "0"
                                 << "10" << 3.92;
    QTest::newRow("impuesto añadido 9,5%") << 73.45 << "0"
                                           << "1"
                                           << "9.5" << 80.43;
    QTest::newRow("impuesto añadido 9,5% y 10%") << 73.45 << "10"
                                                 << "1"
                                                 << "9.5" << 72.38;
    QTest::newRow("0%") << 20.0 << "0"
                        << "0"
                        << "10" << 20.0;
    QTest::newRow("100%") << 36.5 << "100"
                          << "0"
                          << "10" << 0.0;
}

void TestCobros::unSoloImporte() {
    QFETCH(double, total);
    QFETCH(QString, descuento);
    QFETCH(QString, incluido);
    QFETCH(QString, tipo);
    QFETCH(double, importe);
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    configurar(incluido, tipo);
    const qint32 pedido = mesaServida(e.rutaBase(), total, false);
    SuperficieGrabadora impresora;
    Arranque a;
    QCOMPARE(a.iniciar(), -1);
    VentanaPrincipal* v = a.ventana();
    QApplication::setActiveWindow(v);
    QVERIFY(QTest::qWaitForWindowActive(v));

    v->opDescuento->setChecked(true);
    v->entradaMesa().grdPedidosMesas_Click(1);
    e.dialogos().escribir(descuento);
    QTest::keyClick(v, Qt::Key_F7);
    QCOMPARE(e.dialogos().fallos(), QStringList());
    QString totalImpreso;
    // The amount is the last word of the line that starts with the total, printed with a decimal
    // comma. The comma is changed to a point so that the text can be read as a number.
    for (const QString& t : textos(impresora.ultimo()))
        if (t.startsWith(QStringLiteral("TOTAL Euros")))
            totalImpreso = t.section(u' ', -1).replace(u',', u'.');
    QCOMPARE(leerNumero(totalImpreso), importe);

    QString descuentoVisto;
    QString aCobrarVisto;
    v->entradaMesa().grdPedidosMesas_Click(1);
    e.dialogos().alAbrir(QStringLiteral("frmCaja"), [&](QDialog& d) {
        auto& caja = static_cast<FrmCaja&>(d);
        QApplication::setActiveWindow(&caja);
        if (!QTest::qWaitForWindowActive(&caja))
            return int(QDialog::Rejected);
        descuentoVisto = caja.txtDescuento->text();
        aCobrarVisto = caja.lblTotalDescontado->text();
        // Enter accepts the discount that the dialog took over from the bill, and nothing is typed
        // over it. The 100 handed over covers the largest amount in the table, 80.43.
        QTest::keyClick(caja.txtDescuento, Qt::Key_Return);
        QTest::keyClicks(caja.txtEntregado, QStringLiteral("100"));
        QTest::keyClick(caja.txtEntregado, Qt::Key_Return);
        caja.dbFormaPago->setCurrentIndex(0);
        QTest::keyClick(caja.dbFormaPago, Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return d.result();
    });
    QTest::keyClick(v, Qt::Key_F8);
    QCOMPARE(e.dialogos().fallos(), QStringList());
    QCOMPARE(descuentoVisto, descuento);
    QCOMPARE(aCobrarVisto, QString::number(importe, 'f', 2));
    const QStringList movimiento =
        filasBD(e.rutaBase(),
                QStringLiteral("SELECT Total, Descuento, Cambio FROM ControlCaja "
                               "WHERE IDPedido = ?"),
                {pedido});
    QCOMPARE(movimiento.size(), 1);
    // Amounts are compared as numbers, because the database text need not have two decimals, as in
    // the row of 20.
    QCOMPARE(leerNumero(movimiento[0].section(u'|', 0, 0)), importe);
    QCOMPARE(movimiento[0].section(u'|', 1, 1), descuento);
    // The subtraction is rounded to the cent, since 100 less 66.11 is not exact in binary floating
    // point and would not match the stored 33.89.
    QCOMPARE(leerNumero(movimiento[0].section(u'|', 2, 2)), cobro::alCentimo(100 - importe));
    QFile log(v->globales().RutaCobros);
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(log.readAll(), RegistroCobros::aBytes({5, 4, importe, pedido}));
    QCOMPARE(
        filasRejilla(v->pestanaMesas()->grdMesasCobradas),
        QStringList{QStringLiteral("4|5|%1|%2").arg(pedido).arg(FormatoComa(textoDoble(importe)))});

    // The charged order is no longer one to bill.
    e.dialogos().limpiar();
    impresora.limpiar();
    QTest::keyClick(v, Qt::Key_F7);
    QCOMPARE(e.dialogos().mensajes(), QStringList{"Seleccione un pedido."});
    QVERIFY(impresora.trabajos().isEmpty());
}

// A bill takes 0 to 100 percent off; anything else bills nothing.
void TestCobros::descuentoFueraDeRango_data() {
    QTest::addColumn<QString>("descuento");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("101") << "101"
                         << "No puede descontar más del 100%";
    // 255 still fits in the quint8 that holds a discount, so the type alone does not keep it out
    // and the range has to be checked.
    QTest::newRow("255") << "255"
                         << "No puede descontar más del 100%";
    QTest::newRow("negativo") << "-1"
                              << "Ha ocurrido";
}

void TestCobros::descuentoFueraDeRango() {
    QFETCH(QString, descuento);
    QFETCH(QString, mensaje);
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    configurar();
    mesaServida(e.rutaBase(), 20, false);
    SuperficieGrabadora impresora;
    Arranque a;
    QCOMPARE(a.iniciar(), -1);
    VentanaPrincipal* v = a.ventana();
    v->opDescuento->setChecked(true);
    v->entradaMesa().grdPedidosMesas_Click(1);
    e.dialogos().escribir(descuento);
    v->facturacion().cmdImprimeMesa_Click();
    QVERIFY2(e.dialogos().mensajes().value(0).startsWith(mensaje),
             qPrintable(e.dialogos().mensajes().join(u'/')));
    QVERIFY(impresora.trabajos().isEmpty());
    // The refusal comes before the order is marked as billed, so Entregado stays 0. Nothing is
    // printed and the session keeps no discount.
    QCOMPARE(filasBD(e.rutaBase(), QStringLiteral("SELECT Entregado FROM Pedidos")),
             QStringList{"0"});
    QCOMPARE(v->sesion().porcentajeDescuento(), quint8(0));
}

// The discount billed for one order is the one its charge starts from; the
// next order billed without one starts from nothing.
void TestCobros::descuentoDeSuPedido() {
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    configurar();
    const qint32 conDescuento = mesaServida(e.rutaBase(), 20, false, 5);
    const qint32 sinDescuento = mesaServida(e.rutaBase(), 30, false, 6);
    SuperficieGrabadora impresora;
    Arranque a;
    QCOMPARE(a.iniciar(), -1);
    VentanaPrincipal* v = a.ventana();
    v->opDescuento->setChecked(true);
    v->entradaMesa().grdPedidosMesas_Click(1);
    e.dialogos().escribir(QStringLiteral("10"));
    v->facturacion().cmdImprimeMesa_Click();
    // The option is switched off between the two bills, so the second one does not ask. Rows 1 and
    // 2 of the grid are the orders of tables 5 and 6.
    v->opDescuento->setChecked(false);
    v->entradaMesa().grdPedidosMesas_Click(2);
    v->facturacion().cmdImprimeMesa_Click();
    QCOMPARE(e.dialogos().fallos(), QStringList());
    BaseDatos bd(e.rutaBase());
    // Both dialogs are built on the session of the window after both bills, so the first shows
    // that billing another order did not lose its 10%: 20 becomes 18.00. The second must start
    // from 0, which leaves 30.00.
    FrmCaja primera(bd, v->sesion(), conDescuento);
    QCOMPARE(primera.txtDescuento->text(), QStringLiteral("10"));
    QCOMPARE(primera.lblTotalDescontado->text(), QStringLiteral("18.00"));
    FrmCaja segunda(bd, v->sesion(), sinDescuento);
    QCOMPARE(segunda.txtDescuento->text(), QStringLiteral("0"));
    QCOMPARE(segunda.lblTotalDescontado->text(), QStringLiteral("30.00"));
}

// Table 0 holds several comandas at once: charging one leaves it occupied
// while another is still open.
void TestCobros::mesaCeroConDosComandas() {
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Demo, motor);
    BaseDatos bd(e.rutaBase());
    // The table is added as free, with Libre at -1. The two orders opened on it below show that
    // table 0 accepts a second one while the first is still open.
    bd.insertar(QStringLiteral("Mesas"), {{QStringLiteral("numMesa"), 0},
                                          {QStringLiteral("Comensales"), 8},
                                          {QStringLiteral("Libre"), -1}});
    const QDateTime ahora = QDateTime::currentDateTime();
    const qint32 primera = *mesas::abrirComanda(bd, 0, 2, ahora);
    const qint32 segunda = *mesas::abrirComanda(bd, 0, 3, ahora);
    const QString libre = QStringLiteral("SELECT Libre FROM Mesas WHERE numMesa = 0");
    // The values after the order are the total, the money handed over, the change, the method and
    // the discount. Zero amounts will do, because only the state of the table is checked: occupied
    // after the first charge, free after the second.
    QVERIFY(cobro::cobrar(bd, {primera, 0, 0, 0, cobro::kFormaEfectivo, 0}));
    QCOMPARE(filasBD(e.rutaBase(), libre), QStringList{"0"});
    QVERIFY(cobro::cobrar(bd, {segunda, 0, 0, 0, cobro::kFormaEfectivo, 0}));
    QCOMPARE(filasBD(e.rutaBase(), libre), QStringList{"-1"});
}

// A copy from the history prints the discount the charge stored, even when
// the tax rate has changed since and no percent gives back the amount; a
// charge booked before discounts were stored is still worked back.
void TestCobros::copiaConElDescuentoGuardado() {
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Demo, motor);
    e.abrirCaja();
    configurar(QStringLiteral("1"), QStringLiteral("10"));
    if (motor == Entorno::Motor::PostgreSQL)
        ajustes::guardar(claves::Datos, e.rutaBase());
    const qint32 pedido = mesaServida(e.rutaBase(), 25.3, true);
    const qint32 antiguo = mesaServida(e.rutaBase(), 25.3, true, 6);
    {
        BaseDatos bd(e.rutaBase());
        // 25.30 less 10% is 22.77, and 10% tax on top gives 25.047, which rounds to 25.05. Both
        // orders are charged with this amount, so they differ only in whether the discount stays
        // stored.
        const double importe =
            cobro::importeACobrar(Importe::deDoble(25.3), 10, true, 10).enDoble();
        QCOMPARE(importe, 25.05);
        QVERIFY(cobro::cobrar(bd, {pedido, importe, importe, 0, cobro::kFormaEfectivo, 10}));
        QVERIFY(cobro::cobrar(bd, {antiguo, importe, importe, 0, cobro::kFormaEfectivo, 10}));
        // Setting the column to NULL gives this charge the look of an old one. The stored discount
        // is then missing, and the history has to find the 10 from the amounts and the tax rate it
        // is given.
        bd.ejecutar(QStringLiteral("UPDATE ControlCaja SET Descuento = NULL WHERE IDPedido = ?"),
                    {antiguo});
        QCOMPARE(cobro::descuentoCobrado(bd, pedido), std::optional<quint8>(10));
        QCOMPARE(cobro::descuentoCobrado(bd, antiguo), std::nullopt);
        QCOMPARE(int(historico::descuentoCobrado(bd, antiguo, true, 10)), 10);
    }
    // With 21% tax, 25.30 comes to 30.613. A discount of 18% would give 25.10 and one of 19% would
    // give 24.80, so no whole percent leads back to 25.05. A copy that says 10% must have taken it
    // from the stored value.
    ajustes::guardar(claves::TipoImpuesto, QStringLiteral("21"));
    SuperficieGrabadora impresora;
    Arranque a;
    QCOMPARE(a.iniciar(), -1);
    VentanaPrincipal* v = a.ventana();
    QApplication::setActiveWindow(v);
    QVERIFY(QTest::qWaitForWindowActive(v));
    e.dialogos().limpiar();
    // F5 asks for the order number and then for a confirmation, so both replies are queued before
    // the key is pressed.
    e.dialogos().escribir(QString::number(pedido));
    e.dialogos().responder(Respuesta::Si);
    QTest::keyClick(v, Qt::Key_F5);
    QCOMPARE(e.dialogos().fallos(), QStringList());
    QCOMPARE(impresora.trabajos().size(), 1);
    // The list is searched for a text that matches in full, so the line of the discount has to be
    // printed exactly like this.
    QVERIFY2(textos(impresora.ultimo()).contains(QStringLiteral("Descuento ....... 10%")),
             qPrintable(textos(impresora.ultimo()).join(u'\n')));
}

// The macro supplies the main function, with an application object suited to widgets. The moc
// output is included after it because a class with Q_OBJECT that is declared in a source file
// needs its generated code in the same unit.
QTEST_MAIN(TestCobros)
#include "test_cobros.moc"
