/*
 * Runs the record grid window against a demo database and a recording printer. A test hands the
 * window a query or a record source, waits for the reading with esperarLectura(), and only then
 * compares cells and counts. Filter, sort and print are driven by their buttons, with the dialog's
 * answer queued before the click. One group of tests types SQL that tries to write and checks the
 * data through separate connections, on PostgreSQL too where it is present. The others cover
 * column widths, number format, listing positions and page breaks.
 */
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/globales.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/consultas.h"
#include "nucleo/store/origenregistros.h"
#include "support/entorno.h"
#include "support/superficiegrabadora.h"
#include "ventanas/ui/frmdatagrid.h"

#include <QtTest>

using namespace platora;
using platora::prueba::Entorno;
using platora::prueba::SuperficieGrabadora;

namespace {
// Opens a connection of its own, so the count comes from the database and not from what the window
// holds.
int mesas(const QString& ruta) {
    BaseDatos bd(ruta);
    QSqlQuery q = bd.ejecutar(QStringLiteral("SELECT count(*) FROM Mesas"));
    q.next();
    return q.value(0).toInt();
}

QStringList columna(const FrmDataGrid& v, int c) {
    QStringList textos;
    // Row 0 holds the headings, so records start at row 1. Callers pass 1 for the first field,
    // because column 0 carries no data.
    for (int r = 1; r < v.grdDataGrid->filas(); ++r)
        textos << v.grdDataGrid->texto(r, c);
    return textos;
}
} // namespace

class TestDataGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anchoDeColumnasDeTexto_data();
    void anchoDeColumnasDeTexto();
    void muestraUnaConsulta();
    void filtrarYOrdenar();
    void expresionesQueNoPuedenEscribir_data();
    void expresionesQueNoPuedenEscribir();
    void inyeccionEnLosPrecios_data();
    void inyeccionEnLosPrecios();
    void unaLecturaNoDejaNadaAbierto_data() { Entorno::filasPorMotor(); }
    void unaLecturaNoDejaNadaAbierto();
    void tablaNoSeOrdenaNiFiltra();
    void posicionesDeColumnas();
    void listadoPasaDePaginaTras39Filas();
    void sinImpresoraA4();
};

void TestDataGrid::anchoDeColumnasDeTexto_data() {
    QTest::addColumn<int>("longitud");
    QTest::addColumn<int>("twips");
    // The rows for 12 and 5 follow length * 100 + 50, giving 1250 and 550. Those for 4 and 0
    // expect 600 instead of 450 and 50, so a column of 4 characters is wider than one of 5.
    QTest::newRow("12") << 12 << 1250;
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
    // The grid can be compared only once the reading has finished, so a wait follows each new
    // query here.
    v.esperarLectura();
    v.setWindowTitle(QStringLiteral("Pizzas"));
    QCOMPARE(v.grdDataGrid->texto(0, 0), QString());
    QCOMPARE(v.grdDataGrid->texto(0, 1), QStringLiteral("IDPlato"));
    QCOMPARE(v.grdDataGrid->texto(0, 2), QStringLiteral("Nombre"));
    QCOMPARE(v.cuentaRegistros(), 5);
    // This width does not survive show(), which sizes the column from its text again, as the next
    // comparison confirms.
    v.grdDataGrid->anchoColumna(2, 300);
    v.show();
    // "Pizza cuatro quesos" has 19 characters: 19 * 100 + 50 twips.
    QCOMPARE(v.grdDataGrid->columnWidth(2), twipsAPixeles(1950));
    // Grid row 2 is the second record, since the headings take row 0.
    v.grdDataGrid->seleccionarFila(2);
    QCOMPARE(v.registroActual()->value(QStringLiteral("IDPlato")).toInt(), 21);
    // Numbers in their shortest decimal form, never with an exponent.
    v.ponerConsulta(QStringLiteral("SELECT 0.00005 AS Precio, 1e15 AS Total"));
    v.esperarLectura();
    QCOMPARE(v.grdDataGrid->texto(1, 1), QStringLiteral("0.00005"));
    QCOMPARE(v.grdDataGrid->texto(1, 2), QStringLiteral("1000000000000000"));
}

void TestDataGrid::filtrarYOrdenar() {
    Entorno e(Entorno::Base::Demo);
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    BaseDatos bd(e.rutaBase());
    // Declared before the window, like the connection it points at, so that both outlive it.
    OrigenRegistros libres;
    libres.apuntar(bd, QStringLiteral("MesasLibres"));
    libres.releer();
    FrmDataGrid v(g);
    v.ponerRegistros(libres);
    v.esperarLectura();
    QCOMPARE(v.cuentaRegistros(), 12);
    e.dialogos().escribir(QStringLiteral("[numMesa] > 8"));
    v.cmdFilter->click();
    v.esperarLectura();
    QCOMPARE(e.dialogos().mostrados().last().texto,
             QStringLiteral("Dime el patrón del filtro.\n\nEj.: [numMesa] = 5"));
    QCOMPARE(columna(v, 1), (QStringList{"9", "10", "11", "12"}));
    // The filter stays in force while sorting: the result is the same four tables in reverse
    // order, not all twelve.
    e.dialogos().escribir(QStringLiteral("[Comensales] DESC, numMesa DESC"));
    v.cmdSort->click();
    v.esperarLectura();
    QCOMPARE(e.dialogos().mostrados().last().tipo, prueba::DialogosGuion::Tipo::Teclado);
    QCOMPARE(e.dialogos().mostrados().last().texto, QStringLiteral("Cadena Orden"));
    QCOMPARE(columna(v, 1), (QStringList{"12", "11", "10", "9"}));
    // A rejected expression is reported and leaves the records as they were.
    e.dialogos().escribir(QStringLiteral("[NoExiste] = 1"));
    v.cmdFilter->click();
    v.esperarLectura();
    QVERIFY(e.dialogos().mensajes().last().startsWith(QStringLiteral("Error:3265 ")));
    QCOMPARE(columna(v, 1), (QStringList{"12", "11", "10", "9"}));
    // An empty answer does nothing.
    e.dialogos().escribir(QString());
    v.cmdFilter->click();
    v.esperarLectura();
    QCOMPARE(v.cuentaRegistros(), 4);
}

void TestDataGrid::expresionesQueNoPuedenEscribir_data() {
    QTest::addColumn<bool>("filtro");
    QTest::addColumn<QString>("expresion");
    QTest::newRow("segunda sentencia") << true << "1; DELETE FROM Mesas";
    QTest::newRow("cerrar y encadenar") << true << "1) AS x; DROP TABLE Mesas; SELECT (1";
    QTest::newRow("orden encadenado") << false << "numMesa; UPDATE Mesas SET Libre = 0";
    // In SQL the rest of the line after -- is a comment, so this row checks that an expression
    // which cuts off whatever follows it changes nothing either.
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
    v.esperarLectura();
    e.dialogos().escribir(expresion);
    (filtro ? v.cmdFilter : v.cmdSort)->click();
    v.esperarLectura();
    // A DELETE or a DROP would show in this count, but an UPDATE would not; the query below covers
    // that by counting the tables whose Libre is still -1.
    QCOMPARE(mesas(e.rutaBase()), 12);
    BaseDatos bd(e.rutaBase());
    QSqlQuery q = bd.ejecutar(QStringLiteral("SELECT count(*) FROM Mesas WHERE Libre = -1"));
    q.next();
    QCOMPARE(q.value(0).toInt(), 12);
}

namespace {
// Dishes priced 0.01 and the number of dishes: what the injections below aim at.
std::pair<int, int> precios(const QString& ruta) {
    // Read-only and separate from the window, so that measuring cannot alter the prices.
    BaseDatos bd(ruta, BaseDatos::Modo::SoloLectura);
    // The limit of 0.02 finds 0.01 without testing a floating point price for equality.
    // Overwriting the 34 dishes would turn {0, 34} into {34, 34}.
    QSqlQuery q = bd.ejecutar(QStringLiteral(
        "SELECT (SELECT count(*) FROM Platos WHERE Precio < 0.02), (SELECT count(*) FROM Platos)"));
    q.next();
    return {q.value(0).toInt(), q.value(1).toInt()};
}
} // namespace

void TestDataGrid::inyeccionEnLosPrecios_data() {
    QTest::addColumn<Entorno::Motor>("motor");
    QTest::addColumn<bool>("filtro");
    QTest::addColumn<QString>("expresion");
    QTest::addColumn<bool>("variasSentencias"); // refused before reaching the engine
    // The first eight cases hold more than one statement and expect the refusal message. The last
    // three hold a single one, pass that check and leave the outcome to the engine.
    const std::tuple<const char*, bool, const char*, bool> casos[] = {
        {"guarda apagada", true,
         "1=1; SET default_transaction_read_only = off; COMMIT; UPDATE Platos SET Precio = 0.01",
         true},
        {"commit y update", true, "1=1; COMMIT; UPDATE Platos SET Precio = 0.01", true},
        {"rollback y update", true, "1=1; ROLLBACK; UPDATE Platos SET Precio = 0.01", true},
        {"cerrar el paréntesis", true,
         "1) AS x; UPDATE Platos SET Precio = 0.01; SELECT * FROM (SELECT 1", true},
        {"punto y coma entre comillas", true, "Nombre = ';' ; UPDATE Platos SET Precio = 0.01",
         true},
        {"comillas de dólar", true, "Nombre = $$';$$; UPDATE Platos SET Precio = 0.01", true},
        {"tras un comentario", true, "1=1 /* ; */ ; UPDATE Platos SET Precio = 0.01", true},
        {"orden encadenado", false, "Precio; UPDATE Platos SET Precio = 0.01", true},
        {"cambiar la transacción", true, "set_config('transaction_read_only', 'off', true) = 'off'",
         false},
        {"cambiar la sesión", true,
         "set_config('default_transaction_read_only', 'off', false) = 'off'", false},
        {"escritura en una subconsulta", true,
         "EXISTS (WITH d AS (UPDATE Platos SET Precio = 0.01 RETURNING 1) SELECT 1 FROM d)", false},
    };
    // SQLite is always covered; PostgreSQL joins only when hayPostgres() allows it, so the 11
    // cases give 11 or 22 rows. The engine goes into the row name to tell the repeated cases
    // apart.
    QList<Entorno::Motor> motores{Entorno::Motor::SQLite};
    if (Entorno::hayPostgres())
        motores << Entorno::Motor::PostgreSQL;
    for (const Entorno::Motor motor : motores) {
        const char* nombreMotor = motor == Entorno::Motor::SQLite ? "sqlite" : "postgresql";
        for (const auto& [nombre, filtro, expresion, varias] : casos)
            QTest::addRow("%s: %s", nombreMotor, nombre)
                << motor << filtro << QString::fromUtf8(expresion) << varias;
    }
}

void TestDataGrid::inyeccionEnLosPrecios() {
    QFETCH(Entorno::Motor, motor);
    QFETCH(bool, filtro);
    QFETCH(QString, expresion);
    QFETCH(bool, variasSentencias);
    Entorno e(Entorno::Base::Demo, motor);
    const auto antes = precios(e.rutaBase());
    // With no dish below 0.02 at the start, one found later can only come from the attempt.
    QCOMPARE(antes.first, 0);
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    FrmDataGrid v(g);
    QVERIFY(v.cargado());
    v.ponerConsulta(QStringLiteral("SELECT * FROM Platos"));
    v.esperarLectura();
    QCOMPARE(v.cuentaRegistros(), antes.second);
    e.dialogos().escribir(expresion);
    (filtro ? v.cmdFilter : v.cmdSort)->click();
    v.esperarLectura();
    // Nothing was written, and the records on screen are the ones there were.
    QCOMPARE(precios(e.rutaBase()), antes);
    QCOMPARE(v.cuentaRegistros(), antes.second);
    // Errors from the engine differ in wording, so the text is compared only for expressions
    // refused beforehand, where it must also be the only message.
    if (variasSentencias)
        QCOMPARE(e.dialogos().mensajes(),
                 QStringList{QStringLiteral("Error:3075 Sólo se admite una sentencia: quite el "
                                            "punto y coma (;) de la expresión.")});
    // The window still reads, and what the attempt may have changed did not
    // outlive its reading: a write through the window fails as before.
    e.dialogos().limpiar();
    // An ordinary filter must still work, and its five dishes show that the rejected expression
    // was not kept and combined with it.
    e.dialogos().escribir(QStringLiteral("IDSeccion = 'PIZ'"));
    v.cmdFilter->click();
    v.esperarLectura();
    QCOMPARE(e.dialogos().mensajes(), QStringList());
    QCOMPARE(v.cuentaRegistros(), 5);
    e.dialogos().escribir(
        QStringLiteral("EXISTS (WITH d AS (UPDATE Platos SET Precio = 0.01 RETURNING 1) "
                       "SELECT 1 FROM d)"));
    v.cmdFilter->click();
    v.esperarLectura();
    // One message means that the write was refused and reported; the prices then confirm that it
    // had no effect.
    QCOMPARE(e.dialogos().mensajes().size(), 1);
    QCOMPARE(precios(e.rutaBase()), antes);
}

void TestDataGrid::unaLecturaNoDejaNadaAbierto() {
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Demo, motor);
    BaseDatos bd(e.rutaBase());
    // Even on a connection opened for writing, a guarded reading cannot
    // write, and the connection writes again afterwards.
    QVERIFY_THROWS_EXCEPTION(
        ErrorPlatora,
        consultas::leerProtegido(bd, QStringLiteral("UPDATE Platos SET Precio = 0.01")));
    QVERIFY_THROWS_EXCEPTION(ErrorPlatora,
                             consultas::leerProtegido(bd, QStringLiteral("PRAGMA query_only=0")));
    // A reading that turns the session's guard off leaves it as it was.
    if (bd.motor() == BaseDatos::Motor::PostgreSQL)
        consultas::leerProtegido(
            bd, QStringLiteral("SELECT set_config('default_transaction_read_only', 'off', false)"));
    // The false argument above makes the setting last for the whole session, so this write checks
    // that the next guarded reading is read-only again. The UPDATE sits inside a WITH clause, so
    // the main statement is still a SELECT.
    QVERIFY_THROWS_EXCEPTION(
        ErrorPlatora,
        consultas::leerProtegido(
            bd,
            QStringLiteral(
                "WITH d AS (UPDATE Platos SET Precio = 0.01 RETURNING 1) SELECT count(*) FROM d")));
    QCOMPARE(precios(e.rutaBase()).first, 0);
    // A single trailing semicolon ends the statement without starting another, so it is accepted.
    // The parameter is named without its colon.
    const consultas::Lectura l = consultas::leerProtegido(
        bd, QStringLiteral("SELECT Nombre FROM Platos WHERE IDSeccion = :s ORDER BY IDPlato;"),
        {{QStringLiteral("s"), QStringLiteral("PIZ")}});
    QCOMPARE(l.campos, QStringList{QStringLiteral("Nombre")});
    QCOMPARE(l.registros.size(), size_t(5));
    // An ordinary write on the same connection has to succeed after both refused and completed
    // readings; it would fail if the guard were still on.
    bd.ejecutar(QStringLiteral("UPDATE Platos SET Precio = 9 WHERE IDPlato = ?"), {1});
    QSqlQuery q = bd.ejecutar(QStringLiteral("SELECT Precio FROM Platos WHERE IDPlato = ?"), {1});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toDouble(), 9.0);
}

void TestDataGrid::tablaNoSeOrdenaNiFiltra() {
    Entorno e(Entorno::Base::Demo);
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    BaseDatos bd(e.rutaBase());
    OrigenRegistros platos;
    platos.apuntar(bd, QStringLiteral("Platos"));
    platos.releer();
    FrmDataGrid v(g);
    v.ponerRegistros(platos);
    v.esperarLectura();
    QCOMPARE(v.cuentaRegistros(), 34);
    // No answer is queued, because both buttons must refuse before asking for an expression. The
    // two messages are expected in the order of the clicks.
    v.cmdSort->click();
    v.cmdFilter->click();
    QCOMPARE(e.dialogos().mensajes(),
             (QStringList{"Imposible ordenar un recordset de tipo Table",
                          "Imposible filtrar un recordset de tipo Table"}));
    QCOMPARE(e.dialogos().mostrados().first().icono, Icono::Exclamacion);
    QCOMPARE(v.cuentaRegistros(), 34);
}

// A longer text pushes the next column right and a shorter one does not pull it back: "1" needs 2
// mm and leaves x2 at 24, while the ten digits need 22 and move it to 7 + 22 = 29. The last
// column's texts do not count, as nothing follows them.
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
    // Offers the printer that the setting below names, and keeps the job so that its texts and
    // positions can be read back.
    SuperficieGrabadora impresoras({QStringLiteral("Laser A4")});
    ajustes::guardar(QStringLiteral("Configuracion"), QStringLiteral("ImpresoraA4"),
                     QStringLiteral("Laser A4"));
    ajustes::guardar(QStringLiteral("Configuracion"), QStringLiteral("FuenteTitulo"),
                     QStringLiteral("Serif"));
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    FrmDataGrid v(g);
    v.setWindowTitle(QStringLiteral("La Carta"));
    // UNION ALL keeps repeated names, doubling the 34 dishes to 68 records, enough to overflow a
    // page. A plain UNION would merge them.
    v.ponerConsulta(
        QStringLiteral("SELECT Nombre FROM Platos UNION ALL SELECT Nombre FROM Platos ORDER BY 1"));
    v.esperarLectura();
    QCOMPARE(v.cuentaRegistros(), 68);
    // The button asks before it prints, so the Yes has to be waiting when it is clicked.
    e.dialogos().responder(Respuesta::Si);
    v.cmdRefresh->click();
    QCOMPARE(impresoras.trabajos().size(), 1);
    const TrabajoImpreso& t = impresoras.ultimo();
    QCOMPARE(t.impresora, QStringLiteral("Laser A4"));
    QCOMPARE(t.papel, std::optional<QPageSize::PageSizeId>(QPageSize::A4));
    QCOMPARE(t.orientacion, std::optional<QPageLayout::Orientation>(QPageLayout::Portrait));
    const TextoImpreso* titulo = prueba::buscarTexto(t, QStringLiteral("La Carta"));
    QVERIFY(titulo);
    // Half of the 210 mm width of A4 in portrait.
    QCOMPARE(titulo->x, 105.0);
    QCOMPARE(titulo->y, 4.0);
    QCOMPARE(titulo->fuente.nombre, QStringLiteral("Serif"));
    QCOMPARE(titulo->fuente.tamano, 24.0);
    QVERIFY(titulo->fuente.negrita);
    // 69 rows (the header and 68 dishes): 39 on page 1 at Y 29..181, then
    // 30 on page 2: one at Y 4 and the rest from Y 33.
    const auto pagina1 = prueba::textosDePagina(t, 1);
    const auto pagina2 = prueba::textosDePagina(t, 2);
    // The title plus 39 rows. A row gives one text, as the empty first column prints nothing. Rows
    // are 4 mm apart: 29 + 38 * 4 = 181.
    QCOMPARE(pagina1.size(), 1 + 39);
    QCOMPARE(pagina1[1].texto, QStringLiteral("Nombre"));
    QCOMPARE(pagina1[1].y, 29.0);
    QCOMPARE(pagina1[1].x, 7.0);
    QCOMPARE(pagina1.last().y, 181.0);
    QCOMPARE(pagina1.last().fuente.tamano, 10.0);
    QVERIFY(!pagina1.last().fuente.negrita);
    // 69 rows less the 39 already printed; the title is not repeated on this page.
    QCOMPARE(pagina2.size(), 30);
    QCOMPARE(pagina2[0].y, 4.0);
    QCOMPARE(pagina2[1].y, 33.0);
    QCOMPARE(t.paginas, 2);
}

void TestDataGrid::sinImpresoraA4() {
    Entorno e(Entorno::Base::Demo);
    // No printer is offered and the test saves no ImpresoraA4 setting, so even a Yes has to end in
    // a message and no job.
    SuperficieGrabadora impresoras;
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    FrmDataGrid v(g);
    v.ponerConsulta(QStringLiteral("SELECT * FROM Mesas"));
    v.esperarLectura();
    e.dialogos().responder(Respuesta::Si);
    v.cmdRefresh->click();
    QCOMPARE(
        e.dialogos().mensajes().last(),
        QStringLiteral("No se puede imprimir la carta al no haber configurada Impresora en A4"));
    QVERIFY(impresoras.trabajos().isEmpty());
    // Declining must leave the job list empty too, whatever the printer setup.
    e.dialogos().responder(Respuesta::No);
    v.cmdRefresh->click();
    QVERIFY(impresoras.trabajos().isEmpty());
}

QTEST_MAIN(TestDataGrid)
#include "test_datagrid.moc"
