/*
 * Shapes texts for the printed layouts and opens the cash drawer. Each text helper passes its work
 * as a lambda to atrapado, which turns a throw into a notice and an empty text, so the layout
 * calling it carries on. AbreCajon returns nothing and catches for itself.
 */
#include "printing/ayudas.h"

#include "app/errores.h"
#include "app/funciones.h"
#include "app/registro.h"
#include "printing/documento.h"
#include "printing/impresoras.h"
#include "printing/superficie.h"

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

// With desde 35 and quedan 30, 34 characters stay whole and 35 come out as 33, dots included.
QString acortar(const QString& texto, qsizetype desde, qsizetype quedan) {
    if (texto.size() < desde)
        return texto;
    return texto.left(quedan) + QStringLiteral("...");
}

} // namespace

QString AlineaDerecha(const QString& texto, quint8 ancho) {
    return atrapado("12", [&] {
        // The subtraction is signed: with ancho 8, 5 characters give 3 spaces, while 10 give -2
        // and return uncut.
        const qsizetype relleno = ancho - texto.size();
        if (relleno <= 0)
            return texto;
        // Both returns of the lambda must deduce QString, hence the explicit conversion.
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
        // Only one break is made: 60 characters become lines of 28 and 32.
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
