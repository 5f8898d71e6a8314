#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace platora {

class ErrorPlatora;
class SuperficieImpresion;

// Printing a document, as the layouts do it:
//
//     const Documento factura = documentoFactura(QStringLiteral("34"));
//     return imprimirDocumento(factura, [&] {
//         const OpcionesFactura o = opcionesFactura(ModoImpresion::ConEstilo);
//         SeleccionaImpresora(o.documento.impresora);
//         imprimirCopias(factura, o.documento.copias, o.documento.fuente, [&](auto& hoja) {
//             ponerEstilo(hoja, o.documento.tamanos, Estilo::Titulo);
//             hoja.irA(10, 20);
//             hoja.imprimir(o.empresa.nombreComercial);
//             ...
//         });
//     });
//
// The options are read inside the print (nucleo/printing/opciones.h), so a
// setting that is no number is reported as the document's failure.

// A kind of printed document and how its failures are reported.
struct Documento {
    QString nombre;     // names its jobs in the queue, the PDF files and the trace
    QString rutina;     // routine code AvisoError shows
    QString textoFallo; // first line of the "Advertencia" message; empty: no such message
};

inline const QString kFalloFactura = QStringLiteral("Error durante la impresión de la Factura");
inline const QString kFalloCocina = QStringLiteral("Error durante la impresión de la cocina");

// The customer invoice and the kitchen order, with their failure messages.
Documento documentoFactura(const QString& rutina);
Documento documentoCocina(const QString& rutina);

// Runs the printing of a document under its error trap, with the busy pointer
// shown. Any failure thrown by `cuerpo` (a setting that is no number, a
// printer or database error): normal pointer, the "Advertencia" message with
// textoFallo, a carriage return and the error's description, AvisoError with
// the document's routine code, and false. The copy being drawn is dropped;
// copies already ended stay printed.
bool imprimirDocumento(const Documento& documento, const std::function<void()>& cuerpo);

enum class ModoImpresion {
    ConEstilo, // the title font and the three style sizes
    Generico   // no font set: the printer's own
};

// Prints `copias` copies on the current printer, each a job of its own: a new
// surface, the font `fuente` when there is one, then `dibujar`, then end
// document (unless `dibujar` ended it). Fewer than one copy prints nothing.
// Call it inside imprimirDocumento().
void imprimirCopias(const Documento& documento, int copias, const std::optional<QString>& fuente,
                    const std::function<void(SuperficieImpresion&)>& dibujar);

enum class Estilo { Titulo, Subtitulo, Normal };

struct TamanosEstilo;

// Sets the font size of the style from `tamanos`.
void ponerEstilo(SuperficieImpresion& hoja, const TamanosEstilo& tamanos, Estilo estilo);

// The failure being handled, as an ErrorPlatora; only inside a catch block.
ErrorPlatora errorCapturado();

} // namespace platora
