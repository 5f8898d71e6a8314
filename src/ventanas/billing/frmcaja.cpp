/*
 * Runs the cash window for one order and books its charge. The order's total and the discount pass
 * through calcularImporte into importe_, and the change and the amount proposed for non-cash
 * methods are derived from that. The event filter turns Enter into steps from discount to money
 * handed over, to payment method, to the charge button. cmdCobrar_Click does not rely on that
 * path: it reads the boxes and works the amount out again. The window is accepted only once the
 * charge is booked, and the session then holds its discount and change for the caller.
 */
#include "ventanas/billing/frmcaja.h"

#include "nucleo/billing/almacencobros.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/avisos.h"
#include "nucleo/comun/dialogos.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/importes.h"
#include "nucleo/comun/impuesto.h"
#include "nucleo/comun/rutinas.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/sesion/sesion.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/registrosfacturacion.h"
#include "ventanas/ui/controles.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

namespace platora {

namespace {
// Shown by the combo box while no entry is selected.
const QString kSinForma = QStringLiteral("Seleccionar Forma de Pago");

// A number typed in a box of this window; an empty box counts as 0.
double tecleado(const QLineEdit* caja) {
    return caja->text().trimmed().isEmpty() ? 0 : convertirNumero(caja->text());
}

// Both colour roles are set because labels draw their text with WindowText and line edits with
// Text, and this function serves the two kinds.
void estilo(QWidget* w, const QColor& color, bool negrita, bool cursiva) {
    QFont f = w->font();
    f.setPointSize(24);
    f.setBold(negrita);
    f.setItalic(cursiva);
    w->setFont(f);
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    w->setPalette(p);
}
} // namespace

FrmCaja::FrmCaja(BaseDatos& bd, Sesion& sesion, qint32 pedido, QWidget* padre)
    : QDialog(padre), bd_(bd), sesion_(sesion), pedido_(pedido) {
    setObjectName(QStringLiteral("frmCaja"));
    setWindowTitle(QStringLiteral("Caja"));

    lblTotal = nuevaEtiqueta(QStringLiteral("lblTotal"), QString(), this);
    txtDescuento = nuevaCaja(QStringLiteral("txtDescuento"), this);
    lblTotalDescontado = nuevaEtiqueta(QStringLiteral("lblTotalDescontado"), QString(), this);
    txtEntregado = nuevaCaja(QStringLiteral("txtEntregado"), this);
    lblCambio = nuevaEtiqueta(QStringLiteral("lblCambio"), QStringLiteral("Cambio"), this);
    dbFormaPago = new QComboBox(this);
    dbFormaPago->setObjectName(QStringLiteral("dbFormaPago"));
    dbFormaPago->setPlaceholderText(kSinForma);
    cmdCobrar = nuevoBoton(QStringLiteral("cmdCobrar"), QStringLiteral("&Cobrar y salir"), this);
    cmdSalir = nuevoBoton(QStringLiteral("cmdSalir"), QStringLiteral("&Salir sin cobrar"), this);
    // Enter moves through the boxes; on a button it presses that button.
    for (QPushButton* b : {cmdCobrar, cmdSalir}) {
        b->setAutoDefault(true);
        b->setDefault(false);
    }

    const QColor verde(0, 128, 0);
    estilo(lblTotal, verde, true, false);
    estilo(txtDescuento, Qt::blue, true, true);
    estilo(lblTotalDescontado, verde, true, false);
    estilo(txtEntregado, palette().color(QPalette::Text), true, true);
    txtEntregado->setAlignment(Qt::AlignCenter);
    estilo(lblCambio, Qt::red, true, false);

    auto* rejilla = new QGridLayout;
    int fila = 0;
    for (const auto& [rotulo, control] : std::initializer_list<std::pair<const char*, QWidget*>>{
             {"Total Pedido", lblTotal},
             {"Descuento", txtDescuento},
             {"Total a Cobrar", lblTotalDescontado},
             {"Entregado", txtEntregado},
             {"Cambio", lblCambio},
             {"Forma de Pago", dbFormaPago}}) {
        rejilla->addWidget(new QLabel(QString::fromUtf8(rotulo), this), fila, 0);
        rejilla->addWidget(control, fila, 1);
        ++fila;
    }
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdCobrar);
    botones->addWidget(cmdSalir);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(rejilla);
    todo->addLayout(botones);

    connect(cmdCobrar, &QPushButton::clicked, this, [this] { cmdCobrar_Click(); });
    connect(cmdSalir, &QPushButton::clicked, this, [this] { reject(); });
    // textChanged also fires when the code sets the text, so an amount written into the box by
    // calcularImporte or by the payment list refreshes the change as typing does.
    connect(txtEntregado, &QLineEdit::textChanged, this, [this] { ponerCambio(); });
    // A card or any method but cash pays the amount itself: what is handed
    // over starts at it, and no change is given.
    connect(dbFormaPago, &QComboBox::currentIndexChanged, this, [this] {
        if (enEfectivo())
            ponerCambio();
        else
            txtEntregado->setText(importe_.textoCorto());
    });
    for (QWidget* w : {static_cast<QWidget*>(txtDescuento), static_cast<QWidget*>(txtEntregado),
                       static_cast<QWidget*>(dbFormaPago)})
        w->installEventFilter(this);

    // What the window shows when it opens: the order's total, the discount
    // its bill was printed with and the amount that bill asked for.
    total_ = Importe::deDoble(cobro::totalPedido(bd_, pedido_));
    lblTotal->setText(total_.textoCorto());
    {
        // Most charges are cash: the list opens on it where the till has it,
        // so typing what was handed over is enough to charge.
        const QSignalBlocker callado(dbFormaPago);
        // Signals are held back while the list fills because importe_ is not worked out until
        // further down, and the handler would use it too early.
        for (const auto& [id, nombre] : caja::formasPago(bd_))
            dbFormaPago->addItem(nombre, id);
        // findData gives -1 when the till has no cash entry. Nothing is selected then: the
        // placeholder shows, enEfectivo() still answers as for cash, and charging asks for a
        // method.
        dbFormaPago->setCurrentIndex(dbFormaPago->findData(cobro::kFormaEfectivo));
    }
    // A ticket on record fixes what is charged: its own discount, whichever
    // till printed it, and no other.
    const std::optional<registros::Registro> ticket = registros::ticketVigente(bd_, pedido_);
    // The discount remembered in the session counts only when no ticket is on record.
    const quint8 facturado = ticket ? ticket->descuento : sesion_.descuentoFacturado(pedido_);
    txtDescuento->setText(QString::number(facturado));
    txtDescuento->setReadOnly(ticket.has_value());
    try {
        calcularImporte(facturado);
    } catch (const ErrorPlatora&) {
        // Tax settings that cannot be read leave the amount blank; charging
        // reads them again and reports the fault.
        lblTotalDescontado->clear();
    }
    txtEntregado->clear();
    txtDescuento->setFocus();
    txtDescuento->selectAll();
}

void FrmCaja::rehusarDescuento() {
    dialogos().mensaje(QStringLiteral("No puede descontar más del 100%"), Icono::Critico,
                       Botones::Aceptar, kTituloAplicacion);
    txtDescuento->setFocus();
    txtDescuento->selectAll();
}

// Has three outcomes: 120 shows the refusal and returns nothing, -5 throws, and 10 or an empty box
// (0) returns the percentage. A caller that gets nothing must simply stop, since the operator has
// already been told.
std::optional<quint8> FrmCaja::descuento() {
    const double valor = tecleado(txtDescuento);
    if (valor > 100) {
        rehusarDescuento();
        return std::nullopt;
    }
    if (valor < 0)
        throw ErrorPlatora(err::Desbordamiento,
                           QStringLiteral("El descuento no puede ser negativo."));
    return cobro::descuentoValido(valor);
}

// No method selected counts as cash, so the change can be shown before one is chosen.
// cmdCobrar_Click therefore checks the selection separately.
bool FrmCaja::enEfectivo() const {
    return dbFormaPago->currentIndex() < 0 ||
           dbFormaPago->currentData().toInt() == cobro::kFormaEfectivo;
}

void FrmCaja::ponerCambio() {
    // "12,50" is what a Spanish till types; a text that is no number shows
    // no change until it is mended (charging refuses it).
    const QString texto = txtEntregado->text();
    // An empty box is taken as nothing handed over, which is different from a text that cannot be
    // read: only the latter puts the plain caption back.
    const std::optional<Importe> entregado =
        texto.trimmed().isEmpty() ? std::optional<Importe>(Importe()) : Importe::deTecleado(texto);
    if (!entregado) {
        lblCambio->setText(QStringLiteral("Cambio"));
        return;
    }
    const Importe cambio = cobro::cambio(*entregado, importe_);
    // Cash shows the difference as it is: 20,00 for 18,50 gives 1,50. Other methods cap it at
    // zero, so 20,00 shows 0 while 10,00 still shows that 8,50 is missing.
    lblCambio->setText((enEfectivo() ? cambio : std::min(cambio, Importe())).textoCorto());
}

void FrmCaja::calcularImporte(quint8 descuento) {
    // The tax settings are read on each call and may throw. That happens before importe_ is
    // assigned, so a failure leaves the previous amount in place.
    const PoliticaImpuesto impuesto = politicaParaCobrar();
    // The discount applies to total_, which stays as loaded, so repeated calls do not pile
    // discounts up: 50,00 at 10 % is 45,00 each time when no tax is added on top.
    importe_ = cobro::importeACobrar(total_, descuento, impuesto.aparte, impuesto.tasaAnadida());
    lblTotalDescontado->setText(FormatoImporte(importe_));
    // For methods other than cash the box is overwritten with the new amount. For cash an empty
    // box is left alone, so the window does not open showing the whole amount as missing.
    if (!enEfectivo())
        txtEntregado->setText(importe_.textoCorto());
    else if (!txtEntregado->text().isEmpty())
        ponerCambio();
}

void FrmCaja::txtDescuento_Intro() {
    try {
        if (const auto d = descuento()) {
            // The session takes the discount even if the window is later left without charging;
            // Facturacion::cmdCobrar_Click clears it once the window has closed.
            sesion_.ponerPorcentajeDescuento(*d);
            calcularImporte(*d);
            // Moving the focus makes the filter check the box again and recalculate with the same
            // value. A refused discount does not get here, so the focus stays with it.
            txtEntregado->setFocus();
        }
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::Descuento_Intro);
    }
}

void FrmCaja::txtEntregado_Intro() {
    const std::optional<double> entregado = leerTecleado(txtEntregado->text());
    // Empty, unreadable, zero and negative entries all become "0". This matters when charging: "0"
    // is money typed and falls short of any amount above zero, while an empty cash box means the
    // money was not counted.
    if (!entregado || *entregado <= 0)
        txtEntregado->setText(QStringLiteral("0"));
    dbFormaPago->setFocus();
}

void FrmCaja::dbFormaPago_Intro() {
    if (dbFormaPago->currentIndex() >= 0) {
        // Enter here only moves to the button; a second Enter presses it, because the button is
        // auto-default.
        cmdCobrar->setFocus();
        return;
    }
    dialogos().mensaje(QStringLiteral("Debe de seleccionar una forma de pago"), Icono::Critico,
                       Botones::Aceptar, kTituloAplicacion);
}

// Returning true swallows the event and false lets the control handle it as well. Focus events are
// let through so that the line edit keeps its own cursor and selection handling.
bool FrmCaja::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == txtDescuento) {
        if (evento->type() == QEvent::FocusIn) {
            txtDescuento->selectAll();
        } else if (evento->type() == QEvent::FocusOut) {
            // Only the operator leaving the box checks it: a message box or a
            // popup taking the focus (the refusal itself) must not repeat it.
            const Qt::FocusReason razon = static_cast<const QFocusEvent*>(evento)->reason();
            if (razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason)
                return false;
            try {
                // A refused discount returns nothing and leaves the last valid amount in importe_;
                // the box has the focus again by then.
                if (const auto d = descuento())
                    calcularImporte(*d);
            } catch (const ErrorPlatora& e) {
                AvisoError(e, rutina::Descuento_LostFocus);
            }
        } else if (evento->type() == QEvent::MouseButtonPress && ModoDactil() &&
                   !txtDescuento->isReadOnly()) {
            // In touch mode a press opens the numeric keypad in place of the cursor. Giving up the
            // keypad keeps the text, but the step still goes on as if Enter had been pressed. A
            // discount fixed by a ticket is read-only and does not get this far.
            try {
                const auto r = dialogos().teclado(Teclado::Numerico, QStringLiteral("Descuento"),
                                                  QStringLiteral("0"));
                if (r)
                    txtDescuento->setText(*r);
                txtDescuento_Intro();
            } catch (const ErrorPlatora& e) {
                AvisoError(e, rutina::Descuento_Click);
            }
            return true;
        } else if (esIntro(evento)) {
            txtDescuento_Intro();
            // Enter must stop here: passed on, QDialog would take it as a press of one of its
            // auto-default buttons.
            return true;
        }
    } else if (objeto == txtEntregado) {
        if (evento->type() == QEvent::MouseButtonPress && ModoDactil()) {
            try {
                const auto r = dialogos().teclado(Teclado::Numerico, QStringLiteral("Entregado"),
                                                  QStringLiteral("0"));
                if (r)
                    txtEntregado->setText(*r);
                txtEntregado_Intro();
            } catch (const ErrorPlatora& e) {
                AvisoError(e, rutina::Entregado_Click);
            }
            return true;
        }
        if (esIntro(evento)) {
            txtEntregado_Intro();
            return true;
        }
    } else if (objeto == dbFormaPago && esIntro(evento)) {
        try {
            dbFormaPago_Intro();
        } catch (const ErrorPlatora& e) {
            AvisoError(e, rutina::FormaPago_Intro);
        }
        return true;
    }
    return false;
}

// The order of the steps matters: discount, amount, change and payment method are settled before
// anything is booked, and a failed check returns with the window still open. An exception also
// leaves it open, so the operator can correct and try again.
void FrmCaja::cmdCobrar_Click() {
    try {
        const std::optional<quint8> d = descuento();
        if (!d)
            return;
        // The amount is worked out from the discount as it stands now, even
        // when the button was reached without leaving the discount box.
        calcularImporte(*d);
        // Nothing typed: cash counts nothing handed over, any other method
        // the amount itself.
        const bool efectivo = enEfectivo();
        // Read after calcularImporte, which by now has written the amount into the box for methods
        // other than cash.
        const bool sinTeclear = txtEntregado->text().trimmed().isEmpty();
        Importe entregado = sinTeclear ? (efectivo ? Importe() : importe_)
                                       : Importe::deDoble(tecleado(txtEntregado));
        // For 18,50 in cash, an empty box gives change 0 and the charge goes on, "20" gives 1,50,
        // and "10" gives -8,50, which is stopped below. The empty case is set apart because
        // subtracting would make it look like money missing.
        Importe cambio = sinTeclear && efectivo ? Importe() : cobro::cambio(entregado, importe_);
        if (!efectivo && cambio > Importe())
            cambio = {}; // the card pays the amount itself: no change is handed back
        if (!sinTeclear || !efectivo)
            lblCambio->setText(cambio.textoCorto());
        if (cambio < Importe()) {
            dialogos().mensaje(QStringLiteral("¡ATENCIÓN AL CAMBIO!"), Icono::Critico,
                               Botones::Aceptar, kTituloAplicacion);
            txtEntregado->setFocus();
            txtEntregado->selectAll();
            return;
        }
        // Checked before currentData() is read for the booking: with no selection its toInt()
        // would give 0, and that would be stored as a payment method.
        if (dbFormaPago->currentIndex() < 0) {
            dialogos().mensaje(QStringLiteral("Debe de seleccionar una forma de pago"),
                               Icono::Critico, Botones::Aceptar, kTituloAplicacion);
            dbFormaPago->setFocus();
            return;
        }
        // Keeps the booked figures consistent for a card: handed over equals the amount, and the
        // change is zero.
        if (!efectivo)
            entregado = importe_;
        cobro::Cobro c;
        c.pedido = pedido_;
        // The total booked is the amount after discount and tax, the same figure the caller reads
        // from importe() for its log.
        c.total = importe_.enDoble();
        c.entregado = entregado.enDoble();
        c.cambio = cambio.enDoble();
        c.idFormaPago = dbFormaPago->currentData().toInt();
        c.descuento = *d;
        // False means the order was charged in the meantime. The window closes as rejected so that
        // the caller neither logs nor prints a charge it did not make.
        if (!cobro::cobrar(bd_, c)) {
            dialogos().mensaje(QStringLiteral("El pedido %1 ya está cobrado.").arg(pedido_),
                               Icono::Critico, Botones::Aceptar, kTituloAplicacion);
            reject();
            return;
        }
        // The session is touched only once the booking has succeeded. The discount is left there
        // on purpose for the bill that the caller may print after the charge.
        sesion_.ponerPorcentajeDescuento(*d);
        sesion_.ponerUltimoCambio(cambio);
        sesion_.anotarCobro(pedido_);
        accept();
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::CobrarYSalir);
    }
}

} // namespace platora
