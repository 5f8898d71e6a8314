#include "ventanas/touch/cajadactil.h"

#include "nucleo/comun/avisos.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

namespace platora {

namespace {

class FiltroCajaDactil : public QObject {
public:
    FiltroCajaDactil(QLineEdit* caja, Teclado tipo, const QString& pregunta,
                     const std::optional<QString>& inicial, Eco eco)
        : QObject(caja), caja_(caja), tipo_(tipo), pregunta_(pregunta), inicial_(inicial),
          eco_(eco) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto != caja_ || evento->type() != QEvent::MouseButtonRelease)
            return false;
        const auto* raton = static_cast<QMouseEvent*>(evento);
        if (raton->button() != Qt::LeftButton ||
            !caja_->rect().contains(raton->position().toPoint()) || !ModoDactil())
            return false;
        const QPointer<QLineEdit> caja = caja_;
        const auto respuesta =
            dialogos().teclado(tipo_, pregunta_, inicial_.value_or(QString()), eco_);
        if (!caja)
            return true;
        // A closed or empty keyboard is no answer: the box keeps what it
        // held, so a stray tap never blanks a stored value shown there.
        if (respuesta && !respuesta->isEmpty())
            caja->setText(*respuesta);
        return false;
    }

private:
    QLineEdit* caja_;
    Teclado tipo_;
    QString pregunta_;
    std::optional<QString> inicial_;
    Eco eco_;
};

} // namespace

void registrarCajaDactil(QLineEdit* caja, Teclado tipo, const QString& pregunta,
                         const std::optional<QString>& inicial, Eco eco) {
    caja->installEventFilter(new FiltroCajaDactil(caja, tipo, pregunta, inicial, eco));
}

} // namespace platora
