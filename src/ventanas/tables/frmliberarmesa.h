#pragma once

#include "nucleo/tables/almacenmesas.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

namespace platora {

class BaseDatos;

// "Mesas": one table record at a time, where a table left occupied in error
// is set free by hand; never while it still has an uncharged order.
class FrmLiberarMesa : public QDialog {
    Q_OBJECT
public:
    FrmLiberarMesa(BaseDatos& bd, QWidget* padre = nullptr);

    QLineEdit* txtFields0;
    QLineEdit* txtFields1;
    QLineEdit* txtFields2;
    QCheckBox* chkFields;
    QPushButton* cmdPrimero;
    QPushButton* cmdAnterior;
    QPushButton* cmdSiguiente;
    QPushButton* cmdUltimo;
    QLabel* lblPosicion;
    QPushButton* cmdRenovar;
    QPushButton* cmdActualizar;
    QPushButton* cmdCerrar;

    // "&Renovar": the records again from the database.
    void cmdRenovar_Click();
    // "Actuali&zar": saves the record shown and stays on it.
    void cmdActualizar_Click();
    // Moves to record `indice` (from 0).
    void irA(int indice);
    // The double click on a field: asks a table and shows it.
    void buscarMesa();
    // Before "Libre:" is ticked: false (with the message) when the table
    // still has an uncharged order.
    bool chkFields_Comprobar();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void mostrar();

    BaseDatos& bd_;
    std::vector<mesas::Mesa> mesas_;
    int actual_ = -1;
};

} // namespace platora
