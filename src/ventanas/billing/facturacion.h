#pragma once

#include "nucleo/store/registrosfacturacion.h"

#include <QObject>

namespace platora {

class Anfitrion;
class BaseDatos;
class ComandaMesa;
struct ContextoArea;
class CorreccionesMesas;
struct FuentesDatos;
class Globales;
class Sesion;
struct Vistas;

// Billing and charging on the main window: "&Facturar Mesa (F7)",
// "&Facturar", "Co&brar Pedido (F8)", the paid-tables log behind the list
// "Mesas Cobradas" and a look at a charged table's comanda from it.
class Facturacion : public QObject {
    Q_OBJECT
public:
    Facturacion(const ContextoArea& contexto, ComandaMesa& comandaMesa,
                CorreccionesMesas& correcciones);

    void cmdImprimeMesa_Click();
    void cmdFacturar_Click();
    void cmdCobrar_Click();
    // Appends the session's mesaEnCurso() to the log and its row to "Mesas Cobradas".
    void RegistraCobro();
    // "Mesas Cobradas" from the log.
    void LeerCobros();
    void grdMesasCobradas_Click(int fila);

private:
    BaseDatos& bd();
    // The order's bill; with legal tickets on, its ticket is on record (and
    // the order billed) before it prints.
    bool imprimirFactura(qint32 pedido,
                         registros::Reimpresion reimpresion = registros::Reimpresion::SiIgual);
    // False, having said why, when legal tickets are on and the company's
    // tax number would refuse one.
    bool emisorEnRegla();
    void modoLista();
    // An order with no dish is never billed: it may be cancelled instead.
    // True when `pedido` has none (and so was not billed).
    bool sinPlatos(qint32 pedido);
    // Focus to "Ocupadas" with its cursor on the order's row (none: the top).
    void volverALaLista(qint32 pedido);

    Anfitrion& anfitrion_;
    const Vistas& vistas_;
    Sesion& sesion_;
    FuentesDatos& fuentes_;
    Globales& globales_;
    ComandaMesa& comandaMesa_;
    CorreccionesMesas& correcciones_;
};

} // namespace platora
