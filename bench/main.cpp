// Speed of the till on databases with years of history, next to the same
// statements run with plain SQLite. Built with -DPLATORA_BENCH=ON; not part
// of the tests.
//
//   platora_bench [--benchmark_filter=...]
//   (see comun.h for the environment variables)

#include <QApplication>
#include <benchmark/benchmark.h>

namespace platora::banco {
void registrarPedidos();
void registrarMesas();
} // namespace platora::banco

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    platora::banco::registrarPedidos();
    platora::banco::registrarMesas();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
