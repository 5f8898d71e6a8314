/*
 * Runs the printing of a document and turns whatever it throws into a message and a false result.
 * imprimirDocumento calls the body, which can use imprimirCopias to draw each copy on a fresh
 * surface. An exception from any copy ends that loop and reaches the trap, where errorCapturado
 * converts it.
 */
#include "nucleo/printing/documento.h"

#include "nucleo/comun/avisos.h"
#include "nucleo/comun/dialogos.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/punteroocupado.h"
#include "nucleo/printing/opciones.h"
#include "nucleo/printing/superficie.h"

#include <QGuiApplication>
#include <new>
#include <optional>

namespace platora {

namespace {

constexpr int kMemoriaInsuficiente = 7;

} // namespace

// Rethrows the exception in flight to sort it by type. With none in flight, the bare throw would
// end the program through std::terminate.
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
    // Declared outside the block so that the failure outlives `ocupado` and is reported after it
    // is destroyed.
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

void imprimirCopias(const Documento& documento, int copias, const std::optional<QString>& fuente,
                    const std::function<void(SuperficieImpresion&)>& dibujar) {
    // With three copies and a failure in the second, the first is already ended and the third
    // never starts.
    for (int copia = 1; copia <= copias; ++copia) {
        SuperficieImpresion hoja(documento.nombre);
        if (fuente)
            hoja.ponerFuente(*fuente);
        dibujar(hoja);
        // `dibujar` may have ended the document itself; this keeps it from being ended twice.
        if (!hoja.terminado())
            hoja.finDocumento();
    }
}

void ponerEstilo(SuperficieImpresion& hoja, const TamanosEstilo& tamanos, Estilo estilo) {
    switch (estilo) {
    case Estilo::Titulo:
        hoja.ponerTamano(tamanos.titulo);
        return;
    case Estilo::Subtitulo:
        hoja.ponerTamano(tamanos.subtitulo);
        return;
    case Estilo::Normal:
        hoja.ponerTamano(tamanos.normal);
        return;
    }
}

} // namespace platora
