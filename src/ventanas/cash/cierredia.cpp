/*
 * Connects the menu entry and the buttons of the main window to two modal dialogs, one for the day
 * close and one for removing invoices. Each dialog lives on the stack of its handler and is gone
 * when the handler returns.
 */
#include "ventanas/cash/cierredia.h"

#include "nucleo/comun/avisos.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/globales.h"
#include "nucleo/comun/rutinas.h"
#include "ventanas/cash/frmcierredia.h"
#include "ventanas/cash/frmquitafactura.h"
#include "ventanas/ui/anfitrion.h"
#include "ventanas/ui/contextoarea.h"
#include "ventanas/ui/controles.h"
#include "ventanas/ui/menuprincipal.h"
#include "ventanas/ui/pestanagestion.h"
#include "ventanas/ui/vistas.h"

namespace platora {

CierreDia::CierreDia(const ContextoArea& contexto)
    : QObject(&contexto.anfitrion.ventana()), anfitrion_(contexto.anfitrion),
      vistas_(contexto.vistas), globales_(contexto.globales) {
    setObjectName(QStringLiteral("cierreDia"));
    alElegir(vistas_.menu->mnuCierreDia, this, [this] { abrirCierre(); });
    alPulsar(vistas_.gestion->cmdCierreDia, this, [this] { abrirCierre(); });
    alPulsar(vistas_.gestion->cmdQuitar, this, [this] { abrirQuitarFacturas(); });
}

void CierreDia::abrirCierre() {
    FrmCierreDia cierre(globales_, &anfitrion_.ventana());
    anfitrion_.abrirModal(cierre);
}

void CierreDia::abrirQuitarFacturas() {
    FrmQuitaFactura quitar(globales_, &anfitrion_.ventana());
    anfitrion_.abrirModal(quitar);
    // The refresh runs however the dialog ended. Its failure is reported here because an exception
    // must not escape from a slot into Qt's event loop.
    try {
        anfitrion_.RefrescarBaseDato();
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::Form_Load);
    }
}

} // namespace platora
