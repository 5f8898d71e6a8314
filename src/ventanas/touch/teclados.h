#pragma once

#include "nucleo/comun/dialogos.h"

#include <QString>
#include <optional>

namespace platora {

// Makes the dialogs' keyboard prompts show the on-screen keypad and keyboard.
void instalarTecladosEnPantalla();

// Shows the keypad (numbers, codes) or the keyboard (texts) modally with
// `pregunta` as title. The keypad answers its number as text ("12.5", "0"),
// or for a code the keys pressed ("08001"); closed with the close box either
// answers nothing (nullopt), and the caller keeps what it had.
// A masked prompt (a password) shows asterisks on the keyboard.
std::optional<QString> pedirEnTecladoEnPantalla(Teclado tipo, const QString& pregunta,
                                                const QString& inicial, Eco eco);

} // namespace platora
