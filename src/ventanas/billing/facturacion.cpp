/*
 * Bills, charges and logs table orders from the main window. A table order is first billed, which
 * prints it and marks it through cobro::facturar; only then does the charge command open FrmCaja
 * for it, and a charge made there goes to the log and to the list of charged tables. The session
 * carries the order in progress and the pending discount between these steps: imprimirFactura
 * prints whatever discount the session holds, so it must be set before that call and cleared
 * afterwards. The click handlers catch ErrorPlatora themselves and report it, so it does not
 * travel on into Qt's signal code.
 */
#include "ventanas/billing/facturacion.h"

#include "nucleo/billing/almacencobros.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/avisos.h"
#include "nucleo/comun/dialogos.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/globales.h"
#include "nucleo/comun/importes.h"
#include "nucleo/comun/punteroocupado.h"
#include "nucleo/comun/rutinas.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/printing/factura.h"
#include "nucleo/printing/ticketlegal.h"
#include "nucleo/sesion/sesion.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/fuentesdatos.h"
#include "nucleo/store/registrocobros.h"
#include "nucleo/tables/almacenmesas.h"
#include "ventanas/billing/frmcaja.h"
#include "ventanas/orders/comandamesa.h"
#include "ventanas/orders/pestanacomanda.h"
#include "ventanas/tables/correccionesmesas.h"
#include "ventanas/tables/pestanamesas.h"
#include "ventanas/ui/anfitrion.h"
#include "ventanas/ui/comandos.h"
#include "ventanas/ui/contextoarea.h"
#include "ventanas/ui/controles.h"
#include "ventanas/ui/menuprincipal.h"
#include "ventanas/ui/pestanagestion.h"
#include "ventanas/ui/teclaspordefecto.h"
#include "ventanas/ui/vistas.h"

#include <QScopeGuard>

namespace platora {

namespace {
// The column order is a contract with grdMesasCobradas_Click, which reads the table back from
// column 1 and the order from column 2. Four diners at table 12 with order 305 give "4", "12",
// "305" and the total.
QStringList filaCobro(const RegistroCobro& r) {
    return {QString::number(r.Comensales), QString::number(r.NumMesa), QString::number(r.IDPedido),
            FormatoComa(textoDoble(r.Total))};
}
} // namespace

// Only references are kept, so the host, the session, the views and the two helpers must outlive
// this object. Nothing is read from the database or the log at this point.
Facturacion::Facturacion(const ContextoArea& contexto, ComandaMesa& comandaMesa,
                         CorreccionesMesas& correcciones)
    : anfitrion_(contexto.anfitrion), vistas_(contexto.vistas), sesion_(contexto.sesion),
      fuentes_(contexto.fuentes), globales_(contexto.globales), comandaMesa_(comandaMesa),
      correcciones_(correcciones) {
    PestanaMesas* m = vistas_.mesas;
    PestanaGestion* g = vistas_.gestion;
    alElegir(vistas_.comandos->accion(Comando::FacturarMesa), this,
             [this] { cmdImprimeMesa_Click(); });
    alElegir(vistas_.comandos->accion(Comando::Cobrar), this, [this] { cmdCobrar_Click(); });
    alPulsar(g->cmdFacturar, this, [this] { cmdFacturar_Click(); });
    // Offered by "Comanda (F11)" once it has found an order.
    g->cmdFacturar->setEnabled(false);
    connect(m->grdMesasCobradas, &Rejilla::filaPulsada, this,
            [this](int fila) { grdMesasCobradas_Click(fila); });
    // The log is read when the host reaches its Cobros activation step, not while the window is
    // still being put together.
    anfitrion_.alActivar(PasoActivacion::Cobros, [this] { LeerCobros(); });
}

BaseDatos& Facturacion::bd() {
    return fuentes_.baseDatos();
}

// The discount is not a parameter: it comes from the session. The reimpresion choice matters only
// with legal tickets on, since the plain bill takes no notice of it.
bool Facturacion::imprimirFactura(qint32 pedido, registros::Reimpresion reimpresion) {
    const bool generica = ajustes::leerNumero(claves::ImpresoraGenerica) != 0;
    // A printed bill spends the pending discount.
    Sesion& s = sesion_;
    const registros::Ajustes legal = registros::leerAjustes();
    if (legal.activo) {
        const registros::Registro ticket =
            cobro::facturarTicket(bd(), pedido, s.porcentajeDescuento(), legal, reimpresion);
        // The ticket was made with the discount, so the session can drop it before printing; an
        // exception from the printer then leaves no discount behind for the next bill.
        s.ponerPorcentajeDescuento(0);
        return imprimirTicket(bd(), pedido, generica, ticket);
    }
    quint8 descuento = s.porcentajeDescuento();
    const bool impresa = imprimirFacturaPedido(bd(), pedido, generica, descuento);
    // Whatever the call leaves in the local variable becomes the session's discount, so this
    // branch does not itself force it to zero. Callers clear it afterwards.
    s.ponerPorcentajeDescuento(descuento);
    return impresa;
}

// An empty text means there is no objection. Both billing commands ask this before they print or
// mark anything, so a refusal leaves the order as it was.
bool Facturacion::emisorEnRegla() {
    const QString rechazo = registros::rechazoEmision();
    if (rechazo.isEmpty())
        return true;
    dialogos().mensaje(rechazo, Icono::Critico, Botones::Aceptar, kTituloAplicacion);
    return false;
}

// Ends a billing by going back to the list of open tables. Tabs and menu entries are enabled
// together so that the two ways into a view agree.
void Facturacion::modoLista() {
    MenuPrincipal* m = vistas_.menu;
    QTabWidget* pestanas = vistas_.ControlPedido;
    comandaMesa_.borrarTotal();
    pestanas->setTabEnabled(Vistas::PestanaCalle, true);
    pestanas->setTabEnabled(Vistas::PestanaGestionTab, true);
    m->mnuVerCalle->setEnabled(true);
    m->mnuVerGestion->setEnabled(true);
    pestanas->setCurrentIndex(Vistas::PestanaMesasAbiertas);
}

bool Facturacion::sinPlatos(qint32 pedido) {
    const QList<LineaDetalle> lineas = leerLineasPedido(bd(), pedido);
    if (!lineas.isEmpty())
        return false;
    // The list handed on is known to be empty here. The true returned below says only that the
    // order had no dishes, not whether it ended up cancelled, so callers must stop in either case.
    correcciones_.cancelarPedido(pedido, lineas,
                                 QStringLiteral("No se factura un pedido sin platos.\n"));
    return true;
}

void Facturacion::cmdImprimeMesa_Click() {
    Sesion& s = sesion_;
    // The discount asked here is for this bill only; whatever stops the
    // command, no later bill may print it.
    const auto sinDescuento = qScopeGuard([&s] { s.ponerPorcentajeDescuento(0); });
    try {
        // An order charged meanwhile (the one F8 just charged is still the
        // current one) is not chosen for a bill: its copy comes from the history.
        const std::optional<mesas::PedidoMesa> actual =
            s.mesaEnCurso().IDPedido < 0 ? std::nullopt
                                         : mesas::buscarPedido(bd(), s.mesaEnCurso().IDPedido);
        // A negative id means no order is chosen, and then nothing was looked up. This test has to
        // come before the next one, which would otherwise take "nothing chosen" for an order that
        // has vanished.
        if (s.mesaEnCurso().IDPedido < 0 || (actual && actual->cobrado)) {
            dialogos().mensaje(QStringLiteral("Seleccione un pedido."), Icono::Critico,
                               Botones::Aceptar, kTituloAplicacion);
            return;
        }
        // The session still names an order but the database no longer has it, so it is treated as
        // cancelled from another till.
        if (!actual) {
            comandaMesa_.canceladaEnOtraCaja(s.mesaEnCurso().IDPedido);
            return;
        }
        if (sinPlatos(actual->idPedido))
            return;
        if (!emisorEnRegla())
            return;
        // Cleared before the question, so that with the discount option off a value left from
        // earlier work is not printed.
        s.ponerPorcentajeDescuento(0);
        if (vistas_.opDescuento->isChecked()) {
            const std::optional<double> r =
                pedirNumero(ModoDactil(), QStringLiteral("¿Descuento?"), QStringLiteral("0"),
                            QStringLiteral("¿Descuento?"), kTituloAplicacion, QStringLiteral("0"));
            if (!r)
                return; // given up: nothing billed
            const double valor = *r;
            // A negative value such as -5 leaves through the exception, reported at the end of the
            // method; one that descuentoValido turns down ends in a message. Either way nothing
            // has been printed yet.
            if (valor < 0)
                throw ErrorPlatora(err::Desbordamiento,
                                   QStringLiteral("El descuento no puede ser negativo."));
            // A bill never asks for less than nothing.
            const std::optional<quint8> d = cobro::descuentoValido(valor);
            if (!d) {
                dialogos().mensaje(QStringLiteral("No puede descontar más del 100%"),
                                   Icono::Critico, Botones::Aceptar, kTituloAplicacion);
                return;
            }
            s.ponerPorcentajeDescuento(*d);
        }
        // The order chosen is the one billed, also when its entry is finished first.
        const RegistroCobro elegido = s.mesaEnCurso();
        // Finishing the entry works on the same session, so the chosen order and the discount just
        // typed are kept in locals and put back afterwards. Without that, the bill could go out
        // for another order or without its discount.
        if (s.modo() == ModoPedido::Comanda) {
            const quint8 descuento = s.porcentajeDescuento();
            comandaMesa_.cmdFinEntrada_Click();
            s.ponerMesaEnCurso(elegido.NumMesa, elegido.IDPedido);
            s.ponerPorcentajeDescuento(descuento);
            Rejilla& ocupadas = *vistas_.mesas->grdPedidosMesas;
            // Column 3 of the open tables list holds the order number; volverALaLista relies on
            // the same column.
            ocupadas.seleccionarFila(ocupadas.filaConNumero(3, elegido.IDPedido));
        }
        // Looked up a second time because the discount question and the end of the entry came in
        // between, and the order may have gone meanwhile. Throwing here stops before anything is
        // printed.
        if (!mesas::buscarPedido(bd(), elegido.IDPedido))
            throw ErrorPlatora(err::SinRegistroActual,
                               QStringLiteral("No existe el pedido %1.").arg(elegido.IDPedido));
        // Taken before printing, because imprimirFactura changes the session's discount. With 10
        // typed and legal tickets on, the session is back at 0 after the print, yet 10 is what
        // gets remembered for this order and what FrmCaja later finds.
        const quint8 descuento = s.porcentajeDescuento();
        imprimirFactura(elegido.IDPedido);
        // Marking comes after the print, so an exception while printing skips it, along with the
        // announcements. With legal tickets on, the ticket has already billed the order by then.
        cobro::facturar(bd(), elegido.IDPedido);
        s.ponerDescuentoFacturado(elegido.IDPedido, descuento);
        s.anunciarFacturado(elegido.IDPedido);
        modoLista();
        s.ponerPorcentajeDescuento(0);
        // A negative order is what the commands here read as "none chosen". The local copy still
        // knows which order was billed, and the list cursor needs it below.
        s.ponerPedido(-1);
        s.anunciarPedidosCambiados();
        s.ponerMesaSeleccionada(false);
        // The bill is usually charged next: the list takes the keys, its
        // cursor on the table just billed, so Space and F8 charge it.
        volverALaLista(elegido.IDPedido);
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::FacturarMesa);
    }
}

void Facturacion::volverALaLista(qint32 pedido) {
    Rejilla& ocupadas = *vistas_.mesas->grdPedidosMesas;
    // The cursor moves without choosing the row, so the session still has no table selected until
    // the operator picks one.
    ocupadas.ponerCursorSinElegir(ocupadas.filaConNumero(3, pedido));
    if (ocupadas.isVisible() && ocupadas.isEnabled())
        ocupadas.setFocus();
}

// Works on the order number in the management tab's box, not on the session's order. The box is
// read again at the click, so the order is checked afresh even though the button was enabled by an
// earlier search.
void Facturacion::cmdFacturar_Click() {
    try {
        PestanaGestion* gestion = vistas_.gestion;
        const qint32 pedido = redondeaLargo(leerNumero(gestion->txtNumPedido->text()));
        if (!mesas::buscarPedido(bd(), pedido))
            throw ErrorPlatora(err::SinRegistroActual,
                               QStringLiteral("No existe el pedido %1.").arg(pedido));
        if (sinPlatos(pedido)) {
            // The button stays off until a search offers an order again.
            gestion->cmdFacturar->setEnabled(false);
            return;
        }
        if (!emisorEnRegla())
            return;
        // A bill printed again asks for what the order's last bill asked.
        Sesion& s = sesion_;
        // An order last billed at 10 % is printed at 10 % again, without asking. It must be set
        // before the print and cleared after it, as the session value would otherwise reach the
        // next bill.
        s.ponerPorcentajeDescuento(s.descuentoFacturado(pedido));
        imprimirFactura(pedido);
        s.ponerPorcentajeDescuento(0);
        cobro::facturar(bd(), pedido);
        s.anunciarFacturado(pedido);
        s.anunciarPedidosCambiados();
        gestion->cmdFacturar->setEnabled(false);
        modoLista();
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::Facturar);
    }
}

void Facturacion::cmdCobrar_Click() {
    Sesion& s = sesion_;
    PestanaComanda* c = vistas_.comanda;
    // Charged from a comanda still open, the entry is finished after the
    // charge as "&Fin Entrada" would; not charged, the comanda stays open.
    const bool enComanda = s.modo() == ModoPedido::Comanda;
    // Declared outside the try because the closing steps after the catch depend on it.
    bool cobrado = false;
    try {
        if (s.mesaEnCurso().IDPedido < 0) {
            dialogos().mensaje(QStringLiteral("Seleccione un pedido."), Icono::Critico,
                               Botones::Aceptar, kTituloAplicacion);
            return;
        }
        const std::optional<mesas::PedidoMesa> pedido =
            mesas::buscarPedido(bd(), s.mesaEnCurso().IDPedido);
        // The order was chosen but is no longer in the database; no cash window is opened for it.
        if (!pedido) {
            comandaMesa_.canceladaEnOtraCaja(s.mesaEnCurso().IDPedido);
            return;
        }
        if (pedido->cobrado) {
            // A second charge would book the money twice.
            dialogos().mensaje(
                QStringLiteral("El pedido %1 ya está cobrado.").arg(pedido->idPedido),
                Icono::Critico, Botones::Aceptar, kTituloAplicacion);
        } else if (!pedido->entregado) {
            // The entregado flag decides here whether the order counts as billed. Unlike the
            // already charged case above, which runs on to the closing steps, this one returns and
            // leaves the screen as it is.
            dialogos().mensaje(QStringLiteral("Facture la mesa ¡PRIMERO!"), Icono::Informacion,
                               Botones::Aceptar, kTituloAplicacion);
            return;
        } else {
            // The dialog books the charge in the database itself; Accepted means that it was
            // booked. It lives on the stack, so its amount can still be read after it closes.
            FrmCaja caja(bd(), s, pedido->idPedido, &anfitrion_.ventana());
            cobrado = anfitrion_.abrirModal(caja) == QDialog::Accepted;
            if (cobrado) {
                // RegistraCobro writes the session's current table, so table, diners and total are
                // set first. The total is the amount charged after discount and tax, not the
                // order's own total.
                s.ponerMesa(pedido->numMesa);
                s.ponerComensales(pedido->comensales);
                s.ponerTotal(caja.importe().enDoble());
                RegistraCobro();
                // FrmCaja leaves the discount it charged in the session, and this bill prints with
                // it. That is why the discount is cleared only after the try block.
                if (ajustes::leerNumero(claves::ImprimirAlCobrar) == 1)
                    imprimirFactura(pedido->idPedido, registros::Reimpresion::Siempre);
                sesion_.anunciarPedidosCambiados();
                // The charge freed its table.
                s.anunciarMesasCambiadas();
            }
        }
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::CobrarPedido);
    }
    // The discount given in the dialog belongs to this charge only; left
    // behind it would be printed on the next telephone order or "&Facturar".
    s.ponerPorcentajeDescuento(0);
    // Reached after an error too. If the error came once the charge was booked, for instance from
    // the printer, cobrado is already true and the entry is finished as for any other charge.
    if (enComanda && !cobrado) {
        c->txtIDPlato->setFocus();
        return;
    }
    if (enComanda)
        comandaMesa_.cmdFinEntrada_Click();
    vistas_.ControlPedido->setCurrentIndex(Vistas::PestanaMesasAbiertas);
    s.ponerMesaSeleccionada(false);
    // No order is named, so the cursor does not stay on the one just dealt with.
    volverALaLista(-1);
}

// Has its own catch because the charge is already booked: a log that cannot be written is
// reported, but the caller still goes on. The file is written first, so a failure there adds no
// row to the list.
void Facturacion::RegistraCobro() {
    try {
        PunteroOcupado reloj;
        const RegistroCobro& r = sesion_.mesaEnCurso();
        RegistroCobros(globales_.RutaCobros).anotar(r);
        vistas_.mesas->grdMesasCobradas->agregarFila(filaCobro(r));
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::RegistraCobro);
    }
}

void Facturacion::LeerCobros() {
    try {
        PunteroOcupado reloj;
        Rejilla& r = *vistas_.mesas->grdMesasCobradas;
        const std::vector<RegistroCobro> cobros = RegistroCobros(globales_.RutaCobros).leer();
        // Row 0 is the header, hence the extra row: three records make four rows, and records 0 to
        // 2 go to rows 1 to 3.
        r.ponerFilas(static_cast<int>(cobros.size()) + 1);
        for (size_t i = 0; i < cobros.size(); ++i) {
            const QStringList fila = filaCobro(cobros[i]);
            for (int c = 0; c < fila.size(); ++c)
                r.ponerTexto(static_cast<int>(i) + 1, c, fila[c]);
        }
        // The last charge in the log also gives the session its diners and total. An empty log
        // leaves the session untouched.
        if (!cobros.empty()) {
            Sesion& s = sesion_;
            s.ponerComensales(cobros.back().Comensales);
            s.ponerTotal(cobros.back().Total);
        }
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::LeerCobros);
    }
}

void Facturacion::grdMesasCobradas_Click(int fila) {
    try {
        PestanaComanda* c = vistas_.comanda;
        // Done before the row is checked, so a click on the header changes the cancel button as
        // well.
        vistas_.teclas->ponerCancelar(c->cmdFinEntrada);
        const Rejilla& r = *vistas_.mesas->grdMesasCobradas;
        if (fila < 1 || fila >= r.filas())
            return;
        Sesion& s = sesion_;
        s.ponerTipoPedido(TipoPedido::Mesa);
        vistas_.ControlPedido->setCurrentIndex(Vistas::PestanaComandaTab);
        // mostrarLineas takes no argument, so the order and the table have to be in the session
        // before it is called. Both are read back from the texts that filaCobro wrote.
        s.ponerPedido(redondeaLargo(leerNumero(r.texto(fila, 2))));
        c->txtPedidoVer->setText(r.texto(fila, 2));
        s.ponerMesa(redondeaLargo(leerNumero(r.texto(fila, 1))));
        c->txtMesaVer->setText(r.texto(fila, 1));
        comandaMesa_.mostrarLineas();
        c->txtIDPlato->setFocus();
        // A charged comanda is only looked at.
        c->cmdBuscarPlato->setEnabled(false);
        c->cmdAgregar->setEnabled(false);
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::MesasCobradas_Click);
    }
}

} // namespace platora
