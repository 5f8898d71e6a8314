#pragma once

#include "nucleo/comun/importe.h"
#include "nucleo/store/registrocobros.h"

#include <QHash>
#include <QObject>

namespace platora {

// What kind of order the main window is working on (its hidden option
// buttons opCalle and opMesa).
enum class TipoPedido { Ninguno, Calle, Mesa };

// What the till is doing with its order, which decides the commands it
// offers: nothing under way, a telephone order being taken, a comanda open.
enum class ModoPedido { Ninguno, Telefono, Comanda };

// How far the telephone order on screen has got, as far as its commands care.
// A change of mode starts it afresh.
struct EstadoTelefono {
    // Being taken: a dish was added, and no new customer looked up since
    // (whose address and name come first).
    bool listoParaConfirmar = false;
    // Being taken: "Confirmar Pedido" ran; only printing is left.
    bool confirmado = false;
    // Its new dishes were refused on storing (the order was charged
    // meanwhile): they may still be dropped.
    bool rechazado = false;
    // Not being taken: a stored order is on screen, chosen in "Pedidos en
    // Curso" or kept after a failed print.
    bool elegido = false;

    bool operator==(const EstadoTelefono&) const = default;
};

// Everything the order commands are derived from.
struct EstadoOrden {
    ModoPedido modo = ModoPedido::Ninguno;
    bool comandaCancelable = false;
    EstadoTelefono telefono;
};

// The order in progress at this till: its kind, table, order and diners, the
// discount the next bill applies and the change last handed back. One lives
// with the main window and is handed to each part that needs it; the parts
// that show these facts follow its signals, which fire only on a real change.
class Sesion : public QObject {
    Q_OBJECT
public:
    explicit Sesion(QObject* padre = nullptr);

    // The table and order being worked on (-1: none), its diners and the
    // amount of its last charge.
    const RegistroCobro& mesaEnCurso() const { return mesaEnCurso_; }
    void ponerPedido(qint32 pedido);
    void ponerMesa(qint32 mesa);
    void ponerMesaEnCurso(qint32 mesa, qint32 pedido);
    void ponerComensales(quint8 comensales);
    void ponerTotal(double total);
    // No order chosen; the table stays.
    void olvidarPedido() { ponerPedido(-1); }
    // Neither table nor order chosen.
    void olvidarMesa() { ponerMesaEnCurso(-1, -1); }

    TipoPedido tipoPedido() const { return tipoPedido_; }
    void ponerTipoPedido(TipoPedido tipo);
    // chkSeleccionada: the table in mesaEnCurso() was chosen from a list or the map.
    bool mesaSeleccionada() const { return mesaSeleccionada_; }
    void ponerMesaSeleccionada(bool seleccionada);

    ModoPedido modo() const { return modo_; }
    void ponerModo(ModoPedido modo);
    // The open comanda may still be cancelled: it has no bill standing and
    // the screen has not moved away from it since its lines were shown.
    bool comandaCancelable() const { return comandaCancelable_; }
    void ponerComandaCancelable(bool cancelable);
    const EstadoTelefono& telefono() const { return telefono_; }
    void ponerTelefono(const EstadoTelefono& telefono);
    EstadoOrden estadoOrden() const { return {modo_, comandaCancelable_, telefono_}; }

    // The discount the next printed bill applies; printing sets it back to 0.
    quint8 porcentajeDescuento() const { return porcentajeDescuento_; }
    void ponerPorcentajeDescuento(quint8 porcentaje) { porcentajeDescuento_ = porcentaje; }
    // The change handed back at the last charge.
    Importe ultimoCambio() const { return ultimoCambio_; }
    void ponerUltimoCambio(Importe cambio) { ultimoCambio_ = cambio; }

    // The discount an order's bill was printed with, kept for that order
    // alone until it is charged, so the charge starts from the amount billed.
    quint8 descuentoFacturado(qint32 pedido) const { return descuentosFacturados_.value(pedido); }
    void ponerDescuentoFacturado(qint32 pedido, quint8 porcentaje);
    void olvidarDescuentoFacturado(qint32 pedido) { descuentosFacturados_.remove(pedido); }

    // The order has been charged and the charge stored: its billed discount
    // is spent.
    void anotarCobro(qint32 pedido);
    // Tables were opened, freed or moved in the database.
    void anunciarMesasCambiadas();
    // Orders were opened, changed or ended: the lists of orders in progress
    // are read again.
    void anunciarPedidosCambiados();
    // The order's bill was printed and marked in the database.
    void anunciarFacturado(qint32 pedido);

    // Back to how a till starts: nothing chosen, no discount, no change.
    void reiniciar();

Q_SIGNALS:
    // The table, the order or the diners in mesaEnCurso() changed.
    void pedidoCambiado();
    void totalCambiado(double total);
    void tipoPedidoCambiado(platora::TipoPedido tipo);
    void mesaSeleccionadaCambiada(bool seleccionada);
    // modo(), comandaCancelable() or telefono() changed.
    void modoCambiado(platora::ModoPedido modo);
    void cobrado(qint32 pedido);
    void mesasCambiadas();
    void pedidosCambiados();
    void facturado(qint32 pedido);

private:
    RegistroCobro mesaEnCurso_;
    TipoPedido tipoPedido_ = TipoPedido::Ninguno;
    bool mesaSeleccionada_ = false;
    ModoPedido modo_ = ModoPedido::Ninguno;
    bool comandaCancelable_ = false;
    EstadoTelefono telefono_;
    quint8 porcentajeDescuento_ = 0;
    Importe ultimoCambio_;
    QHash<qint32, quint8> descuentosFacturados_;
};

} // namespace platora
