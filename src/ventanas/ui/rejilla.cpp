/*
 * Wraps a table widget behind row numbers that are one higher than Qt's: data row n lives at index
 * n - 1. Writing text makes missing columns, rows and cells as needed, while reading a missing
 * cell gives an empty result. Column alignment and the fixed-column flag are remembered and
 * applied when a cell is created. Mouse and keyboard end in the same two signals, filaPulsada and
 * filaDobleClic.
 */
#include "ventanas/ui/rejilla.h"

#include "nucleo/comun/textonumero.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace platora {

Rejilla::Rejilla(const QString& nombre, QWidget* padre) : QTableWidget(padre) {
    setObjectName(nombre);
    // keyPressEvent() reads these triggers: a grid that turns AnyKeyPressed on gets the space bar
    // as typed text.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    // Tab goes on to the next control; moving between cells is for the
    // grids that are typed into, which turn it back on.
    setTabKeyNavigation(false);
    connect(this, &QTableWidget::cellClicked, this,
            [this](int f, int) { Q_EMIT filaPulsada(f + 1); });
    // With the mouse, filaPulsada has already been sent for the first click; Enter sends
    // filaDobleClic alone.
    connect(this, &QTableWidget::cellDoubleClicked, this,
            [this](int f, int) { Q_EMIT filaDobleClic(f + 1); });
}

// In a list (a grid that is not typed into) the space bar picks the row under
// the cursor as a click would, so it can be worked from the keyboard alone.
void Rejilla::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Space && evento->modifiers() == Qt::NoModifier &&
        !editTriggers().testFlag(QAbstractItemView::AnyKeyPressed) &&
        state() != QAbstractItemView::EditingState) {
        if (currentRow() >= 0) {
            // Highlights the row before announcing it, since ponerCursorSinElegir() may have left
            // it unselected.
            selectRow(currentRow());
            Q_EMIT filaPulsada(currentRow() + 1);
        }
        evento->accept();
        return;
    }
    const bool intro = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    // A row that only has the cursor is not enough. selectedItems() lists existing cells, so a row
    // never written to does not count either.
    if (intro && introComoDobleClic_ && state() != QAbstractItemView::EditingState &&
        currentRow() >= 0 && !selectedItems().isEmpty()) {
        evento->accept();
        Q_EMIT filaDobleClic(currentRow() + 1);
        return;
    }
    QTableWidget::keyPressEvent(evento);
}

void Rejilla::ponerFilas(int filas) {
    // ponerFilas(5) leaves 4 data rows; 1, 0 or a negative number leaves none.
    setRowCount(std::max(filas, 1) - 1);
}

void Rejilla::ponerColumnas(int columnas) {
    setColumnCount(columnas);
    // Keeps an alignment for every column, which alinearColumna() relies on when it indexes the
    // list. Set columns through here, not with setColumnCount().
    while (alineaciones_.size() < columnas)
        alineaciones_ << (Qt::AlignLeft | Qt::AlignVCenter);
}

QString Rejilla::texto(int fila, int columna) const {
    if (fila == 0) {
        const QTableWidgetItem* cabecera = horizontalHeaderItem(columna);
        return cabecera ? cabecera->text() : QString();
    }
    const QTableWidgetItem* celda = item(fila - 1, columna);
    return celda ? celda->text() : QString();
}

void Rejilla::ponerTexto(int fila, int columna, const QString& texto) {
    if (columna >= columnCount())
        ponerColumnas(columna + 1);
    if (fila == 0) {
        setHorizontalHeaderItem(columna, new QTableWidgetItem(texto));
        return;
    }
    // Writing to row 5 of a grid with 2 data rows extends it to 5.
    if (fila - 1 >= rowCount())
        setRowCount(fila);
    QTableWidgetItem* celda = item(fila - 1, columna);
    // Alignment and background are set only on creation, so new text keeps a colour given by
    // colorFila().
    if (!celda) {
        celda = new QTableWidgetItem;
        celda->setTextAlignment(alineaciones_.value(columna, Qt::AlignLeft | Qt::AlignVCenter));
        if (columnaFija_ && columna == 0)
            celda->setBackground(palette().button());
        setItem(fila - 1, columna, celda);
    }
    celda->setText(texto);
}

void Rejilla::ponerCabeceras(const QStringList& cabeceras) {
    // Only widens: with fewer captions than columns, the remaining headers stay.
    if (columnCount() < cabeceras.size())
        ponerColumnas(static_cast<int>(cabeceras.size()));
    for (int c = 0; c < cabeceras.size(); ++c)
        ponerTexto(0, c, cabeceras[c]);
}

void Rejilla::anchoColumna(int columna, int twips) {
    if (columna >= columnCount())
        ponerColumnas(columna + 1);
    // For example, 1500 twips become 100 pixels.
    setColumnWidth(columna, twipsAPixeles(twips));
}

void Rejilla::alinearColumna(int columna, Qt::Alignment alineacion) {
    if (columna >= columnCount())
        ponerColumnas(columna + 1);
    alineaciones_[columna] = alineacion;
    // Updates the cells that exist; later ones take the stored value in ponerTexto().
    for (int f = 0; f < rowCount(); ++f) {
        if (QTableWidgetItem* celda = item(f, columna))
            celda->setTextAlignment(alineacion);
    }
}

void Rejilla::colorFila(int fila, const QColor& fondo) {
    if (fila < 1 || fila - 1 >= rowCount())
        return;
    for (int c = 0; c < columnCount(); ++c) {
        // A colour needs a cell to hold it, so gaps are filled with empty text first.
        if (!item(fila - 1, c))
            ponerTexto(fila, c, QString());
        item(fila - 1, c)->setBackground(fondo);
    }
}

QColor Rejilla::colorCelda(int fila, int columna) const {
    const QTableWidgetItem* celda = fila >= 1 ? item(fila - 1, columna) : nullptr;
    // A cell that was never coloured gives black, the default brush's colour; a missing cell or
    // row 0 gives an invalid colour.
    return celda ? celda->background().color() : QColor();
}

void Rejilla::tamanoFuente(int puntos) {
    QFont f = font();
    f.setPointSize(puntos);
    setFont(f);
    horizontalHeader()->setFont(f);
    verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 8);
}

void Rejilla::columnaFija(bool fija) {
    // Does not repaint existing cells, so call it before filling the grid.
    columnaFija_ = fija;
}

int Rejilla::agregarFila(const QStringList& textos) {
    // Read before growing: with 3 data rows filas() is 4, which is the number of the new row.
    const int fila = filas();
    ponerFilas(fila + 1);
    for (int c = 0; c < textos.size(); ++c)
        ponerTexto(fila, c, textos[c]);
    return fila;
}

void Rejilla::seleccionarFila(int fila) {
    // Selects the row but sends no filaPulsada.
    if (fila >= 1 && fila - 1 < rowCount())
        setCurrentCell(fila - 1, 0);
}

void Rejilla::ponerCursorSinElegir(int fila) {
    clearSelection();
    // NoUpdate moves the cursor without selecting. filaActual() then returns this row although
    // none is chosen.
    if (fila >= 1 && fila - 1 < rowCount())
        selectionModel()->setCurrentIndex(model()->index(fila - 1, 0),
                                          QItemSelectionModel::NoUpdate);
    else
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

int Rejilla::filaConNumero(int columna, qint64 numero) const {
    for (int f = 1; f < filas(); ++f) {
        const QString t = texto(f, columna);
        // An empty cell never matches, not even 0. The first match wins.
        if (!t.isEmpty() && redondeaLargo(leerNumero(t)) == numero)
            return f;
    }
    return 0;
}

} // namespace platora
