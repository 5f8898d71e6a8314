#pragma once

#include <QColor>
#include <QStringList>
#include <QTableWidget>
#include <cmath>

namespace platora {

// 1 twip = 1/1440 inch; at 96 dots per inch a pixel is 15 twips.
inline int twipsAPixeles(double twips) {
    return static_cast<int>(std::lround(twips / 15.0));
}
inline double pixelesATwips(int pixeles) {
    return pixeles * 15.0;
}

// A flex grid: row 0 is the header row and data rows count from 1, as the
// order screens address them. Cells hold text.
class Rejilla : public QTableWidget {
    Q_OBJECT
public:
    explicit Rejilla(const QString& nombre, QWidget* padre = nullptr);

    // Rows including the header row.
    int filas() const { return rowCount() + 1; }
    // Sets the number of rows including the header row (1 = header only).
    void ponerFilas(int filas);
    int columnas() const { return columnCount(); }
    void ponerColumnas(int columnas);

    QString texto(int fila, int columna) const;
    void ponerTexto(int fila, int columna, const QString& texto);
    void ponerCabeceras(const QStringList& cabeceras);
    void anchoColumna(int columna, int twips);
    void alinearColumna(int columna, Qt::Alignment alineacion);
    void colorFila(int fila, const QColor& fondo);
    QColor colorCelda(int fila, int columna) const;
    void tamanoFuente(int puntos);
    // Column 0 painted grey, as a fixed column.
    void columnaFija(bool fija);
    // Adds a data row at the end with the given texts; returns its number.
    int agregarFila(const QStringList& textos);
    // Data row under the cursor (1-based); 0 when none.
    int filaActual() const { return currentRow() + 1; }
    void seleccionarFila(int fila);
    // Puts the cursor on a row without choosing it: nothing is highlighted,
    // and the space bar chooses it.
    void ponerCursorSinElegir(int fila);
    // Enter on a chosen row acts as a double click: the list's only road
    // for the keyboard (a list that does not take it leaves Enter to the
    // window's default button).
    void ponerIntroComoDobleClic(bool si) { introComoDobleClic_ = si; }
    // Data row whose cell in the column holds the number; 0 when none.
    int filaConNumero(int columna, qint64 numero) const;

Q_SIGNALS:
    void filaPulsada(int fila);
    void filaDobleClic(int fila);

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QList<Qt::Alignment> alineaciones_;
    bool columnaFija_ = false;
    bool introComoDobleClic_ = false;
};

} // namespace platora
