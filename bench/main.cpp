// Speed of the till on databases with years of history, next to the same
// statements run with plain SQLite. Built with -DPLATORA_BENCH=ON; not part
// of the tests.
//
//   platora_bench [--benchmark_filter=...]
//   (see comun.h for the environment variables)

#include "comun.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace platora::banco {
void registrarPedidos(Conservados& puestos);
void registrarMesas(Conservados& puestos);
} // namespace platora::banco

int main(int argc, char** argv) {
    const auto aplicacion = platora::banco::iniciar(argc, argv);
    if (!aplicacion)
        return 1;
    // Declared after the application, so its connections close first.
    platora::banco::Conservados puestos;
    platora::banco::registrarPedidos(puestos);
    platora::banco::registrarMesas(puestos);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
