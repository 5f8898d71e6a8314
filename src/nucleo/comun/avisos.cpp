#include "nucleo/comun/avisos.h"

#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/claves.h"
#include "nucleo/comun/dialogos.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/textonumero.h"

#include <cmath>

namespace platora {

QString textoAvisoError(double numero, const QString& rutina, const QString& descripcion) {
    const qint64 n = static_cast<qint64>(std::nearbyint(numero));
    const QString desc =
        descripcion.isEmpty() ? descripcionError(static_cast<int>(n)) : descripcion;
    // Signed decimal as the old Str() writes it: a blank stands for the plus sign.
    const QString cifra = n >= 0 ? u' ' + QString::number(n) : QString::number(n);
    return QStringLiteral("Ha ocurrido  un error controlado en la Aplicacion de Facturación.\n"
                          "Apunte la información que se detalla e informe a Berzolan.\n"
                          "\n") +
           QStringLiteral("Código de error: ") + cifra + u' ' + desc + u'\n' +
           QStringLiteral("Código de rutina: ") + rutina;
}

void AvisoError(double numero, const QString& rutina, const QString& descripcion) {
    // No file is held open between operations, so there is nothing to close here.
    dialogos().mensaje(textoAvisoError(numero, rutina, descripcion), Icono::Critico,
                       Botones::Aceptar, QStringLiteral("Berzolan Avisa de ..."));
}

void AvisoError(const ErrorPlatora& error, const QString& rutina) {
    AvisoError(error.numero(), rutina, error.descripcion());
}

bool ModoDactil() {
    return ajustes::leerBooleano(claves::Dactil);
}

} // namespace platora
