#pragma once

#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantHash>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace platora {

class BaseDatos;

// A query saved in the database file: a row of the table Consultas (named
// parameters written ":nombre") or a view (no parameters).
struct ConsultaGuardada {
    QString nombre;
    QString sql;
    QStringList parametros;
    bool vista = false;
};

namespace consultas {

// Every saved query of the file, rows of Consultas first, then the views.
QList<ConsultaGuardada> todas(BaseDatos& bd);
std::optional<ConsultaGuardada> buscar(BaseDatos& bd, const QString& nombre);

// The parameter names of a SQL text, in order of first appearance, without ':'.
QStringList parametrosDe(const QString& sql);
// A row source: begins with SELECT and holds no " INTO ".
bool devuelveFilas(const QString& sql);

// Runs the query with its parameters bound (missing ones are error 3061).
QSqlQuery ejecutar(BaseDatos& bd, const ConsultaGuardada& consulta,
                   const QVariantHash& parametros = {});

// What a guarded reading returns: the field names and every row.
struct Lectura {
    QStringList campos;
    std::vector<QSqlRecord> registros;
};

// The text as one statement (a closing ';' dropped); error 3075 when it
// holds a ';' anywhere else, which no single statement needs.
QString unaSentencia(const QString& sql);

// Runs text a user typed or an owner saved (a grid's filter or sort, a
// saved row query) as exactly one statement that only reads: several
// statements are refused, it runs in a read-only transaction it cannot
// leave (on a file: query_only, besides a connection opened read-only),
// under a time limit, and nothing it does is kept.
Lectura leerProtegido(BaseDatos& bd, const QString& sql, const QVariantHash& valores = {});

// The text as leerProtegido accepts it (one statement that reads), or the
// error it would give; nothing runs.
QString comprobarLectura(const QString& sql);

// The same guarded reading, its rows taken a few at a time while it stays
// open: what a grid over years of history shows first costs one batch. The
// time limit counts again for each batch; `parar`, when given, stops the
// statement at its next step from any thread (the batch then throws).
class LecturaPorPartes {
public:
    LecturaPorPartes(BaseDatos& bd, const QString& sql, const QVariantHash& valores = {},
                     const std::atomic<bool>* parar = nullptr);
    ~LecturaPorPartes();
    LecturaPorPartes(const LecturaPorPartes&) = delete;
    LecturaPorPartes& operator=(const LecturaPorPartes&) = delete;

    // The fields of the result, empty values.
    const QSqlRecord& campos() const { return campos_; }
    // Up to `cuantas` more rows, the values of each in field order; fewer
    // only at the end, which also lets go of the statement and its guard.
    std::vector<QVariantList> siguientes(int cuantas);
    bool acabada() const { return acabada_; }

private:
    class Guarda;
    void soltar();

    std::unique_ptr<Guarda> guarda_;
    QSqlQuery consulta_;
    QSqlRecord campos_;
    bool acabada_ = false;
};

// The eight queries the program opens by name, which the query list hides.
const QStringList& propiasDelPrograma();

} // namespace consultas
} // namespace platora
