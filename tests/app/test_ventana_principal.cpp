/*
 * Drives the restaurant program from start to exit against temporary data and checks what the user
 * sees, what is stored in the settings and what ends up in the database file. A typical test
 * builds an Entorno, prepares the database and settings, scripts the answers to coming dialogs,
 * and only then calls Arranque::iniciar(), since the dialogs run inside that call. iniciar() gives
 * -1 with the main window up, 0 when the user gave up and 1 when the database was refused twice.
 * The last tests exercise the file chooser, the default keys and the menu without a full start.
 */
#include "app/arranque.h"
#include "app/ventanaprincipal.h"
#include "nucleo/cash/almacencaja.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/store/basedatos.h"
#include "support/entorno.h"
#include "ventanas/config/frmdatosempresas.h"
#include "ventanas/config/vntexplorar.h"
#include "ventanas/masterdata/frmpagoproveedores.h"
#include "ventanas/masterdata/ventanaregistros.h"
#include "ventanas/orders/pedidotelefonico.h"
#include "ventanas/orders/pestanacomanda.h"
#include "ventanas/orders/pestanatelefono.h"
#include "ventanas/queries/frminformesventas.h"
#include "ventanas/queries/frmquerylist.h"
#include "ventanas/ui/menuprincipal.h"
#include "ventanas/ui/pestanagestion.h"
#include "ventanas/ui/teclaspordefecto.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QTemporaryFile>
#include <QtTest>

using namespace platora;
using platora::prueba::DialogosGuion;
using platora::prueba::Entorno;

namespace {
// Stores a legal name so that a start skips the company data step, which sinEmpresaAvisa() shows
// is triggered when the name is missing. It has to run after the Entorno is built and before
// iniciar().
void conEmpresa() {
    ajustes::guardar(QStringLiteral("Empresa"), QStringLiteral("RazonSocial"),
                     QStringLiteral("Casa Pepe S.L."));
}

// Script for vntExplorar: open `carpeta`, click `fichero`, accept.
std::function<int(QDialog&)> elegir(const QString& carpeta, const QString& fichero) {
    // Both strings are captured by value because the script runs later, inside iniciar() or a menu
    // action, when the caller's temporaries are gone. The cast is unchecked, so the script may
    // only be registered under the name "vntExplorar".
    return [carpeta, fichero](QDialog& d) {
        auto& v = static_cast<VntExplorar&>(d);
        // The folder comes first, as the file is then picked from the list that folder fills.
        v.mostrarCarpeta(carpeta);
        v.seleccionarFichero(fichero);
        v.cmdAceptar->click();
        // Hands back the window's own verdict instead of a fixed Accepted, so a choice the window
        // turns down is not reported as accepted.
        return d.result();
    };
}

// Reads a setting with a marker as the fallback, so a key that was never written ("<ninguno>") can
// be told from one stored as an empty string.
QString datos(const QString& seccion, const QString& clave) {
    return ajustes::leer(seccion, clave, QStringLiteral("<ninguno>"));
}

// Makes `ruta` (a file or a folder) read-only for everyone, root included:
// permissions first, the immutable attribute where those do not bind. False
// when the machine offers neither; undone by the returned guard.
bool soloLectura(const QString& ruta, std::function<void()>& deshacer) {
    const QFileInfo info(ruta);
    // Taken before anything changes, because the guard must put back exactly these permissions.
    const QFile::Permissions antes = QFile::permissions(ruta);
    // A folder keeps its execute bits: without them it could not be entered at all, and the test
    // would meet an unreachable file instead of a read-only one.
    QFile::setPermissions(ruta,
                          QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther |
                              (info.isDir() ? QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther
                                            : QFile::Permissions()));
    bool inmutable = false;
    // Tries a real write access instead of reading the permission bits, since root gets past the
    // bits. For a folder it creates a temporary file, which QTemporaryFile removes again on
    // leaving the scope; for a file it opens it for reading and writing, which does not truncate
    // it.
    const auto escribible = [&] {
        if (info.isDir()) {
            QTemporaryFile prueba(ruta + QStringLiteral("/prueba-XXXXXX"));
            return prueba.open();
        }
        QFile f(ruta);
        return f.open(QIODevice::ReadWrite);
    };
    // Reached only when the permissions did not bind. The attribute counts as set only on exit
    // code 0; a missing chattr or a refusal gives another value, and the guard then leaves the
    // attribute alone.
    if (escribible())
        inmutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), ruta}) == 0;
    // Set whatever the outcome, so the caller must run it even after a false result. Everything is
    // captured by value because it runs after this function has returned.
    deshacer = [ruta, antes, inmutable] {
        // The attribute goes first: while a file is immutable its permissions cannot be changed
        // either.
        if (inmutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), ruta});
        QFile::setPermissions(ruta, antes);
    };
    // Probes again, so the answer rests on what the machine really does and not on the success of
    // the steps above.
    return !escribible();
}

// A telephone order waiting in the list of the file at `ruta`.
qint64 pedidoEnCurso(const QString& ruta, const QString& telefono, double total) {
    // Uses a connection of its own that closes on return, so the row is in the file before the
    // program under test opens it. NumMesa -1 with Mesa 0 is what makes the order a telephone one;
    // the returned order number lets a test compare two files.
    BaseDatos bd(ruta);
    return bd.insertar(QStringLiteral("Pedidos"),
                       {{QStringLiteral("Fecha"), QStringLiteral("2026-12-14")},
                        {QStringLiteral("Hora"), QStringLiteral("21:05:33")},
                        {QStringLiteral("NumMesa"), -1},
                        {QStringLiteral("Mesa"), 0},
                        {QStringLiteral("TelefonoCasa"), telefono},
                        {QStringLiteral("Total"), total}});
}
} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Each test builds its own Entorno, so none relies on what an earlier one
// left behind.
class TestVentanaPrincipal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void primerArranqueSinAjustes();
    void sinEmpresaAvisa();
    void baseBorradaPideOtra();
    void cancelarSeleccionTermina();
    void primeraEleccionConElTeclado();
    void versionIncorrectaDosVeces();
    void versionCorregidaALaSegunda();
    void ficheroRechazadoIntacto();
    void baseDeSoloLectura_data();
    void baseDeSoloLectura();
    void salidas_data();
    void salidas();
    void salidaDejaElFicheroEntero();
    void f2VaciaYDesactiva();
    void atajosDesdeUnaCaja();
    void ayudaSinFichero();
    void menuYBotonDeOrigenDeDatos();
    void origenDeDatosCambiaLasListas_data();
    void origenDeDatosCambiaLasListas();
    void origenDeDatosCierraLasVentanasAbiertas();
    void explorarEnterYDobleClic();
    void teclasPorDefecto();
    void menuExacto();
};

// With no path in the settings the start must find the database in its usual place under the
// Entorno folder and ask nothing. The other paths are derived from the same folder.
void TestVentanaPrincipal::primerArranqueSinAjustes() {
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    conEmpresa();
    Arranque a;
    QCOMPARE(a.iniciar(), -1);
    // The texts of any dialogs are passed as the failure message, so a failed run says what was
    // asked.
    QVERIFY2(e.dialogos().mostrados().isEmpty(), qPrintable(e.dialogos().mensajes().join('|')));
    VentanaPrincipal* v = a.ventana();
    QCOMPARE(v->windowTitle(),
             QStringLiteral("Gestión de Restaurantes y Comida para llevar Versión 3"));
    QCOMPARE(v->ControlPedido()->currentIndex(), 2);
    QCOMPARE(v->ControlPedido()->tabText(2), QStringLiteral("&Gestión (F4)"));
    QCOMPARE(a.globales().RutaBaseDatos, e.rutaBase());
    QCOMPARE(a.globales().RutaCobros, e.carpeta() + QStringLiteral("/Datos/cobros.dat"));
    QCOMPARE(a.globales().RutaCocina, e.carpeta() + QStringLiteral("/cocina.imp"));
    // -1 in both fields means that no order and no table is in hand after a start.
    QCOMPARE(a.ventana()->sesion().mesaEnCurso().IDPedido, -1);
    QCOMPARE(a.ventana()->sesion().mesaEnCurso().NumMesa, -1);
    // The demo database has 12 tables and the empty one has none, so this count also serves other
    // tests as proof of which file filled the lists.
    QCOMPARE(v->fuentes().datMesas.cuenta(), 12);
    // The box starts unticked, and each click must reach the settings at once, without waiting for
    // the exit: the first gives "true", the second "false".
    QVERIFY(!v->opDactil->isChecked());
    v->opDactil->click();
    QCOMPARE(datos(QStringLiteral("Version"), QStringLiteral("Dactil")), QStringLiteral("true"));
    v->opDactil->click();
    QCOMPARE(datos(QStringLiteral("Version"), QStringLiteral("Dactil")), QStringLiteral("false"));
    QCOMPARE(v->teclas()->defecto(), v->pestanaGestion()->cmdNuevo);
    // These are object names, matched letter by letter, so the odd spellings have to stay as the
    // widgets carry them. They are decoded as UTF-8 because one has an accent. A missing name ends
    // the test and is printed as the reason.
    for (const char* nombre :
         {"cmdNuevo", "cmdEntrarMesa", "cmdAbrirCajón", "grdPedidoTlf", "grdPedidosCursados",
          "grdPedidosMesas", "grdMesasLibres", "ControlMesas", "txtIDPlato", "lblPiePedido(0)",
          "lblPiePedido(3)", "cmdEmnpresa", "cmdOrigenDAtos", "opCalle", "opMesa",
          "chkSeleccionada", "opDescuento", "chkModoGrafico"})
        QVERIFY2(v->findChild<QWidget*>(QString::fromUtf8(nombre)), nombre);
}

void TestVentanaPrincipal::sinEmpresaAvisa() {
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    // Collects the windows in the order they open; the scripts capture it by reference, so it has
    // to live until iniciar() returns.
    QStringList orden;
    // Answers the warning that comes before the company window.
    e.dialogos().responder(Respuesta::Aceptar);
    e.dialogos().alAbrir(QStringLiteral("frmDatosEmpresas"), [&](QDialog& d) {
        auto& empresa = static_cast<FrmDatosEmpresas&>(d);
        // The text is noted before closing because it is the placeholder name, and closing the
        // window unchanged stores that placeholder as the legal name, as checked further down.
        orden << empresa.txtFields(1)->text();
        empresa.cmdCerrar()->click();
        return QDialog::Accepted;
    });
    e.dialogos().alAbrir(QStringLiteral("cnfPrograma"), [&](QDialog& d) {
        orden << d.objectName();
        // Turning down the settings window must not stop the start: iniciar() still gives -1 and
        // the main window shows.
        d.reject();
        return QDialog::Rejected;
    });
    {
        // The inner scope destroys the first program before the second one starts, so the second
        // finds only what was left in the settings and the file.
        Arranque a;
        QCOMPARE(a.iniciar(), -1);
        QVERIFY(a.ventana()->isVisible());
    }
    QCOMPARE(e.dialogos().mensajes().first(),
             QStringLiteral("Debe de introducir los datos del restaurante lo primero."));
    QCOMPARE(e.dialogos().mostrados().first().icono, Icono::Critico);
    // Pins the sequence: company data first, program settings after.
    QCOMPARE(orden, (QStringList{"Nombre de la empresa", "cnfPrograma"}));
    QCOMPARE(ajustes::leer(QStringLiteral("Empresa"), QStringLiteral("RazonSocial")),
             QStringLiteral("Nombre de la empresa"));
    QVERIFY(e.dialogos().fallos().isEmpty());
    // With the legal name stored, the next start asks nothing.
    e.dialogos().limpiar();
    Arranque b;
    QCOMPARE(b.iniciar(), -1);
    QVERIFY(e.dialogos().mostrados().isEmpty());
}

void TestVentanaPrincipal::baseBorradaPideOtra() {
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    conEmpresa();
    const QString otra = e.carpeta() + QStringLiteral("/otra");
    // The second database needs its folder to exist before crearBase() writes there.
    QDir().mkpath(otra);
    Entorno::crearBase(otra + QStringLiteral("/restaurante.mdb"), Entorno::Base::Demo);
    // The till is opened in this file as well, because it is the one the program will end up
    // working on.
    e.abrirCaja(100, otra + QStringLiteral("/restaurante.mdb"));
    // Neither this file nor its folder exists, so the stored path leads nowhere. The start has to
    // ask for another database and not fall back silently on the demo file, which is still in its
    // usual place.
    ajustes::guardar(QStringLiteral("Datos"), QStringLiteral("Datos"),
                     e.carpeta() + QStringLiteral("/borrada/version31106.mdb"));
    e.dialogos().responder(Respuesta::Aceptar);
    e.dialogos().alAbrir(QStringLiteral("vntExplorar"),
                         elegir(otra, QStringLiteral("restaurante.mdb")));
    Arranque a;
    QCOMPARE(a.iniciar(), -1);
    QCOMPARE(e.dialogos().mensajes().first(),
             QStringLiteral("Seleccione la ruta de acceso a la base de datos."));
    QCOMPARE(e.dialogos().mostrados().first().icono, Icono::Informacion);
    QCOMPARE(a.globales().RutaBaseDatos, otra + QStringLiteral("/restaurante.mdb"));
    // Leaves through the normal exit before reading the setting, so the dead path is shown to be
    // replaced by the chosen one for the next start.
    a.ventana()->salir();
    QCOMPARE(datos(QStringLiteral("Datos"), QStringLiteral("Datos")),
             otra + QStringLiteral("/restaurante.mdb"));
    QVERIFY(e.dialogos().fallos().isEmpty());
}

void TestVentanaPrincipal::cancelarSeleccionTermina() {
    // With the data on a server there is no file to choose or lose, so the test has no subject.
    // QSKIP leaves the function at once, before any Entorno is built.
    if (Entorno::todoEnServidor())
        QSKIP("trata del fichero de la base de datos");
    Entorno e(Entorno::Base::Ninguna);
    // Presses the window's own button, so its real cancel path runs, and returns the result that
    // path sets.
    const auto cancelar = [](QDialog& d) {
        static_cast<VntExplorar&>(d).cmdCancelar->click();
        return d.result();
    };
    e.dialogos().responder(Respuesta::Aceptar);
    // Given up, the choice is offered again unless the user says to end.
    e.dialogos().alAbrir(QStringLiteral("vntExplorar"), cancelar);
    // "No" to leaving the program brings the file window back, which is why a second cancel is
    // scripted; the "Sí" after it ends the start.
    e.dialogos().responder(Respuesta::No);
    e.dialogos().alAbrir(QStringLiteral("vntExplorar"), cancelar);
    e.dialogos().responder(Respuesta::Si);
    Arranque a;
    // 0 is an exit asked for by the user, unlike the 1 of a refused database, and no main window
    // may have been created.
    QCOMPARE(a.iniciar(), 0);
    QVERIFY(!a.ventana());
    QVERIFY(e.dialogos().fallos().isEmpty());
    QVERIFY(!e.dialogos().pendientes());
    const auto& m = e.dialogos().mostrados();
    // The five are the first message, the file window, the question, the file window again and the
    // question again. The questions are therefore at positions 2 and 4, which the loop below
    // checks.
    QCOMPARE(m.size(), 5);
    for (int i : {2, 4}) {
        QCOMPARE(m[i].tipo, DialogosGuion::Tipo::Mensaje);
        QCOMPARE(m[i].texto, QStringLiteral("No se ha seleccionado ninguna base de datos, y el "
                                            "programa no puede trabajar sin ella.\n"
                                            "¿Desea salir del programa?"));
        // The default button is No, so a hasty Enter returns to the choice instead of ending the
        // program.
        QCOMPARE(m[i].botones, Botones::SiNoPorDefectoNo);
        QCOMPARE(m[i].icono, Icono::Pregunta);
    }
    // Giving up must leave no path behind, or the next start would try a database nobody chose.
    QCOMPARE(datos(QStringLiteral("Datos"), QStringLiteral("Datos")), QStringLiteral("<ninguno>"));
}

// The first start with the keyboard alone: Enter on ".." and on a folder
// opens it, the file is taken from the list; the choice is in the settings
// as soon as the main window shows.
void TestVentanaPrincipal::primeraEleccionConElTeclado() {
    if (Entorno::todoEnServidor())
        QSKIP("trata del fichero de la base de datos");
    Entorno e(Entorno::Base::Ninguna);
    conEmpresa();
    const QString otra = e.carpeta() + QStringLiteral("/otra");
    QDir().mkpath(otra);
    const QString ruta = otra + QStringLiteral("/restaurante.mdb");
    Entorno::crearBase(ruta, Entorno::Base::Demo);
    e.abrirCaja(100, ruta);
    // Records the folder shown after each Enter, with a mark once the window has closed, so one
    // comparison at the end covers the whole walk.
    QStringList vistas;
    e.dialogos().alAbrir(QStringLiteral("vntExplorar"), [&](QDialog& d) {
        auto& v = static_cast<VntExplorar&>(d);
        QApplication::setActiveWindow(&v);
        // Key presses need an active window. If it does not become active the script gives up with
        // Rejected, converted to int so that both returns of the lambda have the same type.
        if (!QTest::qWaitForWindowActive(&v))
            return int(QDialog::Rejected);
        const auto intro = [&](QListWidget* lista, const QString& nombre) {
            lista->setFocus();
            // The name must match a list entry exactly. If it is absent the current entry stays
            // and Enter is still sent, so the mistake shows up as a wrong folder in vistas.
            const auto encontrados = lista->findItems(nombre, Qt::MatchExactly);
            if (!encontrados.isEmpty())
                lista->setCurrentItem(encontrados.first());
            QTest::keyClick(lista, Qt::Key_Return);
            vistas << v.carpetaMostrada() +
                          (v.isVisible() ? QString() : QStringLiteral(" (cerrada)"));
        };
        intro(v.Directorio, QStringLiteral(".."));
        intro(v.Directorio, QStringLiteral("otra"));
        intro(v.Fichero, QStringLiteral("restaurante.mdb"));
        return d.result();
    });
    Arranque a;
    QCOMPARE(a.iniciar(), -1);
    QVERIFY(e.dialogos().fallos().isEmpty());
    // The window opens one level below the Entorno folder: ".." goes up to it, "otra" goes down
    // into the new folder, and Enter on the file closes the window while that folder is still the
    // one shown.
    QCOMPARE(vistas, (QStringList{e.carpeta(), otra, otra + QStringLiteral(" (cerrada)")}));
    QCOMPARE(a.globales().RutaBaseDatos, ruta);
    // Read with the program still running, so the path was stored by the start itself and not by
    // an exit.
    QCOMPARE(datos(QStringLiteral("Datos"), QStringLiteral("Datos")), ruta);
}

void TestVentanaPrincipal::versionIncorrectaDosVeces() {
    if (Entorno::todoEnServidor())
        QSKIP("trata del fichero de la base de datos");
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    conEmpresa();
    {
        // The block closes this connection before the program opens the file. 3.2.119 is one below
        // the 3.2.120 the program asks for, the nearest value that must be refused.
        BaseDatos bd(e.rutaBase());
        bd.ejecutar(QStringLiteral("UPDATE Version SET Version = '3.2.119'"));
    }
    e.dialogos().responder(Respuesta::Aceptar);
    // Picks the same unsuitable file again, which leads to the second, final message and the exit
    // code 1.
    e.dialogos().alAbrir(
        QStringLiteral("vntExplorar"),
        elegir(e.carpeta() + QStringLiteral("/Datos"), QStringLiteral("version31106.mdb")));
    e.dialogos().responder(Respuesta::Aceptar);
    Arranque a;
    QCOMPARE(a.iniciar(), 1);
    const QStringList mensajes = e.dialogos().mensajes();
    QCOMPARE(mensajes.size(), 2);
    QCOMPARE(mensajes[0],
             QStringLiteral("No tiene una versión correcta de la base de datos.\n"
                            "Intente seleccionarle de nuevo.\n\n"
                            "Su versión de programa necesita los datos de Versión 3.2.120"));
    // Only the beginning and the end are compared, so the text between them is free to change
    // without breaking the test.
    QVERIFY(mensajes[1].startsWith(
        QStringLiteral("No tiene una versión correcta de la base de datos.\n"
                       "Póngase en contacto con Berzolan para adquirir la versión adecuada.\n\n")));
    QVERIFY(mensajes[1].endsWith(
        QStringLiteral("Su versión de programa necesita los datos de Versión 3.2.120")));
    QCOMPARE(e.dialogos().mostrados()[0].icono, Icono::Critico);
    QCOMPARE(e.dialogos().mostrados()[0].titulo, QStringLiteral("Platora"));
    // A refused database must not be remembered, even though the user selected it by hand.
    QCOMPARE(datos(QStringLiteral("Datos"), QStringLiteral("Datos")), QStringLiteral("<ninguno>"));
}

void TestVentanaPrincipal::versionCorregidaALaSegunda() {
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    conEmpresa();
    const QString buena = e.carpeta() + QStringLiteral("/buena.mdb");
    // The empty database has no tables to serve but does carry the right version, so it is good
    // enough to be accepted at the second attempt.
    Entorno::crearBase(buena, Entorno::Base::Vacia);
    {
        BaseDatos bd(e.rutaBase());
        bd.ejecutar(QStringLiteral("DELETE FROM Version"));
    }
    // An empty Version table is an error of the load, reported with code 106.
    Arranque a;
    // The load error is reported to the user, yet the main window still comes up; this differs
    // from a wrong version, which asks for another file.
    QCOMPARE(a.iniciar(), -1);
    QVERIFY(e.dialogos().mensajes().first().endsWith(QStringLiteral("Código de rutina: 106")));
    // Drops the messages of the first start so they do not mix with those of the second.
    e.dialogos().limpiar();
    {
        BaseDatos bd(e.rutaBase());
        // Now the table holds a row again, with a version that does not match, so the next start
        // takes the path of choosing another file.
        bd.ejecutar(QStringLiteral("INSERT INTO Version VALUES ('1.0')"));
    }
    e.dialogos().responder(Respuesta::Aceptar);
    e.dialogos().alAbrir(QStringLiteral("vntExplorar"),
                         elegir(e.carpeta(), QStringLiteral("buena.mdb")));
    Arranque b;
    QCOMPARE(b.iniciar(), -1);
    QCOMPARE(b.globales().RutaBaseDatos, buena);
    // Checks the connection really in use as well as the remembered path, since the two could
    // differ if only one were updated on the change of file.
    QCOMPARE(b.ventana()->fuentes().bd->ruta(), buena);
}

void TestVentanaPrincipal::ficheroRechazadoIntacto() {
    if (Entorno::todoEnServidor())
        QSKIP("trata del fichero de la base de datos");
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    conEmpresa();
    {
        BaseDatos bd(e.rutaBase());
        bd.ejecutar(QStringLiteral("UPDATE Version SET Version = '3.2.119'"));
        // Leaving write-ahead logging makes SQLite fold the log into the database and remove it.
        // After this the main file alone holds the changed version, and its bytes are a complete
        // picture to compare with.
        bd.ejecutar(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    // Reads the whole file anew on each call; a file that cannot be opened gives an empty array.
    const auto contenido = [&] {
        QFile f(e.rutaBase());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray antes = contenido();
    // Without this check two failed reads would compare as equal and the test would pass having
    // seen nothing.
    QVERIFY(!antes.isEmpty());
    e.dialogos().responder(Respuesta::Aceptar);
    e.dialogos().alAbrir(
        QStringLiteral("vntExplorar"),
        elegir(e.carpeta() + QStringLiteral("/Datos"), QStringLiteral("version31106.mdb")));
    e.dialogos().responder(Respuesta::Aceptar);
    {
        // The scope ends the program before the comparison, so anything it would write on closing
        // its connection is included.
        Arranque a;
        QCOMPARE(a.iniciar(), 1);
    }
    QCOMPARE(contenido(), antes);
    // These are the log and shared-memory files SQLite puts beside a database in write-ahead mode;
    // finding one would mean the refused file had been opened in that mode and left so.
    QVERIFY(!QFile::exists(e.rutaBase() + QStringLiteral("-wal")));
    QVERIFY(!QFile::exists(e.rutaBase() + QStringLiteral("-shm")));
}

void TestVentanaPrincipal::baseDeSoloLectura_data() {
    // False locks the database file itself, true the folder around it. The folder counts too,
    // because SQLite creates its journal files beside the database and cannot write without them.
    QTest::addColumn<bool>("carpeta");
    QTest::newRow("fichero de sólo lectura") << false;
    QTest::newRow("carpeta de sólo lectura") << true;
}

void TestVentanaPrincipal::baseDeSoloLectura() {
    if (Entorno::todoEnServidor())
        QSKIP("trata del fichero de la base de datos");
    QFETCH(bool, carpeta);
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    conEmpresa();
    const QString otra = e.carpeta() + QStringLiteral("/otra");
    QDir().mkpath(otra);
    Entorno::crearBase(otra + QStringLiteral("/restaurante.mdb"), Entorno::Base::Demo);
    e.abrirCaja(100, otra + QStringLiteral("/restaurante.mdb"));
    {
        // Nothing of the file left open beside it.
        BaseDatos bd(e.rutaBase());
        // Takes the database out of write-ahead mode while it can still be written, so no log is
        // waiting when the lock is applied.
        bd.ejecutar(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    const QString bloqueada = carpeta ? e.carpeta() + QStringLiteral("/Datos") : e.rutaBase();
    std::function<void()> deshacer;
    const bool hecho = soloLectura(bloqueada, deshacer);
    // Set up before the possible skip, so the permissions return on a skip and on a failed check
    // too. Being declared after the Entorno it also runs before that is destroyed, while its
    // folder still has to be deletable.
    const auto alFinal = qScopeGuard([&] { deshacer(); });
    if (!hecho)
        QSKIP("Este equipo no permite dejar un fichero de sólo lectura.");
    e.dialogos().alAbrir(QStringLiteral("vntExplorar"),
                         elegir(otra, QStringLiteral("restaurante.mdb")));
    Arranque a;
    QCOMPARE(a.iniciar(), -1);
    // Said first, before any order could be taken; then another file is asked for.
    const QStringList mensajes = e.dialogos().mensajes();
    // At least two, since later messages are allowed; only the order of the first two matters, the
    // reason before the request.
    QVERIFY(mensajes.size() >= 2);
    QCOMPARE(mensajes[0], QStringLiteral("No se puede escribir en la base de datos:\n") +
                              QDir::toNativeSeparators(e.rutaBase()) +
                              QStringLiteral("\n\nEl archivo o su carpeta son de sólo lectura, y "
                                             "los pedidos no se podrían guardar. Corrija sus "
                                             "permisos o seleccione otra base de datos."));
    QCOMPARE(e.dialogos().mostrados()[0].icono, Icono::Critico);
    QCOMPARE(mensajes[1], QStringLiteral("Seleccione la ruta de acceso a la base de datos."));
    QCOMPARE(a.globales().RutaBaseDatos, otra + QStringLiteral("/restaurante.mdb"));
    QCOMPARE(a.ventana()->fuentes().bd->ruta(), otra + QStringLiteral("/restaurante.mdb"));
    QVERIFY(e.dialogos().fallos().isEmpty());
}

void TestVentanaPrincipal::salidas_data() {
    QTest::addColumn<QString>("como");
    // Says whether this way out stores the database path and the window position.
    QTest::addColumn<bool>("guarda");
    QTest::newRow("Salir") << "salir" << true;
    QTest::newRow("cerrar la ventana") << "cerrar" << true;
    QTest::newRow("Terminar") << "terminar" << false;
    QTest::newRow("minimizada") << "minimizada" << false;
}

void TestVentanaPrincipal::salidas() {
    QFETCH(QString, como);
    QFETCH(bool, guarda);
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    conEmpresa();
    Arranque a;
    QCOMPARE(a.iniciar(), -1);
    VentanaPrincipal* v = a.ventana();
    // Created before leaving, so the single finPrograma signal of each exit is caught.
    QSignalSpy fin(v, &VentanaPrincipal::finPrograma);
    if (como == QStringLiteral("salir")) {
        v->menu()->mnuSalir->trigger();
    } else if (como == QStringLiteral("cerrar")) {
        v->close();
    } else if (como == QStringLiteral("terminar")) {
        v->pestanaGestion()->cmdSalir->click();
    } else {
        // The same close() as in the row above, differing only in the window's state: the program
        // ends as well, but a minimised window stores neither path nor position.
        v->showMinimized();
        v->setWindowState(Qt::WindowMinimized);
        v->close();
    }
    QCOMPARE(fin.count(), 1);
    QVERIFY(v->terminado());
    if (!Entorno::todoEnServidor()) // there the test wrote the path itself
        QCOMPARE(datos(QStringLiteral("Datos"), QStringLiteral("Datos")) == e.rutaBase(), guarda);
    // MainLeft stands for the stored window position. When nothing was saved the key is absent and
    // datos() gives its marker, so the comparison yields false and matches guarda.
    QCOMPARE(datos(QStringLiteral("Settings"), QStringLiteral("MainLeft")) !=
                 QStringLiteral("<ninguno>"),
             guarda);
}

// After a session's work and Ctrl+S, the database file alone holds all of
// it: a copy of the file without the log beside it loses nothing. Windows
// beside the main one (the sales reports read on threads of their own, the
// saved queries check the records) are open at the exit.
void TestVentanaPrincipal::salidaDejaElFicheroEntero() {
    if (Entorno::todoEnServidor())
        QSKIP("trata del fichero de la base de datos");
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    conEmpresa();
    Arranque a;
    QCOMPARE(a.iniciar(), -1);
    VentanaPrincipal* v = a.ventana();
    QApplication::setActiveWindow(v);
    QVERIFY(QTest::qWaitForWindowActive(v));
    // The main window's own connection, so these rows pass through the same log that the exit must
    // empty into the file.
    BaseDatos& bd = v->fuentes().baseDatos();
    // Eight orders with the telephones 912345670 to 912345677 and totals from 10 to 17; the shared
    // first eight digits let the query at the end find just these.
    for (int i = 0; i < 8; ++i) {
        bd.insertar(QStringLiteral("Pedidos"),
                    {{QStringLiteral("Fecha"), QStringLiteral("2026-12-14")},
                     {QStringLiteral("Hora"), QStringLiteral("21:05:33")},
                     {QStringLiteral("NumMesa"), -1},
                     {QStringLiteral("Mesa"), 0},
                     {QStringLiteral("TelefonoCasa"), QStringLiteral("91234567%1").arg(i)},
                     {QStringLiteral("Total"), 10 + i}});
    }
    caja::Movimiento cajon;
    cajon.total = 5;
    cajon.motivo = QStringLiteral("Abierto Cajón");
    caja::anotarMovimiento(bd, cajon);

    v->menu()->mnuInformes->trigger();
    auto* informes = v->findChild<FrmInformesVentas*>();
    QVERIFY(informes);
    informes->cmdVer->click();
    // The report works on threads of its own, so the test waits for them to finish; the window
    // itself stays open for the exit.
    QVERIFY(QTest::qWaitFor([informes] { return !informes->calculando(); }));
    v->menu()->mnuTotales->trigger();
    auto* consultas = v->findChild<FrmQueryList*>();
    QVERIFY(consultas);
    consultas->cmdVerificarRegistros->click();

    // The other windows may have taken the focus, and the shortcut is only delivered to the active
    // window.
    QApplication::setActiveWindow(v);
    QVERIFY(QTest::qWaitForWindowActive(v));
    QTest::keyClick(v, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(v->terminado());
    // No log beside the file means its contents have been moved into the database.
    QVERIFY(!QFile::exists(e.rutaBase() + QStringLiteral("-wal")));
    const QString copia = e.carpeta() + QStringLiteral("/copia.mdb");
    QVERIFY(QFile::copy(e.rutaBase(), copia));
    // Opened read-only so that the check itself cannot alter the copy.
    BaseDatos leida(copia, BaseDatos::Modo::SoloLectura);
    // The underscore in LIKE stands for exactly one character, the last digit that differs from
    // order to order.
    QSqlQuery q = leida.ejecutar(
        QStringLiteral("SELECT count(*) FROM Pedidos WHERE TelefonoCasa LIKE '91234567_'"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 8);
    q = leida.ejecutar(
        QStringLiteral("SELECT count(*) FROM ControlCaja WHERE Motivo = 'Abierto Cajón'"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QVERIFY(e.dialogos().fallos().isEmpty());
}

void TestVentanaPrincipal::f2VaciaYDesactiva() {
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    conEmpresa();
    Arranque a;
    QCOMPARE(a.iniciar(), -1);
    VentanaPrincipal* v = a.ventana();
    PestanaGestion* g = v->pestanaGestion();
    // Leaves traces in both search boxes, a row in the telephone grid and two enabled cancel
    // buttons, so that F2 has something to clear in all three tabs.
    g->txtNumMesa->setText(QStringLiteral("5"));
    g->txtNombreEncontrado->setText(QStringLiteral("Ana"));
    v->pestanaTelefono()->grdPedidoTlf->agregarFila({QStringLiteral("12")});
    v->pestanaTelefono()->cmdCancelarCalle->setEnabled(true);
    v->pestanaComanda()->cmdCancelarMesa->setEnabled(true);
    QApplication::setActiveWindow(v);
    QVERIFY(QTest::qWaitForWindowActive(v));
    // The key is sent to a text box on purpose: the shortcut has to work while the user is typing.
    g->txtNumMesa->setFocus();
    QTest::keyClick(g->txtNumMesa, Qt::Key_F2);
    QCOMPARE(v->ControlPedido()->currentIndex(), 0);
    QCOMPARE(g->txtNumMesa->text(), QString());
    QCOMPARE(g->txtNombreEncontrado->text(), QString());
    // filas() counts the heading row, so 1 means that no order line is left.
    QCOMPARE(v->pestanaTelefono()->grdPedidoTlf->filas(), 1);
    QVERIFY(!v->pestanaTelefono()->cmdCancelarCalle->isEnabled());
    QVERIFY(!v->pestanaComanda()->cmdCancelarMesa->isEnabled());
    // F2 also changes tab, but Enter must still lead to the new order button.
    QCOMPARE(v->teclas()->defecto(), g->cmdNuevo);
}

void TestVentanaPrincipal::atajosDesdeUnaCaja() {
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    conEmpresa();
    Arranque a;
    QCOMPARE(a.iniciar(), -1);
    VentanaPrincipal* v = a.ventana();
    QApplication::setActiveWindow(v);
    QVERIFY(QTest::qWaitForWindowActive(v));
    QLineEdit* caja = v->pestanaGestion()->txtNumPedido;
    caja->setFocus();
    QTest::keyClick(caja, Qt::Key_F3);
    QCOMPARE(v->ControlPedido()->currentIndex(), 1);
    // Sent to the same box although F3 has just moved to another tab, so the shortcut must not
    // depend on the tab its box belongs to.
    QTest::keyClick(caja, Qt::Key_F4);
    QCOMPARE(v->ControlPedido()->currentIndex(), 2);
    QSignalSpy fin(v, &VentanaPrincipal::finPrograma);
    // Ctrl+S in a text box is the program's exit, not "save".
    QTest::keyClick(caja, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(fin.count(), 1);
    // This exit stores the path, just as the Salir entry does in salidas().
    QCOMPARE(datos(QStringLiteral("Datos"), QStringLiteral("Datos")), e.rutaBase());
}

void TestVentanaPrincipal::ayudaSinFichero() {
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    conEmpresa();
    Arranque a;
    QCOMPARE(a.iniciar(), -1);
    VentanaPrincipal* v = a.ventana();
    // Both help entries must give the same notice, so the loop below checks two identical messages
    // under the main window's title.
    v->menu()->mnuContenido->trigger();
    v->menu()->mnuBuscarAyuda->trigger();
    const auto& vistos = e.dialogos().mostrados();
    QCOMPARE(vistos.size(), 2);
    for (const auto& m : vistos) {
        QCOMPARE(m.texto, QStringLiteral("Imposible mostrar los contenidos de la Ayuda. No hay una "
                                         "Ayuda asociada con este proyecto."));
        QCOMPARE(m.titulo, v->windowTitle());
        QCOMPARE(m.icono, Icono::Informacion);
    }
    e.dialogos().alAbrir(QStringLiteral("frmAbout"), [](QDialog& d) {
        const auto etiquetas = d.findChildren<QLabel*>();
        const bool version = std::any_of(etiquetas.begin(), etiquetas.end(), [](QLabel* l) {
            return l->text() == QStringLiteral("Version 3.2.140");
        });
        return version ? QDialog::Accepted : QDialog::Rejected;
    });
    v->menu()->mnuAcercaDe->trigger();
    // Nothing left pending shows that the scripted About window was really opened.
    QVERIFY(!e.dialogos().pendientes());
    QVERIFY(e.dialogos().fallos().isEmpty());
}

void TestVentanaPrincipal::menuYBotonDeOrigenDeDatos() {
    if (Entorno::todoEnServidor())
        QSKIP("trata del fichero de la base de datos");
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    conEmpresa();
    const QString vacia = e.carpeta() + QStringLiteral("/vacia.mdb");
    // A database without tables to serve: the count falls from 12 to 0 on switching to it and
    // returns to 12 on switching back.
    Entorno::crearBase(vacia, Entorno::Base::Vacia);
    Arranque a;
    QCOMPARE(a.iniciar(), -1);
    VentanaPrincipal* v = a.ventana();
    // The menu switches the whole window to the new file, as the button does:
    // one file in use at any moment.
    e.dialogos().alAbrir(QStringLiteral("vntExplorar"),
                         elegir(e.carpeta(), QStringLiteral("vacia.mdb")));
    v->menu()->mnuOrigenDatos->trigger();
    QCOMPARE(a.globales().RutaBaseDatos, vacia);
    // The remembered path, the open connection and the loaded list are checked together, as a
    // switch has to change all three.
    QCOMPARE(v->fuentes().bd->ruta(), vacia);
    QCOMPARE(v->fuentes().datMesas.cuenta(), 0);
    // And the button likewise, back and forth.
    e.dialogos().alAbrir(
        QStringLiteral("vntExplorar"),
        elegir(e.carpeta() + QStringLiteral("/Datos"), QStringLiteral("version31106.mdb")));
    v->pestanaGestion()->cmdOrigenDAtos->click();
    QCOMPARE(a.globales().RutaBaseDatos, e.rutaBase());
    QCOMPARE(v->fuentes().datMesas.cuenta(), 12);
    e.dialogos().alAbrir(QStringLiteral("vntExplorar"),
                         elegir(e.carpeta(), QStringLiteral("vacia.mdb")));
    v->pestanaGestion()->cmdOrigenDAtos->click();
    QCOMPARE(a.globales().RutaBaseDatos, vacia);
    QCOMPARE(v->fuentes().datMesas.cuenta(), 0);
    // Cancelling changes nothing.
    e.dialogos().alAbrir(QStringLiteral("vntExplorar"), [](QDialog& d) {
        static_cast<VntExplorar&>(d).cmdCancelar->click();
        return d.result();
    });
    v->pestanaGestion()->cmdOrigenDAtos->click();
    QCOMPARE(a.globales().RutaBaseDatos, vacia);
    // A file that is not a database is reported and the window stays on its file.
    QFile basura(e.carpeta() + QStringLiteral("/basura.mdb"));
    QVERIFY(basura.open(QIODevice::WriteOnly));
    // 2048 bytes of the letter x: a file with the right extension and some length, but without the
    // header of a database.
    basura.write(QByteArray(2048, 'x'));
    basura.close();
    e.dialogos().alAbrir(QStringLiteral("vntExplorar"),
                         elegir(e.carpeta(), QStringLiteral("basura.mdb")));
    v->pestanaGestion()->cmdOrigenDAtos->click();
    QCOMPARE(a.globales().RutaBaseDatos, vacia);
    // The messages are joined because the code only has to appear in one of them, wherever it
    // falls.
    QVERIFY(e.dialogos().mensajes().join(u'\n').contains(QStringLiteral("Código de error:  3343")));
    // The list still answers with the previous file's contents, so the failed attempt did not
    // leave the window without data.
    QCOMPARE(v->fuentes().datMesas.cuenta(), 0);
}

void TestVentanaPrincipal::origenDeDatosCambiaLasListas_data() {
    QTest::addColumn<bool>("menu");
    QTest::newRow("menú Seleccionar Origen Datos") << true;
    QTest::newRow("botón Seleccionar Origen de Base de Datos") << false;
}

void TestVentanaPrincipal::origenDeDatosCambiaLasListas() {
    QFETCH(bool, menu);
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    conEmpresa();
    const QString otra = e.carpeta() + QStringLiteral("/otra.mdb");
    Entorno::crearBase(otra, Entorno::Base::Demo);
    e.abrirCaja(100, otra);
    // The same order number in both files, for different customers.
    const qint64 aqui = pedidoEnCurso(e.rutaBase(), QStringLiteral("912345678"), 10);
    const qint64 alli = pedidoEnCurso(otra, QStringLiteral("915551234"), 25);
    // The test depends on equal numbers: with different ones, an update sent to the wrong file
    // would find no order there and the mistake would go unseen.
    QCOMPARE(aqui, alli);
    Arranque a;
    QCOMPARE(a.iniciar(), -1);
    VentanaPrincipal* v = a.ventana();
    // Kept across the switch, so the same grid must be refilled. Row 0 is the heading, row 1 the
    // order; column 1 holds the telephone and column 3 the total.
    Rejilla* lista = v->pestanaTelefono()->grdPedidosCursados;
    QCOMPARE(lista->texto(1, 1), QStringLiteral("912345678"));
    e.dialogos().alAbrir(QStringLiteral("vntExplorar"),
                         elegir(e.carpeta(), QStringLiteral("otra.mdb")));
    if (menu)
        v->menu()->mnuOrigenDatos->trigger();
    else
        v->pestanaGestion()->cmdOrigenDAtos->click();
    // Every row of the list comes from the file now in use.
    QCOMPARE(a.globales().RutaBaseDatos, otra);
    // Remembered at once: a till that goes down tonight starts on it.
    QCOMPARE(ajustes::leer(claves::Datos), otra);
    // The heading and one order: the row of the former file must be gone and not merely joined by
    // the new one.
    QCOMPARE(lista->filas(), 2);
    QCOMPARE(lista->texto(1, 1), QStringLiteral("915551234"));
    QCOMPARE(lista->texto(1, 3), QStringLiteral("25"));
    // A delivery from that row is booked in that file only.
    v->ControlPedido()->setCurrentIndex(VentanaPrincipal::PestanaCalle);
    // Answers the confirmation that the double click on the row brings up.
    e.dialogos().responder(Respuesta::Si);
    v->pedidoTelefonico().grdPedidosCursados_DblClick(1);
    // Reads the file through a fresh read-only connection, so it sees what was really stored and
    // not what the program holds in memory. -1 means the order is booked as paid, 0 that it is
    // still open.
    const auto cobrado = [](const QString& ruta) {
        BaseDatos bd(ruta, BaseDatos::Modo::SoloLectura);
        QSqlQuery q = bd.ejecutar(QStringLiteral("SELECT Cobrado FROM Pedidos"));
        q.next();
        return q.value(0).toInt();
    };
    QCOMPARE(cobrado(otra), -1);
    QCOMPARE(cobrado(e.rutaBase()), 0);
    QVERIFY(e.dialogos().fallos().isEmpty());
}

void TestVentanaPrincipal::origenDeDatosCierraLasVentanasAbiertas() {
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    conEmpresa();
    const QString otra = e.carpeta() + QStringLiteral("/otra.mdb");
    Entorno::crearBase(otra, Entorno::Base::Demo);
    e.abrirCaja(100, otra);
    Arranque a;
    QCOMPARE(a.iniciar(), -1);
    VentanaPrincipal* v = a.ventana();
    // "Proveedores", "Pagos a Proveedores" and "Consultas" stay open beside
    // the main window, each with its own connection to the file.
    v->menu()->mnuProveedores->trigger();
    v->menu()->mnuPagos->trigger();
    v->menu()->mnuTotales->trigger();
    // QPointer turns null when its object is destroyed, so the list can be examined after the
    // switch without touching freed windows.
    QList<QPointer<QDialog>> abiertas;
    for (QDialog* d : v->findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
        if (d->isVisible())
            abiertas << d;
    }
    QCOMPARE(abiertas.size(), 3);
    int conFichero = 0;
    for (QDialog* d : abiertas) {
        // Two of the three give access to their connection and can be checked against the file;
        // the remaining one must be the saved queries window.
        if (auto* r = qobject_cast<VentanaRegistros*>(d)) {
            QCOMPARE(r->bd().ruta(), e.rutaBase());
            ++conFichero;
        } else {
            QVERIFY(qobject_cast<FrmQueryList*>(d));
        }
    }
    QCOMPARE(conFichero, 2);
    e.dialogos().alAbrir(QStringLiteral("vntExplorar"),
                         elegir(e.carpeta(), QStringLiteral("otra.mdb")));
    v->menu()->mnuOrigenDatos->trigger();
    QCOMPARE(a.globales().RutaBaseDatos, otra);
    // Windows closed with deleteLater() are destroyed only when the event loop handles that event.
    // No loop runs here, so the deletions are carried out by hand before the pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // None of them is left holding the old file.
    for (const QPointer<QDialog>& d : abiertas)
        QVERIFY2(!d || !d->isVisible(), d ? qPrintable(d->objectName()) : "");
    QVERIFY(std::all_of(abiertas.begin(), abiertas.end(), [](const auto& d) { return !d; }));
    // Opened again, they work on the file now in use.
    v->menu()->mnuPagos->trigger();
    // The earlier window is destroyed by now, so this can only find the newly opened one.
    auto* pagos = v->findChild<FrmPagoProveedores*>();
    QVERIFY(pagos);
    QCOMPARE(pagos->bd().ruta(), otra);
    QVERIFY(e.dialogos().fallos().isEmpty());
}

void TestVentanaPrincipal::explorarEnterYDobleClic() {
    if (Entorno::todoEnServidor())
        QSKIP("trata del fichero de la base de datos");
    Entorno e(Entorno::Base::Demo);
    // Shared by all the blocks below; each chooser leaves its result in RutaSeleccionada.
    Globales g;
    {
        // Enter outside the lists and the boxes cancels, as Esc does.
        VntExplorar v(g);
        v.show();
        QCOMPARE(v.carpetaMostrada(), e.carpeta() + QStringLiteral("/Datos"));
        QCOMPARE(v.Fichero->count(), 1);
        // Filled beforehand to show that cancelling empties the path and does not leave an older
        // choice for the caller to use.
        g.RutaSeleccionada = QStringLiteral("algo");
        QTest::keyClick(v.Unidad, Qt::Key_Return);
        QCOMPARE(v.result(), int(QDialog::Rejected));
        QCOMPARE(g.RutaSeleccionada, QString());
    }
    {
        // Enter on the file highlighted takes it.
        VntExplorar v(g);
        v.show();
        v.Fichero->setCurrentRow(0);
        QTest::keyClick(v.Fichero, Qt::Key_Return);
        QCOMPARE(v.result(), int(QDialog::Accepted));
        QCOMPARE(g.RutaSeleccionada, e.rutaBase());
    }
    {
        // A typed folder opens in the lists; a typed file is the one chosen.
        VntExplorar v(g);
        v.show();
        QTest::keyClicks(v.txtRuta, e.carpeta());
        QTest::keyClick(v.txtRuta, Qt::Key_Return);
        QVERIFY(v.isVisible());
        QCOMPARE(v.carpetaMostrada(), e.carpeta());
        QCOMPARE(v.txtRuta->text(), QString());
        // A relative path, resolved against the folder now shown: e.carpeta() followed by
        // Datos/version31106.mdb gives the demo database.
        QTest::keyClicks(v.txtRuta, QStringLiteral("Datos/version31106.mdb"));
        // The Enter of the number pad is a different key code from Return and has to do the same.
        QTest::keyClick(v.txtRuta, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(v.result(), int(QDialog::Accepted));
        QCOMPARE(g.RutaSeleccionada, e.rutaBase());
    }
    {
        VntExplorar v(g);
        // The typed path is handed on as it stands, without the shown folder put in front.
        v.txtRuta->setText(QStringLiteral("/en/otra/parte.mdb"));
        v.cmdAceptar->click();
        QCOMPARE(g.RutaSeleccionada, QStringLiteral("/en/otra/parte.mdb"));
    }
    {
        // A server's address and Enter.
        VntExplorar v(g);
        v.show();
        // An address goes into its own box and comes out unchanged as the selected path, with no
        // folder added.
        QTest::keyClicks(v.txtServidor, QStringLiteral("postgresql://caja@servidor/bar"));
        QTest::keyClick(v.txtServidor, Qt::Key_Return);
        QCOMPARE(v.result(), int(QDialog::Accepted));
        QCOMPARE(g.RutaSeleccionada, QStringLiteral("postgresql://caja@servidor/bar"));
    }
    {
        VntExplorar v(g);
        v.show();
        QListWidgetItem* fichero = v.Fichero->item(0);
        // The signal is emitted directly, which spares the test from placing a real double click
        // over the entry.
        Q_EMIT v.Fichero->itemDoubleClicked(fichero);
        QCOMPARE(g.RutaSeleccionada, e.rutaBase());
    }
    {
        VntExplorar v(g);
        v.cmdAceptar->click(); // no file clicked: the folder and a separator
        QCOMPARE(g.RutaSeleccionada, e.carpeta() + QStringLiteral("/Datos/"));
    }
}

void TestVentanaPrincipal::teclasPorDefecto() {
    Entorno e(Entorno::Base::Ninguna);
    // A bare window with five children is enough here, as TeclasPorDefecto needs only a parent and
    // the buttons it is given. The window owns the children, so they are not deleted separately.
    QWidget ventana;
    auto* caja = new QLineEdit(&ventana);
    auto* notas = new QPlainTextEdit(&ventana);
    auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), &ventana);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), &ventana);
    auto* otro = new QPushButton(QStringLiteral("Otro"), &ventana);
    TeclasPorDefecto teclas(&ventana);
    teclas.ponerDefecto(aceptar);
    teclas.ponerCancelar(cancelar);
    // One spy for each button, so a key that presses the wrong one is noticed as well as a key
    // that presses none.
    QSignalSpy pulsadoAceptar(aceptar, &QPushButton::clicked);
    QSignalSpy pulsadoCancelar(cancelar, &QPushButton::clicked);
    QSignalSpy pulsadoOtro(otro, &QPushButton::clicked);
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    // A single-line box passes Enter on to the default button.
    QTest::keyClick(caja, Qt::Key_Return);
    QCOMPARE(pulsadoAceptar.count(), 1);
    QTest::keyClick(notas, Qt::Key_Return);
    QCOMPARE(pulsadoAceptar.count(), 1); // the multi-line box keeps its Enter
    otro->setFocus();
    QTest::keyClick(otro, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(pulsadoOtro.count(), 1); // the focused button is pressed
    QTest::keyClick(caja, Qt::Key_Escape);
    QCOMPARE(pulsadoCancelar.count(), 1);
    // A disabled default button must not be pressed: the count stays at 1 after another Enter.
    aceptar->setEnabled(false);
    QTest::keyClick(caja, Qt::Key_Return);
    QCOMPARE(pulsadoAceptar.count(), 1);
}

void TestVentanaPrincipal::menuExacto() {
    Entorno e(Entorno::Base::Ninguna);
    QMenuBar barra;
    MenuPrincipal menu(&barra);
    QStringList arriba;
    for (QAction* a : barra.actions())
        arriba << a->text();
    // The & marks the access key. The last entry carries none because it is hidden at this point.
    QCOMPARE(arriba, (QStringList{"Gestió&n", "&Formulario de datos", "Consultas", "&Ver", "Ay&uda",
                                  "Fin Pedido Telefonico"}));
    // Hidden and disabled at first, so that neither the mouse nor a key can end a telephone order
    // before one is begun.
    QVERIFY(!menu.mnuFinPedido->isVisible());
    QVERIFY(!menu.mnuFinPedido->isEnabled());
    // Its access key comes and goes with it.
    menu.mnuFinPedido->setVisible(true);
    QCOMPARE(menu.mnuFinPedido->text(), QStringLiteral("Fin Pedido &Telefonico"));
    menu.mnuFinPedido->setVisible(false);
    QCOMPARE(menu.mnuFinPedido->text(), QStringLiteral("Fin Pedido Telefonico"));
    QMenu* gestion = barra.actions().first()->menu();
    QStringList entradas;
    // Separators are written as "-", so a single comparison covers the entries, their order and
    // their grouping.
    for (QAction* a : gestion->actions())
        entradas << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(entradas,
             (QStringList{"Nuevo &Pedido", "Nueva &Mesa", "-", "Reservas", "-", "&Gestión Pedidos",
                          "-", "&Cierre Día", "-", "Con&figuración", "-", "&Salir"}));
    QCOMPARE(menu.mnuCierreDia->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
    QCOMPARE(menu.mnuAcercaDe->shortcut(), QKeySequence(QStringLiteral("Ctrl+F12")));
    QCOMPARE(menu.mnuPedidoCalle->shortcut(), QKeySequence(Qt::Key_F12));
    // Adding or removing a shortcut changes this total, so it has to be updated together with the
    // menu.
    QCOMPARE(menu.atajos().size(), 18);
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestVentanaPrincipal)
#include "test_ventana_principal.moc"
