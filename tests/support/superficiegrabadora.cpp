/*
 * Records print jobs in memory in place of a printer and offers searches over what was recorded.
 * While a recorder lives it is the installed print system: finished jobs reach imprimir, raw ones
 * enviarCrudo, and both pass comprobar before anything is stored. The free functions then look
 * through one job's texts and filled boxes, in drawing order. The describir helpers give the
 * wording shared by volcado, solapes and failed comparisons.
 */
#include "support/superficiegrabadora.h"

#include "nucleo/comun/errores.h"

#include <QTest>

namespace platora::prueba {

namespace {
// The drawn text is filled in last on purpose: each arg call replaces the lowest marker left, so a
// text such as "%1" put in earlier would be overwritten by the next value.
QString describir(const TextoImpreso& t) {
    return QStringLiteral("p%1 (%2, %3) %4 %5%6%7: %8")
        .arg(t.pagina)
        .arg(t.x)
        .arg(t.y)
        .arg(t.fuente.nombre)
        .arg(t.fuente.tamano)
        .arg(t.fuente.negrita ? QStringLiteral(" N") : QString())
        .arg(t.fuente.cursiva ? QStringLiteral(" K") : QString())
        .arg(t.texto);
}
QString describir(const RellenoImpreso& r) {
    return QStringLiteral("p%1 relleno (%2, %3) %4 x %5")
        .arg(r.pagina)
        .arg(r.mm.x())
        .arg(r.mm.y())
        .arg(r.mm.width())
        .arg(r.mm.height());
}
} // namespace

SuperficieGrabadora::SuperficieGrabadora(QStringList impresoras, QString predeterminada)
    : impresoras_(std::move(impresoras)), predeterminada_(std::move(predeterminada)) {
    ponerSistemaImpresion(this);
}

SuperficieGrabadora::~SuperficieGrabadora() {
    // Leaves nullptr behind, not the system that stood before, so two recorders must not overlap
    // in one test.
    ponerSistemaImpresion(nullptr);
}

const TrabajoImpreso& SuperficieGrabadora::ultimo() const {
    // Static because the result is a reference: it must outlive the call even with no job
    // recorded.
    static const TrabajoImpreso vacio;
    return trabajos_.isEmpty() ? vacio : trabajos_.last();
}

QList<TrabajoImpreso> SuperficieGrabadora::trabajosEn(const QString& impresora) const {
    QList<TrabajoImpreso> lista;
    for (const TrabajoImpreso& t : trabajos_)
        if (t.impresora == impresora)
            lista.append(t);
    return lista;
}

void SuperficieGrabadora::limpiar() {
    // Clears the recordings but not fallar_: a recorder set to fail goes on failing.
    trabajos_.clear();
    envios_.clear();
}

void SuperficieGrabadora::comprobar(const QString& impresora) const {
    // Throws before the caller appends, so a refused job leaves no trace. "PDF" passes without
    // being in impresoras_, but fallar_ stops it too.
    if (fallar_ || (impresora != QLatin1String(kImpresoraPdf) && !impresoras_.contains(impresora)))
        throw ErrorPlatora(err::ErrorImpresora);
}

QString SuperficieGrabadora::imprimir(const TrabajoImpreso& trabajo) {
    comprobar(trabajo.impresora);
    trabajos_.append(trabajo);
    return QString();
}

void SuperficieGrabadora::enviarCrudo(const QString& impresora, const QByteArray& datos,
                                      const QString& titulo) {
    // As on the machine: "PDF" is no printer that takes raw bytes.
    if (impresora == QLatin1String(kImpresoraPdf))
        throw ErrorPlatora(err::ErrorImpresora);
    comprobar(impresora);
    envios_.append(EnvioCrudo{impresora, datos, titulo});
}

// The pointer leads into the job's own list: it must not outlive the job, nor be kept across a
// later print or limpiar().
const TextoImpreso* buscarTexto(const TrabajoImpreso& trabajo, const QString& texto) {
    for (const TextoImpreso& t : trabajo.textos)
        if (t.texto == texto)
            return &t;
    return nullptr;
}

const TextoImpreso* buscarQueEmpieza(const TrabajoImpreso& trabajo, const QString& prefijo) {
    for (const TextoImpreso& t : trabajo.textos)
        if (t.texto.startsWith(prefijo))
            return &t;
    return nullptr;
}

const TextoImpreso* textoEn(const TrabajoImpreso& trabajo, int pagina, double x, double y) {
    for (const TextoImpreso& t : trabajo.textos)
        if (t.pagina == pagina && TextoImpreso::mismosMm(t.x, x) && TextoImpreso::mismosMm(t.y, y))
            return &t;
    return nullptr;
}

const TextoImpreso* enLinea(const TrabajoImpreso& trabajo, int pagina, double y,
                            const QString& prefijo) {
    for (const TextoImpreso& t : trabajo.textos)
        if (t.pagina == pagina && TextoImpreso::mismosMm(t.y, y) && t.texto.startsWith(prefijo))
            return &t;
    return nullptr;
}

QStringList textos(const TrabajoImpreso& trabajo) {
    QStringList lista;
    for (const TextoImpreso& t : trabajo.textos)
        lista.append(t.texto);
    return lista;
}

QList<TextoImpreso> textosDePagina(const TrabajoImpreso& trabajo, int pagina) {
    QList<TextoImpreso> lista;
    for (const TextoImpreso& t : trabajo.textos)
        if (t.pagina == pagina)
            lista.append(t);
    return lista;
}

QStringList solapes(const TrabajoImpreso& trabajo) {
    // Inks closer than this side by side read as one word.
    constexpr double kMargen = 0.25;
    // A QR code's quiet zone: a reader needs it clear to find the symbol.
    constexpr double kMargenRelleno = 2.0;
    QStringList lista;
    const QList<TextoImpreso>& t = trabajo.textos;
    QList<QRectF> cajas;
    cajas.reserve(t.size());
    for (const TextoImpreso& texto : t)
        cajas.append(cajaTexto(texto));
    for (qsizetype i = 0; i < t.size(); ++i) {
        // Both boxes grow 0.25 mm sideways, so the limit between them is 0.5: inks ending at 40.0
        // and starting at 40.4 become 40.25 and 40.15 and are reported; starting at 40.6 they are
        // not. Height is left alone, so close lines pass.
        const QRectF a = cajas[i].adjusted(-kMargen, 0, kMargen, 0);
        for (qsizetype j = i + 1; j < t.size(); ++j) {
            const QRectF b = cajas[j].adjusted(-kMargen, 0, kMargen, 0);
            if (t[i].pagina == t[j].pagina && !a.isEmpty() && !b.isEmpty() && a.intersects(b))
                lista.append(describir(t[i]) + QStringLiteral("  <>  ") + describir(t[j]));
        }
        if (cajas[i].isEmpty())
            continue;
        for (const RellenoImpreso& r : trabajo.rellenos) {
            const QRectF zona =
                r.mm.adjusted(-kMargenRelleno, -kMargenRelleno, kMargenRelleno, kMargenRelleno);
            // One line per text is enough, however many boxes it comes near.
            if (r.pagina == t[i].pagina && zona.intersects(cajas[i])) {
                lista.append(describir(t[i]) + QStringLiteral("  <>  ") + describir(r));
                break;
            }
        }
    }
    return lista;
}

QString volcado(const TrabajoImpreso& trabajo) {
    QStringList lineas{QStringLiteral("%1 en %2, %3 páginas")
                           .arg(trabajo.documento, trabajo.impresora)
                           .arg(trabajo.paginas)};
    for (const TextoImpreso& t : trabajo.textos)
        lineas.append(describir(t));
    for (const RellenoImpreso& r : trabajo.rellenos)
        lineas.append(describir(r));
    return lineas.join(u'\n');
}

} // namespace platora::prueba

namespace platora {
// QTest::toString allocates the characters and QCOMPARE frees them after printing.
char* toString(const TextoImpreso& texto) {
    return QTest::toString(prueba::describir(texto));
}
} // namespace platora
