#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platora {

struct TrabajoImpreso;

// GS V 66 0: receipt printers feed to the knife and cut (leaving a hinge).
inline const QByteArray kCortePapel = QByteArrayLiteral("\x1d\x56\x42\x00");

// Name of the virtual printer that writes each job as a PDF into Impresiones/.
inline constexpr auto kImpresoraPdf = "PDF";

// The printers a document can go to: the system's printers by device name, then
// the virtual "PDF" printer, which is always listed (a system queue of that
// same name is hidden behind it).
QStringList nombresImpresoras();

// Makes the first printer of nombresImpresoras() whose device name is exactly
// `nombre` (case-sensitive) the current printer for the rest of the run. No
// match, or an empty name, leaves the current printer as it is.
void SeleccionaImpresora(const QString& nombre);

// The current printer: the last one selected, else the system's default
// printer, else "PDF".
QString impresoraActual();

// What the print layer needs from the machine. The program uses the real
// printers; tests install a recorder (tests/support/superficiegrabadora.h).
class SistemaImpresion {
public:
    virtual ~SistemaImpresion() = default;

    // Device names of the installed printers in the system's order, without "PDF".
    virtual QStringList impresoras() const = 0;
    // The system's default printer; empty when there is none.
    virtual QString predeterminada() const = 0;
    // Prints a finished job on trabajo.impresora. Returns the file written
    // (for "PDF"), or an empty text. Failures are ErrorPlatora.
    virtual QString imprimir(const TrabajoImpreso& trabajo) = 0;
    // Sends bytes untouched, as one job, to a system printer.
    virtual void enviarCrudo(const QString& impresora, const QByteArray& datos,
                             const QString& titulo) = 0;
};

// The print system in use. Installing one (nullptr: the real one again) also
// forgets the current printer, so it starts again from the default.
SistemaImpresion& sistemaImpresion();
void ponerSistemaImpresion(SistemaImpresion* sistema);

} // namespace platora
