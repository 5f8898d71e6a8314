/*
 * Keeps the print system in use and the current printer in two variables that last for the whole
 * run. The default printer is looked up only when a job first needs it, and a selection replaces
 * it.
 */
#include "nucleo/printing/impresoras.h"

#include "nucleo/printing/sistemareal.h"

namespace platora {

namespace {
// Not owned: it is never deleted here, so the installed object must outlive its use.
SistemaImpresion* instalado = nullptr;
QString actual; // empty until the first use or selection

QString pdf() {
    return QString::fromLatin1(kImpresoraPdf);
}
} // namespace

SistemaImpresion& sistemaImpresion() {
    static SistemaImpresionReal real;
    return instalado ? *instalado : real;
}

void ponerSistemaImpresion(SistemaImpresion* sistema) {
    instalado = sistema;
    actual.clear();
}

QStringList nombresImpresoras() {
    QStringList nombres = sistemaImpresion().impresoras();
    nombres.removeAll(pdf());
    nombres.append(pdf());
    return nombres;
}

void SeleccionaImpresora(const QString& nombre) {
    // "PDF" is always there: no need to ask the print server.
    if (nombre == pdf()) {
        actual = nombre;
        return;
    }
    for (const QString& impresora : nombresImpresoras()) {
        if (impresora == nombre) {
            actual = impresora;
            return;
        }
    }
}

QString impresoraActual() {
    if (actual.isEmpty()) {
        const QString defecto = sistemaImpresion().predeterminada();
        // The answer is kept, so a later change of the system's default goes unnoticed until the
        // print system is installed again.
        actual = defecto.isEmpty() ? pdf() : defecto;
    }
    return actual;
}

} // namespace platora
