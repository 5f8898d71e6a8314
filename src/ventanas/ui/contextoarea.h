#pragma once

namespace platora {

class Anfitrion;
struct FuentesDatos;
class Globales;
class Sesion;
struct Vistas;

// What the main window hands each area it builds: itself as host, its views,
// the order in progress, the record sources and the paths. Areas that need
// one another are handed that part by name as well.
struct ContextoArea {
    Anfitrion& anfitrion;
    const Vistas& vistas;
    Sesion& sesion;
    FuentesDatos& fuentes;
    Globales& globales;
};

} // namespace platora
