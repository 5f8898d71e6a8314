#pragma once

#include <QString>

namespace platora {

class BaseDatos;

inline const QString kVersionDatos = QStringLiteral("3.2.120");
// The telephone table orders carry until a customer is assigned to them.
inline const QString kTelefonoMesa = QStringLiteral("111111111");

namespace esquema {

// Creates a new database file: tables, indexes, the saved queries, the
// version row and payment method 1 "Efectivo". Error 58 when the file exists.
void crearBase(const QString& ruta);

// Fills an empty new database with a small restaurant to try the program on.
void llenarDemo(BaseDatos& bd);

// The archive of the sales taken out of a day close: PedidosQuitados,
// PedidosDetalleQuitados and ControlCajaQuitados, the fields of the tables
// of the same names and the moment of the removal (FechaQuitado). Created
// with every new file, and by the first removal in a file older than them.
void crearArchivoQuitados(BaseDatos& bd);

// Brings a database made by an earlier release up to what this one
// stores: columns and indexes added since, each step skipped when already
// there, so it runs on every opening for writing. New files get it too.
void actualizar(BaseDatos& bd);

// The SQL that creates the tables and indexes (documented inside).
const char* sqlTablas();

} // namespace esquema
} // namespace platora
