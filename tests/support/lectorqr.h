#pragma once

#include <QString>

namespace platora::prueba {

// The text of the QR code a PDF's first page carries, as a phone would read
// it: the page rendered at 300 dpi (Debian's poppler-utils) and decoded
// (zbar-tools). Empty, with `error` saying why, when either tool is missing
// or no code is found.
QString leerQRDePdf(const QString& pdf, QString* error = nullptr);

} // namespace platora::prueba
