/*
 * Wraps one SQLite connection: it opens and checks the file, runs statements, and turns failures
 * into the program's own errors. Each object registers a connection under its own name and looks
 * it up by that name when needed. The statement methods send their errors through lanzar(), so
 * callers get exceptions and need not test results. Transactions are scoped objects that share a
 * nesting count kept in the database object. Qt wants no handle or query left when a connection is
 * removed, which explains the order of the clean-up steps and the inner blocks.
 */
#include "store/basedatos.h"

#include "app/errores.h"

#include <QAtomicInteger>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>
#include <QTemporaryFile>

namespace platora {

namespace {
// Numbers the connection names. It is atomic because databases may be opened on several threads at
// once, and two equal names would make Qt replace the first connection.
QAtomicInteger<int> conexiones = 0;
constexpr int kEsperaBloqueoMs = 10000; // two tills on one file wait for each other
} // namespace

// Chooses the error by searching SQLite's English message in lower case, so "UNIQUE constraint
// failed: Clientes.TelefonoCasa" becomes ClaveDuplicada. The first match wins, and a message that
// matches nothing is passed on under the general error.
[[noreturn]] void BaseDatos::lanzar(const QSqlError& error) {
    const QString texto = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    const QString minus = texto.toLower();
    if (minus.contains(QStringLiteral("unique constraint")) ||
        minus.contains(QStringLiteral("primary key")))
        throw ErrorPlatora(err::ClaveDuplicada);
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
    : ruta_(ruta),
      nombreConexion_(QStringLiteral("platora-%1").arg(conexiones.fetchAndAddRelaxed(1))) {
    // SQLite would create an empty database for a path that does not exist, so the file is
    // required beforehand.
    const QFileInfo info(ruta);
    if (ruta.isEmpty() || !info.exists() || !info.isFile())
        throw ErrorPlatora(err::BaseNoEncontrada,
                           QStringLiteral("No se encontró el archivo '%1'.").arg(ruta));
    {
        QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombreConexion_);
        bd.setDatabaseName(ruta);
        QString opciones = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kEsperaBloqueoMs);
        if (modo == Modo::SoloLectura)
            opciones += QStringLiteral(";QSQLITE_OPEN_READONLY");
        bd.setConnectOptions(opciones);
        if (!bd.open()) {
            const QSqlError e = bd.lastError();
            // The error is copied first; then the handle lets go of the connection, so that it can
            // be removed.
            bd = QSqlDatabase();
            QSqlDatabase::removeDatabase(nombreConexion_);
            lanzar(e);
        }
    }
    // SQLite does not read the file on opening it, so a wrong one only fails at this first query.
    try {
        // Reading the catalogue tells a database from any other file.
        ejecutar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        if (modo == Modo::Escritura) {
            // With a write-ahead log readers and a writer do not block each other, and FULL syncs
            // the log at each commit, so a confirmed sale survives a power cut.
            ejecutar(QStringLiteral("PRAGMA journal_mode=WAL"));
            ejecutar(QStringLiteral("PRAGMA synchronous=FULL"));
        } else {
            ejecutar(QStringLiteral("PRAGMA query_only=1"));
        }
    } catch (...) {
        {
            // The destructor does not run for an object whose constructor throws, so the
            // connection is closed and removed here.
            QSqlDatabase abierta = QSqlDatabase::database(nombreConexion_, false);
            abierta.close();
        }
        QSqlDatabase::removeDatabase(nombreConexion_);
        throw;
    }
}

bool BaseDatos::sePuedeEscribir(const QString& ruta) {
    // The file is only asked about, never opened: closing any handle on it
    // would drop the locks this program's open connections hold on it, and
    // the next till to close would then take the write-ahead log away. The
    // folder is tried with a file of its own, removed at once.
    if (!QFileInfo(ruta).isWritable())
        return false;
    // SQLite keeps its log files beside the database, so a writable file in a read-only folder is
    // not enough.
    QTemporaryFile prueba(QFileInfo(ruta).absolutePath() + QStringLiteral("/platora-XXXXXX.tmp"));
    return prueba.open();
}

// Prepared queries go first because they hold on to the connection. A transaction still open is
// rolled back, and the inner block ends the handle's life before the connection is removed.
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

// The false keeps Qt from opening a closed connection again behind the caller's back.
QSqlDatabase BaseDatos::conexion() const {
    return QSqlDatabase::database(nombreConexion_, false);
}

// Values fill the `?` marks in order. The query comes back before its first row, so callers must
// call next(), and being forward-only it can be read just once.
QSqlQuery BaseDatos::ejecutar(const QString& sql, const QVariantList& valores) {
    QSqlQuery q(conexion());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        lanzar(q.lastError());
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec())
        lanzar(q.lastError());
    return q;
}

// Keeps one prepared query per SQL text, to save preparing it again. The result belongs to the
// cache: another call with the same text restarts it, so its rows must be read before that.
QSqlQuery& BaseDatos::ejecutarPreparada(const QString& sql, const QVariantList& valores) {
    auto it = preparadas_.find(sql);
    if (it == preparadas_.end()) {
        QSqlQuery q(conexion());
        q.setForwardOnly(true);
        // A query that fails here throws before it is stored, so the cache holds only prepared
        // ones.
        if (!q.prepare(sql))
            lanzar(q.lastError());
        it = preparadas_.insert(sql, q);
    }
    QSqlQuery& q = *it;
    q.finish();
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores[i]);
    if (!q.exec())
        lanzar(q.lastError());
    return q;
}

QSqlQuery BaseDatos::ejecutarConNombres(const QString& sql, const QVariantHash& valores) {
    QSqlQuery q(conexion());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        lanzar(q.lastError());
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        // Names are accepted with or without the colon: "id" and ":id" bind the same mark.
        const QString nombre = it.key().startsWith(u':') ? it.key() : u':' + it.key();
        q.bindValue(nombre, it.value());
    }
    if (!q.exec())
        lanzar(q.lastError());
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
    // Without fields an empty column list would not be valid SQL, hence DEFAULT VALUES. Names go
    // into the text quoted, while values are always bound.
    const QString sql = campos.empty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(nombreSql(tabla))
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(nombreSql(tabla), nombres.join(u','), marcas.join(u','));
    QSqlQuery q = ejecutar(sql, valores);
    // The key comes from this insert, never from "the last record", which
    // another till on the same file may have written meanwhile.
    return q.lastInsertId().toLongLong();
}

// An unknown table gives an empty list, not an error.
QStringList BaseDatos::camposDe(const QString& tabla) {
    QStringList nombres;
    const QSqlRecord r = conexion().record(tabla);
    for (int i = 0; i < r.count(); ++i)
        nombres << r.fieldName(i);
    return nombres;
}

bool BaseDatos::existeTabla(const QString& nombre) {
    QSqlQuery q =
        ejecutar(QStringLiteral(
                     "SELECT 1 FROM sqlite_master WHERE type='table' AND name = ? COLLATE NOCASE"),
                 {nombre});
    return q.next();
}

bool BaseDatos::existeVista(const QString& nombre) {
    QSqlQuery q = ejecutar(
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='view' AND name = ? COLLATE NOCASE"),
        {nombre});
    return q.next();
}

// Brackets are removed only as a pair; "[Mesa" stays as it is.
QString BaseDatos::sinCorchetes(const QString& nombre) {
    if (nombre.startsWith(u'[') && nombre.endsWith(u']'))
        return nombre.mid(1, nombre.size() - 2);
    return nombre;
}

// Quotes a table or field name for SQL, doubling the quotes inside it: [Nombre] becomes "Nombre",
// and a"b becomes "a""b".
QString BaseDatos::nombreSql(const QString& identificador) {
    const QString limpio = sinCorchetes(identificador);
    return u'"' + QString(limpio).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The outermost level takes the write lock at once, so any wait for another till comes here and
// not halfway through the work. Inner levels are savepoints p1, p2 and so on. The count rises only
// after the statement has worked.
BaseDatos::Transaccion::Transaccion(BaseDatos& bd) : bd_(bd), nivel_(bd.nivelTransaccion_) {
    if (nivel_ == 0)
        bd_.ejecutar(QStringLiteral("BEGIN IMMEDIATE"));
    else
        bd_.ejecutar(QStringLiteral("SAVEPOINT p%1").arg(nivel_));
    ++bd_.nivelTransaccion_;
}

// Confirming an inner level makes nothing permanent: a rollback further out still undoes it. If
// the statement throws, the object stays unfinished and its destructor rolls back.
void BaseDatos::Transaccion::confirmar() {
    if (terminada_)
        return;
    if (nivel_ == 0)
        bd_.ejecutar(QStringLiteral("COMMIT"));
    else
        bd_.ejecutar(QStringLiteral("RELEASE p%1").arg(nivel_));
    terminada_ = true;
    --bd_.nivelTransaccion_;
}

// Leaving the scope without confirmar() undoes the work. The statements go straight to the query,
// not through ejecutar(), because a destructor must not throw.
BaseDatos::Transaccion::~Transaccion() {
    if (terminada_)
        return;
    QSqlQuery q(bd_.conexion());
    if (nivel_ == 0) {
        q.exec(QStringLiteral("ROLLBACK"));
    } else {
        // ROLLBACK TO undoes the changes but leaves the savepoint in place, so RELEASE has to
        // follow to remove it.
        q.exec(QStringLiteral("ROLLBACK TO p%1").arg(nivel_));
        q.exec(QStringLiteral("RELEASE p%1").arg(nivel_));
    }
    --bd_.nivelTransaccion_;
}

} // namespace platora
