#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace platora {

struct OpcionesCierre;

namespace cierre {
struct Cierre;
struct Totales;
} // namespace cierre

// The texts the day close shows for its totals, and prints.
struct TextosCierre {
    QString impuesto;       // decimal comma
    QString ventas;         // decimal comma
    QString caja;           // decimal comma
    QString pagos;          // plain number
    QString otrosCobros;    // plain number
    QString comensales;     // whole number
    QString descuentos;     // two decimals, decimal comma
    QString base;           // decimal comma
    QString efectivo;       // cash the drawer should hold, two decimals, decimal comma
    QString nombreImpuesto; // "IVA" or "IGIC", as the tickets name the tax
};
TextosCierre textosCierre(const cierre::Totales& totales, const QString& nombreImpuesto);

// What the day-close report prints, as the close window shows it.
struct InformeCierre {
    struct Plato {
        QString seccion;
        QString plato;
        QString cantidad;
        QString importe;
    };
    QList<Plato> platos;
    // The payment-method rows, the header row (the query's column names)
    // first; amounts with a decimal comma.
    QList<QStringList> formasPago;
    TextosCierre totales;
};
InformeCierre informeCierre(const cierre::Cierre& cierre);

// The day-close report on the printer named `impresora` (the current one when
// no printer has that name), one document. False after a failure, which has
// been reported with routine code 37 (styled layout) or 38 (plain layout).
bool ImprimeCierre(const InformeCierre& informe, const QString& impresora);
bool ImprimeCierreGenerico(const InformeCierre& informe, const QString& impresora);
// The two above read their options (opcionesCierre) right before printing;
// this one prints with `opciones` as given (the printer and the layout are
// theirs).
bool ImprimeCierre(const InformeCierre& informe, const OpcionesCierre& opciones);

} // namespace platora
