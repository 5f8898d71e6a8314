#include "cash/informecierre.h"
#include "comun/ajustes.h"
#include "comun/fechas.h"
#include "printing/ayudas.h"
#include "printing/cocina.h"
#include "printing/colascups.h"
#include "printing/factura.h"
#include "printing/impresoras.h"
#include "printing/superficie.h"
#include "support/cupslocal.h"
#include "support/entorno.h"

#include <QFile>
#include <QtTest>
#include <cups/cups.h>

using namespace platora;
using platora::prueba::Entorno;

// Receipts printed for real, through the private CUPS server of the tests
// (scripts/cups-local.sh): the PDF queue's output read back, the exact bytes
// a raw queue received, and queues that cannot print.

namespace {

const QString kPdf = QString::fromLatin1(prueba::kColaPdf);
const QString kCrudo = QString::fromLatin1(prueba::kColaCruda);

void configurar(const QString& impresora, const QString& papel) {
    prueba::configurarFacturaPdf(
        QStringLiteral("0"), QStringLiteral("10"),
        {{"ImpresoraCocina", impresora},
         {"ImpresoraFactura", impresora},
         {"PapelFactura", papel},
         {"PapelCocina", papel},
         {"PapelInforme", papel},
         // The PDF queue has no knife.
         {"CortePapel", impresora == kPdf ? QStringLiteral("0") : QStringLiteral("1")},
         {"FuenteTitulo", QStringLiteral("DejaVu Sans")},
         {"NombreDivisa", QStringLiteral("euros")}});
    ajustes::guardar(QStringLiteral("Empresa"), QStringLiteral("NombreComercial"),
                     QStringLiteral("Casa Pepe"));
}

DatosFactura mesa() {
    DatosFactura d;
    d.numeroFactura = 41;
    d.telefonoCasa = QStringLiteral("111111111");
    d.numeroMesa = QStringLiteral("3");
    d.comensales = QStringLiteral("2");
    d.lineas = {{.nombre = QStringLiteral("Paella valenciana de marisco con bogavante fresco"),
                 .cantidad = 2,
                 .precio = 24,
                 .subTotal = 48},
                {.nombre = QStringLiteral("Caña"), .cantidad = 3, .precio = 2.5, .subTotal = 7.5}};
    d.total = 55.5;
    return d;
}

DestinoCocina cocina() {
    DestinoCocina d;
    d.mesa = true;
    d.numMesa = 3;
    d.idPedido = 41;
    d.lineas = QList<LineaCocina>{
        {QStringLiteral("104"), QStringLiteral("Paella valenciana"), QStringLiteral("2")}};
    return d;
}

InformeCierre informe() {
    InformeCierre i;
    i.platos = {{QStringLiteral("Arroces"), QStringLiteral("Paella valenciana"),
                 QStringLiteral("2"), QStringLiteral("48")}};
    i.formasPago = {{QStringLiteral("FormaPago"), QStringLiteral("Importe")},
                    {QStringLiteral("Tarjeta"), QStringLiteral("48")}};
    i.totales =
        TextosCierre{QStringLiteral("4,36"), QStringLiteral("48"),    QStringLiteral("148"),
                     QStringLiteral("0"),    QStringLiteral("0"),     QStringLiteral("2"),
                     QStringLiteral("0,00"), QStringLiteral("43,64"), QStringLiteral("100,00")};
    return i;
}

using Imprimir = std::function<bool()>;

} // namespace

Q_DECLARE_METATYPE(Imprimir)

class TestCups : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { ponerSistemaImpresion(nullptr); }
    void rolloEnLaColaPdf_data();
    void rolloEnLaColaPdf();
    void corteYCajonEnCrudo();
    void colaQueNoImprime_data();
    void colaQueNoImprime();
    void colaQueNoExiste();
    void sinServidor();
};

void TestCups::init() {
    SALTAR_SIN_CUPS();
    // The machine's printers: the real print layer, not the recorder.
    ponerSistemaImpresion(nullptr);
}

void TestCups::rolloEnLaColaPdf_data() {
    QTest::addColumn<QString>("papel");
    QTest::addColumn<Imprimir>("imprimir");
    QTest::addColumn<QStringList>("textos");
    const std::tuple<const char*, Imprimir, QStringList> documentos[] = {
        {"tique",
         [] {
             quint8 descuento = 10;
             return ImprimeFactura(mesa(), descuento);
         },
         {"Número de Factura: 41", "48,00", "7,50", "TOTAL euros", "49,95"}},
        {"cocina",
         [] { return ImprimeCocina(QString(), cocina()); },
         {"Mesa num.: 3", "Paella valenciana", "(104)"}},
        {"cierre",
         [] { return ImprimeCierre(informe(), kPdf); },
         {"Total Caja:", "148,00", "Tarjeta", "48,00"}},
    };
    for (const char* papel : {"80", "58"})
        for (const auto& [nombre, imprimir, textos] : documentos)
            QTest::addRow("%s %s mm", nombre, papel)
                << QString::fromLatin1(papel) << imprimir << textos;
}

// What came out of the queue: one page the roll's width, no longer than its
// content, no word over another, with the document's texts and amounts.
void TestCups::rolloEnLaColaPdf() {
    QFETCH(QString, papel);
    QFETCH(Imprimir, imprimir);
    QFETCH(QStringList, textos);
    Entorno e(Entorno::Base::Ninguna);
    configurar(kPdf, papel);
    const qsizetype antes = prueba::trabajosDe(kPdf).size();
    QVERIFY(imprimir());
    QVERIFY(e.dialogos().mostrados().isEmpty());
    QVERIFY(prueba::esperarTrabajos(kPdf, int(antes) + 1));
    const QString pdf = prueba::trabajosDe(kPdf).last();
    QCOMPARE(prueba::paginasPdf(pdf), 1);
    const QSizeF pagina = prueba::paginaPdfMm(pdf);
    QVERIFY2(std::abs(pagina.width() - papel.toDouble()) < 0.1, qPrintable(pdf));
    QVERIFY2(pagina.height() > 30 && pagina.height() < 250,
             qPrintable(QString::number(pagina.height())));
    QVERIFY(prueba::palabrasPdf(pdf).size() > 5);
    const QStringList encima = prueba::palabrasEncima(pdf);
    QVERIFY2(encima.isEmpty(), qPrintable(encima.join(u'\n')));
    const QString texto = prueba::textoPdf(pdf);
    for (const QString& esperado : textos)
        QVERIFY2(texto.contains(esperado), qPrintable(esperado + QStringLiteral("\n") + texto));
}

// The raw queue gets the ticket, then exactly the cut; the drawer exactly its pulse.
void TestCups::corteYCajonEnCrudo() {
    Entorno e(Entorno::Base::Ninguna);
    configurar(kCrudo, QStringLiteral("80"));
    const qsizetype antes = prueba::trabajosDe(kCrudo).size();
    quint8 descuento = 0;
    QVERIFY(ImprimeFactura(mesa(), descuento));
    SeleccionaImpresora(kCrudo);
    AbreCajon();
    QVERIFY(e.dialogos().mostrados().isEmpty());
    QVERIFY(prueba::esperarTrabajos(kCrudo, int(antes) + 3));
    const QStringList trabajos = prueba::trabajosDe(kCrudo).mid(antes);
    QCOMPARE(trabajos.size(), 3);
    const auto bytes = [](const QString& ruta) {
        QFile fichero(ruta);
        return fichero.open(QIODevice::ReadOnly) ? fichero.readAll() : QByteArray();
    };
    QVERIFY(bytes(trabajos[0]).startsWith("%PDF-"));
    QCOMPARE(bytes(trabajos[1]), QByteArray("\x1d\x56\x42\x00", 4));
    QCOMPARE(bytes(trabajos[2]), QByteArray("\x1b\x70\x00\x19\xfa", 5));
}

void TestCups::colaQueNoImprime_data() {
    QTest::addColumn<QString>("cola");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("detenida") << "Platora-Parada"
                              << "la impresora Platora-Parada está detenida";
    QTest::newRow("rechaza trabajos") << "Platora-Rechaza"
                                      << "la impresora Platora-Rechaza no acepta trabajos";
}

// A queue that cannot print gives the kitchen's printing error at once, no
// job waits in it, and the pending lines stay for the next try.
void TestCups::colaQueNoImprime() {
    QFETCH(QString, cola);
    QFETCH(QString, motivo);
    Entorno e(Entorno::Base::Ninguna);
    configurar(cola, QStringLiteral("80"));
    const QString pendientes = e.carpeta() + QStringLiteral("/cocina.imp");
    GuardarLineaCocina(pendientes,
                       {QStringLiteral("7"), QStringLiteral("Flan"), QStringLiteral("1")});
    DestinoCocina destino = cocina();
    destino.lineas.reset();
    QVERIFY(!ImprimeCocina(pendientes, destino));
    const auto mostrados = e.dialogos().mostrados();
    QVERIFY(!mostrados.isEmpty());
    QCOMPARE(mostrados.first().titulo, QStringLiteral("Advertencia"));
    QVERIFY2(mostrados.first().texto.startsWith(
                 QStringLiteral("Error durante la impresión de la cocina\n")),
             qPrintable(mostrados.first().texto));
    QVERIFY2(mostrados.first().texto.contains(motivo), qPrintable(mostrados.first().texto));
    QVERIFY(QFile::exists(pendientes));
    QCOMPARE(prueba::trabajosActivos(cola), 0);
}

// A queue removed since it was chosen is an error too, named.
void TestCups::colaQueNoExiste() {
    Entorno e(Entorno::Base::Ninguna);
    TrabajoImpreso trabajo;
    trabajo.documento = QStringLiteral("Factura");
    trabajo.impresora = QStringLiteral("Platora-Retirada");
    ColasCups colas;
    QVERIFY(!colas.nombres().contains(trabajo.impresora));
    QVERIFY(colas.nombres().contains(kPdf));
    QCOMPARE(colas.predeterminada(), kPdf);
    try {
        colas.imprimir(trabajo);
        QFAIL("imprimió en una cola que no existe");
    } catch (const ErrorPlatora& error) {
        QVERIFY2(
            error.descripcion().contains(QStringLiteral("la impresora Platora-Retirada no existe")),
            qPrintable(error.descripcion()));
    }
}

// A print server that does not answer is an error naming it, not a wait,
// and an empty list of printers.
void TestCups::sinServidor() {
    Entorno e(Entorno::Base::Ninguna);
    const QString sinCups = e.carpeta() + QStringLiteral("/sin-cups.sock");
    cupsSetServer(sinCups.toUtf8().constData());
    ColasCups colas;
    const QStringList nombres = colas.nombres();
    QString fallo;
    try {
        TrabajoImpreso trabajo;
        trabajo.impresora = kPdf;
        colas.imprimir(trabajo);
    } catch (const ErrorPlatora& error) {
        fallo = error.descripcion();
    }
    cupsSetServer(nullptr);
    QVERIFY(nombres.isEmpty());
    QVERIFY2(
        fallo.contains(QStringLiteral("no hay conexión con el servidor de impresión ") + sinCups),
        qPrintable(fallo));
}

QTEST_MAIN(TestCups)
#include "test_cups.moc"
