#pragma once

#include "nucleo/stock/almacenrecetas.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/origenregistros.h"

#include <QDialog>
#include <memory>
#include <vector>

class QListWidget;
class QPushButton;

namespace platora {

class Globales;
class Rejilla;

// vntRelacionPlatosIngredientes "Relaciones entre Platos e Ingredientes":
// the recipes. A section lists its dishes, a dish shows its recipe lines; a
// category lists its ingredients, and a double click on one adds it to the
// chosen dish's recipe with its purchase unit, sale unit and quantity per
// dish. Supr on a recipe line deletes it, after asking.
class VntRelacionPlatosIngredientes : public QDialog {
    Q_OBJECT
public:
    explicit VntRelacionPlatosIngredientes(Globales& globales, QWidget* padre = nullptr);
    ~VntRelacionPlatosIngredientes() override;

    QListWidget* dbSecciones;
    QListWidget* dbPlatos;
    QListWidget* dbCategorias;
    QListWidget* dbIngredientes;
    Rejilla* DBGrid1;
    QPushButton* cmdCerrar;

    // A click on a section, dish or category name; a double click on an
    // ingredient name.
    void elegirSeccion(const QString& nombre);
    void elegirPlato(const QString& nombre);
    void elegirCategoria(const QString& nombre);
    void agregarIngrediente(const QString& nombre);
    // Deletes the recipe line of a grid row (1-based), after asking.
    void borrarLinea(int fila);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void cargar();
    void llenarPlatos();
    void llenarReceta();
    void llenarIngredientes();
    // One of the three questions: the number typed, or none (cancelled or
    // not a number, which has been said).
    std::optional<double> preguntar(const QString& texto);

    Globales& globales_;
    std::unique_ptr<BaseDatos> bd_;
    OrigenRegistros datSecciones;
    OrigenRegistros datPlatos;
    OrigenRegistros datCategorias;
    OrigenRegistros datIngredientes;
    std::vector<recetas::LineaReceta> receta_;
    QString valorTeclado_ = QStringLiteral("0");
};

} // namespace platora
