#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace platora::postgres {

// The program writes its SQL the SQLite way: names in any letter case,
// Access-style [brackets], LIKE without regard to case, CREATE TABLE with
// SQLite's types. A PostgreSQL database keeps the case of the names exactly
// as the schema spells them (quoted), so every statement is rewritten for it
// with the names of the database it runs on.
class Nombres {
public:
    // A table (or view) and its columns, as the database spells them.
    // `identidad`: its counter column, if it has one.
    void agregar(const QString& tabla, const QStringList& columnas,
                 const QString& identidad = QString());
    void vaciar();
    bool vacio() const { return tablas_.isEmpty(); }

    // The statement for PostgreSQL. A CREATE TABLE also teaches the names it
    // creates and gets PostgreSQL's types and a row key ("rowid").
    QString traducir(const QString& sql);

    // The spelling of a table's name in the database ("" when unknown).
    QString tabla(const QString& nombre) const;
    // The counter column of a table ("" when it has none).
    QString identidad(const QString& tabla) const;

private:
    struct Columna {
        QString nombre;
        QSet<QString> tablas; // lower case
    };
    QString crearTabla(const QString& sql);

    QHash<QString, QString> tablas_;          // lower case -> as spelt
    QHash<QString, QList<Columna>> columnas_; // lower case -> spellings
    QHash<QString, QString> identidades_;     // table, lower case -> column
    friend class Traduccion;
};

// Whether a stored database path names a PostgreSQL database.
bool esUrl(const QString& ruta);

} // namespace platora::postgres
