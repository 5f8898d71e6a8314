#include "ventanas/touch/tecladonumerico.h"

#include "nucleo/comun/textonumero.h"
#include "ventanas/touch/tecla.h"

#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace platora {

namespace {
const QString kBorrar = QStringLiteral("<----");
const QString kOK = QStringLiteral("OK");
const QSize kTamanoTecla(84, 72);

double puntosDe(const QString& rotulo) {
    if (rotulo == QStringLiteral(".") || rotulo == QStringLiteral(",") ||
        rotulo == QStringLiteral("-"))
        return 24;
    if (rotulo == kBorrar)
        return 12;
    if (rotulo == kOK)
        return 13.5;
    return 18;
}
} // namespace

VntTecladoNumerico::VntTecladoNumerico(const QString& pregunta, QWidget* padre)
    : QDialog(padre, tactil::kFlagsVentanaTeclado), pregunta_(pregunta) {
    setObjectName(QStringLiteral("vntTecladoNumerico"));
    setWindowTitle(pregunta_);

    static const char* const kFilas[5][3] = {
        {"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}, {".", "0", "/"}, {"-", "<----", "OK"}};
    auto* teclas = new QGridLayout;
    for (int fila = 0; fila < 5; ++fila) {
        for (int columna = 0; columna < 3; ++columna) {
            const QString rotulo = QString::fromLatin1(kFilas[fila][columna]);
            QPushButton* tecla =
                tactil::crearTecla(this, rotulo, puntosDe(rotulo), rotulo == kOK, kTamanoTecla);
            connect(tecla, &QPushButton::clicked, this, [this, rotulo] { pulsar(rotulo); });
            teclas->addWidget(tecla, fila, columna);
        }
    }
    // Money is written with a comma here: both marks read as the decimal one.
    QPushButton* coma = tactil::crearTecla(this, QStringLiteral(","), puntosDe(QStringLiteral(",")),
                                           false, kTamanoTecla);
    connect(coma, &QPushButton::clicked, this, [this] { pulsar(QStringLiteral(",")); });
    teclas->addWidget(coma, 3, 3);

    txtResultado_ = new QLineEdit(this);
    txtResultado_->setObjectName(QStringLiteral("txtResultado"));
    QFont fuente = txtResultado_->font();
    fuente.setPointSize(18);
    txtResultado_->setFont(fuente);
    QPalette colores = txtResultado_->palette();
    colores.setColor(QPalette::Text, QApplication::palette().color(QPalette::Text));
    txtResultado_->setPalette(colores);

    auto* columna = new QVBoxLayout(this);
    columna->addLayout(teclas);
    columna->addWidget(txtResultado_);
    columna->setSizeConstraint(QLayout::SetFixedSize);
}

QPushButton* VntTecladoNumerico::tecla(const QString& rotulo) const {
    for (QPushButton* boton : findChildren<QPushButton*>()) {
        if (boton->text() == rotulo)
            return boton;
    }
    return nullptr;
}

void VntTecladoNumerico::showEvent(QShowEvent* evento) {
    setWindowTitle(pregunta_);
    txtResultado_->clear();
    valor_.reset();
    tecleado_.clear();
    // At the right edge of the screen, out of the way of the window behind.
    layout()->activate();
    const QRect pantalla = screen()->availableGeometry();
    move(pantalla.right() - frameGeometry().width() + 1,
         pantalla.top() + (pantalla.height() - frameGeometry().height()) / 2);
    QDialog::showEvent(evento);
}

void VntTecladoNumerico::pulsar(const QString& rotulo) {
    if (rotulo == kOK) {
        tecleado_ = txtResultado_->text();
        valor_ = leerNumero(QString(tecleado_).replace(u',', u'.'));
        accept();
    } else if (rotulo == kBorrar) {
        QString texto = txtResultado_->text();
        texto.chop(1);
        txtResultado_->setText(texto);
    } else {
        txtResultado_->setText(txtResultado_->text() + rotulo);
    }
}

} // namespace platora
