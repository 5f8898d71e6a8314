#pragma once

#include "nucleo/comun/importe.h"
#include "nucleo/comun/impuesto.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace platora {

class BaseDatos;

// The legal billing records: one record per ticket issued ("A") and per
// ticket that stops standing ("N"), kept in RegistrosFacturacion, append
// only, each carrying the fingerprint of the one written before it for the
// same issuer (one chain over every till). Switched on by Verifactu/Modo.
namespace registros {

inline constexpr char kTipoAlta[] = "A";
inline constexpr char kTipoAnulacion[] = "N";
// Every ticket is a simplified invoice.
inline constexpr char kFacturaSimplificada[] = "F2";

// The settings a ticket is issued under, read when it is issued.
struct Ajustes {
    bool activo = false;       // Verifactu/Modo 1
    QString serie;             // Verifactu/Serie
    QString impuesto;          // "IVA" or "IGIC"
    QString urlCotejo;         // base of the QR's address
    QString nif;               // Empresa/CIF, normalised
    QString razonSocial;       // Empresa/RazonSocial
    PoliticaImpuesto politica; // whether the tax goes on top, and its rate
};
Ajustes leerAjustes();
using platora::nombreImpuesto;
// Whether tickets are legal tickets now (Verifactu/Modo 1).
bool activo();

// A tax number as the records keep it: upper case, without spaces, dots or dashes.
QString normalizarNif(const QString& texto);
// Whether `texto` is a well-formed Spanish tax number with its check
// character right: a DNI, a NIE (X, Y, Z), K/L/M, or a company's.
bool nifValido(const QString& texto);
// The refusal shown when the company's tax number is not valid; empty when it is.
QString errorNif(const QString& texto);

// With legal tickets on, the refusal of the company's tax number (nothing
// may be billed then); else empty.
QString rechazoEmision();

// What an issue record's fingerprint covers.
struct CamposAlta {
    QString idEmisorFactura;
    QString numSerieFactura;
    QString fechaExpedicionFactura; // dd-mm-yyyy
    QString tipoFactura;
    QString cuotaTotal;   // "4.40"
    QString importeTotal; // "48.40"
    QString huellaAnterior;
    QString fechaHoraHusoGenRegistro; // 2027-01-04T21:15:03+01:00
};
// What an annulment record's fingerprint covers: the annulled ticket.
struct CamposAnulacion {
    QString idEmisorFacturaAnulada;
    QString numSerieFacturaAnulada;
    QString fechaExpedicionFacturaAnulada;
    QString huellaAnterior;
    QString fechaHoraHusoGenRegistro;
};
// SHA-256 of the fields' text, 64 upper-case hexadecimal characters.
QString huella(const CamposAlta& campos);
QString huella(const CamposAnulacion& campos);

// An amount as it is hashed, stored and exported: point, two decimals.
QString textoImporte(Importe importe);
QString textoImporte(double importe);
// The rate as exported: point, two decimals ("10.00").
QString textoTipo(double tipo);

// One stored record.
struct Registro {
    qint64 idRegistro = 0;
    QString tipo; // kTipoAlta or kTipoAnulacion
    qint32 idPedido = -1;
    QString idEmisorFactura;
    QString nombreRazonEmisor;
    QString numSerieFactura;
    QString serie; // the series an issue record was numbered in; empty on an annulment
    QString fechaExpedicionFactura;
    QString tipoFactura;
    QString impuesto;       // "IVA" / "IGIC"
    QString tipoImpositivo; // "10.00"
    QString baseImponible;
    QString cuotaRepercutida;
    QString cuotaTotal;
    QString importeTotal;
    quint8 descuento = 0;
    QString fechaHoraHusoGenRegistro;
    QString huella;
    QString huellaAnterior;
    bool enviado = false;

    bool alta() const { return tipo == QLatin1String(kTipoAlta); }
    // The fingerprint its own fields give, as written.
    QString huellaCalculada() const;
};

// Every record of the table, in the order they were written.
QList<Registro> leerTodos(BaseDatos& bd);

// The ticket standing for an order: its last issue record, unless an
// annulment came after it.
std::optional<Registro> ticketVigente(BaseDatos& bd, qint32 pedido);

// What a ticket asks, worked out from the order's total after discount:
// base and tax to the cent, their sum what is charged.
struct Importes {
    QString base;
    QString cuota;
    QString total;
};
Importes importesTicket(double totalPedido, quint8 descuento, const Ajustes& ajustes);

enum class Reimpresion {
    SiIgual, // the standing ticket only when it asks the same; else annulled and issued anew
    Siempre  // the standing ticket whatever it asks (a copy of a charged order)
};

// The ticket of order `pedido` billed now with `descuento`: its standing one
// (nothing written: a reprint) or a new one, numbered after the series' last
// and chained after the issuer's last record, in one transaction (the
// caller's when there is one). Error 3021 when there is no such order; the
// NIF's refusal when the company's tax number is not valid.
Registro emitirTicket(BaseDatos& bd, qint32 pedido, quint8 descuento, const Ajustes& ajustes,
                      Reimpresion reimpresion = Reimpresion::SiIgual);

// The ticket standing for `pedido` stops standing: an annulment record for
// it, in the caller's transaction or its own. False when none stood.
bool anular(BaseDatos& bd, qint32 pedido);

// The address the ticket's tax QR code encodes: `base`?nif=…&numserie=…
// &fecha=…&importe=…, each value percent-encoded.
QString urlQR(const QString& base, const Registro& registro);

} // namespace registros
} // namespace platora
