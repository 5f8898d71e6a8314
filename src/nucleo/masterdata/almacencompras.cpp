/*
 * Keeps purchase lines, the total of their header and the stock of their ingredients in step. A
 * method that changes an existing line opens a transaction, reads the line as stored, checks that
 * its purchase is unpaid, writes, and confirms last. Stock and total are moved by differences from
 * the row read first, so that row must be read before anything is updated. Paying works on the
 * header instead: it checks the cash box and the paid mark, then writes the mark and a cash
 * movement together.
 */
#include "nucleo/masterdata/almacencompras.h"

#include "nucleo/cash/almacencaja.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/store/basedatos.h"

#include <QSqlRecord>
#include <cmath>

namespace platora::compras {

namespace {

// A purchase is its number and its supplier: two suppliers may use the same
// invoice number. A header without a supplier counts as supplier ''.
// A purchase without a supplier matches an empty one, however the empty text
// is bound (a null QString binds as NULL).
const QString kDelProveedor = QStringLiteral("COALESCE(TelefonoCasa, '') = COALESCE(?, '')");

// The positions follow the column order of seleccionLineas(); a column added or moved there must
// be matched here. The ingredient stays a QVariant so that NULL can be told from a code.
LineaCompra leerLinea(const QSqlQuery& q) {
    LineaCompra l;
    l.clave = q.value(0).toLongLong();
    l.idIngrediente = q.value(1);
    l.nombre = q.value(2).toString();
    l.cantidad = q.value(3).toDouble();
    l.precio = q.value(4).toDouble();
    l.subTotal = q.value(5).toDouble();
    l.idCompra = q.value(6).toString();
    l.proveedor = q.value(7).toString();
    return l;
}

QString seleccionLineas() {
    return QStringLiteral("SELECT %1, IDIngrediente, Nombre, Cantidad, Precio, SubTotal, IDCompra, "
                          "COALESCE(TelefonoCasa, '') FROM ComprasDetalle ")
        .arg(BaseDatos::claveFila());
}

// Turns a missing line into an exception, so callers use the row without testing it and write
// nothing for a key that is gone.
LineaCompra lineaExistente(BaseDatos& bd, qint64 clave) {
    auto l = linea(bd, clave);
    if (!l)
        throw ErrorPlatora(err::SinRegistroActual,
                           QStringLiteral("La línea de compra ya no existe."));
    return *l;
}

// The header must be stored and not paid for its lines to change.
void comprobarCompraAbierta(BaseDatos& bd, const QString& idCompra, const QString& proveedor) {
    QSqlQuery q = bd.ejecutar(QStringLiteral("SELECT Pagado FROM Compras WHERE IDCompra = ? AND ") +
                                  kDelProveedor,
                              {idCompra, proveedor});
    if (!q.next())
        throw ErrorPlatora(err::SinRegistroActual,
                           QStringLiteral("La compra «%1» no está guardada.").arg(idCompra));
    // Any nonzero Pagado counts as paid (pagar() writes -1); a NULL reads as 0 and counts as
    // unpaid.
    if (q.value(0).toInt() != 0)
        throw ErrorPlatora(3027, QStringLiteral("La compra «%1» ya está pagada: no se puede "
                                                "cambiar.")
                                     .arg(idCompra));
}

// `cantidad` is signed: positive enters the stock, negative leaves it. A NULL stock counts as 0,
// so adding 2.5 to it stores 2.5. A line without an ingredient has no stock to move.
void sumarStock(BaseDatos& bd, const QVariant& idIngrediente, double cantidad) {
    if (idIngrediente.isNull() || cantidad == 0)
        return;
    bd.ejecutar(QStringLiteral("UPDATE Ingredientes SET StockActual = COALESCE(StockActual, 0) + ? "
                               "WHERE IDIngrediente = ?"),
                {cantidad, idIngrediente});
}

// Shifts the total by `importe` instead of adding up the lines again, so it stays right only while
// each change of a SubTotal passes its exact difference here.
void sumarTotal(BaseDatos& bd, const LineaCompra& linea, double importe) {
    if (importe == 0)
        return;
    bd.ejecutar(QStringLiteral("UPDATE Compras SET Total = COALESCE(Total, 0) + ? "
                               "WHERE IDCompra = ? AND ") +
                    kDelProveedor,
                {importe, linea.idCompra, linea.proveedor});
}

// `antes` must be the line as it was before the change, because its SubTotal gives the difference
// for the header: 3 x 2 = 6 changed to 3 x 2.5 = 7.5 adds 1.5 to the total. The stock is left to
// the caller.
void ponerImportes(BaseDatos& bd, const LineaCompra& antes, double cantidad, double precio) {
    const double subTotal = cantidad * precio;
    bd.ejecutar(QStringLiteral("UPDATE ComprasDetalle SET Cantidad = ?, Precio = ?, SubTotal = ? "
                               "WHERE %1 = ?")
                    .arg(BaseDatos::claveFila()),
                {cantidad, precio, subTotal, antes.clave});
    sumarTotal(bd, antes, subTotal - antes.subTotal);
}

} // namespace

std::optional<Ingrediente> ingrediente(BaseDatos& bd, qint64 id) {
    QSqlQuery q = bd.ejecutar(QStringLiteral("SELECT IDIngrediente, Nombre, Precio, StockActual "
                                             "FROM Ingredientes WHERE IDIngrediente = ?"),
                              {id});
    if (!q.next())
        return std::nullopt;
    return Ingrediente{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toDouble(),
                       q.value(3).toDouble()};
}

std::vector<LineaCompra> lineas(BaseDatos& bd, const QString& idCompra, const QString& proveedor) {
    QSqlQuery q =
        bd.ejecutar(seleccionLineas() + QStringLiteral("WHERE IDCompra = ? AND ") + kDelProveedor +
                        QStringLiteral(" ORDER BY %1").arg(BaseDatos::claveFila()),
                    {idCompra, proveedor});
    // The rows are copied out before returning, so a caller can run its own updates while walking
    // the list, as borrarCompra() does.
    std::vector<LineaCompra> todas;
    while (q.next())
        todas.push_back(leerLinea(q));
    return todas;
}

std::optional<LineaCompra> linea(BaseDatos& bd, qint64 clave) {
    QSqlQuery q = bd.ejecutar(
        seleccionLineas() + QStringLiteral("WHERE %1 = ?").arg(BaseDatos::claveFila()), {clave});
    if (!q.next())
        return std::nullopt;
    return leerLinea(q);
}

std::optional<double> cantidadValida(const QString& texto) {
    double valor = 0;
    try {
        valor = convertirNumero(texto);
    } catch (const ErrorPlatora&) {
        return std::nullopt;
    }
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. 0 and
    // 255 are accepted; -1 and 256 are not.
    if (!(valor >= 0 && valor <= 255))
        return std::nullopt;
    return valor;
}

qint64 nuevaLinea(BaseDatos& bd, const QString& idCompra, const QString& proveedor,
                  qint64 idIngrediente) {
    BaseDatos::Transaccion t(bd);
    comprobarCompraAbierta(bd, idCompra, proveedor);
    const auto i = ingrediente(bd, idIngrediente);
    if (!i)
        throw ErrorPlatora(err::SinRegistroActual, QStringLiteral("Ingrediente no encontrado."));
    // With quantity and SubTotal at 0 neither the stock nor the header total has to move here;
    // ponerCantidad() moves both later. Name and price are copied into the line, where they can be
    // changed apart from the ingredient.
    const qint64 clave = bd.insertar(QStringLiteral("ComprasDetalle"),
                                     {{QStringLiteral("IDIngrediente"), i->id},
                                      {QStringLiteral("Nombre"), i->nombre},
                                      {QStringLiteral("Cantidad"), 0},
                                      {QStringLiteral("Precio"), i->precio},
                                      {QStringLiteral("SubTotal"), 0.0},
                                      {QStringLiteral("IDCompra"), idCompra},
                                      {QStringLiteral("TelefonoCasa"), proveedor}});
    t.confirmar();
    return clave;
}

void cambiarIngrediente(BaseDatos& bd, qint64 clave, qint64 idIngrediente) {
    BaseDatos::Transaccion t(bd);
    const LineaCompra antes = lineaExistente(bd, clave);
    comprobarCompraAbierta(bd, antes.idCompra, antes.proveedor);
    const auto i = ingrediente(bd, idIngrediente);
    if (!i)
        throw ErrorPlatora(err::SinRegistroActual, QStringLiteral("Ingrediente no encontrado."));
    // With a quantity of 3 the old ingredient loses 3 and the new one gains 3; choosing the same
    // ingredient again cancels out. A line that had no ingredient only adds to the new one.
    sumarStock(bd, antes.idIngrediente, -antes.cantidad);
    sumarStock(bd, i->id, antes.cantidad);
    bd.ejecutar(QStringLiteral("UPDATE ComprasDetalle SET IDIngrediente = ?, Nombre = ? "
                               "WHERE %1 = ?")
                    .arg(BaseDatos::claveFila()),
                {i->id, i->nombre, clave});
    // The new ingredient's price replaces the line's, even one set through ponerPrecio(), so
    // SubTotal and header total are worked out again for the unchanged quantity.
    ponerImportes(bd, antes, antes.cantidad, i->precio);
    t.confirmar();
}

void ponerCantidad(BaseDatos& bd, qint64 clave, double cantidad) {
    // The same range as cantidadValida(), enforced here for values that did not come through it.
    // It throws before the transaction is opened.
    if (!(cantidad >= 0 && cantidad <= 255))
        throw ErrorPlatora(err::Desbordamiento);
    BaseDatos::Transaccion t(bd);
    const LineaCompra antes = lineaExistente(bd, clave);
    comprobarCompraAbierta(bd, antes.idCompra, antes.proveedor);
    // The stock moves by what changed: 5 then 7 adds 5 and then 2.
    sumarStock(bd, antes.idIngrediente, cantidad - antes.cantidad);
    // Keeps the line's own price, which may differ from the ingredient's current one.
    ponerImportes(bd, antes, cantidad, antes.precio);
    t.confirmar();
}

void ponerPrecio(BaseDatos& bd, qint64 clave, double precio) {
    BaseDatos::Transaccion t(bd);
    const LineaCompra antes = lineaExistente(bd, clave);
    comprobarCompraAbierta(bd, antes.idCompra, antes.proveedor);
    // The quantity is the stored one, so the stock needs no change.
    ponerImportes(bd, antes, antes.cantidad, precio);
    t.confirmar();
}

void ponerNombre(BaseDatos& bd, qint64 clave, const QString& nombre) {
    BaseDatos::Transaccion t(bd);
    // Read to learn which purchase the line belongs to, so that a paid one is refused; the amounts
    // play no part.
    const LineaCompra antes = lineaExistente(bd, clave);
    comprobarCompraAbierta(bd, antes.idCompra, antes.proveedor);
    bd.ejecutar(QStringLiteral("UPDATE ComprasDetalle SET Nombre = ? WHERE %1 = ?")
                    .arg(BaseDatos::claveFila()),
                {nombre, clave});
    t.confirmar();
}

void borrarLinea(BaseDatos& bd, qint64 clave) {
    BaseDatos::Transaccion t(bd);
    const LineaCompra antes = lineaExistente(bd, clave);
    comprobarCompraAbierta(bd, antes.idCompra, antes.proveedor);
    // Both corrections use the row read before the delete: a line of 4 units with SubTotal 10
    // takes 4 out of the stock and 10 off the total.
    sumarStock(bd, antes.idIngrediente, -antes.cantidad);
    sumarTotal(bd, antes, -antes.subTotal);
    bd.ejecutar(
        QStringLiteral("DELETE FROM ComprasDetalle WHERE %1 = ?").arg(BaseDatos::claveFila()),
        {clave});
    t.confirmar();
}

void borrarCompra(BaseDatos& bd, const QString& idCompra, const QString& proveedor) {
    BaseDatos::Transaccion t(bd);
    comprobarCompraAbierta(bd, idCompra, proveedor);
    // Must run before the lines are deleted, since their quantities are known only from those
    // rows. The total needs no correction because the header goes as well.
    for (const LineaCompra& l : lineas(bd, idCompra, proveedor))
        sumarStock(bd, l.idIngrediente, -l.cantidad);
    bd.ejecutar(QStringLiteral("DELETE FROM ComprasDetalle WHERE IDCompra = ? AND ") +
                    kDelProveedor,
                {idCompra, proveedor});
    bd.ejecutar(QStringLiteral("DELETE FROM Compras WHERE IDCompra = ? AND ") + kDelProveedor,
                {idCompra, proveedor});
    t.confirmar();
}

bool compraRepetida(BaseDatos& bd, const QString& idCompra, const QString& proveedor,
                    const std::optional<std::pair<QString, QString>>& antes) {
    // Without this, saving a header whose number and supplier are unchanged would count its own
    // row as a repeat. If either differs, the search below runs.
    if (antes && antes->first == idCompra && antes->second == proveedor)
        return false; // the header itself
    QSqlQuery q = bd.ejecutar(
        QStringLiteral("SELECT count(*) FROM Compras WHERE IDCompra = ? AND ") + kDelProveedor,
        {idCompra, proveedor});
    return q.next() && q.value(0).toLongLong() > 0;
}

void cambiarProveedor(BaseDatos& bd, const QString& idCompra, const QString& proveedorAntes,
                      const QString& proveedor) {
    // QString treats null and empty as equal, so going from no supplier to an empty one writes
    // nothing.
    if (proveedorAntes == proveedor)
        return;
    // The first placeholder is the new supplier, the last one the old, which only selects the
    // lines. The header's row in Compras is not written here.
    bd.ejecutar(QStringLiteral("UPDATE ComprasDetalle SET TelefonoCasa = ? WHERE IDCompra = ? "
                               "AND ") +
                    kDelProveedor,
                {proveedor, idCompra, proveedorAntes});
}

QString motivoPago(const QString& telefonoProveedor, const QString& idCompra) {
    return QStringLiteral("Pago Proveedor ") + telefonoProveedor + QStringLiteral(" documento ") +
           idCompra;
}

// A purchase whose Total is NULL gives 0, while no value at all means that the purchase was not
// found.
std::optional<double> total(BaseDatos& bd, const QString& idCompra, const QString& proveedor) {
    QSqlQuery q =
        bd.ejecutar(QStringLiteral("SELECT COALESCE(Total, 0) FROM Compras WHERE "
                                   "IDCompra = ? AND COALESCE(TelefonoCasa, '') = COALESCE(?, '')"),
                    {idCompra, proveedor});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toDouble();
}

QString nombreProveedor(BaseDatos& bd, const QString& telefono) {
    QSqlQuery q = bd.ejecutar(
        QStringLiteral("SELECT Nombre FROM Proveedores WHERE TelefonoProveedor = ?"), {telefono});
    return q.next() ? q.value(0).toString() : QString();
}

// With no period recorded at all the cash box counts as closed.
bool cajaAbierta(BaseDatos& bd) {
    const std::optional<caja::Periodo> periodo = caja::ultimoPeriodo(bd);
    return periodo && periodo->abierta();
}

Pago pagar(BaseDatos& bd, const QString& idCompra, const QString& telefonoProveedor) {
    BaseDatos::Transaccion t(bd);
    // Another till may have closed the day since the question was answered.
    if (!cajaAbierta(bd))
        return Pago::CajaCerrada;
    // The mark and the total are read in the transaction that pays, so the amount booked belongs
    // to the row being marked.
    QSqlQuery q = bd.ejecutar(
        QStringLiteral("SELECT Pagado, COALESCE(Total, 0) FROM Compras WHERE IDCompra = ? AND ") +
            kDelProveedor,
        {idCompra, telefonoProveedor});
    if (!q.next())
        return Pago::NoEncontrada;
    // A second attempt leaves here before anything is written, so no second movement is booked.
    if (q.value(0).toInt() != 0)
        return Pago::YaPagada;
    const double total = q.value(1).toDouble();
    bd.ejecutar(QStringLiteral("UPDATE Compras SET Pagado = -1 WHERE IDCompra = ? AND ") +
                    kDelProveedor,
                {idCompra, telefonoProveedor});
    caja::Movimiento m;
    m.idPedido = -1;
    // Money going out is negative: a total of 120.5 is booked as -120.5.
    m.total = -total;
    m.motivo = motivoPago(telefonoProveedor, idCompra);
    m.idFormaPago = 1;
    caja::anotarMovimiento(bd, m);
    // The paid mark and the movement are confirmed together; the early returns above leave without
    // confirming, having written nothing.
    t.confirmar();
    return Pago::Hecho;
}

} // namespace platora::compras
