// Table service: adding a dish with a three-ingredient recipe to a comanda
// (as a new line and merged into its line), and rebuilding both lists of
// orders in progress with 40 open tables, next to the same statements run
// with plain SQLite.

#include "comun.h"

#include "nucleo/orders/almacencomanda.h"
#include "nucleo/orders/almacenpedidos.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/tables/almacenmesas.h"
#include "ventanas/orders/rejillaspedido.h"
#include "ventanas/ui/rejilla.h"

#include <QDateTime>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace platora::banco {

namespace {

constexpr int kMesasAbiertas = 40;
constexpr qint32 kPlato = 11; // Macarrones boloñesa: pasta, minced meat, tomato
constexpr double kPrecio = 8.75;

// Holds two connections to the same file, so both sides work on the same tables. The line
// benchmarks share one comanda, and each leaves it without lines for whichever runs next.
struct PuestoMesas {
    explicit PuestoMesas(const QString& ruta)
        : bd(std::make_unique<BaseDatos>(ruta)), plano(std::make_unique<Sqlite>(ruta)) {
        // This setting belongs to the connection, not to the file, so it has to be given here.
        // With FULL, a COMMIT on this connection waits until the data is synced to disk.
        plano->exec("PRAGMA synchronous=FULL");
        RedefineTablaPedidosCursados(calle);
        RedefineTablaMesas(mesas);
        // The bar (table 0) carries as many comandas as needed.
        for (int i = kAbiertosMesa; i < kMesasAbiertas; ++i)
            mesas::abrirComanda(*bd, 0, 2, QDateTime::currentDateTime());
        // This comanda comes on top of the ones opened by the loop, and it is the one the line
        // benchmarks write to.
        pedido = *mesas::abrirComanda(*bd, 0, 4, QDateTime::currentDateTime());
    }

    // Leaves the comanda without lines again (the stock is not what is measured).
    void vaciar() {
        // Removes just the lines. Total in Pedidos keeps its last value until the next dish is
        // added, when lineaSqlite works it out again from the lines.
        bd->ejecutar(QStringLiteral("DELETE FROM PedidosDetalle WHERE IDPedido = ?"), {pedido});
    }

    std::unique_ptr<BaseDatos> bd;
    std::unique_ptr<Sqlite> plano;
    Rejilla calle{QStringLiteral("grdPedidosCursados")};
    Rejilla mesas{QStringLiteral("grdPedidosMesas")};
    qint32 pedido = -1;
};

// Emptying the comanda after each pass means agregar finds no line for the dish, so a new line is
// what gets timed each time.
void lineaNuevaPrograma(benchmark::State& estado, PuestoMesas* p) {
    for (auto _ : estado) {
        comanda::agregar(*p->bd, p->pedido, kPlato, QStringLiteral("Macarrones boloñesa"), kPrecio,
                         1);
        // The DELETE is a write of its own and would otherwise be added to the time of the insert.
        estado.PauseTiming();
        p->vaciar();
        estado.ResumeTiming();
    }
}

void lineaFusionPrograma(benchmark::State& estado, PuestoMesas* p) {
    // The untimed first call creates the line, so the timed ones find it and merge. The quantity
    // keeps growing: after 100 passes the line stands at 101.
    comanda::agregar(*p->bd, p->pedido, kPlato, QStringLiteral("Macarrones boloñesa"), kPrecio, 1);
    for (auto _ : estado)
        comanda::agregar(*p->bd, p->pedido, kPlato, QStringLiteral("Macarrones boloñesa"), kPrecio,
                         1);
    // The library may call this function several times while it looks for a suitable number of
    // iterations, so the comanda must be handed back empty.
    p->vaciar();
}

// The statements the program runs for one "Añadir", written out by hand.
void lineaSqlite(PuestoMesas* p) {
    Sqlite& s = *p->plano;
    // Takes the write lock before the first read. A plain BEGIN would ask for it at the first
    // write, which can fail if another connection has written since the read.
    s.exec("BEGIN IMMEDIATE");
    {
        // The statements live in this inner block so that they are destroyed before COMMIT;
        // several are stepped once and are still on their row. The value of Cobrado is not used
        // here: the step is there for the cost of the query.
        Sentencia cobrado(s.db(), "SELECT Cobrado FROM Pedidos WHERE IDPedido = ?");
        sqlite3_bind_int(cobrado.get(), 1, p->pedido);
        sqlite3_step(cobrado.get());
        Sentencia existe(s.db(), "SELECT IDDetalle, Cantidad FROM PedidosDetalle "
                                 "WHERE IDPedido = ? AND IDPlato = ? ORDER BY IDDetalle LIMIT 1");
        sqlite3_bind_int(existe.get(), 1, p->pedido);
        sqlite3_bind_int(existe.get(), 2, kPlato);
        // A row means the dish is already in the comanda and its quantity goes up; no row means a
        // new line. If the dish had several lines, the lowest IDDetalle would be the one changed.
        if (sqlite3_step(existe.get()) == SQLITE_ROW) {
            const sqlite3_int64 detalle = sqlite3_column_int64(existe.get(), 0);
            const double cantidad = sqlite3_column_double(existe.get(), 1) + 1;
            Sentencia cambio(s.db(), "UPDATE PedidosDetalle SET Cantidad = ?, SubTotal = ? "
                                     "WHERE IDDetalle = ?");
            sqlite3_bind_double(cambio.get(), 1, cantidad);
            // SubTotal is worked out from the whole new quantity, not added to the old value:
            // going from 2 to 3 stores 26.25.
            sqlite3_bind_double(cambio.get(), 2, cantidad * kPrecio);
            sqlite3_bind_int64(cambio.get(), 3, detalle);
            cambio.ejecutar();
        } else {
            Sentencia nueva(s.db(), "INSERT INTO PedidosDetalle (IDPedido, IDPlato, Nombre, "
                                    "Cantidad, Precio, SubTotal) VALUES (?, ?, ?, 1, ?, ?)");
            sqlite3_bind_int(nueva.get(), 1, p->pedido);
            sqlite3_bind_int(nueva.get(), 2, kPlato);
            nueva.texto(3, QByteArrayLiteral("Macarrones boloñesa"));
            // Quantity is a literal 1 in the SQL, so it takes no parameter, and price and subtotal
            // are the same number.
            sqlite3_bind_double(nueva.get(), 4, kPrecio);
            sqlite3_bind_double(nueva.get(), 5, kPrecio);
            nueva.ejecutar();
        }
        // This query stays open while the loop updates Ingredientes. That does not disturb it,
        // because it reads another table.
        Sentencia receta(s.db(), "SELECT IDIngrediente, Cantidad, RelacionIngrediente, "
                                 "RelacionPlato FROM RelacionPlatosIngredientes "
                                 "WHERE IDPlato = ? ORDER BY rowid");
        sqlite3_bind_int(receta.get(), 1, kPlato);
        Sentencia stock(s.db(), "SELECT StockActual FROM Ingredientes WHERE IDIngrediente = ?");
        Sentencia resta(s.db(), "UPDATE Ingredientes SET StockActual = ? WHERE IDIngrediente = ?");
        while (sqlite3_step(receta.get()) == SQLITE_ROW) {
            const sqlite3_int64 ingrediente = sqlite3_column_int64(receta.get(), 0);
            // Converts the recipe's amount into stock units. With made-up figures, 300 / (1000 *
            // 4) takes 0.075 from the stock. Both relations must be other than zero.
            const double cantidad =
                sqlite3_column_double(receta.get(), 1) /
                (sqlite3_column_double(receta.get(), 2) * sqlite3_column_double(receta.get(), 3));
            sqlite3_bind_int64(stock.get(), 1, ingrediente);
            sqlite3_step(stock.get());
            const double actual = sqlite3_column_double(stock.get(), 0);
            // SQLite refuses to bind a statement that is still on a row, so without this reset the
            // next ingredient could not be bound. The value has to be read before it.
            sqlite3_reset(stock.get());
            // There is no floor at zero: the stock falls a little with each pass and may become
            // negative.
            sqlite3_bind_double(resta.get(), 1, actual - cantidad);
            sqlite3_bind_int64(resta.get(), 2, ingrediente);
            resta.ejecutar();
        }
        // Runs after the line is written, so the sum already includes it; a connection sees its
        // own changes before COMMIT. COALESCE gives 0 instead of NULL for a comanda without lines.
        Sentencia suma(s.db(), "SELECT COALESCE(SUM(SubTotal), 0) FROM PedidosDetalle "
                               "WHERE IDPedido = ?");
        sqlite3_bind_int(suma.get(), 1, p->pedido);
        sqlite3_step(suma.get());
        Sentencia total(s.db(), "UPDATE Pedidos SET Total = ? WHERE IDPedido = ?");
        sqlite3_bind_double(total.get(), 1, sqlite3_column_double(suma.get(), 0));
        sqlite3_bind_int(total.get(), 2, p->pedido);
        total.ejecutar();
    }
    s.exec("COMMIT");
}

void lineaNuevaSqlite(benchmark::State& estado, PuestoMesas* p) {
    for (auto _ : estado) {
        lineaSqlite(p);
        estado.PauseTiming();
        // Deletes through the other connection, which works because lineaSqlite has already
        // committed and released the write lock.
        p->vaciar();
        estado.ResumeTiming();
    }
}

void lineaFusionSqlite(benchmark::State& estado, PuestoMesas* p) {
    // Takes the insert branch once, untimed, so that the timed calls go through the update branch.
    lineaSqlite(p);
    for (auto _ : estado)
        lineaSqlite(p);
    p->vaciar();
}

void listasPrograma(benchmark::State& estado, PuestoMesas* p) {
    for (auto _ : estado) {
        // The time covers both the query and the filling of the two grids, whereas listasSqlite
        // reads the rows and puts them nowhere.
        llenarPedidosEnCurso(p->calle, p->mesas, pedidos::pedidosEnCurso(*p->bd));
        benchmark::DoNotOptimize(p->mesas.rowCount());
    }
    // Rows left in the grid of tables by the last pass, reported beside the time.
    estado.counters["mesas"] = p->mesas.rowCount();
}

void listasSqlite(benchmark::State& estado, PuestoMesas* p) {
    // Converted once outside the loop, and kept in a variable because constData() points into it.
    const QByteArray sql = pedidos::sqlPedidosEnCurso().toUtf8();
    for (auto _ : estado) {
        // Built inside the loop, so each pass also pays for preparing the query.
        Sentencia q(p->plano->db(), sql.constData());
        while (sqlite3_step(q.get()) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_int64(q.get(), 0));
            for (int c : {1, 2, 3})
                benchmark::DoNotOptimize(sqlite3_column_text(q.get(), c));
            benchmark::DoNotOptimize(sqlite3_column_double(q.get(), 4));
            // Diners, table, and the order's state (kind, delivered, charged,
            // closed, to print), as the program reads them.
            for (int c : {5, 6, 7, 8, 9, 10, 11})
                benchmark::DoNotOptimize(sqlite3_column_int(q.get(), c));
        }
    }
}

} // namespace

void registrarMesas(Conservados& puestos) {
    for (int n : tamanos()) {
        auto puesto = std::make_shared<PuestoMesas>(baseDeTrabajo(n, QStringLiteral("mesas")));
        // The benchmarks run after this function has returned, so they get a plain pointer while
        // puestos keeps the object alive. Moving the shared_ptr does not move the object, so p
        // stays valid.
        PuestoMesas* p = puesto.get();
        puestos.push_back(std::move(puesto));
        const std::string sufijo = "/" + std::to_string(n);
        // Real time is used because a commit spends much of its time waiting for the disk, which
        // CPU time would not show.
        const auto registrar = [&](const char* nombre, auto funcion) {
            benchmark::RegisterBenchmark((nombre + sufijo).c_str(), funcion, p)
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime();
        };
        registrar("Comanda/nueva/programa", lineaNuevaPrograma);
        registrar("Comanda/nueva/sqlite", lineaNuevaSqlite);
        registrar("Comanda/fusion/programa", lineaFusionPrograma);
        registrar("Comanda/fusion/sqlite", lineaFusionSqlite);
        registrar("ListasMesas/programa", listasPrograma);
        registrar("ListasMesas/sqlite", listasSqlite);
    }
}

} // namespace platora::banco
