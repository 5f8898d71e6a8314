/*
 * Converts dates and times to their stored text and back, and supplies the current moment. hoy()
 * and hoyGuardado() go through ahora(), so replacing the one clock function moves them all
 * together. Text that does not parse gives an invalid QDate or QTime, not an error.
 */
#include "nucleo/comun/fechas.h"

namespace platora::fechas {

namespace {
const QString kFormatoHora = QStringLiteral("HH:mm:ss");

std::function<QDateTime()>& reloj() {
    static std::function<QDateTime()> r;
    return r;
}
} // namespace

QString guardada(const QDate& fecha) {
    return fecha.toString(Qt::ISODate);
}

QString guardada(const QTime& hora) {
    return hora.toString(kFormatoHora);
}

QDate leerFecha(const QVariant& valor) {
    if (valor.typeId() == QMetaType::QDate || valor.typeId() == QMetaType::QDateTime)
        return valor.toDate();
    // A stored date may carry a time after it.
    return QDate::fromString(valor.toString().left(10), Qt::ISODate);
}

QTime leerHora(const QVariant& valor) {
    if (valor.typeId() == QMetaType::QTime || valor.typeId() == QMetaType::QDateTime)
        return valor.toTime();
    // Eight characters hold "HH:mm:ss", so "13:45:30.250" reads as 13:45:30.
    return QTime::fromString(valor.toString().trimmed().left(8), kFormatoHora);
}

QDateTime ahora() {
    return reloj() ? reloj()() : QDateTime::currentDateTime();
}

QDate hoy() {
    return ahora().date();
}

QString hoyGuardado() {
    return guardada(hoy());
}

void fijarReloj(std::function<QDateTime()> nuevo) {
    reloj() = std::move(nuevo);
}

} // namespace platora::fechas
