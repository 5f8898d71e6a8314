#pragma once

#include "nucleo/comun/errores.h"
#include "nucleo/printing/impresoras.h"

#include <QByteArray>
#include <QMarginsF>
#include <QPageSize>
#include <optional>

class QPagedPaintDevice;
class QPainter;

namespace platora {

struct TrabajoImpreso;

// The machine's print queues. By default the CUPS server's
// (printing/colascups.h); another can be installed (nullptr: CUPS again).
class ImpresorasSistema {
public:
    virtual ~ImpresorasSistema() = default;
    virtual QStringList nombres() const = 0;
    virtual QString predeterminada() const = 0;
    // Hands a whole job to the queue trabajo.impresora; returns once the
    // queue has taken it, without waiting for the paper. Failures are ErrorPlatora.
    virtual void imprimir(const TrabajoImpreso& trabajo) = 0;
    // Sends bytes untouched, as one job of their own, to a queue.
    virtual void enviarCrudo(const QString& cola, const QByteArray& datos,
                             const QString& titulo) = 0;
};
void ponerImpresorasSistema(ImpresorasSistema* impresoras);

// The machine's printers: the system's queues, and a PDF file per job in
// Impresiones/ for "PDF".
class SistemaImpresionReal : public SistemaImpresion {
public:
    QStringList impresoras() const override;
    QString predeterminada() const override;
    QString imprimir(const TrabajoImpreso& trabajo) override;
    void enviarCrudo(const QString& impresora, const QByteArray& datos,
                     const QString& titulo) override;
};

// The printer error, with what failed after the standard text.
ErrorPlatora errorImpresora(const QString& detalle = QString());
// The whole job as a PDF document; `pagina` is the paper when the job asks
// for none (the queue's own), else A4. The texts' origin is `margenesMm` in
// from the page's top-left corner: the printable area of a printer's sheet.
QByteArray pdfDelTrabajo(const TrabajoImpreso& trabajo,
                         const std::optional<QPageSize>& pagina = std::nullopt,
                         const QMarginsF& margenesMm = QMarginsF());
// Sets the job's paper and orientation on a device, where the job asks for them.
void aplicarPapel(QPagedPaintDevice& dispositivo, const TrabajoImpreso& trabajo);
// Draws every page of a job on a painter begun on `dispositivo`.
void pintarTrabajo(QPagedPaintDevice& dispositivo, QPainter& pintor, const TrabajoImpreso& trabajo);

// Draws page `pagina` of a job on a painter already begun on its device, with
// the origin at the top-left corner of the printable area.
void pintarPagina(QPainter& pintor, const TrabajoImpreso& trabajo, int pagina);

// A PDF file name in Impresiones/ not used yet: date, time, sequence number
// and document ("20240131-134502-001-Factura.pdf").
QString nombrePdf(const QString& documento, int secuencia);

} // namespace platora
