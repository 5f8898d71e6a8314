#pragma once

#include "ventanas/masterdata/ventanaregistros.h"

namespace platora::registros {

// The nine record windows of the master tables, each one configuration of
// VentanaRegistros: source, bound fields with their limits and touch prompts,
// button set, routine codes and what uses their records.
ConfigRegistros clientes();     // frmClientes "Clientes"
ConfigRegistros secciones();    // frmSecciones "Secciones"
ConfigRegistros platos();       // frmPlatos "Platos"
ConfigRegistros ingredientes(); // frmIngredientes "Ingredientes"
ConfigRegistros categoria();    // frmCategoria "Categoria"
ConfigRegistros proveedores();  // frmProveedores "Proveedores"
ConfigRegistros formaPago();    // frmFormaPago "FormaPago"
ConfigRegistros mesas();        // frmMesas "Mesas" (an editable grid)
ConfigRegistros reservas();     // frmReservas "Reservas"

// The value of `campo` among `campos` (as ConfigRegistros::alGuardar gets
// them); null when it is not there.
QVariant valorDe(const Campos& campos, const QString& campo);

} // namespace platora::registros
