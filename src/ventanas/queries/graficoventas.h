#pragma once

#include <QString>
#include <memory>

class QChart;

namespace platora::informes {

struct Grafico;

// A tab's chart as Qt Charts draws it: bars (with a line for the range
// before or a second scale at the right), horizontal bars for a ranking, a
// pie for shares. Numbers in Spanish form.
std::unique_ptr<QChart> crearGrafico(const Grafico& grafico, const QString& titulo);

} // namespace platora::informes
