#pragma once

#include "nucleo/orders/almacenpedidos.h"
#include "nucleo/orders/lineaspedido.h"

#include <QColor>

namespace platora {

class Rejilla;

// Layouts of the order grids (widths in twips) and how their rows are shown.
void RedefineTablaPedidoTLF(Rejilla& grdPedidoTlf);
void RedefineTablaPedidosCursados(Rejilla& grdPedidosCursados);
void RedefineTablaMesas(Rejilla& grdPedidosMesas);

// Background of columns 1 to 4 of a line with mark `marca`; `nueva` is the
// colour of a line not stored yet.
QColor colorMarca(Marca marca, const QColor& nueva);
// Appends `linea` to the telephone-order grid, coloured by its mark.
void agregarLinea(Rejilla& grdPedidoTlf, const LineaPedido& linea);
// Paints every row again from the marks of `lineas`.
void pintarLineas(Rejilla& grdPedidoTlf, const LineasPedido& lineas);

// Cuts both lists to their headers and fills them; a telephone order not
// printed is painted and says "Sin imprimir" over its cells.
void llenarPedidosEnCurso(Rejilla& grdPedidosCursados, Rejilla& grdPedidosMesas,
                          const pedidos::PedidosEnCurso& listas);

} // namespace platora
