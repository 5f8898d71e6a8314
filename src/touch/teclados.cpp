#include "touch/teclados.h"

#include "app/textonumero.h"
#include "touch/teclado.h"
#include "touch/tecladonumerico.h"

#include <QApplication>

namespace platora {

void instalarTecladosEnPantalla() {
    ponerFabricaTeclado(&pedirEnTecladoEnPantalla);
}

std::optional<QString> pedirEnTecladoEnPantalla(Teclado tipo, const QString& pregunta,
                                                const QString& /*inicial*/, Eco eco) {
    QWidget* padre = QApplication::activeWindow();
    if (tipo == Teclado::Numerico) {
        VntTecladoNumerico teclado(pregunta, padre);
        teclado.exec();
        if (const auto valor = teclado.valor())
            return textoDoble(*valor);
        return std::nullopt;
    }
    VntTeclado teclado(pregunta, padre, eco);
    teclado.exec();
    return teclado.respuesta();
}

} // namespace platora
