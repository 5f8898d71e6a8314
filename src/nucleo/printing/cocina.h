#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace platora {

struct OpcionesCocina;

// One pending kitchen line: 59 bytes of single-byte text (Windows-1252),
// each field left-aligned, padded with spaces and cut to its width.
struct LineaCocina {
    QString IDPlato;  // 6: the dish number as typed
    QString Nombre;   // 50: the dish name
    QString Cantidad; // 3: the quantity as typed

    static constexpr int kLongitud = 59;
    QByteArray aBytes() const;
    static LineaCocina deBytes(const QByteArray& registro);
};

// Windows-1252, so that ñ, accents and € survive; what it cannot hold is '?'.
QByteArray aCp1252(const QString& texto);
QString deCp1252(const QByteArray& bytes);

// A file of pending kitchen lines. The record has no room for the order it
// belongs to, so each table order keeps its own file beside `rutaCocina`
// (cocina.imp gives cocina.<IDPedido>.imp): a table prints only its own
// lines, and lines left by one table never reach another's kitchen order.
class FicheroCocina {
public:
    explicit FicheroCocina(QString ruta) : ruta_(std::move(ruta)) {}
    // The pending lines of table order `pedido`.
    static FicheroCocina dePedido(const QString& rutaCocina, qint32 pedido);

    const QString& ruta() const { return ruta_; }
    // Appends a record after the last whole one (a torn tail left by a crash
    // is written over). Errors are ErrorPlatora.
    void agregar(const LineaCocina& linea) const;
    // The whole records; a torn tail is not read. No file: no lines.
    QList<LineaCocina> leer() const;
    void borrar() const;

private:
    QString ruta_;
};

// Appends `linea` to the pending file; a failure is reported with code 107.
void GuardarLineaCocina(const QString& rutaCocina, const LineaCocina& linea);

// Who the kitchen order is for.
struct DestinoCocina {
    bool mesa = false;    // a table order (opMesa); otherwise a telephone order
    qint32 numMesa = -1;  // mesaEnCurso().NumMesa
    qint32 idPedido = -1; // mesaEnCurso().IDPedido
    QString telefono;     // the order's customer; empty: no customer lines
    QString nombre;
    QString direccion;
    // A telephone order's own lines, printed instead of the pending file,
    // which is then left for the table it belongs to. Unset: the file.
    std::optional<QList<LineaCocina>> lineas;
};

// The kitchen order from the pending lines of `rutaCocina` (or the
// destination's own lines), in the styled (code 53) or plain (code 28)
// layout; the pending file is deleted after the last copy, or at once when
// kitchen printing is off, unless the destination brought its own lines.
// With no line for the kitchen (a table of drinks) nothing is printed. False
// after a reported failure; the file stays.
bool ImprimeCocina(const QString& rutaCocina, const DestinoCocina& destino);
bool ImprimeCocinaGenerica(const QString& rutaCocina, const DestinoCocina& destino);
// The two above read their options (opcionesCocina) right before printing;
// this one prints with `opciones` as given, in the layout of their mode.
bool ImprimeCocina(const QString& rutaCocina, const DestinoCocina& destino,
                   const OpcionesCocina& opciones);

// The kitchen's notice that an order it was sent is cancelled: "ANULADO"
// over the kitchen order of the destination's own lines (the dishes it no
// longer has to make), in the layout and paper of the kitchen order, to the
// kitchen printer. Nothing is printed with kitchen printing off or without
// lines. False after a reported failure (code 53, or 28 plain).
bool ImprimirAnuladoCocina(const DestinoCocina& destino);
// The same with `opciones` as given (the layout is theirs).
bool ImprimirAnuladoCocina(const DestinoCocina& destino, const OpcionesCocina& opciones);

// What an ended order prints: for a table, the kitchen order; for a
// telephone order, the kitchen order and then the invoice (`imprimirFactura`
// with the styled or plain flag). Table 0 is a table like any other.
// Unexpected failures are reported with code 71.
bool ImprimirPedido(const QString& rutaCocina, const DestinoCocina& destino,
                    const std::function<bool(bool generica)>& imprimirFactura);

} // namespace platora
