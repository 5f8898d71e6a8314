#include "nucleo/printing/documento.h"

#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/avisos.h"
#include "nucleo/comun/dialogos.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/punteroocupado.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/printing/superficie.h"

#include <QGuiApplication>
#include <new>
#include <optional>

namespace platora {

namespace {

constexpr int kMemoriaInsuficiente = 7;

} // namespace

ErrorPlatora errorCapturado() {
    try {
        throw;
    } catch (const ErrorPlatora& error) {
        return error;
    } catch (const std::bad_alloc&) {
        return ErrorPlatora(kMemoriaInsuficiente);
    } catch (...) {
        return ErrorPlatora(err::ErrorImpresora);
    }
}

Documento documentoFactura(const QString& rutina) {
    return Documento{QStringLiteral("Factura"), rutina, kFalloFactura};
}

Documento documentoCocina(const QString& rutina) {
    return Documento{QStringLiteral("Cocina"), rutina, kFalloCocina};
}

bool imprimirDocumento(const Documento& documento, const std::function<void()>& cuerpo) {
    std::optional<ErrorPlatora> fallo;
    {
        // Back to the normal pointer before any message is shown.
        PunteroOcupado ocupado;
        try {
            cuerpo();
        } catch (...) {
            fallo = errorCapturado();
        }
    }
    if (!fallo)
        return true;
    if (!documento.textoFallo.isEmpty())
        dialogos().mensaje(documento.textoFallo + u'\n' + fallo->descripcion(), Icono::Critico,
                           Botones::Aceptar, QStringLiteral("Advertencia"));
    AvisoError(*fallo, documento.rutina);
    return false;
}

ModoImpresion modoImpresion() {
    return ajustes::leerNumero(claves::ImpresoraGenerica) == 0 ? ModoImpresion::ConEstilo
                                                               : ModoImpresion::Generico;
}

void imprimirCopias(const Documento& documento, int copias, ModoImpresion modo,
                    const std::function<void(SuperficieImpresion&)>& dibujar) {
    for (int copia = 1; copia <= copias; ++copia) {
        SuperficieImpresion hoja(documento.nombre);
        if (modo == ModoImpresion::ConEstilo)
            hoja.ponerFuente(ajustes::leer(claves::FuenteTitulo));
        dibujar(hoja);
        if (!hoja.terminado())
            hoja.finDocumento();
    }
}

void ponerEstilo(SuperficieImpresion& hoja, Estilo estilo) {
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
    hoja.ponerTamano(ajustes::leerNumero(*clave));
}

int ajusteEntero(const ClaveAjuste& clave) {
    return redondeaEntero(ajustes::leerNumero(clave));
}

} // namespace platora
