#pragma once

#include <QObject>
#include <QString>

namespace platora {

class Anfitrion;
class BaseDatos;
struct ContextoArea;
struct FuentesDatos;
struct Vistas;
namespace caja {
struct Periodo;
}

// The cash box of the till: open or closed according to the last
// AperturaCierreCaja record, opened with the money counted, and the drawer
// opened by hand with a reason and an amount.
class Caja : public QObject {
    Q_OBJECT
public:
    explicit Caja(const ContextoArea& contexto);

    // True when the cash box is open, or the operator has just opened it.
    bool CompruebaApertura();
    // Opens the cash box; true when it is open afterwards.
    bool ControlCaja();
    // "A&brir Cajón".
    void cmdAbrirCajon_Click();

private:
    bool primeraApertura();
    bool reabrir(const caja::Periodo& periodo);
    BaseDatos& bd();

    Anfitrion& anfitrion_;
    const Vistas& vistas_;
    FuentesDatos& fuentes_;
};

} // namespace platora
