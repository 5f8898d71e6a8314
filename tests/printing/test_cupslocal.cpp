// The throw-away print server the printing tests use (scripts/cups-local.sh):
// its queues, and that what is sent to them arrives as a printer gets it.
#include "support/cupslocal.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QtTest>

#include <cups/cups.h>

using namespace platora::prueba;

namespace {

// A one-page PDF of exactly `mm`, with its size written on it.
QByteArray pdfDe(const QSizeF& mm) {
    QByteArray datos;
    QBuffer buffer(&datos);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter escritor(&buffer);
    // ExactMatch keeps the size as given; the default policy may swap it for a standard size that
    // is close enough.
    escritor.setPageSize(QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    escritor.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter pintor(&escritor);
    pintor.setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    pintor.drawText(QPointF(100, 300),
                    QStringLiteral("Papel %1x%2").arg(mm.width()).arg(mm.height()));
    // Ending the painter completes the PDF in the buffer, so it has to come before datos is
    // returned.
    pintor.end();
    return datos;
}

// A job of one document sent as the program sends it; its id, or 0.
int enviar(const char* cola, const QByteArray& datos, const char* formato,
           const QString& opciones = QString()) {
    cups_option_t* lista = nullptr;
    // An empty option string gives 0 options and leaves the list null, and the job then gets the
    // queue's defaults.
    const int n = cupsParseOptions(opciones.toUtf8().constData(), 0, &lista);
    const int id = cupsCreateJob(CUPS_HTTP_DEFAULT, cola, "prueba", n, lista);
    cupsFreeOptions(n, lista);
    if (id <= 0)
        return 0;
    // The steps depend on each other, and || stops at the first that fails. Start and write report
    // success as HTTP_STATUS_CONTINUE, finish as an IPP status. The final 1 marks this as the
    // job's last document, so that CUPS can begin processing it.
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, cola, id, "prueba", formato, 1) !=
            HTTP_STATUS_CONTINUE ||
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, datos.constData(), size_t(datos.size())) !=
            HTTP_STATUS_CONTINUE ||
        cupsFinishDocument(CUPS_HTTP_DEFAULT, cola) != IPP_STATUS_OK) {
        qWarning("CUPS: %s", cupsLastErrorString());
        return 0;
    }
    return id;
}

// Job 12 with extension "pdf" is 12.pdf in the queue's own folder under salida. Passing the four
// texts to a single arg call keeps a percent sign in one of them from being taken as a place
// marker.
QString rutaTrabajo(const char* cola, int id, const char* extension) {
    return QStringLiteral("%1/salida/%2/%3.%4")
        .arg(carpetaCupsPruebas(), QLatin1String(cola), QString::number(id),
             QLatin1String(extension));
}

// A file that cannot be opened reads as empty, which does not equal the data the tests send.
QByteArray leer(const QString& ruta) {
    QFile fichero(ruta);
    return fichero.open(QIODevice::ReadOnly) ? fichero.readAll() : QByteArray();
}

} // namespace

class TestCupsLocal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void colas_data();
    void colas();
    void pdfConservaSuPapel_data();
    void pdfConservaSuPapel();
    void crudoLlegaIntacto_data();
    void crudoLlegaIntacto();
    void colaParadaRetieneSusTrabajos();
    void colaQueRechazaNoAdmiteTrabajos();
};

void TestCupsLocal::initTestCase() {
    SALTAR_SIN_CUPS();
    // The user's choices would come before the server's default.
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
}

void TestCupsLocal::colas_data() {
    QTest::addColumn<QString>("cola");
    // printer-state: 3 idle, 5 stopped.
    QTest::addColumn<int>("estado");
    QTest::addColumn<bool>("admite");
    QTest::newRow("pdf") << kColaPdf << 3 << true;
    QTest::newRow("crudo") << kColaCruda << 3 << true;
    QTest::newRow("parada") << kColaParada << 5 << true;
    QTest::newRow("rechaza") << kColaRechaza << 3 << false;
}

void TestCupsLocal::colas() {
    QFETCH(QString, cola);
    QFETCH(int, estado);
    QFETCH(bool, admite);
    cups_dest_t* destino = cupsGetNamedDest(CUPS_HTTP_DEFAULT, cola.toUtf8().constData(), nullptr);
    QVERIFY2(destino, cupsLastErrorString());
    // Reads through destino, so both comparisons must come before cupsFreeDests. A missing
    // printer-state would read as 0, which is neither of the expected states.
    const auto opcion = [destino](const char* nombre) {
        return QString::fromUtf8(cupsGetOption(nombre, destino->num_options, destino->options));
    };
    QCOMPARE(opcion("printer-state").toInt(), estado);
    QCOMPARE(opcion("printer-is-accepting-jobs") == QLatin1String("true"), admite);
    cupsFreeDests(1, destino);
    QCOMPARE(QString::fromUtf8(cupsGetDefault2(CUPS_HTTP_DEFAULT)), QLatin1String(kColaPdf));
    QVERIFY(!cupsGetNamedDest(CUPS_HTTP_DEFAULT, "Platora-No-Existe", nullptr));
}

void TestCupsLocal::pdfConservaSuPapel_data() {
    QTest::addColumn<QSizeF>("papel");
    QTest::addColumn<QString>("opciones");
    QTest::addColumn<int>("paginas");
    // Not media=Custom.80x150mm: CUPS rounds that down to whole points (79.7 mm).
    QTest::newRow("80x150") << QSizeF(80, 150) << "PageSize=Custom.80x150mm" << 1;
    QTest::newRow("58x90") << QSizeF(58, 90) << "PageSize=Custom.58x90mm" << 1;
    QTest::newRow("A4") << QSizeF(210, 297) << "PageSize=A4" << 1;
    QTest::newRow("A4 sin opciones") << QSizeF(210, 297) << "" << 1;
    // The queue makes the copies as pages.
    QTest::newRow("80x150, 2 copias")
        << QSizeF(80, 150) << "PageSize=Custom.80x150mm copies=2" << 2;
}

// Two copies come out as one job with two pages, so the job count grows by one in each row while
// paginas varies. The size is measured on the last page, which in that row is the second copy. The
// 0.1 mm allowed is less than the 0.3 mm lost when 80 mm is rounded down to points.
void TestCupsLocal::pdfConservaSuPapel() {
    QFETCH(QSizeF, papel);
    QFETCH(QString, opciones);
    QFETCH(int, paginas);
    const qsizetype antes = trabajosDe(kColaPdf).size();
    const int id = enviar(kColaPdf, pdfDe(papel), CUPS_FORMAT_PDF, opciones);
    QVERIFY(id > 0);
    QVERIFY(esperarTrabajos(kColaPdf, int(antes) + 1));
    const QString pdf = rutaTrabajo(kColaPdf, id, "pdf");
    // The newest output must be the file named after this job's id, which ties the count to the
    // job just sent.
    QCOMPARE(trabajosDe(kColaPdf).constLast(), pdf);
    QCOMPARE(paginasPdf(pdf), paginas);
    const QSizeF pagina = paginaPdfMm(pdf, paginas);
    QVERIFY2(qAbs(pagina.width() - papel.width()) < 0.1 &&
                 qAbs(pagina.height() - papel.height()) < 0.1,
             qPrintable(QStringLiteral("%1 x %2 mm").arg(pagina.width()).arg(pagina.height())));
    QVERIFY(textoPdf(pdf).contains(
        QStringLiteral("Papel %1x%2").arg(papel.width()).arg(papel.height())));
}

void TestCupsLocal::crudoLlegaIntacto_data() {
    QTest::addColumn<QByteArray>("datos");
    QTest::addColumn<QString>("formato");
    // Drawer pulse (ESC p) and paper cut (GS V).
    QTest::newRow("cajón y corte")
        << QByteArray("\x1b\x70\x00\x19\xfa\x1d\x56\x00", 8) << CUPS_FORMAT_RAW;
    QTest::newRow("pdf") << pdfDe(QSizeF(80, 150)) << CUPS_FORMAT_PDF;
}

// The PDF row shows that the raw queue converts nothing, even for a format CUPS knows. crudoDe is
// compared by its end because earlier jobs can precede this one.
void TestCupsLocal::crudoLlegaIntacto() {
    QFETCH(QByteArray, datos);
    QFETCH(QString, formato);
    const qsizetype antes = trabajosDe(kColaCruda).size();
    const int id = enviar(kColaCruda, datos, formato.toUtf8().constData());
    QVERIFY(id > 0);
    QVERIFY(esperarTrabajos(kColaCruda, int(antes) + 1));
    QCOMPARE(leer(rutaTrabajo(kColaCruda, id, "bin")), datos);
    QVERIFY(crudoDe(kColaCruda).endsWith(datos));
}

// The count is taken once and serves both waits: the first must fail while the queue is stopped,
// the second succeed once it runs again. The queue is shared with other tests, so it has to be
// left running.
void TestCupsLocal::colaParadaRetieneSusTrabajos() {
    const QByteArray datos("\x1b\x70\x00\x19\xfa", 5);
    QVERIFY(ponerColaParada(kColaCruda, true));
    const qsizetype antes = trabajosDe(kColaCruda).size();
    const int id = enviar(kColaCruda, datos, CUPS_FORMAT_RAW);
    QVERIFY(id > 0);
    QVERIFY(!esperarTrabajos(kColaCruda, int(antes) + 1, 1000));
    QVERIFY(ponerColaParada(kColaCruda, false));
    QVERIFY(esperarTrabajos(kColaCruda, int(antes) + 1));
    QCOMPARE(leer(rutaTrabajo(kColaCruda, id, "bin")), datos);
}

void TestCupsLocal::colaQueRechazaNoAdmiteTrabajos() {
    QCOMPARE(cupsCreateJob(CUPS_HTTP_DEFAULT, kColaRechaza, "prueba", 0, nullptr), 0);
    // Read straight after the refused call, since the next CUPS request replaces the last error.
    QCOMPARE(cupsLastError(), IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS);
    // Accepting again, it takes them.
    QVERIFY(ponerColaRechaza(kColaRechaza, false));
    const int id = cupsCreateJob(CUPS_HTTP_DEFAULT, kColaRechaza, "prueba", 0, nullptr);
    // Closed again before id is checked, so that a failed creation does not leave the queue
    // accepting jobs.
    QVERIFY(ponerColaRechaza(kColaRechaza, true));
    QVERIFY(id > 0);
    // The job never got a document; cancelling it with purge set to 1 removes it from the server
    // altogether.
    QCOMPARE(cupsCancelJob2(CUPS_HTTP_DEFAULT, kColaRechaza, id, 1), IPP_STATUS_OK);
}

QTEST_MAIN(TestCupsLocal)
#include "test_cupslocal.moc"
