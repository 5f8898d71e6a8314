/*
 * Fits texts to printed layouts by padding, shortening, splitting or shifting them, and opens the
 * cash drawer. The free text functions run inside atrapado(), which turns an exception into a
 * report and an empty text. Renglon catches nothing, so its exceptions reach the caller. It
 * remembers where the last ink ended, so the texts of one line must be printed from left to right.
 */
#include "nucleo/printing/ayudas.h"

#include "nucleo/comun/avisos.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/registro.h"
#include "nucleo/printing/documento.h"
#include "nucleo/printing/impresoras.h"
#include "nucleo/printing/superficie.h"

#include <limits>

namespace platora {

namespace {

template <typename Funcion> QString atrapado(const char* rutina, Funcion funcion) {
    try {
        return funcion();
    } catch (...) {
        AvisoError(errorCapturado(), QString::fromLatin1(rutina));
        return QString();
    }
}

QString acortar(const QString& texto, qsizetype desde, qsizetype quedan) {
    // `desde` is the length that triggers the cut, `quedan` what survives it: with 35 and 30, 34
    // characters stay whole and 35 become 33.
    if (texto.size() < desde)
        return texto;
    return texto.left(quedan) + QStringLiteral("...");
}

// Where a text's ink starts and ends, measured from its X: spaces in front and
// behind print nothing.
double delante(const Fuente& fuente, const QString& texto) {
    qsizetype n = 0;
    while (n < texto.size() && texto[n].isSpace())
        ++n;
    return anchoTextoMm(fuente, texto.left(n));
}

double hasta(const Fuente& fuente, const QString& texto) {
    qsizetype n = texto.size();
    while (n > 0 && texto[n - 1].isSpace())
        --n;
    return anchoTextoMm(fuente, texto.left(n));
}

} // namespace

void Renglon::imprimir(double x, const QString& texto) {
    // An infinite limit leaves infinite room, so the shortening loop never runs.
    imprimir(x, texto, std::numeric_limits<double>::infinity());
}

void Renglon::imprimir(double x, const QString& texto, double limite) {
    const Fuente& fuente = hoja_.fuente();
    const double inicio = delante(fuente, texto);
    // Compares ink, not the text's origin: with derecha_ 20, x 15 and 2 mm of leading blanks, x
    // becomes 19 and the ink starts at 21.
    if (x + inicio < derecha_ + kSeparacionMm)
        x = derecha_ + kSeparacionMm - inicio;
    QString cabe = texto;
    // Worked out after x may have moved, so a pushed text has less room before `limite`.
    const double ancho = limite - kSeparacionMm - x;
    // Each pass cuts the original text one character shorter; a text of one character is never
    // shortened.
    for (qsizetype n = texto.size() - 1; n > 0 && hasta(fuente, cabe) > ancho; --n) {
        // A text already shortened keeps one "...", not two.
        QString parte = texto.left(n);
        while (parte.endsWith(u' ') || parte.endsWith(u'.'))
            parte.chop(1);
        cabe = parte + QStringLiteral("...");
    }
    // Printing leaves the surface on the next line, so every text has to return to y_.
    hoja_.irA(x, y_);
    hoja_.imprimir(cabe);
    // Trailing blanks are left out, so a padded field does not push the next column.
    derecha_ = x + hasta(fuente, cabe);
}

QString AlineaDerecha(const QString& texto, quint8 ancho) {
    return atrapado("12", [&] {
        // The subtraction is signed, so a text longer than `ancho` gives a negative fill and
        // returns unchanged.
        const qsizetype relleno = ancho - texto.size();
        if (relleno <= 0)
            return texto;
        return QString(QString(relleno, u' ') + texto);
    });
}

QString AcortaLargo(const QString& texto) {
    return atrapado("33", [&] { return acortar(texto, 35, 30); });
}

QString AcortaCorto(const QString& texto) {
    return atrapado("8", [&] { return acortar(texto, 24, 17); });
}

QString PartirDireccion(const QString& texto) {
    return atrapado("13", [&] {
        if (texto.size() < 29)
            return texto;
        // Splits only once: 60 characters give lines of 28 and 32.
        return QString(texto.left(28) + u'\n' + texto.mid(28));
    });
}

void AbreCajon() {
    try {
        const QString impresora = impresoraActual();
        if (impresora == QLatin1String(kImpresoraPdf)) {
            SuperficieImpresion hoja(QStringLiteral("Cajón"));
            hoja.ponerTamano(10);
            hoja.ponerFuente(QStringLiteral("control"));
            hoja.imprimir(QStringLiteral("B"));
            hoja.finDocumento();
        } else {
            // A system printer has no "control" font: the drawer takes the pulse directly.
            sistemaImpresion().enviarCrudo(impresora, kPulsoCajon, QStringLiteral("Cajón"));
            qCInfo(lcUi).noquote() << "cajón abierto en" << impresora;
        }
    } catch (...) {
        AvisoError(errorCapturado(), QStringLiteral("1"));
    }
}

} // namespace platora
