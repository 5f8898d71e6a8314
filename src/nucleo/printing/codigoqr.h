#pragma once

#include <QList>
#include <QString>

namespace platora {

class SuperficieImpresion;

// A QR code symbol (ISO/IEC 18004) as its modules: `ancho` rows of `ancho`
// modules, row by row, true for a dark one. The quiet zone around it is not
// part of it.
struct CodigoQR {
    int version = 0; // 1 to 40
    int ancho = 0;   // modules per side: 17 + 4 × version
    QList<bool> modulos;

    bool oscuro(int fila, int columna) const { return modulos.at(fila * ancho + columna); }
};

// The text's UTF-8 bytes in the smallest symbol that holds them at error
// correction level M. A text that cannot be encoded (empty, or too long for
// any symbol) is ErrorPlatora 5 naming the cause.
CodigoQR codificarQR(const QString& texto);

// Draws the symbol with its top-left corner at (x, y) mm and `ladoMm` a side,
// each row's run of dark modules one filled box. Keeping the quiet zone clear
// is the layout's part.
void dibujarQR(SuperficieImpresion& hoja, const CodigoQR& qr, double x, double y, double ladoMm);

} // namespace platora
