#pragma once

#include "nucleo/comun/claves.h"
#include "nucleo/comun/impuesto.h"
#include "nucleo/printing/documento.h"
#include "nucleo/printing/tique.h"

#include <QString>
#include <functional>
#include <optional>

namespace platora {

// What a document prints with besides its data. The documents read no
// settings: each role's function below reads them right before every print
// (so what the configuration window saved applies to the next document),
// and the drawing takes the result as a value.

// The three style sizes, points; only those the layout uses are read.
struct TamanosEstilo {
    double titulo = 0;
    double subtitulo = 0;
    double normal = 0;
};

struct OpcionesDocumento {
    QString impresora; // the printer it goes to; empty: the current one
    int copias = 1;
    Papel papel = Papel::A4;
    ModoImpresion modo = ModoImpresion::ConEstilo; // the styled or the plain layout
    QString fuente;                                // the styled layout's font (FuenteTitulo)
    TamanosEstilo tamanos;                         // the styled page layout's sizes
    bool cortarPapel = true;                       // a roll: cut the paper after the job
};

// The company heading of the invoice.
struct EmpresaFactura {
    QString nombreComercial;
    QString razonSocial;
    QString direccion;
    QString telefono;
    QString cif;
};

struct OpcionesFactura {
    OpcionesDocumento documento;
    EmpresaFactura empresa;
    QString divisa;
    // Tax added on top of the prices, or the prices include it ("***
    // Impuesto INCLUIDO"); any other policy says neither. Its rate must be a
    // number only where a bill adds it (a ticket's tax is its record's).
    PoliticaImpuesto impuesto;
    // The styled page: the company header (off: a preprinted sheet) and
    // where the header, the data and the column headings start, mm.
    bool encabezado = false;
    int comienzoEncabezado = 0;
    int comienzoDatos = 0;
    double comienzoDetalle = 0; // as set: rounded where it is used
};

struct OpcionesCocina {
    bool imprime = true; // off: nothing goes to the kitchen
    OpcionesDocumento documento;
};

struct OpcionesCierre {
    OpcionesDocumento documento;
    double comienzoEncabezado = 0; // the styled page's first line, mm
};

// The settings of each role, read now; a setting that must be a number and
// is not fails with its error (13 empty, 6 out of range), as a print
// failure of the document when read inside its print. Only what the layout
// on that paper uses is read: an offset of the page layouts may be empty
// on a roll, the header's start while the header is off; the tax rate is
// checked by the bill that adds it (never by a legal ticket).
OpcionesFactura opcionesFactura(ModoImpresion modo);
OpcionesCocina opcionesCocina(ModoImpresion modo);
OpcionesCierre opcionesCierre(ModoImpresion modo);
// The sales report: the A4 printer, PapelInforme and the title font.
OpcionesDocumento opcionesInformeVentas();
// The tax agency's address a legal ticket's QR code points to.
QString urlCotejoTicket();

// Configuracion/ImpresoraGenerica read now: 0 is ConEstilo, anything else
// Generico. Error 13 when it is empty.
ModoImpresion modoImpresion();

// A number setting read as a whole number (halves to the even one): error 13
// when empty, 6 when out of range. For copies and positions in millimetres.
int ajusteEntero(const ClaveAjuste& clave);

// The role's paper setting (claves::PapelFactura, PapelCocina, PapelInforme) read now.
Papel papelDe(const ClaveAjuste& clave);

// imprimirCopias with Configuracion/FuenteTitulo in ConEstilo mode, read now.
void imprimirCopias(const Documento& documento, int copias, ModoImpresion modo,
                    const std::function<void(SuperficieImpresion&)>& dibujar);

// ponerEstilo with Configuracion/TamTitulo, TamSubTitulo or TamNormal, read
// now. Error 13 when the setting is empty.
void ponerEstilo(SuperficieImpresion& hoja, Estilo estilo);

} // namespace platora
