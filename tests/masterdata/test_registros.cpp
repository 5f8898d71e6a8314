/*
 * Drives the master-data windows through their real buttons, boxes and dialogs, and checks the
 * results in the database file as well as on screen. The tests build an Entorno on a demo or an
 * empty database, put its path in Globales, and open a VentanaRegistros from one of the registros
 * configurations or start the whole application through Arranque. Dialogs never wait for a person:
 * answers and handlers are queued on e.dialogos() before the action that opens them, and what was
 * shown is read afterwards. Database contents are read back with filasBD as text, one string per
 * row with the columns joined by a bar. Expected counts and names such as 5 customers or 34 dishes
 * come from the demo data, so a change to that data changes these tests.
 */
#include "app/arranque.h"
#include "app/ventanaprincipal.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/claves.h"
#include "nucleo/comun/globales.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/store/basedatos.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "ventanas/masterdata/configuraciones.h"
#include "ventanas/masterdata/ventanasmaestras.h"
#include "ventanas/ui/frmdatagrid.h"
#include "ventanas/ui/menuprincipal.h"
#include "ventanas/ui/pestanagestion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace platora;
using platora::prueba::DialogosGuion;
using platora::prueba::Entorno;
using platora::prueba::filasBD;
using Accion = VentanaRegistros::Accion;

namespace {

using Config = ConfigRegistros (*)();
// Functions, not ready-made configurations: a test calls kVentanas[ventana]() and gets a
// ConfigRegistros built at that moment. The order must match the enumerators of Ventana, which are
// the indexes into this array.
const Config kVentanas[] = {
    &registros::clientes,     &registros::secciones, &registros::platos,
    &registros::ingredientes, &registros::categoria, &registros::proveedores,
    &registros::formaPago,    &registros::mesas,     &registros::reservas};
// Positions in kVentanas, counted from 0: Clientes is 0 and Reservas is 8, the ninth entry. A
// window added or moved here has to be added or moved in the array too, or the data rows open the
// wrong window. The rows store the value as int because QFETCH needs exactly the type given to
// addColumn.
enum Ventana {
    Clientes,
    Secciones,
    Platos,
    Ingredientes,
    Categoria,
    Proveedores,
    FormaPago,
    Mesas,
    Reservas
};

// Counts through a separate query on the file, so it sees what has been written and not what a
// window still holds unsaved. A query that gives no row counts as 0. The table name goes into the
// SQL as it is, unquoted.
int cuenta(const QString& ruta, const QString& tabla) {
    return filasBD(ruta, QStringLiteral("SELECT count(*) FROM ") + tabla).value(0).toInt();
}

// Runs one or more statements, separated by semicolons, behind the back of the windows. A window
// that is already open has to be told with renovar() before it can be expected to show the change.
void ejecutar(const QString& ruta, const QString& sql) {
    // Data rows that need no preparation pass an empty string; the database is then not even
    // opened.
    if (sql.isEmpty())
        return;
    BaseDatos bd(ruta);
    // The split knows nothing of SQL quoting: a semicolon inside a quoted value would cut the
    // statement in two. "INSERT a;INSERT b" runs as two statements, and a trailing semicolon adds
    // none.
    for (const QString& s : sql.split(u';', Qt::SkipEmptyParts))
        bd.ejecutar(s);
}

// Types "control=value" pairs into the window's bound controls.
void escribir(VentanaRegistros& v, const QStringList& valores) {
    // Pairs are applied in list order, through the same setters a program would use, so no key or
    // mouse events reach the controls.
    for (const QString& par : valores) {
        // The name ends at the first equals sign and the value is the rest, so a value may itself
        // contain one. "txtFields(3)=9,5" gives the control "txtFields(3)" and the value "9,5".
        const QString control = par.section(u'=', 0, 0);
        const QString valor = par.section(u'=', 1);
        QWidget* w = v.control(control);
        // A failed check returns from this helper only. The calling test is marked as failed but
        // goes on with its next line, so later failures may just follow from this one.
        QVERIFY2(w, qPrintable(control));
        // The kind of control decides how the value is read. A combo box is set by its visible
        // text, not by the stored code, and a text it does not list gives index -1, which is no
        // selection. A check box is ticked by "1" and cleared by any other value.
        if (auto* caja = qobject_cast<QLineEdit*>(w))
            caja->setText(valor);
        else if (auto* lista = qobject_cast<QComboBox*>(w))
            lista->setCurrentIndex(lista->findText(valor));
        else if (auto* casilla = qobject_cast<QCheckBox*>(w))
            casilla->setChecked(valor == QStringLiteral("1"));
    }
}

// Moves the window to the record whose `campo` reads `valor`.
bool irA(VentanaRegistros& v, const QString& campo, const QString& valor) {
    // Starting at the first record makes the result independent of where the window stood before.
    v.primero();
    // The loop has no sign of having reached the end, so a fixed number of tries stops it. A
    // record beyond the hundredth would not be found.
    for (int i = 0; i < 100; ++i) {
        // Compared as text, so the number 20 in the table matches "20" from a data row. With
        // several matches the first in the window's order is taken.
        if (v.valorActual(campo).toString() == valor)
            return true;
        v.siguiente();
    }
    // The window has been moved by now, so callers wrap the call in QVERIFY and go no further when
    // nothing matches.
    return false;
}

// Needed by the tests that type with key events and leave a box with Tab: focus changes are only
// reliable in an active window. As in escribir, a failure here ends the helper and not the test.
void activar(QWidget& ventana) {
    ventana.show();
    ventana.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
}

} // namespace

// QtTest runs the private slots in the order declared here and calls a slot ending in _data first,
// to supply the rows of the test with the same name. The test functions build their own Entorno,
// so records written by one are not counted on by the next.
class TestRegistros : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void agregarGuardarYBorrar_data();
    void agregarGuardarYBorrar();
    void borrarElUnicoRegistro();
    void escribirEnVentanaVacia();
    void valorMasLargoQueLaCaja();
    void errorDeDatos();
    void erroresDePlatosConRutina();
    void nombreDePlatoUnicoEnSuSeccion_data();
    void nombreDePlatoUnicoEnSuSeccion();
    void dactil_data();
    void dactil();
    void reservaLlevaAClientes();
    void borradoRechazado_data();
    void borradoRechazado();
    void claveEnUsoNoCambia();
    void mesasEnRejilla();
    void cuadricula();
    void cerrarGuardaOPregunta();
    void menusYBotones_data();
    void menusYBotones();
    void seccionesYMesasDesdeBotones();
};

// One row per window that is filled in through boxes; the tables window is edited in a grid and
// has its own test, mesasEnRejilla. "valores" is what gets typed, "consulta" reads the new record
// back and "esperado" is that record as filasBD prints it.
void TestRegistros::agregarGuardarYBorrar_data() {
    QTest::addColumn<int>("ventana");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("agregar"); // object name of the add button
    QTest::addColumn<QStringList>("valores");
    QTest::addColumn<QString>("consulta"); // the record written last
    QTest::addColumn<QString>("esperado");
    // The highest rowid picks out the record just inserted without the query having to know its
    // key, which matters where the key is not typed.
    const QString ultimo = QStringLiteral(" ORDER BY rowid DESC LIMIT 1");
    // The telephone begins with 0 and must come back with it, which shows that it is kept as text
    // and not turned into a number.
    QTest::newRow("clientes") << int(Clientes) << "Clientes"
                              << "cmdAdd"
                              << QStringList{"txtFields(0)=012345678", "txtFields(1)=Ana Gil",
                                             "txtFields(2)=C/ Sol 1"}
                              << "SELECT TelefonoCasa, NombreContacto, Direccion FROM Clientes" +
                                     ultimo
                              << "012345678|Ana Gil|C/ Sol 1";
    QTest::newRow("secciones") << int(Secciones) << "Secciones"
                               << "cmdAdd" << QStringList{"txtFields(0)=007", "txtFields(1)=Tapas"}
                               << "SELECT IDSeccion, Nombre FROM Secciones" + ultimo << "007|Tapas";
    // Shows how typed values change on their way to the table: the section chosen by its name is
    // stored as its code PIZ, the price "9,5" with a decimal comma becomes 9.5, and the ticked box
    // is stored as -1.
    QTest::newRow("platos") << int(Platos) << "Platos"
                            << "cmdAdd"
                            << QStringList{"dbSeccion=Pizzas", "txtFields(0)=70",
                                           "txtFields(2)=Pizza de atún", "txtFields(3)=9,5",
                                           "chkImprimir=1"}
                            << "SELECT IDSeccion, IDPlato, Nombre, Precio, Imprimir FROM Platos" +
                                   ultimo
                            << "PIZ|70|Pizza de atún|9.5|-1";
    // The price is typed with a decimal point here, where the dish row uses a comma; both must be
    // understood. txtFields(1) is the minimum stock, so its 3 comes back in StockMin, while
    // StockActual, which nobody types, must read 0.
    QTest::newRow("ingredientes")
        << int(Ingredientes) << "Ingredientes"
        << "cmdAgregar"
        << QStringList{"dbSeccion=Verduras", "txtFields(0)=11", "txtFields(2)=Cebolla (kg)",
                       "txtFields(3)=1.2", "txtFields(1)=3"}
        << "SELECT IDCategoria, IDIngrediente, Nombre, Precio, StockMin, StockActual FROM "
           "Ingredientes" +
               ultimo
        << "VER|11|Cebolla (kg)|1.2|3|0";
    QTest::newRow("categoria") << int(Categoria) << "Categoria"
                               << "cmdAgregar"
                               << QStringList{"txtFields(0)=01", "txtFields(1)=Congelados"}
                               << "SELECT IDCategoria, Nombre FROM Categoria" + ultimo
                               << "01|Congelados";
    // No address is typed, so the expected text ends in a bar with nothing after it.
    QTest::newRow("proveedores") << int(Proveedores) << "Proveedores"
                                 << "cmdAgregar"
                                 << QStringList{"txtFields(0)=091234567", "txtFields(1)=Frutas Sol"}
                                 << "SELECT TelefonoProveedor, Nombre, Direccion FROM Proveedores" +
                                        ultimo
                                 << "091234567|Frutas Sol|";
    // The code is not typed: the new record must receive 3 by itself.
    QTest::newRow("formas de pago")
        << int(FormaPago) << "FormaPago"
        << "cmdAgregar" << QStringList{"txtFields(1)=Bizum"}
        << "SELECT IDFormaPago, FormaPago FROM FormaPago" + ultimo << "3|Bizum";
    // The typed date 24/12/2026 has to be stored as 2026-12-24 and the time 21:30 as 21:30:00. The
    // demo data holds no reservations, so the number given to this one is 1, and this row also
    // covers adding to a window that starts without records.
    QTest::newRow("reservas") << int(Reservas) << "Reservas"
                              << "cmdAgregar"
                              << QStringList{"txtFields(1)=3", "txtFields(2)=24/12/2026",
                                             "txtFields(3)=21:30", "txtFields(4)=4",
                                             "txtFields(5)=912345678"}
                              << "SELECT IDReserva, numMesa, Fecha, Hora, Comensales, "
                                 "TelefonoCasa FROM Reservas" +
                                     ultimo
                              << "1|3|2026-12-24|21:30:00|4|912345678";
}

void TestRegistros::agregarGuardarYBorrar() {
    QFETCH(int, ventana);
    QFETCH(QString, titulo);
    QFETCH(QString, agregar);
    QFETCH(QStringList, valores);
    QFETCH(QString, consulta);
    QFETCH(QString, esperado);
    Entorno e(Entorno::Base::Demo);
    Globales g;
    // The path has to be set before the window is built, because the constructor already reads the
    // table: the position is checked right after it, with no other call in between.
    g.RutaBaseDatos = e.rutaBase();
    VentanaRegistros v(g, kVentanas[ventana]());
    const QString tabla = v.config().tabla;
    // Taken before anything is added; the positions and counts expected further down are worked
    // out from it.
    const int antes = cuenta(e.rutaBase(), tabla);
    QCOMPARE(v.windowTitle(), titulo);
    QCOMPARE(v.boton(Accion::Agregar)->objectName(), agregar);
    // With records the window opens on the first one; without them the label has no number after
    // the colon.
    QCOMPARE(v.textoNavegacion(),
             antes > 0 ? QStringLiteral("Record: 1") : QStringLiteral("Record: "));

    v.boton(Accion::Agregar)->click();
    QVERIFY(v.agregando());
    // A record being added has no position until it is saved.
    QCOMPARE(v.textoNavegacion(), QStringLiteral("Record: "));
    escribir(v, valores);
    v.boton(Accion::Actualizar)->click();
    // Messages are looked at before the table, so that a refused save reports its own text and not
    // just a row that differs.
    QVERIFY2(e.dialogos().mensajes().isEmpty(), qPrintable(e.dialogos().mensajes().join('|')));
    QCOMPARE(filasBD(e.rutaBase(), consulta), QStringList{esperado});
    // The record just written stays shown, with its position.
    QVERIFY(!v.agregando());
    QVERIFY(!v.pendiente());
    // The new record must be the last one. With 5 customers at the start it reads "Record: 6";
    // with no reservations it reads "Record: 1".
    QCOMPARE(v.textoNavegacion(), QStringLiteral("Record: %1").arg(antes + 1));
    // Only a line edit is read back from the screen. The rows that begin with the dbSeccion combo
    // box fall through to the value itself, so for them the table check above is the one that
    // counts.
    const QString primero = valores.first();
    QCOMPARE(qobject_cast<QLineEdit*>(v.control(primero.section(u'=', 0, 0)))
                 ? qobject_cast<QLineEdit*>(v.control(primero.section(u'=', 0, 0)))->text()
                 : primero.section(u'=', 1),
             primero.section(u'=', 1));

    // Deleting the last record shows the one before it.
    v.boton(Accion::Eliminar)->click();
    QVERIFY2(e.dialogos().mensajes().isEmpty(), qPrintable(e.dialogos().mensajes().join('|')));
    QCOMPARE(cuenta(e.rutaBase(), tabla), antes);
    // Deleting the sixth of 6 customers leaves "Record: 5"; deleting the only reservation leaves
    // the label without a number again.
    QCOMPARE(v.textoNavegacion(),
             antes > 0 ? QStringLiteral("Record: %1").arg(antes) : QStringLiteral("Record: "));
}

void TestRegistros::borrarElUnicoRegistro() {
    // The empty database has the tables but no categories, so the window goes from no record to
    // one and back to none.
    Entorno e(Entorno::Base::Vacia);
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    VentanaRegistros v(g, registros::categoria());
    QCOMPARE(v.textoNavegacion(), QStringLiteral("Record: "));
    v.boton(Accion::Agregar)->click();
    v.txtFields(0)->setText(QStringLiteral("CON"));
    v.txtFields(1)->setText(QStringLiteral("Conservas"));
    v.boton(Accion::Actualizar)->click();
    QCOMPARE(v.textoNavegacion(), QStringLiteral("Record: 1"));
    v.boton(Accion::Eliminar)->click();
    QCOMPARE(cuenta(e.rutaBase(), QStringLiteral("Categoria")), 0);
    QCOMPARE(v.textoNavegacion(), QStringLiteral("Record: "));
    // The boxes must be cleared too, or the deleted record would still look present and could be
    // taken for typed text.
    QCOMPARE(v.txtFields(0)->text(), QString());
    QCOMPARE(v.txtFields(1)->text(), QString());
    // An empty window: the buttons do nothing and say nothing.
    v.boton(Accion::Eliminar)->click();
    v.siguiente();
    v.anterior();
    v.boton(Accion::Actualizar)->click();
    QVERIFY(e.dialogos().mensajes().isEmpty());
    // "N/D" before any ingredient is shown.
    VentanaRegistros ingredientes(g, registros::ingredientes());
    QCOMPARE(qobject_cast<QLabel*>(ingredientes.control(QStringLiteral("Label1")))->text(),
             QStringLiteral("N/D"));
}

void TestRegistros::escribirEnVentanaVacia() {
    // No record yet and no "Agregar": what is typed is a new record, not lost.
    Entorno e(Entorno::Base::Vacia);
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    VentanaRegistros v(g, registros::categoria());
    // The window is not in adding mode either: text set in a box must be enough to make the change
    // count as pending, and Actualizar then has to insert, since there is no record to update.
    QVERIFY(!v.hayRegistro());
    v.txtFields(0)->setText(QStringLiteral("CON"));
    v.txtFields(1)->setText(QStringLiteral("Conservas"));
    QVERIFY(v.pendiente());
    v.boton(Accion::Actualizar)->click();
    QVERIFY2(e.dialogos().mensajes().isEmpty(), qPrintable(e.dialogos().mensajes().join('|')));
    // The whole table is read, so the comparison also proves that exactly one record was made.
    QCOMPARE(filasBD(e.rutaBase(), "SELECT IDCategoria, Nombre FROM Categoria"),
             QStringList{"CON|Conservas"});
    QCOMPARE(v.textoNavegacion(), QStringLiteral("Record: 1"));
    QCOMPARE(v.txtFields(1)->text(), QStringLiteral("Conservas"));
}

void TestRegistros::valorMasLargoQueLaCaja() {
    // A name on file longer than the box's limit is shown whole and stays
    // whole when another field of the record is saved.
    Entorno e(Entorno::Base::Vacia);
    const QString largo = QStringLiteral("Distribuciones Alimentarias del Centro"); // 38 > 30
    // Inserted directly, since the box itself would not accept a name of this length. It must
    // happen before the window is built, because the window loads its first record on
    // construction.
    ejecutar(e.rutaBase(), QStringLiteral("INSERT INTO Proveedores (TelefonoProveedor, Nombre) "
                                          "VALUES ('914440011', '%1')")
                               .arg(largo));
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    VentanaRegistros v(g, registros::proveedores());
    // QLineEdit cuts a text given to setText at maxLength, so the limit of 30 must not be in force
    // while this record is shown. Otherwise 8 of the 38 characters would be lost here and a later
    // save could write the short name back.
    QCOMPARE(v.txtFields(1)->text(), largo);
    // Only the address changes; the name box is never touched, yet saving the record must leave
    // the name whole.
    v.txtFields(2)->setText(QStringLiteral("Polígono Sur"));
    v.boton(Accion::Actualizar)->click();
    QCOMPARE(filasBD(e.rutaBase(), "SELECT Nombre, Direccion FROM Proveedores"),
             QStringList{largo + QStringLiteral("|Polígono Sur")});
    // A new record is limited again.
    v.boton(Accion::Agregar)->click();
    QCOMPARE(v.txtFields(1)->maxLength(), 30);
}

// Covers two kinds of refusal: one that comes from the database when the write is tried, and one
// made by the window before it writes.
void TestRegistros::errorDeDatos() {
    Entorno e(Entorno::Base::Demo);
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    VentanaRegistros v(g, registros::clientes());
    v.boton(Accion::Agregar)->click();
    v.txtFields(0)->setText(QStringLiteral("912345678")); // already a customer
    v.txtFields(1)->setText(QStringLiteral("Otra María"));
    v.boton(Accion::Actualizar)->click();
    // Exactly one message, and the text after the fixed opening is left unchecked because it
    // depends on the database's own error.
    QCOMPARE(e.dialogos().mensajes().size(), 1);
    QVERIFY(e.dialogos().mensajes()[0].startsWith(QStringLiteral("Data error event hit err:")));
    // The same record stays shown, with what was typed, and the window works on.
    QVERIFY(v.agregando());
    QCOMPARE(v.txtFields(1)->text(), QStringLiteral("Otra María"));
    // Still the 5 customers of the demo data: the refused record left nothing behind.
    QCOMPARE(cuenta(e.rutaBase(), QStringLiteral("Clientes")), 5);
    // Only the telephone is corrected. The name typed before the error must still be there to be
    // saved with it.
    v.txtFields(0)->setText(QStringLiteral("600000001"));
    v.boton(Accion::Actualizar)->click();
    // The count stays at the 1 from the first attempt, so the second save raised no message of its
    // own.
    QCOMPARE(e.dialogos().mensajes().size(), 1);
    QCOMPARE(filasBD(e.rutaBase(),
                     "SELECT NombreContacto FROM Clientes WHERE TelefonoCasa = '600000001'"),
             QStringList{"Otra María"});
    // Five demo customers plus this one; the position also shows that the window has left adding
    // mode.
    QCOMPARE(v.textoNavegacion(), QStringLiteral("Record: 6"));

    // A missing key is refused before anything is written.
    e.dialogos().limpiar();
    // The list of messages was cleared first, so the next comparison can demand one message and
    // nothing else.
    v.boton(Accion::Agregar)->click();
    v.txtFields(1)->setText(QStringLiteral("Sin teléfono"));
    v.boton(Accion::Actualizar)->click();
    QCOMPARE(e.dialogos().mensajes(),
             QStringList{QStringLiteral("Falta el dato «Telefono Cliente».")});
    QCOMPARE(cuenta(e.rutaBase(), QStringLiteral("Clientes")), 6);
}

// Two errors in a row on the same new dish: a price that is not a number, then a code that is
// already taken. The second can only be reached once the first has been corrected.
void TestRegistros::erroresDePlatosConRutina() {
    Entorno e(Entorno::Base::Demo);
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    VentanaRegistros v(g, registros::platos());
    v.boton(Accion::Agregar)->click();
    escribir(v, {"dbSeccion=Pizzas", "txtFields(0)=20", "txtFields(2)=Otra margarita",
                 "txtFields(3)=abc"});
    v.boton(Accion::Actualizar)->click();
    // The message names the field and repeats the typed text. Comparing the whole list shows that
    // the duplicate code 20, also present at this point, is not reported yet.
    QCOMPARE(e.dialogos().mensajes(),
             QStringList{QStringLiteral("El dato «Precio» debe ser un número: «abc» no lo es.")});
    v.txtFields(3)->setText(QStringLiteral("8"));
    v.boton(Accion::Actualizar)->click(); // dish 20 exists
    // Here the title is checked as well as the text, so the full record of the dialog is needed
    // and not only its message.
    const auto& aviso = e.dialogos().mostrados().last();
    QCOMPARE(aviso.titulo, QStringLiteral("Berzolan Avisa de ..."));
    QVERIFY(aviso.texto.endsWith(QStringLiteral("Código de rutina: 42")));
    // The demo data has 34 dishes; neither attempt may have added one.
    QCOMPARE(cuenta(e.rutaBase(), QStringLiteral("Platos")), 34);
}

// A menu button names its dish within its section, so a section never has
// two dishes of one name; another section may.
void TestRegistros::nombreDePlatoUnicoEnSuSeccion_data() {
    QTest::addColumn<QString>("plato"); // empty: a new dish 95
    QTest::addColumn<QStringList>("valores");
    QTest::addColumn<bool>("guardado");
    // "Pizza barbacoa" is already in Pizzas, so a second dish of that name in the section is
    // refused even though its code 95 is new.
    QTest::newRow("nuevo, mismo nombre en su sección")
        << "" << QStringList{"dbSeccion=Pizzas", "txtFields(2)=Pizza barbacoa"} << false;
    // "Cerveza" exists in Bebidas; the same name in Entrantes is allowed.
    QTest::newRow("nuevo, mismo nombre en otra sección")
        << "" << QStringList{"dbSeccion=Entrantes", "txtFields(2)=Cerveza"} << true;
    QTest::newRow("cambiado al nombre de otro de su sección")
        << "20" << QStringList{"txtFields(2)=Pizza vegetal"} << false;
    // Section and name change in one save. The name has to be looked up in the section being moved
    // to; looking in Pizzas, where the dish still is, would find nothing and let it through.
    QTest::newRow("cambiado de sección a una con ese nombre")
        << "20" << QStringList{"dbSeccion=Bebidas", "txtFields(2)=Cerveza"} << false;
    // Only the price changes, so the dish's own stored record has the same section and name. The
    // search for a repeated name must leave out the record being saved, or no dish could ever be
    // edited.
    QTest::newRow("guardado con su propio nombre")
        << "20" << QStringList{"txtFields(3)=8.5"} << true;
}

void TestRegistros::nombreDePlatoUnicoEnSuSeccion() {
    QFETCH(QString, plato);
    QFETCH(QStringList, valores);
    QFETCH(bool, guardado);
    Entorno e(Entorno::Base::Demo);
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    VentanaRegistros v(g, registros::platos());
    // Sorted by code, so that the lists read before and after can be compared as a whole and do
    // not depend on the order of storage.
    const QStringList antes =
        filasBD(e.rutaBase(), QStringLiteral("SELECT IDPlato, IDSeccion, Nombre, Precio FROM "
                                             "Platos ORDER BY IDPlato"));
    // A new dish gets its code 95 and price 3 here, so that the row's own values, written next,
    // decide whether the save goes through. An existing dish is only looked up and keeps what the
    // row does not change.
    if (plato.isEmpty()) {
        v.boton(Accion::Agregar)->click();
        escribir(v, {"txtFields(0)=95", "txtFields(3)=3"});
    } else {
        QVERIFY(irA(v, QStringLiteral("IDPlato"), plato));
    }
    escribir(v, valores);
    v.boton(Accion::Actualizar)->click();
    const QStringList despues =
        filasBD(e.rutaBase(), QStringLiteral("SELECT IDPlato, IDSeccion, Nombre, Precio FROM "
                                             "Platos ORDER BY IDPlato"));
    if (guardado) {
        QCOMPARE(e.dialogos().mensajes(), QStringList());
        // It is enough that something was written; the name and section rows differ too much for
        // one exact comparison.
        QVERIFY(despues != antes);
    } else {
        QCOMPARE(e.dialogos().mensajes().size(), 1);
        QVERIFY2(e.dialogos().mensajes()[0].startsWith(QStringLiteral("Ya hay un plato «")),
                 qPrintable(e.dialogos().mensajes()[0]));
        // A refusal must leave the listed columns of the dishes as they were, not merely avoid
        // adding one.
        QCOMPARE(despues, antes);
    }
}

// Each row clicks one box with the on-screen keyboard switched on. "inicial" is what the keyboard
// must open with and "tecleado" what is answered. With an empty "pregunta" the keyboard, initial
// text and answer of the row are not used.
void TestRegistros::dactil_data() {
    QTest::addColumn<int>("ventana");
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("pregunta"); // empty: "No editable."
    QTest::addColumn<Teclado>("teclado");
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<QString>("tecleado");
    const Teclado num = Teclado::Numerico;
    const Teclado cod = Teclado::Codigo;
    const Teclado alfa = Teclado::Alfanumerico;
    // The code of a form of payment and the number of a reservation are not typed by hand, so a
    // click on them must give the refusal and no keyboard.
    QTest::newRow("código de forma de pago") << int(FormaPago) << "txtFields(0)"
                                             << "" << alfa << ""
                                             << "";
    QTest::newRow("número de reserva") << int(Reservas) << "txtFields(0)"
                                       << "" << alfa << ""
                                       << "";
    // Codes and texts start empty and keep what was keyed, leading zero included.
    QTest::newRow("teléfono de cliente") << int(Clientes) << "txtFields(0)"
                                         << "Teléfono" << cod << ""
                                         << "012345678";
    QTest::newRow("nombre de cliente") << int(Clientes) << "txtFields(1)"
                                       << "Nombre" << alfa << ""
                                       << "Ana";
    QTest::newRow("código de categoría") << int(Categoria) << "txtFields(0)"
                                         << "Código" << cod << ""
                                         << "007";
    // A telephone in the reservations window still gets the code keyboard and starts empty. A
    // numeric one, starting at "0", is expected only for boxes such as the price and the date.
    QTest::newRow("teléfono de reserva") << int(Reservas) << "txtFields(5)"
                                         << "Dato" << cod << ""
                                         << "012345678";
    QTest::newRow("precio de plato") << int(Platos) << "txtFields(3)"
                                     << "Dato" << num << "0"
                                     << "17";
    // "17" is no full date, but nothing is saved in this test: only the way from the keyboard to
    // the box is checked.
    QTest::newRow("fecha de reserva") << int(Reservas) << "txtFields(2)"
                                      << "Dato" << num << "0"
                                      << "17";
}

void TestRegistros::dactil() {
    QFETCH(int, ventana);
    QFETCH(QString, caja);
    QFETCH(QString, pregunta);
    QFETCH(Teclado, teclado);
    QFETCH(QString, inicial);
    QFETCH(QString, tecleado);
    Entorno e(Entorno::Base::Demo);
    // Switched on before the window is built, so the window finds it on from the start.
    ajustes::guardarBooleano(claves::Dactil, true);
    // The demo data has no reservations, and the reservation rows need a record on show when their
    // boxes are clicked. The other windows are not affected by it.
    ejecutar(e.rutaBase(), "INSERT INTO Reservas (numMesa, Fecha, Hora, Comensales, TelefonoCasa) "
                           "VALUES (2, '2026-12-24', '21:00:00', 2, '912345678')");
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    VentanaRegistros v(g, kVentanas[ventana]());
    v.show();
    auto* box = qobject_cast<QLineEdit*>(v.control(caja));
    QVERIFY(box);
    const QString antes = box->text();
    // The answer has to be waiting before the click, because the keyboard opens and is answered
    // while mouseClick is still running. The rows that expect a refusal queue none, as it would be
    // left over.
    if (!pregunta.isEmpty())
        e.dialogos().escribir(tecleado);
    QTest::mouseClick(box, Qt::LeftButton);
    const auto& mostrado = e.dialogos().mostrados().last();
    if (pregunta.isEmpty()) {
        QCOMPARE(mostrado.texto, QStringLiteral("No editable."));
        QCOMPARE(mostrado.icono, Icono::Critico);
        // The refusal must also leave the box as it was, with the number it shows.
        QCOMPARE(box->text(), antes);
        return;
    }
    QCOMPARE(mostrado.tipo, DialogosGuion::Tipo::Teclado);
    QCOMPARE(mostrado.texto, pregunta);
    QCOMPARE(mostrado.teclado, teclado);
    QCOMPARE(mostrado.inicial, inicial);
    // What is keyed is held to the box's own limit. left() returns the whole text when the limit
    // is larger, so "17" stays "17" in a longer box, and the same line serves boxes of different
    // lengths.
    QCOMPARE(box->text(), tecleado.left(box->maxLength()));
    // Closed without an answer: every box stays as it was (never a "0").
    e.dialogos().cancelar();
    // The box now holds the first answer, so this click also shows that cancelling neither clears
    // it nor puts back the value from before.
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(box->text(), tecleado.left(box->maxLength()));
    QVERIFY(e.dialogos().fallos().isEmpty());
}

// Leaving the telephone box with an unknown number opens the customers window on a new customer
// with that number filled in. Once that customer is written, the reservation is saved and its
// window closes by itself. A number already on file must do none of this.
void TestRegistros::reservaLlevaAClientes() {
    Entorno e(Entorno::Base::Demo);
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    VentanaRegistros v(g, registros::reservas());
    // Shown and active, since the step under test starts when the telephone box loses the focus.
    activar(v);
    v.boton(Accion::Agregar)->click();
    // The telephone is left for last, so the reservation is otherwise complete when the customers
    // window appears.
    escribir(v,
             {"txtFields(1)=5", "txtFields(2)=31/12/2026", "txtFields(3)=22:00", "txtFields(4)=6"});
    QString telefonoEnClientes;
    bool nuevo = false;
    // Registered before the typing because the dialog opens, runs this handler and closes while
    // the keys are still being processed. What it sees is carried out in local variables and
    // checked later: QVERIFY and QCOMPARE are made for functions that return nothing, and this one
    // returns a dialog result.
    e.dialogos().alAbrir(QStringLiteral("frmClientes"), [&](QDialog& d) {
        auto& clientes = static_cast<VentanaRegistros&>(d);
        nuevo = clientes.agregando();
        telefonoEnClientes = clientes.txtFields(0)->text();
        // The telephone is not typed here; it must have come from the reservation. Only the name
        // is added.
        clientes.txtFields(1)->setText(QStringLiteral("Rosa Vidal"));
        clientes.close(); // the title bar: what was typed is written
        return QDialog::Accepted;
    });
    QLineEdit* telefono = v.txtFields(5);
    telefono->setFocus();
    // Key events instead of setText, so that the box is edited and left the way a user does it;
    // the Tab is what moves the focus away.
    QTest::keyClicks(telefono, QStringLiteral("600111222"));
    QTest::keyClick(telefono, Qt::Key_Tab);
    // Waits, with events being processed, because the reservation window may close only after the
    // key event has returned.
    QTRY_VERIFY(!v.isVisible());
    QVERIFY2(e.dialogos().fallos().isEmpty(), qPrintable(e.dialogos().fallos().join('|')));
    QVERIFY(nuevo);
    QCOMPARE(telefonoEnClientes, QStringLiteral("600111222"));
    QCOMPARE(filasBD(e.rutaBase(),
                     "SELECT NombreContacto FROM Clientes WHERE TelefonoCasa = '600111222'"),
             QStringList{"Rosa Vidal"});
    // Nobody pressed Actualizar on the reservation, so this row proves that it was written on the
    // way out, with the telephone of the new customer.
    QCOMPARE(filasBD(e.rutaBase(),
                     "SELECT numMesa, Fecha, Hora, Comensales, TelefonoCasa FROM Reservas"),
             QStringList{"5|2026-12-31|22:00:00|6|600111222"});

    // A known telephone asks nothing.
    e.dialogos().limpiar();
    VentanaRegistros otra(g, registros::reservas());
    activar(otra);
    otra.boton(Accion::Agregar)->click();
    otra.txtFields(5)->setFocus();
    // This number belongs to a customer in the demo data.
    QTest::keyClicks(otra.txtFields(5), QStringLiteral("912345678"));
    QTest::keyClick(otra.txtFields(5), Qt::Key_Tab);
    // Gives work put off until after the Tab the chance to run. Without it the window could still
    // be visible only because it had not closed yet.
    QCoreApplication::processEvents();
    QVERIFY(otra.isVisible());
    QVERIFY(e.dialogos().mostrados().isEmpty());
}

// Each row names a record by field and value, the SQL that puts it in use, and the full message
// expected. An empty "preparar" means that the demo data or a fixed rule is reason enough. The
// rows cover both singular and plural, as in "1 compra" and "2 pedidos", because the count is part
// of the sentence.
void TestRegistros::borradoRechazado_data() {
    QTest::addColumn<int>("ventana");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("preparar");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("sección con platos")
        << int(Secciones) << "IDSeccion"
        << "PIZ"
        << ""
        << "No se puede eliminar la sección «Pizzas»: está en uso en 5 platos. No se ha "
           "borrado nada.";
    QTest::newRow("forma de pago con movimientos")
        << int(FormaPago) << "IDFormaPago"
        << "2"
        << "INSERT INTO ControlCaja (IDPedido, Total, Motivo, IDFormaPago) "
           "VALUES (7, 12, 'Cobro pedido 7', 2)"
        << "No se puede eliminar la forma de pago «Tarjeta»: está en uso en 1 movimiento de "
           "caja. No se ha borrado nada.";
    // Refused although nothing uses it in this row: form of payment 1 is protected by a rule of
    // its own, with its own text in place of the count.
    QTest::newRow("forma de pago 1")
        << int(FormaPago) << "IDFormaPago"
        << "1"
        << ""
        << "No se puede eliminar la forma de pago «Efectivo»: es la forma de pago de todos los "
           "movimientos de caja que no son cobros.";
    // Three statements, which ejecutar cuts at the semicolons. Two orders and one reservation must
    // be counted apart and joined in one sentence: "2 pedidos y 1 reserva".
    QTest::newRow("cliente con pedidos y reserva")
        << int(Clientes) << "TelefonoCasa"
        << "912345678"
        << "INSERT INTO Pedidos (NumMesa, TelefonoCasa, Total) VALUES (-1, '912345678', 10);"
           "INSERT INTO Pedidos (NumMesa, TelefonoCasa, Total) VALUES (-1, '912345678', 12);"
           "INSERT INTO Reservas (numMesa, TelefonoCasa) VALUES (3, '912345678')"
        << "No se puede eliminar el cliente «912345678»: está en uso en 2 pedidos y 1 reserva. "
           "No se ha borrado nada.";
    QTest::newRow("ingrediente en recetas")
        << int(Ingredientes) << "IDIngrediente"
        << "1"
        << ""
        << "No se puede eliminar el ingrediente «Harina (kg)»: está en uso en 2 recetas. No se "
           "ha borrado nada.";
    QTest::newRow("categoría con ingredientes")
        << int(Categoria) << "IDCategoria"
        << "LAC"
        << ""
        << "No se puede eliminar la categoría «Lácteos»: está en uso en 2 ingredientes. No se "
           "ha borrado nada.";
    // In Compras the supplier's telephone is stored in the column TelefonoCasa, while in
    // Proveedores it is TelefonoProveedor; the check on use has to match one with the other.
    QTest::newRow("proveedor con compras")
        << int(Proveedores) << "TelefonoProveedor"
        << "914440011"
        << "INSERT INTO Compras (IDCompra, TelefonoCasa, Total) VALUES ('A-1', '914440011', 5)"
        << "No se puede eliminar el proveedor «914440011»: está en uso en 1 compra. No se ha "
           "borrado nada.";
    // The 3 recipe lines are in the demo data and the order line is the one inserted here, so one
    // message adds up uses from two tables.
    QTest::newRow("plato con receta y ventas")
        << int(Platos) << "IDPlato"
        << "20"
        << "INSERT INTO PedidosDetalle (IDPedido, IDPlato, Nombre, Cantidad, Precio, SubTotal) "
           "VALUES (1, 20, 'Pizza margarita', 1, 8, 8)"
        << "No se puede eliminar el plato «Pizza margarita»: está en uso en 3 líneas de receta "
           "y 1 línea de pedido. No se ha borrado nada.";
    QTest::newRow("mesa con reserva")
        << int(Mesas) << "numMesa"
        << "5"
        << "INSERT INTO Reservas (numMesa, TelefonoCasa) VALUES (5, '912345678')"
        << "No se puede eliminar la mesa «5»: está en uso en 1 reserva. No se ha borrado nada.";
}

void TestRegistros::borradoRechazado() {
    QFETCH(int, ventana);
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(QString, preparar);
    QFETCH(QString, mensaje);
    Entorno e(Entorno::Base::Demo);
    // Run before the window is opened, so the uses are in the file by the time the record is
    // shown.
    ejecutar(e.rutaBase(), preparar);
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    VentanaRegistros v(g, kVentanas[ventana]());
    const QString tabla = v.config().tabla;
    // The whole table with its columns, taken after the preparation, so that an altered record
    // would be noticed as well as a deleted one.
    const QStringList antes = filasBD(e.rutaBase(), "SELECT * FROM " + tabla);
    QVERIFY(irA(v, campo, valor));
    // Read after the move, since the position to be kept is that of the record found and not the
    // first.
    const QString navegacion = v.textoNavegacion();
    v.boton(Accion::Eliminar)->click();
    // One message and no question first: the refusal must be the only dialog that the button
    // brings up.
    QCOMPARE(e.dialogos().mensajes(), QStringList{mensaje});
    QCOMPARE(e.dialogos().mostrados().last().icono, Icono::Exclamacion);
    QCOMPARE(filasBD(e.rutaBase(), "SELECT * FROM " + tabla), antes);
    // The same record stays shown.
    QCOMPARE(v.valorActual(campo).toString(), valor);
    QCOMPARE(v.textoNavegacion(), navegacion);
}

// Dishes refer to a section by its code, so a code in use is held fixed, while the name beside it
// stays free to change.
void TestRegistros::claveEnUsoNoCambia() {
    Entorno e(Entorno::Base::Demo);
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    VentanaRegistros v(g, registros::secciones());
    QVERIFY(irA(v, QStringLiteral("IDSeccion"), QStringLiteral("PIZ")));
    v.txtFields(0)->setText(QStringLiteral("PZZ"));
    v.boton(Accion::Actualizar)->click();
    QCOMPARE(e.dialogos().mensajes(),
             QStringList{QStringLiteral("No se puede cambiar el código de la sección «PIZ»: está "
                                        "en uso en 5 platos. No se ha guardado nada.")});
    // Asked of the file and not of the window, whose box still reads PZZ after the refusal.
    QCOMPARE(filasBD(e.rutaBase(), "SELECT count(*) FROM Secciones WHERE IDSeccion = 'PIZ'"),
             QStringList{"1"});
    // Its name can change; a section nobody uses can change its code.
    v.txtFields(0)->setText(QStringLiteral("PIZ"));
    v.txtFields(1)->setText(QStringLiteral("Pizzas al horno"));
    v.boton(Accion::Actualizar)->click();
    ejecutar(e.rutaBase(), "INSERT INTO Secciones (IDSeccion, Nombre) VALUES ('TMP', 'Temporal')");
    // TMP was inserted directly in the file after the window had read its records; without this
    // irA would not find it.
    v.renovar();
    QVERIFY(irA(v, QStringLiteral("IDSeccion"), QStringLiteral("TMP")));
    v.txtFields(0)->setText(QStringLiteral("0TMP"));
    v.boton(Accion::Actualizar)->click();
    // Still only the refusal from the start: neither the new name of PIZ nor the new code of TMP
    // raised a message.
    QCOMPARE(e.dialogos().mensajes().size(), 1);
    // Both records come out in the order they were inserted, because changing a code or a name
    // keeps the rowid. 0TMP sorted by its code would come first.
    QCOMPARE(filasBD(e.rutaBase(), "SELECT IDSeccion, Nombre FROM Secciones WHERE IDSeccion IN "
                                   "('PIZ', '0TMP') ORDER BY rowid"),
             (QStringList{"PIZ|Pizzas al horno", "0TMP|Temporal"}));
}

// The tables window has a grid in place of boxes. A cell is saved as soon as it is edited, with no
// Actualizar, and the grid is brought up to date afterwards, which is why the edits are followed
// by processEvents before the grid is read again.
void TestRegistros::mesasEnRejilla() {
    Entorno e(Entorno::Base::Demo);
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    VentanaRegistros v(g, registros::mesas());
    QTableWidget* r = v.grdDataGrid();
    QVERIFY(r);
    QCOMPARE(r->columnCount(), 3);
    QCOMPARE(r->rowCount(), 13); // twelve tables and the empty row
    QCOMPARE(r->item(6, 2)->text(), QStringLiteral("Terraza"));
    QCOMPARE(v.textoNavegacion(), QStringLiteral("Record: 1"));
    v.ultimo();
    // Grid rows count from 0 and the label from 1, so row 11 is "Record: 12". The empty row at
    // index 12 is not a record, and going to the last one must stop before it.
    QCOMPARE(r->currentRow(), 11);
    QCOMPARE(v.textoNavegacion(), QStringLiteral("Record: 12"));

    v.boton(Accion::Agregar)->click();
    // Adding only moves to the empty row; nothing is written until a table number is typed there.
    QCOMPARE(r->currentRow(), 12);
    // A new table starts with its number.
    r->item(12, 1)->setText(QStringLiteral("6"));
    QCOMPARE(e.dialogos().mensajes(),
             QStringList{QStringLiteral("Escriba primero el dato «numMesa» de la fila nueva.")});
    // Lets put-off work run before counting, so that a late insert would be caught here.
    QCoreApplication::processEvents();
    QCOMPARE(cuenta(e.rutaBase(), QStringLiteral("Mesas")), 12);
    // Zero is a valid table number and not a missing one. Typing it is enough to create the table.
    r->item(12, 0)->setText(QStringLiteral("0"));
    QCoreApplication::processEvents();
    // Ordered by number: table 0 comes first.
    QCOMPARE(r->rowCount(), 14);
    QCOMPARE(r->item(0, 0)->text(), QStringLiteral("0"));
    // The selection must follow the new table from row 12 to row 0; otherwise the next edits and
    // the deletion would reach another table.
    QCOMPARE(r->currentRow(), 0);
    // The cell is fetched anew with item() for each edit and no pointer is kept, since refreshing
    // the grid may replace its items.
    r->item(0, 1)->setText(QStringLiteral("6"));
    QCoreApplication::processEvents();
    r->item(0, 2)->setText(QStringLiteral("Jardín"));
    QCoreApplication::processEvents();
    // Each cell was saved on its own, and the three add up to one record. Libre is not among the
    // columns edited, and a new table must start with -1 in it.
    QCOMPARE(
        filasBD(e.rutaBase(),
                "SELECT numMesa, Comensales, \"Ubicación\", Libre FROM Mesas WHERE numMesa = 0"),
        QStringList{"0|6|Jardín|-1"});
    QCOMPARE(v.textoNavegacion(), QStringLiteral("Record: 1"));
    // A number that is not one is refused and the grid shows the file again.
    r->item(0, 1)->setText(QStringLiteral("seis"));
    QCOMPARE(e.dialogos().mensajes().last(),
             QStringLiteral("El dato «Comensales» debe ser un número: «seis» no lo es."));
    // The message is there at once, but the cell is put right only when events are processed;
    // before that it may still read "seis".
    QCoreApplication::processEvents();
    QCOMPARE(r->item(0, 1)->text(), QStringLiteral("6"));

    // The current row is still table 0, so that is the table deleted, leaving the 12 there were at
    // the start.
    v.boton(Accion::Eliminar)->click();
    QCOMPARE(cuenta(e.rutaBase(), QStringLiteral("Mesas")), 12);
    QCOMPARE(r->rowCount(), 13);
    QCOMPARE(v.textoNavegacion(), QStringLiteral("Record: 1"));
    // With table 0 gone its neighbour moves up: the position is "Record: 1" as before, but the
    // record is now table 1.
    QCOMPARE(v.valorActual(QStringLiteral("numMesa")).toInt(), 1);
}

void TestRegistros::cuadricula() {
    Entorno e(Entorno::Base::Demo);
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    VentanaRegistros v(g, registros::clientes());
    QString titulo;
    int filas = 0;
    // The grid runs as a dialog while click() is under way, so its title and row count are taken
    // by the handler and compared once it has closed.
    e.dialogos().alAbrir(QStringLiteral("frmDataGrid"), [&](QDialog& d) {
        titulo = d.windowTitle();
        // The rows are read in their own time; counting before the reading has ended could give
        // fewer than the 5 customers.
        static_cast<FrmDataGrid&>(d).esperarLectura();
        filas = static_cast<FrmDataGrid&>(d).cuentaRegistros();
        return QDialog::Accepted;
    });
    v.boton(Accion::Cuadricula)->click();
    QVERIFY(e.dialogos().fallos().isEmpty());
    QCOMPARE(titulo, QStringLiteral("Clientes Grid"));
    QCOMPARE(filas, 5);
    // The ampersand marks the shortcut letter, so the button shows "Cuadrícula" with the d
    // underlined.
    QCOMPARE(v.boton(Accion::Cuadricula)->text(), QStringLiteral("Cua&drícula"));
    // boton() gives a null pointer for a button the window does not have.
    QVERIFY(!v.boton(Accion::Cerrar)); // set A closes through its title bar
}

void TestRegistros::cerrarGuardaOPregunta() {
    // The three blocks share this database and follow from one another: the category FRU saved in
    // the first is what makes the write fail in the second. The braces destroy each window before
    // the next one opens.
    Entorno e(Entorno::Base::Demo);
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    {
        // Closing writes what was typed, as moving away does.
        VentanaRegistros v(g, registros::categoria());
        v.show();
        v.boton(Accion::Agregar)->click();
        v.txtFields(0)->setText(QStringLiteral("FRU"));
        v.txtFields(1)->setText(QStringLiteral("Frutas"));
        v.boton(Accion::Cerrar)->click();
        QVERIFY(!v.isVisible());
        QCOMPARE(filasBD(e.rutaBase(), "SELECT Nombre FROM Categoria WHERE IDCategoria = 'FRU'"),
                 QStringList{"Frutas"});
    }
    {
        // A write that fails asks before closing; No keeps the window open.
        VentanaRegistros v(g, registros::categoria());
        v.show();
        v.boton(Accion::Agregar)->click();
        v.txtFields(0)->setText(QStringLiteral("FRU")); // taken
        v.txtFields(1)->setText(QStringLiteral("Fruta"));
        // Answers are used in the order queued: the first closes the error message of the failed
        // write, the second says No to the question about closing.
        e.dialogos().responder(Respuesta::Aceptar);
        e.dialogos().responder(Respuesta::No);
        v.boton(Accion::Cerrar)->click();
        QVERIFY(v.isVisible());
        // Closing again tries the write again and fails again, so both dialogs come back and need
        // two new answers. This time Si lets the window go without the record.
        e.dialogos().responder(Respuesta::Aceptar);
        e.dialogos().responder(Respuesta::Si);
        v.boton(Accion::Cerrar)->click();
        QVERIFY(!v.isVisible());
        // The 7 include the FRU of the first block; the second one was given up.
        QCOMPARE(cuenta(e.rutaBase(), QStringLiteral("Categoria")), 7);
        // Reports dialogs that did not go as scripted, such as one that appeared with no answer
        // ready for it.
        QVERIFY(e.dialogos().fallos().isEmpty());
    }
    {
        // A record added and left blank is simply dropped.
        VentanaRegistros v(g, registros::categoria());
        v.show();
        v.boton(Accion::Agregar)->click();
        // No answer is queued, because an untouched new record must bring up neither an error for
        // its missing key nor a question.
        v.boton(Accion::Cerrar)->click();
        QVERIFY(!v.isVisible());
        QCOMPARE(cuenta(e.rutaBase(), QStringLiteral("Categoria")), 7);
    }
}

// Pairs the object name of a menu entry or button with that of the window it must open. Several
// windows can be reached both ways and have a row for each. "modal" tells whether the window holds
// up the program until it is closed, which decides how the test has to catch it.
void TestRegistros::menusYBotones_data() {
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<bool>("modal");
    QTest::newRow("mnuClientes") << "mnuClientes"
                                 << "frmClientes" << true;
    QTest::newRow("cmdClientes") << "cmdClientes"
                                 << "frmClientes" << true;
    QTest::newRow("mnuSecciones") << "mnuSecciones"
                                  << "frmSecciones" << true;
    QTest::newRow("cmdSecciones") << "cmdSecciones"
                                  << "frmSecciones" << true;
    QTest::newRow("mnuPlatos") << "mnuPlatos"
                               << "frmPlatos" << true;
    QTest::newRow("cmdPlatos") << "cmdPlatos"
                               << "frmPlatos" << true;
    QTest::newRow("mnuCategorias") << "mnuCategorias"
                                   << "frmCategoria" << true;
    QTest::newRow("mnuIngredientes") << "mnuIngredientes"
                                     << "frmIngredientes" << true;
    QTest::newRow("mnuRelaciones") << "mnuRelaciones"
                                   << "vntRelacionPlatosIngredientes" << true;
    QTest::newRow("cmdRelacionesPlatosIngredientes") << "cmdRelacionesPlatosIngredientes"
                                                     << "vntRelacionPlatosIngredientes" << true;
    QTest::newRow("mnuFormasPago") << "mnuFormasPago"
                                   << "frmFormaPago" << true;
    QTest::newRow("cmdFormaPago") << "cmdFormaPago"
                                  << "frmFormaPago" << true;
    QTest::newRow("mnuMesas") << "mnuMesas"
                              << "frmMesas" << true;
    QTest::newRow("cmdMesas") << "cmdMesas"
                              << "frmMesas" << true;
    QTest::newRow("mnuReservas") << "mnuReservas"
                                 << "frmReservas" << true;
    QTest::newRow("mnuCompras") << "mnuCompras"
                                << "frmCompras" << true;
    QTest::newRow("mnuStock") << "mnuStock"
                              << "vntStockAlmacen" << true;
    // Suppliers and their payments open beside the main window and do not block it, so they are
    // looked for after the click and not through a handler.
    QTest::newRow("mnuProveedores") << "mnuProveedores"
                                    << "frmProveedores" << false;
    QTest::newRow("mnuPagos") << "mnuPagos"
                              << "frmPagoProveedores" << false;
}

void TestRegistros::menusYBotones() {
    QFETCH(QString, comando);
    QFETCH(QString, ventana);
    QFETCH(bool, modal);
    Entorno e(Entorno::Base::Demo);
    // The cash box is opened and the business name saved before iniciar(), so that the start finds
    // both in place.
    e.abrirCaja();
    ajustes::guardar(claves::RazonSocial, QStringLiteral("Casa Pepe S.L."));
    Arranque a;
    QCOMPARE(a.iniciar(), -1);
    VentanaPrincipal* v = a.ventana();
    if (ventana == QStringLiteral("vntStockAlmacen"))
        e.dialogos().responder(Respuesta::No); // the stock check's warning
    QString titulo;
    // A modal window keeps trigger() or click() from returning until it closes, so a handler must
    // be ready to close it. A window that is not modal has no such handler.
    if (modal)
        e.dialogos().alAbrir(ventana, [&](QDialog& d) {
            titulo = d.windowTitle();
            d.close();
            return QDialog::Rejected;
        });
    // The command is looked for first as a menu action and, failing that, as a push button, so
    // that one data column can name either. It must also be enabled, as triggering a disabled one
    // does nothing.
    if (auto* entrada = v->findChild<QAction*>(comando)) {
        QVERIFY(entrada->isEnabled());
        entrada->trigger();
    } else {
        auto* boton = v->findChild<QPushButton*>(comando);
        QVERIFY2(boton, qPrintable(comando));
        QVERIFY(boton->isEnabled());
        boton->click();
    }
    QVERIFY2(e.dialogos().fallos().isEmpty(), qPrintable(e.dialogos().fallos().join('|')));
    // Nothing may be left in the queue: a handler still waiting would mean that the expected
    // window never opened.
    QVERIFY(!e.dialogos().pendientes());
    if (modal) {
        // The title starts empty and is set only by the handler, so having one proves that the
        // window opened.
        QVERIFY(!titulo.isEmpty());
        return;
    }
    // No handler gives access to this window, so it is found by its object name among the
    // application's top-level widgets. Hidden ones are passed over, since a window may exist
    // without having been opened.
    QWidget* abierta = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == ventana && w->isVisible())
            abierta = w;
    }
    QVERIFY(abierta);
    QVERIFY(!abierta->isModal());
    // Closed by the test itself, so that it does not stay open into the next row.
    abierta->close();
}

// Listeners on ventanasMaestras() are told when the sections window closes, and when the tables
// window closes in graphic mode, but only if it was opened from its button. The same windows
// opened from the menu must not notify them.
void TestRegistros::seccionesYMesasDesdeBotones() {
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    ajustes::guardar(claves::RazonSocial, QStringLiteral("Casa Pepe S.L."));
    Arranque a;
    QCOMPARE(a.iniciar(), -1);
    VentanaPrincipal* v = a.ventana();
    int secciones = 0;
    int mapa = 0;
    // Set once, before the first window is opened; the counters then run through the whole test
    // and are compared as totals.
    v->ventanasMaestras().alCerrarSecciones([&] { ++secciones; });
    v->ventanasMaestras().alCerrarMesasGrafico([&] { ++mapa; });
    // Shared by the openings below, which only need the window to come up and close again.
    const auto cerrar = [](QDialog& d) {
        d.close();
        return QDialog::Rejected;
    };
    e.dialogos().alAbrir(QStringLiteral("frmSecciones"), cerrar);
    v->pestanaGestion()->cmdSecciones->click();
    e.dialogos().alAbrir(QStringLiteral("frmSecciones"), cerrar);
    v->menu()->mnuSecciones->trigger();
    // Two openings so far, one from the button and one from the menu, and a single notice.
    QCOMPARE(secciones, 1); // only after the button
    e.dialogos().alAbrir(QStringLiteral("frmMesas"), cerrar);
    v->pestanaGestion()->cmdMesas->click();
    QCOMPARE(mapa, 0); // not in graphic mode
    // Changed while the application is running, so the setting has to be read when the window is
    // used and not only at the start.
    ajustes::guardarBooleano(claves::VistaGrafica, true);
    e.dialogos().alAbrir(QStringLiteral("frmMesas"), cerrar);
    v->menu()->mnuMesas->trigger();
    e.dialogos().alAbrir(QStringLiteral("frmMesas"), cerrar);
    v->pestanaGestion()->cmdMesas->click();
    // Three openings in total: the button outside graphic mode, then the menu and the button
    // within it. Only one of them may count.
    QCOMPARE(mapa, 1);
    QVERIFY(e.dialogos().fallos().isEmpty());
}

// Supplies main() with the application object that widgets need, and runs the slots. The moc file
// is included after it because a class with Q_OBJECT defined in a .cpp file needs its generated
// code in the same unit.
QTEST_MAIN(TestRegistros)
#include "test_registros.moc"
