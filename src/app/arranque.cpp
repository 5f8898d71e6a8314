#include "app/arranque.h"

#include "app/acercade.h"
#include "app/ventanaprincipal.h"
#include "nucleo/cash/almacencierre.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/avisos.h"
#include "nucleo/comun/carpeta.h"
#include "nucleo/comun/dialogos.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/rutinas.h"
#include "nucleo/store/basedatos.h"
#include "ventanas/config/vntexplorar.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace platora {

Arranque::Arranque() = default;
Arranque::~Arranque() = default;

bool comprobarEscritura(const QString& ruta) {
    if (BaseDatos::sePuedeEscribir(ruta))
        return true;
    dialogos().mensaje(QStringLiteral("No se puede escribir en la base de datos:\n%1\n\n"
                                      "El archivo o su carpeta son de sólo lectura, y los pedidos "
                                      "no se podrían guardar. Corrija sus permisos o seleccione "
                                      "otra base de datos.")
                           .arg(QDir::toNativeSeparators(ruta)),
                       Icono::Critico, Botones::Aceptar, kTituloAplicacion);
    return false;
}

namespace {

// The selection window until a path is chosen. Giving it up asks first, No
// the default: a careless Enter or Esc offers the choice again instead of
// ending the program. False when the user chose to end.
bool elegirBaseDatos(Globales& globales) {
    for (;;) {
        globales.RutaSeleccionada.clear();
        VntExplorar explorar(globales);
        dialogos().ejecutar(explorar);
        if (!globales.RutaSeleccionada.isEmpty())
            return true;
        if (dialogos().mensaje(QStringLiteral("No se ha seleccionado ninguna base de datos, y el "
                                              "programa no puede trabajar sin ella.\n"
                                              "¿Desea salir del programa?"),
                               Icono::Pregunta, Botones::SiNoPorDefectoNo,
                               kTituloAplicacion) == Respuesta::Si)
            return false;
    }
}

} // namespace

// Asks for the file until an existing one that can be written is chosen.
// The file chosen is stored at once, so the next start finds it even when
// this run does not end through the main window.
bool Arranque::fijarRutaBaseDatos() {
    bool elegida = false;
    for (;;) {
        if (globales_.RutaBaseDatos.isEmpty()) {
            dialogos().mensaje(QStringLiteral("Seleccione la ruta de acceso a la base de datos."),
                               Icono::Informacion, Botones::Aceptar, kTituloAplicacion);
            if (!elegirBaseDatos(globales_))
                return false;
            globales_.RutaBaseDatos = globales_.RutaSeleccionada;
            elegida = true;
        }
        const QFileInfo fichero(globales_.RutaBaseDatos);
        const bool existe = BaseDatos::esServidor(globales_.RutaBaseDatos) ||
                            (fichero.exists() && fichero.isFile());
        if (existe && comprobarEscritura(globales_.RutaBaseDatos)) {
            if (elegida)
                ajustes::guardar(claves::Datos, globales_.RutaBaseDatos);
            return true;
        }
        globales_.RutaBaseDatos.clear();
    }
}

int Arranque::iniciar() {
    try {
        FrmSplash splash;
        splash.show();
        QApplication::processEvents();

        globales_.RutaBaseDatos = ajustes::leer(claves::Datos, rutaBaseDatosPorDefecto());
        if (!fijarRutaBaseDatos())
            return 0;
        globales_.RutaCobros = rutaCobrosPorDefecto();
        globales_.CadenaConexion.clear();

        ventana_ = std::make_unique<VentanaPrincipal>(globales_);
        QObject::connect(
            ventana_.get(), &VentanaPrincipal::finPrograma, qApp,
            [](int codigo) { QCoreApplication::exit(codigo); }, Qt::QueuedConnection);
        ventana_->Form_Load();
        // Tables a close has counted leave the log even when the close was
        // stopped before it could tidy the log, or ran at another till. Only
        // a file the window accepted is read.
        if (ventana_->fuentes().bd)
            cierre::depurarRegistroAlArrancar(*ventana_->fuentes().bd, globales_.RutaCobros);
        splash.close();

        ventana_->sesion().reiniciar();
        ventana_->ControlPedido()->setCurrentIndex(VentanaPrincipal::PestanaGestionTab);
        ventana_->showMaximized();
        ventana_->raise();
        ventana_->activateWindow(); // staff start typing at once
        ventana_->Form_Activate();
        return -1;
    } catch (const FinPrograma&) {
        return 1;
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::Arranque);
        return 1;
    }
}

} // namespace platora
