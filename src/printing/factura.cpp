/*
 * Reads an order from the database and prints its invoice, in a styled layout placed by settings
 * or in a plain one with fixed positions. The order, its customer and its lines are first gathered
 * into a DatosFactura, so the drawing code never touches the database. One shared routine picks
 * the printer and the copies and hands a surface to the chosen layout. Both layouts use the same
 * helpers for the lines, the totals and the closing text, and the Y where the lines end decides
 * where the rest goes. The discount percent travels by reference and goes back to 0 once the
 * printing reports success.
 */
#include "printing/factura.h"

#include "comun/importes.h"
#include "comun/ajustes.h"
#include "comun/errores.h"
#include "comun/fechas.h"
#include "comun/importes.h"
#include "comun/rutinas.h"
#include "comun/textonumero.h"
#include "printing/ayudas.h"
#include "printing/documento.h"
#include "printing/impresoras.h"
#include "printing/superficie.h"
#include "store/basedatos.h"
#include "store/esquema.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <algorithm>
#include <cmath>

namespace platora {

namespace {

// The date follows the program's default locale, while the time below has a fixed 24-hour pattern.
QString fechaCorta() {
    return QLocale().toString(fechas::hoy(), QLocale::ShortFormat);
}
QString horaActual() {
    return fechas::ahora().time().toString(QStringLiteral("HH:mm:ss"));
}

// Amounts print with the default number text and a decimal comma.
QString importe(double valor) {
    return FormatoComa(textoDoble(valor));
}

// The totals block shared by both layouts; each line at X `x`, one under the
// other. The total is the amount the charge takes (one function works it out
// for both), and the tax is what lies between it and the subtotal, so the
// lines add up to the cent. Returns whether the discount lines were printed.
bool imprimirTotales(SuperficieImpresion& hoja, double x, const DatosFactura& datos,
                     quint8 descuento) {
    const QString divisa = ajustes::leer(claves::NombreDivisa);
    const double bruto = datos.total;
    // With the tax switched off the rate plays no part, so 0 is passed and the rate setting is not
    // read here.
    const double neto = cobro::importeACobrar(bruto, descuento, false, 0);
    // Only the value 1 adds the tax on top of the prices; with any other value the net amount is
    // the total.
    const bool aparte = ajustes::leerNumero(claves::IncluidoImpuesto) == 1;
    const auto linea = [&](const QString& texto) {
        hoja.ponerX(x);
        hoja.imprimir(texto);
    };
    linea(QStringLiteral("Total Bruto .......  ") + importe(bruto));
    // Without a discount the net line would only repeat the gross one, so both lines are left out
    // and the closing text can start higher.
    if (descuento != 0) {
        linea(QStringLiteral("Descuento ....... ") + QString::number(descuento) + u'%');
        linea(QStringLiteral("SUBTotal ") + divisa + QStringLiteral(" .. ") + importe(neto));
    }
    if (!aparte) {
        linea(QStringLiteral("TOTAL ") + divisa + QStringLiteral(" .......  ") + importe(neto));
    } else {
        // The rate is only needed, and only has to be a number, when tax is added.
        const double tipo = ajustes::leerNumero(claves::TipoImpuesto);
        const double conImpuesto = cobro::importeACobrar(bruto, descuento, true, tipo);
        // The subtraction is brought back to cents because doubles leave a tail: with 108.90 and
        // 90.00 the line has to read 18,90.
        linea(QStringLiteral("Impuesto ...........") +
              importe(cobro::alCentimo(conImpuesto - neto)));
        linea(QStringLiteral("TOTAL ") + divisa + QStringLiteral(" .......  ") +
              importe(conImpuesto));
    }
    // The layouts need this answer to make room for the two extra lines.
    return descuento != 0;
}

// The order's lines from `y`, 4 mm apart (a full page goes on at the top
// of the next); the subtotal right-aligned in `anchoSubtotal` characters when
// it is not 0. Returns the Y after the last line.
double imprimirLineas(SuperficieImpresion& hoja, const QList<LineaFactura>& lineas, double y,
                      double xCantidad, double xSubtotal, quint8 anchoSubtotal) {
    // Three lines from Y 50 on one page print at 50, 54 and 58, and 62 is returned. An order
    // without lines returns `y` unchanged.
    for (const LineaFactura& l : lineas) {
        // The name gives way to the quantity; amounts are never cut.
        Renglon renglon(hoja, y);
        renglon.imprimir(1, AcortaCorto(l.nombre), xCantidad);
        renglon.imprimir(xCantidad, textoDoble(l.cantidad));
        const QString subtotal = importe(l.subTotal);
        // The padding counts characters, so it lines the amounts up only where the characters have
        // equal width.
        renglon.imprimir(xSubtotal,
                         anchoSubtotal ? AlineaDerecha(subtotal, anchoSubtotal) : subtotal);
        // This moves `y` itself on, including to the next page, so the value returned may be
        // smaller than the one received.
        hoja.avanzarLista(y, 4);
    }
    return y;
}

// `base` is not where the text starts: the tax notice goes 20 below it and the thanks 40 below it.
// The thanks keep their place whether or not the notice is printed.
void imprimirCierre(SuperficieImpresion& hoja, double base) {
    // The notice belongs to the value 0 alone, and the separate tax line of the totals to the
    // value 1 alone.
    if (ajustes::leerNumero(claves::IncluidoImpuesto) == 0) {
        hoja.irA(1, base + 20);
        hoja.imprimir(QStringLiteral("*** Impuesto INCLUIDO"));
    }
    hoja.irA(1, base + 40);
    hoja.imprimir(QStringLiteral("*** GRACIAS POR SU VISITA ***"));
}

// The styled layout. The date, the customer or invoice number and the table hang from `dt`, the
// header from a setting of its own, and the column headings from a third one that gives way if the
// data block reaches further down.
void dibujarFactura(SuperficieImpresion& hoja, const DatosFactura& d, quint8 descuento) {
    const int dt = ajusteEntero(claves::ComienzoDatosTiket);
    if (ajustes::leerNumero(claves::ImprimeEncabezado) == 1) {
        // Without a header its start is never read: it may be left empty.
        const int e = ajusteEntero(claves::ComienzoEncabezado);
        ponerEstilo(hoja, Estilo::Titulo);
        hoja.irA(10, e);
        hoja.imprimir(ajustes::leer(claves::NombreComercial));
        hoja.irA(15, e + 5);
        hoja.imprimir(ajustes::leer(claves::RazonSocial));
        hoja.irA(3, e + 10);
        hoja.imprimir(ajustes::leer(claves::Direccion));
        Renglon telefono(hoja, e + 16);
        telefono.imprimir(3, ajustes::leer(claves::Telefono1));
        telefono.imprimir(30, ajustes::leer(claves::CIF));
    }
    ponerEstilo(hoja, Estilo::Subtitulo);
    Renglon fecha(hoja, dt);
    fecha.imprimir(5, fechaCorta());
    fecha.imprimir(24, QStringLiteral(" - ") + horaActual());

    // `base` is the reference for the table line, which prints 5 below it; each branch sets it
    // according to how much it has printed.
    double base = 0;
    if (d.conCliente) {
        hoja.irA(8, dt + 5);
        hoja.imprimir(QStringLiteral("<< DATOS DEL CLIENTE >>"));
        Renglon cliente(hoja, dt + 12);
        cliente.imprimir(5, d.telefonoCasa);
        cliente.imprimir(24, QStringLiteral("- ") + d.nombreContacto);
        ponerEstilo(hoja, Estilo::Titulo);
        hoja.irA(5, dt + 16);
        hoja.imprimir(PartirDireccion(d.direccion));
        hoja.ponerX(5);
        hoja.imprimir(QStringLiteral("Número de Factura: ") + QString::number(d.numeroFactura));
        // The table line goes under the invoice number, which a title line
        // puts lower than 5 mm under the address.
        base = std::max(dt + 16.0, hoja.y() - 5);
    } else {
        hoja.irA(10, dt + 5);
        hoja.imprimir(QStringLiteral("Numero de Factura: ") + QString::number(d.numeroFactura));
        base = dt + 5;
    }
    // A telephone order has no table or diners, so nothing is printed and no gap is left for them.
    if (!d.telefonico) {
        Renglon mesa(hoja, base + 5);
        mesa.imprimir(1, QStringLiteral("Mesa num.: ") + d.numeroMesa);
        mesa.imprimir(35, QStringLiteral("Comensales: ") + d.comensales);
    }

    // Headings set too high still start under the data block.
    const double trasDatos = hoja.y();
    hoja.lineaVacia();
    ponerEstilo(hoja, Estilo::Normal);
    // A customer block moves the headings 15 below their setting. With the setting at 60 they go
    // to 75, but if the data ended at 80 they go to 80.
    const double cabecera = std::max(
        trasDatos, d.conCliente
                       ? std::nearbyint(ajustes::leerNumero(claves::ComienzoDetalleTiket) + 15)
                       : double(ajusteEntero(claves::ComienzoDetalleTiket)));
    Renglon columnas(hoja, cabecera);
    columnas.imprimir(1, QStringLiteral("DESCRIPCION"));
    columnas.imprimir(40, QStringLiteral("Cant."));
    columnas.imprimir(55, QStringLiteral("SubT."));
    hoja.ponerX(0);
    hoja.imprimir(QStringLiteral("===== ===== ====== ====== ===== ===== ====="));

    // The first line goes 9 below the headings, which leaves room for the ruler. The 0 prints the
    // subtotals without padding.
    const double ultima = imprimirLineas(hoja, d.lineas, cabecera + 9, 45, 53, 0);
    hoja.irA(0, ultima + 2);
    hoja.lineaVacia();
    ponerEstilo(hoja, Estilo::Titulo);
    // The totals that follow set only their X, so this Y and the dashes decide the height at which
    // they start.
    hoja.irA(10, ultima + 3);
    hoja.imprimir(QString(35, u'-'));
    const bool conDescuento = imprimirTotales(hoja, 15, d, descuento);
    // The two discount lines push the closing text down by 12. With the last line ending at 100,
    // the thanks go to 155 with a discount and to 143 without one.
    const double cierre = conDescuento ? ultima + 15 : ultima + 3;
    hoja.lineaVacia();
    imprimirCierre(hoja, cierre);
    hoja.lineaVacia(5);
    hoja.finDocumento();
}

// The plain layout, with no styles and no position settings. All that follows the invoice number
// is measured from `base`: table at +10, headings at +20 and lines at +30, so 61, 71 and 81 with a
// customer and 39, 49 and 59 without one.
void dibujarFacturaGenerica(SuperficieImpresion& hoja, const DatosFactura& d, quint8 descuento) {
    hoja.irA(6, 0);
    hoja.imprimir(ajustes::leer(claves::NombreComercial));
    hoja.ponerX(10);
    hoja.imprimir(ajustes::leer(claves::RazonSocial));
    hoja.ponerX(3);
    hoja.imprimir(ajustes::leer(claves::Direccion));
    hoja.ponerX(1);
    hoja.imprimir(ajustes::leer(claves::Telefono1) + QString(14, u' ') +
                  ajustes::leer(claves::CIF));
    hoja.irA(5, 21);
    hoja.imprimir(fechaCorta() + QStringLiteral(" - ") + horaActual());

    double base = 0;
    if (d.conCliente) {
        hoja.irA(0, 31);
        hoja.lineaVacia();
        hoja.irA(0, 36);
        hoja.imprimir(QStringLiteral("<< DIRECCION CLIENTE >>"));
        Renglon cliente(hoja, 43);
        cliente.imprimir(5, d.telefonoCasa);
        cliente.imprimir(24, QStringLiteral("- ") + d.nombreContacto);
        hoja.irA(5, 47);
        const QString direccion = PartirDireccion(d.direccion);
        hoja.imprimir(direccion);
        // A split address takes one more line: the number goes under it. The
        // lines below stay where they were; the number still ends above them.
        hoja.irA(3, 51 + direccion.count(u'\n') * hoja.altoLinea());
        hoja.imprimir(QStringLiteral("Número de Factura ") + QString::number(d.numeroFactura));
        base = 51;
    } else {
        hoja.irA(20, 29);
        hoja.imprimir(QStringLiteral("Numero de Factura ") + QString::number(d.numeroFactura));
        base = 29;
    }
    if (!d.telefonico) {
        Renglon mesa(hoja, base + 10);
        mesa.imprimir(1, QStringLiteral("Mesa num.: ") + d.numeroMesa);
        mesa.imprimir(50, QStringLiteral("Comensales: ") + d.comensales);
    }
    Renglon columnas(hoja, base + 20);
    columnas.imprimir(1, QStringLiteral("DESCRIPCION"));
    columnas.imprimir(50, QStringLiteral("CANTIDAD"));
    columnas.imprimir(75, QStringLiteral("SubT."));
    hoja.ponerX(0);
    hoja.imprimir(QStringLiteral("====== ===== ====== ====== ======"));

    // Subtotals are padded to 7 characters here, so that their last digits line up.
    const double ultima = imprimirLineas(hoja, d.lineas, base + 30, 58, 70, 7);
    hoja.irA(0, ultima + 6);
    hoja.lineaVacia();
    hoja.irA(20, ultima + 9);
    hoja.imprimir(QString(35, u'-'));
    const bool conDescuento = imprimirTotales(hoja, 25, d, descuento);
    // The same 12 of extra room for the discount lines as in the styled layout, counted from a
    // lower start.
    const double cierre = conDescuento ? ultima + 21 : ultima + 9;
    hoja.lineaVacia(3);
    imprimirCierre(hoja, cierre);
    hoja.lineaVacia(12);
    hoja.imprimir(QStringLiteral(". "));
    hoja.imprimir(QStringLiteral(" "));
    hoja.lineaVacia();
    hoja.finDocumento();
}

// Runs either layout through the common printing steps. The routine name selects the document's
// definition and `modo` selects the drawing function. `descuento` is both read and written, so the
// caller's variable changes.
bool imprimirFactura(const DatosFactura& datos, quint8& descuento, const QString& rutina,
                     ModoImpresion modo) {
    const Documento documento = documentoFactura(rutina);
    const bool hecho = imprimirDocumento(documento, [&] {
        SeleccionaImpresora(ajustes::leer(claves::ImpresoraFactura));
        const int copias = ajusteEntero(claves::NumCopiasFactura);
        // The drawing is passed as a function, which takes all its data by reference; `datos` and
        // `descuento` must stay unchanged until the copies are done.
        imprimirCopias(documento, copias, modo, [&](SuperficieImpresion& hoja) {
            if (modo == ModoImpresion::ConEstilo)
                dibujarFactura(hoja, datos, descuento);
            else
                dibujarFacturaGenerica(hoja, datos, descuento);
        });
    });
    // The discount is used up by a finished print only; after a false result it keeps its value.
    // It must not be cleared earlier, since the drawing reads this same variable.
    if (hecho)
        descuento = 0;
    return hecho;
}

} // namespace

// An order without a customer has either no telephone or the fixed kTelefonoMesa value in its
// place.
bool tieneCliente(const QString& telefonoCasa) {
    return !telefonoCasa.isEmpty() && telefonoCasa != kTelefonoMesa;
}

// Collects all that the layouts print. The order itself must exist, or this throws; a missing
// customer record or an order without lines only leaves those fields empty.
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
    // A 0 in Mesa marks a telephone order; a null reads as 0 too.
    d.telefonico = pedido.value(3).toInt() == 0;
    if (!d.telefonico) {
        d.numeroMesa = QString::number(pedido.value(4).toLongLong());
        d.comensales = QString::number(pedido.value(5).toLongLong());
    }
    // This depends on the telephone alone, so a table order can also carry a customer.
    d.conCliente = tieneCliente(d.telefonoCasa);
    if (d.conCliente) {
        QSqlQuery cliente = bd.ejecutar(
            QStringLiteral("SELECT NombreContacto, Direccion FROM Clientes WHERE TelefonoCasa = ? "
                           "ORDER BY rowid LIMIT 1"),
            {d.telefonoCasa});
        // Without a record the customer block still prints, with the telephone but an empty name
        // and address.
        if (cliente.next()) {
            d.nombreContacto = cliente.value(0).toString();
            d.direccion = cliente.value(1).toString();
        }
    }
    // Ordering by rowid keeps the lines in the same order on every print.
    QSqlQuery lineas =
        bd.ejecutar(QStringLiteral("SELECT Nombre, Cantidad, SubTotal FROM PedidosDetalle "
                                   "WHERE IDPedido = ? ORDER BY rowid"),
                    {idPedido});
    while (lineas.next())
        d.lineas << LineaFactura{lineas.value(0).toString(), lineas.value(1).toDouble(),
                                 lineas.value(2).toDouble()};
    return d;
}

// The order is read in full first, so an unknown number throws before any printer is chosen.
bool imprimirFacturaPedido(BaseDatos& bd, qint32 idPedido, bool generica,
                           quint8& porcentajeDescuento) {
    const DatosFactura datos = leerDatosFactura(bd, idPedido);
    return generica ? ImprimeFacturaGenerica(datos, porcentajeDescuento)
                    : ImprimeFactura(datos, porcentajeDescuento);
}

bool ImprimeFactura(const DatosFactura& datos, quint8& porcentajeDescuento) {
    return imprimirFactura(datos, porcentajeDescuento, rutina::ImprimeFactura,
                           ModoImpresion::ConEstilo);
}

bool ImprimeFacturaGenerica(const DatosFactura& datos, quint8& porcentajeDescuento) {
    return imprimirFactura(datos, porcentajeDescuento, rutina::ImprimeFacturaGenerica,
                           ModoImpresion::Generico);
}

} // namespace platora
