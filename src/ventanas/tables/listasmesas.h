#pragma once

#include <QObject>

namespace platora {

class Anfitrion;
class ComandaMesa;
struct ContextoArea;
class EntradaMesa;
struct FuentesDatos;
class Sesion;
struct Vistas;

// The table lists of the tab "&Mesas Abiertas (F3)": free tables, today's
// reservations and the charged tables (the occupied ones are orders in
// progress). A click on a free table opens it.
class ListasMesas : public QObject {
    Q_OBJECT
public:
    ListasMesas(const ContextoArea& contexto, ComandaMesa& comandaMesa, EntradaMesa& entradaMesa);

    // Layouts, run once when the window loads.
    void RedefineTablaMesasLibres();
    void RedefineTablaMesasReservadas();
    void RedefineTablaMesasCobradas();

    // Re-reads the free tables and today's reservations into their grids.
    void RefrescarMesas();
    // The "Libre" column shows "Sí" where the database holds -1.
    void PonerSiLibre();

    void grdMesasLibres_Click(int fila);

private:
    // Tables and open orders read again from the database (not during a comanda).
    void refrescarAlMirar();

    Anfitrion& anfitrion_;
    const Vistas& vistas_;
    Sesion& sesion_;
    FuentesDatos& fuentes_;
    ComandaMesa& comandaMesa_;
    EntradaMesa& entradaMesa_;
};

} // namespace platora
