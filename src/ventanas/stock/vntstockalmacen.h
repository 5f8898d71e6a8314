#pragma once

#include <QDialog>

class QPushButton;

namespace platora {

class Globales;
class Rejilla;

// vntStockAlmacen "Stock en el Almacen de ingredientes": the current and
// minimum stock of every ingredient (the saved query StockActual), checked
// as the window loads after a warning; the ingredients below their minimum
// are listed apart at the top. "Imprimir" lists the stock on the A4 printer.
class VntStockAlmacen : public QDialog {
    Q_OBJECT
public:
    explicit VntStockAlmacen(Globales& globales, QWidget* padre = nullptr);

    Rejilla* grdBajoMinimo;
    Rejilla* grdStockBien;
    QPushButton* cmdCerrar;
    QPushButton* cmdImprimir;

    // The stock check: asks first, then fills both grids.
    void comprobarStock();
    void cmdImprimir_Click();

private:
    Globales& globales_;
};

} // namespace platora
