// The core library on its own: linked whole and without the widgets
// library, it builds a database and prints a document to a PDF file.
#include "nucleo/comun/carpeta.h"
#include "nucleo/printing/ayudas.h"
#include "nucleo/printing/impresoras.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/esquema.h"

#include <QDir>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace platora;

class TestNucleo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void baseDeDatosSinVentanas();
    void imprimeEnPdfSinVentanas();

private:
    QTemporaryDir carpeta_;
};

void TestNucleo::initTestCase() {
    QVERIFY(carpeta_.isValid());
    qputenv("PLATORA_CARPETA", carpeta_.path().toUtf8());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, carpeta_.path());
    // No print server here, whatever the machine has.
    qputenv("CUPS_SERVER", (carpeta_.path() + QStringLiteral("/sin-cups.sock")).toUtf8());
}

void TestNucleo::baseDeDatosSinVentanas() {
    const QString ruta = rutaBaseDatosPorDefecto();
    QVERIFY(QDir().mkpath(QFileInfo(ruta).path()));
    esquema::crearBase(ruta);
    BaseDatos bd(ruta);
    esquema::llenarDemo(bd);
    QSqlQuery q = bd.ejecutar(QStringLiteral("SELECT COUNT(*) FROM Platos"));
    QVERIFY(q.next());
    QVERIFY(q.value(0).toInt() > 0);
}

void TestNucleo::imprimeEnPdfSinVentanas() {
    // Without a print server the real system knows only "PDF".
    QCOMPARE(nombresImpresoras(), QStringList{QString::fromLatin1(kImpresoraPdf)});
    AbreCajon();
    const QDir impresiones(unirRuta(carpeta_.path(), QStringLiteral("Impresiones")));
    QCOMPARE(impresiones.entryList({QStringLiteral("*Cajón.pdf")}, QDir::Files).size(), 1);
}

QTEST_MAIN(TestNucleo)
#include "test_nucleo.moc"
