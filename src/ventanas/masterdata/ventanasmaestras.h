#pragma once

#include <QObject>
#include <functional>
#include <vector>

class QDialog;

namespace platora {

class Anfitrion;
struct ConfigRegistros;
struct ContextoArea;
struct FuentesDatos;
class Globales;
struct Vistas;

// The part of the main window that opens the master data windows: the
// record windows of the master tables, the recipes, the stock check,
// purchases and supplier payments, from the menu bar and the management tab
// (modal or not, and with the main window's refresh after them, as each
// command says).
class VentanasMaestras : public QObject {
    Q_OBJECT
public:
    explicit VentanasMaestras(const ContextoArea& contexto);

    // Runs after the sections window opened with the button "&Secciones"
    // has closed (the section buttons are rebuilt there).
    void alCerrarSecciones(std::function<void()> accion);
    // Runs after the tables window opened with the button "Mesas" has closed,
    // when the graphic table view is in use (the map is reloaded there).
    void alCerrarMesasGrafico(std::function<void()> accion);

private:
    enum class Despues { Nada, Refrescar };

    void registrosModal(const ConfigRegistros& config, Despues despues,
                        const std::vector<std::function<void()>>* pasos = nullptr);
    void registrosNoModal(const ConfigRegistros& config);
    void modal(QDialog& ventana, Despues despues);
    void refrescar();

    Anfitrion& anfitrion_;
    const Vistas& vistas_;
    FuentesDatos& fuentes_;
    Globales& globales_;
    std::vector<std::function<void()>> trasSecciones_;
    std::vector<std::function<void()>> trasMesasGrafico_;
};

} // namespace platora
