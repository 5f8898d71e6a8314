#include "support/entorno.h"

#include "app/ajustes.h"
#include "store/basedatos.h"
#include "store/esquema.h"

#include <QDir>
#include <QSettings>

namespace platora::prueba {

Entorno::Entorno(Base base) {
    qputenv("PLATORA_CARPETA", dir_.path().toUtf8());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       dir_.path() + QStringLiteral("/config"));
    QDir(dir_.path()).mkpath(QStringLiteral("Datos"));
    if (base != Base::Ninguna)
        crearBase(rutaBase(), base);
    ponerDialogos(&dialogos_);
}

Entorno::~Entorno() {
    ponerDialogos(nullptr);
    qunsetenv("PLATORA_CARPETA");
}

QString Entorno::rutaBase() const {
    return dir_.path() + QStringLiteral("/Datos/version31106.mdb");
}

QString Entorno::rutaAjustes() const { return ajustes::rutaFichero(); }

void Entorno::crearBase(const QString& ruta, Base base) {
    esquema::crearBase(ruta);
    if (base == Base::Demo) {
        BaseDatos bd(ruta);
        esquema::llenarDemo(bd);
    }
}

} // namespace platora::prueba
