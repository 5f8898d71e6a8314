/*
 * Reads the tax settings into one PoliticaImpuesto and makes charging stop on an unreadable rate.
 * politicaImpuesto() only records whether the rate was a number; politicaParaCobrar() throws when
 * that rate would have to be added.
 */
#include "nucleo/comun/impuesto.h"

#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/textonumero.h"

namespace platora {

void PoliticaImpuesto::exigirTasa() const {
    if (!tipoLeido)
        throw ErrorPlatora(err::TiposNoCoinciden);
}

PoliticaImpuesto politicaImpuesto() {
    PoliticaImpuesto p;
    const double incluido = leerNumero(ajustes::leer(claves::IncluidoImpuesto));
    // Two flags, because a value such as 2 sets neither, while empty text reads as 0 and sets
    // incluido.
    p.aparte = incluido == 1;
    p.incluido = incluido == 0;
    if (const auto tipo = leerTecleado(ajustes::leer(claves::TipoImpuesto))) {
        p.tipo = *tipo;
        p.tipoLeido = true;
    }
    p.nombre = nombreImpuesto();
    return p;
}

PoliticaImpuesto politicaParaCobrar() {
    PoliticaImpuesto p = politicaImpuesto();
    if (p.aparte)
        p.exigirTasa();
    return p;
}

QString nombreImpuesto() {
    // The ticket's own reading; a name left empty is the default's.
    const QString nombre = ajustes::leer(claves::VerifactuImpuesto).trimmed().toUpper();
    return nombre.isEmpty() ? claves::VerifactuImpuesto.textoDefecto() : nombre;
}

} // namespace platora
