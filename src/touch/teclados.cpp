/*
 * Connects the keyboard prompts of the dialogs to the on-screen windows: once the factory is
 * installed, a prompt opens the keypad or the keyboard and waits for it to close.
 */
#include "touch/teclados.h"

#include "comun/textonumero.h"
#include "touch/teclado.h"
#include "touch/tecladonumerico.h"
#include "ui/dialogosreales.h"

#include <QApplication>

namespace platora {

void instalarTecladosEnPantalla() {
    ponerFabricaTeclado(&pedirEnTecladoEnPantalla);
}

// The start value goes unused because both windows open blank. The result of exec() is not needed
// either: an empty optional already tells a close from an OK.
std::optional<QString> pedirEnTecladoEnPantalla(Teclado tipo, const QString& pregunta,
                                                const QString& /*inicial*/, Eco eco) {
    QWidget* padre = QApplication::activeWindow();
    if (tipo != Teclado::Alfanumerico) {
        VntTecladoNumerico teclado(pregunta, padre);
        teclado.exec();
        const auto valor = teclado.valor();
        if (!valor)
            return std::nullopt;
        // A code keeps what was keyed: "08001" is not the number 8001.
        return tipo == Teclado::Codigo ? teclado.tecleado() : textoDoble(*valor);
    }
    VntTeclado teclado(pregunta, padre, eco);
    teclado.exec();
    return teclado.respuesta();
}

} // namespace platora
