// The day close: reading it (the four close queries, the open charges and
// every total) and closing it (one transaction), with 5 000 unclosed orders
// of five lines, on databases of 10 000 and 1 000 000 closed past orders with
// their charges and their days' openings and closes; next to the same
// statements run with plain SQLite.
//
//   platora_bench_cierre [--benchmark_filter=...]
//   PLATORA_BENCH_DATOS   folder where the databases are built once and kept
//                         (default: <temp>/platora-bench)
//   PLATORA_BENCH_TAMANOS past orders to run, e.g. "10000"

#include "comun.h"
#include "nucleo/cash/almacencierre.h"
#include "nucleo/comun/globales.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/esquema.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platora;
using banco::Sentencia;
using banco::Sqlite;

constexpr int kLineasPorPedido = 5;
constexpr int kAbiertos = 5000;
// Divides the past orders into days: 10 000 orders make 100 days, 1 000 000 make 10 000.
constexpr int kPedidosPorDia = 100;

struct Plato {
    int id;
    QByteArray nombre;
    double precio;
};

// Writes the rows with prepared statements of the plain API.
class Escritor {
public:
    // The four inserts are prepared once here and rebound for each row. The dishes are read into
    // memory so that venta can pick from them without a query. The menu must already be in the
    // file: venta takes a remainder by platos_.size(), which must not be zero.
    explicit Escritor(Sqlite& s)
        : s_(s), pedido_(s.db(), "INSERT INTO Pedidos (Fecha, Hora, NumMesa, Mesa, TelefonoCasa, "
                                 "Comensales, Total, Entregado, Cobrado, Cerrada) "
                                 "VALUES (?, '13:30:00', ?, ?, ?, ?, ?, -1, -1, ?)"),
          linea_(s.db(), "INSERT INTO PedidosDetalle (IDPedido, IDPlato, Nombre, Cantidad, "
                         "Precio, SubTotal) VALUES (?, ?, ?, ?, ?, ?)"),
          movimiento_(s.db(), "INSERT INTO ControlCaja (IDPedido, Total, Entregado, Cambio, "
                              "Motivo, IDFormaPago, Cerrada) VALUES (?, ?, ?, 0, ?, ?, ?)"),
          periodo_(s.db(), "INSERT INTO AperturaCierreCaja (Fecha, EnCaja, IDControlCaja, "
                           "Cerrado) VALUES (?, 100, ?, ?)") {
        Sentencia q(s.db(), "SELECT IDPlato, Nombre, Precio FROM Platos ORDER BY IDPlato");
        // The name is copied into a QByteArray because SQLite's text pointer only lasts until the
        // next step.
        while (sqlite3_step(q.get()) == SQLITE_ROW)
            platos_.push_back({sqlite3_column_int(q.get(), 0),
                               reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 1)),
                               sqlite3_column_double(q.get(), 2)});
    }

    // A pedido of -1 marks a movement that belongs to no order, such as an opening or a supplier
    // payment; money leaving the drawer has a negative total. The amount goes into both Total and
    // Entregado, with Cambio fixed at 0. The returned id is what periodo stores as IDControlCaja,
    // so the movement has to be written first.
    sqlite3_int64 movimiento(sqlite3_int64 pedido, double total, const QByteArray& motivo,
                             int forma, bool cerrado) {
        sqlite3_bind_int64(movimiento_.get(), 1, pedido);
        sqlite3_bind_double(movimiento_.get(), 2, total);
        sqlite3_bind_double(movimiento_.get(), 3, total);
        movimiento_.texto(4, motivo);
        sqlite3_bind_int(movimiento_.get(), 5, forma);
        sqlite3_bind_int(movimiento_.get(), 6, cerrado ? -1 : 0);
        movimiento_.ejecutar();
        return sqlite3_last_insert_rowid(s_.db());
    }

    // Adds an opening or closing row that points at its cash movement. Flags are written as -1 for
    // true and 0 for false, as in the other tables.
    sqlite3_int64 periodo(const QByteArray& fecha, sqlite3_int64 movimiento, bool cerrado) {
        periodo_.texto(1, fecha);
        sqlite3_bind_int64(periodo_.get(), 2, movimiento);
        sqlite3_bind_int(periodo_.get(), 3, cerrado ? -1 : 0);
        periodo_.ejecutar();
        return sqlite3_last_insert_rowid(s_.db());
    }

    // One table order of five lines, charged with tax 7% by cash or card.
    sqlite3_int64 venta(const QByteArray& fecha, bool cerrada) {
        const bool mesa = siguiente() % 3 != 0;
        pedido_.texto(1, fecha);
        // Tables run from 1 to 12; an order without a table gets -1 here, 0 in Mesa and 0 diners,
        // while a table order has 2 to 7 diners.
        sqlite3_bind_int(pedido_.get(), 2, mesa ? 1 + static_cast<int>(siguiente() % 12) : -1);
        sqlite3_bind_int(pedido_.get(), 3, mesa ? -1 : 0);
        pedido_.texto(4, mesa ? QByteArrayLiteral("111111111") : QByteArrayLiteral("915551234"));
        sqlite3_bind_int(pedido_.get(), 5, mesa ? 2 + static_cast<int>(siguiente() % 6) : 0);
        // The dishes are chosen before anything is inserted, because the order row needs the total
        // first and the lines need the order's id. The pointers stay valid since platos_ does not
        // change after the constructor.
        std::vector<std::pair<const Plato*, int>> elegidos;
        double total = 0;
        for (int l = 0; l < kLineasPorPedido; ++l) {
            const Plato& p = platos_[siguiente() % platos_.size()];
            const int cantidad = 1 + static_cast<int>(siguiente() % 3);
            elegidos.emplace_back(&p, cantidad);
            total += p.precio * cantidad;
        }
        sqlite3_bind_double(pedido_.get(), 6, total);
        sqlite3_bind_int(pedido_.get(), 7, cerrada ? -1 : 0);
        pedido_.ejecutar();
        // Read straight after the order's insert: the line inserts below would replace this value
        // with their own row id.
        const sqlite3_int64 id = sqlite3_last_insert_rowid(s_.db());
        for (const auto& [p, cantidad] : elegidos) {
            sqlite3_bind_int64(linea_.get(), 1, id);
            sqlite3_bind_double(linea_.get(), 2, p->id);
            linea_.texto(3, p->nombre);
            sqlite3_bind_double(linea_.get(), 4, cantidad);
            sqlite3_bind_double(linea_.get(), 5, p->precio);
            sqlite3_bind_double(linea_.get(), 6, p->precio * cantidad);
            linea_.ejecutar();
        }
        // The order keeps the total without tax, the charge the total with it, rounded to cents:
        // 12.35 * 107 = 1321.45, rounded to 1321, gives 13.21.
        movimiento(id, std::round(total * 107) / 100, "Cobro pedido " + QByteArray::number(id),
                   1 + static_cast<int>(siguiente() % 2), cerrada);
        return id;
    }

private:
    // Linear congruential step; the unsigned product wraps modulo 2^32 by design. With the fixed
    // seed, each build draws the same sequence, so adding or moving a call changes all the data
    // after it.
    quint32 siguiente() { return azar_ = azar_ * 1103515245u + 12345u; }

    Sqlite& s_;
    Sentencia pedido_;
    Sentencia linea_;
    Sentencia movimiento_;
    Sentencia periodo_;
    std::vector<Plato> platos_;
    quint32 azar_ = 12345;
};

// `pasados` closed orders, a hundred a day, each day opened and closed with
// a supplier paid; then today, open: the box opened with 100, 5 000 sales,
// 20 put into the drawer and 30 paid.
void llenar(const QString& ruta, int pasados) {
    Sqlite s(ruta);
    // Trades crash protection for speed: no rollback journal, no waiting for the disk and a 256
    // MiB cache (a negative cache_size counts KiB). An interrupted run can leave a broken file, so
    // this must only be used on a file that can be thrown away.
    s.exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-262144");
    s.exec("BEGIN");
    s.exec("INSERT OR IGNORE INTO FormaPago (IDFormaPago, FormaPago) VALUES (2, 'Tarjeta')");
    Escritor w(s);
    // At least one day, so that 50 past orders, where 50 / 100 is 0, still get a day to be written
    // in.
    const int dias = std::max(1, pasados / kPedidosPorDia);
    const QDate hoy = QDate::currentDate();
    for (int d = 0; d < dias; ++d) {
        // Days count up to yesterday: with 100 days, d = 0 is 100 days ago and d = 99 is one day
        // ago.
        const QByteArray fecha = hoy.addDays(d - dias).toString(Qt::ISODate).toLatin1();
        // The inner call runs first, so the opening movement exists before the period row that
        // refers to it.
        w.periodo(fecha, w.movimiento(-1, 100, "Apertura de Caja", 1, true), true);
        for (int i = d * pasados / dias; i < (d + 1) * pasados / dias; ++i)
            w.venta(fecha, true);
        w.movimiento(-1, -30, "Pago Proveedor 922334455 documento F-1", 1, true);
        w.periodo(fecha, w.movimiento(-1, 100, "Cierre de Caja.", 1, true), true);
    }
    const QByteArray fecha = hoy.toString(Qt::ISODate).toLatin1();
    // Today's opening has to be the last period row and the first open movement: Puesto finds the
    // open day through the highest ids in AperturaCierreCaja.
    w.periodo(fecha, w.movimiento(-1, 100, "Apertura de Caja", 1, false), false);
    for (int i = 0; i < kAbiertos; ++i)
        w.venta(fecha, false);
    w.movimiento(-1, 20, "Cambio para la caja", 1, false);
    w.movimiento(-1, -30, "Pago Proveedor 922334455 documento F-2", 1, false);
    s.exec("COMMIT");
}

// Keeps a finished database per size and returns a fresh working copy of it, because the close
// benchmarks write to the file. A kept database is reused as it is, so after a change to llenar it
// must be deleted by hand to be built again.
QString baseDeTrabajo(int pasados) {
    QString carpeta = qEnvironmentVariable("PLATORA_BENCH_DATOS");
    if (carpeta.isEmpty())
        carpeta = QDir::temp().filePath(QStringLiteral("platora-bench"));
    QDir().mkpath(carpeta);
    const QString guardada = carpeta + QStringLiteral("/cierre-%1.mdb").arg(pasados);
    if (!QFile::exists(guardada)) {
        // Built under a temporary name and renamed at the end, so an interrupted build never
        // passes for a finished one; its remains are removed on the next run.
        const QString aMedias = guardada + QStringLiteral(".tmp");
        QFile::remove(aMedias);
        esquema::crearBase(aMedias);
        {
            // The inner block closes the program's connection before its side files are removed
            // and llenar reopens the database with the journal off.
            BaseDatos bd(aMedias);
            esquema::llenarDemo(bd);
        }
        for (const char* resto : {"-wal", "-shm"})
            QFile::remove(aMedias + QLatin1String(resto));
        llenar(aMedias, pasados);
        QFile::rename(aMedias, guardada);
    }
    const QString trabajo = carpeta + QStringLiteral("/trabajo-cierre-%1.mdb").arg(pasados);
    // The empty suffix is the database itself. QFile::copy does not overwrite an existing file,
    // and a write-ahead log left by an earlier run must not be paired with the new copy.
    for (const char* resto : {"", "-wal", "-shm"})
        QFile::remove(trabajo + QLatin1String(resto));
    if (!QFile::copy(guardada, trabajo))
        throw std::runtime_error("no se pudo copiar la base");
    return trabajo;
}

// Writes the ids as a JSON array for json_each: 3 and 5 give "[3,5]". An empty list gives "[]",
// which yields no rows, so the update that uses it changes nothing.
std::string numeros(const std::vector<qint64>& lista) {
    std::string texto = "[";
    for (size_t i = 0; i < lista.size(); ++i) {
        if (i)
            texto += ',';
        texto += std::to_string(lista[i]);
    }
    return texto + ']';
}

// One database: the program's connection and a plain one on the same file.
struct Puesto {
    // Opens both connections, loads the SQL of the close queries and notes the ids that delimit
    // the open day. It needs a fresh working copy: after a close, these ids would describe another
    // state and reabrir could not restore the day.
    explicit Puesto(const QString& ruta)
        : bd(std::make_unique<BaseDatos>(ruta)), plano(std::make_unique<Sqlite>(ruta)) {
        plano->exec("PRAGMA synchronous=FULL");
        // Made-up charge records held in memory; leerPlano adds their Total to its sum.
        for (int i = 0; i < 255; ++i)
            cobros.push_back(RegistroCobro{1 + i % 12, 4, 30.5, i});
        // The SQL is taken from the database's own Consultas table, so the plain connection runs
        // the stored text. All four names must be there. The text is copied into a std::string
        // because the statement that owns it ends with each turn.
        for (const char* nombre :
             {"CierreDia", "CierreDia_X_FormaPago", "CerrarVentas", "CerrarDetalleCaja"}) {
            Sentencia q(plano->db(), "SELECT SQL FROM Consultas WHERE Nombre = ?");
            sqlite3_bind_text(q.get(), 1, nombre, -1, SQLITE_STATIC);
            sqlite3_step(q.get());
            consultas.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 0)));
        }
        // Past orders were inserted before today's, so the lowest open id separates them: from it
        // on, the orders belong to the open day.
        Sentencia primero(plano->db(), "SELECT min(IDPedido) FROM Pedidos WHERE Cerrada = 0");
        sqlite3_step(primero.get());
        primerPedido = sqlite3_column_int64(primero.get(), 0);
        // The last period row is today's opening, and its movement is the highest one any period
        // refers to.
        Sentencia periodo(plano->db(), "SELECT max(rowid), max(IDControlCaja) FROM "
                                       "AperturaCierreCaja");
        sqlite3_step(periodo.get());
        periodoAbierto = sqlite3_column_int64(periodo.get(), 0);
        movimientoApertura = sqlite3_column_int64(periodo.get(), 1);
        // Taken before any close, so a movement with a higher id was added by a benchmark and can
        // be deleted.
        Sentencia ultimo(plano->db(), "SELECT max(IDControlCaja) FROM ControlCaja");
        sqlite3_step(ultimo.get());
        ultimoMovimiento = sqlite3_column_int64(ultimo.get(), 0);
    }

    // Back to the open day the close is measured on.
    void reabrir() {
        const std::string sql =
            "BEGIN; UPDATE Pedidos SET Cerrada = 0 WHERE IDPedido >= " +
            std::to_string(primerPedido) +
            "; UPDATE ControlCaja SET Cerrada = 0 WHERE IDControlCaja >= " +
            std::to_string(movimientoApertura) +
            " AND IDControlCaja <= " + std::to_string(ultimoMovimiento) +
            "; DELETE FROM ControlCaja WHERE IDControlCaja > " + std::to_string(ultimoMovimiento) +
            "; DELETE FROM AperturaCierreCaja WHERE rowid > " + std::to_string(periodoAbierto) +
            "; UPDATE AperturaCierreCaja SET Cerrado = 0 WHERE rowid = " +
            std::to_string(periodoAbierto) + "; COMMIT";
        plano->exec(sql.c_str());
    }

    std::unique_ptr<BaseDatos> bd;
    std::unique_ptr<Sqlite> plano;
    std::vector<RegistroCobro> cobros;
    std::vector<std::string> consultas; // the four close queries' SQL, in reading order
    // Limits of the open day, set once by the constructor; reabrir depends on them staying
    // unchanged.
    sqlite3_int64 primerPedido = 0;
    sqlite3_int64 periodoAbierto = 0;
    sqlite3_int64 movimientoApertura = 0;
    sqlite3_int64 ultimoMovimiento = 0;
};

void leerPrograma(benchmark::State& estado, Puesto* p) {
    size_t pedidos = 0;
    for (auto _ : estado) {
        const cierre::Cierre c = cierre::leer(*p->bd, banco::politica(7, true));
        pedidos = c.ventas.filas.size();
        benchmark::DoNotOptimize(c.totales.caja);
    }
    estado.counters["pedidos"] = static_cast<double>(pedidos);
}

// The same statements, stepped with the plain API: every row read and the
// amounts summed.
double leerPlano(Puesto* p) {
    Sqlite& s = *p->plano;
    // IMMEDIATE takes the write lock at the start, although the function only reads; the ROLLBACK
    // at the end releases it with nothing to undo.
    s.exec("BEGIN IMMEDIATE");
    double suma = 0;
    for (size_t i = 0; i < p->consultas.size(); ++i) {
        Sentencia q(s.db(), p->consultas[i].c_str());
        // Only some of the queries take a parameter. It is the tax percentage as text, the same 7
        // that the program's side passes to banco::politica.
        if (sqlite3_bind_parameter_count(q.get()) > 0)
            sqlite3_bind_text(q.get(), 1, "7", -1, SQLITE_STATIC);
        while (sqlite3_step(q.get()) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(q.get()); ++c) {
                // Text is fetched but not added; other columns are read as doubles, where a NULL
                // counts as 0. Returning the sum keeps the reads from being optimized away.
                if (sqlite3_column_type(q.get(), c) == SQLITE_TEXT)
                    benchmark::DoNotOptimize(sqlite3_column_text(q.get(), c));
                else
                    suma += sqlite3_column_double(q.get(), c);
            }
        }
    }
    // Open charges that belong to an order; -1 leaves out openings, supplier payments and other
    // loose movements. The LEFT JOIN keeps a charge even if its order is not found.
    Sentencia cobros(s.db(), "SELECT c.IDControlCaja, c.Total, p.Mesa, p.Cerrada FROM ControlCaja "
                             "AS c LEFT JOIN Pedidos AS p ON p.IDPedido = c.IDPedido "
                             "WHERE c.Cerrada = 0 AND c.IDPedido <> -1 ORDER BY c.IDControlCaja");
    while (sqlite3_step(cobros.get()) == SQLITE_ROW)
        suma += sqlite3_column_double(cobros.get(), 1);
    Sentencia periodo(s.db(), "SELECT a.rowid, a.Fecha, a.EnCaja, a.IDControlCaja, a.Cerrado, "
                              "c.Motivo FROM AperturaCierreCaja AS a LEFT JOIN ControlCaja AS c "
                              "ON c.IDControlCaja = a.IDControlCaja ORDER BY a.rowid DESC LIMIT 1");
    sqlite3_step(periodo.get());
    for (const RegistroCobro& r : p->cobros)
        suma += r.Total;
    s.exec("ROLLBACK");
    return suma;
}

void leerSqlite(benchmark::State& estado, Puesto* p) {
    for (auto _ : estado)
        benchmark::DoNotOptimize(leerPlano(p));
}

// Times only cierre::cerrar: reopening the day and reading what is to be closed happen with the
// clock stopped. Each iteration needs its own reopening, since the previous one left the day
// closed. The last reabrir hands the open day on to the next benchmark that shares this Puesto.
void cerrarPrograma(benchmark::State& estado, Puesto* p) {
    for (auto _ : estado) {
        estado.PauseTiming();
        p->reabrir();
        const cierre::Cierre c = cierre::leer(*p->bd, banco::politica(7, true));
        estado.ResumeTiming();
        cierre::cerrar(*p->bd, c, 100, QDate::currentDate());
    }
    p->reabrir();
}

// Does the close by hand on the plain connection. The reading stays outside the clock, as in
// cerrarPrograma, but collecting the ids and writing them as JSON is timed.
void cerrarSqlite(benchmark::State& estado, Puesto* p) {
    Sqlite& s = *p->plano;
    for (auto _ : estado) {
        estado.PauseTiming();
        p->reabrir();
        const cierre::Cierre c = cierre::leer(*p->bd, banco::politica(7, true));
        estado.ResumeTiming();
        std::vector<qint64> pedidos;
        for (qint32 n : c.pedidos())
            pedidos.push_back(n);
        // Movements to close come from three places: the charges, column 1 of the sales rows and
        // column 0 of the cash detail rows. An id that appears twice does no harm inside IN.
        std::vector<qint64> movimientos = c.movimientosCobro;
        for (const QVariantList& f : c.ventas.filas)
            movimientos.push_back(f.value(1).toLongLong());
        for (const QVariantList& f : c.detalleCaja.filas)
            movimientos.push_back(f.value(0).toLongLong());
        const std::string listaPedidos = numeros(pedidos);
        const std::string listaMovimientos = numeros(movimientos);
        s.exec("BEGIN IMMEDIATE");
        {
            Sentencia periodo(s.db(), "SELECT rowid FROM AperturaCierreCaja ORDER BY rowid DESC "
                                      "LIMIT 1");
            sqlite3_step(periodo.get());
            // One bound JSON text carries all the ids, so the statement stays the same for 5 or 5
            // 000 orders. Cerrada = 0 leaves rows that are already closed untouched.
            Sentencia cerrarPedidos(s.db(), "UPDATE Pedidos SET Cerrada = -1 WHERE Cerrada = 0 "
                                            "AND IDPedido IN (SELECT value FROM json_each(?))");
            // SQLITE_STATIC makes SQLite keep the pointer without copying, so both lists are
            // declared outside the block and outlive the statements.
            sqlite3_bind_text(cerrarPedidos.get(), 1, listaPedidos.c_str(), -1, SQLITE_STATIC);
            cerrarPedidos.ejecutar();
            Sentencia cerrarMovimientos(s.db(),
                                        "UPDATE ControlCaja SET Cerrada = -1 WHERE Cerrada = 0 AND "
                                        "IDControlCaja IN (SELECT value FROM json_each(?))");
            sqlite3_bind_text(cerrarMovimientos.get(), 1, listaMovimientos.c_str(), -1,
                              SQLITE_STATIC);
            cerrarMovimientos.ejecutar();
            // Must run before the closing row is inserted below, which would become max(rowid) and
            // be marked in place of today's opening.
            Sentencia terminar(s.db(), "UPDATE AperturaCierreCaja SET Cerrado = -1 WHERE rowid = "
                                       "(SELECT max(rowid) FROM AperturaCierreCaja)");
            terminar.ejecutar();
            Sentencia movimiento(s.db(), "INSERT INTO ControlCaja (IDPedido, Total, Entregado, "
                                         "Cambio, Motivo, IDFormaPago, Cerrada) VALUES "
                                         "(-1, 100, ?, ?, 'Cierre de Caja.', 1, -1)");
            // The drawer's total goes in as Entregado and what is taken out as Cambio, leaving 100
            // (10 000 cents) for the next day: a drawer of 250 gives 250 and 150.
            sqlite3_bind_double(movimiento.get(), 1, c.totales.caja.enDoble());
            sqlite3_bind_double(movimiento.get(), 2,
                                (c.totales.caja - Importe::deCentimos(10000)).enDoble());
            movimiento.ejecutar();
            Sentencia registro(s.db(), "INSERT INTO AperturaCierreCaja (Fecha, EnCaja, "
                                       "IDControlCaja, Cerrado) VALUES (?, 100, ?, -1)");
            const QByteArray hoy = QDate::currentDate().toString(Qt::ISODate).toLatin1();
            registro.texto(1, hoy);
            // Still the id of the closing movement, as no other insert has run on this connection
            // since.
            sqlite3_bind_int64(registro.get(), 2, sqlite3_last_insert_rowid(s.db()));
            registro.ejecutar();
        }
        s.exec("COMMIT");
    }
    p->reabrir();
}

} // namespace

int main(int argc, char** argv) {
    const auto aplicacion = platora::banco::iniciar(argc, argv);
    if (!aplicacion)
        return 1;

    // Owns the databases while the registered benchmarks hold plain pointers to them. The
    // unique_ptr keeps each Puesto at its address when the vector grows, and the vector must
    // outlive RunSpecifiedBenchmarks.
    std::vector<std::unique_ptr<Puesto>> puestos;
    // The databases are built or copied here, before any benchmark runs and whatever the filter
    // selects.
    for (int n : platora::banco::tamanos({10000, 1000000})) {
        puestos.push_back(std::make_unique<Puesto>(baseDeTrabajo(n)));
        Puesto* p = puestos.back().get();
        const std::string sufijo = "/" + std::to_string(n);
        // Real time is measured so that waiting for the disk counts, which processor time would
        // leave out. The four benchmarks of a size share one Puesto, so each must leave the day
        // open.
        benchmark::RegisterBenchmark(("Leer/programa" + sufijo).c_str(), leerPrograma, p)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("Leer/sqlite" + sufijo).c_str(), leerSqlite, p)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("Cerrar/programa" + sufijo).c_str(), cerrarPrograma, p)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("Cerrar/sqlite" + sufijo).c_str(), cerrarSqlite, p)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
