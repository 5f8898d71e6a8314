#pragma once

#include <QString>

namespace platora {

class ErrorPlatora;

// The error reporter: five lines, critical icon, title "Berzolan Avisa de ...".
void AvisoError(double numero, const QString& rutina, const QString& descripcion = QString());
void AvisoError(const ErrorPlatora& error, const QString& rutina);

// The text of the error message AvisoError shows.
QString textoAvisoError(double numero, const QString& rutina, const QString& descripcion);

// Touch mode (Version/Dactil), read afresh at every call.
bool ModoDactil();

} // namespace platora
