#include "cash/almacencierre.h"

#include "app/ajustes.h"
#include "app/errores.h"
#include "app/fechas.h"
#include "app/registro.h"
#include "app/textonumero.h"
#include "cash/almacencaja.h"
#include "store/basedatos.h"
#include "store/consultas.h"
#include "store/esquema.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlRecord>
#include <set>

namespace platora::cierre {

namespace {

// A saved query's rows, every parameter taking the tax rate as text. A query
// that returns no rows is not run: opening the close must never write.
Tabla consulta(BaseDatos& bd, const QString& nombre, int tasa) {
    const std::optional<ConsultaGuardada> guardada = consultas::buscar(bd, nombre);
    if (!guardada)
        throw ErrorPlatora(err::TablaNoEncontrada,
                           descripcionError(err::TablaNoEncontrada) + u' ' + nombre);
    Tabla tabla;
    if (!consultas::devuelveFilas(guardada->sql))
        return tabla;
    QVariantHash parametros;
    for (const QString& p : guardada->parametros)
        parametros.insert(p, QString::number(tasa));
    QSqlQuery q = consultas::ejecutar(bd, *guardada, parametros);
    const QSqlRecord r = q.record();
    for (int c = 0; c < r.count(); ++c)
        tabla.columnas << r.fieldName(c);
    while (q.next()) {
        QVariantList fila;
        fila.reserve(r.count());
        for (int c = 0; c < r.count(); ++c)
            fila << q.value(c);
        tabla.filas.push_back(std::move(fila));
    }
    return tabla;
}

// The numbers as one bound value: a JSON array (see BaseDatos::enListaJson).
QString lista(const std::vector<qint64>& numeros) {
    QJsonArray a;
    for (qint64 n : numeros)
        a.append(n);
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}

} // namespace

QString Tabla::texto(size_t fila, int columna) const {
    const QVariant valor = filas.at(fila).value(columna);
    if (valor.isNull())
        return QString();
    switch (valor.typeId()) {
    case QMetaType::Double:
        return textoDoble(valor.toDouble());
    default:
        return valor.toString();
    }
}

std::vector<qint32> Cierre::pedidos() const {
    std::vector<qint32> lista;
    std::set<qint32> vistos;
    for (const QVariantList& fila : ventas.filas) {
        const qint32 pedido = fila.value(0).toInt();
        if (vistos.insert(pedido).second)
            lista.push_back(pedido);
    }
    return lista;
}

Tabla ventasPorCerrar(BaseDatos& bd) {
    Tabla ventas = consulta(bd, QStringLiteral("CerrarVentas"), 0);
    std::set<qint32> vistos;
    std::erase_if(ventas.filas, [&vistos](const QVariantList& fila) {
        return !vistos.insert(fila.value(0).toInt()).second;
    });
    return ventas;
}

int tasaImpuestoCierre() {
    if (ajustes::leerNumero(claves::IncluidoImpuesto) != 1)
        return 0;
    return redondeaLargo(ajustes::leerNumero(claves::TipoImpuesto));
}

Cierre leer(BaseDatos& bd, int tasa, std::vector<RegistroCobro> cobros) {
    Cierre c;
    c.tasaImpuesto = tasa;
    c.cobros = std::move(cobros);
    // One reading of the file: what one query counts, the others count too.
    // Nothing is written; the group is rolled back.
    BaseDatos::Transaccion lectura(bd);
    c.cierreDia = consulta(bd, QStringLiteral("CierreDia"), tasa);
    c.formasPago = consulta(bd, QStringLiteral("CierreDia_X_FormaPago"), tasa);
    c.ventas = ventasPorCerrar(bd);
    c.detalleCaja = consulta(bd, QStringLiteral("CerrarDetalleCaja"), tasa);
    if (const auto periodo = caja::ultimoPeriodo(bd))
        c.periodo = periodo->clave;

    Totales& t = c.totales;
    for (const QVariantList& fila : c.cierreDia.filas) {
        t.ventas += fila.value(3).toDouble();
        t.impuesto += fila.value(4).toDouble();
    }
    for (const QVariantList& fila : c.detalleCaja.filas) {
        const double importe = fila.value(1).toDouble();
        if (importe < 0)
            t.pagos += importe;
        else
            t.otrosCobros += importe;
    }
    for (const RegistroCobro& cobro : c.cobros) {
        t.cobrado += cobro.Total;
        t.comensales += cobro.Comensales;
    }
    // The log holds the tables charged; a telephone order is charged on
    // delivery and never logged, so its charge is counted here, or its
    // money would show as a discount and be missing from the cash.
    QSqlQuery cobrosAbiertos = bd.ejecutar(
        QStringLiteral("SELECT c.IDControlCaja, c.Total, p.Mesa, p.Cerrada FROM ControlCaja AS c "
                       "LEFT JOIN Pedidos AS p ON p.IDPedido = c.IDPedido "
                       "WHERE c.Cerrada = 0 AND c.IDPedido <> -1 ORDER BY c.IDControlCaja"));
    while (cobrosAbiertos.next()) {
        c.movimientosCobro.push_back(cobrosAbiertos.value(0).toLongLong());
        const bool pedidoAbierto =
            !cobrosAbiertos.value(3).isNull() && cobrosAbiertos.value(3).toInt() == 0;
        if (pedidoAbierto && cobrosAbiertos.value(2).toInt() == 0)
            t.cobrado += cobrosAbiertos.value(1).toDouble();
    }
    t.descuentos = t.ventas + t.impuesto - t.cobrado;
    t.caja = t.ventas + t.impuesto + t.pagos + t.otrosCobros - t.descuentos;
    return c;
}

qint64 cerrar(BaseDatos& bd, const Cierre& cierre, double enCaja, const QDate& fecha) {
    BaseDatos::Transaccion t(bd);
    const std::optional<caja::Periodo> periodo = caja::ultimoPeriodo(bd);
    const std::optional<qint64> enVigor =
        periodo ? std::optional<qint64>(periodo->clave) : std::nullopt;
    if (enVigor != cierre.periodo)
        throw ErrorPlatora(err::ErrorBaseDatos,
                           QStringLiteral("La caja se ha abierto o cerrado en otro puesto mientras "
                                          "tanto. Vuelva a hacer el cierre."));

    std::vector<qint64> pedidos;
    for (qint32 p : cierre.pedidos())
        pedidos.push_back(p);
    std::vector<qint64> movimientos = cierre.movimientosCobro;
    for (const QVariantList& fila : cierre.ventas.filas)
        movimientos.push_back(fila.value(1).toLongLong());
    for (const QVariantList& fila : cierre.detalleCaja.filas)
        movimientos.push_back(fila.value(0).toLongLong());

    // Only what was read is closed: a sale booked since stays open.
    bd.ejecutar(QStringLiteral("UPDATE Pedidos SET Cerrada = -1 WHERE Cerrada = 0 AND ") +
                    bd.enListaJson(QStringLiteral("IDPedido")),
                {lista(pedidos)});
    bd.ejecutar(QStringLiteral("UPDATE ControlCaja SET Cerrada = -1 WHERE Cerrada = 0 AND ") +
                    bd.enListaJson(QStringLiteral("IDControlCaja")),
                {lista(movimientos)});

    caja::Movimiento m;
    m.idPedido = -1;
    m.total = enCaja;
    m.entregado = cierre.totales.caja;
    m.cambio = cierre.totales.caja - enCaja;
    m.motivo = kMotivoCierre;
    m.idFormaPago = 1;
    const qint64 id = caja::cerrarPeriodo(bd, m, enCaja, fecha);
    t.confirmar();
    return id;
}

std::vector<Quitado> quitarDelCierre(BaseDatos& bd, const std::vector<qint32>& pedidos,
                                     const QDateTime& cuando) {
    const QString sello = fechas::guardada(cuando.date()) + u' ' + fechas::guardada(cuando.time());
    std::vector<Quitado> quitados;
    BaseDatos::Transaccion t(bd);
    esquema::crearArchivoQuitados(bd);
    for (qint32 pedido : pedidos) {
        Quitado q;
        q.pedido = pedido;
        {
            // A sale closed meanwhile by another till belongs to that close.
            QSqlQuery abierto = bd.ejecutar(
                QStringLiteral("SELECT Total FROM Pedidos WHERE IDPedido = ? AND Cerrada = 0"),
                {pedido});
            if (!abierto.next())
                continue;
            q.total = abierto.value(0).toDouble();
        }
        bd.ejecutar(
            QStringLiteral(
                "INSERT INTO PedidosQuitados (IDPedido, Fecha, Hora, NumMesa, Mesa, "
                "TelefonoCasa, Comensales, Total, Entregado, Cobrado, Cerrada, FechaQuitado) "
                "SELECT IDPedido, Fecha, Hora, NumMesa, Mesa, TelefonoCasa, Comensales, "
                "Total, Entregado, Cobrado, Cerrada, ? FROM Pedidos WHERE IDPedido = ?"),
            {sello, pedido});
        q.lineas = bd.ejecutar(QStringLiteral("INSERT INTO PedidosDetalleQuitados (IDDetalle, "
                                              "IDPedido, IDPlato, Nombre, Cantidad, Precio, "
                                              "SubTotal, FechaQuitado) "
                                              "SELECT IDDetalle, IDPedido, IDPlato, Nombre, "
                                              "Cantidad, Precio, SubTotal, ? FROM PedidosDetalle "
                                              "WHERE IDPedido = ? ORDER BY rowid"),
                               {sello, pedido})
                       .numRowsAffected();
        q.movimientos =
            bd.ejecutar(QStringLiteral("INSERT INTO ControlCajaQuitados (IDControlCaja, IDPedido, "
                                       "Total, Entregado, Cambio, Motivo, IDFormaPago, Cerrada, "
                                       "FechaQuitado) SELECT IDControlCaja, IDPedido, Total, "
                                       "Entregado, Cambio, Motivo, IDFormaPago, Cerrada, ? "
                                       "FROM ControlCaja WHERE IDPedido = ? AND Cerrada = 0 "
                                       "ORDER BY IDControlCaja"),
                        {sello, pedido})
                .numRowsAffected();
        bd.ejecutar(QStringLiteral("DELETE FROM PedidosDetalle WHERE IDPedido = ?"), {pedido});
        bd.ejecutar(QStringLiteral("DELETE FROM ControlCaja WHERE IDPedido = ? AND Cerrada = 0"),
                    {pedido});
        bd.ejecutar(QStringLiteral("DELETE FROM Pedidos WHERE IDPedido = ?"), {pedido});
        quitados.push_back(q);
    }
    t.confirmar();
    for (const Quitado& q : quitados)
        qCInfo(lcUi).noquote() << "quitado del cierre pedido" << q.pedido << "total"
                               << textoDoble(q.total) << "líneas" << q.lineas << "cobros"
                               << q.movimientos << "archivado" << sello;
    return quitados;
}

} // namespace platora::cierre
