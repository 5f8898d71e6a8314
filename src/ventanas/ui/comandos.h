#pragma once

#include "nucleo/sesion/sesion.h"

#include <QAbstractButton>
#include <QAction>
#include <QList>
#include <QObject>
#include <QPair>
#include <array>

namespace platora {

class MenuPrincipal;

// The order commands. Each is one QAction, shared by its menu entry (when it
// has one, the entry is the action, with its caption and key), its buttons
// and its key; a part connects to the action, never to a button.
enum class Comando {
    FinEntrada,       // "F&in Entrada"
    CancelarMesa,     // "Cancela&r Pedido" of the comanda
    PasarAMesa,       // "&Pasar A Mesa" (F6)
    FacturarMesa,     // "Facturar Mesa" (F7)
    Cobrar,           // "&Cobrar" (F8)
    AsignarCliente,   // "Asignar Cliente"
    ImprimirPedido,   // "&Imprimir" of the telephone order
    ReimprimirPedido, // "Reim&primir Pedido"
    ConfirmarPedido,  // "Confirmar Pedido", menu "Fin Pedido &Telefonico"
    CancelarPedido,   // "Cancela&r Pedido" of the telephone order
};
inline constexpr std::array kComandos = {
    Comando::FinEntrada,     Comando::CancelarMesa,     Comando::PasarAMesa,
    Comando::FacturarMesa,   Comando::Cobrar,           Comando::AsignarCliente,
    Comando::ImprimirPedido, Comando::ReimprimirPedido, Comando::ConfirmarPedido,
    Comando::CancelarPedido,
};

struct EstadoComando {
    bool habilitado = true;
    bool visible = true;
};

// What the session's state allows each command: the one place this is
// decided.
EstadoComando estadoComando(Comando comando, const EstadoOrden& orden);

// The order commands of the main window, owned by it.
class Comandos : public QObject {
    Q_OBJECT
public:
    Comandos(MenuPrincipal& menu, const Sesion& sesion, QObject* padre);

    QAction* accion(Comando comando) const;
    // Whether the command may run now. Its buttons show this; its action
    // too, unless its menu entry is hidden (a hidden action is disabled).
    bool habilitado(Comando comando) const;
    // The button runs the command when clicked and shows its state; it keeps
    // its own caption, name and look.
    void vincular(Comando comando, QAbstractButton* boton);
    QList<QAbstractButton*> botones(Comando comando) const;
    // Sets every command and its buttons from the session (run on each of
    // its changes).
    void actualizarComandos();

private:
    const Sesion& sesion_;
    std::array<QAction*, kComandos.size()> acciones_{};
    std::array<EstadoComando, kComandos.size()> estados_{};
    QList<QPair<Comando, QAbstractButton*>> botones_;
};

} // namespace platora
