#pragma once

#include "nucleo/comun/importe.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

namespace platora {

// What committing an order does with one of its lines.
enum class Marca {
    Nueva,    // typed in this telephone order, not stored yet
    Guardada, // already in PedidosDetalle: never written again
    Anadida,  // typed after the lines of a stored order: written into that order
};

// A line's quantity must be above 0 and at most 255 and its unit price above
// 0: a line of -4 would lower the total and the cash. Throws ErrorPlatora
// (error 6, the comanda's message for the quantity) otherwise.
void comprobarLinea(double cantidad, double precio);

// One line of the telephone order on screen. The numbers are the texts the
// grid shows (read back with leerNumero), so what is stored is what was seen.
struct LineaPedido {
    QString codigo;
    QString nombre;
    QString precio;
    QString cantidad;
    QString subtotal;
    Marca marca = Marca::Nueva;
    bool cocina = false; // its dish goes to the kitchen (Imprimir)

    QStringList textos() const { return {codigo, nombre, precio, cantidad, subtotal}; }
};

// The lines of the telephone order being taken, their marks and running
// total. The grid only shows them: the marks live here, not in cell colours.
class LineasPedido {
public:
    const std::vector<LineaPedido>& lineas() const { return lineas_; }
    bool vacia() const { return lineas_.empty(); }
    int cuenta() const { return static_cast<int>(lineas_.size()); }
    const LineaPedido& operator[](int i) const { return lineas_.at(static_cast<size_t>(i)); }

    // Mark of the last line; an order without lines counts as new.
    Marca ultimaMarca() const;
    // Mark of a line added now: added after stored or added lines, else new.
    Marca marcaSiguiente() const;
    // Whether any line is new or added: typed here and not stored yet.
    bool porGuardar() const;

    // Appends a line marked marcaSiguiente(), works out its amount and adds
    // it to the running total.
    const LineaPedido& agregar(const QString& codigo, const QString& nombre, const QString& precio,
                               const QString& cantidad, bool cocina = false);
    // Replaces everything with the stored lines of order `pedido`.
    void cargar(qint32 pedido, std::vector<LineaPedido> guardadas);
    // Drops lines desde..hasta (0-based, inclusive), as the grid lost them.
    void quitar(int desde, int hasta);
    void vaciar();

    // After a commit into `pedido`: every line is stored there now, so a
    // second commit of the same screen writes nothing again.
    void marcarGuardadas(qint32 pedido);

    // Running total as shown; empty with no lines.
    const QString& total() const { return total_; }
    Importe importeTotal() const { return suma_; }
    // The order the stored lines belong to; -1 when none.
    qint32 pedido() const { return pedido_; }

    // Line amount as the grid shows it: the quantity times the price, to the
    // cent, as every order line works it out.
    static QString importe(const QString& cantidad, const QString& precio);

private:
    void sumar(const QString& subtotal);
    void recalcular();

    std::vector<LineaPedido> lineas_;
    Importe suma_;
    QString total_;
    qint32 pedido_ = -1;
};

} // namespace platora
