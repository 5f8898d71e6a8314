/*
 * Checks the printed report of the day's close by printing it into a recorder instead of a
 * printer, then comparing the recorded texts, with their pages, positions and fonts, against lists
 * worked out in the tests. Two routines are covered, one using the configured fonts and one using
 * a single default font, and several cases run both from a table. A printing test builds its
 * Entorno, stores settings and fixes the clock with configurar, creates the recorder, prints, and
 * then examines the last recorded job. Clock and printing system outlive a test body, so init and
 * cleanup deal with them between runs. The last test prints nothing: it compares the report built
 * from a prepared database with the same model day.
 */
#include "diacierre.h"
#include "nucleo/cash/almacencierre.h"
#include "nucleo/cash/informecierre.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/fechas.h"
#include "nucleo/printing/impresoras.h"
#include "nucleo/printing/superficie.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/registrocobros.h"
#include "support/entorno.h"
#include "support/superficiegrabadora.h"

#include <QLocale>
#include <QtTest>

using namespace platora;
using platora::prueba::Entorno;
using platora::prueba::SuperficieGrabadora;
using platora::prueba::volcado;

namespace {

// Saved as a setting by configurar and used again for the expected fonts in conEstilo, so the line
// heights measured there belong to the font the report prints with.
const QString kFuente = QStringLiteral("Serif");
// The printed date and the "23:05:00" line both come from this moment; with the real clock the
// exact text comparisons could not hold.
const QDateTime kAhora(QDate(2026, 12, 15), QTime(23, 5, 0));

// Call it after the Entorno is built, because the settings are stored in that environment. The
// three sizes differ on purpose: 12 shows up in the cash totals, 10 in the heading, sections and
// payment rows, 8 in the dishes, so a routine that picks the wrong size fails the font comparison.
// The 3 is the height in mm where the styled heading starts.
void configurar() {
    ajustes::guardar(claves::FuenteTitulo, kFuente);
    ajustes::guardar(claves::TamTitulo, QStringLiteral("12"));
    ajustes::guardar(claves::TamSubTitulo, QStringLiteral("10"));
    ajustes::guardar(claves::TamNormal, QStringLiteral("8"));
    ajustes::guardar(claves::ComienzoEncabezado, QStringLiteral("3"));
    fechas::fijarReloj([] { return kAhora; });
}

// The date goes through the default QLocale rather than a fixed text, so the expected heading
// follows the machine the test runs on.
QString fecha() {
    return QStringLiteral("VENTAS DEL DIA ") +
           QLocale().toString(kAhora.date(), QLocale::ShortFormat);
}

// The report of the test day (see diacierre.h), as the close shows it.
InformeCierre informeDelDia() {
    // The figures fit together: the dishes add up to 12,50; the payments 7,81 and 5,01, less 30
    // paid out and plus 120 of other takings, give 102,82 in the till; the cash part alone gives
    // 7,81 - 30 + 120 = 97,81.
    InformeCierre i;
    // Section, dish, quantity and amount. The amounts have a decimal point and no padding here,
    // and the report has to turn "5.2" into "5,20".
    i.platos = {{"Bebidas", "Café solo", "4", "5.2"},
                {"Bebidas", "Cerveza", "1", "2.5"},
                {"Entrantes", "Patatas bravas", "1", "4.8"}};
    // The first row holds the column titles and is printed like the others. These texts already
    // have their final form and are expected on paper unchanged.
    i.formasPago = {{"FormaPago", "Importe"}, {"Efectivo", "7,81"}, {"Tarjeta", "5,01"}};
    // The order is tax, sales, till, payments out, other takings, diners, discounts, base, cash
    // and the tax's name. Positions matter: swapping two values still compiles and prints them
    // under the wrong label.
    i.totales = TextosCierre{"0,87", "12,50", "102,82", "-30",   "120",
                             "6",    "0,56",  "12,50",  "97,81", "IGIC"};
    return i;
}

// Swaps the dishes of the model day and keeps its payments and totals, for tests that look at the
// list alone. Each dish gets quantity 1 and amount 2, so the totals no longer match the list.
InformeCierre conPlatos(const QList<std::pair<QString, QString>>& platos) {
    InformeCierre i = informeDelDia();
    i.platos.clear();
    for (const auto& [seccion, plato] : platos)
        i.platos << InformeCierre::Plato{seccion, plato, QStringLiteral("1"), QStringLiteral("2")};
    return i;
}

// Lets one table row choose the routine. The default printer name has to be among those given to
// the recorder in the test.
bool imprimir(bool generico, const InformeCierre& i, const QString& impresora = "Facturas") {
    return generico ? ImprimeCierreGenerico(i, impresora) : ImprimeCierre(i, impresora);
}

// Counts texts equal to the whole string, not texts containing it, so a dish or a longer line that
// includes a section's name is not counted.
int veces(const TrabajoImpreso& t, const QString& texto) {
    return static_cast<int>(prueba::textos(t).count(texto));
}

} // namespace

// Qt Test pairs a slot with its table by name: X_data runs first and X then runs once for each
// row. Renaming one without the other leaves the test without its data.
class TestInformeCierre : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test function and before each row of a table, so it comes ahead of the
    // recorder that the test body creates.
    void init() { ponerSistemaImpresion(nullptr); }
    // Undoes the clock set by configurar. It belongs here and not at the end of the bodies because
    // a failed check returns from the body at once, while cleanup still runs.
    void cleanup() { fechas::fijarReloj({}); }
    void conEstilo();
    void generico();
    void seccionesUnaVezPorTanda_data();
    void seccionesUnaVezPorTanda();
    void nombresDe23Y24_data();
    void nombresDe23Y24();
    void saltoDePagina_data();
    void saltoDePagina();
    void sinVentas();
    void falloDeImpresora_data();
    void falloDeImpresora();
    void impresoraQueNoExiste();
    void informeDeLosDatos();
};

// Pins the whole layout of the styled report. Fixed distances are written as numbers and the rest
// is computed from measured line heights, since those depend on the fonts installed.
void TestInformeCierre::conEstilo() {
    Entorno e(Entorno::Base::Ninguna);
    configurar();
    SuperficieGrabadora grabadora({QStringLiteral("Facturas")});
    QVERIFY(ImprimeCierre(informeDelDia(), QStringLiteral("Facturas")));
    QCOMPARE(grabadora.trabajos().size(), 1);
    const TrabajoImpreso& t = grabadora.ultimo();
    QCOMPARE(t.documento, QStringLiteral("Cierre"));
    QCOMPARE(t.impresora, QStringLiteral("Facturas"));
    // Builds an expected text on page 1. Bold is used for the column titles and italic for the
    // section names; the rest leaves both off.
    const auto texto = [](const QString& s, double x, double y, double tamano, bool negrita = false,
                          bool cursiva = false) {
        return TextoImpreso{1, x, y, s, Fuente{kFuente, tamano, negrita, cursiva}};
    };
    const double l10 = altoLineaMm(Fuente{kFuente, 10});
    const double l12 = altoLineaMm(Fuente{kFuente, 12});
    // Dishes 3 mm apart and a section's name 6 mm over its dishes, unless
    // the font's line takes more.
    const double paso = std::max(3.0, altoLineaMm(Fuente{kFuente, 8}));
    // The list starts from 20 mm with the section's name 2 mm below that, so its first dish comes
    // at 20 + 6 or, with a tall font, right under the name. A 10 point line of 3.5 mm gives 6; one
    // of 5 mm gives 7.
    const double seccion = std::max(6.0, 2 + l10);
    // Two sections and three dishes. With the smallest steps, 6 and 3, the names fall at 22 and
    // 34, the dishes at 26, 29 and 38, and this ends at 41; the totals then start at 46, the
    // payments at 56 and the till at 81.
    const double lista = 20 + 2 * seccion + 3 * paso; // after the last dish
    // Listed in printing order, because QList compares element by element. Amounts gain two
    // decimals ("-30" becomes "-30,00"), while the number of diners stays as it is.
    const QList<TextoImpreso> esperado = {
        texto(fecha(), 1, 3, 10),
        texto(QStringLiteral("A las 23:05:00 horas"), 1, 3 + l10, 10),
        texto(QStringLiteral("Seccion / Plato"), 1, 15, 8, true),
        texto(QStringLiteral("Vendidas"), 35, 15, 8, true),
        texto(QStringLiteral("Total"), 52, 15, 8, true),
        texto(QStringLiteral("Bebidas"), 1, 22, 10, false, true),
        texto(QStringLiteral("Café solo"), 1, 20 + seccion, 8),
        texto(QStringLiteral("4"), 42, 20 + seccion, 8),
        texto(QStringLiteral("5,20"), 52, 20 + seccion, 8),
        texto(QStringLiteral("Cerveza"), 1, 20 + seccion + paso, 8),
        texto(QStringLiteral("1"), 42, 20 + seccion + paso, 8),
        texto(QStringLiteral("2,50"), 52, 20 + seccion + paso, 8),
        texto(QStringLiteral("Entrantes"), 1, 22 + seccion + 2 * paso, 10, false, true),
        texto(QStringLiteral("Patatas bravas"), 1, lista - paso, 8),
        texto(QStringLiteral("1"), 42, lista - paso, 8),
        texto(QStringLiteral("4,80"), 52, lista - paso, 8),
        texto(QStringLiteral("Total IGIC: 0,87"), 0, lista + 5, 10),
        texto(QStringLiteral("Total Ventas: 12,50"), 0, lista + 5 + l10, 10),
        texto(QStringLiteral("FormaPago"), 0, lista + 15, 10),
        texto(QStringLiteral("Importe"), 25, lista + 15, 10),
        texto(QStringLiteral("Efectivo"), 0, lista + 20, 10),
        texto(QStringLiteral("7,81"), 25, lista + 20, 10),
        texto(QStringLiteral("Tarjeta"), 0, lista + 25, 10),
        texto(QStringLiteral("5,01"), 25, lista + 25, 10),
        texto(QStringLiteral("Total Caja: 102,82"), 0, lista + 40, 12),
        texto(QStringLiteral("Total Pagos: -30,00"), 0, lista + 40 + l12, 12),
        texto(QStringLiteral("Total Otros Cobros: 120,00"), 0, lista + 40 + 2 * l12, 12),
        texto(QStringLiteral("Total Descuentos: 0,56"), 0, lista + 40 + 3 * l12, 12),
        texto(QStringLiteral("Base Imponible: 12,50"), 0, lista + 40 + 4 * l12, 12),
        texto(QStringLiteral("Efectivo en Caja: 97,81"), 0, lista + 40 + 5 * l12, 12),
        texto(QStringLiteral("Total Comensales: 6"), 0, lista + 40 + 8 * l12, 12),
    };
    QVERIFY2(t.textos == esperado, qPrintable(volcado(t)));
    QCOMPARE(t.paginas, 1);
}

// The same day through the plain routine: one font throughout, and dishes spaced by its line
// height with no minimum step.
void TestInformeCierre::generico() {
    Entorno e(Entorno::Base::Ninguna);
    configurar();
    SuperficieGrabadora grabadora({QStringLiteral("Facturas")});
    QVERIFY(ImprimeCierreGenerico(informeDelDia(), QStringLiteral("Facturas")));
    const TrabajoImpreso& t = grabadora.ultimo();
    const Fuente f = fuentePredeterminada();
    const double l = altoLineaMm(f);
    const auto texto = [&f](const QString& s, double x, double y) {
        return TextoImpreso{1, x, y, s, f};
    };
    // The first dish is at 27 and each dish takes a line; the second section's name adds 5 mm
    // before it and 5 after. With a 4 mm line the dishes are at 27, 31 and 45, so q is 49, r is 69
    // and c is 95.
    const double q = 27 + 3 * l + 10; // after the last dish
    const double r = q + 20;          // the payment methods
    // The last payment row sits at r + 10, and four empty line heights separate it from the till.
    const double c = r + 10 + 4 * l;  // the cash totals
    // Unlike the styled report, this one ends with a line holding a dot and another holding a
    // blank, five and six lines below the diners. They are part of the expected output.
    const QList<TextoImpreso> esperado = {
        texto(fecha(), 5, 0),
        texto(QStringLiteral("A las 23:05:00 horas"), 5, l),
        texto(QStringLiteral("Seccion / Plato"), 1, 12),
        texto(QStringLiteral("Vendidas"), 60, 12),
        texto(QStringLiteral("Total"), 80, 12),
        texto(QStringLiteral("Bebidas"), 1, 22),
        texto(QStringLiteral("Café solo"), 1, 27),
        texto(QStringLiteral("4"), 65, 27),
        texto(QStringLiteral("5,20"), 80, 27),
        texto(QStringLiteral("Cerveza"), 1, 27 + l),
        texto(QStringLiteral("1"), 65, 27 + l),
        texto(QStringLiteral("2,50"), 80, 27 + l),
        texto(QStringLiteral("Entrantes"), 1, 27 + 2 * l + 5),
        texto(QStringLiteral("Patatas bravas"), 1, 27 + 2 * l + 10),
        texto(QStringLiteral("1"), 65, 27 + 2 * l + 10),
        texto(QStringLiteral("4,80"), 80, 27 + 2 * l + 10),
        texto(QStringLiteral("Total IGIC: 0,87"), 0, q + 10),
        texto(QStringLiteral("Total Ventas: 12,50"), 0, q + 10 + l),
        texto(QStringLiteral("FormaPago"), 0, r),
        texto(QStringLiteral("Importe"), 30, r),
        texto(QStringLiteral("Efectivo"), 0, r + 5),
        texto(QStringLiteral("7,81"), 30, r + 5),
        texto(QStringLiteral("Tarjeta"), 0, r + 10),
        texto(QStringLiteral("5,01"), 30, r + 10),
        texto(QStringLiteral("Total Caja: 102,82"), 0, c),
        texto(QStringLiteral("Total Pagos: -30,00"), 0, c + l),
        texto(QStringLiteral("Total Otros Cobros: 120,00"), 0, c + 2 * l),
        texto(QStringLiteral("Total Descuentos: 0,56"), 0, c + 3 * l),
        texto(QStringLiteral("Base Imponible: 12,50"), 0, c + 4 * l),
        texto(QStringLiteral("Efectivo en Caja: 97,81"), 0, c + 5 * l),
        texto(QStringLiteral("Total Comensales: 6"), 0, c + 8 * l),
        texto(QStringLiteral("."), 0, c + 13 * l),
        texto(QStringLiteral(" "), 0, c + 14 * l),
    };
    QVERIFY2(t.textos == esperado, qPrintable(volcado(t)));
}

// A section prints its name above each run of its dishes.
void TestInformeCierre::seccionesUnaVezPorTanda_data() {
    QTest::addColumn<bool>("generico");
    QTest::newRow("con estilo") << false;
    QTest::newRow("genérico") << true;
}

// The dishes of Pastas are split by one of Pizzas, so its name is due twice. Grouping by section,
// or remembering the names already printed, would give one.
void TestInformeCierre::seccionesUnaVezPorTanda() {
    QFETCH(bool, generico);
    Entorno e(Entorno::Base::Ninguna);
    configurar();
    SuperficieGrabadora grabadora({QStringLiteral("Facturas")});
    QVERIFY(imprimir(generico, conPlatos({{"Pastas", "Lasaña"},
                                          {"Pastas", "Raviolis"},
                                          {"Pizzas", "Margarita"},
                                          {"Pastas", "Macarrones"}})));
    const TrabajoImpreso& t = grabadora.ultimo();
    // These counts come before the order checks because indexOf gives -1 for a missing text, which
    // would pass as being before the first dish.
    QCOMPARE(veces(t, QStringLiteral("Pastas")), 2);
    QCOMPARE(veces(t, QStringLiteral("Pizzas")), 1);
    const QStringList orden = prueba::textos(t);
    QVERIFY(orden.indexOf(QStringLiteral("Pastas")) < orden.indexOf(QStringLiteral("Lasaña")));
    QVERIFY(orden.lastIndexOf(QStringLiteral("Pastas")) >
            orden.indexOf(QStringLiteral("Margarita")));
}

// The limit for a dish's name: 23 characters are printed whole, and 24 are cut to the first 17
// plus three dots, 20 in all.
void TestInformeCierre::nombresDe23Y24_data() {
    QTest::addColumn<bool>("generico");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("impreso");
    const QString de23 = QStringLiteral("Ensalada de queso de ca");
    const QString de24 = QStringLiteral("Ensalada de queso de cab");
    // Two names for each of the two routines make four rows. The mode goes into the row's name,
    // since Qt Test reports a failure by it.
    for (bool g : {false, true}) {
        const char* modo = g ? "genérico" : "con estilo";
        QTest::addRow("%s, 23", modo) << g << de23 << de23;
        QTest::addRow("%s, 24", modo) << g << de24 << QStringLiteral("Ensalada de queso...");
    }
}

void TestInformeCierre::nombresDe23Y24() {
    QFETCH(bool, generico);
    QFETCH(QString, nombre);
    QFETCH(QString, impreso);
    Entorno e(Entorno::Base::Ninguna);
    configurar();
    SuperficieGrabadora grabadora({QStringLiteral("Facturas")});
    // Since veces matches whole texts, a name printed in full does not count for a row that
    // expects the cut one.
    QVERIFY(imprimir(generico, conPlatos({{"Ensaladas", nombre}})));
    QCOMPARE(veces(grabadora.ultimo(), impreso), 1);
}

// Past 199 mm the list goes on at 5 mm of a new page, and so do the totals.
void TestInformeCierre::saltoDePagina_data() {
    QTest::addColumn<bool>("generico");
    QTest::newRow("con estilo") << false;
    QTest::newRow("genérico") << true;
}

// The dishes share one section, so its name takes up height once and the rest of the list advances
// in equal steps.
void TestInformeCierre::saltoDePagina() {
    QFETCH(bool, generico);
    Entorno e(Entorno::Base::Ninguna);
    configurar();
    SuperficieGrabadora grabadora({QStringLiteral("Facturas")});
    // The plain report steps by the printer's line, which depends on the fonts
    // installed; size the list so it always spills onto exactly one more page.
    const double paso = generico ? altoLineaMm(fuentePredeterminada()) : 3.0;
    // With a 3 mm step this gives 60 + 10 = 70 dishes. Starting at 26 mm, 58 of them fit, the last
    // at 197, and 12 go over to the second page, which leaves room there for the totals.
    const int cuantos = int(180 / paso) + 10;
    QList<std::pair<QString, QString>> platos;
    for (int i = 1; i <= cuantos; ++i)
        platos << std::pair{QStringLiteral("Tapas"), QStringLiteral("Tapa %1").arg(i)};
    QVERIFY(imprimir(generico, conPlatos(platos)));
    const TrabajoImpreso& t = grabadora.ultimo();
    QCOMPARE(t.paginas, 2);
    double ultimaY = 0;
    // The dishes are numbered from 1, so 0 can mean that none has been seen on the second page
    // yet.
    int primeraDeLaSegunda = 0;
    for (const TextoImpreso& x : t.textos) {
        // The blank after the word matters: it leaves out the section's own name, "Tapas".
        if (!x.texto.startsWith(QStringLiteral("Tapa ")))
            continue;
        if (x.pagina == 1) {
            QVERIFY2(x.y <= 199, qPrintable(volcado(t)));
            ultimaY = std::max(ultimaY, x.y);
        } else if (primeraDeLaSegunda == 0) {
            // Skips the five characters of "Tapa " to get the dish's number. Just the first dish
            // of the page is held to 5 mm; the later ones lie below it.
            primeraDeLaSegunda = x.texto.mid(5).toInt();
            QVERIFY(TextoImpreso::mismosMm(x.y, 5));
        }
    }
    // The first page has to be filled: one more step from its last dish must go past 199. With 3
    // mm steps, 197 is above 196.
    QVERIFY(ultimaY > 199 - paso);
    // The break has to fall inside the list, not ahead of its first dish.
    QVERIFY(primeraDeLaSegunda > 1);
    const TextoImpreso* caja = prueba::buscarQueEmpieza(t, QStringLiteral("Total Caja: "));
    QVERIFY(caja);
    QCOMPARE(caja->pagina, 2);
}

// With nothing sold the report still has its heading, column titles, the
// payment methods' header row and the totals.
void TestInformeCierre::sinVentas() {
    Entorno e(Entorno::Base::Ninguna);
    configurar();
    SuperficieGrabadora grabadora({QStringLiteral("Facturas")});
    // No dishes at all, and the payments reduced to their row of titles.
    InformeCierre vacio;
    vacio.formasPago = {{"FormaPago", "Importe"}};
    // Seven values for ten fields: base, cash and the tax's name keep their defaults. Without a
    // name the tax line is expected to read "Total Impuesto", and a plain "0" still prints as
    // "0,00".
    vacio.totales = TextosCierre{"0", "0", "100", "0", "100", "0", "0,00"};
    QVERIFY(ImprimeCierre(vacio, QStringLiteral("Facturas")));
    const QStringList t = prueba::textos(grabadora.ultimo());
    for (const char* linea :
         {"Seccion / Plato", "Vendidas", "Total", "FormaPago", "Importe", "Total Impuesto: 0,00",
          "Total Ventas: 0,00", "Total Caja: 100,00", "Total Comensales: 0"})
        QVERIFY2(t.contains(QString::fromUtf8(linea)), linea);
}

// The routine's number tells which one failed, 37 for the styled and 38 for the plain. The last
// row breaks a setting instead of the printer and expects the same outcome.
void TestInformeCierre::falloDeImpresora_data() {
    QTest::addColumn<bool>("generico");
    QTest::addColumn<bool>("sinEstilo");
    QTest::addColumn<QString>("rutina");
    QTest::newRow("impresora rota, con estilo") << false << false << "37";
    QTest::newRow("impresora rota, genérico") << true << false << "38";
    QTest::newRow("tamaño sin configurar") << false << true << "37";
}

void TestInformeCierre::falloDeImpresora() {
    QFETCH(bool, generico);
    QFETCH(bool, sinEstilo);
    QFETCH(QString, rutina);
    Entorno e(Entorno::Base::Ninguna);
    configurar();
    SuperficieGrabadora grabadora({QStringLiteral("Facturas")});
    // Two causes, one contract: the routine returns false, leaves no recorded job, and shows a
    // single message whose last words are the routine's number.
    if (sinEstilo)
        ajustes::guardar(claves::TamSubTitulo, QString());
    else
        grabadora.fallar();
    QVERIFY(!imprimir(generico, informeDelDia()));
    QVERIFY(grabadora.trabajos().isEmpty());
    const QStringList mensajes = e.dialogos().mensajes();
    QCOMPARE(mensajes.size(), 1);
    QVERIFY2(mensajes[0].endsWith(QStringLiteral("Código de rutina: ") + rutina),
             qPrintable(mensajes[0]));
}

void TestInformeCierre::impresoraQueNoExiste() {
    Entorno e(Entorno::Base::Ninguna);
    configurar();
    SuperficieGrabadora grabadora({QStringLiteral("Facturas"), QStringLiteral("Cocina")});
    // The selected printer is the second in the list, so a report that fell back to the first one
    // instead of the current one would fail here.
    SeleccionaImpresora(QStringLiteral("Cocina"));
    QVERIFY(ImprimeCierre(informeDelDia(), QStringLiteral("No instalada")));
    QCOMPARE(grabadora.ultimo().impresora, QStringLiteral("Cocina"));
}

// The report prints what the close read, as its window shows it.
void TestInformeCierre::informeDeLosDatos() {
    // Needs the demo database and the payments log together; prepararDia fills both, and has to
    // run before the close is read.
    Entorno e(Entorno::Base::Demo);
    BaseDatos bd(e.rutaBase());
    const QString log = e.carpeta() + QStringLiteral("/Datos/cobros.dat");
    prueba::prepararDia(bd, log);
    const InformeCierre i = informeCierre(cierre::leer(bd, cierre::impuestoCierre()));
    const InformeCierre esperado = informeDelDia();
    // Checked first because the loop indexes both lists, and a failed QCOMPARE returns before it
    // is reached.
    QCOMPARE(i.platos.size(), esperado.platos.size());
    for (qsizetype n = 0; n < i.platos.size(); ++n) {
        QCOMPARE(i.platos[n].seccion, esperado.platos[n].seccion);
        QCOMPARE(i.platos[n].plato, esperado.platos[n].plato);
        QCOMPARE(i.platos[n].cantidad, esperado.platos[n].cantidad);
        QCOMPARE(i.platos[n].importe, esperado.platos[n].importe);
    }
    QCOMPARE(i.formasPago, esperado.formasPago);
    const TextosCierre& t = i.totales;
    // These totals are written out because tax, base and tax name differ from the model day: 11,98
    // + 0,84 is 12,82, the sum of both payments. The inner parentheses keep the commas of the
    // lists from splitting the macro's arguments.
    QCOMPARE((QStringList{t.impuesto, t.ventas, t.caja, t.pagos, t.otrosCobros, t.comensales,
                          t.descuentos, t.base, t.efectivo, t.nombreImpuesto}),
             (QStringList{"0,84", "12,50", "102,82", "-30", "120", "6", "0,56", "11,98", "97,81",
                          "IVA"}));
}

// The Q_OBJECT class is defined in a .cpp, so the moc output must be included here, after the
// class, or the test does not link.
QTEST_MAIN(TestInformeCierre)
#include "test_informecierre.moc"
