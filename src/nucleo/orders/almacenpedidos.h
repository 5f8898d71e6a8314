#pragma once

#include "nucleo/comun/errores.h"
#include "nucleo/comun/impuesto.h"
#include "nucleo/orders/lineaspedido.h"
#include "nucleo/printing/cocina.h"
#include "nucleo/store/esquema.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace platora {

class BaseDatos;

// What the order screens read from and write to the database, without any
// widget. Every value reaches the database bound, never inside the SQL text.
namespace pedidos {

using platora::kTelefonoMesa;

// A customer as "Clientes" holds it: the key (telephone, CIF or NIF), the
// contact name and the address.
struct Cliente {
    QString telefono;
    QString nombre;
    QString direccion;
};

// The customer with that key, or none.
std::optional<Cliente> buscarCliente(BaseDatos& bd, const QString& telefono);

// The customer an order carries: its key, and the name and address stored for
// that key (empty when there is no such customer). An order without a
// customer, or no such order, gives an empty key.
Cliente clienteDelPedido(BaseDatos& bd, qint32 pedido);

// Whether dish `plato` goes to the kitchen (its Imprimir flag); false for a
// dish that is not in "Platos".
bool vaACocina(BaseDatos& bd, double plato);

// Stores a customer typed on the order screen: the address and name of the
// customer with that key, or a new customer when there is none yet. A field
// given as nullopt keeps what is on file (empty for a new customer), so a
// value the operator did not touch is never rewritten.
void guardarCliente(BaseDatos& bd, const QString& telefono, const std::optional<QString>& direccion,
                    const std::optional<QString>& nombre);

// What became of giving an order a customer.
enum class Asignacion {
    Hecha,
    SinPedido, // no such order: nothing written
    Cerrado,   // charged or closed by a day close: nothing written
};

// Whether order `pedido` may still take a customer: only an open order
// (neither charged nor closed by a day close) may.
Asignacion puedeTomarCliente(BaseDatos& bd, qint32 pedido);

// The order `pedido` takes the customer `telefono`, stored (or updated, see
// guardarCliente) with its address and name, all in one transaction and only
// while the order is open: another till may have charged it since the screen
// showed it. On a refusal nothing is written, the customer neither.
Asignacion asignarCliente(BaseDatos& bd, qint32 pedido, const QString& telefono,
                          const std::optional<QString>& direccion,
                          const std::optional<QString>& nombre);

// The refusal shown when a charged or closed order is given a customer.
QString textoPedidoCerrado(qint32 pedido);

// Refusal to add lines to an order that was charged meanwhile (delivered
// from the list, or charged at another till).
class PedidoCobrado : public ErrorPlatora {
public:
    explicit PedidoCobrado(qint32 pedido);
};

// How a line of a telephone order stands with the kitchen (PedidosDetalle.
// Cocina; lines stored before it was kept, and a table's lines, hold none).
enum class EstadoCocina : int {
    No = 0,        // not a dish for the kitchen
    Enviada = 1,   // printed on a kitchen order
    Pendiente = 2, // for the kitchen, not printed yet
};

// Writes a telephone order, all of it or nothing. When the last line is new,
// a new order is made (today's date and time, table -1, key `telefono`, empty
// for an order without a customer); otherwise the lines go into the stored
// order `existente`, which must exist and not be charged (PedidoCobrado).
// Only lines not marked stored are written, each taking its dish's
// ingredients out of stock; a line with a quantity or price of 0 or less is
// refused (comprobarLinea). The order's Total becomes the lines' total.
// Each written line is marked for the kitchen when its dish goes there
// (EstadoCocina::Pendiente), and an order with lines written is marked as
// not printed (SinImprimir) until marcarImpreso. Returns the order's number.
qint32 escribirPedidoTelefonico(BaseDatos& bd, const LineasPedido& lineas, qint32 existente,
                                const QString& telefono, const QDateTime& ahora);

// The kitchen lines of telephone order `pedido`, as the kitchen order prints
// them, with the lines they come from: those not printed yet, or with
// `todas` every line for the kitchen (a copy).
struct CocinaPedido {
    QList<LineaCocina> lineas;
    QList<qint64> detalles; // IDDetalle of each
};
CocinaPedido lineasCocina(BaseDatos& bd, qint32 pedido, bool todas);
// The lines `detalles` reached the kitchen.
void cocinaEnviada(BaseDatos& bd, const QList<qint64>& detalles);
// Whether telephone order `pedido` is marked as not printed.
bool sinImprimir(BaseDatos& bd, qint32 pedido);
// Its kitchen order and bill came out: the mark goes.
void marcarImpreso(BaseDatos& bd, qint32 pedido);

// What became of cancelling a stored telephone order.
enum class Anulacion {
    Hecha,
    SinPedido, // no such telephone order: nothing written
    Entregado, // delivered, charged or closed meanwhile: nothing written
};
struct PedidoAnulado {
    Anulacion resultado = Anulacion::SinPedido;
    // The lines the kitchen was sent, for its notice of the cancellation.
    QList<LineaCocina> cocina;
    bool ticketAnulado = false;
};
// Cancels stored telephone order `pedido` in one transaction, only while it
// is neither delivered, charged nor closed (another till may have delivered
// it since the screen showed it): its dishes' ingredients go back to stock,
// the ticket standing for it gets its annulment record, and the order and
// its lines are removed.
PedidoAnulado anularPedidoTelefonico(BaseDatos& bd, qint32 pedido);
// The refusal shown when the order was delivered or charged meanwhile.
QString textoPedidoEntregado(qint32 pedido);

// The stored lines of an order, in the order they were written, named as
// the dish is named today (the free dish keeps its own name).
std::vector<LineaPedido> lineasGuardadas(BaseDatos& bd, qint32 pedido);

// Rows of the two lists of orders in progress (uncharged orders), in order
// number order: telephone orders with the columns of grdPedidosCursados,
// table orders with those of grdPedidosMesas.
struct PedidosEnCurso {
    std::vector<QStringList> calle;
    std::vector<bool> calleSinImprimir; // per row of `calle`
    std::vector<QStringList> mesas;
};
PedidosEnCurso pedidosEnCurso(BaseDatos& bd);
// The query behind it; it reads only the open orders through their index.
QString sqlPedidosEnCurso();

// How a delivered order was paid, and the tax setting its bill was printed with.
struct Entrega {
    qint32 idFormaPago = 1;
    PoliticaImpuesto impuesto; // the bill's tax, as the charge reads it
};

// Records a telephone order as delivered and paid, with its cash movement,
// in one transaction: the amount its bill asked for (tax added when prices
// exclude it), handed over exactly, no change. False, and nothing booked,
// when the order is missing or was already charged.
bool registrarEntrega(BaseDatos& bd, qint32 pedido, const Entrega& entrega = {});

// The order number of a row of the telephone list: the text before the first "#".
qint32 numeroDeFila(const QString& pedidoHora);

} // namespace pedidos
} // namespace platora
