/*
 * Carries out finished print jobs: one addressed to kImpresoraPdf becomes a new PDF file on disk,
 * and any other goes to the installed ImpresorasSistema or, with none installed, to the CUPS
 * queues. A PDF is built in memory by pdfDelTrabajo, which sets the paper first, then begins a
 * painter and lets pintarTrabajo go through the pages. pintarPagina turns the job's millimetres
 * into device units, so the same job can be drawn on a device of another resolution. Failures
 * found here are thrown as ErrorPlatora.
 */
#include "nucleo/printing/sistemareal.h"

#include "nucleo/comun/carpeta.h"
#include "nucleo/comun/errores.h"
#include "nucleo/printing/colascups.h"
#include "nucleo/printing/superficie.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

namespace platora {

namespace {

// Matches the resolution at which superficie.cpp measures fonts. One millimetre is 1200 / 25.4,
// about 47.24 units.
constexpr int kResolucionPdf = 1200;

// Takes the next free name: a file created here is never overwritten, not even
// by a job of another run in the same second.
void abrirPdfNuevo(QFile& fichero, const QString& documento) {
    // Counts on for the life of the process, so two jobs of one run get different names even
    // within the same second.
    static int secuencia = 0;
    if (!QDir().mkpath(carpetaImpresiones()))
        throw ErrorPlatora(err::AccesoRuta);
    // Each try uses up a number: if the name with 001 is taken, the next try asks for 002.
    for (int intento = 0; intento < 10000; ++intento) {
        fichero.setFileName(unirRuta(carpetaImpresiones(), nombrePdf(documento, ++secuencia)));
        // NewOnly makes the check and the creation one step, so no other process can slip in a
        // file of that name between them.
        if (fichero.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return;
        // Opening failed although the name is free, so the cause is not a collision and other
        // numbers would not help.
        if (!fichero.exists())
            break;
    }
    throw ErrorPlatora(err::AccesoRuta);
}

QString escribirPdf(const TrabajoImpreso& trabajo) {
    // Built before the file is created, so a job that cannot be drawn leaves no file behind.
    const QByteArray pdf = pdfDelTrabajo(trabajo);
    QFile fichero;
    abrirPdfNuevo(fichero, trabajo.documento);
    // write() may only fill QFile's buffer; the flush brings out errors such as a full disk while
    // the partial file can still be removed.
    if (fichero.write(pdf) != pdf.size() || !fichero.flush()) {
        fichero.remove();
        throw ErrorPlatora(err::ErrorES);
    }
    fichero.close();
    return fichero.fileName();
}

} // namespace

ErrorPlatora errorImpresora(const QString& detalle) {
    const QString base = descripcionError(err::ErrorImpresora);
    return ErrorPlatora(err::ErrorImpresora,
                        detalle.isEmpty() ? base : base + QStringLiteral(": ") + detalle);
}

QByteArray pdfDelTrabajo(const TrabajoImpreso& trabajo, const std::optional<QPageSize>& pagina,
                         const QMarginsF& margenesMm) {
    // QBuffer writes into this array, which must outlive both the buffer and the writer.
    QByteArray pdf;
    QBuffer destino(&pdf);
    destino.open(QIODevice::WriteOnly);
    QPdfWriter escritor(&destino);
    escritor.setResolution(kResolucionPdf);
    escritor.setCreator(QStringLiteral("Platora"));
    escritor.setTitle(trabajo.documento);
    escritor.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // Comes before aplicarPapel so that a paper set in the job replaces this one.
    if (pagina)
        escritor.setPageSize(*pagina);
    aplicarPapel(escritor, trabajo);
    // The painter's origin is the corner of the margins.
    if (!margenesMm.isNull())
        escritor.setPageMargins(margenesMm, QPageLayout::Millimeter);
    QPainter pintor;
    if (!pintor.begin(&escritor))
        throw errorImpresora();
    pintarTrabajo(escritor, pintor, trabajo);
    // Ending the painter writes the closing part of the document; until then the array holds an
    // incomplete PDF.
    if (!pintor.end())
        throw ErrorPlatora(err::ErrorES);
    return pdf;
}

void aplicarPapel(QPagedPaintDevice& dispositivo, const TrabajoImpreso& trabajo) {
    // ExactMatch keeps the given size: the default policy could swap it for a standard size that
    // is nearly equal. With neither field set, the device keeps the paper it had.
    if (trabajo.papelMm)
        dispositivo.setPageSize(
            QPageSize(*trabajo.papelMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    else if (trabajo.papel)
        dispositivo.setPageSize(QPageSize(*trabajo.papel));
    if (trabajo.orientacion)
        dispositivo.setPageOrientation(*trabajo.orientacion);
}

void pintarTrabajo(QPagedPaintDevice& dispositivo, QPainter& pintor,
                   const TrabajoImpreso& trabajo) {
    for (int pagina = 1; pagina <= trabajo.paginas; ++pagina) {
        // begin() has already opened the first page, so a job of three pages calls newPage()
        // twice. A page with nothing on it still comes out, blank.
        if (pagina > 1 && !dispositivo.newPage())
            throw errorImpresora();
        pintarPagina(pintor, trabajo, pagina);
    }
}

QString nombrePdf(const QString& documento, int secuencia) {
    // The number is padded to three digits but not cut: 7 gives 007 and 1000 stays 1000.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
           QStringLiteral("-%1-").arg(secuencia, 3, 10, QLatin1Char('0')) + documento +
           QStringLiteral(".pdf");
}

void pintarPagina(QPainter& pintor, const TrabajoImpreso& trabajo, int pagina) {
    const QPaintDevice* dispositivo = pintor.device();
    // X and Y are scaled apart because a device may have different resolutions across and down. At
    // 1200 dpi, 10 mm become about 472.4 units.
    const double puntosPorMmX = dispositivo->logicalDpiX() / 25.4;
    const double puntosPorMmY = dispositivo->logicalDpiY() / 25.4;
    pintor.save();
    // The fills go as one path: a renderer that smooths edges would leave a
    // hairline between two boxes drawn one by one, and a QR code reads its
    // modules across those seams.
    QPainterPath rellenos;
    // With the default odd-even rule, the area where two boxes overlap would be left white.
    rellenos.setFillRule(Qt::WindingFill);
    for (const RellenoImpreso& relleno : trabajo.rellenos)
        if (relleno.pagina == pagina)
            rellenos.addRect(QRectF(relleno.mm.x() * puntosPorMmX, relleno.mm.y() * puntosPorMmY,
                                    relleno.mm.width() * puntosPorMmX,
                                    relleno.mm.height() * puntosPorMmY));
    if (!rellenos.isEmpty()) {
        // Keeps the edges of the boxes hard instead of grey.
        pintor.setRenderHint(QPainter::Antialiasing, false);
        pintor.fillPath(rellenos, Qt::black);
    }
    pintor.setPen(Qt::black);
    for (const TextoImpreso& texto : trabajo.textos) {
        if (texto.pagina != pagina)
            continue;
        // The layouts place a text by its top-left corner; QPainter by its baseline.
        pintor.setFont(QFont(texto.fuente.qfont(), dispositivo));
        // With y at 10 mm and an ascent of 3 mm the baseline falls at 13 mm.
        const QPointF base(texto.x * puntosPorMmX,
                           (texto.y + ascensoMm(texto.fuente)) * puntosPorMmY);
        pintor.drawText(base, texto.texto);
    }
    pintor.restore();
}

namespace {
// Not owned: whoever installs an object must keep it alive until another one, or nullptr, replaces
// it.
ImpresorasSistema* colas = nullptr;

ImpresorasSistema& colasEnUso() {
    // Created on the first call, even when another object is installed, and kept until the program
    // exits.
    static ColasCups cups;
    return colas ? *colas : cups;
}
} // namespace

void ponerImpresorasSistema(ImpresorasSistema* impresoras) {
    colas = impresoras;
}

QStringList SistemaImpresionReal::impresoras() const {
    // Lists just what the queues report; kImpresoraPdf is not added here, although imprimir()
    // accepts it.
    return colasEnUso().nombres();
}

QString SistemaImpresionReal::predeterminada() const {
    return colasEnUso().predeterminada();
}

QString SistemaImpresionReal::imprimir(const TrabajoImpreso& trabajo) {
    // The result tells the two routes apart: the file's path for a PDF, an empty string for a
    // queue.
    if (trabajo.impresora == QLatin1String(kImpresoraPdf))
        return escribirPdf(trabajo);
    colasEnUso().imprimir(trabajo);
    return QString();
}

void SistemaImpresionReal::enviarCrudo(const QString& impresora, const QByteArray& datos,
                                       const QString& titulo) {
    // Raw printer bytes have no place in a PDF file, so they are refused with the printer's name
    // as the detail.
    if (impresora == QLatin1String(kImpresoraPdf))
        throw errorImpresora(impresora);
    colasEnUso().enviarCrudo(impresora, datos, titulo);
}

} // namespace platora
