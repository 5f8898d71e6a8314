/*
 * Prints kitchen slips, bills, legal tickets and cash closes whose fields hold very long values,
 * and fails when the recorded output shows one text over another. Each data row stores a closure
 * that adjusts settings, builds its document and prints it. The test body prepares the
 * environment, the base settings and a recorder before it runs the closure, so the row's settings
 * override the base ones. A last test drives the line helper Renglon directly and checks where it
 * puts each text.
 */
#include "nucleo/cash/informecierre.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/fechas.h"
#include "nucleo/printing/ayudas.h"
#include "nucleo/printing/cocina.h"
#include "nucleo/printing/factura.h"
#include "nucleo/printing/impresoras.h"
#include "nucleo/printing/superficie.h"
#include "support/entorno.h"
#include "support/superficiegrabadora.h"

#include <QtTest>
#include <functional>

using namespace platora;
using platora::prueba::Entorno;
using platora::prueba::solapes;
using platora::prueba::SuperficieGrabadora;
using platora::prueba::volcado;

// Every document filled with the longest values its fields allow must print
// no text over another.

namespace {

// One name serves for the recorder, the printer settings and the close reports, so a document sent
// to it is captured by the recorder.
const QString kImpresora = QStringLiteral("Tiques");

void poner(const char* clave, const QString& valor) {
    ajustes::guardar(QStringLiteral("Configuracion"), QString::fromLatin1(clave), valor);
}

// Must run before the row's closure. A row that sets ComienzoDetalleTiket to 0, for instance,
// would get 60 back if this ran afterwards.
void configurar() {
    for (const char* clave : {"ImpresoraCocina", "ImpresoraFactura"})
        poner(clave, kImpresora);
    poner("ImprimeCocina", QStringLiteral("1"));
    poner("NumCopiasCocina", QStringLiteral("1"));
    poner("NumCopiasFactura", QStringLiteral("1"));
    poner("FuenteTitulo", QStringLiteral("Serif"));
    poner("ImprimeEncabezado", QStringLiteral("1"));
    poner("ComienzoEncabezado", QStringLiteral("2"));
    poner("ComienzoDatosTiket", QStringLiteral("30"));
    poner("ComienzoDetalleTiket", QStringLiteral("60"));
    poner("IncluidoImpuesto", QStringLiteral("1"));
    poner("TipoImpuesto", QStringLiteral("10"));
    poner("NombreDivisa", QStringLiteral("Euros"));
    // The company data at the lengths its window takes.
    for (const auto& [clave, valor] : {std::pair{"NombreComercial", QString(100, u'M')},
                                       {"RazonSocial", QString(50, u'W')},
                                       {"Direccion", QString(255, u'M')},
                                       {"Telefono1", QStringLiteral("999999999")},
                                       {"CIF", QStringLiteral("W99999999")}})
        ajustes::guardar(QStringLiteral("Empresa"), QString::fromLatin1(clave), valor);
    // At this instant day, month, hour, minute and second all have two digits, so a printed date
    // or time is at its widest. The clock stays pinned until cleanup() releases it.
    fechas::fijarReloj([] { return QDateTime(QDate(2026, 12, 28), QTime(23, 59, 59)); });
}

// The base settings leave these three sizes out, so a row that depends on them calls this before
// printing. The sizes are stored as text, like the other settings.
void tamanos(const char* titulo, const char* subtitulo, const char* normal) {
    poner("TamTitulo", QString::fromLatin1(titulo));
    poner("TamSubTitulo", QString::fromLatin1(subtitulo));
    poner("TamNormal", QString::fromLatin1(normal));
}

// A customer as the order screen takes it: 9-digit telephone, 30-letter name.
const QString kTelefono = QStringLiteral("999999999");
// W and M are among the widest letters of a proportional font, so a field full of them needs more
// room than the same number of ordinary letters.
const QString kNombre = QString(30, u'W');
const QString kDireccion = QString(255, u'M');

DestinoCocina cocina() {
    DestinoCocina d;
    // Nine nines is the longest run of nines that fits in a signed 32-bit integer.
    d.idPedido = 999999999;
    d.telefono = kTelefono;
    d.nombre = kNombre;
    d.direccion = kDireccion;
    // The record's widths: 6 for the dish code, 50 for its name, 3 for the quantity.
    d.lineas = QList<LineaCocina>{{QStringLiteral("999999"), QString(50, u'W'), "999"},
                                  {QStringLiteral("4321"), QStringLiteral("Tortilla"), "1"}};
    return d;
}

DatosFactura factura() {
    DatosFactura d;
    d.numeroFactura = 999999999;
    d.telefonoCasa = kTelefono;
    d.conCliente = true;
    d.nombreContacto = kNombre;
    d.direccion = kDireccion;
    d.numeroMesa = QStringLiteral("9999");
    d.comensales = QStringLiteral("9999");
    // 99.999,99 a unit, as many as a quantity box takes.
    const double subtotal = 99999.99 * 99999;
    // The first amount is 99999.99 * 99999 = 9999899000.01, thirteen characters wide. The last
    // line adds a quantity with two decimals, 99.75, and the middle one is of ordinary size, so
    // wide and narrow values share the columns.
    d.lineas = {
        {.nombre = QString(30, u'W'), .cantidad = 99999, .subTotal = subtotal},
        {.nombre = QStringLiteral("Zumo de naranja natural"), .cantidad = 1, .subTotal = 3.5},
        {.nombre = QStringLiteral("Agua"), .cantidad = 99.75, .subTotal = 99999.99}};
    // Comes to 9999999003.50, which still has ten digits before the point, as the widest line
    // does.
    d.total = subtotal + 3.5 + 99999.99;
    return d;
}

// The same bill as a legal ticket, its record's fields at their longest.
DatosFactura ticket() {
    // Starts from the plain bill, so the customer, table and dish lines are just as long here.
    // Filling d.legal at the end is what makes it a legal ticket.
    DatosFactura d = factura();
    TicketLegal l;
    l.nombreEmisor = QString(120, u'W');
    l.nifEmisor = QStringLiteral("W99999999");
    // Nineteen characters. The address below repeats this number with each W written as %57, so
    // its ten letters take thirty characters there.
    l.numSerieFactura = QString(10, u'W') + QStringLiteral("999999999");
    l.fechaExpedicion = QStringLiteral("28-12-2026");
    l.horaExpedicion = QStringLiteral("23:59:59");
    l.impuesto = QStringLiteral("IGIC");
    l.tipoImpositivo = 99.75;
    l.baseImponible = QStringLiteral("9999899000.01");
    l.cuota = QStringLiteral("9999899000.01");
    l.importeTotal = QStringLiteral("9999899000.01");
    l.descuento = 99;
    // A long address, all of it percent-encoded: the largest symbol a ticket takes.
    l.urlQR = QStringLiteral("https://cotejo.example/wlpl/TIKE-CONT/ValidarQR?nif=W99999999&"
                             "numserie=") +
              QStringLiteral("%57").repeated(10) +
              QStringLiteral("999999999&fecha=28-12-2026&importe=9999899000.01");
    d.legal = l;
    return d;
}

// Quantities and amounts are already text here, with a decimal comma, unlike the numeric ones in
// factura().
InformeCierre informeLargo() {
    InformeCierre i;
    const QString importe = QStringLiteral("9999899000,01");
    i.platos = {{QString(50, u'W'), QString(23, u'W'), QStringLiteral("999999"), importe},
                {QString(50, u'W'), QString(30, u'W'), QStringLiteral("99,5"), importe}};
    // The first row holds the column titles, so the data starts at the second.
    i.formasPago = {{QStringLiteral("FormaPago"), QStringLiteral("Importe")},
                    {QString(50, u'W'), importe}};
    // Filled by position: the sixth text is a whole number and the other eight are amounts.
    i.totales = TextosCierre{importe, importe, importe, importe, importe, QStringLiteral("999999"),
                             importe, importe, importe};
    return i;
}

using Imprimir = std::function<bool()>;

} // namespace

// Lets a std::function travel through a QTest column and QFETCH. It has to stand at global scope,
// after the alias and before the first use of the column.
Q_DECLARE_METATYPE(Imprimir)

class TestSolapes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each row, even when a failed check has left the test early, so the
    // pinned clock never reaches the next one.
    void cleanup() { fechas::fijarReloj({}); }
    void nadaSeImprimeEncima_data();
    void nadaSeImprimeEncima();
    void renglon();
};

// The closures are only stored here. Their settings are written and their documents built when the
// test body calls them, once its Entorno exists.
void TestSolapes::nadaSeImprimeEncima_data() {
    QTest::addColumn<Imprimir>("imprimir");
    QTest::newRow("cocina") << Imprimir([] {
        tamanos("16", "12", "10");
        return ImprimeCocina(QString(), cocina());
    });
    QTest::newRow("cocina genérica")
        << Imprimir([] { return ImprimeCocinaGenerica(QString(), cocina()); });
    // ImprimirAnuladoCocina gets neither printer nor mode as an argument, so these rows choose the
    // mode through the ImpresoraGenerica setting.
    QTest::newRow("aviso de anulado a cocina") << Imprimir([] {
        tamanos("16", "12", "10");
        poner("ImpresoraGenerica", QStringLiteral("0"));
        return ImprimirAnuladoCocina(cocina());
    });
    QTest::newRow("aviso de anulado a cocina, título grande") << Imprimir([] {
        tamanos("30", "12", "10");
        poner("ImpresoraGenerica", QStringLiteral("0"));
        return ImprimirAnuladoCocina(cocina());
    });
    QTest::newRow("aviso de anulado a cocina genérica") << Imprimir([] {
        poner("ImpresoraGenerica", QStringLiteral("1"));
        return ImprimirAnuladoCocina(cocina());
    });
    QTest::newRow("factura") << Imprimir([] {
        tamanos("14", "12", "10");
        // The discount needs a variable because the call takes it by reference and can change it:
        // a bill printed with 10 leaves it at 0.
        quint8 descuento = 10;
        return ImprimeFactura(factura(), descuento);
    });
    // By the settings alone the detail would start at 0, above the heading at 2 and the data at
    // 30. The row passes only if the detail is moved clear of them.
    QTest::newRow("factura, columnas puestas arriba") << Imprimir([] {
        tamanos("14", "12", "10");
        poner("ComienzoDetalleTiket", QStringLiteral("0"));
        quint8 descuento = 0;
        return ImprimeFactura(factura(), descuento);
    });
    QTest::newRow("factura genérica") << Imprimir([] {
        quint8 descuento = 10;
        return ImprimeFacturaGenerica(factura(), descuento);
    });
    QTest::newRow("ticket") << Imprimir([] {
        tamanos("14", "12", "10");
        quint8 descuento = 99;
        return ImprimeFactura(ticket(), descuento);
    });
    QTest::newRow("ticket, sin encabezado ni hueco para el código") << Imprimir([] {
        tamanos("14", "12", "10");
        poner("ImprimeEncabezado", QStringLiteral("0"));
        poner("ComienzoDatosTiket", QStringLiteral("0"));
        poner("ComienzoDetalleTiket", QStringLiteral("0"));
        quint8 descuento = 0;
        return ImprimeFactura(ticket(), descuento);
    });
    QTest::newRow("ticket genérico") << Imprimir([] {
        quint8 descuento = 99;
        return ImprimeFacturaGenerica(ticket(), descuento);
    });
    QTest::newRow("cierre") << Imprimir([] {
        tamanos("12", "10", "8");
        return ImprimeCierre(informeLargo(), kImpresora);
    });
    QTest::newRow("cierre genérico")
        << Imprimir([] { return ImprimeCierreGenerico(informeLargo(), kImpresora); });
}

void TestSolapes::nadaSeImprimeEncima() {
    QFETCH(Imprimir, imprimir);
    Entorno e(Entorno::Base::Ninguna);
    configurar();
    // The recorder is not passed to the print functions; it only has to be alive while they run.
    SuperficieGrabadora grabadora({kImpresora});
    QVERIFY(imprimir());
    // With no recorded job the loop below would check nothing and the test would pass.
    QVERIFY(!grabadora.trabajos().isEmpty());
    for (const TrabajoImpreso& t : grabadora.trabajos()) {
        const QStringList encima = solapes(t);
        QVERIFY2(encima.isEmpty(),
                 qPrintable(encima.join(u'\n') + QStringLiteral("\n\n") + volcado(t)));
    }
}

// The line helper itself: a text that fits stays at its column, one that
// reaches the next column is shortened (one "..." only), and a field that is
// never cut goes right of what precedes it.
void TestSolapes::renglon() {
    Entorno e(Entorno::Base::Ninguna);
    SuperficieGrabadora grabadora({kImpresora});
    SeleccionaImpresora(kImpresora);
    SuperficieImpresion hoja(QStringLiteral("Prueba"));
    hoja.ponerFuente(QStringLiteral("Serif"));
    hoja.ponerTamano(10);
    Renglon corto(hoja, 10);
    // The third argument is where the next column starts. "Flan" ends well before 45 and stays
    // whole.
    corto.imprimir(1, QStringLiteral("Flan"), 45);
    corto.imprimir(45, QStringLiteral("1"));
    Renglon largo(hoja, 20);
    // The name already ends in three dots and does not fit between 1 and 20, so shortening it must
    // not leave four dots in a row.
    largo.imprimir(1, QStringLiteral("Ensalada de queso..."), 20);
    largo.imprimir(20, QStringLiteral("99999"));
    // Asked for at 22, but "99999" starts at 20 and is wider than 2, so this text has to move
    // right.
    largo.imprimir(22, QStringLiteral("12,50"));
    hoja.finDocumento();
    const TrabajoImpreso& t = grabadora.ultimo();
    // Each call leaves one text, in call order; the indexes below rely on that.
    QCOMPARE(t.textos.size(), 5);
    QCOMPARE(t.textos[0], (TextoImpreso{1, 1, 10, QStringLiteral("Flan"), hoja.fuente()}));
    QCOMPARE(t.textos[1].x, 45.0);
    const TextoImpreso& nombre = t.textos[2];
    QVERIFY2(nombre.texto.startsWith(QStringLiteral("Ensal")), qPrintable(nombre.texto));
    QVERIFY(nombre.texto.endsWith(QStringLiteral("...")) &&
            !nombre.texto.endsWith(QStringLiteral("....")));
    QVERIFY(cajaTexto(nombre).right() < 20);
    QCOMPARE(t.textos[3].x, 20.0);
    QCOMPARE(t.textos[3].texto, QStringLiteral("99999"));
    QVERIFY(t.textos[4].x > 22);
    QCOMPARE(t.textos[4].texto, QStringLiteral("12,50"));
    QVERIFY2(solapes(t).isEmpty(), qPrintable(volcado(t)));
}

// The .moc include that follows is needed because the Q_OBJECT class lives in a .cpp file; without
// it the class has no meta-object code to link.
QTEST_MAIN(TestSolapes)
#include "test_solapes.moc"
