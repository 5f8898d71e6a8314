#pragma once

#include <QString>
#include <QtGlobal>

namespace platora {

// "12.5" -> "12,50"; text without a point is returned as it is.
QString FormatoComa(const QString& texto);
// Two decimals with a point: 12.5 -> "12.50".
QString FormatoImporte(float importe);
// Mode 0 takes the percentage off, mode 1 adds it, any other mode leaves the amount.
float AplicaPorcentaje(float importe, quint8 porcentaje, quint8 modo);

} // namespace platora
