#pragma once

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

// The throw-away print server of scripts/cups-local.sh, which
// scripts/pruebas.sh starts for the whole suite: CUPS_SERVER reaches it and
// PLATORA_PRUEBAS_CUPS names its folder, where each queue leaves what it
// printed (salida/COLA/ID.pdf or .bin).
namespace platora::prueba {

inline constexpr char kColaPdf[] = "Platora-PDF";
// The same, on sheets with margins (14 points, about 5 mm) it cannot print on.
inline constexpr char kColaMargenes[] = "Platora-Margenes";
inline constexpr char kColaCruda[] = "Platora-Crudo";
inline constexpr char kColaParada[] = "Platora-Parada";
inline constexpr char kColaRechaza[] = "Platora-Rechaza";

// The server's folder; empty without one.
QString carpetaCupsPruebas();
// Whether there is a server; the first call says so when not.
bool hayCupsPruebas();

// The files a queue has printed, one per job, in job order.
QStringList trabajosDe(const QString& cola);
// Every byte a raw queue has printed, job after job.
QByteArray crudoDe(const QString& cola);
// Waits, with the event loop running, until `cola` has printed at least
// `cuantos` files and has no job left waiting or printing. False on timeout.
bool esperarTrabajos(const QString& cola, int cuantos, int msMax = 20000);
// Jobs of `cola` still waiting or printing; -1 when the server does not say.
int trabajosActivos(const QString& cola);
// Cancels and forgets every job of `cola`, as those a stopped queue holds.
bool cancelarTrabajos(const QString& cola);

// Stops or starts a queue (cupsdisable, cupsenable) and makes it reject or
// accept jobs (cupsreject, cupsaccept). False when the server says no.
bool ponerColaParada(const QString& cola, bool parada);
bool ponerColaRechaza(const QString& cola, bool rechaza);

// Size of a page in millimetres, as pdfinfo reads it; invalid when it cannot.
QSizeF paginaPdfMm(const QString& pdf, int pagina = 1);
// Number of pages, -1 when pdfinfo cannot read the file.
int paginasPdf(const QString& pdf);
// The text of every page, laid out as printed (pdftotext -layout).
QString textoPdf(const QString& pdf);
// Every word of the PDF with the box it takes on its page, in points
// (pdftotext -bbox).
struct PalabraPdf {
    QString texto;
    QRectF caja;
};
QList<PalabraPdf> palabrasPdf(const QString& pdf);
// Every two words whose boxes overlap, one line each; empty when none do.
QStringList palabrasEncima(const QString& pdf);

} // namespace platora::prueba

// Skips the test function when there is no server (ctest run by hand).
#define SALTAR_SIN_CUPS()                                                                          \
    do {                                                                                           \
        if (!platora::prueba::hayCupsPruebas())                                                    \
            QSKIP("Sin servidor CUPS de pruebas: scripts/pruebas.sh lo arranca "                   \
                  "(o CUPS_SERVER=$(scripts/cups-local.sh --carpeta DIR) y "                       \
                  "PLATORA_PRUEBAS_CUPS=DIR)");                                                    \
    } while (false)
