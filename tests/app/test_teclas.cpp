/*
 * Drives the application's own windows with synthetic keys and checks what each key reaches. Every
 * test builds a Puesto, which prepares a demo environment and starts the main window. The access
 * key tests gather the letters in view with duenosEnVista, turn shared ones into messages with
 * choques and repeat that per inner tab with choquesPorPestanas. The remaining tests press keys
 * and look at popups, click counts, the question asked on leaving and the state of each order
 * command. Answers to dialogs are queued in the environment before the key that opens them,
 * because the dialog is answered while the key press is still being handled.
 */
#include "app/acercade.h"
#include "app/arranque.h"
#include "app/ventanaprincipal.h"
#include "nucleo/comun/ajustes.h"
#include "support/entorno.h"
#include "support/superficiegrabadora.h"
#include "ventanas/cash/frmcierredia.h"
#include "ventanas/cash/frmquitafactura.h"
#include "ventanas/config/cnfprograma.h"
#include "ventanas/config/frmdatosempresas.h"
#include "ventanas/config/vntexplorar.h"
#include "ventanas/masterdata/configuraciones.h"
#include "ventanas/masterdata/frmcompras.h"
#include "ventanas/masterdata/frmpagoproveedores.h"
#include "ventanas/orders/pestanacomanda.h"
#include "ventanas/orders/pestanatelefono.h"
#include "ventanas/queries/frminformesventas.h"
#include "ventanas/queries/frmquerylist.h"
#include "ventanas/stock/vntrelacionplatosingredientes.h"
#include "ventanas/stock/vntstockalmacen.h"
#include "ventanas/ui/comandos.h"
#include "ventanas/ui/frmdatagrid.h"
#include "ventanas/ui/menuprincipal.h"
#include "ventanas/ui/pestanagestion.h"
#include "ventanas/ui/rejilla.h"
#include "ventanas/ui/teclaspordefecto.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QTabBar>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>
#include <functional>
#include <memory>

using namespace platora;
using platora::prueba::Entorno;

namespace {
void conEmpresa() {
    ajustes::guardar(QStringLiteral("Empresa"), QStringLiteral("RazonSocial"),
                     QStringLiteral("Casa Pepe S.L."));
}

// The access key a caption gives (Alt + its letter), or none.
QChar letraDe(const QString& texto) {
    // For "&Formulario de datos" the mnemonic is Alt+F; key() drops the Alt and leaves the code of
    // F, which for Latin letters equals the capital's character code. A caption without an
    // ampersand gives an empty sequence and so a null QChar.
    const QKeySequence m = QKeySequence::mnemonic(texto);
    if (m.isEmpty())
        return {};
    return QChar(static_cast<char16_t>(m[0].key())).toUpper();
}

// Captions without a letter are left out, so they can never count as a clash. The caption is kept
// with its ampersand, and `quien` goes in front so that a failure message tells which control
// holds the letter.
void anotar(QMultiMap<QChar, QString>& duenos, const QString& quien, const QString& texto) {
    const QChar letra = letraDe(texto);
    if (!letra.isNull())
        duenos.insert(letra, quien + QStringLiteral(" \"") + texto + u'"');
}

// Every owner of an access key on what `ventana` shows now: the menu bar
// titles, hidden or disabled ones too (the bar answers the letter of every
// entry it holds), the tabs of visible tab bars, and the visible buttons,
// check boxes, option buttons, frames and labels with a buddy, enabled or not.
QMultiMap<QChar, QString> duenosEnVista(QWidget* ventana) {
    QMultiMap<QChar, QString> duenos;
    // Dialogs are not a QMainWindow, so for them only the child widgets below are gathered.
    if (auto* principal = qobject_cast<QMainWindow*>(ventana)) {
        for (QAction* a : principal->menuBar()->actions())
            anotar(duenos, QStringLiteral("menú"), a->text());
    }
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        // isVisibleTo asks whether the widget would show if `ventana` did, so the result is right
        // even for a window that was never shown, as most callers pass. Widgets on a tab page that
        // is not current are left out.
        if (!w->isVisibleTo(ventana))
            continue;
        const QString nombre = w->objectName();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            anotar(duenos, nombre, b->text());
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            // A label answers its letter by giving focus to its buddy; without a buddy the
            // ampersand does nothing and the label owns no key.
            if (l->buddy())
                anotar(duenos, nombre, l->text());
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            anotar(duenos, nombre, g->title());
        } else if (auto* barra = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < barra->count(); ++i)
                anotar(duenos, QStringLiteral("pestaña"), barra->tabText(i));
        }
    }
    return duenos;
}

// Gives one message per letter with more than one owner and an empty list when there are none.
// With "&Guardar" on cmdA and "&Grabar" on cmdB it yields: Alt+G: cmdB "&Grabar", cmdA "&Guardar";
// values() lists the latest insertion first.
QStringList choques(const QMultiMap<QChar, QString>& duenos) {
    QStringList lista;
    for (const QChar letra : duenos.uniqueKeys()) {
        const QStringList de = duenos.values(letra);
        if (de.size() > 1)
            lista << QStringLiteral("Alt+") + letra + QStringLiteral(": ") +
                         de.join(QStringLiteral(", "));
    }
    return lista;
}

// Every combination of the inner tab controls of `raiz` is a screen of its own.
QStringList choquesPorPestanas(QWidget* ventana, QWidget* raiz) {
    // The screen as it stands is examined first, so a `raiz` without inner tabs is still checked.
    // findChildren does not return `raiz` itself, nor a tab control that holds it, so the outer
    // page chosen by the caller stays in place.
    QStringList lista = choques(duenosEnVista(ventana));
    for (QTabWidget* interior : raiz->findChildren<QTabWidget*>()) {
        if (!interior->isVisibleTo(ventana))
            continue;
        // The page is put back after the loop, so the next tab control, and whatever the caller
        // checks afterwards, sees the window as it was handed over.
        const int antes = interior->currentIndex();
        for (int i = 0; i < interior->count(); ++i) {
            interior->setCurrentIndex(i);
            for (const QString& c : choques(duenosEnVista(ventana)))
                lista << interior->tabText(i) + QStringLiteral(" → ") + c;
        }
        interior->setCurrentIndex(antes);
    }
    // A clash outside the inner tabs is reported once without a page and again under each page's
    // title; only messages with identical text are merged.
    lista.removeDuplicates();
    return lista;
}

// A started application on a demo base. Member order matters: `e` is declared before `a`, so the
// environment exists before the application is built and is destroyed after it. The till is opened
// and the company name stored before iniciar(), so the start finds both. Any result other than -1
// aborts the whole run, since no test can go on without the main window.
struct Puesto {
    Puesto() {
        e.abrirCaja();
        conEmpresa();
        if (a.iniciar() != -1)
            qFatal("the main window did not start");
    }
    VentanaPrincipal* v() { return a.ventana(); }
    Entorno e{Entorno::Base::Demo};
    Arranque a;
};
} // namespace

// Each slot with a _data twin runs once per row of it, and each run builds its own Puesto, so no
// state passes from one row to the next.
class TestTeclas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void unDuenoPorLetraEnCadaPestana_data();
    void unDuenoPorLetraEnCadaPestana();
    void unDuenoPorLetraEnCadaMenu();
    void altFAbreSuMenuCadaVez_data();
    void altFAbreSuMenuCadaVez();
    void unDuenoPorLetraEnCadaVentana_data();
    void unDuenoPorLetraEnCadaVentana();
    void enterSoloEnLaPestanaEnVista_data();
    void enterSoloEnLaPestanaEnVista();
    void salirConTrabajoAbiertoPregunta_data();
    void salirConTrabajoAbiertoPregunta();
    void comandosPorModo_data();
    void comandosPorModo();
};

void TestTeclas::unDuenoPorLetraEnCadaPestana_data() {
    // The enum values are cast to int because QFETCH must ask for exactly the type the column was
    // declared with. The last row repeats the street orders page with a telephone order open,
    // since that state adds a visible menu entry with a letter of its own.
    QTest::addColumn<int>("pestana");
    QTest::addColumn<bool>("telefonico"); // a telephone order being taken
    QTest::newRow("Pedidos Calle") << int(VentanaPrincipal::PestanaCalle) << false;
    QTest::newRow("Mesas Abiertas") << int(VentanaPrincipal::PestanaMesasAbiertas) << false;
    QTest::newRow("Gestión") << int(VentanaPrincipal::PestanaGestionTab) << false;
    QTest::newRow("Comanda") << int(VentanaPrincipal::PestanaComandaTab) << false;
    QTest::newRow("Pedido telefónico en curso") << int(VentanaPrincipal::PestanaCalle) << true;
}

// Checks one page of the main tab control, with its inner tabs, against the menu bar. The window
// is shown and made active only for the telephone row, because the Ctrl+P shortcut answers in an
// active window; gathering the letters needs no shown window.
void TestTeclas::unDuenoPorLetraEnCadaPestana() {
    QFETCH(int, pestana);
    QFETCH(bool, telefonico);
    Puesto p;
    VentanaPrincipal* v = p.v();
    v->ControlPedido()->setCurrentIndex(pestana);
    QAction* fin = v->menu()->mnuFinPedido;
    if (telefonico) {
        v->show();
        QApplication::setActiveWindow(v);
        QVERIFY(QTest::qWaitForWindowActive(v));
        QTest::keyClick(v, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(p.e.dialogos().fallos(), QStringList());
        // Taking the order must leave the street orders page in front, or the letters gathered
        // below would belong to another page.
        QCOMPARE(v->ControlPedido()->currentIndex(), pestana);
        QVERIFY(fin->isVisible());
        // Shown, the entry has an access key of its own.
        QVERIFY2(!letraDe(fin->text()).isNull(), qPrintable(fin->text()));
    } else {
        QVERIFY(!fin->isVisible());
    }
    const QStringList lista = choquesPorPestanas(v, v->ControlPedido()->widget(pestana));
    QVERIFY2(lista.isEmpty(), qPrintable(lista.join(QStringLiteral(" | "))));
    // The menu bar keeps its own letters.
    const QMultiMap<QChar, QString> duenos = duenosEnVista(v);
    // duenosEnVista notes the menu bar first and value() returns the latest insertion, so a
    // control on the page that took F, N, V or U would be returned here in place of the menu.
    for (const QChar letra : {u'F', u'N', u'V', u'U'})
        QVERIFY2(duenos.value(letra).startsWith(QStringLiteral("menú")),
                 qPrintable(QString(letra)));
}

// Inside each drop-down menu every entry, hidden or disabled, has a letter of
// its own: a shared one only moves between them instead of choosing.
void TestTeclas::unDuenoPorLetraEnCadaMenu() {
    // Each menu gets a map of its own, so two menus may use the same letter. No entry is filtered
    // by visibility, and submenus are covered because findChildren goes down through all levels.
    Puesto p;
    QStringList lista;
    for (QMenu* menu : p.v()->menuBar()->findChildren<QMenu*>()) {
        QMultiMap<QChar, QString> duenos;
        for (QAction* a : menu->actions())
            anotar(duenos, a->objectName(), a->text());
        for (const QString& c : choques(duenos))
            lista << menu->title() + QStringLiteral(" → ") + c;
    }
    QVERIFY2(lista.isEmpty(), qPrintable(lista.join(QStringLiteral(" | "))));
}

void TestTeclas::altFAbreSuMenuCadaVez_data() {
    QTest::addColumn<int>("tecla"); // pressed in the open menu
    QTest::newRow("Alt+F, Esc") << int(Qt::Key_Escape);
    QTest::newRow("Alt+F C") << int(Qt::Key_C);
}

// From the main window alone, Alt+F opens "&Formulario de datos" every time,
// whatever entry of the bar is hidden; Alt+F C opens "Clientes" every time.
void TestTeclas::altFAbreSuMenuCadaVez() {
    // Each turn opens the menu from the main window and closes it with the row's key. Several
    // turns are needed because a letter shared by two entries moves between them, so a single
    // press could land on the right one by chance.
    QFETCH(int, tecla);
    Puesto p;
    VentanaPrincipal* v = p.v();
    v->show();
    QApplication::setActiveWindow(v);
    QVERIFY(QTest::qWaitForWindowActive(v));
    auto* datos = v->menuBar()->findChild<QMenu*>(QStringLiteral("mnuFormularioDatos"));
    QVERIFY(datos);
    // Drops what was recorded during the start, so that the count at the end covers these key
    // presses only.
    p.e.dialogos().limpiar();
    const int veces = 3;
    for (int vez = 1; vez <= veces; ++vez) {
        // The handler for "frmClientes" is set before the keys, one for each turn, and closes the
        // window as rejected so that the key press can return.
        if (tecla == Qt::Key_C)
            p.e.dialogos().alAbrir(QStringLiteral("frmClientes"),
                                   [](QDialog&) { return int(QDialog::Rejected); });
        QTest::keyClick(v, Qt::Key_F, Qt::AltModifier);
        QVERIFY2(QApplication::activePopupWidget() == datos, qPrintable(QString::number(vez)));
        QTest::keyClick(datos, Qt::Key(tecla));
        QVERIFY2(!QApplication::activePopupWidget(), qPrintable(QString::number(vez)));
    }
    QCOMPARE(p.e.dialogos().fallos(), QStringList());
    // No handler may be left over: each C pressed must have opened its window. With three turns
    // the C row expects 3 windows shown and the Esc row 0.
    QCOMPARE(p.e.dialogos().pendientes(), false);
    QCOMPARE(p.e.dialogos().mostrados().size(), tecla == Qt::Key_C ? veces : 0);
}

// Each name here must also be a key of `fabricas` in the test; at() throws for a name it does not
// hold. A new window therefore needs an entry in both places.
void TestTeclas::unDuenoPorLetraEnCadaVentana_data() {
    QTest::addColumn<QString>("ventana");
    for (const char* nombre :
         {"frmAbout",     "frmDatosEmpresas", "cnfPrograma",     "vntExplorar",
          "frmCierreDia", "frmQuitaFactura",  "frmCompras",      "frmPagoProveedores",
          "frmQueryList", "frmDataGrid",      "vntStockAlmacen", "vntRelacionPlatosIngredientes",
          "frmClientes",  "frmSecciones",     "frmPlatos",       "frmIngredientes",
          "frmCategoria", "frmProveedores",   "frmFormaPago",    "frmMesas",
          "frmReservas",  "frmInformesVentas"})
        QTest::newRow(nombre) << QString::fromUtf8(nombre);
}

void TestTeclas::unDuenoPorLetraEnCadaVentana() {
    QFETCH(QString, ventana);
    Puesto p;
    Globales& g = p.a.globales();
    QWidget* padre = p.v();
    // The map holds functions rather than windows, so a row builds just the window it names. The
    // lambdas capture `g` and `padre` by reference, which holds because the chosen one is called
    // inside this same function.
    const std::map<QString, std::function<std::unique_ptr<QDialog>()>> fabricas = {
        {QStringLiteral("frmAbout"), [&] { return std::make_unique<FrmAbout>(padre); }},
        {QStringLiteral("frmDatosEmpresas"),
         [&] { return std::make_unique<FrmDatosEmpresas>(padre); }},
        {QStringLiteral("cnfPrograma"), [&] { return std::make_unique<CnfPrograma>(padre); }},
        {QStringLiteral("vntExplorar"), [&] { return std::make_unique<VntExplorar>(g, padre); }},
        {QStringLiteral("frmCierreDia"), [&] { return std::make_unique<FrmCierreDia>(g, padre); }},
        {QStringLiteral("frmQuitaFactura"),
         [&] { return std::make_unique<FrmQuitaFactura>(g, padre); }},
        {QStringLiteral("frmCompras"), [&] { return std::make_unique<FrmCompras>(g, padre); }},
        {QStringLiteral("frmPagoProveedores"),
         [&] { return std::make_unique<FrmPagoProveedores>(g, padre); }},
        {QStringLiteral("frmQueryList"), [&] { return std::make_unique<FrmQueryList>(g, padre); }},
        {QStringLiteral("frmDataGrid"), [&] { return std::make_unique<FrmDataGrid>(g, padre); }},
        {QStringLiteral("vntStockAlmacen"),
         [&] { return std::make_unique<VntStockAlmacen>(g, padre); }},
        {QStringLiteral("vntRelacionPlatosIngredientes"),
         [&] { return std::make_unique<VntRelacionPlatosIngredientes>(g, padre); }},
        {QStringLiteral("frmClientes"),
         [&] { return std::make_unique<VentanaRegistros>(g, registros::clientes(), padre); }},
        {QStringLiteral("frmSecciones"),
         [&] { return std::make_unique<VentanaRegistros>(g, registros::secciones(), padre); }},
        {QStringLiteral("frmPlatos"),
         [&] { return std::make_unique<VentanaRegistros>(g, registros::platos(), padre); }},
        {QStringLiteral("frmIngredientes"),
         [&] { return std::make_unique<VentanaRegistros>(g, registros::ingredientes(), padre); }},
        {QStringLiteral("frmCategoria"),
         [&] { return std::make_unique<VentanaRegistros>(g, registros::categoria(), padre); }},
        {QStringLiteral("frmProveedores"),
         [&] { return std::make_unique<VentanaRegistros>(g, registros::proveedores(), padre); }},
        {QStringLiteral("frmFormaPago"),
         [&] { return std::make_unique<VentanaRegistros>(g, registros::formaPago(), padre); }},
        {QStringLiteral("frmMesas"),
         [&] { return std::make_unique<VentanaRegistros>(g, registros::mesas(), padre); }},
        {QStringLiteral("frmReservas"),
         [&] { return std::make_unique<VentanaRegistros>(g, registros::reservas(), padre); }},
        {QStringLiteral("frmInformesVentas"),
         [&] { return std::make_unique<FrmInformesVentas>(g, padre); }},
    };
    // The window has the main window as parent as well as this owner. It is declared after `p` and
    // so destroyed first, which takes it off the parent's list of children and avoids a second
    // delete.
    const std::unique_ptr<QDialog> d = fabricas.at(ventana)();
    // The dialog is both the window and the root here, so all its tab controls are walked, and it
    // is never shown.
    const QStringList lista = choquesPorPestanas(d.get(), d.get());
    QVERIFY2(lista.isEmpty(), qPrintable(lista.join(QStringLiteral(" | "))));
}

void TestTeclas::enterSoloEnLaPestanaEnVista_data() {
    QTest::addColumn<int>("pestana");
    // Clicks expected for each Enter pressed: 1 on the page that holds the button, 0 on the
    // others.
    QTest::addColumn<int>("pulsado");
    QTest::newRow("Mesas Abiertas") << int(VentanaPrincipal::PestanaMesasAbiertas) << 0;
    QTest::newRow("Pedidos Calle") << int(VentanaPrincipal::PestanaCalle) << 0;
    QTest::newRow("Gestión") << int(VentanaPrincipal::PestanaGestionTab) << 1;
}

// Sends Enter to the window itself, where TeclasPorDefecto picks the button to press, and counts
// the clicks that reach cmdNuevo.
void TestTeclas::enterSoloEnLaPestanaEnVista() {
    QFETCH(int, pestana);
    QFETCH(int, pulsado);
    Puesto p;
    VentanaPrincipal* v = p.v();
    QPushButton* nuevo = v->pestanaGestion()->cmdNuevo;
    // Only whether Enter reaches the button counts here, not the order it starts.
    QObject::disconnect(nuevo, &QPushButton::clicked, nullptr, nullptr);
    // The spy has to come after the disconnect, which removes every connection of the signal and
    // would take the spy's too.
    QSignalSpy pulsaciones(nuevo, &QPushButton::clicked);
    v->ControlPedido()->setCurrentIndex(pestana);
    // cmdNuevo is the default button on all the pages tested, so a count of 0 comes from the
    // button being out of view and not from the lack of a default.
    QCOMPARE(v->teclas()->defecto(), nuevo);
    QTest::keyClick(v, Qt::Key_Return);
    // The keypad's Enter carries KeypadModifier, which the filter must let through, unlike Ctrl or
    // Alt.
    QTest::keyClick(v, Qt::Key_Enter, Qt::KeypadModifier);
    // Two keys make 2 clicks on its own page and 0 elsewhere. The exact count also shows that one
    // key clicks once, although TeclasPorDefecto filters both the window and the application.
    QCOMPARE(pulsaciones.count(), 2 * pulsado);
}

void TestTeclas::salirConTrabajoAbiertoPregunta_data() {
    // `trabajo` is the work left open, `como` the way of leaving, `pregunta` whether a question
    // must appear and `termina` whether the program ends. Where no question is expected,
    // `respuesta` is a filler that is never queued.
    QTest::addColumn<QString>("trabajo");
    QTest::addColumn<QString>("como");
    QTest::addColumn<bool>("pregunta");
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<bool>("termina");
    const int si = int(Respuesta::Si);
    const int no = int(Respuesta::No);
    QTest::newRow("nada, Ctrl+S") << "nada"
                                  << "ctrl+s" << false << no << true;
    QTest::newRow("nada, Terminar") << "nada"
                                    << "terminar" << false << no << true;
    QTest::newRow("comanda, Ctrl+S, No") << "comanda"
                                         << "ctrl+s" << true << no << false;
    QTest::newRow("comanda, Ctrl+S, Sí") << "comanda"
                                         << "ctrl+s" << true << si << true;
    QTest::newRow("comanda, Terminar, No") << "comanda"
                                           << "terminar" << true << no << false;
    QTest::newRow("comanda, caja de cierre, No") << "comanda"
                                                 << "cierre" << true << no << false;
    QTest::newRow("pedido, Terminar, No") << "pedido"
                                          << "terminar" << true << no << false;
    QTest::newRow("pedido, Salir, Sí") << "pedido"
                                       << "salir" << true << si << true;
    QTest::newRow("pedido, caja de cierre, Sí") << "pedido"
                                                << "cierre" << true << si << true;
}

// Puts the window in the state of the row, leaves by the route of the row and checks three things
// together: whether it asked, what it asked and whether it ended.
void TestTeclas::salirConTrabajoAbiertoPregunta() {
    QFETCH(QString, trabajo);
    QFETCH(QString, como);
    QFETCH(bool, pregunta);
    QFETCH(int, respuesta);
    QFETCH(bool, termina);
    Puesto p;
    VentanaPrincipal* v = p.v();
    v->show();
    QApplication::setActiveWindow(v);
    QVERIFY(QTest::qWaitForWindowActive(v));
    if (trabajo == QStringLiteral("comanda")) {
        v->ControlPedido()->setCurrentIndex(VentanaPrincipal::PestanaComandaTab);
        // The session is given an order and a table directly, without opening a comanda in the
        // database; the open order in the session is what leaving has to notice.
        p.a.ventana()->sesion().ponerPedido(1);
        p.a.ventana()->sesion().ponerMesa(3);
    } else if (trabajo == QStringLiteral("pedido")) {
        // A telephone order locks every tab but its own.
        v->ControlPedido()->setCurrentIndex(VentanaPrincipal::PestanaCalle);
        for (int t : {VentanaPrincipal::PestanaMesasAbiertas, VentanaPrincipal::PestanaGestionTab,
                      VentanaPrincipal::PestanaComandaTab})
            v->ControlPedido()->setTabEnabled(t, false);
    }
    p.e.dialogos().limpiar();
    if (pregunta)
        p.e.dialogos().responder(Respuesta(respuesta));
    // Connected before leaving, since finPrograma is sent during the call and would otherwise be
    // lost.
    QSignalSpy fin(v, &VentanaPrincipal::finPrograma);
    if (como == QStringLiteral("ctrl+s"))
        QTest::keyClick(v, Qt::Key_S, Qt::ControlModifier);
    else if (como == QStringLiteral("terminar"))
        v->terminar();
    else if (como == QStringLiteral("salir"))
        v->salir();
    else {
        // What the window system sends when the close box is clicked.
        QCloseEvent cierre;
        // An event built by hand is not marked as coming from the window system, and sendEvent
        // would clear the mark again. So it is set here and event() is called directly, through
        // QObject, where that method is public.
        QSpontaneKeyEvent::setSpontaneous(&cierre);
        static_cast<QObject*>(v)->event(&cierre);
    }
    QCOMPARE(fin.count(), termina ? 1 : 0);
    // The signal and the window's own flag must agree; after a No the window stays usable and has
    // sent nothing.
    QCOMPARE(v->terminado(), termina);
    const auto& mostrados = p.e.dialogos().mostrados();
    QCOMPARE(mostrados.size(), pregunta ? 1 : 0);
    if (pregunta) {
        // The buttons are compared whole, because the question must offer No as its default.
        QCOMPARE(mostrados.first().botones, Botones::SiNoPorDefectoNo);
        QVERIFY(mostrados.first().texto.contains(QStringLiteral("¿Desea salir")));
    }
    QVERIFY2(p.e.dialogos().fallos().isEmpty(), qPrintable(p.e.dialogos().fallos().join('|')));
}

namespace {
// Gives the names used in the `apagados` column, so the spelling here and in the rows must match
// exactly.
const char* nombreComando(Comando c) {
    switch (c) {
    case Comando::FinEntrada:
        return "FinEntrada";
    case Comando::CancelarMesa:
        return "CancelarMesa";
    case Comando::PasarAMesa:
        return "PasarAMesa";
    case Comando::FacturarMesa:
        return "FacturarMesa";
    case Comando::Cobrar:
        return "Cobrar";
    case Comando::AsignarCliente:
        return "AsignarCliente";
    case Comando::ImprimirPedido:
        return "ImprimirPedido";
    case Comando::ReimprimirPedido:
        return "ReimprimirPedido";
    case Comando::ConfirmarPedido:
        return "ConfirmarPedido";
    case Comando::CancelarPedido:
        return "CancelarPedido";
    }
    // Reached only by a value without a case. The empty name is in no `apagados` list, so such a
    // command would be expected on in every state.
    return "";
}

// The states comandosPorModo can bring the till to. Later telephone states pass through the
// earlier steps: ElegidoEnLista starts an order, adds a dish, confirms, prints and then clicks the
// order in the list.
enum class Llegada {
    Arranque,
    Telefonico,
    TelefonicoConPlato,
    TelefonicoClienteNuevo,
    TelefonicoConfirmado,
    ElegidoEnLista,
    ImpresionFallida,
    Comanda,
    ComandaYMesas,
    TrasFinEntrada
};
} // namespace

// Each state of the till, reached with the keys, and the order commands it
// offers: the command, its menu entry, its buttons and its keys agree.
void TestTeclas::comandosPorModo_data() {
    QTest::addColumn<int>("llegada");
    // Names only the commands that must be off; every other one in kComandos must be on. For
    // "comanda abierta" that means ConfirmarPedido and CancelarPedido off and, for example, Cobrar
    // and FinEntrada on.
    QTest::addColumn<QStringList>("apagados");
    QTest::addColumn<bool>("finPedido"); // the menu bar shows "Fin Pedido &Telefonico"
    QTest::newRow("sin pedido") << int(Llegada::Arranque)
                                << QStringList{"FinEntrada", "CancelarMesa", "CancelarPedido"}
                                << false;
    QTest::newRow("pedido telefónico en curso")
        << int(Llegada::Telefonico)
        << QStringList{"FinEntrada", "CancelarMesa", "ReimprimirPedido", "ConfirmarPedido"} << true;
    QTest::newRow("pedido telefónico con un plato")
        << int(Llegada::TelefonicoConPlato)
        << QStringList{"FinEntrada", "CancelarMesa", "ReimprimirPedido"} << true;
    QTest::newRow("pedido telefónico, cliente nuevo buscado")
        << int(Llegada::TelefonicoClienteNuevo)
        << QStringList{"FinEntrada", "CancelarMesa", "ReimprimirPedido", "ConfirmarPedido"} << true;
    QTest::newRow("pedido telefónico confirmado")
        << int(Llegada::TelefonicoConfirmado)
        << QStringList{"FinEntrada", "CancelarMesa", "ReimprimirPedido", "CancelarPedido"} << false;
    QTest::newRow("pedido guardado elegido en la lista")
        << int(Llegada::ElegidoEnLista) << QStringList{"FinEntrada", "CancelarMesa"} << false;
    QTest::newRow("impresión fallida: el pedido guardado sigue en pantalla")
        << int(Llegada::ImpresionFallida) << QStringList{"FinEntrada", "CancelarMesa"} << false;
    QTest::newRow("comanda abierta")
        << int(Llegada::Comanda) << QStringList{"ConfirmarPedido", "CancelarPedido"} << false;
    QTest::newRow("comanda abierta, en la lista de mesas")
        << int(Llegada::ComandaYMesas)
        << QStringList{"CancelarMesa", "ConfirmarPedido", "CancelarPedido"} << false;
    QTest::newRow("tras Fin Entrada")
        << int(Llegada::TrasFinEntrada)
        << QStringList{"FinEntrada", "CancelarMesa", "CancelarPedido"} << false;
}

// Works in three stages: reach the state with keys, compare every command with the row, and try
// each command that is off to see that nothing answers. The steps are shared between states, so
// their order below is the order in which a user would take them.
void TestTeclas::comandosPorModo() {
    QFETCH(int, llegada);
    QFETCH(QStringList, apagados);
    QFETCH(bool, finPedido);
    Puesto p;
    VentanaPrincipal* v = p.v();
    v->show();
    QApplication::setActiveWindow(v);
    QVERIFY(QTest::qWaitForWindowActive(v));
    const Llegada l = static_cast<Llegada>(llegada);
    PestanaTelefono* t = v->pestanaTelefono();
    // Types dish 12 and accepts the quantity box as it stands, which adds one line to the order.
    const auto plato = [t] {
        QTest::keyClicks(t->txtIDPlatoTlf, QStringLiteral("12"));
        QTest::keyClick(t->txtIDPlatoTlf, Qt::Key_Return);
        QTest::keyClick(t->txtCantidadTlf, Qt::Key_Return);
    };
    // The No is queued first because the question comes up within the key press. Focus is set
    // because TeclasPorDefecto presses the focused button, whichever widget the key was sent to.
    const auto confirmar = [&p, t] {
        p.e.dialogos().responder(Respuesta::No);
        t->cmdFinPedido->setFocus();
        QTest::keyClick(t->cmdFinPedido, Qt::Key_Return);
    };
    const bool imprime = l == Llegada::ElegidoEnLista || l == Llegada::ImpresionFallida;
    // Takes the print jobs for the rest of the test. It must be in place, and told whether to
    // fail, before any key that prints.
    prueba::SuperficieGrabadora impresoras;
    prueba::configurarFacturaPdf(QStringLiteral("0"));
    impresoras.fallar(l == Llegada::ImpresionFallida);
    if (l == Llegada::Telefonico || l == Llegada::TelefonicoConPlato ||
        l == Llegada::TelefonicoClienteNuevo || l == Llegada::TelefonicoConfirmado || imprime)
        QTest::keyClick(v, Qt::Key_P, Qt::ControlModifier);
    if (l == Llegada::TelefonicoConPlato || l == Llegada::TelefonicoClienteNuevo ||
        l == Llegada::TelefonicoConfirmado || imprime)
        plato();
    if (l == Llegada::TelefonicoClienteNuevo) {
        t->Telefono->setFocus();
        QTest::keyClicks(t->Telefono, QStringLiteral("600111999"));
        QTest::keyClick(t->Telefono, Qt::Key_Return);
        // Searching a number that has no client unlocks the address box, which is the sign that
        // the new client state was reached.
        QVERIFY(!t->txtDireccion->isReadOnly());
    }
    if (l == Llegada::TelefonicoConfirmado || imprime)
        confirmar();
    if (l == Llegada::ImpresionFallida) {
        QTest::keyClick(t->cmdImprimirPedido, Qt::Key_Return);
        // A failed print must keep the page and the order on it, and record no job. The grid
        // counts 2 rows with the single dish entered.
        QCOMPARE(v->ControlPedido()->currentIndex(), int(VentanaPrincipal::PestanaCalle));
        QCOMPARE(t->grdPedidoTlf->filas(), 2);
        QVERIFY(impresoras.trabajos().isEmpty());
    }
    if (l == Llegada::ElegidoEnLista) {
        QTest::keyClick(t->cmdImprimirPedido, Qt::Key_Return);
        QCOMPARE(impresoras.trabajos().size(), 2);
        // A print that succeeds moves on to the open tables, so the test returns to the street
        // orders page to pick the saved order from its list.
        QCOMPARE(v->ControlPedido()->currentIndex(), int(VentanaPrincipal::PestanaMesasAbiertas));
        v->ControlPedido()->setCurrentIndex(VentanaPrincipal::PestanaCalle);
        Rejilla* lista = t->grdPedidosCursados;
        QCOMPARE(lista->filas(), 2);
        // The cell is scrolled into view first, since the click is aimed at its place on the
        // viewport, the widget that receives an item view's mouse events.
        lista->scrollToItem(lista->item(0, 2));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          lista->visualItemRect(lista->item(0, 2)).center());
        QCOMPARE(t->grdPedidoTlf->filas(), 2);
    }
    if (l == Llegada::Comanda || l == Llegada::ComandaYMesas || l == Llegada::TrasFinEntrada) {
        // Ctrl+M asks for two texts, which are taken in the order queued: 5, then 2.
        p.e.dialogos().escribir(QStringLiteral("5"));
        p.e.dialogos().escribir(QStringLiteral("2"));
        QTest::keyClick(v, Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(v->ControlPedido()->currentIndex(), int(VentanaPrincipal::PestanaComandaTab));
    }
    if (l == Llegada::ComandaYMesas)
        QTest::keyClick(v, Qt::Key_F3);
    if (l == Llegada::TrasFinEntrada) {
        QPushButton* fin = v->pestanaComanda()->cmdFinEntrada;
        fin->setFocus();
        // A focused button takes the space bar itself, so this press does not depend on the
        // window's handling of Enter.
        QTest::keyClick(fin, Qt::Key_Space);
        QCOMPARE(v->ControlPedido()->currentIndex(), int(VentanaPrincipal::PestanaMesasAbiertas));
    }
    QCOMPARE(p.e.dialogos().fallos(), QStringList());
    // Clears the record once the path to the state has proved clean of failures, so the check of
    // messages at the end covers only the attempts on commands that are off.
    p.e.dialogos().limpiar();

    const Comandos& comandos = *v->vistas().comandos;
    const MenuPrincipal* m = v->menu();
    // The menu entries here must be the very action of their command, not a copy kept in step.
    // ConfirmarPedido is checked apart after the loop because its entry is also hidden and shown.
    const QHash<Comando, QAction*> menu{{Comando::PasarAMesa, m->mnuPasarAMesa},
                                        {Comando::FacturarMesa, m->mnuFacturarMesa},
                                        {Comando::Cobrar, m->mnuCobrar}};
    const int pestana = v->ControlPedido()->currentIndex();
    for (const Comando c : kComandos) {
        const QString nombre = QLatin1String(nombreComando(c));
        const bool habilitado = !apagados.contains(nombre);
        QAction* accion = comandos.accion(c);
        QCOMPARE(comandos.habilitado(c), habilitado);
        // A hidden menu entry is disabled; its button stays as its command.
        const bool oculto = c == Comando::ConfirmarPedido && !finPedido;
        // With no order open, ConfirmarPedido is on but its entry is hidden: habilitado is true
        // and oculto is true, so the action must be disabled while the buttons checked below stay
        // on.
        QVERIFY2(accion->isEnabled() == (habilitado && !oculto), qPrintable(nombre));
        if (menu.contains(c)) {
            QCOMPARE(menu.value(c), accion);
            QCOMPARE(menu.value(c)->isEnabled(), habilitado);
        }
        const QList<QAbstractButton*> botones = comandos.botones(c);
        // Without this check a command with no button would pass the loop over its buttons
        // untested.
        QVERIFY2(!botones.isEmpty(), qPrintable(nombre));
        // The button's own state: a locked tab greys it whatever its command.
        for (QAbstractButton* b : botones)
            QVERIFY2(!b->testAttribute(Qt::WA_ForceDisabled) == habilitado,
                     qPrintable(nombre + u' ' + b->objectName()));
        if (habilitado)
            continue;
        // A command switched off answers neither its key nor its buttons'
        // access keys.
        QSignalSpy pulsado(accion, &QAction::triggered);
        if (!accion->shortcut().isEmpty())
            QTest::keySequence(v, accion->shortcut());
        for (QAbstractButton* b : botones) {
            // A button on a page out of view cannot be reached by its letter, so only those in
            // view are tried.
            if (!b->isVisibleTo(v))
                continue;
            QTest::keySequence(v, QKeySequence::mnemonic(b->text()));
            // click() does nothing on a disabled button, so one wrongly left on would trigger the
            // action here and be caught by the spy.
            b->click();
        }
        QVERIFY2(pulsado.isEmpty(), qPrintable(nombre));
    }
    QCOMPARE(m->mnuFinPedido, comandos.accion(Comando::ConfirmarPedido));
    QCOMPARE(m->mnuFinPedido->isVisible(), finPedido);
    // Hidden, the entry loses its ampersand, because the menu bar would go on answering the letter
    // of an entry that is not seen.
    QCOMPARE(m->mnuFinPedido->text(), finPedido ? QStringLiteral("Fin Pedido &Telefonico")
                                                : QStringLiteral("Fin Pedido Telefonico"));
    // The attempts on commands that are off must have neither changed the page nor raised a
    // message, which catches effects that do not pass through the command's action.
    QCOMPARE(v->ControlPedido()->currentIndex(), pestana);
    QCOMPARE(p.e.dialogos().mensajes(), QStringList());
}

QTEST_MAIN(TestTeclas)
#include "test_teclas.moc"
