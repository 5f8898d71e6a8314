#pragma once

#include "app/globales.h"

#include <memory>

namespace platora {

class VentanaPrincipal;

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
