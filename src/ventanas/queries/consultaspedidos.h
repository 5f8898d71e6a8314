#pragma once

#include <QObject>
#include <QString>
#include <optional>

namespace platora {

class Anfitrion;
class ComandaMesa;
struct ContextoArea;
struct FuentesDatos;
class Globales;
class PedidoTelefonico;
class Sesion;
struct Vistas;

// The look-ups by order number of the management tab ("(F5) &Histórico
// Comandas", "Buscar Número Pedido") and the saved-query window's commands.
class ConsultasPedidos : public QObject {
    Q_OBJECT
public:
    ConsultasPedidos(const ContextoArea& contexto, PedidoTelefonico& pedidoTelefonico,
                     ComandaMesa& comandaMesa);

    void cmdHistorico_Click();
    void cmdConsultaCalle_Click();
    void cmdConsultas_Click();

private:
    // The order number asked by input box or keypad; nullopt when abandoned.
    std::optional<qint32> pedirNumero();

    Anfitrion& anfitrion_;
    const Vistas& vistas_;
    Sesion& sesion_;
    FuentesDatos& fuentes_;
    Globales& globales_;
    PedidoTelefonico& pedidoTelefonico_;
    ComandaMesa& comandaMesa_;
};

} // namespace platora
