#pragma once

#include "nucleo/comun/claves.h"

#include <QString>
#include <functional>

namespace platora {

class ErrorPlatora;
class SuperficieImpresion;

// Printing a document, as the layouts do it:
//
//     const Documento factura = documentoFactura(QStringLiteral("34"));
//     return imprimirDocumento(factura, [&] {
//         SeleccionaImpresora(ajustes::leer(kConfiguracion, QStringLiteral("ImpresoraFactura")));
//         const int copias = ajusteEntero(claves::NumCopiasFactura);
//         imprimirCopias(factura, copias, ModoImpresion::ConEstilo, [&](auto& hoja) {
//             ponerEstilo(hoja, Estilo::Titulo);
//             hoja.irA(10, 20);
//             hoja.imprimir(nombreComercial);
//             ...
//         });
//     });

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
    ConEstilo, // Configuracion/FuenteTitulo and the three style sizes
    Generico   // no font set: the printer's own
};

// Configuracion/ImpresoraGenerica read now: 0 is ConEstilo, anything else
// Generico. Error 13 when it is empty.
ModoImpresion modoImpresion();

// Prints `copias` copies on the current printer, each a job of its own: a new
// surface, the font name Configuracion/FuenteTitulo in ConEstilo mode, then
// `dibujar`, then end document (unless `dibujar` ended it). Fewer than one
// copy prints nothing. Call it inside imprimirDocumento().
void imprimirCopias(const Documento& documento, int copias, ModoImpresion modo,
                    const std::function<void(SuperficieImpresion&)>& dibujar);

enum class Estilo { Titulo, Subtitulo, Normal };

// Sets the font size of the style from Configuracion/TamTitulo, TamSubTitulo
// or TamNormal, read now. Error 13 when the setting is empty.
void ponerEstilo(SuperficieImpresion& hoja, Estilo estilo);

// A number setting read as a whole number (halves to the even one): error 13
// when empty, 6 when out of range. For copies and positions in millimetres.
int ajusteEntero(const ClaveAjuste& clave);

// The failure being handled, as an ErrorPlatora; only inside a catch block.
ErrorPlatora errorCapturado();

} // namespace platora
