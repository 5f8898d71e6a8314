#include "nucleo/comun/importe.h"

#include "nucleo/comun/textonumero.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace platora {

namespace {

using Ancho = __int128;

// The one rounding of money: numerador / denominador to the nearest whole
// number, halves away from zero. The denominator is positive.
qint64 redondear(Ancho numerador, Ancho denominador) {
    const bool negativo = numerador < 0;
    const Ancho absoluto = negativo ? -numerador : numerador;
    Ancho cociente = absoluto / denominador;
    if ((absoluto % denominador) * 2 >= denominador)
        ++cociente;
    constexpr Ancho maximo = std::numeric_limits<qint64>::max();
    if (cociente > maximo)
        cociente = maximo;
    return static_cast<qint64>(negativo ? -cociente : cociente);
}

Ancho potencia10(int n) {
    Ancho p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// A percentage in hundredths: 9.5 % is 950, exactly as written.
Ancho centesimas(double porcentaje) {
    return Importe::deDoble(porcentaje).centimos();
}

// A quantity in millionths.
constexpr qint64 kUnidad = 1000000;

} // namespace

Importe Importe::deDoble(double valor) {
    if (!std::isfinite(valor) || valor == 0)
        return {};
    // Nearly every amount read is whole cents below a thousand million: the
    // double nearest to them has those cents as its 15 digits, and printing
    // them (below) would cost a hundred times more than this check.
    if (std::abs(valor) < 1e9) {
        const double centimos = std::round(valor * 100);
        if (centimos / 100 == valor)
            return deCentimos(static_cast<qint64>(centimos));
    }
    // d.dddddddddddddde±XX: 15 significant digits and the decimal exponent.
    char cifras[64];
    std::snprintf(cifras, sizeof cifras, "%.14e", valor);
    const char* e = std::strchr(cifras, 'e');
    const int exponente = std::atoi(e + 1);
    Ancho digitos = 0;
    for (const char* c = cifras; c != e; ++c)
        if (*c >= '0' && *c <= '9')
            digitos = digitos * 10 + (*c - '0');
    if (valor < 0)
        digitos = -digitos;
    // The value is digitos × 10^(exponente − 14); in cents, × 10^(exponente − 12).
    const int escala = exponente - 12;
    if (escala >= 0) {
        // Beyond any amount: held at the largest one.
        constexpr Ancho maximo = std::numeric_limits<qint64>::max();
        const Ancho c = escala > 6 ? (valor < 0 ? -maximo : maximo) : digitos * potencia10(escala);
        if (c > maximo || c < -maximo)
            return deCentimos(c < 0 ? -std::numeric_limits<qint64>::max()
                                    : std::numeric_limits<qint64>::max());
        return deCentimos(static_cast<qint64>(c));
    }
    if (-escala > 30)
        return {};
    return deCentimos(redondear(digitos, potencia10(-escala)));
}

std::optional<Importe> Importe::deTecleado(const QString& texto) {
    const std::optional<double> valor = leerTecleado(texto);
    if (!valor)
        return std::nullopt;
    return deDoble(*valor);
}

Importe Importe::deTexto(const QString& texto) {
    return deDoble(leerNumero(texto));
}

QString Importe::texto() const {
    const qint64 absoluto = centimos_ < 0 ? -centimos_ : centimos_;
    QString t = centimos_ < 0 ? QStringLiteral("-") : QString();
    t += QString::number(absoluto / 100);
    t += u'.';
    t += QChar(u'0' + static_cast<int>(absoluto % 100 / 10));
    t += QChar(u'0' + static_cast<int>(absoluto % 10));
    return t;
}

QString Importe::textoCorto() const {
    return textoDoble(enDoble());
}

Importe Importe::por(double cantidad) const {
    const Ancho millonesimas = std::llround(cantidad * kUnidad);
    return deCentimos(redondear(Ancho(centimos_) * millonesimas, kUnidad));
}

Importe Importe::masPorcentaje(double porcentaje) const {
    return deCentimos(redondear(Ancho(centimos_) * (10000 + centesimas(porcentaje)), 10000));
}

Importe Importe::masPorcentajes(double primero, double segundo) const {
    return deCentimos(
        redondear(Ancho(centimos_) * (10000 + centesimas(primero)) * (10000 + centesimas(segundo)),
                  Ancho(10000) * 10000));
}

Importe Importe::sinPorcentaje(double porcentaje) const {
    if (10000 + centesimas(porcentaje) <= 0)
        return {};
    return deCentimos(redondear(Ancho(centimos_) * 10000, 10000 + centesimas(porcentaje)));
}

} // namespace platora
