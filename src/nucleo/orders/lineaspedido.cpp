/*
 * Holds an order's lines with a running total and the order number they belong to. Appending a
 * line adds its subtotal to the total, while loading, removing and clearing rebuild it through
 * recalcular(). Both paths sum the subtotal texts and never multiply quantity by price again.
 */
#include "nucleo/orders/lineaspedido.h"

#include "nucleo/comun/errores.h"
#include "nucleo/comun/importes.h"
#include "nucleo/comun/textonumero.h"

#include <algorithm>

namespace platora {

void comprobarLinea(double cantidad, double precio) {
    // Written as a negated range so that NaN, which fails every comparison, is rejected too.
    if (!(cantidad > 0 && cantidad <= 255))
        throw ErrorPlatora(err::Desbordamiento,
                           QStringLiteral("La cantidad debe estar entre 0 y 255."));
    if (!(precio > 0))
        throw ErrorPlatora(err::Desbordamiento, QStringLiteral("El precio debe ser mayor que 0."));
}

Marca LineasPedido::ultimaMarca() const {
    return lineas_.empty() ? Marca::Nueva : lineas_.back().marca;
}

Marca LineasPedido::marcaSiguiente() const {
    // After two Guardada lines the third is Anadida, and so is the fourth, because Anadida also
    // leads to Anadida.
    return ultimaMarca() == Marca::Nueva ? Marca::Nueva : Marca::Anadida;
}

bool LineasPedido::porGuardar() const {
    return std::any_of(lineas_.begin(), lineas_.end(),
                       [](const LineaPedido& l) { return l.marca != Marca::Guardada; });
}

QString LineasPedido::importe(const QString& cantidad, const QString& precio) {
    return cobro::importeLinea(Importe::deTexto(precio), leerNumero(cantidad)).textoCorto();
}

const LineaPedido& LineasPedido::agregar(const QString& codigo, const QString& nombre,
                                         const QString& precio, const QString& cantidad,
                                         bool cocina) {
    // marcaSiguiente() must run before the push, while the last line is still the previous one.
    LineaPedido linea{codigo,           nombre, precio, cantidad, importe(cantidad, precio),
                      marcaSiguiente(), cocina};
    lineas_.push_back(std::move(linea));
    sumar(lineas_.back().subtotal);
    return lineas_.back();
}

void LineasPedido::cargar(qint32 pedido, std::vector<LineaPedido> guardadas) {
    lineas_ = std::move(guardadas);
    for (LineaPedido& l : lineas_)
        l.marca = Marca::Guardada;
    // Set before recalcular(), which puts it back to -1 if `guardadas` came empty.
    pedido_ = pedido;
    recalcular();
}

void LineasPedido::quitar(int desde, int hasta) {
    desde = std::max(desde, 0);
    // With 3 lines, quitar(1, 9) becomes 1..2; with none, `hasta` is -1 and nothing is erased.
    hasta = std::min(hasta, cuenta() - 1);
    if (desde > hasta)
        return;
    lineas_.erase(lineas_.begin() + desde, lineas_.begin() + hasta + 1);
    recalcular();
}

void LineasPedido::vaciar() {
    lineas_.clear();
    recalcular();
}

void LineasPedido::marcarGuardadas(qint32 pedido) {
    for (LineaPedido& l : lineas_)
        l.marca = Marca::Guardada;
    pedido_ = pedido;
}

void LineasPedido::sumar(const QString& subtotal) {
    suma_ += Importe::deTexto(subtotal);
    total_ = suma_.textoCorto();
}

void LineasPedido::recalcular() {
    suma_ = {};
    total_.clear();
    for (const LineaPedido& l : lineas_)
        sumar(l.subtotal);
    // An emptied order lets go of its number, so lines typed next start as Nueva.
    if (lineas_.empty())
        pedido_ = -1;
}

} // namespace platora
