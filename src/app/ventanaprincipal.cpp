/*
 * Builds the till's main window, then runs it from loading to closing. The constructor creates the
 * views first and the areas last, because areas connect to the views and register load and
 * activation steps on the way. Form_Load() checks the database file, points the shared data
 * sources at it and runs the load steps. Activation steps run again whenever a modal window ends
 * or focus returns from a non-modal one. The session, the data sources and the paths in Globales
 * are shared by all of these stages. Exits go through closeEvent(), which closes the connections
 * before announcing the end.
 */
#include "app/ventanaprincipal.h"

#include "app/acercade.h"
#include "app/arranque.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/avisos.h"
#include "nucleo/comun/carpeta.h"
#include "nucleo/comun/dialogos.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/punteroocupado.h"
#include "nucleo/comun/rutinas.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/store/esquema.h"
#include "ventanas/billing/facturacion.h"
#include "ventanas/cash/caja.h"
#include "ventanas/cash/cierredia.h"
#include "ventanas/config/cnfprograma.h"
#include "ventanas/config/frmdatosempresas.h"
#include "ventanas/config/vntexplorar.h"
#include "ventanas/masterdata/ventanasmaestras.h"
#include "ventanas/orders/botonesmenu.h"
#include "ventanas/orders/comandamesa.h"
#include "ventanas/orders/pedidosencurso.h"
#include "ventanas/orders/pedidotelefonico.h"
#include "ventanas/orders/pestanacomanda.h"
#include "ventanas/orders/pestanatelefono.h"
#include "ventanas/orders/vntbuscarcliente.h"
#include "ventanas/queries/consultaspedidos.h"
#include "ventanas/queries/informesventas.h"
#include "ventanas/tables/correccionesmesas.h"
#include "ventanas/tables/entradamesa.h"
#include "ventanas/tables/listasmesas.h"
#include "ventanas/tables/mapamesas.h"
#include "ventanas/tables/pestanamesas.h"
#include "ventanas/ui/comandos.h"
#include "ventanas/ui/contextoarea.h"
#include "ventanas/ui/controles.h"
#include "ventanas/ui/menuprincipal.h"
#include "ventanas/ui/pestanagestion.h"
#include "ventanas/ui/teclaspordefecto.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QUrl>
#include <QVBoxLayout>

namespace platora {

namespace {
const QString kTituloVentana =
    QStringLiteral("Gestión de Restaurantes y Comida para llevar Versión 3");
// Opened by the mnuWeb entry and also quoted, with kCorreoSoporte, in the message shown when the
// second version check fails.
const QString kWebSoporte = QStringLiteral("https://soporte.platora.example");
const QString kCorreoSoporte = QStringLiteral("soporte@platora.example");

// Notes when a window opened beside the main one was the active one, so that
// coming back to the main window counts as returning from another form.
class VigiaNoModal : public QObject {
public:
    // The watched window is also the QObject parent, so the filter is destroyed with it. The flag
    // belongs to the main window and is held by reference, so it has to outlive the watched
    // window.
    VigiaNoModal(QObject* ventana, bool& vuelta) : QObject(ventana), vuelta_(vuelta) {}

protected:
    // Only observes: returning false lets the watched window handle the event as usual. Close is
    // noted as well as activation, so closing the window also counts as a visit to it.
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() == QEvent::WindowActivate || evento->type() == QEvent::Close)
            vuelta_ = true;
        return false;
    }

private:
    bool& vuelta_;
};

// Windows left open beside the main one (records, payments, queries and
// their grids) hold connections of their own to the file in use; they close
// before a switch so none of them writes to the old file after it. The
// settings windows hold no data of the file and stay. False when one of
// them stays open.
bool cerrarVentanasDeDatos(QWidget& principal) {
    // findChildren() returns a list of its own, so closing windows does not disturb the loop.
    // Hidden dialogs have nothing to close, and modal ones belong to the code that is waiting for
    // them.
    for (QDialog* ventana : principal.findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
        if (!ventana->isVisible() || ventana->isModal() || qobject_cast<CnfPrograma*>(ventana) ||
            qobject_cast<FrmDatosEmpresas*>(ventana))
            continue;
        // close() gives false when the window refuses its close event. The loop stops there, and
        // windows closed before it stay closed.
        if (!ventana->close())
            return false;
    }
    return true;
}

// Runs one activation step; a failing step does not stop the next one.
template <typename Paso> void pasoSinErrores(Paso&& paso) {
    // Catches whatever derives from std::exception and drops it without a message, FinPrograma
    // included, so a step that must be able to end the program cannot run through here.
    try {
        paso();
    } catch (const std::exception&) {
    }
}
} // namespace

// The order matters. Comandos needs the menu and the tabs' buttons, the areas need all the views,
// and desactivarSinConectar() comes last so that the connections made by the areas already exist
// when it gets the list.
VentanaPrincipal::VentanaPrincipal(Globales& globales, QWidget* padre)
    : QMainWindow(padre), globales_(globales) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kTituloVentana);
    vistas_.menu = new MenuPrincipal(menuBar());
    construirPestanas();
    construirComandos();
    vistas_.teclas = new TeclasPorDefecto(this);
    vistas_.teclas->ponerAtajos(vistas_.menu->atajos());
    conectarMenus();
    conectarBotones();
    construirPartes();
    desactivarSinConectar(comandos());
}

// Ties each command to the buttons that stand for it. PasarAMesa, FacturarMesa and Cobrar are
// linked twice, once on the comanda tab and once on the open tables tab, so both buttons answer to
// one command.
void VentanaPrincipal::construirComandos() {
    auto* comandos = new Comandos(*vistas_.menu, sesion_, this);
    vistas_.comandos = comandos;
    const PestanaComanda* c = vistas_.comanda;
    const PestanaMesas* me = vistas_.mesas;
    const PestanaTelefono* t = vistas_.telefono;
    comandos->vincular(Comando::FinEntrada, c->cmdFinEntrada);
    comandos->vincular(Comando::CancelarMesa, c->cmdCancelarMesa);
    comandos->vincular(Comando::PasarAMesa, c->cmdAMesa);
    comandos->vincular(Comando::PasarAMesa, me->cmdPasarAMesaR);
    comandos->vincular(Comando::FacturarMesa, c->cmdImprimeMesa);
    comandos->vincular(Comando::FacturarMesa, me->cmdFacturarMesaR);
    comandos->vincular(Comando::Cobrar, c->cmdCobrar);
    comandos->vincular(Comando::Cobrar, me->cmdCobrarMesaR);
    comandos->vincular(Comando::AsignarCliente, c->cmdCliente);
    comandos->vincular(Comando::ImprimirPedido, t->cmdImprimirPedido);
    comandos->vincular(Comando::ReimprimirPedido, t->cmdReimprimirPedido);
    comandos->vincular(Comando::ConfirmarPedido, t->cmdFinPedido);
    comandos->vincular(Comando::CancelarPedido, t->cmdCancelarCalle);
}

void VentanaPrincipal::construirPartes() {
    // Each area connects its own commands and registers its steps; an area
    // that drives another is built after it and handed it.
    const ContextoArea contexto{*this, vistas_, sesion_, fuentes_, globales_};
    // Caja, PedidosEnCurso and ComandaMesa come first because later constructors dereference these
    // pointers. Moving a part above one it takes as an argument would dereference an empty
    // unique_ptr.
    caja_ = std::make_unique<Caja>(contexto);
    pedidosEnCurso_ = std::make_unique<PedidosEnCurso>(contexto);
    comandaMesa_ = std::make_unique<ComandaMesa>(contexto);
    pedidoTelefonico_ =
        std::make_unique<PedidoTelefonico>(contexto, *caja_, *pedidosEnCurso_, *comandaMesa_);
    // Has to exist before ListasMesas and MapaMesas, which both receive a reference to it.
    entradaMesa_ = std::make_unique<EntradaMesa>(contexto, *comandaMesa_, *caja_);
    listasMesas_ = std::make_unique<ListasMesas>(contexto, *comandaMesa_, *entradaMesa_);
    correccionesMesas_ = std::make_unique<CorreccionesMesas>(contexto, *comandaMesa_);
    facturacion_ = std::make_unique<Facturacion>(contexto, *comandaMesa_, *correccionesMesas_);
    ventanasMaestras_ = std::make_unique<VentanasMaestras>(contexto);
    new CierreDia(contexto); // owned by the window, as its child
    mapaMesas_ = std::make_unique<MapaMesas>(contexto, *entradaMesa_, *comandaMesa_);
    botonesMenu_ = std::make_unique<BotonesMenu>(contexto, *comandaMesa_);
    asignarCliente_ = std::make_unique<AsignarCliente>(contexto);
    consultasPedidos_ =
        std::make_unique<ConsultasPedidos>(contexto, *pedidoTelefonico_, *comandaMesa_);
    new InformesVentas(contexto); // owned by the window, as its child

    // Sections or tables edited: the menu buttons and the map are laid out again.
    ventanasMaestras_->alCerrarSecciones([this] { botonesMenu_->RellenaSecciones(); });
    ventanasMaestras_->alCerrarMesasGrafico([this] { mapaMesas_->recargarPlano(); });
    // The label is filled on activation, not when the change happens, so it shows the session's
    // latest change each time the steps run.
    alActivar(PasoActivacion::UltimoCambio, [this] {
        vistas_.mesas->lblUltimoCambio->setText(sesion_.ultimoCambio().textoCorto());
    });
    alActivar(PasoActivacion::Repintar, [this] {
        // Repainted, not hidden and shown: showing "Ocupadas" while another
        // inner tab is current would lay it over that tab (the table map).
        for (Rejilla* r : {vistas_.telefono->grdPedidosCursados, vistas_.mesas->grdPedidosMesas})
            r->viewport()->update();
    });
}

BaseDatos& VentanaPrincipal::baseDatos() {
    return fuentes_.baseDatos();
}

// The multimap sorts steps by their PasoCarga value, and steps with the same value keep the order
// in which they were registered. An area can therefore register at any point of construction, but
// a step added after Form_Load() has gone through the map does not run.
void VentanaPrincipal::alCargar(PasoCarga paso, std::function<void()> accion) {
    pasosCarga_.emplace(paso, std::move(accion));
}

// Sorted like the load steps: UltimoCambio and Repintar run in the order of their enum values,
// whichever was registered first. These actions run many times, so they must bear repetition, and
// what they capture must live as long as the window.
void VentanaPrincipal::alActivar(PasoActivacion paso, std::function<void()> accion) {
    pasosActivacion_.emplace(paso, std::move(accion));
}

// Menu actions and buttons share only QObject as a useful base, hence the list's type. Entries
// that the window connects itself, such as mnuSalir or cmdSalir, are not in it. It reads the
// views, so the menu and tabs must have been built.
QList<QObject*> VentanaPrincipal::comandos() const {
    const MenuPrincipal* m = vistas_.menu;
    const PestanaGestion* g = vistas_.gestion;
    const PestanaMesas* me = vistas_.mesas;
    const PestanaComanda* c = vistas_.comanda;
    return {m->mnuNuevoPedido,    m->mnuNuevaMesa,
            m->mnuReservas,       m->mnuPasarAMesa,
            m->mnuFacturarMesa,   m->mnuCobrar,
            m->mnuCompras,        m->mnuPagos,
            m->mnuCierreDia,      m->mnuClientes,
            m->mnuSecciones,      m->mnuPlatos,
            m->mnuCategorias,     m->mnuIngredientes,
            m->mnuRelaciones,     m->mnuProveedores,
            m->mnuFormasPago,     m->mnuMesas,
            m->mnuPedidoCalle,    m->mnuComandaMesa,
            m->mnuHistorico,      m->mnuTotales,
            m->mnuStock,          g->cmdNuevo,
            g->cmdEntrarMesa,     g->cmdAbrirCajon,
            g->cmdClientes,       g->cmdConsultas,
            g->cmdSecciones,      g->cmdPlatos,
            g->cmdFormaPago,      g->cmdMesas,
            g->cmdPedidoMesa,     g->cmdFacturar,
            g->cmdConsultaCalle,  g->cmdHistorico,
            g->cmdCierreDia,      g->cmdLiberarMesa,
            g->cmdQuitar,         g->cmdRelacionesPlatosIngredientes,
            me->cmdEntrarMesaR,   me->cmdCobrarMesaR,
            me->cmdFacturarMesaR, me->cmdPasarAMesaR,
            c->cmdBuscarPlato,    c->cmdAgregar,
            c->cmdFinEntrada,     c->cmdCancelarMesa,
            c->cmdAMesa,          c->cmdImprimeMesa,
            c->cmdCobrar,         c->cmdCliente,
            m->mnuInformes,       g->cmdInformes,
            chkModoGrafico};
}

// Defined here and not in the header, where the areas are only forward-declared: unique_ptr needs
// the complete type to delete its object.
VentanaPrincipal::~VentanaPrincipal() = default;

// Tabs are added in the order telephone, tables, management, comanda. The Pestana constants are
// used as tab indexes across this class, so they and this order must change together.
void VentanaPrincipal::construirPestanas() {
    auto* central = new QWidget(this);
    vistas_.ControlPedido = new QTabWidget(central);
    vistas_.ControlPedido->setObjectName(QStringLiteral("ControlPedido"));
    vistas_.telefono = new PestanaTelefono(vistas_.ControlPedido);
    vistas_.mesas = new PestanaMesas(vistas_.ControlPedido);
    vistas_.gestion = new PestanaGestion(vistas_.ControlPedido);
    vistas_.comanda = new PestanaComanda(vistas_.ControlPedido);
    vistas_.ControlPedido->addTab(vistas_.telefono, QStringLiteral("Pedidos &Calle (F2)"));
    vistas_.ControlPedido->addTab(vistas_.mesas, QStringLiteral("&Mesas Abiertas (F3)"));
    vistas_.ControlPedido->addTab(vistas_.gestion, QStringLiteral("&Gestión (F4)"));
    vistas_.ControlPedido->addTab(vistas_.comanda, QStringLiteral("Com. (F11) Mesa (F12) Calle"));
    // Chosen before currentChanged is connected, so ControlPedido_Click() does not run while
    // comandaMesa_ is still empty. The tab matches the initial value of pestanaAnterior_.
    vistas_.ControlPedido->setCurrentIndex(PestanaGestionTab);

    opDactil = nuevaCasilla(QStringLiteral("opDactil"), QStringLiteral("Utilizar pantalla Dáctil"),
                            central);
    chkModoGrafico = nuevaCasilla(QStringLiteral("chkModoGrafico"),
                                  QStringLiteral("Modo Gráfico de Mesas"), central);
    opDescuento = nuevaCasilla(QStringLiteral("opDescuento"),
                               QStringLiteral("Aplicar Descuento en Factura/Tiket"), central);
    // The same three check boxes are reachable through the public members and through vistas_,
    // which is what the areas are given.
    vistas_.opDactil = opDactil;
    vistas_.chkModoGrafico = chkModoGrafico;
    vistas_.opDescuento = opDescuento;
    auto* casillas = new QHBoxLayout;
    casillas->addWidget(opDactil);
    casillas->addWidget(chkModoGrafico);
    casillas->addWidget(opDescuento);
    casillas->addStretch();
    auto* todo = new QVBoxLayout(central);
    todo->addWidget(vistas_.ControlPedido, 1);
    todo->addLayout(casillas);
    setCentralWidget(central);

    // The signal carries only the new index, so the old one is remembered here. Going from
    // management to the telephone tab passes PestanaGestionTab and leaves PestanaCalle stored.
    // Storing first keeps the value right if the handler itself changes tab.
    connect(vistas_.ControlPedido, &QTabWidget::currentChanged, this, [this](int actual) {
        const int anterior = pestanaAnterior_;
        pestanaAnterior_ = actual;
        ControlPedido_Click(anterior);
    });
    connect(opDactil, &QCheckBox::toggled, this, [this] { opDactil_Click(); });
    // The session is the source here: the option buttons and the check box follow its signals, so
    // code that changes the order type or the selected table does not have to touch them.
    connect(&sesion_, &Sesion::tipoPedidoCambiado, this, [this](TipoPedido tipo) {
        vistas_.gestion->opCalle->setChecked(tipo == TipoPedido::Calle);
        vistas_.gestion->opMesa->setChecked(tipo == TipoPedido::Mesa);
    });
    connect(&sesion_, &Sesion::mesaSeleccionadaCambiada, vistas_.mesas->chkSeleccionada,
            &QCheckBox::setChecked);
}

// The company and program settings open non-modal from the menu, so the till stays usable beside
// them. They are created with new because abrirNoModal() makes them delete themselves on closing.
void VentanaPrincipal::conectarMenus() {
    connect(vistas_.menu->mnuOrigenDatos, &QAction::triggered, this,
            [this] { seleccionarOrigenDatos(); });
    connect(vistas_.menu->mnuSalir, &QAction::triggered, this, [this] { salir(); });
    connect(vistas_.menu->mnuVerCalle, &QAction::triggered, this,
            [this] { vistas_.ControlPedido->setCurrentIndex(PestanaCalle); });
    connect(vistas_.menu->mnuVerMesas, &QAction::triggered, this,
            [this] { vistas_.ControlPedido->setCurrentIndex(PestanaMesasAbiertas); });
    connect(vistas_.menu->mnuVerGestion, &QAction::triggered, this,
            [this] { vistas_.ControlPedido->setCurrentIndex(PestanaGestionTab); });
    connect(vistas_.menu->mnuWeb, &QAction::triggered, this, [] {
        // Without a browser on the workstation the entry says so instead of
        // doing nothing.
        if (!QDesktopServices::openUrl(QUrl(kWebSoporte)))
            dialogos().mensaje(QStringLiteral("No se ha podido abrir el explorador del web en ") +
                                   kWebSoporte + u'.',
                               Icono::Exclamacion, Botones::Aceptar, kTituloAplicacion);
    });
    connect(vistas_.menu->mnuEmpresa, &QAction::triggered, this, [this] {
        auto* empresa = new FrmDatosEmpresas(this);
        connect(empresa, &FrmDatosEmpresas::descargada, this, [this] { refrescarAlCerrar(); });
        abrirNoModal(empresa);
    });
    connect(vistas_.menu->mnuPrograma, &QAction::triggered, this, [this] {
        auto* programa = new CnfPrograma(this);
        connect(programa, &CnfPrograma::descargada, this, [this] { refrescarAlCerrar(); });
        abrirNoModal(programa);
    });
    connect(vistas_.menu->mnuContenido, &QAction::triggered, this, [this] { mostrarAyuda(); });
    connect(vistas_.menu->mnuBuscarAyuda, &QAction::triggered, this, [this] { mostrarAyuda(); });
    connect(vistas_.menu->mnuAcercaDe, &QAction::triggered, this, [this] { mostrarAcercaDe(); });
}

// The buttons open the same two settings windows as the menu, but modally: each lives on the stack
// and is gone when the handler returns.
void VentanaPrincipal::conectarBotones() {
    connect(vistas_.gestion->cmdOrigenDAtos, &QPushButton::clicked, this,
            [this] { seleccionarOrigenDatos(); });
    // This button ends through terminar(), which saves nothing, while the mnuSalir entry goes
    // through salir() and keeps the window's place.
    connect(vistas_.gestion->cmdSalir, &QPushButton::clicked, this, [this] { terminar(); });
    connect(vistas_.gestion->cmdEmnpresa, &QPushButton::clicked, this, [this] {
        FrmDatosEmpresas empresa(this);
        connect(&empresa, &FrmDatosEmpresas::descargada, this, [this] { refrescarAlCerrar(); });
        abrirModal(empresa);
    });
    connect(vistas_.gestion->cmdImpresos, &QPushButton::clicked, this, [this] {
        CnfPrograma programa(this);
        connect(&programa, &CnfPrograma::descargada, this, [this] { refrescarAlCerrar(); });
        abrirModal(programa);
    });
}

// Needs globales_.RutaBaseDatos set beforehand. An ErrorPlatora is reported and the remaining
// steps are skipped. FinPrograma is not caught here, so it reaches the caller, which has to end
// the program.
void VentanaPrincipal::Form_Load() {
    PunteroOcupado reloj;
    try {
        globales_.RutaCocina = rutaCocinaPorDefecto();
        const QString divisa = ajustes::leer(claves::NombreDivisa);
        vistas_.telefono->lblPiePedido0->setText(divisa);
        vistas_.comanda->lblPiePedido3->setText(divisa);

        // Settings are stored as text, so each one is parsed to a number and narrowed to float.
        // The values are in twips, 1/1440 of an inch: at 96 dots per inch, 9600 twips span 640
        // pixels.
        const auto medida = [](const ClaveAjuste& clave) {
            return simple(convertirNumero(ajustes::leer(clave)));
        };
        const float izquierda = medida(claves::MainLeft);
        const float arriba = medida(claves::MainTop);
        const float ancho = medida(claves::MainWidth);
        const float alto = medida(claves::MainHeight);
        setGeometry(twipsAPixeles(izquierda), twipsAPixeles(arriba), twipsAPixeles(ancho),
                    twipsAPixeles(alto));

        // Comes before the sources are pointed at the file, so the load steps do not run on data
        // of another version. It may replace RutaBaseDatos, which is why the path is read again
        // afterwards.
        ComprobarVersion();
        // A file picked by the version check is checked as the first one was.
        if (!comprobarEscritura(globales_.RutaBaseDatos))
            throw FinPrograma();
        ComprobarConfiguracion();
        // The load steps below read through these sources, so they must be pointed at the file
        // first. Unlike the activation steps, load steps are not shielded from one another: an
        // error in one skips those after it.
        fuentes_.apuntar(globales_.RutaBaseDatos);
        for (const auto& [paso, accion] : pasosCarga_)
            accion();
        vistas_.teclas->ponerDefecto(vistas_.gestion->cmdNuevo);
        sesion_.olvidarMesa();
        if (ModoDactil()) {
            opDactil->setChecked(true);
            opDactil_Click();
        }
        // Checked after the load steps, so whatever is connected to its toggled signal runs with
        // the sources already open.
        if (ModoGrafico())
            chkModoGrafico->setChecked(true);
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::Form_Load);
    }
}

// Each step is shielded on its own, so one that fails leaves the others to refresh their part of
// the window, and no error message appears.
void VentanaPrincipal::Form_Activate() {
    for (const auto& [paso, accion] : pasosActivacion_)
        pasoSinErrores(accion);
}

// A minimized window stores neither its place nor the path. A path picked during the run is not
// lost by that, since it was saved at the moment it was accepted.
void VentanaPrincipal::Form_Unload() {
    if (isMinimized())
        return;
    // For a maximized window, normalGeometry() gives the rectangle it would return to, so the next
    // start does not take the full screen as its normal size. The current geometry serves when
    // there is no valid one. Values go back to twips, the unit Form_Load() reads.
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    ajustes::guardar(claves::MainLeft, textoSimple(static_cast<float>(pixelesATwips(normal.x()))));
    ajustes::guardar(claves::MainTop, textoSimple(static_cast<float>(pixelesATwips(normal.y()))));
    ajustes::guardar(claves::MainWidth,
                     textoSimple(static_cast<float>(pixelesATwips(normal.width()))));
    ajustes::guardar(claves::MainHeight,
                     textoSimple(static_cast<float>(pixelesATwips(normal.height()))));
    ajustes::guardar(claves::Datos, globales_.RutaBaseDatos);
}

// spontaneous() is true only for a close that comes from the window system, so a close() called
// from code is not asked about twice. An ignored event leaves the window open and everything below
// undone.
void VentanaPrincipal::closeEvent(QCloseEvent* evento) {
    // The window's close box asks as "&Salir" does; salir() and terminar()
    // have asked already.
    if (evento->spontaneous() && !confirmarSalida()) {
        evento->ignore();
        return;
    }
    // sinGuardar_ is set only by terminar(). The settings are written before the connections go,
    // and finPrograma is emitted last, so whoever receives it finds the sources closed and
    // terminado() true.
    if (!sinGuardar_)
        Form_Unload();
    cerrarConexiones();
    terminado_ = true;
    evento->accept();
    Q_EMIT finPrograma(0);
}

void VentanaPrincipal::cerrarConexiones() {
    // Every connection to the file closes now, not whenever the process
    // happens to end, and the till's own last: only then is the file whole
    // by itself, its write-ahead log merged.
    for (QDialog* ventana : findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
        // WA_DeleteOnClose marks the windows opened through abrirNoModal(). Modal ones may live on
        // a caller's stack and must not be deleted here. A direct delete frees their connections
        // at once, whereas close() would leave the deletion to the event loop, after
        // fuentes_.cerrar().
        if (ventana->testAttribute(Qt::WA_DeleteOnClose) && !ventana->isModal())
            delete ventana;
    }
    fuentes_.cerrar();
}

// Activation steps run only after a visit to a non-modal window. With the settings opened from the
// menu, their activation sets the flag, and coming back here clears it and runs the steps once.
// Returning from another program afterwards runs nothing, unless such a window was active again in
// between.
bool VentanaPrincipal::event(QEvent* evento) {
    if (evento->type() == QEvent::WindowActivate && vueltaDeNoModal_) {
        vueltaDeNoModal_ = false;
        Form_Activate();
    }
    return QMainWindow::event(evento);
}

// close() leads to closeEvent(), which saves the window's place because sinGuardar_ is still
// false.
void VentanaPrincipal::salir() {
    if (!confirmarSalida())
        return;
    close();
}

void VentanaPrincipal::terminar() {
    if (!confirmarSalida())
        return;
    // Set only once the user has agreed to leave. Set earlier, a refused exit would make a later
    // ordinary close skip saving too.
    sinGuardar_ = true;
    close();
}

bool VentanaPrincipal::trabajoAbierto() const {
    // Both order modes lock tabs; a comanda opened from "Comanda (F11)"
    // does not, but it is on screen with the order it belongs to.
    if (!vistas_.ControlPedido->isTabEnabled(PestanaGestionTab) ||
        !vistas_.ControlPedido->isTabEnabled(PestanaCalle))
        return true;
    // A negative IDPedido means that no order is in progress: on the comanda tab, -1 lets the
    // program close without a question, while 0 or more counts as open work.
    return vistas_.ControlPedido->currentIndex() == PestanaComandaTab &&
           sesion_.mesaEnCurso().IDPedido >= 0;
}

// Only an explicit Si lets the program go; whatever else the dialog returns counts as staying.
bool VentanaPrincipal::confirmarSalida() {
    if (!trabajoAbierto())
        return true;
    // No is the default: a careless Enter keeps the order.
    return dialogos().mensaje(QStringLiteral("Hay un pedido en curso sin terminar.\n"
                                             "¿Desea salir del programa?"),
                              Icono::Pregunta, Botones::SiNoPorDefectoNo,
                              kTituloAplicacion) == Respuesta::Si;
}

// Gives the user one more chance: a file of the wrong version leads to the file chooser, and a
// second mismatch throws FinPrograma. On a normal return, RutaBaseDatos names a file whose version
// equals kVersionDatos.
void VentanaPrincipal::ComprobarVersion() {
    const auto versionDe = [this](const QString& ruta) {
        // Released first, because assigning bdVersion destroys the previous connection, and on the
        // second check datVersion would still be attached to it.
        fuentes_.datVersion.soltar();
        // Read-only: a file that turns out to be the wrong one stays as it was.
        fuentes_.bdVersion = std::make_unique<BaseDatos>(ruta, BaseDatos::Modo::SoloLectura);
        fuentes_.datVersion.apuntar(*fuentes_.bdVersion, QStringLiteral("Version"));
        fuentes_.datVersion.releer();
        fuentes_.datVersion.primero();
        return fuentes_.datVersion.campo(QStringLiteral("Version")).toString();
    };
    if (versionDe(globales_.RutaBaseDatos) == kVersionDatos)
        return;
    dialogos().mensaje(
        QStringLiteral("No tiene una versión correcta de la base de datos.\n"
                       "Intente seleccionarle de nuevo.\n"
                       "\n"
                       "Su versión de programa necesita los datos de Versión 3.2.120"),
        Icono::Critico, Botones::Aceptar, kTituloAplicacion);
    {
        VntExplorar explorar(globales_, this);
        dialogos().ejecutar(explorar);
    }
    // The pick becomes the path in use before it is checked, but it is written to the settings
    // only if its version matches, so a wrong file is not remembered for the next start.
    globales_.RutaBaseDatos = globales_.RutaSeleccionada;
    if (versionDe(globales_.RutaBaseDatos) == kVersionDatos) {
        ajustes::guardar(claves::Datos, globales_.RutaBaseDatos);
        return;
    }
    dialogos().mensaje(
        QStringLiteral("No tiene una versión correcta de la base de datos.\n"
                       "Póngase en contacto con Berzolan para adquirir la versión adecuada.\n"
                       "\n") +
            kWebSoporte + u'\n' + kCorreoSoporte + QStringLiteral("\n\n") +
            QStringLiteral("Su versión de programa necesita los datos de Versión 3.2.120"),
        Icono::Critico, Botones::Aceptar, kTituloAplicacion);
    throw FinPrograma();
}

// Asks for the restaurant's data when no company name is stored. A failure to read the setting
// leaves razonSocial empty and so counts as missing. Each step is shielded, so a failing message
// or window does not stop the next one.
void VentanaPrincipal::ComprobarConfiguracion() {
    QString razonSocial;
    pasoSinErrores([&] { razonSocial = ajustes::leer(claves::RazonSocial); });
    if (!razonSocial.isEmpty())
        return;
    pasoSinErrores([] {
        dialogos().mensaje(
            QStringLiteral("Debe de introducir los datos del restaurante lo primero."),
            Icono::Critico, Botones::Aceptar, kTituloAplicacion);
    });
    // Both windows come before the main window is first shown.
    pasoSinErrores([this] {
        FrmDatosEmpresas empresa(this);
        empresa.txtFields(1)->setText(QStringLiteral("Nombre de la empresa"));
        dialogos().ejecutar(empresa);
    });
    // Run directly through dialogos(), not abrirModal(), which would start the activation steps
    // before the load steps have run.
    pasoSinErrores([this] {
        CnfPrograma programa(this);
        dialogos().ejecutar(programa);
    });
}

// Reads every source listed here again. Errors pass to the caller; refrescarAlCerrar() and
// seleccionarOrigenDatos() report an ErrorPlatora themselves.
void VentanaPrincipal::RefrescarBaseDato() {
    FuentesDatos& f = fuentes_;
    for (OrigenRegistros* o : {&f.datPedido, &f.datPedidosDetalle, &f.datPlatos, &f.datSecciones,
                               &f.datMesas, &f.datMesasLibres, &f.datClientes, &f.datVersion,
                               &f.datControlCaja, &f.datReservas, &f.datCaja})
        o->releer();
    // Has to follow the re-reading, so that the search looks for the session's current order among
    // the fresh rows.
    f.datPedido.buscarPrimero(QStringLiteral("IDPedido"), sesion_.mesaEnCurso().IDPedido);
}

// Brings the window back to its neutral state on every tab change, whichever tab was left. An
// error part way is reported and leaves the remaining resets undone.
void VentanaPrincipal::ControlPedido_Click(int pestanaAnterior) {
    Q_UNUSED(pestanaAnterior)
    try {
        vistas_.telefono->grdPedidoTlf->ponerFilas(1);
        comandaMesa_->borrarTotal();
        // A disabled button must not remain the default one, so it gives up that role. In the end
        // cmdNuevo is the default on any tab.
        vistas_.comanda->cmdBuscarPlato->setEnabled(false);
        if (vistas_.teclas->defecto() == vistas_.comanda->cmdBuscarPlato)
            vistas_.teclas->ponerDefecto(nullptr);
        ponerHabilitado(vistas_.gestion->cmdNuevo, true);
        vistas_.teclas->ponerDefecto(vistas_.gestion->cmdNuevo);
        ponerHabilitado(vistas_.gestion->cmdEntrarMesa, true);
        vistas_.gestion->BorrarCamposBusqueda();
        // The grid was cut: no stored telephone order is left to cancel.
        EstadoTelefono telefono = sesion_.telefono();
        // The state is changed in a local copy and handed back whole: its other fields keep their
        // values, and nothing reaches the session until ponerTelefono().
        telefono.elegido = false;
        telefono.rechazado = false;
        sesion_.ponerTelefono(telefono);
        // Leaving the comanda's tab leaves its cancel until its lines show again.
        sesion_.ponerComandaCancelable(false);
        // Called last so that the commands are worked out from the session state set just above.
        vistas_.comandos->actualizarComandos();
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::ControlPedido_Click);
    }
}

// Saved at each toggle and not on exit, so the choice also survives terminar(), which skips
// saving.
void VentanaPrincipal::opDactil_Click() {
    ajustes::guardarBooleano(claves::Dactil, opDactil->isChecked());
}

// Blocks until the dialog ends. The activation steps are run by hand because a modal window has no
// VigiaNoModal to raise the flag that event() looks at.
int VentanaPrincipal::abrirModal(QDialog& ventana) {
    const int resultado = dialogos().ejecutar(ventana);
    Form_Activate();
    return resultado;
}

// From here on the window deletes itself when closed, so it must come from new and the caller must
// not use the pointer after that. The watcher is installed before show() so that the first
// activation is already noticed.
void VentanaPrincipal::abrirNoModal(QWidget* ventana) {
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    ventana->installEventFilter(new VigiaNoModal(ventana, vueltaDeNoModal_));
    ventana->show();
    ventana->raise();
    ventana->activateWindow();
}

// Runs when a settings window opened from the menu or the buttons reports that it has unloaded, so
// the sources pick up what was changed there.
void VentanaPrincipal::refrescarAlCerrar() {
    // During the first start the sources are not pointed at the file yet.
    if (!fuentes_.bd)
        return;
    try {
        RefrescarBaseDato();
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::Form_Load);
    }
}

// An order that locks tabs stops the change before the chooser opens. After the chooser, every way
// out runs the activation steps, whether the file changed or not.
void VentanaPrincipal::seleccionarOrigenDatos() {
    // An order on screen belongs to the file it was taken on.
    if (!vistas_.ControlPedido->isTabEnabled(PestanaGestionTab) ||
        !vistas_.ControlPedido->isTabEnabled(PestanaCalle)) {
        dialogos().mensaje(QStringLiteral("Termine el pedido en curso antes de cambiar de base "
                                          "de datos."),
                           Icono::Critico, Botones::Aceptar, kTituloAplicacion);
        return;
    }
    {
        VntExplorar explorar(globales_, this);
        dialogos().ejecutar(explorar);
    }
    // The whole window moves to the new file before anything is shown again,
    // so every list row belongs to the file in use.
    if (!globales_.RutaSeleccionada.isEmpty() && comprobarEscritura(globales_.RutaSeleccionada)) {
        // Picking the file already in use does not close the other windows; the sources are simply
        // pointed at it again and re-read.
        if (globales_.RutaSeleccionada != globales_.RutaBaseDatos &&
            !cerrarVentanasDeDatos(*this)) {
            dialogos().mensaje(QStringLiteral("Cierre las ventanas abiertas antes de cambiar de "
                                              "base de datos."),
                               Icono::Critico, Botones::Aceptar, kTituloAplicacion);
            // Some windows may have closed before one refused, so the main window is refreshed
            // even though the file stays the same.
            Form_Activate();
            return;
        }
        try {
            // Pointing the sources comes before the path and the setting change: if it throws,
            // both still name the previous file. The selected table and the telephone grid are
            // cleared next, because their contents came from that previous file.
            fuentes_.apuntar(globales_.RutaSeleccionada);
            globales_.RutaBaseDatos = globales_.RutaSeleccionada;
            ajustes::guardar(claves::Datos, globales_.RutaBaseDatos);
            sesion_.olvidarMesa();
            vistas_.telefono->grdPedidoTlf->ponerFilas(1);
            RefrescarBaseDato();
        } catch (const ErrorPlatora& e) {
            // A file that cannot be opened leaves the window on the one it had.
            AvisoError(e, rutina::Form_Load);
        }
    }
    Form_Activate();
}

void VentanaPrincipal::mostrarAyuda() {
    dialogos().mensaje(QStringLiteral("Imposible mostrar los contenidos de la Ayuda. No hay una "
                                      "Ayuda asociada con este proyecto."),
                       Icono::Informacion, Botones::Aceptar, windowTitle());
}

void VentanaPrincipal::mostrarAcercaDe() {
    FrmAbout acerca(this);
    abrirModal(acerca);
}

} // namespace platora
