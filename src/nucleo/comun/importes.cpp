#include "nucleo/comun/importes.h"

#include "nucleo/comun/textonumero.h"

#include <cmath>

namespace platora {

QString FormatoComa(const QString& texto) {
    const qsizetype p = texto.lastIndexOf(u'.');
    if (p < 0)
        return texto;
    QString decimales = texto.mid(p + 1, 2);
    if (decimales.size() < 2)
        decimales += u'0';
    return texto.left(p) + u',' + decimales;
}

QString FormatoImporte(float importe) {
    // Rounded from the value's own seven digits, halves away from zero, so
    // 2.675 gives 2.68 as written rather than as stored in binary.
    const QString corto = textoSimple(importe);
    const bool negativo = corto.startsWith(u'-');
    const QString sinSigno = negativo ? corto.mid(1) : corto;
    const qsizetype punto = sinSigno.indexOf(u'.');
    QString entero = punto < 0 ? sinSigno : sinSigno.left(punto);
    QString fraccion = punto < 0 ? QString() : sinSigno.mid(punto + 1);
    fraccion = (fraccion + QStringLiteral("000")).left(3);
    QString cifras = entero + fraccion.left(2);
    if (fraccion[2] >= u'5') {
        // Add one to the last digit, carrying to the left.
        qsizetype i = cifras.size() - 1;
        while (i >= 0) {
            if (cifras[i] == u'9') {
                cifras[i] = u'0';
                --i;
            } else {
                cifras[i] = QChar(cifras[i].unicode() + 1);
                break;
            }
        }
        if (i < 0)
            cifras.prepend(u'1');
    }
    entero = cifras.left(cifras.size() - 2);
    const QString dec = cifras.right(2);
    if (entero.isEmpty())
        entero = QStringLiteral("0");
    const bool cero = entero == QStringLiteral("0") && dec == QStringLiteral("00");
    return (negativo && !cero ? QStringLiteral("-") : QString()) + entero + u'.' + dec;
}

float AplicaPorcentaje(float importe, quint8 porcentaje, quint8 modo) {
    const float parte = static_cast<float>(static_cast<double>(importe) * porcentaje / 100.0);
    switch (modo) {
    case 0:
        return static_cast<float>(static_cast<double>(importe) - parte);
    case 1:
        return static_cast<float>(static_cast<double>(importe) + parte);
    default:
        return importe;
    }
}

namespace cobro {

double alCentimo(double importe) {
    return std::round(importe * 100.0 * (1.0 + 1e-12)) / 100.0;
}

double importeACobrar(double total, quint8 descuento, bool impuestoAparte, double tipoImpuesto) {
    const double descontado = total * (100.0 - descuento) / 100.0;
    return alCentimo(impuestoAparte ? descontado * (100.0 + tipoImpuesto) / 100.0 : descontado);
}

} // namespace cobro

} // namespace platora
