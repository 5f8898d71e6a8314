#pragma once

#include <QObject>
#include <QPointer>

namespace platora {

class Anfitrion;
struct ContextoArea;
class FrmInformesVentas;
class Globales;

// "&Informes de Ventas" in "Consultas" and on the management tab: the
// reports window, beside the main one so the till goes on working. A second
// command brings the open window forward instead of opening another.
class InformesVentas : public QObject {
    Q_OBJECT
public:
    explicit InformesVentas(const ContextoArea& contexto);

    void abrir();

private:
    Anfitrion& anfitrion_;
    Globales& globales_;
    QPointer<FrmInformesVentas> ventana_;
};

} // namespace platora
