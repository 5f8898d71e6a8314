/*
 * Reads the charged orders of two date ranges and adds them up into one sales result. tramos()
 * cuts both ranges into pieces, leer() runs the statements of sentencias() on one piece with the
 * bounds of limites(), and combinar() folds what was read together with the names from
 * leerCatalogo(). calcular() runs that chain on one connection, but the steps keep no state of
 * their own and can be called separately. Rows are read by column position, so the SELECT lists
 * and leer() must change together.
 */
#include "nucleo/queries/almaceninformes.h"

#include "nucleo/comun/fechas.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/estadopedido.h"
#include "nucleo/store/registrosfacturacion.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace platora::informes {

namespace {

// Pieces are counted from the first day of the range, not from a Monday: 365 days give 53 pieces,
// the last of one day.
constexpr int kDiasPorTramo = 7;

// An order still standing as a sale: with legal tickets on, one whose last
// billing record is an annulment is not (a ticket issued after it stands
// again). Orders billed before legal tickets have no record and stand.
const QString kVigente = QStringLiteral(
    " AND COALESCE((SELECT r.Tipo FROM RegistrosFacturacion AS r WHERE r.IDPedido = p.IDPedido "
    "ORDER BY r.IDRegistro DESC LIMIT 1), 'A') <> 'N'");

// An EXISTS and not a join, so that an order paid in two movements is still counted once and its
// lines are summed once.
const QString kCobrado =
    QStringLiteral(" AND EXISTS (SELECT 1 FROM ControlCaja AS e WHERE e.IDPedido = p.IDPedido)");

// An order's kind as a number: 1 at a table, 0 by telephone.
const QString kTipo =
    QStringLiteral("CASE WHEN ") + estado::sqlMesa(u"p") + QStringLiteral(" THEN 1 ELSE 0 END");

// The charged orders of the days, per day, hour and kind.
const QString kGrupos = QStringLiteral("SELECT p.Fecha, substr(p.Hora, 1, 2), ") + kTipo +
                        QStringLiteral(", COUNT(*), SUM(p.Comensales) FROM Pedidos AS p "
                                       "WHERE p.Fecha >= ? AND p.Fecha < ?");
// The numbers are positions in the SELECT list. The filters go between the statement and this
// tail, which is why each of them starts with " AND".
const QString kFinGrupos = QStringLiteral(" GROUP BY 1, 2, 3");

// Their charge movements, per day, hour, kind and payment method.
const QString kCobros = QStringLiteral("SELECT p.Fecha, substr(p.Hora, 1, 2), ") + kTipo +
                        QStringLiteral(", c.IDFormaPago, COUNT(*), SUM(c.Total) FROM Pedidos AS p "
                                       "INNER JOIN ControlCaja AS c ON c.IDPedido = p.IDPedido "
                                       "WHERE p.Fecha >= ? AND p.Fecha < ?");
const QString kFinCobros = QStringLiteral(" GROUP BY 1, 2, 3, 4");

// Their lines, per dish number and name, as the close groups them.
const QString kLineas =
    QStringLiteral("SELECT d.IDPlato, d.Nombre, SUM(d.Cantidad), SUM(d.SubTotal) FROM Pedidos AS p "
                   "INNER JOIN PedidosDetalle AS d ON d.IDPedido = p.IDPedido "
                   "WHERE p.Fecha >= ? AND p.Fecha < ?");
// One dish number sold under two line names gives two groups.
const QString kFinLineas = QStringLiteral(" GROUP BY d.IDPlato, d.Nombre");

// The range before: what was charged per day.
const QString kCobradoPorDia =
    QStringLiteral("SELECT p.Fecha, SUM(c.Total) FROM Pedidos AS p "
                   "INNER JOIN ControlCaja AS c ON c.IDPedido = p.IDPedido "
                   "WHERE p.Fecha >= ? AND p.Fecha < ?");
const QString kFinCobradoPorDia = QStringLiteral(" GROUP BY p.Fecha");

// "13" from "13:05:00"; -1 for a time not stored.
int horaDe(const QVariant& valor) {
    // An empty text fails the conversion and gives -1. The range check matters too: combinar()
    // uses the hour as an index into an array of 24.
    bool ok = false;
    const int h = valor.toString().toInt(&ok);
    return ok && h >= 0 && h < 24 ? h : -1;
}

} // namespace

// The order matches the two placeholders of the statements, the second being exclusive: 3 to 9
// March binds 3 March and 10 March.
QVariantList limites(const Periodo& p) {
    return {fechas::guardada(p.desde), fechas::guardada(p.hasta.addDays(1))};
}

Periodos periodos(Rango rango, const QDate& hoy, const Periodo& fechas) {
    switch (rango) {
    case Rango::Hoy:
        return {{hoy, hoy}, {hoy.addDays(-1), hoy.addDays(-1)}};
    case Rango::Ayer:
        return {{hoy.addDays(-1), hoy.addDays(-1)}, {hoy.addDays(-2), hoy.addDays(-2)}};
    case Rango::EstaSemana: {
        // dayOfWeek() runs from 1 on Monday to 7 on Sunday: a Wednesday goes back 1 - 3 = -2 days,
        // a Sunday six.
        const QDate lunes = hoy.addDays(1 - hoy.dayOfWeek());
        return {{lunes, hoy}, {lunes.addDays(-7), hoy.addDays(-7)}};
    }
    case Rango::EsteMes: {
        // The two ranges may differ in length: on 31 March the current one has 31 days and the one
        // before ends on 28 or 29 February.
        const QDate primero(hoy.year(), hoy.month(), 1);
        // A shorter month before ends on its last day.
        return {{primero, hoy}, {primero.addMonths(-1), hoy.addMonths(-1)}};
    }
    case Rango::EsteAno: {
        const QDate primero(hoy.year(), 1, 1);
        return {{primero, hoy}, {primero.addYears(-1), hoy.addYears(-1)}};
    }
    case Rango::Fechas:
        break;
    }
    // 10 to 14 March is 5 days, so it is compared with 5 to 9 March. Dates left unset stay invalid
    // through this, and tramos() then makes no piece of them.
    const qint64 n = fechas.dias();
    return {fechas, {fechas.desde.addDays(-n), fechas.desde.addDays(-1)}};
}

Criterio criterioActual() {
    Criterio c;
    c.impuesto = cierre::impuestoCierre();
    c.sinAnulados = registros::activo();
    return c;
}

std::vector<Tramo> tramos(const Peticion& peticion) {
    std::vector<Tramo> lista;
    const auto trocear = [&lista](const Periodo& p, bool anterior) {
        if (!p.valido())
            return;
        // 1 to 10 March gives 1 to 7 and 8 to 10. The pieces never overlap, so no order of a range
        // is read twice.
        for (QDate d = p.desde; d <= p.hasta; d = d.addDays(kDiasPorTramo))
            lista.push_back({{d, std::min(p.hasta, d.addDays(kDiasPorTramo - 1))}, anterior});
    };
    trocear(peticion.periodos.actual, false);
    trocear(peticion.periodos.anterior, true);
    return lista;
}

QStringList sentencias(const Tramo& tramo, const Criterio& criterio) {
    const QString vigente = criterio.sinAnulados ? kVigente : QString();
    if (tramo.anterior)
        return {kCobradoPorDia + vigente + kFinCobradoPorDia};
    // The charges need no kCobrado, since their INNER JOIN already leaves out an order without
    // movements.
    return {kGrupos + kCobrado + vigente + kFinGrupos, kCobros + vigente + kFinCobros,
            kLineas + kCobrado + vigente + kFinLineas};
}

Parte leer(BaseDatos& bd, const Tramo& tramo, const Criterio& criterio) {
    const QStringList sql = sentencias(tramo, criterio);
    const QVariantList valores = limites(tramo.dias);
    Parte parte;
    // Held until the function returns, so the three statements see the same data. Without it a
    // sale charged between two of them would be in the charges and missing from the orders.
    BaseDatos::Lectura lectura(bd);
    if (tramo.anterior) {
        QSqlQuery& q = bd.ejecutarPreparada(sql[0], valores);
        while (q.next()) {
            // Only the day and the amount are filled in; combinar() reads nothing else from a
            // piece of the range before.
            Parte::Cobro c;
            c.fecha = fechas::leerFecha(q.value(0));
            c.importe = q.value(1).toDouble();
            parte.cobros.push_back(c);
        }
        return parte;
    }
    QSqlQuery& grupos = bd.ejecutarPreparada(sql[0], valores);
    while (grupos.next())
        parte.grupos.push_back({fechas::leerFecha(grupos.value(0)), horaDe(grupos.value(1)),
                                grupos.value(2).toInt() != 0, grupos.value(3).toLongLong(),
                                grupos.value(4).toLongLong()});
    QSqlQuery& cobros = bd.ejecutarPreparada(sql[1], valores);
    while (cobros.next())
        parte.cobros.push_back({fechas::leerFecha(cobros.value(0)), horaDe(cobros.value(1)),
                                cobros.value(2).toInt() != 0, cobros.value(3).toInt(),
                                cobros.value(4).toLongLong(), cobros.value(5).toDouble()});
    // A null dish number converts to 0, so whether it was null is kept apart from the number.
    QSqlQuery& lineas = bd.ejecutarPreparada(sql[2], valores);
    while (lineas.next())
        parte.lineas.push_back({lineas.value(0).toDouble(), lineas.value(0).isNull(),
                                lineas.value(1).toString(), lineas.value(2).toDouble(),
                                lineas.value(3).toDouble()});
    return parte;
}

Catalogo leerCatalogo(BaseDatos& bd) {
    Catalogo c;
    BaseDatos::Lectura lectura(bd);
    QSqlQuery formas = bd.ejecutar(QStringLiteral("SELECT IDFormaPago, FormaPago FROM FormaPago"));
    while (formas.next())
        c.formasPago.insert(formas.value(0).toInt(), formas.value(1).toString());
    // The LEFT JOIN keeps dishes without a section; their section name is empty, the same as for a
    // dish that is not in the catalogue.
    QSqlQuery platos = bd.ejecutar(
        QStringLiteral("SELECT Platos.IDPlato, Secciones.Nombre FROM Platos LEFT JOIN Secciones "
                       "ON Secciones.IDSeccion = Platos.IDSeccion"));
    while (platos.next())
        c.secciones.insert(platos.value(0).toLongLong(), platos.value(1).toString());
    return c;
}

Resultado combinar(const Peticion& peticion, const std::vector<Tramo>& lista,
                   const std::vector<Parte>& partes, const Catalogo& catalogo) {
    Resultado r;
    r.actual.periodo = peticion.periodos.actual;
    r.anterior.periodo = peticion.periodos.anterior;
    // Keyed by section and line name, so two dish numbers with the same name in the same section
    // end up in one row. The map's order also settles ties in the sort below.
    std::map<std::pair<QString, QString>, Plato> platos;
    std::map<qint32, FormaPago> formas;
    // A part belongs to the piece at the same position, so both lists must keep the order of
    // tramos().
    for (size_t i = 0; i < partes.size() && i < lista.size(); ++i) {
        const Parte& parte = partes[i];
        if (lista[i].anterior) {
            for (const Parte::Cobro& c : parte.cobros)
                r.anterior.dias[c.fecha].cobrado += c.importe;
            continue;
        }
        Ventas& v = r.actual;
        for (const Parte::Grupo& g : parte.grupos) {
            // Indexing creates the day, so only days with something read get an entry.
            Dia& d = v.dias[g.fecha];
            d.pedidos += g.pedidos;
            Tipo& tipo = g.mesa ? v.mesas : v.telefono;
            tipo.pedidos += g.pedidos;
            if (g.mesa) {
                d.mesas += g.pedidos;
                d.comensales += g.comensales;
                tipo.comensales += g.comensales;
            }
            (g.hora < 0 ? v.sinHora : v.horas[g.hora]).pedidos += g.pedidos;
        }
        for (const Parte::Cobro& c : parte.cobros) {
            // The same amount goes to the day, the kind, the hour and the payment method, so each
            // of these breakdowns adds up to the same charged total.
            v.dias[c.fecha].cobrado += c.importe;
            (c.mesa ? v.mesas : v.telefono).cobrado += c.importe;
            (c.hora < 0 ? v.sinHora : v.horas[c.hora]).cobrado += c.importe;
            FormaPago& f = formas[c.formaPago];
            f.cobros += c.cobros;
            f.importe += c.importe;
        }
        for (const Parte::Linea& l : parte.lineas) {
            // As the close joins the line's number to the menu: a number
            // with a fraction, or none, names no dish.
            QString seccion;
            // 12 is looked up; 12.5 or a null number leaves the section empty, and so does a
            // number the catalogue lacks.
            if (!l.sinPlato && std::floor(l.plato) == l.plato)
                seccion = catalogo.secciones.value(static_cast<qint64>(l.plato));
            Plato& p = platos[{seccion, l.nombre}];
            p.seccion = seccion;
            p.nombre = l.nombre;
            p.unidades += l.unidades;
            p.importe += l.importe;
            v.ventas += l.importe;
        }
    }
    for (auto& [clave, plato] : platos)
        r.actual.platos.push_back(std::move(plato));
    std::stable_sort(r.actual.platos.begin(), r.actual.platos.end(),
                     [](const Plato& a, const Plato& b) {
                         if (a.importe != b.importe)
                             return a.importe > b.importe;
                         return a.unidades > b.unidades;
                     });
    for (auto& [id, forma] : formas) {
        // A method used in charges but absent from the catalogue keeps its amount under a made-up
        // name: id 7 shows as "Forma de pago 7".
        forma.nombre = catalogo.formasPago.value(id, QStringLiteral("Forma de pago %1").arg(id));
        r.actual.formasPago.push_back(std::move(forma));
    }
    std::stable_sort(r.actual.formasPago.begin(), r.actual.formasPago.end(),
                     [](const FormaPago& a, const FormaPago& b) { return a.importe > b.importe; });
    return r;
}

std::optional<Resultado> calcular(BaseDatos& bd, const Peticion& peticion,
                                  const std::function<bool(int, int)>& seguir) {
    const std::vector<Tramo> lista = tramos(peticion);
    const Catalogo catalogo = leerCatalogo(bd);
    std::vector<Parte> partes;
    partes.reserve(lista.size());
    for (const Tramo& t : lista) {
        // Asked first with 0 pieces done and never with all of them done; an empty function means
        // running to the end.
        if (seguir && !seguir(static_cast<int>(partes.size()), static_cast<int>(lista.size())))
            return std::nullopt;
        partes.push_back(leer(bd, t, peticion.criterio));
    }
    return combinar(peticion, lista, partes, catalogo);
}

} // namespace platora::informes
