#pragma once

#include <QObject>

namespace platora {

class Anfitrion;
class BaseDatos;
class ComandaMesa;
struct ContextoArea;
struct FuentesDatos;
class Globales;
class Sesion;
struct Vistas;

// Corrections of table state: moving an open order to another table
// ("&Pasar a Mesa (F6)"), cancelling a comanda ("Cancela&r Pedido") and the
// release window opened by "Liberar Mesa Bloqueada".
class CorreccionesMesas : public QObject {
    Q_OBJECT
public:
    CorreccionesMesas(const ContextoArea& contexto, ComandaMesa& comandaMesa);

    void cmdAMesa_Click();
    void cmdCancelarMesa_Click();
    void cmdLiberarMesa_Click();

private:
    BaseDatos& bd();
    qint32 preguntarMesaNueva();
    void modoLista();

    Anfitrion& anfitrion_;
    const Vistas& vistas_;
    Sesion& sesion_;
    FuentesDatos& fuentes_;
    Globales& globales_;
    ComandaMesa& comandaMesa_;
};

} // namespace platora
