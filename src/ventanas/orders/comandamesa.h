#pragma once

#include "nucleo/store/lineadetalle.h"
#include "ventanas/orders/buscaplato.h"

#include <QList>
#include <QObject>
#include <optional>

class QKeyEvent;

namespace platora {

class BaseDatos;
struct ContextoArea;
struct FuentesDatos;
class Globales;
class Sesion;
struct Vistas;

// The comanda tab of a table order: dish entry for the order in
// the session's mesaEnCurso(), each line stored at once with its total and stock, the lines
// deleted or their quantity edited in the grid, and "&Fin Entrada". It also
// switches the main window in and out of comanda mode.
class ComandaMesa : public QObject {
    Q_OBJECT
public:
    explicit ComandaMesa(const ContextoArea& contexto);

    // Layout of the lines grid, run once when the window loads.
    void RedefineTablaPedido();

    // "Buscar" of the dish number on the comanda tab.
    void cmdBuscarPlato_Click();
    // "Añadir".
    void cmdAgregar_Click();
    // Double click on a line: deletes it after asking.
    void grdPedido_DblClick(int fila);
    // A quantity typed into column 2 of a line.
    void grdPedido_AfterColEdit(int fila, int columna);
    // "&Fin Entrada".
    void cmdFinEntrada_Click();

    // The lines of the order in the session's mesaEnCurso() on the grid, and its total.
    void mostrarLineas();
    // The lines of `pedido` as the grid last showed them (nullopt: not shown).
    std::optional<QList<LineaDetalle>> lineasMostradas(qint32 pedido) const;
    // Another till cancelled `pedido`: says so, drops its pending kitchen
    // lines and, when it is the comanda being entered, ends the entry.
    void canceladaEnOtraCaja(qint32 pedido);
    // The comanda tab's total shows nothing until an order's lines are shown.
    void borrarTotal();
    // Comanda mode: only the tables and comanda tabs, exits disabled, dish
    // search ready, "&Fin Entrada" the cancel button.
    void entrarModoComanda();
    // Restores the window after "&Fin Entrada" (and a cancelled comanda).
    void salirModoComanda();
    // While in comanda mode no other table is opened or reopened: its lines
    // would be left behind, pending under the wrong table.
    bool enModoComanda() const;

    // The order whose comanda is being entered, or that "Comanda (F11)" found
    // and shows (-1: none, as after a failed opening or search). "&Fin
    // Entrada" prints its kitchen lines, under its table.
    qint32 comanda() const { return comanda_; }
    void ponerComanda(qint32 pedido) { comanda_ = pedido; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    BaseDatos& bd();
    void conectar();
    bool txtIDPlato_KeyPress(const QKeyEvent& tecla);
    void avisarNumeros();
    void bloquearListas(bool bloquear);
    void limpiarPlato();
    // Says that `pedido` was cancelled elsewhere; its kitchen lines go.
    void avisarCancelada(qint32 pedido);
    // After a change refused: whether the order is gone (then handled).
    bool siCanceladaEnOtraCaja(qint32 pedido);

    const Vistas& vistas_;
    Sesion& sesion_;
    FuentesDatos& fuentes_;
    Globales& globales_;
    BuscadorPlatos buscador_;
    bool llenando_ = false;
    qint32 comanda_ = -1;
    qint32 pedidoMostrado_ = -1;
    QList<LineaDetalle> lineasMostradas_;
};

} // namespace platora
