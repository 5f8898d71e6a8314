#include "support/entorno.h"

#include "app/ajustes.h"
#include "store/basedatos.h"
#include "store/esquema.h"

#include <QDate>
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

QString Entorno::rutaAjustes() const {
    return ajustes::rutaFichero();
}

void Entorno::abrirCaja(double enCaja, const QString& ruta) {
    BaseDatos bd(ruta.isEmpty() ? rutaBase() : ruta);
    const qint64 id = bd.insertar(QStringLiteral("ControlCaja"),
                                  {{QStringLiteral("IDPedido"), -1},
                                   {QStringLiteral("Total"), enCaja},
                                   {QStringLiteral("Motivo"), QStringLiteral("Apertura de Caja")},
                                   {QStringLiteral("IDFormaPago"), 1}});
    bd.insertar(QStringLiteral("AperturaCierreCaja"),
                {{QStringLiteral("Fecha"), QDate::currentDate().toString(Qt::ISODate)},
                 {QStringLiteral("EnCaja"), enCaja},
                 {QStringLiteral("IDControlCaja"), id},
                 {QStringLiteral("Cerrado"), 0}});
}

void Entorno::crearBase(const QString& ruta, Base base) {
    esquema::crearBase(ruta);
    if (base == Base::Demo) {
        BaseDatos bd(ruta);
        esquema::llenarDemo(bd);
    }
}

} // namespace platora::prueba
