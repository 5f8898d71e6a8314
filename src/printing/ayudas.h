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

// ESC p 0 25 250: the drawer pulse receipt printers understand.
inline const QByteArray kPulsoCajon = QByteArrayLiteral("\x1b\x70\x00\x19\xfa");

// Opens the cash drawer of the current printer (it selects none). On "PDF"
// the job is size 10, font "control", the line "B"; a system printer gets
// kPulsoCajon as a raw job. Failures go to AvisoError with routine 1.
void AbreCajon();

} // namespace platora
