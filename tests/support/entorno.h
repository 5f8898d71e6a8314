#pragma once

#include "support/dialogosguion.h"

#include <QString>
#include <QTemporaryDir>
#include <initializer_list>
#include <memory>
#include <utility>

namespace platora {
class BaseDatos;
}

namespace platora::prueba {

// A throw-away world for one test: its own program folder (PLATORA_CARPETA),
// settings file, database and scripted dialogs. Undone on destruction.
class Entorno {
public:
    enum class Base { Ninguna, Vacia, Demo };
    enum class Motor { SQLite, PostgreSQL };

    // With PostgreSQL the database is a new one on the test server
    // (PLATORA_PRUEBAS_PG), dropped on destruction.
    explicit Entorno(Base base = Base::Vacia, Motor motor = Motor::SQLite);
    ~Entorno();
    Entorno(const Entorno&) = delete;
    Entorno& operator=(const Entorno&) = delete;

    QString carpeta() const { return dir_.path(); }
    // Datos/version31106.mdb under the folder, or the server database's URL.
    QString rutaBase() const;
    // Whether tests can run on PostgreSQL here; the first call says so when not.
    static bool hayPostgres();
    // Adds a "motor" column with a row per engine this machine can run.
    static void filasPorMotor();
    // PLATORA_PRUEBAS_MOTOR=postgresql: every test on the server, whatever
    // engine it asks for (tests about the file itself skip).
    static bool todoEnServidor();
    QString rutaAjustes() const;
    DialogosGuion& dialogos() { return dialogos_; }

    // Creates a database file at `ruta` (Vacia or Demo content).
    static void crearBase(const QString& ruta, Base base);
    // Leaves the cash box of the test's database open with `enCaja` in the
    // drawer, so the main window's cash check passes without questions.
    void abrirCaja(double enCaja = 100, const QString& ruta = QString());

private:
    QTemporaryDir dir_;
    QString urlServidor_; // empty on SQLite
    DialogosGuion dialogos_;
};

// A till that prints kitchen orders and bills to the "PDF" printer, one
// copy each, styled, and whose company is "Casa Pepe S.L."; `cambios` then
// sets further Configuracion keys (or other values for these).
void configurarImpresionPdf(std::initializer_list<std::pair<const char*, QString>> cambios = {});

// configurarImpresionPdf and the bill's layout: no header, data at 30 mm,
// lines at 60 mm, IncluidoImpuesto `incluido` at `tipo` %, no bill on
// charging, in euros; `cambios` then as above.
void configurarFacturaPdf(const QString& incluido, const QString& tipo = QStringLiteral("10"),
                          std::initializer_list<std::pair<const char*, QString>> cambios = {});

// Makes every insert into `tabla` fail with `mensaje` (when `condicion`, an
// SQL expression that may read NEW, holds), as a full disk or a read-only
// file would; quitarFallo() undoes it.
void fallarAlInsertar(BaseDatos& bd, const QString& tabla, const QString& mensaje,
                      const QString& condicion = {});
void quitarFallo(BaseDatos& bd, const QString& tabla);

} // namespace platora::prueba

Q_DECLARE_METATYPE(platora::prueba::Entorno::Motor)
