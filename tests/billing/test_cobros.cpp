#include "app/ajustes.h"
#include "app/arranque.h"
#include "app/claves.h"
#include "app/dialogos.h"
#include "app/fechas.h"
#include "app/menuprincipal.h"
#include "app/pestanagestion.h"
#include "app/textonumero.h"
#include "app/ventanaprincipal.h"
#include "billing/almacencobros.h"
#include "billing/facturacion.h"
#include "billing/frmcaja.h"
#include "orders/almacencomanda.h"
#include "orders/pestanacomanda.h"
#include "printing/superficie.h"
#include "store/basedatos.h"
#include "store/registrocobros.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/superficiegrabadora.h"
#include "tables/almacenmesas.h"
#include "tables/entradamesa.h"
#include "tables/pestanamesas.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QtTest>

using namespace platora;
using platora::prueba::buscarTexto;
using platora::prueba::DialogosGuion;
using platora::prueba::Entorno;
using platora::prueba::filasBD;
using platora::prueba::filasRejilla;
using platora::prueba::SuperficieGrabadora;
using platora::prueba::textos;

namespace {

void configurar(const QString& incluido = QStringLiteral("0"),
                const QString& tipo = QStringLiteral("10")) {
    for (const auto& [clave, valor] :
         {std::pair<const char*, QString>{"ImpresoraCocina", QStringLiteral("PDF")},
          {"ImpresoraFactura", QStringLiteral("PDF")},
          {"ImprimeCocina", QStringLiteral("1")},
          {"NumCopiasCocina", QStringLiteral("1")},
          {"NumCopiasFactura", QStringLiteral("1")},
          {"ImpresoraGenerica", QStringLiteral("0")},
          {"FuenteTitulo", QStringLiteral("Sans Serif")},
          {"TamTitulo", QStringLiteral("14")},
          {"TamSubTitulo", QStringLiteral("12")},
          {"TamNormal", QStringLiteral("10")},
          {"ImprimeEncabezado", QStringLiteral("0")},
          {"ComienzoEncabezado", QStringLiteral("2")},
          {"ComienzoDatosTiket", QStringLiteral("30")},
          {"ComienzoDetalleTiket", QStringLiteral("60")},
          {"IncluidoImpuesto", incluido},
          {"TipoImpuesto", tipo},
          {"ImprimirAlCobrar", QStringLiteral("0")},
          {"NombreDivisa", QStringLiteral("Euros")}})
        ajustes::guardar(QStringLiteral("Configuracion"), QString::fromLatin1(clave), valor);
    ajustes::guardar(QStringLiteral("Empresa"), QStringLiteral("RazonSocial"),
                     QStringLiteral("Casa Pepe S.L."));
}

// An open table 5 (4 diners) with an order of `total` in one line.
qint32 mesaServida(const QString& ruta, double total, bool facturada) {
    BaseDatos bd(ruta);
    const qint32 pedido = *mesas::abrirComanda(bd, 5, 4, QDateTime::currentDateTime());
    comanda::agregar(bd, pedido, 0, QStringLiteral("Menú del día"), total, 1);
    if (facturada)
        cobro::facturar(bd, pedido);
    return pedido;
}

// The charge dialog open on a billed table of `total`, in its own program
// folder, shown and active as the operator finds it.
struct CajaAbierta {
    explicit CajaAbierta(double total, const QString& incluido = QStringLiteral("0"),
                         const QString& tipo = QStringLiteral("10"))
        : pedido((configurar(incluido, tipo), mesaServida(e.rutaBase(), total, true))),
          bd(e.rutaBase()), caja(bd, g, pedido) {
        caja.show();
        QApplication::setActiveWindow(&caja);
    }
    Entorno e{Entorno::Base::Demo};
    qint32 pedido;
    BaseDatos bd;
    Globales g;
    FrmCaja caja;
};

} // namespace

class TestCobros : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void caja_data();
    void caja();
    void importeTecleado_data();
    void importeTecleado();
    void salirSinCobrar_data();
    void salirSinCobrar();
    void caminoDeUnaMesa_data() { Entorno::filasPorMotor(); }
    void caminoDeUnaMesa();
    void f7EnLaComandaTerminaLaEntrada();
    void descuentoEnFactura();
    void descuentoDelCobro_data();
    void descuentoDelCobro();
};

// The charge dialog on its own, typed with the keyboard.
void TestCobros::caja_data() {
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("incluido");
    QTest::addColumn<QString>("descuento");
    QTest::addColumn<QString>("entregado");
    QTest::addColumn<bool>("forma");
    QTest::addColumn<QString>("aCobrar");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("movimiento"); // empty: nothing charged
    QTest::newRow("descuento 10 sobre 20")
        << 20.0 << "0"
        << "10"
        << "20" << true << "18.00" << QString() << "18|20|2|Cobro pedido 1|2";
    QTest::newRow("impuesto añadido 7% sobre 100")
        << 100.0 << "1"
        << "0"
        << "107" << true << "107.00" << QString() << "107|107|0|Cobro pedido 1|2";
    // Money typed with a decimal comma keeps its cents in the change and the movement.
    QTest::newRow("entregado 20,50 con coma decimal")
        << 20.0 << "0"
        << "0"
        << "20,50" << true << "20.00" << QString() << "20|20.5|0.5|Cobro pedido 1|2";
    // Change is counted to the cent, never in single precision (7.150002).
    QTest::newRow("cambio al céntimo")
        << 32.85 << "0"
        << "0"
        << "40" << true << "32.85" << QString() << "32.85|40|7.15|Cobro pedido 1|2";
    QTest::newRow("sin dinero entregado")
        << 20.0 << "0"
        << "0"
        << "" << true << "20.00" << QString() << "20|0|0|Cobro pedido 1|2";
    QTest::newRow("poco dinero") << 20.0 << "0"
                                 << "0"
                                 << "15" << true << "20.00"
                                 << "¡ATENCIÓN AL CAMBIO!" << QString();
    QTest::newRow("sin forma de pago") << 20.0 << "0"
                                       << "0"
                                       << "20" << false << "20.00"
                                       << "Debe de seleccionar una forma de pago" << QString();
    QTest::newRow("descuento de 150") << 20.0 << "0"
                                      << "150"
                                      << "20" << true << ""
                                      << "No puede descontar más del 100%" << QString();
    QTest::newRow("descuento negativo") << 20.0 << "0"
                                        << "-5"
                                        << "20" << true << ""
                                        << "Ha ocurrido" << QString();
}

void TestCobros::caja() {
    QFETCH(double, total);
    QFETCH(QString, incluido);
    QFETCH(QString, descuento);
    QFETCH(QString, entregado);
    QFETCH(bool, forma);
    QFETCH(QString, aCobrar);
    QFETCH(QString, mensaje);
    QFETCH(QString, movimiento);
    CajaAbierta abierta(total, incluido, QStringLiteral("7"));
    Entorno& e = abierta.e;
    FrmCaja& caja = abierta.caja;
    Globales& g = abierta.g;
    QVERIFY(QTest::qWaitForWindowActive(&caja));
    QCOMPARE(caja.lblTotal->text(), QString::number(total));
    QCOMPARE(caja.lblCambio->text(), QStringLiteral("Cambio"));
    caja.txtDescuento->selectAll();
    QTest::keyClicks(caja.txtDescuento, descuento);
    QTest::keyClick(caja.txtDescuento, Qt::Key_Return);
    QCOMPARE(caja.lblTotalDescontado->text(), aCobrar);
    if (!aCobrar.isEmpty()) {
        // Money not typed at all: the operator goes straight to the method.
        if (entregado.isEmpty()) {
            caja.dbFormaPago->setFocus();
        } else {
            QTest::keyClicks(caja.txtEntregado, entregado);
            QTest::keyClick(caja.txtEntregado, Qt::Key_Return);
        }
        QCOMPARE(QApplication::focusWidget(), caja.dbFormaPago);
        if (forma)
            caja.dbFormaPago->setCurrentIndex(1); // Tarjeta
    }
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
    QCOMPARE(
        filasBD(e.rutaBase(), QStringLiteral("SELECT Total, Entregado, Cambio, Motivo, IDFormaPago "
                                             "FROM ControlCaja WHERE IDPedido <> -1")),
        movimiento.isEmpty() ? QStringList() : QStringList{movimiento});
    QCOMPARE(filasBD(e.rutaBase(), QStringLiteral("SELECT Cobrado FROM Pedidos")),
             QStringList{movimiento.isEmpty() ? "0" : "-1"});
    if (!movimiento.isEmpty())
        QCOMPARE(g.UltimoCambio, simple(leerNumero(movimiento.section(u'|', 2, 2))));
}

// What the operator types is read as typed: a decimal comma counts, a text
// that is no number is an error and charges nothing.
void TestCobros::importeTecleado_data() {
    QTest::addColumn<QString>("descuento");
    QTest::addColumn<QString>("entregado");
    QTest::addColumn<QString>("cambio");
    QTest::addColumn<QString>("movimiento"); // empty: refused with an error report
    QTest::newRow("coma decimal") << "0"
                                  << "40,50"
                                  << "20.5"
                                  << "20|40.5|20.5|Cobro pedido 1|2";
    QTest::newRow("entregado no numérico") << "0"
                                           << "4x"
                                           << "Cambio" << QString();
    QTest::newRow("descuento no numérico") << "1O"
                                           << "20"
                                           << "20" << QString();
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
    if (descuento == QStringLiteral("0")) {
        QTest::keyClick(caja.txtDescuento, Qt::Key_Return);
        QCOMPARE(caja.lblTotalDescontado->text(), QStringLiteral("20.00"));
    }
    // Typed without Enter, as an operator who goes on with the mouse.
    QTest::keyClicks(caja.txtEntregado, entregado);
    QCOMPARE(caja.lblCambio->text(), cambio);
    caja.dbFormaPago->setCurrentIndex(1);
    e.dialogos().limpiar();
    caja.cmdCobrar->click();
    if (movimiento.isEmpty()) {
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
    Globales& g = abierta.g;
    QVERIFY(QTest::qWaitForWindowActive(&caja));
    QTest::keyClick(caja.txtDescuento, Qt::Key_Return);
    QTest::keyClicks(caja.txtEntregado, QStringLiteral("50"));
    QTest::keyClick(caja.txtEntregado, Qt::Key_Return);
    caja.dbFormaPago->setCurrentIndex(0);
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
    QCOMPARE(g.UltimoCambio, 0.0f);
}

// A served table billed with F7 and charged with F8, as the till does it,
// and the charged table still listed after a restart.
void TestCobros::caminoDeUnaMesa() {
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Demo, motor);
    e.abrirCaja();
    configurar();
    if (motor == Entorno::Motor::PostgreSQL)
        ajustes::guardar(claves::Datos, e.rutaBase());
    const qint32 pedido = mesaServida(e.rutaBase(), 36.5, false);
    SuperficieGrabadora impresora;
    {
        Arranque a;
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
        const TrabajoImpreso& factura = impresora.ultimo();
        QVERIFY(buscarTexto(factura, QString::number(pedido)) ||
                textos(factura).join(u' ').contains(QString::number(pedido)));
        QVERIFY(filasRejilla(m->grdPedidosMesas).value(0).contains(QStringLiteral("|Cerrada|")));
        QCOMPARE(v->globales().MesaEnCurso.IDPedido, -1);

        // F8 on the billed table: the dialog charges it with the card.
        v->entradaMesa().grdPedidosMesas_Click(1);
        e.dialogos().alAbrir(QStringLiteral("frmCaja"), [](QDialog& d) {
            auto& caja = static_cast<FrmCaja&>(d);
            QApplication::setActiveWindow(&caja);
            if (!QTest::qWaitForWindowActive(&caja))
                return int(QDialog::Rejected);
            QTest::keyClick(caja.txtDescuento, Qt::Key_Return);
            QTest::keyClicks(caja.txtEntregado, QStringLiteral("40"));
            QTest::keyClick(caja.txtEntregado, Qt::Key_Return);
            caja.dbFormaPago->setCurrentIndex(1);
            QTest::keyClick(caja.dbFormaPago, Qt::Key_Return);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            return d.result();
        });
        QTest::keyClick(v, Qt::Key_F8);
        QCOMPARE(e.dialogos().fallos(), QStringList());
        QCOMPARE(filasBD(e.rutaBase(), QStringLiteral("SELECT Entregado, Cobrado FROM Pedidos")),
                 QStringList{"-1|-1"});
        QCOMPARE(filasBD(e.rutaBase(),
                         QStringLiteral("SELECT Total, Entregado, Cambio, IDFormaPago FROM "
                                        "ControlCaja WHERE IDPedido <> -1")),
                 QStringList{"36.5|40|3.5|2"});
        QCOMPARE(filasBD(e.rutaBase(), QStringLiteral("SELECT Libre FROM Mesas WHERE numMesa = 5")),
                 QStringList{"-1"});
        QCOMPARE(filasRejilla(m->grdPedidosMesas), QStringList());
        QCOMPARE(v->pestanaMesas()->lblUltimoCambio->text(), QStringLiteral("3.5"));
        QFile log(v->globales().RutaCobros);
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(log.readAll(), RegistroCobros::aBytes({5, 4, 36.5, pedido}));
        const QStringList cobrada{QStringLiteral("4|5|%1|36,50").arg(pedido)};
        QCOMPARE(filasRejilla(m->grdMesasCobradas), cobrada);

        // A second F8 on the same order is refused: no second movement.
        e.dialogos().limpiar();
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
    e.dialogos().escribir(QStringLiteral("5"));
    e.dialogos().escribir(QStringLiteral("2"));
    QTest::keyClick(v, Qt::Key_M, Qt::ControlModifier);
    PestanaComanda* c = v->pestanaComanda();
    QTest::keyClicks(c->txtIDPlato, QStringLiteral("1"));
    QTest::keyClick(c->txtIDPlato, Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    const qint32 pedido = v->globales().MesaEnCurso.IDPedido;
    // Both bills print the same time even on a slow server.
    const QDateTime ahora = QDateTime::currentDateTime();
    fechas::fijarReloj([ahora] { return ahora; });
    const auto relojReal = qScopeGuard([] { fechas::fijarReloj({}); });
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
    QCOMPARE(textos(impresora.trabajos()[2]), textos(impresora.trabajos()[1]));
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
    v->opDescuento->setChecked(true);
    v->entradaMesa().grdPedidosMesas_Click(1);
    e.dialogos().escribir(QStringLiteral("10"));
    v->facturacion().cmdImprimeMesa_Click();
    QCOMPARE(e.dialogos().mostrados().value(0).texto, QStringLiteral("¿Descuento?"));
    const QString impreso = textos(impresora.ultimo()).join(u'\n');
    QVERIFY2(impreso.contains(QStringLiteral("10%")), qPrintable(impreso));
    QCOMPARE(v->globales().PorcentajeDescuento, quint8(0));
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
        QTest::keyClick(caja.dbFormaPago, Qt::Key_Down);
        QTest::keyClick(caja.dbFormaPago, Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return d.result();
    });
    impresora.limpiar();
    QTest::keyClick(v, Qt::Key_F8);
    QCOMPARE(e.dialogos().fallos(), QStringList());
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
    QCOMPARE(v->globales().PorcentajeDescuento, quint8(0));
}

QTEST_MAIN(TestCobros)
#include "test_cobros.moc"
