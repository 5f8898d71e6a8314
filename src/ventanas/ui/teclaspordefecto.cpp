#include "ventanas/ui/teclaspordefecto.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>

namespace platora {

TeclasPorDefecto::TeclasPorDefecto(QWidget* ventana) : QObject(ventana), ventana_(ventana) {
    ventana->installEventFilter(this);
    qApp->installEventFilter(this);
}

void TeclasPorDefecto::ponerDefecto(QPushButton* boton) {
    if (defecto_ && defecto_ != boton)
        defecto_->setDefault(false);
    defecto_ = boton;
    if (boton)
        boton->setDefault(true);
}

void TeclasPorDefecto::ponerCancelar(QPushButton* boton) {
    cancelar_ = boton;
}

bool TeclasPorDefecto::esDeLaVentana(QObject* objeto) const {
    auto* widget = qobject_cast<QWidget*>(objeto);
    return widget && widget->window() == ventana_;
}

bool TeclasPorDefecto::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::ShortcutOverride && objeto != ventana_ && esDeLaVentana(objeto)) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const QKeySequence secuencia(tecla->keyCombination());
        if (atajos_.contains(secuencia)) {
            // Leave the key to the window's shortcut, not the focused box.
            tecla->ignore();
            return true;
        }
        return false;
    }
    if (objeto != ventana_ || evento->type() != QEvent::KeyPress)
        return false;
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))
        return false;
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        // Enter in a grid cell being edited stores the cell; it is not the
        // window's default button.
        QWidget* foco = QApplication::focusWidget();
        for (QWidget* w = foco ? foco->parentWidget() : nullptr; w; w = w->parentWidget()) {
            if (qobject_cast<QAbstractItemView*>(w))
                return false;
        }
        // Only a button of the screen in view answers: the default button
        // of a tab that is not shown stays still.
        const auto enVista = [this](const QPushButton* b) {
            return b && b->window() == ventana_ && b->isEnabled() && b->isVisibleTo(ventana_);
        };
        QPushButton* boton = qobject_cast<QPushButton*>(QApplication::focusWidget());
        if (!enVista(boton))
            boton = defecto_;
        if (enVista(boton)) {
            boton->click();
            return true;
        }
        return false;
    }
    if (tecla->key() == Qt::Key_Escape) {
        if (cancelar_ && cancelar_->isEnabled()) {
            cancelar_->click();
            return true;
        }
    }
    return false;
}

} // namespace platora
