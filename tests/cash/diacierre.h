#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <initializer_list>

namespace platora {
class BaseDatos;
}

namespace platora::prueba {

// A day of a small restaurant, written as the tills would have left it, for
// the close to count (tax 7% added on top of the prices):
//  - the cash box opened with 100;
//  - table 5, 4 diners: Patatas bravas 4.80 and a Cerveza 2.50, charged
//    7.81 in cash ("Efectivo");
//  - table 3, 2 diners: four Café solo 5.20, 10% off, charged 5.01 by card
//    ("Tarjeta");
//  - a supplier paid 30 from the till, 20 put into the drawer;
//  - both tables in the paid-tables log at `rutaCobros`;
//  - an order and its movement of an earlier, closed day.
// Sales 12.50, tax 0.875, charged 12.82, diners 6, discounts 0.555,
// payments -30, other receipts 120 (the opening and the 20), cash 102.82.
struct DiaCierre {
    qint32 mesa5 = -1;
    qint32 mesa3 = -1;
    qint32 pasado = -1;
    qint64 apertura = -1;
    qint64 cobroMesa5 = -1;
    qint64 cobroMesa3 = -1;
    qint64 pago = -1;
    qint64 cajon = -1;
};
DiaCierre prepararDia(BaseDatos& bd, const QString& rutaCobros);

// The close's tax settings: tax added on top of the prices at `tasa` percent.
void impuestoAparte(int tasa = 7);

// One charged order with its lines (dish code, quantity) and its charge
// movement; not logged. Returns the order number.
struct Linea {
    int plato;
    double cantidad;
};
qint32 venta(BaseDatos& bd, qint32 mesa, quint8 comensales, std::initializer_list<Linea> lineas,
             double cobrado, qint32 formaPago, qint64* movimiento = nullptr);

// A day of two tills on one database, written through the program's own
// roads (a comanda opened and filled, billed with F7, charged with F8 and
// logged as the charge window leaves it; telephone orders stored, charged
// with F8 or delivered from the list), each till with its own log. Tax at
// 9,5 %, added on top of the prices (`aparte`) or contained in them:
//  - till A opens the cash box with 100;
//  - A: table 5, 4 diners, 2 Patatas bravas and 2 Cervezas (14,60), cash;
//  - B: table 3, 2 diners, 4 Café solo and 2 Tarta de queso (14,20), 10 % off, card;
//  - B: a telephone order, Pizza margarita and Refresco de cola (10,20),
//    printed, billed with F7 and charged by card with F8;
//  - A, tax contained only: a telephone order, Raviolis de espinacas
//    (10,00), delivered from the list, cash;
//  - A: table 8, 2 diners, Croquetas caseras and Agua (8,30), cash; later
//    taken out of the close at till B;
//  - B pays a supplier 30 from the drawer; A puts 20 into it.
// The figures each close must show are worked out by hand in the tests.
struct DiaDosPuestos {
    qint32 mesa5 = -1;
    qint32 mesa3 = -1;
    qint32 telefonoTarjeta = -1;
    qint32 telefonoEntregado = -1; // -1 when the tax is added
    qint32 mesa8 = -1;             // taken out of the close
};
DiaDosPuestos prepararDosPuestos(BaseDatos& a, const QString& registroA, BaseDatos& b,
                                 const QString& registroB, bool aparte);

// The roads of that day, at any moment: a comanda opened on a table and
// filled, as "Entrada M&esa" does; a telephone order stored with
// "&Imprimir"; F7 then F8 as the till does them, the charge logged in
// `registro`.
qint32 comandaMesa(BaseDatos& bd, qint32 mesa, quint8 comensales,
                   std::initializer_list<Linea> platos, const QDateTime& cuando);
qint32 pedidoTelefonico(BaseDatos& bd, std::initializer_list<Linea> platos,
                        const QDateTime& cuando);
void facturarYCobrar(BaseDatos& bd, const QString& registro, qint32 pedido, quint8 descuento,
                     qint32 formaPago);

// How many rows of `tabla` match `donde` (SQL condition, may be empty).
int cuenta(BaseDatos& bd, const QString& tabla, const QString& donde = QString());

} // namespace platora::prueba
