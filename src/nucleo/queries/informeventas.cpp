/*
 * Turns a computed sales result into a report of seven tabs, each a chart with its table, and
 * writes a tab as CSV or on a printed page. construir() fills the summary and calls one builder
 * per tab; each table cell carries both its shown text and its CSV text, so csv() and the printing
 * only pick one. imprimir() draws from top to bottom, handing `y` by reference to helpers that
 * move it on and reset it on a new page. Type size and bold are state of the printing surface, and
 * widths are measured with whatever is set, so a text must be measured and drawn under the same
 * settings.
 */
#include "nucleo/queries/informeventas.h"

#include "nucleo/comun/fechas.h"
#include "nucleo/comun/importes.h"
#include "nucleo/printing/ayudas.h"
#include "nucleo/printing/superficie.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace platora::informes {

namespace {

// The longest range with one bar per day, enough for two months of 31 days; from 63 days on the
// bars are months.
constexpr qint64 kMaxDiasPorDia = 62;
// The title of the dishes tab spells this number out, so the two change together.
constexpr int kPrimeros = 20;
// Between a printed text and a filled box: more than the 2 mm a reader of
// the page needs to tell a label from a bar.
constexpr double kHueco = 2.5;

// A fixed locale, so that day and month names come out in Spanish whatever the machine is set to.
const QLocale& es() {
    static const QLocale l(QLocale::Spanish, QLocale::Spain);
    return l;
}

// Rounded as shown, and never "-0,00".
double redondeado(double v, int decimales) {
    // With two decimals, -0.004 becomes round(-0.4) / 100, a negative zero; it compares equal to
    // 0, so a plain 0.0 is returned instead.
    const double f = std::pow(10.0, decimales);
    const double r = std::round(v * f) / f;
    return r == 0 ? 0.0 : r;
}

// "12,50" becomes "12,5" and "3,00" becomes "3". The first test protects whole numbers: without it
// "100" would lose its zeros.
void sinCerosFinales(QString& t, QChar coma) {
    if (!t.contains(coma))
        return;
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(coma))
        t.chop(1);
}

// Marked as not a number, which makes csv() guard its first character and lets the printed table
// shorten it.
Celda texto(const QString& t) {
    return {t, t, false};
}

// Both texts come from the same rounded value: 1234.5 with two decimals is shown as "1.234,50" and
// exported as "1234,50". The export has no thousands separator and no suffix, so that a
// spreadsheet can read it as a number.
Celda numero(double v, int decimales, bool recortar = false, const QString& sufijo = {}) {
    const double r = redondeado(v, decimales);
    QString vista = cifra(r, decimales);
    QString csv = QString::number(r, 'f', decimales);
    if (recortar) {
        sinCerosFinales(vista, u',');
        sinCerosFinales(csv, u'.');
    }
    // After the trimming, which looks for the point in this text.
    csv.replace(u'.', u',');
    return {vista + sufijo, csv, true};
}

// Money to the cent as the tills round it (halves away from zero).
Celda importe(double v) {
    return numero(cobro::alCentimo(v), 2);
}
Celda entero(qint64 n) {
    return {cifra(static_cast<double>(n), 0), QString::number(n), true};
}
Celda unidades(double v) {
    return numero(v, 2, true);
}
// A share of nothing is left blank instead of showing 0, but the cell still counts as a number.
Celda porcentaje(double parte, double total) {
    if (total == 0)
        return {QString(), QString(), true};
    return numero(100.0 * parte / total, 1, false, QStringLiteral(" %"));
}
// Without a positive amount before there is nothing to compare with, so the cell stays blank. 120
// against 100 gives "+20,0 %" and 80 against 100 gives "-20,0 %".
Celda variacion(double ahora, double antes) {
    if (antes <= 0)
        return {QString(), QString(), true};
    Celda c = numero(100.0 * (ahora / antes - 1), 1, false, QStringLiteral(" %"));
    // Decided on the rounded text, so a tiny rise that shows as "0,0 %" gets no plus sign.
    if (!c.texto.startsWith(u'-') && c.texto != QStringLiteral("0,0 %"))
        c.texto.prepend(u'+');
    return c;
}
// Nothing to divide by gives 0, so an average over no orders shows as zero and never as "inf" or
// "nan".
double cociente(double a, double b) {
    return b == 0 ? 0 : a / b;
}

QString textoFecha(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QString diaCorto(const QDate& d) {
    return es().dayName(d.dayOfWeek(), QLocale::ShortFormat);
}

// One bar of the by-day tabs: a day or a month of the range.
struct Cubo {
    QString categoria; // under the bar
    QString fecha;     // in the table
    QDate desde;
    QDate hasta;
};

// Splits a range into the bars of a chart, in date order and without gaps: days without sales get
// a bar too. An invalid range gives none.
std::vector<Cubo> cubos(const Periodo& p, Agrupacion a) {
    std::vector<Cubo> lista;
    if (!p.valido())
        return lista;
    if (a == Agrupacion::Dia) {
        // Up to a week there is room for the weekday under the bar; beyond that only day and month
        // are shown.
        const bool semana = p.dias() <= 7;
        for (QDate d = p.desde; d <= p.hasta; d = d.addDays(1)) {
            const QString corta = d.toString(QStringLiteral("dd/MM"));
            lista.push_back({semana ? diaCorto(d) + u' ' + corta : corta,
                             diaCorto(d) + u' ' + textoFecha(d), d, d});
        }
        return lista;
    }
    // Steps through the first days of the months and trims both ends to the range: 15 January to
    // 10 March gives 15 to 31 January, the whole of February, and 1 to 10 March.
    for (QDate m(p.desde.year(), p.desde.month(), 1); m <= p.hasta; m = m.addMonths(1)) {
        const QDate fin = m.addMonths(1).addDays(-1);
        // Three letters under the bar ("sept." would be cut); the years
        // go under the axis.
        lista.push_back({es().monthName(m.month(), QLocale::ShortFormat).left(3),
                         es().standaloneMonthName(m.month()) + u' ' + QString::number(m.year()),
                         std::max(m, p.desde), std::min(fin, p.hasta)});
    }
    return lista;
}

Dia sumaDias(const Ventas& v, const Cubo& c) {
    Dia s;
    // The map holds only days with sales and is sorted by date, so the walk starts at the first
    // one inside the bar; a bar without any sums to zeros.
    for (auto it = v.dias.lower_bound(c.desde); it != v.dias.end() && it->first <= c.hasta; ++it) {
        s.pedidos += it->second.pedidos;
        s.cobrado += it->second.cobrado;
        s.mesas += it->second.mesas;
        s.comensales += it->second.comensales;
    }
    return s;
}

// "2026", or "2025 - 2026" when the range crosses a new year.
QString anos(const Periodo& p) {
    if (p.desde.year() == p.hasta.year())
        return QString::number(p.desde.year());
    return QStringLiteral("%1 - %2").arg(p.desde.year()).arg(p.hasta.year());
}

QString nombreSeccion(const QString& s) {
    return s.isEmpty() ? QStringLiteral("Sin sección") : s;
}

// A tab with its names, its kind of chart and its table's columns.
Apartado nuevo(const QString& pestana, const QString& titulo, const QString& fichero,
               Grafico::Tipo tipo, const QStringList& columnas) {
    Apartado ap;
    ap.pestana = pestana;
    ap.titulo = titulo;
    ap.fichero = fichero;
    ap.grafico.tipo = tipo;
    ap.tabla.columnas = columnas;
    return ap;
}

// One bar or slice of a tab: its value in the chart under the name in its
// row's first cell, and the row in the table.
void agregar(Apartado& ap, Serie& serie, double valor, std::vector<Celda> celdas) {
    // Name and value are added together so that position i means the same bar in both lists. The
    // name has to be read before the cells are moved into the table, and there must be at least
    // one cell.
    ap.grafico.categorias << celdas.front().texto;
    serie.valores.push_back(valor);
    ap.tabla.filas.push_back(std::move(celdas));
}

// The last row of a table: what the others add up to.
void ponerTotal(Apartado& ap, std::vector<Celda> celdas) {
    ap.tabla.filas.push_back(std::move(celdas));
    ap.tabla.filasTotal = 1;
}

QString columnaFecha(Agrupacion a) {
    return a == Agrupacion::Dia ? QStringLiteral("Fecha") : QStringLiteral("Mes");
}

Apartado porDia(const Resultado& r, Agrupacion a) {
    const std::vector<Cubo> ahora = cubos(r.actual.periodo, a);
    const std::vector<Cubo> antes = cubos(r.anterior.periodo, a);
    const bool dias = a == Agrupacion::Dia;
    Apartado ap =
        nuevo(QStringLiteral("Por dí&a"),
              dias ? QStringLiteral("Cobrado por día") : QStringLiteral("Cobrado por mes"),
              dias ? QStringLiteral("cobrado-por-dia") : QStringLiteral("cobrado-por-mes"),
              Grafico::Tipo::Columnas,
              {columnaFecha(a), QStringLiteral("Pedidos"), QStringLiteral("Cobrado"),
               QStringLiteral("Periodo anterior"), QStringLiteral("Variación")});
    Grafico& g = ap.grafico;
    g.ejeCategorias = anos(r.actual.periodo);
    Serie cobrado{QStringLiteral("Cobrado"), {}, false, false};
    Serie anterior{QStringLiteral("Periodo anterior"), {}, true, false};
    qint64 pedidos = 0;
    double cobradoTotal = 0;
    double totalAntes = 0;
    for (size_t i = 0; i < ahora.size(); ++i) {
        const Dia d = sumaDias(r.actual, ahora[i]);
        // Bars are paired by position, not by date: the third day goes with the third day of the
        // range before. Where that range is shorter, as February against March, the remaining days
        // are compared with 0.
        const double previo = i < antes.size() ? sumaDias(r.anterior, antes[i]).cobrado : 0;
        g.categorias << ahora[i].categoria;
        cobrado.valores.push_back(d.cobrado);
        anterior.valores.push_back(previo);
        ap.tabla.filas.push_back({texto(ahora[i].fecha), entero(d.pedidos), importe(d.cobrado),
                                  importe(previo), variacion(d.cobrado, previo)});
        pedidos += d.pedidos;
        cobradoTotal += d.cobrado;
        totalAntes += previo;
    }
    // The change in this row is worked out from the two totals; it is not an average of the rows
    // above.
    ponerTotal(ap, {texto(QStringLiteral("Total")), entero(pedidos), importe(cobradoTotal),
                    importe(totalAntes), variacion(cobradoTotal, totalAntes)});
    g.series = {cobrado, anterior};
    ap.nota = QStringLiteral("Periodo anterior: ") + textoPeriodo(r.anterior.periodo) + u'.';
    return ap;
}

Apartado porHora(const Ventas& v) {
    Apartado ap = nuevo(QStringLiteral("Por ho&ra"), QStringLiteral("Pedidos por hora"),
                        QStringLiteral("pedidos-por-hora"), Grafico::Tipo::Columnas,
                        {QStringLiteral("Hora"), QStringLiteral("Pedidos"),
                         QStringLiteral("Cobrado"), QStringLiteral("% de pedidos")});
    Grafico& g = ap.grafico;
    g.importes = false;
    Serie serie{QStringLiteral("Pedidos"), {}, false, false};
    // Start values that leave the second loop without a single turn when no hour has sales.
    int primera = 24;
    int ultima = -1;
    for (int h = 0; h < 24; ++h) {
        if (v.horas[h].pedidos != 0 || v.horas[h].cobrado != 0) {
            primera = std::min(primera, h);
            ultima = h;
        }
    }
    const double todos = static_cast<double>(v.pedidos());
    // Quiet hours between the first and the last one are kept, so the axis has no jumps: sales at
    // 13 and 16 also give rows for 14 and 15.
    for (int h = primera; h <= ultima; ++h) {
        const Hora& hora = v.horas[h];
        g.categorias << QStringLiteral("%1 h").arg(h);
        serie.valores.push_back(static_cast<double>(hora.pedidos));
        ap.tabla.filas.push_back({texto(QStringLiteral("%1:00").arg(h, 2, 10, QLatin1Char('0'))),
                                  entero(hora.pedidos), importe(hora.cobrado),
                                  porcentaje(static_cast<double>(hora.pedidos), todos)});
    }
    // Orders without a time appear in the table only, not in the chart; without this row the
    // others would not add up to the total.
    if (v.sinHora.pedidos != 0 || v.sinHora.cobrado != 0)
        ap.tabla.filas.push_back({texto(QStringLiteral("Sin hora")), entero(v.sinHora.pedidos),
                                  importe(v.sinHora.cobrado),
                                  porcentaje(static_cast<double>(v.sinHora.pedidos), todos)});
    ponerTotal(ap, {texto(QStringLiteral("Total")), entero(v.pedidos()), importe(v.cobrado()),
                    porcentaje(todos, todos)});
    g.series = {serie};
    ap.nota = QStringLiteral("La hora de cada pedido es la de su apertura.");
    return ap;
}

// The first 20 rows of a ranking, then the rest in one row, then the total.
template <typename Fila>
void clasificacion(Apartado& ap, const std::vector<Plato>& lista, const QString& resto,
                   const Fila& fila) {
    // Expects `lista` sorted with the largest amount first, because the rows shown are simply the
    // first ones. `fila` supplies the leading text cells; units, amount and share are appended
    // here, so the last three columns of the table must be those.
    double unidadesResto = 0;
    double importeResto = 0;
    double total = 0;
    double totalUnidades = 0;
    // A pass of its own, because the share in the very first row already needs the full total.
    for (const Plato& p : lista) {
        total += p.importe;
        totalUnidades += p.unidades;
    }
    Serie serie{QStringLiteral("Importe"), {}, false, false};
    for (size_t i = 0; i < lista.size(); ++i) {
        const Plato& p = lista[i];
        // Past the limit a row only adds to the remainder, and gets neither a bar nor a table row.
        if (i >= static_cast<size_t>(kPrimeros)) {
            unidadesResto += p.unidades;
            importeResto += p.importe;
            continue;
        }
        std::vector<Celda> celdas = fila(p);
        celdas.push_back(unidades(p.unidades));
        celdas.push_back(importe(p.importe));
        celdas.push_back(porcentaje(p.importe, total));
        agregar(ap, serie, p.importe, std::move(celdas));
    }
    // The three numeric columns are taken off: the dishes table has 5, so a sum row is the name,
    // one blank and the numbers; the sections table has 4 and needs no blank.
    const size_t anchoTexto = ap.tabla.columnas.size() - 3;
    const auto filaSuma = [&](const QString& nombre, double u, double imp) {
        std::vector<Celda> celdas{texto(nombre)};
        while (celdas.size() < anchoTexto)
            celdas.push_back(texto(QString()));
        celdas.push_back(unidades(u));
        celdas.push_back(importe(imp));
        celdas.push_back(porcentaje(imp, total));
        ap.tabla.filas.push_back(std::move(celdas));
    };
    // 25 dishes give 20 rows and then "Resto (5 platos)"; with 20 or fewer the row is left out.
    if (lista.size() > static_cast<size_t>(kPrimeros))
        filaSuma(resto.arg(lista.size() - kPrimeros), unidadesResto, importeResto);
    filaSuma(QStringLiteral("Total"), totalUnidades, total);
    ap.tabla.filasTotal = 1;
    ap.grafico.series = {serie};
}

QString notaImportes(const Criterio& c) {
    return QStringLiteral("Importe: el de las líneas vendidas, antes de descuentos y ") +
           (c.impuesto.aparte ? QStringLiteral("sin el impuesto.")
                              : QStringLiteral("con el impuesto incluido."));
}

Apartado platos(const Ventas& v, const Criterio& c) {
    Apartado ap =
        nuevo(QStringLiteral("&Platos"), QStringLiteral("Los 20 platos más vendidos"),
              QStringLiteral("platos"), Grafico::Tipo::Barras,
              {QStringLiteral("Plato"), QStringLiteral("Sección"), QStringLiteral("Unidades"),
               QStringLiteral("Importe"), QStringLiteral("% del importe")});
    clasificacion(ap, v.platos, QStringLiteral("Resto (%1 platos)"), [](const Plato& p) {
        return std::vector<Celda>{texto(p.nombre), texto(nombreSeccion(p.seccion))};
    });
    ap.nota = notaImportes(c);
    return ap;
}

Apartado secciones(const Ventas& v, const Criterio& c) {
    // Plato serves here as the running sum of a section: `seccion` keeps the raw name to compare
    // by, and `nombre` the text to show, which differs when the section is empty.
    std::vector<Plato> lista;
    for (const Plato& p : v.platos) {
        auto it = std::find_if(lista.begin(), lista.end(),
                               [&p](const Plato& s) { return s.seccion == p.seccion; });
        if (it == lista.end()) {
            lista.push_back({p.seccion, nombreSeccion(p.seccion), 0, 0});
            // push_back may move the elements, so the iterator is taken again before it is used.
            it = lista.end() - 1;
        }
        it->unidades += p.unidades;
        it->importe += p.importe;
    }
    // Sorted again, since the order of the dishes says nothing about the sums of their sections,
    // and clasificacion() relies on the order.
    std::stable_sort(lista.begin(), lista.end(),
                     [](const Plato& a, const Plato& b) { return a.importe > b.importe; });
    Apartado ap = nuevo(QStringLiteral("S&ecciones"), QStringLiteral("Ventas por sección"),
                        QStringLiteral("secciones"), Grafico::Tipo::Barras,
                        {QStringLiteral("Sección"), QStringLiteral("Unidades"),
                         QStringLiteral("Importe"), QStringLiteral("% del importe")});
    clasificacion(ap, lista, QStringLiteral("Resto (%1 secciones)"),
                  [](const Plato& p) { return std::vector<Celda>{texto(p.nombre)}; });
    ap.nota = notaImportes(c);
    return ap;
}

Apartado formasPago(const Ventas& v) {
    Apartado ap =
        nuevo(QStringLiteral("Formas de pa&go"), QStringLiteral("Cobrado por forma de pago"),
              QStringLiteral("formas-de-pago"), Grafico::Tipo::Tarta,
              {QStringLiteral("Forma de pago"), QStringLiteral("Cobros"), QStringLiteral("Importe"),
               QStringLiteral("% del importe")});
    Serie serie{QStringLiteral("Importe"), {}, false, false};
    qint64 cobros = 0;
    for (const FormaPago& f : v.formasPago) {
        agregar(ap, serie, f.importe,
                {texto(f.nombre), entero(f.cobros), importe(f.importe),
                 porcentaje(f.importe, v.cobrado())});
        cobros += f.cobros;
    }
    ponerTotal(ap, {texto(QStringLiteral("Total")), entero(cobros), importe(v.cobrado()),
                    porcentaje(v.cobrado(), v.cobrado())});
    ap.grafico.series = {serie};
    return ap;
}

Apartado mesasTelefono(const Ventas& v) {
    Apartado ap =
        nuevo(QStringLiteral("Mesas y te&léfono"), QStringLiteral("Mesas y pedidos por teléfono"),
              QStringLiteral("mesas-y-telefono"), Grafico::Tipo::Tarta,
              {QStringLiteral("Tipo"), QStringLiteral("Pedidos"), QStringLiteral("Cobrado"),
               QStringLiteral("% de lo cobrado"), QStringLiteral("Ticket medio"),
               QStringLiteral("Comensales")});
    Serie serie{QStringLiteral("Cobrado"), {}, false, false};
    // Telephone orders get a blank text in the diners column instead of a 0. The column still
    // prints as numeric, because one numeric cell is enough for that.
    const auto fila = [&](const QString& nombre, const Tipo& t, bool mesas) {
        agregar(ap, serie, t.cobrado,
                {texto(nombre), entero(t.pedidos), importe(t.cobrado),
                 porcentaje(t.cobrado, v.cobrado()),
                 importe(cociente(t.cobrado, static_cast<double>(t.pedidos))),
                 mesas ? entero(t.comensales) : texto(QString())});
    };
    fila(QStringLiteral("Mesas"), v.mesas, true);
    fila(QStringLiteral("Teléfono"), v.telefono, false);
    ponerTotal(ap, {texto(QStringLiteral("Total")), entero(v.pedidos()), importe(v.cobrado()),
                    porcentaje(v.cobrado(), v.cobrado()),
                    importe(cociente(v.cobrado(), static_cast<double>(v.pedidos()))),
                    entero(v.mesas.comensales)});
    ap.grafico.series = {serie};
    return ap;
}

Apartado ticketMedio(const Ventas& v, Agrupacion a) {
    Apartado ap =
        nuevo(QStringLiteral("Tic&ket medio"), QStringLiteral("Ticket medio y comensales por mesa"),
              QStringLiteral("ticket-medio"), Grafico::Tipo::Columnas,
              {columnaFecha(a), QStringLiteral("Pedidos"), QStringLiteral("Ticket medio"),
               QStringLiteral("Mesas"), QStringLiteral("Comensales"),
               QStringLiteral("Comensales por mesa")});
    Grafico& g = ap.grafico;
    g.ejeCategorias = anos(v.periodo);
    Serie ticket{QStringLiteral("Ticket medio"), {}, false, false};
    Serie comensales{QStringLiteral("Comensales por mesa"), {}, true, true};
    // Used for the bars and for the total, so both follow the same formulas. It adds the table row
    // and returns the two averages for the chart.
    const auto fila = [&](const QString& nombre, const Dia& d) {
        const double medio = cociente(d.cobrado, static_cast<double>(d.pedidos));
        const double porMesa =
            cociente(static_cast<double>(d.comensales), static_cast<double>(d.mesas));
        ap.tabla.filas.push_back({texto(nombre), entero(d.pedidos), importe(medio), entero(d.mesas),
                                  entero(d.comensales), numero(porMesa, 2)});
        return std::pair{medio, porMesa};
    };
    for (const Cubo& c : cubos(v.periodo, a)) {
        const auto [medio, porMesa] = fila(c.fecha, sumaDias(v, c));
        g.categorias << c.categoria;
        ticket.valores.push_back(medio);
        comensales.valores.push_back(porMesa);
    }
    // The averages come from the overall sums: a day with 2 orders and 40 charged and another with
    // 8 orders and 80 give 120 / 10 = 12, not the 15 that lies between 20 and 10.
    fila(QStringLiteral("Total"),
         Dia{v.pedidos(), v.cobrado(), v.mesas.pedidos, v.mesas.comensales});
    ap.tabla.filasTotal = 1;
    g.series = {ticket, comensales};
    ap.nota = QStringLiteral("Ticket medio: lo cobrado entre los pedidos. Comensales por mesa: "
                             "los de los pedidos de mesa.");
    return ap;
}

// ---- The printed page --------------------------------------------------------

double ancho(const SuperficieImpresion& hoja, const QString& t) {
    // Measured in the font set at this moment, so size and bold must be set before the call.
    return anchoTextoMm(hoja.fuente(), t);
}

// The limit a Renglon takes for a text whose ink may reach `fin`.
double hasta(double fin) {
    return fin + kSeparacionMm;
}

void en(SuperficieImpresion& hoja, double x, double y, const QString& t) {
    hoja.irA(x, y);
    hoja.imprimir(t);
}

// Keeps a block of `alto` millimetres in one piece: if it would pass the end of the page, a new
// page starts and `y` returns to its top. It has to be called before any position is derived from
// `y`.
void hastaDondeQuepa(SuperficieImpresion& hoja, double& y, double alto) {
    if (y + alto > hoja.limitePagina()) {
        hoja.nuevaPagina();
        y = kInicioPagina;
    }
}

// The outline of a box, for the bars of the range before.
void marco(SuperficieImpresion& hoja, const QRectF& r) {
    constexpr double g = 0.25;
    // Too small to have an inside: the edges would overlap, so the box is filled whole.
    if (r.width() <= 2 * g || r.height() <= 2 * g) {
        hoja.rellenar(r);
        return;
    }
    hoja.rellenar({r.left(), r.top(), r.width(), g});
    hoja.rellenar({r.left(), r.bottom() - g, r.width(), g});
    // The sides start below the top edge and end above the bottom one, so the corners are not
    // drawn twice.
    hoja.rellenar({r.left(), r.top() + g, g, r.height() - 2 * g});
    hoja.rellenar({r.right() - g, r.top() + g, g, r.height() - 2 * g});
}

// A round top for the scale, close above the largest value.
double escala(double maximo) {
    if (maximo <= 0)
        return 1;
    // The power of ten at or below the value, then the first step that reaches it: 1234 gives
    // 1000, 1 falls short, 1.5 is enough, and the scale ends at 1500.
    const double potencia = std::pow(10.0, std::floor(std::log10(maximo)));
    for (double paso : {1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0}) {
        if (paso * potencia >= maximo)
            return paso * potencia;
    }
    return 10 * potencia;
}

QString textoEscala(double v, double maximo) {
    // Below 10 the middle mark often has a fraction: a scale up to 5 is labelled "2,5" halfway.
    return cifra(v, maximo < 10 ? 1 : 0);
}

// Draws vertical bars with a scale on the left, and beside each bar an outlined one when there is
// a series to compare with. Without a main series or without categories it draws nothing and
// leaves `y` alone.
void columnas(SuperficieImpresion& hoja, const Grafico& g, double anchoMm, double& y) {
    const Serie* barras = nullptr;
    const Serie* comparada = nullptr;
    for (const Serie& s : g.series) {
        // Paper gets one scale only, so a series meant for the right axis is not printed.
        if (s.ejeDerecho)
            continue;
        if (!s.linea && !barras)
            barras = &s;
        else if (s.linea && !comparada)
            comparada = &s;
    }
    const qsizetype n = g.categorias.size();
    if (!barras || n == 0)
        return;
    hoja.ponerTamano(7);
    hoja.ponerNegrita(false);
    const double linea = hoja.altoLinea();
    double maximo = 0;
    // Both series share one maximum, so that their bars can be compared by eye.
    for (const Serie* s : {barras, comparada}) {
        if (s)
            for (double v : s->valores)
                maximo = std::max(maximo, v);
    }
    // With no sales escala() gives 1, which keeps the divisions by `maximo` below away from zero.
    maximo = escala(maximo);
    // Two fifths of the width within limits: 80 mm wide gives 32 mm of height, and 190 mm would
    // give 76 but stops at 75.
    const double alto = std::clamp(anchoMm * 0.4, 30.0, 75.0);
    const double leyenda = comparada ? linea + kHueco : 0;
    // Asks for room for the chart, its labels and the legend together, before the coordinates are
    // fixed; a page change afterwards would leave them pointing at the old page.
    hastaDondeQuepa(hoja, y, alto + kHueco + 2 * linea + leyenda);
    // Half a line lower than `y`, because the top label is centred on its mark and would otherwise
    // stick out above the block.
    const double arriba = y + linea / 2;
    const double abajo = y + alto;
    // The bars start to the right of the wider label, a gap and the 1.5 mm mark.
    const double x0 = std::max(ancho(hoja, textoEscala(maximo, maximo)),
                               ancho(hoja, textoEscala(maximo / 2, maximo))) +
                      kHueco + 1.5;
    const double x1 = anchoMm;
    for (double v : {0.0, maximo / 2, maximo}) {
        // `y` grows downwards, so 0 lies at `abajo` and the maximum at `arriba`.
        const double yv = abajo - v / maximo * (abajo - arriba);
        hoja.rellenar({x0 - 1.5, yv - 0.1, 1.5, 0.2});
        const QString t = textoEscala(v, maximo);
        en(hoja, x0 - 1.5 - kHueco - ancho(hoja, t), yv - linea / 2, t);
    }
    hoja.rellenar({x0, abajo, x1 - x0, 0.25});
    const double hueco = (x1 - x0) / static_cast<double>(n);
    // A value that is missing counts as 0 and a negative one gets no height, so no bar reaches
    // below the axis.
    const auto altura = [&](const Serie* s, qsizetype i) {
        const double v = i < static_cast<qsizetype>(s->valores.size()) ? s->valores[i] : 0;
        return std::max(0.0, v) / maximo * (abajo - arriba);
    };
    for (qsizetype i = 0; i < n; ++i) {
        const double xi = x0 + static_cast<double>(i) * hueco;
        const double h = altura(barras, i);
        // Shares of one slot: a single bar takes 0.7 with 0.15 on either side; two bars take 0.4
        // each, side by side, with 0.1 at both ends.
        const double anchoBarra = comparada ? 0.4 * hueco : 0.7 * hueco;
        const double xb = comparada ? xi + 0.1 * hueco : xi + 0.15 * hueco;
        if (h > 0)
            hoja.rellenar({xb, abajo - h, anchoBarra, h});
        if (comparada) {
            const double hc = altura(comparada, i);
            if (hc > 0)
                marco(hoja, {xi + 0.5 * hueco, abajo - hc, anchoBarra, hc});
        }
    }
    double mayor = 0;
    for (const QString& c : g.categorias)
        mayor = std::max(mayor, ancho(hoja, c));
    // When the labels do not fit, only one in every `cada` is printed. Labels up to 9 mm wide in
    // slots of 3 mm need ceil(10.5 / 3) = 4, so every fourth one stays.
    const qsizetype cada =
        std::max<qsizetype>(1, static_cast<qsizetype>(std::ceil((mayor + 1.5) / hueco)));
    const double yc = abajo + 0.25 + kHueco;
    for (qsizetype i = 0; i < n; i += cada) {
        const QString& c = g.categorias[i];
        const double w = ancho(hoja, c);
        const double centro = x0 + (static_cast<double>(i) + 0.5) * hueco;
        // Centred under its bar but pushed inside the chart at both ends. The inner max keeps the
        // upper limit from dropping below the lower one, which std::clamp does not allow.
        en(hoja, std::clamp(centro - w / 2, x0, std::max(x0, x1 - w)), yc, c);
    }
    y = yc + linea;
    if (comparada) {
        // A filled square for the bars, an empty one for the range before;
        // the second goes under the first when the width is short.
        y += kHueco;
        const double lado = std::min(3.0, linea * 0.8);
        double x = x0;
        for (const Serie* s : {barras, comparada}) {
            const double w = lado + kHueco + ancho(hoja, s->nombre);
            // The first entry never moves down, however narrow the paper, so no empty line
            // appears.
            if (x > x0 && x + w > anchoMm) {
                x = x0;
                y += linea + kHueco;
            }
            const QRectF cuadro(x, y + (linea - lado) / 2, lado, lado);
            if (s == barras)
                hoja.rellenar(cuadro);
            else
                marco(hoja, cuadro);
            Renglon(hoja, y).imprimir(x + lado + kHueco, s->nombre, hasta(anchoMm));
            x += w + 2 * kHueco;
        }
        y += linea;
    }
    y += 3;
}

// Horizontal bars with the name on the left and the value at the right edge. Charts that are a pie
// in the report are printed this way as well, with the share added to each value.
void barras(SuperficieImpresion& hoja, const Grafico& g, double anchoMm, double& y) {
    if (g.series.empty() || g.categorias.isEmpty())
        return;
    const Serie& s = g.series.front();
    hoja.ponerTamano(7.5);
    hoja.ponerNegrita(false);
    const double linea = hoja.altoLinea();
    double total = 0;
    double maximo = 0;
    for (double v : s.valores) {
        total += v;
        maximo = std::max(maximo, v);
    }
    // With nothing above zero this avoids dividing by zero, and every bar simply has no length.
    if (maximo <= 0)
        maximo = 1;
    // The value texts are prepared first, since the widest one decides where the bars have to end.
    QStringList valores;
    double anchoValores = 0;
    for (double v : s.valores) {
        QString t = g.importes ? importe(v).texto : unidades(v).texto;
        if (g.tipo == Grafico::Tipo::Tarta)
            t += QStringLiteral("  ") + porcentaje(v, total).texto;
        anchoValores = std::max(anchoValores, ancho(hoja, t));
        valores << t;
    }
    double anchoNombres = 0;
    for (const QString& c : g.categorias)
        anchoNombres = std::max(anchoNombres, ancho(hoja, c));
    // Long names may not squeeze the bars out: on 80 mm they get at most 30.4 mm.
    anchoNombres = std::min(anchoNombres, anchoMm * 0.38);
    const double x0 = anchoNombres + kSeparacionMm + kHueco;
    const double x1 = anchoMm - anchoValores - kHueco;
    const double paso = std::max(linea + 0.8, 4.0);
    const double grosor = std::min(paso - 1.0, linea * 0.7);
    // A name without a value, or the other way round, is not drawn.
    const qsizetype n = std::min(g.categorias.size(), static_cast<qsizetype>(s.valores.size()));
    hastaDondeQuepa(hoja, y, static_cast<double>(n) * paso + 3);
    for (qsizetype i = 0; i < n; ++i) {
        const double yi = y + static_cast<double>(i) * paso;
        Renglon(hoja, yi).imprimir(0, g.categorias[i], hasta(anchoNombres));
        // On very narrow paper the names and values may leave no room between them; the bars then
        // vanish and the texts remain.
        const double w = std::max(0.0, s.valores[i]) / maximo * std::max(0.0, x1 - x0);
        if (w > 0)
            hoja.rellenar({x0, yi + (linea - grosor) / 2, w, grosor});
        en(hoja, anchoMm - ancho(hoja, valores[i]), yi, valores[i]);
    }
    y += static_cast<double>(n) * paso + 3;
}

// The columns of a table placed left to right, each as wide as its widest
// text; amounts end at their column's right edge. Past the width, smaller
// type first, then the widest name column shortened, then the headers of
// the amounts (an amount itself is never cut).
struct Columnas {
    double tamano = 8.5;
    double hueco = 2.5; // between two columns: narrow paper has little to spare
    std::vector<double> x;
    std::vector<double> anchos;
    std::vector<bool> numeros;

    double total() const {
        // One gap fewer than columns: five columns have four gaps, 10 mm at the usual 2.5. There
        // must be at least one column, as the size is unsigned.
        double t = hueco * static_cast<double>(anchos.size() - 1);
        for (double a : anchos)
            t += a;
        return t;
    }
};

Columnas columnasDe(SuperficieImpresion& hoja, const Tabla& t, double anchoMm) {
    Columnas c;
    c.hueco = anchoMm >= 100 ? 2.5 : 1.2;
    const size_t n = static_cast<size_t>(t.columnas.size());
    // One numeric cell makes the whole column numeric, so blank cells among amounts do not change
    // how it is aligned.
    c.numeros.assign(n, false);
    for (const auto& fila : t.filas) {
        for (size_t i = 0; i < n && i < fila.size(); ++i)
            c.numeros[i] = c.numeros[i] || fila[i].numero;
    }
    // Measures all columns from scratch at the current type size. Any shortening done before is
    // lost, so acortarNombres() has to run again after it.
    const auto medir = [&](bool cabeceras) {
        hoja.ponerNegrita(true); // the widest: the header and the totals are bold
        c.anchos.assign(n, 0);
        for (size_t i = 0; i < n; ++i) {
            const QString& nombre = t.columnas[static_cast<qsizetype>(i)];
            // A header that may be cut keeps room for one letter and "...".
            c.anchos[i] = cabeceras || !c.numeros[i]
                              ? ancho(hoja, nombre)
                              : std::min(ancho(hoja, nombre),
                                         ancho(hoja, nombre.left(1) + QStringLiteral("...")));
            for (const auto& fila : t.filas) {
                if (i < fila.size())
                    c.anchos[i] = std::max(c.anchos[i], ancho(hoja, fila[i].texto));
            }
        }
        hoja.ponerNegrita(false);
        return c.total();
    };
    double total = 0;
    // Tries 8.5 and then half a point less each time, down to 6, and stops at the first size at
    // which everything fits.
    for (c.tamano = 8.5; c.tamano >= 6; c.tamano -= 0.5) {
        hoja.ponerTamano(c.tamano);
        total = medir(true);
        if (total <= anchoMm)
            break;
    }
    // When no size fits the loop leaves at 5.5; the size goes back to 6, the one the last widths
    // were measured with.
    c.tamano = std::max(c.tamano, 6.0);
    hoja.ponerTamano(c.tamano);
    constexpr double kNombreMinimo = 8.0;
    const auto acortarNombres = [&] {
        // The widest name column first, each down to a few letters.
        while (total > anchoMm) {
            size_t mayor = n;
            for (size_t i = 0; i < n; ++i) {
                // Columns already at the minimum are passed over, so each turn either makes the
                // table fit or brings one more column down to it, and the loop ends.
                if (!c.numeros[i] && c.anchos[i] > kNombreMinimo &&
                    (mayor == n || c.anchos[i] > c.anchos[mayor]))
                    mayor = i;
            }
            if (mayor == n)
                break;
            // Takes off just the excess: a total of 90 mm on 80 mm of paper narrows a 30 mm column
            // to 20.
            c.anchos[mayor] = std::max(kNombreMinimo, c.anchos[mayor] - (total - anchoMm));
            total = c.total();
        }
    };
    acortarNombres();
    // Last resort: the names are at their minimum and it is still too wide, so the headers of
    // numeric columns give way. The new measure brings the names back to full width, and they are
    // shortened again only as far as is now needed.
    if (total > anchoMm) {
        total = medir(false);
        acortarNombres();
    }
    double x = 0;
    for (size_t i = 0; i < n; ++i) {
        c.x.push_back(x);
        x += c.anchos[i] + c.hueco;
    }
    return c;
}

// One row; `cabecera`: the column names, which a short width may cut.
void filaImpresa(SuperficieImpresion& hoja, const Columnas& c, const QStringList& textos, double y,
                 double anchoMm, bool cabecera = false) {
    Renglon r(hoja, y);
    for (qsizetype i = 0; i < textos.size() && static_cast<size_t>(i) < c.x.size(); ++i) {
        const size_t k = static_cast<size_t>(i);
        const QString& t = textos[i];
        if (t.isEmpty())
            continue;
        const double w = ancho(hoja, t);
        // An amount that fits ends at the right edge of its column. One that is too wide starts at
        // the left edge and is printed without a limit, while names and headers that do not fit
        // get the column's edge as theirs.
        if (c.numeros[k] && w <= c.anchos[k])
            r.imprimir(c.x[k] + c.anchos[k] - w, t);
        else if (c.numeros[k] && !cabecera)
            r.imprimir(c.x[k], t);
        else
            r.imprimir(c.x[k], t, hasta(std::min(anchoMm, c.x[k] + c.anchos[k])));
    }
}

void tablaImpresa(SuperficieImpresion& hoja, const Tabla& t, double anchoMm, double& y) {
    // Leaves the surface at the type size it chose, and the rows below are printed with that size.
    const Columnas c = columnasDe(hoja, t, anchoMm);
    const auto cabecera = [&] {
        hoja.ponerNegrita(true);
        filaImpresa(hoja, c, t.columnas, y, anchoMm, true);
        y += hoja.altoLinea() + 0.5;
        hoja.ponerNegrita(false);
    };
    // Room for the column names and two rows, so that the names are not left alone at the foot of
    // a page.
    hastaDondeQuepa(hoja, y, 3 * hoja.altoLinea());
    cabecera();
    // The smaller of the two counts is taken off, so the subtraction cannot wrap round when there
    // are fewer rows than totals.
    const size_t primeraTotal = t.filas.size() - std::min<size_t>(t.filas.size(), t.filasTotal);
    for (size_t f = 0; f < t.filas.size(); ++f) {
        // Checked for each row, so a table may span several pages; every new page repeats the
        // column names.
        if (y + hoja.altoLinea() > hoja.limitePagina()) {
            hoja.nuevaPagina();
            y = kInicioPagina;
            cabecera();
        }
        QStringList textos;
        for (const Celda& celda : t.filas[f])
            textos << celda.texto;
        // Set after the possible page change, because printing the column names turns bold off.
        hoja.ponerNegrita(f >= primeraTotal);
        filaImpresa(hoja, c, textos, y, anchoMm);
        hoja.ponerNegrita(false);
        y += hoja.altoLinea();
    }
}

// Texts in as few lines as the width takes, separated by a wide space.
void enRenglones(SuperficieImpresion& hoja, const QStringList& textos, double anchoMm, double& y) {
    const double separacion = 4;
    double x = 0;
    for (const QString& t : textos) {
        const double w = ancho(hoja, t);
        // A text wider than the paper still starts at the left edge of a line, without an empty
        // line before it.
        if (x > 0 && x + w > anchoMm) {
            x = 0;
            y += hoja.altoLinea();
        }
        hastaDondeQuepa(hoja, y, hoja.altoLinea());
        Renglon(hoja, y).imprimir(x, t, hasta(anchoMm));
        x += w + separacion;
    }
    y += hoja.altoLinea();
}

} // namespace

QString cifra(double valor, int decimales) {
    QString t = QString::number(valor, 'f', decimales);
    // The sign is put aside while the digits are grouped; otherwise "-123" would turn into
    // "-.123".
    const bool negativo = t.startsWith(u'-');
    if (negativo)
        t.remove(0, 1);
    const qsizetype punto = t.indexOf(u'.');
    QString entera = punto < 0 ? t : t.left(punto);
    const QString resto = punto < 0 ? QString() : u',' + t.mid(punto + 1);
    // Goes from right to left, so a point already inserted does not shift the places still to
    // come: "1234567" becomes "1234.567" and then "1.234.567".
    for (qsizetype i = entera.size() - 3; i > 0; i -= 3)
        entera.insert(i, u'.');
    return (negativo ? QStringLiteral("-") : QString()) + entera + resto;
}

Agrupacion agrupacionDe(const Periodo& periodo) {
    return periodo.dias() <= kMaxDiasPorDia ? Agrupacion::Dia : Agrupacion::Mes;
}

QString textoPeriodo(const Periodo& p) {
    if (p.desde == p.hasta)
        return QStringLiteral("el ") + textoFecha(p.desde);
    return QStringLiteral("del %1 al %2").arg(textoFecha(p.desde), textoFecha(p.hasta));
}

QString nombreFichero(const Informe& informe, const Apartado& apartado) {
    const Periodo& p = informe.periodos.actual;
    return QStringLiteral("%1_%2_%3.csv")
        .arg(apartado.fichero, fechas::guardada(p.desde), fechas::guardada(p.hasta));
}

// Fills the whole report in one go, with no database involved. The grouping is chosen once, from
// the range asked for, so the by-day and the average-ticket tabs show the same bars.
Informe construir(const Resultado& r, const Criterio& criterio, const QString& divisa) {
    Informe inf;
    inf.periodos = {r.actual.periodo, r.anterior.periodo};
    inf.agrupacion = agrupacionDe(r.actual.periodo);
    const Ventas& v = r.actual;
    inf.vacio = v.vacia();
    Resumen& s = inf.resumen;
    s.pedidos = v.pedidos();
    s.cobrado = v.cobrado();
    // The discounts below follow from it: lines of 100 with a separate tax of 10 % make 110, and
    // if 99 was charged, 11 was discounted.
    s.ventas = v.ventas;
    // As the close: the tax of what was sold, on top of it or inside it.
    const double conImpuesto =
        criterio.impuesto.aparte ? v.ventas * (1 + criterio.impuesto.tipo / 100.0) : v.ventas;
    // To the cent, as the close counts them.
    s.descuentos = cobro::alCentimo(conImpuesto) - s.cobrado;
    s.ticketMedio = cociente(s.cobrado, static_cast<double>(s.pedidos));
    s.mesas = v.mesas.pedidos;
    s.comensales = v.mesas.comensales;
    s.comensalesPorMesa = cociente(static_cast<double>(s.comensales), static_cast<double>(s.mesas));
    // Brings its own leading space, so that without a currency no space is left at the end of the
    // texts.
    const QString moneda = divisa.isEmpty() ? QString() : u' ' + divisa;
    inf.resumenTextos = {QStringLiteral("Pedidos: ") + entero(s.pedidos).texto,
                         QStringLiteral("Cobrado: ") + importe(s.cobrado).texto + moneda,
                         QStringLiteral("Ticket medio: ") + importe(s.ticketMedio).texto + moneda,
                         QStringLiteral("Comensales: %1 (%2 por mesa)")
                             .arg(entero(s.comensales).texto, numero(s.comensalesPorMesa, 1).texto),
                         QStringLiteral("Descuentos: ") + importe(s.descuentos).texto + moneda};
    inf.apartados = {porDia(r, inf.agrupacion),     porHora(v),    platos(v, criterio),
                     secciones(v, criterio),        formasPago(v), mesasTelefono(v),
                     ticketMedio(v, inf.agrupacion)};
    return inf;
}

QByteArray csv(const Tabla& tabla) {
    const auto campo = [](const Celda& c) {
        QString t = c.csv;
        // A spreadsheet would take a text starting with one of these characters for a formula; the
        // apostrophe makes it plain text. Numbers are left as they are, or "-5,00" would stop
        // being one.
        if (!c.numero && !t.isEmpty() && QStringLiteral("=+-@\t\r").contains(t.front()))
            t.prepend(u'\'');
        // Fields are separated by semicolons because the decimals use the comma. A field that
        // holds a separator, a quote or a line break is quoted and its quotes are doubled: a"b
        // becomes "a""b".
        if (t.contains(u';') || t.contains(u'"') || t.contains(u'\n') || t.contains(u'\r'))
            t = u'"' + t.replace(u'"', QStringLiteral("\"\"")) + u'"';
        return t;
    };
    // The UTF-8 byte order mark, by which spreadsheets recognise the encoding and show accents
    // correctly.
    QByteArray bytes("\xEF\xBB\xBF");
    QStringList cabecera;
    for (const QString& c : tabla.columnas)
        cabecera << campo(Celda{c, c, false});
    bytes += cabecera.join(u';').toUtf8() + "\r\n";
    for (const auto& fila : tabla.filas) {
        QStringList campos;
        for (const Celda& c : fila)
            campos << campo(c);
        bytes += campos.join(u';').toUtf8() + "\r\n";
    }
    return bytes;
}

void imprimir(const Informe& informe, const Apartado& a, SuperficieImpresion& hoja,
              double anchoMm) {
    double y = 0;
    hoja.ponerTamano(anchoMm >= 120 ? 13 : 10);
    hoja.ponerNegrita(true);
    // One line when it fits, else the tab's title on a line of its own.
    const QString titulo = QStringLiteral("Informe de ventas: ") + a.titulo;
    // Measured in the large bold type set above, the same one the title is printed in.
    const QStringList lineas = ancho(hoja, titulo) <= anchoMm
                                   ? QStringList{titulo}
                                   : QStringList{QStringLiteral("Informe de ventas"), a.titulo};
    for (const QString& l : lineas) {
        Renglon(hoja, y).imprimir(0, l, hasta(anchoMm));
        y += hoja.altoLinea();
    }
    hoja.ponerTamano(9);
    hoja.ponerNegrita(false);
    Renglon(hoja, y).imprimir(0, QStringLiteral("Ventas ") + textoPeriodo(informe.periodos.actual),
                              hasta(anchoMm));
    y += hoja.altoLinea();
    // Without sales the page ends after the title, the dates and this message, with no chart and
    // no table.
    if (informe.vacio) {
        hoja.ponerTamano(10);
        Renglon(hoja, y + 4).imprimir(0, kSinVentas, hasta(anchoMm));
        return;
    }
    hoja.ponerTamano(8);
    enRenglones(hoja, informe.resumenTextos, anchoMm, y);
    y += 3;
    if (a.grafico.tipo == Grafico::Tipo::Columnas)
        columnas(hoja, a.grafico, anchoMm, y);
    else
        barras(hoja, a.grafico, anchoMm, y);
    tablaImpresa(hoja, a.tabla, anchoMm, y);
    // Set again here, since the table leaves behind whatever size it needed.
    hoja.ponerTamano(7);
    y += 2;
    QStringList pie;
    if (!a.nota.isEmpty())
        pie << a.nota;
    // The clock is read once, so date and time belong together even around midnight.
    const QDateTime ahora = fechas::ahora();
    pie << QStringLiteral("Impreso el %1 a las %2.")
               .arg(textoFecha(ahora.date()), ahora.time().toString(QStringLiteral("HH:mm")));
    for (const QString& t : pie) {
        hastaDondeQuepa(hoja, y, hoja.altoLinea());
        Renglon(hoja, y).imprimir(0, t, hasta(anchoMm));
        y += hoja.altoLinea();
    }
}

} // namespace platora::informes
