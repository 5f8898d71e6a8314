#pragma once

#include <QString>

namespace platora {

// The program folder: the executable's folder, or the one PLATORA_CARPETA names.
QString carpetaPrograma();

// Joins path pieces with "/".
QString unirRuta(const QString& carpeta, const QString& resto);

// Fixed places under the program folder.
QString rutaBaseDatosPorDefecto(); // Datos/version31106.mdb
QString rutaCobrosPorDefecto();    // Datos/cobros.dat
QString rutaCocinaPorDefecto();    // cocina.imp
QString carpetaImpresiones();      // Impresiones

} // namespace platora
