/*
 * Writes and reads a chain of invoicing records in which each new row, issue or cancellation,
 * carries a SHA-256 over its own fields and the last hash of the same issuer. emitirTicket()
 * returns the ticket in force when it still fits, or else cancels it and inserts a new one in the
 * same transaction; anular() just cancels. Both set the link first, then the hash that covers it,
 * then insert the row. Rows are not updated or deleted here, so an order's latest row tells
 * whether it has a ticket in force. The settings and the tax number checks decide beforehand
 * whether issuing is possible.
 */
#include "nucleo/store/registrosfacturacion.h"

#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/claves.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/fechas.h"
#include "nucleo/comun/importes.h"
#include "nucleo/comun/impuesto.h"
#include "nucleo/store/basedatos.h"

#include <QCryptographicHash>
#include <QSqlQuery>
#include <QUrl>
#include <cstdlib>

namespace platora::registros {

namespace {

// leerFila() reads these by position, so a column inserted or moved here has to move there too.
// Numero is left out: it serves to find the next number of a series and has no place in Registro.
const QString kCampos = QStringLiteral(
    "IDRegistro, Tipo, IDPedido, IDEmisorFactura, NombreRazonEmisor, NumSerieFactura, "
    "FechaExpedicionFactura, TipoFactura, Impuesto, TipoImpositivo, BaseImponible, "
    "CuotaRepercutida, CuotaTotal, ImporteTotal, Descuento, FechaHoraHusoGenRegistro, Huella, "
    "HuellaAnterior, Enviado, Serie");

QString texto(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

// Index n is the n-th name of kCampos, counted from 0. The query must already stand on a row.
Registro leerFila(const QSqlQuery& q) {
    Registro r;
    r.idRegistro = q.value(0).toLongLong();
    r.tipo = texto(q.value(1));
    r.idPedido = q.value(2).toInt();
    r.idEmisorFactura = texto(q.value(3));
    r.nombreRazonEmisor = texto(q.value(4));
    r.numSerieFactura = texto(q.value(5));
    r.fechaExpedicionFactura = texto(q.value(6));
    r.tipoFactura = texto(q.value(7));
    r.impuesto = texto(q.value(8));
    r.tipoImpositivo = texto(q.value(9));
    r.baseImponible = texto(q.value(10));
    r.cuotaRepercutida = texto(q.value(11));
    r.cuotaTotal = texto(q.value(12));
    r.importeTotal = texto(q.value(13));
    r.descuento = static_cast<quint8>(q.value(14).toInt());
    r.fechaHoraHusoGenRegistro = texto(q.value(15));
    r.huella = texto(q.value(16));
    r.huellaAnterior = texto(q.value(17));
    r.enviado = q.value(18).toInt() != 0;
    r.serie = texto(q.value(19));
    return r;
}

// The upper-case hex is part of the chain: this text is itself hashed into the next record, so
// changing its case would change every hash after it.
QString sha256(const QString& datos) {
    return QString::fromLatin1(
        QCryptographicHash::hash(datos.toUtf8(), QCryptographicHash::Sha256).toHex().toUpper());
}

// Trims for the hash alone; the record is stored as given. An empty value still yields its pair,
// so the first record of an issuer hashes "Huella=" with nothing after it.
QString par(const char* nombre, const QString& valor) {
    return QLatin1String(nombre) + u'=' + valor.trimmed();
}

// Local time with its offset always written as ±hh:mm, as the records carry
// it ("Z" would stand for +00:00 in ISO 8601, but the records spell it out).
QString marcaTemporal(const QDateTime& momento) {
    const QDateTime local = momento.toLocalTime();
    const int desfase = local.offsetFromUtc();
    // The sign is written apart, so hours and minutes come from the absolute offset. For -12600
    // seconds that is 210 minutes, 3 and 30, giving "-03:30"; dividing the negative value would
    // put a sign in both parts.
    const int minutos = std::abs(desfase) / 60;
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + (desfase < 0 ? u'-' : u'+') +
           QStringLiteral("%1:%2")
               .arg(minutos / 60, 2, 10, QLatin1Char('0'))
               .arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

// The issuer's last record: the link of the next one.
QString ultimaHuella(BaseDatos& bd, const QString& emisor) {
    // Follows the issuer alone, across its series and through issues and cancellations alike.
    // Without an earlier record the result is a null string, which escribir() stores as an empty
    // link.
    QSqlQuery q =
        bd.ejecutar(QStringLiteral("SELECT Huella FROM RegistrosFacturacion WHERE "
                                   "IDEmisorFactura = ? ORDER BY IDRegistro DESC LIMIT 1"),
                    {emisor});
    return q.next() ? q.value(0).toString() : QString();
}

// `numero` only on an issue record: the next number of its series reads it.
qint64 escribir(BaseDatos& bd, const Registro& r, const QVariant& numero = {}) {
    // Stores the hash it is given without working it out, so huellaAnterior and huella must be set
    // before the call. The result becomes the record's idRegistro.
    return bd.insertar(QStringLiteral("RegistrosFacturacion"),
                       {{QStringLiteral("Tipo"), r.tipo},
                        {QStringLiteral("Serie"), r.serie.isNull() ? QVariant() : r.serie},
                        {QStringLiteral("Numero"), numero},
                        {QStringLiteral("IDPedido"), r.idPedido},
                        {QStringLiteral("IDEmisorFactura"), r.idEmisorFactura},
                        {QStringLiteral("NombreRazonEmisor"), r.nombreRazonEmisor},
                        {QStringLiteral("NumSerieFactura"), r.numSerieFactura},
                        {QStringLiteral("FechaExpedicionFactura"), r.fechaExpedicionFactura},
                        {QStringLiteral("TipoFactura"), r.tipoFactura},
                        {QStringLiteral("Impuesto"), r.impuesto},
                        {QStringLiteral("TipoImpositivo"), r.tipoImpositivo},
                        {QStringLiteral("BaseImponible"), r.baseImponible},
                        {QStringLiteral("CuotaRepercutida"), r.cuotaRepercutida},
                        {QStringLiteral("CuotaTotal"), r.cuotaTotal},
                        {QStringLiteral("ImporteTotal"), r.importeTotal},
                        {QStringLiteral("Descuento"), int(r.descuento)},
                        {QStringLiteral("FechaHoraHusoGenRegistro"), r.fechaHoraHusoGenRegistro},
                        {QStringLiteral("Huella"), r.huella},
                        // The first record's link is empty, never missing.
                        {QStringLiteral("HuellaAnterior"),
                         r.huellaAnterior.isNull() ? QStringLiteral("") : r.huellaAnterior},
                        {QStringLiteral("Enviado"), 0}});
}

// Repeats the issuer, number and date that identify the cancelled ticket, and leaves the amounts
// and series unset. It opens no transaction of its own: the caller's must cover both the reading
// of the last hash and the insert.
Registro anulacionDe(BaseDatos& bd, const Registro& anulado) {
    Registro n;
    n.tipo = QLatin1String(kTipoAnulacion);
    n.idPedido = anulado.idPedido;
    n.idEmisorFactura = anulado.idEmisorFactura;
    n.nombreRazonEmisor = anulado.nombreRazonEmisor;
    n.numSerieFactura = anulado.numSerieFactura;
    n.fechaExpedicionFactura = anulado.fechaExpedicionFactura;
    n.fechaHoraHusoGenRegistro = marcaTemporal(fechas::ahora());
    n.huellaAnterior = ultimaHuella(bd, n.idEmisorFactura);
    // Needs tipo, the timestamp and the link already in place, since tipo selects the fields and
    // the other two are hashed.
    n.huella = n.huellaCalculada();
    n.idRegistro = escribir(bd, n);
    return n;
}

} // namespace

Ajustes leerAjustes() {
    Ajustes a;
    // Anything but "1", an empty setting included, leaves the mode off.
    a.activo = ajustes::leer(claves::VerifactuModo).trimmed() == QLatin1String("1");
    a.serie = ajustes::leer(claves::VerifactuSerie).trimmed();
    a.impuesto = ajustes::leer(claves::VerifactuImpuesto).trimmed().toUpper();
    a.urlCotejo = ajustes::leer(claves::VerifactuURLCotejo).trimmed();
    a.nif = normalizarNif(ajustes::leer(claves::CIF));
    a.razonSocial = ajustes::leer(claves::RazonSocial).trimmed();
    if (a.activo) {
        // Only a legal ticket needs them, and then the rate must be a number.
        a.politica = politicaImpuesto();
        a.politica.exigirTasa();
    }
    return a;
}

// Reads the one setting instead of calling leerAjustes(), so asking does not depend on a valid tax
// rate.
bool activo() {
    return ajustes::leer(claves::VerifactuModo).trimmed() == QLatin1String("1");
}

// Drops spaces, dots and dashes: "b-1234567.4" becomes "B12345674". Letters and digits of other
// scripts pass through here; nifValido() turns them down.
QString normalizarNif(const QString& texto) {
    QString n;
    for (const QChar c : texto) {
        if (c.isLetterOrNumber())
            n += c.toUpper();
    }
    return n;
}

bool nifValido(const QString& textoNif) {
    // Indexed by the number modulo 23: 12345678 leaves 14, which is Z.
    static const QString kLetrasDni = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE");
    const QString n = normalizarNif(textoNif);
    if (n.size() != 9)
        return false;
    // Checks positions from desde up to, but not including, hasta. The limit of 127 matters
    // because isDigit() also accepts digits of other scripts.
    const auto digitos = [&](int desde, int hasta) {
        for (int i = desde; i < hasta; ++i) {
            if (!n[i].isDigit() || n[i].unicode() > 127)
                return false;
        }
        return true;
    };
    const QChar primera = n[0];
    const QChar control = n[8];
    // DNI, NIE (X, Y, Z stand for 0, 1, 2) and K, L, M: a letter from the number.
    if (digitos(0, 8))
        return control == kLetrasDni[n.left(8).toInt() % 23];
    // The first letter becomes the leading digit: Y1234567 counts as 11234567, which leaves 10 and
    // so needs an X.
    if (QStringLiteral("XYZ").contains(primera) && digitos(1, 8)) {
        const int numero =
            (QStringLiteral("XYZ").indexOf(primera) * 10000000) + n.mid(1, 7).toInt();
        return control == kLetrasDni[numero % 23];
    }
    // Here the first letter adds nothing to the number; the seven digits alone give the control
    // letter.
    if (QStringLiteral("KLM").contains(primera) && digitos(1, 8))
        return control == kLetrasDni[n.mid(1, 7).toInt() % 23];
    // A company: a digit or a letter from the sum of its seven digits.
    if (!QStringLiteral("ABCDEFGHJNPQRSUVW").contains(primera) || !digitos(1, 8))
        return false;
    // For B1234567 the odd positions 1, 3, 5, 7 double to 2, 6, 10, 14 and add 2+6+1+5 = 14; the
    // even ones add 2+4+6 = 12. The sum 26 gives control digit 4, or letter D.
    int suma = 0;
    for (int i = 1; i <= 7; ++i) {
        const int d = n[i].digitValue();
        if (i % 2 == 0) {
            suma += d;
        } else {
            const int doble = d * 2;
            suma += doble / 10 + doble % 10;
        }
    }
    // The outer modulo turns 10 into 0 when the sum is a multiple of ten.
    const int digitoControl = (10 - suma % 10) % 10;
    const QChar letraControl = QStringLiteral("JABCDEFGHI")[digitoControl];
    const QChar digito = QChar(u'0' + digitoControl);
    if (QStringLiteral("PQRSNW").contains(primera))
        return control == letraControl;
    if (QStringLiteral("ABEH").contains(primera))
        return control == digito;
    // The remaining initials (C, D, F, G, J, U, V) may carry either form.
    return control == letraControl || control == digito;
}

// An empty result means the number is good. Text with no letters or digits, such as "--", counts
// as missing rather than wrong.
QString errorNif(const QString& textoNif) {
    if (normalizarNif(textoNif).isEmpty())
        return QStringLiteral("Falta el CIF de la empresa (Datos de la Empresa): sin él no se "
                              "puede emitir ninguna factura simplificada.");
    if (!nifValido(textoNif))
        return QStringLiteral("El CIF de la empresa (Datos de la Empresa) \"%1\" no es un NIF "
                              "válido: sin él no se puede emitir ninguna factura simplificada.")
            .arg(textoNif.trimmed());
    return QString();
}

// Lets a caller learn of a refusal before trying to issue, through the same check emitirTicket()
// makes. With the mode off there is nothing to refuse.
QString rechazoEmision() {
    return activo() ? errorNif(ajustes::leer(claves::CIF)) : QString();
}

// Names, order and separator are all hashed: changing any of them makes stored records stop
// matching their hash.
QString huella(const CamposAlta& c) {
    return sha256(QStringList{par("IDEmisorFactura", c.idEmisorFactura),
                              par("NumSerieFactura", c.numSerieFactura),
                              par("FechaExpedicionFactura", c.fechaExpedicionFactura),
                              par("TipoFactura", c.tipoFactura), par("CuotaTotal", c.cuotaTotal),
                              par("ImporteTotal", c.importeTotal), par("Huella", c.huellaAnterior),
                              par("FechaHoraHusoGenRegistro", c.fechaHoraHusoGenRegistro)}
                      .join(u'&'));
}

// The names differ from those of an issue, and neither the invoice type nor the amounts take part.
QString huella(const CamposAnulacion& c) {
    return sha256(QStringList{par("IDEmisorFacturaAnulada", c.idEmisorFacturaAnulada),
                              par("NumSerieFacturaAnulada", c.numSerieFacturaAnulada),
                              par("FechaExpedicionFacturaAnulada", c.fechaExpedicionFacturaAnulada),
                              par("Huella", c.huellaAnterior),
                              par("FechaHoraHusoGenRegistro", c.fechaHoraHusoGenRegistro)}
                      .join(u'&'));
}

QString textoImporte(Importe importe) {
    return FormatoImporte(importe);
}

QString textoImporte(double importe) {
    return textoImporte(Importe::deDoble(importe));
}

// QString::number() writes a point whatever the system's locale: 10 gives "10.00".
QString textoTipo(double tipo) {
    return QString::number(tipo, 'f', 2);
}

// Works from the stored texts, not from numbers, so a record read back gives the same input as
// when it was written.
QString Registro::huellaCalculada() const {
    if (alta())
        return registros::huella(
            CamposAlta{idEmisorFactura, numSerieFactura, fechaExpedicionFactura, tipoFactura,
                       cuotaTotal, importeTotal, huellaAnterior, fechaHoraHusoGenRegistro});
    return registros::huella(CamposAnulacion{idEmisorFactura, numSerieFactura,
                                             fechaExpedicionFactura, huellaAnterior,
                                             fechaHoraHusoGenRegistro});
}

QList<Registro> leerTodos(BaseDatos& bd) {
    QList<Registro> todos;
    QSqlQuery q = bd.ejecutar(QStringLiteral("SELECT ") + kCampos +
                              QStringLiteral(" FROM RegistrosFacturacion ORDER BY IDRegistro"));
    while (q.next())
        todos.append(leerFila(q));
    return todos;
}

// The latest row decides. After an issue, a cancellation and a second issue the second one is
// returned; if the cancellation came last, no older issue is looked for.
std::optional<Registro> ticketVigente(BaseDatos& bd, qint32 pedido) {
    QSqlQuery q = bd.ejecutar(QStringLiteral("SELECT ") + kCampos +
                                  QStringLiteral(" FROM RegistrosFacturacion WHERE IDPedido = ? "
                                                 "ORDER BY IDRegistro DESC LIMIT 1"),
                              {pedido});
    if (!q.next())
        return std::nullopt;
    Registro r = leerFila(q);
    if (!r.alta())
        return std::nullopt;
    return r;
}

Importes importesTicket(double totalPedido, quint8 descuento, const Ajustes& a) {
    // What is charged decides; the base and tax split it to the cent.
    const Importe pedido = Importe::deDoble(totalPedido);
    const Importe neto = cobro::importeACobrar(pedido, descuento, false, 0);
    const Importe total =
        cobro::importeACobrar(pedido, descuento, a.politica.aparte, a.politica.tipo);
    // With the tax apart, the base is the charge without it; otherwise it is taken out of the
    // total. The tax is then the difference, not a second rounding: a total of 10.00 with a base
    // of 9.09 leaves 0.91.
    const Importe base = a.politica.aparte ? neto : total.sinPorcentaje(a.politica.tipo);
    return Importes{textoImporte(base), textoImporte(total - base), textoImporte(total)};
}

Registro emitirTicket(BaseDatos& bd, qint32 pedido, quint8 descuento, const Ajustes& a,
                      Reimpresion reimpresion) {
    // Opened before the first read, because the ticket in force, the last number and the last hash
    // must still hold when the rows are written.
    BaseDatos::Transaccion t(bd);
    QSqlQuery q =
        bd.ejecutar(QStringLiteral("SELECT Total FROM Pedidos WHERE IDPedido = ?"), {pedido});
    if (!q.next())
        throw ErrorPlatora(err::SinRegistroActual,
                           QStringLiteral("No existe el pedido %1.").arg(pedido));
    const Importes importes = importesTicket(q.value(0).toDouble(), descuento, a);
    std::optional<Registro> vigente = ticketVigente(bd, pedido);
    // Amounts are compared as the texts that were stored. Tax and discount count as well as the
    // total, since another rate or discount can lead to the same total.
    if (vigente && (reimpresion == Reimpresion::Siempre ||
                    (vigente->importeTotal == importes.total &&
                     vigente->cuotaTotal == importes.cuota && vigente->descuento == descuento))) {
        t.confirmar();
        return *vigente;
    }
    // Checked after the reuse above, so an existing ticket can be reprinted whatever the tax
    // number says now, and before the cancellation, so a refusal writes nothing.
    const QString rechazo = errorNif(a.nif);
    if (!rechazo.isEmpty())
        throw ErrorPlatora(err::ArgumentoNoValido, rechazo);
    // Comes before ultimaHuella() is read below, so that with the same issuer the new ticket links
    // to this cancellation.
    if (vigente)
        anulacionDe(bd, *vigente);

    Registro r;
    r.tipo = QLatin1String(kTipoAlta);
    r.idPedido = pedido;
    r.idEmisorFactura = a.nif;
    r.nombreRazonEmisor = a.razonSocial;
    // Numbers follow on within the series with no gap: the writing
    // transaction holds every other till's back until it commits.
    QSqlQuery ultimo = bd.ejecutar(
        QStringLiteral("SELECT MAX(Numero) FROM RegistrosFacturacion WHERE Tipo = 'A' AND "
                       "IDEmisorFactura = ? AND Serie = ?"),
        {a.nif, a.serie});
    // MAX over no rows still returns one row, holding NULL, which reads as 0 and makes the first
    // number 1. Numero is kept apart from the printed text because as text "T9" would sort above
    // "T10".
    const qint64 numero = (ultimo.next() ? ultimo.value(0).toLongLong() : 0) + 1;
    r.serie = a.serie;
    r.numSerieFactura = a.serie + QString::number(numero);
    // Taken once for both the date and the timestamp, so a ticket issued around midnight cannot
    // carry two different days.
    const QDateTime momento = fechas::ahora();
    r.fechaExpedicionFactura = momento.date().toString(QStringLiteral("dd-MM-yyyy"));
    r.tipoFactura = QLatin1String(kFacturaSimplificada);
    r.impuesto = a.impuesto;
    r.tipoImpositivo = textoTipo(a.politica.tipo);
    r.baseImponible = importes.base;
    r.cuotaRepercutida = importes.cuota;
    r.cuotaTotal = importes.cuota;
    r.importeTotal = importes.total;
    r.descuento = descuento;
    r.fechaHoraHusoGenRegistro = marcaTemporal(momento);
    r.huellaAnterior = ultimaHuella(bd, r.idEmisorFactura);
    r.huella = r.huellaCalculada();
    r.idRegistro = escribir(bd, r, numero);
    t.confirmar();
    return r;
}

// False means there was no ticket in force and nothing was written, so a second call for the same
// order returns false.
bool anular(BaseDatos& bd, qint32 pedido) {
    BaseDatos::Transaccion t(bd);
    const std::optional<Registro> vigente = ticketVigente(bd, pedido);
    if (!vigente)
        return false;
    anulacionDe(bd, *vigente);
    t.confirmar();
    return true;
}

// Expects a base without a query of its own, as it adds the "?" itself. Each value is encoded
// separately, so a series with a slash or "&" cannot break the address: "A/12" becomes "A%2F12".
QString urlQR(const QString& base, const Registro& r) {
    const auto valor = [](const QString& v) {
        return QString::fromLatin1(QUrl::toPercentEncoding(v.trimmed()));
    };
    return base + QStringLiteral("?nif=") + valor(r.idEmisorFactura) +
           QStringLiteral("&numserie=") + valor(r.numSerieFactura) + QStringLiteral("&fecha=") +
           valor(r.fechaExpedicionFactura) + QStringLiteral("&importe=") + valor(r.importeTotal);
}

} // namespace platora::registros
