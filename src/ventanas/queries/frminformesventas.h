#pragma once

#include "nucleo/queries/calculoventas.h"
#include "nucleo/queries/informeventas.h"

#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <vector>

class QChartView;
class QStackedWidget;

namespace platora {

class Globales;
class Rejilla;

// "Informes de Ventas": the owner's look back over any range of days, one
// tab per view of the sales, each a chart with its table beside it. It is
// computed on threads of its own (CalculoVentas), so the window and the till
// stay usable while a long range is read: a progress bar shows after a
// moment, and "Ca&ncelar" or Esc stop it. Enter computes the range chosen;
// Esc closes the window when nothing is being computed. Each tab exports its
// table as CSV and prints its chart and table on Configuracion/ImpresoraA4.
class FrmInformesVentas : public QDialog {
    Q_OBJECT
public:
    explicit FrmInformesVentas(Globales& globales, QWidget* padre = nullptr);
    ~FrmInformesVentas() override;

    QRadioButton* opHoy;
    QRadioButton* opAyer;
    QRadioButton* opSemana;
    QRadioButton* opMes;
    QRadioButton* opAno;
    QRadioButton* opFechas;
    QDateEdit* datDesde;
    QDateEdit* datHasta;
    QPushButton* cmdVer;
    QLabel* lblResumen;
    QTabWidget* tabInformes;
    QProgressBar* barAvance;
    QPushButton* cmdCancelar;
    QLabel* lblEstado;
    QPushButton* cmdExportar;
    QPushButton* cmdImprimir;
    QPushButton* cmdCerrar;

    // One tab's view: its chart (or the "no sales" text) and its table.
    struct Vista {
        QStackedWidget* pila;
        QChartView* grafico;
        QLabel* aviso;
        Rejilla* tabla;
        QLabel* nota;
    };
    const std::vector<Vista>& vistas() const { return vistas_; }
    // The report shown; empty until the first one is computed.
    const informes::Informe& informe() const { return informe_; }
    bool calculando() const { return calculo_.enCurso(); }

    // Computes the range chosen (the default button).
    void cmdVer_Click();
    // The tab in view as a CSV file, at the place the user chooses.
    void cmdExportar_Click();
    // The tab in view, chart and table, on the A4 printer.
    void cmdImprimir_Click();

    // Esc while computing stops the computation; otherwise it closes.
    void reject() override;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    informes::Rango rango() const;
    void elegirRango();
    void ocupado(bool si);
    void mostrar(const informes::Resultado& resultado);
    void vaciar(const QString& aviso);
    // The tab in view; none (and the user is told) while there are no sales.
    const informes::Apartado* apartadoEnVista() const;

    Globales& globales_;
    informes::CalculoVentas calculo_;
    informes::Criterio criterio_;
    informes::Informe informe_;
    std::vector<Vista> vistas_;
    QTimer retrasoAvance_;
    bool mostrada_ = false;
};

} // namespace platora
