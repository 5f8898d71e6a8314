#pragma once

#include "nucleo/orders/almacencarta.h"

#include <QObject>
#include <QPushButton>
#include <QString>
#include <optional>
#include <vector>

namespace platora {

class Anfitrion;
class BaseDatos;
class ComandaMesa;
struct ContextoArea;
struct FuentesDatos;
struct Vistas;

// The section and dish buttons of the comanda tab, with their page buttons
// (index 0 of each row). A button holds only its caption and is tied to its
// section by name, and to its dish by name within the section shown (a dish
// name is unique within its section).
class BotonesMenu : public QObject {
    Q_OBJECT
public:
    static constexpr int kSecciones = 8;
    static constexpr int kPlatos = 24;

    BotonesMenu(const ContextoArea& contexto, ComandaMesa& comandaMesa);

    // First page of sections.
    void RellenaSecciones();
    void cmdSeccion_Click(int indice);
    void cmdPlato_Click(int indice);

    QPushButton* cmdSeccion(int indice) const { return cmdSeccion_.at(indice); }
    QPushButton* cmdPlato(int indice) const { return cmdPlato_.at(indice); }

private:
    using Plato = carta::PlatoCarta;
    BaseDatos& bd();
    QStringList nombresSecciones();
    std::vector<Plato> platos();
    // Fills the section buttons from position `desde` of `nombres`.
    void llenarSecciones(const QStringList& nombres, int desde);
    // Fills the dish buttons with the dishes of `seccion` from `desde` on.
    void llenarPlatos(const std::vector<Plato>& todos, const QString& seccion, int desde);
    void ocultarPlatos();

    Anfitrion& anfitrion_;
    const Vistas& vistas_;
    FuentesDatos& fuentes_;
    ComandaMesa& comandaMesa_;
    // IDSeccion of the dishes on the buttons; none while no dish is shown.
    std::optional<QString> seccionPlatos_;
    std::vector<QPushButton*> cmdSeccion_;
    std::vector<QPushButton*> cmdPlato_;
};

} // namespace platora
