#pragma once

#include <QObject>
#include <QString>
#include <optional>

namespace platora {

class BaseDatos;
class Caja;
class ComandaMesa;
struct ContextoArea;
struct FuentesDatos;
class Sesion;
struct Vistas;

// Opening a table and its comanda, and reopening an open one: "Entrada
// M&esa" (Ctrl+M), a free table picked from the list, "Comanda (F11)" and the
// list "Ocupadas".
class EntradaMesa : public QObject {
    Q_OBJECT
public:
    EntradaMesa(const ContextoArea& contexto, ComandaMesa& comandaMesa, Caja& caja);

    // Opens the table in mesaEnCurso().NumMesa, chosen from a list or the map.
    void EntrarMesa();
    // "Entrada M&esa".
    void cmdEntrarMesa_Click();
    // The table order's branch of order entry: asks the table and diners
    // when none was chosen and creates the comanda. True when the order in
    // the session's mesaEnCurso() exists afterwards.
    bool IntroducirPedido();
    // "Comanda (F11)".
    void cmdPedidoMesa_Click();
    // Click and double click on "Ocupadas".
    void grdPedidosMesas_Click(int fila);
    void grdPedidosMesas_DblClick(int fila);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    BaseDatos& bd();
    // Asks the diners until the table holds them or the operator says it
    // may; throws when the answer is abandoned or not a number.
    quint8 preguntarComensales(const QString& preguntaEntrada);
    // A whole number asked on the keypad or in an input box; error 32755
    // when abandoned, 13 when not a number, 6 out of range.
    qint32 preguntarNumero(const QString& preguntaTeclado, const QString& inicialTeclado,
                           const QString& preguntaEntrada, const QString& inicialEntrada);
    void colorearFila(const QColor& color);

    // A comanda being entered keeps the window until it is finished or cancelled.
    bool comandaEnCurso() const;

    const Vistas& vistas_;
    Sesion& sesion_;
    FuentesDatos& fuentes_;
    ComandaMesa& comandaMesa_;
    Caja& caja_;
};

} // namespace platora
