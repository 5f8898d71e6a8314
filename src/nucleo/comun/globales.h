#pragma once

#include <QString>

namespace platora {

// Where this till keeps its data: the database, the file last chosen, the
// paid-tables log and the kitchen's pending file. One instance lives for the
// run; it is handed to each window that needs it. The order in progress is
// the main window's Sesion.
class Globales {
public:
    QString RutaBaseDatos;
    QString RutaSeleccionada;
    QString RutaCobros;
    QString RutaCocina;
    QString CadenaConexion;
};

} // namespace platora
