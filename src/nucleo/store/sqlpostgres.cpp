/*
 * Rewrites SQLite-style statements for PostgreSQL with the help of a registry of names as the
 * database spells them. trocear cuts the text into pieces; Traduccion walks them twice, first to
 * learn which tables and aliases are in use, then to write the result with known names quoted. A
 * CREATE TABLE goes through crearTabla beforehand, which changes its types and registers its
 * names, so the translation of that same statement already knows them. Registry keys are lower
 * case, and a name that is neither registered nor an alias keeps its spelling, so the registry
 * must be filled before other statements are translated.
 */
#include "nucleo/store/sqlpostgres.h"

#include <QRegularExpression>

namespace platora::postgres {

namespace {

// Otro is copied out without any lookup. Palabra and Citado are both looked up, but only a Palabra
// can be taken for LIKE or for a function's name.
enum class Tipo { Palabra, Citado, Otro };

struct Pieza {
    Tipo tipo;
    QString texto; // a quoted name without its quotes or brackets
};

bool empiezaNombre(QChar c) {
    return c.isLetter() || c == u'_';
}

bool sigueNombre(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Splits a statement into names, quoted names and everything else (string
// literals, comments, numbers, parameters and punctuation, kept verbatim).
QList<Pieza> trocear(const QString& sql) {
    QList<Pieza> piezas;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // Adjacent stretches of other text are merged into one piece, so at most one lies between two
    // names. calificador relies on this: in "p.Total" the piece in between is exactly ".".
    const auto otro = [&](qsizetype desde, qsizetype hasta) {
        const QString t = sql.mid(desde, hasta - desde);
        if (!piezas.isEmpty() && piezas.back().tipo == Tipo::Otro)
            piezas.back().texto += t;
        else
            piezas.push_back({Tipo::Otro, t});
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'') {
            // A doubled quote is an escaped one and does not end the literal, so 'it''s' stays
            // whole. An unclosed literal runs to the end of the text, hence the min with n.
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == u'\'') {
                    if (j + 1 < n && sql[j + 1] == u'\'') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            otro(i, std::min(j + 1, n));
            i = j + 1;
        } else if (c == u'"' || c == u'[') {
            // Brackets and double quotes give the same Citado piece without its marks; the output
            // puts double quotes back for both.
            const QChar cierre = c == u'"' ? u'"' : u']';
            const qsizetype j = sql.indexOf(cierre, i + 1);
            const qsizetype fin = j < 0 ? n : j;
            piezas.push_back({Tipo::Citado, sql.mid(i + 1, fin - i - 1)});
            i = fin + 1;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // The comment stops before its newline, which the next turn keeps as other text;
            // losing it would make the comment swallow the following line.
            const qsizetype j = sql.indexOf(u'\n', i);
            const qsizetype fin = j < 0 ? n : j;
            otro(i, fin);
            i = fin;
        } else if (c == u':' && i + 1 < n && empiezaNombre(sql[i + 1])) {
            // The parameter is taken together with its colon, so :total is not mistaken for a
            // column called Total and quoted.
            qsizetype j = i + 1;
            while (j < n && sigueNombre(sql[j]))
                ++j;
            otro(i, j);
            i = j;
        } else if (c.isDigit()) {
            // Letters are taken along with the digits, so the e of 1e5 does not become a word of
            // its own.
            qsizetype j = i;
            while (j < n && (sigueNombre(sql[j]) || sql[j] == u'.'))
                ++j;
            otro(i, j);
            i = j;
        } else if (empiezaNombre(c)) {
            qsizetype j = i;
            while (j < n && sigueNombre(sql[j]))
                ++j;
            piezas.push_back({Tipo::Palabra, sql.mid(i, j - i)});
            i = j;
        } else {
            otro(i, i + 1);
            ++i;
        }
    }
    return piezas;
}

QString citar(const QString& nombre) {
    // A double quote inside the name is doubled, as SQL requires within a quoted identifier.
    return u'"' + QString(nombre).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Words after AS that name a type or start a statement, not an alias.
bool noEsAlias(const QString& palabra) {
    // Without this list CAST(x AS integer) would record integer as an alias, and the word would
    // come out quoted. "identity" is needed for the text crearTabla itself writes.
    static const QSet<QString> palabras = {
        QStringLiteral("integer"), QStringLiteral("int"),     QStringLiteral("bigint"),
        QStringLiteral("real"),    QStringLiteral("double"),  QStringLiteral("text"),
        QStringLiteral("numeric"), QStringLiteral("varchar"), QStringLiteral("float"),
        QStringLiteral("select"),  QStringLiteral("date"),    QStringLiteral("identity"),
        QStringLiteral("with"),    QStringLiteral("values")};
    return palabras.contains(palabra.toLower());
}

// Words that may follow a table's name without being its alias.
bool sigueATabla(const QString& palabra) {
    // In "FROM Pedidos WHERE" the word after the table would otherwise be recorded as another name
    // for Pedidos.
    static const QSet<QString> palabras = {
        QStringLiteral("on"),      QStringLiteral("where"),     QStringLiteral("join"),
        QStringLiteral("left"),    QStringLiteral("right"),     QStringLiteral("inner"),
        QStringLiteral("outer"),   QStringLiteral("cross"),     QStringLiteral("full"),
        QStringLiteral("natural"), QStringLiteral("set"),       QStringLiteral("order"),
        QStringLiteral("group"),   QStringLiteral("limit"),     QStringLiteral("values"),
        QStringLiteral("default"), QStringLiteral("union"),     QStringLiteral("using"),
        QStringLiteral("having"),  QStringLiteral("returning"), QStringLiteral("select"),
        QStringLiteral("except"),  QStringLiteral("intersect"), QStringLiteral("offset")};
    return palabras.contains(palabra.toLower());
}

} // namespace

bool esUrl(const QString& ruta) {
    return ruta.startsWith(QStringLiteral("postgresql://"), Qt::CaseInsensitive) ||
           ruta.startsWith(QStringLiteral("postgres://"), Qt::CaseInsensitive);
}

void Nombres::agregar(const QString& tabla, const QStringList& columnas, const QString& identidad) {
    const QString clave = tabla.toLower();
    tablas_.insert(clave, tabla);
    for (const QString& c : columnas) {
        // One lower-case key can hold several spellings, told apart by exact case: Total in one
        // table and total in another give two entries, each with the tables that use it. Adding
        // the same column of the same table again changes nothing.
        QList<Columna>& grafias = columnas_[c.toLower()];
        auto it = std::find_if(grafias.begin(), grafias.end(),
                               [&](const Columna& g) { return g.nombre == c; });
        if (it == grafias.end())
            grafias.push_back({c, {clave}});
        else
            it->tablas.insert(clave);
    }
    if (!identidad.isEmpty())
        identidades_.insert(clave, identidad);
}

void Nombres::vaciar() {
    // The three maps go together: agregar only adds or overwrites, so names from an earlier load
    // stay until they are emptied here.
    tablas_.clear();
    columnas_.clear();
    identidades_.clear();
}

QString Nombres::tabla(const QString& nombre) const {
    return tablas_.value(nombre.toLower());
}

QString Nombres::identidad(const QString& tabla) const {
    return identidades_.value(tabla.toLower());
}

QString Nombres::crearTabla(const QString& sql) {
    // CREATE TABLE [IF NOT EXISTS] name (definitions): the column name is the
    // first name of each definition.
    static const QRegularExpression cabecera(
        QStringLiteral(
            R"(^\s*CREATE\s+TABLE\s+(IF\s+NOT\s+EXISTS\s+)?("[^"]+"|\[[^\]]+\]|\w+)\s*\()"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch m = cabecera.match(sql);
    // The last parenthesis closes the definitions, and what follows it is carried over untouched.
    // An empty result means the form was not recognised, as with CREATE TABLE x AS SELECT, and
    // traducir then works on the statement as received.
    const qsizetype cierre = sql.lastIndexOf(u')');
    if (!m.hasMatch() || cierre < m.capturedEnd())
        return QString();
    QString tabla = m.captured(2);
    if (tabla.startsWith(u'"') || tabla.startsWith(u'['))
        tabla = tabla.mid(1, tabla.size() - 2);
    const QString cuerpo = sql.mid(m.capturedEnd(), cierre - m.capturedEnd());

    QStringList definiciones;
    // Only commas outside parentheses separate definitions: "a NUMERIC(10,2), b TEXT" gives two,
    // since the comma in (10,2) is met at level 1.
    int nivel = 0;
    qsizetype desde = 0;
    for (qsizetype i = 0; i < cuerpo.size(); ++i) {
        if (cuerpo[i] == u'(')
            ++nivel;
        else if (cuerpo[i] == u')')
            --nivel;
        else if (cuerpo[i] == u',' && nivel == 0) {
            definiciones << cuerpo.mid(desde, i - desde);
            desde = i + 1;
        }
    }
    definiciones << cuerpo.mid(desde);

    static const QRegularExpression contador(
        QStringLiteral(R"(\bINTEGER\s+PRIMARY\s+KEY\s+AUTOINCREMENT\b)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression real(QStringLiteral(R"(\bREAL\b)"),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList columnas;
    QStringList nuevas;
    QString identidad;
    for (QString d : definiciones) {
        const QList<Pieza> piezas = trocear(d);
        const auto primera = std::find_if(piezas.begin(), piezas.end(),
                                          [](const Pieza& p) { return p.tipo != Tipo::Otro; });
        // A definition without any name, such as a blank one, is dropped.
        if (primera == piezas.end())
            continue;
        const QString columna = primera->texto;
        columnas << columna;
        // BY DEFAULT lets an INSERT supply its own value for the counter, as SQLite does; with
        // ALWAYS, PostgreSQL would refuse it.
        if (d.contains(contador)) {
            identidad = columna;
            d.replace(contador,
                      QStringLiteral("integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"));
        }
        // PostgreSQL's real has 4 bytes and SQLite's has 8, so keeping the word would lose digits.
        // The word boundaries leave a column such as Realizado alone.
        d.replace(real, QStringLiteral("double precision"));
        nuevas << d;
    }
    // The row key SQLite gives every table: the counter where there is one.
    nuevas << (identidad.isEmpty() ? QStringLiteral(" rowid bigserial")
                                   : QStringLiteral(" rowid bigint GENERATED ALWAYS AS (%1) STORED")
                                         .arg(citar(identidad)));
    // Registered like a declared column, so that ROWID in any letter case comes out as "rowid" in
    // later statements.
    columnas << QStringLiteral("rowid");
    agregar(tabla, columnas, identidad);
    // The head includes the opening parenthesis and the tail starts at the closing one, so only
    // the definitions between them change.
    return sql.left(m.capturedEnd()) + nuevas.join(u',') + sql.mid(cierre);
}

// Translates one statement. It holds references to the registry and the pieces, so both must
// outlive it, and its alias maps serve that statement alone. It stands outside the unnamed
// namespace because the friend declaration in Nombres refers to platora::postgres::Traduccion.
class Traduccion {
public:
    Traduccion(const Nombres& nombres, const QList<Pieza>& piezas)
        : nombres_(nombres), piezas_(piezas) {}

    QString texto() {
        // This pass must finish before anything is written, since aliases are used ahead of their
        // definition: in "SELECT p.total FROM pedidos p", p is only explained at the end. Here
        // pedidos enters tablasUsadas_ and p is mapped to it, so the second pass gives SELECT
        // p."Total" FROM "Pedidos" p when the column is spelt Total.
        for (qsizetype i = 0; i < piezas_.size(); ++i) {
            const Pieza& p = piezas_[i];
            const QString minus = p.texto.toLower();
            if ((p.tipo == Tipo::Citado || p.tipo == Tipo::Palabra) &&
                nombres_.tablas_.contains(minus) && calificador(i).isEmpty()) {
                tablasUsadas_.insert(minus);
                // "Pedidos p" or "Pedidos AS p": p stands for the table.
                qsizetype j = siguiente(i);
                if (j >= 0 &&
                    piezas_[j].texto.compare(QStringLiteral("AS"), Qt::CaseInsensitive) == 0)
                    j = siguiente(j);
                if (j >= 0 && piezas_[j].tipo == Tipo::Palabra && !sigueATabla(piezas_[j].texto))
                    aliasTabla_.insert(piezas_[j].texto.toLower(), minus);
            }
            if (p.tipo == Tipo::Palabra && minus == QStringLiteral("as")) {
                // The alias is kept as spelt where it is defined, and its unqualified uses are
                // written that way whatever their case; quoted names that differ in case would not
                // match in PostgreSQL.
                const qsizetype j = siguiente(i);
                if (j >= 0 && piezas_[j].tipo != Tipo::Otro && !noEsAlias(piezas_[j].texto))
                    alias_.insert(piezas_[j].texto.toLower(), piezas_[j].texto);
            }
        }
        QString salida;
        for (qsizetype i = 0; i < piezas_.size(); ++i) {
            const Pieza& p = piezas_[i];
            const bool palabra = p.tipo == Tipo::Palabra;
            // SQLite's LIKE ignores the case of ASCII letters while PostgreSQL's does not; ILIKE
            // does. The word inside a string literal is not reached, being part of an Otro piece.
            if (palabra && p.texto.compare(QStringLiteral("LIKE"), Qt::CaseInsensitive) == 0) {
                salida += QStringLiteral("ILIKE");
            } else if (p.tipo == Tipo::Otro || (palabra && abreParentesis(i) &&
                                                !nombres_.tablas_.contains(p.texto.toLower()))) {
                salida += p.texto; // punctuation, or a function's name
            } else {
                // A table followed by a parenthesis, as in INSERT INTO Pedidos (...), still gets
                // its spelling here, while COUNT(...) was copied above. For an unknown name,
                // quoted ones stay quoted and bare ones stay bare.
                const QString nombre = nombreDe(i);
                salida += nombre.isEmpty() ? (p.tipo == Tipo::Citado ? citar(p.texto) : p.texto)
                                           : citar(nombre);
            }
        }
        return salida;
    }

private:
    qsizetype siguiente(qsizetype i) const {
        // Gives the next name only when blanks alone separate it from piece i, and -1 otherwise:
        // in "Pedidos, Mesas" the comma stops the search, so Mesas is not read as an alias.
        for (qsizetype j = i + 1; j < piezas_.size(); ++j) {
            if (piezas_[j].tipo != Tipo::Otro)
                return j;
            if (!piezas_[j].texto.trimmed().isEmpty())
                return -1;
        }
        return -1;
    }

    bool abreParentesis(qsizetype i) const {
        return i + 1 < piezas_.size() && piezas_[i + 1].tipo == Tipo::Otro &&
               piezas_[i + 1].texto.trimmed().startsWith(u'(');
    }

    // The name before "x." when piece i is qualified, "" otherwise.
    QString calificador(qsizetype i) const {
        if (i < 2 || piezas_[i - 1].tipo != Tipo::Otro ||
            piezas_[i - 1].texto != QStringLiteral("."))
            return QString();
        return piezas_[i - 2].tipo == Tipo::Otro ? QString() : piezas_[i - 2].texto.toLower();
    }

    // The spelling for piece i, "" when it names nothing the database knows.
    QString nombreDe(qsizetype i) const {
        const QString minus = piezas_[i].texto.toLower();
        // A qualifier that is not an alias stands for itself, as in Pedidos.Total. A qualified
        // name can only be a column; an unqualified one is tried as alias, then table, then
        // column.
        const QString tabla = aliasTabla_.value(calificador(i), calificador(i));
        if (tabla.isEmpty()) {
            if (auto a = alias_.constFind(minus); a != alias_.cend())
                return *a;
            if (auto t = nombres_.tablas_.constFind(minus); t != nombres_.tablas_.cend())
                return *t;
        }
        const auto c = nombres_.columnas_.constFind(minus);
        if (c == nombres_.columnas_.cend())
            return QString();
        const QList<Nombres::Columna>& grafias = *c;
        if (grafias.size() > 1) {
            // Two tables spell it differently: the table named before the
            // dot, else one the statement uses.
            for (const Nombres::Columna& g : grafias) {
                if (!tabla.isEmpty() ? g.tablas.contains(tabla)
                                     : g.tablas.intersects(tablasUsadas_))
                    return g.nombre;
            }
        }
        // With a single spelling, or when no table settles the choice, the first one registered is
        // used.
        return grafias.front().nombre;
    }

    const Nombres& nombres_;
    const QList<Pieza>& piezas_;
    QSet<QString> tablasUsadas_;
    QHash<QString, QString> alias_;
    QHash<QString, QString> aliasTabla_; // alias -> table, lower case
};

QString Nombres::traducir(const QString& sql) {
    static const QRegularExpression creaTabla(QStringLiteral(R"(^\s*CREATE\s+TABLE\b)"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString fuente = sql;
    // Creation is handled on the text, before it is cut into pieces, because crearTabla adds and
    // replaces words that must be translated too.
    if (creaTabla.match(sql).hasMatch()) {
        const QString creada = crearTabla(sql);
        if (!creada.isEmpty())
            fuente = creada;
    }
    const QList<Pieza> piezas = trocear(fuente);
    return Traduccion(*this, piezas).texto();
}

} // namespace platora::postgres
