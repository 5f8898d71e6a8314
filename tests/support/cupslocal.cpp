/*
 * Controls and inspects a test print server by two routes: the CUPS client API for queues and
 * jobs, and the server's folder for what was printed. Calls to the server open a connection of
 * their own and report failure through their return value. esperarTrabajos joins both routes, so a
 * test waits there first and then reads the files that trabajosDe or crudoDe find. The PDF
 * functions run pdfinfo or pdftotext through salidaDe and pick values out of the text with regular
 * expressions.
 */
#include "support/cupslocal.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <cups/cups.h>

namespace platora::prueba {

namespace {

constexpr int kMsConexion = 5000;
// In seconds, as httpSetTimeout takes it, while the other two limits are in milliseconds.
constexpr double kSegundosRespuesta = 10;
constexpr int kMsHerramienta = 30000;

// A connection of its own to CUPS_SERVER, so a server that stops answering
// fails the call instead of hanging the test.
class Conexion {
public:
    Conexion()
        : http_(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                             kMsConexion, nullptr)) {
        // With no callback, CUPS gives up on a request when the time is over instead of asking
        // whether to go on waiting.
        if (http_)
            httpSetTimeout(http_, kSegundosRespuesta, nullptr, nullptr);
    }
    ~Conexion() { httpClose(http_); }
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;
    // Lets the object be passed straight to CUPS calls and be tested like a pointer. The
    // connection still belongs to this object, so callers must not close it.
    operator http_t*() const { return http_; }

private:
    http_t* http_;
};

bool operarCola(const QString& cola, ipp_op_t operacion) {
    Conexion conexion;
    if (!conexion)
        return false;
    char uri[HTTP_MAX_URI];
    // The URI only names the queue; the request goes to whichever server the connection was opened
    // to. HTTP_URI_CODING_ALL escapes characters of the queue name that a URI cannot hold.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", cola.toUtf8().constData());
    ipp_t* peticion = ippNewRequest(operacion);
    ippAddString(peticion, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(peticion, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    // cupsDoRequest frees the request itself, so only the reply is deleted here. The result is
    // read from cupsLastError, which also covers a call that brought no reply.
    ippDelete(cupsDoRequest(conexion, peticion, "/admin/"));
    // IPP success codes run from 0 up to IPP_STATUS_OK_CONFLICTING; a larger value is a refusal or
    // an error.
    if (cupsLastError() > IPP_STATUS_OK_CONFLICTING) {
        qWarning("CUPS, cola %s: %s", qPrintable(cola), cupsLastErrorString());
        return false;
    }
    return true;
}

// Gives the standard output only if the program started, ended within kMsHerramienta and returned
// 0. Otherwise it logs the reason and gives nullopt, which differs from a successful run that
// printed nothing.
std::optional<QByteArray> salidaDe(const QString& programa, const QStringList& argumentos) {
    QProcess proceso;
    proceso.start(programa, argumentos);
    if (!proceso.waitForFinished(kMsHerramienta) || proceso.exitStatus() != QProcess::NormalExit ||
        proceso.exitCode() != 0) {
        qWarning("%s %s: %s %s", qPrintable(programa), qPrintable(argumentos.join(u' ')),
                 qPrintable(proceso.errorString()), proceso.readAllStandardError().constData());
        // After a timeout the program is still running, so it is ended and waited for before
        // `proceso` is destroyed.
        proceso.kill();
        proceso.waitForFinished();
        return std::nullopt;
    }
    return proceso.readAllStandardOutput();
}

} // namespace

int trabajosActivos(const QString& cola) {
    Conexion conexion;
    if (!conexion)
        return -1;
    cups_job_t* trabajos = nullptr;
    // The 0 asks for the jobs of all users, not just the current one. On failure the count is -1:
    // it is raised to 0 for cupsFreeJobs but returned unchanged, so callers can tell failure from
    // an empty queue.
    const int cuantos =
        cupsGetJobs2(conexion, &trabajos, cola.toUtf8().constData(), 0, CUPS_WHICHJOBS_ACTIVE);
    cupsFreeJobs(std::max(cuantos, 0), trabajos);
    return cuantos;
}

QString carpetaCupsPruebas() {
    return qEnvironmentVariable("PLATORA_PRUEBAS_CUPS");
}

bool hayCupsPruebas() {
    // A static initialiser runs once per process, so the message comes out once and later changes
    // to the variable are not noticed.
    static const bool hay = [] {
        const QString carpeta = carpetaCupsPruebas();
        if (carpeta.isEmpty()) {
            qInfo("Sin PLATORA_PRUEBAS_CUPS: las pruebas de impresión en CUPS se saltan.");
            return false;
        }
        if (!QFile::exists(carpeta + QStringLiteral("/servidor"))) {
            qWarning("PLATORA_PRUEBAS_CUPS=%s no es un servidor de scripts/cups-local.sh",
                     qPrintable(carpeta));
            return false;
        }
        return true;
    }();
    return hay;
}

QStringList trabajosDe(const QString& cola) {
    // Takes names such as 12.pdf or 12.bin and captures the job number; files with other names in
    // the folder are passed over.
    static const QRegularExpression nombre(QStringLiteral("^(\\d+)\\.(?:pdf|bin)$"));
    const QDir carpeta(carpetaCupsPruebas() + QStringLiteral("/salida/") + cola);
    std::vector<std::pair<int, QString>> ficheros;
    for (const QString& fichero : carpeta.entryList(QDir::Files)) {
        const QRegularExpressionMatch encaje = nombre.match(fichero);
        if (encaje.hasMatch())
            ficheros.emplace_back(encaje.captured(1).toInt(), carpeta.filePath(fichero));
    }
    // Pairs compare by number first, so job 9 comes before job 10; sorted as text, 10.pdf would
    // come before 9.pdf.
    std::sort(ficheros.begin(), ficheros.end());
    QStringList rutas;
    for (const auto& [trabajo, ruta] : ficheros)
        rutas << ruta;
    return rutas;
}

QByteArray crudoDe(const QString& cola) {
    QFile fichero(carpetaCupsPruebas() + QStringLiteral("/salida/") + cola +
                  QStringLiteral(".bin"));
    // A file that cannot be opened gives the same empty result as one with no bytes.
    return fichero.open(QIODevice::ReadOnly) ? fichero.readAll() : QByteArray();
}

// Checks before looking at the deadline, so the condition is tested at least once even when msMax
// is 0. A -1 from trabajosActivos does not count as finished: the loop keeps trying until the
// deadline.
bool esperarTrabajos(const QString& cola, int cuantos, int msMax) {
    const QDeadlineTimer plazo(msMax);
    while (true) {
        // The file goes first: the backend names it before the job completes.
        if (trabajosDe(cola).size() >= cuantos && trabajosActivos(cola) == 0)
            return true;
        if (plazo.hasExpired())
            return false;
        QTest::qWait(25);
    }
}

bool cancelarTrabajos(const QString& cola) {
    Conexion conexion;
    // The final 1 purges the jobs, so they are removed from the server's history as well as
    // cancelled. Without a connection the call is not made and the result is false.
    return conexion && cupsCancelJob2(conexion, cola.toUtf8().constData(), CUPS_JOBID_ALL, 1) <=
                           IPP_STATUS_OK_CONFLICTING;
}

bool ponerColaParada(const QString& cola, bool parada) {
    return operarCola(cola, parada ? IPP_OP_PAUSE_PRINTER : IPP_OP_RESUME_PRINTER);
}

bool ponerColaRechaza(const QString& cola, bool rechaza) {
    return operarCola(cola, rechaza ? IPP_OP_CUPS_REJECT_JOBS : IPP_OP_CUPS_ACCEPT_JOBS);
}

QSizeF paginaPdfMm(const QString& pdf, int pagina) {
    const QString n = QString::number(pagina);
    // With -f and -l both set to the page, pdfinfo reports that page alone, on a line that carries
    // its number, which the pattern below relies on.
    const auto salida = salidaDe(QStringLiteral("pdfinfo"),
                                 {QStringLiteral("-f"), n, QStringLiteral("-l"), n, pdf});
    if (!salida)
        return {};
    // "Page    1 size: 226.772 x 425.197 pts"
    const QRegularExpression medida(
        QStringLiteral("^Page\\s+%1\\s+size:\\s+([0-9.]+)\\s+x\\s+([0-9.]+)\\s+pts").arg(n),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch encaje = medida.match(QString::fromUtf8(*salida));
    if (!encaje.hasMatch())
        return {};
    // A point is 1/72 inch and an inch is 25.4 mm: 226.772 points x 25.4 / 72 gives 80 mm.
    constexpr double kMmPorPunto = 25.4 / 72;
    return {encaje.captured(1).toDouble() * kMmPorPunto,
            encaje.captured(2).toDouble() * kMmPorPunto};
}

int paginasPdf(const QString& pdf) {
    const auto salida = salidaDe(QStringLiteral("pdfinfo"), {pdf});
    if (!salida)
        return -1;
    // Multiline mode lets ^ match at the start of each line, since the page count is not on the
    // first one.
    static const QRegularExpression paginas(QStringLiteral("^Pages:\\s+(\\d+)"),
                                            QRegularExpression::MultilineOption);
    const QRegularExpressionMatch encaje = paginas.match(QString::fromUtf8(*salida));
    return encaje.hasMatch() ? encaje.captured(1).toInt() : -1;
}

QString textoPdf(const QString& pdf) {
    const auto salida = salidaDe(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A failed run and a PDF without text both give an empty string.
    return salida ? QString::fromUtf8(*salida) : QString();
}

QList<PalabraPdf> palabrasPdf(const QString& pdf) {
    QList<PalabraPdf> palabras;
    const auto salida =
        salidaDe(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!salida)
        return palabras;
    static const QRegularExpression palabra(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (const QRegularExpressionMatch& m : palabra.globalMatch(QString::fromUtf8(*salida))) {
        // pdftotext measures y downwards from the top of the page, so the minimums are the top
        // left corner and the maximums the bottom right one, as QRectF expects.
        const QPointF arriba(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF abajo(m.captured(3).toDouble(), m.captured(4).toDouble());
        palabras << PalabraPdf{m.captured(5), QRectF(arriba, abajo)};
    }
    return palabras;
}

QStringList palabrasEncima(const QString& pdf) {
    // Neighbouring lines' boxes touch; a third of a point is no overprint.
    constexpr double kHolgura = 0.3;
    QStringList encima;
    const QList<PalabraPdf> palabras = palabrasPdf(pdf);
    for (qsizetype i = 0; i < palabras.size(); ++i) {
        // Starting after i compares each pair once and no word with itself.
        for (qsizetype j = i + 1; j < palabras.size(); ++j) {
            // The intersection of separate boxes is empty and fails the test below. Both sides
            // must exceed the margin: a strip 20 points wide and 0.2 high is not reported.
            const QRectF comun = palabras[i].caja & palabras[j].caja;
            if (comun.width() > kHolgura && comun.height() > kHolgura)
                encima << palabras[i].texto + QStringLiteral(" / ") + palabras[j].texto;
        }
    }
    return encima;
}

} // namespace platora::prueba
