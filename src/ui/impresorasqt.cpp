/*
 * Lists the machine's printers and sends a painted job to one of them through Qt, turning a
 * printer that is missing or fails into an exception.
 */
#include "ui/impresorasqt.h"

#include "printing/superficie.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace platora {

QStringList ImpresorasQt::nombres() const {
    return QPrinterInfo::availablePrinterNames();
}

QString ImpresorasQt::predeterminada() const {
    return QPrinterInfo::defaultPrinterName();
}

void ImpresorasQt::imprimir(const TrabajoImpreso& trabajo) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(trabajo.impresora);
    if (info.isNull())
        throw errorImpresora(trabajo.impresora);
    QPrinter impresora(info, QPrinter::HighResolution);
    impresora.setDocName(trabajo.documento);
    // The paper is set before the painter begins, since the page layout has to be known when
    // painting starts.
    aplicarPapel(impresora, trabajo);
    QPainter pintor;
    if (!pintor.begin(&impresora))
        throw errorImpresora(trabajo.impresora);
    try {
        pintarTrabajo(impresora, pintor, trabajo);
    } catch (...) {
        // Aborting before end() keeps a half-painted job from being finished as a normal one; the
        // caller still gets the original exception.
        impresora.abort();
        pintor.end();
        throw;
    }
    if (!pintor.end() || impresora.printerState() == QPrinter::Error)
        throw errorImpresora(trabajo.impresora);
}

void instalarImpresorasQt() {
    static ImpresorasQt impresoras;
    ponerImpresorasSistema(&impresoras);
}

} // namespace platora
