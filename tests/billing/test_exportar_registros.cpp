#include "nucleo/billing/almacenregistros.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/claves.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/globales.h"
#include "nucleo/orders/almacencomanda.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/registrosfacturacion.h"
#include "nucleo/tables/almacenmesas.h"
#include "support/entorno.h"
#include "ventanas/queries/frmquerylist.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QtTest>

using namespace platora;
using platora::prueba::DialogosGuion;
using platora::prueba::Entorno;

namespace {

registros::Ajustes ajustesDe(const QString& nif, const QString& razon, const QString& impuesto,
                             double tipo) {
    registros::Ajustes a;
    a.activo = true;
    a.serie = QStringLiteral("T");
    a.impuesto = impuesto;
    a.nif = nif;
    a.razonSocial = razon;
    a.politica.tipo = tipo;
    return a;
}

// Built once, on the first call, and shared by reference afterwards. The verification test also
// compares record issuers with its nif, so issuing and filtering use the same value.
const registros::Ajustes& casaPepe() {
    static const registros::Ajustes a = ajustesDe(
        QStringLiteral("89890001K"), QStringLiteral("Casa Pepe S.L."), QStringLiteral("IVA"), 10);
    return a;
}

// Opens an order on the table and gives it a single line, so the order's total is that line's
// price. The price includes the tax: 48.40 comes back as ImporteTotal 48.40. The result of
// abrirComanda is dereferenced unchecked, so the table must be one where an order can be opened;
// callers that need several orders pass different tables.
qint32 mesaCon(BaseDatos& bd, double total, qint32 mesa) {
    const qint32 pedido = *mesas::abrirComanda(bd, mesa, 2, QDateTime::currentDateTime());
    comanda::agregar(bd, pedido, 0, QStringLiteral("Menú del día"), total, 1);
    return pedido;
}

// Two issuers written interleaved: Casa Pepe's T1, the canary bar's T1
// (IGIC), Casa Pepe's T2, the annulment of its T1 and T3 for that order with
// a discount. Returns the IDRegistro of each, in that order.
QList<qint64> emitirCadena(BaseDatos& bd) {
    const qint32 p1 = mesaCon(bd, 48.40, 5);
    const qint32 p2 = mesaCon(bd, 20.00, 6);
    const qint32 p3 = mesaCon(bd, 10.70, 7);
    registros::emitirTicket(bd, p1, 0, casaPepe());
    registros::emitirTicket(bd, p3, 0,
                            ajustesDe(QStringLiteral("B12345674"), QStringLiteral("Bar Dos S.L."),
                                      QStringLiteral("IGIC"), 7));
    registros::emitirTicket(bd, p2, 0, casaPepe());
    // The order already has T1, so a different discount yields two records: the annulment of T1
    // and then T3 for 48.40 less 10 %, which is 43.56. Four calls therefore leave five records.
    registros::emitirTicket(bd, p1, 10, casaPepe());
    QList<qint64> ids;
    // Reads the whole table, so the positions match the order described above only when it held no
    // records before. The tests rely on them: 0 is T1, 1 the other issuer's T1, 2 is T2, 3 the
    // annulment and 4 is T3.
    for (const registros::Registro& r : registros::leerTodos(bd))
        ids << r.idRegistro;
    return ids;
}

// Empty when every file is valid against the agency's schema.
QString errorDeEsquema(const QStringList& archivos) {
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    // A missing tool comes back as an error text, so the comparison with an empty string fails
    // with the reason instead of passing without validation.
    if (xmllint.isEmpty())
        return QStringLiteral("xmllint no está instalado (paquete libxml2-utils de Debian)");
    QProcess p;
    // The schema path is joined at compile time, so PLATORA_FUENTES must be a string literal. The
    // option --nonet keeps xmllint from fetching anything over the network, and --noout keeps it
    // from printing the documents.
    p.start(xmllint,
            QStringList{QStringLiteral("--noout"), QStringLiteral("--nonet"),
                        QStringLiteral("--schema"),
                        QStringLiteral(PLATORA_FUENTES "/tests/data/aeat/SuministroLR.xsd")} +
                archivos);
    // This is also false when the process could not be started, so that case gives the same text
    // as the two-minute timeout.
    if (!p.waitForFinished(120000))
        return QStringLiteral("xmllint no terminó");
    // The exit code means something only after a normal exit, so a crash is tested first.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString::fromUtf8(p.readAllStandardError());
    return QString();
}

// The texts of the elements whose path (local names joined by "/") ends with
// `ruta`, a pattern.
QStringList valores(const QString& archivo, const QString& ruta) {
    QFile f(archivo);
    // The marker text keeps a file that cannot be opened distinct from one with no matching
    // element, which gives an empty list.
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("sin archivo")};
    // The leading (^|/) makes the match begin at a whole element name, and the group lets `ruta`
    // hold alternatives. So (RegistroAlta|RegistroAnulacion)/Huella finds a record's own hash but
    // not the one in RegistroAnterior/Huella, whose parent has another name.
    const QRegularExpression patron(QStringLiteral("(^|/)(") + ruta + QStringLiteral(")$"));
    QXmlStreamReader lector(&f);
    QStringList pila;
    QStringList encontrados;
    // An XML error also makes atEnd true, so a malformed file ends the loop with the texts found
    // up to that point.
    while (!lector.atEnd()) {
        lector.readNext();
        if (lector.isStartElement()) {
            pila << lector.name().toString();
            if (patron.match(pila.join(u'/')).hasMatch()) {
                // readElementText consumes the end tag as well, so the branch below will not see
                // it and the name has to be popped here; otherwise later paths would keep it as a
                // parent. It accepts text alone, so `ruta` must lead to elements without children.
                encontrados << lector.readElementText();
                pila.removeLast();
            }
        } else if (lector.isEndElement()) {
            pila.removeLast();
        }
    }
    return encontrados;
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray contenido(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Resultado {
    // Stays at -1 when the program does not finish in time, which differs from the codes 0, 1 and
    // 2 that the tests expect.
    int codigo = -1;
    QString salida;
    QString error;
};

// The built program, reading the test's settings and program folder.
Resultado ejecutar(const Entorno& e, const QStringList& argumentos) {
    QProcess p;
    // Starts from the whole system environment and replaces one variable, so the child keeps PATH
    // and the rest. It must be set before start, since a running process does not pick up changes.
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), e.carpeta() + QStringLiteral("/config"));
    p.setProcessEnvironment(entorno);
    p.start(QStringLiteral(PLATORA_EJECUTABLE), argumentos);
    Resultado r;
    if (!p.waitForFinished(60000))
        return r;
    r.codigo = p.exitCode();
    r.salida = QString::fromUtf8(p.readAllStandardOutput());
    r.error = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Opens its own connection, which closes on return, so the change is made before the caller runs
// the program or clicks the button. With the total at 50.00, base plus tax no longer add up to it.
void cambiarImporte(const QString& ruta, qint64 id) {
    BaseDatos bd(ruta);
    bd.ejecutar(QStringLiteral(
                    "UPDATE RegistrosFacturacion SET ImporteTotal = '50.00' WHERE IDRegistro = ?"),
                {id});
}

// The T2 is fixed in the text, so this fits only the record at position 2 of the chain. The
// command line and the form are both compared with it, which holds them to the same wording.
QString textoImporteCambiado(qint64 id) {
    return QStringLiteral("Registro %1 (T2): el importe total no es la base imponible más la "
                          "cuota repercutida (campo ImporteTotal).")
        .arg(id);
}

} // namespace

// QtTest pairs each slot with the one of the same name plus _data and runs it once per row. The
// tests that borrow filasPorMotor fetch their engine from a column named motor.
class TestExportarRegistros : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exportar_data() { Entorno::filasPorMotor(); }
    void exportar();
    void masDeMilEnDosArchivos();
    void sinTabla();
    void verificar_data();
    void verificar();
    void lineaDeOrdenes_data() { Entorno::filasPorMotor(); }
    void lineaDeOrdenes();
    void botonDeConsultas();
};

// One file per issuer, valid against the agency's schema, each chain as written.
void TestExportarRegistros::exportar() {
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Demo, motor);
    // Saved before anything is issued or exported; it must come back as NumeroInstalacion in all
    // four records of the first file.
    ajustes::guardar(claves::NumeroCaja, QStringLiteral("2"));
    BaseDatos bd(e.rutaBase());
    emitirCadena(bd);
    const QList<registros::Registro> todos = registros::leerTodos(bd);

    const QString carpeta = e.carpeta() + QStringLiteral("/AEAT/nueva");
    const registros::Exportacion hecho = registros::exportar(bd, carpeta);
    QCOMPARE(hecho.registros, 5);
    QCOMPARE(hecho.archivos,
             (QStringList{carpeta + QStringLiteral("/RegistrosFacturacion-89890001K-0001.xml"),
                          carpeta + QStringLiteral("/RegistrosFacturacion-B12345674-0001.xml")}));
    QCOMPARE(errorDeEsquema(hecho.archivos), QString());

    const QString pepe = hecho.archivos[0];
    QCOMPARE(valores(pepe, QStringLiteral("Cabecera/ObligadoEmision/NIF")),
             QStringList{"89890001K"});
    QCOMPARE(valores(pepe, QStringLiteral("RegistroAlta/IDFactura/NumSerieFactura")),
             (QStringList{"T1", "T2", "T3"}));
    QCOMPARE(valores(pepe, QStringLiteral("RegistroAnulacion/IDFactura/NumSerieFacturaAnulada")),
             QStringList{"T1"});
    QCOMPARE(valores(pepe, QStringLiteral("RegistroAlta/ImporteTotal")),
             (QStringList{"48.40", "20.00", "43.56"}));
    QCOMPARE(valores(pepe, QStringLiteral("DetalleDesglose/Impuesto")),
             (QStringList{"01", "01", "01"}));
    QCOMPARE(valores(pepe, QStringLiteral("Encadenamiento/PrimerRegistro")), QStringList{"S"});
    // Three hashes for four records, as the first has no predecessor. T2 points to position 0, not
    // 1: the other issuer's record lies between them in the table but belongs to another chain.
    QCOMPARE(valores(pepe, QStringLiteral("RegistroAnterior/Huella")),
             (QStringList{todos[0].huella, todos[2].huella, todos[3].huella}));
    // The last T1 is the annulment: T3 is chained to that record, which carries the number of the
    // ticket it annuls.
    QCOMPARE(valores(pepe, QStringLiteral("RegistroAnterior/NumSerieFactura")),
             (QStringList{"T1", "T2", "T1"}));
    QCOMPARE(valores(pepe, QStringLiteral("(RegistroAlta|RegistroAnulacion)/Huella")),
             (QStringList{todos[0].huella, todos[2].huella, todos[3].huella, todos[4].huella}));
    QCOMPARE(valores(pepe, QStringLiteral("SistemaInformatico/NumeroInstalacion")),
             QStringList(4, QStringLiteral("2")));

    const QString bar = hecho.archivos[1];
    QCOMPARE(valores(bar, QStringLiteral("ObligadoEmision/NombreRazon")),
             QStringList{"Bar Dos S.L."});
    QCOMPARE(valores(bar, QStringLiteral("DetalleDesglose/Impuesto")), QStringList{"03"});
    QCOMPARE(valores(bar, QStringLiteral("DetalleDesglose/TipoImpositivo")), QStringList{"7.00"});
    QCOMPARE(valores(bar, QStringLiteral("Encadenamiento/PrimerRegistro")), QStringList{"S"});

    // A folder that cannot be made is refused.
    try {
        // The path lies beneath an existing regular file, so no folder can be made there. QFAIL
        // returns from the test rather than throwing, so the catch does not hide a missing error.
        registros::exportar(bd, pepe + QStringLiteral("/dentro"));
        QFAIL("exported under a file");
    } catch (const ErrorPlatora& error) {
        QVERIFY2(error.descripcion().startsWith(QStringLiteral("No se puede crear la carpeta")),
                 qPrintable(error.descripcion()));
    }
}

// The agency takes 1000 records a submission: the 1001st opens a second file,
// chained to the last record of the first.
void TestExportarRegistros::masDeMilEnDosArchivos() {
    Entorno e(Entorno::Base::Demo, Entorno::Motor::SQLite);
    BaseDatos bd(e.rutaBase());
    const qint32 pedido = mesaCon(bd, 30, 5);
    {
        // Each other discount annuls the ticket and issues a new one.
        BaseDatos::Transaccion t(bd);
        // There are 501 calls: the first adds one record and each of the other 500 adds two, 1 +
        // 500 × 2 = 1001. The discount has to change each time, hence 0 and 10 by turns.
        for (int i = 0; i <= 500; ++i)
            registros::emitirTicket(bd, pedido, i % 2 ? 10 : 0, casaPepe());
        t.confirmar();
    }
    const QList<registros::Registro> todos = registros::leerTodos(bd);
    QCOMPARE(todos.size(), 1001);
    const registros::Exportacion hecho = registros::exportar(bd, e.carpeta());
    QCOMPARE(hecho.archivos.size(), 2);
    QVERIFY(hecho.archivos[1].endsWith(QStringLiteral("/RegistrosFacturacion-89890001K-0002.xml")));
    QCOMPARE(errorDeEsquema(hecho.archivos), QString());
    // TipoHuella is counted once per record, in issues and annulments together, so the sum is the
    // number of records in the first file.
    QCOMPARE(valores(hecho.archivos[0], QStringLiteral("RegFactuSistemaFacturacion/RegistroFactura/"
                                                       "RegistroAlta/TipoHuella"))
                     .size() +
                 valores(hecho.archivos[0], QStringLiteral("RegistroAnulacion/TipoHuella")).size(),
             1000);
    // One value proves that the second file holds a single chained record. Index 999 is the
    // thousandth record, the last of the first file.
    QCOMPARE(valores(hecho.archivos[1], QStringLiteral("RegistroAnterior/Huella")),
             QStringList{todos[999].huella});
    QCOMPARE(registros::verificar(bd).texto(),
             QStringLiteral("Registros comprobados: 1001. La cadena es correcta."));
}

// A database from before the records has none: nothing to check, nothing written.
void TestExportarRegistros::sinTabla() {
    Entorno e(Entorno::Base::Demo);
    {
        BaseDatos bd(e.rutaBase());
        bd.ejecutar(QStringLiteral("DROP TABLE RegistrosFacturacion"));
    }
    // The table is dropped over a separate connection, closed by now. This one is read-only, so
    // checking and exporting must cope with the missing table without creating it.
    BaseDatos bd(e.rutaBase(), BaseDatos::Modo::SoloLectura);
    const registros::Verificacion v = registros::verificar(bd);
    QVERIFY(v.correcta());
    QCOMPARE(v.texto(), QStringLiteral("Registros comprobados: 0. La cadena es correcta."));
    const QString carpeta = e.carpeta() + QStringLiteral("/AEAT");
    QCOMPARE(registros::exportar(bd, carpeta).archivos, QStringList());
    QVERIFY(!QFileInfo::exists(carpeta));
}

void TestExportarRegistros::verificar_data() {
    QTest::addColumn<Entorno::Motor>("motor");
    QTest::addColumn<QString>("cambio"); // SQL on the row of `objetivo`, or an action
    // Both numbers are positions in the list returned by emitirCadena, taken before the damage, so
    // they still name the original IDs after a row is deleted.
    QTest::addColumn<int>("objetivo");
    QTest::addColumn<int>("fila"); // the first record found wrong; -1: none
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("serie");
    // Each case is caught by a different rule. With 21.00 and 19.18 the sum still holds, as the
    // tax is 1.82, so the hash has to reveal it. Deleting T2 shows at the annulment, position 3,
    // whose previous hash no longer matches. Swapping positions 2 and 3 puts the annulment first,
    // where its previous hash is already wrong.
    const struct {
        const char* nombre;
        const char* cambio;
        int objetivo;
        int fila;
        const char* campo;
        const char* serie;
    } casos[] = {
        {"correcta", "", 0, -1, "", ""},
        {"importe cambiado",
         "UPDATE RegistrosFacturacion SET ImporteTotal = '50.00' WHERE IDRegistro = ?", 2, 2,
         "ImporteTotal", "T2"},
        {"cuota total cambiada",
         "UPDATE RegistrosFacturacion SET CuotaTotal = '1.00' WHERE IDRegistro = ?", 0, 0,
         "CuotaTotal", "T1"},
        {"importe y base cambiados",
         "UPDATE RegistrosFacturacion SET ImporteTotal = '21.00', BaseImponible = '19.18' "
         "WHERE IDRegistro = ?",
         2, 2, "Huella", "T2"},
        {"fila borrada", "DELETE FROM RegistrosFacturacion WHERE IDRegistro = ?", 2, 3,
         "HuellaAnterior", "T1"},
        {"filas intercambiadas", "intercambiar", 2, 2, "HuellaAnterior", "T1"},
        {"fila borrada y cadena rehecha", "rehacer", 2, 4, "NumSerieFactura", "T3"},
    };
    for (const auto& c : casos) {
        QTest::newRow(c.nombre) << Entorno::Motor::SQLite << QString::fromLatin1(c.cambio)
                                << c.objetivo << c.fila << c.campo << c.serie;
        if (Entorno::hayPostgres())
            QTest::newRow(qPrintable(QStringLiteral("%1 (postgresql)").arg(c.nombre)))
                << Entorno::Motor::PostgreSQL << QString::fromLatin1(c.cambio) << c.objetivo
                << c.fila << c.campo << c.serie;
    }
}

void TestExportarRegistros::verificar() {
    QFETCH(Entorno::Motor, motor);
    QFETCH(QString, cambio);
    QFETCH(int, objetivo);
    QFETCH(int, fila);
    QFETCH(QString, campo);
    QFETCH(QString, serie);
    Entorno e(Entorno::Base::Demo, motor);
    QList<qint64> ids;
    {
        BaseDatos bd(e.rutaBase());
        ids = emitirCadena(bd);
        const qint64 id = ids[objetivo];
        if (cambio == QLatin1String("intercambiar")) {
            // The two rows' contents trade places; the numbers stay.
            const qint64 otro = ids[objetivo + 1];
            const QString mover = QStringLiteral(
                "UPDATE RegistrosFacturacion SET IDRegistro = ? WHERE IDRegistro = ?");
            // The ID -1 is a parking place. Moving one row straight onto the other's number would
            // leave two rows with the same ID, and the next WHERE could not tell them apart.
            bd.ejecutar(mover, {-1, id});
            bd.ejecutar(mover, {id, otro});
            bd.ejecutar(mover, {otro, -1});
        } else if (cambio == QLatin1String("rehacer")) {
            // A ticket taken out by someone who knows the rule and forges the
            // links after it: only the numbering gives it away.
            bd.ejecutar(QStringLiteral("DELETE FROM RegistrosFacturacion WHERE IDRegistro = ?"),
                        {id});
            QString anterior;
            // The list is read in full before the updates, and each record is a copy that can be
            // changed freely. Records before the deleted one are left alone but still supply the
            // hash for the next link.
            for (registros::Registro r : registros::leerTodos(bd)) {
                if (r.idEmisorFactura != casaPepe().nif)
                    continue;
                if (r.idRegistro > id) {
                    // The new link goes in before the hash is recomputed, so that the hash is
                    // taken from the relinked record. `anterior` then passes it on: the annulment
                    // links to T1, and T3 to the annulment's new hash. What remains wrong is T3
                    // coming after T1.
                    r.huellaAnterior = anterior;
                    r.huella = r.huellaCalculada();
                    bd.ejecutar(QStringLiteral("UPDATE RegistrosFacturacion SET HuellaAnterior = "
                                               "?, Huella = ? WHERE IDRegistro = ?"),
                                {r.huellaAnterior, r.huella, r.idRegistro});
                }
                anterior = r.huella;
            }
        } else if (!cambio.isEmpty()) {
            bd.ejecutar(cambio, {id});
        }
    }
    BaseDatos bd(e.rutaBase(), BaseDatos::Modo::SoloLectura);
    const registros::Verificacion v = registros::verificar(bd);
    if (fila < 0) {
        QVERIFY(v.correcta());
        QCOMPARE(v.texto(), QStringLiteral("Registros comprobados: 5. La cadena es correcta."));
        return;
    }
    QVERIFY(!v.correcta());
    QCOMPARE(v.idRegistro, ids[fila]);
    QCOMPARE(v.numSerieFactura, serie);
    QCOMPARE(v.campo, campo);
    // Checks only the start and the end of the message, which name the record and the field; the
    // explanation between them is free to vary by case.
    QVERIFY2(v.texto().startsWith(QStringLiteral("Registro %1 (%2): ").arg(ids[fila]).arg(serie)) &&
                 v.texto().endsWith(QStringLiteral(" (campo %1).").arg(campo)),
             qPrintable(v.texto()));
}

// Both commands read the database they are given (or the settings' one),
// answer in Spanish with 0 or 1, and leave the file as it was.
void TestExportarRegistros::lineaDeOrdenes() {
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Demo, motor);
    QList<qint64> ids;
    {
        BaseDatos bd(e.rutaBase());
        ids = emitirCadena(bd);
    }
    // A server database has no file to compare byte by byte, so those checks are limited to the
    // file engine.
    const bool archivo = !BaseDatos::esServidor(e.rutaBase());
    const QByteArray antes = archivo ? contenido(e.rutaBase()) : QByteArray();

    // No path is given here, so the program has to find the database through the settings that
    // ejecutar points it to.
    Resultado r = ejecutar(e, {QStringLiteral("--verificar-registros")});
    QCOMPARE(r.codigo, 0);
    QCOMPARE(r.salida, QStringLiteral("Registros comprobados: 5. La cadena es correcta.\n"));

    const QString carpeta = e.carpeta() + QStringLiteral("/AEAT");
    r = ejecutar(e, {QStringLiteral("--exportar-registros"), carpeta, e.rutaBase()});
    QCOMPARE(r.codigo, 0);
    const QStringList archivos{carpeta + QStringLiteral("/RegistrosFacturacion-89890001K-0001.xml"),
                               carpeta +
                                   QStringLiteral("/RegistrosFacturacion-B12345674-0001.xml")};
    QCOMPARE(r.salida, QStringLiteral("Registros exportados: 5. Archivos escritos en %1:\n%2\n%3\n")
                           .arg(carpeta, archivos[0], archivos[1]));
    QCOMPARE(errorDeEsquema(archivos), QString());
    if (archivo)
        QVERIFY(contenido(e.rutaBase()) == antes);

    r = ejecutar(e, {QStringLiteral("--exportar-registros"), archivos[0] + QStringLiteral("/x"),
                     e.rutaBase()});
    QCOMPARE(r.codigo, 1);
    QVERIFY2(r.error.startsWith(QStringLiteral("No se han exportado los registros: No se puede "
                                               "crear la carpeta")),
             qPrintable(r.error));
    r = ejecutar(e, {QStringLiteral("--exportar-registros")});
    QCOMPARE(r.codigo, 2);
    QCOMPARE(r.error, QStringLiteral("Uso: platora --exportar-registros CARPETA [RUTA]\n"));

    cambiarImporte(e.rutaBase(), ids[2]);
    r = ejecutar(e, {QStringLiteral("--verificar-registros"), e.rutaBase()});
    QCOMPARE(r.codigo, 1);
    // A broken chain is a result, so it goes to standard output with code 1. The cases where the
    // work itself cannot be done also give 1 but write to standard error, and wrong usage gives 2.
    QCOMPARE(r.salida, textoImporteCambiado(ids[2]) + u'\n');
    if (archivo) {
        // Read again because cambiarImporte has altered the file since `antes`; the check that
        // finds a fault must not write either.
        const QByteArray tocado = contenido(e.rutaBase());
        r = ejecutar(e, {QStringLiteral("--verificar-registros"), e.rutaBase()});
        QVERIFY(contenido(e.rutaBase()) == tocado);
        r = ejecutar(e, {QStringLiteral("--verificar-registros"),
                         e.carpeta() + QStringLiteral("/no-existe.mdb")});
        QCOMPARE(r.codigo, 1);
        QVERIFY2(r.error.startsWith(QStringLiteral("No se han verificado los registros: ")),
                 qPrintable(r.error));
    }
}

// The owner checks the chain from "Consultas": information when whole, the
// first failure as a critical message.
void TestExportarRegistros::botonDeConsultas() {
    Entorno e(Entorno::Base::Demo);
    QList<qint64> ids;
    {
        BaseDatos bd(e.rutaBase());
        ids = emitirCadena(bd);
    }
    // Declared before the form that receives it, so it is destroyed after the form.
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    FrmQueryList v(g);
    QVERIFY(v.cargado());
    QCOMPARE(v.cmdVerificarRegistros->text(), QStringLiteral("&Verificar Registros"));
    DialogosGuion& guion = e.dialogos();
    v.cmdVerificarRegistros->click();
    QCOMPARE(guion.mostrados().size(), 1);
    QCOMPARE(guion.mostrados().last().texto,
             QStringLiteral("Registros comprobados: 5. La cadena es correcta."));
    QCOMPARE(guion.mostrados().last().icono, Icono::Informacion);

    // Changed over another connection while the form stays open, so the second click passes only
    // if the form checks the database again.
    cambiarImporte(e.rutaBase(), ids[2]);
    v.cmdVerificarRegistros->click();
    // The script keeps the messages of both clicks, so the count goes from 1 to 2 and last() is
    // the new one.
    QCOMPARE(guion.mostrados().size(), 2);
    QCOMPARE(guion.mostrados().last().texto, textoImporteCambiado(ids[2]));
    QCOMPARE(guion.mostrados().last().icono, Icono::Critico);
    QCOMPARE(guion.fallos(), QStringList());
}

// Supplies main and the application object, which the form needs in order to exist. The include
// after it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestExportarRegistros)
#include "test_exportar_registros.moc"
