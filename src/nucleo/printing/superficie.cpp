/*
 * Records what a document draws as a list of texts and black boxes in millimetres, and hands the
 * whole job to sistemaImpresion() in finDocumento(). Until then a SuperficieImpresion only keeps
 * the cursor, the current font and the page number, and copies them into each entry. Paper and
 * orientation belong to the job as a whole. Font measures are taken at one fixed resolution,
 * whatever the printer, and pintarPagina uses the same ascent to place its baselines, so layout
 * and output agree.
 */
#include "nucleo/printing/superficie.h"

#include "nucleo/comun/errores.h"
#include "nucleo/comun/registro.h"
#include "nucleo/printing/impresoras.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>
#include <QRawFont>
#include <algorithm>
#include <limits>

namespace platora {

namespace {

constexpr int kValorPropiedadNoValido = 380;

// 1200 dpi, the resolution the PDF files are written at.
constexpr int kPuntosPorMetro = 47244;
// Dividing dots by this gives millimetres: 200 dots / 47.244 are about 4.23 mm.
constexpr double kPuntosPorMm = kPuntosPorMetro / 1000.0;
// A typographic point is 1/72 inch.
constexpr double kMmPorPunto = 25.4 / 72.0;

QFontMetricsF metrica(const Fuente& fuente) {
    // Never painted on: it only lends its resolution to the metrics, so one pixel is enough and
    // one image serves all calls.
    static const QImage referencia = [] {
        QImage imagen(1, 1, QImage::Format_Mono);
        imagen.setDotsPerMeterX(kPuntosPorMetro);
        imagen.setDotsPerMeterY(kPuntosPorMetro);
        return imagen;
    }();
    return QFontMetricsF(fuente.qfont(), &referencia);
}

} // namespace

QFont Fuente::qfont() const {
    QFont font(nombre);
    font.setPointSizeF(tamano);
    font.setBold(negrita);
    font.setItalic(cursiva);
    // Hinting would fit glyphs to the pixel grid of each device, and widths would no longer scale
    // evenly between resolutions.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

Fuente fuentePredeterminada() {
    // QFontInfo gives the family really in use, not the one asked for. It is looked up once and
    // then kept.
    static const QString familia =
        QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
    return Fuente{familia, 10.0, false, false};
}

double altoLineaMm(const Fuente& fuente) {
    return metrica(fuente).lineSpacing() / kPuntosPorMm;
}

double ascensoMm(const Fuente& fuente) {
    return metrica(fuente).ascent() / kPuntosPorMm;
}

double anchoTextoMm(const Fuente& fuente, const QString& texto) {
    // The advance counts spaces, trailing ones too, so it can be wider than the ink that cajaTexto
    // measures.
    return metrica(fuente).horizontalAdvance(texto) / kPuntosPorMm;
}

QRectF cajaTexto(const TextoImpreso& texto) {
    // From the glyphs' outlines: the boxes the metrics give a glyph reach
    // further than its ink (a hyphen's down to the baseline).
    QRawFont glifos = QRawFont::fromFont(texto.fuente.qfont());
    // Sizes the glyphs in the same dots as the metrics: 10 points give 10 * 47.244 * 25.4 / 72,
    // about 166.7 pixels.
    glifos.setPixelSize(texto.fuente.tamano * kPuntosPorMm * kMmPorPunto);
    const QList<quint32> indices = glifos.glyphIndexesForString(texto.texto);
    const QList<QPointF> avances = glifos.advancesForGlyphIndexes(indices);
    QRectF tinta;
    // The pen position on the baseline, in dots, counted from the start of the text.
    QPointF origen;
    for (qsizetype i = 0; i < indices.size(); ++i) {
        const QRectF glifo = glifos.pathForGlyph(indices[i]).boundingRect();
        // A space has no outline: it adds nothing to the box but still moves the pen.
        if (!glifo.isEmpty())
            tinta |= glifo.translated(origen);
        origen += avances.value(i);
    }
    if (tinta.isEmpty())
        return {};
    // Outline Y is 0 at the baseline and negative above it. With the baseline at 13 mm and the
    // ink's top at -94.488 dots, the box starts at 11 mm.
    const double base = texto.y + ascensoMm(texto.fuente);
    return {texto.x + tinta.left() / kPuntosPorMm, base + tinta.top() / kPuntosPorMm,
            tinta.width() / kPuntosPorMm, tinta.height() / kPuntosPorMm};
}

SuperficieImpresion::SuperficieImpresion(const QString& documento)
    : fuente_(fuentePredeterminada()) {
    trabajo_.documento = documento;
    // Fixed here for the whole job; a later change of the current printer does not redirect it.
    trabajo_.impresora = impresoraActual();
}

SuperficieImpresion::~SuperficieImpresion() {
    // Also true when finDocumento() was called but the printer threw before taking the job.
    if (!terminado_)
        qCInfo(lcUi).noquote() << "impresión descartada" << trabajo_.documento << "en"
                               << trabajo_.impresora;
}

void SuperficieImpresion::ponerFuente(const QString& nombre) {
    fuente_.nombre = nombre;
}

void SuperficieImpresion::ponerTamano(double puntos) {
    // Written as a negation so that NaN is refused too; a test for puntos <= 0 would let it
    // through.
    if (!(puntos > 0))
        throw ErrorPlatora(kValorPropiedadNoValido);
    fuente_.tamano = puntos;
}

void SuperficieImpresion::ponerNegrita(bool si) {
    fuente_.negrita = si;
}

void SuperficieImpresion::ponerCursiva(bool si) {
    fuente_.cursiva = si;
}

void SuperficieImpresion::ponerPapel(QPageSize::PageSizeId papel) {
    trabajo_.papel = papel;
}

void SuperficieImpresion::ponerOrientacion(QPageLayout::Orientation orientacion) {
    trabajo_.orientacion = orientacion;
}

void SuperficieImpresion::ponerPapelMm(const QSizeF& mm) {
    trabajo_.papelMm = mm;
}

void SuperficieImpresion::ponerCortePapel(bool si) {
    trabajo_.cortarPapel = si;
}

void SuperficieImpresion::ponerRollo(double margenMm) {
    rollo_ = true;
    // Added to each text and box when it is recorded, so it must be set before drawing: earlier
    // entries do not move.
    margen_ = margenMm;
}

double SuperficieImpresion::limitePagina() const {
    // No Y is greater than infinity, so on a roll the test in avanzarLista never ejects a page.
    return rollo_ ? std::numeric_limits<double>::infinity() : kLimitePagina;
}

double SuperficieImpresion::fondo() const {
    double fondo = 0;
    // Only the current page counts. A text reaches down one line height of its own font, blank
    // lines add nothing, and an empty page gives 0.
    for (const TextoImpreso& texto : trabajo_.textos)
        if (texto.pagina == trabajo_.paginas)
            fondo = std::max(fondo, texto.y + altoLineaMm(texto.fuente));
    for (const RellenoImpreso& relleno : trabajo_.rellenos)
        if (relleno.pagina == trabajo_.paginas)
            fondo = std::max(fondo, relleno.mm.bottom());
    return fondo;
}

void SuperficieImpresion::imprimir(const QString& texto) {
    dibujarLineas(texto);
}

void SuperficieImpresion::imprimir(const QString& texto1, const QString& texto2) {
    dibujarLineas(texto1 + texto2);
}

void SuperficieImpresion::dibujarLineas(const QString& texto) {
    const double alto = altoLinea();
    // With Y at 10 and lines of 4 mm, "a\n\nb" puts a at 10 and b at 18 and leaves Y at 22. An
    // empty text still moves down one line.
    for (const QString& linea : texto.split(u'\n')) {
        if (!linea.isEmpty())
            trabajo_.textos.append(
                TextoImpreso{trabajo_.paginas, margen_ + x_, y_, linea, fuente_});
        x_ = 0.0;
        y_ += alto;
    }
}

void SuperficieImpresion::rellenar(const QRectF& mm) {
    // Shifted by the same margin as the texts, so both share one X 0.
    trabajo_.rellenos.append(RellenoImpreso{trabajo_.paginas, mm.translated(margen_, 0)});
}

void SuperficieImpresion::lineaVacia(int cuantas) {
    const double alto = altoLinea();
    for (int i = 0; i < cuantas; ++i) {
        x_ = 0.0;
        y_ += alto;
    }
}

double SuperficieImpresion::altoLinea() const {
    return altoLineaMm(fuente_);
}

void SuperficieImpresion::nuevaPagina() {
    // The count of pages is also the number of the current one, which new entries are stamped
    // with.
    ++trabajo_.paginas;
    x_ = 0.0;
    y_ = 0.0;
}

void SuperficieImpresion::avanzarLista(double& yLista, double paso) {
    yLista += paso;
    // Landing exactly on the limit stays on the page. From 247 a step of 4 gives 251, past 249, so
    // the list goes on at 1. The surface's own Y returns to 0; the caller places the next line
    // with yLista.
    if (yLista > limitePagina()) {
        nuevaPagina();
        yLista = kInicioPagina;
    }
}

void SuperficieImpresion::finDocumento() {
    Q_ASSERT(!terminado_);
    const QString fichero = sistemaImpresion().imprimir(trabajo_);
    // Set only once the printer has taken the job, and before the cut: if the cut fails the error
    // is thrown, but the job still counts as printed.
    terminado_ = true;
    // The PDF stand-in has no knife.
    if (trabajo_.cortarPapel && trabajo_.impresora != QLatin1String(kImpresoraPdf))
        sistemaImpresion().enviarCrudo(trabajo_.impresora, kCortePapel,
                                       trabajo_.documento + QStringLiteral(" (corte)"));
    const QString donde = fichero.isEmpty() ? QString() : QStringLiteral("fichero ") + fichero;
    qCInfo(lcUi).noquote() << "impreso" << trabajo_.documento << "en" << trabajo_.impresora
                           << "páginas" << trabajo_.paginas << donde;
}

} // namespace platora
