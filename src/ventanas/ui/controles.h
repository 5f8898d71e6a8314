#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <initializer_list>
#include <utility>

namespace platora {

// Small builders so each screen reads as a list of its named controls.
QPushButton* nuevoBoton(const QString& nombre, const QString& texto, QWidget* padre);
QLineEdit* nuevaCaja(const QString& nombre, QWidget* padre, int maximo = 0);
QLabel* nuevaEtiqueta(const QString& nombre, const QString& texto, QWidget* padre);
QGroupBox* nuevoMarco(const QString& nombre, const QString& texto, QWidget* padre);
QCheckBox* nuevaCasilla(const QString& nombre, const QString& texto, QWidget* padre);
// Large bold type for totals and titles, read from across the counter.
void letraGrande(std::initializer_list<QWidget*> controles, int puntos);

// Shows `texto` whole in `caja`. The box's length limit is for typing new
// text: a longer value on file widens it while that value is shown, so a
// stored value is never cut by being shown (nor by an edit that keeps it).
void mostrarSinCortar(QLineEdit* caja, const QString& texto);

// Return or the keypad's Enter.
bool esIntro(const QKeyEvent& tecla);
// A key press of Return or the keypad's Enter.
bool esIntro(const QEvent* evento);

// A control whose behaviour arrives with a later part of the program stays
// disabled, and ponerHabilitado() leaves it so, rather than offering a
// button that does nothing.
void marcarPendiente(QWidget* control);
bool estaPendiente(const QWidget* control);
void ponerHabilitado(QWidget* control, bool habilitado);

// Connects a command (a button or a menu entry) to what it does, and notes
// that it has a behaviour. The main window disables the commands nobody
// connected (desactivarSinConectar), so a part that brings a command only
// connects it.
template <typename Accion>
void alPulsar(QAbstractButton* boton, QObject* contexto, Accion&& accion) {
    boton->setProperty("platora_conectado", true);
    QObject::connect(boton, &QAbstractButton::clicked, contexto, std::forward<Accion>(accion));
}
template <typename Accion> void alElegir(QAction* entrada, QObject* contexto, Accion&& accion) {
    entrada->setProperty("platora_conectado", true);
    QObject::connect(entrada, &QAction::triggered, contexto, std::forward<Accion>(accion));
}
// Marks pending every command of the list that no part connected.
void desactivarSinConectar(const QList<QObject*>& comandos);

} // namespace platora
