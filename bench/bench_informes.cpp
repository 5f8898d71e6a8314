// The sales reports: a day's report and a year's (every tab), as the window
// computes them (its reading threads, their connections opened each time,
// the tabs built), on histories of 10 000 to 1 000 000 charged past orders,
// three hundred a day up to yesterday; next to the same statements stepped
// on one plain connection with the sqlite3 API and, when PLATORA_BENCH_PG
// names a server, with libpq.
//
//   platora_bench_informes [--benchmark_filter=...]
//   PLATORA_BENCH_DATOS   folder where the histories are built once and kept
//                         (default: <temp>/platora-bench)
//   PLATORA_BENCH_TAMANOS past orders to run, e.g. "10000"
//   PLATORA_BENCH_PG      postgresql://user@host:port/db, a role that may
//                         create databases (one per size, dropped at the end)

#include "comun.h"
#include "libpq.h"

#include "nucleo/queries/almaceninformes.h"
#include "nucleo/queries/calculoventas.h"
#include "nucleo/queries/informeventas.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/esquema.h"
#include "nucleo/store/sqlpostgres.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QUrl>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace platora::banco {

namespace {

constexpr int kPedidosPorDia = 300;
constexpr int kLineas = 5;

QDate ayer() {
    return QDate::currentDate().addDays(-1);
}

// An hour of a restaurant's day: lunch from 12 to 16, dinner from 19 to 23,
// a few orders in between.
int horaDelDia(quint32 azar) {
    static const int horas[] = {12, 13, 13, 13, 14, 14, 14, 15, 16, 17,
                                18, 19, 20, 20, 21, 21, 21, 22, 22, 23};
    return horas[azar % (sizeof horas / sizeof horas[0])];
}

// `pedidos` charged and closed orders of five lines, 300 a day up to
// yesterday: two in three at a table (2 to 6 diners), one in twenty with 10 %
// off, by cash or card; each day opened and closed. Prices include the tax.
void llenar(const QString& ruta, int pedidos) {
    Sqlite s(ruta);
    s.exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-262144");
    const std::vector<Plato> platos = platosDe(s);
    s.exec("BEGIN");
    Sentencia pedido(s.db(), "INSERT INTO Pedidos (Fecha, Hora, NumMesa, Mesa, TelefonoCasa, "
                             "Comensales, Total, Entregado, Cobrado, Cerrada) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, -1, -1, -1)");
    Sentencia linea(s.db(), kInsertarLinea);
    Sentencia movimiento(s.db(), "INSERT INTO ControlCaja (IDPedido, Total, Entregado, Cambio, "
                                 "Motivo, IDFormaPago, Cerrada, Descuento) "
                                 "VALUES (?, ?, ?, 0, ?, ?, -1, ?)");
    Sentencia periodo(s.db(), "INSERT INTO AperturaCierreCaja (Fecha, EnCaja, IDControlCaja, "
                              "Cerrado) VALUES (?, 100, ?, -1)");
    quint32 azar = 12345;
    const auto siguiente = [&azar] { return azar = azar * 1103515245u + 12345u; };
    const auto apunte = [&](sqlite3_int64 id, double total, const QByteArray& motivo, int forma,
                            int descuento) {
        sqlite3_bind_int64(movimiento.get(), 1, id);
        sqlite3_bind_double(movimiento.get(), 2, total);
        sqlite3_bind_double(movimiento.get(), 3, total);
        movimiento.texto(4, motivo);
        sqlite3_bind_int(movimiento.get(), 5, forma);
        sqlite3_bind_int(movimiento.get(), 6, descuento);
        movimiento.ejecutar();
        return sqlite3_last_insert_rowid(s.db());
    };
    const int dias = (pedidos + kPedidosPorDia - 1) / kPedidosPorDia;
    // The first day takes what is left over, so every recent day is full.
    const int sobran = dias * kPedidosPorDia - pedidos;
    for (int d = 0; d < dias; ++d) {
        const QByteArray fecha = ayer().addDays(d - dias + 1).toString(Qt::ISODate).toLatin1();
        periodo.texto(1, fecha);
        sqlite3_bind_int64(periodo.get(), 2, apunte(-1, 100, "Apertura de Caja", 1, 0));
        periodo.ejecutar();
        for (int i = d == 0 ? sobran : 0; i < kPedidosPorDia; ++i) {
            const bool mesa = siguiente() % 3 != 0;
            pedido.texto(1, fecha);
            pedido.texto(2, QStringLiteral("%1:%2:00")
                                .arg(horaDelDia(siguiente() >> 8), 2, 10, QLatin1Char('0'))
                                .arg(siguiente() % 60, 2, 10, QLatin1Char('0'))
                                .toLatin1());
            sqlite3_bind_int(pedido.get(), 3, mesa ? 1 + static_cast<int>(siguiente() % 12) : -1);
            sqlite3_bind_int(pedido.get(), 4, mesa ? -1 : 0);
            pedido.texto(5, mesa ? QByteArrayLiteral("111111111") : QByteArrayLiteral("915551234"));
            sqlite3_bind_int(pedido.get(), 6, mesa ? 2 + static_cast<int>(siguiente() % 5) : 0);
            std::vector<std::pair<const Plato*, int>> elegidos;
            double total = 0;
            for (int l = 0; l < kLineas; ++l) {
                const Plato& p = platos[(siguiente() >> 8) % platos.size()];
                const int cantidad = 1 + static_cast<int>(siguiente() % 3);
                elegidos.emplace_back(&p, cantidad);
                total += p.precio * cantidad;
            }
            sqlite3_bind_double(pedido.get(), 7, total);
            pedido.ejecutar();
            const sqlite3_int64 id = sqlite3_last_insert_rowid(s.db());
            escribirLineas(linea, id, elegidos);
            const int descuento = siguiente() % 20 == 0 ? 10 : 0;
            apunte(id, std::round(total * (100 - descuento)) / 100,
                   "Cobro pedido " + QByteArray::number(id), 1 + static_cast<int>(siguiente() % 2),
                   descuento);
        }
        periodo.texto(1, fecha);
        sqlite3_bind_int64(periodo.get(), 2, apunte(-1, 100, "Cierre de Caja.", 1, 0));
        periodo.ejecutar();
    }
    s.exec("COMMIT");
}

// The history of `pedidos` orders, built once and kept. Only read here,
// so it is used as it is.
QString historia(int pedidos) {
    return historiaGuardada(QStringLiteral("informes-%1.mdb").arg(pedidos),
                            [pedidos](const QString& ruta) { llenar(ruta, pedidos); });
}

informes::Peticion peticion(int dias) {
    informes::Peticion p;
    p.periodos =
        informes::periodos(informes::Rango::Fechas, ayer(), {ayer().addDays(1 - dias), ayer()});
    p.criterio.impuesto = banco::politica(10, false);
    return p;
}

// What the window does: the computation on its threads, waited for, then
// the tabs built.
void programa(benchmark::State& estado, const QString* ruta, int dias, int hilos) {
    const informes::Peticion p = peticion(dias);
    informes::CalculoVentas calculo;
    qint64 pedidos = 0;
    for (auto _ : estado) {
        QEventLoop bucle;
        std::optional<informes::Resultado> resultado;
        QObject::connect(&calculo, &informes::CalculoVentas::terminado, &bucle,
                         [&](const informes::Resultado& r) {
                             resultado = r;
                             bucle.quit();
                         });
        QObject::connect(&calculo, &informes::CalculoVentas::fallido, &bucle,
                         [&](const QString& e) {
                             estado.SkipWithError(e.toStdString().c_str());
                             bucle.quit();
                         });
        calculo.empezar(*ruta, p, hilos);
        bucle.exec();
        if (!resultado)
            break;
        const informes::Informe informe = informes::construir(*resultado, p.criterio, {});
        pedidos = informe.resumen.pedidos;
        benchmark::DoNotOptimize(informe.apartados.size());
    }
    estado.counters["pedidos"] = static_cast<double>(pedidos);
}

// Each piece's statements (as `traducir` gives them) and its two values.
struct Pieza {
    std::vector<QByteArray> sql;
    QByteArray desde;
    QByteArray hasta;
};
std::vector<Pieza> piezas(const informes::Peticion& p,
                          const std::function<QByteArray(const QString&)>& traducir) {
    std::vector<Pieza> lista;
    for (const informes::Tramo& t : informes::tramos(p)) {
        Pieza pieza;
        for (const QString& q : informes::sentencias(t, p.criterio))
            pieza.sql.push_back(traducir(q));
        const QVariantList valores = informes::limites(t.dias);
        pieza.desde = valores[0].toString().toLatin1();
        pieza.hasta = valores[1].toString().toLatin1();
        lista.push_back(std::move(pieza));
    }
    return lista;
}

// The same statements on one plain connection, every row stepped.
void plano(benchmark::State& estado, const QString* ruta, int dias) {
    const informes::Peticion p = peticion(dias);
    Sqlite s(*ruta);
    const std::vector<Pieza> lista = piezas(p, [](const QString& q) { return q.toUtf8(); });
    std::map<QByteArray, std::unique_ptr<Sentencia>> cache;
    double suma = 0;
    for (auto _ : estado) {
        for (const Pieza& pieza : lista) {
            s.exec("BEGIN");
            for (const QByteArray& texto : pieza.sql) {
                auto& st = cache[texto];
                if (!st)
                    st = std::make_unique<Sentencia>(s.db(), texto.constData());
                st->texto(1, pieza.desde);
                st->texto(2, pieza.hasta);
                while (sqlite3_step(st->get()) == SQLITE_ROW)
                    suma += sqlite3_column_double(st->get(), sqlite3_column_count(st->get()) - 1);
                sqlite3_reset(st->get());
            }
            s.exec("ROLLBACK");
        }
    }
    benchmark::DoNotOptimize(suma);
}

// ---- PostgreSQL ----------------------------------------------------------

QString nombreBasePg(int pedidos) {
    return QStringLiteral("platora_bench_informes_%1").arg(pedidos);
}

// The same history on the server, written by the server itself: the same
// days and shape (two orders in three at a table, cash or card), simpler
// hours and dishes.
QString historiaPg(const QString& servidor, int pedidos) {
    const QString nombre = nombreBasePg(pedidos);
    const QString url = baseDemo(servidor, nombre);
    const int dias = (pedidos + kPedidosPorDia - 1) / kPedidosPorDia;
    const int sobran = dias * kPedidosPorDia - pedidos;
    const QString primero = ayer().addDays(1 - dias).toString(Qt::ISODate);
    Libpq c(url);
    c.exec("BEGIN");
    c.exec(
        QStringLiteral("INSERT INTO \"Pedidos\" (\"Fecha\", \"Hora\", \"NumMesa\", \"Mesa\", "
                       "\"TelefonoCasa\", \"Comensales\", \"Total\", \"Entregado\", \"Cobrado\", "
                       "\"Cerrada\") SELECT to_char(DATE '%2' + (i - 1 + %4) / %3, 'YYYY-MM-DD'), "
                       "to_char(TIME '12:00' + (i * 7 % 660) * INTERVAL '1 minute', 'HH24:MI:SS'), "
                       "CASE WHEN i % 3 <> 0 THEN i % 12 + 1 ELSE -1 END, "
                       "CASE WHEN i % 3 <> 0 THEN -1 ELSE 0 END, '915551234', "
                       "CASE WHEN i % 3 <> 0 THEN 2 + i % 5 ELSE 0 END, 0, -1, -1, -1 "
                       "FROM generate_series(1, %1) AS i")
            .arg(pedidos)
            .arg(primero)
            .arg(kPedidosPorDia)
            .arg(sobran)
            .toUtf8());
    c.exec(QStringLiteral(
               "INSERT INTO \"PedidosDetalle\" (\"IDPedido\", \"IDPlato\", \"Nombre\", "
               "\"Cantidad\", \"Precio\", \"SubTotal\") SELECT p.\"IDPedido\", pl.\"IDPlato\", "
               "pl.\"Nombre\", 1 + (p.\"IDPedido\" + l) % 3, pl.\"Precio\", "
               "pl.\"Precio\" * (1 + (p.\"IDPedido\" + l) % 3) FROM \"Pedidos\" AS p "
               "CROSS JOIN generate_series(0, %1) AS l JOIN (SELECT \"IDPlato\", \"Nombre\", "
               "\"Precio\", row_number() OVER (ORDER BY \"IDPlato\") - 1 AS n FROM \"Platos\") "
               "AS pl ON pl.n = (p.\"IDPedido\" * 7 + l * 13) % 34")
               .arg(kLineas - 1)
               .toUtf8());
    c.exec("UPDATE \"Pedidos\" SET \"Total\" = t.s FROM (SELECT \"IDPedido\", SUM(\"SubTotal\") "
           "AS s FROM \"PedidosDetalle\" GROUP BY \"IDPedido\") AS t "
           "WHERE t.\"IDPedido\" = \"Pedidos\".\"IDPedido\"");
    c.exec("INSERT INTO \"ControlCaja\" (\"IDPedido\", \"Total\", \"Entregado\", \"Cambio\", "
           "\"Motivo\", \"IDFormaPago\", \"Cerrada\") SELECT \"IDPedido\", \"Total\", \"Total\", "
           "0, 'Cobro pedido ' || \"IDPedido\", 1 + \"IDPedido\" % 2, -1 FROM \"Pedidos\" "
           "ORDER BY \"IDPedido\"");
    c.exec("COMMIT");
    c.exec("VACUUM ANALYZE");
    return url;
}

// The statements as the program sends them to this database, names spelt
// as its catalogue spells them.
// The names as this database's catalogue spells them, as the program reads them.
postgres::Nombres nombresDe(Libpq& c) {
    postgres::Nombres nombres;
    PGresult* r = PQexec(c.get(), "SELECT table_name, column_name FROM information_schema.columns "
                                  "WHERE table_schema = current_schema() "
                                  "ORDER BY table_name, ordinal_position");
    QString tabla;
    QStringList columnas;
    for (int f = 0; f < PQntuples(r); ++f) {
        const QString t = QString::fromUtf8(PQgetvalue(r, f, 0));
        if (t != tabla && !tabla.isEmpty()) {
            nombres.agregar(tabla, columnas);
            columnas.clear();
        }
        tabla = t;
        columnas << QString::fromUtf8(PQgetvalue(r, f, 1));
    }
    if (!tabla.isEmpty())
        nombres.agregar(tabla, columnas);
    PQclear(r);
    return nombres;
}

void conLibpq(benchmark::State& estado, const QString* url, int dias) {
    const informes::Peticion p = peticion(dias);
    Libpq c(*url);
    postgres::Nombres nombres = nombresDe(c);
    // The statements as the program sends them; libpq numbers its parameters.
    const std::vector<Pieza> lista = piezas(p, [&nombres](const QString& q) {
        QString t = nombres.traducir(q);
        t.replace(t.indexOf(u'?'), 1, QStringLiteral("$1"));
        t.replace(t.indexOf(u'?'), 1, QStringLiteral("$2"));
        return t.toUtf8();
    });
    double suma = 0;
    for (auto _ : estado) {
        for (const Pieza& pieza : lista) {
            const char* valores[] = {pieza.desde.constData(), pieza.hasta.constData()};
            c.exec("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
            for (const QByteArray& texto : pieza.sql) {
                PGresult* r = PQexecParams(c.get(), texto.constData(), 2, nullptr, valores, nullptr,
                                           nullptr, 0);
                if (PQresultStatus(r) != PGRES_TUPLES_OK) {
                    estado.SkipWithError(PQerrorMessage(c.get()));
                    PQclear(r);
                    return;
                }
                const int columnas = PQnfields(r);
                for (int f = 0; f < PQntuples(r); ++f)
                    suma += std::atof(PQgetvalue(r, f, columnas - 1));
                PQclear(r);
            }
            c.exec("ROLLBACK");
        }
    }
    benchmark::DoNotOptimize(suma);
}

// What the registered benchmarks read; alive until the benchmarks end.
std::vector<std::unique_ptr<QString>> rutas;
std::vector<std::unique_ptr<BaseDatos>> abiertas;

void registrar(const char* nombre, const QString* ruta, int dias,
               void (*funcion)(benchmark::State&, const QString*, int)) {
    benchmark::RegisterBenchmark(nombre, funcion, ruta, dias)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

} // namespace

} // namespace platora::banco

int main(int argc, char** argv) {
    using namespace platora;
    using namespace platora::banco;
    const auto aplicacion = iniciar(argc, argv);
    if (!aplicacion)
        return 1;
    const QString servidor = qEnvironmentVariable("PLATORA_BENCH_PG");
    for (int n : tamanos()) {
        rutas.push_back(std::make_unique<QString>(historia(n)));
        const QString* ruta = rutas.back().get();
        // A till keeps its own connection open: the readers join the file's
        // write-ahead log as they would beside it.
        abiertas.push_back(std::make_unique<BaseDatos>(*ruta));
        const std::string sufijo = "/" + std::to_string(n);
        for (const auto& [periodo, dias] : {std::pair{"Dia", 1}, std::pair{"Anio", 365}}) {
            const std::string base = std::string("Informes/") + periodo;
            benchmark::RegisterBenchmark((base + "/programa" + sufijo).c_str(), programa, ruta,
                                         dias, informes::CalculoVentas::hilosPorDefecto())
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark((base + "/programa_1hilo" + sufijo).c_str(), programa,
                                         ruta, dias, 1)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            registrar((base + "/sqlite" + sufijo).c_str(), ruta, dias, plano);
        }
        if (servidor.isEmpty())
            continue;
        rutas.push_back(std::make_unique<QString>(historiaPg(servidor, n)));
        const QString* url = rutas.back().get();
        for (const auto& [periodo, dias] : {std::pair{"Dia", 1}, std::pair{"Anio", 365}}) {
            const std::string base = std::string("Informes/PG/") + periodo;
            benchmark::RegisterBenchmark((base + "/programa" + sufijo).c_str(), programa, url, dias,
                                         informes::CalculoVentas::hilosPorDefecto())
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            registrar((base + "/libpq" + sufijo).c_str(), url, dias, conLibpq);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    abiertas.clear();
    if (!servidor.isEmpty()) {
        Libpq admin(servidor);
        for (int n : tamanos())
            admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)")
                           .arg(nombreBasePg(n))
                           .toUtf8());
    }
    return 0;
}
