/*
 * Tests the day close, the removal of paid bills from it, and what start-up and the main window do
 * around both. Most cases build a Dia, a prepared day in the database and in the log of charged
 * tables, open a window on its globals, queue the dialog answers and click. The outcome is then
 * read from four places: the window's labels and grids, the captured print jobs, the tables, and
 * the log file. A close either leaves the day as sinCerrar describes it or ends as cerrado does.
 * Two cases run the whole program through Arranque instead.
 */
#include "app/arranque.h"
#include "app/ventanaprincipal.h"
#include "diacierre.h"
#include "nucleo/cash/almacencaja.h"
#include "nucleo/cash/almacencierre.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/globales.h"
#include "nucleo/config/claveadmin.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/registrocobros.h"
#include "support/entorno.h"
#include "support/superficiegrabadora.h"
#include "ventanas/cash/frmcierredia.h"
#include "ventanas/cash/frmquitafactura.h"
#include "ventanas/tables/pestanamesas.h"
#include "ventanas/ui/frmdatagrid.h"
#include "ventanas/ui/pestanagestion.h"

#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QtTest>

using namespace platora;
using platora::prueba::cuenta;
using platora::prueba::DiaCierre;
using platora::prueba::DialogosGuion;
using platora::prueba::Entorno;
using platora::prueba::SuperficieGrabadora;

namespace {

// The three printer names match those Dia gives its SuperficieGrabadora, so jobs can be looked up
// by name. The administrator password saved last is the one the scripts type when they mean to get
// through.
void configurar() {
    ajustes::guardar(claves::FuenteTitulo, QStringLiteral("Serif"));
    ajustes::guardar(claves::TamTitulo, QStringLiteral("12"));
    ajustes::guardar(claves::TamSubTitulo, QStringLiteral("10"));
    ajustes::guardar(claves::TamNormal, QStringLiteral("8"));
    ajustes::guardar(claves::ComienzoEncabezado, QStringLiteral("3"));
    ajustes::guardar(claves::ImpresoraGenerica, QStringLiteral("0"));
    ajustes::guardar(claves::ImpresoraFactura, QStringLiteral("Facturas"));
    ajustes::guardar(claves::ImpresoraCocina, QStringLiteral("Cocina"));
    ajustes::guardar(claves::ImpresoraA4, QStringLiteral("A4"));
    ajustes::guardar(claves::NombreDivisa, QStringLiteral("Euros"));
    guardarClaveAdministrador(QStringLiteral("1234"));
}

// One till's world: the test day in the database and the log, the settings,
// the printers, and the globals a close window reads.
struct Dia {
    // Declared first and so destroyed last: bd, declared further down, lets go of the database
    // before the environment that supplied its path goes away.
    Entorno entorno{Entorno::Base::Demo};
    SuperficieGrabadora grabadora{
        {QStringLiteral("Facturas"), QStringLiteral("Cocina"), QStringLiteral("A4")}};
    Globales globales;
    // A pointer because the path is only known inside the constructor body, too late for a member
    // built directly.
    std::unique_ptr<BaseDatos> bd;
    DiaCierre dia;

    // The paths are set first since both the connection and prepararDia take them. prepararDia
    // fills the database and the log and returns the order numbers of the two open sales, mesa5
    // and mesa3, which the tests use instead of fixed ids.
    Dia() {
        globales.RutaBaseDatos = entorno.rutaBase();
        globales.RutaCobros = entorno.carpeta() + QStringLiteral("/Datos/cobros.dat");
        bd = std::make_unique<BaseDatos>(entorno.rutaBase());
        dia = prueba::prepararDia(*bd, globales.RutaCobros);
        configurar();
    }
    DialogosGuion& guion() { return entorno.dialogos(); }
    bool hayRegistro() const { return QFile::exists(globales.RutaCobros); }
    // Nothing of the close written: the day can be closed again.
    void sinCerrar() {
        // The untouched day: two open orders, five open movements and a single record, still open.
        // Cerrada is 0 for open rows. A failing check in this helper or in cerrado returns from
        // the helper alone; the calling test is marked as failed but runs on.
        QCOMPARE(cuenta(*bd, QStringLiteral("Pedidos"), QStringLiteral("Cerrada = 0")), 2);
        QCOMPARE(cuenta(*bd, QStringLiteral("ControlCaja"), QStringLiteral("Cerrada = 0")), 5);
        QCOMPARE(cuenta(*bd, QStringLiteral("AperturaCierreCaja")), 1);
        QVERIFY(caja::ultimoPeriodo(*bd)->abierta());
        QVERIFY(hayRegistro());
    }
    // The close with `enCaja` left in the drawer is written.
    void cerrado(double enCaja) {
        // After a close no order or movement is open, and the last record is a closed one holding
        // the money left. The log file is gone as well, since all its tables have been closed.
        QCOMPARE(cuenta(*bd, QStringLiteral("Pedidos"), QStringLiteral("Cerrada = 0")), 0);
        QCOMPARE(cuenta(*bd, QStringLiteral("ControlCaja"), QStringLiteral("Cerrada = 0")), 0);
        const auto periodo = caja::ultimoPeriodo(*bd);
        // The presence of a period is tested first, so the later parts and the lines below never
        // dereference an empty result.
        QVERIFY(periodo && periodo->cerrado && !periodo->abierta());
        QCOMPARE(periodo->enCaja, enCaja);
        QCOMPARE(periodo->motivo, QStringLiteral("Cierre de Caja."));
        QVERIFY(!hayRegistro());
    }
};

// Starts at row 1 because row 0 is the header in texto() and filas(); a grid without data has
// filas() == 1 and gives an empty list. fila(), by contrast, may be asked for row 0 to read the
// headings.
QStringList columna(const Rejilla* r, int c) {
    QStringList textos;
    for (int f = 1; f < r->filas(); ++f)
        textos << r->texto(f, c);
    return textos;
}

QStringList fila(const Rejilla* r, int f) {
    QStringList textos;
    for (int c = 0; c < r->columnas(); ++c)
        textos << r->texto(f, c);
    return textos;
}

// Fixes the order used by every expected list of totals: tax, total of the close, diners, total in
// the box, payments, other takings, discounts.
QStringList etiquetas(const FrmCierreDia& v) {
    return {v.lblTotalIGIC->text(), v.lblTotalCierre->text(), v.lblComensales->text(),
            v.lblTotalCaja->text(), v.lblTotalPagos->text(),  v.lblTotalOtrosCobros->text(),
            v.lblDescuentos->text()};
}

// fila counts the header as row 0, but the table's own items do not, hence the -1. The click goes
// to the viewport, which is where an item view receives its mouse events, so the row must be
// visible.
void pulsarFila(Rejilla* r, int fila) {
    const QRect celda = r->visualItemRect(r->item(fila - 1, 0));
    QTest::mouseClick(r->viewport(), Qt::LeftButton, {}, celda.center());
}

} // namespace

// Slots ending in _data supply the rows for the slot of the same name. Each case prepares its own
// day, so a close in one never shows in another.
class TestCierreDia : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void muestraElDia();
    void cerrarElDia_data();
    void cerrarElDia();
    void nadaSeEscribe_data();
    void nadaSeEscribe();
    void dineroNoNumericoSePreguntaOtraVez();
    void detalleCajaRecalculaUnaVez();
    void imprimirCierre();
    void nombreDelImpuesto_data();
    void nombreDelImpuesto();
    void sinVentas();
    void registroIlegibleNoCierra();
    void efectivoContado();
    void arranqueDepuraElRegistro();
    void conElTecladoDesdeLaVentanaPrincipal();
    void quitarUnaDeTres();
    void quitarSinElegirNada();
    void quitarPideClaveYConfirmacion_data();
    void quitarPideClaveYConfirmacion();
    void claveIncorrectaSePreguntaOtraVez_data();
    void claveIncorrectaSePreguntaOtraVez();
};

// Opens the window and only looks: labels, grids, widths, chosen printer, number of calculations,
// and no dialog.
void TestCierreDia::muestraElDia() {
    Dia d;
    FrmCierreDia v(d.globales);
    v.show();
    QCOMPARE(v.windowTitle(), QStringLiteral("CierreDia"));
    // The figures hang together: the two sales, 7,81 and 5,01, make 12,82; adding 120 of other
    // takings and taking off 30 of payments gives the 102,82 in the box.
    QCOMPARE(etiquetas(v), (QStringList{"0,84", "12,50", "6", "102,82", "-30", "120", "0,56"}));
    for (QLabel* divisa : v.Label2)
        QCOMPARE(divisa->text(), QStringLiteral("Euros"));
    QCOMPARE(fila(v.grdDataGrid, 0),
             (QStringList{"Seccion", "Plato", "Cantidad", "Importe", "Impuesto"}));
    QCOMPARE(fila(v.grdDataGrid, 1), (QStringList{"Bebidas", "Café solo", "4", "5.2", "0.364"}));
    // Header plus three dishes.
    QCOMPARE(v.grdDataGrid->filas(), 4);
    QCOMPARE(v.grdDataGrid->columnWidth(2), twipsAPixeles(1750));
    QCOMPARE(columna(v.grdTotalFormaPago, 1), (QStringList{"7,81", "5,01"}));
    QCOMPARE(v.grdTotalFormaPago->columnWidth(0), twipsAPixeles(2500));
    QCOMPARE(fila(v.grdListaCobros, 0),
             (QStringList{"Número de Mesa", "Total Cobrado", "Comensales", "Pedido"}));
    QCOMPARE(fila(v.grdListaCobros, 1),
             (QStringList{"5", "7,81", "4", QString::number(d.dia.mesa5)}));
    QCOMPARE(fila(v.grdListaCobros, 2),
             (QStringList{"3", "5,01", "2", QString::number(d.dia.mesa3)}));
    // A grid that is never shown keeps the numbers of the orders to be closed, in the same order
    // as the visible list of charges.
    QVERIFY(v.grdCerrarPedidos->isHidden());
    QCOMPARE(columna(v.grdCerrarPedidos, 0),
             (QStringList{QString::number(d.dia.mesa5), QString::number(d.dia.mesa3)}));
    // Header plus three movements, the same three that detalleCajaRecalculaUnaVez counts in the
    // list window.
    QCOMPARE(v.grdCerrarDetalleCaja->filas(), 4);
    QVERIFY(v.opFacturas->isChecked());
    QCOMPARE(v.impresora(), QStringLiteral("Facturas"));
    QCOMPARE(v.tabTotales->tabText(2), QStringLiteral("Haber en Caja"));
    // Building and showing the window must read the totals once between them; the detail test
    // relies on this starting value.
    QCOMPARE(v.calculos(), 1);
    QVERIFY(d.guion().mostrados().isEmpty());
}

// Question, password, copies and the money left, then the report, then the
// close; the log goes last.
void TestCierreDia::cerrarElDia_data() {
    QTest::addColumn<bool>("tactil");
    QTest::newRow("teclado") << false;
    QTest::newRow("pantalla táctil") << true;
}

// The same four answers close the day in both modes; what differs is the kind of prompt and its
// wording.
void TestCierreDia::cerrarElDia() {
    QFETCH(bool, tactil);
    Dia d;
    ajustes::guardarBooleano(claves::Dactil, tactil);
    FrmCierreDia v(d.globales);
    v.show();
    d.guion().responder(Respuesta::Si);
    d.guion().escribir(QStringLiteral("1234"));
    d.guion().escribir(QStringLiteral("2"));
    d.guion().escribir(QStringLiteral("150"));
    v.cmdCerrarVentas->click();
    QVERIFY2(d.guion().fallos().isEmpty(), qPrintable(d.guion().fallos().join('\n')));
    // No answer left over means that each expected prompt really came up; fallos() above is
    // checked first so that its texts explain a failure.
    QVERIFY(!d.guion().pendientes());
    QCOMPARE(v.result(), int(QDialog::Accepted));

    const auto& m = d.guion().mostrados();
    // One message box, then three prompts. Entry 0 is the question, so the loop over the prompts
    // starts at 1.
    QCOMPARE(m.size(), 4);
    QCOMPARE(m[0].texto, QStringLiteral("Si cierra no podrá repetir la impresión del cierre, "
                                        "¿Desea continuar?"));
    QCOMPARE(m[0].botones, Botones::SiNo);
    // The password must be hidden whether it is typed on the keyboard or on the screen.
    QCOMPARE(m[1].eco, Eco::Oculto);
    const auto tipo = tactil ? DialogosGuion::Tipo::Teclado : DialogosGuion::Tipo::Entrada;
    for (int i = 1; i < 4; ++i)
        QCOMPARE(m[i].tipo, tipo);
    if (tactil) {
        QCOMPARE(m[1].texto, QStringLiteral("Contraseña"));
        QCOMPARE(m[2].texto, QStringLiteral("Número Copias"));
        QCOMPARE(m[2].teclado, Teclado::Numerico);
        QCOMPARE(m[3].texto, QStringLiteral("¿Cuánto dinero deja en la caja?"));
    } else {
        QCOMPARE(m[1].texto, QStringLiteral("Contraseña Cierre"));
        QCOMPARE(m[2].texto, QStringLiteral("¿Número de copias del cierre?"));
        QCOMPARE(m[2].inicial, QStringLiteral("1"));
        QCOMPARE(m[3].texto, QStringLiteral("¿Cuánto dinero deja en caja?"));
        QCOMPARE(m[3].inicial, QStringLiteral("0"));
    }

    // Two copies were asked for, so two jobs must reach the chosen printer.
    QCOMPARE(d.grabadora.trabajosEn(QStringLiteral("Facturas")).size(), 2);
    QVERIFY(prueba::buscarTexto(d.grabadora.ultimo(), QStringLiteral("Total Caja: 102,82")));
    d.cerrado(150);
    // Newest first, so the first row is the movement the close has just booked.
    QSqlQuery q = d.bd->ejecutar(QStringLiteral(
        "SELECT Total, Entregado, Cambio, Cerrada FROM ControlCaja ORDER BY IDControlCaja DESC"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toDouble(), 150.0);
    // The drawer's cash, not the card's takings: 100 + 7.81 + 20 - 30.
    QVERIFY(std::abs(q.value(1).toDouble() - 97.81) < 1e-9);
    // Total is the 150 left in the drawer, Entregado the 97.81 it should hold, and Cambio the
    // second minus the first: 97.81 - 150 = -52.19. An opening books the opposite sign, count
    // minus previous amount. The tolerance allows for sums of doubles that are not exact.
    QVERIFY(std::abs(q.value(2).toDouble() + 52.19) < 1e-9);
    QCOMPARE(q.value(3).toInt(), -1);
    // The file no longer exists at this point, so this also shows that reading a missing log gives
    // an empty list.
    QCOMPARE(RegistroCobros(d.globales.RutaCobros).leer().size(), size_t(0));
}

// Every way of stopping before the end leaves the day as it was.
void TestCierreDia::nadaSeEscribe_data() {
    // Each script is a list of words that nadaSeEscribe turns into answers: "Sí" and "No" press a
    // button, "<cancelar>" closes a prompt, and anything else is typed in.
    QTest::addColumn<QStringList>("guion");
    QTest::addColumn<bool>("impresoraRota");
    QTest::addColumn<QString>("aviso"); // the end of the error report, if any
    QTest::newRow("No") << QStringList{"No"} << false << QString();
    // A wrong password is refused and asked again; giving up then is quiet.
    QTest::newRow("contraseña errónea")
        << QStringList{"Sí", "4321", "<cancelar>"} << false << "Contraseña incorrecta.";
    QTest::newRow("contraseña cancelada") << QStringList{"Sí", "<cancelar>"} << false << QString();
    // A prompt given up ends quietly; letters for a number are asked again.
    QTest::newRow("copias canceladas")
        << QStringList{"Sí", "1234", "<cancelar>"} << false << QString();
    QTest::newRow("copias que no son un número")
        << QStringList{"Sí", "1234", "dos", "<cancelar>"} << false << "Debe de introducir números.";
    // Unlike letters, a number of copies that is too large is not asked again: the close stops
    // with an error report, so the script has no further step.
    QTest::newRow("más de 255 copias")
        << QStringList{"Sí", "1234", "300"} << false << "Código de rutina: 36";
    QTest::newRow("dinero cancelado")
        << QStringList{"Sí", "1234", "1", "<cancelar>"} << false << QString();
    // Every question is answered here and only the printing fails. The day must still be open
    // afterwards, which holds because the report is printed before anything of the close is
    // written.
    QTest::newRow("impresora rota")
        << QStringList{"Sí", "1234", "1", "150"} << true << "Código de rutina: 37";
}

void TestCierreDia::nadaSeEscribe() {
    QFETCH(QStringList, guion);
    QFETCH(bool, impresoraRota);
    QFETCH(QString, aviso);
    Dia d;
    FrmCierreDia v(d.globales);
    v.show();
    d.grabadora.fallar(impresoraRota);
    // The whole script is queued before the click, since the click returns only after the last
    // dialog.
    for (const QString& paso : guion) {
        if (paso == QStringLiteral("Sí"))
            d.guion().responder(Respuesta::Si);
        else if (paso == QStringLiteral("No"))
            d.guion().responder(Respuesta::No);
        else if (paso == QStringLiteral("<cancelar>"))
            d.guion().cancelar();
        else
            d.guion().escribir(paso);
    }
    v.cmdCerrarVentas->click();
    QVERIFY2(d.guion().fallos().isEmpty(), qPrintable(d.guion().fallos().join('\n')));
    QVERIFY(!d.guion().pendientes());
    // A close that stops keeps its window open, so the user can try again from the same place.
    QVERIFY(v.isVisible());
    QVERIFY(d.grabadora.trabajos().isEmpty());
    const QStringList mensajes = d.guion().mensajes();
    // Prompts do not count as messages, so a quiet ending leaves just the opening question.
    // Otherwise the last message must end with the expected text.
    if (aviso.isEmpty())
        QCOMPARE(mensajes.size(), 1); // only the question
    else
        QVERIFY2(mensajes.last().endsWith(aviso), qPrintable(mensajes.join('\n')));
    d.sinCerrar();
    // And the day can be closed afterwards.
    d.grabadora.fallar(false);
    // The second attempt reuses the same window, which shows that the interrupted one left no
    // state behind in it. It asks for 0 copies, so the close no longer depends on the printer.
    d.guion().limpiar();
    d.guion().responder(Respuesta::Si);
    for (const char* paso : {"1234", "0", "150"})
        d.guion().escribir(QString::fromLatin1(paso));
    v.cmdCerrarVentas->click();
    d.cerrado(150);
}

// Words and a negative amount are each refused and the prompt returns; the third answer, written
// with a comma, closes the day with 99.5. The Aceptar entries between the amounts answer the
// refusals.
void TestCierreDia::dineroNoNumericoSePreguntaOtraVez() {
    Dia d;
    FrmCierreDia v(d.globales);
    v.show();
    d.guion().responder(Respuesta::Si);
    d.guion().escribir(QStringLiteral("1234"));
    d.guion().escribir(QStringLiteral("0"));
    d.guion().escribir(QStringLiteral("mucho"));
    d.guion().responder(Respuesta::Aceptar);
    d.guion().escribir(QStringLiteral("-50"));
    d.guion().responder(Respuesta::Aceptar);
    d.guion().escribir(QStringLiteral("99,50"));
    v.cmdCerrarVentas->click();
    QVERIFY2(d.guion().fallos().isEmpty(), qPrintable(d.guion().fallos().join('\n')));
    // With 0 copies the report is skipped altogether, yet the close goes ahead.
    QVERIFY(d.grabadora.trabajos().isEmpty()); // no copies asked for
    QCOMPARE(d.guion().mensajes().last(),
             QStringLiteral("Escriba con números el dinero que deja en la caja."));
    d.cerrado(99.5);
}

// The movement list shows the other movements; closing it reads the totals
// again, once.
void TestCierreDia::detalleCajaRecalculaUnaVez() {
    Dia d;
    FrmCierreDia v(d.globales);
    v.show();
    int filas = -1;
    QString titulo;
    // The function runs in place of the user once the list window opens, inside the click further
    // down. It may capture locals by reference because the click does not return until the window
    // is closed.
    d.guion().alAbrir(QStringLiteral("frmDataGrid"), [&](QDialog& ventana) {
        auto& lista = static_cast<FrmDataGrid&>(ventana);
        // The list has to finish reading before its records are counted. The count is also taken
        // before the new movement is added, which is why it stays at 3.
        lista.esperarLectura();
        filas = lista.cuentaRegistros();
        titulo = lista.windowTitle();
        // Money put into the drawer at another till meanwhile.
        BaseDatos otra(d.entorno.rutaBase());
        // Booked through a separate connection, so the close window can only learn of these 5 by
        // reading the database again.
        caja::Movimiento m;
        m.total = 5;
        m.motivo = QStringLiteral("Abierto Cajón");
        caja::anotarMovimiento(otra, m);
        lista.cmdClose->click();
        return lista.result();
    });
    v.cmdDetalleCaja->click();
    QCOMPARE(filas, 3);
    QCOMPARE(titulo, QStringLiteral("CierreDia Grid"));
    // One calculation on opening and one after the list closes. The extra 5 takes the other
    // takings from 120 to 125, the box from 102,82 to 107,82, and the movement grid from 4 rows to
    // 5, header included.
    QCOMPARE(v.calculos(), 2);
    QCOMPARE(v.lblTotalOtrosCobros->text(), QStringLiteral("125"));
    QCOMPARE(v.lblTotalCaja->text(), QStringLiteral("107,82"));
    QCOMPARE(v.grdCerrarDetalleCaja->filas(), 5);
}

// The option buttons choose the printer, and the tax line must be on the paper in both values of
// the generic printer setting.
void TestCierreDia::imprimirCierre() {
    Dia d;
    FrmCierreDia v(d.globales);
    v.show();
    v.opCocina->click();
    QCOMPARE(v.impresora(), QStringLiteral("Cocina"));
    v.cmdImprimirCierre->click();
    QCOMPARE(d.grabadora.trabajosEn(QStringLiteral("Cocina")).size(), 1);
    QVERIFY(prueba::buscarTexto(d.grabadora.ultimo(), QStringLiteral("Total IVA: 0,84")));
    // Changed while the window is open: the setting has to count for the next print without
    // opening the window again.
    ajustes::guardar(claves::ImpresoraGenerica, QStringLiteral("1"));
    v.opA4->click();
    v.cmdImprimirCierre->click();
    QCOMPARE(d.grabadora.ultimo().impresora, QStringLiteral("A4"));
    QVERIFY(prueba::buscarTexto(d.grabadora.ultimo(), QStringLiteral("Total IVA: 0,84")));
    // Printing closes nothing.
    d.sinCerrar();
    QVERIFY(d.guion().mostrados().isEmpty());
}

// The setting is shown in capitals, so "iva" is expected as "IVA".
void TestCierreDia::nombreDelImpuesto_data() {
    QTest::addColumn<QString>("ajuste");
    QTest::addColumn<QString>("nombre");
    QTest::newRow("IGIC") << "IGIC"
                          << "IGIC";
    QTest::newRow("IVA") << "iva"
                         << "IVA";
    QTest::newRow("sin poner") << ""
                               << "IVA";
}

// The tax is named as the tickets name it, on screen and on every paper.
void TestCierreDia::nombreDelImpuesto() {
    QFETCH(QString, ajuste);
    QFETCH(QString, nombre);
    Dia d;
    ajustes::guardar(claves::VerifactuImpuesto, ajuste);
    FrmCierreDia v(d.globales);
    v.show();
    const QString total = QStringLiteral("Total ") + nombre;
    QCOMPARE(v.lblNombreImpuesto->text(), total + QStringLiteral("   ->"));
    QCOMPARE(v.lblTotalIGIC->text(), QStringLiteral("0,84"));
    // Four prints from one window, each value of the generic printer setting with each paper size.
    // Every layout has to write the tax line with the configured name, and none may fall back on
    // "Total Impuesto".
    for (const char* generica : {"0", "1"}) {
        ajustes::guardar(claves::ImpresoraGenerica, QString::fromLatin1(generica));
        for (const char* papel : {"A4", "80"}) {
            ajustes::guardar(claves::PapelInforme, QString::fromLatin1(papel));
            v.cmdImprimirCierre->click();
            QVERIFY2(prueba::buscarQueEmpieza(d.grabadora.ultimo(), total + u':'),
                     qPrintable(prueba::textos(d.grabadora.ultimo()).join(u'|')));
            QVERIFY(
                !prueba::buscarQueEmpieza(d.grabadora.ultimo(), QStringLiteral("Total Impuesto")));
        }
    }
}

// No sales and no log: every total is 0, the grids show only their headers,
// and the close still books its movement and record.
void TestCierreDia::sinVentas() {
    // Built by hand because Dia always brings sales with it; here the database is empty apart from
    // the opening of 100.
    Entorno e(Entorno::Base::Vacia);
    e.abrirCaja(100);
    configurar();
    prueba::impuestoAparte(7);
    SuperficieGrabadora grabadora({QStringLiteral("Facturas")});
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    g.RutaCobros = e.carpeta() + QStringLiteral("/Datos/cobros.dat");
    FrmCierreDia v(g);
    v.show();
    // The opening's 100 counts as other takings and is the whole content of the box: 0 + 100 - 0.
    // The texts are compared as written, and only the discounts show decimals for a zero.
    QCOMPARE(etiquetas(v), (QStringList{"0", "0", "0", "100", "0", "100", "0,00"}));
    // filas() counts the header, so 1 means no data rows.
    QCOMPARE(v.grdDataGrid->filas(), 1);
    QCOMPARE(v.grdDataGrid->texto(0, 1), QStringLiteral("Plato"));
    QCOMPARE(v.grdTotalFormaPago->filas(), 1);
    QCOMPARE(v.grdListaCobros->filas(), 1);
    QCOMPARE(v.grdListaCobros->texto(0, 0), QString());
    e.dialogos().responder(Respuesta::Si);
    e.dialogos().escribir(QStringLiteral("1234"));
    e.dialogos().escribir(QStringLiteral("1"));
    e.dialogos().escribir(QStringLiteral("80"));
    v.cmdCerrarVentas->click();
    QCOMPARE(grabadora.trabajos().size(), 1);
    // No log existed before the close, and the close must not leave one.
    QVERIFY(!QFile::exists(g.RutaCobros));
    BaseDatos bd(e.rutaBase());
    const auto periodo = caja::ultimoPeriodo(bd);
    QVERIFY(periodo && periodo->cerrado);
    QCOMPARE(periodo->enCaja, 80.0);
    QCOMPARE(periodo->motivo, QStringLiteral("Cierre de Caja."));
}

// The close counts from the database: a log it cannot read neither stops
// it nor changes a figure.
void TestCierreDia::registroIlegibleNoCierra() {
    Dia d;
    // A folder where the log should be: it exists and cannot be read.
    QFile::remove(d.globales.RutaCobros);
    // The file is removed first because a folder cannot be created over an existing file of that
    // name.
    QVERIFY(QDir().mkpath(d.globales.RutaCobros));
    FrmCierreDia v(d.globales);
    v.show();
    QVERIFY(d.guion().mostrados().isEmpty());
    // The same totals as in muestraElDia, where the log could be read, and no message was shown on
    // the way.
    QCOMPARE(etiquetas(v), (QStringList{"0,84", "12,50", "6", "102,82", "-30", "120", "0,56"}));
    QVERIFY(v.cmdCerrarVentas->isEnabled());
}

// Beside the Part's figures, the cash the drawer should hold; the owner
// types what was counted and sees the difference. Nothing is stored.
void TestCierreDia::efectivoContado() {
    // The count is for the user's information. Typing it changes a label, and the day must still
    // be open at the end.
    Dia d;
    FrmCierreDia v(d.globales);
    v.show();
    // Cash alone: 100 + 7,81 + 20 - 30 = 97,81, which is the box total of 102,82 without the 5,01
    // paid by card. The taxable base below, 11,98, plus the tax of 0,84 gives the 12,82 of the two
    // sales.
    QCOMPARE(v.lblEfectivo->text(), QStringLiteral("97,81"));
    QCOMPARE(v.lblBaseImponible->text(), QStringLiteral("11,98"));
    QCOMPARE(v.lblDiferencia->text(), QString());
    QVERIFY(v.tabTotales->widget(2)->isAncestorOf(v.txtContado));
    // Count minus expected cash: 95,5 - 97,81 = -2,31. Comma and point are both accepted as the
    // decimal mark.
    v.txtContado->setText(QStringLiteral("95,5"));
    QCOMPARE(v.lblDiferencia->text(), QStringLiteral("-2,31"));
    v.txtContado->setText(QStringLiteral("97.81"));
    QCOMPARE(v.lblDiferencia->text(), QStringLiteral("0,00"));
    // Text that is no number empties the difference, so a figure from an earlier count does not
    // stay on screen.
    v.txtContado->setText(QStringLiteral("mucho"));
    QCOMPARE(v.lblDiferencia->text(), QString());
    d.sinCerrar();
}

// The program stopped after a close committed, before the log was tidied:
// the next start drops the closed tables, so "Mesas Cobradas" is empty.
void TestCierreDia::arranqueDepuraElRegistro() {
    Dia d;
    ajustes::guardar(QStringLiteral("Empresa"), QStringLiteral("RazonSocial"),
                     QStringLiteral("Casa Pepe S.L."));
    // Closing through the storage functions, not through the window, books everything but leaves
    // the log alone. That is the state of a program stopped between the two steps.
    cierre::cerrar(*d.bd, cierre::leer(*d.bd, cierre::impuestoCierre()), 100, QDate(2026, 12, 15));
    // The till is opened again with the 100 the close left, dated the following day, and tied to
    // the last period by its movement id.
    caja::Movimiento apertura;
    apertura.total = 100;
    apertura.motivo = caja::kMotivoApertura;
    caja::abrir(*d.bd, caja::ultimoPeriodo(*d.bd)->idControlCaja, apertura, 100,
                QDate(2026, 12, 16));
    // Confirms the starting point: without a leftover log, finding none after start-up would prove
    // nothing.
    QVERIFY(d.hayRegistro());
    Arranque a;
    QCOMPARE(a.iniciar(), -1);
    QVERIFY(!d.hayRegistro());
    QCOMPARE(a.ventana()->pestanaMesas()->grdMesasCobradas->rowCount(), 0);
}

// After a day of telephone and table sales, with the keyboard alone: Ctrl+C
// from a text box, Alt+V, the password; the next check asks to open the box
// with the money left.
void TestCierreDia::conElTecladoDesdeLaVentanaPrincipal() {
    // The only case that goes from the main window into the close and on to the next opening,
    // mostly by key presses.
    Entorno e(Entorno::Base::Demo);
    ajustes::guardar(QStringLiteral("Empresa"), QStringLiteral("RazonSocial"),
                     QStringLiteral("Casa Pepe S.L."));
    configurar();
    SuperficieGrabadora grabadora({QStringLiteral("Facturas")});
    {
        // The inner block ends this connection before the program starts and opens its own.
        BaseDatos bd(e.rutaBase());
        prueba::prepararDia(bd, e.carpeta() + QStringLiteral("/Datos/cobros.dat"));
        prueba::venta(bd, -1, 0, {{13, 1}}, 10, 1); // a telephone order, 10
    }
    Arranque a;
    QCOMPARE(a.iniciar(), -1);
    VentanaPrincipal* v = a.ventana();
    // Focus and shortcuts need an active window, so the test waits for it before sending any key.
    QApplication::setActiveWindow(v);
    QVERIFY(QTest::qWaitForWindowActive(v));
    QVERIFY(v->pestanaGestion()->cmdCierreDia->isEnabled());
    QVERIFY(v->pestanaGestion()->cmdQuitar->isEnabled());

    QStringList vistas;
    int pestana = -1;
    // Plays the user inside the close window, and must be registered before the key press that
    // opens it. It copies what it sees into outer variables, because the window can no longer be
    // asked once it has closed.
    e.dialogos().alAbrir(QStringLiteral("frmCierreDia"), [&](QDialog& ventana) {
        auto& cierre = static_cast<FrmCierreDia&>(ventana);
        vistas = etiquetas(cierre);
        QApplication::setActiveWindow(&cierre);
        // Giving up with Rejected ends the window instead of leaving the test waiting in it; the
        // checks after the key press then report the failure.
        if (!QTest::qWaitForWindowActive(&cierre))
            return int(QDialog::Rejected);
        // Tab leaves the grids and reaches the tabs; the arrows show the cash.
        auto* barra = cierre.tabTotales->findChild<QTabBar*>();
        // At most ten Tabs, so the loop ends even if the tab bar never gets the focus.
        for (int i = 0; i < 10 && QApplication::focusWidget() != barra; ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                        : static_cast<QWidget*>(&cierre),
                            Qt::Key_Tab);
        // Two steps to the right lead from the first tab, index 0, to index 2, "Haber en Caja".
        if (QApplication::focusWidget() == barra) {
            QTest::keyClick(barra, Qt::Key_Right);
            QTest::keyClick(barra, Qt::Key_Right);
        }
        // The index is kept only if the page on screen really contains the box total; -1 makes the
        // later comparison with 2 fail.
        pestana = cierre.tabTotales->currentWidget()->isAncestorOf(cierre.lblTotalCaja)
                      ? cierre.tabTotales->currentIndex()
                      : -1;
        // The access key presses the button as a click does, a moment later.
        QTest::keyClick(&cierre, Qt::Key_V, Qt::AltModifier);
        // The wait keeps events running, and during it the close asks its question and prompts,
        // which the queued answers settle. Without it the function would return before the button
        // had done its work.
        if (!QTest::qWaitFor([&cierre] { return cierre.result() == QDialog::Accepted; }))
            return int(QDialog::Rejected);
        return cierre.result();
    });
    // The first four answers belong to the close. The last two answer the opening check that
    // follows, so the day ends with an open till.
    e.dialogos().responder(Respuesta::Si);
    e.dialogos().escribir(QStringLiteral("1234"));
    e.dialogos().escribir(QStringLiteral("1"));
    e.dialogos().escribir(QStringLiteral("150"));
    e.dialogos().responder(Respuesta::Si); // "Caja cerrada. ¿Desea abrir caja?"
    e.dialogos().responder(Respuesta::Si); // "En Caja hay 150 ¿es correcto?"

    QLineEdit* caja = v->pestanaGestion()->txtNumPedido;
    caja->setFocus();
    // Sent to a text box, where Ctrl+C would normally copy; here it must open the close instead.
    // The close and the reopening both run inside this call, so the checks can follow directly.
    QTest::keyClick(caja, Qt::Key_C, Qt::ControlModifier);
    QVERIFY2(e.dialogos().fallos().isEmpty(), qPrintable(e.dialogos().fallos().join('\n')));
    QVERIFY2(!e.dialogos().pendientes(), qPrintable(e.dialogos().mensajes().join('\n')));
    // The telephone order adds 10 to the box, from 102,82 to 112,82, and 10 to the total of the
    // close, from 12,50 to 22,50; the 6 diners stay the same.
    QCOMPARE(vistas, (QStringList{"1,49", "22,50", "6", "112,82", "-30", "120", "1,26"}));
    QCOMPARE(pestana, 2);
    QCOMPARE(grabadora.trabajos().size(), 1);
    QVERIFY(e.dialogos().mensajes().contains(QStringLiteral("En Caja hay 150 ¿es correcto?")));
    BaseDatos bd(e.rutaBase());
    QCOMPARE(cuenta(bd, QStringLiteral("Pedidos"), QStringLiteral("Cerrada = 0")), 0);
    // The local variable caja does not get in the way: a name before :: is looked up only among
    // namespaces and types.
    const auto periodo = caja::ultimoPeriodo(bd);
    QVERIFY(periodo && periodo->abierta());
    QCOMPARE(periodo->enCaja, 150.0);
    QVERIFY(!QFile::exists(a.globales().RutaCobros));
    QCOMPARE(v->pestanaMesas()->grdMesasCobradas->rowCount(), 0);

    // "Quitar Facturas del Cierre" opens its window; nothing is left to take out.
    int ventas = -1;
    // ventas starts at -1, so the 0 expected below also proves that the window opened and this
    // function ran.
    e.dialogos().alAbrir(QStringLiteral("frmQuitaFactura"), [&ventas](QDialog& ventana) {
        auto& quitar = static_cast<FrmQuitaFactura&>(ventana);
        ventas = quitar.grdDataGrid->rowCount();
        quitar.cmdCancelar->click();
        return quitar.result();
    });
    v->pestanaGestion()->cmdQuitar->click();
    QCOMPARE(ventas, 0);
    QVERIFY(!e.dialogos().pendientes());
}

// Three sales; the second is picked, unpicked, picked again and taken out.
void TestCierreDia::quitarUnaDeTres() {
    // Takes the middle sale out and follows it everywhere it appeared: the open orders, the tables
    // of removed bills, the log, and the totals of a close window opened afterwards.
    Dia d;
    const qint32 tercera = prueba::venta(*d.bd, 8, 2, {{2, 2}}, 10.27, 1);
    FrmQuitaFactura q(d.globales);
    q.show();
    QCOMPARE(q.windowTitle(), QStringLiteral("Quitar Facturas del Cierre"));
    Rejilla* r = q.grdDataGrid;
    QCOMPARE(columna(r, 0), (QStringList{QString::number(d.dia.mesa5), QString::number(d.dia.mesa3),
                                         QString::number(tercera)}));
    // Widths from the first row: 125 twips a character, at least 600.
    QCOMPARE(r->columnWidth(0), twipsAPixeles(600));
    QCOMPARE(r->columnWidth(3), twipsAPixeles(125 * 10)); // "2026-12-15"

    // Row 2 is mesa3. A click toggles the row, and the colour is checked in columns 0 and 5 to
    // show that it covers more than the clicked cell.
    pulsarFila(r, 2);
    QVERIFY(q.elegida(2));
    QCOMPARE(r->colorCelda(2, 0), FrmQuitaFactura::colorElegida());
    QCOMPARE(r->colorCelda(2, 5), FrmQuitaFactura::colorElegida());
    pulsarFila(r, 2);
    QVERIFY(!q.elegida(2));
    QVERIFY(r->colorCelda(2, 0) != FrmQuitaFactura::colorElegida());
    pulsarFila(r, 2);
    QVERIFY(q.elegida(2));
    QCOMPARE(q.pedidosElegidos(), std::vector<qint32>{d.dia.mesa3});

    d.guion().responder(Respuesta::Si);
    d.guion().escribir(QStringLiteral("1234"));
    q.cmdCerrarVentas->click();
    QVERIFY(!d.guion().pendientes());
    const auto& m = d.guion().mostrados();
    QCOMPARE(m.size(), 2);
    QCOMPARE(m[0].texto,
             QStringLiteral("¿Quitar del cierre la factura %1 (5,01)?").arg(d.dia.mesa3));
    // "No" is the default button, so pressing Enter by habit does not remove a paid bill.
    QCOMPARE(m[0].botones, Botones::SiNoPorDefectoNo);
    QCOMPARE(m[1].eco, Eco::Oculto);
    QCOMPARE(q.result(), int(QDialog::Accepted));
    QCOMPARE(cuenta(*d.bd, QStringLiteral("Pedidos"), QStringLiteral("Cerrada = 0")), 2);
    // The order is moved, not just dropped: it and its single detail line are found in the tables
    // of removed bills, while two of the three open orders remain.
    QCOMPARE(cuenta(*d.bd, QStringLiteral("PedidosQuitados"),
                    QStringLiteral("IDPedido = %1").arg(d.dia.mesa3)),
             1);
    QCOMPARE(cuenta(*d.bd, QStringLiteral("PedidosDetalleQuitados")), 1);
    // The table taken out leaves the list of charged tables; the other stays.
    const std::vector<RegistroCobro> quedan = RegistroCobros(d.globales.RutaCobros).leer();
    // Only mesa5 is left because the third sale was added to the database alone and never entered
    // the log.
    QCOMPARE(quedan.size(), size_t(1));
    QCOMPARE(quedan[0].IDPedido, d.dia.mesa5);
    // And every figure of the close with it.
    FrmCierreDia v(d.globales);
    v.show();
    // The remaining sales, 7,81 and 10,27, make 18,08; with 120 and minus 30 the box holds 108,08.
    // The 0,56 of discounts has gone with mesa3, and the diners are 6 again because the third sale
    // brought as many as the one removed.
    QCOMPARE(etiquetas(v), (QStringList{"1,18", "16,90", "6", "108,08", "-30", "120", "0,00"}));
    QCOMPARE(v.grdListaCobros->filas(), 3);
}

// Accepting without a choice closes the window without asking anything and without changing the
// day.
void TestCierreDia::quitarSinElegirNada() {
    Dia d;
    FrmQuitaFactura q(d.globales);
    q.show();
    QApplication::setActiveWindow(&q);
    QVERIFY(QTest::qWaitForWindowActive(&q));
    // The space bar picks and unpicks the row under the cursor.
    q.grdDataGrid->setFocus();
    // Row 1 is the first sale, as the header counts as row 0.
    q.grdDataGrid->seleccionarFila(1);
    QTest::keyClick(q.grdDataGrid, Qt::Key_Space);
    QVERIFY(q.elegida(1));
    QTest::keyClick(q.grdDataGrid, Qt::Key_Space);
    QVERIFY(!q.elegida(1));
    // Tab leaves the grid for the button, and Enter presses it.
    QTest::keyClick(q.grdDataGrid, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), q.cmdCerrarVentas);
    QTest::keyClick(q.cmdCerrarVentas, Qt::Key_Return);
    QCOMPARE(q.result(), int(QDialog::Accepted));
    d.sinCerrar();
    // Three orders in all, of which sinCerrar has just found two open, so none was deleted.
    QCOMPARE(cuenta(*d.bd, QStringLiteral("Pedidos")), 3);
}

// A paid bill leaves the close only with a "Yes" naming it and the
// administrator's password; otherwise nothing is removed.
void TestCierreDia::quitarPideClaveYConfirmacion_data() {
    // The scripts use the same words as in nadaSeEscribe_data.
    QTest::addColumn<QStringList>("guion");
    QTest::newRow("No") << QStringList{"No"};
    QTest::newRow("contraseña errónea") << QStringList{"Sí", "4321", "<cancelar>"};
    QTest::newRow("contraseña cancelada") << QStringList{"Sí", "<cancelar>"};
}

void TestCierreDia::quitarPideClaveYConfirmacion() {
    QFETCH(QStringList, guion);
    Dia d;
    FrmQuitaFactura q(d.globales);
    q.show();
    // Picks both sales, so the question has to use its plural form and list each bill with its
    // amount.
    q.alternar(1);
    q.alternar(2);
    for (const QString& paso : guion) {
        if (paso == QStringLiteral("Sí"))
            d.guion().responder(Respuesta::Si);
        else if (paso == QStringLiteral("No"))
            d.guion().responder(Respuesta::No);
        else if (paso == QStringLiteral("<cancelar>"))
            d.guion().cancelar();
        else
            d.guion().escribir(paso);
    }
    q.cmdCerrarVentas->click();
    QVERIFY(!d.guion().pendientes());
    QCOMPARE(d.guion().mostrados().first().texto,
             QStringLiteral("¿Quitar del cierre las facturas %1 (7,81), %2 (5,01)?")
                 .arg(d.dia.mesa5)
                 .arg(d.dia.mesa3));
    // Refusing keeps the window open, no bill reaches the table of removed ones, and the day is
    // still complete.
    QVERIFY(q.isVisible());
    QCOMPARE(cuenta(*d.bd, QStringLiteral("PedidosQuitados")), 0);
    d.sinCerrar();
}

// A wrong administrator password is said so and asked again, in the close
// and in taking a bill out of it, on the keyboard or the touch screen.
void TestCierreDia::claveIncorrectaSePreguntaOtraVez_data() {
    QTest::addColumn<bool>("quitar");
    QTest::addColumn<bool>("tactil");
    QTest::newRow("cierre, teclado") << false << false;
    QTest::newRow("cierre, pantalla táctil") << false << true;
    QTest::newRow("quitar factura, teclado") << true << false;
    QTest::newRow("quitar factura, pantalla táctil") << true << true;
}

void TestCierreDia::claveIncorrectaSePreguntaOtraVez() {
    QFETCH(bool, quitar);
    QFETCH(bool, tactil);
    Dia d;
    ajustes::guardarBooleano(claves::Dactil, tactil);
    // One script serves both windows: the confirmation, a wrong password, an entry confirmed
    // without text, and the right one. Confirming without text counts as a wrong try and is asked
    // again, whereas cancelling would end the questions.
    d.guion().responder(Respuesta::Si);
    d.guion().escribir(QStringLiteral("4321"));
    d.guion().escribir(QString());
    d.guion().escribir(QStringLiteral("1234"));
    if (quitar) {
        FrmQuitaFactura q(d.globales);
        q.show();
        // Row 2 is mesa3, whose removal is checked below.
        q.alternar(2);
        q.cmdCerrarVentas->click();
        QCOMPARE(q.result(), int(QDialog::Accepted));
        QCOMPARE(cuenta(*d.bd, QStringLiteral("PedidosQuitados"),
                        QStringLiteral("IDPedido = %1").arg(d.dia.mesa3)),
                 1);
    } else {
        // The close goes on after the password, so it also needs the number of copies and the
        // money left.
        d.guion().escribir(QStringLiteral("1"));
        d.guion().escribir(QStringLiteral("150"));
        FrmCierreDia v(d.globales);
        v.show();
        v.cmdCerrarVentas->click();
        QCOMPARE(v.result(), int(QDialog::Accepted));
        d.cerrado(150);
    }
    QVERIFY2(d.guion().fallos().isEmpty(), qPrintable(d.guion().fallos().join('\n')));
    QVERIFY(!d.guion().pendientes());
    const auto& m = d.guion().mostrados();
    // Checked before the loops, which read up to entry 5.
    QVERIFY(m.size() >= 6);
    const auto tipo = tactil ? DialogosGuion::Tipo::Teclado : DialogosGuion::Tipo::Entrada;
    // Entry 0 is the confirmation; the three password prompts are at 1, 3 and 5, with the two
    // refusals between them at 2 and 4. Each new prompt must have the same text and stay hidden.
    for (int i : {1, 3, 5}) {
        QCOMPARE(m[i].tipo, tipo);
        QCOMPARE(m[i].texto, m[1].texto);
        QCOMPARE(m[i].eco, Eco::Oculto);
    }
    for (int i : {2, 4}) {
        QCOMPARE(m[i].tipo, DialogosGuion::Tipo::Mensaje);
        QCOMPARE(m[i].texto, QStringLiteral("Contraseña incorrecta."));
        QCOMPARE(m[i].icono, Icono::Critico);
        QCOMPARE(m[i].titulo, QStringLiteral("Platora"));
    }
    // Removing a bill ends with the third password, entry 5. The close adds the prompts for copies
    // and money, which makes eight.
    QCOMPARE(m.size(), quitar ? 6 : 8);
}

QTEST_MAIN(TestCierreDia)
#include "test_cierredia.moc"
