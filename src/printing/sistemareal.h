#pragma once

#include "comun/errores.h"
#include "printing/impresoras.h"

class QPagedPaintDevice;
class QPainter;

namespace platora {

struct TrabajoImpreso;

// The machine's print queues as the desktop's print support reaches them.
// The program installs Qt's at start-up (ui/impresorasqt.h); this layer
// stays free of widgets, and without them it knows only "PDF".
class ImpresorasSistema {
public:
    virtual ~ImpresorasSistema() = default;
    virtual QStringList nombres() const = 0;
    virtual QString predeterminada() const = 0;
    // Draws a whole job on the queue trabajo.impresora. Failures are ErrorPlatora.
    virtual void imprimir(const TrabajoImpreso& trabajo) = 0;
};
void ponerImpresorasSistema(ImpresorasSistema* impresoras);

// The machine's printers: the installed queues for the system printers, a
// PDF file per job in Impresiones/ for "PDF", and CUPS raw jobs for bytes.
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
