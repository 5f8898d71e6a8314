#pragma once

// What the PostgreSQL benchmarks share: one plain libpq connection, and the
// URL of another database on the same server.

#include "nucleo/store/basedatos.h"
#include "nucleo/store/esquema.h"

#include <QString>
#include <QUrl>
#include <libpq-fe.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace platora::banco {

class Libpq {
public:
    explicit Libpq(const QString& url) : c_(PQconnectdb(url.toUtf8().constData())) {
        if (PQstatus(c_) != CONNECTION_OK)
            throw std::runtime_error(PQerrorMessage(c_));
    }
    ~Libpq() { PQfinish(c_); }
    Libpq(const Libpq&) = delete;
    Libpq& operator=(const Libpq&) = delete;

    // One statement with its values as text; the result is checked and freed.
    std::string exec(const char* sql, const std::vector<std::string>& valores = {}) {
        ++enviadas_;
        std::vector<const char*> punteros;
        for (const std::string& v : valores)
            punteros.push_back(v.c_str());
        PGresult* r = PQexecParams(c_, sql, int(punteros.size()), nullptr, punteros.data(), nullptr,
                                   nullptr, 0);
        const ExecStatusType estado = PQresultStatus(r);
        std::string primero;
        if (estado == PGRES_TUPLES_OK && PQntuples(r) > 0)
            primero = PQgetvalue(r, 0, 0);
        PQclear(r);
        if (estado != PGRES_COMMAND_OK && estado != PGRES_TUPLES_OK)
            throw std::runtime_error(PQerrorMessage(c_));
        return primero;
    }
    PGconn* get() const { return c_; }
    // Statements sent through exec().
    qint64 enviadas() const { return enviadas_; }

private:
    PGconn* c_;
    qint64 enviadas_ = 0;
};

// The server's URL with another database name.
inline QString urlDe(const QString& base, const QString& nombre) {
    QUrl url(base);
    url.setPath(u'/' + nombre);
    return url.toString();
}

// A new database `nombre` on the server (one left from an earlier run is
// dropped first) with the demo restaurant in it; its URL.
inline QString baseDemo(const QString& servidor, const QString& nombre) {
    {
        Libpq admin(servidor);
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nombre).toUtf8());
        admin.exec(QStringLiteral("CREATE DATABASE %1").arg(nombre).toUtf8());
    }
    const QString url = urlDe(servidor, nombre);
    esquema::crearBase(url);
    BaseDatos bd(url);
    esquema::llenarDemo(bd);
    return url;
}

} // namespace platora::banco
