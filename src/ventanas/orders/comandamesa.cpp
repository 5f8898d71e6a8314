/*
 * Takes the dishes of a table order line by line and stores each change at once. A search fills
 * the boxes and offers cmdAgregar; adding stores the line, queues it for the kitchen and rereads
 * the grid. The queue is printed when the entry ends, under the table the database then gives. Two
 * order numbers steer this: the session's current order, which the grid shows and edits, and
 * comanda_, whose kitchen lines are printed. After a refused change the order is looked up again,
 * since another till may have cancelled it.
 */
#include "ventanas/orders/comandamesa.h"

#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/avisos.h"
#include "nucleo/comun/carpeta.h"
#include "nucleo/comun/dialogos.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/globales.h"
#include "nucleo/comun/importes.h"
#include "nucleo/comun/rutinas.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/orders/almacencomanda.h"
#include "nucleo/printing/cocina.h"
#include "nucleo/sesion/sesion.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/fuentesdatos.h"
#include "nucleo/tables/almacenmesas.h"
#include "ventanas/orders/buscaplato.h"
#include "ventanas/orders/pestanacomanda.h"
#include "ventanas/orders/pestanatelefono.h"
#include "ventanas/tables/pestanamesas.h"
#include "ventanas/touch/cajadactil.h"
#include "ventanas/ui/comandos.h"
#include "ventanas/ui/contextoarea.h"
#include "ventanas/ui/controles.h"
#include "ventanas/ui/menuprincipal.h"
#include "ventanas/ui/pestanagestion.h"
#include "ventanas/ui/teclaspordefecto.h"
#include "ventanas/ui/vistas.h"

#include <QKeyEvent>

namespace platora {

namespace {
// Whether a key types a character (arrows, Tab and Esc do their own job).
bool escribe(const QKeyEvent& tecla) {
    // Shortcuts such as Ctrl+C are not typing, so they skip the checks on digits.
    if (tecla.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString texto = tecla.text();
    // Enter and Backspace count as typing although they print nothing; Tab and Esc carry a control
    // character, which isPrint() refuses.
    return esIntro(tecla) || tecla.key() == Qt::Key_Backspace ||
           (!texto.isEmpty() && texto.front().isPrint());
}

// Counted from 0, in the order of the headings set in RedefineTablaPedido. Rows differ: the grid's
// own methods count the heading as row 0, so the first line is row 1 there and row 0 for
// QTableWidget.
constexpr int kColumnaCantidad = 2;
} // namespace

// The signals are connected before the grid is laid out, so the layout has to run under llenando_
// or its cell changes would be taken for edits.
ComandaMesa::ComandaMesa(const ContextoArea& contexto)
    : vistas_(contexto.vistas), sesion_(contexto.sesion), fuentes_(contexto.fuentes),
      globales_(contexto.globales), buscador_(contexto) {
    conectar();
    RedefineTablaPedido();
}

bool ComandaMesa::enModoComanda() const {
    return sesion_.modo() == ModoPedido::Comanda;
}

BaseDatos& ComandaMesa::bd() {
    return fuentes_.baseDatos();
}

void ComandaMesa::conectar() {
    PestanaComanda* c = vistas_.comanda;
    alPulsar(c->cmdBuscarPlato, this, [this] { cmdBuscarPlato_Click(); });
    alPulsar(c->cmdAgregar, this, [this] { cmdAgregar_Click(); });
    alElegir(vistas_.comandos->accion(Comando::FinEntrada), this,
             [this] { cmdFinEntrada_Click(); });
    connect(c->grdPedido, &Rejilla::filaDobleClic, this,
            [this](int fila) { grdPedido_DblClick(fila); });
    // cellChanged also fires when the program writes a cell. llenando_ tells the two apart;
    // without it, filling the grid would store every quantity again.
    connect(c->grdPedido, &QTableWidget::cellChanged, this, [this](int fila, int columna) {
        if (!llenando_)
            grdPedido_AfterColEdit(fila + 1, columna);
    });
    // Typing over a quantity edits it; a double click deletes the line.
    c->grdPedido->setEditTriggers(QAbstractItemView::AnyKeyPressed |
                                  QAbstractItemView::EditKeyPressed);
    c->grdPedido->setTabKeyNavigation(true);
    for (QLineEdit* caja : {c->txtIDPlato, c->txtCantidad, c->txtPrecio})
        caja->installEventFilter(this);
    c->txtCantidad->setMaxLength(5);
    c->txtPrecio->setMaxLength(10);
    registrarCajaDactil(c->txtIDPlato, Teclado::Numerico, QStringLiteral("¿Núm Plato?"));
    registrarCajaDactil(c->txtCantidad, Teclado::Numerico, QStringLiteral("¿Cantidad?"));
    registrarCajaDactil(c->txtPrecio, Teclado::Numerico, QStringLiteral("¿Precio?"));
    // Not offered until a table order is open and a dish was searched.
    c->cmdBuscarPlato->setEnabled(false);
    c->cmdAgregar->setEnabled(false);
}

void ComandaMesa::RedefineTablaPedido() {
    Rejilla* r = vistas_.comanda->grdPedido;
    // Set around every rewrite of the grid, and cleared at the end of it.
    llenando_ = true;
    r->ponerFilas(1);
    r->ponerCabeceras({QStringLiteral("IDPlato"), QStringLiteral("Nombre"),
                       QStringLiteral("Cantidad"), QStringLiteral("Precio"),
                       QStringLiteral("SubTotal"), QStringLiteral("IDPedido"),
                       QStringLiteral("IDDetalle")});
    llenando_ = false;
}

// ------------------------------------------------------------- the lines

void ComandaMesa::mostrarLineas() {
    // Reads the lines before touching the grid or the members. If the read throws, the grid, the
    // remembered lines and llenando_ stay as they were.
    PestanaComanda* c = vistas_.comanda;
    Rejilla* r = c->grdPedido;
    const qint32 pedido = sesion_.mesaEnCurso().IDPedido;
    const QList<LineaDetalle> lineas =
        pedido >= 0 ? leerLineasPedido(bd(), pedido) : QList<LineaDetalle>();
    // Kept together so that lineasMostradas() can answer for exactly this order without another
    // read.
    pedidoMostrado_ = pedido;
    lineasMostradas_ = lineas;
    llenando_ = true;
    r->ponerFilas(1);
    Importe total;
    if (pedido >= 0) {
        for (const LineaDetalle& l : lineas) {
            const int fila = r->agregarFila(
                {textoDoble(l.idPlato), l.nombre, textoDoble(l.cantidad), textoDoble(l.precio),
                 textoDoble(l.subTotal), QString::number(pedido), QString::number(l.idDetalle)});
            // Every cell but the quantity loses its editable flag, because the edit triggers act
            // on the whole grid and a key on a name or price would otherwise open an editor.
            for (int col = 0; col < r->columnas(); ++col) {
                QTableWidgetItem* celda = r->item(fila - 1, col);
                if (celda && col != kColumnaCantidad)
                    celda->setFlags(celda->flags() & ~Qt::ItemIsEditable);
            }
            total += Importe::deDoble(l.subTotal);
        }
    }
    llenando_ = false;
    // With no order the loop adds nothing, and the label shows a zero total rather than an empty
    // text.
    c->lblTotalEuros->setText(total.textoCorto());
    // The comanda being entered can be cancelled while it has no bill
    // standing; a billed one keeps its bill.
    if (enModoComanda() && pedido >= 0 && pedido == comanda_) {
        const std::optional<mesas::PedidoMesa> p = mesas::buscarPedido(bd(), pedido);
        // An order that is no longer found counts as not cancelable, the same as one delivered or
        // paid.
        sesion_.ponerComandaCancelable(p && !p->entregado && !p->cobrado);
    }
}

// An order shown without lines gives an empty list, which is not the same answer as nullopt.
std::optional<QList<LineaDetalle>> ComandaMesa::lineasMostradas(qint32 pedido) const {
    if (pedido < 0 || pedido != pedidoMostrado_)
        return std::nullopt;
    return lineasMostradas_;
}

void ComandaMesa::avisarCancelada(qint32 pedido) {
    dialogos().mensaje(
        QStringLiteral("El pedido %1 de la mesa %2 ya no existe: se ha cancelado en otra caja.")
            .arg(pedido)
            .arg(sesion_.mesaEnCurso().NumMesa),
        Icono::Exclamacion, Botones::Aceptar, kTituloAplicacion);
    // The kitchen never hears of what was cancelled.
    FicheroCocina::dePedido(globales_.RutaCocina, pedido).borrar();
}

void ComandaMesa::canceladaEnOtraCaja(qint32 pedido) {
    avisarCancelada(pedido);
    // Both conditions matter: comanda_ may also hold an order set through ponerComanda, and
    // outside comanda mode there is no entry to end.
    if (enModoComanda() && comanda_ == pedido) {
        // The entry ends as "&Fin Entrada" ends it, with nothing to print.
        comanda_ = -1;
        // With comanda_ at -1 this skips the printing and the second notice, then leaves the mode,
        // forgets the table and announces the changed orders.
        cmdFinEntrada_Click();
    } else {
        sesion_.anunciarPedidosCambiados();
        sesion_.anunciarMesasCambiadas();
    }
}

// True only when the lookup worked and found no order; the notice and the clean-up are then done,
// and the caller must not report its own error as well.
bool ComandaMesa::siCanceladaEnOtraCaja(qint32 pedido) {
    try {
        if (pedido < 0 || mesas::buscarPedido(bd(), pedido))
            return false;
    } catch (const ErrorPlatora&) {
        // A lookup that fails proves nothing about the order, so the caller goes on to report the
        // error it already had.
        return false;
    }
    canceladaEnOtraCaja(pedido);
    return true;
}

void ComandaMesa::cmdBuscarPlato_Click() {
    try {
        PestanaComanda* c = vistas_.comanda;
        // The braces follow the field order of CajasPlato: number, quantity, price, add button,
        // section. Two boxes swapped here would still compile, as the first three have the same
        // type.
        buscador_.buscarPlato(
            {c->txtIDPlato, c->txtCantidad, c->txtPrecio, c->cmdAgregar, c->lblSeccion});
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::BuscarPlatoComanda);
    }
}

// Works in a fixed order: gather name, price and quantity, check them, store the line, queue it
// for the kitchen, refresh the tab. A throw in the first steps leaves the database and the kitchen
// queue untouched.
void ComandaMesa::cmdAgregar_Click() {
    try {
        Sesion& s = sesion_;
        PestanaComanda* c = vistas_.comanda;
        FuentesDatos& f = fuentes_;
        // Zero means the free dish, so a text that reads as 0 takes the branch with the prompts.
        const qint32 plato = redondeaLargo(leerNumero(c->txtIDPlato->text()));
        const bool dactil = ModoDactil();
        QString nombre;
        double precio = 0;
        if (plato != 0) {
            nombre = c->lblPlato->text();
            // Taken from the box and not from the dish table, so a price typed over the one found
            // is the one charged.
            precio = convertirNumero(c->txtPrecio->text());
        } else {
            // The free dish: named, priced and counted when added. An
            // abandoned prompt adds nothing.
            const auto respuesta = [](std::optional<QString> r) {
                // Thrown to leave from the middle of the prompts; the handler below recognises
                // this number and stays silent.
                if (!r)
                    throw ErrorPlatora(err::Cancelado);
                return *r;
            };
            nombre = respuesta(
                dialogos().preguntar(dactil, QStringLiteral("Dime el nombre del plato libre"),
                                     QString(), QStringLiteral("Dime el nombre del Plato Libre"),
                                     kTituloAplicacion, QStringLiteral("Plato Libre")));
            const auto numero = [](std::optional<double> r) {
                if (!r)
                    throw ErrorPlatora(err::Cancelado);
                return *r;
            };
            precio = numero(pedirNumero(dactil, QStringLiteral("¿Precio?"), QStringLiteral("0"),
                                        QStringLiteral("¿Precio?"), kTituloAplicacion,
                                        QStringLiteral("0")));
            // The answer goes into the box because the check and the kitchen line below read the
            // quantity from there, for both kinds of dish.
            c->txtCantidad->setText(textoDoble(numero(pedirNumero(
                dactil, QStringLiteral("¿Cantidad?"), QStringLiteral("0"),
                QStringLiteral("¿Cantidad?"), kTituloAplicacion, QStringLiteral("1")))));
        }
        // A quantity left empty means one; this must come before the conversion.
        if (c->txtCantidad->text().isEmpty())
            c->txtCantidad->setText(QStringLiteral("1"));
        const double cantidad = convertirNumero(c->txtCantidad->text());
        // Zero is refused although the message names it as the limit; 255 passes and 256 does not.
        // The upper limit is that of the quint8 used when a quantity is edited in the grid.
        if (cantidad <= 0 || cantidad > 255)
            throw ErrorPlatora(err::Desbordamiento,
                               QStringLiteral("La cantidad debe estar entre 0 y 255."));
        // Read before the write: the kitchen flag is the current dish's (for
        // the free dish, the one last searched).
        const bool aCocina = f.datPlatos.apuntado() && f.datPlatos.hayActual() &&
                             f.datPlatos.campo(QStringLiteral("Imprimir")).toInt() != 0;
        // Copies the texts now, since the boxes are cleared further down. The quantity goes to the
        // kitchen as it was typed.
        const LineaCocina linea{c->txtIDPlato->text(), nombre, c->txtCantidad->text()};

        // The comanda being entered keeps its order whatever a list shows.
        const qint32 pedido = comanda_ >= 0 ? comanda_ : s.mesaEnCurso().IDPedido;
        // If this throws, comanda_ keeps its value and no kitchen line is written.
        const comanda::Cambio cambio =
            comanda::agregar(bd(), pedido, plato, nombre, precio, cantidad);
        // Set before mostrarLineas(), which compares it with the order shown to decide whether the
        // comanda can be cancelled. It also makes cmdFinEntrada_Click print this order.
        comanda_ = pedido;
        // Only a stored line reaches the kitchen, in its own order's queue.
        if (aCocina)
            GuardarLineaCocina(FicheroCocina::dePedido(globales_.RutaCocina, pedido).ruta(), linea);
        mostrarLineas();
        // Replaces the sum of the lines with the total that the store returned for the order.
        c->lblTotalEuros->setText(FormatoImporte(cambio.total));

        TeclasPorDefecto* teclas = vistas_.teclas;
        // Enter searches again instead of adding the same dish twice, ready for the next number.
        teclas->ponerDefecto(c->cmdBuscarPlato);
        c->txtIDPlato->clear();
        c->txtCantidad->clear();
        c->txtIDPlato->setFocus();
    } catch (const ErrorPlatora& e) {
        // An abandoned prompt adds nothing, quietly.
        if (e.numero() != err::Cancelado &&
            !siCanceladaEnOtraCaja(comanda_ >= 0 ? comanda_ : sesion_.mesaEnCurso().IDPedido))
            AvisoError(e, rutina::AgregarLineaComanda);
    }
}

void ComandaMesa::grdPedido_DblClick(int fila) {
    PestanaComanda* c = vistas_.comanda;
    Rejilla* r = c->grdPedido;
    // Row 0 is the heading and filas() counts it, so with three lines the valid rows are 1 to 3.
    if (fila < 1 || fila >= r->filas())
        return;
    if (dialogos().mensaje(QStringLiteral("¿Confirma BORRAR nota?"), Icono::Critico, Botones::SiNo,
                           QStringLiteral("Advertencia")) != Respuesta::Si)
        return;
    try {
        Sesion& s = sesion_;
        // A quantity the line cannot have stops the deletion before anything changes.
        redondeaByte(convertirNumero(r->texto(fila, kColumnaCantidad)));
        // Column 6 is IDDetalle, the key of the line. It is read before the grid is refilled,
        // after which the same row may hold another line.
        const qint64 detalle = r->texto(fila, 6).toLongLong();
        const comanda::Cambio cambio = comanda::borrar(bd(), s.mesaEnCurso().IDPedido, detalle);
        mostrarLineas();
        c->lblTotalEuros->setText(cambio.total.textoCorto());
        sesion_.anunciarPedidosCambiados();
        c->txtIDPlato->clear();
        c->txtIDPlato->setFocus();
        s.ponerMesaSeleccionada(false);
    } catch (const ErrorPlatora& e) {
        // The order may have vanished between the showing of the grid and the deletion; then the
        // cancellation is told instead of the error.
        if (!siCanceladaEnOtraCaja(sesion_.mesaEnCurso().IDPedido))
            AvisoError(e, rutina::BorrarLineaComanda);
    }
}

// Runs for edits by the user, after the new text is already in the cell.
void ComandaMesa::grdPedido_AfterColEdit(int fila, int columna) {
    if (columna != kColumnaCantidad)
        return;
    PestanaComanda* c = vistas_.comanda;
    Rejilla* r = c->grdPedido;
    try {
        // Rounded to a whole number that fits a quint8, unlike cmdAgregar_Click, which passes the
        // quantity on as a double.
        const quint8 cantidad = redondeaByte(convertirNumero(r->texto(fila, columna)));
        const qint64 detalle = r->texto(fila, 6).toLongLong();
        const comanda::Cambio cambio =
            comanda::cambiarCantidad(bd(), sesion_.mesaEnCurso().IDPedido, detalle, cantidad);
        // Rereads the lines so that the subtotal matches the new quantity. The refill runs under
        // llenando_, so it does not call this method again.
        mostrarLineas();
        c->lblTotalEuros->setText(cambio.total.textoCorto());
        sesion_.anunciarPedidosCambiados();
    } catch (const ErrorPlatora& e) {
        if (siCanceladaEnOtraCaja(sesion_.mesaEnCurso().IDPedido))
            return;
        AvisoError(e, rutina::EditarLineaComanda);
        // The grid shows what is stored, not the refused text.
        try {
            // A second failure is swallowed: the first was already reported, and the grid just
            // keeps its text.
            mostrarLineas();
        } catch (const ErrorPlatora&) {
        }
    }
}

// ------------------------------------------------------- keys of the boxes

bool ComandaMesa::eventFilter(QObject* objeto, QEvent* evento) {
    // Watches the number, quantity and price boxes. Returning false lets the event go on to the
    // box; true, used for Enter in the price, ends it here.
    PestanaComanda* c = vistas_.comanda;
    if (evento->type() == QEvent::FocusIn && objeto == c->txtIDPlato) {
        // The first digit typed then replaces the old number.
        c->txtIDPlato->selectAll();
        return false;
    }
    if (evento->type() == QEvent::FocusOut && objeto == c->txtIDPlato) {
        // A dish without a price: the price comes first.
        if (!c->txtPrecio->text().isEmpty() && leerNumero(c->txtPrecio->text()) == 0) {
            // A price of "0" sends the focus here, while an empty one, as the search leaves it for
            // the free dish, does not.
            c->txtPrecio->setFocus();
            c->txtPrecio->selectAll();
            // With no default button, Enter cannot add the dish while its price is still being
            // typed; Enter in the price box gives the button back.
            if (vistas_.teclas->defecto() == c->cmdAgregar)
                vistas_.teclas->ponerDefecto(nullptr);
        }
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return false;
    const auto& tecla = static_cast<const QKeyEvent&>(*evento);
    if (!escribe(tecla))
        return false;
    const QString texto = tecla.text();
    const bool digito = texto.size() == 1 && texto.front() >= u'0' && texto.front() <= u'9';
    const bool control = esIntro(tecla) || tecla.key() == Qt::Key_Backspace;
    if (objeto == c->txtIDPlato)
        return txtIDPlato_KeyPress(tecla);
    if (objeto == c->txtCantidad) {
        // Codes 45 to 57 are the minus sign, the point, the slash and the ten digits. A comma is
        // 44 and brings the notice.
        const bool valido =
            texto.size() == 1 && texto.front() >= QChar(45) && texto.front() <= QChar(57);
        if (!control && !valido)
            avisarNumeros();
        return false;
    }
    if (objeto == c->txtPrecio) {
        if (esIntro(tecla)) {
            // Enter means the price is done: the quantity comes next, and the Enter after that
            // adds. True keeps this same Enter from going further and pressing the new default
            // button.
            c->txtCantidad->setFocus();
            vistas_.teclas->ponerDefecto(c->cmdAgregar);
            return true;
        }
        // The decimal point and comma belong in a price.
        const bool separador = texto == QStringLiteral(".") || texto == QStringLiteral(",");
        if (!control && !digito && !separador)
            avisarNumeros();
        return false;
    }
    return false;
}

// Enter passes through here too, so by the time it reaches the window the default button is the
// search. Arrows and Tab were filtered out before and leave a found dish ready to add.
bool ComandaMesa::txtIDPlato_KeyPress(const QKeyEvent& tecla) {
    PestanaComanda* c = vistas_.comanda;
    // A new number must be searched before it can be added.
    vistas_.teclas->ponerDefecto(c->cmdBuscarPlato);
    c->cmdAgregar->setEnabled(false);
    const QString texto = tecla.text();
    const bool digito = texto.size() == 1 && texto.front() >= u'0' && texto.front() <= u'9';
    if (!esIntro(tecla) && tecla.key() != Qt::Key_Backspace && !digito)
        avisarNumeros();
    return false;
}

void ComandaMesa::avisarNumeros() {
    dialogos().mensaje(QStringLiteral("Debe de introducir números."), Icono::Critico,
                       Botones::Aceptar, carpetaPrograma());
}

// ------------------------------------------------------------ the mode

void ComandaMesa::entrarModoComanda() {
    Sesion& s = sesion_;
    PestanaComanda* c = vistas_.comanda;
    PestanaGestion* gestion = vistas_.gestion;
    MenuPrincipal* m = vistas_.menu;
    TeclasPorDefecto* teclas = vistas_.teclas;
    QTabWidget* pestanas = vistas_.ControlPedido;
    // The tab first: changing tabs resets the comanda boxes.
    pestanas->setCurrentIndex(Vistas::PestanaComandaTab);
    // The tables and comanda tabs stay open to the user; salirModoComanda must give back both tabs
    // and their menu entries.
    pestanas->setTabEnabled(Vistas::PestanaCalle, false);
    pestanas->setTabEnabled(Vistas::PestanaGestionTab, false);
    m->mnuVerCalle->setEnabled(false);
    m->mnuVerGestion->setEnabled(false);
    c->txtIDPlato->clear();
    limpiarPlato();
    c->txtIDPlato->setFocus();
    ponerHabilitado(c->cmdBuscarPlato, true);
    teclas->ponerDefecto(c->cmdBuscarPlato);
    vistas_.telefono->cmdBuscarCliente->setEnabled(false);
    gestion->cmdSalir->setEnabled(false);
    m->mnuSalir->setEnabled(false);
    gestion->cmdNuevo->setEnabled(false);
    gestion->cmdEntrarMesa->setEnabled(false);
    vistas_.mesas->cmdEntrarMesaR->setEnabled(false);
    m->mnuNuevoPedido->setEnabled(false);
    m->mnuNuevaMesa->setEnabled(false);
    s.ponerTipoPedido(TipoPedido::Mesa);
    // No line stored yet, so ending the entry now prints nothing. The first dish added sets it.
    comanda_ = -1;
    bloquearListas(true);
    // An open table can always be left with "&Fin Entrada" (Esc), even
    // before its first dish.
    s.ponerComandaCancelable(true);
    s.ponerModo(ModoPedido::Comanda);
    teclas->ponerCancelar(c->cmdFinEntrada);
    c->lblTotalEuros->clear();
}

// Undoes entrarModoComanda, but not the exits: cmdSalir and mnuSalir are enabled by
// cmdFinEntrada_Click itself. What is disabled there and needed here has to be kept in step by
// hand.
void ComandaMesa::salirModoComanda() {
    PestanaComanda* c = vistas_.comanda;
    PestanaGestion* gestion = vistas_.gestion;
    MenuPrincipal* m = vistas_.menu;
    TeclasPorDefecto* teclas = vistas_.teclas;
    c->lblTotalEuros->clear();
    c->txtIDPlato->clear();
    limpiarPlato();
    ponerHabilitado(gestion->cmdNuevo, true);
    teclas->ponerDefecto(gestion->cmdNuevo);
    ponerHabilitado(gestion->cmdEntrarMesa, true);
    ponerHabilitado(vistas_.mesas->cmdEntrarMesaR, true);
    m->mnuNuevoPedido->setEnabled(true);
    m->mnuNuevaMesa->setEnabled(true);
    teclas->ponerCancelar(gestion->cmdEntrarMesa);
    gestion->cmdNuevo->setFocus();
    QTabWidget* pestanas = vistas_.ControlPedido;
    pestanas->setTabEnabled(Vistas::PestanaCalle, true);
    pestanas->setTabEnabled(Vistas::PestanaGestionTab, true);
    m->mnuVerCalle->setEnabled(true);
    m->mnuVerGestion->setEnabled(true);
    sesion_.ponerComandaCancelable(false);
    sesion_.ponerModo(ModoPedido::Ninguno);
    // Forgets which order was entered, so the kitchen lines must be printed before this runs.
    comanda_ = -1;
    bloquearListas(false);
}

// Leaves txtIDPlato alone; both callers clear it themselves.
void ComandaMesa::limpiarPlato() {
    // The dish of the last comanda is not this one's.
    PestanaComanda* c = vistas_.comanda;
    c->lblPlato->clear();
    c->lblSeccion->clear();
    c->txtCantidad->clear();
    c->txtPrecio->clear();
    c->cmdAgregar->setEnabled(false);
}

// Locks the three lists and the graphic view together, since a table could be picked from any of
// them. The casts give the list one type for the loop.
void ComandaMesa::bloquearListas(bool bloquear) {
    PestanaMesas* m = vistas_.mesas;
    for (QWidget* lista :
         {static_cast<QWidget*>(m->grdMesasLibres), static_cast<QWidget*>(m->grdPedidosMesas),
          static_cast<QWidget*>(m->grdMesasCobradas), static_cast<QWidget*>(m->frmVistaGrafica)})
        lista->setEnabled(!bloquear);
}

void ComandaMesa::cmdFinEntrada_Click() {
    try {
        Sesion& s = sesion_;
        PestanaGestion* gestion = vistas_.gestion;
        // The exits come back first, so they are usable even if the printing below throws.
        ponerHabilitado(gestion->cmdSalir, true);
        vistas_.menu->mnuSalir->setEnabled(true);
        // The order's total follows every line already (each change stores it).
        // Only the comanda entered here is printed, under the table the
        // database gives it now (it may have been moved meanwhile).
        if (comanda_ >= 0) {
            // The lookup gives the table's present number. If the order has gone, its queue is
            // deleted with a notice and nothing is printed.
            if (const std::optional<mesas::PedidoMesa> p = mesas::buscarPedido(bd(), comanda_)) {
                DestinoCocina destino;
                destino.mesa = true;
                destino.numMesa = p->numMesa;
                destino.idPedido = p->idPedido;
                ImprimirPedido(FicheroCocina::dePedido(globales_.RutaCocina, comanda_).ruta(),
                               destino, [](bool) { return true; });
            } else {
                avisarCancelada(comanda_);
            }
        }
        // Only reached when the printing did not throw. After a failure the mode and comanda_
        // remain, and the entry can be ended again. The table is forgotten afterwards, because the
        // cancellation notice above still reads its number from the session.
        salirModoComanda();
        s.olvidarMesa();
        sesion_.anunciarPedidosCambiados();
        s.ponerMesaSeleccionada(false);
        vistas_.ControlPedido->setCurrentIndex(Vistas::PestanaMesasAbiertas);
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::FinEntrada);
    }
}

// Clears the label alone; the lines in the grid and those remembered for lineasMostradas() stay.
void ComandaMesa::borrarTotal() {
    vistas_.comanda->lblTotalEuros->clear();
}

} // namespace platora
