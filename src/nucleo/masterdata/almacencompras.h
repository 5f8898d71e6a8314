#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace platora {

class BaseDatos;

// What the purchases and supplier payments windows write, without any
// widget: purchase lines (ComprasDetalle) with the stock of their
// ingredients and the total of their header (Compras), and the payment of a
// purchase from the till. Each call is one transaction: the line, the header
// total and the stock move together or not at all.
//
// A purchase is its invoice or delivery-note number (IDCompra) together with
// its supplier's telephone (TelefonoCasa): two suppliers may use the same
// number. Its lines carry both fields too.
namespace compras {

// One ComprasDetalle row, with its row key.
struct LineaCompra {
    qint64 clave = -1;
    QVariant idIngrediente; // null until the line is given an ingredient
    QString nombre;
    double cantidad = 0;
    double precio = 0;
    double subTotal = 0;
    QString idCompra;
    QString proveedor; // the purchase's supplier telephone ('' for none)
};

struct Ingrediente {
    qint64 id = 0;
    QString nombre;
    double precio = 0;
    double stockActual = 0;
};

// The ingredient with that code, or none.
std::optional<Ingrediente> ingrediente(BaseDatos& bd, qint64 id);

// The lines of a purchase in the order they were entered.
std::vector<LineaCompra> lineas(BaseDatos& bd, const QString& idCompra, const QString& proveedor);
std::optional<LineaCompra> linea(BaseDatos& bd, qint64 clave);

// The quantity of a line as typed: a number from 0 to 255 with its decimals
// (2,5 kg stays 2.5), or none when the text is not a number or falls outside.
std::optional<double> cantidadValida(const QString& texto);

// Adds a line to a stored purchase for an ingredient: its name and price,
// quantity 0. Returns the line's key. Error 3021 when the purchase is not
// stored, 3027 when it is paid.
qint64 nuevaLinea(BaseDatos& bd, const QString& idCompra, const QString& proveedor,
                  qint64 idIngrediente);
// Gives a line another ingredient (its name and price); a quantity already
// entered moves from the old ingredient's stock to the new one's.
void cambiarIngrediente(BaseDatos& bd, qint64 clave, qint64 idIngrediente);
// Sets the quantity (checked by cantidadValida first): the ingredient's stock
// moves by the difference, SubTotal = quantity x price, and the header total
// by the SubTotal's difference.
void ponerCantidad(BaseDatos& bd, qint64 clave, double cantidad);
// Sets the unit price: SubTotal and the header total follow.
void ponerPrecio(BaseDatos& bd, qint64 clave, double precio);
void ponerNombre(BaseDatos& bd, qint64 clave, const QString& nombre);
// Deletes a line: its quantity leaves the stock, its SubTotal the total.
void borrarLinea(BaseDatos& bd, qint64 clave);
// Deletes a purchase with its lines, taking their quantities back out of the
// stock. Error 3027 when it is paid.
void borrarCompra(BaseDatos& bd, const QString& idCompra, const QString& proveedor);

// Whether another purchase than (numeroAntes, proveedorAntes) already has
// number `idCompra` from supplier `proveedor`; a new header has no `antes`.
bool compraRepetida(BaseDatos& bd, const QString& idCompra, const QString& proveedor,
                    const std::optional<std::pair<QString, QString>>& antes);
// A header given another supplier takes its lines with it.
void cambiarProveedor(BaseDatos& bd, const QString& idCompra, const QString& proveedorAntes,
                      const QString& proveedor);

// "Pago Proveedor " + telephone + " documento " + purchase number.
QString motivoPago(const QString& telefonoProveedor, const QString& idCompra);

// The stored total of a purchase; none when there is no such purchase.
std::optional<double> total(BaseDatos& bd, const QString& idCompra, const QString& proveedor);
// The name of the supplier with that telephone; empty when there is none.
QString nombreProveedor(BaseDatos& bd, const QString& telefono);

// Whether the cash box is open now (money can leave the till).
bool cajaAbierta(BaseDatos& bd);

enum class Pago { Hecho, YaPagada, NoEncontrada, CajaCerrada };
// Pays a purchase from the till: marks it paid and books a movement of minus
// its total with motivoPago() (IDPedido -1, payment method 1), checking in
// the same transaction that it is still unpaid and that the cash box is open.
Pago pagar(BaseDatos& bd, const QString& idCompra, const QString& telefonoProveedor);

} // namespace compras
} // namespace platora
