#pragma once

#include "nucleo/cash/almacencierre.h"
#include "nucleo/comun/claves.h"
#include "ventanas/ui/rejilla.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <memory>
#include <optional>

namespace platora {

class BaseDatos;
class Globales;

// frmCierreDia "CierreDia": the sales not yet closed, by dish, by payment
// method and as the money the till should hold; prints the close report and,
// with "Cerrar &Ventas", closes the day. What it counts comes from the close
// store (cash/almacencierre.h), read once when the window is first shown and
// again after the movement list closes; the labels only display it.
class FrmCierreDia : public QDialog {
    Q_OBJECT
public:
    explicit FrmCierreDia(Globales& globales, QWidget* padre = nullptr);
    ~FrmCierreDia() override;

    // Reads and shows everything again, from zero.
    void Calcular();
    // What was read last; none when the reading failed.
    const std::optional<cierre::Cierre>& cierre() const { return cierre_; }
    // Times the totals have been worked out since the window was made.
    int calculos() const { return calculos_; }
    // The printer the report goes to, as the option buttons chose it.
    const QString& impresora() const { return impresora_; }

    void cmdImprimirCierre_Click();
    void cmdDetalleCaja_Click();
    void cmdCerrarVentas_Click();

    Rejilla* grdDataGrid;
    Rejilla* grdListaCobros;
    Rejilla* grdTotalFormaPago;
    Rejilla* grdCerrarPedidos;     // hidden
    Rejilla* grdCerrarDetalleCaja; // hidden
    QTabWidget* tabTotales;
    QLabel* lblNombreImpuesto; // "Total IGIC   ->" or "Total IVA   ->"
    QLabel* lblTotalIGIC;
    QLabel* lblTotalCierre;
    QLabel* lblComensales;
    QLabel* lblTotalCaja;
    QLabel* lblTotalPagos;
    QLabel* lblTotalOtrosCobros;
    QLabel* lblDescuentos;
    QLabel* lblBaseImponible;
    // The cash the drawer should hold, the cash the owner counts and the
    // difference between them; the count only informs, nothing stores it.
    QLabel* lblEfectivo;
    QLineEdit* txtContado;
    QLabel* lblDiferencia;
    QList<QLabel*> Label2; // the six currency labels
    QRadioButton* opCocina;
    QRadioButton* opTikets;
    QRadioButton* opFacturas;
    QRadioButton* opA4;
    QPushButton* cmdDetalleCaja;
    QPushButton* cmdImprimirCierre;
    QPushButton* cmdCerrarVentas;
    QPushButton* cmdCancelar;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void construir();
    void mostrar(const cierre::Cierre& c);
    void vaciar();
    void mostrarDiferencia();
    void elegirImpresora(QRadioButton* opcion, const ClaveAjuste& clave);
    // Prints the report once in the layout the settings choose.
    bool imprimirInforme(const cierre::Cierre& c);

    Globales& globales_;
    std::unique_ptr<BaseDatos> bd_;
    std::optional<cierre::Cierre> cierre_;
    bool calculado_ = false;
    int calculos_ = 0;
    QString impresora_;
};

} // namespace platora
