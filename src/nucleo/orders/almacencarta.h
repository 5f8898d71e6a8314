#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace platora {

class BaseDatos;

// The menu as the menu buttons show it: sections and dishes in the order
// they were entered, without any widget.
namespace carta {

struct PlatoCarta {
    qint32 id = 0;
    QString nombre;
    QString seccion; // IDSeccion, as stored
    double precio = 0;
};

// The dishes for the grid window of the dish search, which sorts and
// filters them.
QString consultaPlatos();

QStringList secciones(BaseDatos& bd);
std::vector<PlatoCarta> platos(BaseDatos& bd);
// The IDSeccion of the first section named `nombre`; none when no section is.
std::optional<QString> idSeccion(BaseDatos& bd, const QString& nombre);

} // namespace carta
} // namespace platora
