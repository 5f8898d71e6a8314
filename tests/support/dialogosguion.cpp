/*
 * Plays the user's part in tests: steps queued beforehand answer the dialogs that the program
 * opens. A dialog is first recorded in mostrados_ and then takes the step at the front of pasos_
 * if its kind fits. If it does not fit, the step stays queued and the dialog gets a default
 * answer, with a line in fallos_ where a script was required. Steps must therefore be queued in
 * the order in which the dialogs will appear.
 */
#include "support/dialogosguion.h"

#include <QDialog>

namespace platora::prueba {

void DialogosGuion::responder(Respuesta r) {
    Paso p{Tipo::Mensaje};
    p.respuesta = r;
    pasos_.push_back(std::move(p));
}

void DialogosGuion::escribir(const QString& texto) {
    Paso p{Tipo::Entrada};
    p.texto = texto;
    pasos_.push_back(std::move(p));
}

// The missing text is what marks a cancellation; escribir with an empty string still counts as an
// answer.
void DialogosGuion::cancelar() {
    Paso p{Tipo::Entrada};
    pasos_.push_back(std::move(p));
}

void DialogosGuion::alAbrir(const QString& nombre, std::function<int(QDialog&)> accion) {
    Paso p{Tipo::Ventana};
    p.ventana = nombre;
    p.accion = std::move(accion);
    pasos_.push_back(std::move(p));
}

QStringList DialogosGuion::mensajes() const {
    QStringList textos;
    for (const Mostrado& m : mostrados_) {
        if (m.tipo == Tipo::Mensaje)
            textos << m.texto;
    }
    return textos;
}

// Also drops steps not yet used, so pendientes() is false afterwards.
void DialogosGuion::limpiar() {
    pasos_.clear();
    mostrados_.clear();
    fallos_.clear();
}

// Moves the front step into `paso` and returns true if its kind fits. On false, neither `paso` nor
// the queue has changed, so the step can still serve a later dialog.
bool DialogosGuion::tomar(Tipo tipo, const QString& que, Paso& paso) {
    // Keyboard prompts take the answers scripted for input boxes.
    const auto encaja = [tipo](Tipo t) {
        return t == tipo ||
               ((tipo == Tipo::Teclado || tipo == Tipo::Fichero) && t == Tipo::Entrada);
    };
    if (pasos_.empty() || !encaja(pasos_.front().tipo)) {
        // The mark comes from hacerMensaje and means that the box has only an OK button, so
        // finding no step for it is no failure.
        if (!(tipo == Tipo::Mensaje && que.startsWith(QStringLiteral("[solo-aceptar]"))))
            fallos_ << QStringLiteral("sin guion: ") + que;
        return false;
    }
    paso = std::move(pasos_.front());
    pasos_.pop_front();
    return true;
}

Respuesta DialogosGuion::hacerMensaje(const QString& texto, Icono icono, Botones botones,
                                      const QString& titulo) {
    // Recorded before looking for a step, so unscripted boxes appear in mostrados() too.
    mostrados_ << Mostrado{Tipo::Mensaje, titulo, texto, icono, botones};
    Paso paso;
    const QString marca =
        botones == Botones::Aceptar ? QStringLiteral("[solo-aceptar]") : QString();
    // An OK-only box also takes a message step if one is in front. A `responder` meant for a later
    // question is used up by it, so such a box needs its own step in between.
    if (!tomar(Tipo::Mensaje, marca + QStringLiteral("mensaje «%1»").arg(texto), paso)) {
        switch (botones) {
        case Botones::Aceptar:
            return Respuesta::Aceptar;
        case Botones::SiNo:
        case Botones::SiNoPorDefectoNo:
            return Respuesta::No;
        default:
            return Respuesta::Cancelar;
        }
    }
    return paso.respuesta;
}

std::optional<QString> DialogosGuion::hacerEntrada(const QString& pregunta, const QString& titulo,
                                                   const QString& inicial, Eco eco) {
    Mostrado m{Tipo::Entrada, titulo, pregunta};
    m.eco = eco;
    m.inicial = inicial;
    mostrados_ << m;
    Paso paso;
    if (!tomar(Tipo::Entrada, QStringLiteral("entrada «%1»").arg(pregunta), paso))
        return std::nullopt;
    // Empty when the step came from cancelar(), which gives the caller the same result as finding
    // no step.
    return paso.texto;
}

std::optional<QString> DialogosGuion::hacerTeclado(platora::Teclado tipo, const QString& pregunta,
                                                   const QString& inicial, Eco eco) {
    Mostrado m{Tipo::Teclado, pregunta, pregunta};
    m.teclado = tipo;
    m.eco = eco;
    m.inicial = inicial;
    mostrados_ << m;
    Paso paso;
    if (!tomar(Tipo::Teclado, QStringLiteral("teclado «%1»").arg(pregunta), paso))
        return std::nullopt;
    return paso.texto;
}

std::optional<int> DialogosGuion::hacerElegir(const QString& pregunta, const QStringList& opciones,
                                              int inicial, const QString& titulo) {
    Mostrado m{Tipo::Lista, titulo, pregunta};
    // value() gives an empty string when `inicial` is outside the list.
    m.inicial = opciones.value(inicial);
    m.opciones = opciones;
    mostrados_ << m;
    // Does not go through tomar because an unscripted list is no failure: it answers `inicial` and
    // leaves a step of another kind for the next dialog.
    if (pasos_.empty() || pasos_.front().tipo != Tipo::Entrada)
        return inicial;
    Paso paso = std::move(pasos_.front());
    pasos_.pop_front();
    if (!paso.texto)
        return std::nullopt;
    // Needs the exact text, and takes the first match if items repeat. A text that is not in the
    // list has already used up its step, and the caller sees a cancellation.
    const int i = static_cast<int>(opciones.indexOf(*paso.texto));
    if (i < 0) {
        fallos_ << QStringLiteral("«%1» no está en la lista «%2»").arg(*paso.texto, pregunta);
        return std::nullopt;
    }
    return i;
}

std::optional<QString> DialogosGuion::hacerGuardarFichero(const QString& titulo,
                                                          const QString& propuesta,
                                                          const QString& filtro) {
    // A file prompt has no question, so `texto` holds the filter.
    Mostrado m{Tipo::Fichero, titulo, filtro};
    m.inicial = propuesta;
    mostrados_ << m;
    Paso paso;
    if (!tomar(Tipo::Fichero, QStringLiteral("fichero «%1»").arg(propuesta), paso))
        return std::nullopt;
    return paso.texto;
}

int DialogosGuion::hacerEjecutar(QDialog& ventana) {
    mostrados_ << Mostrado{Tipo::Ventana, ventana.windowTitle(), ventana.objectName()};
    Paso paso;
    if (!tomar(Tipo::Ventana, QStringLiteral("ventana %1").arg(ventana.objectName()), paso))
        return QDialog::Rejected;
    // The step is already out of the queue here, so a window with the wrong name uses it up.
    if (paso.ventana != ventana.objectName()) {
        fallos_ << QStringLiteral("se esperaba la ventana %1 y se abrió %2")
                       .arg(paso.ventana, ventana.objectName());
        return QDialog::Rejected;
    }
    ventana.show(); // offscreen: lets the script read and press its controls
    // No modal loop runs: the action is called directly and its return value is the result,
    // whatever accept() or reject() set on the dialog.
    const int r = paso.accion ? paso.accion(ventana) : QDialog::Rejected;
    ventana.hide();
    return r;
}

} // namespace platora::prueba
