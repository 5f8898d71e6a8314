/*
 * Answers the program's dialog requests with modal Qt boxes, and turns what Qt gives back into the
 * program's own answers. An input the user cancels becomes an empty optional, so a caller can tell
 * it from an accepted empty text. instalarDialogosReales() hands one shared instance to
 * ponerDialogos(); keyboard requests go to the function set with ponerFabricaTeclado() when there
 * is one, and to a plain text box otherwise.
 */
#include "ventanas/ui/dialogosreales.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace platora {

namespace {
FabricaTeclado fabricaTeclado = nullptr;
} // namespace

void ponerFabricaTeclado(FabricaTeclado fabrica) {
    fabricaTeclado = fabrica;
}

void instalarDialogosReales() {
    // Static, because ponerDialogos() is given its address: the object outlives this call, and a
    // second call hands over the same one.
    static DialogosReales reales;
    ponerDialogos(&reales);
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
        // Enter then answers No; for SiNo the default is left to Qt.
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
    // Cancel ends here, and so does any result not listed above. The two Yes/No sets turn it into
    // No, so their callers never get Cancelar, an answer they did not offer.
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
    // Without a keyboard window the question serves as both title and label, and tipo does not
    // limit what can be typed.
    return hacerEntrada(pregunta, pregunta, inicial, eco);
}

std::optional<int> DialogosReales::hacerElegir(const QString& pregunta, const QStringList& opciones,
                                               int inicial, const QString& titulo) {
    QInputDialog caja(QApplication::activeWindow());
    caja.setWindowTitle(titulo);
    caja.setLabelText(pregunta);
    caja.setComboBoxItems(opciones);
    caja.setComboBoxEditable(false);
    // value() gives an empty text, not a failure, when inicial is outside the list.
    caja.setTextValue(opciones.value(inicial));
    if (caja.exec() != QDialog::Accepted)
        return std::nullopt;
    // The choice is found again by its text, so equal options give the first of them: with A, B,
    // B, picking the third returns 1.
    const int i = static_cast<int>(opciones.indexOf(caja.textValue()));
    return i < 0 ? std::nullopt : std::optional<int>(i);
}

int DialogosReales::hacerEjecutar(QDialog& ventana) {
    return ventana.exec();
}

std::optional<QString> DialogosReales::hacerGuardarFichero(const QString& titulo,
                                                           const QString& propuesta,
                                                           const QString& filtro) {
    const QString ruta =
        QFileDialog::getSaveFileName(QApplication::activeWindow(), titulo, propuesta, filtro);
    // Qt gives an empty path when the user cancels. Choosing a path writes nothing; that is left
    // to the caller.
    if (ruta.isEmpty())
        return std::nullopt;
    return ruta;
}

} // namespace platora
