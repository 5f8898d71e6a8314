/*
 * Carries telephone orders from entry to delivery or cancellation, along with their customers, and
 * lists the uncharged orders, tables included. escribirPedidoTelefonico stores the lines with
 * their kitchen state and takes the ingredients out of stock; lineasCocina then reads what the
 * kitchen must get, and cocinaEnviada and marcarImpreso record what was printed. An order ends in
 * registrarEntrega, which books the cash, or in anularPedidoTelefonico, which returns the stock
 * and deletes the rows. The functions share state only through the database, and the steps another
 * till may have overtaken test the order's flags inside their own transaction.
 */
#include "nucleo/orders/almacenpedidos.h"

#include "nucleo/comun/errores.h"
#include "nucleo/comun/fechas.h"
#include "nucleo/comun/importes.h"
#include "nucleo/comun/registro.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/stock/almacenstock.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/estadopedido.h"
#include "nucleo/store/registrosfacturacion.h"

#include <QSqlQuery>
#include <algorithm>

namespace platora::pedidos {

std::optional<Cliente> buscarCliente(BaseDatos& bd, const QString& telefono) {
    QSqlQuery q = bd.ejecutar(QStringLiteral("SELECT TelefonoCasa, NombreContacto, Direccion "
                                             "FROM Clientes WHERE TelefonoCasa = ? "
                                             "ORDER BY rowid LIMIT 1"),
                              {telefono});
    if (!q.next())
        return std::nullopt;
    return Cliente{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

// The LEFT JOIN keeps the order's row when no customer has its key: the key still comes back,
// while the NULL name and address read as empty strings. An order that fails sqlTelefonico gives
// the same empty Cliente as a missing one.
Cliente clienteDelPedido(BaseDatos& bd, qint32 pedido) {
    QSqlQuery q = bd.ejecutar(
        QStringLiteral("SELECT p.TelefonoCasa, c.NombreContacto, c.Direccion FROM Pedidos AS p "
                       "LEFT JOIN Clientes AS c ON c.TelefonoCasa = p.TelefonoCasa "
                       "WHERE p.IDPedido = ? AND ") +
            estado::sqlTelefonico(u"p"),
        {pedido});
    if (!q.next())
        return {};
    return Cliente{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

// Anything other than 0 in Imprimir counts as set, so -1 and 1 mean the same.
bool vaACocina(BaseDatos& bd, double plato) {
    QSqlQuery q =
        bd.ejecutar(QStringLiteral("SELECT Imprimir FROM Platos WHERE IDPlato = ?"), {plato});
    return q.next() && q.value(0).toInt() != 0;
}

// Carries the same error code as the exception for a missing order, so a caller that must tell the
// two apart has to catch this type.
PedidoCobrado::PedidoCobrado(qint32 pedido)
    : ErrorPlatora(err::SinRegistroActual,
                   QStringLiteral("El pedido %1 ya está cobrado: no se le pueden añadir platos.")
                       .arg(pedido)) {}

void guardarCliente(BaseDatos& bd, const QString& telefono, const std::optional<QString>& direccion,
                    const std::optional<QString>& nombre) {
    // asignarCliente calls this with its own transaction still open, so BaseDatos::Transaccion has
    // to accept one inside another.
    BaseDatos::Transaccion t(bd);
    QSqlQuery existe =
        bd.ejecutar(QStringLiteral("SELECT 1 FROM Clientes WHERE TelefonoCasa = ?"), {telefono});
    // A key someone else stored meanwhile is updated rather than refused, so
    // the order that carries it can still be committed.
    if (existe.next()) {
        // Each field adds its placeholder and its value together, so both lists keep the same
        // order, and the key is appended last for the WHERE. With only an address the values are
        // the address and then the telephone.
        QStringList campos;
        QVariantList valores;
        if (direccion) {
            campos << QStringLiteral("Direccion = ?");
            valores << *direccion;
        }
        if (nombre) {
            campos << QStringLiteral("NombreContacto = ?");
            valores << *nombre;
        }
        // With neither field given there is nothing to set, and an UPDATE with an empty SET list
        // would not be valid SQL.
        if (!campos.isEmpty()) {
            valores << telefono;
            bd.ejecutar(QStringLiteral("UPDATE Clientes SET ") + campos.join(QStringLiteral(", ")) +
                            QStringLiteral(" WHERE TelefonoCasa = ?"),
                        valores);
        }
    } else {
        bd.insertar(QStringLiteral("Clientes"),
                    {{QStringLiteral("TelefonoCasa"), telefono},
                     {QStringLiteral("NombreContacto"), nombre.value_or(QString())},
                     {QStringLiteral("Direccion"), direccion.value_or(QString())}});
    }
    t.confirmar();
}

// Only reads: Hecha here means that the order could take a customer, not that one was assigned.
Asignacion puedeTomarCliente(BaseDatos& bd, qint32 pedido) {
    QSqlQuery q = bd.ejecutar(QStringLiteral("SELECT ") + estado::sqlColumnas() +
                                  QStringLiteral(" FROM Pedidos WHERE IDPedido = ?"),
                              {pedido});
    if (!q.next())
        return Asignacion::SinPedido;
    return estado::leer(q, 0).abierto() ? Asignacion::Hecha : Asignacion::Cerrado;
}

Asignacion asignarCliente(BaseDatos& bd, qint32 pedido, const QString& telefono,
                          const std::optional<QString>& direccion,
                          const std::optional<QString>& nombre) {
    BaseDatos::Transaccion t(bd);
    // Checked inside the write: the order may have been charged at another
    // till while the window was open.
    QSqlQuery cambio =
        bd.ejecutar(QStringLiteral("UPDATE Pedidos SET TelefonoCasa = ? WHERE IDPedido = ? AND ") +
                        estado::sqlAbierto(),
                    {telefono, pedido});
    // No row changed means that the order is missing or no longer open, and the second read tells
    // which. The return comes before guardarCliente and without confirming, so the customer is not
    // stored either.
    if (cambio.numRowsAffected() != 1)
        return puedeTomarCliente(bd, pedido) == Asignacion::SinPedido ? Asignacion::SinPedido
                                                                      : Asignacion::Cerrado;
    guardarCliente(bd, telefono, direccion, nombre);
    t.confirmar();
    return Asignacion::Hecha;
}

QString textoPedidoCerrado(qint32 pedido) {
    return QStringLiteral("El pedido %1 ya está cobrado o cerrado: no se le puede asignar un "
                          "cliente.")
        .arg(pedido);
}

qint32 escribirPedidoTelefonico(BaseDatos& bd, const LineasPedido& lineas, qint32 existente,
                                const QString& telefono, const QDateTime& ahora) {
    // An empty order writes nothing, and callers must expect -1 instead of an order number.
    if (lineas.vacia())
        return -1;
    BaseDatos::Transaccion t(bd);
    // Covers the lines already stored as well as the new ones, so it replaces the order's Total
    // and is not added to it.
    const double total = lineas.importeTotal().enDoble();
    qint32 pedido = existente;
    // The mark of the last line alone chooses between a new order and the stored one; for a new
    // order `existente` is ignored.
    if (lineas.ultimaMarca() == Marca::Nueva) {
        pedido = static_cast<qint32>(bd.insertar(
            QStringLiteral("Pedidos"), {{QStringLiteral("Fecha"), fechas::guardada(ahora.date())},
                                        {QStringLiteral("Hora"), fechas::guardada(ahora.time())},
                                        {QStringLiteral("NumMesa"), -1},
                                        {QStringLiteral("Mesa"), 0},
                                        {QStringLiteral("TelefonoCasa"), telefono},
                                        {QStringLiteral("Entregado"), 0},
                                        {QStringLiteral("Total"), total},
                                        {QStringLiteral("Cobrado"), 0},
                                        {QStringLiteral("SinImprimir"), -1}}));
    } else {
        // What the screen loaded may have been charged since: checked here,
        // inside the write, so no line ever lands in a charged order.
        QSqlQuery q =
            bd.ejecutar(QStringLiteral("UPDATE Pedidos SET Total = ? WHERE IDPedido = ? AND ") +
                            estado::sqlSinCobrar(),
                        {total, pedido});
        // The UPDATE matches no row both for a charged order and for a missing one, so a second
        // read picks the exception. Either is thrown before any line is written.
        if (q.numRowsAffected() != 1) {
            QSqlQuery existe =
                bd.ejecutar(QStringLiteral("SELECT 1 FROM Pedidos WHERE IDPedido = ?"), {pedido});
            if (existe.next())
                throw PedidoCobrado(pedido);
            // Lines without their order would be lost to every list and report.
            throw ErrorPlatora(err::SinRegistroActual,
                               QStringLiteral("No existe el pedido %1.").arg(pedido));
        }
    }
    for (const LineaPedido& l : lineas.lineas()) {
        // Writing a stored line again would duplicate it and take its ingredients out of stock
        // twice.
        if (l.marca == Marca::Guardada)
            continue;
        const double precio = leerNumero(l.precio);
        const double cantidad = leerNumero(l.cantidad);
        // Checked before the insert and the stock movement. A refusal at the third line also
        // leaves the order and the first two lines unconfirmed, since confirming waits until after
        // the loop.
        comprobarLinea(cantidad, precio);
        const double plato = leerNumero(l.codigo);
        // The amount is worked out here from the line's price and quantity, not taken from the
        // screen: 3 portions at 2.50 store a SubTotal of 7.50.
        bd.insertar(QStringLiteral("PedidosDetalle"),
                    {{QStringLiteral("IDPedido"), pedido},
                     {QStringLiteral("IDPlato"), plato},
                     {QStringLiteral("Nombre"), l.nombre},
                     {QStringLiteral("Cantidad"), cantidad},
                     {QStringLiteral("Precio"), precio},
                     {QStringLiteral("SubTotal"),
                      cobro::importeLinea(Importe::deDoble(precio), cantidad).enDoble()},
                     {QStringLiteral("Cocina"),
                      int(l.cocina ? EstadoCocina::Pendiente : EstadoCocina::No)}});
        // A take-away dish uses its ingredients as a table's does.
        stock::ActualizaStock(bd, cantidad, redondeaLargo(plato));
    }
    // New lines in an order whose ticket was issued: that ticket no longer
    // tells what is sold, and the next print issues a new one.
    const bool cambiado =
        std::any_of(lineas.lineas().begin(), lineas.lineas().end(),
                    [](const LineaPedido& l) { return l.marca != Marca::Guardada; });
    // A new order needs none of this, as it was inserted with SinImprimir already set. When every
    // line was already stored, nothing sold has changed, so the ticket stands and the printed mark
    // is left alone.
    if (lineas.ultimaMarca() != Marca::Nueva && cambiado) {
        registros::anular(bd, pedido);
        bd.ejecutar(QStringLiteral("UPDATE Pedidos SET SinImprimir = -1 WHERE IDPedido = ?"),
                    {pedido});
    }
    t.confirmar();
    return pedido;
}

// One SQL text serves both cases: with `todas` the two placeholders are 2 and 1, without it both
// are 2, which selects only the pending lines. A NULL in Cocina never matches IN, so lines without
// a kitchen state are left out even of a copy.
CocinaPedido lineasCocina(BaseDatos& bd, qint32 pedido, bool todas) {
    QSqlQuery q = bd.ejecutar(
        QStringLiteral("SELECT IDDetalle, IDPlato, Nombre, Cantidad FROM PedidosDetalle "
                       "WHERE IDPedido = ? AND Cocina IN (?, ?) ORDER BY IDDetalle"),
        {pedido, int(EstadoCocina::Pendiente),
         int(todas ? EstadoCocina::Enviada : EstadoCocina::Pendiente)});
    CocinaPedido cocina;
    while (q.next()) {
        // Both lists grow together, so the same index gives a printed line and its IDDetalle.
        // cocinaEnviada depends on these ids.
        cocina.detalles << q.value(0).toLongLong();
        cocina.lineas << LineaCocina{textoDoble(q.value(1).toDouble()), q.value(2).toString(),
                                     textoDoble(q.value(3).toDouble())};
    }
    return cocina;
}

// Marks exactly the lines given rather than whatever is pending in the order, so a line added
// after lineasCocina read them stays pending for the next kitchen order.
void cocinaEnviada(BaseDatos& bd, const QList<qint64>& detalles) {
    BaseDatos::Transaccion t(bd);
    for (const qint64 detalle : detalles)
        bd.ejecutar(QStringLiteral("UPDATE PedidosDetalle SET Cocina = ? WHERE IDDetalle = ?"),
                    {int(EstadoCocina::Enviada), detalle});
    t.confirmar();
}

// A missing order gives false, the same as a printed one.
bool sinImprimir(BaseDatos& bd, qint32 pedido) {
    QSqlQuery q = bd.ejecutar(QStringLiteral("SELECT ") + estado::sqlColumnas() +
                                  QStringLiteral(" FROM Pedidos WHERE IDPedido = ?"),
                              {pedido});
    return q.next() && estado::leer(q, 0).sinImprimir;
}

// This mark belongs to the order and is separate from the Cocina state of its lines: clearing it
// does not mark any line as sent, which is the work of cocinaEnviada.
void marcarImpreso(BaseDatos& bd, qint32 pedido) {
    BaseDatos::Transaccion t(bd);
    bd.ejecutar(QStringLiteral("UPDATE Pedidos SET SinImprimir = 0 WHERE IDPedido = ?"), {pedido});
    t.confirmar();
}

PedidoAnulado anularPedidoTelefonico(BaseDatos& bd, qint32 pedido) {
    BaseDatos::Transaccion t(bd);
    PedidoAnulado anulado;
    {
        // Checked inside the write: another till may have delivered it.
        QSqlQuery q = bd.ejecutar(QStringLiteral("SELECT ") + estado::sqlColumnas() +
                                      QStringLiteral(" FROM Pedidos WHERE IDPedido = ? AND ") +
                                      estado::sqlTelefonico(),
                                  {pedido});
        // The result still holds its default SinPedido, so returning it unchanged reports that
        // there is no such telephone order.
        if (!q.next())
            return anulado;
        const EstadoPedido e = estado::leer(q, 0);
        if (e.entregado || e.cobrado || e.cerrado) {
            anulado.resultado = Anulacion::Entregado;
            return anulado;
        }
    }
    // The lines must be read before they are deleted below: they are the only source for the stock
    // to return and for the kitchen's notice.
    QSqlQuery lineas = bd.ejecutar(QStringLiteral("SELECT IDPlato, Nombre, Cantidad, Cocina "
                                                  "FROM PedidosDetalle WHERE IDPedido = ? "
                                                  "ORDER BY IDDetalle"),
                                   {pedido});
    while (lineas.next()) {
        const double plato = lineas.value(0).toDouble();
        const double cantidad = lineas.value(2).toDouble();
        // The negative quantity reverses what escribirPedidoTelefonico did: a line of 2 took out 2
        // portions and now passes -2.
        stock::ActualizaStock(bd, -cantidad, redondeaLargo(plato));
        // Only what the kitchen was sent needs its notice.
        if (lineas.value(3).toInt() == int(EstadoCocina::Enviada))
            anulado.cocina << LineaCocina{textoDoble(plato), lineas.value(1).toString(),
                                          textoDoble(cantidad)};
    }
    anulado.ticketAnulado = registros::anular(bd, pedido);
    // Lines go before their order, so at no step does a line refer to an order already removed.
    bd.ejecutar(QStringLiteral("DELETE FROM PedidosDetalle WHERE IDPedido = ?"), {pedido});
    bd.ejecutar(QStringLiteral("DELETE FROM Pedidos WHERE IDPedido = ?"), {pedido});
    t.confirmar();
    // Set only after confirming, so Hecha is never reported for a cancellation that failed on the
    // way.
    anulado.resultado = Anulacion::Hecha;
    qCInfo(lcUi).noquote() << "anulado pedido telefónico" << pedido << "platos a cocina"
                           << anulado.cocina.size()
                           << (anulado.ticketAnulado ? "ticket anulado" : "");
    return anulado;
}

QString textoPedidoEntregado(qint32 pedido) {
    return QStringLiteral("El pedido %1 ya está entregado o cobrado: no se puede anular.")
        .arg(pedido);
}

// A dish no longer in Platos falls back to the name stored in the line. The amount is worked out
// again from price and quantity instead of being read from SubTotal. The Guardada mark is what
// makes escribirPedidoTelefonico skip these lines when the screen sends them back.
std::vector<LineaPedido> lineasGuardadas(BaseDatos& bd, qint32 pedido) {
    QSqlQuery q = bd.ejecutar(
        QStringLiteral("SELECT d.IDPlato, COALESCE(p.Nombre, d.Nombre), d.Precio, d.Cantidad "
                       "FROM PedidosDetalle AS d LEFT JOIN Platos AS p ON p.IDPlato = d.IDPlato "
                       "WHERE d.IDPedido = ? ORDER BY d.IDDetalle"),
        {pedido});
    std::vector<LineaPedido> lineas;
    while (q.next()) {
        const double precio = q.value(2).toDouble();
        const double cantidad = q.value(3).toDouble();
        lineas.push_back({textoDoble(q.value(0).toDouble()), q.value(1).toString(),
                          textoDoble(precio), textoDoble(cantidad),
                          cobro::importeLinea(Importe::deDoble(precio), cantidad).textoCorto(),
                          Marca::Guardada});
    }
    return lineas;
}

// The telephone condition sits in the ON clause and not in the WHERE, so table orders stay in the
// result, just without a customer. Seven columns, 0 to 6, come before the state columns;
// pedidosEnCurso reads the state from column 7, so a column added before them must move that
// offset too.
QString sqlPedidosEnCurso() {
    static const QString sql =
        QStringLiteral("SELECT p.IDPedido, p.Hora, p.TelefonoCasa, c.Direccion, p.Total, "
                       "p.Comensales, p.NumMesa, ") +
        estado::sqlColumnas(u"p") +
        QStringLiteral(" FROM Pedidos AS p LEFT JOIN Clientes AS c ON ") +
        estado::sqlTelefonico(u"p") +
        QStringLiteral(" AND c.TelefonoCasa = p.TelefonoCasa WHERE ") + estado::sqlSinCobrar(u"p") +
        QStringLiteral(" ORDER BY p.IDPedido");
    return sql;
}

PedidosEnCurso pedidosEnCurso(BaseDatos& bd) {
    PedidosEnCurso listas;
    // This is a reference to a query that outlives the function, so returning does not end its
    // read. That is why finish is called below once the rows are copied.
    QSqlQuery& q = bd.ejecutarPreparada(sqlPedidosEnCurso());
    while (q.next()) {
        const QString pedido = QString::number(q.value(0).toLongLong());
        const QString hora = q.value(1).toString();
        const QString total = textoDoble(q.value(4).toDouble());
        const EstadoPedido e = estado::leer(q, 7);
        // Order 12 with the time 21:30 becomes "12#21:30" in the first column, the form
        // numeroDeFila takes apart. Changing the separator here means changing it there.
        if (!e.esMesa()) {
            listas.calle.push_back(
                {pedido + u'#' + hora, q.value(2).toString(), q.value(3).toString(), total});
            // Pushed once for each row of `calle`, so the two vectors keep the same length and
            // index.
            listas.calleSinImprimir.push_back(e.sinImprimir);
        } else {
            // The columns are diners, time, table, order number, state and total. "Cerrada" here
            // means that facturado() is true for the order, not that a day close has taken it; a
            // NULL number of diners shows as 0.
            listas.mesas.push_back(
                {QString::number(q.value(5).toLongLong()), hora,
                 QString::number(q.value(6).toLongLong()), pedido,
                 e.facturado() ? QStringLiteral("Cerrada") : QStringLiteral("Abierta"), total});
        }
    }
    q.finish(); // no read left open on the file
    return listas;
}

bool registrarEntrega(BaseDatos& bd, qint32 pedido, const Entrega& entrega) {
    BaseDatos::Transaccion t(bd);
    Importe importe;
    {
        // A row shown before the order was charged elsewhere must not book it twice.
        QSqlQuery q =
            bd.ejecutar(QStringLiteral("SELECT Total FROM Pedidos WHERE IDPedido = ? AND ") +
                            estado::sqlSinCobrar(),
                        {pedido});
        // A missing order and one already charged both end here, before anything is written.
        if (!q.next())
            return false;
        // What the customer was invoiced: a tax added on top is money taken,
        // never a discount.
        importe = cobro::importeACobrar(Importe::deDoble(q.value(0).toDouble()), 0,
                                        entrega.impuesto.aparte, entrega.impuesto.tasaAnadida());
    }
    // A ticket on record is what the customer was asked: it is what is charged.
    quint8 descuento = 0;
    // The ticket's amount replaces the one just calculated, and its discount goes with it. A Total
    // of 20.00 with 10% tax on top gives 22.00, but if the standing ticket asked for 19.80, then
    // 19.80 is booked.
    if (const std::optional<registros::Registro> ticket = registros::ticketVigente(bd, pedido)) {
        importe = Importe::deDoble(ticket->importeTotal.toDouble());
        descuento = ticket->descuento;
    }
    // Once Cobrado is set, the query at the top no longer matches, so a second call for the same
    // order returns false and books no second movement.
    bd.ejecutar(
        QStringLiteral("UPDATE Pedidos SET Entregado = -1, Cobrado = -1 WHERE IDPedido = ?"),
        {pedido});
    // Entregado in this table is the money handed over, not the delivery flag of Pedidos. It
    // equals Total, hence a Cambio of 0.
    bd.insertar(
        QStringLiteral("ControlCaja"),
        {{QStringLiteral("IDPedido"), pedido},
         {QStringLiteral("Total"), importe.enDoble()},
         {QStringLiteral("Entregado"), importe.enDoble()},
         {QStringLiteral("Cambio"), 0.0},
         {QStringLiteral("Motivo"), QStringLiteral("Cobro pedido ") + QString::number(pedido)},
         {QStringLiteral("IDFormaPago"), entrega.idFormaPago},
         {QStringLiteral("Cerrada"), 0},
         {QStringLiteral("Descuento"), int(descuento)}});
    t.confirmar();
    return true;
}

// From "12#21:30" the part before the separator is "12", giving 12. A text without "#" is read
// whole.
qint32 numeroDeFila(const QString& pedidoHora) {
    return redondeaLargo(leerNumero(pedidoHora.section(u'#', 0, 0)));
}

} // namespace platora::pedidos
