/*
 * Connects the main window's menu entry and buttons to two modal dialogs, the day close and the
 * removal of sales from it. Each dialog is built on the stack for one use, so it reads its data
 * afresh whenever it is opened.
 */
#include "cash/cierredia.h"

#include "cash/frmcierredia.h"
#include "cash/frmquitafactura.h"
#include "comun/avisos.h"
#include "comun/errores.h"
#include "comun/globales.h"
#include "comun/rutinas.h"
#include "ui/anfitrion.h"
#include "ui/contextoarea.h"
#include "ui/controles.h"
#include "ui/menuprincipal.h"
#include "ui/pestanagestion.h"
#include "ui/vistas.h"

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
    // Refreshes however the dialog ended, since sales may have left the live tables; a failed
    // refresh is only reported.
    try {
        anfitrion_.RefrescarBaseDato();
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::Form_Load);
    }
}

} // namespace platora
