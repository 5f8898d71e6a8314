#pragma once

#include "nucleo/comun/dialogos.h"

#include <QString>
#include <optional>

class QLineEdit;

namespace platora {

// Touch-mode text box: while Version/Dactil is on, a click on `caja` asks
// dialogos().teclado(tipo, pregunta, inicial) and the answer becomes the box's
// text; `inicial` is only the keyboard's start value (nullopt: none). A
// keyboard closed without an answer, or answered empty, leaves the box as it
// was.
// Call once per box, after creating it; the box owns what this sets up.
//
//   registrarCajaDactil(txtNumeroCaja, Teclado::Numerico, "¿Número de Caja?");
// A masked box (a password) passes Eco::Oculto, so the keyboard shows
// asterisks and the trace never holds what was typed.
void registrarCajaDactil(QLineEdit* caja, Teclado tipo, const QString& pregunta,
                         const std::optional<QString>& inicial = QStringLiteral("0"),
                         Eco eco = Eco::Normal);

} // namespace platora
