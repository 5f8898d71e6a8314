#include "ventanas/touch/teclados.h"

#include "nucleo/comun/textonumero.h"
#include "ventanas/touch/teclado.h"
#include "ventanas/touch/tecladonumerico.h"
#include "ventanas/ui/dialogosreales.h"

#include <QApplication>

namespace platora {

void instalarTecladosEnPantalla() {
    ponerFabricaTeclado(&pedirEnTecladoEnPantalla);
}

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
