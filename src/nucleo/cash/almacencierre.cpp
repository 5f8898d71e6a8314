#include "nucleo/cash/almacencierre.h"

#include "nucleo/cash/almacencaja.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/fechas.h"
#include "nucleo/comun/importes.h"
#include "nucleo/comun/registro.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/consultas.h"
#include "nucleo/store/esquema.h"
#include "nucleo/store/estadopedido.h"
#include "nucleo/store/registrocobros.h"
#include "nucleo/store/registrosfacturacion.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace platora::cierre {

namespace {

// A saved query's rows, every parameter taking the tax rate as text. A query
// that returns no rows is not run: opening the close must never write.
Tabla consulta(BaseDatos& bd, const QString& nombre, double tasa) {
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

// The tax a price that includes it holds, at the exact rate.
double impuestoContenido(double importe, double tipo) {
    return importe - importe / (1 + tipo / 100.0);
}

// Money from the database, to the cent as the tickets round it.
Importe importeDe(const QVariant& valor) {
    return Importe::deDoble(valor.toDouble());
}

// What one order of the close brought in, and what its ticket asked.
struct VentaCobrada {
    Importe cobrado;                 // the sum of its charge movements
    double totalPedido = 0;          // the order's own total, before discount and added tax
    std::optional<quint8> descuento; // kept with its last charge
};

// The base and tax of each order's charge, summed in cents. A ticket standing
// on record for what was charged gives its own figures; without one, the
// charge is split as a ticket would split it.
struct Desglose {
    Importe base;
    Importe cuota;
};
Desglose desglose(BaseDatos& bd, const std::map<qint32, VentaCobrada>& ventas,
                  const Impuesto& impuesto) {
    std::map<qint32, registros::Importes> tickets;
    if (!ventas.empty()) {
        std::vector<qint64> pedidos;
        pedidos.reserve(ventas.size());
        for (const auto& [pedido, venta] : ventas)
            pedidos.push_back(pedido);
        // In the order written: the last row of an order says whether its
        // ticket stands.
        QSqlQuery q = bd.ejecutar(
            QStringLiteral("SELECT IDPedido, Tipo, BaseImponible, CuotaRepercutida, ImporteTotal "
                           "FROM RegistrosFacturacion WHERE ") +
                bd.enListaJson(QStringLiteral("IDPedido")) + QStringLiteral(" ORDER BY IDRegistro"),
            {lista(pedidos)});
        while (q.next()) {
            const qint32 pedido = q.value(0).toInt();
            if (q.value(1).toString() == QLatin1String(registros::kTipoAlta))
                tickets[pedido] = registros::Importes{q.value(2).toString(), q.value(3).toString(),
                                                      q.value(4).toString()};
            else
                tickets.erase(pedido);
        }
    }
    registros::Ajustes ajustes;
    ajustes.politica = impuesto;
    const auto importe = [](const QString& texto) { return Importe::deDoble(texto.toDouble()); };
    Desglose total;
    for (const auto& [pedido, venta] : ventas) {
        std::optional<registros::Importes> ticket;
        if (const auto t = tickets.find(pedido); t != tickets.end())
            ticket = t->second;
        if (!ticket || importe(ticket->total) != venta.cobrado) {
            const registros::Importes calculado =
                registros::importesTicket(venta.totalPedido, venta.descuento.value_or(0), ajustes);
            if (importe(calculado.total) == venta.cobrado) {
                ticket = calculado;
            } else {
                // A charge no ticket explains: its tax is the share the rate gives it.
                const Importe base = venta.cobrado.sinPorcentaje(impuesto.tipo);
                total.base += base;
                total.cuota += venta.cobrado - base;
                continue;
            }
        }
        total.base += importe(ticket->base);
        total.cuota += importe(ticket->cuota);
    }
    return total;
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

Impuesto impuestoCierre() {
    // The charges take the rate as it is written; so does the close. With
    // the tax in the prices the charges never read the rate: a rate not set
    // only leaves the contained tax at 0, it does not stop the close.
    return politicaParaCobrar();
}

Cierre leer(BaseDatos& bd, const Impuesto& impuesto) {
    Cierre c;
    c.impuesto = impuesto;
    const double tasa = impuesto.tasaAnadida();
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
    // The sales and their added tax are the queries' full values, summed
    // before they are taken to the cent.
    double ventas = 0;
    double impuestoVendido = 0;
    for (QVariantList& fila : c.cierreDia.filas) {
        const double importe = fila.value(3).toDouble();
        // Prices that include the tax contain it: the dish's column shows
        // that share to the cent, so the tax is never reported as nothing.
        if (!impuesto.aparte && fila.size() > 4)
            fila[4] = Importe::deDoble(impuestoContenido(importe, impuesto.tipo)).enDoble();
        ventas += importe;
        if (impuesto.aparte)
            impuestoVendido += fila.value(4).toDouble();
    }
    for (const QVariantList& fila : c.detalleCaja.filas) {
        const Importe importe = importeDe(fila.value(1));
        if (importe < Importe())
            t.pagos += importe;
        else
            t.otrosCobros += importe;
    }

    // The charges come from the database, whichever till or road wrote
    // them: a till's own log misses the others' tables and may hold tables
    // another till has closed already. Each order is one row, however many
    // movements charged it.
    // One statement, so the movements closed are the ones summed.
    QSqlQuery cobros = bd.ejecutar(QStringLiteral(
        "SELECT c.IDControlCaja, c.IDPedido, c.Total, c.IDFormaPago, p.NumMesa, p.Mesa, "
        "p.Comensales, p.Total, c.Descuento FROM ControlCaja AS c "
        "LEFT JOIN Pedidos AS p ON p.IDPedido = c.IDPedido "
        "WHERE c.Cerrada = 0 AND c.IDPedido <> -1 ORDER BY c.IDControlCaja"));
    std::map<qint32, size_t> filaDelPedido;
    std::map<qint32, VentaCobrada> cobradas;
    Importe cobrado;
    while (cobros.next()) {
        c.movimientosCobro.push_back(cobros.value(0).toLongLong());
        const qint32 pedido = cobros.value(1).toInt();
        const double total = cobros.value(2).toDouble();
        cobrado += Importe::deDoble(total);
        if (cobros.value(3).toInt() == caja::kFormaPagoEfectivo)
            t.cobradoEfectivo += Importe::deDoble(total);
        VentaCobrada& venta = cobradas[pedido];
        venta.cobrado += Importe::deDoble(total);
        venta.totalPedido = cobros.value(7).toDouble();
        if (!cobros.value(8).isNull())
            venta.descuento = static_cast<quint8>(std::clamp(cobros.value(8).toInt(), 0, 100));
        const auto [donde, nuevo] = filaDelPedido.emplace(pedido, c.cobros.size());
        if (!nuevo) {
            c.cobros[donde->second].Total += total;
            continue;
        }
        // A telephone order has no diners.
        const bool mesa = estado::tipo(cobros.value(5)) == TipoPedido::Mesa;
        const qint64 comensales = mesa ? cobros.value(6).toLongLong() : 0;
        t.comensales += comensales;
        RegistroCobro cobro;
        cobro.IDPedido = pedido;
        cobro.Total = total;
        cobro.NumMesa = cobros.value(4).toInt();
        cobro.Comensales = static_cast<quint8>(std::clamp<qint64>(comensales, 0, 255));
        c.cobros.push_back(cobro);
    }
    t.cobrado = cobrado;
    const Desglose d = desglose(bd, cobradas, impuesto);
    t.base = d.base;
    t.impuesto = d.cuota;
    t.ventas = Importe::deDoble(ventas);
    // What the dishes sold would have been charged without any discount.
    const Importe vendido = Importe::deDoble(ventas + impuestoVendido);
    t.descuentos = vendido - cobrado;
    t.caja = t.cobrado + t.pagos + t.otrosCobros;
    // Movements booked by hand (the opening included) are cash.
    t.efectivo = t.cobradoEfectivo + t.pagos + t.otrosCobros;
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
    for (const RegistroCobro& cobro : cierre.cobros)
        pedidos.push_back(cobro.IDPedido);
    std::vector<qint64> movimientos = cierre.movimientosCobro;
    for (const QVariantList& fila : cierre.ventas.filas)
        movimientos.push_back(fila.value(1).toLongLong());
    for (const QVariantList& fila : cierre.detalleCaja.filas)
        movimientos.push_back(fila.value(0).toLongLong());

    // Only what was read is closed: a sale booked since stays open.
    bd.ejecutar(QStringLiteral("UPDATE Pedidos SET Cerrada = -1 WHERE ") + estado::sqlSinCerrar() +
                    QStringLiteral(" AND ") + bd.enListaJson(QStringLiteral("IDPedido")),
                {lista(pedidos)});
    bd.ejecutar(QStringLiteral("UPDATE ControlCaja SET Cerrada = -1 WHERE Cerrada = 0 AND ") +
                    bd.enListaJson(QStringLiteral("IDControlCaja")),
                {lista(movimientos)});

    // The drawer holds cash only: what was taken by card is not in it.
    caja::Movimiento m;
    m.idPedido = -1;
    m.total = enCaja;
    m.entregado = cierre.totales.efectivo.enDoble();
    m.cambio = (cierre.totales.efectivo - Importe::deDoble(enCaja)).enDoble();
    m.motivo = kMotivoCierre;
    m.idFormaPago = caja::kFormaPagoEfectivo;
    const qint64 id = caja::cerrarPeriodo(bd, m, enCaja, fecha);
    t.confirmar();
    return id;
}

int depurarRegistro(BaseDatos& bd, const RegistroCobros& registro) {
    const std::vector<RegistroCobro> cobros = registro.leer();
    if (cobros.empty())
        return 0;
    std::vector<qint64> pedidos;
    pedidos.reserve(cobros.size());
    for (const RegistroCobro& cobro : cobros)
        pedidos.push_back(cobro.IDPedido);
    std::set<qint32> abiertos;
    QSqlQuery q = bd.ejecutar(
        QStringLiteral("SELECT DISTINCT IDPedido FROM ControlCaja WHERE Cerrada = 0 AND ") +
            bd.enListaJson(QStringLiteral("IDPedido")),
        {lista(pedidos)});
    while (q.next())
        abiertos.insert(q.value(0).toInt());
    std::vector<RegistroCobro> quedan;
    for (const RegistroCobro& cobro : cobros)
        if (abiertos.count(cobro.IDPedido))
            quedan.push_back(cobro);
    if (quedan.size() == cobros.size())
        return 0;
    registro.reescribir(quedan);
    return static_cast<int>(cobros.size() - quedan.size());
}

void depurarRegistroAlArrancar(BaseDatos& bd, const QString& rutaCobros) {
    try {
        const int quitados = depurarRegistro(bd, RegistroCobros(rutaCobros));
        if (quitados > 0)
            qCInfo(lcUi).noquote()
                << "registro de cobros: quitados" << quitados << "cobros ya cerrados";
    } catch (const ErrorPlatora& e) {
        // The list of charged tables shows a few rows too many until the
        // next close; the program can still start.
        qCWarning(lcUi).noquote() << "registro de cobros sin depurar:" << e.what();
    }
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
            QSqlQuery abierto =
                bd.ejecutar(QStringLiteral("SELECT Total FROM Pedidos WHERE IDPedido = ? AND ") +
                                estado::sqlSinCerrar(),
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
        // A sale taken out of the close no longer stands: its ticket neither.
        q.anulado = registros::anular(bd, pedido);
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
                               << q.movimientos << "archivado" << sello
                               << (q.anulado ? "ticket anulado" : "");
    return quitados;
}

} // namespace platora::cierre
