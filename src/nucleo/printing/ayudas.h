#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace platora {

// Text helpers of the layouts; the program never wraps a printed text. Each
// reports an unexpected failure through AvisoError with its routine code and
// returns an empty text.

// `texto` with spaces in front up to `ancho` characters; never cut. (12)
QString AlineaDerecha(const QString& texto, quint8 ancho);
// 35 characters or more: the first 30 and "...". (33)
QString AcortaLargo(const QString& texto);
// 24 characters or more: the first 17 and "...". (8)
QString AcortaCorto(const QString& texto);
// 29 characters or more: the first 28, a line feed, then the rest. (13)
QString PartirDireccion(const QString& texto);

class SuperficieImpresion;

// Space kept between two texts of one printed line, mm.
inline constexpr double kSeparacionMm = 1.0;

// The texts of one printed line at Y `y`, drawn left to right in the current
// font so that none prints over another. A text goes at its column's X, unless
// the text before it reaches there: then it goes just right of that text. A
// text given the X of the next column as `limite` is shortened with "..." to
// end before it (never below one letter and "..."). A text that fits prints
// exactly where the layout puts it. Each text is drawn with imprimir(), so the
// surface is left on the next line as after any text.
class Renglon {
public:
    Renglon(SuperficieImpresion& hoja, double y) : hoja_(hoja), y_(y) {}

    // Codes, quantities, amounts, telephones: never shortened.
    void imprimir(double x, const QString& texto);
    // Names: shortened to end before `limite`.
    void imprimir(double x, const QString& texto, double limite);

private:
    SuperficieImpresion& hoja_;
    double y_;
    double derecha_ = -1e9; // where the ink of the last text ends
};

// ESC p 0 25 250: the drawer pulse receipt printers understand.
inline const QByteArray kPulsoCajon = QByteArrayLiteral("\x1b\x70\x00\x19\xfa");

// Opens the cash drawer of the current printer (it selects none). On "PDF"
// the job is size 10, font "control", the line "B"; a system printer gets
// kPulsoCajon as a raw job. Failures go to AvisoError with routine 1.
void AbreCajon();

} // namespace platora
