/*
 * Gives a test its own folder, settings, scripted dialogs and, if asked for, a database in SQLite
 * or PostgreSQL. The constructor redirects the settings, creates the database and installs the
 * dialogs; the destructor takes the dialogs away and drops a server database. The environment
 * variable and the dialogs belong to the whole process, so two Entorno objects must not be alive
 * at once. The free functions write printing settings and make inserts into a table fail on
 * purpose.
 */
#include "support/entorno.h"

#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/claves.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/esquema.h"

#include "nucleo/comun/errores.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QSettings>
#include <QUrl>
#include <QtTest>

namespace platora::prueba {

namespace {

QString servidorDePruebas() {
    return qEnvironmentVariable("PLATORA_PRUEBAS_PG");
}

// The test server's URL with another database name.
QString urlDeBase(const QString& nombre) {
    QUrl url(servidorDePruebas());
    // Only the path changes, so the host, user and options of the test server are kept. A path
    // after a host must start with a slash.
    url.setPath(u'/' + nombre);
    return url.toString();
}

// Connects to the database named in PLATORA_PRUEBAS_PG and not to the test's own, because
// PostgreSQL cannot drop the database in use by the connection.
void enServidor(const QString& sql) {
    BaseDatos bd(servidorDePruebas());
    bd.ejecutar(sql);
}

} // namespace

Entorno::Entorno(Base base, Motor motor) {
    // The environment wins over the argument, so a whole run can be moved to PostgreSQL without
    // changing the tests.
    if (todoEnServidor())
        motor = Motor::PostgreSQL;
    // Done before the settings are first used below: QSettings::setPath has no effect on QSettings
    // objects that already exist.
    qputenv("PLATORA_CARPETA", dir_.path().toUtf8());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       dir_.path() + QStringLiteral("/config"));
    // SQLite creates a missing file but not a missing folder, and rutaBase() points inside this
    // one.
    QDir(dir_.path()).mkpath(QStringLiteral("Datos"));
    if (motor == Motor::PostgreSQL) {
        // qFatal ends the whole test program, so tests should ask hayPostgres() before requesting
        // this engine.
        if (!hayPostgres())
            qFatal("PLATORA_PRUEBAS_PG no está definida");
        static QAtomicInt contador = 0;
        // The process number separates test programs running at the same time and the counter
        // separates databases within one: prueba_4321_0, then prueba_4321_1.
        const QString nombre = QStringLiteral("prueba_%1_%2")
                                   .arg(QCoreApplication::applicationPid())
                                   .arg(contador.fetchAndAddRelaxed(1));
        enServidor(QStringLiteral("CREATE DATABASE %1").arg(nombre));
        // From here on rutaBase() returns this URL instead of the file path, so it must be set
        // before crearBase is called.
        urlServidor_ = urlDeBase(nombre);
    }
    if (base != Base::Ninguna)
        crearBase(rutaBase(), base);
    // The program finds a server database through its settings only.
    if (!urlServidor_.isEmpty())
        ajustes::guardar(claves::Datos, urlServidor_);
    ponerDialogos(&dialogos_);
}

Entorno::~Entorno() {
    ponerDialogos(nullptr);
    qunsetenv("PLATORA_CARPETA");
    if (!urlServidor_.isEmpty()) {
        // An exception leaving a destructor would end the program, so a failed drop is only
        // logged.
        try {
            // FORCE closes sessions that are still connected, which would otherwise block the
            // drop. mid(1) removes the slash from the path: /prueba_4321_0 becomes prueba_4321_0.
            enServidor(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)")
                           .arg(QUrl(urlServidor_).path().mid(1)));
        } catch (const ErrorPlatora& e) {
            qWarning("No se pudo borrar la base de pruebas: %s", qPrintable(e.descripcion()));
        }
    }
}

QString Entorno::rutaBase() const {
    if (!urlServidor_.isEmpty())
        return urlServidor_;
    return dir_.path() + QStringLiteral("/Datos/version31106.mdb");
}

bool Entorno::hayPostgres() {
    static const bool hay = [] {
        if (!servidorDePruebas().isEmpty())
            return true;
        qInfo("Sin PLATORA_PRUEBAS_PG: las pruebas solo usan SQLite.");
        return false;
    }();
    return hay;
}

bool Entorno::todoEnServidor() {
    static const bool todo =
        qEnvironmentVariable("PLATORA_PRUEBAS_MOTOR") == QStringLiteral("postgresql");
    return todo;
}

void Entorno::filasPorMotor() {
    QTest::addColumn<Motor>("motor");
    QTest::newRow("sqlite") << Motor::SQLite;
    if (hayPostgres())
        QTest::newRow("postgresql") << Motor::PostgreSQL;
}

QString Entorno::rutaAjustes() const {
    return ajustes::rutaFichero();
}

// Writes the two rows of an open till. The ControlCaja row goes first because the second row
// stores its id. An empty `ruta` means this environment's own database.
void Entorno::abrirCaja(double enCaja, const QString& ruta) {
    BaseDatos bd(ruta.isEmpty() ? rutaBase() : ruta);
    const qint64 id = bd.insertar(QStringLiteral("ControlCaja"),
                                  {{QStringLiteral("IDPedido"), -1},
                                   {QStringLiteral("Total"), enCaja},
                                   {QStringLiteral("Motivo"), QStringLiteral("Apertura de Caja")},
                                   {QStringLiteral("IDFormaPago"), 1}});
    bd.insertar(QStringLiteral("AperturaCierreCaja"),
                {{QStringLiteral("Fecha"), QDate::currentDate().toString(Qt::ISODate)},
                 {QStringLiteral("EnCaja"), enCaja},
                 {QStringLiteral("IDControlCaja"), id},
                 {QStringLiteral("Cerrado"), 0}});
}

void Entorno::crearBase(const QString& ruta, Base base) {
    esquema::crearBase(ruta);
    if (base == Base::Demo) {
        BaseDatos bd(ruta);
        esquema::llenarDemo(bd);
    }
}

// Writes the defaults first and `cambios` after them, so a repeated key keeps the caller's value.
// `cambios` reaches only the Configuracion group and cannot change RazonSocial.
void configurarImpresionPdf(std::initializer_list<std::pair<const char*, QString>> cambios) {
    const auto poner = [](const char* clave, const QString& valor) {
        ajustes::guardar(QStringLiteral("Configuracion"), QString::fromLatin1(clave), valor);
    };
    for (const auto& [clave, valor] : {std::pair{"ImpresoraCocina", "PDF"},
                                       {"ImpresoraFactura", "PDF"},
                                       {"ImprimeCocina", "1"},
                                       {"NumCopiasCocina", "1"},
                                       {"NumCopiasFactura", "1"},
                                       {"ImpresoraGenerica", "0"},
                                       {"FuenteTitulo", "Sans Serif"},
                                       {"TamTitulo", "14"},
                                       {"TamSubTitulo", "12"},
                                       {"TamNormal", "10"}})
        poner(clave, QString::fromLatin1(valor));
    for (const auto& [clave, valor] : cambios)
        poner(clave, valor);
    ajustes::guardar(QStringLiteral("Empresa"), QStringLiteral("RazonSocial"),
                     QStringLiteral("Casa Pepe S.L."));
}

void configurarFacturaPdf(const QString& incluido, const QString& tipo,
                          std::initializer_list<std::pair<const char*, QString>> cambios) {
    configurarImpresionPdf({{"ImprimeEncabezado", QStringLiteral("0")},
                            {"ComienzoEncabezado", QStringLiteral("2")},
                            {"ComienzoDatosTiket", QStringLiteral("30")},
                            {"ComienzoDetalleTiket", QStringLiteral("60")},
                            {"IncluidoImpuesto", incluido},
                            {"TipoImpuesto", tipo},
                            {"ImprimirAlCobrar", QStringLiteral("0")},
                            {"NombreDivisa", QStringLiteral("Euros")}});
    // A third layer over the two already written: NombreDivisa is "Euros" unless the caller passes
    // another value here.
    for (const auto& [clave, valor] : cambios)
        ajustes::guardar(QStringLiteral("Configuracion"), QString::fromLatin1(clave), valor);
}

// Installs a trigger that rejects inserts into `tabla`, or only the rows that meet `condicion`,
// which may refer to NEW.column. The name comes from the table, so a table can have one at a time
// and quitarFallo can find it. `mensaje` goes inside a quoted SQL literal, so it must hold no
// single quote and, on PostgreSQL, no percent sign.
void fallarAlInsertar(BaseDatos& bd, const QString& tabla, const QString& mensaje,
                      const QString& condicion) {
    const QString nombre = QStringLiteral("falla_") + tabla;
    if (bd.motor() == BaseDatos::Motor::SQLite) {
        // ABORT undoes the failing statement but leaves the transaction open, whereas the
        // exception used for PostgreSQL makes the whole transaction fail until it is rolled back.
        bd.ejecutar(
            QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 %3 BEGIN "
                           "SELECT RAISE(ABORT, '%4'); END")
                .arg(nombre, tabla,
                     condicion.isEmpty() ? QString() : QStringLiteral("WHEN (%1)").arg(condicion),
                     mensaje));
        return;
    }
    // A PostgreSQL trigger can only call an existing function, so that is created first. RETURN
    // NEW lets through the rows that do not meet the condition.
    bd.ejecutar(
        QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ "
                       "BEGIN IF %2 THEN RAISE EXCEPTION '%3'; END IF; RETURN NEW; END $$")
            .arg(nombre, condicion.isEmpty() ? QStringLiteral("TRUE") : condicion, mensaje));
    bd.ejecutar(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 FOR EACH ROW "
                               "EXECUTE FUNCTION %1()")
                    .arg(nombre, tabla));
}

void quitarFallo(BaseDatos& bd, const QString& tabla) {
    const QString nombre = QStringLiteral("falla_") + tabla;
    if (bd.motor() == BaseDatos::Motor::SQLite) {
        bd.ejecutar(QStringLiteral("DROP TRIGGER %1").arg(nombre));
        return;
    }
    // The trigger goes first, since PostgreSQL refuses to drop a function that a trigger still
    // uses.
    bd.ejecutar(QStringLiteral("DROP TRIGGER %1 ON %2").arg(nombre, tabla));
    bd.ejecutar(QStringLiteral("DROP FUNCTION %1()").arg(nombre));
}

} // namespace platora::prueba
