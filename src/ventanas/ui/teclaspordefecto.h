#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QPushButton>

namespace platora {

// Default and cancel buttons for a window that is not a dialog: Enter presses
// the focused button or else the current default button, either only while
// it is on the screen in view (unless the focused
// widget takes Enter itself, as a multi-line box does); Esc presses the
// current cancel button. It also keeps the window's own shortcuts (Ctrl+C,
// Ctrl+S, Ctrl+P...) from being taken by text boxes as copy, save or print.
class TeclasPorDefecto : public QObject {
    Q_OBJECT
public:
    explicit TeclasPorDefecto(QWidget* ventana);

    void ponerDefecto(QPushButton* boton);
    QPushButton* defecto() const { return defecto_; }
    void ponerCancelar(QPushButton* boton);
    QPushButton* cancelar() const { return cancelar_; }
    void ponerAtajos(const QList<QKeySequence>& atajos) { atajos_ = atajos; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool esDeLaVentana(QObject* objeto) const;

    QWidget* ventana_;
    QPointer<QPushButton> defecto_;
    QPointer<QPushButton> cancelar_;
    QList<QKeySequence> atajos_;
};

} // namespace platora
