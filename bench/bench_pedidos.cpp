// Rebuilding the lists of orders in progress and committing a telephone
// order, on databases of 10 000, 100 000 and 1 000 000 past orders of five
// lines each (20 of them open), next to the same rows read and written with
// plain SQLite statements.
//
//   platora_bench [--benchmark_filter=...]
//   PLATORA_BENCH_DATOS   folder where the databases are built once and kept
//                         (default: <temp>/platora-bench)
//   PLATORA_BENCH_TAMANOS sizes to run, e.g. "10000,100000"

#include "app/rejilla.h"
#include "app/textonumero.h"
#include "orders/almacenpedidos.h"
#include "orders/lineaspedido.h"
#include "orders/rejillaspedido.h"
#include "sqliteplano.h"
#include "store/basedatos.h"
#include "store/esquema.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace platora;
using banco::Sentencia;
using banco::Sqlite;

constexpr int kLineasPorPedido = 5;
constexpr int kAbiertosCalle = 12;
constexpr int kAbiertosMesa = 8;

struct Plato {
    int id;
    QByteArray nombre;
    double precio;
};

std::vector<Plato> platosDe(Sqlite& s) {
    std::vector<Plato> platos;
    Sentencia q(s.db(), "SELECT IDPlato, Nombre, Precio FROM Platos ORDER BY IDPlato");
    while (sqlite3_step(q.get()) == SQLITE_ROW)
        platos.push_back({sqlite3_column_int(q.get(), 0),
                          reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 1)),
                          sqlite3_column_double(q.get(), 2)});
    return platos;
}

// `pedidos` charged and closed orders spread over twenty years, then the
// open ones: the demo restaurant with its history.
void llenarHistoria(const QString& ruta, int pedidos) {
    Sqlite s(ruta);
    s.exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-262144");
    const std::vector<Plato> platos = platosDe(s);
    const QByteArray telefonos[] = {"912345678", "915551234", "917778899",
                                    "916662211", "913334455", "699000111"};
    s.exec("BEGIN");
    Sentencia cabecera(s.db(), "INSERT INTO Pedidos (Fecha, Hora, NumMesa, Mesa, TelefonoCasa, "
                               "Comensales, Total, Entregado, Cobrado, Cerrada) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    Sentencia linea(s.db(), "INSERT INTO PedidosDetalle (IDPedido, IDPlato, Nombre, Cantidad, "
                            "Precio, SubTotal) VALUES (?, ?, ?, ?, ?, ?)");
    const QDate inicio = QDate::currentDate().addYears(-20);
    quint32 azar = 12345;
    const auto siguiente = [&azar] { return azar = azar * 1103515245u + 12345u; };
    const int abiertos = kAbiertosCalle + kAbiertosMesa;
    for (int i = 0; i < pedidos + abiertos; ++i) {
        const bool abierto = i >= pedidos;
        const bool mesa = abierto ? i - pedidos >= kAbiertosCalle : siguiente() % 2 == 0;
        const QDate dia = abierto ? QDate::currentDate()
                                  : inicio.addDays(static_cast<qint64>(i) * 7300 / pedidos);
        cabecera.texto(1, dia.toString(Qt::ISODate).toLatin1());
        cabecera.texto(2, QTime(12 + siguiente() % 11, siguiente() % 60, siguiente() % 60)
                              .toString(QStringLiteral("HH:mm:ss"))
                              .toLatin1());
        sqlite3_bind_int(cabecera.get(), 3, mesa ? 1 + static_cast<int>(siguiente() % 12) : -1);
        sqlite3_bind_int(cabecera.get(), 4, mesa ? -1 : 0);
        cabecera.texto(5, mesa ? pedidos::kTelefonoMesa.toLatin1() : telefonos[siguiente() % 6]);
        sqlite3_bind_int(cabecera.get(), 6, mesa ? 2 + static_cast<int>(siguiente() % 6) : 0);
        double total = 0;
        std::vector<std::pair<const Plato*, int>> elegidos;
        for (int l = 0; l < kLineasPorPedido; ++l) {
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
        const sqlite3_int64 id = sqlite3_last_insert_rowid(s.db());
        for (const auto& [p, cantidad] : elegidos) {
            sqlite3_bind_int64(linea.get(), 1, id);
            sqlite3_bind_double(linea.get(), 2, p->id);
            linea.texto(3, p->nombre);
            sqlite3_bind_double(linea.get(), 4, cantidad);
            sqlite3_bind_double(linea.get(), 5, p->precio);
            sqlite3_bind_double(linea.get(), 6, p->precio * cantidad);
            linea.ejecutar();
        }
    }
    s.exec("COMMIT");
}

// The database with `pedidos` past orders, built once; a fresh working copy
// of it each run, so the commits measured never pile up in the kept one.
QString baseDeTrabajo(int pedidos) {
    QString carpeta = qEnvironmentVariable("PLATORA_BENCH_DATOS");
    if (carpeta.isEmpty())
        carpeta = QDir::temp().filePath(QStringLiteral("platora-bench"));
    QDir().mkpath(carpeta);
    const QString guardada = carpeta + QStringLiteral("/historia-%1.mdb").arg(pedidos);
    if (!QFile::exists(guardada)) {
        const QString aMedias = guardada + QStringLiteral(".tmp");
        QFile::remove(aMedias);
        esquema::crearBase(aMedias);
        {
            BaseDatos bd(aMedias);
            esquema::llenarDemo(bd);
        }
        for (const char* resto : {"-wal", "-shm"})
            QFile::remove(aMedias + QLatin1String(resto));
        llenarHistoria(aMedias, pedidos);
        QFile::rename(aMedias, guardada);
    }
    const QString trabajo = carpeta + QStringLiteral("/trabajo-%1.mdb").arg(pedidos);
    for (const char* resto : {"", "-wal", "-shm"})
        QFile::remove(trabajo + QLatin1String(resto));
    if (!QFile::copy(guardada, trabajo))
        throw std::runtime_error("no se pudo copiar la base");
    return trabajo;
}

// One database size: the program's connection and grids, and a plain one.
struct Puesto {
    explicit Puesto(const QString& ruta)
        : bd(std::make_unique<BaseDatos>(ruta)), plano(std::make_unique<Sqlite>(ruta)) {
        plano->exec("PRAGMA synchronous=FULL");
        RedefineTablaPedidosCursados(calle);
        RedefineTablaMesas(mesas);
        lineas.agregar(QStringLiteral("12"), QStringLiteral("Lasaña de carne"),
                       QStringLiteral("10.5"), QStringLiteral("1"));
        lineas.agregar(QStringLiteral("3"), QStringLiteral("Calamares a la romana"),
                       QStringLiteral("8.9"), QStringLiteral("2"));
        lineas.agregar(QStringLiteral("20"), QStringLiteral("Pizza margarita"), QStringLiteral("8"),
                       QStringLiteral("1"));
        lineas.agregar(QStringLiteral("62"), QStringLiteral("Cerveza"), QStringLiteral("2.5"),
                       QStringLiteral("4"));
        lineas.agregar(QStringLiteral("0"), QStringLiteral("Plato Libre"), QStringLiteral("3"),
                       QStringLiteral("1.5"));
    }

    // Back to the 20 open orders the lists are measured with.
    void cobrar(qint64 pedido) {
        bd->ejecutar(QStringLiteral("UPDATE Pedidos SET Cobrado = -1 WHERE IDPedido = ?"),
                     {pedido});
    }

    std::unique_ptr<BaseDatos> bd;
    std::unique_ptr<Sqlite> plano;
    Rejilla calle{QStringLiteral("grdPedidosCursados")};
    Rejilla mesas{QStringLiteral("grdPedidosMesas")};
    LineasPedido lineas;
};

void listasPrograma(benchmark::State& estado, Puesto* p) {
    for (auto _ : estado) {
        llenarPedidosEnCurso(p->calle, p->mesas, pedidos::pedidosEnCurso(*p->bd));
        benchmark::DoNotOptimize(p->calle.rowCount());
    }
    estado.counters["filas"] = p->calle.rowCount() + p->mesas.rowCount();
}

void listasConsulta(benchmark::State& estado, Puesto* p) {
    for (auto _ : estado) {
        const auto listas = pedidos::pedidosEnCurso(*p->bd);
        benchmark::DoNotOptimize(listas.calle.data());
    }
}

void listasSqlite(benchmark::State& estado, Puesto* p) {
    const QByteArray sql = pedidos::sqlPedidosEnCurso().toUtf8();
    int filas = 0;
    for (auto _ : estado) {
        Sentencia q(p->plano->db(), sql.constData());
        filas = 0;
        while (sqlite3_step(q.get()) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_int64(q.get(), 0));
            for (int c : {1, 2, 3})
                benchmark::DoNotOptimize(sqlite3_column_text(q.get(), c));
            for (int c : {4, 6, 7})
                benchmark::DoNotOptimize(sqlite3_column_double(q.get(), c));
            for (int c : {5, 8})
                benchmark::DoNotOptimize(sqlite3_column_int(q.get(), c));
            ++filas;
        }
    }
    estado.counters["filas"] = filas;
}

void commitPrograma(benchmark::State& estado, Puesto* p) {
    for (auto _ : estado) {
        qint32 pedido = -1;
        {
            // As IntroducirPedido stores it: its own transaction around the order's.
            BaseDatos::Transaccion t(*p->bd);
            pedido = pedidos::escribirPedidoTelefonico(
                *p->bd, p->lineas, -1, QStringLiteral("915551234"), QDateTime::currentDateTime());
            t.confirmar();
        }
        estado.PauseTiming();
        p->cobrar(pedido);
        estado.ResumeTiming();
    }
}

void commitSqlite(benchmark::State& estado, Puesto* p) {
    Sqlite& s = *p->plano;
    for (auto _ : estado) {
        s.exec("BEGIN IMMEDIATE");
        const QDateTime ahora = QDateTime::currentDateTime();
        Sentencia cabecera(s.db(), "INSERT INTO Pedidos (Fecha, Hora, NumMesa, Mesa, TelefonoCasa, "
                                   "Entregado, Total, Cobrado) VALUES (?, ?, -1, 0, ?, 0, ?, 0)");
        cabecera.texto(1, ahora.date().toString(Qt::ISODate).toLatin1());
        cabecera.texto(2, ahora.time().toString(QStringLiteral("HH:mm:ss")).toLatin1());
        cabecera.texto(3, "915551234");
        sqlite3_bind_double(cabecera.get(), 4, leerNumero(p->lineas.total()));
        cabecera.ejecutar();
        const sqlite3_int64 pedido = sqlite3_last_insert_rowid(s.db());
        Sentencia linea(s.db(), "INSERT INTO PedidosDetalle (IDPedido, IDPlato, Nombre, Cantidad, "
                                "Precio, SubTotal) VALUES (?, ?, ?, ?, ?, ?)");
        for (const LineaPedido& l : p->lineas.lineas()) {
            const double precio = leerNumero(l.precio);
            const double cantidad = leerNumero(l.cantidad);
            sqlite3_bind_int64(linea.get(), 1, pedido);
            sqlite3_bind_double(linea.get(), 2, leerNumero(l.codigo));
            linea.texto(3, l.nombre.toUtf8());
            sqlite3_bind_double(linea.get(), 4, cantidad);
            sqlite3_bind_double(linea.get(), 5, precio);
            sqlite3_bind_double(linea.get(), 6, precio * cantidad);
            linea.ejecutar();
        }
        s.exec("COMMIT");
        estado.PauseTiming();
        p->cobrar(pedido);
        estado.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    QList<int> tamanos{10000, 100000, 1000000};
    if (const QString lista = qEnvironmentVariable("PLATORA_BENCH_TAMANOS"); !lista.isEmpty()) {
        tamanos.clear();
        for (const QString& t : lista.split(u','))
            tamanos << t.toInt();
    }
    std::vector<std::unique_ptr<Puesto>> puestos;
    for (int n : tamanos) {
        puestos.push_back(std::make_unique<Puesto>(baseDeTrabajo(n)));
        Puesto* p = puestos.back().get();
        const std::string sufijo = "/" + std::to_string(n);
        benchmark::RegisterBenchmark(("Listas/programa" + sufijo).c_str(), listasPrograma, p)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("Listas/consulta" + sufijo).c_str(), listasConsulta, p)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("Listas/sqlite" + sufijo).c_str(), listasSqlite, p)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("Commit/programa" + sufijo).c_str(), commitPrograma, p)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("Commit/sqlite" + sufijo).c_str(), commitSqlite, p)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
