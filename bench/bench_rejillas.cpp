// The data grid and a saved query over a history of 10 000 to 1 000 000
// past orders: the time from asking for the records until the grid holds its
// first rows, and the process's peak memory then; next to the same
// statements stepped with the sqlite3 API (the first 256 rows, and every
// row).
//
//   Rejilla/programa  FrmDataGrid over "SELECT * FROM Pedidos"
//   Consulta/programa a saved query ("SELECT * FROM Pedidos ORDER BY Fecha
//                     DESC, Hora DESC"), run from the query list
//   */sqlite_primeras the same statement, its first 256 rows stepped
//   */sqlite_todas    the same statement, every row stepped, text read
//
// The counter pico_MB is the process's high-water mark (VmHWM): run one
// benchmark per process to read it, e.g.
//   platora_bench_rejillas --benchmark_filter='Consulta/programa/1000000$'
//   PLATORA_BENCH_TAMANOS, PLATORA_BENCH_DATOS as in comun.h.

#include "comun.h"

#include "nucleo/comun/globales.h"
#include "ventanas/queries/frmquerylist.h"
#include "ventanas/ui/frmdatagrid.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>

namespace platora::banco {

namespace {

constexpr char kTabla[] = "SELECT * FROM Pedidos";
constexpr char kConsulta[] = "SELECT * FROM Pedidos ORDER BY Fecha DESC, Hora DESC";

double picoMb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& linea : f.readAll().split('\n'))
        if (linea.startsWith("VmHWM:"))
            return linea.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Handles events until the grid holds rows.
void esperarFilas(const FrmDataGrid& v) {
    while (v.cuentaRegistros() == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

void rejillaPrograma(benchmark::State& estado, int pedidos) {
    const QString ruta = baseDeTrabajo(pedidos, QStringLiteral("rejillas"));
    Globales g;
    g.RutaBaseDatos = ruta;
    int filas = 0;
    for (auto _ : estado) {
        const auto inicio = std::chrono::steady_clock::now();
        FrmDataGrid v(g);
        v.ponerConsulta(QString::fromLatin1(kTabla));
        v.show();
        esperarFilas(v);
        estado.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
        filas = v.cuentaRegistros();
        estado.counters["pico_MB"] = picoMb();
    }
    estado.counters["filas"] = filas;
}

void consultaPrograma(benchmark::State& estado, int pedidos) {
    const QString ruta = baseDeTrabajo(pedidos, QStringLiteral("rejillas"));
    {
        Sqlite s(ruta);
        const QByteArray sql = QByteArrayLiteral("INSERT INTO Consultas (Nombre, SQL) VALUES "
                                                 "('PedidosDelAno', '") +
                               kConsulta + "')";
        s.exec(sql.constData());
    }
    Globales g;
    g.RutaBaseDatos = ruta;
    int filas = 0;
    for (auto _ : estado) {
        FrmQueryList lista(g);
        const auto hallados =
            lista.lstQueryDefs->findItems(QStringLiteral("PedidosDelAno"), Qt::MatchExactly);
        if (hallados.isEmpty()) {
            estado.SkipWithError("la consulta no está en la lista");
            break;
        }
        lista.lstQueryDefs->setCurrentItem(hallados.first());
        const auto inicio = std::chrono::steady_clock::now();
        lista.cmdExecuteQuery_Click();
        FrmDataGrid* v = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("frmDataGrid") && w->isVisible())
                v = qobject_cast<FrmDataGrid*>(w);
        if (!v) {
            estado.SkipWithError("no se abrió la rejilla");
            break;
        }
        esperarFilas(*v);
        estado.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
        filas = v->cuentaRegistros();
        estado.counters["pico_MB"] = picoMb();
        v->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    estado.counters["filas"] = filas;
}

void plano(benchmark::State& estado, int pedidos, const char* sql, bool todas) {
    const QString ruta = baseDeTrabajo(pedidos, QStringLiteral("rejillas"));
    Sqlite s(ruta);
    qint64 filas = 0;
    for (auto _ : estado) {
        Sentencia st(s.db(), sql);
        filas = 0;
        const int columnas = sqlite3_column_count(st.get());
        while ((todas || filas < 256) && sqlite3_step(st.get()) == SQLITE_ROW) {
            for (int c = 0; c < columnas; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(st.get(), c));
            ++filas;
        }
        estado.counters["pico_MB"] = picoMb();
    }
    estado.counters["filas"] = static_cast<double>(filas);
}

} // namespace

} // namespace platora::banco

int main(int argc, char** argv) {
    using namespace platora::banco;
    const auto aplicacion = iniciar(argc, argv);
    if (!aplicacion)
        return 1;
    for (int n : tamanos({10000, 1000000})) {
        const std::string sufijo = "/" + std::to_string(n);
        benchmark::RegisterBenchmark(("Rejilla/programa" + sufijo).c_str(), rejillaPrograma, n)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(3);
        benchmark::RegisterBenchmark(("Consulta/programa" + sufijo).c_str(), consultaPrograma, n)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(3);
        for (const auto& [nombre, sql] : {std::pair{"Rejilla", kTabla}, {"Consulta", kConsulta}}) {
            benchmark::RegisterBenchmark(
                (std::string(nombre) + "/sqlite_primeras" + sufijo).c_str(), plano, n, sql, false)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(3);
            benchmark::RegisterBenchmark((std::string(nombre) + "/sqlite_todas" + sufijo).c_str(),
                                         plano, n, sql, true)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(3);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
