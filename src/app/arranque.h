#pragma once

#include "nucleo/comun/globales.h"

#include <memory>

namespace platora {

class VentanaPrincipal;

// Whether the database file at `ruta` can be written (the file itself and
// the folder its journal goes to). When not, says so clearly and answers
// false: a till that cannot store its orders must not take any.
bool comprobarEscritura(const QString& ruta);

// The start-up sequence: splash, the database path, the main window.
class Arranque {
public:
    Arranque();
    ~Arranque();

    // Runs start-up. Returns -1 when the main window is shown and the program
    // goes on, or the exit code when it ended during start-up.
    int iniciar();

    Globales& globales() { return globales_; }
    VentanaPrincipal* ventana() const { return ventana_.get(); }

private:
    bool fijarRutaBaseDatos();

    Globales globales_;
    std::unique_ptr<VentanaPrincipal> ventana_;
};

} // namespace platora
