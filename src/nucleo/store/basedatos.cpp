#include "nucleo/store/basedatos.h"

#include "nucleo/comun/errores.h"
#include "nucleo/store/sqlpostgres.h"

#include <QAtomicInteger>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>
#include <QTemporaryFile>
#include <QUrl>

#include <algorithm>
#include <exception>

namespace platora {

namespace {
QAtomicInteger<int> conexiones = 0;
constexpr int kEsperaBloqueoMs = 10000; // two tills on one file wait for each other
// The server-wide lock every writing transaction takes ("Platora").
constexpr qint64 kCerrojoEscritura = 0x506C61746F7261;

bool esDefinicion(const QString& sql) {
    const QString t = sql.trimmed();
    for (const char* palabra : {"CREATE", "ALTER", "DROP"}) {
        if (t.startsWith(QLatin1String(palabra), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool escrituraSinFilas(const QString& sql) {
    const QString t = sql.trimmed();
    for (const char* palabra : {"INSERT", "UPDATE", "DELETE"}) {
        if (t.startsWith(QLatin1String(palabra), Qt::CaseInsensitive))
            return !t.contains(QStringLiteral("RETURNING"), Qt::CaseInsensitive);
    }
    return false;
}

void cerrarTrasFallo(const QString& nombre) {
    {
        QSqlDatabase abierta = QSqlDatabase::database(nombre, false);
        abierta.close();
    }
    QSqlDatabase::removeDatabase(nombre);
}
} // namespace

[[noreturn]] void BaseDatos::lanzar(const QSqlError& error) {
    const QString texto = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    const QString minus = texto.toLower();
    if (minus.contains(QStringLiteral("unique constraint")) ||
        minus.contains(QStringLiteral("primary key")) ||
        minus.contains(QStringLiteral("duplicate key")))
        throw ErrorPlatora(err::ClaveDuplicada);
    // PostgreSQL says "relation ... does not exist" and "column ... does not exist".
    if (minus.contains(QStringLiteral("does not exist"))) {
        if (minus.contains(QStringLiteral("column")))
            throw ErrorPlatora(err::CampoNoEncontrado,
                               descripcionError(err::CampoNoEncontrado) + u' ' + texto);
        if (minus.contains(QStringLiteral("relation")))
            throw ErrorPlatora(err::TablaNoEncontrada,
                               descripcionError(err::TablaNoEncontrada) + u' ' + texto);
    }
    if (minus.contains(QStringLiteral("statement timeout")) ||
        minus.contains(QStringLiteral("interrupted")))
        throw ErrorPlatora(err::ErrorBaseDatos,
                           QStringLiteral("La consulta tardaba demasiado y se ha detenido."));
    if (minus.contains(QStringLiteral("lock timeout")) ||
        minus.contains(QStringLiteral("deadlock")) ||
        minus.contains(QStringLiteral("could not serialize")))
        throw ErrorPlatora(err::BaseBloqueada);
    if (minus.contains(QStringLiteral("no such table")))
        throw ErrorPlatora(err::TablaNoEncontrada,
                           descripcionError(err::TablaNoEncontrada) + u' ' + texto);
    if (minus.contains(QStringLiteral("no such column")))
        throw ErrorPlatora(err::CampoNoEncontrado,
                           descripcionError(err::CampoNoEncontrado) + u' ' + texto);
    if (minus.contains(QStringLiteral("database is locked")) ||
        minus.contains(QStringLiteral("database is busy")))
        throw ErrorPlatora(err::BaseBloqueada);
    if (minus.contains(QStringLiteral("not a database")) ||
        minus.contains(QStringLiteral("malformed")))
        throw ErrorPlatora(err::FormatoNoReconocido);
    if (minus.contains(QStringLiteral("syntax error")) ||
        minus.contains(QStringLiteral("unrecognized token")))
        throw ErrorPlatora(err::ErrorSintaxis, descripcionError(err::ErrorSintaxis) + u' ' + texto);
    if (minus.contains(QStringLiteral("readonly")) || minus.contains(QStringLiteral("read-only")))
        throw ErrorPlatora(3027, QStringLiteral("No se puede actualizar. La base de datos o el "
                                                "objeto es de sólo lectura."));
    throw ErrorPlatora(err::ErrorBaseDatos,
                       texto.isEmpty() ? descripcionError(err::ErrorBaseDatos) : texto);
}

BaseDatos::BaseDatos(const QString& ruta, Modo modo)
    : ruta_(ruta), motor_(motorDe(ruta)), modo_(modo),
      nombreConexion_(QStringLiteral("platora-%1").arg(conexiones.fetchAndAddRelaxed(1))) {
    if (motor_ == Motor::PostgreSQL)
        abrirPostgres(modo);
    else
        abrirSqlite(modo);
}

BaseDatos::Motor BaseDatos::motorDe(const QString& ruta) {
    return postgres::esUrl(ruta) ? Motor::PostgreSQL : Motor::SQLite;
}

void BaseDatos::abrirSqlite(Modo modo) {
    const QFileInfo info(ruta_);
    if (ruta_.isEmpty() || !info.exists() || !info.isFile())
        throw ErrorPlatora(err::BaseNoEncontrada,
                           QStringLiteral("No se encontró el archivo '%1'.").arg(ruta_));
    {
        QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombreConexion_);
        bd.setDatabaseName(ruta_);
        QString opciones = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kEsperaBloqueoMs);
        if (modo == Modo::SoloLectura)
            opciones += QStringLiteral(";QSQLITE_OPEN_READONLY");
        bd.setConnectOptions(opciones);
        if (!bd.open()) {
            const QSqlError e = bd.lastError();
            bd = QSqlDatabase();
            QSqlDatabase::removeDatabase(nombreConexion_);
            lanzar(e);
        }
    }
    try {
        // Reading the catalogue tells a database from any other file.
        ejecutar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        if (modo == Modo::Escritura) {
            ejecutar(QStringLiteral("PRAGMA journal_mode=WAL"));
            ejecutar(QStringLiteral("PRAGMA synchronous=FULL"));
        } else {
            ejecutar(QStringLiteral("PRAGMA query_only=1"));
        }
    } catch (...) {
        cerrarTrasFallo(nombreConexion_);
        throw;
    }
}

void BaseDatos::abrirPostgres(Modo modo) {
    const QUrl url(ruta_);
    const QString base = url.path().mid(1);
    if (!url.isValid() || url.host().isEmpty() || base.isEmpty() || base.contains(u'/'))
        throw ErrorPlatora(err::BaseNoEncontrada,
                           QStringLiteral("La dirección '%1' no es válida. Escríbala así: "
                                          "postgresql://usuario@servidor:puerto/base")
                               .arg(ruta_));
    // A password written in the path would end up in the settings file.
    if (!url.password().isEmpty())
        throw ErrorPlatora(err::PermisoDenegado,
                           QStringLiteral("La dirección de la base de datos no debe llevar la "
                                          "contraseña. Guárdela en el archivo de contraseñas de "
                                          "PostgreSQL (~/.pgpass) o en PGPASSWORD."));
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        throw ErrorPlatora(err::ErrorBaseDatos,
                           QStringLiteral("Falta el controlador de PostgreSQL (paquete "
                                          "libqt6sql6-psql)."));
    nombres_ = std::make_unique<postgres::Nombres>();
    {
        QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nombreConexion_);
        bd.setHostName(url.host());
        bd.setPort(url.port(5432));
        bd.setDatabaseName(QUrl::fromPercentEncoding(base.toUtf8()));
        if (!url.userName().isEmpty())
            bd.setUserName(url.userName());
        bd.setConnectOptions(QStringLiteral("connect_timeout=10;application_name=Platora"));
        if (!bd.open()) {
            const QSqlError e = bd.lastError();
            bd = QSqlDatabase();
            QSqlDatabase::removeDatabase(nombreConexion_);
            throw ErrorPlatora(err::BaseNoEncontrada,
                               QStringLiteral("No se puede conectar con la base de datos '%1': %2")
                                   .arg(ruta_, e.databaseText().trimmed().isEmpty()
                                                   ? e.text()
                                                   : e.databaseText().trimmed()));
        }
    }
    try {
        ajustarSesion();
        leerNombres();
    } catch (...) {
        cerrarTrasFallo(nombreConexion_);
        throw;
    }
}

void BaseDatos::ajustarSesion() {
    // Another till holding a lock is waited for as long as on a file.
    ejecutar(QStringLiteral("SET lock_timeout = %1").arg(kEsperaBloqueoMs));
    ejecutar(QStringLiteral("SET client_min_messages = warning"));
    if (modo_ == Modo::SoloLectura)
        ejecutar(QStringLiteral("SET default_transaction_read_only = on"));
}

[[noreturn]] void BaseDatos::fallo(const QSqlError& error) {
    // The server's driver reports a connection that broke under a statement
    // as closed. Every statement kept prepared went with it.
    if (motor_ == Motor::PostgreSQL && !conexion().isOpen()) {
        preparadas_.clear();
        perdida_ = true;
    }
    lanzar(error);
}

// A transaction the server lost is not begun again behind its owner's
// back: its statements keep failing until the group ends, and the next
// statement after it finds the connection open again.
void BaseDatos::reconectarSiPerdida() {
    if (!perdida_ || nivelTransaccion_ > 0)
        return;
    perdida_ = false;
    preparadas_.clear();
    QSqlDatabase bd = conexion();
    bd.close();
    ++enviadas_;
    if (!bd.open()) {
        perdida_ = true;
        const QSqlError e = bd.lastError();
        throw ErrorPlatora(err::BaseNoEncontrada,
                           QStringLiteral("No se puede conectar con la base de datos '%1': %2")
                               .arg(ruta_, e.databaseText().trimmed().isEmpty()
                                               ? e.text()
                                               : e.databaseText().trimmed()));
    }
    try {
        ajustarSesion();
    } catch (...) {
        perdida_ = true;
        throw;
    }
}

void BaseDatos::soltarPreparadas() {
    for (auto& [sql, q] : preparadas_)
        q.finish();
}

void BaseDatos::leerNombres() {
    nombres_->vaciar();
    traducidas_.clear();
    QSqlQuery q(conexion());
    q.setForwardOnly(true);
    ++enviadas_;
    if (!q.exec(QStringLiteral(
            "SELECT table_name, column_name, is_identity FROM information_schema.columns "
            "WHERE table_schema = current_schema() ORDER BY table_name, ordinal_position")))
        fallo(q.lastError());
    QString tabla;
    QStringList columnas;
    QString identidad;
    const auto guardar = [&] {
        if (!tabla.isEmpty())
            nombres_->agregar(tabla, columnas, identidad);
    };
    while (q.next()) {
        const QString t = q.value(0).toString();
        if (t != tabla) {
            guardar();
            tabla = t;
            columnas.clear();
            identidad.clear();
        }
        columnas << q.value(1).toString();
        if (q.value(2).toString() == QStringLiteral("YES"))
            identidad = q.value(1).toString();
    }
    guardar();
}

QString BaseDatos::sqlDelMotor(const QString& sql) {
    if (motor_ == Motor::SQLite)
        return sql;
    if (auto it = traducidas_.constFind(sql); it != traducidas_.cend())
        return *it;
    QString traducida = nombres_->traducir(sql);
    if (!esDefinicion(sql))
        traducidas_.insert(sql, traducida);
    return traducida;
}

// After a statement that changes the schema, the names are read again.
void BaseDatos::tras(const QString& sql) {
    if (motor_ == Motor::PostgreSQL && esDefinicion(sql))
        leerNombres();
}

QSqlQuery BaseDatos::preparar(const QString& sql) {
    reconectarSiPerdida();
    QSqlQuery q(conexion());
    q.setForwardOnly(leeFilaAFila());
    ++enviadas_;
    if (!q.prepare(sqlDelMotor(sql)))
        fallo(q.lastError());
    return q;
}

bool BaseDatos::sePuedeEscribir(const QString& ruta) {
    // On a server the rights are the role's, and the server checks them.
    if (esServidor(ruta))
        return true;
    // The file is only asked about, never opened: closing any handle on it
    // would drop the locks this program's open connections hold on it, and
    // the next till to close would then take the write-ahead log away. The
    // folder is tried with a file of its own, removed at once.
    if (!QFileInfo(ruta).isWritable())
        return false;
    QTemporaryFile prueba(QFileInfo(ruta).absolutePath() + QStringLiteral("/platora-XXXXXX.tmp"));
    return prueba.open();
}

BaseDatos::~BaseDatos() {
    preparadas_.clear();
    {
        QSqlDatabase bd = QSqlDatabase::database(nombreConexion_, false);
        if (bd.isOpen()) {
            if (nivelTransaccion_ > 0)
                QSqlQuery(bd).exec(QStringLiteral("ROLLBACK"));
            bd.close();
        }
    }
    QSqlDatabase::removeDatabase(nombreConexion_);
}

QSqlDatabase BaseDatos::conexion() const {
    return QSqlDatabase::database(nombreConexion_, false);
}

QSqlQuery BaseDatos::directa(const QString& sql) {
    // The server prepares only queries and data changes; SET, BEGIN, CREATE
    // and the like are sent as they are.
    reconectarSiPerdida();
    QSqlQuery q(conexion());
    q.setForwardOnly(leeFilaAFila());
    ++enviadas_;
    if (!q.exec(sqlDelMotor(sql)))
        fallo(q.lastError());
    tras(sql);
    return q;
}

QSqlQuery BaseDatos::ejecutar(const QString& sql, const QVariantList& valores) {
    if (motor_ == Motor::PostgreSQL && valores.isEmpty())
        return directa(sql);
    // A new statement costs the server three round trips (prepare, run,
    // drop); a write returns no rows anybody could still be reading, so its
    // statement is kept prepared and run again. A read's result may still be
    // read while the same text runs again, so it gets a statement of its own.
    if (escrituraSinFilas(sql)) {
        // The caller shares the kept statement (a QSqlQuery copy shares its
        // result) to read what the write did before the next run of it.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        return ejecutarPreparada(sql, valores);
        QT_WARNING_POP
    }
    QSqlQuery q = preparar(sql);
    if (motor_ == Motor::PostgreSQL)
        ++enviadas_; // dropped with the last copy of `q`
    for (const QVariant& v : valores)
        q.addBindValue(v);
    ++enviadas_;
    if (!q.exec())
        fallo(q.lastError());
    tras(sql);
    return q;
}

QSqlQuery& BaseDatos::ejecutarPreparada(const QString& sql, const QVariantList& valores) {
    reconectarSiPerdida();
    auto it = preparadas_.find(sql);
    if (it == preparadas_.end())
        it = preparadas_.emplace(sql, preparar(sql)).first;
    QSqlQuery& q = it->second;
    // The last result is let go first: no cursor or lock of the previous
    // run stays held, and the values below replace the previous ones.
    q.finish();
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores[i]);
    ++enviadas_;
    if (!q.exec()) {
        const QSqlError e = q.lastError();
        // Prepared again next time, in case the failure spoiled it.
        preparadas_.erase(it);
        fallo(e);
    }
    return q;
}

QSqlQuery BaseDatos::ejecutarConNombres(const QString& sql, const QVariantHash& valores) {
    if (motor_ == Motor::PostgreSQL && valores.isEmpty())
        return directa(sql);
    QSqlQuery q = preparar(sql);
    if (motor_ == Motor::PostgreSQL)
        ++enviadas_; // dropped with the last copy of `q`
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        const QString nombre = it.key().startsWith(u':') ? it.key() : u':' + it.key();
        q.bindValue(nombre, it.value());
    }
    ++enviadas_;
    if (!q.exec())
        fallo(q.lastError());
    tras(sql);
    return q;
}

qint64 BaseDatos::insertar(const QString& tabla, const Campos& campos) {
    QStringList nombres;
    QStringList marcas;
    QVariantList valores;
    for (const auto& [campo, valor] : campos) {
        nombres << nombreSql(campo);
        marcas << QStringLiteral("?");
        valores << valor;
    }
    const QString sql = campos.empty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(nombreSql(tabla))
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(nombreSql(tabla), nombres.join(u','), marcas.join(u','));
    // The key comes from this insert, never from "the last record", which
    // another till on the same file may have written meanwhile.
    if (motor_ == Motor::SQLite)
        return ejecutar(sql, valores).lastInsertId().toLongLong();
    QSqlQuery& q = ejecutarPreparada(sql + QStringLiteral(" RETURNING rowid"), valores);
    const qint64 clave = q.next() ? q.value(0).toLongLong() : -1;
    q.finish();
    // A counter written by hand moves the server's counter past it, as
    // SQLite's does, so the next new row does not collide with it.
    const QString contador = nombres_->identidad(sinCorchetes(tabla));
    const bool conContador =
        !contador.isEmpty() && std::any_of(campos.begin(), campos.end(), [&](const auto& c) {
            return sinCorchetes(c.first).compare(contador, Qt::CaseInsensitive) == 0;
        });
    if (conContador) {
        const QString t = nombreSql(nombres_->tabla(sinCorchetes(tabla)));
        ejecutar(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), "
                                "(SELECT max(%1) FROM %2))")
                     .arg(nombreSql(contador), t),
                 {t, contador});
    }
    return clave;
}

QStringList BaseDatos::camposDe(const QString& tabla) {
    QStringList nombres;
    const QSqlRecord r = registroVacio(tabla);
    for (int i = 0; i < r.count(); ++i)
        nombres << r.fieldName(i);
    return nombres;
}

QSqlRecord BaseDatos::registroVacio(const QString& tabla) {
    if (motor_ == Motor::SQLite)
        return conexion().record(tabla);
    const QString nombre = nombres_->tabla(sinCorchetes(tabla));
    if (nombre.isEmpty())
        return QSqlRecord();
    QSqlRecord r = conexion().record(nombreSql(nombre));
    // The row key is the program's business, never a field on screen.
    r.remove(r.indexOf(QStringLiteral("rowid")));
    return r;
}

QString BaseDatos::enListaJson(const QString& campo) const {
    return motor_ == Motor::SQLite
               ? QStringLiteral("%1 IN (SELECT value FROM json_each(?))").arg(campo)
               : QStringLiteral("%1 IN (SELECT CAST(value AS bigint) FROM "
                                "json_array_elements_text(CAST(? AS json)))")
                     .arg(campo);
}

QStringList BaseDatos::vistas() {
    QStringList nombres;
    QSqlQuery q = ejecutar(
        motor_ == Motor::SQLite
            ? QStringLiteral("SELECT name FROM sqlite_master WHERE type='view' ORDER BY rowid")
            : QStringLiteral("SELECT table_name FROM information_schema.views "
                             "WHERE table_schema = current_schema() ORDER BY table_name"));
    while (q.next())
        nombres << q.value(0).toString();
    return nombres;
}

bool BaseDatos::existeTabla(const QString& nombre) {
    if (motor_ == Motor::PostgreSQL) {
        QSqlQuery q = ejecutar(QStringLiteral("SELECT 1 FROM information_schema.tables "
                                              "WHERE table_schema = current_schema() AND "
                                              "table_type = 'BASE TABLE' AND "
                                              "lower(table_name) = lower(?)"),
                               {sinCorchetes(nombre)});
        return q.next();
    }
    QSqlQuery q =
        ejecutar(QStringLiteral(
                     "SELECT 1 FROM sqlite_master WHERE type='table' AND name = ? COLLATE NOCASE"),
                 {nombre});
    return q.next();
}

bool BaseDatos::existeVista(const QString& nombre) {
    if (motor_ == Motor::PostgreSQL)
        return vistas().contains(sinCorchetes(nombre), Qt::CaseInsensitive);
    QSqlQuery q = ejecutar(
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='view' AND name = ? COLLATE NOCASE"),
        {nombre});
    return q.next();
}

QString BaseDatos::sinCorchetes(const QString& nombre) {
    if (nombre.startsWith(u'[') && nombre.endsWith(u']'))
        return nombre.mid(1, nombre.size() - 2);
    return nombre;
}

QString BaseDatos::nombreSql(const QString& identificador) {
    const QString limpio = sinCorchetes(identificador);
    return u'"' + QString(limpio).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

BaseDatos::Transaccion::Transaccion(BaseDatos& bd)
    : bd_(bd), nivel_(bd.nivelTransaccion_), errores_(std::uncaught_exceptions()) {
    if (nivel_ == 0) {
        bd_.reconectarSiPerdida();
        bd_.fallida_ = false;
        if (bd_.motor_ == Motor::SQLite) {
            bd_.ejecutar(QStringLiteral("BEGIN IMMEDIATE"));
        } else {
            // One writer at a time, as on a file: a transaction that checks
            // a table is free (a row that does not exist yet, which no row
            // lock could cover) and then occupies it cannot interleave with
            // another till's. The server's lock ends with the transaction;
            // both go in one round trip.
            try {
                bd_.directa(QStringLiteral("BEGIN; SELECT pg_advisory_xact_lock(%1)")
                                .arg(kCerrojoEscritura));
            } catch (...) {
                // The lock was not had: the begun transaction goes too.
                bd_.terminar(QStringLiteral("ROLLBACK"));
                throw;
            }
        }
    }
    ++bd_.nivelTransaccion_;
}

void BaseDatos::terminar(const QString& orden) {
    soltarPreparadas();
    ++enviadas_;
    QSqlQuery(conexion()).exec(orden);
}

void BaseDatos::Transaccion::confirmar() {
    if (terminada_)
        return;
    if (nivel_ == 0) {
        if (bd_.fallida_)
            throw ErrorPlatora(err::ErrorBaseDatos,
                               QStringLiteral("Una parte de la operación ha fallado: no se ha "
                                              "guardado nada."));
        bd_.soltarPreparadas();
        bd_.ejecutar(QStringLiteral("COMMIT"));
    }
    terminada_ = true;
    --bd_.nivelTransaccion_;
}

BaseDatos::Transaccion::~Transaccion() {
    if (terminada_)
        return;
    if (nivel_ == 0) {
        bd_.terminar(QStringLiteral("ROLLBACK"));
        bd_.fallida_ = false;
    } else if (std::uncaught_exceptions() > errores_) {
        bd_.fallida_ = true;
    }
    --bd_.nivelTransaccion_;
}

BaseDatos::Lectura::Lectura(BaseDatos& bd) : bd_(bd) {
    // A file's deferred transaction takes its snapshot at the first read;
    // on the server one snapshot covers every statement only in
    // repeatable-read.
    bd_.reconectarSiPerdida();
    bd_.ejecutar(bd_.motor_ == Motor::SQLite
                     ? QStringLiteral("BEGIN")
                     : QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
    ++bd_.nivelTransaccion_;
}

BaseDatos::Lectura::~Lectura() {
    bd_.terminar(QStringLiteral("ROLLBACK"));
    --bd_.nivelTransaccion_;
}

} // namespace platora
