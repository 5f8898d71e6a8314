/*
 * Drives a telephone order through the real main window, from the first key to the printed kitchen
 * order and bill. Puesto prepares a demo database, starts the program, types the order and presses
 * the print button; the tests then compare the stored rows, the print jobs and the state of the
 * window. Jobs are caught by a SuperficieGrabadora where a test creates one, and elsewhere the PDF
 * files in Impresiones are read. Answers to dialogs come from the script in Entorno and must be
 * queued before the key or click that opens the dialog. The last tests carry on with an order
 * already stored: printed late, printed again or cancelled from the list.
 */
#include "app/arranque.h"
#include "app/ventanaprincipal.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/claves.h"
#include "nucleo/comun/errores.h"
#include "nucleo/printing/cocina.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/registrosfacturacion.h"
#include "support/cupslocal.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/lectorqr.h"
#include "support/superficiegrabadora.h"
#include "ventanas/config/cnfprograma.h"
#include "ventanas/config/frmdatosempresas.h"
#include "ventanas/orders/pedidotelefonico.h"
#include "ventanas/orders/pestanatelefono.h"
#include "ventanas/ui/frmdatagrid.h"
#include "ventanas/ui/menuprincipal.h"
#include "ventanas/ui/pestanagestion.h"
#include "ventanas/ui/rejilla.h"
#include "ventanas/ui/teclaspordefecto.h"

#include <QtTest>
#include <memory>
#include <optional>

using namespace platora;
using platora::prueba::buscarQueEmpieza;
using platora::prueba::buscarTexto;
using platora::prueba::DialogosGuion;
using platora::prueba::Entorno;
using platora::prueba::filasBD;
using platora::prueba::SuperficieGrabadora;
using platora::prueba::textoEn;

namespace {

// Puesto writes these settings before the program starts. primerArranqueImprime goes without them,
// and there the start opens the company and configuration windows.
void configurarImpresion() {
    prueba::configurarFacturaPdf(QStringLiteral("0"), QStringLiteral("10"),
                                 {{"ImprimeEncabezado", QStringLiteral("1")}});
    ajustes::guardar(QStringLiteral("Empresa"), QStringLiteral("NombreComercial"),
                     QStringLiteral("Casa Pepe"));
}

// Opens its own connection for each call, so it reads the file and not what the window holds in
// memory. Meant for queries such as count(*), which give exactly one row.
int cuenta(const QString& ruta, const QString& sql) {
    BaseDatos bd(ruta);
    QSqlQuery q = bd.ejecutar(sql);
    q.next();
    return q.value(0).toInt();
}

// A till with the demo restaurant, its cash box open and printing set up.
struct Puesto {
    // The order of these two members matters: the environment is built first and destroyed last,
    // so the program and its window are gone before the database folder they use.
    Entorno e{Entorno::Base::Demo};
    Arranque a;

    // Runs before iniciar(), so the open cash box and the print settings are there when the
    // program starts. Tests that need further settings write them between the two.
    Puesto() {
        e.abrirCaja();
        configurarImpresion();
    }
    bool iniciar() {
        // Here -1 is the good result: the program started and its window can be used. Another
        // value means the start ended early.
        if (a.iniciar() != -1)
            return false;
        // Keyboard focus needs an active window. Without this, QApplication::focusWidget(), which
        // many steps type into, could be null.
        QApplication::setActiveWindow(a.ventana());
        return QTest::qWaitForWindowActive(a.ventana());
    }
    VentanaPrincipal* v() const { return a.ventana(); }
    PestanaTelefono* t() const { return v()->pestanaTelefono(); }
    // Return in the number box looks the dish up, and Return in the quantity box adds the line.
    // The quantity is cleared first so that the digits typed are the whole number. Number 0 asks
    // for more data on the way, so its answers must be queued before this call.
    void plato(const QString& codigo, const QString& cantidad) {
        QTest::keyClicks(t()->txtIDPlatoTlf, codigo);
        QTest::keyClick(t()->txtIDPlatoTlf, Qt::Key_Return);
        t()->txtCantidadTlf->clear();
        QTest::keyClicks(t()->txtCantidadTlf, cantidad);
        QTest::keyClick(t()->txtCantidadTlf, Qt::Key_Return);
    }
    // Ctrl+P, two dishes, "Confirmar Pedido" and the customer's telephone.
    void tomarPedido() {
        QTest::keyClick(t()->txtIDPlatoTlf, Qt::Key_P, Qt::ControlModifier);
        // Two of dish 20 at 8 and one of dish 61 at 2,20 come to 18,20, the total the bills are
        // checked for. They make two rows in PedidosDetalle.
        plato(QStringLiteral("20"), QStringLiteral("2"));
        plato(QStringLiteral("61"), QStringLiteral("1"));
        // Answers the question that cmdFinPedido asks. Yes leads to the telephone box; No, as in
        // sinClienteNoImprimeCliente, goes straight to the print button.
        e.dialogos().responder(Respuesta::Si);
        t()->cmdFinPedido->setFocus();
        QTest::keyClick(t()->cmdFinPedido, Qt::Key_Return);
        // Types into whatever has the focus, not into a named box, so this also proves that the
        // program moved the cursor to the right place.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("912345678"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // "&Imprimir" by keyboard: Enter in the name box moves to it, Enter presses it.
    void imprimir() {
        QTest::keyClick(t()->txtNombre, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), t()->cmdImprimirPedido);
        QTest::keyClick(t()->cmdImprimirPedido, Qt::Key_Return);
    }
    int pedidos() const {
        return cuenta(e.rutaBase(), QStringLiteral("SELECT count(*) FROM Pedidos"));
    }
    int lineas() const {
        return cuenta(e.rutaBase(), QStringLiteral("SELECT count(*) FROM PedidosDetalle"));
    }
    // Back on the telephone tab (F2), the first order of "Pedidos en Curso"
    // chosen by keyboard: the arrow, then the space bar.
    void elegirPrimerPedido() {
        QTest::keyClick(v(), Qt::Key_F2);
        Rejilla* lista = t()->grdPedidosCursados;
        lista->setFocus();
        // Setting the focus alone selects no order: the arrow moves to the first one and the space
        // bar loads it into the order grid.
        QTest::keyClick(lista, Qt::Key_Down);
        QTest::keyClick(lista, Qt::Key_Space);
    }
    // One string per order: "-1" while it is still to be printed, "0" once it has been.
    QStringList sinImprimir() const {
        return filasBD(e.rutaBase(), QStringLiteral("SELECT SinImprimir FROM Pedidos"));
    }
    // Sorted by ingredient, so that two readings can be compared as whole lists before the sale,
    // after it and after a cancellation.
    QStringList stock() const {
        return filasBD(e.rutaBase(), QStringLiteral("SELECT IDIngrediente, StockActual FROM "
                                                    "Ingredientes ORDER BY IDIngrediente"));
    }
};

} // namespace

// Each test, and each row of a table-driven one, starts from a fresh demo database without orders.
// That is why the counts below can be exact.
class TestImprimirPedido : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pedidoTelefonicoAPdf();
    void falloDeImpresionConservaElPedido();
    void mesaCeroNoDetieneElPedido();
    void imprimirSinPedido_data();
    void imprimirSinPedido();
    void rejillaDePlatos();
    void ctrlPNoBorraElPedidoEnCurso();
    void cocinaDelPedidoTelefonico();
    void falloAlGuardarConservaElPedido();
    void sinClienteNoImprimeCliente();
    void configuracionDuranteElPedido();
    void primerArranqueImprime();
    void pedidoTelefonicoConTicket();
    void pedidoTelefonicoSinNif();
    void impresoraQueNoImprimeNoBloquea_data();
    void impresoraQueNoImprimeNoBloquea();
    void reimprimirPedidoImpreso_data();
    void reimprimirPedidoImpreso();
    void anularPedidoImpreso_data();
    void anularPedidoImpreso();
};

// No SuperficieGrabadora here, so the documents go all the way to real PDF files on disk.
void TestImprimirPedido::pedidoTelefonicoAPdf() {
    Puesto s;
    QVERIFY(s.iniciar());
    s.tomarPedido();
    QCOMPARE(s.v()->teclas()->defecto(), s.t()->cmdImprimirPedido);
    s.imprimir();
    QCOMPARE(s.pedidos(), 1);
    QCOMPARE(s.lineas(), 2);
    // Sorted by name, which puts the kitchen order before the bill in the checks below.
    const QStringList pdf = QDir(s.e.carpeta() + QStringLiteral("/Impresiones"))
                                .entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    QCOMPARE(pdf.size(), 2);
    QVERIFY2(pdf[0].contains(QStringLiteral("Cocina")), qPrintable(pdf.join(' ')));
    QVERIFY2(pdf[1].contains(QStringLiteral("Factura")), qPrintable(pdf.join(' ')));
    for (const QString& nombre : pdf) {
        QFile f(s.e.carpeta() + QStringLiteral("/Impresiones/") + nombre);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Every PDF begins with these five bytes, so an empty or broken file is caught here.
        QVERIFY(f.read(5) == "%PDF-");
    }
    // The window is free again, on the tables tab, with the order listed.
    VentanaPrincipal* v = s.v();
    QCOMPARE(v->ControlPedido()->currentIndex(), 1);
    for (int p : {1, 2, 3})
        QVERIFY(v->ControlPedido()->isTabEnabled(p));
    // filas() counts the heading row, so 1 is an empty grid. With the two dishes of tomarPedido it
    // is 3.
    QCOMPARE(s.t()->grdPedidoTlf->filas(), 1);
    QVERIFY(s.t()->lblTotalEurosTlf->text().isEmpty());
    QCOMPARE(v->teclas()->defecto(), v->pestanaGestion()->cmdNuevo);
    QCOMPARE(v->teclas()->cancelar(), v->pestanaGestion()->cmdEntrarMesa);
    QVERIFY(v->pestanaGestion()->cmdSalir->isEnabled());
    // The heading and the order just stored.
    QCOMPARE(s.t()->grdPedidosCursados->filas(), 2);
    QVERIFY(s.e.dialogos().fallos().isEmpty());
}

void TestImprimirPedido::falloDeImpresionConservaElPedido() {
    Puesto s;
    SuperficieGrabadora impresoras;
    QVERIFY(s.iniciar());
    s.tomarPedido();
    // The printer starts failing once the order is typed, so the failure falls within imprimir()
    // and not earlier.
    impresoras.fallar();
    s.imprimir();
    const QStringList mensajes = s.e.dialogos().mensajes();
    QVERIFY(mensajes.contains(QStringLiteral("Error durante la impresión de la cocina\n") +
                              descripcionError(err::ErrorImpresora)));
    // The routine number tells which step failed: 53 here for printing, against 30 in
    // falloAlGuardarConservaElPedido for storing.
    QVERIFY(mensajes.last().endsWith(QStringLiteral("Código de rutina: 53")));
    // The order is stored before printing begins, so a printer failure finds it already on file
    // with both lines, and the screen keeps it for another try.
    QCOMPARE(s.pedidos(), 1);
    QCOMPARE(s.lineas(), 2);
    QCOMPARE(s.v()->ControlPedido()->currentIndex(), 0);
    QCOMPARE(s.t()->grdPedidoTlf->filas(), 3);
    QVERIFY(impresoras.trabajos().isEmpty());
    // The retry prints both documents and stores nothing twice.
    impresoras.fallar(false);
    // The same button has to notice that the order on screen is already stored. If it stored it
    // again, there would be 2 orders and 4 lines.
    s.t()->cmdImprimirPedido->click();
    QCOMPARE(s.pedidos(), 1);
    QCOMPARE(s.lineas(), 2);
    QCOMPARE(impresoras.trabajos().size(), 2);
    QCOMPARE(impresoras.trabajos()[1].documento, QStringLiteral("Factura"));
    QVERIFY(prueba::buscarTexto(impresoras.trabajos()[1], QStringLiteral("912345678")));
    QVERIFY(prueba::buscarTexto(impresoras.trabajos()[1],
                                QStringLiteral("Total Bruto .......  18,20")));
    QCOMPARE(s.v()->ControlPedido()->currentIndex(), 1);
}

// A table number left over (table 0 chosen earlier) is no business of a
// telephone order: it is stored and printed as any other.
void TestImprimirPedido::mesaCeroNoDetieneElPedido() {
    Puesto s;
    SuperficieGrabadora impresoras;
    QVERIFY(s.iniciar());
    s.tomarPedido();
    // Set after the order is typed and just before printing, so table 0 is the current table at
    // the moment the order is stored.
    s.v()->sesion().ponerMesa(0);
    s.imprimir();
    QCOMPARE(s.pedidos(), 1);
    QCOMPARE(impresoras.trabajos().size(), 2);
    // Read after printing: by then the session holds the number that the stored order was given.
    const QString numero = QString::number(s.v()->sesion().mesaEnCurso().IDPedido);
    QVERIFY(
        buscarTexto(impresoras.trabajos()[0], QStringLiteral("Pedido de calle num.: ") + numero));
    QVERIFY(!buscarQueEmpieza(impresoras.trabajos()[0], QStringLiteral(" Mesa num.")));
    QCOMPARE(s.v()->ControlPedido()->currentIndex(), 1);
    QCOMPARE(s.t()->grdPedidoTlf->filas(), 1);
}

// "nada" matches none of the branches in the test and so stands for a till just started. "vacío"
// gets another message because Ctrl+P did begin an order there.
void TestImprimirPedido::imprimirSinPedido_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("nada cargado") << QStringLiteral("nada")
                                  << QStringLiteral("No hay ningún pedido telefónico en curso.");
    QTest::newRow("tras cancelar") << QStringLiteral("cancelado")
                                   << QStringLiteral("No hay ningún pedido telefónico en curso.");
    QTest::newRow("platos sin empezar pedido")
        << QStringLiteral("sin empezar")
        << QStringLiteral("No hay ningún pedido telefónico en curso.");
    QTest::newRow("pedido sin platos")
        << QStringLiteral("vacío") << QStringLiteral("El pedido no tiene ningún plato.");
}

// "&Imprimir" with nothing to print does nothing: no order is made, none is
// printed again, and the staff are told why.
void TestImprimirPedido::imprimirSinPedido() {
    QFETCH(QString, caso);
    QFETCH(QString, mensaje);
    Puesto s;
    QVERIFY(s.iniciar());
    int antes = 0;
    if (caso == QStringLiteral("cancelado")) {
        {
            // The first recorder lives in its own block, so it is gone before the second is
            // created and its two jobs are not counted below.
            SuperficieGrabadora primera;
            s.tomarPedido();
            s.imprimir();
            QCOMPARE(primera.trabajos().size(), 2);
        }
        // One order is rightly on file by now. The count must stay at 1: the cancelled draft is
        // not stored, and the earlier order is not stored again.
        antes = 1;
        QTest::keyClick(s.t()->txtIDPlatoTlf, Qt::Key_P, Qt::ControlModifier);
        s.plato(QStringLiteral("20"), QStringLiteral("1"));
        s.t()->cmdCancelarCalle->click();
    } else if (caso == QStringLiteral("vacío")) {
        QTest::keyClick(s.t()->txtIDPlatoTlf, Qt::Key_P, Qt::ControlModifier);
    }
    SuperficieGrabadora impresoras;
    s.v()->ControlPedido()->setCurrentIndex(VentanaPrincipal::PestanaCalle);
    // The dish is typed without Ctrl+P first, so there is a line in the boxes but no order under
    // way.
    if (caso == QStringLiteral("sin empezar"))
        s.plato(QStringLiteral("20"), QStringLiteral("1"));
    // Drops the messages of the preparation, so the list compared below holds just what the print
    // call says.
    s.e.dialogos().limpiar();
    // What the button runs, whether or not the screen offers it just now.
    s.v()->pedidoTelefonico().cmdImprimirPedido_Click();
    QCOMPARE(s.e.dialogos().mensajes(), QStringList{mensaje});
    QVERIFY(impresoras.trabajos().isEmpty());
    QCOMPARE(s.pedidos(), antes);
}

void TestImprimirPedido::rejillaDePlatos() {
    Puesto s;
    QVERIFY(s.iniciar());
    QTest::keyClick(s.t()->txtIDPlatoTlf, Qt::Key_P, Qt::ControlModifier);
    QString titulo;
    // The handler must be registered before the key that opens the grid, because that key press
    // does not return until the dialog is closed. For the same reason the captured references are
    // still alive when it runs.
    s.e.dialogos().alAbrir(QStringLiteral("frmDataGrid"), [&](QDialog& d) {
        auto& rejilla = static_cast<FrmDataGrid&>(d);
        titulo = rejilla.windowTitle();
        // The grid reads its rows in the background. It has to be waited for on opening and again
        // after sorting and filtering, or the cells read next could be the old ones.
        rejilla.esperarLectura();
        // Sorting and filtering ask for their expression in a dialog, so each answer is queued
        // just before its button is clicked.
        s.e.dialogos().escribir(QStringLiteral("[Nombre]"));
        rejilla.cmdSort->click();
        rejilla.esperarLectura();
        // QCOMPARE cannot be used in a lambda that returns a value. A step that goes wrong rejects
        // the dialog instead, and the checks on the number box after it then fail.
        if (rejilla.grdDataGrid->texto(1, 3) != QStringLiteral("Agua mineral 1,5 l"))
            return QDialog::Rejected;
        s.e.dialogos().escribir(QStringLiteral("[IDSeccion] = 'PIZ'"));
        rejilla.cmdFilter->click();
        rejilla.esperarLectura();
        if (rejilla.cuentaRegistros() != 5)
            return QDialog::Rejected;
        // Starts at 1 to skip the heading row. Column 1 holds the dish number, and the loop looks
        // for it so as not to depend on the order of the rows.
        for (int fila = 1; fila < rejilla.grdDataGrid->filas(); ++fila) {
            if (rejilla.grdDataGrid->texto(fila, 1) == QStringLiteral("21"))
                rejilla.grdDataGrid->seleccionarFila(fila);
        }
        rejilla.cmdClose->click();
        return QDialog::Accepted;
    });
    // Return with the number box empty opens the grid instead of looking up a dish.
    QTest::keyClick(s.t()->txtIDPlatoTlf, Qt::Key_Return);
    QCOMPARE(titulo, s.v()->windowTitle() + QStringLiteral(" Grid"));
    QVERIFY(s.e.dialogos().mensajes().isEmpty());
    // Choosing in the grid does the same as typing the number: the price is filled in and the
    // cursor waits in the quantity box.
    QCOMPARE(s.t()->txtIDPlatoTlf->text(), QStringLiteral("21"));
    QCOMPARE(s.t()->txtPVPTlf->text(), QStringLiteral("10.5"));
    QCOMPARE(QApplication::focusWidget(), s.t()->txtCantidadTlf);
    // Closed without a dish chosen: back to the number box, nothing else.
    s.t()->txtIDPlatoTlf->clear();
    // A new handler for the second opening, this time by the search button. The box was cleared
    // above, so a number left in it could only come from the grid.
    s.e.dialogos().alAbrir(QStringLiteral("frmDataGrid"), [](QDialog& d) {
        QTest::keyClick(&d, Qt::Key_Escape); // closed without choosing
        return d.result();
    });
    s.t()->cmdBuscarPlatoTlf->click();
    QCOMPARE(s.t()->txtIDPlatoTlf->text(), QString());
    QCOMPARE(QApplication::focusWidget(), s.t()->txtIDPlatoTlf);
    QVERIFY(s.e.dialogos().fallos().isEmpty());
}

void TestImprimirPedido::ctrlPNoBorraElPedidoEnCurso() {
    Puesto s;
    QVERIFY(s.iniciar());
    QTest::keyClick(s.t()->txtIDPlatoTlf, Qt::Key_P, Qt::ControlModifier);
    s.plato(QStringLiteral("20"), QStringLiteral("2"));
    QCOMPARE(s.t()->grdPedidoTlf->filas(), 2);
    QTest::keyClick(s.t()->txtIDPlatoTlf, Qt::Key_P, Qt::ControlModifier);
    // Still the heading and one line. A second Ctrl+P while an order is under way must not begin
    // an empty one over it.
    QCOMPARE(s.t()->grdPedidoTlf->filas(), 2);
    // Two of dish 20 at 8 each.
    QCOMPARE(s.t()->lblTotalEurosTlf->text(), QStringLiteral("16"));
}

void TestImprimirPedido::cocinaDelPedidoTelefonico() {
    Puesto s;
    SuperficieGrabadora impresoras;
    // A table's line waiting for its own "&Fin Entrada".
    const QString cocina = s.e.carpeta() + QStringLiteral("/cocina.imp");
    // Written before the program starts, as if left by a table. The file then holds exactly one
    // record of kLongitud bytes, which the size check confirms.
    GuardarLineaCocina(
        cocina, {QStringLiteral("7"), QStringLiteral("Ensalada César"), QStringLiteral("2")});
    // Reads the file anew on each call. If it cannot be opened the result is empty, which fails
    // the comparisons instead of passing unnoticed.
    const auto bytes = [&] {
        QFile f(cocina);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray pendiente = bytes();
    QCOMPARE(pendiente.size(), LineaCocina::kLongitud);
    QVERIFY(s.iniciar());
    QTest::keyClick(s.t()->txtIDPlatoTlf, Qt::Key_P, Qt::ControlModifier);
    s.plato(QStringLiteral("61"), QStringLiteral("1")); // a drink: not for the kitchen
    // The pizza must come after the drink. The free dish below follows the last dish found, so
    // with the drink last it would be left off the kitchen order.
    s.plato(QStringLiteral("20"), QStringLiteral("2"));
    // The free dish goes as the dish last found (a pizza) goes.
    s.e.dialogos().escribir(QStringLiteral("Tapa del día"));
    s.e.dialogos().escribir(QStringLiteral("3"));
    s.plato(QStringLiteral("0"), QStringLiteral("1"));
    s.e.dialogos().responder(Respuesta::Si);
    s.t()->cmdFinPedido->click();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("912345678"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    s.imprimir();
    QCOMPARE(impresoras.trabajos().size(), 2);
    const TrabajoImpreso& t = impresoras.trabajos()[0];
    QCOMPARE(t.documento, QStringLiteral("Cocina"));
    // The last two numbers are the x and y of the text in millimetres. The telephone stands at y
    // 8, and the address one line height below it.
    QCOMPARE(textoEn(t, 1, 4, 8)->texto, QStringLiteral("912345678"));
    // The name right of the telephone, the address on the line under them.
    QVERIFY(prueba::enLinea(t, 1, 8, QStringLiteral("- María López"))->x >= 25);
    QCOMPARE(textoEn(t, 1, 1, 8 + altoLineaMm(t.textos.first().fuente))->texto,
             QStringLiteral("C/ Mayor 12, 3º B"));
    // Dish lines begin at y 20 and are 6 mm apart. The drink was typed first but takes no line, so
    // the pizza is at 20 and the free dish at 26.
    QCOMPARE(textoEn(t, 1, 5, 20)->texto, QStringLiteral("2  "));
    QCOMPARE(textoEn(t, 1, 15, 20)->texto, QStringLiteral("(20    )"));
    QVERIFY(prueba::enLinea(t, 1, 20, QStringLiteral("Pizza margarita "))->x >= 25);
    QCOMPARE(textoEn(t, 1, 15, 26)->texto, QStringLiteral("(0     )"));
    QVERIFY(prueba::enLinea(t, 1, 26, QStringLiteral("Tapa del día "))->x >= 25);
    QVERIFY2(prueba::solapes(t).isEmpty(), qPrintable(prueba::volcado(t)));
    QVERIFY2(!buscarQueEmpieza(t, QStringLiteral("Refresco")), qPrintable(prueba::volcado(t)));
    // The table's waiting line must not slip into a telephone order's print.
    QVERIFY(!buscarQueEmpieza(t, QStringLiteral("Ensalada")));
    const QString numero = QString::number(s.v()->sesion().mesaEnCurso().IDPedido);
    QCOMPARE(textoEn(t, 1, 0, 37)->texto, QStringLiteral("Pedido de calle num.: ") + numero);
    // The table's line is still waiting, byte for byte.
    QCOMPARE(bytes(), pendiente);
    QVERIFY(s.e.dialogos().fallos().isEmpty());
}

void TestImprimirPedido::falloAlGuardarConservaElPedido() {
    Puesto s;
    SuperficieGrabadora impresoras;
    QVERIFY(s.iniciar());
    VentanaPrincipal* v = s.v();
    s.tomarPedido();
    {
        // The failure is set up after the order is typed, because up to this point nothing has
        // been written to Pedidos.
        BaseDatos bd(s.e.rutaBase());
        prueba::fallarAlInsertar(bd, QStringLiteral("Pedidos"),
                                 QStringLiteral("attempt to write a readonly database"));
    }
    s.imprimir();
    QVERIFY(s.e.dialogos().mensajes().last().contains(QStringLiteral("3027")));
    QVERIFY(s.e.dialogos().mensajes().last().endsWith(QStringLiteral("Código de rutina: 30")));
    // Storing comes before printing, so when it fails there is neither an order on file nor a job
    // at the printer: the kitchen gets no dish that the till does not know.
    QCOMPARE(s.pedidos(), 0);
    QVERIFY(impresoras.trabajos().isEmpty());
    // The order is still on screen and the exits stay closed: Ctrl+S does not end.
    QCOMPARE(v->ControlPedido()->currentIndex(), 0);
    QCOMPARE(s.t()->grdPedidoTlf->filas(), 3);
    QVERIFY(!v->pestanaGestion()->cmdSalir->isEnabled());
    QVERIFY(!v->menu()->mnuSalir->isEnabled());
    // The spy has to exist before the key is pressed, since it counts only the signals sent from
    // then on.
    QSignalSpy fin(v, &VentanaPrincipal::finPrograma);
    QTest::keyClick(s.t()->cmdImprimirPedido, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(fin.count(), 0);
    // Once the file takes writes again, "&Imprimir" stores and prints it.
    {
        BaseDatos bd(s.e.rutaBase());
        prueba::quitarFallo(bd, QStringLiteral("Pedidos"));
    }
    // No retyping: the order kept on screen is stored and printed by the same key as before, once,
    // with its two lines.
    QTest::keyClick(s.t()->cmdImprimirPedido, Qt::Key_Return);
    QCOMPARE(s.pedidos(), 1);
    QCOMPARE(s.lineas(), 2);
    QCOMPARE(impresoras.trabajos().size(), 2);
    QCOMPARE(v->ControlPedido()->currentIndex(), 1);
    QVERIFY(v->pestanaGestion()->cmdSalir->isEnabled());
}

void TestImprimirPedido::sinClienteNoImprimeCliente() {
    Puesto s;
    SuperficieGrabadora impresoras;
    QVERIFY(s.iniciar());
    PestanaTelefono* t = s.t();
    QTest::keyClick(t->txtIDPlatoTlf, Qt::Key_P, Qt::ControlModifier);
    // The customer boxes start empty, whatever customer record is current.
    for (QLineEdit* caja : {t->Telefono, t->txtTelefono, t->txtDireccion, t->txtNombre})
        QVERIFY2(caja->text().isEmpty(), qPrintable(caja->objectName()));
    s.plato(QStringLiteral("20"), QStringLiteral("2"));
    s.e.dialogos().responder(Respuesta::No);
    t->cmdFinPedido->click();
    // With no customer to ask for, the cursor skips the telephone box and goes to the print
    // button.
    QCOMPARE(QApplication::focusWidget(), t->cmdImprimirPedido);
    QTest::keyClick(t->cmdImprimirPedido, Qt::Key_Return);
    BaseDatos bd(s.e.rutaBase(), BaseDatos::Modo::SoloLectura);
    QSqlQuery q = bd.ejecutar(QStringLiteral("SELECT IDPedido, TelefonoCasa FROM Pedidos"));
    QVERIFY(q.next());
    // A null and an empty QString compare equal, so this passes whether the column holds NULL or
    // an empty text.
    QCOMPARE(q.value(1).toString(), QString());
    QCOMPARE(impresoras.trabajos().size(), 2);
    const TrabajoImpreso& cocina = impresoras.trabajos()[0];
    // Nothing may be printed at the height of the telephone or of the address. The dishes still
    // begin at y 20, so the space stays blank and the lines below do not move up.
    QVERIFY2(!prueba::enLinea(cocina, 1, 8, QString()) && !textoEn(cocina, 1, 1, 12),
             qPrintable(prueba::volcado(cocina)));
    QVERIFY(textoEn(cocina, 1, 15, 20));
    const TrabajoImpreso& factura = impresoras.trabajos()[1];
    QVERIFY(!buscarTexto(factura, QStringLiteral("<< DATOS DEL CLIENTE >>")));
    QVERIFY(buscarTexto(factura, QStringLiteral("Numero de Factura: ") + q.value(0).toString()));
}

void TestImprimirPedido::configuracionDuranteElPedido() {
    Puesto s;
    SuperficieGrabadora impresoras;
    QVERIFY(s.iniciar());
    VentanaPrincipal* v = s.v();
    PestanaTelefono* t = s.t();
    QTest::keyClick(t->txtIDPlatoTlf, Qt::Key_P, Qt::ControlModifier);
    s.plato(QStringLiteral("20"), QStringLiteral("2"));
    s.e.dialogos().responder(Respuesta::Si);
    t->cmdFinPedido->click();
    QTest::keyClicks(t->Telefono, QStringLiteral("915551234"));
    QTest::keyClick(t->Telefono, Qt::Key_Return);
    // "Configurar Programa" opened and closed mid-order: the customer tables
    // are re-read and the window becomes active again.
    v->menu()->mnuPrograma->trigger();
    // The window is still open when trigger() returns, so it can be found among the children and
    // closed from here, without a scripted handler.
    CnfPrograma* programa = v->findChild<CnfPrograma*>();
    QVERIFY(programa);
    programa->findChild<QPushButton*>(QStringLiteral("cmdCerrar"))->click();
    QApplication::setActiveWindow(v);
    QVERIFY(QTest::qWaitForWindowActive(v));
    // Called directly as well, so the activation code runs whether or not the window system
    // reported the change of window.
    v->Form_Activate();
    // What was typed and looked up must outlast both the re-reading and the activation, and the
    // two documents printed next must carry this same customer.
    QCOMPARE(t->Telefono->text(), QStringLiteral("915551234"));
    QCOMPARE(t->txtDireccion->text(), QStringLiteral("Avda. de la Constitución 45"));
    QCOMPARE(t->txtNombre->text(), QStringLiteral("Juan García"));
    t->cmdImprimirPedido->click();
    QCOMPARE(impresoras.trabajos().size(), 2);
    const TrabajoImpreso& cocina = impresoras.trabajos()[0];
    QCOMPARE(textoEn(cocina, 1, 4, 8)->texto, QStringLiteral("915551234"));
    QVERIFY(prueba::enLinea(cocina, 1, 8, QStringLiteral("- Juan García"))->x >= 25);
    QCOMPARE(textoEn(cocina, 1, 1, 8 + altoLineaMm(cocina.textos.first().fuente))->texto,
             QStringLiteral("Avda. de la Constitución 45"));
    const TrabajoImpreso& factura = impresoras.trabajos()[1];
    QVERIFY(buscarTexto(factura, QStringLiteral("915551234")));
    QVERIFY(buscarTexto(factura, QStringLiteral("- Juan García")));
    QVERIFY(s.e.dialogos().fallos().isEmpty());
}

void TestImprimirPedido::primerArranqueImprime() {
    // Uses Entorno without Puesto, because Puesto would write the settings whose absence makes
    // this a first start.
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    SuperficieGrabadora impresoras;
    // First start: the owner names the restaurant and just closes the
    // configuration window it offers.
    e.dialogos().alAbrir(QStringLiteral("frmDatosEmpresas"), [](QDialog& d) {
        auto& empresa = static_cast<FrmDatosEmpresas&>(d);
        // The two names end up on the bill, where they are looked for at the end of the test.
        empresa.txtFields(1)->setText(QStringLiteral("Casa Pepe S.L."));
        empresa.txtFields(3)->setText(QStringLiteral("Casa Pepe"));
        empresa.cmdCerrar()->click();
        return d.result();
    });
    e.dialogos().alAbrir(QStringLiteral("cnfPrograma"), [](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("cmdCerrar"))->click();
        return d.result();
    });
    Arranque a;
    QCOMPARE(a.iniciar(), -1);
    QApplication::setActiveWindow(a.ventana());
    QVERIFY(QTest::qWaitForWindowActive(a.ventana()));
    PestanaTelefono* t = a.ventana()->pestanaTelefono();
    QTest::keyClick(t->txtIDPlatoTlf, Qt::Key_P, Qt::ControlModifier);
    // The same two dishes as in tomarPedido, so the total is again 18,20.
    for (const auto& [plato, cantidad] : {std::pair{"20", "2"}, {"61", "1"}}) {
        QTest::keyClicks(t->txtIDPlatoTlf, QString::fromLatin1(plato));
        QTest::keyClick(t->txtIDPlatoTlf, Qt::Key_Return);
        QTest::keyClicks(t->txtCantidadTlf, QString::fromLatin1(cantidad));
        QTest::keyClick(t->txtCantidadTlf, Qt::Key_Return);
    }
    e.dialogos().responder(Respuesta::No);
    t->cmdFinPedido->click();
    t->cmdImprimirPedido->click();
    // Messages that report a runtime error carry a routine number, as the failure tests above
    // show. None may appear, though other messages are allowed.
    QVERIFY2(!e.dialogos().mensajes().join(u'\n').contains(QStringLiteral("Código de rutina")),
             qPrintable(e.dialogos().mensajes().join(u'\n')));
    QCOMPARE(impresoras.trabajos().size(), 2);
    QCOMPARE(impresoras.trabajos()[0].documento, QStringLiteral("Cocina"));
    QVERIFY(buscarQueEmpieza(impresoras.trabajos()[0], QStringLiteral("Pizza margarita")));
    const TrabajoImpreso& factura = impresoras.trabajos()[1];
    QCOMPARE(factura.documento, QStringLiteral("Factura"));
    for (const char* texto : {"Casa Pepe", "Casa Pepe S.L.", "Total Bruto .......  18,20",
                              "TOTAL euros .......  18,20", "*** Impuesto INCLUIDO"})
        QVERIFY2(buscarTexto(factura, QString::fromUtf8(texto)), texto);
    QVERIFY(e.dialogos().fallos().isEmpty());
}

namespace {
// Must be called before the program starts, as its callers do. An empty tax number is accepted
// here and gives the case of pedidoTelefonicoSinNif.
void activarTickets(const QString& nif) {
    ajustes::guardar(claves::RazonSocial, QStringLiteral("Casa Pepe S.L."));
    ajustes::guardar(claves::CIF, nif);
    ajustes::guardar(claves::VerifactuModo, QStringLiteral("1"));
    ajustes::guardar(claves::VerifactuURLCotejo,
                     QStringLiteral("https://prewww2.aeat.es/wlpl/TIKE-CONT/ValidarQR"));
}
} // namespace

// With legal tickets on, "&Imprimir" issues the order's ticket on record and
// the bill's PDF carries a QR a phone reads back to the ticket's address.
void TestImprimirPedido::pedidoTelefonicoConTicket() {
    Puesto s;
    activarTickets(QStringLiteral("B12345674"));
    QVERIFY(s.iniciar());
    s.tomarPedido();
    s.imprimir();
    QCOMPARE(s.e.dialogos().fallos(), QStringList());
    QCOMPARE(s.pedidos(), 1);
    BaseDatos bd(s.e.rutaBase());
    const QList<registros::Registro> todos = registros::leerTodos(bd);
    QCOMPARE(todos.size(), 1);
    const registros::Registro& t = todos[0];
    // The database is fresh, so this is the first ticket of the series.
    QCOMPARE(t.numSerieFactura, QStringLiteral("T1"));
    QCOMPARE(t.idEmisorFactura, QStringLiteral("B12345674"));
    QSqlQuery total =
        bd.ejecutar(QStringLiteral("SELECT Total FROM Pedidos WHERE IDPedido = ?"), {t.idPedido});
    QVERIFY(total.next());
    // Compared as text in the form used by the record, so that the amount on the ticket and the
    // order's stored total cannot differ by rounding.
    QCOMPARE(t.importeTotal, registros::textoImporte(total.value(0).toDouble()));

    const QStringList pdf =
        QDir(s.e.carpeta() + QStringLiteral("/Impresiones"))
            .entryList({QStringLiteral("*Factura.pdf")}, QDir::Files, QDir::Name);
    QCOMPARE(pdf.size(), 1);
    QString error;
    // leerQRDePdf gives an empty string when it cannot read a code, and error then holds the
    // reason for the failure message.
    const QString leido =
        prueba::leerQRDePdf(s.e.carpeta() + QStringLiteral("/Impresiones/") + pdf[0], &error);
    QVERIFY2(!leido.isEmpty(), qPrintable(error));
    // Date and amount are taken from the stored record and not written out here, so the test holds
    // on whatever day it runs and ties the printed code to that record.
    QCOMPARE(leido, QStringLiteral("https://prewww2.aeat.es/wlpl/TIKE-CONT/ValidarQR?nif=B12345674"
                                   "&numserie=T1&fecha=%1&importe=%2")
                        .arg(t.fechaExpedicionFactura, t.importeTotal));
}

// Without a valid tax number nothing is stored or printed, and the order
// waits on screen for the owner to set it.
void TestImprimirPedido::pedidoTelefonicoSinNif() {
    Puesto s;
    activarTickets(QString());
    QVERIFY(s.iniciar());
    s.tomarPedido();
    s.imprimir();
    QVERIFY2(s.e.dialogos().mensajes().last().startsWith(QStringLiteral("Falta el CIF")),
             qPrintable(s.e.dialogos().mensajes().join(u'/')));
    QCOMPARE(s.pedidos(), 0);
    // Both a folder that was never created and an empty one mean that nothing was printed.
    QVERIFY(!QDir(s.e.carpeta() + QStringLiteral("/Impresiones")).exists() ||
            QDir(s.e.carpeta() + QStringLiteral("/Impresiones")).isEmpty());
    QCOMPARE(s.t()->grdPedidoTlf->filas(), 3);
}

// The first row uses the recorder set to fail. The other two name print queues of the CUPS test
// server.
void TestImprimirPedido::impresoraQueNoImprimeNoBloquea_data() {
    QTest::addColumn<QString>("cola"); // empty: a printer that breaks
    QTest::newRow("impresora averiada") << QString();
    QTest::newRow("cola detenida") << QString::fromLatin1(prueba::kColaParada);
    QTest::newRow("cola que rechaza") << QString::fromLatin1(prueba::kColaRechaza);
}

// A kitchen printer that cannot print never holds the till: the order is
// stored once, marked as not printed, the window is free again, and the
// order waits in "Pedidos en Curso" to be printed by keyboard once the
// printer is back.
void TestImprimirPedido::impresoraQueNoImprimeNoBloquea() {
    QFETCH(QString, cola);
    // The first row needs no server and runs on any machine; the queue rows are skipped where the
    // server is not there.
    if (!cola.isEmpty() && !prueba::hayCupsPruebas())
        QSKIP("Sin servidor CUPS de pruebas");
    Puesto s;
    // Optional because the queue rows must do without it: a recorder would catch the jobs before
    // they reached the real queue.
    std::optional<SuperficieGrabadora> grabadora;
    const auto impresora = [](const QString& nombre) {
        for (const char* clave : {"ImpresoraCocina", "ImpresoraFactura"})
            ajustes::guardar(QStringLiteral("Configuracion"), QString::fromLatin1(clave), nombre);
    };
    if (cola.isEmpty()) {
        grabadora.emplace();
        grabadora->fallar();
    } else {
        // The kitchen and the bill are both sent to the failing queue, before the program starts.
        impresora(cola);
    }
    QVERIFY(s.iniciar());
    VentanaPrincipal* v = s.v();
    PestanaTelefono* t = s.t();
    s.tomarPedido();
    s.imprimir();
    const QString todo = s.e.dialogos().mensajes().join(u'\n');
    QVERIFY2(todo.contains(QStringLiteral("Error durante la impresión de la cocina")),
             qPrintable(todo));
    QCOMPARE(s.pedidos(), 1);
    QCOMPARE(s.lineas(), 2);
    // Free: every tab, the exits, a new order; no telephone order in course.
    for (int p : {1, 2, 3})
        QVERIFY(v->ControlPedido()->isTabEnabled(p));
    for (QAction* a : {v->menu()->mnuVerMesas, v->menu()->mnuVerGestion, v->menu()->mnuSalir})
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    QVERIFY(!v->menu()->mnuFinPedido->isVisible());
    QVERIFY(v->pestanaGestion()->cmdNuevo->isEnabled());
    QVERIFY(v->pestanaGestion()->cmdSalir->isEnabled());
    // The order is listed, marked as not printed.
    QCOMPARE(s.sinImprimir(), QStringList{"-1"});
    Rejilla* lista = t->grdPedidosCursados;
    QCOMPARE(lista->filas(), 2);
    // item() counts from the first order, unlike filas(), which includes the heading. Row 0 is
    // therefore the order, although filas() is 2.
    QCOMPARE(lista->item(0, 1)->toolTip(), QStringLiteral("Sin imprimir"));
    // Ctrl+M opens a table as ever: it asks which one.
    s.e.dialogos().cancelar();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::ControlModifier);
    QVERIFY(!s.e.dialogos().pendientes());
    QCOMPARE(s.e.dialogos().mostrados().last().texto, QStringLiteral("¿Mesa?"));

    // The printer is back: the order chosen and printed from the list by keys.
    if (grabadora)
        grabadora->fallar(false);
    else
        impresora(QStringLiteral("PDF"));
    s.e.dialogos().limpiar();
    s.elegirPrimerPedido();
    // The order comes back from the file with its two dishes under the heading, ready to be
    // printed.
    QCOMPARE(t->grdPedidoTlf->filas(), 3);
    // The access key presses the button as a click does, a moment later.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    // Waits and reads the file again until the mark changes, because the access key acts after
    // keyClick has returned.
    QTRY_COMPARE(s.sinImprimir(), QStringList{"0"});
    QCOMPARE(s.e.dialogos().fallos(), QStringList());
    QStringList documentos;
    if (grabadora) {
        for (const TrabajoImpreso& trabajo : grabadora->trabajos())
            documentos << trabajo.documento;
        QVERIFY(buscarQueEmpieza(grabadora->trabajos().value(0), QStringLiteral("Pizza")));
    } else {
        for (const QString& pdf :
             QDir(s.e.carpeta() + QStringLiteral("/Impresiones"))
                 .entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
            documentos << (pdf.contains(QStringLiteral("Cocina"))    ? QStringLiteral("Cocina")
                           : pdf.contains(QStringLiteral("Factura")) ? QStringLiteral("Factura")
                                                                     : pdf);
    }
    // Exactly one of each, the kitchen order first. A job left over from the failed attempt would
    // show up here as an extra document.
    QCOMPARE(documentos, (QStringList{"Cocina", "Factura"}));
    QCOMPARE(s.pedidos(), 1);
    QCOMPARE(s.lineas(), 2);
    QCOMPARE(s.sinImprimir(), QStringList{"0"});
    QCOMPARE(lista->filas(), 2);
    // The list has to be refreshed after printing; otherwise the row would still say that the
    // order is not printed.
    QVERIFY(lista->item(0, 1)->toolTip().isEmpty());
}

void TestImprimirPedido::reimprimirPedidoImpreso_data() {
    QTest::addColumn<bool>("legal");
    QTest::newRow("factura") << false;
    QTest::newRow("ticket legal") << true;
}

// Any telephone order in course prints again from the list by keyboard: its
// kitchen order and its bill, the same ticket, nothing stored.
void TestImprimirPedido::reimprimirPedidoImpreso() {
    QFETCH(bool, legal);
    Puesto s;
    // Has to come before iniciar(), like the other settings.
    if (legal)
        activarTickets(QStringLiteral("B12345674"));
    SuperficieGrabadora impresoras;
    QVERIFY(s.iniciar());
    s.tomarPedido();
    s.imprimir();
    QCOMPARE(impresoras.trabajos().size(), 2);
    const QString numero = QString::number(s.v()->sesion().mesaEnCurso().IDPedido);
    s.elegirPrimerPedido();
    // The access key presses the button as a click does, a moment later.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    // Two jobs from the first printing and two from this one, so positions 2 and 3 below are the
    // new ones.
    QTRY_COMPARE(impresoras.trabajos().size(), 4);
    QCOMPARE(s.e.dialogos().fallos(), QStringList());
    const TrabajoImpreso& cocina = impresoras.trabajos()[2];
    QCOMPARE(cocina.documento, QStringLiteral("Cocina"));
    QVERIFY(buscarQueEmpieza(cocina, QStringLiteral("Pizza margarita")));
    QVERIFY(buscarTexto(cocina, QStringLiteral("Pedido de calle num.: ") + numero));
    const TrabajoImpreso& factura = impresoras.trabajos()[3];
    QCOMPARE(factura.documento, QStringLiteral("Factura"));
    QVERIFY(buscarTexto(factura, QStringLiteral("Total Bruto .......  18,20")));
    if (legal) {
        BaseDatos bd(s.e.rutaBase());
        // Still one record: printing again shows the ticket already issued and does not issue a
        // second one.
        QCOMPARE(registros::leerTodos(bd).size(), 1);
    } else {
        QVERIFY(buscarTexto(factura, QStringLiteral("Número de Factura: ") + numero));
    }
    QCOMPARE(s.pedidos(), 1);
    QCOMPARE(s.lineas(), 2);
}

// caso chooses the preparation and anulado tells whether the order must be gone. Yes is not enough
// if the order was delivered meanwhile, while a slip that fails to print does not stop the
// cancellation.
void TestImprimirPedido::anularPedidoImpreso_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<Respuesta>("respuesta");
    QTest::addColumn<bool>("anulado");
    QTest::newRow("sí") << "sí" << Respuesta::Si << true;
    QTest::newRow("no") << "no" << Respuesta::No << false;
    QTest::newRow("entregado en otra caja") << "entregado" << Respuesta::Si << false;
    QTest::newRow("la cocina no imprime") << "cocina falla" << Respuesta::Si << true;
    QTest::newRow("ticket legal") << "legal" << Respuesta::Si << true;
}

// A stored, printed telephone order not yet delivered can be cancelled from
// the list: asked first (No by default), its stock given back, its ticket
// annulled, an "ANULADO" slip to the kitchen. A slip that does not print
// leaves the order cancelled and says so.
void TestImprimirPedido::anularPedidoImpreso() {
    QFETCH(QString, caso);
    QFETCH(Respuesta, respuesta);
    QFETCH(bool, anulado);
    Puesto s;
    if (caso == QStringLiteral("legal"))
        activarTickets(QStringLiteral("B12345674"));
    SuperficieGrabadora impresoras;
    QVERIFY(s.iniciar());
    PestanaTelefono* t = s.t();
    const QStringList antes = s.stock();
    s.tomarPedido();
    s.imprimir();
    QCOMPARE(impresoras.trabajos().size(), 2);
    const QStringList vendido = s.stock();
    // Makes sure that the sale did move the stock. If it had not, finding the old stock after the
    // cancellation would prove nothing.
    QVERIFY(vendido != antes);
    const qint32 pedido = s.v()->sesion().mesaEnCurso().IDPedido;
    const QString numero = QString::number(pedido);
    s.elegirPrimerPedido();
    QCOMPARE(t->grdPedidoTlf->filas(), 3);
    QVERIFY(t->cmdCancelarCalle->isEnabled());
    // Done after the order was chosen, through another connection. The screen still offers to
    // cancel, so the refusal must come from looking at the file again. The update needs no WHERE
    // because there is just one order.
    if (caso == QStringLiteral("entregado")) {
        BaseDatos bd(s.e.rutaBase());
        bd.ejecutar(QStringLiteral("UPDATE Pedidos SET Entregado = -1, Cobrado = -1"));
    }
    // Forgets the sale's two jobs, so that a cancelled order should leave exactly one, the slip.
    // The failure is switched on here because the sale itself had to print.
    impresoras.limpiar();
    impresoras.fallar(caso == QStringLiteral("cocina falla"));
    s.e.dialogos().limpiar();
    s.e.dialogos().responder(respuesta);
    // The access key acts a moment later, so the next line waits until the question has been
    // shown.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    QTRY_VERIFY(!s.e.dialogos().mostrados().isEmpty());
    QCOMPARE(s.e.dialogos().fallos(), QStringList());
    // A copy, so the reference to its first entry stays good while the dialogs are consulted
    // further on.
    const QList<DialogosGuion::Mostrado> mostrados = s.e.dialogos().mostrados();
    const DialogosGuion::Mostrado& pregunta = mostrados.first();
    QCOMPARE(pregunta.botones, Botones::SiNoPorDefectoNo);
    QVERIFY2(pregunta.texto.contains(QStringLiteral("anular el pedido ") + numero),
             qPrintable(pregunta.texto));
    QCOMPARE(s.pedidos(), anulado ? 0 : 1);
    QCOMPARE(s.lineas(), anulado ? 0 : 2);
    // Cancelling must bring every ingredient back to its level before the sale; a refusal must
    // leave the stock as sold.
    QCOMPARE(s.stock(), anulado ? antes : vendido);
    // A delivered order leaves the list as well.
    QCOMPARE(s.t()->grdPedidosCursados->filas(), respuesta == Respuesta::Si ? 1 : 2);
    if (caso == QStringLiteral("entregado")) {
        QCOMPARE(mostrados.last().texto,
                 QStringLiteral("El pedido %1 ya está entregado o cobrado: no se puede anular.")
                     .arg(pedido));
    }
    if (!anulado || caso == QStringLiteral("cocina falla")) {
        QVERIFY(impresoras.trabajos().isEmpty());
    } else {
        QCOMPARE(impresoras.trabajos().size(), 1);
        const TrabajoImpreso& aviso = impresoras.trabajos()[0];
        QCOMPARE(aviso.documento, QStringLiteral("Cocina"));
        QVERIFY2(buscarTexto(aviso, QStringLiteral("ANULADO")), qPrintable(prueba::volcado(aviso)));
        QVERIFY(buscarQueEmpieza(aviso, QStringLiteral("Pizza margarita")));
        // The slip follows the same rule as the kitchen order: it names the pizza and leaves out
        // the drink, which the kitchen was not told of.
        QVERIFY(!buscarQueEmpieza(aviso, QStringLiteral("Refresco")));
        QVERIFY(buscarTexto(aviso, QStringLiteral("Pedido de calle num.: ") + numero));
        QVERIFY2(prueba::solapes(aviso).isEmpty(), qPrintable(prueba::volcado(aviso)));
    }
    if (caso == QStringLiteral("cocina falla")) {
        const QStringList mensajes = s.e.dialogos().mensajes();
        QVERIFY(mensajes.join(u'\n').contains(
            QStringLiteral("Error durante la impresión de la cocina")));
        // The printing error comes first and this notice last, so the staff finish by reading that
        // the order is cancelled and the kitchen must be told by word.
        QCOMPARE(mensajes.last(),
                 QStringLiteral("El pedido %1 está anulado, pero el aviso a cocina no se ha "
                                "podido imprimir: avise a cocina.")
                     .arg(pedido));
    }
    if (anulado) {
        // The cancelled order leaves the grid too, and with nothing loaded there is nothing more
        // to cancel.
        QCOMPARE(t->grdPedidoTlf->filas(), 1);
        QVERIFY(!t->cmdCancelarCalle->isEnabled());
    }
    BaseDatos bd(s.e.rutaBase());
    const QList<registros::Registro> todos = registros::leerTodos(bd);
    if (caso == QStringLiteral("legal")) {
        // The ticket's record is not deleted or changed into another. The cancellation adds a
        // second one, tied to the first by the same order and the same ticket number.
        QCOMPARE(todos.size(), 2);
        QCOMPARE(todos[1].tipo, QString::fromLatin1(registros::kTipoAnulacion));
        QCOMPARE(todos[1].idPedido, pedido);
        QCOMPARE(todos[1].numSerieFactura, todos[0].numSerieFactura);
    } else {
        QVERIFY(todos.isEmpty());
    }
}

// As QTEST_MAIN makes a QApplication, the real windows can be used. The moc output follows because
// the class is declared in this .cpp.
QTEST_MAIN(TestImprimirPedido)
#include "test_imprimir_pedido.moc"
