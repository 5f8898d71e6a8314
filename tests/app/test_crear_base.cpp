/*
 * Runs the real program as a child process with --crear-base and opens the files it writes to
 * check their contents. One test covers three runs in turn: a demo base at a new path, a second
 * run on that same path, which must be refused without changing the file, and a base without demo
 * rows.
 */
#include "nucleo/store/basedatos.h"
#include "nucleo/store/origenregistros.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace platora;

class TestCrearBase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void creaYNoSobrescribe();
};

void TestCrearBase::creaYNoSobrescribe() {
    QTemporaryDir dir;
    // The temporary folder starts empty and the test makes no "Datos" folder in it, so the command
    // has to create the folder as well as the file.
    const QString ruta = dir.path() + QStringLiteral("/Datos/version31106.mdb");
    QProcess proceso;
    proceso.start(QStringLiteral(PLATORA_EJECUTABLE),
                  {QStringLiteral("--crear-base"), ruta, QStringLiteral("--demo")});
    QVERIFY(proceso.waitForFinished(60000));
    QCOMPARE(proceso.exitCode(), 0);
    {
        // The block closes this connection before the file is read byte by byte below.
        BaseDatos bd(ruta);
        OrigenRegistros mesas;
        mesas.apuntar(bd, QStringLiteral("Mesas"));
        QCOMPARE(mesas.cuenta(), 12);
        OrigenRegistros formas;
        formas.apuntar(bd, QStringLiteral("FormaPago"));
        QCOMPARE(formas.cuenta(), 2);
    }
    const QByteArray antes = [&] {
        QFile f(ruta);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    proceso.start(QStringLiteral(PLATORA_EJECUTABLE), {QStringLiteral("--crear-base"), ruta});
    QVERIFY(proceso.waitForFinished(60000));
    QCOMPARE(proceso.exitCode(), 1);
    QVERIFY(
        QString::fromUtf8(proceso.readAllStandardError()).contains(QStringLiteral("ya existe")));
    // Comparing whole contents catches a refused run that still touched the file, which exit code
    // 1 alone would not show.
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), antes);
    // Without --demo: the schema, the queries, the version and "Efectivo" only.
    const QString vacia = dir.path() + QStringLiteral("/vacia.mdb");
    proceso.start(QStringLiteral(PLATORA_EJECUTABLE), {QStringLiteral("--crear-base"), vacia});
    QVERIFY(proceso.waitForFinished(60000));
    QCOMPARE(proceso.exitCode(), 0);
    BaseDatos bd(vacia);
    OrigenRegistros formas;
    formas.apuntar(bd, QStringLiteral("FormaPago"));
    QCOMPARE(formas.cuenta(), 1);
    OrigenRegistros platos;
    platos.apuntar(bd, QStringLiteral("Platos"));
    QCOMPARE(platos.cuenta(), 0);
}

QTEST_MAIN(TestCrearBase)
#include "test_crear_base.moc"
