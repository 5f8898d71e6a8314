/*
 * Looks a customer up by a nine-character key, or takes a new one, and ties that customer to an
 * order. The command on the order tab puts the order number on screen into the session, turns away
 * an order already charged or closed, and opens the dialog beside its button. A search fills the
 * address and name boxes and keeps a copy of what they show. The write waits until the dialog
 * closes: the texts are then compared with that copy, and the key goes to the order with just the
 * changes. Without a good search, closing assigns no one.
 */
#include "ventanas/orders/vntbuscarcliente.h"

#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/avisos.h"
#include "nucleo/comun/carpeta.h"
#include "nucleo/comun/dialogos.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/rutinas.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/orders/almacenpedidos.h"
#include "nucleo/sesion/sesion.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/fuentesdatos.h"
#include "ventanas/orders/pestanacomanda.h"
#include "ventanas/touch/cajadactil.h"
#include "ventanas/ui/anfitrion.h"
#include "ventanas/ui/comandos.h"
#include "ventanas/ui/contextoarea.h"
#include "ventanas/ui/controles.h"
#include "ventanas/ui/vistas.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace platora {

namespace {
// The search refuses a key shorter than this, and one from the on-screen keypad is cut to it:
// "1234567890" becomes "123456789".
constexpr int kLargoClave = 9;
constexpr int kLargoDireccion = 255;
const QString kSinCliente = QStringLiteral("123456789");
} // namespace

VntBuscarCliente::VntBuscarCliente(BaseDatos& bd, qint32 pedido, QWidget* padre)
    : QDialog(padre,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      bd_(bd), pedido_(pedido) {
    setObjectName(QStringLiteral("vntBuscarCliente"));
    setWindowTitle(QStringLiteral("Seleccionar Cliente"));
    auto* marco =
        nuevoMarco(QStringLiteral("frmDatosCliente"), QStringLiteral(" Datos Cliente "), this);
    Telefono = nuevaCaja(QStringLiteral("Telefono"), marco, kLargoClave);
    // Hidden box with the key of the last search that reached the database. It starts as
    // kSinCliente, which closing does not send: ClienteElegido_ turns true only after a search has
    // put its own key here.
    txtTelefono = nuevaCaja(QStringLiteral("txtTelefono"), marco, kLargoClave);
    txtTelefono->setText(kSinCliente);
    txtTelefono->hide();
    txtDireccion = new QPlainTextEdit(marco);
    txtDireccion->setObjectName(QStringLiteral("txtDireccion"));
    txtDireccion->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDireccion->setTabChangesFocus(true);
    txtNombre = nuevaCaja(QStringLiteral("txtNombre"), marco, 30);
    cmdBuscarCliente =
        nuevoBoton(QStringLiteral("cmdBuscarCliente"), QStringLiteral("Buscar"), this);
    cmdCerrar = nuevoBoton(QStringLiteral("cmdCerrar"), QStringLiteral("Cerrar"), this);
    // Enter in the name moves the focus to "Cerrar": a second Enter closes,
    // it does not search again over what was just typed.
    cmdCerrar->setAutoDefault(true);

    auto* campos = new QFormLayout(marco);
    campos->addRow(QStringLiteral("Teléfono / CIF ó NIF:"), Telefono);
    campos->addRow(QStringLiteral("Dirección:"), txtDireccion);
    campos->addRow(QStringLiteral("Nombre:"), txtNombre);
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmdBuscarCliente);
    botones->addWidget(cmdCerrar);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(marco);
    todo->addLayout(botones);
    todo->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdBuscarCliente, &QPushButton::clicked, this, [this] { cmdBuscarCliente_Click(); });
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { accept(); });
    for (QObject* o : {static_cast<QObject*>(Telefono), static_cast<QObject*>(txtDireccion),
                       static_cast<QObject*>(txtNombre)})
        o->installEventFilter(this);
    // Mouse events of a QPlainTextEdit arrive at its viewport, not at the widget itself, so the
    // touch keyboard needs a filter there as well.
    txtDireccion->viewport()->installEventFilter(this);
    registrarCajaDactil(txtNombre, Teclado::Alfanumerico, QStringLiteral("Nombre?"), QString());
}

void VntBuscarCliente::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    Telefono->setFocus();
}

bool VntBuscarCliente::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const auto& tecla = static_cast<const QKeyEvent&>(*evento);
        if (objeto == Telefono)
            return Telefono_KeyPress(tecla);
        if (objeto == txtDireccion && esIntro(tecla)) {
            // The line break is still entered; the focus moves on.
            txtDireccion->insertPlainText(QStringLiteral("\n"));
            txtNombre->setFocus();
            return true;
        }
        if (objeto == txtNombre && esIntro(tecla)) {
            cmdCerrar->setFocus();
            return true;
        }
    }
    if (evento->type() == QEvent::MouseButtonRelease && objeto == txtDireccion->viewport() &&
        ModoDactil()) {
        // A closed or empty keyboard leaves the address as it was.
        const auto r =
            dialogos().teclado(Teclado::Alfanumerico, QStringLiteral("¿Dirección?"), QString());
        if (r && !r->isEmpty())
            txtDireccion->setPlainText(*r);
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Decides about a key before the key box gets it, and tells eventFilter whether to swallow it. In
// touch mode the key only serves to open the keypad: it is swallowed and the focus goes on to the
// address. Otherwise the result is false and the box handles the key itself.
bool VntBuscarCliente::Telefono_KeyPress(const QKeyEvent& tecla) {
    if (tecla.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const bool intro = esIntro(tecla);
    const bool retroceso = tecla.key() == Qt::Key_Backspace;
    const QString texto = tecla.text();
    // Arrows, Tab and the like carry no printable text and pass through. Enter and Backspace carry
    // control characters, so they have to be let in by name.
    if (!intro && !retroceso && (texto.isEmpty() || !texto.front().isPrint()))
        return false;
    try {
        cmdBuscarCliente->setDefault(true);
        if (ModoDactil()) {
            const auto r =
                dialogos().teclado(Teclado::Codigo, QStringLiteral("¿Código Cliente?"), QString());
            if (r && !r->isEmpty())
                Telefono->setText(r->left(kLargoClave));
            txtDireccion->setFocus();
            return true;
        }
        // Enter presses the default "Buscar".
        if (intro || retroceso)
            return false;
        const bool digito = texto.size() == 1 && texto.front() >= u'0' && texto.front() <= u'9';
        if (!digito)
            dialogos().mensaje(QStringLiteral("Debe de introducir números."), Icono::Critico,
                               Botones::Aceptar, carpetaPrograma());
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::BuscarClienteTecleo);
    }
    return false;
}

void VntBuscarCliente::cmdBuscarCliente_Click() {
    try {
        const QString clave = Telefono->text();
        // A short key such as "12345678" also clears ClienteElegido_, so closing afterwards
        // assigns no one, even if an earlier search had succeeded.
        if (clave.size() < kLargoClave) {
            dialogos().mensaje(
                QStringLiteral("¡Error! No ha introducido el teléfono correctamente."),
                Icono::Critico, Botones::Aceptar, kTituloAplicacion);
            Telefono->setFocus();
            ClienteElegido_ = false;
            return;
        }
        const std::optional<pedidos::Cliente> cliente = pedidos::buscarCliente(bd_, clave);
        txtTelefono->setText(clave);
        txtDireccion->setPlainText(cliente ? cliente->direccion : QString());
        mostrarSinCortar(txtNombre, cliente ? cliente->nombre : QString());
        // As the boxes show it: the measure of what the operator changed.
        guardado_.reset();
        // Read back from the boxes, not copied from the record: QPlainTextEdit gives CR LF back as
        // a single LF, so an address stored with CR LF would otherwise look edited although nobody
        // touched it.
        if (cliente)
            guardado_ = pedidos::Cliente{clave, txtNombre->text(), txtDireccion->toPlainText()};
        if (!cliente)
            txtDireccion->setFocus();
        // An unknown key counts as chosen too: closing then saves the customer from what was
        // typed.
        ClienteElegido_ = true;
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::BuscarClienteBuscar);
    }
}

// QDialog ends here for accept(), for Esc and for the close button of the title bar, so each of
// these ways out hands the customer to the order, not just "Cerrar".
void VntBuscarCliente::done(int resultado) {
    Form_Unload();
    QDialog::done(resultado);
}

void VntBuscarCliente::Form_Unload() {
    if (descargada_)
        return;
    // Set before the work, so that a second done(), even one arriving while a message below is
    // open, does not write again.
    descargada_ = true;
    if (!ClienteElegido_)
        return;
    try {
        // What the operator left as it was on file is not written back; new
        // text is held to the box sizes, never below a value on file.
        const QString direccion = txtDireccion->toPlainText();
        const QString nombre = txtNombre->text();
        std::optional<QString> nuevaDireccion;
        std::optional<QString> nuevoNombre;
        if (!guardado_ || direccion != guardado_->direccion) {
            // The limit is the larger of 255 and the stored length: with 300 characters on file, a
            // text of 320 is cut to 300; with 40 on file, or for a new key, the cut is at 255.
            const int largo = std::max(
                kLargoDireccion, guardado_ ? static_cast<int>(guardado_->direccion.size()) : 0);
            nuevaDireccion = direccion.left(largo);
        }
        if (!guardado_ || nombre != guardado_->nombre)
            nuevoNombre = nombre;
        // The key comes from txtTelefono, so digits typed in Telefono after the last search do not
        // count. The result is tested even though the order was open earlier, because it may have
        // been charged or closed while the dialog was up.
        const pedidos::Asignacion hecho =
            pedidos::asignarCliente(bd_, pedido_, txtTelefono->text(), nuevaDireccion, nuevoNombre);
        if (hecho == pedidos::Asignacion::Cerrado)
            dialogos().mensaje(pedidos::textoPedidoCerrado(pedido_), Icono::Critico,
                               Botones::Aceptar, kTituloAplicacion);
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::BuscarClienteCerrar);
    }
}

AsignarCliente::AsignarCliente(const ContextoArea& contexto)
    : anfitrion_(contexto.anfitrion), vistas_(contexto.vistas), sesion_(contexto.sesion),
      fuentes_(contexto.fuentes) {
    alElegir(vistas_.comandos->accion(Comando::AsignarCliente), this,
             [this] { cmdCliente_Click(); });
}

void AsignarCliente::cmdCliente_Click() {
    BaseDatos* bd = fuentes_.bd.get();
    if (!bd)
        return;
    PestanaComanda* c = vistas_.comanda;
    Sesion& s = sesion_;
    // The session takes the number shown on the tab first; the check and the dialog below both
    // read it from there.
    s.ponerPedido(redondeaLargo(leerNumero(c->txtPedidoVer->text())));
    try {
        // A charged or closed order keeps its customer: say so before any typing.
        if (pedidos::puedeTomarCliente(*bd, s.mesaEnCurso().IDPedido) ==
            pedidos::Asignacion::Cerrado) {
            dialogos().mensaje(pedidos::textoPedidoCerrado(s.mesaEnCurso().IDPedido),
                               Icono::Critico, Botones::Aceptar, kTituloAplicacion);
            return;
        }
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::BuscarClienteCerrar);
        return;
    }
    VntBuscarCliente ventana(*bd, s.mesaEnCurso().IDPedido, &anfitrion_.ventana());
    // At the button, but wholly on the screen: the button stands at the
    // bottom of the tab and "Buscar" and "Cerrar" must stay in reach. The
    // title bar and borders are not known before the window is shown.
    ventana.adjustSize();
    const int borde = 8;
    const QSize conMarco =
        ventana.size() +
        QSize(2 * borde, ventana.style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * borde);
    QRect sitio(c->cmdCliente->mapToGlobal(QPoint(0, 0)), conMarco);
    if (const QScreen* pantalla = c->cmdCliente->screen()) {
        const QRect libre = pantalla->availableGeometry();
        // Right and bottom are held first, left and top last, so a window larger than the screen
        // still shows its top left corner. With the screen ending at x = 1919, a frame 416 wide at
        // x = 1700 would end at 2115; it moves back to start at 1504.
        sitio.moveRight(std::min(sitio.right(), libre.right()));
        sitio.moveBottom(std::min(sitio.bottom(), libre.bottom()));
        sitio.moveLeft(std::max(sitio.left(), libre.left()));
        sitio.moveTop(std::max(sitio.top(), libre.top()));
    }
    ventana.move(sitio.topLeft());
    // The dialog is a local object and writes as it closes, so the re-read below counts on this
    // call returning after that.
    anfitrion_.abrirModal(ventana);
    try {
        if (fuentes_.datPedido.apuntado())
            fuentes_.datPedido.releer();
    } catch (const ErrorPlatora&) {
        // The order itself was written by the window; only the view is stale.
    }
}

} // namespace platora
