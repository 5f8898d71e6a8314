#pragma once
#include <QByteArray>
#include <QString>
#include <vector>

namespace platora {

// The table and order being worked on; also the 17-byte record of the
// paid-tables log. -1 in NumMesa or IDPedido means none chosen.
struct RegistroCobro {
    qint32 NumMesa = -1;
    quint8 Comensales = 0;
    double Total = 0;
    qint32 IDPedido = -1;
};

// The paid-tables log: one 17-byte record per table charged since the last
// day close, in a local file of each till (Datos/cobros.dat). Each call
// opens the file, does its work and closes it; nothing holds it open.
class RegistroCobros {
public:
    static constexpr int kLongitud = 17;

    explicit RegistroCobros(QString ruta) : ruta_(std::move(ruta)) {}

    // Appends a charge after the last whole record (a torn tail left by a
    // crash is written over), flushed to disk before it returns. A missing
    // folder is made first; error 76 when it cannot be.
    void anotar(const RegistroCobro& cobro) const;
    // Every whole record in order, however many a busy day brings; none when
    // the file or its folder is missing.
    std::vector<RegistroCobro> leer() const;
    // Removes the log (nothing when it is already gone).
    void borrar() const;
    // Replaces the log with `cobros`, all of it or nothing: a new file is
    // written beside it and renamed over it, so a stop halfway leaves the
    // old log whole. No records removes the log.
    void reescribir(const std::vector<RegistroCobro>& cobros) const;

    // The record's bytes: NumMesa (int32), Comensales (uint8), Total
    // (double), IDPedido (int32), little-endian, no padding.
    static QByteArray aBytes(const RegistroCobro& cobro);
    static RegistroCobro deBytes(const QByteArray& bytes);

private:
    QString ruta_;
};

} // namespace platora
