#include "nucleo/store/registrocobros.h"

#include "nucleo/comun/errores.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace platora {

namespace {
// The record reaches the disk before the charge is reported done: the
// database has committed it already, and the day close counts from the log.
bool aDisco(QFile& fichero) {
#ifdef Q_OS_WIN
    return _commit(fichero.handle()) == 0;
#else
    return ::fsync(fichero.handle()) == 0;
#endif
}

// A till whose database lives elsewhere may have no Datos/ of its own yet:
// the log's folder is made on its first write. Error 76 only when it cannot be.
void carpetaDe(const QString& ruta) {
    if (!QDir().mkpath(QFileInfo(ruta).absolutePath()))
        throw ErrorPlatora(err::RutaNoEncontrada);
}
} // namespace

QByteArray RegistroCobros::aBytes(const RegistroCobro& cobro) {
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s.setFloatingPointPrecision(QDataStream::DoublePrecision);
    s << cobro.NumMesa << cobro.Comensales << cobro.Total << cobro.IDPedido;
    return bytes;
}

RegistroCobro RegistroCobros::deBytes(const QByteArray& bytes) {
    RegistroCobro cobro;
    QDataStream s(bytes);
    s.setByteOrder(QDataStream::LittleEndian);
    s.setFloatingPointPrecision(QDataStream::DoublePrecision);
    s >> cobro.NumMesa >> cobro.Comensales >> cobro.Total >> cobro.IDPedido;
    return cobro;
}

void RegistroCobros::anotar(const RegistroCobro& cobro) const {
    carpetaDe(ruta_);
    QFile fichero(ruta_);
    if (!fichero.open(QIODevice::ReadWrite))
        throw ErrorPlatora(err::PermisoDenegado);
    const qint64 enteros = fichero.size() / kLongitud;
    const QByteArray bytes = aBytes(cobro);
    if (!fichero.seek(enteros * kLongitud) || fichero.write(bytes) != bytes.size() ||
        !fichero.resize(fichero.pos()) || !fichero.flush() || !aDisco(fichero))
        throw ErrorPlatora(err::ErrorES);
}

std::vector<RegistroCobro> RegistroCobros::leer() const {
    std::vector<RegistroCobro> cobros;
    QFile fichero(ruta_);
    if (!fichero.exists())
        return cobros;
    if (!fichero.open(QIODevice::ReadOnly))
        throw ErrorPlatora(err::PermisoDenegado);
    const qint64 enteros = fichero.size() / kLongitud;
    cobros.reserve(static_cast<size_t>(enteros));
    for (qint64 i = 0; i < enteros; ++i)
        cobros.push_back(deBytes(fichero.read(kLongitud)));
    return cobros;
}

void RegistroCobros::borrar() const {
    if (QFile::exists(ruta_) && !QFile::remove(ruta_))
        throw ErrorPlatora(err::PermisoDenegado);
}

void RegistroCobros::reescribir(const std::vector<RegistroCobro>& cobros) const {
    if (cobros.empty()) {
        borrar();
        return;
    }
    carpetaDe(ruta_);
    QSaveFile fichero(ruta_);
    if (!fichero.open(QIODevice::WriteOnly))
        throw ErrorPlatora(err::PermisoDenegado);
    for (const RegistroCobro& cobro : cobros) {
        const QByteArray bytes = aBytes(cobro);
        if (fichero.write(bytes) != bytes.size())
            throw ErrorPlatora(err::ErrorES);
    }
    // QSaveFile flushes and syncs the new file before renaming it over.
    if (!fichero.commit())
        throw ErrorPlatora(err::ErrorES);
}

} // namespace platora
