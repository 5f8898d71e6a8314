#include "app/ajustes.h"
#include "app/arranque.h"
#include "app/errores.h"
#include "app/pestanagestion.h"
#include "app/teclaspordefecto.h"
#include "app/ventanaprincipal.h"
#include "orders/pedidotelefonico.h"
#include "orders/pestanatelefono.h"
#include "queries/frmdatagrid.h"
#include "store/basedatos.h"
#include "support/entorno.h"
#include "support/superficiegrabadora.h"

#include <QtTest>
#include <memory>

using namespace platora;
using platora::prueba::Entorno;
using platora::prueba::SuperficieGrabadora;

namespace {

void configurarImpresion() {
    const auto poner = [](const char* clave, const char* valor) {
        ajustes::guardar(QStringLiteral("Configuracion"), QString::fromLatin1(clave),
                         QString::fromUtf8(valor));
    };
    for (const auto& [clave, valor] : {std::pair{"ImpresoraCocina", "PDF"},
                                       {"ImpresoraFactura", "PDF"},
                                       {"ImprimeCocina", "1"},
                                       {"NumCopiasCocina", "1"},
                                       {"NumCopiasFactura", "1"},
                                       {"ImpresoraGenerica", "0"},
                                       {"FuenteTitulo", "Sans Serif"},
                                       {"TamTitulo", "14"},
                                       {"TamSubTitulo", "12"},
                                       {"TamNormal", "10"},
                                       {"ImprimeEncabezado", "1"},
                                       {"ComienzoEncabezado", "2"},
                                       {"ComienzoDatosTiket", "30"},
                                       {"ComienzoDetalleTiket", "60"},
                                       {"IncluidoImpuesto", "0"},
                                       {"TipoImpuesto", "10"},
                                       {"NombreDivisa", "Euros"}})
        poner(clave, valor);
    ajustes::guardar(QStringLiteral("Empresa"), QStringLiteral("RazonSocial"),
                     QStringLiteral("Casa Pepe S.L."));
    ajustes::guardar(QStringLiteral("Empresa"), QStringLiteral("NombreComercial"),
                     QStringLiteral("Casa Pepe"));
}

int cuenta(const QString& ruta, const QString& sql) {
    BaseDatos bd(ruta);
    QSqlQuery q = bd.ejecutar(sql);
    q.next();
    return q.value(0).toInt();
}

// A till with the demo restaurant, its cash box open and printing set up.
struct Puesto {
    Entorno e{Entorno::Base::Demo};
    Arranque a;

    Puesto() {
        e.abrirCaja();
        configurarImpresion();
    }
    bool iniciar() {
        if (a.iniciar() != -1)
            return false;
        QApplication::setActiveWindow(a.ventana());
        return QTest::qWaitForWindowActive(a.ventana());
    }
    VentanaPrincipal* v() const { return a.ventana(); }
    PestanaTelefono* t() const { return v()->pestanaTelefono(); }
    void plato(const QString& codigo, const QString& cantidad) {
        QTest::keyClicks(t()->txtIDPlatoTlf, codigo);
        QTest::keyClick(t()->txtIDPlatoTlf, Qt::Key_Return);
        t()->txtCantidadTlf->clear();
        QTest::keyClicks(t()->txtCantidadTlf, cantidad);
        QTest::keyClick(t()->txtCantidadTlf, Qt::Key_Return);
    }
    // Ctrl+P, two dishes, "Confirmar Pedido" and the customer's telephone.
    void tomarPedido() {
        QTest::keyClick(t()->txtIDPlatoTlf, Qt::Key_P, Qt::ControlModifier);
        plato(QStringLiteral("20"), QStringLiteral("2"));
        plato(QStringLiteral("61"), QStringLiteral("1"));
        e.dialogos().responder(Respuesta::Si);
        t()->cmdFinPedido->setFocus();
        QTest::keyClick(t()->cmdFinPedido, Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("912345678"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // "&Imprimir" by keyboard: Enter in the name box moves to it, Enter presses it.
    void imprimir() {
        QTest::keyClick(t()->txtNombre, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), t()->cmdImprimirPedido);
        QTest::keyClick(t()->cmdImprimirPedido, Qt::Key_Return);
    }
    int pedidos() const {
        return cuenta(e.rutaBase(), QStringLiteral("SELECT count(*) FROM Pedidos"));
    }
    int lineas() const {
        return cuenta(e.rutaBase(), QStringLiteral("SELECT count(*) FROM PedidosDetalle"));
    }
};

} // namespace

class TestImprimirPedido : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pedidoTelefonicoAPdf();
    void falloDeImpresionConservaElPedido();
    void mesaCeroNoImprime();
    void rejillaDePlatos();
    void ctrlPNoBorraElPedidoEnCurso();
};

void TestImprimirPedido::pedidoTelefonicoAPdf() {
    Puesto s;
    QVERIFY(s.iniciar());
    s.tomarPedido();
    QCOMPARE(s.v()->teclas()->defecto(), s.t()->cmdImprimirPedido);
    s.imprimir();
    QCOMPARE(s.pedidos(), 1);
    QCOMPARE(s.lineas(), 2);
    const QStringList pdf = QDir(s.e.carpeta() + QStringLiteral("/Impresiones"))
                                .entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    QCOMPARE(pdf.size(), 2);
    QVERIFY2(pdf[0].contains(QStringLiteral("Cocina")), qPrintable(pdf.join(' ')));
    QVERIFY2(pdf[1].contains(QStringLiteral("Factura")), qPrintable(pdf.join(' ')));
    for (const QString& nombre : pdf) {
        QFile f(s.e.carpeta() + QStringLiteral("/Impresiones/") + nombre);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(5) == "%PDF-");
    }
    // The window is free again, on the tables tab, with the order listed.
    VentanaPrincipal* v = s.v();
    QCOMPARE(v->ControlPedido()->currentIndex(), 1);
    for (int p : {1, 2, 3})
        QVERIFY(v->ControlPedido()->isTabEnabled(p));
    QCOMPARE(s.t()->grdPedidoTlf->filas(), 1);
    QVERIFY(s.t()->lblTotalEurosTlf->text().isEmpty());
    QCOMPARE(v->teclas()->defecto(), v->pestanaGestion()->cmdNuevo);
    QCOMPARE(v->teclas()->cancelar(), v->pestanaGestion()->cmdEntrarMesa);
    QVERIFY(v->pestanaGestion()->cmdSalir->isEnabled());
    QCOMPARE(s.t()->grdPedidosCursados->filas(), 2);
    QVERIFY(s.e.dialogos().fallos().isEmpty());
}

void TestImprimirPedido::falloDeImpresionConservaElPedido() {
    Puesto s;
    SuperficieGrabadora impresoras;
    QVERIFY(s.iniciar());
    s.tomarPedido();
    impresoras.fallar();
    s.imprimir();
    const QStringList mensajes = s.e.dialogos().mensajes();
    QVERIFY(mensajes.contains(QStringLiteral("Error durante la impresión de la cocina\n") +
                              descripcionError(err::ErrorImpresora)));
    QVERIFY(mensajes.last().endsWith(QStringLiteral("Código de rutina: 53")));
    QCOMPARE(s.pedidos(), 1);
    QCOMPARE(s.lineas(), 2);
    QCOMPARE(s.v()->ControlPedido()->currentIndex(), 0);
    QCOMPARE(s.t()->grdPedidoTlf->filas(), 3);
    QVERIFY(impresoras.trabajos().isEmpty());
    // The retry prints both documents and stores nothing twice.
    impresoras.fallar(false);
    s.t()->cmdImprimirPedido->click();
    QCOMPARE(s.pedidos(), 1);
    QCOMPARE(s.lineas(), 2);
    QCOMPARE(impresoras.trabajos().size(), 2);
    QCOMPARE(impresoras.trabajos()[1].documento, QStringLiteral("Factura"));
    QVERIFY(prueba::buscarTexto(impresoras.trabajos()[1], QStringLiteral("912345678")));
    QVERIFY(prueba::buscarTexto(impresoras.trabajos()[1],
                                QStringLiteral("Total Bruto .......  18,20")));
    QCOMPARE(s.v()->ControlPedido()->currentIndex(), 1);
}

void TestImprimirPedido::mesaCeroNoImprime() {
    Puesto s;
    SuperficieGrabadora impresoras;
    QVERIFY(s.iniciar());
    s.tomarPedido();
    s.v()->globales().MesaEnCurso.NumMesa = 0;
    s.imprimir();
    QCOMPARE(s.pedidos(), 1);
    QVERIFY(impresoras.trabajos().isEmpty());
    QCOMPARE(s.v()->ControlPedido()->currentIndex(), 0);
    QCOMPARE(s.t()->grdPedidoTlf->filas(), 3);
}

void TestImprimirPedido::rejillaDePlatos() {
    Puesto s;
    QVERIFY(s.iniciar());
    QTest::keyClick(s.t()->txtIDPlatoTlf, Qt::Key_P, Qt::ControlModifier);
    QString titulo;
    s.e.dialogos().alAbrir(QStringLiteral("frmDataGrid"), [&](QDialog& d) {
        auto& rejilla = static_cast<FrmDataGrid&>(d);
        titulo = rejilla.windowTitle();
        s.e.dialogos().escribir(QStringLiteral("[Nombre]"));
        rejilla.cmdSort->click();
        if (rejilla.grdDataGrid->texto(1, 3) != QStringLiteral("Agua mineral 1,5 l"))
            return QDialog::Rejected;
        s.e.dialogos().escribir(QStringLiteral("[IDSeccion] = 'PIZ'"));
        rejilla.cmdFilter->click();
        if (rejilla.cuentaRegistros() != 5)
            return QDialog::Rejected;
        for (int fila = 1; fila < rejilla.grdDataGrid->filas(); ++fila) {
            if (rejilla.grdDataGrid->texto(fila, 1) == QStringLiteral("21"))
                rejilla.grdDataGrid->seleccionarFila(fila);
        }
        rejilla.cmdClose->click();
        return QDialog::Accepted;
    });
    QTest::keyClick(s.t()->txtIDPlatoTlf, Qt::Key_Return);
    QCOMPARE(titulo, s.v()->windowTitle() + QStringLiteral(" Grid"));
    QVERIFY(s.e.dialogos().mensajes().isEmpty());
    QCOMPARE(s.t()->txtIDPlatoTlf->text(), QStringLiteral("21"));
    QCOMPARE(s.t()->txtPVPTlf->text(), QStringLiteral("10.5"));
    QCOMPARE(QApplication::focusWidget(), s.t()->txtCantidadTlf);
    // Closed without a dish chosen: back to the number box, nothing else.
    s.t()->txtIDPlatoTlf->clear();
    s.e.dialogos().alAbrir(QStringLiteral("frmDataGrid"), [](QDialog& d) {
        QTest::keyClick(&d, Qt::Key_Escape); // closed without choosing
        return d.result();
    });
    s.t()->cmdBuscarPlatoTlf->click();
    QCOMPARE(s.t()->txtIDPlatoTlf->text(), QString());
    QCOMPARE(QApplication::focusWidget(), s.t()->txtIDPlatoTlf);
    QVERIFY(s.e.dialogos().fallos().isEmpty());
}

void TestImprimirPedido::ctrlPNoBorraElPedidoEnCurso() {
    Puesto s;
    QVERIFY(s.iniciar());
    QTest::keyClick(s.t()->txtIDPlatoTlf, Qt::Key_P, Qt::ControlModifier);
    s.plato(QStringLiteral("20"), QStringLiteral("2"));
    QCOMPARE(s.t()->grdPedidoTlf->filas(), 2);
    QTest::keyClick(s.t()->txtIDPlatoTlf, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(s.t()->grdPedidoTlf->filas(), 2);
    QCOMPARE(s.t()->lblTotalEurosTlf->text(), QStringLiteral("16"));
}

QTEST_MAIN(TestImprimirPedido)
#include "test_imprimir_pedido.moc"
