/*
 * Runs the kitchen ticket code against a folder of its own and a recording print surface, then
 * checks the text, position and font of what was printed. Dishes are queued in a file as 59-byte
 * records; ImprimeCocina, or ImprimirPedido with an invoice callback, prints them on the
 * configured printer and deletes the file on success. Lines carried in DestinoCocina replace the
 * file, which is then left alone. Tests that print first create the Entorno and the recorder, then
 * save the settings through configurar.
 */
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/errores.h"
#include "nucleo/printing/cocina.h"
#include "nucleo/printing/impresoras.h"
#include "nucleo/printing/superficie.h"
#include "support/entorno.h"
#include "support/superficiegrabadora.h"

#include <QtTest>

using namespace platora;
using platora::prueba::buscarTexto;
using platora::prueba::enLinea;
using platora::prueba::Entorno;
using platora::prueba::solapes;
using platora::prueba::SuperficieGrabadora;
using platora::prueba::textoEn;
using platora::prueba::volcado;

namespace {
// Saves all seven settings on each call, so a second call in the same test also resets any of them
// changed by hand. Values are stored as text, which is why the copy count is converted and the
// on/off switch is "1" or "0".
void configurar(const QString& imprime = QStringLiteral("1"), int copias = 1) {
    const auto poner = [](const char* clave, const QString& valor) {
        ajustes::guardar(QStringLiteral("Configuracion"), QString::fromLatin1(clave), valor);
    };
    // This name must be among the printers given to SuperficieGrabadora.
    poner("ImpresoraCocina", QStringLiteral("Cocina"));
    poner("ImprimeCocina", imprime);
    poner("NumCopiasCocina", QString::number(copias));
    poner("FuenteTitulo", QStringLiteral("Serif"));
    // mesaCeroImprime expects these two sizes back, 16 in the table heading and 12 in the line
    // with the table number.
    poner("TamTitulo", QStringLiteral("16"));
    poner("TamSubTitulo", QStringLiteral("12"));
    poner("ImpresoraGenerica", QStringLiteral("0"));
}

// The mesa flag marks a table order, not the number, so 0 is a usable table. lineas stays unset,
// which makes the dishes come from the queue file.
DestinoCocina paraMesa(int mesa = 5) {
    DestinoCocina d;
    d.mesa = true;
    d.numMesa = mesa;
    d.idPedido = 31;
    return d;
}

// Gives only the path; the file appears when a test first queues a line or creates it.
QString rutaCocina(const Entorno& e) {
    return e.carpeta() + QStringLiteral("/cocina.imp");
}
} // namespace

class TestCocina : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bytesDelRegistro_data();
    void bytesDelRegistro();
    void colaSeReparaTrasUnCorte();
    void cocinaApagadaBorraSinImprimir();
    void sinPlatosNoImprime_data();
    void sinPlatosNoImprime();
    void cuarentaLineasEnDosPaginas();
    void copiasBorranUnaVez_data();
    void copiasBorranUnaVez();
    void generica();
    void pedidoTelefonicoImprimeCocinaYFactura();
    void lineasPropiasDejanElFichero_data();
    void lineasPropiasDejanElFichero();
    void mesaCeroImprime();
    void cadaPedidoSuFichero();
    void falloDejaElFichero();
    void avisoDeAnulado_data();
    void avisoDeAnulado();
};

void TestCocina::bytesDelRegistro_data() {
    QTest::addColumn<QString>("plato");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("cantidad");
    QTest::addColumn<QByteArray>("bytes");
    // A record is three space-padded fields: 6 bytes of code, 50 of name and 3 of quantity. "Flan"
    // takes 4 of its 50 bytes, so 46 spaces follow.
    QTest::newRow("corto") << "12"
                           << "Flan"
                           << "2"
                           << QByteArray("12    Flan") + QByteArray(46, ' ') + QByteArray("2  ");
    // One byte per character: the name counts 16 with its ñ as F1, and 34 spaces complete the 50.
    // In UTF-8 the ñ would take two bytes and shift the quantity.
    QTest::newRow("eñe y acento") << "7"
                                  << "Piñones tostados"
                                  << "1.5"
                                  << QByteArray("7     Pi\xf1ones tostados") + QByteArray(34, ' ') +
                                         QByteArray("1.5");
    // The euro sign is byte 80, its place in Windows-1252; ISO 8859-1 has no code for it.
    QTest::newRow("euro") << "1"
                          << "Menú 10€"
                          << "10"
                          << QByteArray("1     Men\xfa 10\x80") + QByteArray(42, ' ') +
                                 QByteArray("10 ");
    // Longer values are cut at the field width and keep their start: 7 characters of code become
    // 6, 60 of name become 50 and "1000" becomes "100". The record stays at 59 bytes.
    QTest::newRow("cortado") << "1234567" << QString(60, u'x') << "1000"
                             << QByteArray("123456") + QByteArray(50, 'x') + QByteArray("100");
    // Empty fields are all spaces, and a character outside the code page becomes "?". The letter a
    // is written as \x61 because a plain a after \xf1 would be read as another hex digit of that
    // escape.
    QTest::newRow("sin código") << ""
                                << "Señal ☃"
                                << ""
                                << QByteArray(6, ' ') + QByteArray("Se\xf1\x61l ?") +
                                       QByteArray(43, ' ') + QByteArray(3, ' ');
}

void TestCocina::bytesDelRegistro() {
    QFETCH(QString, plato);
    QFETCH(QString, nombre);
    QFETCH(QString, cantidad);
    QFETCH(QByteArray, bytes);
    Entorno e(Entorno::Base::Ninguna);
    GuardarLineaCocina(rutaCocina(e), LineaCocina{plato, nombre, cantidad});
    QFile f(rutaCocina(e));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray escrito = f.readAll();
    QCOMPARE(escrito.size(), 59);
    QCOMPARE(escrito, bytes);
    // value(0) yields an empty line when nothing was read, so a failed read shows up as a failed
    // comparison instead of an index out of range.
    const LineaCocina leida = FicheroCocina(rutaCocina(e)).leer().value(0);
    // Fields come back with their padding, hence the trim, and the code was cut to 6 characters
    // when stored.
    QCOMPARE(leida.IDPlato.trimmed(), plato.left(6));
}

void TestCocina::colaSeReparaTrasUnCorte() {
    // A write cut short leaves a torn record: it is neither printed nor kept.
    Entorno e(Entorno::Base::Ninguna);
    const FicheroCocina fichero(rutaCocina(e));
    fichero.agregar({QStringLiteral("1"), QStringLiteral("Uno"), QStringLiteral("1")});
    fichero.agregar({QStringLiteral("2"), QStringLiteral("Dos"), QStringLiteral("1")});
    QFile f(rutaCocina(e));
    QVERIFY(f.open(QIODevice::Append));
    // Eight bytes, the code field and two letters of the name, follow two whole records: 118 + 8 =
    // 126 bytes.
    f.write("3     Tr");
    // Closing flushes the buffered bytes to disk before the queue is read through another handle.
    f.close();
    QCOMPARE(fichero.leer().size(), 2);
    // Adding a line first drops the 8 loose bytes, so the new record starts at byte 118 and the
    // file ends at 177. Written after them, it would start at 126 and be read out of step with the
    // 59-byte grid.
    fichero.agregar({QStringLiteral("4"), QStringLiteral("Cuatro"), QStringLiteral("1")});
    QCOMPARE(QFileInfo(rutaCocina(e)).size(), 3 * 59);
    QCOMPARE(fichero.leer().last().Nombre.trimmed(), QStringLiteral("Cuatro"));
}

void TestCocina::cocinaApagadaBorraSinImprimir() {
    Entorno e(Entorno::Base::Ninguna);
    SuperficieGrabadora impresoras({QStringLiteral("Cocina")});
    configurar(QStringLiteral("0"));
    GuardarLineaCocina(rutaCocina(e),
                       {QStringLiteral("1"), QStringLiteral("Uno"), QStringLiteral("1")});
    // A kitchen switched off counts as success, and the queue is still emptied, so these dishes
    // cannot turn up on a later ticket.
    QVERIFY(ImprimeCocina(rutaCocina(e), paraMesa()));
    QVERIFY(impresoras.trabajos().isEmpty());
    QVERIFY(!QFile::exists(rutaCocina(e)));
}

void TestCocina::sinPlatosNoImprime_data() {
    QTest::addColumn<QString>("caso");
    QTest::newRow("mesa sin fichero") << QStringLiteral("sin fichero");
    QTest::newRow("mesa con fichero vacío") << QStringLiteral("vacío");
    QTest::newRow("pedido telefónico de bebidas") << QStringLiteral("telefónico");
}

// A ticket with no dish for the kitchen (a table of drinks only) is not
// printed; a telephone order still gets its invoice.
void TestCocina::sinPlatosNoImprime() {
    QFETCH(QString, caso);
    Entorno e(Entorno::Base::Ninguna);
    SuperficieGrabadora impresoras({QStringLiteral("Cocina")});
    configurar();
    // Opening for writing creates a file of zero bytes, and QFile closes it at the end of the
    // block.
    if (caso == QStringLiteral("vacío")) {
        QFile f(rutaCocina(e));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    DestinoCocina d = paraMesa(5);
    if (caso == QStringLiteral("telefónico")) {
        d.mesa = false;
        d.numMesa = -1;
        // An empty list is not the same as no list: it says that the order has no kitchen dishes,
        // while an unset one sends the printing code to the queue file.
        d.lineas = QList<LineaCocina>();
    }
    int facturas = 0;
    // The callback stands in for the invoice printing; it counts its calls and reports success.
    QVERIFY(ImprimirPedido(rutaCocina(e), d, [&](bool) { return ++facturas > 0; }));
    QVERIFY(impresoras.trabajos().isEmpty());
    // Only the telephone order reaches the callback. For a table the call succeeds without an
    // invoice.
    QCOMPARE(facturas, caso == QStringLiteral("telefónico") ? 1 : 0);
    QVERIFY(!QFile::exists(rutaCocina(e)));
    QCOMPARE(e.dialogos().mensajes(), QStringList());
}

void TestCocina::cuarentaLineasEnDosPaginas() {
    Entorno e(Entorno::Base::Ninguna);
    SuperficieGrabadora impresoras({QStringLiteral("Cocina")});
    configurar();
    for (int i = 1; i <= 40; ++i)
        GuardarLineaCocina(rutaCocina(e),
                           {QString::number(i), QStringLiteral("Tortilla"), QStringLiteral("1")});
    QVERIFY(ImprimeCocina(rutaCocina(e), paraMesa()));
    const TrabajoImpreso& t = impresoras.ultimo();
    // Dishes start at Y 20 and go down by 6, so the 39th is at 20 + 38 * 6 = 248. The next would
    // fall at 254 and moves to page 2 instead.
    const TextoImpreso* linea39 = textoEn(t, 1, 15, 248);
    QVERIFY(linea39);
    // The code prints in brackets with the padding of its 6-byte field.
    QCOMPARE(linea39->texto, QStringLiteral("(39    )"));
    QCOMPARE(textoEn(t, 1, 5, 248)->texto, QStringLiteral("1  "));
    // A 10-character name prints with its padding cut at 30 and "...".
    // At X 25, or right of a code that reaches there.
    const TextoImpreso* nombre = enLinea(t, 1, 248, QStringLiteral("Tortilla"));
    QVERIFY(nombre && nombre->x >= 25);
    // "Tortilla" has 8 characters, so 22 of its padding spaces fill the 30 kept from the 50-byte
    // name, and the dots follow even though no letter was lost.
    QCOMPARE(nombre->texto, QStringLiteral("Tortilla") + QString(22, u' ') + QStringLiteral("..."));
    QVERIFY2(solapes(t).isEmpty(), qPrintable(volcado(t)));
    // The closing rule is 3 below the last dish: 248 + 3 = 251. It fits on page 1 but belongs to
    // page 2 as well only through the dish printed there.
    QCOMPARE(textoEn(t, 1, 0, 251)->texto,
             QStringLiteral("----- ----- ----- ----- ----- ----- ----- -----"));
    // Page 2 starts again at Y 1, without the heading space of page 1. The rule under this dish
    // falls at 4 and the table number 8 below that, at 12.
    QCOMPARE(textoEn(t, 2, 15, 1)->texto, QStringLiteral("(40    )"));
    QCOMPARE(textoEn(t, 2, 0, 12)->texto, QStringLiteral(" Mesa num.: 5"));
}

// With 0 copies nothing is printed and the current printer stays as it was, yet the call succeeds
// and the queue is deleted. With 2, the kitchen printer is selected and remains current
// afterwards.
void TestCocina::copiasBorranUnaVez_data() {
    QTest::addColumn<int>("copias");
    QTest::addColumn<QString>("impresora"); // current afterwards
    QTest::newRow("ninguna") << 0 << "Barra";
    QTest::newRow("dos") << 2 << "Cocina";
}

void TestCocina::copiasBorranUnaVez() {
    QFETCH(int, copias);
    QFETCH(QString, impresora);
    Entorno e(Entorno::Base::Ninguna);
    // The recorder starts with "Barra" as the current printer, so a change to "Cocina" can be
    // seen.
    SuperficieGrabadora impresoras({QStringLiteral("Cocina"), QStringLiteral("Barra")},
                                   QStringLiteral("Barra"));
    configurar(QStringLiteral("1"), copias);
    GuardarLineaCocina(rutaCocina(e), {QStringLiteral("20"), QStringLiteral("Pizza margarita"),
                                       QStringLiteral("2")});
    QVERIFY(ImprimeCocina(rutaCocina(e), paraMesa()));
    QCOMPARE(impresoras.trabajos().size(), copias);
    if (copias == 2) {
        // Both copies must carry the same text. Were the file deleted after the first and read
        // again for the second, the second would have no dishes.
        QCOMPARE(prueba::textos(impresoras.trabajos()[0]),
                 prueba::textos(impresoras.trabajos()[1]));
        QVERIFY(buscarTexto(impresoras.trabajos()[1], QStringLiteral("(20    )")));
    }
    QCOMPARE(impresoraActual(), impresora);
    QVERIFY(!QFile::exists(rutaCocina(e)));
}

void TestCocina::generica() {
    Entorno e(Entorno::Base::Ninguna);
    SuperficieGrabadora impresoras({QStringLiteral("Cocina")});
    configurar();
    GuardarLineaCocina(rutaCocina(e),
                       {QStringLiteral("20"), QStringLiteral("Pizza"), QStringLiteral("2")});
    // Called directly, so the generic layout is used although configurar leaves ImpresoraGenerica
    // at "0". It differs from the styled one in the name's position, 30 or beyond, and in a rule
    // of seven groups instead of eight.
    QVERIFY(ImprimeCocinaGenerica(rutaCocina(e), paraMesa()));
    const TrabajoImpreso& t = impresoras.ultimo();
    const TextoImpreso* nombre = enLinea(t, 1, 20, QStringLiteral("Pizza"));
    QVERIFY(nombre && nombre->x >= 30);
    QVERIFY2(solapes(t).isEmpty(), qPrintable(volcado(t)));
    QCOMPARE(textoEn(t, 1, 0, 23)->texto,
             QStringLiteral("----- ----- ----- ----- ----- ----- -----"));
    // The generic layout ignores the configured Serif font and its sizes: every text uses the
    // default font.
    for (const TextoImpreso& texto : t.textos)
        QCOMPARE(texto.fuente, fuentePredeterminada());
}

void TestCocina::pedidoTelefonicoImprimeCocinaYFactura() {
    Entorno e(Entorno::Base::Ninguna);
    SuperficieGrabadora impresoras({QStringLiteral("Cocina")});
    configurar();
    DestinoCocina d;
    d.numMesa = -1;
    d.idPedido = 77;
    d.telefono = QStringLiteral("912345678");
    d.nombre = QStringLiteral("Ana");
    d.direccion = QStringLiteral("C/ Sol 3");
    // The order brings its own dishes, so no queue file is created in this test.
    d.lineas = QList<LineaCocina>{
        {QStringLiteral("20"), QStringLiteral("Pizza margarita"), QStringLiteral("1")}};
    int facturas = 0;
    // The argument says whether the invoice is to be generic. With ImpresoraGenerica at "0" it
    // should arrive as false, and the callback then answers true.
    QVERIFY(ImprimirPedido(rutaCocina(e), d, [&](bool generica) {
        ++facturas;
        return !generica;
    }));
    QCOMPARE(facturas, 1);
    const TrabajoImpreso& t = impresoras.ultimo();
    QCOMPARE(textoEn(t, 1, 4, 8)->texto, QStringLiteral("912345678"));
    // The name right of the telephone, the address on the line under them.
    const TextoImpreso* nombre = enLinea(t, 1, 8, QStringLiteral("- Ana"));
    QVERIFY(nombre && nombre->x >= 25);
    // The address line depends on the height of the font in use, so its Y is computed from the
    // first text's font instead of being a fixed number.
    QCOMPARE(textoEn(t, 1, 1, 8 + altoLineaMm(t.textos.first().fuente))->texto,
             QStringLiteral("C/ Sol 3"));
    QVERIFY2(solapes(t).isEmpty(), qPrintable(volcado(t)));
    QCOMPARE(textoEn(t, 1, 0, 31)->texto, QStringLiteral("Pedido de calle num.: 77"));
    // Kitchen printing off still prints the invoice.
    configurar(QStringLiteral("0"));
    QVERIFY(ImprimirPedido(rutaCocina(e), d, [&](bool) { return ++facturas > 0; }));
    QCOMPARE(facturas, 2);
    // The invoice's order cannot be read: reported as the dispatcher's own failure.
    QVERIFY(!ImprimirPedido(rutaCocina(e), d,
                            [](bool) -> bool { throw ErrorPlatora(err::SinRegistroActual); }));
    // The exception does not leave ImprimirPedido: it turns into a false result and a message. The
    // routine number tells the failures apart, 71 here and 53 when the kitchen ticket fails to
    // print.
    QVERIFY(e.dialogos().mensajes().last().endsWith(QStringLiteral("Código de rutina: 71")));
}

void TestCocina::lineasPropiasDejanElFichero_data() {
    QTest::addColumn<QString>("imprime");
    QTest::newRow("cocina encendida") << "1";
    QTest::newRow("cocina apagada") << "0";
}

void TestCocina::lineasPropiasDejanElFichero() {
    QFETCH(QString, imprime);
    Entorno e(Entorno::Base::Ninguna);
    SuperficieGrabadora impresoras({QStringLiteral("Cocina")});
    configurar(imprime);
    // The queue and the order both hold a dish, so the checks below can tell which of them was
    // printed.
    GuardarLineaCocina(rutaCocina(e),
                       {QStringLiteral("7"), QStringLiteral("De la mesa"), QStringLiteral("1")});
    DestinoCocina d;
    d.idPedido = 12;
    d.lineas = QList<LineaCocina>{
        {QStringLiteral("20"), QStringLiteral("Pizza margarita"), QStringLiteral("2")}};
    QVERIFY(ImprimeCocina(rutaCocina(e), d));
    // The table's line stays for its own kitchen order.
    QCOMPARE(FicheroCocina(rutaCocina(e)).leer().size(), 1);
    if (imprime == QStringLiteral("0")) {
        QVERIFY(impresoras.trabajos().isEmpty());
        // With the kitchen off there is no job for the checks below to look at.
        return;
    }
    const TrabajoImpreso& t = impresoras.ultimo();
    // The order's own line, printed as a stored record; no customer, no heading.
    QCOMPARE(textoEn(t, 1, 5, 20)->texto, QStringLiteral("2  "));
    QCOMPARE(textoEn(t, 1, 15, 20)->texto, QStringLiteral("(20    )"));
    QCOMPARE(enLinea(t, 1, 20, QStringLiteral("Pizza"))->texto,
             QStringLiteral("Pizza margarita") + QString(15, u' ') + QStringLiteral("..."));
    QVERIFY(!buscarTexto(t, QStringLiteral("De la mesa")));
    // Both heading positions are empty: X 4 is where a telephone would go and X 5 is where "Pedido
    // en Mesa" goes.
    QVERIFY(!textoEn(t, 1, 4, 8) && !textoEn(t, 1, 5, 8));
    QCOMPARE(textoEn(t, 1, 0, 31)->texto, QStringLiteral("Pedido de calle num.: 12"));
}

// Table 0 (the bar, say) is a table like any other: its dishes print under it.
void TestCocina::mesaCeroImprime() {
    Entorno e(Entorno::Base::Ninguna);
    SuperficieGrabadora impresoras({QStringLiteral("Cocina")});
    configurar();
    GuardarLineaCocina(rutaCocina(e),
                       {QStringLiteral("1"), QStringLiteral("Uno"), QStringLiteral("1")});
    bool factura = false;
    // The assignment both records the call and returns true; a table order must never get this
    // far.
    QVERIFY(ImprimirPedido(rutaCocina(e), paraMesa(0), [&](bool) { return factura = true; }));
    QVERIFY(!factura);
    const TrabajoImpreso& t = impresoras.ultimo();
    QCOMPARE(t.impresora, QStringLiteral("Cocina"));
    QCOMPARE(textoEn(t, 1, 5, 8)->texto, QStringLiteral("Pedido en Mesa"));
    QCOMPARE(textoEn(t, 1, 5, 8)->fuente.tamano, 16.0);
    QCOMPARE(textoEn(t, 1, 15, 20)->texto, QStringLiteral("(1     )"));
    // With a single dish at Y 20 the rule is at 23 and the table number at 31, 8 below the rule.
    QCOMPARE(textoEn(t, 1, 0, 31)->texto, QStringLiteral(" Mesa num.: 0"));
    QCOMPARE(textoEn(t, 1, 0, 31)->fuente.tamano, 12.0);
    QVERIFY(!QFile::exists(rutaCocina(e)));
}

// Each table order queues its lines in a file of its own, in the same
// 59-byte records; printing one order leaves the other's lines alone.
void TestCocina::cadaPedidoSuFichero() {
    Entorno e(Entorno::Base::Ninguna);
    SuperficieGrabadora impresoras({QStringLiteral("Cocina")});
    configurar();
    // The order number goes in before the extension, so cocina.imp becomes cocina.31.imp for order
    // 31.
    const FicheroCocina del31 = FicheroCocina::dePedido(rutaCocina(e), 31);
    const FicheroCocina del32 = FicheroCocina::dePedido(rutaCocina(e), 32);
    QCOMPARE(del31.ruta(), e.carpeta() + QStringLiteral("/cocina.31.imp"));
    GuardarLineaCocina(del31.ruta(),
                       {QStringLiteral("1"), QStringLiteral("Croquetas"), QStringLiteral("2")});
    GuardarLineaCocina(del32.ruta(),
                       {QStringLiteral("20"), QStringLiteral("Pizza"), QStringLiteral("1")});
    // Order 31 gets its second dish after order 32 has queued one, so a shared file would mix
    // them.
    GuardarLineaCocina(del31.ruta(),
                       {QStringLiteral("6"), QStringLiteral("Ensalada"), QStringLiteral("1")});
    QCOMPARE(QFileInfo(del31.ruta()).size(), 2 * LineaCocina::kLongitud);
    // The path decides which dishes are printed; the order number in the destination does not pick
    // the file.
    QVERIFY(ImprimirPedido(del31.ruta(), paraMesa(5), [](bool) { return true; }));
    const TrabajoImpreso& t = impresoras.ultimo();
    QCOMPARE(textoEn(t, 1, 15, 20)->texto, QStringLiteral("(1     )"));
    // The second dish is one step of 6 below the first, at Y 26.
    QCOMPARE(textoEn(t, 1, 15, 26)->texto, QStringLiteral("(6     )"));
    QVERIFY(!buscarTexto(t, QStringLiteral("(20    )")));
    QVERIFY(!QFile::exists(del31.ruta()));
    QCOMPARE(del32.leer().size(), 1);
    QCOMPARE(del32.leer()[0].Nombre.trimmed(), QStringLiteral("Pizza"));
}

void TestCocina::falloDejaElFichero() {
    Entorno e(Entorno::Base::Ninguna);
    SuperficieGrabadora impresoras({QStringLiteral("Cocina")});
    configurar();
    impresoras.fallar();
    GuardarLineaCocina(rutaCocina(e),
                       {QStringLiteral("1"), QStringLiteral("Uno"), QStringLiteral("1")});
    // Neither a table nor an order with its own dishes: the lines come from the file, and an
    // invoice would follow if the kitchen ticket succeeded.
    DestinoCocina d;
    d.numMesa = -1;
    bool factura = false;
    QVERIFY(!ImprimirPedido(rutaCocina(e), d, [&](bool) { return factura = true; }));
    QVERIFY(!factura);
    // After a failure the queue must stay, since it holds the only record of the dishes still to
    // be printed.
    QVERIFY(QFile::exists(rutaCocina(e)));
    QCOMPARE(e.dialogos().mostrados()[0].titulo, QStringLiteral("Advertencia"));
    QVERIFY(e.dialogos().mensajes()[0].startsWith(
        QStringLiteral("Error durante la impresión de la cocina\n")));
    QVERIFY(e.dialogos().mensajes()[1].endsWith(QStringLiteral("Código de rutina: 53")));
    // Configuration never saved: the kitchen order fails before printing.
    impresoras.fallar(false);
    // A missing setting is not taken as "0". Switched off, the call would return true and delete
    // the queue; here it returns false and keeps it.
    ajustes::guardar(QStringLiteral("Configuracion"), QStringLiteral("ImprimeCocina"), QString());
    QVERIFY(!ImprimeCocina(rutaCocina(e), paraMesa()));
    QVERIFY(QFile::exists(rutaCocina(e)));
    // Covers both attempts: the failed print left no finished job in the recorder either.
    QVERIFY(impresoras.trabajos().isEmpty());
}

void TestCocina::avisoDeAnulado_data() {
    QTest::addColumn<QString>("papel");
    QTest::addColumn<QString>("generica");
    QTest::addColumn<QString>("imprime"); // Configuracion/ImprimeCocina
    QTest::newRow("A4") << "A4"
                        << "0"
                        << "1";
    QTest::newRow("A4 genérica") << "A4"
                                 << "1"
                                 << "1";
    QTest::newRow("rollo 80 mm") << "80"
                                 << "0"
                                 << "1";
    QTest::newRow("cocina apagada") << "A4"
                                    << "0"
                                    << "0";
}

// A cancelled order's notice: "ANULADO" first, over who it was for and the
// dishes, on the kitchen printer; the table's pending lines are left alone.
void TestCocina::avisoDeAnulado() {
    QFETCH(QString, papel);
    QFETCH(QString, generica);
    QFETCH(QString, imprime);
    Entorno e(Entorno::Base::Ninguna);
    SuperficieGrabadora impresoras({QStringLiteral("Cocina")});
    configurar(imprime);
    // Must come after configurar, which sets this value to "0" in every case.
    ajustes::guardar(QStringLiteral("Configuracion"), QStringLiteral("ImpresoraGenerica"),
                     generica);
    ajustes::guardar(QStringLiteral("Configuracion"), QStringLiteral("PapelCocina"), papel);
    const QString pendientes = e.carpeta() + QStringLiteral("/cocina.imp");
    // This dish belongs to the pending queue and must not show up on the notice.
    GuardarLineaCocina(pendientes, {QStringLiteral("7"), QStringLiteral("Flan"), "1"});
    DestinoCocina d;
    d.idPedido = 41;
    d.telefono = QStringLiteral("912345678");
    d.nombre = QStringLiteral("María López");
    d.direccion = QStringLiteral("C/ Mayor 12");
    d.lineas = QList<LineaCocina>{{QStringLiteral("20"), QStringLiteral("Pizza margarita"), "2"}};
    // The notice takes no file path: its dishes come from the order itself.
    QVERIFY(ImprimirAnuladoCocina(d));
    QVERIFY(QFile::exists(pendientes));
    QCOMPARE(e.dialogos().mensajes(), QStringList());
    // A kitchen switched off also silences the notice, and the call still reports success.
    if (imprime == QStringLiteral("0")) {
        QVERIFY(impresoras.trabajos().isEmpty());
        return;
    }
    QCOMPARE(impresoras.trabajos().size(), 1);
    const TrabajoImpreso& t = impresoras.trabajos()[0];
    QCOMPARE(t.impresora, QStringLiteral("Cocina"));
    QCOMPARE(t.documento, QStringLiteral("Cocina"));
    QVERIFY2(!t.textos.isEmpty() && t.textos.first().texto == QStringLiteral("ANULADO"),
             qPrintable(volcado(t)));
    // Every other text must be strictly lower on the page, so nothing may share the line of the
    // "ANULADO" heading.
    for (const TextoImpreso& texto : t.textos.mid(1))
        QVERIFY2(texto.y > t.textos.first().y, qPrintable(volcado(t)));
    // Only the start is compared, because the name may be followed by padding and dots.
    QVERIFY(prueba::buscarQueEmpieza(t, QStringLiteral("Pizza margarita")));
    QVERIFY(prueba::buscarQueEmpieza(t, QStringLiteral("912345678")));
    QVERIFY(buscarTexto(t, QStringLiteral("Pedido de calle num.: 41")));
    QVERIFY(!prueba::buscarQueEmpieza(t, QStringLiteral("Flan")));
    QVERIFY2(solapes(t).isEmpty(), qPrintable(solapes(t).join(u'\n') + volcado(t)));
}

QTEST_MAIN(TestCocina)
#include "test_cocina.moc"
