/*
 * Connects the menu bar entries and the buttons of the management tab to the master data windows
 * they open. Modal windows go through one path that opens the window and then, when asked,
 * refreshes the main window; the others are created on the heap and handed to the host. Two lists
 * hold actions registered from outside, which run after the sections or tables window opened from
 * the management tab has closed and the refresh is done.
 */
#include "ventanas/masterdata/ventanasmaestras.h"

#include "nucleo/comun/avisos.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/globales.h"
#include "nucleo/comun/rutinas.h"
#include "nucleo/store/fuentesdatos.h"
#include "ventanas/masterdata/configuraciones.h"
#include "ventanas/masterdata/frmcompras.h"
#include "ventanas/masterdata/frmpagoproveedores.h"
#include "ventanas/stock/vntrelacionplatosingredientes.h"
#include "ventanas/stock/vntstockalmacen.h"
#include "ventanas/tables/mapamesas.h"
#include "ventanas/ui/anfitrion.h"
#include "ventanas/ui/contextoarea.h"
#include "ventanas/ui/controles.h"
#include "ventanas/ui/menuprincipal.h"
#include "ventanas/ui/pestanagestion.h"
#include "ventanas/ui/vistas.h"

namespace platora {

VentanasMaestras::VentanasMaestras(const ContextoArea& contexto)
    : anfitrion_(contexto.anfitrion), vistas_(contexto.vistas), fuentes_(contexto.fuentes),
      globales_(contexto.globales) {
    MenuPrincipal* m = vistas_.menu;
    PestanaGestion* g = vistas_.gestion;
    // Takes the function that makes the configuration, not the configuration itself, so it is
    // built anew at each click. The inner lambda copies the pointer because it outlives this
    // constructor.
    const auto abrir = [this](ConfigRegistros (*config)()) {
        return [this, config] { registrosModal(config(), Despues::Refrescar); };
    };

    alElegir(m->mnuClientes, this, abrir(&registros::clientes));
    alPulsar(g->cmdClientes, this, abrir(&registros::clientes));
    alElegir(m->mnuSecciones, this, abrir(&registros::secciones));
    // Unlike the menu entry, the button passes the list of steps. It passes the address, so
    // actions registered after this constructor still run.
    alPulsar(g->cmdSecciones, this, [this] {
        registrosModal(registros::secciones(), Despues::Refrescar, &trasSecciones_);
    });
    alElegir(m->mnuPlatos, this, abrir(&registros::platos));
    alPulsar(g->cmdPlatos, this, abrir(&registros::platos));
    alElegir(m->mnuCategorias, this, abrir(&registros::categoria));
    alElegir(m->mnuIngredientes, this, abrir(&registros::ingredientes));
    alElegir(m->mnuFormasPago, this, abrir(&registros::formaPago));
    alPulsar(g->cmdFormaPago, this, abrir(&registros::formaPago));
    alElegir(m->mnuMesas, this, abrir(&registros::mesas));
    alPulsar(g->cmdMesas, this, [this] {
        // The empty list stands for "no steps" outside the graphic view. It is static so that its
        // address stays valid, and the mode is asked at each click.
        static const std::vector<std::function<void()>> ninguno;
        registrosModal(registros::mesas(), Despues::Refrescar,
                       ModoGrafico() ? &trasMesasGrafico_ : &ninguno);
    });
    alElegir(m->mnuReservas, this, abrir(&registros::reservas));
    alElegir(m->mnuProveedores, this, [this] { registrosNoModal(registros::proveedores()); });

    const auto relaciones = [this] {
        VntRelacionPlatosIngredientes v(globales_, &anfitrion_.ventana());
        modal(v, Despues::Refrescar);
    };
    alElegir(m->mnuRelaciones, this, relaciones);
    alPulsar(g->cmdRelacionesPlatosIngredientes, this, relaciones);
    alElegir(m->mnuStock, this, [this] {
        VntStockAlmacen v(globales_, &anfitrion_.ventana());
        modal(v, Despues::Nada);
    });
    alElegir(m->mnuCompras, this, [this] {
        FrmCompras v(globales_, &anfitrion_.ventana());
        if (v.cargado())
            modal(v, Despues::Nada);
    });
    alElegir(m->mnuPagos, this, [this] {
        auto* v = new FrmPagoProveedores(globales_, &anfitrion_.ventana());
        anfitrion_.abrirNoModal(v);
    });
}

// Actions run in the order they were added and cannot be taken out again, so whatever they capture
// must stay valid as long as the window can be opened.
void VentanasMaestras::alCerrarSecciones(std::function<void()> accion) {
    trasSecciones_.push_back(std::move(accion));
}

void VentanasMaestras::alCerrarMesasGrafico(std::function<void()> accion) {
    trasMesasGrafico_.push_back(std::move(accion));
}

void VentanasMaestras::registrosModal(const ConfigRegistros& config, Despues despues,
                                      const std::vector<std::function<void()>>* pasos) {
    // A window that could not load is left before it is shown, so neither the refresh nor the
    // steps run.
    VentanaRegistros v(globales_, config, &anfitrion_.ventana());
    if (!v.cargado())
        return;
    modal(v, despues);
    if (!pasos)
        return;
    for (const auto& paso : *pasos) {
        // Each step has its own try: one that fails with ErrorPlatora is reported and the
        // following ones still run.
        try {
            paso();
        } catch (const ErrorPlatora& e) {
            AvisoError(e, rutina::Form_Load);
        }
    }
}

void VentanasMaestras::registrosNoModal(const ConfigRegistros& config) {
    // On the heap because the window must outlive this call. One that did not load is never handed
    // to the host, so it is deleted here instead of lingering as a child of the main window.
    auto* v = new VentanaRegistros(globales_, config, &anfitrion_.ventana());
    if (!v->cargado()) {
        delete v;
        return;
    }
    anfitrion_.abrirNoModal(v);
}

void VentanasMaestras::modal(QDialog& ventana, Despues despues) {
    anfitrion_.abrirModal(ventana);
    if (despues == Despues::Refrescar)
        refrescar();
}

void VentanasMaestras::refrescar() {
    if (!fuentes_.bd)
        return;
    // The error is caught here so that registrosModal still goes on to its steps after a failed
    // refresh.
    try {
        anfitrion_.RefrescarBaseDato();
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::Form_Load);
    }
}

} // namespace platora
