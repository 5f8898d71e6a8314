#include "nucleo/comun/carpeta.h"
#include "nucleo/comun/errores.h"
#include "nucleo/printing/codigoqr.h"
#include "nucleo/printing/factura.h"
#include "nucleo/printing/impresoras.h"
#include "nucleo/printing/superficie.h"
#include "support/entorno.h"
#include "support/lectorqr.h"
#include "support/superficiegrabadora.h"

#include <QDir>
#include <QtTest>

using namespace platora;
using platora::prueba::Entorno;
using platora::prueba::SuperficieGrabadora;

namespace {

// Characters a query value must carry percent-encoded, as the caller sends them.
const QString kUrl = QStringLiteral(
    "https://cotejo.example/qr/ValidarQR?nif=B12345678&numserie=T%2F1%20A&fecha=28-12-2026&"
    "importe=1234.50");

// The error correction level written in the symbol's format information
// (ISO/IEC 18004 7.9): 15 bits beside the top-left finder, masked with
// 101010000010010; the two highest give the level (M is 00).
int nivelCorreccion(const CodigoQR& qr) {
    int formato = 0;
    for (int i = 0; i < 15; ++i) {
        int fila = 8, columna = 8;
        if (i < 6)
            fila = i;
        else if (i < 8)
            fila = i + 1;
        else if (i == 8)
            columna = 7;
        else
            columna = 14 - i;
        if (qr.oscuro(fila, columna))
            formato |= 1 << i;
    }
    return ((formato ^ 0x5412) >> 13) & 3;
}

} // namespace

class TestCodigoQR : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void codifica();
    void dibujaDentroDeSuCuadrado();
    void textoQueNoCabe();
    void seLeeDeLaPaginaImpresa_data();
    void seLeeDeLaPaginaImpresa();
};

void TestCodigoQR::codifica() {
    const CodigoQR qr = codificarQR(kUrl);
    QVERIFY(qr.version >= 1 && qr.version <= 40);
    QCOMPARE(qr.ancho, 17 + 4 * qr.version);
    QCOMPARE(qr.modulos.size(), qsizetype(qr.ancho) * qr.ancho);
    QCOMPARE(nivelCorreccion(qr), 0);
    // The smallest symbol that holds it: 101 bytes need version 6 at level M
    // (5 at L, 8 at Q).
    QCOMPARE(kUrl.toUtf8().size(), 101);
    QCOMPARE(qr.version, 6);
    // The finder patterns' dark rings at three corners.
    for (int i = 0; i < 7; ++i) {
        QVERIFY(qr.oscuro(0, i) && qr.oscuro(i, 0) && qr.oscuro(6, i) && qr.oscuro(i, 6));
        QVERIFY(qr.oscuro(0, qr.ancho - 1 - i) && qr.oscuro(qr.ancho - 1 - i, 0));
    }
    QVERIFY(!qr.oscuro(1, 1) && qr.oscuro(3, 3));
}

void TestCodigoQR::dibujaDentroDeSuCuadrado() {
    Entorno e(Entorno::Base::Ninguna);
    SuperficieGrabadora grabadora;
    SeleccionaImpresora(QStringLiteral("PDF"));
    const CodigoQR qr = codificarQR(kUrl);
    SuperficieImpresion hoja(QStringLiteral("Prueba"));
    hoja.irA(1, 2);
    dibujarQR(hoja, qr, 5, 10, 35);
    // Drawing moves nothing.
    QCOMPARE(hoja.x(), 1.0);
    QCOMPARE(hoja.y(), 2.0);
    hoja.finDocumento();
    const TrabajoImpreso& t = grabadora.ultimo();
    QVERIFY(t.textos.isEmpty());
    const double modulo = 35.0 / qr.ancho;
    const QRectF cuadrado(5, 10, 35, 35);
    QRectF caja;
    double area = 0;
    for (const RellenoImpreso& r : t.rellenos) {
        QCOMPARE(r.pagina, 1);
        QVERIFY2(cuadrado.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(r.mm),
                 qPrintable(prueba::volcado(t)));
        QVERIFY(qAbs(r.mm.height() - modulo) < 1e-9);
        caja |= r.mm;
        area += r.mm.width() * r.mm.height();
    }
    QVERIFY(qAbs(caja.width() - 35) < 1e-9 && qAbs(caja.height() - 35) < 1e-9);
    // Every dark module is covered once, and a row's run is one box.
    const qsizetype oscuros = qr.modulos.count(true);
    QVERIFY(qAbs(area - oscuros * modulo * modulo) < 1e-6);
    int tramos = 0;
    for (int fila = 0; fila < qr.ancho; ++fila)
        for (int columna = 0; columna < qr.ancho; ++columna)
            if (qr.oscuro(fila, columna) && (columna == 0 || !qr.oscuro(fila, columna - 1)))
                ++tramos;
    QCOMPARE(t.rellenos.size(), tramos);
    QVERIFY(tramos < oscuros);
}

void TestCodigoQR::textoQueNoCabe() {
    for (const QString& texto : {QString(), QString(3000, u'a')}) {
        try {
            codificarQR(texto);
            QFAIL("se codificó un texto imposible");
        } catch (const ErrorPlatora& error) {
            QCOMPARE(error.numero(), err::ArgumentoNoValido);
            QVERIFY2(error.descripcion().startsWith(
                         QStringLiteral("No se puede generar el código QR: ")),
                     qPrintable(error.descripcion()));
        }
    }
}

void TestCodigoQR::seLeeDeLaPaginaImpresa_data() {
    QTest::addColumn<bool>("generica");
    QTest::newRow("con estilo") << false;
    QTest::newRow("genérica") << true;
}

// The ticket as it reaches paper: printed to the "PDF" printer through the
// machine's printing, the page rendered at 300 dpi and read by a QR reader.
void TestCodigoQR::seLeeDeLaPaginaImpresa() {
    QFETCH(bool, generica);
    Entorno e;
    prueba::configurarFacturaPdf(QStringLiteral("0"));
    DatosFactura d;
    d.numeroFactura = 7;
    d.telefonoCasa = QStringLiteral("111111111");
    d.total = 1234.5;
    d.lineas = {{.nombre = QStringLiteral("Menú del día"), .cantidad = 1, .subTotal = 1234.5}};
    d.numeroMesa = QStringLiteral("5");
    d.comensales = QStringLiteral("2");
    TicketLegal legal;
    legal.nombreEmisor = QStringLiteral("Casa Pepe S.L.");
    legal.nifEmisor = QStringLiteral("B12345678");
    legal.numSerieFactura = QStringLiteral("T/1 A");
    legal.fechaExpedicion = QStringLiteral("28-12-2026");
    legal.horaExpedicion = QStringLiteral("13:45:10");
    legal.impuesto = QStringLiteral("IVA");
    legal.tipoImpositivo = 10;
    legal.baseImponible = QStringLiteral("1122.27");
    legal.cuota = QStringLiteral("112.23");
    legal.importeTotal = QStringLiteral("1234.50");
    legal.urlQR = kUrl;
    d.legal = legal;
    quint8 descuento = 0;
    QVERIFY(generica ? ImprimeFacturaGenerica(d, descuento) : ImprimeFactura(d, descuento));

    const QDir carpeta(unirRuta(e.carpeta(), QStringLiteral("Impresiones")));
    const QStringList pdfs = carpeta.entryList({QStringLiteral("*.pdf")}, QDir::Files);
    QCOMPARE(pdfs.size(), 1);
    QString error;
    const QString leido = prueba::leerQRDePdf(carpeta.filePath(pdfs.first()), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // One code on the page, read back to the exact address.
    QCOMPARE(leido, kUrl);
}

QTEST_MAIN(TestCodigoQR)
#include "test_codigoqr.moc"
