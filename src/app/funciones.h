#pragma once

#include <QString>
#include <QtGlobal>

namespace platora {

class ErrorPlatora;

// The error reporter: five lines, critical icon, title "Berzolan Avisa de ...".
void AvisoError(double numero, const QString& rutina, const QString& descripcion = QString());
void AvisoError(const ErrorPlatora& error, const QString& rutina);

// "12.5" -> "12,50"; text without a point is returned as it is.
QString FormatoComa(const QString& texto);
// Two decimals with a point: 12.5 -> "12.50".
QString FormatoImporte(float importe);
// Mode 0 takes the percentage off, mode 1 adds it, any other mode leaves the amount.
float AplicaPorcentaje(float importe, quint8 porcentaje, quint8 modo);
// Touch mode (Version/Dactil), read afresh at every call.
bool ModoDactil();

// The text of the error message AvisoError shows.
QString textoAvisoError(double numero, const QString& rutina, const QString& descripcion);

} // namespace platora
