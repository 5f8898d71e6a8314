#include "cash/informecierre.h"

#include "cash/almacencierre.h"
#include "comun/ajustes.h"
#include "comun/fechas.h"
#include "comun/importes.h"
#include "comun/rutinas.h"
#include "comun/textonumero.h"
#include "printing/ayudas.h"
#include "printing/documento.h"
#include "printing/impresoras.h"
#include "printing/superficie.h"

#include <QLocale>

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

void imprimirCaja(SuperficieImpresion& hoja, const TextosCierre& t) {
    hoja.imprimir(QStringLiteral("Total Caja: ") + t.caja);
    hoja.imprimir(QStringLiteral("Total Pagos: ") + t.pagos);
    hoja.imprimir(QStringLiteral("Total Otros Cobros: ") + t.otrosCobros);
    // Without the discounts the sales and the takings would not add up; the
    // drawer holds only the cash.
    hoja.imprimir(QStringLiteral("Total Descuentos: ") + t.descuentos);
    hoja.imprimir(QStringLiteral("Base Imponible: ") + t.base);
    hoja.imprimir(QStringLiteral("Efectivo en Caja: ") + t.efectivo);
    hoja.lineaVacia(2);
    hoja.imprimir(QStringLiteral("Total Comensales: ") + t.comensales);
}

void dibujarCierre(SuperficieImpresion& hoja, const InformeCierre& informe) {
    const double encabezado = ajustes::leerNumero(claves::ComienzoEncabezado);
    hoja.ponerFuente(ajustes::leer(claves::FuenteTitulo));
    hoja.ponerTamano(10);
    hoja.irA(1, encabezado);
    hoja.imprimir(lineaFecha());
    hoja.ponerX(1);
    hoja.imprimir(lineaHora());

    // The list runs on whole millimetres from 12 below the heading.
    double p = redondeaLargo(12 + encabezado);
    hoja.ponerTamano(8);
    hoja.ponerNegrita(true);
    Renglon columnas(hoja, p);
    columnas.imprimir(1, QStringLiteral("Seccion / Plato"));
    columnas.imprimir(35, QStringLiteral("Vendidas"));
    columnas.imprimir(52, QStringLiteral("Total"));
    hoja.ponerNegrita(false);

    p += 5;
    for (qsizetype i = 0; i < informe.platos.size(); ++i) {
        const InformeCierre::Plato& fila = informe.platos[i];
        if (i == 0 || fila.seccion != informe.platos[i - 1].seccion) {
            ponerEstilo(hoja, Estilo::Subtitulo);
            hoja.ponerCursiva(true);
            hoja.irA(1, p + 2);
            hoja.imprimir(fila.seccion);
            ponerEstilo(hoja, Estilo::Normal);
            hoja.ponerCursiva(false);
            p += 6;
        } else {
            ponerEstilo(hoja, Estilo::Normal);
        }
        Renglon renglon(hoja, p);
        renglon.imprimir(1, AcortaCorto(fila.plato), 42);
        renglon.imprimir(42, fila.cantidad);
        renglon.imprimir(52, fila.importe);
        p += 3;
        saltoDePagina(hoja, p);
    }

    p += 5;
    saltoDePagina(hoja, p);
    ponerEstilo(hoja, Estilo::Subtitulo);
    hoja.irA(0, p);
    hoja.imprimir(QStringLiteral("Total Impuesto: ") + informe.totales.impuesto);
    hoja.imprimir(QStringLiteral("Total Ventas: ") + informe.totales.ventas);

    p += 10;
    saltoDePagina(hoja, p);
    for (const QStringList& fila : informe.formasPago) {
        Renglon renglon(hoja, p);
        renglon.imprimir(0, fila.value(0), 25);
        renglon.imprimir(25, fila.value(1));
        p += 5;
        saltoDePagina(hoja, p);
    }

    p += 10;
    saltoDePagina(hoja, p);
    hoja.irA(0, p);
    ponerEstilo(hoja, Estilo::Titulo);
    imprimirCaja(hoja, informe.totales);
    hoja.finDocumento();
}

void dibujarCierreGenerico(SuperficieImpresion& hoja, const InformeCierre& informe) {
    hoja.ponerX(5);
    hoja.imprimir(lineaFecha());
    hoja.ponerX(5);
    hoja.imprimir(lineaHora());

    Renglon columnas(hoja, 12);
    columnas.imprimir(1, QStringLiteral("Seccion / Plato"));
    columnas.imprimir(60, QStringLiteral("Vendidas"));
    columnas.imprimir(80, QStringLiteral("Total"));

    double p = 17;
    for (qsizetype i = 0; i < informe.platos.size(); ++i) {
        const InformeCierre::Plato& fila = informe.platos[i];
        if (i == 0 || fila.seccion != informe.platos[i - 1].seccion) {
            hoja.irA(1, p + 5);
            hoja.imprimir(fila.seccion);
            p += 10;
        }
        Renglon renglon(hoja, p);
        renglon.imprimir(1, AcortaCorto(fila.plato), 65);
        renglon.imprimir(65, fila.cantidad);
        renglon.imprimir(80, fila.importe);
        // The next dish of the section goes one printer line lower.
        p += hoja.altoLinea();
        saltoDePagina(hoja, p);
    }

    p += 10;
    saltoDePagina(hoja, p);
    hoja.irA(0, p);
    hoja.imprimir(QStringLiteral("Total IGIC: ") + informe.totales.impuesto);
    hoja.imprimir(QStringLiteral("Total Ventas: ") + informe.totales.ventas);

    p += 10;
    saltoDePagina(hoja, p);
    for (const QStringList& fila : informe.formasPago) {
        Renglon renglon(hoja, p);
        renglon.imprimir(0, fila.value(0), 30);
        renglon.imprimir(30, fila.value(1));
        p += 5;
        saltoDePagina(hoja, p);
    }

    hoja.lineaVacia(3);
    imprimirCaja(hoja, informe.totales);
    hoja.lineaVacia(4);
    hoja.imprimir(QStringLiteral("."));
    hoja.imprimir(QStringLiteral(" "));
    hoja.finDocumento();
}

bool imprimir(const InformeCierre& informe, const QString& impresora, const QString& rutina,
              void (*dibujar)(SuperficieImpresion&, const InformeCierre&)) {
    const Documento documento{QStringLiteral("Cierre"), rutina, QString()};
    return imprimirDocumento(documento, [&] {
        SeleccionaImpresora(impresora);
        SuperficieImpresion hoja(documento.nombre);
        dibujar(hoja, informe);
    });
}

} // namespace

TextosCierre textosCierre(const cierre::Totales& t) {
    TextosCierre textos;
    textos.impuesto = FormatoComa(textoDoble(t.impuesto));
    textos.ventas = FormatoComa(textoDoble(t.ventas));
    textos.caja = FormatoComa(textoDoble(t.caja));
    textos.pagos = textoDoble(t.pagos);
    textos.otrosCobros = textoDoble(t.otrosCobros);
    textos.comensales = QString::number(t.comensales);
    textos.descuentos = FormatoComa(FormatoImporte(simple(t.descuentos)));
    textos.base = FormatoComa(FormatoImporte(simple(t.base)));
    textos.efectivo = FormatoComa(FormatoImporte(simple(t.efectivo)));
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
    informe.totales = textosCierre(c.totales);
    return informe;
}

bool ImprimeCierre(const InformeCierre& informe, const QString& impresora) {
    return imprimir(informe, impresora, rutina::ImprimeCierre, dibujarCierre);
}

bool ImprimeCierreGenerico(const InformeCierre& informe, const QString& impresora) {
    return imprimir(informe, impresora, rutina::ImprimeCierreGenerico, dibujarCierreGenerico);
}

} // namespace platora
