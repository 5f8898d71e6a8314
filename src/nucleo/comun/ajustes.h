#pragma once

#include "nucleo/comun/claves.h"

#include <QString>

namespace platora {

inline const QString kTituloAplicacion = QStringLiteral("Platora");
// The settings section of the program configuration, read by every document.
inline const QString kConfiguracion = QStringLiteral("Configuracion");

// The per-user settings store (INI file of the user "Platora/Platora.ini").
// Nothing is cached: every read sees the last write anywhere in the program.
namespace ajustes {

QString leer(const QString& seccion, const QString& clave, const QString& defecto = {});
void guardar(const QString& seccion, const QString& clave, const QString& valor);

// Boolean form: "true"/"false" in any case, or a number (non-zero is true).
bool leerBooleano(const QString& seccion, const QString& clave, bool defecto);
void guardarBooleano(const QString& seccion, const QString& clave, bool valor);
bool textoEsVerdadero(const QString& texto, bool defecto);

// Number and check forms: error 13 when the key is missing, empty or not a number.
double leerNumero(const QString& seccion, const QString& clave);

// The same operations by registered key (comun/claves.h): the default is the
// key's own.
QString leer(const ClaveAjuste& clave);
// Whether the key was ever written (an empty value counts as written).
bool existe(const ClaveAjuste& clave);
// A key whose default is worked out at run time (Datos/Datos).
QString leer(const ClaveAjuste& clave, const QString& defecto);
void guardar(const ClaveAjuste& clave, const QString& valor);
bool leerBooleano(const ClaveAjuste& clave);
void guardarBooleano(const ClaveAjuste& clave, bool valor);
double leerNumero(const ClaveAjuste& clave);

// Path of the settings file, for messages and the README.
QString rutaFichero();

} // namespace ajustes
} // namespace platora
