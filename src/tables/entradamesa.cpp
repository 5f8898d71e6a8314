/*
 * Takes a table from being chosen to having its comanda on screen, whether the order is new or
 * already open. The table, order and diners in hand live in the session, and the prompts, grid
 * clicks and opening steps pass them to one another through it. A new entry runs through
 * cmdEntrarMesa_Click into IntroducirPedido, which leaves an order number in the session before
 * the comanda is given it and shows its lines. A cancelled prompt travels as the error
 * err::Cancelado, and each handler decides whether to stay quiet or go on.
 */
#include "tables/entradamesa.h"

#include "app/menuprincipal.h"
#include "app/pestanagestion.h"
#include "app/ventanaprincipal.h"
#include "cash/caja.h"
#include "comun/ajustes.h"
#include "comun/avisos.h"
#include "comun/dialogos.h"
#include "comun/errores.h"
#include "comun/fechas.h"
#include "comun/rutinas.h"
#include "comun/textonumero.h"
#include "orders/comandamesa.h"
#include "orders/pedidosencurso.h"
#include "orders/pestanacomanda.h"
#include "store/basedatos.h"
#include "tables/almacenmesas.h"
#include "tables/pestanamesas.h"
#include "ui/controles.h"
#include "ui/teclaspordefecto.h"

#include <QMouseEvent>

namespace platora {

EntradaMesa::EntradaMesa(VentanaPrincipal& ventana) : ventana_(ventana) {
    PestanaGestion* g = ventana_.pestanaGestion();
    PestanaMesas* m = ventana_.pestanaMesas();
    MenuPrincipal* menu = ventana_.menu();
    for (QPushButton* boton : {g->cmdEntrarMesa, m->cmdEntrarMesaR})
        alPulsar(boton, this, [this] { cmdEntrarMesa_Click(); });
    alElegir(menu->mnuNuevaMesa, this, [this] {
        // Not while an order is being taken: it would leave that one half done.
        if (ventana_.pestanaGestion()->cmdEntrarMesa->isEnabled())
            cmdEntrarMesa_Click();
    });
    alPulsar(g->cmdPedidoMesa, this, [this] { cmdPedidoMesa_Click(); });
    alElegir(menu->mnuComandaMesa, this, [this] {
        // The menu entry works only while the management tab is enabled, so it cannot start this
        // from a state in which that tab is closed to the user.
        if (ventana_.ControlPedido()->isTabEnabled(VentanaPrincipal::PestanaGestionTab))
            cmdPedidoMesa_Click();
    });
    connect(m->grdPedidosMesas, &Rejilla::filaPulsada, this,
            [this](int fila) { grdPedidosMesas_Click(fila); });
    connect(m->grdPedidosMesas, &Rejilla::filaDobleClic, this,
            [this](int fila) { grdPedidosMesas_DblClick(fila); });
    // Qt delivers an item view's mouse events to its viewport but its focus events to the view
    // itself, so eventFilter has to be installed on both.
    m->grdPedidosMesas->viewport()->installEventFilter(this);
    m->grdPedidosMesas->installEventFilter(this);
}

BaseDatos& EntradaMesa::bd() {
    return ventana_.baseDatos();
}

// Turns a cancelled prompt into the error err::Cancelado, so the number returned is always an
// answer and callers need no special value for "none". The two pairs of texts are the question and
// initial value for each form of the prompt.
qint32 EntradaMesa::preguntarNumero(const QString& preguntaTeclado, const QString& inicialTeclado,
                                    const QString& preguntaEntrada, const QString& inicialEntrada) {
    const std::optional<double> respuesta =
        pedirNumero(ModoDactil(), preguntaTeclado, inicialTeclado, preguntaEntrada,
                    kTituloAplicacion, inicialEntrada);
    if (!respuesta)
        throw ErrorPlatora(err::Cancelado);
    return redondeaLargo(*respuesta);
}

// The session must already hold the table number, because the seats are looked up from it once,
// before the first question. With 4 seats and an answer of 6 the user is asked whether to go on:
// yes returns 6, anything else repeats the question.
quint8 EntradaMesa::preguntarComensales(const QString& preguntaEntrada) {
    const std::optional<mesas::Mesa> mesa =
        mesas::buscarMesa(bd(), ventana_.sesion().mesaEnCurso().NumMesa);
    for (;;) {
        const qint32 respuesta =
            preguntarNumero(QStringLiteral("¿Cuántos comensales son?"), QStringLiteral("0"),
                            preguntaEntrada, QStringLiteral("1"));
        const quint8 comensales = redondeaByte(respuesta);
        // Stored before the capacity check, so a count the user then declines stays in the session
        // until the next answer replaces it.
        ventana_.sesion().ponerComensales(comensales);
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
    return ventana_.comandaMesa().enModoComanda();
}

// Expects the table to be in the session already. It asks for the diners, prepares the window and
// then hands over to cmdEntrarMesa_Click, which opens the order.
void EntradaMesa::EntrarMesa() {
    if (comandaEnCurso())
        return;
    try {
        Sesion& s = ventana_.sesion();
        preguntarComensales(QStringLiteral("¿Cuántos comensales son?"));
        // This must be set before cmdEntrarMesa_Click runs, as that method forgets the session's
        // table when none is marked as selected.
        s.ponerMesaSeleccionada(true);
        PestanaComanda* c = ventana_.pestanaComanda();
        ventana_.teclas()->ponerCancelar(c->cmdFinEntrada);
        c->txtMesaVer->setText(QString::number(s.mesaEnCurso().NumMesa));
        ventana_.pestanaMesas()->ControlMesas->setCurrentIndex(VentanaPrincipal::ModoGrafico() ? 0
                                                                                               : 1);
    } catch (const ErrorPlatora& e) {
        // Diners not given: the free table stays free, quietly.
        if (e.numero() != err::Cancelado)
            AvisoError(e, rutina::MesasLibres_Click);
        return;
    }
    // Called outside the try block because it reports its own errors. The return above keeps it
    // from running when the diners were not given.
    cmdEntrarMesa_Click();
}

void EntradaMesa::cmdEntrarMesa_Click() {
    if (comandaEnCurso())
        return;
    try {
        // Checked before anything else, so a refusal leaves the session and the window as they
        // were.
        if (!ventana_.caja().CompruebaApertura())
            return;
        Sesion& s = ventana_.sesion();
        if (!s.mesaSeleccionada()) {
            s.olvidarMesa();
            s.ponerMesaSeleccionada(true);
        }
        // Comanda mode starts before the order exists, which is why the failing branch below has
        // to finish the entry again.
        ventana_.comandaMesa().entrarModoComanda();
        // No table opened: the window goes back as "&Fin Entrada" leaves it,
        // never keeping the comanda tab of another order.
        if (!IntroducirPedido()) {
            ventana_.comandaMesa().cmdFinEntrada_Click();
            return;
        }
        // The number can be read only now: for a new order, IntroducirPedido is what puts it in
        // the session.
        ventana_.comandaMesa().ponerComanda(s.mesaEnCurso().IDPedido);
        // However the table was chosen (keyboard, list or map), the lists
        // and the map show it open.
        s.anunciarMesasCambiadas();
        PestanaComanda* c = ventana_.pestanaComanda();
        c->txtPedidoVer->setText(QString::number(s.mesaEnCurso().IDPedido));
        c->txtMesaVer->setText(QString::number(s.mesaEnCurso().NumMesa));
        ventana_.comandaMesa().mostrarLineas();
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::EntrarMesa);
    }
}

// On true the session holds a valid order number. An order already there is kept and nothing is
// inserted; otherwise one is created. False covers both a cancelled prompt and a reported error.
bool EntradaMesa::IntroducirPedido() {
    Sesion& s = ventana_.sesion();
    if (s.mesaEnCurso().IDPedido >= 0)
        return true;
    try {
        // A table chosen beforehand goes straight to abrirComanda on the first round, without
        // asking its number or diners again. Only -1 means that no table is known.
        bool preguntada = s.mesaEnCurso().NumMesa == -1;
        for (;;) {
            if (preguntada) {
                // Starting at -1 makes the loop ask at least once. Number 0 is accepted without
                // looking in the list of occupied tables, in line with the exemption in
                // abrirComanda.
                qint32 mesa = -1;
                // A negative table, or one with an open comanda, is asked again.
                while (mesa < 0 || (mesa != 0 && ventana_.pestanaMesas()->mesaEnOcupadas(mesa)))
                    mesa = preguntarNumero(QStringLiteral("¿Mesa?"), QStringLiteral("-1"),
                                           QStringLiteral("¿Mesa?"), QStringLiteral("1"));
                s.ponerMesa(mesa);
                preguntarComensales(QStringLiteral("¿Comensales?"));
            }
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
            ventana_.pedidosEnCurso().BuscarPedidosCursados();
            // From here on each round asks for a table and its diners, since trying the same
            // number again would be refused while that comanda stays open.
            preguntada = true;
        }
    } catch (const ErrorPlatora& e) {
        // A cancelled prompt ends quietly.
        if (e.numero() != err::Cancelado)
            AvisoError(e, rutina::IntroducirPedido);
        return false;
    }
}

// Shows the open order of a table given by number. It checks the order against the table before
// handing it to the comanda, and unlike cmdEntrarMesa_Click it creates no order and does not enter
// comanda mode.
void EntradaMesa::cmdPedidoMesa_Click() {
    Sesion& s = ventana_.sesion();
    PestanaComanda* c = ventana_.pestanaComanda();
    PestanaGestion* gestion = ventana_.pestanaGestion();
    // Each step goes on after a failing one.
    ventana_.comandaMesa().ponerComanda(-1);
    ventana_.BorrarCamposBusqueda();
    try {
        // When the prompt is cancelled ponerMesa is not reached, so the steps below work with the
        // table number the session already had.
        s.ponerMesa(preguntarNumero(QStringLiteral("¿Número Mesa?"), QString(),
                                    QStringLiteral("¿Número Mesa?"), QStringLiteral("0")));
    } catch (const ErrorPlatora&) {
    }
    ventana_.ControlPedido()->setCurrentIndex(VentanaPrincipal::PestanaComandaTab);
    s.ponerTipoPedido(TipoPedido::Mesa);
    c->lblTotalEuros->clear();
    ponerHabilitado(c->cmdBuscarPlato, true);
    ventana_.teclas()->ponerDefecto(c->cmdBuscarPlato);
    const qint32 mesa = s.mesaEnCurso().NumMesa;
    if (mesa == 0) {
        dialogos().mensaje(QStringLiteral("Debe conocer el número de mesa.\nGracias."),
                           Icono::Informacion, Botones::Aceptar, kTituloAplicacion);
        ventana_.ControlPedido()->setCurrentIndex(VentanaPrincipal::PestanaMesasAbiertas);
        return;
    }
    const Rejilla& r = *ventana_.pestanaMesas()->grdPedidosMesas;
    // Column 2 holds the table and column 3 the order. Without a matching row the session keeps
    // its earlier order number, which the checks below have to judge.
    if (const int f = r.filaConNumero(2, mesa); f > 0)
        s.ponerPedido(redondeaLargo(leerNumero(r.texto(f, 3))));
    // Stays empty both when the order does not exist and when the look-up fails, so the two cases
    // end in the same message.
    std::optional<mesas::PedidoMesa> pedido;
    try {
        pedido = mesas::buscarPedido(bd(), s.mesaEnCurso().IDPedido);
    } catch (const ErrorPlatora&) {
    }
    if (!pedido) {
        dialogos().mensaje(QStringLiteral("No se ha encontrado el Número de Pedido ") +
                               QString::number(s.mesaEnCurso().IDPedido) + u'.',
                           Icono::Informacion, Botones::Aceptar, kTituloAplicacion);
        gestion->cmdNuevo->setFocus();
        return;
    }
    // Catches an order left from another table. If table 7 has no row and the session still holds
    // an order of table 3, then 3 differs from 7 and that order is not shown.
    if (pedido->numMesa != mesa) {
        dialogos().mensaje(QStringLiteral("Error en la selección del Número de Mesa. \n"
                                          "Debe conocer el número de mesa.\nGracias."),
                           Icono::Informacion, Botones::Aceptar, kTituloAplicacion);
        return;
    }
    // Set only after both checks. Until then the comanda keeps the -1 given at the start, so an
    // early return leaves it without an order.
    ventana_.comandaMesa().ponerComanda(pedido->idPedido);
    gestion->txtNumMesa->setText(QString::number(mesa));
    c->txtMesaVer->setText(QString::number(mesa));
    gestion->txtNumPedido->setText(QString::number(pedido->idPedido));
    c->txtPedidoVer->setText(QString::number(pedido->idPedido));
    try {
        ventana_.comandaMesa().mostrarLineas();
    } catch (const ErrorPlatora&) {
    }
    ponerHabilitado(gestion->cmdFacturar, true);
    c->txtIDPlato->setFocus();
}

// Only records the chosen row in the session and shows its numbers. It does not enter comanda mode
// or load lines; a double click does that.
void EntradaMesa::grdPedidosMesas_Click(int fila) {
    if (comandaEnCurso())
        return;
    try {
        const Rejilla& r = *ventana_.pestanaMesas()->grdPedidosMesas;
        // Row 0 is not a table row, so valid rows run from 1 to filas() - 1.
        if (fila < 1 || fila >= r.filas())
            return;
        Sesion& s = ventana_.sesion();
        PestanaComanda* c = ventana_.pestanaComanda();
        s.ponerTipoPedido(TipoPedido::Mesa);
        s.ponerPedido(redondeaLargo(leerNumero(r.texto(fila, 3))));
        c->txtPedidoVer->setText(r.texto(fila, 3));
        s.ponerMesa(redondeaLargo(leerNumero(r.texto(fila, 2))));
        c->txtMesaVer->setText(r.texto(fila, 2));
        // Column 0 holds the diners, the value preguntarComensales would otherwise supply.
        s.ponerComensales(redondeaByte(leerNumero(r.texto(fila, 0))));
        c->lblTotalEuros->clear();
        s.ponerMesaSeleccionada(true);
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::MesasOcupadas_Click);
    }
}

// Opens the comanda of an existing order from its grid row. The order number comes from the row,
// so IntroducirPedido is not needed and nothing is inserted.
void EntradaMesa::grdPedidosMesas_DblClick(int fila) {
    if (comandaEnCurso())
        return;
    try {
        PestanaComanda* c = ventana_.pestanaComanda();
        ventana_.teclas()->ponerCancelar(c->cmdFinEntrada);
        const Rejilla& r = *ventana_.pestanaMesas()->grdPedidosMesas;
        if (fila < 1 || fila >= r.filas())
            return;
        Sesion& s = ventana_.sesion();
        const qint32 pedido = redondeaLargo(leerNumero(r.texto(fila, 3)));
        const qint32 mesa = redondeaLargo(leerNumero(r.texto(fila, 2)));
        // Reopening enters the comanda as opening does, so its lines can be
        // added to and the entry finished.
        ventana_.comandaMesa().entrarModoComanda();
        // Only a comanda just opened is cancelled: this one may be in the
        // kitchen already, or billed.
        c->cmdCancelarMesa->setEnabled(false);
        ventana_.comandaMesa().ponerComanda(pedido);
        // Table and order are set together, so the session does not pair the new table with the
        // previous order.
        s.ponerMesaEnCurso(mesa, pedido);
        s.ponerComensales(redondeaByte(leerNumero(r.texto(fila, 0))));
        s.ponerMesaSeleccionada(true);
        c->txtPedidoVer->setText(QString::number(pedido));
        c->txtMesaVer->setText(QString::number(mesa));
        ventana_.comandaMesa().mostrarLineas();
        c->txtIDPlato->setFocus();
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::MesasOcupadas_DblClick);
    }
}

// Paints the cells of the grid's current row and does nothing when no table row is current. Column
// 0 keeps its own background, as the loop starts at 1.
void EntradaMesa::colorearFila(const QColor& color) {
    Rejilla& r = *ventana_.pestanaMesas()->grdPedidosMesas;
    const int fila = r.filaActual();
    if (fila < 1 || fila >= r.filas())
        return;
    for (int c = 1; c < r.columnas(); ++c) {
        // filaActual counts table rows from 1 and item counts them from 0, so row 3 is painted
        // through index 2. Cells without an item are skipped.
        if (QTableWidgetItem* celda = r.item(fila - 1, c))
            celda->setBackground(color);
    }
}

// Colours the current row while the mouse button is down, again when it is released, and once more
// when the grid loses the focus.
bool EntradaMesa::eventFilter(QObject* objeto, QEvent* evento) {
    Rejilla* r = ventana_.pestanaMesas()->grdPedidosMesas;
    try {
        if (objeto == r->viewport() && evento->type() == QEvent::MouseButtonPress) {
            // The row under the pointer becomes current first, as a press does.
            const auto* raton = static_cast<QMouseEvent*>(evento);
            // The event's position is relative to the viewport, which is what indexAt expects. A
            // press below the last row gives an invalid index, and the current row then stays as
            // it was.
            const QModelIndex indice = r->indexAt(raton->position().toPoint());
            if (indice.isValid())
                r->setCurrentCell(indice.row(), indice.column());
            colorearFila(QColor(255, 128, 0));
        } else if (objeto == r->viewport() && evento->type() == QEvent::MouseButtonRelease) {
            colorearFila(QColor(224, 224, 224));
        } else if (objeto == r && evento->type() == QEvent::FocusOut) {
            // The palette's base colour returns the row to the grid's normal background.
            colorearFila(r->palette().color(QPalette::Base));
        }
    } catch (const ErrorPlatora& e) {
        AvisoError(e, evento->type() == QEvent::MouseButtonPress ? rutina::MesasOcupadas_MouseDown
                                                                 : rutina::MesasOcupadas_MouseUp);
    }
    // False lets the event go on to the grid, so its own selection and click handling still take
    // place.
    return false;
}

} // namespace platora
