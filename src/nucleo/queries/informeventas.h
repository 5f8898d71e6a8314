#pragma once

#include "nucleo/queries/almaceninformes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace platora {

class SuperficieImpresion;

// The sales report as it is shown, exported and printed: for each tab a
// chart and the table beside it, made from what almaceninformes read. No
// widget: the window draws the charts from `Grafico` with Qt Charts, the
// printed page from the same values with filled boxes.
namespace informes {

inline const QString kSinVentas = QStringLiteral("No hay ventas en el periodo elegido.");

// Up to 62 days a bar per day; a longer range a bar per month.
enum class Agrupacion { Dia, Mes };
Agrupacion agrupacionDe(const Periodo& periodo);

// One cell: the text shown and printed ("1.234,56") and the text a
// spreadsheet reads back ("1234,56"; a name as it is).
struct Celda {
    QString texto;
    QString csv;
    bool numero = false;
};

struct Tabla {
    QStringList columnas;
    std::vector<std::vector<Celda>> filas;
    int filasTotal = 0; // the last rows that add up the others
};

struct Serie {
    QString nombre;
    std::vector<double> valores;
    bool linea = false;      // a line over the bars (else bars)
    bool ejeDerecho = false; // on a scale of its own, at the right
};

struct Grafico {
    enum class Tipo { Columnas, Barras, Tarta };
    Tipo tipo = Tipo::Columnas;
    QStringList categorias;
    std::vector<Serie> series;
    bool importes = true;  // the main scale is money (else counts)
    QString ejeCategorias; // under the labels: the years the range covers
};

// A tab of the report.
struct Apartado {
    QString pestana; // the tab's caption, with its access key
    QString titulo;  // the chart's and the printed page's title
    QString fichero; // the exported file's name, without the dates
    Grafico grafico;
    Tabla tabla;
    QString nota;
};

// The totals of the range asked for.
struct Resumen {
    qint64 pedidos = 0;
    double cobrado = 0;
    double ventas = 0;
    double descuentos = 0; // what was sold, with its tax, less what was charged
    double ticketMedio = 0;
    qint64 mesas = 0;
    qint64 comensales = 0;
    double comensalesPorMesa = 0;
};

struct Informe {
    Periodos periodos;
    Agrupacion agrupacion = Agrupacion::Dia;
    bool vacio = true;
    Resumen resumen;
    QStringList resumenTextos; // "Pedidos: 1.234", "Cobrado: 12.345,67 €", ...
    std::vector<Apartado> apartados;
};

// The seven tabs: by day (with the range before as a line), by hour, the
// top 20 dishes and sections, payment methods, tables and telephone, and
// the average ticket with the diners per table. `divisa` names the money in
// the summary line.
Informe construir(const Resultado& resultado, const Criterio& criterio, const QString& divisa);

// A number as the report shows it: a point every three digits, a decimal
// comma ("1.234.567,89"; Qt's Spanish form leaves "1234.567,89").
QString cifra(double valor, int decimales);

// "del 01/12/2026 al 15/12/2026", or "el 15/12/2026" for one day.
QString textoPeriodo(const Periodo& periodo);
// The exported file's proposed name: "ventas-por-dia_2026-12-01_2026-12-15.csv".
QString nombreFichero(const Informe& informe, const Apartado& apartado);

// The table as a spreadsheet reads it: UTF-8 with its byte order mark (so a
// Spanish spreadsheet takes it as UTF-8), fields separated by ';', decimal
// comma, lines ended by CR LF; a field with ';', '"' or a line break is
// quoted, and a name that a spreadsheet would take for a formula (=, +, -,
// @) starts with an apostrophe.
QByteArray csv(const Tabla& tabla);

// Draws one tab on `hoja`, `anchoMm` wide from X 0: title, range, chart and
// table (with its header again on each new page), or the title and
// kSinVentas. The font name is the caller's; the sizes are set here. Texts
// keep 2.5 mm from every filled box.
void imprimir(const Informe& informe, const Apartado& apartado, SuperficieImpresion& hoja,
              double anchoMm);

} // namespace informes
} // namespace platora
