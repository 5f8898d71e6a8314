#pragma once

#include "app/arranque.h"
#include "app/ventanaprincipal.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/store/basedatos.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/superficiegrabadora.h"

#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTest>
#include <memory>

namespace platora::prueba {

// The demo restaurant (tables 1 to 12) with the cash box open, and the real
// main window on it.
class PuestoMesas {
public:
    PuestoMesas() {
        e.abrirCaja();
        // Kitchen orders and bills go to the PDF printer, recorded.
        configurarImpresionPdf();
    }
    bool iniciar() {
        if (a->iniciar() != -1)
            return false;
        QApplication::setActiveWindow(v());
        return QTest::qWaitForWindowActive(v());
    }
    VentanaPrincipal* v() const { return a->ventana(); }
    // A new start of the program on the same folder and settings.
    bool reiniciar() {
        a.reset();
        a = std::make_unique<Arranque>();
        return iniciar();
    }
    QString ruta() const { return e.rutaBase(); }
    DialogosGuion& d() { return e.dialogos(); }
    QString libre(int mesa) const {
        return filasBD(ruta(), QStringLiteral("SELECT Libre FROM Mesas WHERE numMesa = ?"), {mesa})
            .value(0);
    }

    Entorno e{Entorno::Base::Demo};
    SuperficieGrabadora impresora;
    std::unique_ptr<Arranque> a = std::make_unique<Arranque>();
};

} // namespace platora::prueba
