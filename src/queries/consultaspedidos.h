#pragma once

#include <QObject>
#include <QString>
#include <optional>

namespace platora {

class VentanaPrincipal;

// The look-ups by order number of the management tab ("(F5) &Histórico
// Comandas", "Buscar Número Pedido") and the saved-query window's commands.
class ConsultasPedidos : public QObject {
    Q_OBJECT
public:
    explicit ConsultasPedidos(VentanaPrincipal& ventana);

    void cmdHistorico_Click();
    void cmdConsultaCalle_Click();
    void cmdConsultas_Click();

private:
    // The order number asked by input box or keypad; nullopt when abandoned.
    std::optional<qint32> pedirNumero();

    VentanaPrincipal& ventana_;
};

} // namespace platora
