/*
 * Shows the records of a ModeloRegistros in a read-only list that uses the same row numbers and
 * signals as Rejilla: 0 is the header and data row n is model row n - 1. Cell contents come
 * straight from the model, while this class adds the keyboard handling and keeps column widths
 * when the model is reset.
 */
#include "ventanas/ui/rejillaregistros.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace platora {

RejillaRegistros::RejillaRegistros(const QString& nombre, QWidget* padre)
    : QTableView(padre), modelo_(new ModeloRegistros(this)) {
    setObjectName(nombre);
    setModel(modelo_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    // Tab goes on to the next control, as in every list.
    setTabKeyNavigation(false);
    connect(this, &QTableView::clicked, this,
            [this](const QModelIndex& i) { Q_EMIT filaPulsada(i.row() + 1); });
    connect(this, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { Q_EMIT filaDobleClic(i.row() + 1); });
    // A new reading resets the columns: their widths stay, as a grid's do.
    connect(modelo_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // Saved while the old columns still exist. A reset that starts with no columns leaves
        // nothing to restore.
        anchos_.clear();
        for (int c = 0; c < modelo_->columnCount(); ++c)
            anchos_ << columnWidth(c);
    });
    // Connected after setModel(), so the view rebuilds its columns first. Widths return by
    // position: with 3 saved and 5 new columns, only the first 3 are set.
    connect(modelo_, &QAbstractItemModel::modelReset, this, [this] {
        for (int c = 0; c < anchos_.size() && c < modelo_->columnCount(); ++c)
            setColumnWidth(c, anchos_[c]);
    });
}

void RejillaRegistros::keyPressEvent(QKeyEvent* evento) {
    const int fila = currentIndex().isValid() ? currentIndex().row() : -1;
    if (evento->key() == Qt::Key_Space && evento->modifiers() == Qt::NoModifier) {
        if (fila >= 0) {
            // The row may hold the cursor without being selected, so it is highlighted before the
            // signal.
            selectRow(fila);
            Q_EMIT filaPulsada(fila + 1);
        }
        evento->accept();
        return;
    }
    const bool intro = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    // Without a selection Enter goes on to the base class, even if a row has the cursor.
    if (intro && introComoDobleClic_ && fila >= 0 && selectionModel()->hasSelection()) {
        evento->accept();
        Q_EMIT filaDobleClic(fila + 1);
        return;
    }
    QTableView::keyPressEvent(evento);
}

QString RejillaRegistros::texto(int fila, int columna) const {
    if (fila == 0)
        return modelo_->headerData(columna, Qt::Horizontal).toString();
    return modelo_->data(modelo_->index(fila - 1, columna)).toString();
}

void RejillaRegistros::anchoColumna(int columna, int twips) {
    setColumnWidth(columna, twipsAPixeles(twips));
}

void RejillaRegistros::columnaFija(bool fija) {
    modelo_->ponerColumnaFija(fija, palette().button());
}

void RejillaRegistros::seleccionarFila(int fila) {
    // Out-of-range rows are ignored. Selecting this way sends no filaPulsada.
    if (fila >= 1 && fila <= modelo_->rowCount())
        setCurrentIndex(modelo_->index(fila - 1, 0));
}

} // namespace platora
