#pragma once

#include <QObject>

namespace platora {

class Anfitrion;
struct ContextoArea;
class Globales;
struct Vistas;

// The day close on the main window: Ctrl+C, the menu entry "&Cierre Día" and
// the button "(Ctrl+C) Cierre del Día" open frmCierreDia; "Quitar Facturas del
// Cierre" opens frmQuitaFactura. A child of the window, which owns it.
class CierreDia : public QObject {
    Q_OBJECT
public:
    explicit CierreDia(const ContextoArea& contexto);

    void abrirCierre();
    void abrirQuitarFacturas();

private:
    Anfitrion& anfitrion_;
    const Vistas& vistas_;
    Globales& globales_;
};

} // namespace platora
