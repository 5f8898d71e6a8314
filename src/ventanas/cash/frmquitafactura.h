#pragma once

#include "ventanas/ui/rejilla.h"

#include <QDialog>
#include <QPushButton>
#include <memory>
#include <set>
#include <vector>

namespace platora {

class BaseDatos;
class Globales;

// frmQuitaFactura "Quitar Facturas del Cierre": the sales the next day close
// includes; the rows picked (orange) are taken out of the close with
// "Quitar del Cierre". The sales are archived, not lost (cierre::quitarDelCierre).
class FrmQuitaFactura : public QDialog {
    Q_OBJECT
public:
    explicit FrmQuitaFactura(Globales& globales, QWidget* padre = nullptr);
    ~FrmQuitaFactura() override;

    // The orange of a picked row.
    static QColor colorElegida() { return QColor(255, 128, 0); }

    // Picks a data row (from 1), or unpicks it when it is picked already.
    void alternar(int fila);
    bool elegida(int fila) const { return elegidas_.count(fila) > 0; }
    // The order numbers of the picked rows, top to bottom.
    std::vector<qint32> pedidosElegidos() const;
    // Column widths from the texts of the first data row (the header row
    // from the first empty cell on).
    void ajustarColumnas();

    void cmdCerrarVentas_Click();

    Rejilla* grdDataGrid;
    QPushButton* cmdCerrarVentas;
    QPushButton* cmdCancelar;

protected:
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void cargar();
    // The confirmation, naming each bill picked and its amount.
    QString preguntaQuitar() const;

    std::unique_ptr<BaseDatos> bd_;
    std::set<int> elegidas_;
    QString rutaCobros_;
};

} // namespace platora
