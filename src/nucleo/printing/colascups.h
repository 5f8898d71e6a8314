#pragma once

#include "nucleo/printing/sistemareal.h"

namespace platora {

// The print queues of the CUPS server this machine uses (CUPS_SERVER, the
// user's client.conf, else the local one), by queue name. A job is sent as
// the PDF the program draws itself, on the paper the job asks for (a receipt
// is exactly as long as its content) or the queue's default paper.
//
// Before sending, the queue is asked for its state: a queue that does not
// exist, is stopped or rejects jobs is an error at once, instead of a job
// held where nobody sees it. Every exchange has a time limit, so a server
// that does not answer is an error too, never a hang. Nothing waits for the
// paper: a job is done when the queue has taken it.
class ColasCups : public ImpresorasSistema {
public:
    QStringList nombres() const override;
    QString predeterminada() const override;
    void imprimir(const TrabajoImpreso& trabajo) override;
    void enviarCrudo(const QString& cola, const QByteArray& datos, const QString& titulo) override;
};

// The CUPS page size of exactly `mm` ("Custom.80.00x123.50mm").
QString opcionMedidaCups(const QSizeF& mm);

} // namespace platora
