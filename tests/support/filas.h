#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace platora {
class Rejilla;
}

namespace platora::prueba {

// Rows of a query on the file at `ruta` (opened read-only), fields joined by
// "|", numbers in the program's shortest text form ("18.5", "-1").
QStringList filasBD(const QString& ruta, const QString& sql, const QVariantList& valores = {});

// The data rows of a grid, cells joined by "|".
QStringList filasRejilla(const Rejilla* rejilla);

} // namespace platora::prueba
