#include "ventanas/ui/comandos.h"

#include "ventanas/ui/menuprincipal.h"

namespace platora {

EstadoComando estadoComando(Comando comando, ModoPedido modo, bool comandaCancelable) {
    switch (comando) {
    case Comando::FinEntrada:
        // An open table can always be left, even before its first dish.
        return {modo == ModoPedido::Comanda};
    case Comando::CancelarMesa:
        return {modo == ModoPedido::Comanda && comandaCancelable};
    case Comando::ReimprimirPedido:
        // The order being taken prints with "&Imprimir"; the list waits.
        return {modo != ModoPedido::Telefono};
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
    boton->setEnabled(a->isEnabled());
    botones_.append({comando, boton});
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
        const EstadoComando estado = estadoComando(c, sesion_.modo(), sesion_.comandaCancelable());
        QAction* a = accion(c);
        a->setEnabled(estado.habilitado);
        a->setVisible(estado.visible);
    }
    // Set every time, not only on the action's change, so a button always
    // shows its command's state.
    for (const auto& [c, boton] : botones_)
        boton->setEnabled(accion(c)->isEnabled());
}

} // namespace platora
