/*
 * Formats amounts and works out what a bill charges, leaving the arithmetic and the rounding to
 * Importe.
 */
#include "nucleo/comun/importes.h"

namespace platora {

QString FormatoComa(const QString& texto) {
    const qsizetype p = texto.lastIndexOf(u'.');
    if (p < 0)
        return texto;
    // Extra decimals are cut, not rounded: "12.345" gives "12,34".
    QString decimales = texto.mid(p + 1, 2);
    if (decimales.size() < 2)
        decimales += u'0';
    return texto.left(p) + u',' + decimales;
}

QString FormatoImporte(Importe importe) {
    return importe.texto();
}

Importe AplicaPorcentaje(Importe importe, quint8 porcentaje, quint8 modo) {
    switch (modo) {
    case 0:
        return importe.masPorcentaje(-static_cast<double>(porcentaje));
    case 1:
        return importe.masPorcentaje(porcentaje);
    default:
        return importe;
    }
}

namespace cobro {

double alCentimo(double importe) {
    return Importe::deDoble(importe).enDoble();
}

Importe importeLinea(Importe precio, double cantidad) {
    return precio.por(cantidad);
}

Importe importeACobrar(Importe total, quint8 descuento, bool impuestoAparte, double tipoImpuesto) {
    const double menos = -static_cast<double>(descuento);
    // Discount and tax go into one multiplication, because rounding between them can shift a cent:
    // 1.05 less 10 % plus 21 % is 1.14, whereas rounding to 0.95 first would give 1.15.
    return impuestoAparte ? total.masPorcentajes(menos, tipoImpuesto) : total.masPorcentaje(menos);
}

Importe cambio(Importe entregado, Importe total) {
    return entregado - total;
}

} // namespace cobro

} // namespace platora
