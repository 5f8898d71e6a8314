#pragma once

#include <QString>

namespace platora {

// The administrator password (Seguridad/AdminPass) guards the day close. It is
// stored as a libsodium Argon2id string; a value in any other form was kept in
// clear by an older installation and is compared as it stands. Empty means no
// password: only the empty entry is accepted then.

// True when `clave` is the stored administrator password.
bool comprobarClaveAdministrador(const QString& clave);

// Asks for the administrator password until it is the right one: the
// on-screen keyboard titled `preguntaTeclado` in touch mode, else a masked
// input box with `preguntaEntrada`. A wrong one is answered with
// "Contraseña incorrecta." and asked again. False when the operator gives up
// (Esc, Cancel, the keyboard's close box): the caller ends quietly.
bool pedirClaveAdministrador(bool tactil, const QString& preguntaTeclado,
                             const QString& preguntaEntrada);

// True when `guardada` (a stored value) accepts `clave`.
bool claveCoincide(const QString& guardada, const QString& clave);

// True when `valor` is in the hashed form.
bool esClaveCifrada(const QString& valor);

// The Argon2id string of `clave`, salted afresh each time. Error 7 when the
// hashing cannot get its memory.
QString cifrarClave(const QString& clave);

// Stores a new password. An empty `clave` keeps the stored one, but writes a
// password still kept in clear back in the hashed form.
void guardarClaveAdministrador(const QString& clave);

} // namespace platora
