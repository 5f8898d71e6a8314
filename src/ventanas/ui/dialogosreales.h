#pragma once

#include "nucleo/comun/dialogos.h"

namespace platora {

// The real implementation: Qt message and input boxes over the active window.
class DialogosReales : public Dialogos {
protected:
    Respuesta hacerMensaje(const QString& texto, Icono icono, Botones botones,
                           const QString& titulo) override;
    std::optional<QString> hacerEntrada(const QString& pregunta, const QString& titulo,
                                        const QString& inicial, Eco eco) override;
    std::optional<QString> hacerTeclado(Teclado tipo, const QString& pregunta,
                                        const QString& inicial, Eco eco) override;
    std::optional<int> hacerElegir(const QString& pregunta, const QStringList& opciones,
                                   int inicial, const QString& titulo) override;
    int hacerEjecutar(QDialog& ventana) override;
    std::optional<QString> hacerGuardarFichero(const QString& titulo, const QString& propuesta,
                                               const QString& filtro) override;
};

// Builds the on-screen keypad or keyboard window (installed by the touch module).
using FabricaTeclado = std::optional<QString> (*)(Teclado tipo, const QString& pregunta,
                                                  const QString& inicial, Eco eco);
void ponerFabricaTeclado(FabricaTeclado fabrica);

// Makes the real dialogs the ones in use for the rest of the run.
void instalarDialogosReales();

} // namespace platora
