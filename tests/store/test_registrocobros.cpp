#include "nucleo/comun/errores.h"
#include "nucleo/store/registrocobros.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace platora;

class TestRegistroCobros : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bytesDeUnRegistro();
    void anotarYLeer();
    void sinFicheroNiCarpeta();
    void carpetaImposible();
    void colaRota();
    void trescientos();
    void reescribirEntero();
};

void TestRegistroCobros::bytesDeUnRegistro() {
    const RegistroCobro cobro{5, 4, 36.5, 1207};
    // Little-endian and unpadded: 4 bytes of table (5), 1 of diners (4), 8 of double (36.5 is
    // 0x4042400000000000) and 4 of order (1207 is 0x4B7), 17 in all.
    QCOMPARE(RegistroCobros::aBytes(cobro).toHex(' '),
             QByteArray("05 00 00 00 04 00 00 00 00 00 40 42 40 b7 04 00 00"));
    const RegistroCobro vuelta = RegistroCobros::deBytes(RegistroCobros::aBytes(cobro));
    QCOMPARE(vuelta.NumMesa, 5);
    QCOMPARE(vuelta.Comensales, quint8(4));
    QCOMPARE(vuelta.Total, 36.5);
    QCOMPARE(vuelta.IDPedido, 1207);
}

void TestRegistroCobros::anotarYLeer() {
    QTemporaryDir dir;
    const RegistroCobros log(dir.filePath(QStringLiteral("cobros.dat")));
    log.anotar({5, 4, 36.5, 1207});
    QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("cobros.dat"))).size(), 17);
    // 255 is the highest count the single diners byte can hold.
    log.anotar({0, 255, 12.88, 1208});
    const auto cobros = log.leer();
    QCOMPARE(cobros.size(), size_t(2));
    QCOMPARE(cobros[1].Comensales, quint8(255));
    QCOMPARE(cobros[1].Total, 12.88);
    log.borrar();
    QVERIFY(log.leer().empty());
    log.borrar(); // already gone: nothing to do
}

// No folder yet: nothing to read, and the first charge makes it.
void TestRegistroCobros::sinFicheroNiCarpeta() {
    QTemporaryDir dir;
    const RegistroCobros log(dir.filePath(QStringLiteral("datos/cobros.dat")));
    QVERIFY(log.leer().empty());
    log.anotar({1, 1, 1, 1});
    QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("datos/cobros.dat"))).size(), 17);
    QCOMPARE(log.leer().size(), size_t(1));
    const RegistroCobros otro(dir.filePath(QStringLiteral("otros/cobros.dat")));
    otro.reescribir({{2, 2, 2, 2}});
    QCOMPARE(otro.leer().size(), size_t(1));
}

// A folder that cannot be made (a file stands where it should be) is
// reported as a missing path.
void TestRegistroCobros::carpetaImposible() {
    QTemporaryDir dir;
    QFile estorbo(dir.filePath(QStringLiteral("datos")));
    QVERIFY(estorbo.open(QIODevice::WriteOnly));
    estorbo.close();
    const RegistroCobros log(dir.filePath(QStringLiteral("datos/cobros.dat")));
    try {
        log.anotar({1, 1, 1, 1});
        QFAIL("a folder that cannot be made must be reported");
    } catch (const ErrorPlatora& e) {
        QCOMPARE(e.numero(), err::RutaNoEncontrada);
    }
}

// A torn last record (a crash mid-write) is not read, and the next charge
// takes its place.
void TestRegistroCobros::colaRota() {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("cobros.dat"));
    const RegistroCobros log(ruta);
    log.anotar({3, 2, 10, 1});
    {
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::Append));
        // The file is now 17 + 12 = 29 bytes, one whole record and a piece; the enclosing block
        // closes it so the bytes are on disk before leer runs.
        f.write(QByteArray(12, '\x7f'));
    }
    QCOMPARE(log.leer().size(), size_t(1));
    log.anotar({4, 2, 20, 2});
    // 34 is 2 x 17: the 12 stray bytes are gone. Appending after them would give 46 and misalign
    // the new record.
    QCOMPARE(QFileInfo(ruta).size(), 34);
    QCOMPARE(log.leer().back().IDPedido, 2);
}

// A busy day keeps every charge listed.
void TestRegistroCobros::trescientos() {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("cobros.dat"));
    {
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The index goes in as table and order, so the last record must come back as 299.
        for (int i = 0; i < 300; ++i)
            f.write(RegistroCobros::aBytes({i, 1, 1, i}));
    }
    const auto cobros = RegistroCobros(ruta).leer();
    QCOMPARE(cobros.size(), size_t(300));
    QCOMPARE(cobros.back().IDPedido, 299);
}

// The log rewritten keeps its 17-byte records in order; no temporary file is
// left beside it, and no records removes it.
void TestRegistroCobros::reescribirEntero() {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("cobros.dat"));
    const RegistroCobros log(ruta);
    log.anotar({5, 4, 36.5, 1207});
    log.anotar({3, 2, 5.01, 1208});
    log.anotar({8, 2, 9.09, 1209});
    // Dropping the first of three charges must shrink the file from 51 bytes to 34.
    log.reescribir({{3, 2, 5.01, 1208}, {8, 2, 9.09, 1209}});
    QCOMPARE(QFileInfo(ruta).size(), 34);
    const auto cobros = log.leer();
    QCOMPARE(cobros.size(), size_t(2));
    QCOMPARE(cobros[0].IDPedido, 1208);
    QCOMPARE(cobros[1].Total, 9.09);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"cobros.dat"});
    log.reescribir({});
    QVERIFY(!QFile::exists(ruta));
}

QTEST_MAIN(TestRegistroCobros)
#include "test_registrocobros.moc"
