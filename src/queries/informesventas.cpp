/*
 * Opens the sales reports window from either the menu entry or the management tab's button, both
 * of which lead to the same abrir().
 */
#include "queries/informesventas.h"

#include "queries/frminformesventas.h"
#include "ui/anfitrion.h"
#include "ui/contextoarea.h"
#include "ui/controles.h"
#include "ui/menuprincipal.h"
#include "ui/pestanagestion.h"
#include "ui/vistas.h"

namespace platora {

InformesVentas::InformesVentas(const ContextoArea& contexto)
    : QObject(&contexto.anfitrion.ventana()), anfitrion_(contexto.anfitrion),
      globales_(contexto.globales) {
    alElegir(contexto.vistas.menu->mnuInformes, this, [this] { abrir(); });
    alPulsar(contexto.vistas.gestion->cmdInformes, this, [this] { abrir(); });
}

void InformesVentas::abrir() {
    // A window already there is brought to the front, so there is never a second one.
    if (ventana_) {
        ventana_->raise();
        ventana_->activateWindow();
        return;
    }
    ventana_ = new FrmInformesVentas(globales_, &anfitrion_.ventana());
    anfitrion_.abrirNoModal(ventana_);
}

} // namespace platora
