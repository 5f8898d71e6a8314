#pragma once

#include "nucleo/tables/almacenmesas.h"

#include <QObject>
#include <QPixmap>
#include <vector>

class QLabel;
class QToolButton;

namespace platora {

class Anfitrion;
class ComandaMesa;
struct ContextoArea;
class EntradaMesa;
struct FuentesDatos;
class Sesion;
struct Vistas;

// Where position k (from 1) of the map lies, in twips, for a frame of the
// given width: rows from the left, a new row once a left passes the width
// less 1500.
struct PosicionMapa {
    int arriba = 0;
    int izquierda = 0;
};
std::vector<PosicionMapa> disposicionMapa(int posiciones, int anchoMarco);

// "Modo Gráfico de Mesas" is on: the tab "Libres" shows the map.
bool ModoGrafico();

// The graphic table map on the tab "Libres": one picture per table (free,
// open, billed) with its number, and "Modo Gráfico de Mesas".
class MapaMesas : public QObject {
    Q_OBJECT
public:
    static constexpr int kPosiciones = 80;

    MapaMesas(const ContextoArea& contexto, EntradaMesa& entradaMesa, ComandaMesa& comandaMesa);

    // Builds the map when it is not shown yet.
    void CargarMesas();
    // Every picture from the database, so tables changed by any till or
    // command show their state. Only while the map is shown.
    void refrescarEstados();
    // After the tables window: new or renumbered tables, the map laid out again.
    void recargarPlano();
    void chkModoGrafico_Click(bool marcado);
    void imgEstado_Click(int posicion);

    // The pictures drawn for each state (32 × 32).
    static QPixmap dibujo(mesas::EstadoMesa estado);

    QToolButton* imgEstado(int posicion) const;
    QLabel* lblNunMesa(int posicion) const;
    mesas::EstadoMesa estado(int posicion) const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Places the positions in use for the frame's present width.
    void colocar();
    void ponerEstado(int posicion, mesas::EstadoMesa estado);

    Anfitrion& anfitrion_;
    const Vistas& vistas_;
    Sesion& sesion_;
    FuentesDatos& fuentes_;
    EntradaMesa& entradaMesa_;
    ComandaMesa& comandaMesa_;
    std::vector<QToolButton*> imagenes_;
    std::vector<QLabel*> etiquetas_;
    std::vector<qint32> numeros_; // the table each position stands for
    std::vector<mesas::EstadoMesa> estados_;
};

} // namespace platora
