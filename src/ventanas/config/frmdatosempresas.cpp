/*
 * Builds the form that edits the company's twelve settings, driven by the kCampos table: a row
 * gives a box its caption, setting key, maximum length and keyboard. The constructor creates the
 * boxes, registers them for touch entry and fills them from ajustes; cerrar checks the tax number
 * while registros is active, writes the twelve values back and accepts. Callers number the boxes
 * from 1, while txtFields_ and kCampos count from 0 and must stay in the same order.
 */
#include "ventanas/config/frmdatosempresas.h"

#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/dialogos.h"
#include "nucleo/store/registrosfacturacion.h"
#include "ventanas/touch/cajadactil.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace platora {

namespace {

// The key is held by reference, not copied, so the setting a row names must outlive the row.
struct Campo {
    const char* rotulo;
    const ClaveAjuste& clave;
    int largo;
    Teclado teclado;
};

// In index order, which is also the order of loading and saving.
const Campo kCampos[12] = {
    {"Razon Social:", claves::RazonSocial, 50, Teclado::Alfanumerico},
    {"CIF:", claves::CIF, 9, Teclado::Alfanumerico},
    {"Nombre Comercial:", claves::NombreComercial, 100, Teclado::Alfanumerico},
    {"Direccion:", claves::Direccion, 255, Teclado::Alfanumerico},
    {"CP:", claves::CP, 5, Teclado::Codigo},
    {"Localidad:", claves::Localidad, 50, Teclado::Alfanumerico},
    {"Provincia:", claves::Provincia, 50, Teclado::Alfanumerico},
    {"Telefono1:", claves::Telefono1, 9, Teclado::Codigo},
    {"Telefono2:", claves::Telefono2, 9, Teclado::Codigo},
    {"FAX:", claves::FAX, 9, Teclado::Codigo},
    {"e-mail:", claves::Email, 50, Teclado::Alfanumerico},
    {"Página Web:", claves::WebPage, 150, Teclado::Alfanumerico},
};

} // namespace

FrmDatosEmpresas::FrmDatosEmpresas(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmDatosEmpresas"));
    setWindowTitle(QStringLiteral("DatosEmpresas"));

    auto* rejilla = new QGridLayout;
    for (int i = 0; i < 12; ++i) {
        const Campo& campo = kCampos[i];
        auto* caja = new QLineEdit(this);
        caja->setObjectName(QStringLiteral("txtFields(%1)").arg(i + 1));
        caja->setMaxLength(campo.largo);
        // Lengths up to 9 (CIF, CP, telephones, FAX) get the narrow box; Localidad, with 50, gets
        // the wide one.
        caja->setMinimumWidth(campo.largo > 9 ? 360 : 120);
        auto* etiqueta = new QLabel(QString::fromUtf8(campo.rotulo), this);
        etiqueta->setBuddy(caja);
        rejilla->addWidget(etiqueta, i, 0);
        rejilla->addWidget(caja, i, 1, Qt::AlignLeft);
        // Every box holds text: it starts empty on the keyboard, a closed
        // keyboard leaves it as it was, and codes keep their leading zeros.
        registrarCajaDactil(caja, campo.teclado, QStringLiteral("Dato"), std::nullopt);
        txtFields_[i] = caja;
    }
    txtFields_[0]->installEventFilter(this);

    cmdCerrar_ = new QPushButton(QStringLiteral("&Cerrar"), this);
    cmdCerrar_->setObjectName(QStringLiteral("cmdCerrar"));
    // Otherwise QDialog would treat this as a default button, and Enter in a box would save and
    // close.
    cmdCerrar_->setAutoDefault(false);
    connect(cmdCerrar_, &QPushButton::clicked, this, &FrmDatosEmpresas::cerrar);

    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(cmdCerrar_);
    auto* columna = new QVBoxLayout(this);
    columna->addLayout(rejilla);
    columna->addLayout(pie);
    columna->setSizeConstraint(QLayout::SetFixedSize);

    for (int i = 0; i < 12; ++i)
        txtFields_[i]->setText(ajustes::leer(kCampos[i].clave));
}

QLineEdit* FrmDatosEmpresas::txtFields(int indice) const {
    if (indice < 1 || indice > 12)
        return nullptr;
    // Box 2, the CIF, is therefore element 1, the one cerrar checks.
    return txtFields_[indice - 1];
}

void FrmDatosEmpresas::cerrar() {
    // Legal tickets name the company by its tax number: no ticket without one.
    if (registros::activo()) {
        // An empty answer means the number is accepted. Checking before the first write keeps a
        // refusal from leaving the settings half saved.
        const QString rechazo = registros::errorNif(txtFields_[1]->text());
        if (!rechazo.isEmpty()) {
            dialogos().mensaje(rechazo, Icono::Critico, Botones::Aceptar, kTituloAplicacion);
            txtFields_[1]->setFocus(Qt::OtherFocusReason);
            txtFields_[1]->selectAll();
            return;
        }
    }
    for (int i = 0; i < 12; ++i)
        ajustes::guardar(kCampos[i].clave, txtFields_[i]->text());
    accept();
}

// Accepting, rejecting and the title bar's close all end here, so the signal is emitted from this
// one place, after the base class has hidden the window.
void FrmDatosEmpresas::done(int resultado) {
    QDialog::done(resultado);
    emit descargada();
}

bool FrmDatosEmpresas::eventFilter(QObject* objeto, QEvent* evento) {
    // Only a move to another control of this window counts as leaving the
    // legal name; switching windows (message boxes, keyboards) does not.
    if (objeto == txtFields_[0] && evento->type() == QEvent::FocusOut) {
        const auto razon = static_cast<QFocusEvent*>(evento)->reason();
        // Qt has already moved the focus when FocusOut arrives, so this is the control being
        // entered, or null if none is.
        QWidget* nuevo = QApplication::focusWidget();
        if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason && nuevo &&
            isAncestorOf(nuevo) && txtFields_[0]->text().isEmpty()) {
            dialogos().mensaje(QStringLiteral("No se puede dejar el campo Razón Social en BLANCO"),
                               Icono::Critico);
            txtFields_[0]->setFocus(Qt::OtherFocusReason);
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmDatosEmpresas::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        // Going through the button gives Esc the same check and save as a click; the base class
        // would reject the dialog and lose the edits.
        cmdCerrar_->click();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void FrmDatosEmpresas::showEvent(QShowEvent* evento) {
    // The layout has to settle the final size first, because the centring below uses it. On a 1920
    // by 1080 area the centre is (959, 539), so a 500 by 600 frame goes to (709, 239).
    layout()->activate();
    const QRect pantalla = screen()->availableGeometry();
    move(pantalla.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    QDialog::showEvent(evento);
}

} // namespace platora
