#include "ventanas/touch/teclado.h"

#include "ventanas/touch/tecla.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace platora {

namespace {
const QString kBorrar = QStringLiteral("<------");
const QString kOK = QStringLiteral("OK");
const QString kMinuscula = QStringLiteral("Minúscula");
const QString kMayuscula = QStringLiteral("Mayúscula");
const QSize kTamanoTecla(64, 64);
constexpr double kPuntos = 18;
} // namespace

Pulsacion pulsacionTecla(const QString& rotulo, bool mayuscula) {
    if (rotulo == QStringLiteral(" ") || (rotulo.size() == 1 && rotulo[0].isDigit()))
        return {rotulo, false};
    if (!mayuscula)
        return {rotulo.toLower(), false};
    if (rotulo == QStringLiteral(","))
        return {QStringLiteral(";"), true};
    if (rotulo == QStringLiteral("."))
        return {QStringLiteral(":"), true};
    if (rotulo == QStringLiteral("-"))
        return {QStringLiteral("_"), true};
    return {rotulo.toUpper(), true};
}

VntTeclado::VntTeclado(const QString& pregunta, QWidget* padre, Eco eco)
    : QDialog(padre, tactil::kFlagsVentanaTeclado), pregunta_(pregunta) {
    setObjectName(QStringLiteral("vntTeclado"));
    setWindowTitle(QStringLiteral("Teclado en Pantalla")); // until shown with its prompt

    static const char* const kFilas[4] = {"1234567890", "QWERTYUIOP", "ASDFGHJKLÑ", "ZXCVBNM,.-"};
    auto* rejilla = new QGridLayout(this);
    rejilla->setSizeConstraint(QLayout::SetFixedSize);
    for (int fila = 0; fila < 4; ++fila) {
        const QString rotulos = QString::fromUtf8(kFilas[fila]);
        for (int columna = 0; columna < rotulos.size(); ++columna) {
            const QString rotulo = rotulos.mid(columna, 1);
            QPushButton* tecla = tactil::crearTecla(this, rotulo, kPuntos, false, kTamanoTecla);
            connect(tecla, &QPushButton::clicked, this, [this, rotulo] { pulsar(rotulo); });
            rejilla->addWidget(tecla, fila, columna);
        }
    }

    QPushButton* borrar = tactil::crearTecla(this, kBorrar, 12, false, kTamanoTecla);
    borrar->setObjectName(QStringLiteral("cmdBorrar"));
    connect(borrar, &QPushButton::clicked, this, [this] { pulsar(kBorrar); });
    rejilla->addWidget(borrar, 1, 10);

    QPushButton* ok = tactil::crearTecla(this, kOK, kPuntos, false, kTamanoTecla);
    ok->setObjectName(QStringLiteral("cmdOK"));
    connect(ok, &QPushButton::clicked, this, [this] { pulsar(kOK); });
    rejilla->addWidget(ok, 2, 10, 2, 1);

    opMayuscula_ = tactil::crearTecla(this, kMinuscula, kPuntos, false, kTamanoTecla);
    opMayuscula_->setObjectName(QStringLiteral("opMayuscula"));
    opMayuscula_->setCheckable(true);
    // An option button: a click puts it down, only a typed key lets it up.
    connect(opMayuscula_, &QPushButton::clicked, this, [this] { ponerMayuscula(true); });
    rejilla->addWidget(opMayuscula_, 4, 0, 1, 2);

    espacio_ = tactil::crearTecla(this, QString(), kPuntos, false, kTamanoTecla);
    espacio_->setObjectName(QStringLiteral("cmdEspacio"));
    connect(espacio_, &QPushButton::clicked, this, [this] { pulsar(QStringLiteral(" ")); });
    rejilla->addWidget(espacio_, 4, 2, 1, 5);

    txtResultado_ = new QLineEdit(this);
    txtResultado_->setObjectName(QStringLiteral("txtResultado"));
    if (eco == Eco::Oculto) {
        txtResultado_->setEchoMode(QLineEdit::Password);
        txtResultado_->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    }
    QFont fuente = txtResultado_->font();
    fuente.setPointSize(16);
    txtResultado_->setFont(fuente);
    txtResultado_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    rejilla->addWidget(txtResultado_, 4, 7, 1, 4);
}

QPushButton* VntTeclado::tecla(const QString& rotulo) const {
    if (rotulo == QStringLiteral(" "))
        return espacio_;
    for (QPushButton* boton : findChildren<QPushButton*>()) {
        if (boton != opMayuscula_ && boton->text() == rotulo)
            return boton;
    }
    return nullptr;
}

void VntTeclado::showEvent(QShowEvent* evento) {
    setWindowTitle(pregunta_);
    txtResultado_->clear();
    respuesta_.reset();
    layout()->activate();
    const QRect pantalla = screen()->availableGeometry();
    move(pantalla.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    QDialog::showEvent(evento);
}

void VntTeclado::ponerMayuscula(bool abajo) {
    opMayuscula_->setChecked(abajo);
    opMayuscula_->setText(abajo ? kMayuscula : kMinuscula);
}

void VntTeclado::pulsar(const QString& rotulo) {
    if (rotulo == kOK) {
        respuesta_ = txtResultado_->text();
        accept();
        return;
    }
    if (rotulo == kBorrar) {
        QString texto = txtResultado_->text();
        texto.chop(1);
        txtResultado_->setText(texto);
        return;
    }
    const Pulsacion p = pulsacionTecla(rotulo, opMayuscula_->isChecked());
    txtResultado_->setText(txtResultado_->text() + p.texto);
    if (p.sueltaMayuscula)
        ponerMayuscula(false);
}

} // namespace platora
