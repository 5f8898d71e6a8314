#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>
#include <functional>

namespace platora::fechas {

// The forms dates and times are stored in: ISO date "yyyy-MM-dd" and time
// "HH:mm:ss", as text, so they sort and compare in SQL as they read.
QString guardada(const QDate& fecha);
QString guardada(const QTime& hora);
QDate leerFecha(const QVariant& valor);
QTime leerHora(const QVariant& valor);

// The till's clock: local date and time. Tests may set it to a fixed moment.
QDateTime ahora();
QDate hoy();
// Today's date in its stored form, for SQL comparisons.
QString hoyGuardado();
void fijarReloj(std::function<QDateTime()> reloj); // an empty function restores the clock

} // namespace platora::fechas
