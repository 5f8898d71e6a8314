#pragma once

#include "nucleo/comun/importe.h"
#include "nucleo/comun/impuesto.h"
#include "nucleo/store/registrocobros.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

namespace platora {

class BaseDatos;
class RegistroCobros;

// What the day close reads from and writes to the database, without any
// widget: the sales not yet closed summed up from the close's saved queries
// and the charge movements, the close itself, and taking sales out of it.
namespace cierre {

// The rows of one saved query: its column names and values, in order.
struct Tabla {
    QStringList columnas;
    std::vector<QVariantList> filas;

    // A cell as a grid shows it: numbers in their shortest form with a point.
    QString texto(size_t fila, int columna) const;
};

// The money of the close, always from the full values of the rows.
struct Totales {
    Importe ventas; // CierreDia, sales column: before the discounts
    // The tax and the base of what was charged, after the discounts: each
    // order's as its ticket splits it, to the cent.
    Importe impuesto;
    Importe base;
    Importe pagos;           // CerrarDetalleCaja, the negative amounts
    Importe otrosCobros;     // CerrarDetalleCaja, the amounts of 0 or more
    Importe cobrado;         // every charge movement not yet closed, whichever till wrote it
    qint64 comensales = 0;   // the diners of the charged table orders
    Importe descuentos;      // the sales with their tax, to the cent, less cobrado
    Importe caja;            // cobrado + pagos + otrosCobros: takings of every method
    Importe cobradoEfectivo; // the charges paid in cash
    // The cash that should be in the drawer: the opening, the cash charges
    // and the money put in or taken out by hand.
    Importe efectivo;
};

// How the sales carry their tax; the close's saved queries take its
// tasaAnadida().
using Impuesto = PoliticaImpuesto;

// Everything one close counts, read at one moment.
struct Cierre {
    Impuesto impuesto;
    Tabla cierreDia;   // section, dish, quantity, sales, tax
    Tabla formasPago;  // payment method, amount
    Tabla ventas;      // CerrarVentas: order, its first charge movement, ...; one row per order
    Tabla detalleCaja; // CerrarDetalleCaja: movement, amount, ...
    // One row per order charged and not yet closed, by whichever till or
    // road: table, amount charged, diners (none for a telephone order), order.
    std::vector<RegistroCobro> cobros;
    // Every charge movement not yet closed: what the per-method totals add up.
    std::vector<qint64> movimientosCobro;
    // Row key of the cash box period in force when read; none before the first opening.
    std::optional<qint64> periodo;
    Totales totales;

    // The distinct orders of `ventas`, in its order.
    std::vector<qint32> pedidos() const;
};

// The CerrarVentas rows: the orders the next close includes, each once (a
// file whose saved query lists an order once per charge keeps the first).
Tabla ventasPorCerrar(BaseDatos& bd);

// The tax of the close from Configuracion/TipoImpuesto (exact),
// Configuracion/IncluidoImpuesto (1: added on top of the prices) and its name
// from Verifactu/Impuesto. Error 13 when the tax is added and its rate is not
// a number.
Impuesto impuestoCierre();

// Runs the four close queries and sums them up with the charge movements of
// the database. Error 3078 when a query is missing from the file.
Cierre leer(BaseDatos& bd, const Impuesto& impuesto);

// Closes what `cierre` read, all of it or nothing: its orders and movements
// marked closed, the close movement (money left, the cash the drawer should
// hold in Entregado, the difference in Cambio), the period ended and a
// closed period record with `enCaja` on `fecha`. Sales booked after the
// reading stay for the next close. Error when another till opened or closed
// the cash box since the reading. Returns the close movement's IDControlCaja.
qint64 cerrar(BaseDatos& bd, const Cierre& cierre, double enCaja, const QDate& fecha);

// Drops from a till's paid-tables log the records whose order has no charge
// left open in the database (closed by a close here or at another till, or
// taken out of the close). Returns how many were dropped.
int depurarRegistro(BaseDatos& bd, const RegistroCobros& registro);

// The same at start-up; a failure is only traced, the program still starts.
void depurarRegistroAlArrancar(BaseDatos& bd, const QString& rutaCobros);

inline const QString kMotivoCierre = QStringLiteral("Cierre de Caja.");

// One sale taken out of the close.
struct Quitado {
    qint32 pedido = -1;
    double total = 0;
    int lineas = 0;
    int movimientos = 0;
    bool anulado = false; // its ticket got an annulment record
};

// Takes the sales `pedidos` out of the close, all of them or none: each order
// not yet closed, its lines and its charge movements move to the archive
// tables (PedidosQuitados...) stamped with `cuando`. An order that is missing
// or already closed is skipped. Each removal is written to the support trace.
std::vector<Quitado> quitarDelCierre(BaseDatos& bd, const std::vector<qint32>& pedidos,
                                     const QDateTime& cuando);

} // namespace cierre
} // namespace platora
