#pragma once

#include <QObject>

namespace platora {

class BaseDatos;
class VentanaPrincipal;

// Corrections of table state: moving an open order to another table
// ("&Pasar a Mesa (F6)"), cancelling a comanda ("Cancela&r Pedido") and the
// release window opened by "Liberar Mesa Bloqueada".
class CorreccionesMesas : public QObject {
    Q_OBJECT
public:
    explicit CorreccionesMesas(VentanaPrincipal& ventana);

    void cmdAMesa_Click();
    void cmdCancelarMesa_Click();
    void cmdLiberarMesa_Click();

private:
    BaseDatos& bd();
    qint32 preguntarMesaNueva();
    void modoLista();

    VentanaPrincipal& ventana_;
};

} // namespace platora
