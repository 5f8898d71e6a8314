#pragma once

class QLabel;
class QLineEdit;
class QPushButton;

namespace platora {

class Anfitrion;
struct ContextoArea;
struct FuentesDatos;
class Globales;
struct Vistas;

// The boxes of a dish search: tab 0 and the comanda tab each have a set.
struct CajasPlato {
    QLineEdit* numero;
    QLineEdit* cantidad;
    QLineEdit* precio;
    QPushButton* agregar;
    QLabel* seccion;
};

// "Buscar" of a dish number, shared by the telephone order and the comanda.
class BuscadorPlatos {
public:
    explicit BuscadorPlatos(const ContextoArea& contexto);

    // An empty number opens the dish grid; 0 is the free dish, priced when
    // added; any other number fills price, section and the dish name
    // (lblPlato of the comanda tab), or says it was not found. Failures are
    // thrown to the caller's trap.
    void buscarPlato(const CajasPlato& cajas);

private:
    Anfitrion& anfitrion_;
    const Vistas& vistas_;
    FuentesDatos& fuentes_;
    Globales& globales_;
};

} // namespace platora
