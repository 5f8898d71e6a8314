#include "nucleo/printing/cocina.h"

#include "nucleo/comun/avisos.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/fechas.h"
#include "nucleo/comun/rutinas.h"
#include "nucleo/printing/ayudas.h"
#include "nucleo/printing/documento.h"
#include "nucleo/printing/impresoras.h"
#include "nucleo/printing/opciones.h"
#include "nucleo/printing/superficie.h"
#include "nucleo/printing/tique.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace platora {

namespace {

// Windows-1252 characters of the bytes 0x80 to 0x9F (0 where undefined).
constexpr char16_t kAlto[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QByteArray campo(const QString& texto, int ancho) {
    QByteArray bytes = aCp1252(texto).left(ancho);
    bytes.append(QByteArray(ancho - bytes.size(), ' '));
    return bytes;
}

} // namespace

QByteArray aCp1252(const QString& texto) {
    QByteArray bytes;
    bytes.reserve(texto.size());
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes.append(static_cast<char>(u));
            continue;
        }
        char byte = '?';
        for (int i = 0; i < 32; ++i) {
            if (kAlto[i] != 0 && kAlto[i] == u) {
                byte = static_cast<char>(0x80 + i);
                break;
            }
        }
        bytes.append(byte);
    }
    return bytes;
}

QString deCp1252(const QByteArray& bytes) {
    QString texto;
    texto.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        if (u >= 0x80 && u <= 0x9F)
            texto.append(kAlto[u - 0x80] ? QChar(kAlto[u - 0x80]) : QChar(u'?'));
        else
            texto.append(QLatin1Char(b));
    }
    return texto;
}

QByteArray LineaCocina::aBytes() const {
    return campo(IDPlato, 6) + campo(Nombre, 50) + campo(Cantidad, 3);
}

LineaCocina LineaCocina::deBytes(const QByteArray& registro) {
    return LineaCocina{deCp1252(registro.mid(0, 6)), deCp1252(registro.mid(6, 50)),
                       deCp1252(registro.mid(56, 3))};
}

FicheroCocina FicheroCocina::dePedido(const QString& rutaCocina, qint32 pedido) {
    const QFileInfo info(rutaCocina);
    return FicheroCocina(info.path() + u'/' + info.completeBaseName() + u'.' +
                         QString::number(pedido) + u'.' + info.suffix());
}

void FicheroCocina::agregar(const LineaCocina& linea) const {
    // Its folder is made when missing, as the charged tables' log's is.
    QDir().mkpath(QFileInfo(ruta_).absolutePath());
    QFile fichero(ruta_);
    if (!fichero.open(QIODevice::ReadWrite))
        throw ErrorPlatora(QFileInfo(ruta_).absoluteDir().exists() ? err::PermisoDenegado
                                                                   : err::RutaNoEncontrada);
    const qint64 enteros = fichero.size() / LineaCocina::kLongitud;
    const QByteArray bytes = linea.aBytes();
    if (!fichero.seek(enteros * LineaCocina::kLongitud) || fichero.write(bytes) != bytes.size() ||
        !fichero.resize(fichero.pos()) || !fichero.flush())
        throw ErrorPlatora(err::ErrorES);
}

QList<LineaCocina> FicheroCocina::leer() const {
    QList<LineaCocina> lineas;
    QFile fichero(ruta_);
    if (!fichero.exists())
        return lineas;
    if (!fichero.open(QIODevice::ReadOnly))
        throw ErrorPlatora(err::PermisoDenegado);
    const qint64 enteros = fichero.size() / LineaCocina::kLongitud;
    for (qint64 i = 0; i < enteros; ++i)
        lineas << LineaCocina::deBytes(fichero.read(LineaCocina::kLongitud));
    return lineas;
}

void FicheroCocina::borrar() const {
    if (QFile::exists(ruta_) && !QFile::remove(ruta_))
        throw ErrorPlatora(err::PermisoDenegado);
}

void GuardarLineaCocina(const QString& rutaCocina, const LineaCocina& linea) {
    try {
        FicheroCocina(rutaCocina).agregar(linea);
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::GuardarLineaCocina);
    }
}

namespace {

// Lines printed as the pending file would give them back: padded and cut to
// the widths of the record.
QList<LineaCocina> comoGuardadas(const QList<LineaCocina>& lineas) {
    QList<LineaCocina> guardadas;
    for (const LineaCocina& l : lineas)
        guardadas << LineaCocina::deBytes(l.aBytes());
    return guardadas;
}

// Where the two layouts of the kitchen order differ.
struct DisenoCocina {
    bool conEstilo;   // a style per block; plain: the printer's font
    double xNombre;   // the dish name, after its quantity and code
    const char* raya; // under each dish
};

constexpr DisenoCocina kCocinaConEstilo{
    .conEstilo = true,
    .xNombre = 25,
    .raya = "----- ----- ----- ----- ----- ----- ----- -----",
};

constexpr DisenoCocina kCocinaGenerica{
    .conEstilo = false,
    .xNombre = 30,
    .raya = "----- ----- ----- ----- ----- ----- -----",
};

// What a kitchen slip says: the order to make, or that it is cancelled.
enum class Aviso { Pedido, Anulado };

const QString kAnulado = QStringLiteral("ANULADO");

void dibujarCocina(SuperficieImpresion& hoja, const QList<LineaCocina>& lineas,
                   const DestinoCocina& destino, const DisenoCocina& diseno,
                   const TamanosEstilo& tamanos, Aviso aviso) {
    if (diseno.conEstilo)
        ponerEstilo(hoja, tamanos, Estilo::Titulo);
    // A cancellation says so first; the slip under it moves down by its line.
    double arriba = 0;
    if (aviso == Aviso::Anulado) {
        hoja.irA(5, 8);
        hoja.imprimir(kAnulado);
        arriba = std::max(10.0, hoja.y() - 8 + 2);
    }
    if (!destino.mesa && !destino.telefono.isEmpty()) {
        Renglon cabecera(hoja, 8 + arriba);
        cabecera.imprimir(4, destino.telefono);
        cabecera.imprimir(25, QStringLiteral("- ") + destino.nombre);
        // A title line is taller than 4 mm from about 10 points on: then the
        // address goes on the line under the heading, not over it.
        hoja.irA(1, std::max(12.0 + arriba, hoja.y()));
        hoja.imprimir(destino.direccion);
    } else if (destino.mesa) {
        hoja.irA(5, 8 + arriba);
        hoja.imprimir(QStringLiteral("Pedido en Mesa"));
    }
    // Under the notice the dishes start below whatever the heading took.
    const double bajoCabecera = aviso == Aviso::Anulado ? hoja.y() : 0;
    if (diseno.conEstilo)
        ponerEstilo(hoja, tamanos, Estilo::Subtitulo);
    double y = std::max(20 + arriba, bajoCabecera);
    for (const LineaCocina& l : lineas) {
        // The fields as stored: padded to their widths. The kitchen needs the
        // whole code, so a long one pushes the name right.
        Renglon renglon(hoja, y);
        renglon.imprimir(5, l.Cantidad);
        renglon.imprimir(15, u'(' + l.IDPlato + u')');
        renglon.imprimir(diseno.xNombre, AcortaLargo(l.Nombre));
        hoja.irA(0, y + 3);
        hoja.imprimir(QLatin1String(diseno.raya));
        hoja.avanzarLista(y, 6);
    }
    hoja.irA(0, y + 5);
    hoja.imprimir(destino.mesa ? QStringLiteral(" Mesa num.: ") + QString::number(destino.numMesa)
                               : QStringLiteral("Pedido de calle num.: ") +
                                     QString::number(destino.idPedido));
    hoja.lineaVacia(3);
    hoja.finDocumento();
}

// The kitchen order on receipt paper, to be read across the pass: who it is
// for at the top, then each dish in a large font, quantity first, its name
// (and code) wrapped whole.
void dibujarCocinaTique(SuperficieImpresion& hoja, const QList<LineaCocina>& lineas,
                        const DestinoCocina& destino, const OpcionesDocumento& o, Aviso aviso) {
    Tique t(hoja, o.papel, familiaTique(o.modo == ModoImpresion::ConEstilo, o.fuente),
            o.cortarPapel);
    if (aviso == Aviso::Anulado) {
        t.ponerLetra(Tique::Letra::Grande, true);
        t.centrado(kAnulado);
    }
    if (destino.mesa) {
        t.ponerLetra(Tique::Letra::Titulo);
        t.centrado(QStringLiteral("Pedido en Mesa"));
    }
    t.ponerLetra(Tique::Letra::Grande, true);
    t.centrado(destino.mesa
                   ? QStringLiteral("Mesa num.: ") + QString::number(destino.numMesa)
                   : QStringLiteral("Pedido de calle num.: ") + QString::number(destino.idPedido));
    if (!destino.mesa && !destino.telefono.isEmpty()) {
        t.ponerLetra(Tique::Letra::Titulo, true);
        t.izquierda(destino.telefono + QStringLiteral(" - ") + destino.nombre);
        t.ponerLetra(Tique::Letra::Titulo);
        t.izquierda(destino.direccion);
    }
    t.ponerLetra(Tique::Letra::Normal);
    t.centrado(fechas::ahora().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    t.raya();

    t.ponerLetra(Tique::Letra::Grande, true);
    QList<QString> cantidades;
    double anchoCantidad = 0;
    for (const LineaCocina& l : lineas) {
        cantidades << l.Cantidad.trimmed();
        anchoCantidad = std::max(anchoCantidad, anchoTextoMm(t.fuente(), cantidades.last()));
    }
    const double xNombre = anchoCantidad + 2;
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        const QString codigo = lineas[i].IDPlato.trimmed();
        const QString nombre = lineas[i].Nombre.trimmed();
        t.filaConNombre(xNombre, t.ancho(),
                        codigo.isEmpty() ? nombre : nombre + QStringLiteral(" (") + codigo + u')',
                        {{anchoCantidad, cantidades[i], true}});
        t.espacio(1.5);
    }
    t.ponerLetra(Tique::Letra::Normal);
    t.raya();
    t.terminar();
}

QString rutinaCocina(ModoImpresion modo) {
    return modo == ModoImpresion::ConEstilo ? rutina::ImprimeCocina : rutina::ImprimeCocinaGenerica;
}

// The options are taken inside the print, so a setting read there that is
// no number is reported as this document's failure.
bool imprimirCocina(const QString& rutaCocina, const DestinoCocina& destino, ModoImpresion modo,
                    const std::function<OpcionesCocina()>& opciones, Aviso aviso = Aviso::Pedido) {
    const Documento documento = documentoCocina(rutinaCocina(modo));
    const FicheroCocina fichero(rutaCocina);
    // Lines of its own leave the pending file to the table it belongs to.
    const bool propias = destino.lineas.has_value();
    return imprimirDocumento(documento, [&] {
        const OpcionesCocina o = opciones();
        if (!o.imprime) {
            if (!propias)
                fichero.borrar();
            return;
        }
        const QList<LineaCocina> lineas = propias ? comoGuardadas(*destino.lineas) : fichero.leer();
        // A sheet with no dish only puzzles the kitchen.
        if (lineas.isEmpty()) {
            if (!propias)
                fichero.borrar();
            return;
        }
        const OpcionesDocumento& od = o.documento;
        const bool conEstilo = od.modo == ModoImpresion::ConEstilo;
        for (int copia = 1; copia <= od.copias; ++copia) {
            // The printer is chosen per copy: with no copies it stays as it was.
            SeleccionaImpresora(od.impresora);
            imprimirCopias(documento, 1, conEstilo ? std::optional(od.fuente) : std::nullopt,
                           [&](SuperficieImpresion& hoja) {
                               if (od.papel != Papel::A4)
                                   dibujarCocinaTique(hoja, lineas, destino, od, aviso);
                               else
                                   dibujarCocina(hoja, lineas, destino,
                                                 conEstilo ? kCocinaConEstilo : kCocinaGenerica,
                                                 od.tamanos, aviso);
                           });
        }
        if (!propias)
            fichero.borrar();
    });
}

bool imprimirCocina(const QString& rutaCocina, const DestinoCocina& destino, ModoImpresion modo,
                    Aviso aviso = Aviso::Pedido) {
    return imprimirCocina(
        rutaCocina, destino, modo, [&] { return opcionesCocina(modo); }, aviso);
}

// Only the destination's own lines: the pending file is never touched.
DestinoCocina destinoAnulado(const DestinoCocina& destino) {
    DestinoCocina anulado = destino;
    if (!anulado.lineas)
        anulado.lineas = QList<LineaCocina>();
    return anulado;
}

} // namespace

bool ImprimeCocina(const QString& rutaCocina, const DestinoCocina& destino) {
    return imprimirCocina(rutaCocina, destino, ModoImpresion::ConEstilo);
}

bool ImprimeCocinaGenerica(const QString& rutaCocina, const DestinoCocina& destino) {
    return imprimirCocina(rutaCocina, destino, ModoImpresion::Generico);
}

bool ImprimeCocina(const QString& rutaCocina, const DestinoCocina& destino,
                   const OpcionesCocina& opciones) {
    const ModoImpresion modo = opciones.documento.modo;
    return imprimirCocina(rutaCocina, destino, modo, [&] { return opciones; });
}

bool ImprimirAnuladoCocina(const DestinoCocina& destino, const OpcionesCocina& opciones) {
    return imprimirCocina(
        QString(), destinoAnulado(destino), opciones.documento.modo, [&] { return opciones; },
        Aviso::Anulado);
}

bool ImprimirAnuladoCocina(const DestinoCocina& destino) {
    try {
        const ModoImpresion modo = modoImpresion();
        return imprimirCocina(QString(), destinoAnulado(destino), modo, Aviso::Anulado);
    } catch (...) {
        AvisoError(errorCapturado(), rutina::ImprimirPedido);
        return false;
    }
}

bool ImprimirPedido(const QString& rutaCocina, const DestinoCocina& destino,
                    const std::function<bool(bool generica)>& imprimirFactura) {
    try {
        const bool generica = modoImpresion() == ModoImpresion::Generico;
        const bool cocina = generica ? ImprimeCocinaGenerica(rutaCocina, destino)
                                     : ImprimeCocina(rutaCocina, destino);
        if (destino.mesa || !cocina)
            return cocina;
        // The caller reads the invoice's order here; its failures end up below too.
        return imprimirFactura(generica);
    } catch (...) {
        AvisoError(errorCapturado(), rutina::ImprimirPedido);
        return false;
    }
}

} // namespace platora
