#pragma once

// What the benchmarks share: the sqlite3 C API with its handles closed on
// every path, and databases with years of history built once and copied
// fresh for each run.
//
//   PLATORA_BENCH_DATOS   folder where the databases are built once and kept
//                         (default: <temp>/platora-bench)
//   PLATORA_BENCH_TAMANOS sizes to run, e.g. "10000,100000"

#include "nucleo/comun/impuesto.h"
#include "nucleo/orders/lineaspedido.h"
#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace platora::banco {

inline constexpr int kLineasPorPedido = 5;
inline constexpr int kAbiertosCalle = 12;
inline constexpr int kAbiertosMesa = 8;

class Sqlite {
public:
    explicit Sqlite(const QString& ruta);
    ~Sqlite();
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;

    void exec(const char* sql);
    sqlite3* db() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

class Sentencia {
public:
    Sentencia(sqlite3* db, const char* sql);
    ~Sentencia();
    Sentencia(const Sentencia&) = delete;
    Sentencia& operator=(const Sentencia&) = delete;

    sqlite3_stmt* get() const { return st_; }
    void texto(int i, const QByteArray& t);
    // Runs a statement that returns no rows and makes it ready for the next values.
    void ejecutar();

private:
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
};

// A dish of the demo restaurant's menu.
struct Plato {
    int id;
    QByteArray nombre;
    double precio;
};
std::vector<Plato> platosDe(Sqlite& s);

inline constexpr char kInsertarLinea[] = "INSERT INTO PedidosDetalle (IDPedido, IDPlato, Nombre, "
                                         "Cantidad, Precio, SubTotal) VALUES (?, ?, ?, ?, ?, ?)";
// The lines of order `pedido`, each dish with its quantity, through `linea`
// (a statement of kInsertarLinea).
void escribirLineas(Sentencia& linea, sqlite3_int64 pedido,
                    const std::vector<std::pair<const Plato*, int>>& elegidos);

// The folder the databases are kept in (PLATORA_BENCH_DATOS, or
// <temp>/platora-bench).
QString carpetaDatos();

// The demo restaurant at `fichero` in that folder, filled once by `llenar`
// (given the file being built, with the plain API) and kept; built aside
// and renamed, so a run stopped half way leaves no half-filled history.
QString historiaGuardada(const QString& fichero, const std::function<void(const QString&)>& llenar);

// A working copy of the demo restaurant with `pedidos` charged and closed
// past orders of five lines over twenty years, and 20 open ones (12 by
// telephone, 8 at tables). The history is built once per size and kept;
// `nombre` names the copy, so each benchmark writes to its own.
QString baseDeTrabajo(int pedidos, const QString& nombre = QStringLiteral("trabajo"));

// The telephone order every commit benchmark writes: five lines, the free
// dish among them.
LineasPedido pedidoDePrueba();

// What the registered benchmarks keep between their runs (connections,
// grids). main() owns it and empties it while the QApplication is alive: a
// connection closed after Qt's SQL registry is gone crashes at exit.
using Conservados = std::vector<std::shared_ptr<void>>;

// The sizes to run: `porDefecto` past orders unless PLATORA_BENCH_TAMANOS
// says otherwise.
QList<int> tamanos(const QList<int>& porDefecto = {10000, 100000, 1000000});

// The start every benchmark program shares: offscreen unless the display is
// chosen, Google Benchmark's own flags read, then the application. Null
// when a flag is not understood (already reported).
std::unique_ptr<QApplication> iniciar(int& argc, char** argv);

// A tax policy as a till's settings give it: `tipo` percent, added on top
// of the prices or contained in them.
inline PoliticaImpuesto politica(double tipo, bool aparte) {
    PoliticaImpuesto p;
    p.tipo = tipo;
    p.tipoLeido = true;
    p.aparte = aparte;
    p.incluido = !aparte;
    return p;
}

} // namespace platora::banco
