#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platora {

namespace postgres {
class Nombres;
}

// A (field, value) pair of an insert, an update or an equality filter.
using Campos = std::vector<std::pair<QString, QVariant>>;

// One connection to the database: a SQLite file, or a PostgreSQL database
// when the path is a URL "postgresql://user@host[:port]/dbname" (the password
// comes from PostgreSQL's own password file or PGPASSWORD). Engine specifics
// (pragmas, new counters, transactions, catalogue, the SQL dialect) stay in
// this class and its .cpp; callers write SQLite-style SQL for both. Every
// failure is thrown as ErrorPlatora with a Spanish description.
class BaseDatos {
public:
    enum class Modo { Escritura, SoloLectura };
    enum class Motor { SQLite, PostgreSQL };

    // Opens an existing file or database; error 3024 when it does not exist,
    // 3343 when it is not a database.
    explicit BaseDatos(const QString& ruta, Modo modo = Modo::Escritura);
    ~BaseDatos();
    BaseDatos(const BaseDatos&) = delete;
    BaseDatos& operator=(const BaseDatos&) = delete;

    // Whether the file at `ruta` and its folder can be written, without
    // touching either: a database needs both, its journal lives beside it.
    static bool sePuedeEscribir(const QString& ruta);

    static Motor motorDe(const QString& ruta);
    // Whether `ruta` names a database on a server rather than a file.
    static bool esServidor(const QString& ruta) { return motorDe(ruta) == Motor::PostgreSQL; }

    const QString& ruta() const { return ruta_; }
    Motor motor() const { return motor_; }
    QSqlDatabase conexion() const;
    // An empty record with the fields of a table, for a new row.
    QSqlRecord registroVacio(const QString& tabla);
    // The names of the database's views, in a stable order.
    QStringList vistas();
    // A condition true when `campo` is one of the whole numbers of a JSON
    // array bound as one value ("[3,7,9]"), however long the list.
    QString enListaJson(const QString& campo) const;

    // Prepares, binds the values in order and runs one statement.
    QSqlQuery ejecutar(const QString& sql, const QVariantList& valores = {});
    // Same, with the statement kept prepared for the life of the connection
    // and its values bound again on every call: for the reads a screen
    // refresh or a write repeats. Read the result before the same text is
    // run again; it is let go at the latest when the group it ran in ends.
    QSqlQuery& ejecutarPreparada(const QString& sql, const QVariantList& valores = {});
    // Same, binding named parameters (":nombre").
    QSqlQuery ejecutarConNombres(const QString& sql, const QVariantHash& valores);

    // Inserts one record and returns the counter (row key) the insert itself gave.
    qint64 insertar(const QString& tabla, const Campos& campos);

    // Names of the fields of a table or view, as the database spells them.
    QStringList camposDe(const QString& tabla);
    bool existeTabla(const QString& nombre);
    bool existeVista(const QString& nombre);
    // Key that gives a table's natural (insertion) order and addresses a row.
    static QString claveFila() { return QStringLiteral("rowid"); }

    // A group of writes that commits whole or not at all. Rolls back unless
    // confirmar() was called. A group opened inside another joins it: no
    // caller goes on after an inner group failed, so an error that leaves an
    // inner group takes the whole outer one back with it, and the outer
    // group then refuses to commit. An inner group that ends unconfirmed
    // with no error on its way (an early return) has written nothing.
    class Transaccion {
    public:
        explicit Transaccion(BaseDatos& bd);
        ~Transaccion();
        Transaccion(const Transaccion&) = delete;
        Transaccion& operator=(const Transaccion&) = delete;
        void confirmar();

    private:
        BaseDatos& bd_;
        int nivel_;
        int errores_;
        bool terminada_ = false;
    };

    // A reading that sees the database as it was at its first statement,
    // whatever other tills write meanwhile, and takes no lock that would
    // hold them back (unlike Transaccion, which writes). Rolled back when it
    // ends: it never writes. Not nested inside a Transaccion.
    class Lectura {
    public:
        explicit Lectura(BaseDatos& bd);
        ~Lectura();
        Lectura(const Lectura&) = delete;
        Lectura& operator=(const Lectura&) = delete;

    private:
        BaseDatos& bd_;
    };

    // Quotes an identifier for SQL text ("[Ubicación]" style names included).
    static QString nombreSql(const QString& identificador);
    // A field name without Access-style brackets: "[numMesa]" -> "numMesa".
    static QString sinCorchetes(const QString& nombre);
    // Turns a driver error into the program's error number and description.
    [[noreturn]] static void lanzar(const QSqlError& error);

    // How many statements this connection has sent (prepares, runs, drops
    // of a statement and transaction commands), to keep them few.
    qint64 sentenciasEnviadas() const { return enviadas_; }

private:
    void abrirSqlite(Modo modo);
    void abrirPostgres(Modo modo);
    void ajustarSesion();
    void prepararConexion(const QString& driver);
    // The statement as this engine reads it.
    QString sqlDelMotor(const QString& sql);
    void leerNombres();
    QSqlQuery preparar(const QString& sql);
    QSqlQuery directa(const QString& sql);
    // The server's driver reads a row-by-row result only until the next
    // statement on the connection; callers read one result while running
    // others, so there results come whole.
    bool leeFilaAFila() const { return motor_ == Motor::SQLite; }
    void tras(const QString& sql);
    // Throws the error of a statement; a connection the server lost is
    // opened again before the next statement outside a transaction.
    [[noreturn]] void fallo(const QSqlError& error);
    void reconectarSiPerdida();
    // Lets go of every kept statement's result: no cursor nor lock is held
    // between uses.
    void soltarPreparadas();
    void terminar(const QString& orden);

    QString ruta_;
    Motor motor_ = Motor::SQLite;
    Modo modo_ = Modo::Escritura;
    std::unique_ptr<postgres::Nombres> nombres_;
    QHash<QString, QString> traducidas_;
    QString nombreConexion_;
    int nivelTransaccion_ = 0;
    // An error left an inner group: the outer one may only roll back.
    bool fallida_ = false;
    bool perdida_ = false;
    qint64 enviadas_ = 0;
    // Kept prepared per connection, by the program's SQL text; a node map,
    // so a result being read stays where it is while others are added.
    std::unordered_map<QString, QSqlQuery> preparadas_;
};

} // namespace platora
