/*
 * Prints a bill as a legal ticket from its stored record. ticketLegal copies the record's fields
 * and builds the QR address, and imprimirTicket joins them to the order's data and picks one of
 * two layouts.
 */
#include "nucleo/printing/ticketlegal.h"

#include "nucleo/printing/opciones.h"

namespace platora {

TicketLegal ticketLegal(const registros::Registro& r, const QString& urlCotejo) {
    TicketLegal t;
    t.nombreEmisor = r.nombreRazonEmisor;
    t.nifEmisor = r.idEmisorFactura;
    t.numSerieFactura = r.numSerieFactura;
    t.fechaExpedicion = r.fechaExpedicionFactura;
    // "2027-01-04T21:15:03+01:00": the time the record was written.
    t.horaExpedicion = r.fechaHoraHusoGenRegistro.mid(11, 8);
    t.impuesto = r.impuesto;
    // Text that is not a number becomes 0 here, without an error.
    t.tipoImpositivo = r.tipoImpositivo.toDouble();
    t.baseImponible = r.baseImponible;
    t.cuota = r.cuotaTotal;
    t.importeTotal = r.importeTotal;
    t.descuento = r.descuento;
    t.urlQR = registros::urlQR(urlCotejo, r);
    return t;
}

bool imprimirTicket(BaseDatos& bd, qint32 idPedido, bool generica,
                    const registros::Registro& registro) {
    DatosFactura datos = leerDatosFactura(bd, idPedido);
    datos.legal = ticketLegal(registro, urlCotejoTicket());
    // Taken from the record, so the discount passed to the layout is the one stored at issue.
    quint8 descuento = registro.descuento;
    return generica ? ImprimeFacturaGenerica(datos, descuento) : ImprimeFactura(datos, descuento);
}

} // namespace platora
