/*
 * Lists, finds and runs the queries saved in the database file, which are either rows of Consultas
 * or views. When a row is read, parametrosDe takes the parameter names out of its text, and
 * ejecutar later needs a value for each of those names. A view becomes a plain SELECT over its
 * name and carries no parameters. Nothing is cached between calls, and a file without the table
 * Consultas still gives its views.
 */
#include "store/consultas.h"

#include "app/errores.h"
#include "store/basedatos.h"

namespace platora::consultas {

// Scans the text once, skipping quoted stretches. "F >= :desde AND H = ':x'" gives just "desde".
// In "a::b" neither colon counts: the first is not followed by a letter or underscore, and the
// second follows another colon.
QStringList parametrosDe(const QString& sql) {
    QStringList nombres;
    QChar comilla;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        // A null comilla means the scan is outside quotes. A doubled quote, as in 'it''s', closes
        // and at once reopens the literal, so it needs no case of its own.
        if (!comilla.isNull()) {
            if (c == comilla)
                comilla = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            comilla = c;
        } else if (c == u'[') {
            // A bracketed name ends with a different character from the one that opened it, so the
            // closing one is stored.
            comilla = u']';
        } else if (c == u':' && i + 1 < sql.size() &&
                   (sql[i + 1].isLetter() || sql[i + 1] == u'_') &&
                   (i == 0 || (sql[i - 1] != u':' && !sql[i - 1].isLetterOrNumber()))) {
            qsizetype j = i + 1;
            while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == u'_'))
                ++j;
            const QString nombre = sql.mid(i + 1, j - i - 1);
            // The comparison is case-sensitive: ":Dia" and ":dia" stay two names, and ejecutar
            // gives each its value.
            if (!nombres.contains(nombre))
                nombres << nombre;
            // The loop adds one more, so the scan resumes exactly at the character after the name.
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
    // A view that shares its name with a row is listed as well, while buscar returns the row.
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
        // The view keeps the caller's spelling here, whereas a row comes back with the spelling
        // stored in the table.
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
        // An exact match is preferred. The slower search through every key runs only when there is
        // none.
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
    // Only names found in the query text are passed on, so a caller may supply extra values.
    return bd.ejecutarConNombres(consulta.sql, valores);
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
