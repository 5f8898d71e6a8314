/*
 * Drives the purchases window, the supplier payments window and the store functions under them,
 * and checks both what the windows show and what the database holds. A window test builds an
 * Entorno with an empty base, seeds it with preparar, hands its path to Globales and only then
 * constructs the window. Input goes in through buttons, boxes, cells or keys, and the results are
 * read back with separate queries, so a cell that looks right over a wrong row still fails.
 * Dialogs are scripted through the Entorno: an answer is queued before the step that raises the
 * question, and the messages are compared afterwards. Quantities, stock, subtotals and totals are
 * worked from two seeded ingredients, so each expected figure can be derived by hand.
 */
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/claves.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/globales.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/masterdata/almacencompras.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/consultas.h"
#include "nucleo/store/esquema.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "ventanas/masterdata/frmcompras.h"
#include "ventanas/masterdata/frmpagoproveedores.h"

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

// Comes back as text, the form in which filasBD delivers a row. When no row matches, value(0)
// gives an empty string, so a missing ingredient fails the comparison instead of crashing the
// test.
QString stock(const QString& ruta, int ingrediente) {
    return filasBD(ruta, QStringLiteral("SELECT StockActual FROM Ingredientes WHERE "
                                        "IDIngrediente = %1")
                             .arg(ingrediente))
        .value(0);
}

// Looks the purchase up by number alone, so it suits tests where one supplier holds that number.
// mismoNumeroDeDosProveedores reads its totals with a query that also selects the telephone.
QString total(const QString& ruta, const QString& compra) {
    return filasBD(ruta,
                   QStringLiteral("SELECT Total FROM Compras WHERE IDCompra = '%1'").arg(compra))
        .value(0);
}

// Joins the texts of a grid row with bars, the same shape filasBD gives a database row, so one
// literal such as "3|Tomate|4|2.5|10|F-001" checks all the cells at once.
QString fila(const QTableWidget* r, int f) {
    QStringList celdas;
    // QTableWidget::item returns null for a cell that was never given an item. Such a cell counts
    // as empty text, which keeps the number of bars equal for every row.
    for (int c = 0; c < r->columnCount(); ++c)
        celdas << (r->item(f, c) ? r->item(f, c)->text() : QString());
    return celdas.join(u'|');
}

// Two ingredients, a supplier; the tomato costs 2.50 and has no stock.
void preparar(const QString& ruta) {
    BaseDatos bd(ruta);
    bd.ejecutar("INSERT INTO Categoria (IDCategoria, Nombre) VALUES ('VER', 'Verduras')");
    bd.ejecutar("INSERT INTO Ingredientes (IDIngrediente, IDCategoria, Nombre, Precio, StockMin, "
                "StockActual) VALUES (3, 'VER', 'Tomate', 2.5, 0, 0)");
    // This ingredient starts with 10 in stock, unlike the other one, so results such as 12 or 16
    // show that a purchase adds to the existing stock and does not overwrite it.
    bd.ejecutar("INSERT INTO Ingredientes (IDIngrediente, IDCategoria, Nombre, Precio, StockMin, "
                "StockActual) VALUES (4, 'VER', 'Pimiento', 3, 0, 10)");
    // The telephone is the supplier's key: purchases carry it in TelefonoCasa, and the store
    // functions take it together with the purchase number.
    bd.ejecutar("INSERT INTO Proveedores (TelefonoProveedor, Nombre, Direccion) "
                "VALUES ('914440011', 'Distribuciones Centro', 'Polígono Sur')");
}

// Needed before steps that depend on keyboard focus, because Qt gives focus only inside the active
// window. A QVERIFY that fails in a helper marks the test as failed but returns from the helper
// alone.
void activar(QWidget& ventana) {
    ventana.show();
    ventana.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
}

// A stored purchase header shown in the window.
void nuevaCompra(FrmCompras& v, const QString& numero) {
    // The order matters: Agregar starts a blank record, the boxes fill it and Actualizar stores
    // it. Box 0 is the number, 1 the supplier's telephone and 2 the date as day/month/year; box 3
    // shows the total and is left alone, since the lines produce it.
    v.boton(Accion::Agregar)->click();
    v.txtFields(0)->setText(numero);
    v.txtFields(1)->setText(QStringLiteral("914440011"));
    v.txtFields(2)->setText(QStringLiteral("15/03/2026"));
    v.boton(Accion::Actualizar)->click();
}

// Setting the item's text emits the table's change signal, so the window reacts as it does to an
// edit. The event loop then runs once, so that queued work such as moving the cursor is done
// before the caller checks. The cell must already have an item, which is why callers write only to
// filled rows or to the blank row at the end.
void escribirCelda(QTableWidget* r, int f, int c, const QString& texto) {
    r->item(f, c)->setText(texto);
    QCoreApplication::processEvents();
}

} // namespace

// QtTest runs the private slots in order of declaration and calls a slot once per row of the slot
// with the same name plus _data. The tests share no members, and those that need a database build
// their own Entorno, so one can be run alone or moved.
class TestCompras : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cantidadValida_data();
    void cantidadValida();
    void lineaMueveStockPorDiferencia();
    void cantidadNoValida_data();
    void cantidadNoValida();
    void ingredienteNoEncontrado();
    void lineaSinCabecera();
    void borrarCompraDevuelveStock();
    void compraPagadaNoCambia();
    void proveedorNoEncontrado();
    void introPasaDeCaja();
    void dactilEnCompras();
    void pagarUnaCompra();
    void buscarProveedorPorTelefono();
    void pagoConfirmadoYConCaja_data();
    void pagoConfirmadoYConCaja();
    // The rows must supply the column "motor" of type Entorno::Motor, which the test fetches to
    // build its database. The same holds for the other two tests fed this way.
    void cantidadConDecimales_data() { Entorno::filasPorMotor(); }
    void cantidadConDecimales();
    void mismoNumeroDeDosProveedores_data() { Entorno::filasPorMotor(); }
    void mismoNumeroDeDosProveedores();
    void comprasDeUnaVersionAnterior_data() { Entorno::filasPorMotor(); }
    void comprasDeUnaVersionAnterior();
};

// Both ends of the range are accepted, 0 and 255, with the nearest whole numbers outside it
// refused. Point and comma both work as decimal separator.
void TestCompras::cantidadValida_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<double>("cantidad"); // -1: refused
    QTest::newRow("entero") << "4" << 4.0;
    QTest::newRow("decimales con punto") << "2.6" << 2.6;
    QTest::newRow("2,5 kg con coma") << "2,5" << 2.5;
    QTest::newRow("cero") << "0" << 0.0;
    QTest::newRow("máximo") << "255" << 255.0;
    QTest::newRow("pasado el máximo") << "256" << -1.0;
    QTest::newRow("negativo") << "-1" << -1.0;
    QTest::newRow("texto") << "abc" << -1.0;
    // Empty text is refused and not read as 0, so clearing a cell cannot pass for a quantity of
    // none.
    QTest::newRow("vacío") << "" << -1.0;
}

void TestCompras::cantidadValida() {
    QFETCH(QString, texto);
    QFETCH(double, cantidad);
    // A refused text yields no value, and value_or turns that into the -1 used in the table of
    // rows.
    const auto r = compras::cantidadValida(texto);
    QCOMPARE(r.value_or(-1), cantidad);
}

// Takes one line through its whole life: code, quantity, new quantity, new price, another
// ingredient, deletion. Stock and total are checked along the way, because each edit must apply
// only the change against what was stored before.
void TestCompras::lineaMueveStockPorDiferencia() {
    Entorno e(Entorno::Base::Vacia);
    preparar(e.rutaBase());
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    FrmCompras v(g);
    activar(v);
    QCOMPARE(v.windowTitle(), QStringLiteral("Compras"));
    nuevaCompra(v, QStringLiteral("F-001"));
    // The joined messages are printed if the check fails, which shows at once what the window
    // complained about.
    QVERIFY2(e.dialogos().mensajes().isEmpty(), qPrintable(e.dialogos().mensajes().join('|')));
    QCOMPARE(v.lblNombreProveedor()->text(), QStringLiteral("Distribuciones Centro"));
    QCOMPARE(v.textoNavegacion(), QStringLiteral("Record: 1"));
    QTableWidget* r = v.grdDataGrid();
    // A purchase without lines still shows one row, the blank one where the next line is typed.
    // The grid therefore holds one row more than the purchase has lines.
    QCOMPARE(r->rowCount(), 1);

    // The code fills the name and the price and goes to the quantity.
    escribirCelda(r, 0, FrmCompras::ColCodigo, QStringLiteral("3"));
    // The line exists with quantity 0, so its subtotal is 0 and neither stock nor total has
    // anything to count yet.
    QCOMPARE(fila(r, 0), QStringLiteral("3|Tomate|0|2.5|0|F-001"));
    QCOMPARE(r->currentColumn(), int(FrmCompras::ColCantidad));
    // As soon as the code is accepted a new blank row follows, so row 1 is ready while row 0 still
    // waits for its quantity.
    QCOMPARE(r->rowCount(), 2);
    escribirCelda(r, 0, FrmCompras::ColCantidad, QStringLiteral("4"));
    // 4 at 2.5 gives the subtotal 10, which is also the total as this is the only line. Stock goes
    // from 0 to 4.
    QCOMPARE(fila(r, 0), QStringLiteral("3|Tomate|4|2.5|10|F-001"));
    QCOMPARE(stock(e.rutaBase(), 3), QStringLiteral("4"));
    QCOMPARE(total(e.rutaBase(), "F-001"), QStringLiteral("10"));
    QCOMPARE(v.txtFields(3)->text(), QStringLiteral("10"));
    // With the quantity entered the cursor returns to the code column, ready for the next line.
    QCOMPARE(r->currentColumn(), int(FrmCompras::ColCodigo));

    // Changing 4 to 6 adds the difference.
    escribirCelda(r, 0, FrmCompras::ColCantidad, QStringLiteral("6"));
    // Stock was 4 and the difference is 2, so it ends at 6; adding the whole new quantity would
    // give 10. The total follows as 6 at 2.5, which is 15.
    QCOMPARE(stock(e.rutaBase(), 3), QStringLiteral("6"));
    QCOMPARE(total(e.rutaBase(), "F-001"), QStringLiteral("15"));
    // A new price moves SubTotal and total, not the stock.
    escribirCelda(r, 0, FrmCompras::ColPrecio, QStringLiteral("2"));
    // 6 at the new price of 2 gives 12.
    QCOMPARE(fila(r, 0), QStringLiteral("3|Tomate|6|2|12|F-001"));
    QCOMPARE(total(e.rutaBase(), "F-001"), QStringLiteral("12"));
    QCOMPARE(stock(e.rutaBase(), 3), QStringLiteral("6"));
    // Another ingredient takes the quantity with it.
    escribirCelda(r, 0, FrmCompras::ColCodigo, QStringLiteral("4"));
    // The price typed for the old ingredient does not carry over: the new one brings its own 3, so
    // 6 at 3 gives 18.
    QCOMPARE(fila(r, 0), QStringLiteral("4|Pimiento|6|3|18|F-001"));
    // The 6 leave the first ingredient, 6 - 6 = 0, and enter the second, 10 + 6 = 16. Moving only
    // one side would leave the same goods counted twice or lost.
    QCOMPARE(stock(e.rutaBase(), 3), QStringLiteral("0"));
    QCOMPARE(stock(e.rutaBase(), 4), QStringLiteral("16"));
    QCOMPARE(total(e.rutaBase(), "F-001"), QStringLiteral("18"));

    // Deleting the line takes its quantity back out of stock.
    r->setCurrentCell(0, 0);
    // The question opens while the key press is being handled, so its answer has to be waiting
    // before the key is sent.
    e.dialogos().responder(Respuesta::Si);
    QTest::keyClick(r, Qt::Key_Delete);
    QCOMPARE(e.dialogos().mensajes().last(),
             QStringLiteral("¿Borrar la línea de «Pimiento»? Su cantidad saldrá del stock."));
    // 16 - 6 brings the stock back to the seeded 10, and with no lines left the total is 0 in the
    // table as well as in the box.
    QCOMPARE(stock(e.rutaBase(), 4), QStringLiteral("10"));
    QCOMPARE(total(e.rutaBase(), "F-001"), QStringLiteral("0"));
    QCOMPARE(filasBD(e.rutaBase(), "SELECT count(*) FROM ComprasDetalle"), QStringList{"0"});
    QCOMPARE(r->rowCount(), 1);
    QCOMPARE(v.txtFields(3)->text(), QStringLiteral("0"));
    QVERIFY(e.dialogos().fallos().isEmpty());
}

// One text for each way to be refused: above the range, below it, not a number, and nothing at
// all.
void TestCompras::cantidadNoValida_data() {
    QTest::addColumn<QString>("texto");
    QTest::newRow("300") << "300";
    QTest::newRow("-1") << "-1";
    QTest::newRow("abc") << "abc";
    QTest::newRow("vacía") << "";
}

// A valid 4 is entered first, so that the refused text has a stored quantity to fall back to. The
// cell, the stock and the total must all keep the values of that 4.
void TestCompras::cantidadNoValida() {
    QFETCH(QString, texto);
    Entorno e(Entorno::Base::Vacia);
    preparar(e.rutaBase());
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    FrmCompras v(g);
    // The window is not shown here: buttons and cells are driven through their objects and no step
    // depends on focus.
    nuevaCompra(v, QStringLiteral("F-001"));
    QTableWidget* r = v.grdDataGrid();
    escribirCelda(r, 0, FrmCompras::ColCodigo, QStringLiteral("3"));
    escribirCelda(r, 0, FrmCompras::ColCantidad, QStringLiteral("4"));
    escribirCelda(r, 0, FrmCompras::ColCantidad, texto);
    // Comparing the whole list proves there was exactly one message, so putting the old quantity
    // back into the cell does not set off a second refusal.
    QCOMPARE(e.dialogos().mensajes(),
             QStringList{QStringLiteral("La cantidad debe ser un número de 0 a 255: «%1» "
                                        "no lo es. No se ha sumado nada al stock.")
                             .arg(texto)});
    QCOMPARE(stock(e.rutaBase(), 3), QStringLiteral("4"));
    QCOMPARE(total(e.rutaBase(), "F-001"), QStringLiteral("10"));
    QCOMPARE(fila(r, 0), QStringLiteral("3|Tomate|4|2.5|10|F-001"));
}

// A code that matches no ingredient must leave no trace: no line in the table, an empty cell, and
// the cursor still in the code column for another try.
void TestCompras::ingredienteNoEncontrado() {
    Entorno e(Entorno::Base::Vacia);
    preparar(e.rutaBase());
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    FrmCompras v(g);
    nuevaCompra(v, QStringLiteral("F-001"));
    QTableWidget* r = v.grdDataGrid();
    escribirCelda(r, 0, FrmCompras::ColCodigo, QStringLiteral("99"));
    QCOMPARE(e.dialogos().mensajes(), QStringList{QStringLiteral("Ingrediente no encontrado.")});
    QCOMPARE(e.dialogos().mostrados().last().icono, Icono::Critico);
    QCOMPARE(r->item(0, FrmCompras::ColCodigo)->text(), QString());
    QCOMPARE(r->currentColumn(), int(FrmCompras::ColCodigo));
    QCOMPARE(filasBD(e.rutaBase(), "SELECT count(*) FROM ComprasDetalle"), QStringList{"0"});
    // A quantity before any code is refused too.
    escribirCelda(r, 0, FrmCompras::ColCantidad, QStringLiteral("5"));
    QCOMPARE(e.dialogos().mensajes().last(),
             QStringLiteral("Escriba primero el código del ingrediente."));
    // The refused quantity is wiped, since without a code there is no line to which it could
    // belong.
    QCOMPARE(r->item(0, FrmCompras::ColCantidad)->text(), QString());
}

// A line belongs to a purchase number, so it is refused while the header has none. Once a number
// is typed, entering the line stores the header by itself, without a click on Actualizar.
void TestCompras::lineaSinCabecera() {
    Entorno e(Entorno::Base::Vacia);
    preparar(e.rutaBase());
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    FrmCompras v(g);
    v.boton(Accion::Agregar)->click();
    escribirCelda(v.grdDataGrid(), 0, FrmCompras::ColCodigo, QStringLiteral("3"));
    QCOMPARE(e.dialogos().mensajes(),
             QStringList{QStringLiteral("Escriba primero el número de la factura o albarán de la "
                                        "compra y guárdela.")});
    QCOMPARE(filasBD(e.rutaBase(), "SELECT count(*) FROM ComprasDetalle"), QStringList{"0"});
    // With the number typed, the header is written before its first line.
    e.dialogos().limpiar();
    // The number is text: the leading zeros of "0042" must survive in both the header and the
    // line, where a numeric column would keep 42. No supplier is typed, so a number alone is
    // enough for the header to be stored.
    v.txtFields(0)->setText(QStringLiteral("0042"));
    escribirCelda(v.grdDataGrid(), 0, FrmCompras::ColCodigo, QStringLiteral("3"));
    QVERIFY(e.dialogos().mensajes().isEmpty());
    QCOMPARE(filasBD(e.rutaBase(), "SELECT IDCompra FROM Compras"), QStringList{"0042"});
    QCOMPARE(filasBD(e.rutaBase(), "SELECT IDCompra, Nombre FROM ComprasDetalle"),
             QStringList{"0042|Tomate"});
}

// Deleting a purchase must undo what each of its lines did to the stock, so two lines on
// ingredients with different starting stock are used.
void TestCompras::borrarCompraDevuelveStock() {
    Entorno e(Entorno::Base::Vacia);
    preparar(e.rutaBase());
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    FrmCompras v(g);
    nuevaCompra(v, QStringLiteral("F-002"));
    QTableWidget* r = v.grdDataGrid();
    escribirCelda(r, 0, FrmCompras::ColCodigo, QStringLiteral("3"));
    escribirCelda(r, 0, FrmCompras::ColCantidad, QStringLiteral("4"));
    // Row 1 is the blank row that appeared when the first line's code was accepted.
    escribirCelda(r, 1, FrmCompras::ColCodigo, QStringLiteral("4"));
    escribirCelda(r, 1, FrmCompras::ColCantidad, QStringLiteral("2"));
    QCOMPARE(stock(e.rutaBase(), 3), QStringLiteral("4"));
    QCOMPARE(stock(e.rutaBase(), 4), QStringLiteral("12"));
    // 4 at 2.5 plus 2 at 3 is 16. Stock now stands at 0 + 4 and 10 + 2.
    QCOMPARE(total(e.rutaBase(), "F-002"), QStringLiteral("16"));

    // With a No the lines must still be there; the question itself counts them, so the user sees
    // how much is at stake.
    e.dialogos().responder(Respuesta::No);
    v.boton(Accion::Eliminar)->click();
    QCOMPARE(e.dialogos().mensajes().last(),
             QStringLiteral("¿Eliminar la compra «F-002» con 2 líneas? Sus cantidades saldrán "
                            "del stock."));
    QCOMPARE(filasBD(e.rutaBase(), "SELECT count(*) FROM ComprasDetalle"), QStringList{"2"});

    // Each question uses up an answer, so the second attempt needs one of its own.
    e.dialogos().responder(Respuesta::Si);
    v.boton(Accion::Eliminar)->click();
    QCOMPARE(filasBD(e.rutaBase(), "SELECT count(*) FROM Compras"), QStringList{"0"});
    QCOMPARE(filasBD(e.rutaBase(), "SELECT count(*) FROM ComprasDetalle"), QStringList{"0"});
    QCOMPARE(stock(e.rutaBase(), 3), QStringLiteral("0"));
    QCOMPARE(stock(e.rutaBase(), 4), QStringLiteral("10"));
    // With the last purchase gone there is no position to show, and the grid falls back to its
    // single blank row.
    QCOMPARE(v.textoNavegacion(), QStringLiteral("Record: "));
    QCOMPARE(v.grdDataGrid()->rowCount(), 1);
}

// Once paid, a purchase is frozen: its quantities cannot be edited and it cannot be deleted, so
// stock and lines keep matching the amount that left the till.
void TestCompras::compraPagadaNoCambia() {
    Entorno e(Entorno::Base::Vacia);
    preparar(e.rutaBase());
    // compras::pagar answers CajaCerrada while the cash box is closed, so it has to be open for
    // the payment below to go through.
    e.abrirCaja();
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    {
        // The first window lives only in this block. The payment is made after it is gone, so the
        // second window loads the purchase as already paid.
        FrmCompras v(g);
        nuevaCompra(v, QStringLiteral("F-003"));
        escribirCelda(v.grdDataGrid(), 0, FrmCompras::ColCodigo, QStringLiteral("3"));
        escribirCelda(v.grdDataGrid(), 0, FrmCompras::ColCantidad, QStringLiteral("4"));
    }
    {
        BaseDatos bd(e.rutaBase());
        // The three results are kept apart: paid now, paid before, and no purchase with that
        // number and telephone.
        QCOMPARE(compras::pagar(bd, QStringLiteral("F-003"), QStringLiteral("914440011")),
                 compras::Pago::Hecho);
        QCOMPARE(compras::pagar(bd, QStringLiteral("F-003"), QStringLiteral("914440011")),
                 compras::Pago::YaPagada);
        QCOMPARE(compras::pagar(bd, QStringLiteral("NO-EXISTE"), QStringLiteral("914440011")),
                 compras::Pago::NoEncontrada);
    }
    // The new window opens on the stored purchase without any navigation, so row 0 is already its
    // line.
    FrmCompras v(g);
    QTableWidget* r = v.grdDataGrid();
    // The typed 9 must give way to the stored 4; had it been accepted, stock would read 9.
    escribirCelda(r, 0, FrmCompras::ColCantidad, QStringLiteral("9"));
    const QString pagada = QStringLiteral("La compra «F-003» ya está pagada: no se puede cambiar.");
    QCOMPARE(e.dialogos().mensajes().last(), pagada);
    QCOMPARE(stock(e.rutaBase(), 3), QStringLiteral("4"));
    QCOMPARE(r->item(0, FrmCompras::ColCantidad)->text(), QStringLiteral("4"));
    // A Yes is ready, so what stops the deletion is the payment and not the answer.
    e.dialogos().responder(Respuesta::Si);
    v.boton(Accion::Eliminar)->click();
    QCOMPARE(e.dialogos().mensajes().last(), pagada);
    QCOMPARE(filasBD(e.rutaBase(), "SELECT count(*) FROM ComprasDetalle"), QStringList{"1"});
    QCOMPARE(v.valorActual(QStringLiteral("IDCompra")).toString(), QStringLiteral("F-003"));
}

// An unknown telephone offers to create the supplier. Yes opens the supplier window with the
// number filled in and brings the new name back; No empties the box.
void TestCompras::proveedorNoEncontrado() {
    Entorno e(Entorno::Base::Vacia);
    preparar(e.rutaBase());
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    FrmCompras v(g);
    activar(v);
    v.boton(Accion::Agregar)->click();
    v.txtFields(0)->setText(QStringLiteral("F-9"));
    e.dialogos().responder(Respuesta::Si);
    QString telefono;
    // The function runs in place of a user when the window of that name opens, so it must be
    // registered before the Tab that leads there. It captures locals by reference, which is fine
    // because they outlive the dialog.
    e.dialogos().alAbrir(QStringLiteral("frmProveedores"), [&](QDialog& d) {
        auto& proveedor = static_cast<VentanaRegistros&>(d);
        // The text is taken only if the window is adding a record, so the later check on the
        // telephone proves two things: a new record was started and the typed number reached it.
        telefono = proveedor.agregando() ? proveedor.txtFields(0)->text() : QString();
        proveedor.txtFields(1)->setText(QStringLiteral("Frutas Vega"));
        // Only Cerrar is clicked, yet the supplier is expected in the table: closing the window
        // stores the record being added.
        proveedor.boton(Accion::Cerrar)->click();
        return QDialog::Accepted;
    });
    QLineEdit* caja = v.txtFields(1);
    caja->setFocus();
    // Real key presses are used because the search belongs to leaving the box, which the Tab does.
    QTest::keyClicks(caja, QStringLiteral("600000000"));
    QTest::keyClick(caja, Qt::Key_Tab);
    // Runs the event loop until the scripted answers are used up, since the dialogs may open after
    // the key press has returned.
    QTRY_VERIFY(!e.dialogos().pendientes());
    QCOMPARE(e.dialogos().mensajes().first(),
             QStringLiteral("No se ha encontrado proveedor. ¿Desea crearlo?"));
    QCOMPARE(e.dialogos().mostrados().first().icono, Icono::Exclamacion);
    QCOMPARE(telefono, QStringLiteral("600000000"));
    QCOMPARE(filasBD(e.rutaBase(),
                     "SELECT Nombre FROM Proveedores WHERE TelefonoProveedor = '600000000'"),
             QStringList{"Frutas Vega"});
    QCOMPARE(v.lblNombreProveedor()->text(), QStringLiteral("Frutas Vega"));

    // No: the box is emptied and keeps the focus.
    e.dialogos().limpiar();
    e.dialogos().responder(Respuesta::No);
    activar(v); // the supplier window took the activation
    caja->setFocus();
    // Without the selection the new digits would be added to the telephone already in the box.
    caja->selectAll();
    QTest::keyClicks(caja, QStringLiteral("611111111"));
    QTest::keyClick(caja, Qt::Key_Tab);
    QTRY_VERIFY(!e.dialogos().pendientes());
    QCOMPARE(caja->text(), QString());
    // The Tab had moved on, so the focus must be brought back for the user to type another number.
    QCOMPARE(QApplication::focusWidget(), caja);
    QVERIFY(e.dialogos().fallos().isEmpty());
}

void TestCompras::introPasaDeCaja() {
    Entorno e(Entorno::Base::Vacia);
    preparar(e.rutaBase());
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    FrmCompras v(g);
    activar(v);
    v.boton(Accion::Agregar)->click();
    v.txtFields(0)->setFocus();
    // Return moves from box i to box i + 1, from 0 up to 3; the next one, after the loop, leaves
    // the last box for the grid.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), v.txtFields(i + 1));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), v.grdDataGrid());
    // An empty telephone searches nothing.
    QCoreApplication::processEvents();
    QVERIFY(e.dialogos().mostrados().isEmpty());
    // Return must not close the window on its way through the boxes.
    QVERIFY(v.isVisible());
}

// With the keypad setting on, a click on a box or on the lines asks for the value in a dialog
// instead of waiting for keys.
void TestCompras::dactilEnCompras() {
    Entorno e(Entorno::Base::Vacia);
    preparar(e.rutaBase());
    // Stored before the window is built, so that the setting is in force however early the window
    // reads it.
    ajustes::guardarBooleano(claves::Dactil, true);
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    FrmCompras v(g);
    v.show();
    v.boton(Accion::Agregar)->click();
    e.dialogos().escribir(QStringLiteral("F-7"));
    QTest::mouseClick(v.txtFields(0), Qt::LeftButton);
    QTest::mouseClick(v.txtFields(3), Qt::LeftButton); // the total opens nothing
    // Two boxes were clicked and one dialog was shown, which is how the total box is known to open
    // nothing.
    QCOMPARE(e.dialogos().mostrados().size(), 1);
    QCOMPARE(e.dialogos().mostrados()[0].texto, QStringLiteral("¿Número Fac/Alb Compra?"));
    // The invoice number is a code: the keypad keeps it as keyed.
    QCOMPARE(e.dialogos().mostrados()[0].teclado, Teclado::Codigo);
    QCOMPARE(e.dialogos().mostrados()[0].inicial, QString());
    QCOMPARE(v.txtFields(0)->text(), QStringLiteral("F-7"));
    v.boton(Accion::Actualizar)->click();
    // A click on the lines asks the ingredient code for the row and looks it up.
    QTableWidget* r = v.grdDataGrid();
    e.dialogos().escribir(QStringLiteral("3"));
    // The click lands on the name column on purpose: the code is asked wherever the row is
    // touched. It goes to the viewport because that is the widget that receives a table's mouse
    // events, and visualItemRect uses its coordinates.
    QTest::mouseClick(r->viewport(), Qt::LeftButton, {},
                      r->visualItemRect(r->item(0, FrmCompras::ColNombre)).center());
    QCoreApplication::processEvents();
    QCOMPARE(e.dialogos().mostrados().last().texto, QStringLiteral("¿Código Ingrediente?"));
    QCOMPARE(fila(r, 0), QStringLiteral("3|Tomate|0|2.5|0|F-7"));
    QVERIFY(e.dialogos().fallos().isEmpty());
}

// Follows a payment from the double click to the cash movement, the paid mark, the refreshed row
// and the day close, then checks that nothing can be paid twice.
void TestCompras::pagarUnaCompra() {
    Entorno e(Entorno::Base::Vacia);
    preparar(e.rutaBase());
    e.abrirCaja();
    {
        BaseDatos bd(e.rutaBase());
        bd.ejecutar("INSERT INTO Proveedores (TelefonoProveedor, Nombre) "
                    "VALUES ('918880022', 'Pescados del Norte')");
        // Pagado is 0 for unpaid and -1 for paid. The first supplier gets one of each and the
        // second gets one unpaid purchase. They have no lines, so the amount paid comes from
        // Total.
        bd.ejecutar("INSERT INTO Compras (IDCompra, TelefonoCasa, Fecha, Total, Pagado) VALUES "
                    "('F-120', '914440011', '2026-03-15', 120, 0), "
                    "('F-121', '914440011', '2026-03-16', 30, -1), "
                    "('X-1', '918880022', '2026-03-16', 50, 0)");
    }
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    FrmPagoProveedores v(g);
    activar(v);
    const int ColumnaCompra = FrmPagoProveedores::ColCompra;
    QCOMPARE(v.windowTitle(), QStringLiteral("Pagos a Proveedores"));
    // boton returns null for an action the window does not offer: purchases can be paid here, but
    // not added or deleted.
    QVERIFY(!v.boton(Accion::Agregar));
    QVERIFY(!v.boton(Accion::Eliminar));
    QCOMPARE(v.boton(Accion::Renovar)->text(), QStringLiteral("&Renovar"));
    QVERIFY(v.txtFields(0)->isReadOnly());
    QTableWidget* r = v.grdDataGrid();
    // Both purchases of the supplier shown are listed, the paid one too, and unlike the purchases
    // grid there is no blank row at the end.
    QCOMPARE(r->rowCount(), 2);
    QCOMPARE(fila(r, 0), QStringLiteral("No|F-120|15/03/2026|120|914440011"));
    QCOMPARE(fila(r, 1), QStringLiteral("Sí|F-121|16/03/2026|30|914440011"));

    // A double click as the mouse makes it: a click, then the second press.
    const QPoint punto = r->visualItemRect(r->item(0, 1)).center();
    QTest::mouseClick(r->viewport(), Qt::LeftButton, {}, punto);
    // The Yes is queued after the single click, which must not ask anything; only the double click
    // may.
    e.dialogos().responder(Respuesta::Si);
    QTest::mouseDClick(r->viewport(), Qt::LeftButton, {}, punto);
    QCOMPARE(e.dialogos().mensajes(),
             QStringList{"¿Confirma el pago de la compra F-120 de Distribuciones Centro por "
                         "120,00 euros?"});
    // The question is dropped from the record, so the list compared further down holds the
    // refusals alone.
    e.dialogos().limpiar();
    // Besides the opening of the cash box, one movement: the payment.
    QCOMPARE(filasBD(e.rutaBase(), "SELECT IDPedido, Total, Entregado, Cambio, Motivo, "
                                   "IDFormaPago, Cerrada FROM ControlCaja "
                                   "WHERE Motivo NOT LIKE 'Apertura%'"),
             QStringList{"-1|-120|0|0|Pago Proveedor 914440011 documento F-120|1|0"});
    QCOMPARE(filasBD(e.rutaBase(), "SELECT Pagado FROM Compras WHERE IDCompra = 'F-120'"),
             QStringList{"-1"});
    // Only the first three characters are compared: the row must turn to paid in the open window,
    // without reloading it by hand.
    QCOMPARE(fila(r, 0).left(3), QStringLiteral("Sí|"));
    // The day close counts it among the payments.
    {
        BaseDatos bd(e.rutaBase(), BaseDatos::Modo::SoloLectura);
        // The stored query is found by name and dereferenced, so it has to exist in the database.
        // Its second column is the amount, and the payment must appear there as -120 because money
        // going out is negative.
        QSqlQuery q = consultas::ejecutar(bd, *consultas::buscar(bd, "CerrarDetalleCaja"));
        QStringList importes;
        while (q.next())
            importes << QString::number(q.value(1).toDouble());
        QVERIFY(importes.contains(QStringLiteral("-120")));
    }

    // Paid is paid once (Enter on a row pays as a double click does).
    r->setFocus();
    r->setCurrentCell(0, ColumnaCompra);
    // No answer is queued for these two attempts, as a paid purchase is refused before any
    // question. The first is the one just paid, the second was seeded as paid.
    QTest::keyClick(r, Qt::Key_Return);
    v.pagar(1);
    QCOMPARE(e.dialogos().mensajes(),
             (QStringList{"La compra «F-120» ya está pagada. No se ha vuelto a pagar.",
                          "La compra «F-121» ya está pagada. No se ha vuelto a pagar."}));
    QCOMPARE(
        filasBD(e.rutaBase(), "SELECT count(*) FROM ControlCaja WHERE Motivo NOT LIKE 'Apertura%'"),
        QStringList{"1"});
    QCOMPARE(v.textoNavegacion(), QStringLiteral("Record: 1"));
    // Moving to the next supplier replaces the rows with that supplier's purchases.
    v.siguiente();
    QCOMPARE(r->rowCount(), 1);
    QCOMPARE(fila(r, 0), QStringLiteral("No|X-1|16/03/2026|50|918880022"));
}

// The telephone starts with 0, so it is found only if it is compared as text.
void TestCompras::buscarProveedorPorTelefono() {
    Entorno e(Entorno::Base::Vacia);
    preparar(e.rutaBase());
    {
        BaseDatos bd(e.rutaBase());
        bd.ejecutar("INSERT INTO Proveedores (TelefonoProveedor, Nombre) "
                    "VALUES ('018880022', 'Pescados del Norte')");
    }
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    FrmPagoProveedores v(g);
    v.show();
    e.dialogos().escribir(QStringLiteral("018880022"));
    QTest::mouseDClick(v.txtFields(0), Qt::LeftButton);
    QCOMPARE(e.dialogos().mostrados().last().texto,
             QStringLiteral("Dime el teléfono del proveedor."));
    QCOMPARE(v.txtFields(1)->text(), QStringLiteral("Pescados del Norte"));
    // The search moves the window to the supplier's record, so the position changes along with the
    // boxes.
    QCOMPARE(v.textoNavegacion(), QStringLiteral("Record: 2"));

    e.dialogos().escribir(QStringLiteral("600"));
    QTest::mouseDClick(v.txtFields(0), Qt::LeftButton);
    // Box 2 leads to the same search as box 0, which is why the same message is expected twice.
    QTest::mouseDClick(v.txtFields(2), Qt::LeftButton);
    QCOMPARE(e.dialogos().mensajes(),
             (QStringList{"No se encuetra a ese proveedor", "No se encuetra a ese proveedor"}));
    QCOMPARE(e.dialogos().mostrados().last().icono, Icono::Informacion);
    // A failed search leaves the supplier that was on screen in place.
    QCOMPARE(v.txtFields(1)->text(), QStringLiteral("Pescados del Norte"));
}

// Money leaves the till only after a Yes (No is the default) and only while
// the cash box is open.
void TestCompras::pagoConfirmadoYConCaja_data() {
    QTest::addColumn<bool>("cajaAbierta");
    QTest::addColumn<QString>("respuesta"); // the answer to the question; empty: none asked
    QTest::addColumn<bool>("porTeclado");   // Enter instead of a double click
    QTest::addColumn<bool>("pagada");
    QTest::newRow("respondido No") << true << "No" << false << false;
    QTest::newRow("Intro y No") << true << "No" << true << false;
    QTest::newRow("respondido Sí") << true << "Sí" << false << true;
    // With the cash box closed the refusal comes before the question, so there is no answer to
    // give.
    QTest::newRow("caja cerrada") << false << "" << false << false;
    QTest::newRow("caja cerrada, Intro") << false << "" << true << false;
}

// Enter on the row and a direct call to pagar must behave alike, so both go through the same
// checks: one dialog, the paid mark and the number of movements.
void TestCompras::pagoConfirmadoYConCaja() {
    QFETCH(bool, cajaAbierta);
    QFETCH(QString, respuesta);
    QFETCH(bool, porTeclado);
    QFETCH(bool, pagada);
    Entorno e(Entorno::Base::Vacia);
    preparar(e.rutaBase());
    if (cajaAbierta)
        e.abrirCaja();
    {
        BaseDatos bd(e.rutaBase());
        bd.ejecutar("INSERT INTO Compras (IDCompra, TelefonoCasa, Fecha, Total, Pagado) VALUES "
                    "('F-7', '914440011', '2026-03-15', 45.5, 0)");
    }
    const QString movimientos =
        QStringLiteral("SELECT count(*) FROM ControlCaja WHERE IDPedido = -1");
    // Counted after the cash box is opened and before the payment, so movements made by the
    // opening cannot be mistaken for it.
    const QString antes = filasBD(e.rutaBase(), movimientos).value(0);
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    FrmPagoProveedores v(g);
    activar(v);
    QTableWidget* r = v.grdDataGrid();
    QCOMPARE(r->rowCount(), 1);
    // An answer is queued only where a question is expected. The check on pendientes then shows it
    // was used, and the dialog count shows nothing else was asked.
    if (!respuesta.isEmpty())
        e.dialogos().responder(respuesta == QStringLiteral("Sí") ? Respuesta::Si : Respuesta::No);
    if (porTeclado) {
        r->setFocus();
        r->setCurrentCell(0, FrmPagoProveedores::ColCompra);
        QTest::keyClick(r, Qt::Key_Return);
    } else {
        v.pagar(0);
    }
    QVERIFY(!e.dialogos().pendientes());
    const auto mostrados = e.dialogos().mostrados();
    QCOMPARE(mostrados.size(), 1);
    if (cajaAbierta) {
        QCOMPARE(mostrados[0].texto, QStringLiteral("¿Confirma el pago de la compra F-7 de "
                                                    "Distribuciones Centro por 45,50 euros?"));
        QCOMPARE(mostrados[0].botones, Botones::SiNoPorDefectoNo);
    } else {
        QCOMPARE(mostrados[0].texto, QStringLiteral("La caja está cerrada: ábrala antes de pagar "
                                                    "a un proveedor. No se ha pagado nada."));
    }
    QCOMPARE(filasBD(e.rutaBase(), "SELECT Pagado FROM Compras"),
             QStringList{pagada ? QStringLiteral("-1") : QStringLiteral("0")});
    // One movement more if paid, none otherwise: a paid mark without its movement, or the reverse,
    // fails here.
    QCOMPARE(filasBD(e.rutaBase(), movimientos).value(0).toInt(), antes.toInt() + (pagada ? 1 : 0));
    // The store refuses on its own too: another till may close the box meanwhile.
    if (!cajaAbierta) {
        BaseDatos bd(e.rutaBase());
        QCOMPARE(compras::pagar(bd, QStringLiteral("F-7"), QStringLiteral("914440011")),
                 compras::Pago::CajaCerrada);
    }
}

// 2,5 kg is 2.5 kg: in the line, its amount, the total and the stock.
void TestCompras::cantidadConDecimales() {
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Vacia, motor);
    preparar(e.rutaBase());
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    FrmCompras v(g);
    nuevaCompra(v, QStringLiteral("F-010"));
    QTableWidget* r = v.grdDataGrid();
    escribirCelda(r, 0, FrmCompras::ColCodigo, QStringLiteral("3"));
    escribirCelda(r, 0, FrmCompras::ColCantidad, QStringLiteral("2,5"));
    // The comma is typed but the cell shows a point. 2.5 at 2.5 gives 6.25; dropping the decimals
    // would give 5.
    QCOMPARE(fila(r, 0), QStringLiteral("3|Tomate|2.5|2.5|6.25|F-010"));
    QCOMPARE(stock(e.rutaBase(), 3), QStringLiteral("2.5"));
    QCOMPARE(total(e.rutaBase(), "F-010"), QStringLiteral("6.25"));
    QCOMPARE(filasBD(e.rutaBase(), "SELECT Cantidad FROM ComprasDetalle"), QStringList{"2.5"});
    // 2.5 then 4.25 moves the stock by the difference.
    escribirCelda(r, 0, FrmCompras::ColCantidad, QStringLiteral("4.25"));
    // 2.5 + 1.75 = 4.25.
    QCOMPARE(stock(e.rutaBase(), 3), QStringLiteral("4.25"));
    // 4.25 at 2.5 is 10.625: the stored total keeps the third decimal and is not rounded to cents.
    QCOMPARE(total(e.rutaBase(), "F-010"), QStringLiteral("10.625"));
    QVERIFY(e.dialogos().fallos().isEmpty());
    QVERIFY2(e.dialogos().mensajes().isEmpty(), qPrintable(e.dialogos().mensajes().join('|')));
}

// Invoice F-1 of two suppliers: two purchases, each with its own lines, total
// and payment; one supplier cannot record the same number twice.
void TestCompras::mismoNumeroDeDosProveedores() {
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Vacia, motor);
    preparar(e.rutaBase());
    // Needed for the payment near the end, which would otherwise be refused.
    e.abrirCaja();
    {
        BaseDatos bd(e.rutaBase());
        bd.ejecutar("INSERT INTO Proveedores (TelefonoProveedor, Nombre) "
                    "VALUES ('918880022', 'Pescados del Norte')");
    }
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    FrmCompras v(g);
    QTableWidget* r = v.grdDataGrid();
    nuevaCompra(v, QStringLiteral("F-1"));
    escribirCelda(r, 0, FrmCompras::ColCodigo, QStringLiteral("3"));
    escribirCelda(r, 0, FrmCompras::ColCantidad, QStringLiteral("4"));
    v.boton(Accion::Agregar)->click();
    v.txtFields(0)->setText(QStringLiteral("F-1"));
    v.txtFields(1)->setText(QStringLiteral("918880022"));
    v.txtFields(2)->setText(QStringLiteral("16/03/2026"));
    v.boton(Accion::Actualizar)->click();
    QVERIFY2(e.dialogos().mensajes().isEmpty(), qPrintable(e.dialogos().mensajes().join('|')));
    QCOMPARE(r->rowCount(), 1); // the second purchase starts without lines
    escribirCelda(r, 0, FrmCompras::ColCodigo, QStringLiteral("4"));
    escribirCelda(r, 0, FrmCompras::ColCantidad, QStringLiteral("2"));
    // 4 at 2.5 is 10 and 2 at 3 is 6. If lines were matched by number alone, both purchases would
    // add up to 16.
    QCOMPARE(filasBD(e.rutaBase(), "SELECT IDCompra, TelefonoCasa, Total FROM Compras "
                                   "ORDER BY TelefonoCasa"),
             (QStringList{"F-1|914440011|10", "F-1|918880022|6"}));
    QCOMPARE(filasBD(e.rutaBase(), "SELECT IDCompra, TelefonoCasa, Nombre, Cantidad FROM "
                                   "ComprasDetalle ORDER BY TelefonoCasa"),
             (QStringList{"F-1|914440011|Tomate|4", "F-1|918880022|Pimiento|2"}));
    v.primero();
    // One line plus the blank row: the other supplier's line must not show up under the shared
    // number.
    QCOMPARE(r->rowCount(), 2);
    QCOMPARE(fila(r, 0), QStringLiteral("3|Tomate|4|2.5|10|F-1"));
    QCOMPARE(v.txtFields(3)->text(), QStringLiteral("10"));

    // The same number again from the first supplier is refused.
    v.boton(Accion::Agregar)->click();
    v.txtFields(0)->setText(QStringLiteral("F-1"));
    v.txtFields(1)->setText(QStringLiteral("914440011"));
    v.boton(Accion::Actualizar)->click();
    QCOMPARE(e.dialogos().mensajes(),
             QStringList{"Ya hay una compra «F-1» de ese proveedor. No se ha guardado nada."});
    // The refused header must not be stored nor replace the one already there.
    QCOMPARE(filasBD(e.rutaBase(), "SELECT count(*) FROM Compras"), QStringList{"2"});
    e.dialogos().limpiar();

    // Paying one leaves the other unpaid; deleting it leaves the other whole.
    {
        BaseDatos bd(e.rutaBase());
        // Number and telephone together pick the purchase, so the one left unpaid can still be
        // deleted afterwards.
        QCOMPARE(compras::pagar(bd, QStringLiteral("F-1"), QStringLiteral("918880022")),
                 compras::Pago::Hecho);
        QCOMPARE(compras::lineas(bd, QStringLiteral("F-1"), QStringLiteral("914440011")).size(),
                 size_t(1));
        compras::borrarCompra(bd, QStringLiteral("F-1"), QStringLiteral("914440011"));
    }
    QCOMPARE(filasBD(e.rutaBase(), "SELECT IDCompra, TelefonoCasa, Total, Pagado FROM Compras"),
             QStringList{"F-1|918880022|6|-1"});
    QCOMPARE(filasBD(e.rutaBase(), "SELECT TelefonoCasa, Cantidad FROM ComprasDetalle"),
             QStringList{"918880022|2"});
    // The deleted purchase gives back its 4, leaving 0. The other keeps its 2, so that stock stays
    // at 10 + 2 = 12.
    QCOMPARE(stock(e.rutaBase(), 3), QStringLiteral("0"));
    QCOMPARE(stock(e.rutaBase(), 4), QStringLiteral("12"));
}

// A file of an earlier release: Compras keyed by its number alone and lines
// without their supplier. Opening it for writing converts it once.
void TestCompras::comprasDeUnaVersionAnterior() {
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Vacia, motor);
    preparar(e.rutaBase());
    {
        BaseDatos bd(e.rutaBase());
        // The current tables are replaced by the old layout, so the conversion has real old rows
        // to work on.
        bd.ejecutar("DROP TABLE Compras");
        bd.ejecutar("DROP TABLE ComprasDetalle");
        bd.ejecutar("CREATE TABLE Compras (IDCompra TEXT PRIMARY KEY, TelefonoCasa TEXT, "
                    "Fecha TEXT, Total REAL DEFAULT 0, Pagado INTEGER NOT NULL DEFAULT 0)");
        bd.ejecutar("CREATE TABLE ComprasDetalle (IDIngrediente INTEGER, Nombre TEXT, "
                    "Cantidad INTEGER DEFAULT 0, Precio REAL DEFAULT 0, SubTotal REAL DEFAULT 0, "
                    "IDCompra TEXT)");
        // The second purchase has no supplier, the case in which the conversion has no telephone
        // to copy to its line.
        bd.ejecutar(
            "INSERT INTO Compras (IDCompra, TelefonoCasa, Fecha, Total, Pagado) VALUES "
            "('A-1', '914440011', '2026-01-10', 10, -1), ('A-2', NULL, '2026-01-11', 5, 0)");
        bd.ejecutar(
            "INSERT INTO ComprasDetalle (IDIngrediente, Nombre, Cantidad, Precio, SubTotal, "
            "IDCompra) VALUES (3, 'Tomate', 4, 2.5, 10, 'A-1'), "
            "(4, 'Pimiento', 1, 5, 5, 'A-2')");
        esquema::actualizar(bd);
        esquema::actualizar(bd); // a second opening changes nothing
    }
    BaseDatos bd(e.rutaBase());
    QCOMPARE(filasBD(e.rutaBase(), "SELECT IDCompra, TelefonoCasa, Fecha, Total, Pagado FROM "
                                   "Compras ORDER BY IDCompra"),
             (QStringList{"A-1|914440011|2026-01-10|10|-1", "A-2||2026-01-11|5|0"}));
    // The old line had no telephone of its own; finding it by number and supplier shows it took
    // the one from its header.
    QCOMPARE(compras::lineas(bd, QStringLiteral("A-1"), QStringLiteral("914440011")).size(),
             size_t(1));
    // A purchase without supplier is reached with an empty telephone and keeps its line too.
    QCOMPARE(compras::lineas(bd, QStringLiteral("A-2"), QString()).size(), size_t(1));
    // The same number from another supplier, and a quantity with decimals.
    bd.ejecutar(
        "INSERT INTO Compras (IDCompra, TelefonoCasa, Total) VALUES ('A-1', '918880022', 0)");
    const qint64 linea =
        compras::nuevaLinea(bd, QStringLiteral("A-1"), QStringLiteral("918880022"), 3);
    // The line is made with its ingredient and gets its quantity in a second step, through the id
    // returned. The old column was declared INTEGER, so 2.5 also checks the converted one; at 2.5
    // each the total is 6.25.
    compras::ponerCantidad(bd, linea, 2.5);
    QCOMPARE(compras::linea(bd, linea)->cantidad, 2.5);
    QCOMPARE(filasBD(e.rutaBase(), "SELECT Total FROM Compras WHERE TelefonoCasa = '918880022'"),
             QStringList{"6.25"});
    // One supplier still has each number once.
    QVERIFY_THROWS_EXCEPTION(
        ErrorPlatora,
        bd.ejecutar("INSERT INTO Compras (IDCompra, TelefonoCasa) VALUES ('A-1', '914440011')"));
}

// Supplies main with the application object that widgets need. The moc output is included after it
// because a Q_OBJECT class defined in a .cpp needs its generated code in the same unit.
QTEST_MAIN(TestCompras)
#include "test_compras.moc"
