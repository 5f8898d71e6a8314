#pragma once

#include "nucleo/store/modeloregistros.h"
#include "ventanas/ui/rejilla.h"

#include <QTableView>

namespace platora {

// A list over a ModeloRegistros: the rows of a reading, fetched as they are
// scrolled to, with a flex grid's addressing (row 0 the header, data rows
// from 1) and its keys: the arrows move, the space bar chooses a row as a
// click does, Enter on a chosen row may act as a double click.
class RejillaRegistros : public QTableView {
    Q_OBJECT
public:
    explicit RejillaRegistros(const QString& nombre, QWidget* padre = nullptr);

    ModeloRegistros* modelo() const { return modelo_; }

    // Rows including the header row (only the rows read so far).
    int filas() const { return modelo_->rowCount() + 1; }
    int columnas() const { return modelo_->columnCount(); }
    QString texto(int fila, int columna) const;
    void anchoColumna(int columna, int twips);
    // Column 0 painted grey, as a fixed column, holding no field.
    void columnaFija(bool fija);
    // Data row under the cursor (1-based); 0 when none.
    int filaActual() const { return currentIndex().isValid() ? currentIndex().row() + 1 : 0; }
    void seleccionarFila(int fila);
    void ponerIntroComoDobleClic(bool si) { introComoDobleClic_ = si; }

Q_SIGNALS:
    void filaPulsada(int fila);
    void filaDobleClic(int fila);

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    ModeloRegistros* modelo_;
    bool introComoDobleClic_ = false;
    // Column widths kept across a new reading, in pixels.
    QList<int> anchos_;
};

} // namespace platora
