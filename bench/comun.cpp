/*
 * Gives the benchmarks a database to work on, thin wrappers over the sqlite3 API, a sample order,
 * the list of sizes and the start of the application. baseDeTrabajo takes the stored history of
 * the size asked for, which historiaGuardada builds through llenarHistoria if its file does not
 * exist yet, and returns the path of a fresh copy. Failures of the wrappers and of that copy come
 * out as std::runtime_error.
 */
#include "comun.h"

#include "nucleo/store/basedatos.h"
#include "nucleo/store/esquema.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTime>
#include <benchmark/benchmark.h>
#include <stdexcept>
#include <string>

namespace platora::banco {

// Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database.
Sqlite::Sqlite(const QString& ruta) {
    if (sqlite3_open_v2(ruta.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db_));
    sqlite3_busy_timeout(db_, 10000);
}

Sqlite::~Sqlite() {
    // Every Sentencia on this connection must be gone first: sqlite3_close refuses to close while
    // a statement is not finalized.
    sqlite3_close(db_);
}

void Sqlite::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is copied because sqlite3_free releases its buffer before the throw.
        const std::string texto = error ? error : "sqlite";
        sqlite3_free(error);
        throw std::runtime_error(texto);
    }
}

Sentencia::Sentencia(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
}

Sentencia::~Sentencia() {
    sqlite3_finalize(st_);
}

// SQLITE_TRANSIENT makes SQLite take its own copy, so callers may pass temporaries. Parameters
// count from 1.
void Sentencia::texto(int i, const QByteArray& t) {
    sqlite3_bind_text(st_, i, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
}

// For statements that return no rows, since a row also counts as failure. The reset lets the same
// statement be bound and run again; bindings outlive it, so a parameter not bound anew keeps its
// last value.
void Sentencia::ejecutar() {
    if (sqlite3_step(st_) != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db_));
    sqlite3_reset(st_);
}

std::vector<Plato> platosDe(Sqlite& s) {
    std::vector<Plato> platos;
    Sentencia q(s.db(), "SELECT IDPlato, Nombre, Precio FROM Platos ORDER BY IDPlato");
    while (sqlite3_step(q.get()) == SQLITE_ROW)
        platos.push_back({sqlite3_column_int(q.get(), 0),
                          reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 1)),
                          sqlite3_column_double(q.get(), 2)});
    return platos;
}

// The bind order must match the placeholders of the statement passed in. The sixth value is price
// times quantity: 2 at 8.9 stores 17.8.
void escribirLineas(Sentencia& linea, sqlite3_int64 pedido,
                    const std::vector<std::pair<const Plato*, int>>& elegidos) {
    for (const auto& [p, cantidad] : elegidos) {
        sqlite3_bind_int64(linea.get(), 1, pedido);
        sqlite3_bind_double(linea.get(), 2, p->id);
        linea.texto(3, p->nombre);
        sqlite3_bind_double(linea.get(), 4, cantidad);
        sqlite3_bind_double(linea.get(), 5, p->precio);
        sqlite3_bind_double(linea.get(), 6, p->precio * cantidad);
        linea.ejecutar();
    }
}

QString carpetaDatos() {
    QString carpeta = qEnvironmentVariable("PLATORA_BENCH_DATOS");
    if (carpeta.isEmpty())
        carpeta = QDir::temp().filePath(QStringLiteral("platora-bench"));
    QDir().mkpath(carpeta);
    return carpeta;
}

// The final name appears only after llenar has returned, so an interrupted build leaves just the
// .tmp file. An existing file is reused unchecked: after changing how histories are filled, delete
// the stored ones.
QString historiaGuardada(const QString& fichero,
                         const std::function<void(const QString&)>& llenar) {
    const QString guardada = carpetaDatos() + u'/' + fichero;
    if (QFile::exists(guardada))
        return guardada;
    const QString aMedias = guardada + QStringLiteral(".tmp");
    // Remains of an interrupted build go first; SQLite could otherwise apply an old -wal to the
    // new file.
    for (const char* resto : {"", "-wal", "-shm"})
        QFile::remove(aMedias + QLatin1String(resto));
    esquema::crearBase(aMedias);
    {
        // The block destroys bd before the side files are deleted and llenar opens the database.
        BaseDatos bd(aMedias);
        esquema::llenarDemo(bd);
    }
    for (const char* resto : {"-wal", "-shm"})
        QFile::remove(aMedias + QLatin1String(resto));
    llenar(aMedias);
    QFile::rename(aMedias, guardada);
    return guardada;
}

namespace {

// `pedidos` charged and closed orders spread over twenty years, then the
// open ones: the demo restaurant with its history.
void llenarHistoria(const QString& ruta, int pedidos) {
    Sqlite s(ruta);
    // With no journal or syncing a failure cannot be rolled back, which is tolerable only because
    // the file still has its temporary name. A negative cache_size is in KiB, here 256 MiB.
    s.exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-262144");
    const std::vector<Plato> platos = platosDe(s);
    const QByteArray telefonos[] = {"912345678", "915551234", "917778899",
                                    "916662211", "913334455", "699000111"};
    // A single transaction spares a commit per insert.
    s.exec("BEGIN");
    Sentencia cabecera(s.db(), "INSERT INTO Pedidos (Fecha, Hora, NumMesa, Mesa, TelefonoCasa, "
                               "Comensales, Total, Entregado, Cobrado, Cerrada) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    Sentencia linea(s.db(), kInsertarLinea);
    const QDate inicio = QDate::currentDate().addYears(-20);
    // The fixed seed repeats the same number sequence at each build; unsigned arithmetic wraps
    // modulo 2^32. Dates still depend on today.
    quint32 azar = 12345;
    const auto siguiente = [&azar] { return azar = azar * 1103515245u + 12345u; };
    const int abiertos = kAbiertosCalle + kAbiertosMesa;
    for (int i = 0; i < pedidos + abiertos; ++i) {
        const bool abierto = i >= pedidos;
        // Open orders come last: the first kAbiertosCalle have no table, the rest do.
        const bool mesa = abierto ? i - pedidos >= kAbiertosCalle : siguiente() % 2 == 0;
        // Order 5000 of 10000 falls on day 3650 of 7300. The product needs 64 bits: with 1000000
        // orders it passes 7 000 000 000.
        const QDate dia = abierto ? QDate::currentDate()
                                  : inicio.addDays(static_cast<qint64>(i) * 7300 / pedidos);
        cabecera.texto(1, dia.toString(Qt::ISODate).toLatin1());
        cabecera.texto(2, QTime(12 + siguiente() % 11, siguiente() % 60, siguiente() % 60)
                              .toString(QStringLiteral("HH:mm:ss"))
                              .toLatin1());
        sqlite3_bind_int(cabecera.get(), 3, mesa ? 1 + static_cast<int>(siguiente() % 12) : -1);
        sqlite3_bind_int(cabecera.get(), 4, mesa ? -1 : 0);
        cabecera.texto(5, mesa ? kTelefonoMesa.toLatin1() : telefonos[siguiente() % 6]);
        sqlite3_bind_int(cabecera.get(), 6, mesa ? 2 + static_cast<int>(siguiente() % 6) : 0);
        double total = 0;
        std::vector<std::pair<const Plato*, int>> elegidos;
        for (int l = 0; l < kLineasPorPedido; ++l) {
            // Needs at least one dish, or the modulo divides by zero. elegidos points into platos,
            // which must not change meanwhile.
            const Plato& p = platos[siguiente() % platos.size()];
            const int cantidad = 1 + static_cast<int>(siguiente() % 3);
            elegidos.emplace_back(&p, cantidad);
            total += p.precio * cantidad;
        }
        sqlite3_bind_double(cabecera.get(), 7, total);
        const int cerrado = abierto ? 0 : -1;
        for (int c = 8; c <= 10; ++c)
            sqlite3_bind_int(cabecera.get(), c, cerrado);
        cabecera.ejecutar();
        // The rowid is read before any line is inserted, as those inserts replace it.
        escribirLineas(linea, sqlite3_last_insert_rowid(s.db()), elegidos);
    }
    s.exec("COMMIT");
}

} // namespace

// The same name and size give the same path, so a new call discards the earlier copy and its
// changes.
QString baseDeTrabajo(int pedidos, const QString& nombre) {
    const QString guardada =
        historiaGuardada(QStringLiteral("historia-%1.mdb").arg(pedidos),
                         [pedidos](const QString& ruta) { llenarHistoria(ruta, pedidos); });
    const QString trabajo = carpetaDatos() + QStringLiteral("/%1-%2.mdb").arg(nombre).arg(pedidos);
    // QFile::copy does not overwrite, so the old copy must go first.
    for (const char* resto : {"", "-wal", "-shm"})
        QFile::remove(trabajo + QLatin1String(resto));
    if (!QFile::copy(guardada, trabajo))
        throw std::runtime_error("no se pudo copiar la base");
    return trabajo;
}

LineasPedido pedidoDePrueba() {
    LineasPedido lineas;
    lineas.agregar(QStringLiteral("12"), QStringLiteral("Lasaña de carne"), QStringLiteral("10.5"),
                   QStringLiteral("1"));
    lineas.agregar(QStringLiteral("3"), QStringLiteral("Calamares a la romana"),
                   QStringLiteral("8.9"), QStringLiteral("2"));
    lineas.agregar(QStringLiteral("20"), QStringLiteral("Pizza margarita"), QStringLiteral("8"),
                   QStringLiteral("1"));
    lineas.agregar(QStringLiteral("62"), QStringLiteral("Cerveza"), QStringLiteral("2.5"),
                   QStringLiteral("4"));
    lineas.agregar(QStringLiteral("0"), QStringLiteral("Plato Libre"), QStringLiteral("3"),
                   QStringLiteral("1.5"));
    return lineas;
}

// The variable replaces the defaults entirely: "500,2000" gives 500 and 2000. A piece that is not
// a number becomes 0.
QList<int> tamanos(const QList<int>& porDefecto) {
    QList<int> lista = porDefecto;
    if (const QString texto = qEnvironmentVariable("PLATORA_BENCH_TAMANOS"); !texto.isEmpty()) {
        lista.clear();
        for (const QString& t : texto.split(u','))
            lista << t.toInt();
    }
    return lista;
}

// The platform must be set before QApplication exists; a value already in the environment wins.
// argc is a reference because QApplication keeps using it for its whole life.
std::unique_ptr<QApplication> iniciar(int& argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    auto aplicacion = std::make_unique<QApplication>(argc, argv);
    // Benchmark and Qt have each removed their own options by now, so what remains is unknown and
    // yields null.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return nullptr;
    return aplicacion;
}

} // namespace platora::banco
