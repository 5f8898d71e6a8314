/*
 * Turns the stored settings into plain option values, one function per kind of document. A shared
 * helper fills in printer, paper, mode, font and cutting, then each role adds its copies, sizes
 * and offsets. Mode and paper together decide which page settings are read, so one that the layout
 * ignores cannot stop a print. Nothing is cached: every call reads the settings again.
 */
#include "nucleo/printing/opciones.h"

#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/printing/superficie.h"

namespace platora {

namespace {

// A null `impresora` leaves the printer name empty, which means the current printer. Copies stay
// at 1 and the sizes at 0 unless the caller sets them afterwards.
OpcionesDocumento opcionesDe(ModoImpresion modo, const ClaveAjuste* impresora,
                             const ClaveAjuste& papel) {
    OpcionesDocumento o;
    if (impresora)
        o.impresora = ajustes::leer(*impresora);
    o.papel = papelDe(papel);
    o.modo = modo;
    if (modo == ModoImpresion::ConEstilo)
        o.fuente = ajustes::leer(claves::FuenteTitulo);
    // Only a printer known to cut by itself goes without.
    o.cortarPapel = ajustes::leer(claves::CortePapel).trimmed() != QLatin1String("0");
    return o;
}

// The styled page layouts set a size per block; a roll and the plain layout
// set none.
bool conTamanos(const OpcionesDocumento& o) {
    // Needs `modo` and `papel` already filled in, so call it only after opcionesDe.
    return o.modo == ModoImpresion::ConEstilo && o.papel == Papel::A4;
}

} // namespace

OpcionesFactura opcionesFactura(ModoImpresion modo) {
    OpcionesFactura o;
    o.documento = opcionesDe(modo, &claves::ImpresoraFactura, claves::PapelFactura);
    o.documento.copias = ajusteEntero(claves::NumCopiasFactura);
    o.empresa = {ajustes::leer(claves::NombreComercial), ajustes::leer(claves::RazonSocial),
                 ajustes::leer(claves::Direccion), ajustes::leer(claves::Telefono1),
                 ajustes::leer(claves::CIF)};
    o.divisa = ajustes::leer(claves::NombreDivisa);
    o.impuesto = politicaImpuesto();
    // On a roll or in the plain layout this block is skipped: the offsets and sizes stay 0 and the
    // header stays off.
    if (conTamanos(o.documento)) {
        o.comienzoDatos = ajusteEntero(claves::ComienzoDatosTiket);
        // Only exactly 1 turns the header on; 0 or 2 leaves it off.
        o.encabezado = ajustes::leerNumero(claves::ImprimeEncabezado) == 1;
        // Without a header its start may be left empty.
        if (o.encabezado)
            o.comienzoEncabezado = ajusteEntero(claves::ComienzoEncabezado);
        o.documento.tamanos = {ajustes::leerNumero(claves::TamTitulo),
                               ajustes::leerNumero(claves::TamSubTitulo),
                               ajustes::leerNumero(claves::TamNormal)};
        // Read without rounding, unlike the two starts above: 12.5 stays 12.5 here.
        o.comienzoDetalle = ajustes::leerNumero(claves::ComienzoDetalleTiket);
    }
    return o;
}

OpcionesCocina opcionesCocina(ModoImpresion modo) {
    OpcionesCocina o;
    o.imprime = ajustes::leerNumero(claves::ImprimeCocina) != 0;
    // Leaves before the other kitchen settings are read, so an empty number of copies is no error
    // while kitchen printing is off.
    if (!o.imprime)
        return o;
    o.documento = opcionesDe(modo, &claves::ImpresoraCocina, claves::PapelCocina);
    o.documento.copias = ajusteEntero(claves::NumCopiasCocina);
    // The kitchen order has no block in the normal style.
    if (conTamanos(o.documento))
        o.documento.tamanos = {ajustes::leerNumero(claves::TamTitulo),
                               ajustes::leerNumero(claves::TamSubTitulo), 0};
    return o;
}

OpcionesCierre opcionesCierre(ModoImpresion modo) {
    OpcionesCierre o;
    // No printer setting is passed, so the closing report goes to the current printer, as one
    // copy.
    o.documento = opcionesDe(modo, nullptr, claves::PapelInforme);
    if (conTamanos(o.documento)) {
        o.comienzoEncabezado = ajustes::leerNumero(claves::ComienzoEncabezado);
        o.documento.tamanos = {ajustes::leerNumero(claves::TamTitulo),
                               ajustes::leerNumero(claves::TamSubTitulo),
                               ajustes::leerNumero(claves::TamNormal)};
    }
    return o;
}

OpcionesDocumento opcionesInformeVentas() {
    // The sizes stay 0 even on A4, because conTamanos is not consulted here.
    return opcionesDe(ModoImpresion::ConEstilo, &claves::ImpresoraA4, claves::PapelInforme);
}

QString urlCotejoTicket() {
    return ajustes::leer(claves::VerifactuURLCotejo).trimmed();
}

ModoImpresion modoImpresion() {
    return ajustes::leerNumero(claves::ImpresoraGenerica) == 0 ? ModoImpresion::ConEstilo
                                                               : ModoImpresion::Generico;
}

int ajusteEntero(const ClaveAjuste& clave) {
    // 2.5 gives 2 and 3.5 gives 4.
    return redondeaEntero(ajustes::leerNumero(clave));
}

Papel papelDe(const ClaveAjuste& clave) {
    // The setting's text selects the other papelDe overload, so this does not call itself.
    return papelDe(ajustes::leer(clave));
}

void imprimirCopias(const Documento& documento, int copias, ModoImpresion modo,
                    const std::function<void(SuperficieImpresion&)>& dibujar) {
    // The optional font as third argument selects the other overload. The plain mode passes no
    // font and does not read its setting.
    imprimirCopias(documento, copias,
                   modo == ModoImpresion::ConEstilo
                       ? std::optional<QString>(ajustes::leer(claves::FuenteTitulo))
                       : std::nullopt,
                   dibujar);
}

void ponerEstilo(SuperficieImpresion& hoja, Estilo estilo) {
    // A starting value keeps the pointer valid even if `estilo` matches no case.
    const ClaveAjuste* clave = &claves::TamNormal;
    switch (estilo) {
    case Estilo::Titulo:
        clave = &claves::TamTitulo;
        break;
    case Estilo::Subtitulo:
        clave = &claves::TamSubTitulo;
        break;
    case Estilo::Normal:
        clave = &claves::TamNormal;
        break;
    }
    // The setting is read before the surface is touched, so an error leaves its size as it was.
    hoja.ponerTamano(ajustes::leerNumero(*clave));
}

} // namespace platora
