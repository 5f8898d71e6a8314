#pragma once

#include "store/basedatos.h"
#include "store/origenregistros.h"

#include <memory>

namespace platora {

// The till's record sources, all on the database file in use.
// datVersion has its own connection: the version check points it at a file
// before the rest of the window is pointed at anything.
struct FuentesDatos {
    std::unique_ptr<BaseDatos> bdVersion;
    std::unique_ptr<BaseDatos> bd;

    OrigenRegistros datVersion;
    OrigenRegistros datCaja;
    OrigenRegistros datClientes;
    OrigenRegistros datPedido;
    OrigenRegistros datPlatos;
    OrigenRegistros datSecciones;
    OrigenRegistros datPedidosDetalle;
    OrigenRegistros datControlCaja;
    OrigenRegistros datMesasLibres;
    OrigenRegistros datReservas;
    OrigenRegistros datMesas;
    OrigenRegistros datBuscarPedidos;
    OrigenRegistros datIngredientes;
    OrigenRegistros datRelacionPlatosIngredientes;

    // Opens `ruta` and points the thirteen sources at it, in load order.
    void apuntar(const QString& ruta);
    // The connection to the file in use; error 3021 before one is open.
    BaseDatos& baseDatos() const;
};

} // namespace platora
