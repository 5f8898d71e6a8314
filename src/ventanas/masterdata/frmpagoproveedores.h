#pragma once

#include "ventanas/masterdata/ventanaregistros.h"

class QTableWidget;

namespace platora {

// frmPagoProveedores "Pagos a Proveedores": one supplier per record (locked
// boxes, buttons "&Renovar", "Actuali&zar", "&Cerrar") and its purchases in a
// grid. A double click (or Enter) on a purchase pays it from the till once the
// operator confirms (No by default) and only while the cash box is open: the
// purchase is marked paid and a negative cash movement is booked, in one
// transaction; a purchase already paid is not paid again.
class FrmPagoProveedores : public VentanaRegistros {
    Q_OBJECT
public:
    // Grid columns.
    enum Columna { ColPagado, ColCompra, ColFecha, ColTotal, ColTelefono };

    explicit FrmPagoProveedores(Globales& globales, QWidget* padre = nullptr);

    QTableWidget* grdDataGrid() const { return compras_; }

    // A double click on the telephone box: asks a telephone and shows that supplier.
    void buscarProveedor();
    // A double click on a purchase row.
    void pagar(int fila);

protected:
    void alMostrar() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QTableWidget* compras_ = nullptr;
    bool ultimaBusquedaFallida_ = false;
};

} // namespace platora
