#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <utility>
#include <vector>

namespace platora {

class BaseDatos;

// What the cash box reads from and writes to the database, without any
// widget: the movements of the till (ControlCaja) and its periods, one
// AperturaCierreCaja record per opening and per day close. Each write is one
// transaction; called inside a caller's transaction it becomes part of it.
namespace caja {

inline const QString kMotivoApertura = QStringLiteral("Apertura de Caja");

// The payment method of cash, "Efectivo" in a new file: the one the drawer
// holds and every movement booked by hand carries.
inline constexpr qint32 kFormaPagoEfectivo = 1;

// The payment methods in their order: (IDFormaPago, FormaPago).
std::vector<std::pair<qint32, QString>> formasPago(BaseDatos& bd);

// The most money a drawer count may hold: far above any till, and small
// enough that a double still keeps its cents exact.
inline constexpr double kDineroMaximo = 999999999.99;

// Money counted in the drawer as the operator typed it (decimal point or
// comma), cents kept; nullopt when it is not a number from 0 to kDineroMaximo.
std::optional<double> leerDinero(const QString& texto);

// One ControlCaja row.
struct Movimiento {
    qint32 idPedido = -1;
    double total = 0;
    double entregado = 0;
    double cambio = 0;
    QString motivo;
    qint32 idFormaPago = 1;
};

// The last AperturaCierreCaja record and the Motivo of the movement it points to.
struct Periodo {
    qint64 clave = -1; // row key of the record
    QDate fecha;
    double enCaja = 0;
    qint64 idControlCaja = -1;
    bool cerrado = false;
    QString motivo;

    // The box is open when the period's movement is an opening.
    bool abierta() const { return motivo.left(8) == QStringLiteral("Apertura"); }
};

// The period in force, or none before the very first opening.
std::optional<Periodo> ultimoPeriodo(BaseDatos& bd);

// Books one movement; returns its IDControlCaja.
qint64 anotarMovimiento(BaseDatos& bd, const Movimiento& movimiento);

// Opens the box: marks the movement of the close being left behind as closed
// (none at the very first opening), books the opening movement and starts a
// period with `enCaja` in the drawer. Returns the opening's IDControlCaja.
qint64 abrir(BaseDatos& bd, std::optional<qint64> movimientoCierre, const Movimiento& apertura,
             double enCaja, const QDate& fecha);

// Ends the period: marks the period record in force closed, books the close
// movement (already closed) and a closed period record leaving `enCaja` in
// the drawer. Returns the close's IDControlCaja.
qint64 cerrarPeriodo(BaseDatos& bd, const Movimiento& cierre, double enCaja, const QDate& fecha);

} // namespace caja
} // namespace platora
