/*
 * Prints a bill, a kitchen order and a day close through real CUPS queues and inspects what comes
 * out. configurar points the settings at one queue and paper, small builders supply fixed data,
 * and the data tables carry the print call as a lambda beside the texts its output must hold.
 * Tests that expect output count the queue's jobs first, print, wait for the count to grow and
 * read the newest files, since the results of earlier rows are still listed. The tests of queues
 * that cannot print, are missing or have no server check the error text instead.
 */
#include "nucleo/cash/informecierre.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/fechas.h"
#include "nucleo/printing/ayudas.h"
#include "nucleo/printing/cocina.h"
#include "nucleo/printing/colascups.h"
#include "nucleo/printing/factura.h"
#include "nucleo/printing/impresoras.h"
#include "nucleo/printing/superficie.h"
#include "support/cupslocal.h"
#include "support/entorno.h"

#include <QFile>
#include <QRegularExpression>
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

// Call it after the test's Entorno is built, as the settings are saved under that one. Kitchen and
// bill share the queue, and bill, kitchen and close share the paper.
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

// The amounts can be checked by hand: 2 x 24 = 48 and 3 x 2.5 = 7.5 give 55.5, and a discount of
// 10 per cent leaves 49.95, the "49,95" the rows look for. Subtotals and total are written out
// here, so a changed quantity or price needs them changed too. The first name is long for a 58 mm
// roll, where words must not overlap either.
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
    // The first row holds the column titles; the payments start at the second.
    i.formasPago = {{QStringLiteral("FormaPago"), QStringLiteral("Importe")},
                    {QStringLiteral("Tarjeta"), QStringLiteral("48")}};
    i.totales =
        TextosCierre{QStringLiteral("4,36"), QStringLiteral("48"),    QStringLiteral("148"),
                     QStringLiteral("0"),    QStringLiteral("0"),     QStringLiteral("2"),
                     QStringLiteral("0,00"), QStringLiteral("43,64"), QStringLiteral("100,00")};
    return i;
}

// A day close as the window hands it to the report: the grid's texts.
InformeCierre informeDelDia() {
    // The plates add up to 48 + 18.5 + 44.25 + 30 + 5 = 145.75, the same as the payments, 97.75 +
    // 48. Cash is 97.75 + 100 - 66.5 = 131.25. A changed amount has to be carried through all of
    // these.
    InformeCierre i;
    i.platos = {{QStringLiteral("Arroces"), QStringLiteral("Paella valenciana"),
                 QStringLiteral("2"), QStringLiteral("48")},
                {QStringLiteral("Arroces"), QStringLiteral("Arroz negro"), QStringLiteral("1"),
                 QStringLiteral("18.5")},
                {QStringLiteral("Arroces"), QStringLiteral("Fideuá de marisco"),
                 QStringLiteral("3"), QStringLiteral("44.25")},
                {QStringLiteral("Bebidas"), QStringLiteral("Caña"), QStringLiteral("12"),
                 QStringLiteral("30")},
                {QStringLiteral("Bebidas"), QStringLiteral("Agua mineral grande"),
                 QStringLiteral("2"), QStringLiteral("5")}};
    i.formasPago = {{QStringLiteral("FormaPago"), QStringLiteral("Importe")},
                    {QStringLiteral("Efectivo"), QStringLiteral("97,75")},
                    {QStringLiteral("Tarjeta"), QStringLiteral("48")}};
    // Dots and commas are mixed on purpose of the check: "-66.5" has to print as "-66,50" and
    // "100" as "100,00". The last text names the tax in "Total IGIC: 13,25".
    i.totales =
        TextosCierre{QStringLiteral("13,25"), QStringLiteral("145,75"), QStringLiteral("179,25"),
                     QStringLiteral("-66.5"), QStringLiteral("100"),    QStringLiteral("10"),
                     QStringLiteral("0,00"),  QStringLiteral("132,50"), QStringLiteral("131,25"),
                     QStringLiteral("IGIC")};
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
    void a4EnLasColas_data();
    void a4EnLasColas();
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

// Three documents on two roll widths make six rows, such as "tique 80 mm". The lambdas are stored
// here and run later in the test, once configurar has set queue and paper. Bill and kitchen are
// given no printer and depend on those settings, while the close is passed the queue's name.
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
    // Taken before printing: the new job is recognised by the list growing by one.
    const qsizetype antes = prueba::trabajosDe(kPdf).size();
    QVERIFY(imprimir());
    QVERIFY(e.dialogos().mostrados().isEmpty());
    QVERIFY(prueba::esperarTrabajos(kPdf, int(antes) + 1));
    const QString pdf = prueba::trabajosDe(kPdf).last();
    QCOMPARE(prueba::paginasPdf(pdf), 1);
    const QSizeF pagina = prueba::paginaPdfMm(pdf);
    // Tight enough to notice a width cut to whole points: 80 mm is 226.77 points, and 226 points
    // are 79.73 mm, 0.27 mm short.
    QVERIFY2(std::abs(pagina.width() - papel.toDouble()) < 0.1, qPrintable(pdf));
    // The upper limit rules out a ticket printed on an A4 sheet, 297 mm high.
    QVERIFY2(pagina.height() > 30 && pagina.height() < 250,
             qPrintable(QString::number(pagina.height())));
    // Without words the overlap list below would be empty too, and its check would prove nothing.
    QVERIFY(prueba::palabrasPdf(pdf).size() > 5);
    const QStringList encima = prueba::palabrasEncima(pdf);
    QVERIFY2(encima.isEmpty(), qPrintable(encima.join(u'\n')));
    const QString texto = prueba::textoPdf(pdf);
    for (const QString& esperado : textos)
        QVERIFY2(texto.contains(esperado), qPrintable(esperado + QStringLiteral("\n") + texto));
}

// Two queues by four documents make eight rows. The expected word and its X belong to the layout
// and are the same for both queues; the test adds the margin, where 14 points are 4.94 mm.
void TestCups::a4EnLasColas_data() {
    QTest::addColumn<QString>("cola");
    QTest::addColumn<double>("margen"); // what the queue's sheet cannot print, points
    QTest::addColumn<Imprimir>("imprimir");
    QTest::addColumn<QStringList>("textos");
    // The invoice's 4 mm lines and the kitchen's dashes 3 mm under its line
    // keep their places: their inks never meet (test_solapes), though the
    // boxes pdftotext gives a 10 or 12 point line do.
    QTest::addColumn<bool>("cajasAparte");
    // A word and its X on the layout, mm: the page is neither moved nor scaled.
    QTest::addColumn<QString>("palabra");
    QTest::addColumn<double>("x");
    const QString margenes = QString::fromLatin1(prueba::kColaMargenes);
    // The lambdas of the two closes copy cola, because they run after this loop has ended and a
    // reference to the pair would be dangling by then.
    for (const auto& [cola, margen] : {std::pair{kPdf, 0.0}, {margenes, 14.0}}) {
        // Each layout has texts at X 0.
        const std::tuple<const char*, Imprimir, QStringList, bool, const char*, double>
            documentos[] = {
                {"factura",
                 [] {
                     quint8 descuento = 10;
                     return ImprimeFactura(mesa(), descuento);
                 },
                 {"Numero de Factura: 41", "48,00", "7,50", "55,50", "49,95"},
                 false,
                 "Cant.",
                 40},
                {"cocina",
                 [] { return ImprimeCocina(QString(), cocina()); },
                 {"Mesa num.: 3", "Paella valenciana", "104"},
                 false,
                 "(104", // the code as stored, padded
                 15},
                {"cierre",
                 [cola] { return ImprimeCierre(informeDelDia(), cola); },
                 {"VENTAS DEL DIA", "Arroz negro", "18,50", "44,25", "Total IGIC: 13,25",
                  "Total Pagos: -66,50", "Total Otros Cobros: 100,00", "Efectivo en Caja: 131,25"},
                 true,
                 "Vendidas",
                 35},
                {"cierre genérico",
                 [cola] { return ImprimeCierreGenerico(informeDelDia(), cola); },
                 {"VENTAS DEL DIA", "Arroz negro", "18,50", "Total IGIC: 13,25",
                  "Total Pagos: -66,50", "Efectivo en Caja: 131,25"},
                 true,
                 "Vendidas",
                 60},
            };
        for (const auto& [nombre, imprimir, textos, cajasAparte, palabra, x] : documentos)
            QTest::addRow("%s en %s", nombre, qPrintable(cola))
                << cola << margen << imprimir << textos << cajasAparte << QString::fromUtf8(palabra)
                << x;
    }
}

// A page through a queue comes out as the layout drew it: on the queue's A4
// sheet, from the corner of the area it can print, nothing outside it,
// nothing over anything else, every amount with two decimals and a comma.
void TestCups::a4EnLasColas() {
    QFETCH(QString, cola);
    QFETCH(double, margen);
    QFETCH(Imprimir, imprimir);
    QFETCH(QStringList, textos);
    QFETCH(bool, cajasAparte);
    QFETCH(QString, palabra);
    QFETCH(double, x);
    Entorno e(Entorno::Base::Ninguna);
    configurar(cola, QStringLiteral("A4"));
    const qsizetype antes = prueba::trabajosDe(cola).size();
    QVERIFY(imprimir());
    QVERIFY(e.dialogos().mostrados().isEmpty());
    QVERIFY(prueba::esperarTrabajos(cola, int(antes) + 1));
    const QString pdf = prueba::trabajosDe(cola).last();
    QCOMPARE(prueba::paginasPdf(pdf), 1);
    const QSizeF pagina = prueba::paginaPdfMm(pdf);
    QVERIFY2(std::abs(pagina.width() - 210) < 0.5 && std::abs(pagina.height() - 297) < 0.5,
             qPrintable(QStringLiteral("%1 x %2").arg(pagina.width()).arg(pagina.height())));
    constexpr double kPuntosPorMm = 72 / 25.4;
    // In points: with a margin of 14, a sheet 595.28 points wide can be printed from 14 to 581.28.
    // The second adjustment allows half a point more on each side.
    const QRectF imprimible = QRectF(QPointF(0, 0), pagina * kPuntosPorMm)
                                  .adjusted(margen, margen, -margen, -margen)
                                  .adjusted(-0.5, -0.5, 0.5, 0.5);
    const QList<prueba::PalabraPdf> palabras = prueba::palabrasPdf(pdf);
    QVERIFY(palabras.size() > 5);
    double izquierda = 1e9;
    // Catches a word that is wholly a number with a decimal point: "18.5" and "-66.5" match,
    // "18,50" does not.
    static const QRegularExpression conPunto(QStringLiteral("^-?\\d+\\.\\d+$"));
    for (const prueba::PalabraPdf& p : palabras) {
        QVERIFY2(imprimible.contains(p.caja),
                 qPrintable(p.texto + QStringLiteral(" fuera: %1,%2 %3x%4")
                                          .arg(p.caja.x())
                                          .arg(p.caja.y())
                                          .arg(p.caja.width())
                                          .arg(p.caja.height())));
        QVERIFY2(!conPunto.match(p.texto).hasMatch(), qPrintable(p.texto));
        izquierda = std::min(izquierda, p.caja.left());
    }
    // The layout's X 0 is the printable area's left edge, and a millimetre
    // of the layout one of the paper.
    QVERIFY2(std::abs(izquierda - margen) < 1.5, qPrintable(QString::number(izquierda)));
    // The word must match whole, and the first match in the list counts.
    const auto donde =
        std::find_if(palabras.begin(), palabras.end(),
                     [&](const prueba::PalabraPdf& p) { return p.texto == palabra; });
    QVERIFY2(donde != palabras.end(), qPrintable(palabra));
    // For "Cant." at 40 mm the place is 40 x 72 / 25.4 = 113.4 points, or 127.4 with the margin of
    // 14. A page shrunk to fit between those margins would put it near 122, well beyond the one
    // point allowed.
    QVERIFY2(std::abs(donde->caja.left() - (margen + x * kPuntosPorMm)) < 1,
             qPrintable(QString::number(donde->caja.left())));
    if (cajasAparte) {
        const QStringList encima = prueba::palabrasEncima(pdf);
        QVERIFY2(encima.isEmpty(), qPrintable(encima.join(u'\n')));
    }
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
    // AbreCajon takes no printer, so the queue has to be selected before it.
    SeleccionaImpresora(kCrudo);
    AbreCajon();
    QVERIFY(e.dialogos().mostrados().isEmpty());
    // Ticket, cut and drawer pulse arrive as three jobs in the order they were sent; the exact
    // count below also rules out a repeated one.
    QVERIFY(prueba::esperarTrabajos(kCrudo, int(antes) + 3));
    const QStringList trabajos = prueba::trabajosDe(kCrudo).mid(antes);
    QCOMPARE(trabajos.size(), 3);
    const auto bytes = [](const QString& ruta) {
        QFile fichero(ruta);
        return fichero.open(QIODevice::ReadOnly) ? fichero.readAll() : QByteArray();
    };
    QVERIFY(bytes(trabajos[0]).startsWith("%PDF-"));
    // The length is given because the bytes include a zero: taken as a plain C string, the cut
    // would end after three bytes and the pulse after two.
    QCOMPARE(bytes(trabajos[1]), QByteArray("\x1d\x56\x42\x00", 4));
    QCOMPARE(bytes(trabajos[2]), QByteArray("\x1b\x70\x00\x19\xfa", 5));
}

// The two queues fail differently. A stopped CUPS queue still takes jobs and holds them, so
// sending alone would look like success; a queue that rejects jobs refuses them at creation.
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
    // Leaves one line waiting in the file. With destino.lineas reset below, the list that cocina()
    // fills no longer supplies the lines.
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
    // These checks show that the server answers and lists its queues, so the error below is about
    // the missing queue and not the connection.
    QVERIFY(!colas.nombres().contains(trabajo.impresora));
    QVERIFY(colas.nombres().contains(kPdf));
    QCOMPARE(colas.predeterminada(), kPdf);
    try {
        colas.imprimir(trabajo);
        // Reached if imprimir returns normally; the test passes through the catch.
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
    // CUPS takes a name starting with a slash as the path of a local socket, and nothing listens
    // on this one. The setting lasts beyond this call and has to be undone.
    cupsSetServer(sinCups.toUtf8().constData());
    ColasCups colas;
    const QStringList nombres = colas.nombres();
    // Stays empty if nothing is thrown, which the last check rejects.
    QString fallo;
    try {
        TrabajoImpreso trabajo;
        trabajo.impresora = kPdf;
        colas.imprimir(trabajo);
    } catch (const ErrorPlatora& error) {
        fallo = error.descripcion();
    }
    // Put back before the checks, because a failing QVERIFY returns at once and would leave later
    // CUPS calls pointed at the dead socket. That is why the list and the error text are kept in
    // variables first.
    cupsSetServer(nullptr);
    QVERIFY(nombres.isEmpty());
    QVERIFY2(
        fallo.contains(QStringLiteral("no hay conexión con el servidor de impresión ") + sinCups),
        qPrintable(fallo));
}

QTEST_MAIN(TestCups)
#include "test_cups.moc"
