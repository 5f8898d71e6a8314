// The till on a PostgreSQL server: committing a telephone order and rebuilding
// the order lists, next to the same statements sent with libpq directly. The
// commit rows count the statements each sends ("sentencias").
//
//   PLATORA_BENCH_PG=postgresql://user@host:port/db platora_bench_pg
//
// The URL's role must be able to create databases: one per size is made
// (platora_bench_<size>) and filled with the same history as the SQLite
// benchmarks, then dropped at the end.

#include "comun.h"
#include "libpq.h"

#include "nucleo/comun/textonumero.h"
#include "nucleo/orders/almacenpedidos.h"
#include "nucleo/orders/lineaspedido.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/esquema.h"
#include "ventanas/orders/rejillaspedido.h"
#include "ventanas/ui/rejilla.h"

#include <QApplication>
#include <QDateTime>
#include <QUrl>
#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace platora::banco {

namespace {

// The demo restaurant with `pedidos` charged past orders of five lines and
// 20 open ones, 12 by telephone and 8 at tables, as on SQLite.
QString baseConHistoria(const QString& servidor, int pedidos) {
    // main builds this same name again to drop the database, so the two must change together.
    const QString nombre = QStringLiteral("platora_bench_%1").arg(pedidos);
    const QString url = baseDemo(servidor, nombre);
    // A connection for loading the data, local to this function; Puesto opens its own afterwards.
    Libpq c(url);
    c.exec("BEGIN");
    // Spreads the orders over 7300 days from 2006-01-01. With 1000 orders, the first falls 7 days
    // in, on 2006-01-08, and the last 7300 days in. The cast to bigint is needed because i * 7300
    // overflows a 32-bit integer once i passes 294175. Even numbers become telephone orders; odd
    // ones get a table, for example table 2 for i = 1 and table 12 for i = 11.
    c.exec(
        QStringLiteral("INSERT INTO \"Pedidos\" (\"Fecha\", \"Hora\", \"NumMesa\", \"Mesa\", "
                       "\"TelefonoCasa\", \"Comensales\", \"Total\", \"Entregado\", \"Cobrado\", "
                       "\"Cerrada\") SELECT to_char(DATE '2006-01-01' + CAST(CAST(i AS bigint) * "
                       "7300 / %1 AS integer), 'YYYY-MM-DD'), "
                       "'21:05:33', CASE WHEN i % 2 = 0 THEN -1 ELSE i % 12 + 1 END, "
                       "CASE WHEN i % 2 = 0 THEN 0 ELSE -1 END, '915551234', 2, 25, -1, -1, -1 "
                       "FROM generate_series(1, %1) AS i")
            .arg(pedidos)
            .toUtf8());
    // Pairs each order number with each line number. It counts on the orders just inserted being
    // numbered from 1 to pedidos, so the table must start out empty. Five lines at 5 match the
    // Total of 25 given above.
    c.exec(QStringLiteral("INSERT INTO \"PedidosDetalle\" (\"IDPedido\", \"IDPlato\", \"Nombre\", "
                          "\"Cantidad\", \"Precio\", \"SubTotal\") SELECT p, l, 'Plato', 1, 5, 5 "
                          "FROM generate_series(1, %1) AS p, generate_series(1, %2) AS l")
               .arg(pedidos)
               .arg(kLineasPorPedido)
               .toUtf8());
    // The first 12 are telephone orders and the rest go to tables 1 to 8: i = 12 gives table 1 and
    // i = 19 gives table 8. Cobrado is not named in the insert, so the column default decides it;
    // the list queries look for 0.
    for (int i = 0; i < kAbiertosCalle + kAbiertosMesa; ++i) {
        const bool mesa = i >= kAbiertosCalle;
        c.exec(QStringLiteral("INSERT INTO \"Pedidos\" (\"Fecha\", \"Hora\", \"NumMesa\", "
                              "\"Mesa\", \"TelefonoCasa\", \"Comensales\", \"Total\") VALUES "
                              "('2026-12-15', '21:05:33', %1, %2, '915551234', 2, 18.5)")
                   .arg(mesa ? i - kAbiertosCalle + 1 : -1)
                   .arg(mesa ? -1 : 0)
                   .toUtf8());
    }
    c.exec("COMMIT");
    // Gives the planner statistics for the rows just loaded, so its plans do not depend on when
    // the server gets round to collecting them by itself.
    c.exec("ANALYZE");
    return url;
}

// One database with two connections: bd for the program's code and plano for the direct
// statements. The grids and the order's lines are prepared once, outside the timed loops.
struct Puesto {
    explicit Puesto(const QString& url)
        : bd(std::make_unique<BaseDatos>(url)), plano(std::make_unique<Libpq>(url)) {
        RedefineTablaPedidosCursados(calle);
        RedefineTablaMesas(mesas);
    }
    // Takes the number as text, the form in which the parameters are sent. It always goes through
    // plano, so it never adds to the statements counted on bd.
    void cobrar(const std::string& pedido) {
        plano->exec("UPDATE \"Pedidos\" SET \"Cobrado\" = -1 WHERE \"IDPedido\" = $1", {pedido});
    }

    std::unique_ptr<BaseDatos> bd;
    std::unique_ptr<Libpq> plano;
    Rejilla calle{QStringLiteral("grdPedidosCursados")};
    Rejilla mesas{QStringLiteral("grdPedidosMesas")};
    LineasPedido lineas = pedidoDePrueba();
};

// The statements one commit sends, averaged over the iterations, beside
// each engine's time.
void contarSentencias(benchmark::State& estado, qint64 enviadas) {
    // kAvgIterations divides the total by the number of iterations: 72 statements over 8 passes
    // are shown as 9.
    estado.counters["sentencias"] =
        benchmark::Counter(double(enviadas), benchmark::Counter::kAvgIterations);
}

void commitPrograma(benchmark::State& estado, Puesto* p) {
    qint64 enviadas = 0;
    for (auto _ : estado) {
        qint32 pedido = -1;
        // Read before the transaction is opened, so that whatever it sends to begin and to confirm
        // is counted as well.
        const qint64 antes = p->bd->sentenciasEnviadas();
        {
            BaseDatos::Transaccion t(*p->bd);
            pedido = pedidos::escribirPedidoTelefonico(
                *p->bd, p->lineas, -1, QStringLiteral("915551234"), QDateTime::currentDateTime());
            t.confirmar();
        }
        // Added up after the transaction has been destroyed and before the order is marked as
        // charged.
        enviadas += p->bd->sentenciasEnviadas() - antes;
        estado.PauseTiming();
        p->cobrar(std::to_string(pedido));
        estado.ResumeTiming();
    }
    contarSentencias(estado, enviadas);
}

// The same rows with libpq: the same lock, one statement per row.
void commitLibpq(benchmark::State& estado, Puesto* p) {
    Libpq& c = *p->plano;
    qint64 enviadas = 0;
    for (auto _ : estado) {
        const qint64 antes = c.enviadas();
        c.exec("BEGIN");
        // The lock belongs to the transaction and COMMIT releases it. Other transactions asking
        // for the same key wait until then.
        c.exec("SELECT pg_advisory_xact_lock(22637163957940833)");
        const QDateTime ahora = QDateTime::currentDateTime();
        // RETURNING brings the new number back with the insert itself, so no second query is
        // needed to learn it before writing the lines.
        const std::string pedido =
            c.exec("INSERT INTO \"Pedidos\" (\"Fecha\", \"Hora\", \"NumMesa\", \"Mesa\", "
                   "\"TelefonoCasa\", \"Entregado\", \"Total\", \"Cobrado\") "
                   "VALUES ($1, $2, -1, 0, $3, 0, $4, 0) RETURNING \"IDPedido\"",
                   {ahora.date().toString(Qt::ISODate).toStdString(),
                    ahora.time().toString(QStringLiteral("HH:mm:ss")).toStdString(), "915551234",
                    p->lineas.total().toStdString()});
        for (const LineaPedido& l : p->lineas.lineas()) {
            const double precio = leerNumero(l.precio);
            const double cantidad = leerNumero(l.cantidad);
            // One round trip per line. Together with BEGIN, the lock, the header and COMMIT, an
            // order of five lines sends 9 statements.
            c.exec("INSERT INTO \"PedidosDetalle\" (\"IDPedido\", \"IDPlato\", \"Nombre\", "
                   "\"Cantidad\", \"Precio\", \"SubTotal\") VALUES ($1, $2, $3, $4, $5, $6)",
                   {pedido, l.codigo.toStdString(), l.nombre.toStdString(),
                    std::to_string(cantidad), std::to_string(precio),
                    std::to_string(precio * cantidad)});
        }
        c.exec("COMMIT");
        // Has to come before cobrar, which uses this same connection and would add one more
        // statement to each pass.
        enviadas += c.enviadas() - antes;
        estado.PauseTiming();
        p->cobrar(pedido);
        estado.ResumeTiming();
    }
    contarSentencias(estado, enviadas);
}

void listasPrograma(benchmark::State& estado, Puesto* p) {
    for (auto _ : estado) {
        // Times the query and the filling of both grids; listasLibpq stops at reading the values.
        llenarPedidosEnCurso(p->calle, p->mesas, pedidos::pedidosEnCurso(*p->bd));
        benchmark::DoNotOptimize(p->calle.rowCount());
    }
    estado.counters["filas"] = p->calle.rowCount() + p->mesas.rowCount();
}

// The program's query as the server reads it, prepared once as the program does.
void listasLibpq(benchmark::State& estado, Puesto* p) {
    // The bare connection, so that the loop calls libpq without the wrapper in between.
    PGconn* c = p->plano->get();
    // The names are quoted because PostgreSQL folds unquoted ones to lower case. The test on Mesa
    // belongs in the join condition: a table order then keeps its row with a NULL address, whereas
    // in the WHERE it would vanish from the list.
    const QByteArray sql =
        QStringLiteral("SELECT p.\"IDPedido\", p.\"Hora\", p.\"TelefonoCasa\", c.\"Direccion\", "
                       "p.\"Total\", p.\"Comensales\", p.\"NumMesa\", p.\"Mesa\", p.\"Entregado\", "
                       "p.\"Cobrado\", p.\"Cerrada\", p.\"SinImprimir\" "
                       "FROM \"Pedidos\" AS p LEFT JOIN \"Clientes\" AS c ON p.\"Mesa\" = 0 AND "
                       "c.\"TelefonoCasa\" = p.\"TelefonoCasa\" WHERE p.\"Cobrado\" = 0 "
                       "ORDER BY p.\"IDPedido\"")
            .toUtf8();
    // Done outside the loop, so parsing is not timed. The result is released at once, since libpq
    // leaves that to the caller.
    PQclear(PQprepare(c, "listas", sql.constData(), 0, nullptr));
    for (auto _ : estado) {
        // The last argument, 0, asks for the values as text; PQgetvalue then returns pointers into
        // r, valid until PQclear.
        PGresult* r = PQexecPrepared(c, "listas", 0, nullptr, nullptr, nullptr, 0);
        for (int f = 0; f < PQntuples(r); ++f) {
            // The 12 columns of the SELECT above; the two must change together.
            for (int col = 0; col < 12; ++col)
                benchmark::DoNotOptimize(PQgetvalue(r, f, col));
        }
        PQclear(r);
    }
    // The library may call this function more than once on the same connection, and preparing a
    // name already in use is an error.
    PQclear(PQexec(c, "DEALLOCATE listas"));
}

// Owns the objects whose plain pointers the benchmarks hold. main empties it by hand, because at
// file scope it would otherwise outlive the application object.
std::vector<std::unique_ptr<Puesto>> puestos;

} // namespace

} // namespace platora::banco

int main(int argc, char** argv) {
    using namespace platora::banco;
    // Kept in a variable until main ends, since the grids are created and destroyed while it
    // exists.
    const auto aplicacion = platora::banco::iniciar(argc, argv);
    if (!aplicacion)
        return 1;
    const QString servidor = qEnvironmentVariable("PLATORA_BENCH_PG");
    // Checked before any database is created. Its exit code, 2, differs from the 1 returned when
    // the start-up fails.
    if (servidor.isEmpty()) {
        fprintf(stderr, "PLATORA_BENCH_PG no está definida (postgresql://usuario@servidor/base)\n");
        return 2;
    }
    for (int n : tamanos()) {
        // The database is created and filled here, before any measuring starts, so a large size
        // shows up as a slow start and not in the results.
        puestos.push_back(std::make_unique<Puesto>(baseConHistoria(servidor, n)));
        Puesto* p = puestos.back().get();
        const std::string sufijo = "/" + std::to_string(n);
        // Captures by reference, which is fine because it is used within this turn of the loop;
        // the benchmark itself receives a copy of p.
        const auto registrar = [&](const char* nombre, auto funcion) {
            benchmark::RegisterBenchmark((nombre + sufijo).c_str(), funcion, p)
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime();
        };
        // The commits are registered before the lists, so they run first by default. cobrar takes
        // their orders out of the lists, which keep the open orders they started with.
        registrar("PG/Commit/programa", commitPrograma);
        registrar("PG/Commit/libpq", commitLibpq);
        registrar("PG/Listas/programa", listasPrograma);
        registrar("PG/Listas/libpq", listasLibpq);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Closes the connections to the databases about to be dropped and destroys the grids while the
    // application object still exists.
    puestos.clear();
    // Connects to the database named in the URL, because PostgreSQL does not let a connection drop
    // the database it is using.
    Libpq admin(servidor);
    // Goes through the same sizes as the loop that created them. IF EXISTS accepts a database that
    // is already gone, and FORCE ends sessions still connected to it.
    for (int n : tamanos())
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS platora_bench_%1 WITH (FORCE)")
                       .arg(n)
                       .toUtf8());
    return 0;
}
