/*
 * Reads a QR code out of a PDF with two external tools in sequence: pdftoppm paints the first page
 * to a PNG in a temporary folder, and zbarimg decodes that image.
 */
#include "support/lectorqr.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace platora::prueba {

QString leerQRDePdf(const QString& pdf, QString* error) {
    // Only failures write to error; after a successful read it keeps what the caller had in it.
    const auto fallo = [error](const QString& texto) {
        if (error)
            *error = texto;
        return QString();
    };
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (pdftoppm.isEmpty())
        return fallo(QStringLiteral("falta pdftoppm (paquete poppler-utils)"));
    if (zbarimg.isEmpty())
        return fallo(QStringLiteral("falta zbarimg (paquete zbar-tools)"));
    QTemporaryDir carpeta;
    const QString imagen = carpeta.filePath(QStringLiteral("pagina"));
    QProcess pintar;
    // With -singlefile no page number is added to the name, so the output is exactly pagina.png,
    // the file zbarimg opens below.
    pintar.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                            QStringLiteral("-singlefile"), QStringLiteral("-f"),
                            QStringLiteral("1"), pdf, imagen});
    if (!pintar.waitForFinished(60000) || pintar.exitCode() != 0)
        return fallo(QStringLiteral("pdftoppm: ") +
                     QString::fromUtf8(pintar.readAllStandardError()));
    QProcess leer;
    // The order matters: all symbologies go off, then QR alone comes back on, so other barcodes on
    // the page are ignored. --raw omits the type prefix.
    leer.start(zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sdisable"),
                         QStringLiteral("-Sqrcode.enable"), imagen + QStringLiteral(".png")});
    if (!leer.waitForFinished(60000) || leer.exitCode() != 0)
        return fallo(QStringLiteral("zbarimg no encontró ningún código"));
    return QString::fromUtf8(leer.readAllStandardOutput()).trimmed();
}

} // namespace platora::prueba
