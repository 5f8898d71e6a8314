/*
 * Wraps a SQLite connection and a prepared statement so that destructors release them, with
 * failures thrown as std::runtime_error. A Sentencia is prepared on the handle from Sqlite::db(),
 * then bound and run as often as needed. Declare it after its Sqlite so it is finalized first.
 */
#pragma once

// The sqlite3 C API, as the benchmarks' plain baseline, with its handles
// closed on every path.

#include <QByteArray>
#include <QString>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace platora::banco {

class Sqlite {
public:
    explicit Sqlite(const QString& ruta) {
        // Opens existing files only, for reading and writing.
        if (sqlite3_open_v2(ruta.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        sqlite3_busy_timeout(db_, 10000);
    }
    ~Sqlite() { sqlite3_close(db_); }
    // Copying is disabled because two owners would close the same handle twice.
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;

    void exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            // SQLite may leave the message null, so a fixed text stands in for it.
            const std::string texto = error ? error : "sqlite";
            sqlite3_free(error);
            throw std::runtime_error(texto);
        }
    }
    sqlite3* db() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

class Sentencia {
public:
    Sentencia(sqlite3* db, const char* sql) : db_(db) {
        // The -1 tells SQLite to read the SQL up to its terminating zero.
        if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Sentencia() { sqlite3_finalize(st_); }
    Sentencia(const Sentencia&) = delete;
    Sentencia& operator=(const Sentencia&) = delete;

    sqlite3_stmt* get() const { return st_; }
    void texto(int i, const QByteArray& t) {
        sqlite3_bind_text(st_, i, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
    // Runs a statement that returns no rows and makes it ready for the next values.
    void ejecutar() {
        // A statement that yields a row gives SQLITE_ROW and throws here; queries are stepped
        // through get() instead.
        if (sqlite3_step(st_) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db_));
        sqlite3_reset(st_);
    }

private:
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
};

} // namespace platora::banco
