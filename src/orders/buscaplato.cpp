#include "orders/buscaplato.h"

#include "app/ventanaprincipal.h"
#include "comun/ajustes.h"
#include "comun/dialogos.h"
#include "comun/textonumero.h"
#include "orders/pestanacomanda.h"
#include "queries/frmdatagrid.h"
#include "ui/controles.h"
#include "ui/teclaspordefecto.h"

namespace platora {

void buscarPlato(VentanaPrincipal& ventana, const CajasPlato& cajas) {
    TeclasPorDefecto* teclas = ventana.teclas();
    if (cajas.numero->text().isEmpty()) {
        // The dishes in the grid window: the one the user is on when it
        // closes goes into the box.
        FrmDataGrid rejilla(ventana.globales(), &ventana);
        if (rejilla.cargado()) {
            rejilla.setWindowTitle(ventana.windowTitle() + QStringLiteral(" Grid"));
            // The dishes as a dynaset, so they can be sorted and filtered there.
            rejilla.ponerConsulta(QStringLiteral("SELECT * FROM Platos"));
            // Closed with "&Cerrar" (Enter): the dish the user is on; Esc
            // leaves the box as it was.
            const bool elegido = ventana.abrirModal(rejilla) == QDialog::Accepted;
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
    ventana.pestanaComanda()->lblPlato->clear();
    if (numero == 0) { // the free dish: named and priced when added
        cajas.precio->clear();
        cajas.seccion->clear();
        cajas.cantidad->setFocus();
        ponerHabilitado(cajas.agregar, true);
        teclas->ponerDefecto(cajas.agregar);
        return;
    }
    FuentesDatos& f = ventana.fuentes();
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
    ventana.pestanaComanda()->lblPlato->setText(
        f.datPlatos.campo(QStringLiteral("Nombre")).toString());
    ponerHabilitado(cajas.agregar, true);
    teclas->ponerDefecto(cajas.agregar);
    cajas.cantidad->clear();
    cajas.cantidad->setFocus();
}

} // namespace platora
