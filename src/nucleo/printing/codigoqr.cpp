/*
 * Turns a text into a grid of QR modules with libqrencode and paints such a grid on a print
 * surface. codificarQR copies the modules out of the library's symbol into a CodigoQR, and
 * dibujarQR works from that copy alone, at whatever size it is given. Encoding failures leave as
 * an ErrorPlatora built by errorQR.
 */
#include "nucleo/printing/codigoqr.h"

#include "nucleo/comun/errores.h"
#include "nucleo/printing/superficie.h"

#include <QByteArray>
#include <QRectF>
#include <cerrno>
#include <cstring>
#include <memory>
#include <qrencode.h>

namespace platora {

namespace {

struct LiberarQR {
    void operator()(QRcode* codigo) const { QRcode_free(codigo); }
};

ErrorPlatora errorQR(const QString& causa) {
    return ErrorPlatora(err::ArgumentoNoValido,
                        QStringLiteral("No se puede generar el código QR: ") + causa);
}

} // namespace

CodigoQR codificarQR(const QString& texto) {
    const QByteArray datos = texto.toUtf8();
    if (datos.isEmpty())
        throw errorQR(QStringLiteral("el texto está vacío"));
    // Cleared first because the cause of a failure is read from errno: a leftover ERANGE would
    // pass for a text that is too long.
    errno = 0;
    const std::unique_ptr<QRcode, LiberarQR> codigo(QRcode_encodeData(
        static_cast<int>(datos.size()), reinterpret_cast<const unsigned char*>(datos.constData()),
        0, QR_ECLEVEL_M));
    if (!codigo) {
        if (errno == ERANGE)
            throw errorQR(QStringLiteral("el texto no cabe en ningún tamaño de código"));
        throw errorQR(QString::fromLocal8Bit(std::strerror(errno)));
    }
    CodigoQR qr;
    qr.version = codigo->version;
    qr.ancho = codigo->width;
    // One entry per module: a version 1 symbol, 21 a side, takes 441.
    qr.modulos.reserve(qr.ancho * qr.ancho);
    // The library marks a dark module with the lowest bit; the others say
    // what kind of module it is.
    for (int i = 0; i < qr.ancho * qr.ancho; ++i)
        qr.modulos.append((codigo->data[i] & 1) != 0);
    return qr;
}

void dibujarQR(SuperficieImpresion& hoja, const CodigoQR& qr, double x, double y, double ladoMm) {
    // A default CodigoQR has no modules; leaving here also avoids dividing by zero below.
    if (qr.ancho <= 0)
        return;
    const double modulo = ladoMm / qr.ancho;
    for (int fila = 0; fila < qr.ancho; ++fila) {
        int columna = 0;
        while (columna < qr.ancho) {
            if (!qr.oscuro(fila, columna)) {
                ++columna;
                continue;
            }
            // Dark modules in columns 0 to 6 give desde = 0 and columna = 7: one box seven modules
            // wide.
            const int desde = columna;
            while (columna < qr.ancho && qr.oscuro(fila, columna))
                ++columna;
            // Edges from module indices, so that neighbouring runs and rows
            // share them exactly.
            const double izquierda = x + desde * modulo;
            const double arriba = y + fila * modulo;
            hoja.rellenar(QRectF(QPointF(izquierda, arriba),
                                 QPointF(x + columna * modulo, y + (fila + 1) * modulo)));
        }
    }
}

} // namespace platora
