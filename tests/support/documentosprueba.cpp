/*
 * Supplies the settings and sample documents that printing tests share. configurarDocumentos
 * writes the settings and fixes the clock; the other functions only build and return values, so
 * they can be called in any order and as often as needed.
 */
#include "support/documentosprueba.h"

#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/fechas.h"
#include "support/entorno.h"

#include <QDateTime>
#include <utility>

namespace platora::prueba {

void configurarDocumentos(const QString& papel, const QString& generica) {
    // These entries are written last, so they replace the "PDF" printers and the "Euros" that the
    // called functions set first.
    configurarFacturaPdf(QStringLiteral("1"), QStringLiteral("10"),
                         {{"ImpresoraCocina", kImpresoraTiques},
                          {"ImpresoraFactura", kImpresoraTiques},
                          {"PapelFactura", papel},
                          {"PapelCocina", papel},
                          {"PapelInforme", papel},
                          {"ImpresoraGenerica", generica},
                          {"NombreDivisa", QStringLiteral("euros")}});
    // Must come after configurarFacturaPdf, which leaves another RazonSocial in the same group.
    for (const auto& [clave, valor] : {std::pair{"NombreComercial", "La Tasca"},
                                       {"RazonSocial", "Tasca S.L."},
                                       {"Direccion", "C/ Real 1"},
                                       {"Telefono1", "910000000"},
                                       {"CIF", "B12345678"}})
        ajustes::guardar(QStringLiteral("Empresa"), QString::fromLatin1(clave),
                         QString::fromUtf8(valor));
    // Each reading gives the same instant, so time does not advance during a test.
    fechas::fijarReloj([] { return QDateTime(QDate(2026, 12, 28), QTime(21, 30, 5)); });
}

DatosFactura facturaMesa() {
    DatosFactura d;
    d.numeroFactura = 7;
    d.telefonoCasa = QStringLiteral("111111111");
    d.lineas = {{.nombre = kNombreLargo, .cantidad = 2, .precio = 24, .subTotal = 48},
                {.nombre = QStringLiteral("Caña"), .cantidad = 3, .precio = 2.5, .subTotal = 7.5},
                {.nombre = QStringLiteral("Flan"), .cantidad = 1, .precio = 4, .subTotal = 4}};
    // 2 x 24 + 3 x 2.5 + 1 x 4 = 59.5. Nothing adds it up here, so it must change along with the
    // lines.
    d.total = 59.5;
    d.numeroMesa = QStringLiteral("5");
    d.comensales = QStringLiteral("4");
    return d;
}

TicketLegal ticketMesa() {
    TicketLegal l;
    l.nombreEmisor = QStringLiteral("Tasca S.L.");
    l.nifEmisor = QStringLiteral("B12345674");
    l.numSerieFactura = QStringLiteral("T3");
    l.fechaExpedicion = QStringLiteral("28-12-2026");
    l.horaExpedicion = QStringLiteral("21:30:05");
    l.impuesto = QStringLiteral("IVA");
    l.tipoImpositivo = 10;
    // 59.50 less 10 % is 53.55; 10 % of that is 5.355, rounded to 5.36; together they make 58.91.
    l.baseImponible = QStringLiteral("53.55");
    l.cuota = QStringLiteral("5.36");
    l.importeTotal = QStringLiteral("58.91");
    l.descuento = 10;
    // Repeats the tax number, ticket number, date and total set above, so a change to one of them
    // must be made here too.
    l.urlQR = QStringLiteral("https://cotejo.example/qr?nif=B12345674&numserie=T3&fecha=28-12-"
                             "2026&importe=58.91");
    return l;
}

DestinoCocina cocinaMesa() {
    DestinoCocina d;
    d.mesa = true;
    d.numMesa = 12;
    d.idPedido = 31;
    d.lineas =
        QList<LineaCocina>{{QStringLiteral("104"), kNombreLargo, QStringLiteral("2")},
                           {QStringLiteral("7"), QStringLiteral("Flan"), QStringLiteral("1")}};
    return d;
}

} // namespace platora::prueba
