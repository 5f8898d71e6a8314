#pragma once

#include "nucleo/store/lineadetalle.h"

#include <QList>
#include <QObject>
#include <QString>

namespace platora {

class Anfitrion;
class BaseDatos;
class ComandaMesa;
struct ContextoArea;
struct FuentesDatos;
class Globales;
class Sesion;
struct Vistas;

// Corrections of table state: moving an open order to another table
// ("&Pasar a Mesa (F6)"), cancelling a comanda ("Cancela&r Pedido") and the
// release window opened by "Liberar Mesa Bloqueada".
class CorreccionesMesas : public QObject {
    Q_OBJECT
public:
    CorreccionesMesas(const ContextoArea& contexto, ComandaMesa& comandaMesa);

    void cmdAMesa_Click();
    void cmdCancelarMesa_Click();
    void cmdLiberarMesa_Click();

    // Cancels the unbilled table order `pedido` after asking (No by default,
    // `motivo` before the question), its lines as this till showed them in
    // `mostradas`: refused when another till changed them since. True when
    // cancelled.
    bool cancelarPedido(qint32 pedido, const QList<LineaDetalle>& mostradas,
                        const QString& motivo = QString());

private:
    BaseDatos& bd();
    qint32 preguntarMesaNueva();
    void modoLista();

    Anfitrion& anfitrion_;
    const Vistas& vistas_;
    Sesion& sesion_;
    FuentesDatos& fuentes_;
    Globales& globales_;
    ComandaMesa& comandaMesa_;
};

} // namespace platora
