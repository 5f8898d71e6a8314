#include "ventanas/orders/pedidotelefonico.h"

#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/avisos.h"
#include "nucleo/comun/carpeta.h"
#include "nucleo/comun/dialogos.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/fechas.h"
#include "nucleo/comun/globales.h"
#include "nucleo/comun/rutinas.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/orders/almacenpedidos.h"
#include "nucleo/printing/cocina.h"
#include "nucleo/printing/factura.h"
#include "nucleo/printing/ticketlegal.h"
#include "nucleo/sesion/sesion.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/fuentesdatos.h"
#include "ventanas/cash/caja.h"
#include "ventanas/orders/buscaplato.h"
#include "ventanas/orders/comandamesa.h"
#include "ventanas/orders/pedidosencurso.h"
#include "ventanas/orders/pestanacomanda.h"
#include "ventanas/orders/pestanatelefono.h"
#include "ventanas/orders/rejillaspedido.h"
#include "ventanas/orders/vntbuscarcliente.h"
#include "ventanas/tables/pestanamesas.h"
#include "ventanas/touch/cajadactil.h"
#include "ventanas/ui/anfitrion.h"
#include "ventanas/ui/comandos.h"
#include "ventanas/ui/contextoarea.h"
#include "ventanas/ui/controles.h"
#include "ventanas/ui/frmdatagrid.h"
#include "ventanas/ui/menuprincipal.h"
#include "ventanas/ui/pestanagestion.h"
#include "ventanas/ui/teclaspordefecto.h"
#include "ventanas/ui/vistas.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QScopeGuard>

namespace platora {

PedidoTelefonico::PedidoTelefonico(const ContextoArea& contexto, Caja& caja,
                                   PedidosEnCurso& pedidosEnCurso, ComandaMesa& comandaMesa)
    : anfitrion_(contexto.anfitrion), vistas_(contexto.vistas), sesion_(contexto.sesion),
      fuentes_(contexto.fuentes), globales_(contexto.globales), caja_(caja),
      pedidosEnCurso_(pedidosEnCurso), comandaMesa_(comandaMesa), buscador_(contexto) {
    conectar();
    anfitrion_.alCargar(PasoCarga::PedidoTLF, [this] { RedefineTablaPedidoTLF(); });
    anfitrion_.alActivar(PasoActivacion::TelefonoCliente, [this] {
        // Shows the last order's customer key; an order being taken keeps
        // what was typed. Nothing is stored here.
        if (!enCurso_) {
            PestanaTelefono* t = vistas_.telefono;
            t->Telefono->setText(t->txtTelefono->text());
        }
    });
}

void PedidoTelefonico::conectar() {
    PestanaTelefono* t = vistas_.telefono;
    PestanaGestion* g = vistas_.gestion;
    MenuPrincipal* m = vistas_.menu;
    alPulsar(g->cmdNuevo, this, [this] { cmdNuevo_Click(); });
    // While an order is being taken (the management tab is then unavailable)
    // Ctrl+P must not start another one and throw away the lines typed.
    alElegir(m->mnuNuevoPedido, this, [this] {
        if (vistas_.ControlPedido->isTabEnabled(Vistas::PestanaGestionTab))
            cmdNuevo_Click();
    });
    connect(t->cmdBuscarCliente, &QPushButton::clicked, this, [this] { cmdBuscarCliente_Click(); });
    connect(t->cmdBuscarPlatoTlf, &QPushButton::clicked, this,
            [this] { cmdBuscarPlatoTlf_Click(); });
    connect(t->cmdAgregarTlf, &QPushButton::clicked, this, [this] { cmdAgregarTlf_Click(); });
    alElegir(vistas_.comandos->accion(Comando::ConfirmarPedido), this,
             [this] { cmdFinPedido_Click(); });
    alElegir(vistas_.comandos->accion(Comando::CancelarPedido), this,
             [this] { cmdCancelarCalle_Click(); });
    alElegir(vistas_.comandos->accion(Comando::ImprimirPedido), this,
             [this] { cmdImprimirPedido_Click(); });
    alElegir(vistas_.comandos->accion(Comando::ReimprimirPedido), this,
             [this] { cmdReimprimirPedido_Click(); });
    connect(t->grdPedidosCursados, &Rejilla::filaPulsada, this,
            [this](int fila) { grdPedidosCursados_Click(fila); });
    t->grdPedidosCursados->ponerIntroComoDobleClic(true);
    connect(t->grdPedidosCursados, &Rejilla::filaDobleClic, this,
            [this](int fila) { grdPedidosCursados_DblClick(fila); });

    // Whoever cuts the grid (a tab change does) drops the lines it showed.
    connect(t->grdPedidoTlf->model(), &QAbstractItemModel::rowsRemoved, this,
            [this, t](const QModelIndex&, int primera, int ultima) {
                lineas_.quitar(primera, ultima);
                t->lblTotalEurosTlf->setText(lineas_.total());
            });

    for (QLineEdit* caja : {t->txtDireccion, t->txtNombre})
        connect(caja, &QLineEdit::textChanged, this, [this] { clienteEditado(); });
    connect(t->txtIDPlatoTlf, &QLineEdit::textChanged, this,
            [this](const QString& texto) { numeroPlatoCambiado(texto); });
    for (QLineEdit* caja : {t->Telefono, t->txtDireccion, t->txtNombre})
        caja->installEventFilter(this);

    registrarCajaDactil(t->Telefono, Teclado::Alfanumerico, QStringLiteral("¿Núemero?"), QString());
    registrarCajaDactil(t->txtDireccion, Teclado::Alfanumerico, QStringLiteral("¿Dirección?"),
                        QString());
    registrarCajaDactil(t->txtNombre, Teclado::Alfanumerico, QStringLiteral("¿Nombre?"), QString());
    // A text box starts with empty text: a closed keyboard leaves no "0" in it.
    registrarCajaDactil(g->txtTelefonoEncontrado, Teclado::Alfanumerico,
                        QStringLiteral("¿Teléfono?"), QString());
    registrarCajaDactil(t->txtIDPlatoTlf, Teclado::Numerico, QStringLiteral("¿Núm Plato?"));
    registrarCajaDactil(t->txtCantidadTlf, Teclado::Numerico, QStringLiteral("¿Cantidad?"));
    registrarCajaDactil(t->txtPVPTlf, Teclado::Numerico, QStringLiteral("¿Precio?"));
}

BaseDatos& PedidoTelefonico::bd() {
    return fuentes_.baseDatos();
}

void PedidoTelefonico::RedefineTablaPedidoTLF() {
    vaciarLineas();
    platora::RedefineTablaPedidoTLF(*vistas_.telefono->grdPedidoTlf);
}

void PedidoTelefonico::vaciarLineas() {
    PestanaTelefono* t = vistas_.telefono;
    t->grdPedidoTlf->ponerFilas(1);
    lineas_.vaciar();
    t->lblTotalEurosTlf->clear();
}

void PedidoTelefonico::vaciarPlato() {
    // The last order's dish is not the next one's.
    PestanaTelefono* t = vistas_.telefono;
    t->txtIDPlatoTlf->clear();
    t->txtCantidadTlf->clear();
    t->txtPVPTlf->clear();
    t->Label3->clear();
}

// ---------------------------------------------------------------- the mode

template <typename Cambio> void PedidoTelefonico::cambiarTelefono(Cambio&& cambio) {
    EstadoTelefono estado = sesion_.telefono();
    std::forward<Cambio>(cambio)(estado);
    sesion_.ponerTelefono(estado);
}

void PedidoTelefonico::cmdNuevo_Click() {
    try {
        if (!caja_.CompruebaApertura())
            return;
        PestanaTelefono* t = vistas_.telefono;
        PestanaGestion* g = vistas_.gestion;
        MenuPrincipal* m = vistas_.menu;
        TeclasPorDefecto* teclas = vistas_.teclas;
        QTabWidget* pestanas = vistas_.ControlPedido;
        // Tab 0 first: a tab bar that loses its current tab picks another one.
        pestanas->setCurrentIndex(Vistas::PestanaCalle);
        for (int p :
             {Vistas::PestanaMesasAbiertas, Vistas::PestanaGestionTab, Vistas::PestanaComandaTab})
            pestanas->setTabEnabled(p, false);
        m->mnuVerMesas->setEnabled(false);
        m->mnuVerGestion->setEnabled(false);

        vaciarPlato();
        t->txtIDPlatoTlf->setFocus();
        ponerHabilitado(t->cmdBuscarPlatoTlf, true);
        ponerHabilitado(t->cmdBuscarCliente, true);
        g->cmdSalir->setEnabled(false);
        m->mnuSalir->setEnabled(false);
        teclas->ponerDefecto(t->cmdBuscarPlatoTlf);
        g->cmdEntrarMesa->setEnabled(false);
        g->cmdNuevo->setEnabled(false);
        sesion_.ponerTipoPedido(TipoPedido::Calle);
        vaciarLineas();
        teclas->ponerCancelar(t->cmdCancelarCalle);
        sesion_.ponerMesa(-1);
        vistas_.gestion->BorrarCamposBusqueda();
        // A new order: no customer until one is looked up, no dish searched.
        enCurso_ = true;
        sesion_.ponerModo(ModoPedido::Telefono);
        ponerCliente(std::nullopt);
        platoBuscado_.clear();
        t->cmdAgregarTlf->setEnabled(false);
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::NuevoPedido);
    }
}

void PedidoTelefonico::liberarVentana() {
    QTabWidget* pestanas = vistas_.ControlPedido;
    for (int p :
         {Vistas::PestanaMesasAbiertas, Vistas::PestanaGestionTab, Vistas::PestanaComandaTab})
        pestanas->setTabEnabled(p, true);
    MenuPrincipal* m = vistas_.menu;
    m->mnuVerMesas->setEnabled(true);
    m->mnuVerGestion->setEnabled(true);
    sesion_.ponerModo(ModoPedido::Ninguno);
    vaciarPlato();
}

void PedidoTelefonico::cmdCancelarCalle_Click() {
    // Outside an order being taken the button is the loaded order's own.
    if (const std::optional<qint32> pedido = pedidoElegido()) {
        anularPedidoGuardado(*pedido);
        return;
    }
    try {
        PestanaTelefono* t = vistas_.telefono;
        PestanaGestion* g = vistas_.gestion;
        PestanaComanda* c = vistas_.comanda;
        TeclasPorDefecto* teclas = vistas_.teclas;
        liberarVentana();
        // Nothing of the order is left on screen to cancel.
        sesion_.ponerTelefono({});
        vistas_.ControlPedido->setCurrentIndex(Vistas::PestanaMesasAbiertas);
        vaciarLineas();
        c->txtIDPlato->clear();
        c->cmdBuscarPlato->setEnabled(false);
        t->cmdBuscarCliente->setEnabled(false);
        ponerHabilitado(g->cmdSalir, true);
        vistas_.menu->mnuSalir->setEnabled(true);
        if (teclas->defecto() == c->cmdBuscarPlato)
            teclas->ponerDefecto(nullptr);
        ponerHabilitado(g->cmdEntrarMesa, true);
        ponerHabilitado(g->cmdNuevo, true);
        teclas->ponerDefecto(g->cmdNuevo);
        g->cmdNuevo->setFocus();
        sesion_.ponerTipoPedido(TipoPedido::Calle);
        comandaMesa_.borrarTotal();
        // Nothing of the cancelled order is kept, its new customer neither.
        enCurso_ = false;
        ponerCliente(std::nullopt);
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::CancelarPedido);
    }
}

std::optional<qint32> PedidoTelefonico::pedidoElegido() const {
    if (enCurso_ || lineas_.pedido() < 0 || lineas_.vacia() || lineas_.porGuardar())
        return std::nullopt;
    return lineas_.pedido();
}

void PedidoTelefonico::anularPedidoGuardado(qint32 pedido) {
    try {
        const pedidos::Cliente cliente = pedidos::clienteDelPedido(bd(), pedido);
        const QString de =
            tieneCliente(cliente.telefono)
                ? QStringLiteral(" de ") + cliente.telefono +
                      (cliente.nombre.isEmpty() ? QString()
                                                : QStringLiteral(" (") + cliente.nombre + u')')
                : QString();
        if (dialogos().mensaje(QStringLiteral("¿Desea anular el pedido %1%2? Sus platos vuelven "
                                              "al stock y la cocina recibe el aviso.")
                                   .arg(pedido)
                                   .arg(de),
                               Icono::Pregunta, Botones::SiNoPorDefectoNo,
                               QStringLiteral("Advertencia")) != Respuesta::Si)
            return;
        const pedidos::PedidoAnulado anulado = pedidos::anularPedidoTelefonico(bd(), pedido);
        // Whatever the answer, the order on screen is gone or stale.
        vaciarLineas();
        sesion_.ponerPedido(-1);
        ponerCliente(std::nullopt);
        cambiarTelefono([](EstadoTelefono& e) { e.elegido = e.rechazado = false; });
        reconstruirListas();
        if (anulado.resultado != pedidos::Anulacion::Hecha) {
            dialogos().mensaje(anulado.resultado == pedidos::Anulacion::Entregado
                                   ? pedidos::textoPedidoEntregado(pedido)
                                   : QStringLiteral("No existe el pedido %1.").arg(pedido),
                               Icono::Exclamacion, Botones::Aceptar, kTituloAplicacion);
            return;
        }
        // The cancellation stands whatever the kitchen printer does.
        DestinoCocina destino;
        destino.idPedido = pedido;
        if (tieneCliente(cliente.telefono)) {
            destino.telefono = cliente.telefono;
            destino.nombre = cliente.nombre;
            destino.direccion = cliente.direccion;
        }
        destino.lineas = anulado.cocina;
        if (!ImprimirAnuladoCocina(destino))
            dialogos().mensaje(QStringLiteral("El pedido %1 está anulado, pero el aviso a cocina "
                                              "no se ha podido imprimir: avise a cocina.")
                                   .arg(pedido),
                               Icono::Exclamacion, Botones::Aceptar, kTituloAplicacion);
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::CancelarPedido);
    }
}

// ------------------------------------------------------------ the customer

bool PedidoTelefonico::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress)
        return false;
    const auto& tecla = static_cast<const QKeyEvent&>(*evento);
    PestanaTelefono* t = vistas_.telefono;
    if (objeto == t->Telefono)
        return Telefono_KeyPress(tecla);
    if (objeto == t->txtDireccion)
        return introPasaA(tecla, t->txtNombre);
    if (objeto == t->txtNombre)
        return introPasaA(tecla, t->cmdImprimirPedido);
    return false;
}

bool PedidoTelefonico::introPasaA(const QKeyEvent& tecla, QWidget* siguiente) {
    if (!esIntro(tecla) || (tecla.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)))
        return false;
    siguiente->setFocus();
    return true;
}

bool PedidoTelefonico::Telefono_KeyPress(const QKeyEvent& tecla) {
    if (tecla.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const bool intro = esIntro(tecla);
    const bool retroceso = tecla.key() == Qt::Key_Backspace;
    const QString texto = tecla.text();
    // Only keys that type a character count; arrows, Tab and Esc do their own job.
    if (!intro && !retroceso && (texto.isEmpty() || !texto.front().isPrint()))
        return false;
    try {
        PestanaTelefono* t = vistas_.telefono;
        vistas_.teclas->ponerDefecto(t->cmdBuscarCliente);
        if (intro) {
            // With "Buscar" available the window presses it; otherwise Enter moves on.
            if (t->cmdBuscarCliente->isEnabled())
                return false;
            t->txtDireccion->setFocus();
            return true;
        }
        const bool digito = texto.size() == 1 && texto.front() >= u'0' && texto.front() <= u'9';
        if (!retroceso && !digito)
            dialogos().mensaje(QStringLiteral("Debe de introducir números."), Icono::Critico,
                               Botones::Aceptar, carpetaPrograma());
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::Telefono_KeyPress);
    }
    // The warning does not refuse the key: a NIF ends with a letter.
    return false;
}

void PedidoTelefonico::ponerCliente(std::optional<ClientePedido> cliente) {
    cliente_ = std::move(cliente);
    PestanaTelefono* t = vistas_.telefono;
    mostrando_ = true;
    const auto fin = qScopeGuard([this] { mostrando_ = false; });
    const pedidos::Cliente datos = cliente_ ? cliente_->datos : pedidos::Cliente{};
    t->Telefono->setText(datos.telefono);
    t->txtTelefono->setText(datos.telefono);
    mostrarSinCortar(t->txtDireccion, datos.direccion);
    mostrarSinCortar(t->txtNombre, datos.nombre);
}

void PedidoTelefonico::clienteEditado() {
    // Whatever reached the boxes, typed or keyed on the touch keyboard
    // (which fills a locked box too), edits the order's customer.
    if (mostrando_ || !cliente_)
        return;
    PestanaTelefono* t = vistas_.telefono;
    cliente_->datos.direccion = t->txtDireccion->text();
    cliente_->datos.nombre = t->txtNombre->text();
    cliente_->porGuardar = true;
}

void PedidoTelefonico::cmdBuscarCliente_Click() {
    try {
        PestanaTelefono* t = vistas_.telefono;
        TeclasPorDefecto* teclas = vistas_.teclas;
        const QString clave = t->Telefono->text();
        if (clave.size() < 9) {
            dialogos().mensaje(
                QStringLiteral("¡Error! No ha introducido el teléfono correctamente."),
                Icono::Critico, Botones::Aceptar, kTituloAplicacion);
            t->Telefono->setFocus();
            return;
        }
        // The same key again (Enter after "Confirmar Pedido" leads here):
        // what was typed for it stays until the order is stored or cancelled.
        // Another key is looked up afresh, and what was typed before for this
        // order is dropped, stored nowhere.
        const bool mismoTecleado =
            cliente_ && cliente_->porGuardar && cliente_->datos.telefono == clave;
        if (const auto encontrado = pedidos::buscarCliente(bd(), clave)) {
            if (!mismoTecleado)
                ponerCliente(ClientePedido{*encontrado, false});
            teclas->ponerDefecto(t->cmdImprimirPedido);
            return;
        }
        // A new customer, stored with the order that uses it.
        if (!mismoTecleado)
            ponerCliente(ClientePedido{pedidos::Cliente{clave, QString(), QString()}, true});
        t->txtNombre->setReadOnly(false);
        t->txtDireccion->setReadOnly(false);
        t->txtDireccion->setFocus();
        if (teclas->defecto() == t->cmdBuscarCliente)
            teclas->ponerDefecto(nullptr);
        // Its address and name come before the order is confirmed.
        cambiarTelefono([](EstadoTelefono& e) { e.listoParaConfirmar = false; });
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::BuscarCliente);
    }
}

// ---------------------------------------------------------------- the dishes

void PedidoTelefonico::cmdBuscarPlatoTlf_Click() {
    try {
        PestanaTelefono* t = vistas_.telefono;
        buscador_.buscarPlato(
            {t->txtIDPlatoTlf, t->txtCantidadTlf, t->txtPVPTlf, t->cmdAgregarTlf, t->Label3});
        // What "Añadir" takes (name, price) now belongs to this number.
        if (t->cmdAgregarTlf->isEnabled())
            platoBuscado_ = t->txtIDPlatoTlf->text();
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::BuscarPlatoTelefono);
    }
}

void PedidoTelefonico::numeroPlatoCambiado(const QString& texto) {
    // Emptied after a line was added: "Añadir" then adds a free dish.
    if (texto.isEmpty() || texto == platoBuscado_)
        return;
    PestanaTelefono* t = vistas_.telefono;
    t->cmdAgregarTlf->setEnabled(false);
    if (t->cmdBuscarPlatoTlf->isEnabled())
        vistas_.teclas->ponerDefecto(t->cmdBuscarPlatoTlf);
}

void PedidoTelefonico::rechazarNumero(QLineEdit* caja) {
    dialogos().mensaje(QStringLiteral("Debe de introducir números."), Icono::Critico,
                       Botones::Aceptar, kTituloAplicacion);
    if (caja) {
        caja->setFocus();
        caja->selectAll();
    }
}

void PedidoTelefonico::cmdAgregarTlf_Click() {
    try {
        PestanaTelefono* t = vistas_.telefono;
        PestanaGestion* g = vistas_.gestion;
        PestanaComanda* c = vistas_.comanda;
        TeclasPorDefecto* teclas = vistas_.teclas;
        MenuPrincipal* m = vistas_.menu;
        const QString codigo = t->txtIDPlatoTlf->text();
        const bool libre = leerNumero(codigo) == 0;
        // The name and price shown belong to the dish last searched only.
        if (!libre && codigo != platoBuscado_) {
            t->cmdAgregarTlf->setEnabled(false);
            teclas->ponerDefecto(t->cmdBuscarPlatoTlf);
            return;
        }
        const bool dactil = ModoDactil();
        // A prompt that is cancelled adds nothing.
        std::optional<QString> nombre;
        std::optional<QString> precio;
        if (!libre) {
            nombre = c->lblPlato->text();
            precio = t->txtPVPTlf->text();
        } else {
            nombre =
                dialogos().preguntar(dactil, QStringLiteral("Dime el nombre del plato libre"),
                                     QString(), QStringLiteral("Dime el nombre del plato libre"),
                                     kTituloAplicacion, QStringLiteral("Plato Libre"));
            if (!nombre)
                return;
            precio = dialogos().preguntar(dactil, QStringLiteral("¿Precio?"), QStringLiteral("0"),
                                          QStringLiteral("Precio?"), kTituloAplicacion,
                                          QStringLiteral("0"), Eco::Normal, Teclado::Numerico);
        }
        if (!precio)
            return;
        // Typed amounts take a decimal comma as well as a point.
        const std::optional<double> unidad = leerTecleado(*precio);
        if (!unidad) {
            rechazarNumero(libre ? nullptr : t->txtPVPTlf);
            return;
        }
        if (dactil) {
            const auto tecleada =
                dialogos().teclado(Teclado::Numerico, QStringLiteral("¿Cantidad?"));
            if (!tecleada)
                return;
            t->txtCantidadTlf->setText(*tecleada);
        }
        if (t->txtCantidadTlf->text().isEmpty())
            t->txtCantidadTlf->setText(QStringLiteral("1"));
        const std::optional<double> cantidad = leerTecleado(t->txtCantidadTlf->text());
        if (!cantidad) {
            rechazarNumero(t->txtCantidadTlf);
            return;
        }
        try {
            comprobarLinea(*cantidad, *unidad);
        } catch (const ErrorPlatora& e) {
            // Refused as the comanda refuses it; the lines typed so far stay.
            AvisoError(e, rutina::AgregarLineaTelefono);
            const bool cantidadMala = !(*cantidad > 0 && *cantidad <= 255);
            QLineEdit* caja = cantidadMala ? t->txtCantidadTlf : libre ? nullptr : t->txtPVPTlf;
            if (caja) {
                caja->setFocus();
                caja->selectAll();
            }
            return;
        }
        // For the free dish the dish record last found decides, as in the comanda.
        const OrigenRegistros& platos = fuentes_.datPlatos;
        const bool cocina = libre ? platos.apuntado() && platos.hayActual() &&
                                        platos.campo(QStringLiteral("Imprimir")).toInt() != 0
                                  : pedidos::vaACocina(bd(), leerNumero(codigo));

        if (lineas_.marcaSiguiente() == Marca::Anadida) {
            teclas->ponerCancelar(c->cmdFinEntrada);
            g->cmdSalir->setEnabled(false);
            m->mnuSalir->setEnabled(false);
            g->cmdNuevo->setEnabled(false);
        }
        // The line is whole before it reaches the screen, its numbers in the
        // program's own form: what is shown is what is stored.
        agregarLinea(*t->grdPedidoTlf, lineas_.agregar(codigo, *nombre, textoDoble(*unidad),
                                                       textoDoble(*cantidad), cocina));
        t->lblTotalEurosTlf->setText(lineas_.total());

        teclas->ponerDefecto(t->cmdBuscarPlatoTlf);
        cambiarTelefono([](EstadoTelefono& e) { e.listoParaConfirmar = true; });
        t->txtIDPlatoTlf->clear();
        t->txtIDPlatoTlf->setFocus();
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::AgregarLineaTelefono);
    }
}

// ------------------------------------------------------- confirm and commit

void PedidoTelefonico::cmdFinPedido_Click() {
    try {
        PestanaTelefono* t = vistas_.telefono;
        TeclasPorDefecto* teclas = vistas_.teclas;
        t->cmdBuscarPlatoTlf->setEnabled(false);
        t->cmdAgregarTlf->setEnabled(false);
        cambiarTelefono([](EstadoTelefono& e) {
            e.confirmado = true;
            e.elegido = e.rechazado = false;
        });
        const Respuesta r = dialogos().mensaje(
            QStringLiteral("¿Desea introducir/buscar el teléfono/dirección del cliente? (S/N)"),
            Icono::Informacion, Botones::SiNo, kTituloAplicacion);
        if (r == Respuesta::Si) {
            teclas->ponerDefecto(t->cmdBuscarCliente);
            if (ModoDactil()) {
                // A closed or empty keyboard leaves its box as it was.
                const auto poner = [](QLineEdit* caja, const std::optional<QString>& r) {
                    if (r && !r->isEmpty())
                        caja->setText(*r);
                };
                poner(t->Telefono, dialogos().teclado(Teclado::Codigo, QStringLiteral("Teléfono")));
                cmdBuscarCliente_Click();
                if (t->txtDireccion->text().isEmpty()) {
                    poner(t->txtDireccion,
                          dialogos().teclado(Teclado::Alfanumerico, QStringLiteral("Dirección")));
                    poner(t->txtNombre,
                          dialogos().teclado(Teclado::Alfanumerico, QStringLiteral("Nombre")));
                }
            } else {
                // Ready for the key: the box may still show the last customer's.
                t->Telefono->setFocus();
                t->Telefono->selectAll();
            }
        } else {
            teclas->ponerDefecto(t->cmdImprimirPedido);
            t->cmdImprimirPedido->setFocus();
        }
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::ConfirmarPedido);
    }
}

void PedidoTelefonico::cmdImprimirPedido_Click() {
    try {
        Sesion& s = sesion_;
        PestanaGestion* gestion = vistas_.gestion;
        TeclasPorDefecto* teclas = vistas_.teclas;
        // Only an order on screen is printed: one started with "Pedido
        // Telefónico" (which checked the cash box) or one loaded from the
        // list. Never an order number left over from an earlier one.
        const bool cargado = lineas_.pedido() >= 0;
        if (s.tipoPedido() != TipoPedido::Calle || (!enCurso_ && !cargado)) {
            dialogos().mensaje(QStringLiteral("No hay ningún pedido telefónico en curso."),
                               Icono::Informacion, Botones::Aceptar, kTituloAplicacion);
            return;
        }
        if (lineas_.vacia()) {
            dialogos().mensaje(QStringLiteral("El pedido no tiene ningún plato."),
                               Icono::Informacion, Botones::Aceptar, kTituloAplicacion);
            return;
        }
        // Without a tax number a legal ticket cannot be issued: nothing is
        // stored or printed, the order stays on screen.
        if (const QString rechazo = registros::rechazoEmision(); !rechazo.isEmpty()) {
            dialogos().mensaje(rechazo, Icono::Critico, Botones::Aceptar, kTituloAplicacion);
            return;
        }
        // An order that could not be stored stays on screen, exits still
        // closed, ready for another "&Imprimir".
        if (!IntroducirPedido())
            return;
        ponerHabilitado(gestion->cmdSalir, true);
        vistas_.menu->mnuSalir->setEnabled(true);
        const qint32 pedido = s.mesaEnCurso().IDPedido;
        const bool impreso = imprimirGuardado(pedido, false);
        // A printer never holds the till: printed or not, the order is
        // stored and the window is free.
        enCurso_ = false;
        ponerHabilitado(gestion->cmdNuevo, true);
        teclas->ponerDefecto(gestion->cmdNuevo);
        ponerHabilitado(gestion->cmdEntrarMesa, true);
        liberarVentana();
        // Not printed, it stays on screen as a stored order, to be cancelled
        // or printed again.
        sesion_.ponerTelefono({.elegido = !impreso});
        teclas->ponerCancelar(gestion->cmdEntrarMesa);
        PestanaTelefono* t = vistas_.telefono;
        if (impreso) {
            vaciarLineas();
            gestion->cmdNuevo->setFocus();
            vistas_.ControlPedido->setCurrentIndex(Vistas::PestanaMesasAbiertas);
            reconstruirListas();
            return;
        }
        // Not printed: it stays loaded, marked in the list, for "&Imprimir"
        // or "Reim&primir Pedido" once the printer is back.
        reconstruirListas();
        Rejilla& lista = *t->grdPedidosCursados;
        lista.ponerCursorSinElegir(lista.filaConNumero(0, pedido));
        t->cmdReimprimirPedido->setFocus();
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::ImprimirPedidoTelefonico);
    }
}

void PedidoTelefonico::cmdReimprimirPedido_Click() {
    try {
        const std::optional<qint32> pedido = pedidoElegido();
        if (!pedido) {
            dialogos().mensaje(
                enCurso_
                    ? QStringLiteral("Termine antes el pedido telefónico en curso.")
                    : QStringLiteral("Elija en Pedidos en Curso el pedido que desea imprimir."),
                Icono::Informacion, Botones::Aceptar, kTituloAplicacion);
            return;
        }
        if (const QString rechazo = registros::rechazoEmision(); !rechazo.isEmpty()) {
            dialogos().mensaje(rechazo, Icono::Critico, Botones::Aceptar, kTituloAplicacion);
            return;
        }
        // A printed order prints a copy of everything; one that did not, what is missing.
        imprimirGuardado(*pedido, !pedidos::sinImprimir(bd(), *pedido));
        reconstruirListas();
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::ImprimirPedidoTelefonico);
    }
}

bool PedidoTelefonico::imprimirGuardado(qint32 pedido, bool copia) {
    Sesion& s = sesion_;
    DestinoCocina destino;
    destino.idPedido = pedido;
    // The heading is the stored order's own customer, as its invoice.
    const pedidos::Cliente cliente = pedidos::clienteDelPedido(bd(), pedido);
    if (tieneCliente(cliente.telefono)) {
        destino.telefono = cliente.telefono;
        destino.nombre = cliente.nombre;
        destino.direccion = cliente.direccion;
    }
    const pedidos::CocinaPedido cocina = pedidos::lineasCocina(bd(), pedido, copia);
    destino.lineas = cocina.lineas;
    const bool impreso = ImprimirPedido(globales_.RutaCocina, destino, [&](bool generica) {
        // Called once the kitchen has its lines: they are not sent twice.
        pedidos::cocinaEnviada(bd(), cocina.detalles);
        // A printed bill spends the pending discount.
        quint8 descuento = s.porcentajeDescuento();
        const registros::Ajustes legal = registros::leerAjustes();
        if (legal.activo) {
            // A ticket standing for the order prints again as it was issued.
            if (const auto vigente = registros::ticketVigente(bd(), pedido))
                descuento = vigente->descuento;
            // On record before it prints: a failed print prints the same ticket again.
            const registros::Registro ticket =
                registros::emitirTicket(bd(), pedido, descuento, legal);
            s.ponerPorcentajeDescuento(0);
            return imprimirTicket(bd(), pedido, generica, ticket);
        }
        const bool impresa = imprimirFacturaPedido(bd(), pedido, generica, descuento);
        s.ponerPorcentajeDescuento(descuento);
        return impresa;
    });
    if (impreso)
        pedidos::marcarImpreso(bd(), pedido);
    return impreso;
}

bool PedidoTelefonico::IntroducirPedido() {
    // Table orders are opened by table service, which brings that branch.
    if (sesion_.tipoPedido() != TipoPedido::Calle)
        return false;
    try {
        if (lineas_.vacia())
            return true;
        Sesion& s = sesion_;
        PestanaTelefono* t = vistas_.telefono;
        BaseDatos& base = bd();
        const bool nuevo = lineas_.ultimaMarca() == Marca::Nueva;
        const qint32 existente =
            lineas_.pedido() >= 0 ? lineas_.pedido() : s.mesaEnCurso().IDPedido;
        // A new customer (or one edited) is stored with the new order that
        // carries it; lines added to a stored order keep that order's customer.
        const bool conCliente = nuevo && cliente_ && cliente_->porGuardar;
        qint32 pedido = -1;
        {
            // The customer, the header, the lines and the total: all or none.
            BaseDatos::Transaccion transaccion(base);
            if (conCliente)
                pedidos::guardarCliente(base, cliente_->datos.telefono, cliente_->datos.direccion,
                                        cliente_->datos.nombre);
            pedido = pedidos::escribirPedidoTelefonico(
                base, lineas_, existente, cliente_ ? cliente_->datos.telefono : QString(),
                fechas::ahora());
            transaccion.confirmar();
        }
        if (conCliente)
            cliente_->porGuardar = false;
        lineas_.marcarGuardadas(pedido);
        pintarLineas(*t->grdPedidoTlf, lineas_);
        s.ponerPedido(pedido);
        fuentes_.datPedido.buscarPrimero(QStringLiteral("IDPedido"), pedido);
    } catch (const pedidos::PedidoCobrado& e) {
        // Nothing was written; the operator may drop the dishes added.
        PestanaTelefono* t = vistas_.telefono;
        dialogos().mensaje(e.descripcion(), Icono::Critico, Botones::Aceptar, kTituloAplicacion);
        cambiarTelefono([](EstadoTelefono& e) { e.rechazado = true; });
        vistas_.teclas->ponerCancelar(t->cmdCancelarCalle);
        return false;
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::IntroducirPedido);
        return false;
    }
    reconstruirListas();
    return true;
}

// ------------------------------------------------------ orders in progress

void PedidoTelefonico::reconstruirListas() {
    sesion_.anunciarPedidosCambiados();
}

bool PedidoTelefonico::puedeDejarElPedido() {
    // Dishes typed and not stored are only dropped if the operator says so.
    return !lineas_.porGuardar() ||
           dialogos().mensaje(QStringLiteral("Los platos del pedido que está tomando no se han "
                                             "guardado y se perderán. ¿Desea continuar?"),
                              Icono::Pregunta, Botones::SiNoPorDefectoNo,
                              QStringLiteral("Advertencia")) == Respuesta::Si;
}

bool PedidoTelefonico::dejarElPedido() {
    if (!puedeDejarElPedido())
        return false;
    if (enCurso_)
        cmdCancelarCalle_Click();
    return true;
}

void PedidoTelefonico::grdPedidosCursados_Click(int fila) {
    try {
        PestanaTelefono* t = vistas_.telefono;
        Rejilla& lista = *t->grdPedidosCursados;
        if (fila < 1 || fila >= lista.filas())
            return;
        if (!puedeDejarElPedido()) {
            lista.clearSelection();
            lista.setCurrentItem(nullptr);
            return;
        }
        Sesion& s = sesion_;
        FuentesDatos& f = fuentes_;
        s.ponerTipoPedido(TipoPedido::Calle);
        vaciarLineas();
        const qint32 pedido = pedidos::numeroDeFila(lista.texto(fila, 0));
        s.ponerPedido(pedido);
        f.datPedido.releer();
        f.datPedido.buscarPrimero(QStringLiteral("IDPedido"), pedido);
        f.datPedidosDetalle.apuntarFiltrado(bd(), QStringLiteral("PedidosDetalle"),
                                            {QStringLiteral("IDPlato"), QStringLiteral("Nombre"),
                                             QStringLiteral("Cantidad"), QStringLiteral("Precio"),
                                             QStringLiteral("SubTotal"), QStringLiteral("IDPedido"),
                                             QStringLiteral("IDDetalle")},
                                            {{QStringLiteral("IDPedido"), pedido}});
        f.datPedidosDetalle.releer();
        lineas_.cargar(pedido, pedidos::lineasGuardadas(bd(), pedido));
        for (const LineaPedido& l : lineas_.lineas())
            agregarLinea(*t->grdPedidoTlf, l);
        t->lblTotalEurosTlf->setText(lineas_.total());
        // The dishes shown go with their own order's customer.
        const pedidos::Cliente cliente = pedidos::clienteDelPedido(bd(), pedido);
        ponerCliente(tieneCliente(cliente.telefono)
                         ? std::optional<ClientePedido>(ClientePedido{cliente, false})
                         : std::nullopt);
        // A stored order chosen in list mode may be cancelled (it asks first).
        if (!enCurso_) {
            const bool elegido = !lineas_.vacia();
            cambiarTelefono([elegido](EstadoTelefono& e) {
                e.elegido = elegido;
                e.rechazado = false;
            });
        }
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::LineasPedidoCursado);
    }
}

void PedidoTelefonico::grdPedidosCursados_DblClick(int fila) {
    Rejilla& lista = *vistas_.telefono->grdPedidosCursados;
    if (fila < 1 || fila >= lista.filas())
        return;
    // The click kept the order being typed: nothing else happens.
    if (lineas_.porGuardar())
        return;
    if (dialogos().mensaje(QStringLiteral("¿Confirma ENTRADA PEDIDO?"), Icono::Informacion,
                           Botones::SiNo, QStringLiteral("Advertencia")) != Respuesta::Si)
        return;
    try {
        const qint32 pedido = pedidos::numeroDeFila(lista.texto(fila, 0));
        sesion_.ponerPedido(pedido);
        pedidosEnCurso_.registrarEntrega(pedido);
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::LineasPedidoCursado);
    }
    // The delivered order leaves the screen: every delivery needs its own choice,
    // and no dish goes anywhere before another search.
    vaciarLineas();
    sesion_.ponerPedido(-1);
    ponerCliente(std::nullopt);
    platoBuscado_.clear();
    PestanaTelefono* t = vistas_.telefono;
    t->cmdAgregarTlf->setEnabled(false);
    if (!enCurso_)
        cambiarTelefono([](EstadoTelefono& e) { e.elegido = e.rechazado = false; });
    if (vistas_.teclas->defecto() == t->cmdAgregarTlf)
        vistas_.teclas->ponerDefecto(t->cmdBuscarPlatoTlf);
    reconstruirListas();
}

void PedidoTelefonico::vaciarConsultado() {
    PestanaTelefono* t = vistas_.telefono;
    t->lblTotalEurosTlf->clear();
    t->grdPedidoTlf->ponerFilas(1);
}

void PedidoTelefonico::mostrarConsultado(const QList<LineaDetalle>& lineas) {
    PestanaTelefono* t = vistas_.telefono;
    Importe total;
    for (const LineaDetalle& l : lineas) {
        t->grdPedidoTlf->agregarFila({textoDoble(l.idPlato), l.nombre, textoDoble(l.precio),
                                      textoDoble(l.cantidad), textoDoble(l.subTotal)});
        total += Importe::deDoble(l.subTotal);
    }
    t->lblTotalEurosTlf->setText(total.textoCorto());
}

} // namespace platora
