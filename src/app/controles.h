#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <initializer_list>

namespace platora {

// Small builders so each screen reads as a list of its named controls.
QPushButton* nuevoBoton(const QString& nombre, const QString& texto, QWidget* padre);
QLineEdit* nuevaCaja(const QString& nombre, QWidget* padre, int maximo = 0);
QLabel* nuevaEtiqueta(const QString& nombre, const QString& texto, QWidget* padre);
QGroupBox* nuevoMarco(const QString& nombre, const QString& texto, QWidget* padre);
QCheckBox* nuevaCasilla(const QString& nombre, const QString& texto, QWidget* padre);
// Large bold type for totals and titles, read from across the counter.
void letraGrande(std::initializer_list<QWidget*> controles, int puntos);

// A control whose behaviour arrives with a later part of the program stays
// disabled, and ponerHabilitado() leaves it so, rather than offering a
// button that does nothing.
void marcarPendiente(QWidget* control);
bool estaPendiente(const QWidget* control);
void ponerHabilitado(QWidget* control, bool habilitado);

} // namespace platora
