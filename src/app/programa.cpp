#include "app/programa.h"

#include "app/arranque.h"
#include "nucleo/billing/almacenregistros.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/avisos.h"
#include "nucleo/comun/carpeta.h"
#include "nucleo/comun/claves.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/rutinas.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/esquema.h"
#include "ventanas/touch/teclados.h"
#include "ventanas/ui/dialogosreales.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTextStream>
#include <QTranslator>
#include <utility>

namespace platora {

namespace {
// The last net under every key and click: an error no handler caught (a
// server gone in the middle of a list's refresh) is told in Spanish and the
// till goes on, instead of ending the program with the order on screen.
class AplicacionPlatora : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receptor, QEvent* evento) override {
        try {
            return QApplication::notify(receptor, evento);
        } catch (const ErrorPlatora& e) {
            AvisoError(e, rutina::Arranque);
        }
        return false;
    }
};
} // namespace

namespace {

// platora --crear-base RUTA [--demo]
int crearBaseDesdeLineaDeOrdenes(const QStringList& argumentos) {
    QTextStream salida(stdout);
    QTextStream error(stderr);
    const qsizetype i = argumentos.indexOf(QStringLiteral("--crear-base"));
    if (i + 1 >= argumentos.size() || argumentos[i + 1].startsWith(QStringLiteral("--"))) {
        error << "Uso: platora --crear-base RUTA [--demo]\n";
        return 2;
    }
    const QString& ruta = argumentos[i + 1];
    const bool demo = argumentos.contains(QStringLiteral("--demo"));
    try {
        esquema::crearBase(ruta);
        if (demo) {
            BaseDatos bd(ruta);
            esquema::llenarDemo(bd);
        }
    } catch (const ErrorPlatora& e) {
        error << "No se ha creado la base de datos: " << e.descripcion() << "\n";
        return 1;
    }
    salida << "Base de datos creada en " << ruta << (demo ? " con datos de ejemplo.\n" : ".\n");
    return 0;
}

// The database a command reads: the path or URL given after its own
// arguments, or else the one the program would open.
QString baseIndicada(const QStringList& argumentos, qsizetype i) {
    // An index past the end, or another option in that place, means no database was named and the
    // configured one is used.
    if (i < argumentos.size() && !argumentos[i].startsWith(QStringLiteral("--")))
        return argumentos[i];
    return ajustes::leer(claves::Datos, rutaBaseDatosPorDefecto());
}

// platora --exportar-registros CARPETA [RUTA]
int exportarRegistrosDesdeLineaDeOrdenes(const QStringList& argumentos) {
    QTextStream salida(stdout);
    QTextStream error(stderr);
    const qsizetype i = argumentos.indexOf(QStringLiteral("--exportar-registros"));
    if (i + 1 >= argumentos.size() || argumentos[i + 1].startsWith(QStringLiteral("--"))) {
        error << "Uso: platora --exportar-registros CARPETA [RUTA]\n";
        return 2;
    }
    const QString& carpeta = argumentos[i + 1];
    try {
        // Read only: the records are the tax agency's; nothing here may touch them.
        BaseDatos bd(baseIndicada(argumentos, i + 2), BaseDatos::Modo::SoloLectura);
        const registros::Exportacion hecho = registros::exportar(bd, carpeta);
        if (hecho.archivos.isEmpty()) {
            salida << "No hay registros de facturación: no se ha escrito ningún archivo.\n";
            return 0;
        }
        salida << "Registros exportados: " << hecho.registros << ". Archivos escritos en "
               << QDir::toNativeSeparators(carpeta) << ":\n";
        for (const QString& archivo : hecho.archivos)
            salida << QDir::toNativeSeparators(archivo) << "\n";
    } catch (const ErrorPlatora& e) {
        error << "No se han exportado los registros: " << e.descripcion() << "\n";
        return 1;
    }
    return 0;
}

// platora --verificar-registros [RUTA]
int verificarRegistrosDesdeLineaDeOrdenes(const QStringList& argumentos) {
    QTextStream salida(stdout);
    QTextStream error(stderr);
    const qsizetype i = argumentos.indexOf(QStringLiteral("--verificar-registros"));
    try {
        // The command has no argument of its own, so the optional path comes right after it; the
        // export looks one place further because its folder comes first.
        BaseDatos bd(baseIndicada(argumentos, i + 1), BaseDatos::Modo::SoloLectura);
        const registros::Verificacion v = registros::verificar(bd);
        salida << v.texto() << "\n";
        // A failed verification and a database that cannot be read both return 1; the first prints
        // its result on standard output, the second on standard error.
        return v.correcta() ? 0 : 1;
    } catch (const ErrorPlatora& e) {
        error << "No se han verificado los registros: " << e.descripcion() << "\n";
        return 1;
    }
}

} // namespace

int ejecutarPrograma(int argc, char* argv[]) {
    // The database commands need no screen: they run on a machine without one.
    const std::pair<const char*, int (*)(const QStringList&)> ordenes[] = {
        {"--crear-base", crearBaseDesdeLineaDeOrdenes},
        {"--exportar-registros", exportarRegistrosDesdeLineaDeOrdenes},
        {"--verificar-registros", verificarRegistrosDesdeLineaDeOrdenes},
    };
    for (int i = 1; i < argc; ++i) {
        for (const auto& [nombre, orden] : ordenes) {
            if (qstrcmp(argv[i], nombre) == 0) {
                QCoreApplication nucleo(argc, argv);
                return orden(QCoreApplication::arguments());
            }
        }
    }

    AplicacionPlatora aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Platora"));
    QApplication::setOrganizationName(QStringLiteral("Platora"));
    QApplication::setApplicationVersion(QStringLiteral(PLATORA_VERSION));

    // Qt's own Spanish texts for standard buttons and dialogs.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    QTranslator traduccionQt;
    if (traduccionQt.load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traduccionQt);

    instalarDialogosReales();
    instalarTecladosEnPantalla();
    Arranque arranque;
    const int codigo = arranque.iniciar();
    if (codigo >= 0)
        return codigo;
    return QApplication::exec();
}

} // namespace platora
