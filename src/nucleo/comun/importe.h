#pragma once

#include <QString>
#include <QtGlobal>
#include <compare>
#include <optional>

namespace platora {

// An amount of money as a whole number of cents, so that sums and
// differences are exact. Whatever scales an amount (a quantity, a discount,
// a tax) rounds once, to the cent, halves away from zero. Text and double
// only at the edges: what the staff type, the database's REAL columns and
// what is shown or printed.
class Importe {
public:
    constexpr Importe() = default;
    static constexpr Importe deCentimos(qint64 centimos) {
        Importe i;
        i.centimos_ = centimos;
        return i;
    }
    // A number from the database or from a number's text: to the cent as its
    // decimal digits say (15 significant), so 2.675 is 2.68 whatever binary
    // holds.
    static Importe deDoble(double valor);
    // What the staff typed, read as leerTecleado reads it (a decimal point or
    // comma); nullopt when it is not a number.
    static std::optional<Importe> deTecleado(const QString& texto);
    // A text the program wrote itself: its leading number (leerNumero).
    static Importe deTexto(const QString& texto);

    constexpr qint64 centimos() const { return centimos_; }
    double enDoble() const { return static_cast<double>(centimos_) / 100.0; }
    // Two decimals and a point, no thousands separators: "12.50", "-3.50".
    QString texto() const;
    // The shortest form numbers travel in: "12.5", "3", "-0.05".
    QString textoCorto() const;

    // Price times a quantity, which may be fractional.
    Importe por(double cantidad) const;
    // Plus `porcentaje` percent of itself (a negative one takes it off).
    Importe masPorcentaje(double porcentaje) const;
    // Two percentages in a row, rounded once at the end.
    Importe masPorcentajes(double primero, double segundo) const;
    // What, plus `porcentaje` percent, gives this amount (a base under its tax).
    Importe sinPorcentaje(double porcentaje) const;

    // NOLINTNEXTLINE(modernize-use-nullptr): the defaulted comparison has no pointer
    constexpr auto operator<=>(const Importe&) const = default;
    constexpr Importe operator-() const { return deCentimos(-centimos_); }
    constexpr Importe& operator+=(Importe otro) {
        centimos_ += otro.centimos_;
        return *this;
    }
    constexpr Importe& operator-=(Importe otro) {
        centimos_ -= otro.centimos_;
        return *this;
    }
    friend constexpr Importe operator+(Importe a, Importe b) { return a += b; }
    friend constexpr Importe operator-(Importe a, Importe b) { return a -= b; }

private:
    qint64 centimos_ = 0;
};

} // namespace platora
