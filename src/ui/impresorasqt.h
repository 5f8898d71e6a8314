#pragma once

#include "printing/sistemareal.h"

namespace platora {

// The system printers through Qt's print support (CUPS underneath).
class ImpresorasQt : public ImpresorasSistema {
public:
    QStringList nombres() const override;
    QString predeterminada() const override;
    void imprimir(const TrabajoImpreso& trabajo) override;
};

// Makes the real print system reach the machine's printers for the rest of
// the run. Called once at start-up; calling it again changes nothing.
void instalarImpresorasQt();

} // namespace platora
