#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

namespace platora {

// Tab 2 "&Gestión (F4)": the management screen shown at start.
class PestanaGestion : public QWidget {
    Q_OBJECT
public:
    explicit PestanaGestion(QWidget* padre = nullptr);

    // Empties the table, order and customer boxes.
    void BorrarCamposBusqueda();

    QGroupBox* frmGestion;
    QPushButton* cmdNuevo;
    QPushButton* cmdEntrarMesa;
    QPushButton* cmdAbrirCajon;

    QPushButton* cmdClientes;
    QPushButton* cmdConsultas;
    QPushButton* cmdSecciones;
    QPushButton* cmdPlatos;
    QPushButton* cmdFormaPago;
    QPushButton* cmdMesas;

    QPushButton* cmdPedidoMesa;
    QLineEdit* txtNumMesa;
    QLineEdit* txtNumPedido;
    QPushButton* cmdFacturar;
    QGroupBox* frmPedidoCalle;
    QLineEdit* txtTelefonoEncontrado;
    QLineEdit* txtDireccionEncontrado;
    QLineEdit* txtNombreEncontrado;
    QPushButton* cmdConsultaCalle;
    QPushButton* cmdHistorico;
    QPushButton* cmdCierreDia;
    QPushButton* cmdLiberarMesa;
    QPushButton* cmdQuitar;
    QPushButton* cmdInformes;

    QLabel* lblVersion;
    QGroupBox* frmConfiguracion;
    QPushButton* cmdEmnpresa;
    QPushButton* cmdImpresos;
    QPushButton* cmdOrigenDAtos;
    QPushButton* cmdRelacionesPlatosIngredientes;
    QPushButton* cmdSalir;

    QRadioButton* opCalle; // hidden: the order is a telephone order
    QRadioButton* opMesa;  // hidden: the order is a table order
};

} // namespace platora
