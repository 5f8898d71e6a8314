#pragma once

#include "store/registrocobros.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QtGlobal>

namespace platora {

// What kind of order the main window is working on (its hidden option
// buttons opCalle and opMesa).
enum class TipoPedido { Ninguno, Calle, Mesa };

// The program-wide state every window shares. One instance lives for the run;
// it is handed to each window that needs it.
class Globales : public QObject {
    Q_OBJECT
public:
    QString RutaBaseDatos;
    QString RutaSeleccionada;
    QString RutaCobros;
    QString RutaCocina;
    QString CadenaConexion;
    RegistroCobro MesaEnCurso;
    // The discount the next printed bill applies; printing sets it back to 0.
    quint8 PorcentajeDescuento = 0;
    float UltimoCambio = 0;

    // The discount an order's bill was printed with, kept for that order
    // alone until it is charged, so the charge starts from the amount billed.
    quint8 descuentoFacturado(qint32 pedido) const { return descuentosFacturados_.value(pedido); }
    void ponerDescuentoFacturado(qint32 pedido, quint8 porcentaje);
    void olvidarDescuentoFacturado(qint32 pedido) { descuentosFacturados_.remove(pedido); }

    TipoPedido tipoPedido() const { return tipoPedido_; }
    void ponerTipoPedido(TipoPedido tipo);
    // chkSeleccionada: the table in MesaEnCurso was chosen from a list or the map.
    bool mesaSeleccionada() const { return mesaSeleccionada_; }
    void ponerMesaSeleccionada(bool seleccionada);

Q_SIGNALS:
    void tipoPedidoCambiado(platora::TipoPedido tipo);
    void mesaSeleccionadaCambiada(bool seleccionada);

private:
    TipoPedido tipoPedido_ = TipoPedido::Ninguno;
    bool mesaSeleccionada_ = false;
    QHash<qint32, quint8> descuentosFacturados_;
};

} // namespace platora
