#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantHash>
#include <optional>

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

// The eight queries the program opens by name, which the query list hides.
const QStringList& propiasDelPrograma();

} // namespace consultas
} // namespace platora
