/*
 * Drives the company form and the program settings window the way a user would, with clicks, keys
 * and scripted dialogs, then compares what reached the settings file with what the boxes held.
 * Each test builds its own Entorno first, because the path of the ini file and the dialog script
 * both come from it. Answers are queued before the click or key that opens a dialog, and
 * mostrados(), mensajes() and fallos() are read afterwards. The tables of keys and boxes feed the
 * loops that fill and check whole windows, and the _data slots supply the rows that the slots of
 * the same name fetch by column.
 */
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/claves.h"
#include "nucleo/config/claveadmin.h"
#include "support/entorno.h"
#include "support/superficiegrabadora.h"
#include "ventanas/config/cnfprograma.h"
#include "ventanas/config/frmdatosempresas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

using namespace platora;
using platora::prueba::DialogosGuion;
using platora::prueba::Entorno;
using platora::prueba::SuperficieGrabadora;

namespace {

// Section names as they stand in the ini file. Where a test opens the file with QSettings the same
// key is written with a slash, as in "Empresa/CIF".
const QString kEmpresa = QStringLiteral("Empresa");
const QString kConfig = QStringLiteral("Configuracion");

// A key that is missing and a key stored blank both read as empty here. Tests that need to tell
// them apart ask QSettings::contains() on the file.
QString empresa(const char* clave) {
    return ajustes::leer(kEmpresa, QString::fromLatin1(clave));
}
// Numbers and ticks come back as text, so callers compare with "14", "1" or "0", not with int or
// bool.
QString config(const char* clave) {
    return ajustes::leer(kConfig, QString::fromLatin1(clave));
}
// The value exactly as it is on file: a hash, a password in clear, or nothing. To learn whether a
// password matches, tests ask comprobarClaveAdministrador() instead.
QString claveGuardada() {
    return ajustes::leer(QStringLiteral("Seguridad"), QStringLiteral("AdminPass"));
}
// Touch mode is a setting, not a property of a window. claveAlSalirDeLaSegunda flips it while the
// window is open and expects the next focus change to obey the new value.
void ponerDactil(bool activo) {
    ajustes::guardarBooleano(QStringLiteral("Version"), QStringLiteral("Dactil"), activo);
}

// Finds a child by widget type and object name together, so a box that is renamed or changed to
// another class is reported by name.
template <typename T> T* control(QWidget& ventana, const QString& nombre) {
    T* c = ventana.findChild<T*>(nombre);
    // qFatal ends the whole run, not just the current test: callers use the pointer at once,
    // without checking it for null.
    if (!c)
        qFatal("falta el control %s", qPrintable(nombre));
    return c;
}

// Every Empresa key in index order.
const char* const kClavesEmpresa[12] = {"RazonSocial", "CIF",       "NombreComercial", "Direccion",
                                        "CP",          "Localidad", "Provincia",       "Telefono1",
                                        "Telefono2",   "FAX",       "email",           "webPage"};

// Every text key of cnfPrograma with its box, and every check key with its box.
const std::pair<const char*, const char*> kTextosConfig[] = {
    {"FuenteTitulo", "txtFields(0)"},
    {"TamTitulo", "txtFields(1)"},
    {"FuenteSubTitulo", "txtFields(2)"},
    {"TamSubTitulo", "txtFields(3)"},
    {"FuenteNormal", "txtFields(4)"},
    {"TamNormal", "txtFields(5)"},
    {"ImpresoraCocina", "txtFields(6)"},
    {"ImpresoraFactura", "txtFields(7)"},
    {"ImpresoraA4", "txtFields(8)"},
    {"ImpresoraTiket", "txtFields(9)"},
    {"NumCopiasCocina", "txtNCopiasCocina"},
    {"NumCopiasFactura", "txtNCopiasFacturas"},
    {"NumCopiasTiket", "txtNCopiasTikets"},
    {"TipoImpuesto", "txtImpuesto"},
    {"ComienzoEncabezado", "txtEncabezado"},
    {"ComienzoDatosTiket", "txtDatos"},
    {"ComienzoDetalleTiket", "txtDetalle"},
    {"NumeroCaja", "txtNumeroCaja"},
    {"Camarero", "txtCamarero"},
    {"NombreDivisa", "txtNombreDivisa"},
};
// Ticks are stored as "1" or "0". The loops over this table and the one above are what cover a
// setting on first start, on opening and on saving, so a new key needs its row in one of them.
const std::pair<const char*, const char*> kCasillasConfig[] = {
    {"ImprimeCocina", "chkCocina"},
    {"ImpresoraGenerica", "chkGenerica"},
    {"IncluidoImpuesto", "chkFacturarImpuestos"},
    {"ImprimeEncabezado", "chkEncabezado"},
    {"ImprimirAlCobrar", "chkImprimirAlCobrar"},
    {"VistaGrafica", "chkGraficos"},
};

// Tests that ask for QApplication::focusWidget() need the window to be active, as no widget has
// the keyboard focus until then. The QVERIFY here returns from this helper, not from the test that
// called it.
void activar(QWidget& ventana) {
    ventana.show();
    ventana.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
}

} // namespace

// What the program wrote to the settings file (a server test's database
// path is the test's own).
QStringList clavesEscritas(const QSettings& fichero) {
    // Callers compare the result with an empty list to show that a window left without saving, or
    // was refused, and wrote no key at all.
    QStringList claves = fichero.allKeys();
    claves.removeAll(QStringLiteral("Datos/Datos"));
    return claves;
}

// Qt Test runs the private slots in the order declared and takes a slot ending in _data as the
// table of the slot without the suffix: empresaGuarda_data() feeds empresaGuarda(), which runs
// once per row. The class has no fields, so whatever a test needs must be built inside it.
class TestConfig : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void primerArranque();
    void noSobrescribeLoGuardado();
    void numeroNoValido_data();
    void numeroNoValido();
    void camposEmpresa_data();
    void camposEmpresa();
    void empresaGuarda_data();
    void empresaGuarda();
    void empresaBarraTituloNoGuarda();
    void razonSocialEnBlanco();
    void configAbre_data();
    void configAbre();
    void configGuardaYBarraTitulo();
    void impresoras_data();
    void impresoras();
    void papelPorTeclado();
    void fuentes();
    void cancelarDialogos();
    void claveComprobada_data();
    void claveComprobada();
    void clavesAlCerrar_data();
    void clavesAlCerrar();
    void claveActualEnPantalla();
    void claveAlSalirDeLaSegunda();
    void configDactil_data();
    void configDactil();
    void impuestoConTecladoCerrado();
    void verifactuAlCerrar_data();
    void verifactuAlCerrar();
    void empresaSinNifConVerifactu();
};

// Goes through a first start: both windows are opened with nothing of theirs stored, closed with
// cmdCerrar, and the file is then checked for values and for the presence of each key. The two
// windows are run one after the other over the same Entorno, so the final checks see what both of
// them left.
void TestConfig::primerArranque() {
    Entorno e(Entorno::Base::Demo);
    QVERIFY(empresa("RazonSocial").isEmpty());
    // Plays the user while the window is running: presses cmdCerrar and hands back the result the
    // click left in the dialog, which the test expects to be Accepted.
    const auto cerrar = [](QDialog& v) {
        QTest::mouseClick(control<QPushButton>(v, QStringLiteral("cmdCerrar")), Qt::LeftButton);
        return v.result();
    };
    // Handlers are matched by object name, which camposEmpresa and configAbre pin for the two
    // windows. They are set before ejecutar(), since nobody else will press the button.
    e.dialogos().alAbrir(QStringLiteral("frmDatosEmpresas"), cerrar);
    e.dialogos().alAbrir(QStringLiteral("cnfPrograma"), cerrar);

    FrmDatosEmpresas datos;
    // Boxes are numbered from 1. Box 1 is left out of the loop because it gets a text just below,
    // the one read back from the file at the end.
    for (int i = 2; i <= 12; ++i)
        QVERIFY(datos.txtFields(i)->text().isEmpty());
    datos.txtFields(1)->setText(QStringLiteral("Nombre de la empresa"));
    QCOMPARE(dialogos().ejecutar(datos), int(QDialog::Accepted));
    // Nothing stored: the window offers working values, which "&Cerrar" keeps.
    SuperficieGrabadora impresoras({QStringLiteral("Tiques")}, QStringLiteral("Tiques"));
    // Built after the recorder, so that the printer name it carries, "Tiques", is already there
    // when the window fills its four printer boxes.
    CnfPrograma programa;
    // Holds 17 of the 20 text keys. The three missing ones begin with "Fuente": the font offered
    // depends on the machine, so the loop below checks them by another rule.
    const QMap<QString, QString> ofrecidos{{"TamTitulo", "14"},
                                           {"TamSubTitulo", "12"},
                                           {"TamNormal", "10"},
                                           {"ImpresoraCocina", "Tiques"},
                                           {"ImpresoraFactura", "Tiques"},
                                           {"ImpresoraA4", "Tiques"},
                                           {"ImpresoraTiket", "Tiques"},
                                           {"NumCopiasCocina", "1"},
                                           {"NumCopiasFactura", "1"},
                                           {"NumCopiasTiket", "1"},
                                           {"TipoImpuesto", "10"},
                                           {"ComienzoEncabezado", "2"},
                                           {"ComienzoDatosTiket", "30"},
                                           {"ComienzoDetalleTiket", "60"},
                                           {"NumeroCaja", "1"},
                                           {"Camarero", "1"},
                                           {"NombreDivisa", "euros"}};
    for (const auto& [clave, nombre] : kTextosConfig) {
        const QString texto = control<QLineEdit>(programa, QString::fromLatin1(nombre))->text();
        const QString k = QString::fromLatin1(clave);
        // A font box must name a family the machine has. Where the font database is empty, as on a
        // bare test machine, a text that is not blank is enough.
        if (k.startsWith(QStringLiteral("Fuente")))
            QVERIFY2(QFontDatabase::families().contains(texto) ||
                         (QFontDatabase::families().isEmpty() && !texto.isEmpty()),
                     qPrintable(texto));
        else
            QCOMPARE(texto, ofrecidos.value(k));
    }
    // Two of the six check boxes start ticked and the other four must start clear. The same list
    // later decides between "1" and "0" on file.
    const QStringList marcadas{"ImprimeCocina", "ImprimeEncabezado"};
    for (const auto& [clave, nombre] : kCasillasConfig)
        QCOMPARE(control<QCheckBox>(programa, QString::fromLatin1(nombre))->isChecked(),
                 marcadas.contains(QString::fromLatin1(clave)));
    QCOMPARE(dialogos().ejecutar(programa), int(QDialog::Accepted));

    QVERIFY(e.dialogos().fallos().isEmpty());
    QCOMPARE(empresa("RazonSocial"), QStringLiteral("Nombre de la empresa"));
    // A second reader on the same file. It tells a key stored blank, such as the CIF nobody typed,
    // from a key that was not written.
    QSettings fichero(e.rutaAjustes(), QSettings::IniFormat);
    for (const char* clave : kClavesEmpresa)
        QVERIFY2(fichero.contains(QStringLiteral("Empresa/") + clave), clave);
    for (const auto& [clave, nombre] : kTextosConfig) {
        QVERIFY2(fichero.contains(QStringLiteral("Configuracion/") + clave), clave);
        // The font keys only have to be present, because their value changes from one machine to
        // another. The rest must be stored just as they were offered.
        if (ofrecidos.contains(QString::fromLatin1(clave)))
            QCOMPARE(config(clave), ofrecidos.value(QString::fromLatin1(clave)));
    }
    for (const auto& [clave, nombre] : kCasillasConfig)
        QCOMPARE(config(clave), marcadas.contains(QString::fromLatin1(clave))
                                    ? QStringLiteral("1")
                                    : QStringLiteral("0"));
    // Closing with both password boxes blank must not set an administrator password.
    QVERIFY(claveGuardada().isEmpty());
}

// A working value is offered according to whether the key exists, not to whether its text is
// blank. ImprimeCocina is the telling tick: it is offered ticked, so a stored "0" has to win over
// the offer. ImpresoraA4 does the same for a text stored blank.
void TestConfig::noSobrescribeLoGuardado() {
    Entorno e(Entorno::Base::Ninguna);
    ajustes::guardar(kConfig, QStringLiteral("TamTitulo"), QStringLiteral("20"));
    ajustes::guardar(kConfig, QStringLiteral("ImprimeCocina"), QStringLiteral("0"));
    ajustes::guardar(kConfig, QStringLiteral("ImpresoraA4"), QString());
    CnfPrograma programa;
    QCOMPARE(programa.txtFields(1)->text(), QStringLiteral("20"));
    QVERIFY(!control<QCheckBox>(programa, QStringLiteral("chkCocina"))->isChecked());
    QCOMPARE(programa.txtFields(8)->text(), QString());            // stored empty stays empty
    QCOMPARE(programa.txtFields(3)->text(), QStringLiteral("12")); // never stored: offered
    QVERIFY(control<QCheckBox>(programa, QStringLiteral("chkEncabezado"))->isChecked());
    // Closing from the title bar stores nothing, offered values neither.
    programa.show();
    // close() acts as the button in the title bar. Esc and cmdCerrar save in this window, and this
    // is the way out that does not.
    programa.close();
    QCOMPARE(config("TamSubTitulo"), QString());
    QSettings fichero(e.rutaAjustes(), QSettings::IniFormat);
    QVERIFY(!fichero.contains(QStringLiteral("Configuracion/TamSubTitulo")));
}

// Each row puts one text in one box and leaves the others with their offered values, so the
// message can come from that box alone. The tab column counts only in rows with a message: the
// test returns before reading it in the accepted ones, so their 0 means nothing.
void TestConfig::numeroNoValido_data() {
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("encabezado"); // "Imprimir Encabezado" ticked
    QTest::addColumn<QString>("mensaje"); // empty: accepted
    QTest::addColumn<int>("pestana");
    QTest::newRow("tamaño vacío") << "txtFields(1)"
                                  << "" << true << "El campo \"TamTitulo\" debe ser un número."
                                  << 0;
    // Messages are written out whole because the name in quotes follows no rule the test could
    // apply: it is the key for the title size and a phrase for this box.
    QTest::newRow("impuesto en letras")
        << "txtImpuesto"
        << "diez" << true << "El campo \"Tasa de Impuesto\" debe ser un número." << 2;
    QTest::newRow("copias vacías")
        << "txtNCopiasFacturas"
        << "" << true << "El campo \"Copias de Facturas\" debe ser un número." << 1;
    QTest::newRow("encabezado vacío que se imprime")
        << "txtEncabezado"
        << "" << true << "El campo \"Posición Comienzo Encabezado\" debe ser un número." << 2;
    // Pairs with the row above: the same blank box, refused while the heading is printed, is
    // accepted once its check box is cleared.
    QTest::newRow("encabezado vacío que no se imprime") << "txtEncabezado"
                                                        << "" << false << "" << 0;
    // A comma is taken as the decimal mark, so "11,5" counts as a number.
    QTest::newRow("tamaño con coma decimal") << "txtFields(3)"
                                             << "11,5" << true << "" << 0;
}

// Esc starts the same saving as cmdCerrar. A bad number must give one message, bring its tab to
// the front and take the focus, with no key written: the numbers are checked before anything is
// stored, so a refusal cannot leave half the settings changed. With "diez" in txtImpuesto the
// window stays open on tab 2 and the file stays empty.
void TestConfig::numeroNoValido() {
    QFETCH(QString, caja);
    QFETCH(QString, texto);
    QFETCH(bool, encabezado);
    QFETCH(QString, mensaje);
    QFETCH(int, pestana);
    Entorno e(Entorno::Base::Ninguna);
    CnfPrograma ventana;
    activar(ventana);
    QLineEdit* c = control<QLineEdit>(ventana, caja);
    c->setText(texto);
    // Set after the text and before Esc, because this tick decides whether a blank txtEncabezado
    // matters.
    control<QCheckBox>(ventana, QStringLiteral("chkEncabezado"))->setChecked(encabezado);
    QTest::keyClick(&ventana, Qt::Key_Escape);
    QSettings fichero(e.rutaAjustes(), QSettings::IniFormat);
    if (mensaje.isEmpty()) {
        QVERIFY(!ventana.isVisible());
        QVERIFY(e.dialogos().mensajes().isEmpty());
        // No accepted row touches the title size, so finding its offered 14 on file proves that
        // the window saved and did not merely close.
        QCOMPARE(config("TamTitulo"), QStringLiteral("14"));
        return;
    }
    QCOMPARE(e.dialogos().mensajes(), QStringList{mensaje});
    QCOMPARE(e.dialogos().mostrados()[0].icono, Icono::Critico);
    QVERIFY(ventana.isVisible());
    QCOMPARE(control<QTabWidget>(ventana, QStringLiteral("tabConfiguracion"))->currentIndex(),
             pestana);
    // The box can hold the focus only while its tab page is showing, so this rests on the tab
    // change checked just above.
    QCOMPARE(QApplication::focusWidget(), c);
    QCOMPARE(clavesEscritas(fichero), QStringList());
}

// One row for each of the twelve boxes: its number, label, key, length limit and the on-screen
// keyboard it opens. The keyboard travels as a plain int, and the test casts the one shown to int
// to compare.
void TestConfig::camposEmpresa_data() {
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("rotulo");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("largo");
    QTest::addColumn<int>("teclado");
    // Codes (postal code, telephones) on the keypad, kept as keyed.
    const int num = int(Teclado::Codigo);
    const int alfa = int(Teclado::Alfanumerico);
    QTest::newRow("1") << 1 << "Razon Social:"
                       << "RazonSocial" << 50 << alfa;
    QTest::newRow("2") << 2 << "CIF:"
                       << "CIF" << 9 << alfa;
    QTest::newRow("3") << 3 << "Nombre Comercial:"
                       << "NombreComercial" << 100 << alfa;
    QTest::newRow("4") << 4 << "Direccion:"
                       << "Direccion" << 255 << alfa;
    QTest::newRow("5") << 5 << "CP:"
                       << "CP" << 5 << num;
    QTest::newRow("6") << 6 << "Localidad:"
                       << "Localidad" << 50 << alfa;
    QTest::newRow("7") << 7 << "Provincia:"
                       << "Provincia" << 50 << alfa;
    QTest::newRow("8") << 8 << "Telefono1:"
                       << "Telefono1" << 9 << num;
    QTest::newRow("9") << 9 << "Telefono2:"
                       << "Telefono2" << 9 << num;
    QTest::newRow("10") << 10 << "FAX:"
                        << "FAX" << 9 << num;
    QTest::newRow("11") << 11 << "e-mail:"
                        << "email" << 50 << alfa;
    QTest::newRow("12") << 12 << "Página Web:"
                        << "webPage" << 150 << alfa;
}

// Follows one box from loading to saving: filled from the file, tied to its label, keyed in touch
// mode, kept on a cancelled keyboard and stored on closing. The value is put on file before the
// window is built, because the boxes are read back before it is even shown.
void TestConfig::camposEmpresa() {
    QFETCH(int, indice);
    QFETCH(QString, rotulo);
    QFETCH(QString, clave);
    QFETCH(int, largo);
    QFETCH(int, teclado);
    Entorno e(Entorno::Base::Ninguna);
    ajustes::guardar(kEmpresa, clave, QStringLiteral("valor ") + clave);
    FrmDatosEmpresas ventana;
    QCOMPARE(ventana.objectName(), QStringLiteral("frmDatosEmpresas"));
    QCOMPARE(ventana.windowTitle(), QStringLiteral("DatosEmpresas"));
    QLineEdit* caja = ventana.txtFields(indice);
    QCOMPARE(caja->objectName(), QStringLiteral("txtFields(%1)").arg(indice));
    // A stored text longer than the box is cut on loading. For CP, "valor CP" has 8 characters and
    // the box takes 5, so it shows "valor".
    QCOMPARE(caja->text(), (QStringLiteral("valor ") + clave).left(largo));
    QCOMPARE(caja->maxLength(), largo);
    bool etiquetada = false;
    // Text and buddy must match on the same label: the right words on a label tied to another box
    // do not count.
    for (QLabel* etiqueta : ventana.findChildren<QLabel*>())
        etiquetada |= etiqueta->buddy() == caja && etiqueta->text() == rotulo;
    QVERIFY(etiquetada);

    // Touch mode: "Dato" on the keypad or keyboard, starting empty; what is
    // keyed lands as keyed ("08001" keeps its zero), and a keyboard closed
    // without an answer leaves the box as it was: never a "0".
    ponerDactil(true);
    ventana.show();
    // Queued before the click, since the click itself opens the keyboard and the next line already
    // expects the answer in the box.
    e.dialogos().escribir(QStringLiteral("08001"));
    QTest::mouseClick(caja, Qt::LeftButton);
    // The shortest limit in the table is 5, for CP, and "08001" has 5 characters, so it fits whole
    // in every row.
    QCOMPARE(caja->text(), QStringLiteral("08001").left(largo));
    e.dialogos().cancelar();
    QTest::mouseClick(caja, Qt::LeftButton);
    QCOMPARE(caja->text(), QStringLiteral("08001").left(largo));
    const auto& mostrados = e.dialogos().mostrados();
    // Two entries show that the second tap did open the keyboard, and that the box kept its text
    // because of the cancel.
    QCOMPARE(mostrados.size(), 2);
    QCOMPARE(mostrados[0].texto, QStringLiteral("Dato"));
    QCOMPARE(int(mostrados[0].teclado), teclado);
    QCOMPARE(mostrados[0].inicial, QString());
    QVERIFY(e.dialogos().fallos().isEmpty());
    // "&Cerrar" stores what the box shows.
    ventana.cmdCerrar()->click();
    // The file held the "valor" text up to the click, so reading the keyed digits back shows that
    // the click wrote them.
    QCOMPARE(ajustes::leer(kEmpresa, clave), QStringLiteral("08001").left(largo));
}

// The two ways out that save must give the same result, so one body runs for both and the row
// picks the way.
void TestConfig::empresaGuarda_data() {
    QTest::addColumn<bool>("conEsc");
    QTest::newRow("&Cerrar") << false;
    QTest::newRow("Esc") << true;
}

// Every box gets a different text, d1 to d12, so that a value stored under its neighbour's key is
// caught.
void TestConfig::empresaGuarda() {
    QFETCH(bool, conEsc);
    Entorno e(Entorno::Base::Ninguna);
    FrmDatosEmpresas ventana;
    QSignalSpy descargada(&ventana, &FrmDatosEmpresas::descargada);
    ventana.show();
    for (int i = 1; i <= 12; ++i)
        ventana.txtFields(i)->setText(QStringLiteral("d%1").arg(i));
    // Esc is sent to a box in the middle of the form, not to the window, so it has to pass through
    // the line edit and still close and save.
    if (conEsc)
        QTest::keyClick(ventana.txtFields(4), Qt::Key_Escape);
    else
        QTest::mouseClick(ventana.cmdCerrar(), Qt::LeftButton);
    QVERIFY(!ventana.isVisible());
    QCOMPARE(ventana.result(), int(QDialog::Accepted));
    // One closing must announce itself once, whichever way it was done.
    QCOMPARE(descargada.count(), 1);
    // Boxes count from 1 and kClavesEmpresa from 0. Box 5 looks up index 4, "CP", and must find
    // "d5" there.
    for (int i = 1; i <= 12; ++i)
        QCOMPARE(empresa(kClavesEmpresa[i - 1]), QStringLiteral("d%1").arg(i));
}

// Leaving by the title bar drops both kinds of change: the edited RazonSocial keeps its stored
// text and the newly typed CIF gets no key.
void TestConfig::empresaBarraTituloNoGuarda() {
    Entorno e(Entorno::Base::Ninguna);
    ajustes::guardar(kEmpresa, QStringLiteral("RazonSocial"), QStringLiteral("Casa Pepe"));
    FrmDatosEmpresas ventana;
    QSignalSpy descargada(&ventana, &FrmDatosEmpresas::descargada);
    ventana.show();
    ventana.txtFields(1)->setText(QStringLiteral("Otra"));
    ventana.txtFields(2)->setText(QStringLiteral("B1234567"));
    ventana.close();
    // The signal is sent here too, so it tells that the window has gone, not that something was
    // saved.
    QCOMPARE(descargada.count(), 1);
    QCOMPARE(empresa("RazonSocial"), QStringLiteral("Casa Pepe"));
    QSettings fichero(e.rutaAjustes(), QSettings::IniFormat);
    QVERIFY(!fichero.contains(QStringLiteral("Empresa/CIF")));
}

// The check on a blank legal name belongs to leaving the box with Tab. A blank box gives the
// message and keeps the focus, a filled one lets it pass to box 2, and Esc closes without asking.
void TestConfig::razonSocialEnBlanco() {
    Entorno e(Entorno::Base::Ninguna);
    FrmDatosEmpresas ventana;
    // The window has to be active, because the test follows where Tab leaves the focus.
    activar(ventana);
    QLineEdit* razon = ventana.txtFields(1);
    razon->setFocus();
    QTest::keyClick(razon, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), razon);
    QCOMPARE(e.dialogos().mensajes(),
             QStringList{QStringLiteral("No se puede dejar el campo Razón Social en BLANCO")});
    QCOMPARE(e.dialogos().mostrados()[0].icono, Icono::Critico);
    QCOMPARE(e.dialogos().mostrados()[0].titulo, QStringLiteral("Platora"));

    // Forgets the dialogs shown so far, so that the empty list expected below speaks of the second
    // Tab alone.
    e.dialogos().limpiar();
    QTest::keyClicks(razon, QStringLiteral("Casa Pepe"));
    QTest::keyClick(razon, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ventana.txtFields(2));
    QVERIFY(e.dialogos().mensajes().isEmpty());

    // Esc with an empty legal name still saves it: nothing is checked then.
    ventana.txtFields(1)->clear();
    ventana.txtFields(1)->setFocus();
    // Cleared after the box is emptied and focused, so that the list covers the Esc and nothing
    // earlier.
    e.dialogos().limpiar();
    QTest::keyClick(ventana.txtFields(1), Qt::Key_Escape);
    QVERIFY(e.dialogos().mensajes().isEmpty());
    QSettings fichero(e.rutaAjustes(), QSettings::IniFormat);
    // The two checks go together: the key is in the file and its text is blank, so the empty name
    // was written and not skipped.
    QVERIFY(fichero.contains(QStringLiteral("Empresa/RazonSocial")));
    QVERIFY(empresa("RazonSocial").isEmpty());
}

// Settles which stored texts tick a box. "1" does, and so does "true" for VistaGrafica, while "0",
// a blank, "sí" and "2" leave it clear, so a number other than zero is not enough.
void TestConfig::configAbre_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("marcada");
    QTest::newRow("1") << "ImprimeCocina"
                       << "1" << true;
    QTest::newRow("0") << "ImpresoraGenerica"
                       << "0" << false;
    QTest::newRow("vacía") << "IncluidoImpuesto"
                           << "" << false;
    QTest::newRow("no es número") << "ImprimeEncabezado"
                                  << "sí" << false;
    QTest::newRow("otro número") << "ImprimirAlCobrar"
                                 << "2" << false;
    QTest::newRow("vista como check") << "VistaGrafica"
                                      << "1" << true;
    QTest::newRow("vista como booleano") << "VistaGrafica"
                                         << "true" << true;
}

// Fills the file with a recognizable value for each key and checks that each one lands in its own
// box. A row then changes a single tick, and the others must stay as they were.
void TestConfig::configAbre() {
    QFETCH(QString, clave);
    QFETCH(QString, valor);
    QFETCH(bool, marcada);
    Entorno e(Entorno::Base::Ninguna);
    for (const auto& [k, nombre] : kTextosConfig)
        ajustes::guardar(kConfig, QString::fromLatin1(k), QStringLiteral("v") + k);
    for (const auto& [k, nombre] : kCasillasConfig)
        ajustes::guardar(kConfig, QString::fromLatin1(k), QStringLiteral("1"));
    // Has to come after the loop, which stored "1" under every check key and would overwrite the
    // value of the row.
    ajustes::guardar(kConfig, clave, valor);
    // With a password on file, the blank password boxes further down mean that it is not shown,
    // rather than that there is none.
    ajustes::guardar(QStringLiteral("Seguridad"), QStringLiteral("AdminPass"), QStringLiteral("x"));

    CnfPrograma ventana;
    QCOMPARE(ventana.objectName(), QStringLiteral("cnfPrograma"));
    QCOMPARE(ventana.windowTitle(), QStringLiteral("Configurar Programa"));
    for (const auto& [k, nombre] : kTextosConfig) {
        QLineEdit* caja = control<QLineEdit>(ventana, QString::fromLatin1(nombre));
        // The limit is read from the box itself. Number boxes show texts such as "vTamTitulo" too,
        // cut if need be: numbers are checked on closing, not on loading.
        QCOMPARE(caja->text(), (QStringLiteral("v") + k).left(caja->maxLength()));
    }
    for (const auto& [k, nombre] : kCasillasConfig) {
        // The row decides for its own box. The other five were stored as "1" and must all be
        // ticked.
        const bool esta = clave == QString::fromLatin1(k);
        QCOMPARE(control<QCheckBox>(ventana, QString::fromLatin1(nombre))->isChecked(),
                 esta ? marcada : true);
    }
    for (const char* nombre : {"txtAdminPass1", "txtAdminPass2"}) {
        QLineEdit* caja = control<QLineEdit>(ventana, QString::fromLatin1(nombre));
        QVERIFY(caja->text().isEmpty());
        QCOMPARE(caja->echoMode(), QLineEdit::Password);
        // The mask character belongs to the style, so the style is asked with the box as its
        // widget, which lets a setting made for that box count.
        QCOMPARE(caja->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, caja),
                 int(u'*'));
        QCOMPARE(caja->maxLength(), 10);
    }
    auto* pestanas = control<QTabWidget>(ventana, QStringLiteral("tabConfiguracion"));
    QCOMPARE(pestanas->count(), 5);
    QCOMPARE(pestanas->tabText(0), QStringLiteral("Tipos de Letras"));
    QCOMPARE(pestanas->tabText(1), QStringLiteral("Seleccion Impresoras"));
    QCOMPARE(pestanas->tabText(2), QStringLiteral("Impuestos y Configuraciones"));
    QCOMPARE(pestanas->tabText(3), QStringLiteral("Opciones Locales"));
    QCOMPARE(pestanas->tabText(4), QStringLiteral("Verifactu"));
}

// Runs two windows over one file. The first is changed throughout and closed from the title bar,
// the second is saved with Esc. The inner block destroys the first window before the second is
// built, so nothing of the first can be what the later checks find.
void TestConfig::configGuardaYBarraTitulo() {
    Entorno e(Entorno::Base::Ninguna);
    {
        CnfPrograma ventana;
        QSignalSpy descargada(&ventana, &CnfPrograma::descargada);
        ventana.show();
        // "7" is a valid number, so a refused number cannot be the reason why nothing gets stored.
        for (const auto& [k, nombre] : kTextosConfig)
            control<QLineEdit>(ventana, QString::fromLatin1(nombre))->setText(QStringLiteral("7"));
        for (const auto& [k, nombre] : kCasillasConfig)
            control<QCheckBox>(ventana, QString::fromLatin1(nombre))->setChecked(true);
        ventana.close();
        QCOMPARE(descargada.count(), 1);
        QSettings fichero(e.rutaAjustes(), QSettings::IniFormat);
        QCOMPARE(clavesEscritas(fichero), QStringList());
    }
    CnfPrograma ventana;
    QSignalSpy descargada(&ventana, &CnfPrograma::descargada);
    ventana.show();
    // Each box its own text; the number boxes each their own number.
    const auto valor = [](const char* k) {
        const QString clave = QString::fromLatin1(k);
        static const QStringList numeros{
            "TamTitulo",          "TamSubTitulo",         "TamNormal",    "NumCopiasCocina",
            "NumCopiasFactura",   "NumCopiasTiket",       "TipoImpuesto", "ComienzoEncabezado",
            "ComienzoDatosTiket", "ComienzoDetalleTiket", "NumeroCaja",   "Camarero"};
        // TamTitulo is at position 0 and gives "1", Camarero at 11 gives "12", and NombreDivisa is
        // not listed and gives "sNombreDivisa". Every key checked as a number must be in the list,
        // or Esc would be refused and the window would stay open.
        const qsizetype n = numeros.indexOf(clave);
        return n >= 0 ? QString::number(n + 1) : QStringLiteral("s") + clave;
    };
    for (const auto& [k, nombre] : kTextosConfig)
        control<QLineEdit>(ventana, QString::fromLatin1(nombre))->setText(valor(k));
    // The four printer boxes already hold different texts when this is ticked, and each must be
    // stored as it was: ticking alone does not copy one printer to the others.
    control<QCheckBox>(ventana, QStringLiteral("chkGenerica"))->setChecked(true);
    control<QCheckBox>(ventana, QStringLiteral("chkGraficos"))->setChecked(true);
    QTest::keyClick(&ventana, Qt::Key_Escape);
    QVERIFY(!ventana.isVisible());
    QCOMPARE(descargada.count(), 1);
    for (const auto& [k, nombre] : kTextosConfig) {
        QLineEdit* caja = control<QLineEdit>(ventana, QString::fromLatin1(nombre));
        // Compared after cutting to the limit of the box, since a longer text could not have been
        // held or saved whole.
        QCOMPARE(config(k), valor(k).left(caja->maxLength()));
    }
    QCOMPARE(config("ImpresoraGenerica"), QStringLiteral("1"));
    QCOMPARE(config("VistaGrafica"), QStringLiteral("1"));
    // A box left clear is written as "0", not skipped.
    QCOMPARE(config("ImprimirAlCobrar"), QStringLiteral("0"));
}

// With the generic box ticked, choosing with the kitchen, invoice or ticket button fills boxes 6,
// 7 and 9 together. A4, box 8, stands apart in both directions: those three buttons leave it alone
// and its own button changes nothing else. Unticked, each button shown here changes just its own
// box.
void TestConfig::impresoras_data() {
    QTest::addColumn<QString>("boton");
    QTest::addColumn<bool>("generica");
    QTest::addColumn<QStringList>("cajas"); // txtFields 6, 7, 8, 9 afterwards
    QTest::newRow("factura genérica")
        << "cmdFactura" << true << QStringList{"Elegida", "Elegida", "A4", "Elegida"};
    QTest::newRow("cocina genérica")
        << "cmdCocina" << true << QStringList{"Elegida", "Elegida", "A4", "Elegida"};
    QTest::newRow("tiket genérica")
        << "cmdTiket" << true << QStringList{"Elegida", "Elegida", "A4", "Elegida"};
    QTest::newRow("A4 genérica") << "cmdA4" << true
                                 << QStringList{"Cocina", "Factura", "Elegida", "Tiket"};
    QTest::newRow("factura sola") << "cmdFactura" << false
                                  << QStringList{"Cocina", "Elegida", "A4", "Tiket"};
    QTest::newRow("tiket sola") << "cmdTiket" << false
                                << QStringList{"Cocina", "Factura", "A4", "Elegida"};
}

void TestConfig::impresoras() {
    QFETCH(QString, boton);
    QFETCH(bool, generica);
    QFETCH(QStringList, cajas);
    Entorno e(Entorno::Base::Ninguna);
    CnfPrograma ventana;
    ventana.show();
    const QStringList antes{"Cocina", "Factura", "A4", "Tiket"};
    // Four different names to start from, so that a box that was copied over can be told from one
    // that was left alone.
    for (int i = 0; i < 4; ++i)
        ventana.txtFields(6 + i)->setText(antes[i]);
    control<QCheckBox>(ventana, QStringLiteral("chkGenerica"))->setChecked(generica);
    QString actual;
    // Takes the place of the printer dialog: it receives the name now in use and returns the one
    // chosen, or an empty optional for a cancelled dialog. It must be set before the click, or the
    // button would open the real one.
    ventana.elegirImpresora = [&actual](const QString& a) {
        actual = a;
        return std::optional<QString>(QStringLiteral("Elegida"));
    };
    QTest::mouseClick(control<QPushButton>(ventana, boton), Qt::LeftButton);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(ventana.txtFields(6 + i)->text(), cajas[i]);
    // The chooser must be given one of the names the boxes held before. The test leaves open which
    // of the four it is.
    QVERIFY(antes.contains(actual));
    QVERIFY(e.dialogos().mostrados().isEmpty());
}

// Each printer's paper and the paper cut, chosen with the keyboard alone,
// are stored as "A4", "80" or "58" and shown again next time.
void TestConfig::papelPorTeclado() {
    // The first window lives in its own block, so the values are checked, and the second window
    // built, after it has closed and gone.
    Entorno e(Entorno::Base::Ninguna);
    {
        CnfPrograma ventana;
        activar(ventana);
        for (const char* lista : {"cboPapelCocina", "cboPapelFactura", "cboPapelInforme"})
            QCOMPARE(control<QComboBox>(ventana, QString::fromLatin1(lista))->currentText(),
                     QStringLiteral("A4"));
        QVERIFY(control<QCheckBox>(ventana, QStringLiteral("chkCortePapel"))->isChecked());
        // Ctrl+Tab moves to the second page. The Alt keys used next reach a list only while the
        // page that holds it is showing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(ventana.findChild<QTabWidget*>()->currentIndex(), 1);
        // An Alt key to move the focus to a list, and how many times to press Down there. The
        // lists start on A4, so one press gives "80" and two give "58": kitchen 80, invoice 58 and
        // report 80, as the file must show afterwards.
        const std::pair<Qt::Key, int> pasos[] = {{Qt::Key_P, 1}, {Qt::Key_E, 2}, {Qt::Key_I, 1}};
        for (const auto& [tecla, abajo] : pasos) {
            QTest::keyClick(&ventana, tecla, Qt::AltModifier);
            for (int i = 0; i < abajo; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        }
        QTest::keyClick(&ventana, Qt::Key_L, Qt::AltModifier);
        // The Alt key of a check box works as an animated click, so the tick may change a moment
        // after the key. The test waits for it, as Esc would otherwise save the old state.
        QTRY_VERIFY(!control<QCheckBox>(ventana, QStringLiteral("chkCortePapel"))->isChecked());
        QTest::keyClick(&ventana, Qt::Key_Escape);
        QCOMPARE(ventana.result(), int(QDialog::Accepted));
    }
    QCOMPARE(config("PapelCocina"), QStringLiteral("80"));
    QCOMPARE(config("PapelFactura"), QStringLiteral("58"));
    QCOMPARE(config("PapelInforme"), QStringLiteral("80"));
    QCOMPARE(config("CortePapel"), QStringLiteral("0"));
    // A new window built from the file closes the circle: the code "58" must turn back into the
    // list entry "Tique 58 mm".
    CnfPrograma otra;
    QCOMPARE(control<QComboBox>(otra, QStringLiteral("cboPapelFactura"))->currentText(),
             QStringLiteral("Tique 58 mm"));
    QVERIFY(!control<QCheckBox>(otra, QStringLiteral("chkCortePapel"))->isChecked());
}

// A font button works on a pair of boxes: it builds a font from the name and size they hold,
// passes it to the chooser and writes the answer back to both. For cmdSubTitulo the pair is boxes
// 2 and 3.
void TestConfig::fuentes() {
    Entorno e(Entorno::Base::Ninguna);
    CnfPrograma ventana;
    ventana.show();
    ventana.txtFields(2)->setText(QStringLiteral("Courier"));
    // The size box may hold more than a number: "11 pt" must reach the chooser as 11.0.
    ventana.txtFields(3)->setText(QStringLiteral("11 pt"));
    std::optional<QFont> pedida;
    ventana.elegirFuente = [&pedida](const QFont& inicial) {
        pedida = inicial;
        QFont elegida(QStringLiteral("DejaVu Sans"));
        // A size with a fraction, which must land in the box as "13.5", with a point and without
        // being rounded.
        elegida.setPointSizeF(13.5);
        return std::optional<QFont>(elegida);
    };
    QTest::mouseClick(control<QPushButton>(ventana, QStringLiteral("cmdSubTitulo")),
                      Qt::LeftButton);
    // Stays empty if the button did not call the chooser, so it is checked before being
    // dereferenced.
    QVERIFY(pedida);
    QCOMPARE(pedida->family(), QStringLiteral("Courier"));
    QCOMPARE(pedida->pointSizeF(), 11.0);
    QVERIFY(!pedida->bold() && !pedida->italic() && !pedida->underline() && !pedida->strikeOut());
    QCOMPARE(ventana.txtFields(2)->text(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(ventana.txtFields(3)->text(), QStringLiteral("13.5"));
    QCOMPARE(control<QPushButton>(ventana, QStringLiteral("cmdTitulo"))->text(),
             QStringLiteral("&Título"));
    QCOMPARE(control<QPushButton>(ventana, QStringLiteral("cmdNomal"))->text(),
             QStringLiteral("&Normal"));
}

// Cancelling a dialog leaves the boxes alone but is reported by message, except for a font dialog
// cancelled before any printer dialog. The order of the presses is therefore part of the test:
// cmdTitulo is pressed first on its own, silently, and again after the four printer buttons, when
// it does report.
void TestConfig::cancelarDialogos() {
    Entorno e(Entorno::Base::Ninguna);
    CnfPrograma ventana;
    ventana.show();
    ventana.txtFields(0)->setText(QStringLiteral("Arial"));
    ventana.txtFields(7)->setText(QStringLiteral("Factura"));
    // An empty optional is how a chooser says that the user cancelled.
    ventana.elegirFuente = [](const QFont&) { return std::optional<QFont>(); };
    ventana.elegirImpresora = [](const QString&) { return std::optional<QString>(); };
    const auto pulsar = [&ventana](const char* boton) {
        QTest::mouseClick(control<QPushButton>(ventana, QString::fromLatin1(boton)),
                          Qt::LeftButton);
    };
    // A font dialog cancelled before any printer dialog is not an error.
    pulsar("cmdTitulo");
    QVERIFY(e.dialogos().mensajes().isEmpty());
    for (const char* boton :
         {"cmdCocina", "cmdFactura", "cmdTiket", "cmdA4", "cmdTitulo", "cmdSubTitulo", "cmdNomal"})
        pulsar(boton);
    const QStringList mensajes = e.dialogos().mensajes();
    // In the order of the buttons in the loop: the printer buttons end in 25, 26, 27 and 21, the
    // font buttons in 55, 56 and 57. That makes seven messages for eight presses, because the
    // first press was silent.
    const QStringList rutinas{"25", "26", "27", "21", "55", "56", "57"};
    QCOMPARE(mensajes.size(), rutinas.size());
    for (int i = 0; i < rutinas.size(); ++i) {
        QVERIFY2(mensajes[i].endsWith(QStringLiteral("Código de rutina: ") + rutinas[i]),
                 qPrintable(mensajes[i]));
        QVERIFY(mensajes[i].contains(QStringLiteral("32755")));
    }
    QCOMPARE(e.dialogos().mostrados()[0].titulo, QStringLiteral("Berzolan Avisa de ..."));
    // One box of each kind, a font and a printer, must still hold what it had before the cancelled
    // dialogs.
    QCOMPARE(ventana.txtFields(0)->text(), QStringLiteral("Arial"));
    QCOMPARE(ventana.txtFields(7)->text(), QStringLiteral("Factura"));
}

// Covers the three states of the stored password. Against a hash, "Secreta" fails for "secreta",
// so case counts. Against a clear text the whole must match, so "12345" fails for "1234". With
// none stored, the blank entry passes and "1234" does not.
void TestConfig::claveComprobada_data() {
    QTest::addColumn<QString>("guardada");
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<bool>("acepta");
    const QString cifrada = cifrarClave(QStringLiteral("secreta"));
    QTest::newRow("cifrada buena") << cifrada << "secreta" << true;
    QTest::newRow("cifrada mala") << cifrada << "Secreta" << false;
    QTest::newRow("cifrada vacía") << cifrada << "" << false;
    QTest::newRow("en claro buena") << "1234"
                                    << "1234" << true;
    QTest::newRow("en claro mala") << "1234"
                                   << "12345" << false;
    QTest::newRow("sin clave vacía") << ""
                                     << "" << true;
    QTest::newRow("sin clave otra") << ""
                                    << "1234" << false;
}

void TestConfig::claveComprobada() {
    QFETCH(QString, guardada);
    QFETCH(QString, entrada);
    QFETCH(bool, acepta);
    Entorno e(Entorno::Base::Ninguna);
    // For the rows without a password the key is left out altogether, as in a settings file where
    // none was ever set.
    if (!guardada.isEmpty())
        ajustes::guardar(QStringLiteral("Seguridad"), QStringLiteral("AdminPass"), guardada);
    QCOMPARE(comprobarClaveAdministrador(entrada), acepta);
}

// Two texts in these rows are marks, not values. "cifrada" as the stored password becomes the hash
// of "vieja", which is why "vieja" is the right answer in those rows, and "<cancelar>" among the
// answers means closing the question.
void TestConfig::clavesAlCerrar_data() {
    QTest::addColumn<QString>("guardada");
    QTest::addColumn<QString>("clave1");
    QTest::addColumn<QString>("clave2");
    QTest::addColumn<QStringList>("actual"); // answers to the current password; none: not asked
    QTest::addColumn<bool>("cerrada");
    QTest::addColumn<QString>("aceptada"); // null: the stored value is unchanged
    QTest::addColumn<QString>("aviso");    // the one message shown; empty: none
    const QString distintas = QStringLiteral("Las consaseñas no coinciden. Repítalas");
    // A wrong current password is refused and asked again.
    const QString mala = QStringLiteral("Contraseña incorrecta.");
    // No answers queued. The test then also requires that the current password was not asked for.
    const QStringList nada;
    // A first password is set freely.
    QTest::newRow("nueva") << ""
                           << "ñandú"
                           << "ñandú" << nada << true << "ñandú" << QString();
    // The two boxes are compared before the current password is asked for: one is stored here, yet
    // no question is expected.
    QTest::newRow("distintas") << "1234"
                               << "abc"
                               << "abd" << nada << false << QString() << distintas;
    QTest::newRow("segunda vacía") << "1234"
                                   << "abc"
                                   << "" << nada << false << QString() << distintas;
    QTest::newRow("vacías con cifrada") << "cifrada"
                                        << ""
                                        << "" << nada << true << QString() << QString();
    QTest::newRow("vacías sin clave") << ""
                                      << ""
                                      << "" << nada << true << QString() << QString();
    // Blank boxes leave the password as it is for the user, but one stored in clear is turned into
    // a hash on closing: "1234" must still be accepted and must no longer be readable in the file.
    QTest::newRow("vacías en claro") << "1234"
                                     << ""
                                     << "" << nada << true << "1234" << QString();
    // Replacing a stored password takes the current one first.
    QTest::newRow("cambia la cifrada")
        << "cifrada"
        << "nueva"
        << "nueva" << QStringList{"vieja"} << true << "nueva" << QString();
    QTest::newRow("cambia la de en claro")
        << "1234"
        << "nueva"
        << "nueva" << QStringList{"1234"} << true << "nueva" << QString();
    // The new password given as the current one is refused. The question comes back after the
    // message, and cancelling it leaves the window open.
    QTest::newRow("actual equivocada")
        << "cifrada"
        << "nueva"
        << "nueva" << QStringList{"nueva", "<cancelar>"} << false << QString() << mala;
    // A blank answer counts as a wrong password, not as a cancelled question, so it brings the
    // message too.
    QTest::newRow("actual vacía") << "cifrada"
                                  << "nueva"
                                  << "nueva" << QStringList{"", "<cancelar>"} << false << QString()
                                  << mala;
    // Cancelling at the first question gives up without any message.
    QTest::newRow("actual cancelada")
        << "1234"
        << "nueva"
        << "nueva" << QStringList{"<cancelar>"} << false << QString() << QString();
    // Asked twice but warned once: the second answer is right and the closing goes on to save.
    QTest::newRow("actual equivocada y luego buena")
        << "cifrada"
        << "nueva"
        << "nueva" << QStringList{"nueva", "vieja"} << true << "nueva" << mala;
}

// Closes the window with the password boxes filled as the row says and checks the outcome on every
// side: window, dialogs, boxes, file and the password that is then accepted.
void TestConfig::clavesAlCerrar() {
    QFETCH(QString, guardada);
    QFETCH(QString, clave1);
    QFETCH(QString, clave2);
    QFETCH(QStringList, actual);
    QFETCH(bool, cerrada);
    QFETCH(QString, aceptada);
    QFETCH(QString, aviso);
    Entorno e(Entorno::Base::Ninguna);
    // The mark is replaced by the hash itself, so the later checks for an unchanged password
    // compare with the very text that was put on file.
    if (guardada == QStringLiteral("cifrada"))
        guardada = cifrarClave(QStringLiteral("vieja"));
    ajustes::guardar(QStringLiteral("Seguridad"), QStringLiteral("AdminPass"), guardada);
    CnfPrograma ventana;
    ventana.show();
    auto* caja1 = control<QLineEdit>(ventana, QStringLiteral("txtAdminPass1"));
    auto* caja2 = control<QLineEdit>(ventana, QStringLiteral("txtAdminPass2"));
    caja1->setText(clave1);
    caja2->setText(clave2);
    // An ordinary setting used as a witness. It must be on file when the closing is accepted and
    // absent when it is refused, which shows that the password and the other settings are saved or
    // held back together.
    ventana.txtFields(0)->setText(QStringLiteral("Arial"));
    // Queued in the order they will be used: {"nueva", "<cancelar>"} answers the first question
    // wrongly and closes the second.
    for (const QString& respuesta : actual) {
        if (respuesta == QStringLiteral("<cancelar>"))
            e.dialogos().cancelar();
        else
            e.dialogos().escribir(respuesta);
    }
    QTest::mouseClick(control<QPushButton>(ventana, QStringLiteral("cmdCerrar")), Qt::LeftButton);

    QCOMPARE(!ventana.isVisible(), cerrada);
    QCOMPARE(e.dialogos().fallos(), QStringList());
    const auto& mostrados = e.dialogos().mostrados();
    // An answer left over would mean that the window asked fewer times than the row expects.
    QVERIFY(!e.dialogos().pendientes());
    if (actual.isEmpty()) {
        QVERIFY(std::none_of(mostrados.begin(), mostrados.end(),
                             [](const auto& m) { return m.tipo == DialogosGuion::Tipo::Entrada; }));
    } else {
        // value(0) gives a default entry when the list is empty, so a question that was not asked
        // fails the comparison instead of reading past the end.
        QCOMPARE(mostrados.value(0).tipo, DialogosGuion::Tipo::Entrada);
        QCOMPARE(mostrados.value(0).texto,
                 QStringLiteral("Escriba la contraseña actual del administrador:"));
        QCOMPARE(mostrados.value(0).eco, Eco::Oculto);
    }
    QCOMPARE(e.dialogos().mensajes(), aviso.isEmpty() ? QStringList() : QStringList{aviso});
    // The message is searched for by type, because in the wrong password rows the question comes
    // first and entry 0 is not a message.
    if (!aviso.isEmpty())
        QCOMPARE(std::find_if(mostrados.begin(), mostrados.end(),
                              [](const auto& m) { return m.tipo == DialogosGuion::Tipo::Mensaje; })
                     ->icono,
                 Icono::Critico);
    if (!cerrada) {
        // Two boxes that differ are emptied; giving up the current password
        // leaves the window as it was.
        if (aviso == QStringLiteral("Las consaseñas no coinciden. Repítalas")) {
            QVERIFY(caja1->text().isEmpty() && caja2->text().isEmpty());
            QVERIFY2(caja1->isVisible(), "the focus went to a box on a hidden tab");
        } else if (!actual.isEmpty()) {
            QCOMPARE(caja1->text(), clave1);
            QCOMPARE(caja2->text(), clave2);
        }
        QVERIFY(config("FuenteTitulo").isEmpty());
        QCOMPARE(claveGuardada(), guardada);
        return;
    }
    QCOMPARE(config("FuenteTitulo"), QStringLiteral("Arial"));
    // Null is the mark for a password that must not have changed, hence isNull() and not a test
    // for blank text.
    if (aceptada.isNull()) {
        QCOMPARE(claveGuardada(), guardada);
        return;
    }
    QVERIFY2(claveGuardada().startsWith(QStringLiteral("$argon2id$")), qPrintable(claveGuardada()));
    // The file is read as raw text, past QSettings, so the password is looked for anywhere in it
    // and not just under its key.
    QFile fichero(e.rutaAjustes());
    QVERIFY(fichero.open(QIODevice::ReadOnly));
    QVERIFY(!QString::fromUtf8(fichero.readAll()).contains(aceptada));
    QVERIFY(comprobarClaveAdministrador(aceptada));
    // One letter more must fail, or a check that accepted everything, or just a matching
    // beginning, would go unnoticed.
    QVERIFY(!comprobarClaveAdministrador(aceptada + u'x'));
}

// In touch mode the current password is asked on the on-screen keyboard.
void TestConfig::claveActualEnPantalla() {
    // The same question as in clavesAlCerrar, but shown as Teclado in place of Entrada and with
    // its own wording. The echo must stay hidden there as well.
    Entorno e(Entorno::Base::Ninguna);
    ajustes::guardar(QStringLiteral("Seguridad"), QStringLiteral("AdminPass"),
                     cifrarClave(QStringLiteral("vieja")));
    ponerDactil(true);
    CnfPrograma ventana;
    ventana.show();
    control<QLineEdit>(ventana, QStringLiteral("txtAdminPass1"))->setText(QStringLiteral("otra"));
    control<QLineEdit>(ventana, QStringLiteral("txtAdminPass2"))->setText(QStringLiteral("otra"));
    e.dialogos().escribir(QStringLiteral("vieja"));
    QTest::mouseClick(control<QPushButton>(ventana, QStringLiteral("cmdCerrar")), Qt::LeftButton);
    QVERIFY(!ventana.isVisible());
    const auto& mostrados = e.dialogos().mostrados();
    // The password boxes were filled with setText, which opens no keyboard, so the single entry is
    // the question asked on closing.
    QCOMPARE(mostrados.size(), 1);
    QCOMPARE(mostrados[0].tipo, DialogosGuion::Tipo::Teclado);
    QCOMPARE(mostrados[0].texto, QStringLiteral("¿Contraseña actual?"));
    QCOMPARE(mostrados[0].eco, Eco::Oculto);
    QVERIFY(comprobarClaveAdministrador(QStringLiteral("otra")));
}

// The two password boxes are compared on leaving the second one. Three rounds in the same window,
// each leaving with Backtab: blank in touch mode, blank without it, and equal texts.
void TestConfig::claveAlSalirDeLaSegunda() {
    Entorno e(Entorno::Base::Ninguna);
    CnfPrograma ventana;
    activar(ventana);
    // The password boxes are on this page, and a box on a hidden page cannot take the focus that
    // the whole test depends on.
    control<QTabWidget>(ventana, QStringLiteral("tabConfiguracion"))->setCurrentIndex(3);
    auto* caja1 = control<QLineEdit>(ventana, QStringLiteral("txtAdminPass1"));
    auto* caja2 = control<QLineEdit>(ventana, QStringLiteral("txtAdminPass2"));

    // Touch mode, second box still empty: nothing yet.
    ponerDactil(true);
    caja1->setText(QStringLiteral("abc"));
    caja2->setFocus();
    QTest::keyClick(caja2, Qt::Key_Backtab);
    QVERIFY(e.dialogos().mensajes().isEmpty());
    QCOMPARE(caja1->text(), QStringLiteral("abc"));

    // Without touch mode an empty second box is a mismatch.
    ponerDactil(false);
    // The first box still holds "abc" from the round before, so the blank second box differs from
    // it.
    caja2->setFocus();
    QTest::keyClick(caja2, Qt::Key_Backtab);
    QCOMPARE(e.dialogos().mensajes().size(), 1);
    QVERIFY(caja1->text().isEmpty());
    // Backtab alone might also lead here. What shows that the comparison ran is the message
    // together with the emptied box.
    QCOMPARE(QApplication::focusWidget(), caja1);

    e.dialogos().limpiar();
    // The mismatch emptied the first box, so both are filled again before the round that must
    // pass.
    caja1->setText(QStringLiteral("abc"));
    caja2->setText(QStringLiteral("abc"));
    caja2->setFocus();
    QTest::keyClick(caja2, Qt::Key_Backtab);
    QVERIFY(e.dialogos().mensajes().isEmpty());
    QCOMPARE(caja2->text(), QStringLiteral("abc"));
}

// Lists the boxes that open an on-screen keyboard, with its kind and question. Seven number boxes
// share "¿Cantidad?", the waiter and till boxes have a question of their own, and the two password
// boxes open the letter keyboard. Questions are compared letter for letter with the ones shown.
void TestConfig::configDactil_data() {
    QTest::addColumn<QString>("caja");
    QTest::addColumn<int>("teclado");
    QTest::addColumn<QString>("pregunta");
    const int num = int(Teclado::Numerico);
    for (const char* caja : {"txtEncabezado", "txtDatos", "txtDetalle", "txtImpuesto",
                             "txtNCopiasCocina", "txtNCopiasFacturas", "txtNCopiasTikets"})
        QTest::newRow(caja) << caja << num << "¿Cantidad?";
    QTest::newRow("txtCamarero") << "txtCamarero" << num << "¿Número de Camarero?";
    QTest::newRow("txtNumeroCaja") << "txtNumeroCaja" << num << "¿Número de Caja?";
    QTest::newRow("txtAdminPass1")
        << "txtAdminPass1" << int(Teclado::Alfanumerico) << "¿Contgraseña?";
    QTest::newRow("txtAdminPass2")
        << "txtAdminPass2" << int(Teclado::Alfanumerico) << "¿Contgraseña?";
}

// Taps the same box three times, with "12", a cancel and a blank as answers, and expects "12"
// after each one.
void TestConfig::configDactil() {
    QFETCH(QString, caja);
    QFETCH(int, teclado);
    QFETCH(QString, pregunta);
    Entorno e(Entorno::Base::Ninguna);
    ponerDactil(true);
    CnfPrograma ventana;
    ventana.show();
    QLineEdit* c = control<QLineEdit>(ventana, caja);
    e.dialogos().escribir(QStringLiteral("12"));
    QTest::mouseClick(c, Qt::LeftButton);
    QCOMPARE(c->text(), QStringLiteral("12"));
    // Closed with the close box, or answered empty: the box keeps its value.
    e.dialogos().cancelar();
    QTest::mouseClick(c, Qt::LeftButton);
    QCOMPARE(c->text(), QStringLiteral("12"));
    // A keyboard accepted with nothing typed is a different answer from a cancelled one, so it
    // needs a tap of its own.
    e.dialogos().escribir(QStringLiteral(""));
    QTest::mouseClick(c, Qt::LeftButton);
    QCOMPARE(c->text(), QStringLiteral("12"));
    const auto& mostrados = e.dialogos().mostrados();
    // Three entries show that the keyboard opened on the two taps that changed nothing, so the
    // value was kept and the tap not ignored.
    QCOMPARE(mostrados.size(), 3);
    QCOMPARE(int(mostrados[0].teclado), teclado);
    QCOMPARE(mostrados[0].texto, pregunta);
    QVERIFY(e.dialogos().fallos().isEmpty());

    // Boxes not in the touch list take typing as usual.
    e.dialogos().limpiar();
    QTest::mouseClick(ventana.txtFields(0), Qt::LeftButton);
    QVERIFY(e.dialogos().mostrados().isEmpty());
}

// The tax rate on file survives a tap on its box and a closed keypad: "&Cerrar"
// stores it as it was, never 0.
void TestConfig::impuestoConTecladoCerrado() {
    Entorno e(Entorno::Base::Ninguna);
    ajustes::guardar(kConfig, QStringLiteral("TipoImpuesto"), QStringLiteral("21"));
    ponerDactil(true);
    CnfPrograma ventana;
    ventana.show();
    // Every other number box holds a number, so "&Cerrar" saves.
    for (const char* nombre : {"txtFields(1)", "txtFields(3)", "txtFields(5)", "txtNCopiasCocina",
                               "txtNCopiasFacturas", "txtNCopiasTikets", "txtEncabezado",
                               "txtDatos", "txtDetalle", "txtNumeroCaja", "txtCamarero"})
        control<QLineEdit>(ventana, QString::fromLatin1(nombre))->setText(QStringLiteral("1"));
    QLineEdit* impuesto = control<QLineEdit>(ventana, QStringLiteral("txtImpuesto"));
    // Makes sure that the stored 21 was loaded, and not the 10 offered when nothing is stored,
    // before the tap that must leave it alone.
    QCOMPARE(impuesto->text(), QStringLiteral("21"));
    e.dialogos().cancelar();
    QTest::mouseClick(impuesto, Qt::LeftButton);
    control<QPushButton>(ventana, QStringLiteral("cmdCerrar"))->click();
    QVERIFY(!ventana.isVisible());
    // The window closed and saved, so a 21 here was written back from the box after the cancelled
    // keypad.
    QCOMPARE(config("TipoImpuesto"), QStringLiteral("21"));
    QCOMPARE(e.dialogos().mensajes(), QStringList());
}

// Legal tickets switched on are saved only with a valid company tax number,
// a series and a secure address; off, nothing of it is checked.
void TestConfig::verifactuAlCerrar_data() {
    // The company number is a column although this window has no box for it in the test: it is
    // read from the settings. The message column holds just the beginning of the expected text.
    QTest::addColumn<bool>("activo");
    QTest::addColumn<QString>("cif");
    QTest::addColumn<QString>("serie");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("mensaje"); // empty: saved
    const QString url = QStringLiteral("https://prewww2.aeat.es/wlpl/TIKE-CONT/ValidarQR");
    QTest::newRow("válido") << true << "B12345674"
                            << "TA" << url << "";
    QTest::newRow("sin CIF") << true << ""
                             << "T" << url << "Falta el CIF";
    // Differs from the valid number in the last digit, which is a check digit. For 1234567 the
    // even places add 2+4+6=12 and the odd ones, doubled and with their digits added, 2+6+1+5=14.
    // The total is 26, and 10-6 gives 4, so a final 5 is refused.
    QTest::newRow("CIF mal") << true << "B12345675"
                             << "T" << url << "El CIF";
    // A single space counts as no series at all.
    QTest::newRow("sin serie") << true << "B12345674"
                               << " " << url << "Falta la serie";
    // Plain http with a query already attached, where the accepted address is https and has none.
    QTest::newRow("dirección mala") << true << "B12345674"
                                    << "T"
                                    << "http://x?a=1"
                                    << "La dirección de cotejo";
    // Everything is blank and it still saves, because the switch is off.
    QTest::newRow("apagado sin CIF") << false << ""
                                     << ""
                                     << ""
                                     << "";
}

void TestConfig::verifactuAlCerrar() {
    QFETCH(bool, activo);
    QFETCH(QString, cif);
    QFETCH(QString, serie);
    QFETCH(QString, url);
    QFETCH(QString, mensaje);
    Entorno e(Entorno::Base::Ninguna);
    // Stored directly and before closing, since the tax number belongs to the company form and
    // this window has to find it in the settings.
    ajustes::guardar(claves::CIF, cif);
    CnfPrograma ventana;
    ventana.show();
    control<QCheckBox>(ventana, QStringLiteral("chkVerifactu"))->setChecked(activo);
    control<QLineEdit>(ventana, QStringLiteral("txtSerie"))->setText(serie);
    control<QLineEdit>(ventana, QStringLiteral("txtURLCotejo"))->setText(url);
    // The second entry of the list, which must reach the file as "IGIC".
    control<QComboBox>(ventana, QStringLiteral("cboImpuesto"))->setCurrentIndex(1);
    QTest::mouseClick(control<QPushButton>(ventana, QStringLiteral("cmdCerrar")), Qt::LeftButton);
    if (mensaje.isEmpty()) {
        QVERIFY(!ventana.isVisible());
        QCOMPARE(ajustes::leer(claves::VerifactuModo),
                 activo ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(ajustes::leer(claves::VerifactuImpuesto), QStringLiteral("IGIC"));
        QCOMPARE(ajustes::leer(claves::VerifactuSerie), serie);
        return;
    }
    QVERIFY(ventana.isVisible());
    // value(0) is blank when no message was shown, so that case fails here and prints the messages
    // there were.
    QVERIFY2(e.dialogos().mensajes().value(0).startsWith(mensaje),
             qPrintable(e.dialogos().mensajes().join(u'/')));
    // The mode was not stored when the test began, and it must still read as "0": a refused
    // closing does not switch legal tickets on.
    QCOMPARE(ajustes::leer(claves::VerifactuModo), QStringLiteral("0"));
}

// With legal tickets on, the company form keeps a tax number that is not
// valid from being saved, naming the field.
void TestConfig::empresaSinNifConVerifactu() {
    Entorno e(Entorno::Base::Ninguna);
    // Switched on before the form is used, because the number is checked only in this mode: with
    // it off, empresaGuarda saves "d2" as the CIF without a message.
    ajustes::guardar(claves::VerifactuModo, QStringLiteral("1"));
    FrmDatosEmpresas ventana;
    ventana.show();
    // The legal name is filled in, so that a blank name cannot be the reason for the refusal.
    ventana.txtFields(1)->setText(QStringLiteral("Casa Pepe S.L."));
    // Eight characters where a full number has nine: the final check digit is missing.
    ventana.txtFields(2)->setText(QStringLiteral("B1234567"));
    QTest::mouseClick(ventana.cmdCerrar(), Qt::LeftButton);
    QVERIFY(ventana.isVisible());
    QVERIFY2(e.dialogos().mensajes().value(0).contains(QStringLiteral("CIF")),
             qPrintable(e.dialogos().mensajes().join(u'/')));
    QVERIFY(empresa("CIF").isEmpty());
    // The refusal left the window open and usable. The same form, with the check digit added,
    // saves on the second click.
    ventana.txtFields(2)->setText(QStringLiteral("B12345674"));
    QTest::mouseClick(ventana.cmdCerrar(), Qt::LeftButton);
    QVERIFY(!ventana.isVisible());
    QCOMPARE(empresa("CIF"), QStringLiteral("B12345674"));
}

// Supplies main() with the application object that widgets need. The .moc file is included after
// it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestConfig)
#include "test_config.moc"
