#pragma once

#include "nucleo/store/lineadetalle.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace platora {

class BaseDatos;

// What table service reads from and writes to the database, without any
// widget. Every value is bound; every write is one transaction.
namespace mesas {

// A record of Mesas.
struct Mesa {
    qint32 numero = 0;
    double asientos = 0; // Comensales: the seats of the table
    QString ubicacion;
    bool libre = true;
};

std::optional<Mesa> buscarMesa(BaseDatos& bd, qint32 numMesa);

// Whether an uncharged table order carries this table (what "Ocupadas" lists).
bool tieneComandaAbierta(BaseDatos& bd, qint32 numMesa);

// Opens a comanda: marks the table occupied (when it has a record) and adds
// its table order, all or nothing. Another till may have opened the same
// table since the screen was drawn, so that is checked again here: a table
// other than 0 with an uncharged order is not opened (nullopt, nothing
// written). Table 0 may carry several comandas. Returns the new IDPedido.
std::optional<qint32> abrirComanda(BaseDatos& bd, qint32 numMesa, quint8 comensales,
                                   const QDateTime& ahora);

// The order of IDPedido `pedido`: its table and whether it is a table order.
struct PedidoMesa {
    qint32 idPedido = -1;
    qint32 numMesa = -1;
    quint8 comensales = 0;
    double total = 0;
    bool mesa = false;
    bool entregado = false;
    bool cobrado = false;
};
std::optional<PedidoMesa> buscarPedido(BaseDatos& bd, qint32 pedido);

// Moves the uncharged order `pedido` to table `mesaNueva`: its old table is
// freed (unless another open order still carries it), the order takes the
// new number and the new table is occupied, all or nothing. False, with
// nothing written, when the new table (other than 0) already has an
// uncharged order in the database. Throws when the order is gone, charged or
// not a table order.
bool pasarAMesa(BaseDatos& bd, qint32 pedido, qint32 mesaNueva);

// Cancels the unbilled order `pedido`: its lines go and their ingredients
// return to stock, the order is deleted and its table freed (unless another
// open order still carries it), all or nothing. `mostradas` are the lines the
// till showed when the staff agreed to cancel them; another till may have
// added or changed lines since, and those are never deleted unseen.
enum class Cancelacion {
    Hecha,
    NoExiste,       // no such order (another till cancelled it): nothing written
    Facturada,      // billed or charged: nothing written
    LineasCambiadas // its lines are not those shown: nothing written
};
Cancelacion cancelarComanda(BaseDatos& bd, qint32 pedido, const QList<LineaDetalle>& mostradas);

// The tables in their natural order (the order the records were written).
std::vector<Mesa> mesasEnOrden(BaseDatos& bd);

// Writes the fields of table record `numMesaGuardado`. A table with an
// uncharged order is never set free: false, nothing written.
bool guardarMesa(BaseDatos& bd, qint32 numMesaGuardado, const Mesa& mesa);

// What the map shows for a table, read from the database.
enum class EstadoMesa { Ninguno, Libre, Abierta, Cerrada };
EstadoMesa estadoMesa(BaseDatos& bd, qint32 numMesa);

} // namespace mesas
} // namespace platora
