#pragma once

#include "nucleo/comun/importe.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platora {

class BaseDatos;
class Sesion;

// frmCaja "Caja": takes the payment of one order. It opens on the discount
// the order was billed with, the amount that bill printed and, where the
// till has it, cash as the payment method. The caller
// reads back whether the order was charged; on a charge the window leaves
// the discount and the change in the session, tells it of the charge, and
// keeps the amount in importe().
class FrmCaja : public QDialog {
    Q_OBJECT
public:
    FrmCaja(BaseDatos& bd, Sesion& sesion, qint32 pedido, QWidget* padre = nullptr);

    QLabel* lblTotal;
    QLineEdit* txtDescuento;
    QLabel* lblTotalDescontado;
    QLineEdit* txtEntregado;
    QLabel* lblCambio;
    QComboBox* dbFormaPago;
    QPushButton* cmdCobrar;
    QPushButton* cmdSalir;

    // "&Cobrar y salir".
    void cmdCobrar_Click();

    // The amount to charge as the window shows it in "Total a Cobrar".
    Importe importe() const { return importe_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The discount typed, or nullopt after refusing one above 100.
    std::optional<quint8> descuento();
    void calcularImporte(quint8 descuento);
    void txtDescuento_Intro();
    void txtEntregado_Intro();
    void dbFormaPago_Intro();
    void rehusarDescuento();
    // Cash is the only method that hands back change; none chosen counts as cash.
    bool enEfectivo() const;
    void ponerCambio();

    BaseDatos& bd_;
    Sesion& sesion_;
    qint32 pedido_;
    Importe total_;
    Importe importe_;
};

} // namespace platora
