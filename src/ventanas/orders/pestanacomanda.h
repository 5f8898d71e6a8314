/*
 * Declares the table-order tab as a plain holder of public controls, which its constructor creates
 * and other classes can use directly.
 */
#pragma once

#include "ventanas/ui/rejilla.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace platora {

// Tab 3 "Com. (F11) Mesa (F12) Calle": the comanda screen of a table order.
class PestanaComanda : public QWidget {
    Q_OBJECT
public:
    explicit PestanaComanda(QWidget* padre = nullptr);

    // These pointers have no initialisers; the constructor sets them all. The widgets belong to
    // their Qt parents, so they must not be deleted through these members.
    QLineEdit* txtIDPlato;
    QPushButton* cmdBuscarPlato;
    QLabel* lblPlato;
    QLabel* lblSeccion;
    QLineEdit* txtCantidad;
    QLineEdit* txtPrecio;
    QPushButton* cmdAgregar;
    QGroupBox* marcoPedido;
    Rejilla* grdPedido;
    QLabel* lblTotalEuros;
    QLabel* lblPiePedido3;
    QGroupBox* frmSeccion;
    QGroupBox* frmPlatos;
    QLineEdit* txtMesaVer;
    QLineEdit* txtPedidoVer;
    QPushButton* cmdFinEntrada;
    QPushButton* cmdCancelarMesa;
    QPushButton* cmdAMesa;
    QPushButton* cmdImprimeMesa;
    QPushButton* cmdCobrar;
    QPushButton* cmdCliente;
};

} // namespace platora
