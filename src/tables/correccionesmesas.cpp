#include "tables/correccionesmesas.h"

#include "app/menuprincipal.h"
#include "app/pestanagestion.h"
#include "app/ventanaprincipal.h"
#include "comun/ajustes.h"
#include "comun/avisos.h"
#include "comun/dialogos.h"
#include "comun/errores.h"
#include "comun/rutinas.h"
#include "comun/textonumero.h"
#include "orders/comandamesa.h"
#include "orders/pedidosencurso.h"
#include "orders/pestanacomanda.h"
#include "orders/pestanatelefono.h"
#include "printing/cocina.h"
#include "store/basedatos.h"
#include "tables/almacenmesas.h"
#include "tables/entradamesa.h"
#include "tables/frmliberarmesa.h"
#include "tables/pestanamesas.h"
#include "ui/controles.h"
#include "ui/teclaspordefecto.h"

namespace platora {

CorreccionesMesas::CorreccionesMesas(VentanaPrincipal& ventana) : ventana_(ventana) {
    for (QPushButton* boton :
         {ventana_.pestanaComanda()->cmdAMesa, ventana_.pestanaMesas()->cmdPasarAMesaR})
        alPulsar(boton, this, [this] { cmdAMesa_Click(); });
    alElegir(ventana_.menu()->mnuPasarAMesa, this, [this] { cmdAMesa_Click(); });
    alPulsar(ventana_.pestanaComanda()->cmdCancelarMesa, this, [this] { cmdCancelarMesa_Click(); });
    // Only a comanda being entered can be cancelled.
    ventana_.pestanaComanda()->cmdCancelarMesa->setEnabled(false);
    alPulsar(ventana_.pestanaGestion()->cmdLiberarMesa, this, [this] { cmdLiberarMesa_Click(); });
}

BaseDatos& CorreccionesMesas::bd() {
    BaseDatos* base = ventana_.fuentes().bd.get();
    if (!base)
        throw ErrorPlatora(err::SinRegistroActual);
    return *base;
}

qint32 CorreccionesMesas::preguntarMesaNueva() {
    for (;;) {
        const std::optional<double> respuesta =
            pedirNumero(ModoDactil(), QStringLiteral("¿Número Mesa?"), QStringLiteral("0"),
                        QStringLiteral("¿Número Mesa?"), kTituloAplicacion, QStringLiteral("1"));
        if (!respuesta)
            throw ErrorPlatora(err::Cancelado);
        const qint32 mesa = redondeaLargo(*respuesta);
        if (mesa >= 0 && !ventana_.pestanaMesas()->mesaEnOcupadas(mesa))
            return mesa;
    }
}

void CorreccionesMesas::cmdAMesa_Click() {
    Sesion& s = ventana_.sesion();
    try {
        ComandaMesa& comanda = ventana_.comandaMesa();
        const bool enComanda = comanda.enModoComanda();
        // The order moved is the comanda being entered, or the table order
        // chosen now in "Ocupadas" or the map; never a number left over from
        // an earlier order (a telephone one, one already charged).
        qint32 pedido = -1;
        if (enComanda)
            pedido = comanda.comanda();
        else if (s.mesaSeleccionada() && s.tipoPedido() == TipoPedido::Mesa)
            pedido = s.mesaEnCurso().IDPedido;
        const std::optional<mesas::PedidoMesa> elegido =
            pedido >= 0 ? mesas::buscarPedido(bd(), pedido) : std::nullopt;
        if (!elegido || !elegido->mesa || elegido->cobrado) {
            dialogos().mensaje(QStringLiteral("Seleccione un pedido."), Icono::Critico,
                               Botones::Aceptar, kTituloAplicacion);
            return;
        }
        qint32 nueva = preguntarMesaNueva();
        // Another till may have opened the chosen table since "Ocupadas" was drawn.
        while (!mesas::pasarAMesa(bd(), pedido, nueva)) {
            ventana_.pedidosEnCurso().BuscarPedidosCursados();
            nueva = preguntarMesaNueva();
        }
        s.ponerMesa(nueva);
        // A comanda being entered is finished first, so its kitchen order
        // goes out under the new table and the window leaves comanda mode.
        if (enComanda)
            comanda.cmdFinEntrada_Click();
        ventana_.pedidosEnCurso().BuscarPedidosCursados();
        s.anunciarMesasCambiadas();
        s.ponerPedido(-1);
        ventana_.ControlPedido()->setCurrentIndex(VentanaPrincipal::PestanaMesasAbiertas);
        s.ponerMesaSeleccionada(false);
    } catch (const ErrorPlatora& e) {
        // A cancelled table prompt leaves the order where it was, quietly.
        if (e.numero() != err::Cancelado)
            AvisoError(e, rutina::PasarAMesa);
    }
}

void CorreccionesMesas::modoLista() {
    PestanaComanda* c = ventana_.pestanaComanda();
    PestanaGestion* gestion = ventana_.pestanaGestion();
    PestanaTelefono* t = ventana_.pestanaTelefono();
    ventana_.comandaMesa().salirModoComanda();
    ventana_.ControlPedido()->setCurrentIndex(VentanaPrincipal::PestanaMesasAbiertas);
    c->txtIDPlato->clear();
    c->cmdBuscarPlato->setEnabled(false);
    ponerHabilitado(t->cmdBuscarCliente, true);
    ponerHabilitado(gestion->cmdSalir, true);
    ventana_.menu()->mnuSalir->setEnabled(true);
    ponerHabilitado(t->cmdFinPedido, true);
    ponerHabilitado(t->cmdImprimirPedido, true);
    ventana_.sesion().ponerTipoPedido(TipoPedido::Ninguno);
    c->cmdCancelarMesa->setEnabled(false);
}

void CorreccionesMesas::cmdCancelarMesa_Click() {
    Sesion& s = ventana_.sesion();
    try {
        // No comanda when its opening failed: only the window goes back.
        const qint32 pedido = ventana_.comandaMesa().comanda();
        modoLista();
        if (pedido >= 0) {
            // Exactly the order of this comanda, with its lines and their stock.
            if (!mesas::cancelarComanda(bd(), pedido))
                throw ErrorPlatora(
                    err::SinRegistroActual,
                    QStringLiteral("No existe el pedido %1 sin facturar.").arg(pedido));
            // The kitchen has not heard of it yet: its pending lines go with it.
            FicheroCocina::dePedido(ventana_.globales().RutaCocina, pedido).borrar();
        }
        s.ponerMesaSeleccionada(false);
        ventana_.pedidosEnCurso().BuscarPedidosCursados();
        s.anunciarMesasCambiadas();
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::CancelarMesa);
    }
}

void CorreccionesMesas::cmdLiberarMesa_Click() {
    try {
        FrmLiberarMesa ventana(bd(), &ventana_);
        ventana_.abrirModal(ventana);
        ventana_.RefrescarBaseDato();
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::LiberarMesaComprobar);
    }
}

} // namespace platora
