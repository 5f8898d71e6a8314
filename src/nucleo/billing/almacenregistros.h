#pragma once

#include "nucleo/store/registrosfacturacion.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace platora {

class BaseDatos;

// The billing records leave the program here: as the tax agency's XML
// (RegFactuSistemaFacturacion), and through the check that their chain is
// whole. Both only read the database.
namespace registros {

// The agency takes at most this many records in one submission.
inline constexpr qsizetype kMaximoPorLote = 1000;

// The records of one issuer that go in one file or one submission, in chain
// order, and the record that precedes the first of them in that chain (none
// for the issuer's first). A later sender builds its submissions from the
// same batches, leaving out the records already marked Enviado.
struct Lote {
    QString nif;
    QList<Registro> registros;
    std::optional<Registro> anterior;
};

// `todos` (as leerTodos gives them) cut into batches: each issuer's records
// in the order they were written, at most kMaximoPorLote each.
QList<Lote> lotes(const QList<Registro>& todos);

// The installation the records name: Configuracion/NumeroCaja, or "1".
QString numeroInstalacion();

// One batch as the agency's XML document, UTF-8.
QByteArray xmlLote(const Lote& lote, const QString& instalacion);

struct Exportacion {
    qsizetype registros = 0;
    QStringList archivos; // full paths, in the order written
};
// Writes every record into `carpeta` (created when missing), one file per
// batch, "RegistrosFacturacion-<NIF>-0001.xml" and on. With no records
// nothing is written and the folder is not touched. Error 75 when the folder
// cannot be created or written. A database without the table has no records.
Exportacion exportar(BaseDatos& bd, const QString& carpeta);

// The outcome of walking the whole chain.
struct Verificacion {
    qsizetype comprobados = 0; // records read, up to the first failure
    // The first record that fails; empty `campo` when none does.
    qint64 idRegistro = 0;
    QString numSerieFactura;
    QString campo;
    QString motivo;

    bool correcta() const { return campo.isEmpty(); }
    // The sentence shown to the owner.
    QString texto() const;
};

// Recomputes every record's fingerprint and link, in the order they were
// written, issuer by issuer; checks each issue record's amounts and that the
// numbers of a series follow on. A database without the table has no
// records.
Verificacion verificar(BaseDatos& bd);

} // namespace registros
} // namespace platora
