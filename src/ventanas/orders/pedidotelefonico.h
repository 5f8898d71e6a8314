#pragma once

#include "nucleo/orders/almacenpedidos.h"
#include "nucleo/orders/lineaspedido.h"
#include "nucleo/printing/cocina.h"
#include "nucleo/store/lineadetalle.h"
#include "ventanas/orders/buscaplato.h"

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platora {

class Anfitrion;
class BaseDatos;
class Caja;
class ComandaMesa;
struct ContextoArea;
struct FuentesDatos;
class Globales;
class PedidosEnCurso;
class Sesion;
struct Vistas;

// The telephone orders of the main window: starting one, identifying the
// customer, entering the dishes, confirming, storing and cancelling it, and
// the telephone list of orders in progress (showing an order's lines, its
// delivery). It connects its own buttons and menu entries and registers its
// load and activation steps with the window.
class PedidoTelefonico : public QObject {
    Q_OBJECT
public:
    PedidoTelefonico(const ContextoArea& contexto, Caja& caja, PedidosEnCurso& pedidosEnCurso,
                     ComandaMesa& comandaMesa);

    // Layout of the order-line grid, run once when the window loads.
    void RedefineTablaPedidoTLF();

    // "Pedido &Telefónico", menu "Nuevo &Pedido" (Ctrl+P).
    void cmdNuevo_Click();
    // "Buscar" of the customer key.
    void cmdBuscarCliente_Click();
    // "Buscar" of the dish number on tab 0.
    void cmdBuscarPlatoTlf_Click();
    // "Añadir" of tab 0.
    void cmdAgregarTlf_Click();
    // "Confirmar Pedido", menu "&Fin Pedido Telefonico".
    void cmdFinPedido_Click();
    // Stores the telephone order on screen: a new customer it uses, header,
    // lines and total in one transaction. True when it is stored (or there
    // was nothing to store); false after a reported failure, which leaves
    // nothing written and the order on screen. Once stored, its lines count
    // as stored lines of that order, so calling it again (a retried print)
    // writes nothing twice. The stored lines whose dish goes to the kitchen
    // wait, marked in the database, for the order's kitchen print.
    bool IntroducirPedido();
    // "Cancela&r Pedido" of tab 0: drops the order being taken, or, in list
    // mode, cancels the stored order loaded from the list (asked first).
    void cmdCancelarCalle_Click();
    // "&Imprimir": stores the order, prints the kitchen order and the
    // invoice, and frees the window. A failed print frees it too: the order
    // stays stored, marked as not printed, loaded on screen for a retry
    // (which stores nothing twice).
    void cmdImprimirPedido_Click();
    // "Reim&primir Pedido" of the list: the order loaded from it prints
    // again, its kitchen order and its bill (a not-printed order, what did
    // not come out).
    void cmdReimprimirPedido_Click();

    // Click on the telephone list: its lines and customer on screen, as
    // stored lines. Lines typed and not stored are only dropped if the
    // operator agrees.
    void grdPedidosCursados_Click(int fila);
    // Double click: the order delivered and paid, with its cash movement;
    // afterwards no order is loaded and no row chosen.
    void grdPedidosCursados_DblClick(int fila);

    // True when no typed dish is waiting to be stored, or the operator agrees
    // to drop them; anything that replaces the order on screen asks this first.
    bool puedeDejarElPedido();
    // The same question for a key that leaves the telephone order: on Yes the
    // order being taken is cancelled so its buttons do not stay half set.
    bool dejarElPedido();
    const LineasPedido& lineas() const { return lineas_; }

    // A past order looked up by number, in the order grid with its total;
    // the order being typed, if any, is not touched.
    void mostrarConsultado(const QList<LineaDetalle>& lineas);
    void vaciarConsultado();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The customer of the order on screen, held by the order itself: the one
    // looked up in this order (or the loaded order's), never whatever record
    // a refresh of the customer table happens to be on.
    struct ClientePedido {
        pedidos::Cliente datos;
        bool porGuardar = false; // new, or edited in the boxes
    };

    void conectar();
    // Records in the session how far the order on screen has got, which
    // decides its commands.
    template <typename Cambio> void cambiarTelefono(Cambio&& cambio);
    BaseDatos& bd();
    void reconstruirListas();
    bool Telefono_KeyPress(const QKeyEvent& tecla);
    bool introPasaA(const QKeyEvent& tecla, QWidget* siguiente);
    void vaciarLineas();
    void vaciarPlato();
    void liberarVentana();
    // Prints stored order `pedido`: its kitchen lines not printed yet (with
    // `copia`, all of them) and its bill; the not-printed mark goes only when
    // both came out. False after a reported failure.
    bool imprimirGuardado(qint32 pedido, bool copia);
    // The stored order loaded in list mode, if any (no typed dish pending).
    std::optional<qint32> pedidoElegido() const;
    void anularPedidoGuardado(qint32 pedido);
    // A number typed into the dish box has to be searched before "Añadir".
    void numeroPlatoCambiado(const QString& texto);
    // "Debe de introducir números." and the focus back on `caja`.
    void rechazarNumero(QLineEdit* caja);

    void ponerCliente(std::optional<ClientePedido> cliente);
    void clienteEditado();

    Anfitrion& anfitrion_;
    const Vistas& vistas_;
    Sesion& sesion_;
    FuentesDatos& fuentes_;
    Globales& globales_;
    Caja& caja_;
    PedidosEnCurso& pedidosEnCurso_;
    ComandaMesa& comandaMesa_;
    BuscadorPlatos buscador_;
    LineasPedido lineas_;
    std::optional<ClientePedido> cliente_;
    // The dish number last searched: "Añadir" uses that dish's name and price.
    QString platoBuscado_;
    bool enCurso_ = false; // a telephone order is being taken
    bool mostrando_ = false;
};

} // namespace platora
