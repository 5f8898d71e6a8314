#include "nucleo/store/consultas.h"

#include "nucleo/comun/errores.h"
#include "nucleo/store/basedatos.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <limits>
#include <sqlite3.h>

namespace platora::consultas {

QStringList parametrosDe(const QString& sql) {
    QStringList nombres;
    QChar comilla;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!comilla.isNull()) {
            if (c == comilla)
                comilla = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            comilla = c;
        } else if (c == u'[') {
            comilla = u']';
        } else if (c == u':' && i + 1 < sql.size() &&
                   (sql[i + 1].isLetter() || sql[i + 1] == u'_') &&
                   (i == 0 || (sql[i - 1] != u':' && !sql[i - 1].isLetterOrNumber()))) {
            qsizetype j = i + 1;
            while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == u'_'))
                ++j;
            const QString nombre = sql.mid(i + 1, j - i - 1);
            if (!nombres.contains(nombre))
                nombres << nombre;
            i = j - 1;
        }
    }
    return nombres;
}

bool devuelveFilas(const QString& sql) {
    const QString t = sql.trimmed();
    return t.startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive) &&
           !t.contains(QStringLiteral(" INTO "), Qt::CaseInsensitive);
}

QList<ConsultaGuardada> todas(BaseDatos& bd) {
    QList<ConsultaGuardada> lista;
    if (bd.existeTabla(QStringLiteral("Consultas"))) {
        QSqlQuery q =
            bd.ejecutar(QStringLiteral("SELECT Nombre, SQL FROM Consultas ORDER BY rowid"));
        while (q.next()) {
            ConsultaGuardada c;
            c.nombre = q.value(0).toString();
            c.sql = q.value(1).toString();
            c.parametros = parametrosDe(c.sql);
            lista << c;
        }
    }
    for (const QString& vista : bd.vistas()) {
        ConsultaGuardada c;
        c.nombre = vista;
        c.sql = QStringLiteral("SELECT * FROM %1").arg(BaseDatos::nombreSql(c.nombre));
        c.vista = true;
        lista << c;
    }
    return lista;
}

std::optional<ConsultaGuardada> buscar(BaseDatos& bd, const QString& nombre) {
    if (bd.existeTabla(QStringLiteral("Consultas"))) {
        // The name as written wins: an owner's "stockactual" is not the
        // program's "StockActual", nor the other way round. Another case
        // only finds a query when no name matches exactly.
        QSqlQuery q = bd.ejecutar(
            QStringLiteral("SELECT Nombre, SQL FROM Consultas WHERE lower(Nombre) = lower(?) "
                           "ORDER BY CASE WHEN Nombre = ? THEN 0 ELSE 1 END, rowid"),
            {nombre, nombre});
        if (q.next()) {
            ConsultaGuardada c;
            c.nombre = q.value(0).toString();
            c.sql = q.value(1).toString();
            c.parametros = parametrosDe(c.sql);
            return c;
        }
    }
    if (bd.existeVista(nombre)) {
        ConsultaGuardada c;
        c.nombre = nombre;
        c.sql = QStringLiteral("SELECT * FROM %1").arg(BaseDatos::nombreSql(nombre));
        c.vista = true;
        return c;
    }
    return std::nullopt;
}

QSqlQuery ejecutar(BaseDatos& bd, const ConsultaGuardada& consulta,
                   const QVariantHash& parametros) {
    QVariantHash valores;
    for (const QString& p : consulta.parametros) {
        auto it = parametros.constFind(p);
        if (it == parametros.cend()) {
            // Names are matched without regard to letter case, as the file's
            // owner may have written them either way.
            bool hallado = false;
            for (auto j = parametros.cbegin(); j != parametros.cend(); ++j) {
                if (j.key().compare(p, Qt::CaseInsensitive) == 0) {
                    valores.insert(p, j.value());
                    hallado = true;
                    break;
                }
            }
            if (!hallado)
                throw ErrorPlatora(err::PocosParametros);
        } else {
            valores.insert(p, it.value());
        }
    }
    return bd.ejecutarConNombres(consulta.sql, valores);
}

namespace {
// How long a typed or saved reading may run before it is stopped.
constexpr int kLimiteLecturaMs = 30000;

// The SQLite handle behind a Qt connection; nullptr on another driver.
sqlite3* manejadorSqlite(const QSqlDatabase& bd) {
    const QVariant h = bd.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(h.data());
}

// What stops a reading halfway: its time running out, or whoever started it
// giving it up.
struct Vigia {
    QDeadlineTimer plazo;
    const std::atomic<bool>* parar = nullptr;
};

// Called by SQLite every few thousand steps: non-zero stops the statement.
int vencido(void* datos) {
    const auto* vigia = static_cast<const Vigia*>(datos);
    return vigia->plazo.hasExpired() || (vigia->parar && *vigia->parar) ? 1 : 0;
}

// Holds a connection to reading while alive, and lifts that afterwards
// whatever happened: the server's transaction is rolled back, the file's
// query_only put back as it was.
class GuardaLectura {
public:
    explicit GuardaLectura(BaseDatos& bd, const std::atomic<bool>* parar = nullptr)
        : bd_(bd), vigia_{QDeadlineTimer(kLimiteLecturaMs), parar} {
        if (bd_.motor() == BaseDatos::Motor::PostgreSQL) {
            bd_.ejecutar(QStringLiteral("BEGIN TRANSACTION READ ONLY"));
            activa_ = true;
            bd_.ejecutar(QStringLiteral("SET LOCAL statement_timeout = %1").arg(kLimiteLecturaMs));
            // A first query fixes the snapshot: from then on the transaction
            // can no longer be made read-write.
            bd_.ejecutar(QStringLiteral("SELECT 1"));
            return;
        }
        QSqlQuery q = bd_.ejecutar(QStringLiteral("PRAGMA query_only"));
        soloConsulta_ = q.next() && q.value(0).toInt() != 0;
        q.finish();
        if (!soloConsulta_)
            bd_.ejecutar(QStringLiteral("PRAGMA query_only=1"));
        activa_ = true;
        sqlite_ = manejadorSqlite(bd_.conexion());
        if (sqlite_)
            sqlite3_progress_handler(sqlite_, 10000, vencido, &vigia_);
    }
    ~GuardaLectura() {
        if (sqlite_)
            sqlite3_progress_handler(sqlite_, 0, nullptr, nullptr);
        if (!activa_)
            return;
        QSqlQuery q(bd_.conexion());
        if (bd_.motor() == BaseDatos::Motor::PostgreSQL)
            q.exec(QStringLiteral("ROLLBACK"));
        else if (!soloConsulta_)
            q.exec(QStringLiteral("PRAGMA query_only=0"));
    }
    GuardaLectura(const GuardaLectura&) = delete;
    GuardaLectura& operator=(const GuardaLectura&) = delete;

    // The next batch of a reading taken in parts gets the whole limit again.
    void renovarPlazo() { vigia_.plazo.setRemainingTime(kLimiteLecturaMs); }

private:
    BaseDatos& bd_;
    Vigia vigia_;
    bool activa_ = false;
    bool soloConsulta_ = false;
    sqlite3* sqlite_ = nullptr;
};
} // namespace

QString unaSentencia(const QString& sql) {
    QString texto = sql.trimmed();
    while (texto.endsWith(u';'))
        texto = texto.chopped(1).trimmed();
    // Quotes and comments are not told apart on purpose: each engine reads
    // them its own way (dollar quotes, backslashes, nested comments), and a
    // ';' this scan took for quoted could end a statement for the server.
    if (texto.contains(u';'))
        throw ErrorPlatora(err::ErrorSintaxis,
                           QStringLiteral("Sólo se admite una sentencia: quite el punto y coma "
                                          "(;) de la expresión."));
    return texto;
}

QString comprobarLectura(const QString& sql) {
    QString texto = unaSentencia(sql);
    // A reading only: never a PRAGMA that could lift the file's guard.
    static const QRegularExpression lectura(QStringLiteral("^[\\s(]*(SELECT|WITH|VALUES)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (!lectura.match(texto).hasMatch())
        throw ErrorPlatora(err::ErrorSintaxis,
                           QStringLiteral("Sólo se admiten consultas que lean datos (SELECT)."));
    return texto;
}

Lectura leerProtegido(BaseDatos& bd, const QString& sql, const QVariantHash& valores) {
    LecturaPorPartes partes(bd, sql, valores);
    Lectura resultado;
    const QSqlRecord& campos = partes.campos();
    for (int i = 0; i < campos.count(); ++i)
        resultado.campos << campos.fieldName(i);
    // One batch for all: the time limit covers the whole reading.
    for (const QVariantList& valoresFila : partes.siguientes(std::numeric_limits<int>::max())) {
        QSqlRecord r = campos;
        for (int i = 0; i < valoresFila.size(); ++i)
            r.setValue(i, valoresFila[i]);
        resultado.registros.push_back(std::move(r));
    }
    return resultado;
}

class LecturaPorPartes::Guarda : public GuardaLectura {
public:
    using GuardaLectura::GuardaLectura;
};

LecturaPorPartes::LecturaPorPartes(BaseDatos& bd, const QString& sql, const QVariantHash& valores,
                                   const std::atomic<bool>* parar) {
    const QString texto = comprobarLectura(sql);
    guarda_ = std::make_unique<Guarda>(bd, parar);
    consulta_ = bd.ejecutarConNombres(texto, valores);
    campos_ = consulta_.record();
    for (int i = 0; i < campos_.count(); ++i)
        campos_.setNull(i);
    // The server hands the whole result over at once: its transaction need
    // not stay open while the rows are taken.
    if (bd.motor() == BaseDatos::Motor::PostgreSQL)
        guarda_.reset();
}

LecturaPorPartes::~LecturaPorPartes() {
    soltar();
}

void LecturaPorPartes::soltar() {
    acabada_ = true;
    consulta_.finish();
    consulta_ = QSqlQuery();
    guarda_.reset();
}

std::vector<QVariantList> LecturaPorPartes::siguientes(int cuantas) {
    std::vector<QVariantList> filas;
    if (acabada_)
        return filas;
    if (guarda_)
        guarda_->renovarPlazo();
    const int n = campos_.count();
    while (static_cast<int>(filas.size()) < cuantas) {
        if (!consulta_.next()) {
            // A statement stopped halfway (its time ran out, or it was given
            // up) is an error, not fewer rows.
            const QSqlError error = consulta_.lastError();
            soltar();
            if (error.isValid())
                BaseDatos::lanzar(error);
            break;
        }
        QVariantList fila;
        fila.reserve(n);
        for (int i = 0; i < n; ++i)
            fila << consulta_.value(i);
        filas.push_back(std::move(fila));
    }
    return filas;
}

const QStringList& propiasDelPrograma() {
    static const QStringList nombres = {QStringLiteral("ReservasHoy"),
                                        QStringLiteral("StockActual"),
                                        QStringLiteral("MesasLibres"),
                                        QStringLiteral("CierreDia_X_FormaPago"),
                                        QStringLiteral("RelacionIngredientesPlatos"),
                                        QStringLiteral("CierreDia"),
                                        QStringLiteral("CerrarVentas"),
                                        QStringLiteral("CerrarDetalleCaja")};
    return nombres;
}

} // namespace platora::consultas
