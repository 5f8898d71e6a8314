#pragma once

#include <functional>

class QDialog;
class QWidget;

namespace platora {

// The steps the main window runs when it loads, after its data sources are
// pointed at the database, in this order.
enum class PasoCarga {
    PedidosCursados,
    Mesas,
    PedidoTLF,
    MesasLibres,
    MesasReservadas,
    MesasCobradas,
    Secciones,
};

// The steps the main window runs each time it becomes active, in this order.
// A failing step does not stop the next one.
enum class PasoActivacion {
    Caja,
    UltimoCambio,
    TelefonoCliente,
    PedidosCursados,
    Cobros,
    Repintar,
    PonerSiLibre,
    Mapa,
};

// What an area asks of the window that hosts it: to open its windows and to
// run its steps when the window loads or becomes active again.
class Anfitrion {
public:
    // Runs a window modally, then the activation steps, as returning to the
    // main window does.
    virtual int abrirModal(QDialog& ventana) = 0;
    // Shows a window beside the main one (it deletes itself when closed);
    // coming back from it re-runs the activation steps.
    virtual void abrirNoModal(QWidget* ventana) = 0;

    virtual void alCargar(PasoCarga paso, std::function<void()> accion) = 0;
    virtual void alActivar(PasoActivacion paso, std::function<void()> accion) = 0;

    // Every record source reads the file again and finds the order in progress.
    virtual void RefrescarBaseDato() = 0;

    // The parent of the windows an area opens.
    virtual QWidget& ventana() = 0;

protected:
    ~Anfitrion() = default;
};

} // namespace platora
