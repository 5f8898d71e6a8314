#pragma once

#include "nucleo/store/basedatos.h"
#include "nucleo/store/origenregistros.h"

#include <memory>

namespace platora {

// The till's record sources, all on the database file in use.
// datVersion has its own connection: the version check points it at a file
// before the rest of the window is pointed at anything.
struct FuentesDatos {
    FuentesDatos() = default;
    ~FuentesDatos() { cerrar(); }
    FuentesDatos(const FuentesDatos&) = delete;
    FuentesDatos& operator=(const FuentesDatos&) = delete;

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
    // The connection to the file in use; error 3021 before one is open
    // (or after cerrar).
    BaseDatos& baseDatos() const;
    // Lets go of every source and closes both connections, the writing one
    // last: only the last connection to close merges the file's write-ahead
    // log back into it, and a read-only one cannot.
    void cerrar();
};

} // namespace platora
