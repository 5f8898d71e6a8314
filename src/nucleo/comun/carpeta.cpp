/*
 * Works out the program folder and builds the fixed paths under it, reading the environment afresh
 * at each call.
 */
#include "nucleo/comun/carpeta.h"

#include <QCoreApplication>
#include <QDir>

namespace platora {

QString carpetaPrograma() {
    const QString entorno = qEnvironmentVariable("PLATORA_CARPETA");
    // A variable set to nothing counts as unset. cleanPath drops a final slash, so "/srv/platora/"
    // becomes "/srv/platora".
    if (!entorno.isEmpty())
        return QDir::cleanPath(entorno);
    return QCoreApplication::applicationDirPath();
}

QString unirRuta(const QString& carpeta, const QString& resto) {
    // The root folder "/" keeps its slash even after cleanPath; without this test it would give
    // "//Datos".
    if (carpeta.endsWith(u'/'))
        return carpeta + resto;
    return carpeta + u'/' + resto;
}

QString rutaBaseDatosPorDefecto() {
    return unirRuta(carpetaPrograma(), QStringLiteral("Datos/version31106.mdb"));
}
QString rutaCobrosPorDefecto() {
    return unirRuta(carpetaPrograma(), QStringLiteral("Datos/cobros.dat"));
}
QString rutaCocinaPorDefecto() {
    return unirRuta(carpetaPrograma(), QStringLiteral("cocina.imp"));
}
QString carpetaImpresiones() {
    return unirRuta(carpetaPrograma(), QStringLiteral("Impresiones"));
}

} // namespace platora
