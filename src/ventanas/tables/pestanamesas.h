#pragma once

#include "ventanas/ui/rejilla.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

namespace platora {

// Tab 1 "&Mesas Abiertas (F3)": the table lists and the graphic map.
class PestanaMesas : public QWidget {
    Q_OBJECT
public:
    explicit PestanaMesas(QWidget* padre = nullptr);

    QTabWidget* ControlMesas;
    Rejilla* grdMesasLibres;
    QCheckBox* chkSeleccionada; // hidden flag
    QGroupBox* frmVistaGrafica;
    Rejilla* grdPedidosMesas;
    // Whether "Ocupadas" lists an order of table `numMesa` (its third column).
    bool mesaEnOcupadas(qint32 numMesa) const {
        return grdPedidosMesas->filaConNumero(2, numMesa) > 0;
    }
    Rejilla* grdMesasReservadas;
    Rejilla* grdMesasCobradas;
    QPushButton* cmdEntrarMesaR;
    QPushButton* cmdCobrarMesaR;
    QPushButton* cmdFacturarMesaR;
    QPushButton* cmdPasarAMesaR;
    QLabel* lblUltimoCambio;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The keys go to the list on the tab in view (its first control that
    // takes them), when one does.
    void darFocoALista();
};

} // namespace platora
