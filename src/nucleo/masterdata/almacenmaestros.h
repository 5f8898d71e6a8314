#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace platora {

class BaseDatos;

// What the record windows ask the database before they delete a record or
// change its key, without any widget. No relation is declared to the
// database, so the program keeps them: a record that others point at is not
// deleted, and its key is not changed under them.
namespace maestros {

// The records of another table that point at a record through one field.
struct Uso {
    QString tabla;    // "Platos"
    QString campo;    // "IDSeccion"
    QString singular; // "plato"
    QString plural;   // "platos"
};

// How many records of each use point at `valor`, as one Spanish phrase
// ("5 platos", "3 pedidos y 1 reserva"); empty when nothing does. The value
// is bound, and compared as the using field keeps it (a text code as text).
QString usosDe(BaseDatos& bd, const std::vector<Uso>& usos, const QVariant& valor);

// Whether a record of `tabla` has `campo` equal to `valor` (bound; a text
// code compared as text).
bool existe(BaseDatos& bd, const QString& tabla, const QString& campo, const QVariant& valor);

// The number of another dish of section `seccion` named `nombre`, if any:
// a menu button names its dish within the section shown, so the name must be
// unique there. `plato` is the dish being saved (null for a new one).
std::optional<qint64> platoDelMismoNombre(BaseDatos& bd, const QVariant& seccion,
                                          const QString& nombre, const QVariant& plato);

// One entry of a list box bound to another table: the text it shows and
// the value it stores.
struct Opcion {
    QString muestra;
    QString guarda;
};
// The entries of such a list, in the order the rows were entered. The table
// and field names come from the program's own record windows, never from
// what is typed.
std::vector<Opcion> opciones(BaseDatos& bd, const QString& tabla, const QString& muestra,
                             const QString& guarda);

// One row of a table shown as a grid, found by its row key
// (BaseDatos::claveFila): a field's stored value (null when the row is
// gone), a new value for it, and deleting the row.
// The rows of `tabla` for such a grid: the row key as `alias`, then
// `campos` (the record window's own), in the order of the first of them.
QString consultaRejilla(const QString& tabla, const QStringList& campos, const QString& alias);
QVariant valorDeFila(BaseDatos& bd, const QString& tabla, const QString& campo,
                     const QVariant& fila);
void ponerValorDeFila(BaseDatos& bd, const QString& tabla, const QString& campo,
                      const QVariant& fila, const QVariant& valor);
void borrarFila(BaseDatos& bd, const QString& tabla, const QVariant& fila);

// "1 plato" / "5 platos".
QString cuenta(qint64 numero, const QString& singular, const QString& plural);

} // namespace maestros
} // namespace platora
