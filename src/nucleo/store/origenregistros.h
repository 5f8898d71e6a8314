#pragma once

#include "nucleo/store/basedatos.h"

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace platora {

// A record source: an ordered set of records with a current position, over a
// table (updatable, read a record at a time, so a table of years of orders
// costs nothing to open), over a saved query or over a SELECT text (read
// whole, read-only). Compared values are always bound, never pasted into SQL.
class OrigenRegistros {
public:
    OrigenRegistros() = default;

    // `fuente` is a table name, a saved query name or a SELECT text. Nothing is
    // read until releer().
    void apuntar(BaseDatos& bd, const QString& fuente, const QVariantHash& parametros = {});
    // A table restricted to the records whose fields equal the given values,
    // with the listed fields in that order (all when empty). Updatable.
    void apuntarFiltrado(BaseDatos& bd, const QString& tabla, const QStringList& campos,
                         const Campos& filtro);
    void soltar();

    bool apuntado() const { return bd_ != nullptr; }
    const QString& fuente() const { return fuente_; }
    bool esTabla() const { return modo_ == Modo::Tabla; }
    BaseDatos* baseDatos() const { return bd_; }

    // For a query source: its SELECT text and parameters (a saved query
    // resolved to its SQL). Empty for a table.
    std::pair<QString, QVariantHash> textoConsulta() const;
    // For a table source: the SELECT of its records in their order, as
    // registros() reads them, the filter's values bound by name. Empty for
    // a query.
    std::pair<QString, QVariantHash> textoTabla() const;

    // Re-reads from the file and goes to the first record.
    void releer();

    void primero();
    void ultimo();
    void siguiente();
    void anterior();
    bool eof() const;
    bool bof() const;
    bool hayActual() const;
    // Zero-based position of the current record; -1 without one.
    int posicion() const;
    int cuenta() const;

    QStringList campos() const { return nombresCampos_; }
    // Field of the current record, by name (any letter case); error 3021
    // without a current record, 3265 for an unknown field.
    QVariant campo(const QString& nombre) const;
    QVariant campo(int indice) const;
    QSqlRecord registro() const;
    // Every record of the source in its order, read at once (a table in one
    // query, not a query per record); the current position does not move.
    std::vector<QSqlRecord> registros() const;

    // Finds by field equal to value from the first record, or after the current one.
    bool buscarPrimero(const QString& campo, const QVariant& valor);
    bool buscarSiguiente(const QString& campo, const QVariant& valor);
    bool buscarPrimero(const Campos& criterios);
    bool buscarSiguiente(const Campos& criterios);
    // Whether the last find failed (the current record is then not to be used).
    bool sinCoincidencia() const { return sinCoincidencia_; }

    // Editing (tables only).
    void agregar();
    void editar();
    void poner(const QString& campo, const QVariant& valor);
    // Saves the record being added or edited; returns its row key (the counter
    // of a new record). The saved record becomes the current one.
    qint64 guardar();
    void cancelarEdicion();
    void borrar();
    bool editando() const { return estadoEdicion_ != Edicion::Ninguna; }
    // Goes back to the record saved last.
    void irUltimoModificado();

private:
    enum class Modo { Ninguno, Tabla, Consulta };
    enum class Edicion { Ninguna, Agregando, Editando };

    void comprobarApuntado() const;
    void comprobarTabla() const;
    QString nombreCampoReal(const QString& nombre) const;
    QString seleccion() const;
    QString condicionFiltro(QVariantList& valores) const;
    bool cargarFila(const QString& condicion, const QVariantList& valores, const QString& orden);
    bool buscarEnTabla(const Campos& criterios, bool desdeActual);
    bool buscarEnConsulta(const Campos& criterios, int desde);
    static bool iguales(const QVariant& a, const QVariant& b);

    BaseDatos* bd_ = nullptr;
    Modo modo_ = Modo::Ninguno;
    QString fuente_;
    QVariantHash parametros_;
    // Table mode.
    QString tabla_;
    QStringList camposTabla_; // every field of the table, read once
    QStringList nombresCampos_;
    Campos filtro_;
    std::optional<qint64> claveActual_;
    QSqlRecord actual_;
    bool eof_ = true;
    bool bof_ = true;
    // Query mode.
    std::vector<QSqlRecord> filas_;
    int indice_ = -1;

    bool sinCoincidencia_ = false;
    Edicion estadoEdicion_ = Edicion::Ninguna;
    QSqlRecord buffer_;
    std::optional<qint64> ultimoModificado_;
};

} // namespace platora
