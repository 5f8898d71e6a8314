/*
 * Drives the recipe window and the warehouse stock window against a throwaway database, and checks
 * what reaches their grids, their message boxes and the tables. A test makes an Entorno, copies
 * its database path into a Globales and builds the window from that. Answers to dialogs are queued
 * before the action that asks for them, since the question comes up inside that call. Results are
 * then read back twice over where it matters: as grid rows joined with "|", and as rows straight
 * from the database. Sales go through stock::ActualizaStock, which turns recipe lines into stock
 * taken away.
 */
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/claves.h"
#include "nucleo/comun/globales.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/stock/almacenstock.h"
#include "nucleo/store/basedatos.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/superficiegrabadora.h"
#include "ventanas/stock/vntrelacionplatosingredientes.h"
#include "ventanas/stock/vntstockalmacen.h"
#include "ventanas/ui/rejilla.h"

#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

using namespace platora;
using platora::prueba::DialogosGuion;
using platora::prueba::Entorno;
using platora::prueba::filasBD;
using platora::prueba::filasRejilla;
using platora::prueba::SuperficieGrabadora;

namespace {

QStringList textos(const QListWidget* lista) {
    QStringList t;
    for (int i = 0; i < lista->count(); ++i)
        t << lista->item(i)->text();
    return t;
}

// The tail that all three recipe questions share. The prompts are compared whole, so a change of
// one letter or line break in the window has to be made here too.
const QString kEjemplos = QStringLiteral("1 Kg\n1 g\n1 Lito\n250 g (Ejemplo: Lata Conserva)");

// Counts the recipe lines of all dishes, not of one, so a line stored against the wrong dish is
// noticed as well. Callers compare the count from before an action with the one after it.
int cuentaRecetas(const QString& ruta) {
    return filasBD(ruta, "SELECT count(*) FROM RelacionPlatosIngredientes").value(0).toInt();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot with a `_data` partner
// once for each row of it. Each test makes its own Entorno, so none relies on what an earlier one
// stored.
class TestStock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listasYReceta();
    // Gives the test one row per database engine; the `motor` column it fills is what the test
    // fetches.
    void ventaDescuentaCadaLineaDeLaReceta_data() { Entorno::filasPorMotor(); }
    void ventaDescuentaCadaLineaDeLaReceta();
    void agregarConTresPreguntas();
    void conElTeclado();
    void respuestasQueNoSeGuardan_data();
    void respuestasQueNoSeGuardan();
    void preguntasEnModoDactil();
    void seccionSinPlatos();
    void nombresConApostrofo();
    void borrarLineaDeReceta();
    void stockDelAlmacen();
    void stockNoContinuar();
    void stockImprimir();
};

void TestStock::listasYReceta() {
    Entorno e(Entorno::Base::Demo);
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    VntRelacionPlatosIngredientes v(g);
    QCOMPARE(v.windowTitle(), QStringLiteral("Relaciones entre Platos e Ingredientes"));
    QCOMPARE(v.cmdCerrar->text(), QStringLiteral("Cerrar Ventana"));
    QCOMPARE(v.dbSecciones->count(), 8);
    // Loading lists the first section's dishes and the first dish's recipe.
    QCOMPARE(textos(v.dbPlatos).first(), QStringLiteral("Croquetas caseras"));
    // filas() counts the heading row as well, so 1 means that the first dish has no recipe lines.
    // filasRejilla() leaves the heading out, which is why the two counts differ by one throughout.
    QCOMPARE(v.DBGrid1->filas(), 1);
    QCOMPARE(textos(v.dbCategorias).first(), QStringLiteral("Carnes"));
    QCOMPARE(textos(v.dbIngredientes), (QStringList{"Carne picada (kg)", "Entrecot (kg)"}));

    // Choosing a section also chooses its first dish: the grid shows the recipe of dish 20 with no
    // call to elegirPlato.
    v.elegirSeccion(QStringLiteral("Pizzas"));
    QCOMPARE(v.dbPlatos->count(), 5);
    // The columns are ingredient, purchase unit, sale unit, quantity and dish number. The last one
    // shows whose recipe is on screen.
    QCOMPARE(filasRejilla(v.DBGrid1),
             (QStringList{"Harina (kg)|1|1|0.25|20", "Mozzarella (kg)|1|1|0.15|20",
                          "Tomate triturado (kg)|1|1|0.1|20"}));
    v.elegirPlato(QStringLiteral("Pizza cuatro quesos"));
    QCOMPARE(v.DBGrid1->filas(), 3);
    // A name that is not listed changes nothing.
    v.elegirSeccion(QStringLiteral("No existe"));
    QCOMPARE(v.dbPlatos->count(), 5);
    QCOMPARE(v.DBGrid1->filas(), 3);
    // A category changes the list of ingredients alone; the dish chosen above stays chosen.
    v.elegirCategoria(QStringLiteral("Verduras"));
    QCOMPARE(textos(v.dbIngredientes), (QStringList{"Tomate triturado (kg)", "Patatas (kg)"}));
}

void TestStock::agregarConTresPreguntas() {
    Entorno e(Entorno::Base::Demo);
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    VntRelacionPlatosIngredientes v(g);
    v.show();
    v.elegirSeccion(QStringLiteral("Pizzas"));
    v.elegirPlato(QStringLiteral("Pizza cuatro quesos"));
    v.elegirCategoria(QStringLiteral("Verduras"));
    // Bought by the kilo, 100 g to a dish.
    e.dialogos().escribir(QStringLiteral("1"));
    e.dialogos().escribir(QStringLiteral("1000"));
    e.dialogos().escribir(QStringLiteral("100"));
    // The second name under Verduras, as listasYReceta shows. The click needs the item's place on
    // screen, so the window is shown first.
    QListWidgetItem* patatas = v.dbIngredientes->item(1);
    const QPoint punto = v.dbIngredientes->visualItemRect(patatas).center();
    // visualItemRect gives viewport coordinates, so the mouse events go to the viewport and not to
    // the list itself. The single click before the double click must ask nothing.
    QTest::mouseClick(v.dbIngredientes->viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseDClick(v.dbIngredientes->viewport(), Qt::LeftButton, {}, punto);
    // Checked before the dialogs are counted, so that a script that went wrong fails with its own
    // text and not with a bare difference in size.
    QVERIFY2(e.dialogos().fallos().isEmpty(), qPrintable(e.dialogos().fallos().join('|')));
    const auto& m = e.dialogos().mostrados();
    // Three dialogs for a click and a double click together: the questions come once, and only
    // from the double click.
    QCOMPARE(m.size(), 3);
    QCOMPARE(m[0].texto,
             QStringLiteral("Cuál es la unidad de compra del ingrediente\n\n") + kEjemplos);
    QCOMPARE(m[1].texto, QStringLiteral("Cuál es la unidad de venta\n\n") + kEjemplos +
                             QStringLiteral("\n\nSi es la misma que el ingrediente ponga un 1.\n\n"
                                            "Si compra 1 Kg (1000 g) y vende 100 gramos ponga "
                                            "1000 g (1 Kg)"));
    QCOMPARE(m[2].texto,
             QStringLiteral("Cuál es la cantidad utilizada en el plato.\n\n") + kEjemplos);
    for (const auto& p : m) {
        QCOMPARE(p.tipo, DialogosGuion::Tipo::Entrada);
        QCOMPARE(p.titulo, QStringLiteral("Platora"));
        QCOMPARE(p.inicial, QStringLiteral("1"));
    }
    // The newest row has the highest rowid, so this reads the line just added. The answers land in
    // the order asked: 1 to RelacionIngrediente, 1000 to RelacionPlato, 100 to Cantidad, under
    // dish 21 and ingredient 6.
    QCOMPARE(filasBD(e.rutaBase(), "SELECT IDPlato, IDIngrediente, RelacionIngrediente, "
                                   "RelacionPlato, Cantidad FROM RelacionPlatosIngredientes "
                                   "ORDER BY rowid DESC LIMIT 1"),
             QStringList{"21|6|1|1000|100"});
    QCOMPARE(filasRejilla(v.DBGrid1).last(), QStringLiteral("Patatas (kg)|1|1000|100|21"));
    // The same ingredient twice gives two lines.
    for (const char* r : {"1", "1", "0.2"})
        e.dialogos().escribir(QString::fromLatin1(r));
    v.agregarIngrediente(QStringLiteral("Patatas (kg)"));
    // The heading and four lines: the two the dish came with and the two added here.
    QCOMPARE(v.DBGrid1->filas(), 5);
}

void TestStock::conElTeclado() {
    // Enter on a name does what a click does; on an ingredient, a double click.
    Entorno e(Entorno::Base::Demo);
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    VntRelacionPlatosIngredientes v(g);
    v.show();
    // Puts the focus and the current item on the name before the key is sent, because Return acts
    // on the current item. The check that the name was found comes first, as first() on an empty
    // list is not allowed.
    const auto elegir = [](QListWidget* lista, const QString& nombre) {
        const auto items = lista->findItems(nombre, Qt::MatchExactly);
        QVERIFY(!items.isEmpty());
        lista->setFocus();
        lista->setCurrentItem(items.first());
        QTest::keyClick(lista, Qt::Key_Return);
    };
    elegir(v.dbSecciones, QStringLiteral("Pizzas"));
    QCOMPARE(v.dbPlatos->count(), 5);
    elegir(v.dbPlatos, QStringLiteral("Pizza cuatro quesos"));
    elegir(v.dbCategorias, QStringLiteral("Verduras"));
    QCOMPARE(textos(v.dbIngredientes), (QStringList{"Tomate triturado (kg)", "Patatas (kg)"}));
    // Bought by the kilo (1), sold by the gram (1000 to the kilo), 100 g a dish.
    for (const char* r : {"1", "1000", "100"})
        e.dialogos().escribir(QString::fromLatin1(r));
    elegir(v.dbIngredientes, QStringLiteral("Patatas (kg)"));
    QVERIFY2(e.dialogos().fallos().isEmpty(), qPrintable(e.dialogos().fallos().join('|')));
    QCOMPARE(filasRejilla(v.DBGrid1).last(), QStringLiteral("Patatas (kg)|1|1000|100|21"));
    // Four Returns were sent, and none of them may have closed the window.
    QVERIFY(v.isVisible());

    // Two of them sold take 0.2 kg out of the 40 in stock, as the stock check shows.
    {
        // The block ends this connection before the stock window is built on the same database.
        BaseDatos bd(e.rutaBase());
        // Two portions of 100, at 1000 to the purchase unit, come to 2 x 100 / 1000 = 0.2, so 40
        // becomes 39.8.
        stock::ActualizaStock(bd, 2, 21);
    }
    // The stock window asks whether to go on while it is being built, so the answer must be
    // waiting before the next line.
    e.dialogos().responder(Respuesta::Si);
    VntStockAlmacen almacen(g);
    QVERIFY(filasRejilla(almacen.grdStockBien).contains(QStringLiteral("6|Patatas (kg)|39.8|10")));
}

// Each row holds the answers in the order they are used up and the one message expected; an empty
// message means that no message box may appear.
void TestStock::respuestasQueNoSeGuardan_data() {
    QTest::addColumn<QStringList>("respuestas"); // "<cancelar>" cancels
    QTest::addColumn<QString>("mensaje");
    // Letters are asked again; given up then, nothing is stored.
    QTest::newRow("no es un número")
        << QStringList{"1", "mucho", "<cancelar>"} << "Debe de introducir números.";
    // Cancelling the last question drops the two answers already given, and without a word.
    QTest::newRow("cancelada") << QStringList{"1", "1", "<cancelar>"} << "";
    // All three answers are numbers, so the questions run to the end; the zero is refused only
    // afterwards, when the line would be stored.
    QTest::newRow("unidad cero")
        << QStringList{"0", "1", "1"}
        << "Las unidades de compra y de venta deben ser mayores que cero, y la cantidad no puede "
           "ser negativa. No se ha añadido la línea de receta.";
}

void TestStock::respuestasQueNoSeGuardan() {
    QFETCH(QStringList, respuestas);
    QFETCH(QString, mensaje);
    Entorno e(Entorno::Base::Demo);
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    VntRelacionPlatosIngredientes v(g);
    v.elegirSeccion(QStringLiteral("Pizzas"));
    v.elegirCategoria(QStringLiteral("Verduras"));
    for (const QString& r : respuestas) {
        if (r == QStringLiteral("<cancelar>"))
            e.dialogos().cancelar();
        else
            e.dialogos().escribir(r);
    }
    // Counted after the answers are queued but before the ingredient is added, so the comparison
    // covers just that one call. No dish is picked by hand: the first one of Pizzas is already
    // chosen, so a missing dish is not what stops the line.
    const int antes = cuentaRecetas(e.rutaBase());
    v.agregarIngrediente(QStringLiteral("Patatas (kg)"));
    QCOMPARE(cuentaRecetas(e.rutaBase()), antes);
    // Also fails on a message too many, not just on a wrong one: the whole list has to match.
    QCOMPARE(e.dialogos().mensajes(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
    QVERIFY(e.dialogos().fallos().isEmpty());
}

void TestStock::preguntasEnModoDactil() {
    Entorno e(Entorno::Base::Demo);
    // With this setting on, a question is no longer one input box but two dialogs: a message that
    // carries the text, then a numeric keypad.
    ajustes::guardarBooleano(claves::Dactil, true);
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    VntRelacionPlatosIngredientes v(g);
    v.elegirSeccion(QStringLiteral("Pizzas"));
    v.elegirCategoria(QStringLiteral("Verduras"));
    for (const char* r : {"24", "1", "1"})
        e.dialogos().escribir(QString::fromLatin1(r));
    v.agregarIngrediente(QStringLiteral("Patatas (kg)"));
    const auto& m = e.dialogos().mostrados();
    // Three questions at two dialogs each. Even places hold the messages and odd places the
    // keypads, which is what 2 * i and 2 * i + 1 pick out below.
    QCOMPARE(m.size(), 6);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(m[2 * i].tipo, DialogosGuion::Tipo::Mensaje);
        QCOMPARE(m[2 * i].icono, Icono::Informacion);
        QCOMPARE(m[2 * i + 1].tipo, DialogosGuion::Tipo::Teclado);
        QCOMPARE(m[2 * i + 1].texto, QStringLiteral("Cantidad"));
        QCOMPARE(m[2 * i + 1].teclado, Teclado::Numerico);
    }
    QVERIFY(m[0].texto.startsWith(QStringLiteral("Cuál es la unidad de compra")));
    // The keypad starts from the value it gave last.
    QCOMPARE(m[1].inicial, QStringLiteral("0"));
    // The 24 typed for the purchase unit is offered again as the start of the second question.
    QCOMPARE(m[3].inicial, QStringLiteral("24"));
    // Dish 20 is the first of Pizzas, chosen along with the section. The 24 is stored as the
    // purchase relation.
    QCOMPARE(filasBD(e.rutaBase(), "SELECT IDPlato, IDIngrediente, RelacionIngrediente FROM "
                                   "RelacionPlatosIngredientes ORDER BY rowid DESC LIMIT 1"),
             QStringList{"20|6|24"});
}

void TestStock::seccionSinPlatos() {
    Entorno e(Entorno::Base::Demo);
    {
        BaseDatos bd(e.rutaBase());
        bd.ejecutar("INSERT INTO Secciones (IDSeccion, Nombre) VALUES ('VAC', 'Vacía')");
    }
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    VntRelacionPlatosIngredientes v(g);
    // Fills the grid first, so that the empty section has something to clear: a heading and three
    // lines go down to the heading alone.
    v.elegirSeccion(QStringLiteral("Pizzas"));
    QCOMPARE(v.DBGrid1->filas(), 4);
    v.elegirSeccion(QStringLiteral("Vacía"));
    QCOMPARE(v.dbPlatos->count(), 0);
    QCOMPARE(v.DBGrid1->filas(), 1);
    const int antes = cuentaRecetas(e.rutaBase());
    // The ingredient is in the list, as Carnes is the category shown on loading, so the missing
    // dish is the one reason to refuse. Without that check the line could go to the pizza shown
    // before.
    v.agregarIngrediente(QStringLiteral("Carne picada (kg)"));
    QCOMPARE(e.dialogos().mensajes(),
             QStringList{QStringLiteral("Elija primero el plato al que añadir el ingrediente.")});
    QCOMPARE(cuentaRecetas(e.rutaBase()), antes);
}

// Names and even the section's key contain an apostrophe, which would end the text early in SQL
// pasted together from them. The doubled quotes below are how SQL writes a single one, so 'M''R'
// is stored as M'R.
void TestStock::nombresConApostrofo() {
    Entorno e(Entorno::Base::Demo);
    {
        BaseDatos bd(e.rutaBase());
        bd.ejecutar("INSERT INTO Secciones (IDSeccion, Nombre) VALUES ('M''R', 'D''Mar')");
        bd.ejecutar("INSERT INTO Platos (IDPlato, IDSeccion, Nombre, Precio) "
                    "VALUES (90, 'M''R', 'Pa''amb tomàquet', 4)");
        bd.ejecutar("INSERT INTO Platos (IDPlato, IDSeccion, Nombre, Precio) "
                    "VALUES (91, 'M''R', 'Sepia', 9)");
        bd.ejecutar("INSERT INTO RelacionPlatosIngredientes (IDPlato, IDIngrediente, "
                    "RelacionIngrediente, RelacionPlato, Cantidad) VALUES (90, 3, 1, 1, 0.05)");
    }
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    VntRelacionPlatosIngredientes v(g);
    v.elegirSeccion(QStringLiteral("D'Mar"));
    QCOMPARE(textos(v.dbPlatos), (QStringList{"Pa'amb tomàquet", "Sepia"}));
    // One recipe line under the heading, for the first dish. Sepia has none, so going there and
    // back shows that the recipe is looked up again by name each time.
    QCOMPARE(v.DBGrid1->filas(), 2);
    v.elegirPlato(QStringLiteral("Sepia"));
    QCOMPARE(v.DBGrid1->filas(), 1);
    v.elegirPlato(QStringLiteral("Pa'amb tomàquet"));
    QCOMPARE(filasRejilla(v.DBGrid1), QStringList{"Tomate triturado (kg)|1|1|0.05|90"});
}

void TestStock::borrarLineaDeReceta() {
    Entorno e(Entorno::Base::Demo);
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    VntRelacionPlatosIngredientes v(g);
    v.show();
    v.elegirSeccion(QStringLiteral("Pizzas"));
    // Row 0 is the heading, so row 2 is the second recipe line, Mozzarella, as the question below
    // confirms.
    v.DBGrid1->seleccionarFila(2);
    e.dialogos().responder(Respuesta::Si);
    QTest::keyClick(v.DBGrid1, Qt::Key_Delete);
    QCOMPARE(e.dialogos().mensajes(),
             QStringList{QStringLiteral("¿Borrar de la receta la línea de «Mozzarella (kg)»?")});
    QCOMPARE(filasRejilla(v.DBGrid1),
             (QStringList{"Harina (kg)|1|1|0.25|20", "Tomate triturado (kg)|1|1|0.1|20"}));
    // The line must be gone from the table too, not just from the grid: dish 20 had three and
    // keeps two.
    QCOMPARE(filasBD(e.rutaBase(), "SELECT count(*) FROM RelacionPlatosIngredientes WHERE "
                                   "IDPlato = 20"),
             QStringList{"2"});
}

// Three ingredients cover the cases of the minimum: Harina has 20 over 5, Leche 1 under 3, and Ajo
// 2.5 with a minimum of 0. Only Leche belongs in the second grid, while the first lists all three,
// Leche included.
void TestStock::stockDelAlmacen() {
    Entorno e(Entorno::Base::Vacia);
    {
        BaseDatos bd(e.rutaBase());
        bd.ejecutar("INSERT INTO Categoria (IDCategoria, Nombre) VALUES ('SEC', 'Secos'), "
                    "('LAC', 'Lácteos'), ('VER', 'Verduras')");
        bd.ejecutar("INSERT INTO Ingredientes (IDIngrediente, IDCategoria, Nombre, Precio, "
                    "StockMin, StockActual) VALUES (1, 'SEC', 'Harina', 1, 5, 20), "
                    "(2, 'LAC', 'Leche', 1, 3, 1), (3, 'VER', 'Ajo', 1, 0, 2.5)");
    }
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    e.dialogos().responder(Respuesta::Si);
    VntStockAlmacen v(g);
    QCOMPARE(v.windowTitle(), QStringLiteral("Stock en el Almacen de ingredientes"));
    // The warning is the first dialog shown, and it comes from the constructor, before anything
    // has called show().
    const auto& aviso = e.dialogos().mostrados().first();
    QCOMPARE(aviso.texto, QStringLiteral("Atención esta opereción se puede demorar mucho tiempo."
                                         "\n\n¿Desea continuar?"));
    QCOMPARE(aviso.icono, Icono::Critico);
    QCOMPARE(aviso.botones, Botones::SiNo);
    QCOMPARE(aviso.titulo, QStringLiteral("Platora"));
    // In the query's order; columns 2 and 3 are the current and minimum stock.
    QCOMPARE(filasRejilla(v.grdStockBien),
             (QStringList{"2|Leche|1|3", "1|Harina|20|5", "3|Ajo|2.5|0"}));
    QCOMPARE(filasRejilla(v.grdBajoMinimo), QStringList{"2|Leche|1|3"});
    QVERIFY(v.cmdImprimir->isDefault());
    QCOMPARE(v.cmdCerrar->text(), QStringLiteral("Cerrar"));

    // No ingredients: the grids stay empty and nothing is said.
    Entorno vacio(Entorno::Base::Vacia);
    Globales g2;
    g2.RutaBaseDatos = vacio.rutaBase();
    vacio.dialogos().responder(Respuesta::Si);
    VntStockAlmacen sinNada(g2);
    QCOMPARE(sinNada.grdStockBien->filas(), 1);
    // The one message is the warning itself; an empty warehouse adds no other.
    QCOMPARE(vacio.dialogos().mensajes().size(), 1);
}

// Answering No leaves both grids with just their headings, but the window still opens and Escape
// closes it.
void TestStock::stockNoContinuar() {
    Entorno e(Entorno::Base::Demo);
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    e.dialogos().responder(Respuesta::No);
    VntStockAlmacen v(g);
    v.show();
    QCOMPARE(v.grdStockBien->filas(), 1);
    QCOMPARE(v.grdBajoMinimo->filas(), 1);
    QVERIFY(v.isVisible());
    QTest::keyClick(&v, Qt::Key_Escape);
    QVERIFY(!v.isVisible());
}

void TestStock::stockImprimir() {
    Entorno e(Entorno::Base::Demo);
    // Takes the place of the printers and offers a single one. The setting saved next names that
    // same printer, which is how the listing finds its way to it.
    SuperficieGrabadora impresoras({QStringLiteral("Laser A4")});
    ajustes::guardar(claves::ImpresoraA4, QStringLiteral("Laser A4"));
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    e.dialogos().responder(Respuesta::Si);
    VntStockAlmacen v(g);
    // A second Yes, for the print button; the first was used up when the window was built.
    e.dialogos().responder(Respuesta::Si);
    v.cmdImprimir->click();
    QCOMPARE(impresoras.trabajos().size(), 1);
    QVERIFY(prueba::buscarTexto(impresoras.ultimo(),
                                QStringLiteral("Stock en el Almacen de ingredientes")));
    QVERIFY(prueba::buscarTexto(impresoras.ultimo(), QStringLiteral("Mozzarella (kg)")));
}

// Sells 3 and then 1 of the same dish, so the second sale has to start from the stock the first
// one left.
void TestStock::ventaDescuentaCadaLineaDeLaReceta() {
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Demo, motor);
    BaseDatos bd(e.rutaBase());
    // Potatoes twice in one recipe, eggs in dozens, and an ingredient no
    // longer on file.
    const double lineas[][4] = {{6, 1, 1, 0.1}, {9, 1, 12, 1}, {77, 1, 1, 5}, {6, 1, 1, 0.25}};
    // The columns of `lineas` are ingredient, purchase unit, sale unit and quantity. Ingredient 77
    // stands before the second potato line on purpose of order: the lines after an unknown
    // ingredient must still be taken off.
    for (const auto& l : lineas)
        bd.insertar(QStringLiteral("RelacionPlatosIngredientes"),
                    {{QStringLiteral("IDPlato"), 99},
                     {QStringLiteral("IDIngrediente"), static_cast<int>(l[0])},
                     {QStringLiteral("RelacionIngrediente"), l[1]},
                     {QStringLiteral("RelacionPlato"), l[2]},
                     {QStringLiteral("Cantidad"), l[3]}});
    // For eggs one portion is 1 / 12 of a dozen, so four portions take 0.333333 and 8 becomes
    // 7.666667. For potatoes both lines count: 4 x 0.35 = 1.4, and 40 becomes 38.6.
    stock::ActualizaStock(bd, 3, 99);
    stock::ActualizaStock(bd, 1, 99);
    QSqlQuery q = bd.ejecutar(QStringLiteral(
        "SELECT IDIngrediente, StockActual FROM Ingredientes WHERE IDIngrediente IN (6, 9) "
        "ORDER BY IDIngrediente"));
    QStringList stock;
    while (q.next())
        stock << q.value(0).toString() + u'|' + textoDoble(q.value(1).toDouble());
    // 40 kg less 4 x (0.1 + 0.25); 8 dozen less 4 eggs.
    QCOMPARE(stock, (QStringList{"6|38.6", "9|7.666667"}));
}

// Supplies main() with the QApplication that widgets need. The .moc include after it is needed
// because a class with Q_OBJECT is declared in this .cpp and not in a header.
QTEST_MAIN(TestStock)
#include "test_stock.moc"
