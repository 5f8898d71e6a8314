#pragma once

#include <QObject>

namespace platora {

class VentanaPrincipal;

// The comanda tab of a table order: dish entry for the table whose order is
// in MesaEnCurso.
class ComandaMesa : public QObject {
    Q_OBJECT
public:
    explicit ComandaMesa(VentanaPrincipal& ventana);

    // "Buscar" of the dish number on the comanda tab.
    void cmdBuscarPlato_Click();

private:
    VentanaPrincipal& ventana_;
};

} // namespace platora
