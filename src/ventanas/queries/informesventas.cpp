/*
 * Connects the menu entry and the management tab's button to abrir(), which keeps at most one
 * reports window open.
 */
#include "ventanas/queries/informesventas.h"

#include "ventanas/queries/frminformesventas.h"
#include "ventanas/ui/anfitrion.h"
#include "ventanas/ui/contextoarea.h"
#include "ventanas/ui/controles.h"
#include "ventanas/ui/menuprincipal.h"
#include "ventanas/ui/pestanagestion.h"
#include "ventanas/ui/vistas.h"

namespace platora {

InformesVentas::InformesVentas(const ContextoArea& contexto)
    : QObject(&contexto.anfitrion.ventana()), anfitrion_(contexto.anfitrion),
      globales_(contexto.globales) {
    alElegir(contexto.vistas.menu->mnuInformes, this, [this] { abrir(); });
    alPulsar(contexto.vistas.gestion->cmdInformes, this, [this] { abrir(); });
}

void InformesVentas::abrir() {
    // ventana_ is a QPointer, so it turns null by itself when the window is destroyed, and the
    // next command then creates a new one.
    if (ventana_) {
        ventana_->raise();
        ventana_->activateWindow();
        return;
    }
    ventana_ = new FrmInformesVentas(globales_, &anfitrion_.ventana());
    anfitrion_.abrirNoModal(ventana_);
}

} // namespace platora
