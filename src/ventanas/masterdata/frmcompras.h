#pragma once

#include "ventanas/masterdata/ventanaregistros.h"

class QLabel;
class QTableWidget;

namespace platora {

class ErrorPlatora;

// frmCompras "Compras": a supplier's invoice or delivery note (the record
// window's header, button set B) and its lines in an editable grid. Typing
// an ingredient code fills the line's name and price; its quantity goes into
// the ingredient's stock. Every line change writes the line, the header
// total and the stock in one transaction (masterdata/almacencompras.h).
class FrmCompras : public VentanaRegistros {
    Q_OBJECT
public:
    // Grid columns.
    enum Columna { ColCodigo, ColNombre, ColCantidad, ColPrecio, ColSubTotal, ColCompra };

    explicit FrmCompras(Globales& globales, QWidget* padre = nullptr);

    // The lines grid: one row per line and an empty last row for a new one.
    QTableWidget* grdDataGrid() const { return lineas_; }
    QLabel* lblNombreProveedor() const { return lblNombreProveedor_; }

    // What the grid does when the user finishes editing a cell.
    void celdaEditada(int fila, int columna);
    // Deletes the line of a grid row (the grid's own row deletion, after asking).
    void borrarLinea(int fila);

protected:
    void alMostrar() override;
    bool confirmarBorrado() override;
    void borrarActual() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void llenarLineas();
    void ponerFila(int fila, const QVariant& clave, const QStringList& textos);
    void mostrarTotal();
    // The supplier of the purchase shown: with its number, what names it.
    QString proveedor() const;
    void mostrarProveedor(const QString& telefono);
    void telefonoDejado();
    // The header is written and stored before a line may change.
    bool cabeceraGuardada();
    void avisarError(const ErrorPlatora& e);
    qint64 claveFila(int fila) const;
    void irACelda(int fila, int columna);

    QTableWidget* lineas_ = nullptr;
    QLabel* lblNombreProveedor_ = nullptr;
    bool llenando_ = false;
};

} // namespace platora
