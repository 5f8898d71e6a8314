/*
 * Turns the data of a Grafico into a Qt chart. crearGrafico() sets what the kinds share, then
 * hands the chart to one of three builders: columns with optional lines, horizontal bars or a pie.
 * The builders add a series to the chart before attaching axes to it, because Qt attaches an axis
 * only when both already belong to the same chart. addSeries() and addAxis() also give the chart
 * ownership, so nothing here is deleted by hand.
 */
#include "ventanas/queries/graficoventas.h"

#include "nucleo/queries/informeventas.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <algorithm>

namespace platora::informes {

namespace {

// The axes' numbers: the marks of Spanish (a point every three digits, a
// decimal comma), which Qt's Spanish form groups only from five digits up.
const QLocale kCifras(QLocale::German, QLocale::Germany);

// From 0 to a little over the largest value, on round numbers.
QValueAxis* escala(const std::vector<const Serie*>& series, bool importes) {
    double maximo = 0;
    for (const Serie* s : series)
        for (double v : s->valores)
            maximo = std::max(maximo, v);
    auto* eje = new QValueAxis;
    // With no values, or none above zero, the range is 0 to 1 instead of an empty one. A maximum
    // of 200 gives 210, which the next call adjusts to round marks.
    eje->setRange(0, maximo > 0 ? maximo * 1.05 : 1);
    eje->applyNiceNumbers();
    // Decided after the rounding, since that can move the upper end. Amounts on an axis that ends
    // below 10 get one decimal, because whole numbers could repeat from mark to mark.
    eje->setLabelFormat(importes && eje->max() < 10 ? QStringLiteral("%.1f")
                                                    : QStringLiteral("%.0f"));
    return eje;
}

// Works in two passes. The first makes the bars and sorts all the series, lines included, by axis,
// so that each scale covers whatever is drawn on it. The second draws the lines, which need those
// axes to exist.
void columnas(QChart& chart, const Grafico& g) {
    auto* barras = new QBarSeries;
    std::vector<const Serie*> izquierda;
    std::vector<const Serie*> derecha;
    for (const Serie& s : g.series) {
        (s.ejeDerecho ? derecha : izquierda).push_back(&s);
        if (s.linea)
            continue;
        auto* conjunto = new QBarSet(s.nombre);
        for (double v : s.valores)
            conjunto->append(v);
        barras->append(conjunto);
    }
    chart.addSeries(barras);
    auto* categorias = new QBarCategoryAxis;
    categorias->append(g.categorias);
    categorias->setTruncateLabels(false);
    categorias->setTitleText(g.ejeCategorias);
    // Labels that would not fit side by side are turned, not dropped.
    if (g.categorias.size() > 12)
        categorias->setLabelsAngle(-90);
    chart.addAxis(categorias, Qt::AlignBottom);
    barras->attachAxis(categorias);
    QValueAxis* ejeIzquierdo = escala(izquierda, g.importes);
    chart.addAxis(ejeIzquierdo, Qt::AlignLeft);
    barras->attachAxis(ejeIzquierdo);
    QValueAxis* ejeDerecho = nullptr;
    if (!derecha.empty()) {
        ejeDerecho = escala(derecha, false);
        // Replaces the format escala() chose: the right axis shows one decimal whatever its range.
        ejeDerecho->setLabelFormat(QStringLiteral("%.1f"));
        chart.addAxis(ejeDerecho, Qt::AlignRight);
    }
    for (const Serie& s : g.series) {
        if (!s.linea)
            continue;
        auto* linea = new QLineSeries;
        linea->setName(s.nombre);
        linea->setPointsVisible(true);
        QPen lapiz(s.ejeDerecho ? QColor(0x2e, 0x7d, 0x32) : QColor(0xe0, 0x6c, 0x00));
        lapiz.setWidthF(2.5);
        linea->setPen(lapiz);
        // A category axis centres category i on the value i, so each point falls in the middle of
        // its group of bars.
        for (size_t i = 0; i < s.valores.size(); ++i)
            linea->append(static_cast<double>(i), s.valores[i]);
        chart.addSeries(linea);
        linea->attachAxis(categorias);
        linea->attachAxis(s.ejeDerecho && ejeDerecho ? ejeDerecho : ejeIzquierdo);
    }
}

// The category axis grows upwards, so values and names are both added backwards and must stay in
// step. Values 9, 5, 2 for A, B, C go in as 2, 5, 9 for C, B, A, which leaves A with its 9 at the
// top.
void barrasHorizontales(QChart& chart, const Grafico& g) {
    auto* barras = new QHorizontalBarSeries;
    QStringList categorias;
    for (const Serie& s : g.series) {
        auto* conjunto = new QBarSet(s.nombre);
        // The first of the ranking at the top.
        for (auto it = s.valores.rbegin(); it != s.valores.rend(); ++it)
            conjunto->append(*it);
        barras->append(conjunto);
    }
    for (auto it = g.categorias.crbegin(); it != g.categorias.crend(); ++it)
        categorias << *it;
    chart.addSeries(barras);
    auto* ejeCategorias = new QBarCategoryAxis;
    ejeCategorias->append(categorias);
    // A dish's name whole, even when the bars get less room.
    ejeCategorias->setTruncateLabels(false);
    QFont letra = ejeCategorias->labelsFont();
    letra.setPointSizeF(std::min(letra.pointSizeF(), 8.0));
    ejeCategorias->setLabelsFont(letra);
    chart.addAxis(ejeCategorias, Qt::AlignLeft);
    barras->attachAxis(ejeCategorias);
    std::vector<const Serie*> todas;
    for (const Serie& s : g.series)
        todas.push_back(&s);
    QValueAxis* valores = escala(todas, g.importes);
    chart.addAxis(valores, Qt::AlignBottom);
    barras->attachAxis(valores);
}

// Draws the first series only; without one, the pie is empty. Slices stop at the shorter of names
// and values.
void tarta(QChart& chart, const Grafico& g) {
    auto* tarta = new QPieSeries;
    if (!g.series.empty()) {
        const Serie& s = g.series.front();
        double total = 0;
        for (double v : s.valores)
            total += v;
        for (qsizetype i = 0; i < g.categorias.size() && i < qsizetype(s.valores.size()); ++i) {
            const double v = s.valores[static_cast<size_t>(i)];
            // Values 30 and 10 add up to 40 and give 75 and 25 per cent. A total of zero gives 0
            // for each slice instead of a division by zero.
            const QString parte = cifra(total > 0 ? 100 * v / total : 0, 1);
            QPieSlice* trozo =
                tarta->append(g.categorias[i] + u' ' + parte + QStringLiteral(" %"), v);
            trozo->setLabelVisible(true);
        }
    }
    // Room around the pie for the labels.
    tarta->setPieSize(0.6);
    chart.addSeries(tarta);
}

} // namespace

std::unique_ptr<QChart> crearGrafico(const Grafico& g, const QString& titulo) {
    auto chart = std::make_unique<QChart>();
    chart->setTitle(titulo);
    chart->setAnimationOptions(QChart::NoAnimation);
    // The locale set next affects the axis numbers only while this is on.
    chart->setLocalizeNumbers(true);
    chart->setLocale(kCifras);
    chart->legend()->setAlignment(Qt::AlignBottom);
    switch (g.tipo) {
    case Grafico::Tipo::Columnas:
        columnas(*chart, g);
        // A single series needs no key to tell it apart; the other two kinds hide the legend
        // always.
        chart->legend()->setVisible(g.series.size() > 1);
        break;
    case Grafico::Tipo::Barras:
        barrasHorizontales(*chart, g);
        chart->legend()->setVisible(false);
        break;
    case Grafico::Tipo::Tarta:
        tarta(*chart, g);
        chart->legend()->setVisible(false);
        break;
    }
    return chart;
}

} // namespace platora::informes
