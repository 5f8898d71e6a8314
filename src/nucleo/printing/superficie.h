#pragma once

#include <QFont>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <cmath>
#include <optional>

namespace platora {

// A page that passes this Y (mm) continues at kInicioPagina on a new page.
inline constexpr double kLimitePagina = 249.0;
inline constexpr double kInicioPagina = 1.0;

// The font a text is drawn with. The size is in points.
struct Fuente {
    QString nombre;
    double tamano = 10.0;
    bool negrita = false;
    bool cursiva = false;

    bool operator==(const Fuente&) const = default;
    QFont qfont() const;
};

// The font a job starts with when the document sets none (plain mode): a
// fixed-pitch one, so amounts padded with spaces stay aligned.
Fuente fuentePredeterminada();

// Line spacing and ascent of a font in millimetres. Measured at a fixed
// resolution so that every printer, the PDF files and the tests place the
// following lines at the same Y.
double altoLineaMm(const Fuente& fuente);
double ascensoMm(const Fuente& fuente);
// Width of a text in millimetres as the font draws it (its advance), at the
// same resolution.
double anchoTextoMm(const Fuente& fuente, const QString& texto);

// One text as drawn: its top-left corner at (x, y) mm of page `pagina` (from 1).
struct TextoImpreso {
    int pagina = 1;
    double x = 0.0;
    double y = 0.0;
    QString texto;
    Fuente fuente;

    // Positions compare to a millionth of a millimetre: a Y reached by adding
    // line heights one by one equals the same Y computed at once.
    bool operator==(const TextoImpreso& otro) const {
        return pagina == otro.pagina && mismosMm(x, otro.x) && mismosMm(y, otro.y) &&
               texto == otro.texto && fuente == otro.fuente;
    }
    static bool mismosMm(double a, double b) { return std::abs(a - b) < 1e-6; }
};

// The box the ink of a drawn text covers on its page, mm. Empty for a text of
// spaces.
QRectF cajaTexto(const TextoImpreso& texto);

// A box filled in black (a module run of a QR code), mm on page `pagina`.
struct RellenoImpreso {
    int pagina = 1;
    QRectF mm;

    bool operator==(const RellenoImpreso& otro) const {
        return pagina == otro.pagina && TextoImpreso::mismosMm(mm.x(), otro.mm.x()) &&
               TextoImpreso::mismosMm(mm.y(), otro.mm.y()) &&
               TextoImpreso::mismosMm(mm.width(), otro.mm.width()) &&
               TextoImpreso::mismosMm(mm.height(), otro.mm.height());
    }
};

// A whole print job, as handed to the printer when the document ends.
struct TrabajoImpreso {
    QString documento; // "Factura", "Cocina", ...: names the job in queues, files and traces
    QString impresora; // device name, or "PDF"
    int paginas = 1;
    std::optional<QPageSize::PageSizeId> papel;          // unset: the printer's own
    std::optional<QPageLayout::Orientation> orientacion; // unset: the printer's own
    std::optional<QSizeF> papelMm;  // a page of exactly this size (receipt paper); wins over papel
    bool cortarPapel = false;       // a receipt printer gets the paper cut after the job
    QList<TextoImpreso> textos;     // in drawing order
    QList<RellenoImpreso> rellenos; // in drawing order
};

// The print surface documents draw on: one print job on the printer that was
// current when it was created. Units are millimetres from the top-left corner
// of the printable area; the program never wraps text.
//
// Nothing reaches the printer until finDocumento(): a surface destroyed before
// that (a drawing that failed half way) is discarded whole.
class SuperficieImpresion {
public:
    explicit SuperficieImpresion(const QString& documento);
    ~SuperficieImpresion();
    SuperficieImpresion(const SuperficieImpresion&) = delete;
    SuperficieImpresion& operator=(const SuperficieImpresion&) = delete;

    // Current font; applies to the texts printed after it.
    void ponerFuente(const QString& nombre);
    void ponerTamano(double puntos); // error 380 when not above 0
    void ponerNegrita(bool si);
    void ponerCursiva(bool si);
    const Fuente& fuente() const { return fuente_; }

    // Paper of the whole job; set before the first text.
    void ponerPapel(QPageSize::PageSizeId papel);
    void ponerOrientacion(QPageLayout::Orientation orientacion);
    // A page of exactly this size, mm. Receipt paper is as long as what was
    // drawn on it, so this may be set last, before finDocumento().
    void ponerPapelMm(const QSizeF& mm);
    // After the job a system printer gets the paper cut (kCortePapel) as a
    // raw job of its own.
    void ponerCortePapel(bool si);
    // Continuous paper, a receipt roll: X 0 is `margenMm` in from the edge of
    // the paper, and the page never ends under a list (limitePagina()).
    void ponerRollo(double margenMm);
    // Where a list goes on to a new page: kLimitePagina, never on a roll.
    double limitePagina() const;
    // The lowest point of the page that anything drawn reaches, mm.
    double fondo() const;

    double x() const { return x_; }
    double y() const { return y_; }
    void ponerX(double mm) { x_ = mm; }
    void ponerY(double mm) { y_ = mm; }
    void irA(double xMm, double yMm) {
        x_ = xMm;
        y_ = yMm;
    }

    // Draws the text at (X, Y), then X = 0 and Y one line lower. A line feed
    // inside the text starts a new line at X 0.
    void imprimir(const QString& texto);
    // Two texts drawn one directly after the other, then the same move.
    void imprimir(const QString& texto1, const QString& texto2);
    // Fills the box `mm` in black on the current page; X and Y do not move.
    void rellenar(const QRectF& mm);
    // Only the move to the next line, `cuantas` times.
    void lineaVacia(int cuantas = 1);
    // Line spacing of the current font, mm.
    double altoLinea() const;

    // Ejects the page: X and Y go back to 0 on the next one.
    void nuevaPagina();
    int pagina() const { return trabajo_.paginas; }

    // Steps a list's running Y after one of its lines; past kLimitePagina it
    // ejects the page and the list goes on at kInicioPagina.
    void avanzarLista(double& yLista, double paso);

    // Ends the job and hands it to the printer, then the paper cut when the
    // job asks for one and the printer is a system one. Failures are ErrorPlatora.
    void finDocumento();
    bool terminado() const { return terminado_; }

    const TrabajoImpreso& trabajo() const { return trabajo_; }

private:
    void dibujarLineas(const QString& texto);

    TrabajoImpreso trabajo_;
    Fuente fuente_;
    double x_ = 0.0;
    double y_ = 0.0;
    double margen_ = 0.0;
    bool rollo_ = false;
    bool terminado_ = false;
};

} // namespace platora
