/*
 * Wires the dish search button of the comanda tab to buscarPlato and hands it that tab's boxes.
 */
#include "orders/comandamesa.h"

#include "app/controles.h"
#include "app/errores.h"
#include "app/funciones.h"
#include "app/rutinas.h"
#include "app/ventanaprincipal.h"
#include "orders/buscaplato.h"
#include "orders/pestanacomanda.h"

namespace platora {

ComandaMesa::ComandaMesa(VentanaPrincipal& ventana) : ventana_(ventana) {
    alPulsar(ventana_.pestanaComanda()->cmdBuscarPlato, this, [this] { cmdBuscarPlato_Click(); });
}

void ComandaMesa::cmdBuscarPlato_Click() {
    try {
        PestanaComanda* c = ventana_.pestanaComanda();
        // The braces fill CajasPlato by position, so the boxes must follow the order of its
        // members.
        buscarPlato(ventana_,
                    {c->txtIDPlato, c->txtCantidad, c->txtPrecio, c->cmdAgregar, c->lblSeccion});
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::BuscarPlatoComanda);
    }
}

} // namespace platora
