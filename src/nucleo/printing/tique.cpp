/*
 * Lays out receipts on a paper roll. A Tique sets up the surface as a roll, then each block wraps
 * its text with partir, places it with linea and moves y_ down; the surface's own cursor is set
 * anew for each line. Wrapping is measured with fuente_, a copy of the surface's font that
 * ponerLetra renews. terminar() comes last, once, because the page length is only known when the
 * content ends.
 */
#include "nucleo/printing/tique.h"

#include "nucleo/comun/importes.h"
#include "nucleo/printing/codigoqr.h"

#include <algorithm>

namespace platora {

namespace {

// Space above the first line and under the last one, mm.
constexpr double kMargenSuperior = 2;
constexpr double kMargenInferior = 5;

// Font sizes in points for the three kinds of lettering.
struct Tamanos {
    double normal, titulo, grande;
};

Tamanos tamanos(Papel papel) {
    // Every paper but the 58 mm roll takes the larger sizes.
    return papel == Papel::Tique58 ? Tamanos{8, 10, 12} : Tamanos{9, 11, 14};
}

} // namespace

Papel papelDe(const QString& ajuste) {
    // Blanks around the number are ignored; an empty or unknown setting ends up as A4.
    const QString valor = ajuste.trimmed();
    if (valor == QLatin1String("80"))
        return Papel::Tique80;
    if (valor == QLatin1String("58"))
        return Papel::Tique58;
    return Papel::A4;
}

QString ajusteDePapel(Papel papel) {
    // The inverse of papelDe: each value written here reads back as the same paper.
    switch (papel) {
    case Papel::Tique80:
        return QStringLiteral("80");
    case Papel::Tique58:
        return QStringLiteral("58");
    case Papel::A4:
        break;
    }
    return QStringLiteral("A4");
}

QString familiaTique(bool conEstilo, const QString& fuenteTitulo) {
    return conEstilo ? fuenteTitulo : fuentePredeterminada().nombre;
}

double anchoPapelMm(Papel papel) {
    return papel == Papel::Tique58 ? 58 : papel == Papel::Tique80 ? 80 : 210;
}

double anchoImprimibleMm(Papel papel) {
    return papel == Papel::Tique58 ? 48 : papel == Papel::Tique80 ? 72 : 210;
}

QString importeTique(Importe importe) {
    return FormatoImporte(importe).replace(u'.', u',');
}

QString importeTique(double importe) {
    // To the cent first: no "-0,00" for a rounding crumb below zero.
    return importeTique(Importe::deDoble(importe));
}

void prepararRollo(SuperficieImpresion& hoja, Papel papel) {
    // Splits the unprintable width evenly: (80 - 72) / 2 = 4 mm on the wide roll, (58 - 48) / 2 =
    // 5 mm on the narrow one.
    hoja.ponerRollo((anchoPapelMm(papel) - anchoImprimibleMm(papel)) / 2);
}

void terminarRollo(SuperficieImpresion& hoja, Papel papel, double fondoMm, bool cortarPapel) {
    // Content ending at 120 mm on the wide roll gives a page of 80 x 125 mm. Size and cut are set
    // before finDocumento(), which sends the job as it stands.
    hoja.ponerPapelMm(QSizeF(anchoPapelMm(papel), fondoMm + kMargenInferior));
    hoja.ponerCortePapel(cortarPapel);
    hoja.finDocumento();
}

Tique::Tique(SuperficieImpresion& hoja, Papel papel, const QString& familia, bool cortarPapel)
    : hoja_(hoja), papel_(papel), cortarPapel_(cortarPapel), ancho_(anchoImprimibleMm(papel)),
      y_(kMargenSuperior) {
    // Must come before anything is drawn, since the margin is added to entries as they are
    // recorded.
    prepararRollo(hoja_, papel_);
    hoja_.ponerFuente(familia);
    ponerLetra(Letra::Normal);
}

void Tique::ponerLetra(Letra letra, bool negrita) {
    const Tamanos t = tamanos(papel_);
    hoja_.ponerTamano(letra == Letra::Grande   ? t.grande
                      : letra == Letra::Titulo ? t.titulo
                                               : t.normal);
    hoja_.ponerNegrita(negrita);
    hoja_.ponerCursiva(false);
    // A font changed directly on hoja_ would leave this copy stale, and lines would be wrapped and
    // aligned for the wrong widths.
    fuente_ = hoja_.fuente();
}

double Tique::alto() const {
    return altoLineaMm(fuente_);
}

void Tique::linea(double x, const QString& texto) {
    // Leaves y_ alone, so that several texts can share a line; the caller moves down afterwards.
    hoja_.irA(x, y_);
    hoja_.imprimir(texto);
}

QStringList Tique::partir(const Fuente& fuente, const QString& texto, double ancho) {
    QStringList lineas;
    const auto cabe = [&](const QString& t) { return anchoTextoMm(fuente, t) <= ancho; };
    for (const QString& parrafo : texto.split(u'\n')) {
        QString actual;
        const QStringList palabras = parrafo.simplified().split(u' ', Qt::SkipEmptyParts);
        for (QString palabra : palabras) {
            // Words are added while the line still fits; the one that does not fit starts the next
            // line.
            const QString junto = actual.isEmpty() ? palabra : actual + u' ' + palabra;
            if (cabe(junto)) {
                actual = junto;
                continue;
            }
            if (!actual.isEmpty())
                lineas << actual;
            // A word wider than the line goes letter by letter.
            while (!cabe(palabra) && palabra.size() > 1) {
                // At least one letter is taken each time, so the loop ends even when a single
                // letter is wider than the line. With room for four letters, ABCDEFGHIJ gives ABCD
                // and EFGH, and IJ stays open for the next words.
                qsizetype n = palabra.size() - 1;
                while (n > 1 && !cabe(palabra.left(n)))
                    --n;
                lineas << palabra.left(n);
                palabra = palabra.mid(n);
            }
            actual = palabra;
        }
        // An empty paragraph adds a line only when there is none yet. The result therefore has at
        // least one entry, which the callers of first() and takeLast() rely on.
        if (!actual.isEmpty() || lineas.isEmpty())
            lineas << actual;
    }
    return lineas;
}

void Tique::centrado(const QString& texto) {
    if (texto.trimmed().isEmpty())
        return;
    for (const QString& l : partir(fuente_, texto, ancho_)) {
        // A line of 40 mm on 72 starts at 16. The floor of 0 is for a single letter wider than the
        // paper.
        linea(std::max(0.0, (ancho_ - anchoTextoMm(fuente_, l)) / 2), l);
        y_ += alto();
    }
}

void Tique::izquierda(const QString& texto, double sangria) {
    const QString entero = texto.simplified();
    if (entero.isEmpty())
        return;
    // With its blanks simplified, the text begins exactly with this first line, so the line's
    // length marks where the rest starts.
    const QString primera = partir(fuente_, entero, ancho_).first();
    linea(0, primera);
    y_ += alto();
    // The lines after the first one are indented, so what is left wraps again
    // narrower.
    const QString resto = entero.mid(primera.size()).trimmed();
    if (resto.isEmpty())
        return;
    for (const QString& l : partir(fuente_, resto, ancho_ - sangria)) {
        linea(sangria, l);
        y_ += alto();
    }
}

void Tique::aDerecha(const QString& etiqueta, const QString& valor) {
    constexpr double kHueco = 2;
    const double anchoValor = anchoTextoMm(fuente_, valor);
    // A value 15 mm wide on 72 leaves 55 for the label. The floor of 1 keeps the width positive
    // when the value fills the line.
    QStringList lineas = partir(fuente_, etiqueta, std::max(1.0, ancho_ - anchoValor - kHueco));
    const QString ultima = lineas.takeLast();
    for (const QString& l : lineas) {
        linea(0, l);
        y_ += alto();
    }
    fila({{0, ultima}, {ancho_, valor, true}});
}

void Tique::fila(const QList<Celda>& celdas) {
    for (const Celda& c : celdas) {
        if (c.texto.isEmpty())
            continue;
        // A right-aligned text 15 mm wide with its edge at 72 starts at 57.
        linea(c.derecha ? c.x - anchoTextoMm(fuente_, c.texto) : c.x, c.texto);
    }
    y_ += alto();
}

void Tique::filaConNombre(double x, double hasta, const QString& nombre,
                          const QList<Celda>& resto) {
    const QStringList lineas = partir(fuente_, nombre, std::max(1.0, hasta - x));
    QList<Celda> primera = resto;
    // The first line of the name shares the row with the other cells; the rest go below, at the
    // same X.
    primera.prepend({x, lineas.first()});
    fila(primera);
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        linea(x, lineas[i]);
        y_ += alto();
    }
}

void Tique::raya() {
    const double guion = anchoTextoMm(fuente_, QStringLiteral("-"));
    // Rounded down so the rule stays within the width: at 1.9 mm a dash, 72 mm hold 37. A width of
    // 0 gives no dashes instead of a division by zero.
    const int cuantos = guion > 0 ? int(ancho_ / guion) : 0;
    linea(0, QString(cuantos, u'-'));
    y_ += alto();
}

void Tique::espacio(double mm) {
    y_ += mm;
}

void Tique::qr(const CodigoQR& codigo, double lado, double zona) {
    // The quiet zone is kept above and below. From y 50, with a side of 30 and a zone of 5 on 72
    // mm, the code sits at (21, 55) and y_ ends at 90.
    y_ += zona;
    dibujarQR(hoja_, codigo, (ancho_ - lado) / 2, y_, lado);
    y_ += lado + zona;
}

void Tique::terminar() {
    // Uses y_ rather than the surface's fondo(), so space added after the last line lengthens the
    // page too.
    terminarRollo(hoja_, papel_, y_, cortarPapel_);
}

} // namespace platora
