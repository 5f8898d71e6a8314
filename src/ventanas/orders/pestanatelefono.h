#pragma once

#include "ventanas/ui/rejilla.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace platora {

// Tab 0 "Pedidos &Calle (F2)": the telephone-order screen.
class PestanaTelefono : public QWidget {
    Q_OBJECT
public:
    explicit PestanaTelefono(QWidget* padre = nullptr);

    QGroupBox* frmDatosClientes;
    QLineEdit* Telefono;
    QLineEdit* txtTelefono; // hidden: the phone of the current customer record
    QLineEdit* txtDireccion;
    QLineEdit* txtNombre;
    QPushButton* cmdBuscarCliente;

    QGroupBox* frmPedido;
    QLineEdit* txtIDPlatoTlf;
    QLineEdit* txtCantidadTlf;
    QLineEdit* txtPVPTlf;
    QPushButton* cmdBuscarPlatoTlf;
    QPushButton* cmdAgregarTlf;
    QLabel* Label3; // name of the dish's section
    Rejilla* grdPedidoTlf;
    QLabel* lblTotalEurosTlf;
    QLabel* lblPiePedido0;

    QGroupBox* frmPedidos;
    Rejilla* grdPedidosCursados;
    QPushButton* cmdReimprimirPedido;

    QPushButton* cmdFinPedido;
    QPushButton* cmdImprimirPedido;
    QPushButton* cmdCancelarCalle;
};

} // namespace platora
