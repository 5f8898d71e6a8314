/*
 * Builds named Qt controls and keeps two facts about them as dynamic properties on the control
 * itself. A control marked pending stays disabled whatever ponerHabilitado() is asked, and a text
 * box remembers its typing limit, so neither needs a subclass. desactivarSinConectar() has to run
 * after the commands are connected, since it goes by the mark that connecting leaves.
 */
#include "ventanas/ui/controles.h"

#include <algorithm>

namespace platora {

namespace {
const char* const kPendiente = "platoraPendiente";
}

QPushButton* nuevoBoton(const QString& nombre, const QString& texto, QWidget* padre) {
    auto* boton = new QPushButton(texto, padre);
    boton->setObjectName(nombre);
    // In a dialog Qt makes push buttons auto-default, so Enter could press one; here that is off.
    boton->setAutoDefault(false);
    boton->setMinimumHeight(36);
    return boton;
}

QLineEdit* nuevaCaja(const QString& nombre, QWidget* padre, int maximo) {
    auto* caja = new QLineEdit(padre);
    caja->setObjectName(nombre);
    // Zero keeps Qt's own length limit.
    if (maximo > 0)
        caja->setMaxLength(maximo);
    return caja;
}

QLabel* nuevaEtiqueta(const QString& nombre, const QString& texto, QWidget* padre) {
    auto* etiqueta = new QLabel(texto, padre);
    if (!nombre.isEmpty())
        etiqueta->setObjectName(nombre);
    return etiqueta;
}

QGroupBox* nuevoMarco(const QString& nombre, const QString& texto, QWidget* padre) {
    auto* marco = new QGroupBox(texto, padre);
    if (!nombre.isEmpty())
        marco->setObjectName(nombre);
    return marco;
}

QCheckBox* nuevaCasilla(const QString& nombre, const QString& texto, QWidget* padre) {
    auto* casilla = new QCheckBox(texto, padre);
    casilla->setObjectName(nombre);
    return casilla;
}

void letraGrande(std::initializer_list<QWidget*> controles, int puntos) {
    for (QWidget* control : controles) {
        QFont letra = control->font();
        letra.setPointSize(puntos);
        letra.setBold(true);
        control->setFont(letra);
    }
}

void marcarPendiente(QWidget* control) {
    control->setProperty(kPendiente, true);
    control->setEnabled(false);
}

bool estaPendiente(const QWidget* control) {
    return control->property(kPendiente).toBool();
}

void ponerHabilitado(QWidget* control, bool habilitado) {
    control->setEnabled(habilitado && !estaPendiente(control));
}

void desactivarSinConectar(const QList<QObject*>& comandos) {
    for (QObject* comando : comandos) {
        if (comando->property("platora_conectado").toBool())
            continue;
        // Only a widget gets the pending mark; a menu entry is just disabled, so a later
        // setEnabled(true) brings it back.
        if (auto* control = qobject_cast<QWidget*>(comando))
            marcarPendiente(control);
        else if (auto* entrada = qobject_cast<QAction*>(comando))
            entrada->setEnabled(false);
    }
}

void mostrarSinCortar(QLineEdit* caja, const QString& texto) {
    static const char* const kLargoTecleo = "platora_largoTecleo";
    QVariant largo = caja->property(kLargoTecleo);
    // The first call saves the typing limit before widening it. With a limit of 20, a text of 35
    // raises it to 35 and a later one of 10 puts it back to 20.
    if (!largo.isValid()) {
        largo = caja->maxLength();
        caja->setProperty(kLargoTecleo, largo);
    }
    // The limit goes first, as setText() cuts to the limit in force.
    caja->setMaxLength(std::max(largo.toInt(), static_cast<int>(texto.size())));
    caja->setText(texto);
}

bool esIntro(const QKeyEvent& tecla) {
    return tecla.key() == Qt::Key_Return || tecla.key() == Qt::Key_Enter;
}

bool esIntro(const QEvent* evento) {
    return evento->type() == QEvent::KeyPress && esIntro(*static_cast<const QKeyEvent*>(evento));
}

} // namespace platora
