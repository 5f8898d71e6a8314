#pragma once

#include "nucleo/store/lineadetalle.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace platora {

class BaseDatos;
struct OpcionesFactura;

// The legal content of a simplified invoice (a ticket) as its billing record
// holds it: a reprint prints exactly what the first print did.
struct TicketLegal {
    QString nombreEmisor;      // the issuer's legal name
    QString nifEmisor;         // the issuer's tax number, as recorded
    QString numSerieFactura;   // series and number, "T12"
    QString fechaExpedicion;   // dd-mm-yyyy
    QString horaExpedicion;    // HH:mm:ss, when its record was written
    QString impuesto;          // "IVA" or "IGIC"
    double tipoImpositivo = 0; // percent, 10 for 10 %
    // Amounts as recorded: point, two decimals ("44.00").
    QString baseImponible;
    QString cuota;
    QString importeTotal;
    quint8 descuento = 0; // the percent taken off the order's total
    QString urlQR;        // the address the tax QR code encodes
};

// Everything an invoice prints about its order, read from the database rows
// of that order: the order, its lines, its customer and, for a table order,
// the table number and diners.
struct DatosFactura {
    qint32 numeroFactura = -1; // the order number, printed as the invoice number
    QString telefonoCasa;
    double total = 0; // the order's gross total
    bool conCliente = false;
    QString nombreContacto;
    QString direccion;
    QList<LineaDetalle> lineas;
    bool telefonico = false; // a telephone order prints no table line
    QString numeroMesa;
    QString comensales;
    // Set when the bill is a legal ticket: printed with its issuer, number,
    // tax breakdown and tax QR code.
    std::optional<TicketLegal> legal;
};

// An order has a customer unless its telephone is empty or "111111111".
bool tieneCliente(const QString& telefonoCasa);

// The invoice source: order `idPedido`, its lines in their natural order, its
// customer, and its kind, table and diners. Error 3021 when there is no such
// order. Every document that prints an order's bill reads it here.
DatosFactura leerDatosFactura(BaseDatos& bd, qint32 idPedido);

// The bill of order `idPedido` as the invoice source reads it, in the plain
// layout when `generica`, else the styled one. A failure to read the order
// is thrown to the caller; printing failures are reported and give false.
bool imprimirFacturaPedido(BaseDatos& bd, qint32 idPedido, bool generica,
                           quint8& porcentajeDescuento);

// The customer's bill in the styled layout, every copy on the invoice
// printer. True when all copies printed. `porcentajeDescuento` is applied to
// every copy and set back to 0 afterwards. Failures: the "Advertencia"
// message and AvisoError with code 34, false.
bool ImprimeFactura(const DatosFactura& datos, quint8& porcentajeDescuento);

// The same bill for plain printers: no fonts, fixed places, right-aligned
// amounts, long paper feed. Failures are reported with code 24.
bool ImprimeFacturaGenerica(const DatosFactura& datos, quint8& porcentajeDescuento);

// The two above read their options (opcionesFactura) right before printing;
// this one prints with `opciones` as given, in the layout of their mode.
bool ImprimeFactura(const DatosFactura& datos, quint8& porcentajeDescuento,
                    const OpcionesFactura& opciones);

} // namespace platora
