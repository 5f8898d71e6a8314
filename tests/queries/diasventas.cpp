/*
 * Fills a demo database with several days of orders, charges and one close, using the order,
 * billing and cash functions in date order. The order of the calls matters: Monday's close takes
 * in what was charged before it, and its result is passed on to Tuesday's opening.
 */
#include "diasventas.h"

#include "cash/diacierre.h"
#include "nucleo/cash/almacencaja.h"
#include "nucleo/cash/almacencierre.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/claves.h"
#include "nucleo/orders/almacenpedidos.h"

namespace platora::prueba {

Dias::Dias(Entorno::Motor motor)
    : entorno(Entorno::Base::Demo, motor), bd(entorno.rutaBase()),
      registro(entorno.carpeta() + QStringLiteral("/Datos/cobros.dat")) {
    ajustes::guardar(claves::IncluidoImpuesto, QStringLiteral("0"));
    ajustes::guardar(claves::TipoImpuesto, QStringLiteral("10"));
    const qint32 efectivo = caja::kFormaPagoEfectivo;
    const qint32 tarjeta = 2;
    caja::Movimiento apertura;
    apertura.total = 100;
    apertura.motivo = caja::kMotivoApertura;
    const QDate sabado = kLunes.addDays(-2);
    caja::abrir(bd, std::nullopt, apertura, 100, sabado);
    facturarYCobrar(bd, registro, comandaMesa(bd, 1, 2, {{50, 2}}, el(sabado, 13, 0)), 0, efectivo);

    facturarYCobrar(bd, registro, comandaMesa(bd, 5, 4, {{2, 2}, {62, 2}}, el(kLunes, 13, 30)), 0,
                    efectivo);
    facturarYCobrar(bd, registro, pedidoTelefonico(bd, {{20, 1}, {61, 1}}, el(kLunes, 21, 10)), 0,
                    tarjeta);
    // The 50 given here is also the amount the box opens with on Tuesday.
    const qint64 cerrado =
        cierre::cerrar(bd, cierre::leer(bd, cierre::impuestoCierre()), 50, kLunes);

    const QDate martes = kLunes.addDays(1);
    caja::abrir(bd, cerrado, apertura, 50, martes);
    facturarYCobrar(bd, registro, comandaMesa(bd, 3, 2, {{64, 4}, {51, 2}}, el(martes, 14, 5)), 10,
                    tarjeta);
    pedidos::registrarEntrega(bd, pedidoTelefonico(bd, {{13, 1}}, el(martes, 20, 45)));
    // The order number is kept because the same order is charged first and then taken out of the
    // close.
    const qint32 mesa8 = comandaMesa(bd, 8, 2, {{1, 1}, {60, 1}}, el(martes, 21, 0));
    facturarYCobrar(bd, registro, mesa8, 0, efectivo);
    cierre::quitarDelCierre(bd, {mesa8}, el(martes, 23, 0));
    // No charge follows, so this order is still pending when the constructor ends.
    comandaMesa(bd, 2, 3, {{30, 1}}, el(martes, 22, 10));
}

} // namespace platora::prueba
