#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace platora {

// The table and order being worked on; also the 17-byte record of the
// paid-tables log. -1 in NumMesa or IDPedido means none chosen.
struct RegistroCobro {
    qint32 NumMesa = -1;
    quint8 Comensales = 0;
    double Total = 0;
    qint32 IDPedido = -1;
};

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
    quint8 PorcentajeDescuento = 0;
    float UltimoCambio = 0;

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
};

} // namespace platora
