#pragma once

#include <QString>
#include <QStringView>

class QSqlQuery;
class QVariant;

namespace platora {

// The kind and state of an order as Pedidos keeps them. Each flag column
// holds -1 for yes and 0 for no; Mesa, Entregado, Cobrado and Cerrada are
// NOT NULL, SinImprimir came later and is NULL in orders written before it
// (those were printed).
//
//   Mesa         0: telephone order, -1: table order (a comanda)
//   Entregado    telephone: delivered; table: billed (its bill is out,
//                the tables list shows it "Cerrada")
//   Cobrado      charged (a charge movement in ControlCaja)
//   Cerrada      taken by a day close
//   SinImprimir  telephone: its kitchen order and bill are still to print
enum class TipoPedido { Telefonico, Mesa };

struct EstadoPedido {
    TipoPedido tipo = TipoPedido::Telefonico;
    bool entregado = false; // see Entregado above: delivered or billed
    bool cobrado = false;
    bool cerrado = false;
    bool sinImprimir = false;

    bool esMesa() const { return tipo == TipoPedido::Mesa; }
    bool facturado() const { return esMesa() && entregado; }
    // Not charged yet: it is listed in course and, at a table, holds it.
    bool enCurso() const { return !cobrado; }
    // Neither charged nor taken by a close: its header may still change.
    bool abierto() const { return !cobrado && !cerrado; }

    friend bool operator==(const EstadoPedido&, const EstadoPedido&) = default;
};

namespace estado {

// A flag column read as the program reads it: anything but 0 (or NULL) is yes.
bool marcado(const QVariant& valor);

// The kind alone, from Mesa (NULL: no order joined, read as telephone).
TipoPedido tipo(const QVariant& mesa);

EstadoPedido leer(const QVariant& mesa, const QVariant& entregado, const QVariant& cobrado,
                  const QVariant& cerrada, const QVariant& sinImprimir);

// The columns leer(q, primera) reads, in its order, for a SELECT list:
// "p.Mesa, p.Entregado, p.Cobrado, p.Cerrada, p.SinImprimir".
QString sqlColumnas(QStringView alias = {});
EstadoPedido leer(const QSqlQuery& q, int primera);

// The states as WHERE terms on Pedidos (or its alias). Fixed text, never a
// value: values are still bound. Each selects exactly the rows whose leer()
// says so. The terms are spelt as the partial indexes of the schema are
// (ix_Pedidos_Abiertos: Cobrado = 0, ix_Pedidos_Cerrada: Cerrada = 0), so
// SQLite still uses them.
QString sqlMesa(QStringView alias = {});       // esMesa()
QString sqlTelefonico(QStringView alias = {}); // !esMesa()
QString sqlEntregado(QStringView alias = {});  // entregado
QString sqlSinEntregar(QStringView alias = {});
QString sqlCobrado(QStringView alias = {});   // cobrado
QString sqlSinCobrar(QStringView alias = {}); // enCurso()
QString sqlCerrado(QStringView alias = {});   // cerrado
QString sqlSinCerrar(QStringView alias = {});
QString sqlSinImprimir(QStringView alias = {}); // sinImprimir
QString sqlImpreso(QStringView alias = {});     // !sinImprimir (NULL included)
QString sqlAbierto(QStringView alias = {});     // abierto()
// A table order not charged yet: the one that holds its table.
QString sqlComandaEnCurso(QStringView alias = {});

} // namespace estado
} // namespace platora
