#include "ventanas/orders/buscaplato.h"

#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/dialogos.h"
#include "nucleo/comun/globales.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/orders/almacencarta.h"
#include "nucleo/store/fuentesdatos.h"
#include "ventanas/orders/pestanacomanda.h"
#include "ventanas/ui/anfitrion.h"
#include "ventanas/ui/contextoarea.h"
#include "ventanas/ui/controles.h"
#include "ventanas/ui/frmdatagrid.h"
#include "ventanas/ui/teclaspordefecto.h"
#include "ventanas/ui/vistas.h"

namespace platora {

BuscadorPlatos::BuscadorPlatos(const ContextoArea& contexto)
    : anfitrion_(contexto.anfitrion), vistas_(contexto.vistas), fuentes_(contexto.fuentes),
      globales_(contexto.globales) {}

void BuscadorPlatos::buscarPlato(const CajasPlato& cajas) {
    TeclasPorDefecto* teclas = vistas_.teclas;
    if (cajas.numero->text().isEmpty()) {
        // The dishes in the grid window: the one the user is on when it
        // closes goes into the box.
        FrmDataGrid rejilla(globales_, &anfitrion_.ventana());
        if (rejilla.cargado()) {
            rejilla.setWindowTitle(anfitrion_.ventana().windowTitle() + QStringLiteral(" Grid"));
            // The dishes as a dynaset, so they can be sorted and filtered there.
            rejilla.ponerConsulta(carta::consultaPlatos());
            // Closed with "&Cerrar" (Enter): the dish the user is on; Esc
            // leaves the box as it was.
            const bool elegido = anfitrion_.abrirModal(rejilla) == QDialog::Accepted;
            if (const auto plato = rejilla.registroActual(); elegido && plato)
                cajas.numero->setText(plato->value(QStringLiteral("IDPlato")).toString());
        }
        if (cajas.numero->text().isEmpty()) {
            cajas.numero->setFocus();
            return;
        }
        cajas.cantidad->setFocus();
    }
    const double numero = leerNumero(cajas.numero->text());
    // The name beside "Plato:" is the dish searched now, never the last one.
    vistas_.comanda->lblPlato->clear();
    if (numero == 0) { // the free dish: named and priced when added
        cajas.precio->clear();
        cajas.seccion->clear();
        cajas.cantidad->setFocus();
        ponerHabilitado(cajas.agregar, true);
        teclas->ponerDefecto(cajas.agregar);
        return;
    }
    FuentesDatos& f = fuentes_;
    if (!f.datPlatos.buscarPrimero(QStringLiteral("IDPlato"), numero)) {
        cajas.numero->clear();
        cajas.numero->setFocus();
        dialogos().mensaje(QStringLiteral("¡Error! Producto no encontrado."), Icono::Critico,
                           Botones::Aceptar, kTituloAplicacion);
        return;
    }
    cajas.precio->setText(textoDoble(f.datPlatos.campo(QStringLiteral("Precio")).toDouble()));
    const bool conSeccion = f.datSecciones.buscarPrimero(
        QStringLiteral("IDSeccion"), f.datPlatos.campo(QStringLiteral("IDSeccion")).toString());
    cajas.seccion->setText(conSeccion ? f.datSecciones.campo(QStringLiteral("Nombre")).toString()
                                      : QString());
    vistas_.comanda->lblPlato->setText(f.datPlatos.campo(QStringLiteral("Nombre")).toString());
    ponerHabilitado(cajas.agregar, true);
    teclas->ponerDefecto(cajas.agregar);
    cajas.cantidad->clear();
    cajas.cantidad->setFocus();
}

} // namespace platora
