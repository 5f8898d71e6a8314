#include "ventanas/ui/comandos.h"

#include "ventanas/ui/menuprincipal.h"

namespace platora {

EstadoComando estadoComando(Comando comando, const EstadoOrden& orden) {
    const ModoPedido modo = orden.modo;
    const EstadoTelefono& telefono = orden.telefono;
    switch (comando) {
    case Comando::FinEntrada:
        // An open table can always be left, even before its first dish.
        return {modo == ModoPedido::Comanda};
    case Comando::CancelarMesa:
        return {modo == ModoPedido::Comanda && orden.comandaCancelable};
    case Comando::ReimprimirPedido:
        // The order being taken prints with "&Imprimir"; the list waits.
        return {modo != ModoPedido::Telefono};
    case Comando::ConfirmarPedido:
        // The button waits for a dish (and for a new customer's details);
        // the menu entry shows only until the order is confirmed.
        switch (modo) {
        case ModoPedido::Ninguno:
            return {true, false};
        case ModoPedido::Telefono:
            return {telefono.listoParaConfirmar, !telefono.confirmado};
        case ModoPedido::Comanda:
            return {false, false};
        }
        return {};
    case Comando::CancelarPedido:
        // A confirmed order is only printed, unless storing it was refused;
        // outside one, only a stored order on screen may be cancelled.
        switch (modo) {
        case ModoPedido::Ninguno:
            return {telefono.elegido || telefono.rechazado};
        case ModoPedido::Telefono:
            return {!telefono.confirmado || telefono.rechazado};
        case ModoPedido::Comanda:
            return {false};
        }
        return {};
    case Comando::PasarAMesa:
    case Comando::FacturarMesa:
    case Comando::Cobrar:
    case Comando::AsignarCliente:
    case Comando::ImprimirPedido:
        // Each checks for itself what it is given and says why it cannot.
        return {};
    }
    return {};
}

Comandos::Comandos(MenuPrincipal& menu, const Sesion& sesion, QObject* padre)
    : QObject(padre), sesion_(sesion) {
    const auto nueva = [this](Comando c, const QString& texto) {
        auto* a = new QAction(texto, this);
        acciones_[static_cast<size_t>(c)] = a;
    };
    nueva(Comando::FinEntrada, QStringLiteral("F&in Entrada"));
    nueva(Comando::CancelarMesa, QStringLiteral("Cancela&r Pedido"));
    acciones_[static_cast<size_t>(Comando::PasarAMesa)] = menu.mnuPasarAMesa;
    acciones_[static_cast<size_t>(Comando::FacturarMesa)] = menu.mnuFacturarMesa;
    acciones_[static_cast<size_t>(Comando::Cobrar)] = menu.mnuCobrar;
    nueva(Comando::AsignarCliente, QStringLiteral("Asignar Cliente"));
    nueva(Comando::ImprimirPedido, QStringLiteral("&Imprimir"));
    nueva(Comando::ReimprimirPedido, QStringLiteral("Reim&primir Pedido"));
    acciones_[static_cast<size_t>(Comando::ConfirmarPedido)] = menu.mnuFinPedido;
    nueva(Comando::CancelarPedido, QStringLiteral("Cancela&r Pedido"));
    connect(&sesion_, &Sesion::modoCambiado, this, [this] { actualizarComandos(); });
    actualizarComandos();
}

QAction* Comandos::accion(Comando comando) const {
    return acciones_[static_cast<size_t>(comando)];
}

void Comandos::vincular(Comando comando, QAbstractButton* boton) {
    QAction* a = accion(comando);
    boton->setProperty("platora_conectado", true);
    connect(boton, &QAbstractButton::clicked, a, &QAction::trigger);
    boton->setEnabled(habilitado(comando));
    botones_.append({comando, boton});
}

bool Comandos::habilitado(Comando comando) const {
    return estados_[static_cast<size_t>(comando)].habilitado;
}

QList<QAbstractButton*> Comandos::botones(Comando comando) const {
    QList<QAbstractButton*> lista;
    for (const auto& [c, boton] : botones_) {
        if (c == comando)
            lista << boton;
    }
    return lista;
}

void Comandos::actualizarComandos() {
    for (const Comando c : kComandos) {
        const EstadoComando estado = estadoComando(c, sesion_.estadoOrden());
        estados_[static_cast<size_t>(c)] = estado;
        QAction* a = accion(c);
        a->setEnabled(estado.habilitado);
        a->setVisible(estado.visible);
    }
    // Set every time, not only on the action's change, so a button always
    // shows its command's state.
    for (const auto& [c, boton] : botones_)
        boton->setEnabled(habilitado(c));
}

} // namespace platora
