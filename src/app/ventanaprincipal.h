#pragma once

#include "nucleo/comun/globales.h"
#include "nucleo/sesion/sesion.h"
#include "nucleo/store/fuentesdatos.h"
#include "ventanas/ui/anfitrion.h"
#include "ventanas/ui/vistas.h"

#include <QCheckBox>
#include <QMainWindow>
#include <QTabWidget>
#include <exception>
#include <functional>
#include <map>
#include <memory>

class QDialog;

namespace platora {

class AsignarCliente;
class BotonesMenu;
class Caja;
class ComandaMesa;
class ConsultasPedidos;
class CorreccionesMesas;
class EntradaMesa;
class Facturacion;
class ListasMesas;
class MapaMesas;
class MenuPrincipal;
class PedidosEnCurso;
class PedidoTelefonico;
class PestanaComanda;
class PestanaGestion;
class PestanaMesas;
class PestanaTelefono;
class TeclasPorDefecto;
class VentanasMaestras;

// Thrown when the program must end (second failed version check).
class FinPrograma : public std::exception {
public:
    const char* what() const noexcept override { return "fin del programa"; }
};

// frmMain: the till's main window, host of the areas that work on it. It
// builds the views (the four tabs, the menu bar, the default keys) and then
// each area (cash box, telephone orders, orders in progress, comanda...),
// handing it a Puesto: itself as Anfitrion, the views, the order in progress
// (Sesion), the data sources and the paths. An area connects its own
// commands, registers its load and activation steps here and follows the
// session's signals; the window knows no area's inner workings. This class
// holds what belongs to the window as a whole: loading, activation,
// unloading, tab changes, exits and the windows opened from the menus.
class VentanaPrincipal : public QMainWindow, public Anfitrion {
    Q_OBJECT
public:
    using Pestana = Vistas::Pestana;
    static constexpr Pestana PestanaCalle = Vistas::PestanaCalle;
    static constexpr Pestana PestanaMesasAbiertas = Vistas::PestanaMesasAbiertas;
    static constexpr Pestana PestanaGestionTab = Vistas::PestanaGestionTab;
    static constexpr Pestana PestanaComandaTab = Vistas::PestanaComandaTab;

    explicit VentanaPrincipal(Globales& globales, QWidget* padre = nullptr);
    ~VentanaPrincipal() override;

    void Form_Load();
    void Form_Activate();
    void ComprobarVersion();
    void ComprobarConfiguracion();
    void RefrescarBaseDato() override;
    void ControlPedido_Click(int pestanaAnterior);
    void opDactil_Click();

    int abrirModal(QDialog& ventana) override;
    void abrirNoModal(QWidget* ventana) override;
    void alCargar(PasoCarga paso, std::function<void()> accion) override;
    void alActivar(PasoActivacion paso, std::function<void()> accion) override;
    QWidget& ventana() override { return *this; }

    // "&Salir": unload (saving the window's place and the path), then end.
    // With an order being typed or a comanda open it asks first.
    void salir();
    // "Terminar (Ctrl+S)": end at once, nothing saved; asks first as "&Salir".
    void terminar();
    bool terminado() const { return terminado_; }

    Globales& globales() { return globales_; }
    Sesion& sesion() { return sesion_; }
    FuentesDatos& fuentes() { return fuentes_; }
    // The connection to the database in use; error 3021 before the window
    // has been pointed at one.
    BaseDatos& baseDatos();
    const Vistas& vistas() const { return vistas_; }
    QTabWidget* ControlPedido() const { return vistas_.ControlPedido; }
    PestanaTelefono* pestanaTelefono() const { return vistas_.telefono; }
    PestanaMesas* pestanaMesas() const { return vistas_.mesas; }
    PestanaGestion* pestanaGestion() const { return vistas_.gestion; }
    PestanaComanda* pestanaComanda() const { return vistas_.comanda; }
    MenuPrincipal* menu() const { return vistas_.menu; }
    TeclasPorDefecto* teclas() const { return vistas_.teclas; }
    Caja& caja() { return *caja_; }
    PedidosEnCurso& pedidosEnCurso() { return *pedidosEnCurso_; }
    PedidoTelefonico& pedidoTelefonico() { return *pedidoTelefonico_; }
    ComandaMesa& comandaMesa() { return *comandaMesa_; }
    ListasMesas& listasMesas() { return *listasMesas_; }
    EntradaMesa& entradaMesa() { return *entradaMesa_; }
    Facturacion& facturacion() { return *facturacion_; }
    VentanasMaestras& ventanasMaestras() { return *ventanasMaestras_; }
    CorreccionesMesas& correccionesMesas() { return *correccionesMesas_; }
    MapaMesas& mapaMesas() { return *mapaMesas_; }
    BotonesMenu& botonesMenu() { return *botonesMenu_; }
    AsignarCliente& asignarCliente() { return *asignarCliente_; }
    ConsultasPedidos& consultasPedidos() { return *consultasPedidos_; }

    QCheckBox* opDactil;
    QCheckBox* chkModoGrafico;
    QCheckBox* opDescuento;

Q_SIGNALS:
    // The program ends with this exit code.
    void finPrograma(int codigo);

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool event(QEvent* evento) override;

private:
    void construirPestanas();
    void construirComandos();
    void construirPartes();
    void conectarMenus();
    void conectarBotones();
    QList<QObject*> comandos() const;

    void refrescarAlCerrar();
    // The menu entry and the button alike: the whole program moves to the
    // chosen file, or stays on its own when none is chosen.
    void seleccionarOrigenDatos();
    void mostrarAyuda();
    void mostrarAcercaDe();
    void Form_Unload();
    // At the end: the windows beside this one go, with the connections (and
    // the reports' threads) they hold, then the window's own sources.
    void cerrarConexiones();
    // An order being typed or a comanda open: leaving would drop it.
    bool trabajoAbierto() const;
    // True when nothing would be lost or the user chose to leave anyway.
    bool confirmarSalida();

    Globales& globales_;
    // Declared before the parts, so it outlives every part connected to it.
    Sesion sesion_;
    FuentesDatos fuentes_;
    Vistas vistas_;
    std::multimap<PasoCarga, std::function<void()>> pasosCarga_;
    std::multimap<PasoActivacion, std::function<void()>> pasosActivacion_;
    std::unique_ptr<Caja> caja_;
    std::unique_ptr<PedidosEnCurso> pedidosEnCurso_;
    std::unique_ptr<PedidoTelefonico> pedidoTelefonico_;
    std::unique_ptr<ComandaMesa> comandaMesa_;
    std::unique_ptr<ListasMesas> listasMesas_;
    std::unique_ptr<EntradaMesa> entradaMesa_;
    std::unique_ptr<Facturacion> facturacion_;
    std::unique_ptr<VentanasMaestras> ventanasMaestras_;
    std::unique_ptr<CorreccionesMesas> correccionesMesas_;
    std::unique_ptr<MapaMesas> mapaMesas_;
    std::unique_ptr<BotonesMenu> botonesMenu_;
    std::unique_ptr<AsignarCliente> asignarCliente_;
    std::unique_ptr<ConsultasPedidos> consultasPedidos_;
    int pestanaAnterior_ = PestanaGestionTab;
    bool terminado_ = false;
    bool sinGuardar_ = false;
    bool vueltaDeNoModal_ = false;
};

} // namespace platora
