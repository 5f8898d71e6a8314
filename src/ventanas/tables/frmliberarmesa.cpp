/*
 * Shows the table records one at a time in editable fields and writes the edited one back to the
 * database. cmdRenovar_Click reads the whole list into mesas_, irA chooses the position actual_
 * within it, and mostrar copies that record into the fields; cmdActualizar_Click goes the other
 * way, from the fields to the database and then to mesas_. An actual_ of -1 means there is no
 * record to show, and saving does nothing then. The event filter adds a check before "Libre:" is
 * ticked and a search by table number.
 */
#include "ventanas/tables/frmliberarmesa.h"

#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/avisos.h"
#include "nucleo/comun/dialogos.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/rutinas.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/store/basedatos.h"
#include "ventanas/ui/controles.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace platora {

FrmLiberarMesa::FrmLiberarMesa(BaseDatos& bd, QWidget* padre) : QDialog(padre), bd_(bd) {
    setObjectName(QStringLiteral("frmLiberarMesa"));
    setWindowTitle(QStringLiteral("Mesas"));
    txtFields0 = nuevaCaja(QStringLiteral("txtFields(0)"), this);
    txtFields1 = nuevaCaja(QStringLiteral("txtFields(1)"), this);
    txtFields2 = nuevaCaja(QStringLiteral("txtFields(2)"), this, 255);
    chkFields = nuevaCasilla(QStringLiteral("chkFields"), QString(), this);
    cmdPrimero = nuevoBoton(QStringLiteral("cmdPrimero"), QStringLiteral("|<"), this);
    cmdAnterior = nuevoBoton(QStringLiteral("cmdAnterior"), QStringLiteral("<"), this);
    cmdSiguiente = nuevoBoton(QStringLiteral("cmdSiguiente"), QStringLiteral(">"), this);
    cmdUltimo = nuevoBoton(QStringLiteral("cmdUltimo"), QStringLiteral(">|"), this);
    lblPosicion = nuevaEtiqueta(QStringLiteral("datPrimaryRS"), QString(), this);
    cmdRenovar = nuevoBoton(QStringLiteral("cmdRenovar"), QStringLiteral("&Renovar"), this);
    cmdActualizar =
        nuevoBoton(QStringLiteral("cmdActualizar"), QStringLiteral("Actuali&zar"), this);
    cmdCerrar = nuevoBoton(QStringLiteral("cmdCerrar"), QStringLiteral("&Cerrar"), this);
    cmdActualizar->setDefault(true);

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Número de Mesa:"), txtFields0);
    campos->addRow(QStringLiteral("Comensales:"), txtFields1);
    campos->addRow(QStringLiteral("Ubicación:"), txtFields2);
    campos->addRow(QStringLiteral("Libre:"), chkFields);
    auto* barra = new QHBoxLayout;
    barra->addWidget(cmdPrimero);
    barra->addWidget(cmdAnterior);
    barra->addWidget(lblPosicion, 1);
    barra->addWidget(cmdSiguiente);
    barra->addWidget(cmdUltimo);
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmdRenovar);
    botones->addWidget(cmdActualizar);
    botones->addWidget(cmdCerrar);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(campos);
    todo->addLayout(barra);
    todo->addLayout(botones);

    // The buttons pass their target without checking it, since irA brings it into range: "<" on
    // the first record asks for -1 and stays at 0.
    connect(cmdPrimero, &QPushButton::clicked, this, [this] { irA(0); });
    connect(cmdAnterior, &QPushButton::clicked, this, [this] { irA(actual_ - 1); });
    connect(cmdSiguiente, &QPushButton::clicked, this, [this] { irA(actual_ + 1); });
    connect(cmdUltimo, &QPushButton::clicked, this,
            [this] { irA(static_cast<int>(mesas_.size()) - 1); });
    connect(cmdRenovar, &QPushButton::clicked, this, [this] { cmdRenovar_Click(); });
    connect(cmdActualizar, &QPushButton::clicked, this, [this] { cmdActualizar_Click(); });
    connect(cmdCerrar, &QPushButton::clicked, this, &QDialog::reject);
    // One filter serves the text fields and the box; eventFilter tells them apart by the object it
    // receives.
    for (QLineEdit* caja : {txtFields0, txtFields1, txtFields2})
        caja->installEventFilter(this);
    chkFields->installEventFilter(this);
    // Must come last: it ends in mostrar, which writes to the fields and the position label
    // created above.
    cmdRenovar_Click();
}

void FrmLiberarMesa::cmdRenovar_Click() {
    try {
        // If the read throws, the assignment never happens, so mesas_ keeps the records it had and
        // the dialog goes on showing them.
        mesas_ = mesas::mesasEnOrden(bd_);
    } catch (const ErrorPlatora& e) {
        dialogos().mensaje(QStringLiteral("Data error event hit err:") + e.descripcion(),
                           Icono::Ninguno, Botones::Aceptar, kTituloAplicacion);
    }
    // Keeps the position, not the table number. The first load turns -1 into 0; with position 7
    // and a new list of 5 records, irA settles on 4.
    irA(actual_ < 0 ? 0 : actual_);
}

void FrmLiberarMesa::irA(int indice) {
    // The empty list is handled apart because std::clamp needs a lower bound no greater than the
    // upper one, and here they would be 0 and -1.
    if (mesas_.empty()) {
        actual_ = -1;
    } else {
        actual_ = std::clamp(indice, 0, static_cast<int>(mesas_.size()) - 1);
    }
    mostrar();
}

// Overwrites whatever was typed but not saved. setChecked raises no mouse or key event, so showing
// a free table does not run chkFields_Comprobar.
void FrmLiberarMesa::mostrar() {
    const bool hay = actual_ >= 0;
    for (QWidget* w : std::initializer_list<QWidget*>{txtFields0, txtFields1, txtFields2, chkFields,
                                                      cmdActualizar})
        w->setEnabled(hay);
    if (!hay) {
        lblPosicion->setText(QStringLiteral("Record: "));
        return;
    }
    const mesas::Mesa& m = mesas_[static_cast<size_t>(actual_)];
    txtFields0->setText(QString::number(m.numero));
    txtFields1->setText(textoDoble(m.asientos));
    txtFields2->setText(m.ubicacion);
    chkFields->setChecked(m.libre);
    // actual_ counts from 0 and the label from 1.
    lblPosicion->setText(QStringLiteral("Record: ") + QString::number(actual_ + 1));
}

void FrmLiberarMesa::cmdActualizar_Click() {
    if (actual_ < 0)
        return;
    // A reference into mesas_, so the assignment after the save updates the list itself.
    mesas::Mesa& guardada = mesas_[static_cast<size_t>(actual_)];
    try {
        // A number mistyped is a data error, not table 0 or no seats.
        const mesas::Mesa nueva{redondeaLargo(convertirNumero(txtFields0->text())),
                                convertirNumero(txtFields1->text()), txtFields2->text(),
                                chkFields->isChecked()};
        // The number last read or saved goes in beside the new record, because the number itself
        // can be edited: changing table 5 to 12 passes 5 and a record numbered 12.
        if (!mesas::guardarMesa(bd_, guardada.numero, nueva)) {
            // An order was opened on it since the box was ticked.
            dialogos().mensaje(
                QStringLiteral("Esa mesa tiene comanda abierta, cierre y cobre primero."),
                Icono::Critico, Botones::Aceptar, kTituloAplicacion);
            // Only the box is reset. Returning here skips mostrar, so the other edits stay in the
            // fields.
            chkFields->setChecked(false);
            return;
        }
        // Done only after the save succeeded. The next save then finds the record under its new
        // number.
        guardada = nueva;
    } catch (const ErrorPlatora& e) {
        dialogos().mensaje(QStringLiteral("Data error event hit err:") + e.descripcion(),
                           Icono::Ninguno, Botones::Aceptar, kTituloAplicacion);
    }
    // Also reached after an error, where it puts the last known values back over the rejected
    // input.
    mostrar();
}

// Searches the records already in mesas_, without a new read. A number that is not among them
// leaves the current record on show.
void FrmLiberarMesa::buscarMesa() {
    const std::optional<double> respuesta =
        pedirNumero(ModoDactil(), QStringLiteral("¿Número de Mesa?"), QString(),
                    QStringLiteral("¿Qué mesa desa liberar?"), kTituloAplicacion, QString());
    // The range is tested before rounding to 32 bits: an answer of 3000000000 is dropped here like
    // an abandoned question.
    if (!respuesta || std::abs(*respuesta) > std::numeric_limits<qint32>::max())
        return;
    const qint32 mesa = redondeaLargo(*respuesta);
    for (size_t i = 0; i < mesas_.size(); ++i) {
        if (mesas_[i].numero == mesa) {
            irA(static_cast<int>(i));
            return;
        }
    }
}

// Runs before the box changes, so isChecked() is still the old state: a ticked box is about to be
// cleared, which needs no check. The table asked about is the number in the field, even if not
// saved yet.
bool FrmLiberarMesa::chkFields_Comprobar() {
    try {
        if (chkFields->isChecked())
            return true;
        if (!mesas::tieneComandaAbierta(bd_, redondeaLargo(leerNumero(txtFields0->text()))))
            return true;
        dialogos().mensaje(
            QStringLiteral("Esa mesa tiene comanda abierta, cierre y cobre primero."),
            Icono::Critico, Botones::Aceptar, kTituloAplicacion);
        chkFields->setChecked(false);
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::LiberarMesaComprobar);
    }
    // Reached after the message and after a failed query alike, so the tick is refused when the
    // orders could not be checked.
    return false;
}

bool FrmLiberarMesa::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == chkFields) {
        // The mouse press and the space bar alike, before the box changes.
        const bool raton = evento->type() == QEvent::MouseButtonPress;
        const bool espacio = evento->type() == QEvent::KeyPress &&
                             static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Space;
        // Returning true swallows the event, so the box never receives this press or key.
        if ((raton || espacio) && !chkFields_Comprobar())
            return true;
    } else if (evento->type() == QEvent::MouseButtonDblClick) {
        // Only the text fields get here. The double click is consumed, so the field does not also
        // select the word under the pointer.
        buscarMesa();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace platora
