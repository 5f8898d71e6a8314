#include "nucleo/cash/informecierre.h"

#include "nucleo/cash/almacencierre.h"
#include "nucleo/comun/fechas.h"
#include "nucleo/comun/importes.h"
#include "nucleo/comun/rutinas.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/printing/ayudas.h"
#include "nucleo/printing/documento.h"
#include "nucleo/printing/impresoras.h"
#include "nucleo/printing/opciones.h"
#include "nucleo/printing/superficie.h"
#include "nucleo/printing/tique.h"

#include <QLocale>
#include <optional>

namespace platora {

namespace {

// A list line that passes this Y (mm) continues at kInicioCierre on a new page.
constexpr double kLimiteCierre = 199.0;
constexpr double kInicioCierre = 5.0;

void saltoDePagina(SuperficieImpresion& hoja, double& p) {
    if (p > kLimiteCierre) {
        hoja.nuevaPagina();
        p = kInicioCierre;
    }
}

QString lineaFecha() {
    return QStringLiteral("VENTAS DEL DIA ") +
           QLocale().toString(fechas::hoy(), QLocale::ShortFormat);
}

QString lineaHora() {
    return QStringLiteral("A las ") + fechas::ahora().time().toString(QStringLiteral("HH:mm:ss")) +
           QStringLiteral(" horas");
}

// An amount the close window shows ("13,5", "13.5"), as the paper prints
// it: two decimals and a decimal comma.
QString importeDeTexto(QString texto) {
    texto = texto.trimmed();
    return texto.isEmpty() ? texto : importeTique(leerNumero(texto.replace(u',', u'.')));
}

// "Total IGIC:", naming the tax as the tickets do.
QString rotuloImpuesto(const TextosCierre& t) {
    return QStringLiteral("Total ") +
           (t.nombreImpuesto.isEmpty() ? QStringLiteral("Impuesto") : t.nombreImpuesto) + u':';
}

void imprimirCaja(SuperficieImpresion& hoja, const TextosCierre& t) {
    hoja.imprimir(QStringLiteral("Total Caja: ") + importeDeTexto(t.caja));
    hoja.imprimir(QStringLiteral("Total Pagos: ") + importeDeTexto(t.pagos));
    hoja.imprimir(QStringLiteral("Total Otros Cobros: ") + importeDeTexto(t.otrosCobros));
    // Without the discounts the sales and the takings would not add up; the
    // drawer holds only the cash.
    hoja.imprimir(QStringLiteral("Total Descuentos: ") + importeDeTexto(t.descuentos));
    hoja.imprimir(QStringLiteral("Base Imponible: ") + importeDeTexto(t.base));
    hoja.imprimir(QStringLiteral("Efectivo en Caja: ") + importeDeTexto(t.efectivo));
    hoja.lineaVacia(2);
    hoja.imprimir(QStringLiteral("Total Comensales: ") + t.comensales);
}

// Where one layout of the day close puts each block, mm. The column headings
// go 12 below the heading, and each block below them goes down from the end
// of the one before.
struct DisenoCierre {
    // Styled: a font and style per block, the heading from where the settings
    // say. Plain: the printer's font from the top, and a long paper feed at
    // the end.
    bool conEstilo;
    double xFecha; // the date, and the time under it

    double xVendidas, xTotal; // the column headings
    double xCantidad, xImporte;
    double dySeccion;                // a section's name, below the list's place
    double altoSeccion;              // what a section's name takes from the list, at least
    std::optional<double> pasoPlato; // at least; unset: one line of the printer's font

    double dyImpuesto; // the tax and sales totals, after the list
    double xImporteFormaPago;
    std::optional<double> dyCaja; // unset: three lines under the payment methods
};

constexpr DisenoCierre kCierreConEstilo{
    .conEstilo = true,
    .xFecha = 1,
    .xVendidas = 35,
    .xTotal = 52,
    .xCantidad = 42,
    .xImporte = 52,
    .dySeccion = 2,
    .altoSeccion = 6,
    .pasoPlato = 3,
    .dyImpuesto = 5,
    .xImporteFormaPago = 25,
    .dyCaja = 10,
};

constexpr DisenoCierre kCierreGenerico{
    .conEstilo = false,
    .xFecha = 5,
    .xVendidas = 60,
    .xTotal = 80,
    .xCantidad = 65,
    .xImporte = 80,
    .dySeccion = 5,
    .altoSeccion = 10,
    .pasoPlato = std::nullopt,
    .dyImpuesto = 10,
    .xImporteFormaPago = 30,
    .dyCaja = std::nullopt,
};

void dibujarCierre(SuperficieImpresion& hoja, const InformeCierre& informe,
                   const DisenoCierre& diseno, const OpcionesCierre& o) {
    const TamanosEstilo& tamanos = o.documento.tamanos;
    double encabezado = 0;
    if (diseno.conEstilo) {
        encabezado = o.comienzoEncabezado;
        hoja.ponerFuente(o.documento.fuente);
        hoja.ponerTamano(10);
    }
    hoja.irA(diseno.xFecha, encabezado);
    hoja.imprimir(lineaFecha());
    hoja.ponerX(diseno.xFecha);
    hoja.imprimir(lineaHora());

    // The list runs on whole millimetres from 12 below the heading.
    double p = redondeaLargo(12 + encabezado);
    if (diseno.conEstilo) {
        hoja.ponerTamano(8);
        hoja.ponerNegrita(true);
    }
    Renglon columnas(hoja, p);
    columnas.imprimir(1, QStringLiteral("Seccion / Plato"));
    columnas.imprimir(diseno.xVendidas, QStringLiteral("Vendidas"));
    columnas.imprimir(diseno.xTotal, QStringLiteral("Total"));
    if (diseno.conEstilo)
        hoja.ponerNegrita(false);

    p += 5;
    for (qsizetype i = 0; i < informe.platos.size(); ++i) {
        const InformeCierre::Plato& fila = informe.platos[i];
        const bool seccionNueva = i == 0 || fila.seccion != informe.platos[i - 1].seccion;
        if (seccionNueva) {
            if (diseno.conEstilo) {
                ponerEstilo(hoja, tamanos, Estilo::Subtitulo);
                hoja.ponerCursiva(true);
            }
            hoja.irA(1, p + diseno.dySeccion);
            hoja.imprimir(fila.seccion);
            // A large style takes more than its place: the dish goes under it.
            p += std::max(diseno.altoSeccion, diseno.dySeccion + hoja.altoLinea());
        }
        if (diseno.conEstilo) {
            ponerEstilo(hoja, tamanos, Estilo::Normal);
            hoja.ponerCursiva(false);
        }
        Renglon renglon(hoja, p);
        renglon.imprimir(1, AcortaCorto(fila.plato), diseno.xCantidad);
        renglon.imprimir(diseno.xCantidad, fila.cantidad);
        renglon.imprimir(diseno.xImporte, importeDeTexto(fila.importe));
        // The plain layout puts the next dish one printer line lower; the
        // styled one never closer than its font's line, or two dishes would
        // print over each other.
        p += std::max(diseno.pasoPlato.value_or(0), hoja.altoLinea());
        saltoDePagina(hoja, p);
    }

    p += diseno.dyImpuesto;
    saltoDePagina(hoja, p);
    if (diseno.conEstilo)
        ponerEstilo(hoja, tamanos, Estilo::Subtitulo);
    hoja.irA(0, p);
    hoja.imprimir(rotuloImpuesto(informe.totales) + u' ' +
                  importeDeTexto(informe.totales.impuesto));
    hoja.imprimir(QStringLiteral("Total Ventas: ") + importeDeTexto(informe.totales.ventas));

    p += 10;
    saltoDePagina(hoja, p);
    for (qsizetype i = 0; i < informe.formasPago.size(); ++i) {
        const QStringList& fila = informe.formasPago[i];
        Renglon renglon(hoja, p);
        renglon.imprimir(0, fila.value(0), diseno.xImporteFormaPago);
        // The first row is the heading: the query's own column names.
        renglon.imprimir(diseno.xImporteFormaPago,
                         i == 0 ? fila.value(1) : importeDeTexto(fila.value(1)));
        p += 5;
        saltoDePagina(hoja, p);
    }

    if (diseno.dyCaja) {
        p += *diseno.dyCaja;
        saltoDePagina(hoja, p);
        hoja.irA(0, p);
    } else {
        hoja.lineaVacia(3);
    }
    if (diseno.conEstilo)
        ponerEstilo(hoja, tamanos, Estilo::Titulo);
    imprimirCaja(hoja, informe.totales);
    if (!diseno.conEstilo) {
        // The plain layout ends with a long paper feed.
        hoja.lineaVacia(4);
        hoja.imprimir(QStringLiteral("."));
        hoja.imprimir(QStringLiteral(" "));
    }
    hoja.finDocumento();
}

// The close on receipt paper: the same blocks one under the other, each
// amount against the right edge with two decimals.
void dibujarCierreTique(SuperficieImpresion& hoja, const InformeCierre& informe,
                        const OpcionesDocumento& o) {
    Tique t(hoja, o.papel, familiaTique(o.modo == ModoImpresion::ConEstilo, o.fuente),
            o.cortarPapel);
    t.ponerLetra(Tique::Letra::Titulo, true);
    t.centrado(lineaFecha());
    t.ponerLetra(Tique::Letra::Normal);
    t.centrado(lineaHora());
    t.raya();

    t.ponerLetra(Tique::Letra::Normal, true);
    const QString vendidas = QStringLiteral("Vendidas");
    double anchoImporte = anchoTextoMm(t.fuente(), QStringLiteral("Total"));
    double anchoCantidad = anchoTextoMm(t.fuente(), vendidas);
    QList<QString> importes;
    for (const InformeCierre::Plato& plato : informe.platos) {
        importes << importeDeTexto(plato.importe);
        anchoImporte = std::max(anchoImporte, anchoTextoMm(t.fuente(), importes.last()));
        anchoCantidad = std::max(anchoCantidad, anchoTextoMm(t.fuente(), plato.cantidad));
    }
    constexpr double kHueco = 2;
    constexpr double kSangria = 2;
    const double finCantidad = t.ancho() - anchoImporte - kHueco;
    const double finNombre = finCantidad - anchoCantidad - kHueco;
    // Too narrow a column for names (58 mm): each dish's name on a line of
    // its own, its figures under it.
    const bool enColumnas = finNombre - kSangria >= kColumnaNombreMinima;
    const auto cifras = [&](const QString& cantidad, const QString& importe) {
        return QList<Tique::Celda>{{finCantidad, cantidad, true}, {t.ancho(), importe, true}};
    };
    if (enColumnas) {
        t.filaConNombre(0, finNombre, QStringLiteral("Seccion / Plato"),
                        cifras(vendidas, QStringLiteral("Total")));
    } else {
        t.izquierda(QStringLiteral("Seccion / Plato"));
        t.fila(cifras(vendidas, QStringLiteral("Total")));
    }
    for (qsizetype i = 0; i < informe.platos.size(); ++i) {
        const InformeCierre::Plato& fila = informe.platos[i];
        if (i == 0 || fila.seccion != informe.platos[i - 1].seccion) {
            t.ponerLetra(Tique::Letra::Normal, true);
            t.espacio(1);
            t.izquierda(fila.seccion);
        }
        t.ponerLetra(Tique::Letra::Normal);
        if (enColumnas) {
            t.filaConNombre(kSangria, finNombre, fila.plato, cifras(fila.cantidad, importes[i]));
        } else {
            t.izquierda(fila.plato, kSangria);
            t.fila(cifras(fila.cantidad, importes[i]));
        }
    }
    t.raya();
    t.aDerecha(rotuloImpuesto(informe.totales), importeDeTexto(informe.totales.impuesto));
    t.aDerecha(QStringLiteral("Total Ventas:"), importeDeTexto(informe.totales.ventas));
    t.raya();
    for (qsizetype i = 0; i < informe.formasPago.size(); ++i) {
        const QStringList& fila = informe.formasPago[i];
        // The first row is the heading: the query's own column names.
        t.ponerLetra(Tique::Letra::Normal, i == 0);
        t.aDerecha(fila.value(0), i == 0 ? fila.value(1) : importeDeTexto(fila.value(1)));
    }
    t.raya();
    const TextosCierre& total = informe.totales;
    t.ponerLetra(Tique::Letra::Titulo, true);
    t.aDerecha(QStringLiteral("Total Caja:"), importeDeTexto(total.caja));
    t.ponerLetra(Tique::Letra::Normal);
    t.aDerecha(QStringLiteral("Total Pagos:"), importeDeTexto(total.pagos));
    t.aDerecha(QStringLiteral("Total Otros Cobros:"), importeDeTexto(total.otrosCobros));
    t.aDerecha(QStringLiteral("Total Descuentos:"), importeDeTexto(total.descuentos));
    t.aDerecha(QStringLiteral("Base Imponible:"), importeDeTexto(total.base));
    t.ponerLetra(Tique::Letra::Normal, true);
    t.aDerecha(QStringLiteral("Efectivo en Caja:"), importeDeTexto(total.efectivo));
    t.ponerLetra(Tique::Letra::Normal);
    t.espacio(2);
    t.aDerecha(QStringLiteral("Total Comensales:"), total.comensales);
    t.terminar();
}

// The options are taken inside the print, so a setting read there that is
// no number is reported as this document's failure.
bool imprimir(const InformeCierre& informe, ModoImpresion modo,
              const std::function<OpcionesCierre()>& opciones) {
    const bool conEstilo = modo == ModoImpresion::ConEstilo;
    const Documento documento{QStringLiteral("Cierre"),
                              conEstilo ? rutina::ImprimeCierre : rutina::ImprimeCierreGenerico,
                              QString()};
    return imprimirDocumento(documento, [&] {
        const OpcionesCierre o = opciones();
        SeleccionaImpresora(o.documento.impresora);
        SuperficieImpresion hoja(documento.nombre);
        if (o.documento.papel != Papel::A4)
            dibujarCierreTique(hoja, informe, o.documento);
        else
            dibujarCierre(hoja, informe, conEstilo ? kCierreConEstilo : kCierreGenerico, o);
    });
}

bool imprimir(const InformeCierre& informe, const QString& impresora, ModoImpresion modo) {
    return imprimir(informe, modo, [&] {
        OpcionesCierre o = opcionesCierre(modo);
        o.documento.impresora = impresora;
        return o;
    });
}

} // namespace

TextosCierre textosCierre(const cierre::Totales& t, const QString& nombreImpuesto) {
    TextosCierre textos;
    textos.nombreImpuesto = nombreImpuesto;
    textos.impuesto = FormatoComa(t.impuesto.textoCorto());
    textos.ventas = FormatoComa(t.ventas.textoCorto());
    textos.caja = FormatoComa(t.caja.textoCorto());
    textos.pagos = t.pagos.textoCorto();
    textos.otrosCobros = t.otrosCobros.textoCorto();
    textos.comensales = QString::number(t.comensales);
    textos.descuentos = FormatoComa(FormatoImporte(t.descuentos));
    textos.base = FormatoComa(FormatoImporte(t.base));
    textos.efectivo = FormatoComa(FormatoImporte(t.efectivo));
    return textos;
}

InformeCierre informeCierre(const cierre::Cierre& c) {
    InformeCierre informe;
    for (size_t f = 0; f < c.cierreDia.filas.size(); ++f)
        informe.platos << InformeCierre::Plato{c.cierreDia.texto(f, 0), c.cierreDia.texto(f, 1),
                                               c.cierreDia.texto(f, 2), c.cierreDia.texto(f, 3)};
    informe.formasPago << QStringList{c.formasPago.columnas.value(0),
                                      c.formasPago.columnas.value(1)};
    for (size_t f = 0; f < c.formasPago.filas.size(); ++f)
        informe.formasPago << QStringList{c.formasPago.texto(f, 0),
                                          FormatoComa(c.formasPago.texto(f, 1))};
    informe.totales = textosCierre(c.totales, c.impuesto.nombre);
    return informe;
}

bool ImprimeCierre(const InformeCierre& informe, const QString& impresora) {
    return imprimir(informe, impresora, ModoImpresion::ConEstilo);
}

bool ImprimeCierreGenerico(const InformeCierre& informe, const QString& impresora) {
    return imprimir(informe, impresora, ModoImpresion::Generico);
}

bool ImprimeCierre(const InformeCierre& informe, const OpcionesCierre& opciones) {
    return imprimir(informe, opciones.documento.modo, [&] { return opciones; });
}

} // namespace platora
