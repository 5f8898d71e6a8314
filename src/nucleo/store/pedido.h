#pragma once

#include "nucleo/store/estadopedido.h"
#include "nucleo/store/lineadetalle.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace platora {

class BaseDatos;

// One order as Pedidos and PedidosDetalle keep it: what every read of an
// order starts from. Amounts as they are stored.
struct Pedido {
    qint32 idPedido = -1;
    QString fecha;                 // as stored: 'YYYY-MM-DD'
    QString hora;                  // 'HH:MM:SS'
    std::optional<qint32> numMesa; // telephone orders store -1; empty: NULL
    qint64 comensales = 0;
    double total = 0;
    QString telefonoCasa; // a table order's is kTelefonoMesa
    EstadoPedido estado;
    QList<LineaDetalle> lineas; // empty unless asked for
};

enum class ConLineas { No, Si };

// The order `pedido`, nullopt when there is none.
std::optional<Pedido> leerPedido(BaseDatos& bd, qint32 pedido, ConLineas lineas = ConLineas::No);

} // namespace platora
