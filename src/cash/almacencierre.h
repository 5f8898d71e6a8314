#pragma once

#include "app/globales.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

namespace platora {

class BaseDatos;

// What the day close reads from and writes to the database, without any
// widget: the sales not yet closed summed up from the close's saved queries
// and the paid-tables log, the close itself, and taking sales out of it.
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
    double ventas = 0;      // CierreDia, sales column
    double impuesto = 0;    // CierreDia, tax column
    double pagos = 0;       // CerrarDetalleCaja, the negative amounts
    double otrosCobros = 0; // CerrarDetalleCaja, the amounts of 0 or more
    double cobrado = 0;     // the log's charges and the telephone orders' charges
    qint64 comensales = 0;  // the log's diners
    double descuentos = 0;  // ventas + impuesto - cobrado
    double caja = 0;        // ventas + impuesto + pagos + otrosCobros - descuentos
};

// Everything one close counts, read at one moment.
struct Cierre {
    int tasaImpuesto = 0;
    Tabla cierreDia;   // section, dish, quantity, sales, tax
    Tabla formasPago;  // payment method, amount
    Tabla ventas;      // CerrarVentas: order, its first charge movement, ...; one row per order
    Tabla detalleCaja; // CerrarDetalleCaja: movement, amount, ...
    std::vector<RegistroCobro> cobros; // the paid-tables log, in file order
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

// The tax rate the close queries take: Configuracion/TipoImpuesto as a whole
// number when Configuracion/IncluidoImpuesto is 1 (tax added on top of the
// prices), else 0. Errors 13 or 6 when a setting needed is not such a number.
int tasaImpuestoCierre();

// Runs the four close queries with `tasa` and sums them up with the log's
// `cobros`. Error 3078 when a query is missing from the file.
Cierre leer(BaseDatos& bd, int tasa, std::vector<RegistroCobro> cobros);

// Closes what `cierre` read, all of it or nothing: its orders and movements
// marked closed, the close movement (money left, the cash counted in
// Entregado, the difference in Cambio), the period ended and a closed period
// record with `enCaja` on `fecha`. Sales booked after the reading stay for
// the next close. Error when another till opened or closed the cash box
// since the reading. Returns the close movement's IDControlCaja.
qint64 cerrar(BaseDatos& bd, const Cierre& cierre, double enCaja, const QDate& fecha);

inline const QString kMotivoCierre = QStringLiteral("Cierre de Caja.");

// One sale taken out of the close.
struct Quitado {
    qint32 pedido = -1;
    double total = 0;
    int lineas = 0;
    int movimientos = 0;
};

// Takes the sales `pedidos` out of the close, all of them or none: each order
// not yet closed, its lines and its charge movements move to the archive
// tables (PedidosQuitados...) stamped with `cuando`. An order that is missing
// or already closed is skipped. Each removal is written to the support trace.
std::vector<Quitado> quitarDelCierre(BaseDatos& bd, const std::vector<qint32>& pedidos,
                                     const QDateTime& cuando);

} // namespace cierre
} // namespace platora
