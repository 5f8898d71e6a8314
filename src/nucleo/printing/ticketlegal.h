#pragma once

#include "nucleo/printing/factura.h"
#include "nucleo/store/registrosfacturacion.h"

namespace platora {

class BaseDatos;

// What a legal ticket prints, from its issue record: a reprint prints the
// same number, date, amounts and QR as the first print.
TicketLegal ticketLegal(const registros::Registro& registro, const QString& urlCotejo);

// The bill of order `idPedido` printed as the ticket `registro` (the
// discount it was issued with), in the plain layout when `generica`. As
// imprimirFacturaPedido: read failures are thrown, print failures reported.
bool imprimirTicket(BaseDatos& bd, qint32 idPedido, bool generica,
                    const registros::Registro& registro);

} // namespace platora
