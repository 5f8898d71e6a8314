#pragma once

#include <QString>

namespace platora {

// One key of the settings store: section, key and what it reads as when it
// was never written. Every reader and writer names its key through one of
// the constants below, so a misspelt key cannot silently read a default.
struct ClaveAjuste {
    const char* seccion;
    const char* clave;
    const char* defecto = "";

    QString textoSeccion() const { return QString::fromLatin1(seccion); }
    QString textoClave() const { return QString::fromLatin1(clave); }
    QString textoDefecto() const { return QString::fromLatin1(defecto); }
};

namespace claves {

// Datos/Datos defaults to the program folder's database; the reader builds
// that path (see rutaBasePorDefecto()).
inline constexpr ClaveAjuste Datos{"Datos", "Datos"};

inline constexpr ClaveAjuste MainLeft{"Settings", "MainLeft", "1000"};
inline constexpr ClaveAjuste MainTop{"Settings", "MainTop", "1000"};
inline constexpr ClaveAjuste MainWidth{"Settings", "MainWidth", "6500"};
inline constexpr ClaveAjuste MainHeight{"Settings", "MainHeight", "6500"};
inline constexpr ClaveAjuste QueryLeft{"Settings", "QueryLeft", "0"};
inline constexpr ClaveAjuste QueryTop{"Settings", "QueryTop", "0"};

inline constexpr ClaveAjuste Dactil{"Version", "Dactil", "false"};

inline constexpr ClaveAjuste FuenteTitulo{"Configuracion", "FuenteTitulo"};
inline constexpr ClaveAjuste TamTitulo{"Configuracion", "TamTitulo"};
inline constexpr ClaveAjuste FuenteSubTitulo{"Configuracion", "FuenteSubTitulo"};
inline constexpr ClaveAjuste TamSubTitulo{"Configuracion", "TamSubTitulo"};
inline constexpr ClaveAjuste FuenteNormal{"Configuracion", "FuenteNormal"};
inline constexpr ClaveAjuste TamNormal{"Configuracion", "TamNormal"};
inline constexpr ClaveAjuste ImpresoraCocina{"Configuracion", "ImpresoraCocina"};
inline constexpr ClaveAjuste ImprimeCocina{"Configuracion", "ImprimeCocina"};
inline constexpr ClaveAjuste NumCopiasCocina{"Configuracion", "NumCopiasCocina"};
inline constexpr ClaveAjuste ImpresoraFactura{"Configuracion", "ImpresoraFactura"};
inline constexpr ClaveAjuste NumCopiasFactura{"Configuracion", "NumCopiasFactura"};
inline constexpr ClaveAjuste ImpresoraA4{"Configuracion", "ImpresoraA4"};
inline constexpr ClaveAjuste ImpresoraTiket{"Configuracion", "ImpresoraTiket"};
inline constexpr ClaveAjuste NumCopiasTiket{"Configuracion", "NumCopiasTiket"};
inline constexpr ClaveAjuste ImpresoraGenerica{"Configuracion", "ImpresoraGenerica"};
// The paper of each printer role: "A4" (page layouts), "80" or "58" (receipt
// rolls of that width, in mm). The close report takes PapelInforme.
inline constexpr ClaveAjuste PapelFactura{"Configuracion", "PapelFactura", "A4"};
inline constexpr ClaveAjuste PapelCocina{"Configuracion", "PapelCocina", "A4"};
inline constexpr ClaveAjuste PapelInforme{"Configuracion", "PapelInforme", "A4"};
// 1: a receipt printer gets the ESC/POS cut after each receipt; 0: it cuts by itself.
inline constexpr ClaveAjuste CortePapel{"Configuracion", "CortePapel", "1"};
inline constexpr ClaveAjuste ComienzoEncabezado{"Configuracion", "ComienzoEncabezado"};
inline constexpr ClaveAjuste ImprimeEncabezado{"Configuracion", "ImprimeEncabezado"};
inline constexpr ClaveAjuste ComienzoDatosTiket{"Configuracion", "ComienzoDatosTiket"};
inline constexpr ClaveAjuste ComienzoDetalleTiket{"Configuracion", "ComienzoDetalleTiket"};
inline constexpr ClaveAjuste IncluidoImpuesto{"Configuracion", "IncluidoImpuesto"};
inline constexpr ClaveAjuste TipoImpuesto{"Configuracion", "TipoImpuesto"};
inline constexpr ClaveAjuste ImprimirAlCobrar{"Configuracion", "ImprimirAlCobrar"};
inline constexpr ClaveAjuste NumeroCaja{"Configuracion", "NumeroCaja"};
inline constexpr ClaveAjuste NombreDivisa{"Configuracion", "NombreDivisa"};
inline constexpr ClaveAjuste Camarero{"Configuracion", "Camarero"};
inline constexpr ClaveAjuste VistaGrafica{"Configuracion", "VistaGrafica", "false"};

inline constexpr ClaveAjuste AdminPass{"Seguridad", "AdminPass"};

inline constexpr ClaveAjuste RazonSocial{"Empresa", "RazonSocial"};
inline constexpr ClaveAjuste CIF{"Empresa", "CIF"};
inline constexpr ClaveAjuste NombreComercial{"Empresa", "NombreComercial"};
inline constexpr ClaveAjuste Direccion{"Empresa", "Direccion"};
inline constexpr ClaveAjuste CP{"Empresa", "CP"};
inline constexpr ClaveAjuste Localidad{"Empresa", "Localidad"};
inline constexpr ClaveAjuste Provincia{"Empresa", "Provincia"};
inline constexpr ClaveAjuste Telefono1{"Empresa", "Telefono1"};
inline constexpr ClaveAjuste Telefono2{"Empresa", "Telefono2"};
inline constexpr ClaveAjuste FAX{"Empresa", "FAX"};
inline constexpr ClaveAjuste Email{"Empresa", "email"};
inline constexpr ClaveAjuste WebPage{"Empresa", "webPage"};

// The legal ticket: off unless Modo is 1.
inline constexpr ClaveAjuste VerifactuModo{"Verifactu", "Modo", "0"};
inline constexpr ClaveAjuste VerifactuSerie{"Verifactu", "Serie", "T"};
inline constexpr ClaveAjuste VerifactuImpuesto{"Verifactu", "Impuesto", "IVA"};
inline constexpr ClaveAjuste VerifactuURLCotejo{
    "Verifactu", "URLCotejo", "https://www2.agenciatributaria.gob.es/wlpl/TIKE-CONT/ValidarQR"};

} // namespace claves
} // namespace platora
