/*
 * Drives the FrmDataGrid window against a demo database and checks what its grid shows, what the
 * filter and sort buttons do to the records and what the refresh button prints. Apart from two
 * tests of pure width and position arithmetic, each test builds an Entorno, points Globales at its
 * database file and only then creates the window, which gets its records from an SQL text or from
 * a record source opened by the test. Answers to dialogs are queued before the click that asks for
 * them, and the messages shown are read back afterwards. Printing goes to a recording surface, so
 * pages can be compared text by text.
 */
#include "app/ajustes.h"
#include "app/globales.h"
#include "queries/frmdatagrid.h"
#include "store/basedatos.h"
#include "store/origenregistros.h"
#include "support/entorno.h"
#include "support/superficiegrabadora.h"

#include <QtTest>

using namespace platora;
using platora::prueba::Entorno;
using platora::prueba::SuperficieGrabadora;

namespace {
// Reads the file through a BaseDatos of its own, so the count tells what is stored and not what a
// window holds. A QSqlQuery starts before its first row, so value() has nothing to give until
// next() has run.
int mesas(const QString& ruta) {
    BaseDatos bd(ruta);
    QSqlQuery q = bd.ejecutar(QStringLiteral("SELECT count(*) FROM Mesas"));
    q.next();
    return q.value(0).toInt();
}

// Row 0 holds the headings, so reading starts at row 1 and a grid without records gives an empty
// list.
QStringList columna(const FrmDataGrid& v, int c) {
    QStringList textos;
    for (int r = 1; r < v.grdDataGrid->filas(); ++r)
        textos << v.grdDataGrid->texto(r, c);
    return textos;
}
} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data only supplies the rows for the
// slot of the same name.
class TestDataGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anchoDeColumnasDeTexto_data();
    void anchoDeColumnasDeTexto();
    void muestraUnaConsulta();
    void filtrarYOrdenar();
    void expresionesQueNoPuedenEscribir_data();
    void expresionesQueNoPuedenEscribir();
    void tablaNoSeOrdenaNiFiltra();
    void posicionesDeColumnas();
    void listadoPasaDePaginaTras39Filas();
    void sinImpresoraA4();
};

void TestDataGrid::anchoDeColumnasDeTexto_data() {
    QTest::addColumn<int>("longitud");
    QTest::addColumn<int>("twips");
    QTest::newRow("12") << 12 << 1250;
    // The formula length * 100 + 50 gives 1250 for 12 and 550 for 5, but 4 would give 450 and must
    // give 600. As 600 is more than the 550 for 5, it is a fixed width for short texts and not a
    // minimum applied to all lengths.
    QTest::newRow("4") << 4 << 600;
    QTest::newRow("5") << 5 << 550;
    QTest::newRow("0") << 0 << 600;
}

void TestDataGrid::anchoDeColumnasDeTexto() {
    QFETCH(int, longitud);
    QFETCH(int, twips);
    QCOMPARE(anchoColumnaTexto(longitud), twips);
}

void TestDataGrid::muestraUnaConsulta() {
    Entorno e(Entorno::Base::Demo);
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    FrmDataGrid v(g);
    QVERIFY(v.cargado());
    v.ponerConsulta(
        QStringLiteral("SELECT IDPlato, Nombre, Precio FROM Platos WHERE IDSeccion = :s"),
        {{QStringLiteral("s"), QStringLiteral("PIZ")}});
    v.setWindowTitle(QStringLiteral("Pizzas"));
    // Column 0 has no heading and comes before the fields, so field n of the query is found in
    // column n + 1.
    QCOMPARE(v.grdDataGrid->texto(0, 0), QString());
    QCOMPARE(v.grdDataGrid->texto(0, 1), QStringLiteral("IDPlato"));
    QCOMPARE(v.grdDataGrid->texto(0, 2), QStringLiteral("Nombre"));
    QCOMPARE(v.cuentaRegistros(), 5);
    // A width set by hand before show() has to be replaced when the window appears; if the columns
    // were not measured again then, the check below would still find 300 twips.
    v.grdDataGrid->anchoColumna(2, 300);
    v.show();
    // "Pizza cuatro quesos" has 19 characters: 19 * 100 + 50 twips.
    QCOMPARE(v.grdDataGrid->columnWidth(2), twipsAPixeles(1950));
    // Grid row 2 is the second record, because the headings take row 0, and the current record has
    // to follow the selection.
    v.grdDataGrid->seleccionarFila(2);
    QCOMPARE(v.registroActual()->value(QStringLiteral("IDPlato")).toInt(), 21);
    // Numbers in their shortest decimal form, never with an exponent.
    v.ponerConsulta(QStringLiteral("SELECT 0.00005 AS Precio, 1e15 AS Total"));
    QCOMPARE(v.grdDataGrid->texto(1, 1), QStringLiteral("0.00005"));
    QCOMPARE(v.grdDataGrid->texto(1, 2), QStringLiteral("1000000000000000"));
}

void TestDataGrid::filtrarYOrdenar() {
    Entorno e(Entorno::Base::Demo);
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    BaseDatos bd(e.rutaBase());
    OrigenRegistros libres;
    libres.apuntar(bd, QStringLiteral("MesasLibres"));
    libres.releer();
    FrmDataGrid v(g);
    v.ponerRegistros(libres);
    // All 12 free tables are there at first; the later counts of 4 are therefore the work of the
    // filter.
    QCOMPARE(v.cuentaRegistros(), 12);
    e.dialogos().escribir(QStringLiteral("[numMesa] > 8"));
    v.cmdFilter->click();
    QCOMPARE(e.dialogos().mostrados().last().texto,
             QStringLiteral("Dime el patrón del filtro.\n\nEj.: [numMesa] = 5"));
    QCOMPARE(columna(v, 1), (QStringList{"9", "10", "11", "12"}));
    // The sort has to work on the filtered records: tables 9 to 12 come back reversed and the
    // other eight stay out. The text also shows that a field may be written with or without
    // brackets.
    e.dialogos().escribir(QStringLiteral("[Comensales] DESC, numMesa DESC"));
    v.cmdSort->click();
    QCOMPARE(e.dialogos().mostrados().last().tipo, prueba::DialogosGuion::Tipo::Teclado);
    QCOMPARE(e.dialogos().mostrados().last().texto, QStringLiteral("Cadena Orden"));
    QCOMPARE(columna(v, 1), (QStringList{"12", "11", "10", "9"}));
    // A rejected expression is reported and leaves the records as they were.
    e.dialogos().escribir(QStringLiteral("[NoExiste] = 1"));
    v.cmdFilter->click();
    QVERIFY(e.dialogos().mensajes().last().startsWith(QStringLiteral("Error:3265 ")));
    QCOMPARE(columna(v, 1), (QStringList{"12", "11", "10", "9"}));
    // An empty answer does nothing.
    e.dialogos().escribir(QString());
    v.cmdFilter->click();
    QCOMPARE(v.cuentaRegistros(), 4);
}

// Each expression carries a second statement or a comment mark that could change Mesas if it
// reached the database as plain SQL. The second row first closes a parenthesis and ends by opening
// another, so that it would still balance inside a bracketed query. The filtro column chooses the
// button that receives the text.
void TestDataGrid::expresionesQueNoPuedenEscribir_data() {
    QTest::addColumn<bool>("filtro");
    QTest::addColumn<QString>("expresion");
    QTest::newRow("segunda sentencia") << true << "1; DELETE FROM Mesas";
    QTest::newRow("cerrar y encadenar") << true << "1) AS x; DROP TABLE Mesas; SELECT (1";
    QTest::newRow("orden encadenado") << false << "numMesa; UPDATE Mesas SET Libre = 0";
    QTest::newRow("comentario") << true << "1 -- ; DELETE FROM Mesas";
}

void TestDataGrid::expresionesQueNoPuedenEscribir() {
    QFETCH(bool, filtro);
    QFETCH(QString, expresion);
    Entorno e(Entorno::Base::Demo);
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    FrmDataGrid v(g);
    v.ponerConsulta(QStringLiteral("SELECT * FROM Mesas"));
    e.dialogos().escribir(expresion);
    (filtro ? v.cmdFilter : v.cmdSort)->click();
    // A DELETE or DROP would show in this count. An UPDATE leaves the number of rows alone, so the
    // query below also counts the rows that still have Libre = -1.
    QCOMPARE(mesas(e.rutaBase()), 12);
    BaseDatos bd(e.rutaBase());
    QSqlQuery q = bd.ejecutar(QStringLiteral("SELECT count(*) FROM Mesas WHERE Libre = -1"));
    q.next();
    QCOMPARE(q.value(0).toInt(), 12);
}

void TestDataGrid::tablaNoSeOrdenaNiFiltra() {
    Entorno e(Entorno::Base::Demo);
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    BaseDatos bd(e.rutaBase());
    OrigenRegistros platos;
    // Pointed at the table Platos, the source counts as type Table and refuses both operations,
    // while MesasLibres in filtrarYOrdenar accepts them. No answer is queued, since the refusal
    // has to be the first dialog shown.
    platos.apuntar(bd, QStringLiteral("Platos"));
    platos.releer();
    FrmDataGrid v(g);
    v.ponerRegistros(platos);
    QCOMPARE(v.cuentaRegistros(), 34);
    v.cmdSort->click();
    v.cmdFilter->click();
    QCOMPARE(e.dialogos().mensajes(),
             (QStringList{"Imposible ordenar un recordset de tipo Table",
                          "Imposible filtrar un recordset de tipo Table"}));
    QCOMPARE(e.dialogos().mostrados().first().icono, Icono::Exclamacion);
    QCOMPARE(v.cuentaRegistros(), 34);
}

// A text too long for its column pushes the next column to the right. Row 1 pushes nothing: one
// character takes round(2.2046) = 2 mm of the 17 mm between the columns.
void TestDataGrid::posicionesDeColumnas() {
    // Widths are the previous column's text length * 1250 / 567 mm.
    const QList<QStringList> textos = {
        {"", "numMesa", "Ubicación"},
        {"", "1", "Salón"},
        {"", "1234567890", "Terraza"},
    };
    // Header: x1 = 5 + 0 + 2 = 7; x2 = 7 + round(7 * 2.2046) + 2 = 7 + 15 + 2 = 24.
    // Row 2: w(col 1) = round(10 * 2.2046) = 22 > 24 - 7, so s = 7 + 22 - 24 - 2 = 3 and x2 = 29.
    QCOMPARE(posicionesListado(textos), (QList<int>{5, 7, 29}));
}

void TestDataGrid::listadoPasaDePaginaTras39Filas() {
    Entorno e(Entorno::Base::Demo);
    SuperficieGrabadora impresoras({QStringLiteral("Laser A4")});
    // Both settings are stored before Globales and the window are built, so they are in place
    // whichever of them reads them.
    ajustes::guardar(QStringLiteral("Configuracion"), QStringLiteral("ImpresoraA4"),
                     QStringLiteral("Laser A4"));
    ajustes::guardar(QStringLiteral("Configuracion"), QStringLiteral("FuenteTitulo"),
                     QStringLiteral("Serif"));
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    FrmDataGrid v(g);
    v.setWindowTitle(QStringLiteral("La Carta"));
    v.ponerConsulta(
        QStringLiteral("SELECT Nombre FROM Platos UNION ALL SELECT Nombre FROM Platos ORDER BY 1"));
    // UNION ALL keeps duplicates, so the 34 dishes come twice, enough to run past the 39 rows of
    // the first page.
    QCOMPARE(v.cuentaRegistros(), 68);
    e.dialogos().responder(Respuesta::Si);
    v.cmdRefresh->click();
    QCOMPARE(impresoras.trabajos().size(), 1);
    const TrabajoImpreso& t = impresoras.ultimo();
    QCOMPARE(t.impresora, QStringLiteral("Laser A4"));
    QCOMPARE(t.papel, std::optional<QPageSize::PageSizeId>(QPageSize::A4));
    QCOMPARE(t.orientacion, std::optional<QPageLayout::Orientation>(QPageLayout::Portrait));
    const TextoImpreso* titulo = prueba::buscarTexto(t, QStringLiteral("La Carta"));
    QVERIFY(titulo);
    // The title's x is half the 210 mm width of an A4 sheet in portrait.
    QCOMPARE(titulo->x, 105.0);
    QCOMPARE(titulo->y, 4.0);
    QCOMPARE(titulo->fuente.nombre, QStringLiteral("Serif"));
    QCOMPARE(titulo->fuente.tamano, 24.0);
    QVERIFY(titulo->fuente.negrita);
    // 69 rows (the header and 68 dishes): 39 on page 1 at Y 29..181, then
    // 30 on page 2: one at Y 4 and the rest from Y 33.
    const auto pagina1 = prueba::textosDePagina(t, 1);
    const auto pagina2 = prueba::textosDePagina(t, 2);
    // The title comes first in the page's texts, so the heading row has index 1. The 39 rows are 4
    // mm apart: 29 + 38 * 4 = 181.
    QCOMPARE(pagina1.size(), 1 + 39);
    QCOMPARE(pagina1[1].texto, QStringLiteral("Nombre"));
    QCOMPARE(pagina1[1].y, 29.0);
    QCOMPARE(pagina1[1].x, 7.0);
    QCOMPARE(pagina1.last().y, 181.0);
    QCOMPARE(pagina1.last().fuente.tamano, 10.0);
    QVERIFY(!pagina1.last().fuente.negrita);
    // Neither the title nor the heading is repeated on page 2, which leaves 69 - 39 = 30 rows.
    QCOMPARE(pagina2.size(), 30);
    QCOMPARE(pagina2[0].y, 4.0);
    QCOMPARE(pagina2[1].y, 33.0);
    QCOMPARE(t.paginas, 2);
}

void TestDataGrid::sinImpresoraA4() {
    Entorno e(Entorno::Base::Demo);
    // With no printer in the surface and none stored by the test, a Yes must end in the message
    // and without a job. A No must print nothing either.
    SuperficieGrabadora impresoras;
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    FrmDataGrid v(g);
    v.ponerConsulta(QStringLiteral("SELECT * FROM Mesas"));
    e.dialogos().responder(Respuesta::Si);
    v.cmdRefresh->click();
    QCOMPARE(
        e.dialogos().mensajes().last(),
        QStringLiteral("No se puede imprimir la carta al no haber configurada Impresora en A4"));
    QVERIFY(impresoras.trabajos().isEmpty());
    e.dialogos().responder(Respuesta::No);
    v.cmdRefresh->click();
    QVERIFY(impresoras.trabajos().isEmpty());
}

// The .moc file has to be included here because the Q_OBJECT class is defined in a .cpp and not in
// a header.
QTEST_MAIN(TestDataGrid)
#include "test_datagrid.moc"
