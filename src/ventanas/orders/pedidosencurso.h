#pragma once

#include <QObject>

namespace platora {

class Anfitrion;
struct ContextoArea;
struct FuentesDatos;
class Sesion;
struct Vistas;

// The two lists of orders in progress (uncharged orders): the telephone
// orders of tab 0 (grdPedidosCursados) and the table orders of the list
// "Ocupadas" (grdPedidosMesas). Every part that changes an order rebuilds
// them through BuscarPedidosCursados, which only reads.
class PedidosEnCurso : public QObject {
    Q_OBJECT
public:
    explicit PedidosEnCurso(const ContextoArea& contexto);

    // Grid layouts, run once when the window loads.
    void RedefineTablaPedidosCursados();
    void RedefineTablaMesas();

    // Rebuilds both lists from the database; errors are reported (code 46).
    void BuscarPedidosCursados();

    // Books the delivery of telephone order `pedido`: asks how it was paid
    // ("Efectivo" preselected, so Enter books cash) and records it for the
    // amount its bill asked. False when the question is cancelled or the
    // order was charged meanwhile.
    bool registrarEntrega(qint32 pedido);

Q_SIGNALS:
    // Both lists were rebuilt.
    void reconstruidas();

private:
    Anfitrion& anfitrion_;
    const Vistas& vistas_;
    Sesion& sesion_;
    FuentesDatos& fuentes_;
};

} // namespace platora
