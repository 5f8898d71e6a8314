/*
 * Builds the two windows that identify the program: a dialog closed with a button and a frameless
 * start-up window with a drawn logo. Both take their version text and large title from the same
 * two helpers, so they show the same values. Widgets are created with the window as parent, which
 * deletes them with it. Neither window shows itself; the caller does that, and closes the start-up
 * one.
 */
#include "app/acercade.h"

#include "nucleo/comun/ajustes.h"
#include "ventanas/ui/controles.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace platora {

QString textoVersionPrograma() {
    return QStringLiteral("Version %1.%2.%3")
        .arg(PLATORA_VERSION_MAJOR)
        .arg(PLATORA_VERSION_MINOR)
        .arg(PLATORA_VERSION_PATCH);
}

namespace {
// The object name is a parameter because each window gives its title label a different one.
QLabel* tituloGrande(const QString& nombre, QWidget* padre) {
    auto* titulo = new QLabel(kTituloAplicacion, padre);
    titulo->setObjectName(nombre);
    letraGrande({titulo}, 28);
    titulo->setAlignment(Qt::AlignCenter);
    return titulo;
}
} // namespace

FrmAbout::FrmAbout(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Acerca de ") + kTituloAplicacion);
    auto* version = new QLabel(textoVersionPrograma(), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    version->setAlignment(Qt::AlignCenter);
    auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("cmdOK"));
    // Enter presses this button, which ends the dialog as accepted.
    aceptar->setDefault(true);
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
    auto* caja = new QVBoxLayout(this);
    caja->addWidget(tituloGrande(QStringLiteral("lblTitle"), this));
    caja->addWidget(version);
    caja->addWidget(aceptar, 0, Qt::AlignCenter);
}

// The logo: a plate between a fork and a knife, drawn so it needs no file.
QPixmap logotipo() {
    QPixmap imagen(120, 96);
    // A new pixmap holds undefined pixels, so it is cleared before painting.
    imagen.fill(Qt::transparent);
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(QColor(0x8a, 0x2b, 0x1a), 4));
    // With the 4-wide pen this circle spans 24 to 96 across, leaving room for the fork, which ends
    // near 18, and the knife, which starts near 108.
    pintor.drawEllipse(QPointF(60, 48), 34, 34);
    pintor.drawEllipse(QPointF(60, 48), 22, 22);
    pintor.drawLine(QPointF(10, 14), QPointF(10, 84));
    pintor.drawLine(QPointF(4, 14), QPointF(4, 34));
    pintor.drawLine(QPointF(16, 14), QPointF(16, 34));
    pintor.drawLine(QPointF(110, 14), QPointF(110, 84));
    pintor.drawLine(QPointF(110, 14), QPointF(116, 44));
    return imagen;
}

FrmSplash::FrmSplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    auto* logo = new QLabel(this);
    logo->setPixmap(logotipo());
    logo->setAlignment(Qt::AlignCenter);
    auto* plataforma = new QLabel(QStringLiteral("Para Windows"), this);
    plataforma->setAlignment(Qt::AlignCenter);
    auto* version = new QLabel(textoVersionPrograma(), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    version->setAlignment(Qt::AlignCenter);
    auto* caja = new QVBoxLayout(this);
    caja->addWidget(logo);
    caja->addWidget(tituloGrande(QStringLiteral("lblProductName"), this));
    caja->addWidget(plataforma);
    caja->addWidget(version);
    // The size is set before centring because rect() is read below. On a 1920x1040 area at the
    // origin, (959,519) minus (209,129) puts the corner at (750,390). Without a primary screen the
    // position is left alone.
    resize(420, 260);
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        move(pantalla->availableGeometry().center() - rect().center());
}

} // namespace platora
