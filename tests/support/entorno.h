#pragma once

#include "support/dialogosguion.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace platora::prueba {

// A throw-away world for one test: its own program folder (PLATORA_CARPETA),
// settings file, database and scripted dialogs. Undone on destruction.
class Entorno {
public:
    enum class Base { Ninguna, Vacia, Demo };

    explicit Entorno(Base base = Base::Vacia);
    ~Entorno();
    Entorno(const Entorno&) = delete;
    Entorno& operator=(const Entorno&) = delete;

    QString carpeta() const { return dir_.path(); }
    QString rutaBase() const; // Datos/version31106.mdb under the folder
    QString rutaAjustes() const;
    DialogosGuion& dialogos() { return dialogos_; }

    // Creates a database file at `ruta` (Vacia or Demo content).
    static void crearBase(const QString& ruta, Base base);
    // Leaves the cash box of the test's database open with `enCaja` in the
    // drawer, so the main window's cash check passes without questions.
    void abrirCaja(double enCaja = 100, const QString& ruta = QString());

private:
    QTemporaryDir dir_;
    DialogosGuion dialogos_;
};

} // namespace platora::prueba
