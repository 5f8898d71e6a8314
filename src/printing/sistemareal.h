#pragma once

#include "printing/impresoras.h"

class QPainter;

namespace platora {

struct TrabajoImpreso;

// The machine's printers: Qt PrintSupport (CUPS) for the system printers, a
// PDF file per job in Impresiones/ for "PDF", and CUPS raw jobs for bytes.
class SistemaImpresionReal : public SistemaImpresion {
public:
    QStringList impresoras() const override;
    QString predeterminada() const override;
    QString imprimir(const TrabajoImpreso& trabajo) override;
    void enviarCrudo(const QString& impresora, const QByteArray& datos,
                     const QString& titulo) override;
};

// Draws page `pagina` of a job on a painter already begun on its device, with
// the origin at the top-left corner of the printable area.
void pintarPagina(QPainter& pintor, const TrabajoImpreso& trabajo, int pagina);

// A PDF file name in Impresiones/ not used yet: date, time, sequence number
// and document ("20240131-134502-001-Factura.pdf").
QString nombrePdf(const QString& documento, int secuencia);

} // namespace platora
