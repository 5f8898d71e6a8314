#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace platora {

// Numbers travel between boxes, grid cells and arithmetic as text: written in
// their shortest decimal form with a point, read back by their leading number.

// Single-precision value, at most 7 significant digits ("12.5", "3", "-1").
QString textoSimple(float valor);
// Double-precision value, at most 15 significant digits.
QString textoDoble(double valor);

// The longest leading number of the text; 0 when there is none ("12,50" -> 12).
double leerNumero(const QString& texto);

// A number the user typed: the whole text, blanks around allowed, with a
// decimal point or a decimal comma (a Spanish till's habit); nullopt when it
// is not a number. Texts the program writes itself are read with leerNumero.
std::optional<double> leerTecleado(const QString& texto);

// Strict conversion of a whole text to a number, as leerTecleado reads it;
// error 13 when it is not a number.
double convertirNumero(const QString& texto);

// Nearest whole number, halves to the even one; error 6 outside the range.
qint32 redondeaLargo(double valor);
qint16 redondeaEntero(double valor);
quint8 redondeaByte(double valor);

// Rounds a double to what a single-precision variable holds.
inline float simple(double valor) {
    return static_cast<float>(valor);
}

} // namespace platora
