#pragma once

#include "app/fuentesdatos.h"
#include "comun/globales.h"
#include "sesion/sesion.h"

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
class ConsultasPedidos;
class ComandaMesa;
class CorreccionesMesas;
class Facturacion;
class EntradaMesa;
class ListasMesas;
class MapaMesas;
class MenuPrincipal;
class PedidoTelefonico;
class PedidosEnCurso;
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

// The steps the main window runs when it loads, after its data sources are
// pointed at the database, in this order.
enum class PasoCarga {
    PedidosCursados,
    Mesas,
    PedidoTLF,
    MesasLibres,
    MesasReservadas,
    MesasCobradas,
    Secciones,
};

// The steps the main window runs each time it becomes active, in this order.
// A failing step does not stop the next one.
enum class PasoActivacion {
    Caja,
    UltimoCambio,
    TelefonoCliente,
    PedidosCursados,
    Cobros,
    Repintar,
    PonerSiLibre,
    Mapa,
};

// frmMain: the till's main window, host of the parts that work on it. Its
// four tabs are widgets; each subsystem's part (cash box, telephone orders,
// orders in progress, comanda...) connects its own commands and registers
// its load and activation steps here. The parts share the order in progress
// in Sesion, the paths in Globales and the data sources in FuentesDatos.
// This class holds what belongs to the window as a whole: loading,
// activation, unloading, tab changes, exits and the windows opened from the
// menus.
class VentanaPrincipal : public QMainWindow {
    Q_OBJECT
public:
    enum Pestana {
        PestanaCalle = 0,
        PestanaMesasAbiertas = 1,
        PestanaGestionTab = 2,
        PestanaComandaTab = 3
    };

    explicit VentanaPrincipal(Globales& globales, QWidget* padre = nullptr);
    ~VentanaPrincipal() override;

    void Form_Load();
    void Form_Activate();
    void ComprobarVersion();
    void ComprobarConfiguracion();
    void RefrescarBaseDato();
    static bool ModoGrafico();
    void BorrarCamposBusqueda();
    void ControlPedido_Click(int pestanaAnterior);
    void opDactil_Click();

    // Runs a window modally, then the activation steps, as returning to the
    // main window does.
    int abrirModal(QDialog& ventana);
    // Shows a window beside the main one (it deletes itself when closed);
    // coming back from it re-runs the activation steps.
    void abrirNoModal(QWidget* ventana);

    // A part's step of the load or of each activation.
    void alCargar(PasoCarga paso, std::function<void()> accion);
    void alActivar(PasoActivacion paso, std::function<void()> accion);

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
    QTabWidget* ControlPedido() const { return ControlPedido_; }
    PestanaTelefono* pestanaTelefono() const { return telefono_; }
    PestanaMesas* pestanaMesas() const { return mesas_; }
    PestanaGestion* pestanaGestion() const { return gestion_; }
    PestanaComanda* pestanaComanda() const { return comanda_; }
    MenuPrincipal* menu() const { return menu_; }
    TeclasPorDefecto* teclas() const { return teclas_; }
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
    // An order being typed or a comanda open: leaving would drop it.
    bool trabajoAbierto() const;
    // True when nothing would be lost or the user chose to leave anyway.
    bool confirmarSalida();

    Globales& globales_;
    // Declared before the parts, so it outlives every part connected to it.
    Sesion sesion_;
    FuentesDatos fuentes_;
    QTabWidget* ControlPedido_ = nullptr;
    PestanaTelefono* telefono_ = nullptr;
    PestanaMesas* mesas_ = nullptr;
    PestanaGestion* gestion_ = nullptr;
    PestanaComanda* comanda_ = nullptr;
    MenuPrincipal* menu_ = nullptr;
    TeclasPorDefecto* teclas_ = nullptr;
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
