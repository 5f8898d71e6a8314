// Rebuilding the lists of orders in progress and committing a telephone
// order, next to the same rows read and written with plain SQLite statements.

#include "comun.h"

#include "nucleo/comun/textonumero.h"
#include "nucleo/orders/almacenpedidos.h"
#include "nucleo/orders/lineaspedido.h"
#include "nucleo/store/basedatos.h"
#include "ventanas/orders/rejillaspedido.h"
#include "ventanas/ui/rejilla.h"

#include <QDateTime>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace platora::banco {

namespace {

// One database size: the program's connection and grids, and a plain one.
struct Puesto {
    // Opens the program's connection first and then the plain one on the same file, so both read
    // and write the same orders.
    explicit Puesto(const QString& ruta)
        : bd(std::make_unique<BaseDatos>(ruta)), plano(std::make_unique<Sqlite>(ruta)) {
        // Applies to this connection alone. It makes each COMMIT of commitSqlite wait for the
        // disk.
        plano->exec("PRAGMA synchronous=FULL");
        RedefineTablaPedidosCursados(calle);
        RedefineTablaMesas(mesas);
    }

    // Back to the 20 open orders the lists are measured with.
    void cobrar(qint64 pedido) {
        // An order marked -1 is no longer in progress, so it drops out of the lists. Its rows stay
        // in the tables, which therefore grow by one order with each commit measured.
        bd->ejecutar(QStringLiteral("UPDATE Pedidos SET Cobrado = -1 WHERE IDPedido = ?"),
                     {pedido});
    }

    std::unique_ptr<BaseDatos> bd;
    std::unique_ptr<Sqlite> plano;
    Rejilla calle{QStringLiteral("grdPedidosCursados")};
    Rejilla mesas{QStringLiteral("grdPedidosMesas")};
    // Built once and then just read, so both commit benchmarks write the same lines.
    LineasPedido lineas = pedidoDePrueba();
};

void listasPrograma(benchmark::State& estado, Puesto* p) {
    for (auto _ : estado) {
        // Times the query together with the filling of both grids. Taking away the time of
        // listasConsulta leaves roughly the cost of the grids.
        llenarPedidosEnCurso(p->calle, p->mesas, pedidos::pedidosEnCurso(*p->bd));
        benchmark::DoNotOptimize(p->calle.rowCount());
    }
    // Adds up both grids so that the figure can be compared with the one from listasSqlite, which
    // counts telephone and table orders together.
    estado.counters["filas"] = p->calle.rowCount() + p->mesas.rowCount();
}

void listasConsulta(benchmark::State& estado, Puesto* p) {
    for (auto _ : estado) {
        // The query and the building of its result, without touching the grids. The result is
        // destroyed within each pass, so that is timed too.
        const auto listas = pedidos::pedidosEnCurso(*p->bd);
        benchmark::DoNotOptimize(listas.calle.data());
    }
}

void listasSqlite(benchmark::State& estado, Puesto* p) {
    const QByteArray sql = pedidos::sqlPedidosEnCurso().toUtf8();
    int filas = 0;
    for (auto _ : estado) {
        // Prepared anew in each pass, so the time includes compiling the SQL.
        Sentencia q(p->plano->db(), sql.constData());
        // Starts again from zero in each pass; otherwise the counter would show the rows of all
        // passes added up instead of the length of the list.
        filas = 0;
        while (sqlite3_step(q.get()) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_int64(q.get(), 0));
            for (int c : {1, 2, 3})
                benchmark::DoNotOptimize(sqlite3_column_text(q.get(), c));
            benchmark::DoNotOptimize(sqlite3_column_double(q.get(), 4));
            // Diners, table, and the order's state (kind, delivered, charged,
            // closed, to print), as the program reads them.
            for (int c : {5, 6, 7, 8, 9, 10, 11})
                benchmark::DoNotOptimize(sqlite3_column_int(q.get(), c));
            ++filas;
        }
    }
    estado.counters["filas"] = filas;
}

void commitPrograma(benchmark::State& estado, Puesto* p) {
    for (auto _ : estado) {
        // Declared outside the block because the number is still needed after the transaction has
        // ended.
        qint32 pedido = -1;
        {
            // As IntroducirPedido stores it: its own transaction around the order's.
            BaseDatos::Transaccion t(*p->bd);
            pedido = pedidos::escribirPedidoTelefonico(
                *p->bd, p->lineas, -1, QStringLiteral("915551234"), QDateTime::currentDateTime());
            // Confirmed and destroyed inside the block, so the end of the transaction falls within
            // the timed part and cobrar writes outside it.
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
        // Read once, so that date and time belong to the same instant even if midnight passes
        // between the two binds.
        const QDateTime ahora = QDateTime::currentDateTime();
        // A telephone order is stored with NumMesa -1 and Mesa 0. Entregado and Cobrado start at
        // 0, which makes it an order in progress until cobrar marks it.
        Sentencia cabecera(s.db(), "INSERT INTO Pedidos (Fecha, Hora, NumMesa, Mesa, TelefonoCasa, "
                                   "Entregado, Total, Cobrado) VALUES (?, ?, -1, 0, ?, 0, ?, 0)");
        cabecera.texto(1, ahora.date().toString(Qt::ISODate).toLatin1());
        cabecera.texto(2, ahora.time().toString(QStringLiteral("HH:mm:ss")).toLatin1());
        cabecera.texto(3, "915551234");
        sqlite3_bind_double(cabecera.get(), 4, leerNumero(p->lineas.total()));
        cabecera.ejecutar();
        // Must be read before the lines are inserted, since each of those inserts replaces the
        // last rowid of the connection.
        const sqlite3_int64 pedido = sqlite3_last_insert_rowid(s.db());
        // Prepared once per order and bound again for each line. Like cabecera, it is destroyed at
        // the end of the pass, after ResumeTiming, so its release is timed.
        Sentencia linea(s.db(), "INSERT INTO PedidosDetalle (IDPedido, IDPlato, Nombre, Cantidad, "
                                "Precio, SubTotal) VALUES (?, ?, ?, ?, ?, ?)");
        for (const LineaPedido& l : p->lineas.lineas()) {
            // The order keeps its figures as text, so each one is converted before the subtotal is
            // worked out: 8.75 and 2 give 17.5.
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
        // With synchronous=FULL, this is where the pass waits for the disk.
        s.exec("COMMIT");
        estado.PauseTiming();
        // Goes through the program's connection, so it has to come after COMMIT has released the
        // write lock.
        p->cobrar(pedido);
        estado.ResumeTiming();
    }
}

} // namespace

void registrarPedidos(Conservados& puestos) {
    for (int n : tamanos()) {
        auto puesto = std::make_shared<Puesto>(baseDeTrabajo(n));
        // The pointer handed to the benchmarks. They run later, and the shared_ptr stored in
        // puestos is what keeps it valid until then.
        Puesto* p = puesto.get();
        puestos.push_back(std::move(puesto));
        const std::string sufijo = "/" + std::to_string(n);
        // The list benchmarks are registered before the commits, so in the default order they run
        // before the commits of the same size add rows to the tables.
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
}

} // namespace platora::banco
