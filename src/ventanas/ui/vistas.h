#pragma once

class QCheckBox;
class QTabWidget;

namespace platora {

class Comandos;
class MenuPrincipal;
class PestanaComanda;
class PestanaGestion;
class PestanaMesas;
class PestanaTelefono;
class TeclasPorDefecto;

// The main window's views, as the areas see them: the order tabs, the menu
// bar's entries, the default and cancel keys and the window's option boxes.
// An area acts on the view it owns and switches on or off the commands of
// the others that its state governs (a charge frees "Salir", an open comanda
// locks the tabs). The window builds them and outlives every area.
struct Vistas {
    // The pages of ControlPedido.
    enum Pestana {
        PestanaCalle = 0,
        PestanaMesasAbiertas = 1,
        PestanaGestionTab = 2,
        PestanaComandaTab = 3
    };

    QTabWidget* ControlPedido = nullptr;
    PestanaTelefono* telefono = nullptr;
    PestanaMesas* mesas = nullptr;
    PestanaGestion* gestion = nullptr;
    PestanaComanda* comanda = nullptr;
    MenuPrincipal* menu = nullptr;
    Comandos* comandos = nullptr;
    TeclasPorDefecto* teclas = nullptr;
    QCheckBox* opDactil = nullptr;
    QCheckBox* chkModoGrafico = nullptr;
    QCheckBox* opDescuento = nullptr;
};

} // namespace platora
