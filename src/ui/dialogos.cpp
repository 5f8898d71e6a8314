/*
 * Carries each question to the user through one route: the public methods of Dialogos log the
 * question, call the matching hacer... method of the installed object and log the answer.
 * dialogos() picks that object, either the one set with ponerDialogos() or a built-in
 * DialogosReales, whose Qt windows are also implemented here. Keyboard prompts go on to the
 * factory when one is set and to a plain text entry otherwise. pedirNumero() sits on top and
 * repeats a question until it gets a number or a cancel.
 */
#include "ui/dialogos.h"

#include "comun/ajustes.h"
#include "comun/registro.h"
#include "comun/textonumero.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace platora {

namespace {
// Not owned: whoever installs an object keeps it alive until another one, or nullptr, replaces it.
Dialogos* actuales = nullptr;
FabricaTeclado fabricaTeclado = nullptr;

QString tituloO(const QString& titulo) {
    return titulo.isEmpty() ? kTituloAplicacion : titulo;
}

const char* nombreRespuesta(Respuesta r) {
    switch (r) {
    case Respuesta::Aceptar:
        return "Aceptar";
    case Respuesta::Cancelar:
        return "Cancelar";
    case Respuesta::Si:
        return "Sí";
    case Respuesta::No:
        return "No";
    case Respuesta::Reintentar:
        return "Reintentar";
    }
    return "?";
}
} // namespace

// The choice is made on each call, so a swap takes effect with the next question. With nothing
// installed, the static object answers; it is built on the first call and stays for the rest of
// the program.
Dialogos& dialogos() {
    static DialogosReales reales;
    return actuales ? *actuales : reales;
}

void ponerDialogos(Dialogos* nuevos) {
    actuales = nuevos;
}

void ponerFabricaTeclado(FabricaTeclado fabrica) {
    fabricaTeclado = fabrica;
}

// The title is resolved once, so the log and the window show the same one; an empty title becomes
// the application's.
Respuesta Dialogos::mensaje(const QString& texto, Icono icono, Botones botones,
                            const QString& titulo) {
    const QString t = tituloO(titulo);
    qCInfo(lcUi).noquote() << "mensaje" << t << ":" << texto;
    const Respuesta r = hacerMensaje(texto, icono, botones, t);
    qCInfo(lcUi).noquote() << "respuesta" << nombreRespuesta(r);
    return r;
}

// nullopt means cancelled, while an empty string is a real answer and is logged as one. A hidden
// answer is logged as asterisks, "abc" as "***", and the caller still receives the real text.
std::optional<QString> Dialogos::entrada(const QString& pregunta, const QString& titulo,
                                         const QString& inicial, Eco eco) {
    const QString t = tituloO(titulo);
    qCInfo(lcUi).noquote() << "entrada" << t << ":" << pregunta;
    auto r = hacerEntrada(pregunta, t, inicial, eco);
    if (!r)
        qCInfo(lcUi).noquote() << "entrada cancelada";
    else
        qCInfo(lcUi).noquote() << "respuesta"
                               << (eco == Eco::Oculto ? QString(r->size(), u'*') : *r);
    return r;
}

std::optional<QString> Dialogos::teclado(Teclado tipo, const QString& pregunta,
                                         const QString& inicial, Eco eco) {
    // Codes are logged as numeric too, since they are keyed on the same keypad.
    qCInfo(lcUi).noquote() << (tipo == Teclado::Alfanumerico ? "teclado" : "teclado numérico")
                           << ":" << pregunta;
    auto r = hacerTeclado(tipo, pregunta, inicial, eco);
    if (!r)
        qCInfo(lcUi).noquote() << "teclado cerrado";
    else
        qCInfo(lcUi).noquote() << "respuesta"
                               << (eco == Eco::Oculto ? QString(r->size(), u'*') : *r);
    return r;
}

std::optional<int> Dialogos::elegir(const QString& pregunta, const QStringList& opciones,
                                    int inicial, const QString& titulo) {
    const QString t = tituloO(titulo);
    qCInfo(lcUi).noquote() << "lista" << t << ":" << pregunta;
    // The answer is an index into opciones, not the text. The log reads it with value(), which
    // gives an empty string for an index outside the list instead of failing.
    const std::optional<int> r = hacerElegir(pregunta, opciones, inicial, t);
    if (!r)
        qCInfo(lcUi).noquote() << "lista cancelada";
    else
        qCInfo(lcUi).noquote() << "respuesta" << opciones.value(*r);
    return r;
}

// Returns the dialog's own result code unchanged, so the caller can tell accepted from rejected.
int Dialogos::ejecutar(QDialog& ventana) {
    qCInfo(lcUi).noquote() << "ventana" << ventana.objectName() << ventana.windowTitle();
    const int r = hacerEjecutar(ventana);
    qCInfo(lcUi).noquote() << "ventana cerrada" << ventana.objectName() << r;
    return r;
}

Respuesta DialogosReales::hacerMensaje(const QString& texto, Icono icono, Botones botones,
                                       const QString& titulo) {
    QMessageBox caja(QApplication::activeWindow());
    caja.setWindowTitle(titulo);
    caja.setText(texto);
    switch (icono) {
    case Icono::Ninguno:
        caja.setIcon(QMessageBox::NoIcon);
        break;
    case Icono::Informacion:
        caja.setIcon(QMessageBox::Information);
        break;
    case Icono::Pregunta:
        caja.setIcon(QMessageBox::Question);
        break;
    case Icono::Exclamacion:
        caja.setIcon(QMessageBox::Warning);
        break;
    case Icono::Critico:
        caja.setIcon(QMessageBox::Critical);
        break;
    }
    switch (botones) {
    case Botones::Aceptar:
        caja.setStandardButtons(QMessageBox::Ok);
        break;
    case Botones::AceptarCancelar:
        caja.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Botones::SiNo:
        caja.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Botones::SiNoPorDefectoNo:
        caja.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Yes and No are the same as in the plain question, but here Enter on the freshly opened
        // box answers No.
        caja.setDefaultButton(QMessageBox::No);
        break;
    case Botones::SiNoCancelar:
        caja.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case Botones::ReintentarCancelar:
        caja.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
        break;
    }
    switch (caja.exec()) {
    case QMessageBox::Ok:
        return Respuesta::Aceptar;
    case QMessageBox::Yes:
        return Respuesta::Si;
    case QMessageBox::No:
        return Respuesta::No;
    case QMessageBox::Retry:
        return Respuesta::Reintentar;
    // Cancel arrives here, as does any code not listed above. A yes/no question has no cancel to
    // report, so it becomes No; with SiNoCancelar the answer is Cancelar, which keeps "no" and
    // "leave it" apart.
    default:
        return botones == Botones::SiNo || botones == Botones::SiNoPorDefectoNo
                   ? Respuesta::No
                   : Respuesta::Cancelar;
    }
}

std::optional<QString> DialogosReales::hacerEntrada(const QString& pregunta, const QString& titulo,
                                                    const QString& inicial, Eco eco) {
    QInputDialog caja(QApplication::activeWindow());
    caja.setWindowTitle(titulo);
    caja.setLabelText(pregunta);
    caja.setTextValue(inicial);
    caja.setTextEchoMode(eco == Eco::Oculto ? QLineEdit::Password : QLineEdit::Normal);
    if (caja.exec() != QDialog::Accepted)
        return std::nullopt;
    return caja.textValue();
}

std::optional<QString> DialogosReales::hacerTeclado(Teclado tipo, const QString& pregunta,
                                                    const QString& inicial, Eco eco) {
    if (fabricaTeclado)
        return fabricaTeclado(tipo, pregunta, inicial, eco);
    // Without a factory the question serves as both title and label of the entry box.
    return hacerEntrada(pregunta, pregunta, inicial, eco);
}

std::optional<int> DialogosReales::hacerElegir(const QString& pregunta, const QStringList& opciones,
                                               int inicial, const QString& titulo) {
    QInputDialog caja(QApplication::activeWindow());
    caja.setWindowTitle(titulo);
    caja.setLabelText(pregunta);
    // Filling the list resets the selection, so the items must go in before the initial one is
    // chosen.
    caja.setComboBoxItems(opciones);
    caja.setComboBoxEditable(false);
    caja.setTextValue(opciones.value(inicial));
    if (caja.exec() != QDialog::Accepted)
        return std::nullopt;
    // The box gives back a text, which is looked up to get its index. The first match counts, so
    // options should differ from one another: in "A", "B", "A" either "A" answers 0. A text not
    // found gives -1 and is treated as no choice.
    const int i = static_cast<int>(opciones.indexOf(caja.textValue()));
    return i < 0 ? std::nullopt : std::optional<int>(i);
}

int DialogosReales::hacerEjecutar(QDialog& ventana) {
    return ventana.exec();
}

// Only a cancel or a readable number ends the loop. After an answer that leerTecleado() rejects,
// the error is shown and the same question comes back with its original start value, not with the
// rejected text. Both routes go through dialogos(), so each attempt is logged.
std::optional<double> pedirNumero(bool tactil, const QString& preguntaTeclado,
                                  const QString& inicialTeclado, const QString& preguntaEntrada,
                                  const QString& tituloEntrada, const QString& inicialEntrada) {
    for (;;) {
        const std::optional<QString> respuesta =
            tactil ? dialogos().teclado(Teclado::Numerico, preguntaTeclado, inicialTeclado)
                   : dialogos().entrada(preguntaEntrada, tituloEntrada, inicialEntrada);
        if (!respuesta)
            return std::nullopt;
        if (const std::optional<double> numero = leerTecleado(*respuesta))
            return numero;
        dialogos().mensaje(QStringLiteral("Debe de introducir números."), Icono::Critico,
                           Botones::Aceptar, kTituloAplicacion);
    }
}

} // namespace platora
