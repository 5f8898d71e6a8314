#include "ventanas/orders/rejillaspedido.h"

#include "ventanas/ui/rejilla.h"

#include <QHeaderView>

namespace platora {

namespace {
struct Columna {
    const char* cabecera;
    int ancho;
    Qt::Alignment alineacion;
};

void disponer(Rejilla& r, std::initializer_list<Columna> columnas) {
    r.ponerFilas(1);
    r.ponerColumnas(static_cast<int>(columnas.size()));
    int c = 0;
    for (const Columna& col : columnas) {
        r.ponerTexto(0, c, QString::fromUtf8(col.cabecera));
        r.anchoColumna(c, col.ancho);
        // A header wider than its column is drawn centred and clipped on both
        // sides ("mporte"): the column is never narrower than its header.
        const int cabecera = r.horizontalHeader()->sectionSizeHint(c);
        if (r.columnWidth(c) < cabecera)
            r.setColumnWidth(c, cabecera);
        r.alinearColumna(c, col.alineacion);
        ++c;
    }
}

constexpr Qt::Alignment kIzquierda = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentro = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment kCentroArriba = Qt::AlignHCenter | Qt::AlignTop;

void colorear(Rejilla& r, int fila, const QColor& fondo) {
    // Column 0 keeps the grid's own background whatever the mark.
    for (int c = 1; c < r.columnas(); ++c) {
        if (QTableWidgetItem* celda = r.item(fila - 1, c))
            celda->setBackground(fondo);
    }
}
} // namespace

void RedefineTablaPedidoTLF(Rejilla& r) {
    disponer(r, {{"Cod.", 500, kIzquierda},
                 {"Nombre del Plato", 2200, kIzquierda},
                 {"Precio", 750, kCentro},
                 {"Cant.", 650, kCentro},
                 {"SubT.", 1000, kCentro}});
}

void RedefineTablaPedidosCursados(Rejilla& r) {
    disponer(r, {{"Pedido#Hora", 1300, kIzquierda},
                 {"Teléfono", 1050, kIzquierda},
                 {"Dirección", 2225, kIzquierda},
                 {"Importe", 700, kIzquierda}});
}

void RedefineTablaMesas(Rejilla& r) {
    r.tamanoFuente(14);
    r.columnaFija(true);
    disponer(r, {{"Comensales", 1700, kCentroArriba},
                 {"Hora", 1700, kCentroArriba},
                 {"Número Mesa", 2250, kCentroArriba},
                 {"Número Pedido", 2500, kCentroArriba},
                 {"¿Cerrada?", 1350, kCentroArriba},
                 {"Total", 1250, kCentroArriba}});
}

QColor colorMarca(Marca marca, const QColor& nueva) {
    switch (marca) {
    case Marca::Guardada:
        return QColor(224, 224, 224);
    case Marca::Anadida:
        return QColor(255, 128, 0);
    case Marca::Nueva:
        break;
    }
    return nueva;
}

void agregarLinea(Rejilla& r, const LineaPedido& linea) {
    const int fila = r.agregarFila(linea.textos());
    colorear(r, fila, colorMarca(linea.marca, r.palette().color(QPalette::Base)));
}

void pintarLineas(Rejilla& r, const LineasPedido& lineas) {
    const QColor nueva = r.palette().color(QPalette::Base);
    for (int i = 0; i < lineas.cuenta() && i + 1 < r.filas(); ++i)
        colorear(r, i + 1, colorMarca(lineas[i].marca, nueva));
}

void llenarPedidosEnCurso(Rejilla& calle, Rejilla& mesas, const pedidos::PedidosEnCurso& listas) {
    // Every cell of every row is written, so the cells already there are
    // reused: rebuilding an unchanged list allocates nothing.
    const auto llenar = [](Rejilla& r, const std::vector<QStringList>& filas) {
        r.ponerFilas(static_cast<int>(filas.size()) + 1);
        for (size_t i = 0; i < filas.size(); ++i) {
            for (int c = 0; c < filas[i].size(); ++c)
                r.ponerTexto(static_cast<int>(i) + 1, c, filas[i][c]);
        }
    };
    llenar(calle, listas.calle);
    llenar(mesas, listas.mesas);
    // An order that did not print stands out until it does; reused cells
    // lose the mark of the order that was there before.
    const QColor sinImprimir(255, 200, 200);
    for (size_t i = 0; i < listas.calle.size(); ++i) {
        const bool marcada = i < listas.calleSinImprimir.size() && listas.calleSinImprimir[i];
        for (int c = 0; c < calle.columnas(); ++c) {
            if (QTableWidgetItem* celda = calle.item(static_cast<int>(i), c)) {
                celda->setBackground(marcada ? QBrush(sinImprimir) : QBrush());
                celda->setToolTip(marcada ? QStringLiteral("Sin imprimir") : QString());
            }
        }
    }
}

} // namespace platora
