#pragma once

#include "nucleo/cash/almacencierre.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace platora {

class BaseDatos;

// What the sales reports read, without any widget: every charged order of a
// range of days, closed days included, counted as the day close counts it.
//
// A sale is an order with at least one charge movement (ControlCaja with its
// IDPedido); a sale taken out of the close has left those tables, so it is
// not one. Its day is the order's Fecha, its hour the order's Hora. What it
// brought in (`cobrado`) is the sum of its charge movements: the discount
// off, the tax in, each movement under its payment method. What it sold
// (`ventas`, per dish) is the sum of its lines' SubTotal, as the close's
// per-dish table: before the discount, the tax as the prices carry it.
// Diners count for table orders only.
namespace informes {

// A range of days, both ends included.
struct Periodo {
    QDate desde;
    QDate hasta;

    qint64 dias() const { return desde.daysTo(hasta) + 1; }
    bool valido() const { return desde.isValid() && hasta.isValid() && desde <= hasta; }
    bool operator==(const Periodo&) const = default;
};

// The ranges the window offers.
enum class Rango { Hoy, Ayer, EstaSemana, EsteMes, EsteAno, Fechas };

// The range asked for and the one it is compared with: the same days one
// period earlier (the day before, the week before up to the same weekday,
// the month or year before up to the same date, or as many days just before
// two dates).
struct Periodos {
    Periodo actual;
    Periodo anterior;
};
Periodos periodos(Rango rango, const QDate& hoy, const Periodo& fechas = {});

// How sales are counted, read from the settings on the thread that asks
// (the reading threads read no setting).
struct Criterio {
    cierre::Impuesto
        impuesto; // for the discounts: what was sold, with its tax, less what was charged
    bool sinAnulados = false; // legal tickets on: an order whose ticket stands annulled is no sale
};
// The close's tax settings and Verifactu/Modo. Errors as cierre::impuestoCierre.
Criterio criterioActual();

struct Dia {
    qint64 pedidos = 0;
    double cobrado = 0;
    qint64 mesas = 0;      // table orders
    qint64 comensales = 0; // their diners
};
struct Hora {
    qint64 pedidos = 0;
    double cobrado = 0;
};
// One dish as the close groups it: its section's name (empty when the dish
// is not on the menu) and the name on the line.
struct Plato {
    QString seccion;
    QString nombre;
    double unidades = 0;
    double importe = 0;
};
struct FormaPago {
    QString nombre;
    qint64 cobros = 0; // charge movements
    double importe = 0;
};
struct Tipo {
    qint64 pedidos = 0;
    double cobrado = 0;
    qint64 comensales = 0;
};

// The sales of a range of days.
struct Ventas {
    Periodo periodo;
    std::map<QDate, Dia> dias; // days with sales only
    std::array<Hora, 24> horas{};
    Hora sinHora;                      // orders whose time is not stored
    std::vector<Plato> platos;         // largest amount first
    std::vector<FormaPago> formasPago; // largest amount first
    Tipo mesas;
    Tipo telefono;
    double ventas = 0; // the lines' amounts

    qint64 pedidos() const { return mesas.pedidos + telefono.pedidos; }
    double cobrado() const { return mesas.cobrado + telefono.cobrado; }
    bool vacia() const { return pedidos() == 0; }
};

// A computation: the two ranges and how to count.
struct Peticion {
    Periodos periodos;
    Criterio criterio;
};

// What the report shows: the range asked for in full, the range before it
// only as what was charged each day (`anterior.dias[...].cobrado`).
struct Resultado {
    Ventas actual;
    Ventas anterior;
};

// A computation is read in pieces of at most a week, each in one snapshot
// of the database: a sale never moves from one day to another, so the
// pieces add up to one consistent picture, they can be read on several
// connections at once, and a cancel waits for one piece at most.
struct Tramo {
    Periodo dias;
    bool anterior = false; // of the range before: what was charged each day
};
std::vector<Tramo> tramos(const Peticion& peticion);

// What one piece read.
struct Parte {
    struct Grupo { // per day, hour and kind (table or telephone)
        QDate fecha;
        int hora = -1; // -1: not stored
        bool mesa = false;
        qint64 pedidos = 0;
        qint64 comensales = 0;
    };
    struct Cobro { // per day, hour, kind and payment method
        QDate fecha;
        int hora = -1;
        bool mesa = false;
        qint32 formaPago = 0;
        qint64 cobros = 0;
        double importe = 0;
    };
    struct Linea { // per dish number and line name
        double plato = 0;
        bool sinPlato = false; // the line names no dish number
        QString nombre;
        double unidades = 0;
        double importe = 0;
    };
    std::vector<Grupo> grupos;
    std::vector<Cobro> cobros;
    std::vector<Linea> lineas;
};
Parte leer(BaseDatos& bd, const Tramo& tramo, const Criterio& criterio);
// The statements leer() runs for a piece, in order, each taking the two
// values of limites(): one for a piece of the range before; the orders,
// the charges and the lines for the range asked for.
QStringList sentencias(const Tramo& tramo, const Criterio& criterio);
// The first day and the day after the last, as stored: a date stored with
// a time after it still falls on its day.
QVariantList limites(const Periodo& dias);

// The names the pieces point at: payment methods and each dish's section.
struct Catalogo {
    QHash<qint32, QString> formasPago;
    QHash<qint64, QString> secciones; // dish number -> its section's name
};
Catalogo leerCatalogo(BaseDatos& bd);

// The pieces of `peticion` (in the order tramos() gave them) added up.
Resultado combinar(const Peticion& peticion, const std::vector<Tramo>& tramos,
                   const std::vector<Parte>& partes, const Catalogo& catalogo);

// The whole computation on one connection. `seguir` is asked before each
// piece with the pieces done and their total; false stops it (nullopt).
std::optional<Resultado> calcular(BaseDatos& bd, const Peticion& peticion,
                                  const std::function<bool(int hechos, int total)>& seguir = {});

} // namespace informes
} // namespace platora
