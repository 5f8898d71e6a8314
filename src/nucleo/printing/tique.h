#pragma once

#include "nucleo/comun/importe.h"
#include "nucleo/printing/superficie.h"

#include <QString>
#include <QStringList>

namespace platora {

struct CodigoQR;

// The paper a printer role is set up with.
enum class Papel {
    A4,      // the page layouts
    Tique80, // receipt roll 80 mm wide, 72 mm printable
    Tique58  // receipt roll 58 mm wide, 48 mm printable
};

// "80" and "58" are the receipt rolls; anything else is a page printer.
Papel papelDe(const QString& ajuste);
QString ajusteDePapel(Papel papel);
double anchoPapelMm(Papel papel);
double anchoImprimibleMm(Papel papel);
// The font family a receipt prints in: the styled documents' `fuenteTitulo`,
// or in plain mode the fixed-pitch one that stands for the printer's own.
QString familiaTique(bool conEstilo, const QString& fuenteTitulo);

// Makes `hoja` a roll of `papel`: X 0 at the printable width's left edge,
// no page breaks.
void prepararRollo(SuperficieImpresion& hoja, Papel papel);
// Ends a roll's job: the page `fondoMm` long plus a clear margin, the paper
// cut when `cortarPapel`.
void terminarRollo(SuperficieImpresion& hoja, Papel papel, double fondoMm, bool cortarPapel);

// A name column narrower than this, mm, is too narrow to read: the layouts
// then give each name a line of its own and its figures the line under it.
inline constexpr double kColumnaNombreMinima = 20;

// An amount on a receipt: two decimals and a decimal comma, "13,00".
QString importeTique(Importe importe);
QString importeTique(double importe);

// A receipt being laid out: everything goes one block under the other down
// the printable width, texts wrap instead of being cut, and the page ends
// where the content does. One Tique per copy, on that copy's surface.
class Tique {
public:
    enum class Letra {
        Normal, // lines, headings, the small print
        Titulo, // the company's name, a section
        Grande  // the total, the kitchen's lines and its table
    };

    // `familia`: the font the receipt prints in (familiaTique); the paper is
    // cut after it when `cortarPapel`.
    Tique(SuperficieImpresion& hoja, Papel papel, const QString& familia, bool cortarPapel);

    double ancho() const { return ancho_; }
    double y() const { return y_; }
    void ponerLetra(Letra letra, bool negrita = false);
    const Fuente& fuente() const { return fuente_; }

    // Wrapped onto as many lines as it takes, each line centred or from the
    // left edge (+ `sangria` mm on every line after the first one). A blank
    // text takes no line.
    void centrado(const QString& texto);
    void izquierda(const QString& texto, double sangria = 0);
    // A label from the left and a value against the right edge on the same
    // line; a label that would reach the value wraps above it.
    void aDerecha(const QString& etiqueta, const QString& valor);
    // A row of columns: texts from the left at their X (mm from the left
    // edge), then texts right-aligned to end at their right edge. The caller
    // has made sure they fit.
    struct Celda {
        double x; // left edge, or right edge when `derecha`
        QString texto;
        bool derecha = false;
    };
    void fila(const QList<Celda>& celdas);
    // A row whose first text is wrapped within [x, hasta) and whose other
    // cells sit on its first line.
    void filaConNombre(double x, double hasta, const QString& nombre, const QList<Celda>& resto);
    // A line of dashes the full width.
    void raya();
    void espacio(double mm);
    // A QR code of side `lado` mm, centred, with the quiet zone around it.
    void qr(const CodigoQR& codigo, double lado, double zona);

    // Ends the page `margenInferior` mm under the content, asks for the paper
    // cut when the receipt was made to, and ends the job.
    void terminar();

    // Lines of `texto` no wider than `ancho` mm in `fuente`: split between
    // words, and a word longer than the line between its letters.
    static QStringList partir(const Fuente& fuente, const QString& texto, double ancho);

private:
    void linea(double x, const QString& texto);
    double alto() const;

    SuperficieImpresion& hoja_;
    Papel papel_;
    bool cortarPapel_;
    double ancho_;
    Fuente fuente_;
    double y_;
};

} // namespace platora
