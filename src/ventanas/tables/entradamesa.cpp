/*
 * Leads the user from choosing a table to having its comanda on screen. A new order goes from
 * EntrarMesa or cmdEntrarMesa_Click through IntroducirPedido, which creates it in the database; an
 * existing one is picked from the grid of open orders or by table number. The routes meet in the
 * session's current table, order and diners, where -1 stands for no table or no order. Opening a
 * table and the grid clicks do nothing while a comanda is being entered. Cancelled prompts travel
 * as err::Cancelado exceptions.
 */
#include "ventanas/tables/entradamesa.h"

#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/avisos.h"
#include "nucleo/comun/dialogos.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/fechas.h"
#include "nucleo/comun/rutinas.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/sesion/sesion.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/fuentesdatos.h"
#include "nucleo/tables/almacenmesas.h"
#include "ventanas/cash/caja.h"
#include "ventanas/orders/comandamesa.h"
#include "ventanas/orders/pestanacomanda.h"
#include "ventanas/tables/mapamesas.h"
#include "ventanas/tables/pestanamesas.h"
#include "ventanas/ui/contextoarea.h"
#include "ventanas/ui/controles.h"
#include "ventanas/ui/menuprincipal.h"
#include "ventanas/ui/pestanagestion.h"
#include "ventanas/ui/teclaspordefecto.h"
#include "ventanas/ui/vistas.h"

#include <QMouseEvent>

namespace platora {

EntradaMesa::EntradaMesa(const ContextoArea& contexto, ComandaMesa& comandaMesa, Caja& caja)
    : vistas_(contexto.vistas), sesion_(contexto.sesion), fuentes_(contexto.fuentes),
      comandaMesa_(comandaMesa), caja_(caja) {
    PestanaGestion* g = vistas_.gestion;
    PestanaMesas* m = vistas_.mesas;
    MenuPrincipal* menu = vistas_.menu;
    for (QPushButton* boton : {g->cmdEntrarMesa, m->cmdEntrarMesaR})
        alPulsar(boton, this, [this] { cmdEntrarMesa_Click(); });
    alElegir(menu->mnuNuevaMesa, this, [this] {
        // Not while an order is being taken: it would leave that one half done.
        if (vistas_.gestion->cmdEntrarMesa->isEnabled())
            cmdEntrarMesa_Click();
    });
    alPulsar(g->cmdPedidoMesa, this, [this] { cmdPedidoMesa_Click(); });
    // The menu entry follows the state of the management tab, so it does nothing while that tab is
    // disabled.
    alElegir(menu->mnuComandaMesa, this, [this] {
        if (vistas_.ControlPedido->isTabEnabled(Vistas::PestanaGestionTab))
            cmdPedidoMesa_Click();
    });
    connect(m->grdPedidosMesas, &Rejilla::filaPulsada, this,
            [this](int fila) { grdPedidosMesas_Click(fila); });
    connect(m->grdPedidosMesas, &Rejilla::filaDobleClic, this,
            [this](int fila) { grdPedidosMesas_DblClick(fila); });
    // Both are watched because mouse events arrive at the grid's viewport and focus events at the
    // grid itself.
    m->grdPedidosMesas->viewport()->installEventFilter(this);
    m->grdPedidosMesas->installEventFilter(this);
}

BaseDatos& EntradaMesa::bd() {
    return fuentes_.baseDatos();
}

// Turns cancelling into an exception, so callers get a plain whole number and a sequence of
// prompts can be abandoned at any step.
qint32 EntradaMesa::preguntarNumero(const QString& preguntaTeclado, const QString& inicialTeclado,
                                    const QString& preguntaEntrada, const QString& inicialEntrada) {
    const std::optional<double> respuesta =
        pedirNumero(ModoDactil(), preguntaTeclado, inicialTeclado, preguntaEntrada,
                    kTituloAplicacion, inicialEntrada);
    if (!respuesta)
        throw ErrorPlatora(err::Cancelado);
    return redondeaLargo(*respuesta);
}

// The session's table must be set first, since its seats are looked up from there. With 4 seats
// and 6 diners the user is asked: Yes returns 6, No asks for the number again. Cancelling the
// prompt throws to the caller.
quint8 EntradaMesa::preguntarComensales(const QString& preguntaEntrada) {
    const std::optional<mesas::Mesa> mesa = mesas::buscarMesa(bd(), sesion_.mesaEnCurso().NumMesa);
    for (;;) {
        const qint32 respuesta =
            preguntarNumero(QStringLiteral("¿Cuántos comensales son?"), QStringLiteral("0"),
                            preguntaEntrada, QStringLiteral("1"));
        const quint8 comensales = redondeaByte(respuesta);
        sesion_.ponerComensales(comensales);
        // A table on no record is opened without a capacity check.
        if (!mesa || mesa->asientos >= comensales)
            return comensales;
        if (dialogos().mensaje(
                QStringLiteral("Los comensales no caben en la mesa. ¿Desea continuar?"),
                Icono::Pregunta, Botones::SiNo, kTituloAplicacion) == Respuesta::Si)
            return comensales;
    }
}

bool EntradaMesa::comandaEnCurso() const {
    return comandaMesa_.enModoComanda();
}

// Enters the table already held by the session, asking for the diners first. The last call stands
// outside the try because cmdEntrarMesa_Click reports its own errors under its own routine.
void EntradaMesa::EntrarMesa() {
    if (comandaEnCurso())
        return;
    try {
        Sesion& s = sesion_;
        preguntarComensales(QStringLiteral("¿Cuántos comensales son?"));
        // Without this mark cmdEntrarMesa_Click would forget the table just chosen.
        s.ponerMesaSeleccionada(true);
        PestanaComanda* c = vistas_.comanda;
        vistas_.teclas->ponerCancelar(c->cmdFinEntrada);
        c->txtMesaVer->setText(QString::number(s.mesaEnCurso().NumMesa));
        // Page 0 goes with graphic mode and page 1 with the other.
        vistas_.mesas->ControlMesas->setCurrentIndex(ModoGrafico() ? 0 : 1);
    } catch (const ErrorPlatora& e) {
        // Diners not given: the free table stays free, quietly.
        if (e.numero() != err::Cancelado)
            AvisoError(e, rutina::MesasLibres_Click);
        return;
    }
    cmdEntrarMesa_Click();
}

void EntradaMesa::cmdEntrarMesa_Click() {
    if (comandaEnCurso())
        return;
    try {
        // Checked before anything changes, so a refusal leaves the session and the window as they
        // were.
        if (!caja_.CompruebaApertura())
            return;
        Sesion& s = sesion_;
        // Without a chosen table the earlier one is dropped; IntroducirPedido asks for a number
        // when it finds the table at -1.
        if (!s.mesaSeleccionada()) {
            s.olvidarMesa();
            s.ponerMesaSeleccionada(true);
        }
        comandaMesa_.entrarModoComanda();
        // No table opened: the window goes back as "&Fin Entrada" leaves it,
        // never keeping the comanda tab of another order.
        if (!IntroducirPedido()) {
            comandaMesa_.cmdFinEntrada_Click();
            return;
        }
        // Only now is there an order number to give the comanda, and the lines shown below belong
        // to it.
        comandaMesa_.ponerComanda(s.mesaEnCurso().IDPedido);
        // However the table was chosen (keyboard, list or map), the lists
        // and the map show it open.
        s.anunciarMesasCambiadas();
        PestanaComanda* c = vistas_.comanda;
        c->txtPedidoVer->setText(QString::number(s.mesaEnCurso().IDPedido));
        c->txtMesaVer->setText(QString::number(s.mesaEnCurso().NumMesa));
        comandaMesa_.mostrarLineas();
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::EntrarMesa);
    }
}

// Makes sure the session has an order, and returns false if the user cancels or an error is
// reported. An order already present is kept, so a second one is not created for it. With table 5
// and no order, the comanda is opened without asking for a table; with table -1, the table and the
// diners are asked for first.
bool EntradaMesa::IntroducirPedido() {
    Sesion& s = sesion_;
    if (s.mesaEnCurso().IDPedido >= 0)
        return true;
    try {
        bool preguntada = s.mesaEnCurso().NumMesa == -1;
        for (;;) {
            if (preguntada) {
                // Starting at -1 forces at least one prompt. Table 0 is accepted without looking
                // at the occupied list.
                qint32 mesa = -1;
                // A negative table, or one with an open comanda, is asked again.
                while (mesa < 0 || (mesa != 0 && vistas_.mesas->mesaEnOcupadas(mesa)))
                    mesa = preguntarNumero(QStringLiteral("¿Mesa?"), QStringLiteral("-1"),
                                           QStringLiteral("¿Mesa?"), QStringLiteral("1"));
                // Set before asking for the diners, because preguntarComensales checks the seats
                // of the session's table.
                s.ponerMesa(mesa);
                preguntarComensales(QStringLiteral("¿Comensales?"));
            }
            // An empty result means the table already has an open comanda; failures arrive as
            // exceptions instead.
            const std::optional<qint32> pedido = mesas::abrirComanda(
                bd(), s.mesaEnCurso().NumMesa, s.mesaEnCurso().Comensales, fechas::ahora());
            if (pedido) {
                s.ponerPedido(*pedido);
                return true;
            }
            // Another till opened this table since the lists were drawn.
            dialogos().mensaje(QStringLiteral("La mesa %1 ya tiene una comanda abierta en otra "
                                              "caja. Elija otra mesa.")
                                   .arg(s.mesaEnCurso().NumMesa),
                               Icono::Exclamacion, Botones::Aceptar, kTituloAplicacion);
            sesion_.anunciarPedidosCambiados();
            // The session still holds the refused table, so without this the loop would try the
            // same one again without asking.
            preguntada = true;
        }
    } catch (const ErrorPlatora& e) {
        // A cancelled prompt ends quietly.
        if (e.numero() != err::Cancelado)
            AvisoError(e, rutina::IntroducirPedido);
        return false;
    }
}

// Finds an open order by its table number and shows its lines without entering comanda mode.
// Errors from the prompt, the lookup and the lines are swallowed here, and the checks in between
// decide whether to go on.
void EntradaMesa::cmdPedidoMesa_Click() {
    Sesion& s = sesion_;
    PestanaComanda* c = vistas_.comanda;
    PestanaGestion* gestion = vistas_.gestion;
    // Each step goes on after a failing one.
    comandaMesa_.ponerComanda(-1);
    vistas_.gestion->BorrarCamposBusqueda();
    try {
        // If the prompt is cancelled, ponerMesa is not reached and the steps below work with the
        // table the session already had.
        s.ponerMesa(preguntarNumero(QStringLiteral("¿Número Mesa?"), QString(),
                                    QStringLiteral("¿Número Mesa?"), QStringLiteral("0")));
    } catch (const ErrorPlatora&) {
    }
    vistas_.ControlPedido->setCurrentIndex(Vistas::PestanaComandaTab);
    s.ponerTipoPedido(TipoPedido::Mesa);
    comandaMesa_.borrarTotal();
    ponerHabilitado(c->cmdBuscarPlato, true);
    vistas_.teclas->ponerDefecto(c->cmdBuscarPlato);
    const qint32 mesa = s.mesaEnCurso().NumMesa;
    // Zero, the starting value of the input prompt, is taken as table not known.
    if (mesa == 0) {
        dialogos().mensaje(QStringLiteral("Debe conocer el número de mesa.\nGracias."),
                           Icono::Informacion, Botones::Aceptar, kTituloAplicacion);
        vistas_.ControlPedido->setCurrentIndex(Vistas::PestanaMesasAbiertas);
        return;
    }
    const Rejilla& r = *vistas_.mesas->grdPedidosMesas;
    // In this grid column 0 holds the diners, column 2 the table and column 3 the order. If the
    // table is not listed, the session's order number stays as it was, which is why the order
    // found is checked against the table below.
    if (const int f = r.filaConNumero(2, mesa); f > 0)
        s.ponerPedido(redondeaLargo(leerNumero(r.texto(f, 3))));
    std::optional<mesas::PedidoMesa> pedido;
    try {
        pedido = mesas::buscarPedido(bd(), s.mesaEnCurso().IDPedido);
    } catch (const ErrorPlatora&) {
    }
    // A failed lookup and an order that does not exist both leave pedido empty and end here.
    if (!pedido) {
        dialogos().mensaje(QStringLiteral("No se ha encontrado el Número de Pedido ") +
                               QString::number(s.mesaEnCurso().IDPedido) + u'.',
                           Icono::Informacion, Botones::Aceptar, kTituloAplicacion);
        gestion->cmdNuevo->setFocus();
        return;
    }
    // Stops an order of another table from being shown: asking for table 7 while the order found
    // belongs to table 4 ends with this message.
    if (pedido->numMesa != mesa) {
        dialogos().mensaje(QStringLiteral("Error en la selección del Número de Mesa. \n"
                                          "Debe conocer el número de mesa.\nGracias."),
                           Icono::Informacion, Botones::Aceptar, kTituloAplicacion);
        return;
    }
    // The comanda was set to -1 at the start, so the early returns above leave none chosen.
    comandaMesa_.ponerComanda(pedido->idPedido);
    gestion->txtNumMesa->setText(QString::number(mesa));
    c->txtMesaVer->setText(QString::number(mesa));
    gestion->txtNumPedido->setText(QString::number(pedido->idPedido));
    c->txtPedidoVer->setText(QString::number(pedido->idPedido));
    try {
        comandaMesa_.mostrarLineas();
    } catch (const ErrorPlatora&) {
    }
    ponerHabilitado(gestion->cmdFacturar, true);
    c->txtIDPlato->setFocus();
}

// Selects the order of a row without opening it, so that commands such as moving it to another
// table know which one is meant. Rows count from 1 and filas() includes the headings: with 4 rows,
// 1 to 3 are orders.
void EntradaMesa::grdPedidosMesas_Click(int fila) {
    if (comandaEnCurso())
        return;
    try {
        const Rejilla& r = *vistas_.mesas->grdPedidosMesas;
        if (fila < 1 || fila >= r.filas())
            return;
        Sesion& s = sesion_;
        PestanaComanda* c = vistas_.comanda;
        s.ponerTipoPedido(TipoPedido::Mesa);
        s.ponerPedido(redondeaLargo(leerNumero(r.texto(fila, 3))));
        c->txtPedidoVer->setText(r.texto(fila, 3));
        s.ponerMesa(redondeaLargo(leerNumero(r.texto(fila, 2))));
        c->txtMesaVer->setText(r.texto(fila, 2));
        s.ponerComensales(redondeaByte(leerNumero(r.texto(fila, 0))));
        comandaMesa_.borrarTotal();
        // Marked last, so an error while reading the cells does not flag a half-read table as
        // selected.
        s.ponerMesaSeleccionada(true);
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::MesasOcupadas_Click);
    }
}

// Reopens the order of a row for entry. It goes on from the stored order, so neither the diners
// prompt nor IntroducirPedido is involved.
void EntradaMesa::grdPedidosMesas_DblClick(int fila) {
    if (comandaEnCurso())
        return;
    try {
        PestanaComanda* c = vistas_.comanda;
        vistas_.teclas->ponerCancelar(c->cmdFinEntrada);
        const Rejilla& r = *vistas_.mesas->grdPedidosMesas;
        if (fila < 1 || fila >= r.filas())
            return;
        Sesion& s = sesion_;
        // Order and table are read before comanda mode is entered, so an error in reading them
        // does not leave the window in that mode.
        const qint32 pedido = redondeaLargo(leerNumero(r.texto(fila, 3)));
        const qint32 mesa = redondeaLargo(leerNumero(r.texto(fila, 2)));
        // Reopening enters the comanda as opening does, so its lines can be
        // added to and the entry finished.
        comandaMesa_.entrarModoComanda();
        // Offered again by the lines shown, unless the order is billed.
        s.ponerComandaCancelable(false);
        comandaMesa_.ponerComanda(pedido);
        // Table and order are set together, as a pair from the same row.
        s.ponerMesaEnCurso(mesa, pedido);
        s.ponerComensales(redondeaByte(leerNumero(r.texto(fila, 0))));
        s.ponerMesaSeleccionada(true);
        c->txtPedidoVer->setText(QString::number(pedido));
        c->txtMesaVer->setText(QString::number(mesa));
        comandaMesa_.mostrarLineas();
        c->txtIDPlato->setFocus();
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::MesasOcupadas_DblClick);
    }
}

// Paints the current row, if there is one. Column 0 keeps its colour.
void EntradaMesa::colorearFila(const QColor& color) {
    Rejilla& r = *vistas_.mesas->grdPedidosMesas;
    const int fila = r.filaActual();
    if (fila < 1 || fila >= r.filas())
        return;
    for (int c = 1; c < r.columnas(); ++c) {
        // item() counts rows from 0 without the headings, so grid row 3 is item row 2. It returns
        // null for a cell that was never filled.
        if (QTableWidgetItem* celda = r.item(fila - 1, c))
            celda->setBackground(color);
    }
}

// Colours the current row on press, changes it on release and restores the base colour when the
// grid loses the focus. Errors are caught here because Qt does not support exceptions passing
// through its event handling.
bool EntradaMesa::eventFilter(QObject* objeto, QEvent* evento) {
    Rejilla* r = vistas_.mesas->grdPedidosMesas;
    try {
        if (objeto == r->viewport() && evento->type() == QEvent::MouseButtonPress) {
            // The row under the pointer becomes current first, as a press does.
            const auto* raton = static_cast<QMouseEvent*>(evento);
            // The event comes from the viewport, so its position is already in the coordinates
            // indexAt expects. A press on the empty area gives an invalid index and leaves the
            // current row unchanged.
            const QModelIndex indice = r->indexAt(raton->position().toPoint());
            if (indice.isValid())
                r->setCurrentCell(indice.row(), indice.column());
            colorearFila(QColor(255, 128, 0));
        } else if (objeto == r->viewport() && evento->type() == QEvent::MouseButtonRelease) {
            colorearFila(QColor(224, 224, 224));
        } else if (objeto == r && evento->type() == QEvent::FocusOut) {
            colorearFila(r->palette().color(QPalette::Base));
        }
    } catch (const ErrorPlatora& e) {
        AvisoError(e, evento->type() == QEvent::MouseButtonPress ? rutina::MesasOcupadas_MouseDown
                                                                 : rutina::MesasOcupadas_MouseUp);
    }
    // False lets the grid handle the event as usual, so selection and the click signals still
    // work.
    return false;
}

} // namespace platora
