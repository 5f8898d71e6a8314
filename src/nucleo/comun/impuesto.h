#pragma once

#include <QString>

namespace platora {

// How the prices carry the tax, read from the settings in one place
// (Configuracion/IncluidoImpuesto and TipoImpuesto, Verifactu/Impuesto).
struct PoliticaImpuesto {
    bool aparte = false;    // IncluidoImpuesto read as 1: the tax goes on top of the dish prices
    bool incluido = false;  // read as 0: the documents say the prices include it
    double tipo = 0;        // TipoImpuesto, percent, exactly as written; 0 when not a number
    bool tipoLeido = false; // whether TipoImpuesto is a number
    QString nombre = QStringLiteral("IVA"); // as the tickets name it: "IVA" or "IGIC"

    // The rate the charges add: the tax added on top, or 0.
    double tasaAnadida() const { return aparte ? tipo : 0; }
    // Error 13 when the rate is not a number.
    void exigirTasa() const;
};

// IncluidoImpuesto is read by its leading number and never fails: 1 adds the
// tax, any other value leaves it in the prices. The rate is read when it is
// a number; who needs it asks exigirTasa.
PoliticaImpuesto politicaImpuesto();
// The same for charging: error 13 when the tax is added and its rate is not
// a number.
PoliticaImpuesto politicaParaCobrar();

// The tax's name as the tickets read it (Verifactu/Impuesto): "IVA" or
// "IGIC"; the default when the setting is empty.
QString nombreImpuesto();

} // namespace platora
