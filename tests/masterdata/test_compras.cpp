#include "app/ajustes.h"
#include "app/claves.h"
#include "app/globales.h"
#include "app/textonumero.h"
#include "masterdata/almacencompras.h"
#include "masterdata/frmcompras.h"
#include "masterdata/frmpagoproveedores.h"
#include "store/basedatos.h"
#include "store/consultas.h"
#include "support/entorno.h"
#include "support/filas.h"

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

QString stock(const QString& ruta, int ingrediente) {
    return filasBD(ruta, QStringLiteral("SELECT StockActual FROM Ingredientes WHERE "
                                        "IDIngrediente = %1")
                             .arg(ingrediente))
        .value(0);
}

QString total(const QString& ruta, const QString& compra) {
    return filasBD(ruta,
                   QStringLiteral("SELECT Total FROM Compras WHERE IDCompra = '%1'").arg(compra))
        .value(0);
}

QString fila(const QTableWidget* r, int f) {
    QStringList celdas;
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
    bd.ejecutar("INSERT INTO Ingredientes (IDIngrediente, IDCategoria, Nombre, Precio, StockMin, "
                "StockActual) VALUES (4, 'VER', 'Pimiento', 3, 0, 10)");
    bd.ejecutar("INSERT INTO Proveedores (TelefonoProveedor, Nombre, Direccion) "
                "VALUES ('914440011', 'Distribuciones Centro', 'Polígono Sur')");
}

void activar(QWidget& ventana) {
    ventana.show();
    ventana.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
}

// A stored purchase header shown in the window.
void nuevaCompra(FrmCompras& v, const QString& numero) {
    v.boton(Accion::Agregar)->click();
    v.txtFields(0)->setText(numero);
    v.txtFields(1)->setText(QStringLiteral("914440011"));
    v.txtFields(2)->setText(QStringLiteral("15/03/2026"));
    v.boton(Accion::Actualizar)->click();
}

void escribirCelda(QTableWidget* r, int f, int c, const QString& texto) {
    r->item(f, c)->setText(texto);
    QCoreApplication::processEvents();
}

} // namespace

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
};

void TestCompras::cantidadValida_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("cantidad"); // -1: refused
    QTest::newRow("entero") << "4" << 4;
    QTest::newRow("decimales al más cercano") << "2.6" << 3;
    QTest::newRow("mitad al par") << "2,5" << 2;
    QTest::newRow("cero") << "0" << 0;
    QTest::newRow("máximo") << "255" << 255;
    QTest::newRow("pasado el máximo") << "256" << -1;
    QTest::newRow("negativo") << "-1" << -1;
    QTest::newRow("texto") << "abc" << -1;
    QTest::newRow("vacío") << "" << -1;
}

void TestCompras::cantidadValida() {
    QFETCH(QString, texto);
    QFETCH(int, cantidad);
    const auto r = compras::cantidadValida(texto);
    QCOMPARE(r.value_or(-1), cantidad);
}

void TestCompras::lineaMueveStockPorDiferencia() {
    Entorno e(Entorno::Base::Vacia);
    preparar(e.rutaBase());
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    FrmCompras v(g);
    activar(v);
    QCOMPARE(v.windowTitle(), QStringLiteral("Compras"));
    nuevaCompra(v, QStringLiteral("F-001"));
    QVERIFY2(e.dialogos().mensajes().isEmpty(), qPrintable(e.dialogos().mensajes().join('|')));
    QCOMPARE(v.lblNombreProveedor()->text(), QStringLiteral("Distribuciones Centro"));
    QCOMPARE(v.textoNavegacion(), QStringLiteral("Record: 1"));
    QTableWidget* r = v.grdDataGrid();
    QCOMPARE(r->rowCount(), 1);

    // The code fills the name and the price and goes to the quantity.
    escribirCelda(r, 0, FrmCompras::ColCodigo, QStringLiteral("3"));
    QCOMPARE(fila(r, 0), QStringLiteral("3|Tomate|0|2.5|0|F-001"));
    QCOMPARE(r->currentColumn(), int(FrmCompras::ColCantidad));
    QCOMPARE(r->rowCount(), 2);
    escribirCelda(r, 0, FrmCompras::ColCantidad, QStringLiteral("4"));
    QCOMPARE(fila(r, 0), QStringLiteral("3|Tomate|4|2.5|10|F-001"));
    QCOMPARE(stock(e.rutaBase(), 3), QStringLiteral("4"));
    QCOMPARE(total(e.rutaBase(), "F-001"), QStringLiteral("10"));
    QCOMPARE(v.txtFields(3)->text(), QStringLiteral("10"));
    QCOMPARE(r->currentColumn(), int(FrmCompras::ColCodigo));

    // Changing 4 to 6 adds the difference.
    escribirCelda(r, 0, FrmCompras::ColCantidad, QStringLiteral("6"));
    QCOMPARE(stock(e.rutaBase(), 3), QStringLiteral("6"));
    QCOMPARE(total(e.rutaBase(), "F-001"), QStringLiteral("15"));
    // A new price moves SubTotal and total, not the stock.
    escribirCelda(r, 0, FrmCompras::ColPrecio, QStringLiteral("2"));
    QCOMPARE(fila(r, 0), QStringLiteral("3|Tomate|6|2|12|F-001"));
    QCOMPARE(total(e.rutaBase(), "F-001"), QStringLiteral("12"));
    QCOMPARE(stock(e.rutaBase(), 3), QStringLiteral("6"));
    // Another ingredient takes the quantity with it.
    escribirCelda(r, 0, FrmCompras::ColCodigo, QStringLiteral("4"));
    QCOMPARE(fila(r, 0), QStringLiteral("4|Pimiento|6|3|18|F-001"));
    QCOMPARE(stock(e.rutaBase(), 3), QStringLiteral("0"));
    QCOMPARE(stock(e.rutaBase(), 4), QStringLiteral("16"));
    QCOMPARE(total(e.rutaBase(), "F-001"), QStringLiteral("18"));

    // Deleting the line takes its quantity back out of stock.
    r->setCurrentCell(0, 0);
    e.dialogos().responder(Respuesta::Si);
    QTest::keyClick(r, Qt::Key_Delete);
    QCOMPARE(e.dialogos().mensajes().last(),
             QStringLiteral("¿Borrar la línea de «Pimiento»? Su cantidad saldrá del stock."));
    QCOMPARE(stock(e.rutaBase(), 4), QStringLiteral("10"));
    QCOMPARE(total(e.rutaBase(), "F-001"), QStringLiteral("0"));
    QCOMPARE(filasBD(e.rutaBase(), "SELECT count(*) FROM ComprasDetalle"), QStringList{"0"});
    QCOMPARE(r->rowCount(), 1);
    QCOMPARE(v.txtFields(3)->text(), QStringLiteral("0"));
    QVERIFY(e.dialogos().fallos().isEmpty());
}

void TestCompras::cantidadNoValida_data() {
    QTest::addColumn<QString>("texto");
    QTest::newRow("300") << "300";
    QTest::newRow("-1") << "-1";
    QTest::newRow("abc") << "abc";
    QTest::newRow("vacía") << "";
}

void TestCompras::cantidadNoValida() {
    QFETCH(QString, texto);
    Entorno e(Entorno::Base::Vacia);
    preparar(e.rutaBase());
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    FrmCompras v(g);
    nuevaCompra(v, QStringLiteral("F-001"));
    QTableWidget* r = v.grdDataGrid();
    escribirCelda(r, 0, FrmCompras::ColCodigo, QStringLiteral("3"));
    escribirCelda(r, 0, FrmCompras::ColCantidad, QStringLiteral("4"));
    escribirCelda(r, 0, FrmCompras::ColCantidad, texto);
    QCOMPARE(e.dialogos().mensajes(),
             QStringList{QStringLiteral("La cantidad debe ser un número entero de 0 a 255: «%1» "
                                        "no lo es. No se ha sumado nada al stock.")
                             .arg(texto)});
    QCOMPARE(stock(e.rutaBase(), 3), QStringLiteral("4"));
    QCOMPARE(total(e.rutaBase(), "F-001"), QStringLiteral("10"));
    QCOMPARE(fila(r, 0), QStringLiteral("3|Tomate|4|2.5|10|F-001"));
}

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
    QCOMPARE(r->item(0, FrmCompras::ColCantidad)->text(), QString());
}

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
    v.txtFields(0)->setText(QStringLiteral("0042"));
    escribirCelda(v.grdDataGrid(), 0, FrmCompras::ColCodigo, QStringLiteral("3"));
    QVERIFY(e.dialogos().mensajes().isEmpty());
    QCOMPARE(filasBD(e.rutaBase(), "SELECT IDCompra FROM Compras"), QStringList{"0042"});
    QCOMPARE(filasBD(e.rutaBase(), "SELECT IDCompra, Nombre FROM ComprasDetalle"),
             QStringList{"0042|Tomate"});
}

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
    escribirCelda(r, 1, FrmCompras::ColCodigo, QStringLiteral("4"));
    escribirCelda(r, 1, FrmCompras::ColCantidad, QStringLiteral("2"));
    QCOMPARE(stock(e.rutaBase(), 3), QStringLiteral("4"));
    QCOMPARE(stock(e.rutaBase(), 4), QStringLiteral("12"));
    QCOMPARE(total(e.rutaBase(), "F-002"), QStringLiteral("16"));

    e.dialogos().responder(Respuesta::No);
    v.boton(Accion::Eliminar)->click();
    QCOMPARE(e.dialogos().mensajes().last(),
             QStringLiteral("¿Eliminar la compra «F-002» con 2 líneas? Sus cantidades saldrán "
                            "del stock."));
    QCOMPARE(filasBD(e.rutaBase(), "SELECT count(*) FROM ComprasDetalle"), QStringList{"2"});

    e.dialogos().responder(Respuesta::Si);
    v.boton(Accion::Eliminar)->click();
    QCOMPARE(filasBD(e.rutaBase(), "SELECT count(*) FROM Compras"), QStringList{"0"});
    QCOMPARE(filasBD(e.rutaBase(), "SELECT count(*) FROM ComprasDetalle"), QStringList{"0"});
    QCOMPARE(stock(e.rutaBase(), 3), QStringLiteral("0"));
    QCOMPARE(stock(e.rutaBase(), 4), QStringLiteral("10"));
    QCOMPARE(v.textoNavegacion(), QStringLiteral("Record: "));
    QCOMPARE(v.grdDataGrid()->rowCount(), 1);
}

void TestCompras::compraPagadaNoCambia() {
    Entorno e(Entorno::Base::Vacia);
    preparar(e.rutaBase());
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    {
        FrmCompras v(g);
        nuevaCompra(v, QStringLiteral("F-003"));
        escribirCelda(v.grdDataGrid(), 0, FrmCompras::ColCodigo, QStringLiteral("3"));
        escribirCelda(v.grdDataGrid(), 0, FrmCompras::ColCantidad, QStringLiteral("4"));
    }
    {
        BaseDatos bd(e.rutaBase());
        QCOMPARE(compras::pagar(bd, QStringLiteral("F-003"), QStringLiteral("914440011")),
                 compras::Pago::Hecho);
        QCOMPARE(compras::pagar(bd, QStringLiteral("F-003"), QStringLiteral("914440011")),
                 compras::Pago::YaPagada);
        QCOMPARE(compras::pagar(bd, QStringLiteral("NO-EXISTE"), QStringLiteral("914440011")),
                 compras::Pago::NoEncontrada);
    }
    FrmCompras v(g);
    QTableWidget* r = v.grdDataGrid();
    escribirCelda(r, 0, FrmCompras::ColCantidad, QStringLiteral("9"));
    const QString pagada = QStringLiteral("La compra «F-003» ya está pagada: no se puede cambiar.");
    QCOMPARE(e.dialogos().mensajes().last(), pagada);
    QCOMPARE(stock(e.rutaBase(), 3), QStringLiteral("4"));
    QCOMPARE(r->item(0, FrmCompras::ColCantidad)->text(), QStringLiteral("4"));
    e.dialogos().responder(Respuesta::Si);
    v.boton(Accion::Eliminar)->click();
    QCOMPARE(e.dialogos().mensajes().last(), pagada);
    QCOMPARE(filasBD(e.rutaBase(), "SELECT count(*) FROM ComprasDetalle"), QStringList{"1"});
    QCOMPARE(v.valorActual(QStringLiteral("IDCompra")).toString(), QStringLiteral("F-003"));
}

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
    e.dialogos().alAbrir(QStringLiteral("frmProveedores"), [&](QDialog& d) {
        auto& proveedor = static_cast<VentanaRegistros&>(d);
        telefono = proveedor.agregando() ? proveedor.txtFields(0)->text() : QString();
        proveedor.txtFields(1)->setText(QStringLiteral("Frutas Vega"));
        proveedor.boton(Accion::Cerrar)->click();
        return QDialog::Accepted;
    });
    QLineEdit* caja = v.txtFields(1);
    caja->setFocus();
    QTest::keyClicks(caja, QStringLiteral("600000000"));
    QTest::keyClick(caja, Qt::Key_Tab);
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
    caja->selectAll();
    QTest::keyClicks(caja, QStringLiteral("611111111"));
    QTest::keyClick(caja, Qt::Key_Tab);
    QTRY_VERIFY(!e.dialogos().pendientes());
    QCOMPARE(caja->text(), QString());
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
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), v.txtFields(i + 1));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), v.grdDataGrid());
    // An empty telephone searches nothing.
    QCoreApplication::processEvents();
    QVERIFY(e.dialogos().mostrados().isEmpty());
    QVERIFY(v.isVisible());
}

void TestCompras::dactilEnCompras() {
    Entorno e(Entorno::Base::Vacia);
    preparar(e.rutaBase());
    ajustes::guardarBooleano(claves::Dactil, true);
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    FrmCompras v(g);
    v.show();
    v.boton(Accion::Agregar)->click();
    e.dialogos().escribir(QStringLiteral("F-7"));
    QTest::mouseClick(v.txtFields(0), Qt::LeftButton);
    QTest::mouseClick(v.txtFields(3), Qt::LeftButton); // the total opens nothing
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
    QTest::mouseClick(r->viewport(), Qt::LeftButton, {},
                      r->visualItemRect(r->item(0, FrmCompras::ColNombre)).center());
    QCoreApplication::processEvents();
    QCOMPARE(e.dialogos().mostrados().last().texto, QStringLiteral("¿Código Ingrediente?"));
    QCOMPARE(fila(r, 0), QStringLiteral("3|Tomate|0|2.5|0|F-7"));
    QVERIFY(e.dialogos().fallos().isEmpty());
}

void TestCompras::pagarUnaCompra() {
    Entorno e(Entorno::Base::Vacia);
    preparar(e.rutaBase());
    {
        BaseDatos bd(e.rutaBase());
        bd.ejecutar("INSERT INTO Proveedores (TelefonoProveedor, Nombre) "
                    "VALUES ('918880022', 'Pescados del Norte')");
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
    QVERIFY(!v.boton(Accion::Agregar));
    QVERIFY(!v.boton(Accion::Eliminar));
    QCOMPARE(v.boton(Accion::Renovar)->text(), QStringLiteral("&Renovar"));
    QVERIFY(v.txtFields(0)->isReadOnly());
    QTableWidget* r = v.grdDataGrid();
    QCOMPARE(r->rowCount(), 2);
    QCOMPARE(fila(r, 0), QStringLiteral("No|F-120|15/03/2026|120|914440011"));
    QCOMPARE(fila(r, 1), QStringLiteral("Sí|F-121|16/03/2026|30|914440011"));

    // A double click as the mouse makes it: a click, then the second press.
    const QPoint punto = r->visualItemRect(r->item(0, 1)).center();
    QTest::mouseClick(r->viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseDClick(r->viewport(), Qt::LeftButton, {}, punto);
    QVERIFY2(e.dialogos().mensajes().isEmpty(), qPrintable(e.dialogos().mensajes().join('|')));
    QCOMPARE(filasBD(e.rutaBase(), "SELECT IDPedido, Total, Entregado, Cambio, Motivo, "
                                   "IDFormaPago, Cerrada FROM ControlCaja"),
             QStringList{"-1|-120|0|0|Pago Proveedor 914440011 documento F-120|1|0"});
    QCOMPARE(filasBD(e.rutaBase(), "SELECT Pagado FROM Compras WHERE IDCompra = 'F-120'"),
             QStringList{"-1"});
    QCOMPARE(fila(r, 0).left(3), QStringLiteral("Sí|"));
    // The day close counts it among the payments.
    {
        BaseDatos bd(e.rutaBase(), BaseDatos::Modo::SoloLectura);
        QSqlQuery q = consultas::ejecutar(bd, *consultas::buscar(bd, "CerrarDetalleCaja"));
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toDouble(), -120.0);
    }

    // Paid is paid once (Enter on a row pays as a double click does).
    r->setFocus();
    r->setCurrentCell(0, ColumnaCompra);
    QTest::keyClick(r, Qt::Key_Return);
    v.pagar(1);
    QCOMPARE(e.dialogos().mensajes(),
             (QStringList{"La compra «F-120» ya está pagada. No se ha vuelto a pagar.",
                          "La compra «F-121» ya está pagada. No se ha vuelto a pagar."}));
    QCOMPARE(filasBD(e.rutaBase(), "SELECT count(*) FROM ControlCaja"), QStringList{"1"});
    QCOMPARE(v.textoNavegacion(), QStringLiteral("Record: 1"));
    v.siguiente();
    QCOMPARE(r->rowCount(), 1);
    QCOMPARE(fila(r, 0), QStringLiteral("No|X-1|16/03/2026|50|918880022"));
}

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
    QCOMPARE(v.textoNavegacion(), QStringLiteral("Record: 2"));

    e.dialogos().escribir(QStringLiteral("600"));
    QTest::mouseDClick(v.txtFields(0), Qt::LeftButton);
    QTest::mouseDClick(v.txtFields(2), Qt::LeftButton);
    QCOMPARE(e.dialogos().mensajes(),
             (QStringList{"No se encuetra a ese proveedor", "No se encuetra a ese proveedor"}));
    QCOMPARE(e.dialogos().mostrados().last().icono, Icono::Informacion);
    QCOMPARE(v.txtFields(1)->text(), QStringLiteral("Pescados del Norte"));
}

QTEST_MAIN(TestCompras)
#include "test_compras.moc"
