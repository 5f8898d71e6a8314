/*
 * Points the till's sources at a database file, all or none, and lets them go again before their
 * connections close. The sources hold the address of a connection that FuentesDatos owns, so in
 * both directions no source may outlive the connection it uses.
 */
#include "nucleo/store/fuentesdatos.h"

#include "nucleo/comun/errores.h"

#include "nucleo/store/esquema.h"

#include <vector>

namespace platora {

void FuentesDatos::apuntar(const QString& ruta) {
    auto nueva = std::make_unique<BaseDatos>(ruta);
    esquema::actualizar(*nueva);
    // datPedido and datBuscarPedidos read the same table with separate cursors, so a search does
    // not move the order in use.
    const std::pair<OrigenRegistros*, const char*> fuentes[] = {
        {&datCaja, "AperturaCierreCaja"},
        {&datClientes, "Clientes"},
        {&datPedido, "Pedidos"},
        {&datPlatos, "Platos"},
        {&datSecciones, "Secciones"},
        {&datPedidosDetalle, "PedidosDetalle"},
        {&datControlCaja, "ControlCaja"},
        {&datMesasLibres, "MesasLibres"},
        {&datReservas, "ReservasHoy"},
        {&datMesas, "Mesas"},
        {&datBuscarPedidos, "Pedidos"},
        {&datIngredientes, "Ingredientes"},
        {&datRelacionPlatosIngredientes, "RelacionPlatosIngredientes"},
    };
    // Read everything from the new file first: if any source fails, the
    // window stays whole on the file it had.
    std::vector<OrigenRegistros> nuevos(std::size(fuentes));
    for (size_t i = 0; i < std::size(fuentes); ++i) {
        nuevos[i].apuntar(*nueva, QString::fromLatin1(fuentes[i].second));
        nuevos[i].releer();
    }
    // The sources are replaced before bd: the old connection is destroyed by the assignment to bd,
    // when none of them points at it any more. Moving nueva leaves the BaseDatos at the address
    // they hold.
    for (size_t i = 0; i < std::size(fuentes); ++i)
        *fuentes[i].first = std::move(nuevos[i]);
    bd = std::move(nueva);
}

void FuentesDatos::cerrar() {
    for (OrigenRegistros* fuente :
         {&datVersion, &datCaja, &datClientes, &datPedido, &datPlatos, &datSecciones,
          &datPedidosDetalle, &datControlCaja, &datMesasLibres, &datReservas, &datMesas,
          &datBuscarPedidos, &datIngredientes, &datRelacionPlatosIngredientes})
        fuente->soltar();
    bdVersion.reset();
    bd.reset();
}

BaseDatos& FuentesDatos::baseDatos() const {
    if (!bd)
        throw ErrorPlatora(err::SinRegistroActual);
    return *bd;
}

} // namespace platora
