#pragma once

#include <QFont>
#include <QPushButton>
#include <QSize>
#include <QString>

namespace platora::tactil {

// A finger-sized key. It never takes the focus, so the typing box keeps it,
// and it never becomes a default button that Enter would press.
inline QPushButton* crearTecla(QWidget* padre, const QString& rotulo, double puntos, bool cursiva,
                               QSize tamano) {
    auto* tecla = new QPushButton(rotulo, padre);
    QFont fuente = tecla->font();
    fuente.setPointSizeF(puntos);
    fuente.setBold(true);
    fuente.setItalic(cursiva);
    tecla->setFont(fuente);
    tecla->setFocusPolicy(Qt::NoFocus);
    tecla->setAutoDefault(false);
    tecla->setMinimumSize(tamano);
    tecla->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return tecla;
}

// Fixed tool window with a title and a close box only.
inline constexpr Qt::WindowFlags kFlagsVentanaTeclado =
    Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

} // namespace platora::tactil
