#pragma once

#include <QString>

namespace platora {

class VentanaPrincipal;

// The cash box of the till: open or closed according to the last
// AperturaCierreCaja record, opened with the money counted, and the drawer
// opened by hand with a reason and an amount.
class Caja {
public:
    explicit Caja(VentanaPrincipal& ventana);

    // True when the cash box is open, or the operator has just opened it.
    bool CompruebaApertura();
    // Opens the cash box; true when it is open afterwards.
    bool ControlCaja();
    // "A&brir Cajón".
    void cmdAbrirCajon_Click();

private:
    bool primeraApertura();
    bool reabrir();

    VentanaPrincipal& ventana_;
};

} // namespace platora
