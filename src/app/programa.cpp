#include "app/programa.h"

#include "app/arranque.h"
#include "comun/errores.h"
#include "store/basedatos.h"
#include "store/esquema.h"
#include "touch/teclados.h"
#include "ui/dialogosreales.h"
#include "ui/impresorasqt.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTextStream>
#include <QTranslator>

namespace platora {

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
    const QString ruta = argumentos[i + 1];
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

} // namespace

int ejecutarPrograma(int argc, char* argv[]) {
    // Creating a database needs no screen: it runs on a machine without one.
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--crear-base") == 0) {
            QCoreApplication nucleo(argc, argv);
            return crearBaseDesdeLineaDeOrdenes(QCoreApplication::arguments());
        }
    }

    QApplication aplicacion(argc, argv);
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
    instalarImpresorasQt();
    Arranque arranque;
    const int codigo = arranque.iniciar();
    if (codigo >= 0)
        return codigo;
    return QApplication::exec();
}

} // namespace platora
