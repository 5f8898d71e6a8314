#include "cash/cierredia.h"

#include "app/menuprincipal.h"
#include "app/pestanagestion.h"
#include "app/ventanaprincipal.h"
#include "cash/frmcierredia.h"
#include "cash/frmquitafactura.h"
#include "comun/avisos.h"
#include "comun/errores.h"
#include "comun/rutinas.h"
#include "ui/controles.h"

namespace platora {

CierreDia::CierreDia(VentanaPrincipal& ventana) : QObject(&ventana), ventana_(ventana) {
    setObjectName(QStringLiteral("cierreDia"));
    alElegir(ventana_.menu()->mnuCierreDia, this, [this] { abrirCierre(); });
    alPulsar(ventana_.pestanaGestion()->cmdCierreDia, this, [this] { abrirCierre(); });
    alPulsar(ventana_.pestanaGestion()->cmdQuitar, this, [this] { abrirQuitarFacturas(); });
}

void CierreDia::abrirCierre() {
    FrmCierreDia cierre(ventana_.globales(), &ventana_);
    ventana_.abrirModal(cierre);
}

void CierreDia::abrirQuitarFacturas() {
    FrmQuitaFactura quitar(ventana_.globales(), &ventana_);
    ventana_.abrirModal(quitar);
    try {
        ventana_.RefrescarBaseDato();
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::Form_Load);
    }
}

} // namespace platora
