/*
 * Keeps the state of the order in progress and passes its changes on to the rest of the program as
 * Qt signals. A setter compares, stores and only then emits, so a slot that reads the session back
 * finds the new value. The anunciar methods store nothing and emit on every call.
 */
#include "nucleo/sesion/sesion.h"

namespace platora {

Sesion::Sesion(QObject* padre) : QObject(padre) {}

void Sesion::ponerPedido(qint32 pedido) {
    ponerMesaEnCurso(mesaEnCurso_.NumMesa, pedido);
}

void Sesion::ponerMesa(qint32 mesa) {
    ponerMesaEnCurso(mesa, mesaEnCurso_.IDPedido);
}

// Table and order change in one step: going from table 3, order 10 to table 4, order 11 emits
// once, and no slot sees table 4 with order 10.
void Sesion::ponerMesaEnCurso(qint32 mesa, qint32 pedido) {
    if (mesa == mesaEnCurso_.NumMesa && pedido == mesaEnCurso_.IDPedido)
        return;
    mesaEnCurso_.NumMesa = mesa;
    mesaEnCurso_.IDPedido = pedido;
    Q_EMIT pedidoCambiado();
}

void Sesion::ponerComensales(quint8 comensales) {
    if (comensales == mesaEnCurso_.Comensales)
        return;
    mesaEnCurso_.Comensales = comensales;
    Q_EMIT pedidoCambiado();
}

// The comparison is exact, so a second charge of the same amount emits nothing.
void Sesion::ponerTotal(double total) {
    if (total == mesaEnCurso_.Total)
        return;
    mesaEnCurso_.Total = total;
    Q_EMIT totalCambiado(total);
}

void Sesion::ponerTipoPedido(TipoPedido tipo) {
    if (tipo == tipoPedido_)
        return;
    tipoPedido_ = tipo;
    Q_EMIT tipoPedidoCambiado(tipo);
}

void Sesion::ponerMesaSeleccionada(bool seleccionada) {
    if (seleccionada == mesaSeleccionada_)
        return;
    mesaSeleccionada_ = seleccionada;
    Q_EMIT mesaSeleccionadaCambiada(seleccionada);
}

void Sesion::ponerModo(ModoPedido modo) {
    if (modo == modo_)
        return;
    modo_ = modo;
    // Cleared before the signal, so slots never see the new mode with the old telephone state.
    // Setting the same mode again returns above and keeps telefono_.
    telefono_ = {};
    Q_EMIT modoCambiado(modo);
}

void Sesion::ponerTelefono(const EstadoTelefono& telefono) {
    if (telefono == telefono_)
        return;
    telefono_ = telefono;
    // The mode sent is unchanged here; slots must read telefono() to see what differs.
    Q_EMIT modoCambiado(modo_);
}

void Sesion::ponerComandaCancelable(bool cancelable) {
    if (cancelable == comandaCancelable_)
        return;
    comandaCancelable_ = cancelable;
    Q_EMIT modoCambiado(modo_);
}

void Sesion::ponerDescuentoFacturado(qint32 pedido, quint8 porcentaje) {
    // A 0 is not stored: a missing order already reads as 0 in descuentoFacturado().
    if (porcentaje == 0)
        descuentosFacturados_.remove(pedido);
    else
        descuentosFacturados_.insert(pedido, porcentaje);
}

void Sesion::anotarCobro(qint32 pedido) {
    // Removed first, so slots of cobrado already read 0 for this order.
    olvidarDescuentoFacturado(pedido);
    Q_EMIT cobrado(pedido);
}

void Sesion::anunciarMesasCambiadas() {
    Q_EMIT mesasCambiadas();
}

void Sesion::anunciarPedidosCambiados() {
    Q_EMIT pedidosCambiados();
}

void Sesion::anunciarFacturado(qint32 pedido) {
    Q_EMIT facturado(pedido);
}

void Sesion::reiniciar() {
    const RegistroCobro inicial;
    // Compared as a group so that three changes give one signal; Total has its own.
    if (mesaEnCurso_.NumMesa != inicial.NumMesa || mesaEnCurso_.IDPedido != inicial.IDPedido ||
        mesaEnCurso_.Comensales != inicial.Comensales) {
        mesaEnCurso_.NumMesa = inicial.NumMesa;
        mesaEnCurso_.IDPedido = inicial.IDPedido;
        mesaEnCurso_.Comensales = inicial.Comensales;
        Q_EMIT pedidoCambiado();
    }
    ponerTotal(inicial.Total);
    ponerTipoPedido(TipoPedido::Ninguno);
    ponerMesaSeleccionada(false);
    // These three have no signal, so views are not told of their reset.
    porcentajeDescuento_ = 0;
    ultimoCambio_ = {};
    descuentosFacturados_.clear();
}

} // namespace platora
