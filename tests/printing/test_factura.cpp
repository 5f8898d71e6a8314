/*
 * Checks what the two bill printers, ImprimeFactura and ImprimeFacturaGenerica, put on paper, and
 * how an order is read from the database. A printing test sets up an Entorno, then a
 * SuperficieGrabadora offering the printer Tiques, then the settings, prints a hand-built
 * DatosFactura and looks at the recorded job. The job's texts are found by wording or by page and
 * millimetres, so the expected numbers below are the layout itself. Settings written by one helper
 * and sample orders built by two others are shared, and so the checks depend on their exact
 * values.
 */
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/fechas.h"
#include "nucleo/printing/factura.h"
#include "nucleo/printing/superficie.h"
#include "nucleo/store/basedatos.h"
#include "support/entorno.h"
#include "support/superficiegrabadora.h"

#include <QtTest>

using namespace platora;
using platora::prueba::buscarQueEmpieza;
using platora::prueba::buscarTexto;
using platora::prueba::enLinea;
using platora::prueba::Entorno;
using platora::prueba::solapes;
using platora::prueba::SuperficieGrabadora;
using platora::prueba::textoEn;
using platora::prueba::volcado;

namespace {
// Starting heights in mm of the header, the order data and the detail table. configurar() stores
// them as settings and the tests derive their expected Y from them, so changing one moves both
// sides together. The literal heights in listaLargaPasaDePagina (249 and its page break) still
// assume T = 60.
constexpr double E = 2, D = 30, T = 60;

// Writes a complete set of printing settings. Its callers build Entorno and the recording surface
// first. The defaults give a printed header, tax already in the prices and one copy; a test that
// needs a setting blank overwrites it afterwards.
void configurar(bool encabezado = true, int incluido = 0, int copias = 1) {
    const auto poner = [](const char* clave, const QString& valor) {
        ajustes::guardar(QStringLiteral("Configuracion"), QString::fromLatin1(clave), valor);
    };
    poner("ImpresoraFactura", QStringLiteral("Tiques"));
    poner("NumCopiasFactura", QString::number(copias));
    poner("FuenteTitulo", QStringLiteral("Serif"));
    poner("TamTitulo", QStringLiteral("14"));
    poner("TamSubTitulo", QStringLiteral("12"));
    poner("TamNormal", QStringLiteral("10"));
    poner("ImprimeEncabezado", encabezado ? QStringLiteral("1") : QStringLiteral("0"));
    poner("ComienzoEncabezado", QString::number(E));
    poner("ComienzoDatosTiket", QString::number(D));
    poner("ComienzoDetalleTiket", QString::number(T));
    // The value reads opposite to its key: with 1 the tax is added on top (20 becomes 22 at 10 %),
    // with 0 the total stays as it is and the notice that tax is included is printed.
    poner("IncluidoImpuesto", QString::number(incluido));
    poner("TipoImpuesto", QStringLiteral("10"));
    poner("NombreDivisa", QStringLiteral("Euros"));
    // The first pair is spelled out because it alone gives the list its element type; the bare
    // braces after it convert to that type.
    for (const auto& [clave, valor] : {std::pair{"NombreComercial", "La Tasca"},
                                       {"RazonSocial", "Tasca S.L."},
                                       {"Direccion", "C/ Real 1"},
                                       {"Telefono1", "910000000"},
                                       {"CIF", "B12345678"}})
        ajustes::guardar(QStringLiteral("Empresa"), QString::fromLatin1(clave),
                         QString::fromUtf8(valor));
}

// A table order without a customer. The two lines, 13 and 7, add up to the default total of 20,
// but another total leaves them as they are. The quantity 2.5 is there to show that fractions
// print.
DatosFactura mesa(double total = 20) {
    DatosFactura d;
    d.numeroFactura = 7;
    d.telefonoCasa = QStringLiteral("111111111");
    d.total = total;
    d.lineas = {{.nombre = QStringLiteral("Croquetas caseras"), .cantidad = 2, .subTotal = 13},
                {.nombre = QStringLiteral("Cerveza"), .cantidad = 2.5, .subTotal = 7}};
    d.numeroMesa = QStringLiteral("5");
    d.comensales = QStringLiteral("4");
    return d;
}

// A telephone order with a customer. It keeps the table number and diners from mesa(), so a bill
// that leaves them out does so because of telefonico and not for want of data. The address has 39
// characters, enough to need a second line.
DatosFactura telefono() {
    DatosFactura d = mesa();
    d.telefonoCasa = QStringLiteral("912345678");
    d.conCliente = true;
    d.nombreContacto = QStringLiteral("María López");
    d.direccion = QStringLiteral("Calle de la Princesa 25, 3º B, portal 2");
    d.telefonico = true;
    return d;
}

// A ticket's legal content as its record holds it, for the amounts given.
TicketLegal ticket(const QString& base, const QString& cuota, const QString& total,
                   quint8 descuento) {
    // Issuer name and tax number differ on purpose from those configurar() stores for the company,
    // which lets a test tell which source was printed. Amounts are strings with a decimal point,
    // such as 18.18, while the paper shows a comma.
    TicketLegal l;
    l.nombreEmisor = QStringLiteral("Hostelería Tasca S.L.");
    l.nifEmisor = QStringLiteral("B87654321");
    l.numSerieFactura = QStringLiteral("T12");
    l.fechaExpedicion = QStringLiteral("28-12-2026");
    l.horaExpedicion = QStringLiteral("13:45:10");
    l.impuesto = QStringLiteral("IVA");
    l.tipoImpositivo = 10;
    l.baseImponible = base;
    l.cuota = cuota;
    l.importeTotal = total;
    l.descuento = descuento;
    l.urlQR = QStringLiteral("https://cotejo.example/qr?nif=B87654321&numserie=T12&"
                             "fecha=28-12-2026&importe=") +
              total;
    return l;
}

// The box the job's fills cover.
QRectF cajaRellenos(const TrabajoImpreso& t) {
    // Starts as a null rectangle, which the union ignores, so the result is exactly the bounds of
    // the fills. With no fills it stays null with width 0. Pages are not told apart here; the
    // caller checks that separately.
    QRectF caja;
    for (const RellenoImpreso& r : t.rellenos)
        caja |= r.mm;
    return caja;
}

// Returns the text at a position of page 1, for places where something must be printed. It has to
// return a reference, so a miss ends the whole test program through qFatal with a dump of the job.
// Where absence is a valid outcome, use textoEn or buscarTexto, which return null.
const TextoImpreso& en(const TrabajoImpreso& t, double x, double y) {
    const TextoImpreso* texto = textoEn(t, 1, x, y);
    if (!texto)
        qFatal("nada en (%g, %g):\n%s", x, y, qPrintable(volcado(t)));
    return *texto;
}
} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// test of the same name. There is no shared init or cleanup: each test builds its own Entorno.
class TestFactura : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void encabezado_data();
    void encabezado();
    void mesaSinCliente();
    void telefonoConCliente();
    void leeElPedidoDeLaBase();
    void totales_data();
    void totales();
    void dosCopiasConDescuento();
    void listaLargaPasaDePagina();
    void fallaSinConfiguracion();
    void genericaEnSitiosFijos();
    void genericaConCliente();
    void ticketLegal_data();
    void ticketLegal();
    void ticketSinCodigoPosible();
};

void TestFactura::encabezado_data() {
    QTest::addColumn<bool>("encabezado");
    QTest::newRow("con encabezado") << true;
    QTest::newRow("sin encabezado") << false;
}

// With the header on, the first text is the trade name at Y 2 in the 14 point title font. With it
// off, the first text is the date at Y 30.
void TestFactura::encabezado() {
    QFETCH(bool, encabezado);
    Entorno e;
    SuperficieGrabadora impresoras({QStringLiteral("Tiques")});
    configurar(encabezado);
    if (!encabezado) // never read then, so it may be empty
        ajustes::guardar(QStringLiteral("Configuracion"), QStringLiteral("ComienzoEncabezado"),
                         QString());
    // Passed by reference and changed by the call: a successful print sets it to 0, a failed one
    // leaves it. It must therefore be a variable, and a fresh one for each print.
    quint8 descuento = 0;
    QVERIFY(ImprimeFactura(mesa(), descuento));
    const TrabajoImpreso& t = impresoras.ultimo();
    QCOMPARE(t.impresora, QStringLiteral("Tiques"));
    const TextoImpreso& primero = t.textos.first();
    if (encabezado) {
        QCOMPARE(primero.texto, QStringLiteral("La Tasca"));
        QCOMPARE(primero.y, E);
        QCOMPARE(primero.fuente.tamano, 14.0);
        QCOMPARE(primero.fuente.nombre, QStringLiteral("Serif"));
        // The tax number at X 30, or right of a telephone that reaches there.
        const TextoImpreso* cif = buscarTexto(t, QStringLiteral("B12345678"));
        QVERIFY(cif && cif->y == E + 16 && cif->x >= 30);
    } else {
        // Without a header the data still start at D; they do not move up into the space left
        // free.
        QCOMPARE(primero.y, D);
        QCOMPARE(primero.x, 5.0);
        QVERIFY(!buscarTexto(t, QStringLiteral("La Tasca")));
    }
    // The time is a text of its own that begins with the dash, on the date's line. X 24 is only a
    // minimum, because a wide date pushes it to the right.
    const TextoImpreso* hora = buscarQueEmpieza(t, QStringLiteral(" - "));
    QVERIFY(hora && hora->y == D && hora->x >= 24);
    QCOMPARE(hora->fuente.tamano, 12.0);
    QVERIFY2(solapes(t).isEmpty(), qPrintable(volcado(t)));
}

void TestFactura::mesaSinCliente() {
    Entorno e;
    SuperficieGrabadora impresoras({QStringLiteral("Tiques")});
    configurar(false);
    quint8 descuento = 0;
    QVERIFY(ImprimeFactura(mesa(), descuento));
    const TrabajoImpreso& t = impresoras.ultimo();
    // Spelled without an accent here, while the bill with a customer prints it with one. The
    // wordings are compared exactly, so both spellings count.
    QCOMPARE(en(t, 10, D + 5).texto, QStringLiteral("Numero de Factura: 7"));
    QCOMPARE(en(t, 1, D + 10).texto, QStringLiteral("Mesa num.: 5"));
    QCOMPARE(en(t, 35, D + 10).texto, QStringLiteral("Comensales: 4"));
    QCOMPARE(en(t, 1, T).texto, QStringLiteral("DESCRIPCION"));
    QCOMPARE(en(t, 1, T).fuente.tamano, 10.0);
    QCOMPARE(en(t, 40, T).texto, QStringLiteral("Cant."));
    QCOMPARE(en(t, 55, T).texto, QStringLiteral("SubT."));
    QCOMPARE(en(t, 1, T + 9).texto, QStringLiteral("Croquetas caseras"));
    // Quantities drop needless decimals and use a point (2 and 2.5), whereas amounts have two
    // decimals and a comma (13,00). The figures start at X 45 and 53, not under the first letter
    // of their headings at 40 and 55.
    QCOMPARE(en(t, 45, T + 9).texto, QStringLiteral("2"));
    QCOMPARE(en(t, 53, T + 9).texto, QStringLiteral("13,00"));
    QCOMPARE(en(t, 45, T + 13).texto, QStringLiteral("2.5"));
    QVERIFY(buscarTexto(t, QStringLiteral("===== ===== ====== ====== ===== ===== =====")));
}

// Covers the customer block of the styled layout, and how long addresses and dish names are broken
// or shortened.
void TestFactura::telefonoConCliente() {
    Entorno e;
    SuperficieGrabadora impresoras({QStringLiteral("Tiques")});
    configurar(false);
    DatosFactura d = telefono();
    // The first two names added have 23 characters each, and the third has 26. The first two
    // differ in printed width: the pizza's wide letters reach the quantity column and the other
    // name's narrow ones do not. That separates the cut by length from the cut by width.
    d.lineas << LineaDetalle{
        .nombre = QStringLiteral("Pizza cuatro quesos XXL"), .cantidad = 1, .subTotal = 12.5};
    d.lineas << LineaDetalle{
        .nombre = QStringLiteral("Té, vino, filete y flan"), .cantidad = 1, .subTotal = 30};
    d.lineas << LineaDetalle{
        .nombre = QStringLiteral("Ensalada de queso de cabra"), .cantidad = 1, .subTotal = 9.2};
    quint8 descuento = 0;
    QVERIFY(ImprimeFactura(d, descuento));
    const TrabajoImpreso& t = impresoras.ultimo();
    QCOMPARE(en(t, 8, D + 5).texto, QStringLiteral("<< DATOS DEL CLIENTE >>"));
    QCOMPARE(en(t, 5, D + 12).texto, QStringLiteral("912345678"));
    // The name at X 24, or right of a telephone that reaches there.
    const TextoImpreso* nombre = buscarTexto(t, QStringLiteral("- María López"));
    QVERIFY(nombre && nombre->y == D + 12 && nombre->x >= 24);
    const TextoImpreso& direccion = en(t, 5, D + 16);
    // The first line takes 28 characters, trailing space included, and the remainder continues at
    // X 0 instead of X 5.
    QCOMPARE(direccion.texto, QStringLiteral("Calle de la Princesa 25, 3º "));
    QCOMPARE(direccion.fuente.tamano, 14.0);
    // Line height depends on the font, so it is asked for instead of written as a number. The bill
    // number must sit two such lines below the start of the address.
    const double linea = altoLineaMm(direccion.fuente);
    QCOMPARE(en(t, 0, D + 16 + linea).texto, QStringLiteral("B, portal 2"));
    QCOMPARE(en(t, 5, D + 16 + 2 * linea).texto, QStringLiteral("Número de Factura: 7"));
    QVERIFY(!buscarQueEmpieza(t, QStringLiteral("Mesa num.")));
    // A customer moves the whole detail table down 15 mm, here from 60 to 75.
    QCOMPARE(en(t, 1, T + 15).texto, QStringLiteral("DESCRIPCION"));
    // 23 characters print whole; 24 or more as 17 and "...".
    QVERIFY(buscarTexto(t, QStringLiteral("Té, vino, filete y flan")));
    // Unless it would reach the quantity: then it ends short of it.
    const TextoImpreso* pizza = buscarQueEmpieza(t, QStringLiteral("Pizza cuatro"));
    QVERIFY(pizza && pizza->texto.endsWith(QStringLiteral("...")));
    // X 45 is where the quantity starts, so the shortened name has to end before it.
    QVERIFY(cajaTexto(*pizza).right() < 45);
    QVERIFY2(solapes(t).isEmpty(), qPrintable(volcado(t)));
    QVERIFY(buscarTexto(t, QStringLiteral("Ensalada de queso...")));
    // The pizza is the third line: 60 + 15 + 9 + 2 lines of 4 mm puts it at 92.
    QCOMPARE(en(t, 53, T + 15 + 9 + 8).texto, QStringLiteral("12,50"));
}

// Reads orders back from a real database. The Demo base supplies the customer with this telephone,
// as only the order and its lines are inserted here.
void TestFactura::leeElPedidoDeLaBase() {
    Entorno e(Entorno::Base::Demo);
    BaseDatos bd(e.rutaBase());
    // This order has no Mesa value and -1 as its table number. It must come back as a telephone
    // order whose table is an empty string, not the text -1.
    const qint64 id = bd.insertar(QStringLiteral("Pedidos"),
                                  {{QStringLiteral("TelefonoCasa"), QStringLiteral("912345678")},
                                   {QStringLiteral("Total"), 15.3},
                                   {QStringLiteral("NumMesa"), -1}});
    // The two amounts add up to the stored total of 15.3. Lines are expected in the order of
    // insertion, so index 1 is the beer.
    for (const auto& [nombre, sub] : {std::pair{"Flan casero", 3.5}, {"Cerveza", 11.8}})
        bd.insertar(QStringLiteral("PedidosDetalle"),
                    {{QStringLiteral("IDPedido"), id},
                     {QStringLiteral("Nombre"), QString::fromUtf8(nombre)},
                     {QStringLiteral("Cantidad"), 1},
                     {QStringLiteral("SubTotal"), sub}});
    const DatosFactura d = leerDatosFactura(bd, static_cast<qint32>(id));
    QCOMPARE(d.numeroFactura, id);
    QVERIFY(d.conCliente);
    QCOMPARE(d.nombreContacto, QStringLiteral("María López"));
    QCOMPARE(d.lineas.size(), 2);
    QCOMPARE(d.lineas[1].subTotal, 11.8);
    QCOMPARE(d.total, 15.3);
    QVERIFY(d.telefonico);
    QCOMPARE(d.numeroMesa, QString());

    // A table order carries its table and diners in its own row.
    const qint64 mesa = bd.insertar(QStringLiteral("Pedidos"),
                                    {{QStringLiteral("TelefonoCasa"), QStringLiteral("111111111")},
                                     {QStringLiteral("Mesa"), -1},
                                     {QStringLiteral("NumMesa"), 7},
                                     {QStringLiteral("Comensales"), 3},
                                     {QStringLiteral("Total"), 20.0}});
    const DatosFactura m = leerDatosFactura(bd, static_cast<qint32>(mesa));
    QVERIFY(!m.telefonico);
    QVERIFY(!m.conCliente);
    QCOMPARE(m.numeroMesa, QStringLiteral("7"));
    QCOMPARE(m.comensales, QStringLiteral("3"));
    QVERIFY(m.lineas.isEmpty());
    // An unknown order number throws, while an existing order without lines is returned with an
    // empty list.
    QVERIFY_THROWS_EXCEPTION(ErrorPlatora, leerDatosFactura(bd, 999999));
    // The telephone 111111111, which the table orders here carry, stands for no customer, as does
    // an empty one.
    QVERIFY(!tieneCliente(QStringLiteral("111111111")));
    QVERIFY(!tieneCliente(QString()));
}

// Each row starts from a total of 20. A 10 % discount gives 18, a 10 % tax added gives 2 more and
// 22, and with neither it stays 20. The notice about included tax is expected exactly when no tax
// is added.
void TestFactura::totales_data() {
    QTest::addColumn<int>("incluido");
    QTest::addColumn<int>("descuento");
    QTest::addColumn<QStringList>("lineas");
    QTest::addColumn<bool>("avisoIncluido");
    QTest::newRow("descuento 10 sobre 20")
        << 0 << 10
        << QStringList{"Total Bruto .......  20,00", "Descuento ....... 10%",
                       "SUBTotal Euros .. 18,00", "TOTAL Euros .......  18,00"}
        << true;
    QTest::newRow("impuesto añadido")
        << 1 << 0
        << QStringList{"Total Bruto .......  20,00", "Impuesto ...........2,00",
                       "TOTAL Euros .......  22,00"}
        << false;
    QTest::newRow("impuesto incluido")
        << 0 << 0 << QStringList{"Total Bruto .......  20,00", "TOTAL Euros .......  20,00"}
        << true;
}

// Walks down the totals block one line height at a time, then checks the closing lines, whose
// place is reckoned from the end of the detail and not from the last total.
void TestFactura::totales() {
    QFETCH(int, incluido);
    QFETCH(int, descuento);
    QFETCH(QStringList, lineas);
    QFETCH(bool, avisoIncluido);
    Entorno e;
    SuperficieGrabadora impresoras({QStringLiteral("Tiques")});
    configurar(false, incluido);
    if (incluido != 1) // the rate is only read when tax is added
        ajustes::guardar(QStringLiteral("Configuracion"), QStringLiteral("TipoImpuesto"),
                         QString());
    quint8 porcentaje = static_cast<quint8>(descuento);
    QVERIFY(ImprimeFactura(mesa(), porcentaje));
    QCOMPARE(porcentaje, quint8(0));
    const TrabajoImpreso& t = impresoras.ultimo();
    // The height just after the detail: 60 + 9 + 2 × 4 = 77, so the dashes come at 80.
    const double ultima = T + 9 + 2 * 4; // two lines
    const TextoImpreso& guiones = en(t, 10, ultima + 3);
    QCOMPARE(guiones.texto, QString(35, u'-'));
    double y = ultima + 3 + altoLineaMm(guiones.fuente);
    for (const QString& linea : lineas) {
        QCOMPARE(en(t, 15, y).texto, linea);
        y += altoLineaMm(guiones.fuente);
    }
    // A discount sets the base for the closing lines at 77 + 15 = 92 instead of 80, which puts the
    // thanks at 132 instead of 120. The extra line for added tax does not move them.
    const double cierre = descuento ? ultima + 15 : ultima + 3;
    // Uses textoEn because in one row nothing may be printed there, and en() would end the run.
    QCOMPARE(bool(textoEn(t, 1, 1, cierre + 20)), avisoIncluido);
    if (avisoIncluido)
        QCOMPARE(en(t, 1, cierre + 20).texto, QStringLiteral("*** Impuesto INCLUIDO"));
    QCOMPARE(en(t, 1, cierre + 40).texto, QStringLiteral("*** GRACIAS POR SU VISITA ***"));
}

// Each copy is a job of its own. The discount is set to 0 only once both are printed: the first
// copy shows 10 % and the second must have the same texts.
void TestFactura::dosCopiasConDescuento() {
    Entorno e;
    SuperficieGrabadora impresoras({QStringLiteral("Tiques")});
    configurar(true, 0, 2);
    quint8 descuento = 10;
    QVERIFY(ImprimeFactura(mesa(), descuento));
    QCOMPARE(impresoras.trabajos().size(), 2);
    QCOMPARE(descuento, quint8(0));
    QStringList primera = prueba::textos(impresoras.trabajos()[0]);
    QStringList segunda = prueba::textos(impresoras.trabajos()[1]);
    QVERIFY(primera.contains(QStringLiteral("Descuento ....... 10%")));
    // The time may tick between the copies; the rest is the same.
    primera.removeIf([](const QString& s) { return s.startsWith(QStringLiteral(" - ")); });
    segunda.removeIf([](const QString& s) { return s.startsWith(QStringLiteral(" - ")); });
    QCOMPARE(primera, segunda);
}

// Checks the page break and that heights start again from the top of the new page. Only positions
// matter here, so the total stays 20 although the lines add up to 50. Texts are searched by
// wording because en() sees only page 1.
void TestFactura::listaLargaPasaDePagina() {
    Entorno e;
    SuperficieGrabadora impresoras({QStringLiteral("Tiques")});
    configurar(false);
    DatosFactura d = mesa();
    d.lineas.clear();
    for (int i = 1; i <= 50; ++i)
        d.lineas << LineaDetalle{
            .nombre = QStringLiteral("Plato %1").arg(i), .cantidad = 1, .subTotal = 1};
    quint8 descuento = 0;
    QVERIFY(ImprimeFactura(d, descuento));
    const TrabajoImpreso& t = impresoras.ultimo();
    QCOMPARE(t.paginas, 2);
    // Lines from T + 9 = 69 every 4 mm: the 46th at 249 is the last that fits.
    const TextoImpreso* ultimaDePagina1 = buscarTexto(t, QStringLiteral("Plato 46"));
    QCOMPARE(ultimaDePagina1->pagina, 1);
    QCOMPARE(ultimaDePagina1->y, 249.0);
    const TextoImpreso* primeraDePagina2 = buscarTexto(t, QStringLiteral("Plato 47"));
    QCOMPARE(primeraDePagina2->pagina, 2);
    // A new page starts at Y 1, without repeating the header or the table headings before the next
    // line.
    QCOMPARE(primeraDePagina2->y, 1.0);
    const TextoImpreso* gracias = buscarTexto(t, QStringLiteral("*** GRACIAS POR SU VISITA ***"));
    QCOMPARE(gracias->pagina, 2);
    QCOMPARE(gracias->y, 1 + 4 * 4 + 3 + 40.0);
}

// Leaves out configurar(), so both layouts must fail by returning false, with nothing sent to the
// printer. The user sees two dialogs, a warning and then one ending in the routine code: 34 for
// the styled layout and 24 for the generic one.
void TestFactura::fallaSinConfiguracion() {
    Entorno e;
    SuperficieGrabadora impresoras({QStringLiteral("Tiques")});
    quint8 descuento = 10;
    QVERIFY(!ImprimeFactura(mesa(), descuento));
    QVERIFY(impresoras.trabajos().isEmpty());
    const auto& vistos = e.dialogos().mostrados();
    QCOMPARE(vistos.size(), 2);
    QCOMPARE(vistos[0].titulo, QStringLiteral("Advertencia"));
    QVERIFY(
        vistos[0].texto.startsWith(QStringLiteral("Error durante la impresión de la Factura\n")));
    QVERIFY(vistos[1].texto.endsWith(QStringLiteral("Código de rutina: 34")));
    // A failed print keeps the discount, so it still applies if the user tries again.
    QCOMPARE(descuento, quint8(10));
    // Empties the list so that the last message below can only come from the generic layout.
    e.dialogos().limpiar();
    QVERIFY(!ImprimeFacturaGenerica(mesa(), descuento));
    QVERIFY(e.dialogos().mensajes().last().endsWith(QStringLiteral("Código de rutina: 24")));
}

// The generic layout takes neither its heights nor its fonts from the settings. E, D, T and the
// Serif sizes are stored, yet the header starts at 0, the data at 21 and the detail lines at 59.
void TestFactura::genericaEnSitiosFijos() {
    Entorno e;
    SuperficieGrabadora impresoras({QStringLiteral("Tiques")});
    configurar(false);
    DatosFactura d = mesa();
    // An ordinary amount and a very large one show how the amount column copes with different
    // widths.
    d.lineas = {{.nombre = QStringLiteral("Pizza"), .cantidad = 1, .subTotal = 12.5},
                {.nombre = QStringLiteral("Vino"), .cantidad = 1, .subTotal = 123456.78}};
    quint8 descuento = 0;
    QVERIFY(ImprimeFacturaGenerica(d, descuento));
    const TrabajoImpreso& t = impresoras.ultimo();
    // The header prints even with ImprimeEncabezado 0, in the printer's font.
    const TextoImpreso& nombre = en(t, 6, 0);
    QCOMPARE(nombre.texto, QStringLiteral("La Tasca"));
    QCOMPARE(nombre.fuente, fuentePredeterminada());
    QVERIFY(buscarTexto(t, QStringLiteral("910000000              B12345678")));
    QVERIFY(en(t, 5, 21).texto.contains(QStringLiteral(" - ")));
    QCOMPARE(en(t, 20, 29).texto, QStringLiteral("Numero de Factura 7"));
    QCOMPARE(en(t, 1, 39).texto, QStringLiteral("Mesa num.: 5"));
    QCOMPARE(en(t, 50, 39).texto, QStringLiteral("Comensales: 4"));
    QCOMPARE(en(t, 50, 49).texto, QStringLiteral("CANTIDAD"));
    QCOMPARE(en(t, 75, 49).texto, QStringLiteral("SubT."));
    QCOMPARE(en(t, 58, 59).texto, QStringLiteral("1"));
    // The shorter amount carries two leading spaces and the larger one prints whole from the same
    // X, without a thousands separator.
    QCOMPARE(en(t, 70, 59).texto, QStringLiteral("  12,50"));
    QCOMPARE(en(t, 70, 63).texto, QStringLiteral("123456,78"));
    // Two lines from 59 end at 67. The dashes go 9 mm below that, at 76, where the styled layout
    // leaves 3 mm.
    QCOMPARE(en(t, 20, 67 + 9).texto, QString(35, u'-'));
    QCOMPARE(en(t, 1, 67 + 9 + 40).texto, QStringLiteral("*** GRACIAS POR SU VISITA ***"));
    QVERIFY(buscarTexto(t, QStringLiteral(". ")));
    for (const TextoImpreso& texto : t.textos)
        QCOMPARE(texto.fuente, fuentePredeterminada());
}

// With a customer and a table at once, both blocks are printed. The table line, headings and
// detail all go 22 mm lower than without a customer: 39 to 61, 49 to 71 and 59 to 81.
void TestFactura::genericaConCliente() {
    Entorno e;
    SuperficieGrabadora impresoras({QStringLiteral("Tiques")});
    configurar(false);
    DatosFactura d = telefono();
    d.telefonico = false; // a table order with a customer assigned
    quint8 descuento = 0;
    QVERIFY(ImprimeFacturaGenerica(d, descuento));
    const TrabajoImpreso& t = impresoras.ultimo();
    QCOMPARE(en(t, 0, 36).texto, QStringLiteral("<< DIRECCION CLIENTE >>"));
    // Under the address's second line, not over it.
    QCOMPARE(en(t, 3, 51 + altoLineaMm(fuentePredeterminada())).texto,
             QStringLiteral("Número de Factura 7"));
    QVERIFY2(solapes(t).isEmpty(), qPrintable(volcado(t)));
    QCOMPARE(en(t, 1, 61).texto, QStringLiteral("Mesa num.: 5"));
    QCOMPARE(en(t, 1, 71).texto, QStringLiteral("DESCRIPCION"));
    QCOMPARE(en(t, 1, 81).texto, QStringLiteral("Croquetas caseras"));
}

// Three cases for each of the two layouts, six rows in all. The breakdown follows from the total:
// 20 / 1.10 gives a base of 18,18 and a tax of 1,82, and 18 / 1.10 gives 16,36 and 1,64. With tax
// added the base is the full 20. ticketLegal() also takes the record's amounts from these texts,
// so their order and their dots matter.
void TestFactura::ticketLegal_data() {
    QTest::addColumn<bool>("generica");
    QTest::addColumn<bool>("conCliente");
    QTest::addColumn<int>("descuento");
    QTest::addColumn<int>("incluido");
    QTest::addColumn<QStringList>("totales");
    QTest::addColumn<QStringList>("desglose");
    const QStringList sinNada{"Total Bruto .......  20,00", "TOTAL Euros .......  20,00"};
    const QStringList desgloseSinNada{"Base imponible .......  18,18", "IVA 10 %",
                                      "Cuota .......  1,82"};
    const QStringList conDescuento{"Total Bruto .......  20,00", "Descuento ....... 10%",
                                   "SUBTotal Euros .. 18,00", "TOTAL Euros .......  18,00"};
    const QStringList desgloseConDescuento{"Base imponible .......  16,36", "IVA 10 %",
                                           "Cuota .......  1,64"};
    const QStringList anadido{"Total Bruto .......  20,00", "Impuesto ...........2,00",
                              "TOTAL Euros .......  22,00"};
    const QStringList desgloseAnadido{"Base imponible .......  20,00", "IVA 10 %",
                                      "Cuota .......  2,00"};
    for (const bool generica : {false, true}) {
        const char* diseno = generica ? "genérica" : "con estilo";
        QTest::addRow("%s, mesa", diseno)
            << generica << false << 0 << 0 << sinNada << desgloseSinNada;
        QTest::addRow("%s, cliente y descuento", diseno)
            << generica << true << 10 << 0 << conDescuento << desgloseConDescuento;
        QTest::addRow("%s, impuesto añadido", diseno)
            << generica << false << 0 << 1 << anadido << desgloseAnadido;
    }
}

// A legal ticket in either layout: the issuer from its record, the tax QR
// code under the header with the rest moved down by its block, the record's
// date, number and amounts, and the tax breakdown under the totals.
void TestFactura::ticketLegal() {
    QFETCH(bool, generica);
    QFETCH(bool, conCliente);
    QFETCH(int, descuento);
    QFETCH(int, incluido);
    QFETCH(QStringList, totales);
    QFETCH(QStringList, desglose);
    Entorno e;
    SuperficieGrabadora impresoras({QStringLiteral("Tiques")});
    configurar(false, incluido);
    // A reprint on another day prints the day the ticket was issued.
    fechas::fijarReloj([] { return QDateTime(QDate(2027, 1, 5), QTime(9, 0)); });
    // Without the telephone mark, the row with a customer keeps its table line too, which makes it
    // the fullest bill for the overlap check.
    DatosFactura d = conCliente ? telefono() : mesa();
    d.telefonico = false;
    const quint8 porcentaje = static_cast<quint8>(descuento);
    // Prints in the row's layout with a fresh copy of the discount, since the call sets it to 0
    // and the second print needs it again. The job is returned by value, so the first one outlives
    // the second print. A failure gives an empty job, which the check on its texts catches.
    const auto imprimir = [&](const DatosFactura& datos) {
        quint8 p = porcentaje;
        const bool hecho = generica ? ImprimeFacturaGenerica(datos, p) : ImprimeFactura(datos, p);
        return hecho ? impresoras.ultimo() : TrabajoImpreso();
    };
    // The same order printed before it has a legal record, as the baseline for measuring how far
    // the code moves things.
    const TrabajoImpreso sinTicket = imprimir(d);
    // Keeps the two texts with a dotted leader, base first and tax second, and drops the rate. The
    // last word of each, with its comma turned into a point, becomes the record's amount: 18,18 is
    // stored as 18.18. The total comes from the last of the totals in the same way.
    const QStringList cantidades = desglose.filter(QStringLiteral(" .......  "));
    d.legal = ticket(cantidades[0].section(u' ', -1).replace(u',', u'.'),
                     cantidades[1].section(u' ', -1).replace(u',', u'.'),
                     totales.last().section(u' ', -1).replace(u',', u'.'), porcentaje);
    const TrabajoImpreso t = imprimir(d);
    // Done before the first check, because a failed QVERIFY leaves the function at once and would
    // carry the fixed clock into later tests.
    fechas::fijarReloj({});
    QVERIFY(!t.textos.isEmpty());
    QVERIFY2(solapes(t).isEmpty(), qPrintable(solapes(t).join(u'\n') + u'\n' + volcado(t)));

    // The header, also with ImprimeEncabezado 0, names the ticket's issuer.
    QVERIFY(buscarTexto(t, QStringLiteral("La Tasca")));
    QVERIFY(buscarTexto(t, QStringLiteral("Hostelería Tasca S.L.")));
    // This is also the ending of the issuer's name just found, so the check relies on buscarTexto
    // comparing whole texts.
    QVERIFY(!buscarTexto(t, QStringLiteral("Tasca S.L.")));
    QVERIFY(!buscarTexto(t, QStringLiteral("B12345678")));
    QVERIFY(generica ? buscarTexto(t, QStringLiteral("910000000              NIF: B87654321"))
                     : buscarTexto(t, QStringLiteral("NIF: B87654321")));

    // The code: 30 to 40 mm square, under its title, at X 5.
    const TextoImpreso* titulo = buscarTexto(t, QStringLiteral("QR tributario:"));
    QVERIFY(titulo);
    QCOMPARE(titulo->x, 5.0);
    const QRectF qr = cajaRellenos(t);
    QVERIFY2(qr.width() >= 30 && qr.width() <= 40, qPrintable(volcado(t)));
    // The sides come from adding up many fills, so they are compared with a small tolerance.
    QVERIFY(qAbs(qr.width() - qr.height()) < 1e-6);
    QCOMPARE(qr.left(), 5.0);
    QVERIFY(qr.top() > titulo->y);
    for (const RellenoImpreso& r : t.rellenos)
        QCOMPARE(r.pagina, 1);

    // Everything from the date line on moves down by the code's block.
    const double bloque = qr.bottom() + 2 - titulo->y;
    const double inicioDatos = generica ? 21 : D;
    const QString fecha = QStringLiteral("28-12-2026");
    // The generic layout prints date and time as one text. The styled one prints two, and there
    // the time is looked for anywhere on the date's line because its X depends on the date's
    // width.
    if (generica) {
        QCOMPARE(en(t, 5, inicioDatos + bloque).texto, fecha + QStringLiteral(" - 13:45:10"));
    } else {
        QCOMPARE(en(t, 5, D + bloque).texto, fecha);
        QVERIFY(enLinea(t, 1, D + bloque, QStringLiteral(" - 13:45:10")));
    }
    for (const QString& texto :
         {QStringLiteral("DESCRIPCION"), QStringLiteral("Croquetas caseras")}) {
        const TextoImpreso* antes = buscarTexto(sinTicket, texto);
        const TextoImpreso* ahora = buscarTexto(t, texto);
        QVERIFY(antes && ahora);
        QVERIFY(TextoImpreso::mismosMm(ahora->y, antes->y + bloque));
        QCOMPARE(ahora->x, antes->x);
    }
    // The layouts differ only in the separator, a colon and space or a plain space. Neither
    // spelling of the ordinary bill number may remain beside it.
    const QString numero = QStringLiteral("Factura simplificada") +
                           (generica ? QStringLiteral(" ") : QStringLiteral(": ")) +
                           QStringLiteral("T12");
    QVERIFY2(buscarTexto(t, numero), qPrintable(volcado(t)));
    QVERIFY(!buscarQueEmpieza(t, QStringLiteral("Numero de Factura")));
    QVERIFY(!buscarQueEmpieza(t, QStringLiteral("Número de Factura")));

    // The totals, one under the other, then the breakdown, then the closing lines.
    const TextoImpreso* anterior = buscarTexto(t, QString(35, u'-'));
    QVERIFY(anterior);
    for (const QString& linea : totales + desglose) {
        const TextoImpreso* texto = buscarTexto(t, linea);
        QVERIFY2(texto, qPrintable(linea + u'\n' + volcado(t)));
        // Each text must be lower than the one before, except the tax amount, which is let off so
        // that it can share a line with the rate.
        QVERIFY(texto->y > anterior->y || linea.startsWith(QStringLiteral("Cuota")));
        anterior = texto;
    }
    const TextoImpreso* gracias = buscarTexto(t, QStringLiteral("*** GRACIAS POR SU VISITA ***"));
    QVERIFY(gracias && gracias->y > anterior->y);
    // The notice belongs only to bills whose prices include the tax; with tax added there is
    // nothing to look for.
    if (incluido == 0) {
        const TextoImpreso* aviso = buscarTexto(t, QStringLiteral("*** Impuesto INCLUIDO"));
        QVERIFY(aviso && aviso->y > anterior->y);
    }
}

// A byte-mode QR symbol holds at most 2953 bytes, so 3000 letters cannot be encoded. The whole
// print must then fail before any job is sent, with the reason in the first dialog, instead of
// giving out a legal ticket without its code.
void TestFactura::ticketSinCodigoPosible() {
    Entorno e;
    SuperficieGrabadora impresoras({QStringLiteral("Tiques")});
    configurar();
    DatosFactura d = mesa();
    d.legal = ticket(QStringLiteral("18.18"), QStringLiteral("1.82"), QStringLiteral("20.00"), 0);
    d.legal->urlQR = QString(3000, u'a'); // more than the largest symbol holds
    quint8 descuento = 0;
    QVERIFY(!ImprimeFactura(d, descuento));
    QVERIFY(impresoras.trabajos().isEmpty());
    QVERIFY2(e.dialogos().mensajes().first().contains(
                 QStringLiteral("No se puede generar el código QR: ")),
             qPrintable(e.dialogos().mensajes().join(u'\n')));
}

// Generates main() and runs the slots. The moc include after it is needed because a class with
// Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestFactura)
#include "test_factura.moc"
