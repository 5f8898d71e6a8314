#pragma once

#include "tables/almacenmesas.h"

#include <QObject>
#include <QPixmap>
#include <vector>

class QLabel;
class QToolButton;

namespace platora {

class VentanaPrincipal;

// Where position k (from 1) of the map lies, in twips, for a frame of the
// given width: rows from the left, a new row once a left passes the width
// less 1500.
struct PosicionMapa {
    int arriba = 0;
    int izquierda = 0;
};
std::vector<PosicionMapa> disposicionMapa(int posiciones, int anchoMarco);

// The graphic table map on the tab "Libres": one picture per table (free,
// open, billed) with its number, and "Modo Gráfico de Mesas".
class MapaMesas : public QObject {
    Q_OBJECT
public:
    static constexpr int kPosiciones = 80;

    explicit MapaMesas(VentanaPrincipal& ventana);

    // Builds the map when it is not shown yet.
    void CargarMesas();
    // Every picture from the database, so tables changed by any till or
    // command show their state. Only while the map is shown.
    void refrescarEstados();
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

    VentanaPrincipal& ventana_;
    std::vector<QToolButton*> imagenes_;
    std::vector<QLabel*> etiquetas_;
    std::vector<qint32> numeros_; // the table each position stands for
    std::vector<mesas::EstadoMesa> estados_;
};

} // namespace platora
