#include "nucleo/printing/factura.h"

#include "nucleo/comun/errores.h"
#include "nucleo/comun/fechas.h"
#include "nucleo/comun/importes.h"
#include "nucleo/comun/impuesto.h"
#include "nucleo/comun/rutinas.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/printing/ayudas.h"
#include "nucleo/printing/codigoqr.h"
#include "nucleo/printing/documento.h"
#include "nucleo/printing/impresoras.h"
#include "nucleo/printing/opciones.h"
#include "nucleo/printing/superficie.h"
#include "nucleo/printing/tique.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/esquema.h"
#include "nucleo/store/estadopedido.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <optional>

namespace platora {

namespace {

QString fechaCorta() {
    return QLocale().toString(fechas::hoy(), QLocale::ShortFormat);
}
QString horaActual() {
    return fechas::ahora().time().toString(QStringLiteral("HH:mm:ss"));
}

// Amounts print with the default number text and a decimal comma.
// Two decimals and a decimal comma on every paper: "48,00", never "48".
QString importe(Importe valor) {
    return importeTique(valor);
}

// The bill's totals, worked out once for every layout. The total is the
// amount the charge takes (one function works it out for both), and the tax
// is what lies between it and the subtotal, so the lines add up to the cent.
// A legal ticket takes its record's total and tax instead: a reprint must
// show what was declared.
struct TotalesFactura {
    Importe bruto;
    quint8 descuento = 0;
    Importe neto;                    // after the discount
    std::optional<Importe> impuesto; // set when tax is added on top of the prices
    Importe total;
};

TotalesFactura totalesFactura(const DatosFactura& datos, quint8 descuento,
                              const OpcionesFactura& o) {
    TotalesFactura t;
    t.bruto = Importe::deDoble(datos.total);
    t.descuento = descuento;
    t.neto = cobro::importeACobrar(t.bruto, descuento, false, 0);
    const PoliticaImpuesto& impuesto = o.impuesto;
    const bool aparte = impuesto.aparte;
    if (datos.legal) {
        if (aparte)
            t.impuesto = Importe::deDoble(datos.legal->cuota.toDouble());
        t.total = Importe::deDoble(datos.legal->importeTotal.toDouble());
    } else if (!aparte) {
        t.total = t.neto;
    } else {
        // The rate is only needed, and only has to be a number, when tax is added.
        impuesto.exigirTasa();
        t.total = cobro::importeACobrar(t.bruto, descuento, true, impuesto.tipo);
        t.impuesto = t.total - t.neto;
    }
    return t;
}

// The totals block of the page layouts; each line at X `x`, one under the
// other. A legal ticket prints its recorded amounts as they were written.
// Returns whether the discount lines were printed.
bool imprimirTotales(SuperficieImpresion& hoja, double x, const DatosFactura& datos,
                     quint8 descuento, const OpcionesFactura& o) {
    const TicketLegal* legal = datos.legal ? &*datos.legal : nullptr;
    const TotalesFactura t = totalesFactura(datos, descuento, o);
    const QString& divisa = o.divisa;
    const auto linea = [&](const QString& texto) {
        hoja.ponerX(x);
        hoja.imprimir(texto);
    };
    linea(QStringLiteral("Total Bruto .......  ") + importe(t.bruto));
    if (descuento != 0) {
        linea(QStringLiteral("Descuento ....... ") + QString::number(descuento) + u'%');
        linea(QStringLiteral("SUBTotal ") + divisa + QStringLiteral(" .. ") + importe(t.neto));
    }
    if (t.impuesto)
        linea(QStringLiteral("Impuesto ...........") +
              (legal ? FormatoComa(legal->cuota) : importe(*t.impuesto)));
    linea(QStringLiteral("TOTAL ") + divisa + QStringLiteral(" .......  ") +
          (legal ? FormatoComa(legal->importeTotal) : importe(t.total)));
    return descuento != 0;
}

// The order's lines from `y`, 4 mm apart (a full page goes on at the top
// of the next); the subtotal right-aligned in `anchoSubtotal` characters when
// it is not 0. Returns the Y after the last line.
double imprimirLineas(SuperficieImpresion& hoja, const QList<LineaDetalle>& lineas, double y,
                      double xCantidad, double xSubtotal, quint8 anchoSubtotal) {
    for (const LineaDetalle& l : lineas) {
        // The name gives way to the quantity; amounts are never cut.
        Renglon renglon(hoja, y);
        renglon.imprimir(1, AcortaCorto(l.nombre), xCantidad);
        renglon.imprimir(xCantidad, textoDoble(l.cantidad));
        const QString subtotal = importeTique(l.subTotal);
        renglon.imprimir(xSubtotal,
                         anchoSubtotal ? AlineaDerecha(subtotal, anchoSubtotal) : subtotal);
        hoja.avanzarLista(y, 4);
    }
    return y;
}

// The closing lines, below their start.
constexpr double kDyIncluido = 20;
constexpr double kDyGracias = 40;

void imprimirCierre(SuperficieImpresion& hoja, double base, const OpcionesFactura& o) {
    if (o.impuesto.incluido) {
        hoja.irA(1, base + kDyIncluido);
        hoja.imprimir(QStringLiteral("*** Impuesto INCLUIDO"));
    }
    hoja.irA(1, base + kDyGracias);
    hoja.imprimir(QStringLiteral("*** GRACIAS POR SU VISITA ***"));
}

// The tax QR code's side and the clear margin a reader needs around it, mm.
constexpr double kLadoQR = 35;
constexpr double kZonaQR = 2;

struct Lugar {
    double x = 0;
    double dy = 0; // below the start of its block
};

// Where one layout of the invoice puts each block, mm. The data block's
// places are below its start (the date line); the list's below the column
// headings; the closing lines' below the last line of the list.
struct DisenoFactura {
    // Styled: a style per block, the company header only when it is set up,
    // and the header, the data and the headings start where the settings say.
    // Plain: the printer's font, fixed places, and a long paper feed at the end.
    bool conEstilo;
    double inicioDatos; // plain layout; the styled one takes it from the options

    // Company header: name, legal name, address, telephone and tax number.
    double xNombreComercial, xRazonSocial, xDireccion, xTelefono;
    double xCif; // styled; the plain layout puts it 14 spaces after the telephone

    double xFecha;
    std::optional<double> xHora; // unset: right after the date, in the same text

    Lugar numeroSinCliente;
    const char* tituloCliente;
    Lugar lugarTituloCliente;
    double dyCliente; // the telephone and contact line
    Lugar direccionCliente;
    double xNumeroCliente;
    std::optional<double> dyNumeroCliente; // unset: on the line under the address
    const char* trasNumero;                // between "Factura" and the number

    double dyMesa; // below the invoice number's start
    double xComensales;

    double dyColumnas; // plain layout: below the invoice number's start
    const char* cantidad;
    double xTituloCantidad, xTituloSubtotal;
    const char* subrayado;
    double dyPrimeraLinea;
    double xCantidad, xSubtotal;
    quint8 anchoSubtotal; // right-aligned in so many characters; 0: as it is

    Lugar raya; // the dashes over the totals
    double xTotales;
    double dyGraciasConDescuento; // without discount the closing lines go from the dashes

    // Legal ticket: the QR code's left edge (and its title's), and the tax
    // amount's column, right of the tax and its rate.
    double xQR;
    double xCuota;
};

constexpr DisenoFactura kFacturaConEstilo{
    .conEstilo = true,
    .inicioDatos = 0,
    .xNombreComercial = 10,
    .xRazonSocial = 15,
    .xDireccion = 3,
    .xTelefono = 3,
    .xCif = 30,
    .xFecha = 5,
    .xHora = 24,
    .numeroSinCliente = {10, 5},
    .tituloCliente = "<< DATOS DEL CLIENTE >>",
    .lugarTituloCliente = {8, 5},
    .dyCliente = 12,
    .direccionCliente = {5, 16},
    .xNumeroCliente = 5,
    .dyNumeroCliente = std::nullopt,
    .trasNumero = ": ",
    .dyMesa = 5,
    .xComensales = 35,
    .dyColumnas = 0,
    .cantidad = "Cant.",
    .xTituloCantidad = 40,
    .xTituloSubtotal = 55,
    .subrayado = "===== ===== ====== ====== ===== ===== =====",
    .dyPrimeraLinea = 9,
    .xCantidad = 45,
    .xSubtotal = 53,
    .anchoSubtotal = 0,
    .raya = {10, 3},
    .xTotales = 15,
    .dyGraciasConDescuento = 15,
    .xQR = 5,
    .xCuota = 40,
};

constexpr DisenoFactura kFacturaGenerica{
    .conEstilo = false,
    .inicioDatos = 21,
    .xNombreComercial = 6,
    .xRazonSocial = 10,
    .xDireccion = 3,
    .xTelefono = 1,
    .xCif = 0,
    .xFecha = 5,
    .xHora = std::nullopt,
    .numeroSinCliente = {20, 8},
    .tituloCliente = "<< DIRECCION CLIENTE >>",
    .lugarTituloCliente = {0, 15},
    .dyCliente = 22,
    .direccionCliente = {5, 26},
    .xNumeroCliente = 3,
    .dyNumeroCliente = 30,
    .trasNumero = " ",
    .dyMesa = 10,
    .xComensales = 50,
    .dyColumnas = 20,
    .cantidad = "CANTIDAD",
    .xTituloCantidad = 50,
    .xTituloSubtotal = 75,
    .subrayado = "====== ===== ====== ====== ======",
    .dyPrimeraLinea = 10,
    .xCantidad = 58,
    .xSubtotal = 70,
    .anchoSubtotal = 7,
    .raya = {20, 9},
    .xTotales = 25,
    .dyGraciasConDescuento = 21,
    .xQR = 5,
    .xCuota = 45,
};

// The company's name, legal name, address, telephone and tax number. The
// styled header sits at fixed distances below its start; the plain one is
// always printed, one line under the other from the top. A legal ticket
// always names its issuer, with the name and tax number its record holds.
// Leaves the surface's Y under the header.
void imprimirEmpresa(SuperficieImpresion& hoja, const DisenoFactura& diseno,
                     const TicketLegal* legal, const OpcionesFactura& o) {
    const EmpresaFactura& empresa = o.empresa;
    const QString razonSocial = legal ? legal->nombreEmisor : empresa.razonSocial;
    const QString cif = legal ? QStringLiteral("NIF: ") + legal->nifEmisor : empresa.cif;
    if (!diseno.conEstilo) {
        hoja.irA(diseno.xNombreComercial, 0);
        hoja.imprimir(empresa.nombreComercial);
        hoja.ponerX(diseno.xRazonSocial);
        hoja.imprimir(razonSocial);
        hoja.ponerX(diseno.xDireccion);
        hoja.imprimir(empresa.direccion);
        hoja.ponerX(diseno.xTelefono);
        hoja.imprimir(empresa.telefono + QString(14, u' ') + cif);
        return;
    }
    if (!o.encabezado && !legal)
        return;
    // Without a header a ticket's header starts at the top.
    const int e = o.encabezado ? o.comienzoEncabezado : 0;
    ponerEstilo(hoja, o.documento.tamanos, Estilo::Titulo);
    hoja.irA(diseno.xNombreComercial, e);
    hoja.imprimir(empresa.nombreComercial);
    hoja.irA(diseno.xRazonSocial, e + 5);
    hoja.imprimir(razonSocial);
    hoja.irA(diseno.xDireccion, e + 10);
    hoja.imprimir(empresa.direccion);
    Renglon telefono(hoja, e + 16);
    telefono.imprimir(diseno.xTelefono, empresa.telefono);
    telefono.imprimir(diseno.xCif, cif);
}

// The tax QR code from the surface's Y: its title, then the code with a clear
// margin all round. Returns the Y under the margin below it.
double imprimirBloqueQR(SuperficieImpresion& hoja, const DisenoFactura& diseno,
                        const TicketLegal& legal) {
    const CodigoQR qr = codificarQR(legal.urlQR);
    hoja.ponerX(diseno.xQR);
    hoja.imprimir(QStringLiteral("QR tributario:"));
    const double arriba = hoja.y() + kZonaQR;
    dibujarQR(hoja, qr, diseno.xQR, arriba, kLadoQR);
    return arriba + kLadoQR + kZonaQR;
}

// The tax breakdown from the surface's Y, under the totals.
void imprimirDesglose(SuperficieImpresion& hoja, const DisenoFactura& diseno,
                      const TicketLegal& legal) {
    Renglon base(hoja, hoja.y());
    base.imprimir(diseno.xTotales,
                  QStringLiteral("Base imponible .......  ") + FormatoComa(legal.baseImponible));
    // The rate as it is written, without trailing decimals: "10", "9,5".
    const QString tipo = textoDoble(legal.tipoImpositivo).replace(u'.', u',');
    Renglon cuota(hoja, hoja.y());
    cuota.imprimir(diseno.xTotales, legal.impuesto + u' ' + tipo + QStringLiteral(" %"));
    cuota.imprimir(diseno.xCuota, QStringLiteral("Cuota .......  ") + FormatoComa(legal.cuota));
}

void dibujarFactura(SuperficieImpresion& hoja, const DatosFactura& d, quint8 descuento,
                    const DisenoFactura& diseno, const OpcionesFactura& o) {
    const auto estilo = [&](Estilo e) {
        if (diseno.conEstilo)
            ponerEstilo(hoja, o.documento.tamanos, e);
    };
    const TicketLegal* legal = d.legal ? &*d.legal : nullptr;
    if (legal)
        descuento = legal->descuento;
    double datos = diseno.conEstilo ? o.comienzoDatos : diseno.inicioDatos;
    imprimirEmpresa(hoja, diseno, legal, o);

    // A ticket's QR code goes right under the header; the blocks below move
    // down by its height, or further if the data were set to start higher.
    double desplazamiento = 0;
    if (legal) {
        estilo(Estilo::Normal);
        const double inicio = hoja.y();
        const double fin = imprimirBloqueQR(hoja, diseno, *legal);
        desplazamiento = std::max(fin - inicio, fin - datos);
        datos += desplazamiento;
    }

    estilo(Estilo::Subtitulo);
    // A ticket prints when its record was written, on every reprint.
    const QString fecha = legal ? legal->fechaExpedicion : fechaCorta();
    const QString hora = legal ? legal->horaExpedicion : horaActual();
    if (diseno.xHora) {
        Renglon renglon(hoja, datos);
        renglon.imprimir(diseno.xFecha, fecha);
        renglon.imprimir(*diseno.xHora, QStringLiteral(" - ") + hora);
    } else {
        hoja.irA(diseno.xFecha, datos);
        hoja.imprimir(fecha + QStringLiteral(" - ") + hora);
    }

    // Where the invoice number line starts: the table line goes below it.
    double numero = 0;
    const auto lineaNumero = [&](const QString& titulo) {
        return legal ? QStringLiteral("Factura simplificada") + QLatin1String(diseno.trasNumero) +
                           legal->numSerieFactura
                     : titulo + QLatin1String(diseno.trasNumero) + QString::number(d.numeroFactura);
    };
    if (d.conCliente) {
        const Lugar& titulo = diseno.lugarTituloCliente;
        hoja.irA(titulo.x, datos + titulo.dy);
        hoja.imprimir(QLatin1String(diseno.tituloCliente));
        Renglon cliente(hoja, datos + diseno.dyCliente);
        cliente.imprimir(5, d.telefonoCasa);
        cliente.imprimir(24, QStringLiteral("- ") + d.nombreContacto);
        estilo(Estilo::Titulo);
        const double yDireccion = datos + diseno.direccionCliente.dy;
        hoja.irA(diseno.direccionCliente.x, yDireccion);
        const QString direccion = PartirDireccion(d.direccion);
        hoja.imprimir(direccion);
        if (diseno.dyNumeroCliente) {
            // A split address takes one more line: the number goes under it.
            // The lines below stay where they were; the number still ends
            // above them.
            numero = datos + *diseno.dyNumeroCliente;
            hoja.irA(diseno.xNumeroCliente, numero + direccion.count(u'\n') * hoja.altoLinea());
            hoja.imprimir(lineaNumero(QStringLiteral("Número de Factura")));
        } else {
            hoja.ponerX(diseno.xNumeroCliente);
            hoja.imprimir(lineaNumero(QStringLiteral("Número de Factura")));
            // The table line goes under the invoice number, which a title
            // line puts lower than 5 mm under the address.
            numero = std::max(yDireccion, hoja.y() - 5);
        }
    } else {
        numero = datos + diseno.numeroSinCliente.dy;
        hoja.irA(diseno.numeroSinCliente.x, numero);
        hoja.imprimir(lineaNumero(QStringLiteral("Numero de Factura")));
    }
    if (!d.telefonico) {
        Renglon mesa(hoja, numero + diseno.dyMesa);
        mesa.imprimir(1, QStringLiteral("Mesa num.: ") + d.numeroMesa);
        mesa.imprimir(diseno.xComensales, QStringLiteral("Comensales: ") + d.comensales);
    }

    double cabecera = numero + diseno.dyColumnas;
    if (diseno.conEstilo) {
        // Headings set too high still start under the data block.
        const double trasDatos = hoja.y();
        ponerEstilo(hoja, o.documento.tamanos, Estilo::Normal);
        cabecera = std::max(
            trasDatos, desplazamiento + (d.conCliente ? std::nearbyint(o.comienzoDetalle + 15)
                                                      : double(redondeaEntero(o.comienzoDetalle))));
    }
    Renglon columnas(hoja, cabecera);
    columnas.imprimir(1, QStringLiteral("DESCRIPCION"));
    columnas.imprimir(diseno.xTituloCantidad, QLatin1String(diseno.cantidad));
    columnas.imprimir(diseno.xTituloSubtotal, QStringLiteral("SubT."));
    hoja.ponerX(0);
    hoja.imprimir(QLatin1String(diseno.subrayado));

    const double ultima = imprimirLineas(hoja, d.lineas, cabecera + diseno.dyPrimeraLinea,
                                         diseno.xCantidad, diseno.xSubtotal, diseno.anchoSubtotal);
    estilo(Estilo::Titulo);
    hoja.irA(diseno.raya.x, ultima + diseno.raya.dy);
    hoja.imprimir(QString(35, u'-'));
    const bool conDescuento = imprimirTotales(hoja, diseno.xTotales, d, descuento, o);
    double cierre = conDescuento ? ultima + diseno.dyGraciasConDescuento : ultima + diseno.raya.dy;
    if (legal) {
        imprimirDesglose(hoja, diseno, *legal);
        cierre = std::max(cierre, hoja.y() - kDyIncluido);
    }
    imprimirCierre(hoja, cierre, o);
    if (!diseno.conEstilo) {
        // The plain layout ends with a long paper feed.
        hoja.lineaVacia(12);
        hoja.imprimir(QStringLiteral(". "));
        hoja.imprimir(QStringLiteral(" "));
    }
    hoja.finDocumento();
}

// The order's lines on a receipt. Quantity, name, unit price and amount in
// columns as wide as their longest text; when that leaves the name too
// narrow a column (58 mm paper, big amounts) each name takes a line of its
// own with the quantity, price and amount under it.
void lineasTique(Tique& t, const QList<LineaDetalle>& lineas) {
    constexpr double kHueco = 1.5;
    struct Textos {
        QString cantidad, nombre, precio, importe;
    };
    QList<Textos> filas;
    const Textos titulos{QStringLiteral("Cant."), QStringLiteral("Descripción"),
                         QStringLiteral("Precio"), QStringLiteral("Importe")};
    double anchoCantidad = anchoTextoMm(t.fuente(), titulos.cantidad);
    double anchoPrecio = anchoTextoMm(t.fuente(), titulos.precio);
    double anchoImporte = anchoTextoMm(t.fuente(), titulos.importe);
    for (const LineaDetalle& l : lineas) {
        filas << Textos{textoDoble(l.cantidad), l.nombre, importeTique(l.precio),
                        importeTique(l.subTotal)};
        anchoCantidad = std::max(anchoCantidad, anchoTextoMm(t.fuente(), filas.last().cantidad));
        anchoPrecio = std::max(anchoPrecio, anchoTextoMm(t.fuente(), filas.last().precio));
        anchoImporte = std::max(anchoImporte, anchoTextoMm(t.fuente(), filas.last().importe));
    }
    const double xNombre = anchoCantidad + kHueco;
    const double finPrecio = t.ancho() - anchoImporte - kHueco;
    const double finNombre = finPrecio - anchoPrecio - kHueco;
    if (finNombre - xNombre >= kColumnaNombreMinima) {
        t.fila({{anchoCantidad, titulos.cantidad, true},
                {xNombre, titulos.nombre},
                {finPrecio, titulos.precio, true},
                {t.ancho(), titulos.importe, true}});
        t.raya();
        for (const Textos& f : filas)
            t.filaConNombre(xNombre, finNombre, f.nombre,
                            {{anchoCantidad, f.cantidad, true},
                             {finPrecio, f.precio, true},
                             {t.ancho(), f.importe, true}});
        return;
    }
    constexpr double kSangria = 3;
    t.izquierda(titulos.nombre);
    t.fila({{kSangria, titulos.cantidad + QStringLiteral(" x ") + titulos.precio},
            {t.ancho(), titulos.importe, true}});
    t.raya();
    for (const Textos& f : filas) {
        t.izquierda(f.nombre, kSangria);
        t.fila({{kSangria, f.cantidad + QStringLiteral(" x ") + f.precio},
                {t.ancho(), f.importe, true}});
    }
}

// The bill on receipt paper: the company centred at the top, a legal
// ticket's QR code under it, the order's data, its lines in columns and the
// totals against the right edge, the total large.
void dibujarFacturaTique(SuperficieImpresion& hoja, const DatosFactura& d, quint8 descuento,
                         const OpcionesFactura& o) {
    const TicketLegal* legal = d.legal ? &*d.legal : nullptr;
    if (legal)
        descuento = legal->descuento;
    const OpcionesDocumento& od = o.documento;
    Tique t(hoja, od.papel, familiaTique(od.modo == ModoImpresion::ConEstilo, od.fuente),
            od.cortarPapel);
    const auto siHay = [&](const QString& texto) {
        if (!texto.trimmed().isEmpty())
            t.centrado(texto);
    };
    // A roll is never preprinted: the company always heads the receipt.
    t.ponerLetra(Tique::Letra::Titulo, true);
    siHay(o.empresa.nombreComercial);
    t.ponerLetra(Tique::Letra::Normal);
    siHay(legal ? legal->nombreEmisor : o.empresa.razonSocial);
    siHay(o.empresa.direccion);
    const QString telefono = o.empresa.telefono.trimmed();
    siHay(telefono.isEmpty() ? QString() : QStringLiteral("Tel. ") + telefono);
    siHay(legal ? QStringLiteral("NIF: ") + legal->nifEmisor : o.empresa.cif);
    t.espacio(2);
    if (legal) {
        t.centrado(QStringLiteral("QR tributario:"));
        t.qr(codificarQR(legal->urlQR), std::min(kLadoQR, t.ancho() - 2 * kZonaQR), kZonaQR);
    }

    t.aDerecha(legal ? legal->fechaExpedicion : fechaCorta(),
               legal ? legal->horaExpedicion : horaActual());
    t.ponerLetra(Tique::Letra::Normal, true);
    t.izquierda(legal ? QStringLiteral("Factura simplificada: ") + legal->numSerieFactura
                      : QStringLiteral("Número de Factura: ") + QString::number(d.numeroFactura));
    t.ponerLetra(Tique::Letra::Normal);
    if (d.conCliente) {
        t.izquierda(d.telefonoCasa + QStringLiteral(" - ") + d.nombreContacto);
        t.izquierda(d.direccion);
    }
    if (!d.telefonico)
        t.aDerecha(QStringLiteral("Mesa num.: ") + d.numeroMesa,
                   QStringLiteral("Comensales: ") + d.comensales);
    t.espacio(1);
    lineasTique(t, d.lineas);
    t.raya();

    const TotalesFactura total = totalesFactura(d, descuento, o);
    const QString& divisa = o.divisa;
    t.aDerecha(QStringLiteral("Total Bruto"), importeTique(total.bruto));
    if (descuento != 0) {
        t.aDerecha(QStringLiteral("Descuento"), QString::number(descuento) + u'%');
        t.aDerecha(QStringLiteral("SUBTotal ") + divisa, importeTique(total.neto));
    }
    if (total.impuesto)
        t.aDerecha(QStringLiteral("Impuesto"), importeTique(*total.impuesto));
    t.ponerLetra(Tique::Letra::Grande, true);
    t.aDerecha(QStringLiteral("TOTAL ") + divisa, importeTique(total.total));
    t.ponerLetra(Tique::Letra::Normal);
    if (legal) {
        t.espacio(1);
        t.aDerecha(QStringLiteral("Base imponible"), importeTique(legal->baseImponible.toDouble()));
        const QString tipo = textoDoble(legal->tipoImpositivo).replace(u'.', u',');
        t.aDerecha(QStringLiteral("Cuota ") + legal->impuesto + u' ' + tipo + QStringLiteral(" %"),
                   importeTique(legal->cuota.toDouble()));
    }
    t.espacio(3);
    if (o.impuesto.incluido)
        t.centrado(QStringLiteral("*** Impuesto INCLUIDO"));
    t.centrado(QStringLiteral("*** GRACIAS POR SU VISITA ***"));
    t.terminar();
}

// The options are taken inside the print, so a setting read there that is
// no number is reported as this document's failure.
bool imprimirFactura(const DatosFactura& datos, quint8& descuento, const QString& rutina,
                     const std::function<OpcionesFactura()>& opciones) {
    const Documento documento = documentoFactura(rutina);
    const bool hecho = imprimirDocumento(documento, [&] {
        const OpcionesFactura o = opciones();
        const OpcionesDocumento& od = o.documento;
        SeleccionaImpresora(od.impresora);
        const bool conEstilo = od.modo == ModoImpresion::ConEstilo;
        imprimirCopias(documento, od.copias, conEstilo ? std::optional(od.fuente) : std::nullopt,
                       [&](SuperficieImpresion& hoja) {
                           if (od.papel != Papel::A4)
                               dibujarFacturaTique(hoja, datos, descuento, o);
                           else
                               dibujarFactura(hoja, datos, descuento,
                                              conEstilo ? kFacturaConEstilo : kFacturaGenerica, o);
                       });
    });
    if (hecho)
        descuento = 0;
    return hecho;
}

QString rutinaFactura(ModoImpresion modo) {
    return modo == ModoImpresion::ConEstilo ? rutina::ImprimeFactura
                                            : rutina::ImprimeFacturaGenerica;
}

bool imprimirFactura(const DatosFactura& datos, quint8& descuento, ModoImpresion modo) {
    return imprimirFactura(datos, descuento, rutinaFactura(modo),
                           [&] { return opcionesFactura(modo); });
}

} // namespace

bool tieneCliente(const QString& telefonoCasa) {
    return !telefonoCasa.isEmpty() && telefonoCasa != kTelefonoMesa;
}

DatosFactura leerDatosFactura(BaseDatos& bd, qint32 idPedido) {
    DatosFactura d;
    QSqlQuery pedido = bd.ejecutar(
        QStringLiteral("SELECT IDPedido, TelefonoCasa, Total, Mesa, NumMesa, Comensales "
                       "FROM Pedidos WHERE IDPedido = ?"),
        {idPedido});
    if (!pedido.next())
        throw ErrorPlatora(err::SinRegistroActual);
    d.numeroFactura = pedido.value(0).toInt();
    d.telefonoCasa = pedido.value(1).toString();
    d.total = pedido.value(2).toDouble();
    d.telefonico = estado::tipo(pedido.value(3)) == TipoPedido::Telefonico;
    if (!d.telefonico) {
        d.numeroMesa = QString::number(pedido.value(4).toLongLong());
        d.comensales = QString::number(pedido.value(5).toLongLong());
    }
    d.conCliente = tieneCliente(d.telefonoCasa);
    if (d.conCliente) {
        QSqlQuery cliente = bd.ejecutar(
            QStringLiteral("SELECT NombreContacto, Direccion FROM Clientes WHERE TelefonoCasa = ? "
                           "ORDER BY rowid LIMIT 1"),
            {d.telefonoCasa});
        if (cliente.next()) {
            d.nombreContacto = cliente.value(0).toString();
            d.direccion = cliente.value(1).toString();
        }
    }
    d.lineas = leerLineasPedido(bd, idPedido);
    return d;
}

bool imprimirFacturaPedido(BaseDatos& bd, qint32 idPedido, bool generica,
                           quint8& porcentajeDescuento) {
    const DatosFactura datos = leerDatosFactura(bd, idPedido);
    return generica ? ImprimeFacturaGenerica(datos, porcentajeDescuento)
                    : ImprimeFactura(datos, porcentajeDescuento);
}

bool ImprimeFactura(const DatosFactura& datos, quint8& porcentajeDescuento) {
    return imprimirFactura(datos, porcentajeDescuento, ModoImpresion::ConEstilo);
}

bool ImprimeFacturaGenerica(const DatosFactura& datos, quint8& porcentajeDescuento) {
    return imprimirFactura(datos, porcentajeDescuento, ModoImpresion::Generico);
}

bool ImprimeFactura(const DatosFactura& datos, quint8& porcentajeDescuento,
                    const OpcionesFactura& opciones) {
    return imprimirFactura(datos, porcentajeDescuento, rutinaFactura(opciones.documento.modo),
                           [&] { return opciones; });
}

} // namespace platora
