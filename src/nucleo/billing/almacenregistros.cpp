/*
 * Turns the stored billing records into XML files and checks that their chain holds. For an
 * export, lotes groups the records by issuer and cuts them into batches, xmlLote writes each batch
 * through Escritor, and exportar saves one file per batch. For the check, verificar walks the same
 * records once, with an Estado for each issuer that comprobar compares against. Both paths depend
 * on the records arriving in the order they were written, because each one links to the record
 * before it of the same issuer.
 */
#include "nucleo/billing/almacenregistros.h"

#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/claves.h"
#include "nucleo/comun/errores.h"
#include "nucleo/store/basedatos.h"

#include <QDir>
#include <QHash>
#include <QSaveFile>
#include <QSqlQuery>
#include <QXmlStreamWriter>

namespace platora::registros {

namespace {

const QString kTabla = QStringLiteral("RegistrosFacturacion");
// Namespace names are identifiers that XML readers compare character by character, so they must
// stay exactly as they are. This one covers the envelope of the document, and kNsSF the content
// inside it.
const QString kNsLR = QStringLiteral(
    "https://www2.agenciatributaria.gob.es/static_files/common/internet/dep/aplicaciones/es/"
    "aeat/tike/cont/ws/SuministroLR.xsd");
const QString kNsSF = QStringLiteral(
    "https://www2.agenciatributaria.gob.es/static_files/common/internet/dep/aplicaciones/es/"
    "aeat/tike/cont/ws/SuministroInformacion.xsd");

// What the agency's schema lets a name hold.
constexpr qsizetype kLargoNombre = 120;

// The agency's code of the tax.
QString claveImpuesto(const QString& impuesto) {
    // Case and outer spaces do not matter: " iva " gives "01". Text that matches none of the three
    // names, empty text included, falls through to the last code.
    const QString i = impuesto.trimmed().toUpper();
    if (i == QLatin1String("IVA"))
        return QStringLiteral("01");
    if (i == QLatin1String("IPSI"))
        return QStringLiteral("02");
    if (i == QLatin1String("IGIC"))
        return QStringLiteral("03");
    return QStringLiteral("05"); // "otros"
}

// Writes elements in the kNsSF namespace on top of QXmlStreamWriter. Each abrir needs its own
// cerrar, since the writer closes whichever element was opened last. Elements of kNsLR are written
// directly through w().
class Escritor {
public:
    // The writer keeps the pointer and appends to that array, so the array must outlive this
    // object.
    explicit Escritor(QByteArray* destino) : w_(destino) { w_.setAutoFormatting(true); }
    QXmlStreamWriter& w() { return w_; }
    void abrir(const char* nombre) { w_.writeStartElement(kNsSF, QLatin1String(nombre)); }
    void cerrar() { w_.writeEndElement(); }
    // Values go out trimmed, as the fingerprint reads them.
    void campo(const char* nombre, const QString& valor) {
        w_.writeTextElement(kNsSF, QLatin1String(nombre), valor.trimmed());
    }

private:
    QXmlStreamWriter w_;
};

// A null `anterior` means the issuer's first record. Otherwise the previous record is named by
// issuer, number and date together with its fingerprint, all copied as stored.
void encadenamiento(Escritor& e, const Registro* anterior) {
    e.abrir("Encadenamiento");
    if (!anterior) {
        e.campo("PrimerRegistro", QStringLiteral("S"));
    } else {
        e.abrir("RegistroAnterior");
        e.campo("IDEmisorFactura", anterior->idEmisorFactura);
        e.campo("NumSerieFactura", anterior->numSerieFactura);
        e.campo("FechaExpedicionFactura", anterior->fechaExpedicionFactura);
        e.campo("Huella", anterior->huella);
        e.cerrar();
    }
    e.cerrar();
}

// The program that keeps the records. Platora has no producer with a tax
// number of its own, so the issuer stands as the one responsible for it.
void sistemaInformatico(Escritor& e, const Registro& r, const QString& instalacion) {
    // The name is trimmed before it is cut, so leading spaces do not use up the 120 characters.
    e.abrir("SistemaInformatico");
    e.campo("NombreRazon", r.nombreRazonEmisor.trimmed().left(kLargoNombre));
    e.campo("NIF", r.idEmisorFactura);
    e.campo("NombreSistemaInformatico", QStringLiteral("Platora"));
    e.campo("IdSistemaInformatico", QStringLiteral("PL"));
    e.campo("Version", QStringLiteral(PLATORA_VERSION));
    e.campo("NumeroInstalacion", instalacion);
    e.campo("TipoUsoPosibleSoloVerifactu", QStringLiteral("N"));
    e.campo("TipoUsoPosibleMultiOT", QStringLiteral("N"));
    e.campo("IndicadorMultiplesOT", QStringLiteral("N"));
    e.cerrar();
}

// What both kinds of record end with: the link, the program, when and the
// fingerprint; then the record's element is closed.
void cola(Escritor& e, const Registro& r, const Registro* anterior, const QString& instalacion) {
    encadenamiento(e, anterior);
    sistemaInformatico(e, r, instalacion);
    e.campo("FechaHoraHusoGenRegistro", r.fechaHoraHusoGenRegistro);
    e.campo("TipoHuella", QStringLiteral("01"));
    e.campo("Huella", r.huella);
    // Closes the RegistroAlta or RegistroAnulacion element that the caller opened. Those functions
    // must therefore end with cola and not close the element themselves.
    e.cerrar();
}

// Amounts and rate are written from the record's own text, without recalculating or reformatting,
// so the XML shows the figures that were stored. The record holds a single rate, hence one
// DetalleDesglose.
void registroAlta(Escritor& e, const Registro& r, const Registro* anterior,
                  const QString& instalacion) {
    e.abrir("RegistroAlta");
    e.campo("IDVersion", QStringLiteral("1.0"));
    e.abrir("IDFactura");
    e.campo("IDEmisorFactura", r.idEmisorFactura);
    e.campo("NumSerieFactura", r.numSerieFactura);
    e.campo("FechaExpedicionFactura", r.fechaExpedicionFactura);
    e.cerrar();
    e.campo("NombreRazonEmisor", r.nombreRazonEmisor.trimmed().left(kLargoNombre));
    e.campo("TipoFactura", r.tipoFactura);
    e.campo("DescripcionOperacion", QStringLiteral("Venta en restaurante"));
    e.abrir("Desglose");
    e.abrir("DetalleDesglose");
    e.campo("Impuesto", claveImpuesto(r.impuesto));
    e.campo("ClaveRegimen", QStringLiteral("01"));
    e.campo("CalificacionOperacion", QStringLiteral("S1"));
    e.campo("TipoImpositivo", r.tipoImpositivo);
    e.campo("BaseImponibleOimporteNoSujeto", r.baseImponible);
    e.campo("CuotaRepercutida", r.cuotaRepercutida);
    e.cerrar();
    e.cerrar();
    e.campo("CuotaTotal", r.cuotaTotal);
    e.campo("ImporteTotal", r.importeTotal);
    cola(e, r, anterior, instalacion);
}

// A cancellation repeats the number and date of the invoice it cancels, under element names of its
// own, and carries no amounts. It still takes its place in the chain through cola.
void registroAnulacion(Escritor& e, const Registro& r, const Registro* anterior,
                       const QString& instalacion) {
    e.abrir("RegistroAnulacion");
    e.campo("IDVersion", QStringLiteral("1.0"));
    e.abrir("IDFactura");
    e.campo("IDEmisorFacturaAnulada", r.idEmisorFactura);
    e.campo("NumSerieFacturaAnulada", r.numSerieFactura);
    e.campo("FechaExpedicionFacturaAnulada", r.fechaExpedicionFactura);
    e.cerrar();
    cola(e, r, anterior, instalacion);
}

// Every record, none when the database predates the table (opened read-only,
// nothing creates it).
QList<Registro> todosLosRegistros(BaseDatos& bd) {
    if (!bd.existeTabla(kTabla))
        return {};
    return leerTodos(bd);
}

std::optional<qint64> centimos(const QString& importe) {
    bool ok = false;
    const double valor = importe.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return qRound64(valor * 100);
}

// What walking the chain remembers of each issuer.
struct Estado {
    // Empty until a record of the issuer has passed, which is also what the issuer's first record
    // must carry as its huellaAnterior.
    QString ultimaHuella;
    // Holds the last number reached. A series not seen yet reads as 0, so its first invoice is
    // expected to be number 1.
    QHash<QString, qint64> ultimoNumero; // by series
};

// `campo` must not be empty, because Verificacion::correcta takes an empty one to mean that no
// record failed.
struct Fallo {
    QString campo;
    QString motivo;
};

// Checks one record against what came before it and returns the first failure, in this order:
// type, amounts, own fingerprint, link, number. It leaves `estado` untouched; verificar moves it
// forward once the record has passed.
std::optional<Fallo> comprobar(const Registro& r, const QString& serie, const Estado& estado) {
    if (r.tipo != QLatin1String(kTipoAlta) && r.tipo != QLatin1String(kTipoAnulacion))
        return Fallo{QStringLiteral("Tipo"), QStringLiteral("el tipo de registro no es A ni N")};
    if (r.alta()) {
        const auto base = centimos(r.baseImponible);
        const auto cuota = centimos(r.cuotaRepercutida);
        const auto total = centimos(r.importeTotal);
        const auto cuotaTotal = centimos(r.cuotaTotal);
        if (!base || !cuota || !total || *total != *base + *cuota)
            return Fallo{QStringLiteral("ImporteTotal"),
                         QStringLiteral("el importe total no es la base imponible más la cuota "
                                        "repercutida")};
        if (!cuotaTotal || *cuotaTotal != *cuota)
            return Fallo{QStringLiteral("CuotaTotal"),
                         QStringLiteral("la cuota total no es la cuota repercutida")};
    }
    // Compares the record with itself: a field that enters the fingerprint and was changed after
    // writing shows up here. The next check compares it with its predecessor, which reveals a
    // record removed or moved.
    if (r.huella != r.huellaCalculada())
        return Fallo{QStringLiteral("Huella"), QStringLiteral("la huella no coincide")};
    if (r.huellaAnterior != estado.ultimaHuella)
        return Fallo{QStringLiteral("HuellaAnterior"),
                     estado.ultimaHuella.isEmpty()
                         ? QStringLiteral("es el primer registro del emisor y lleva huella "
                                          "anterior")
                         : QStringLiteral("la huella anterior no es la del registro anterior "
                                          "del emisor")};
    if (r.alta()) {
        // With series "A" and last number 41 only "A42" passes. A gap, a repeat and a padded
        // "A0042" all fail. Cancellations skip this check because they carry the number of an
        // invoice already issued.
        const QString esperado = serie + QString::number(estado.ultimoNumero.value(serie) + 1);
        if (r.numSerieFactura.trimmed() != esperado)
            return Fallo{QStringLiteral("NumSerieFactura"),
                         QStringLiteral("el número no sigue al anterior de la serie (se "
                                        "esperaba %1)")
                             .arg(esperado)};
    }
    return std::nullopt;
}

} // namespace

// A QHash has no order of its own, so `emisores` remembers the issuers as they first appear. That
// keeps the batches, and the files made from them, in the same order from one run to the next.
QList<Lote> lotes(const QList<Registro>& todos) {
    QStringList emisores;
    QHash<QString, QList<Registro>> porEmisor;
    for (const Registro& r : todos) {
        if (!porEmisor.contains(r.idEmisorFactura))
            emisores.append(r.idEmisorFactura);
        porEmisor[r.idEmisorFactura].append(r);
    }
    QList<Lote> resultado;
    for (const QString& nif : emisores) {
        const QList<Registro>& cadena = porEmisor[nif];
        // An issuer with 2500 records gives batches starting at 0, 1000 and 2000, the last one
        // holding 500, since mid stops at the end of the list. The second batch takes record 999
        // as its `anterior`, so the chain carries on across files.
        for (qsizetype i = 0; i < cadena.size(); i += kMaximoPorLote) {
            Lote lote;
            lote.nif = nif;
            lote.registros = cadena.mid(i, kMaximoPorLote);
            if (i > 0)
                lote.anterior = cadena[i - 1];
            resultado.append(lote);
        }
    }
    return resultado;
}

QString numeroInstalacion() {
    // A setting that is empty or only spaces counts as missing. Longer text is cut to 100
    // characters.
    const QString caja = ajustes::leer(claves::NumeroCaja).trimmed();
    return caja.isEmpty() ? QStringLiteral("1") : caja.left(100);
}

QByteArray xmlLote(const Lote& lote, const QString& instalacion) {
    QByteArray xml;
    Escritor e(&xml);
    QXmlStreamWriter& w = e.w();
    w.writeStartDocument();
    // Declared before the root element is started, so both prefixes land on the root and are used
    // throughout the document.
    w.writeNamespace(kNsLR, QStringLiteral("sfLR"));
    w.writeNamespace(kNsSF, QStringLiteral("sf"));
    w.writeStartElement(kNsLR, QStringLiteral("RegFactuSistemaFacturacion"));
    w.writeStartElement(kNsLR, QStringLiteral("Cabecera"));
    e.abrir("ObligadoEmision");
    // The name the issuer's latest record in the batch carries.
    e.campo("NombreRazon",
            lote.registros.isEmpty()
                ? QString()
                : lote.registros.constLast().nombreRazonEmisor.trimmed().left(kLargoNombre));
    e.campo("NIF", lote.nif);
    e.cerrar();
    w.writeEndElement();
    // Starts from the record that precedes the batch, so the first record of a later batch is not
    // written as PrimerRegistro. The pointer refers to data owned by `lote`, which does not change
    // while the loop runs.
    const Registro* anterior = lote.anterior ? &*lote.anterior : nullptr;
    for (const Registro& r : lote.registros) {
        w.writeStartElement(kNsLR, QStringLiteral("RegistroFactura"));
        if (r.alta())
            registroAlta(e, r, anterior, instalacion);
        else
            registroAnulacion(e, r, anterior, instalacion);
        w.writeEndElement();
        // Issue and cancellation records share one chain, so the next record links to this one
        // whatever its type.
        anterior = &r;
    }
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

Exportacion exportar(BaseDatos& bd, const QString& carpeta) {
    const QList<Registro> todos = todosLosRegistros(bd);
    Exportacion hecho;
    if (todos.isEmpty())
        return hecho;
    if (!QDir().mkpath(carpeta))
        throw ErrorPlatora(err::AccesoRuta, QStringLiteral("No se puede crear la carpeta '%1'.")
                                                .arg(QDir::toNativeSeparators(carpeta)));
    const QDir destino(carpeta);
    const QString instalacion = numeroInstalacion();
    // Counts by the cleaned name that goes into the path, not by the stored one. Issuers "B-1" and
    // "B1" thus get 0001 and 0002 instead of writing over each other's file.
    QHash<QString, int> numeroArchivo;
    for (const Lote& lote : lotes(todos)) {
        QString nif;
        for (const QChar c : lote.nif) {
            if (c.isLetterOrNumber())
                nif += c;
        }
        const QString ruta = destino.filePath(QStringLiteral("RegistrosFacturacion-%1-%2.xml")
                                                  .arg(nif)
                                                  .arg(++numeroArchivo[nif], 4, 10, QChar(u'0')));
        // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
        // leaves an earlier file of that name as it was. Files already finished for previous
        // batches stay in the folder when this throws.
        QSaveFile archivo(ruta);
        if (!archivo.open(QIODevice::WriteOnly) || archivo.write(xmlLote(lote, instalacion)) < 0 ||
            !archivo.commit())
            throw ErrorPlatora(err::AccesoRuta,
                               QStringLiteral("No se puede escribir en la carpeta '%1'.")
                                   .arg(QDir::toNativeSeparators(carpeta)));
        hecho.archivos.append(ruta);
        hecho.registros += lote.registros.size();
    }
    return hecho;
}

QString Verificacion::texto() const {
    if (correcta())
        return QStringLiteral("Registros comprobados: %1. La cadena es correcta.").arg(comprobados);
    // The three texts go in through one arg call, which replaces them in a single pass. A "%1"
    // inside an invoice number is then not mistaken for a place to fill.
    return QStringLiteral("Registro %1 (%2): %3 (campo %4).")
        .arg(idRegistro)
        .arg(numSerieFactura, motivo, campo);
}

Verificacion verificar(BaseDatos& bd) {
    Verificacion v;
    const QList<Registro> todos = todosLosRegistros(bd);
    if (todos.isEmpty())
        return v;
    QHash<QString, Estado> emisores;
    for (const Registro& r : todos) {
        // Counted before the check, so the record that fails is included in the number.
        ++v.comprobados;
        Estado& estado = emisores[r.idEmisorFactura];
        if (const std::optional<Fallo> fallo = comprobar(r, r.serie.trimmed(), estado)) {
            v.idRegistro = r.idRegistro;
            v.numSerieFactura = r.numSerieFactura;
            v.campo = fallo->campo;
            v.motivo = fallo->motivo;
            return v;
        }
        // The state moves on only after a record has passed. After A1, A2 and the cancellation of
        // A2, the next invoice must carry the cancellation's fingerprint and the number A3,
        // because a cancellation advances the link but not the count.
        estado.ultimaHuella = r.huella;
        if (r.alta())
            ++estado.ultimoNumero[r.serie.trimmed()];
    }
    return v;
}

} // namespace platora::registros
