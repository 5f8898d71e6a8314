#include "nucleo/cash/informecierre.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/fechas.h"
#include "nucleo/printing/cocina.h"
#include "nucleo/printing/factura.h"
#include "nucleo/printing/impresoras.h"
#include "nucleo/printing/opciones.h"
#include "nucleo/printing/superficie.h"
#include "nucleo/printing/tique.h"
#include "support/documentosprueba.h"
#include "support/entorno.h"
#include "support/superficiegrabadora.h"

#include <QtTest>

using namespace platora;
using platora::prueba::buscarQueEmpieza;
using platora::prueba::buscarTexto;
using platora::prueba::Entorno;
using platora::prueba::solapes;
using platora::prueba::SuperficieGrabadora;
using platora::prueba::volcado;

// Documents on receipt rolls: one page as long as its content, every text
// inside the printable width, names wrapped whole, amounts with two
// decimals, and the paper cut sent to a receipt printer after each one.

namespace {

const QString& kTiques = prueba::kImpresoraTiques;
using prueba::cocinaMesa;
using prueba::kNombreLargo;

void poner(const char* clave, const QString& valor) {
    ajustes::guardar(QStringLiteral("Configuracion"), QString::fromLatin1(clave), valor);
}

void configurar(const QString& papel, const QString& generica = QStringLiteral("0")) {
    prueba::configurarDocumentos(papel, generica);
}

InformeCierre informe() {
    InformeCierre i;
    i.platos = {
        {QStringLiteral("Arroces"), kNombreLargo, QStringLiteral("2"), QStringLiteral("48")},
        {QStringLiteral("Postres"), QStringLiteral("Flan"), QStringLiteral("1"),
         QStringLiteral("4,5")}};
    i.formasPago = {{QStringLiteral("FormaPago"), QStringLiteral("Importe")},
                    {QStringLiteral("Efectivo"), QStringLiteral("52,5")}};
    i.totales =
        TextosCierre{QStringLiteral("4,77"), QStringLiteral("52,5"),  QStringLiteral("152,5"),
                     QStringLiteral("0"),    QStringLiteral("0"),     QStringLiteral("4"),
                     QStringLiteral("0,00"), QStringLiteral("47,73"), QStringLiteral("152,50")};
    return i;
}

using Imprimir = std::function<bool()>;

} // namespace

Q_DECLARE_METATYPE(Imprimir)

class TestTique : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { fechas::fijarReloj({}); }
    void enElRollo_data();
    void enElRollo();
    void factura_data();
    void factura();
    void cocinaGrandeYCantidadPrimero();
    void cierreConDosDecimales();
    void corteDePapel_data();
    void corteDePapel();
    void a4SigueIgual();
    void partir_data();
    void partir();
};

void TestTique::enElRollo_data() {
    QTest::addColumn<QString>("papel");
    QTest::addColumn<QString>("generica");
    QTest::addColumn<Imprimir>("imprimir");
    const std::pair<const char*, Imprimir> documentos[] = {
        {"factura",
         [] {
             quint8 descuento = 10;
             return ImprimeFactura(prueba::facturaMesa(), descuento);
         }},
        {"cocina", [] { return ImprimeCocina(QString(), cocinaMesa()); }},
        {"cierre", [] { return ImprimeCierre(informe(), kTiques); }},
    };
    for (const char* papel : {"80", "58"}) {
        for (const char* generica : {"0", "1"}) {
            for (const auto& [nombre, imprimir] : documentos)
                QTest::addRow("%s %s mm%s", nombre, papel, *generica == '1' ? " genérica" : "")
                    << QString::fromLatin1(papel) << QString::fromLatin1(generica) << imprimir;
        }
    }
}

// Whatever the document, paper and mode: one page exactly the roll's width
// and as long as its content, no ink outside the printable width, nothing
// printed over anything else, no name cut short.
void TestTique::enElRollo() {
    QFETCH(QString, papel);
    QFETCH(QString, generica);
    QFETCH(Imprimir, imprimir);
    Entorno e(Entorno::Base::Ninguna);
    configurar(papel, generica);
    SuperficieGrabadora grabadora({kTiques});
    QVERIFY(imprimir());
    QCOMPARE(grabadora.trabajos().size(), 1);
    const TrabajoImpreso& t = grabadora.ultimo();
    const Papel rollo = papelDe(papel);
    QCOMPARE(t.paginas, 1);
    QVERIFY(t.papelMm.has_value());
    QCOMPARE(t.papelMm->width(), anchoPapelMm(rollo));
    const double margen = (anchoPapelMm(rollo) - anchoImprimibleMm(rollo)) / 2;
    double fondo = 0;
    for (const TextoImpreso& texto : t.textos) {
        const QRectF tinta = cajaTexto(texto);
        QVERIFY2(tinta.isEmpty() || (tinta.left() >= margen - 0.3 &&
                                     tinta.right() <= margen + anchoImprimibleMm(rollo) + 0.3),
                 qPrintable(texto.texto + QStringLiteral("\n") + volcado(t)));
        QVERIFY2(!texto.texto.endsWith(QStringLiteral("...")), qPrintable(texto.texto));
        fondo = std::max(fondo, texto.y + altoLineaMm(texto.fuente));
    }
    // The page ends a few millimetres under the last line, with no blank tail.
    QVERIFY2(t.papelMm->height() >= fondo && t.papelMm->height() <= fondo + 8,
             qPrintable(QStringLiteral("%1 / %2").arg(t.papelMm->height()).arg(fondo)));
    const QStringList encima = solapes(t);
    QVERIFY2(encima.isEmpty(), qPrintable(encima.join(u'\n') + u'\n' + volcado(t)));
    // The long name is all there, wrapped over lines: what is left of the
    // texts without the figures reads it whole.
    QStringList palabras;
    static const QRegularExpression cifras(QStringLiteral("^[0-9.,x ]+$"));
    for (const QString& texto : prueba::textos(t))
        if (!cifras.match(texto).hasMatch())
            palabras << texto;
    QVERIFY2(palabras.join(u' ').contains(kNombreLargo), qPrintable(palabras.join(u'|')));
}

void TestTique::factura_data() {
    QTest::addColumn<QString>("papel");
    QTest::addColumn<bool>("columnas"); // quantity, name, price and amount on one line
    QTest::newRow("80 mm") << QStringLiteral("80") << true;
    QTest::newRow("58 mm") << QStringLiteral("58") << false;
}

// The bill: amounts with two decimals and a decimal comma, the total in the
// large font, a legal ticket's QR code and breakdown within the roll.
void TestTique::factura() {
    QFETCH(QString, papel);
    QFETCH(bool, columnas);
    Entorno e(Entorno::Base::Ninguna);
    configurar(papel);
    SuperficieGrabadora grabadora({kTiques});
    DatosFactura d = prueba::facturaMesa();
    quint8 descuento = 10;
    QVERIFY(ImprimeFactura(d, descuento));
    QCOMPARE(descuento, quint8(0));
    const TrabajoImpreso& t = grabadora.ultimo();
    const double ancho = anchoPapelMm(papelDe(papel));
    for (const char* importe : {"48,00", "7,50", "4,00", "59,50", "53,55", "5,36", "58,91"})
        QVERIFY2(buscarTexto(t, QString::fromLatin1(importe)), importe);
    QVERIFY(columnas ? buscarTexto(t, QStringLiteral("2,50"))
                     : buscarTexto(t, QStringLiteral("3 x 2,50")));
    // Amounts end at the right edge of the printable width.
    const TextoImpreso* linea = buscarTexto(t, QStringLiteral("48,00"));
    QVERIFY(std::abs(cajaTexto(*linea).right() - (ancho - (ancho == 80 ? 4 : 5))) < 0.6);
    const TextoImpreso* total = buscarTexto(t, QStringLiteral("58,91"));
    const TextoImpreso* rotulo = buscarTexto(t, QStringLiteral("TOTAL euros"));
    QVERIFY(rotulo);
    QVERIFY(total->fuente.tamano > linea->fuente.tamano && total->fuente.negrita);
    QCOMPARE(rotulo->y, total->y);
    // On 80 mm each line is one row of columns; on 58 mm the name has its own line.
    const TextoImpreso* cana = buscarTexto(t, QStringLiteral("Caña"));
    QVERIFY(cana);
    const TextoImpreso* importeCana = buscarTexto(t, QStringLiteral("7,50"));
    QCOMPARE(cana->y == importeCana->y, columnas);
    QVERIFY(buscarQueEmpieza(t, QStringLiteral("Mesa num.: 5")));
    QVERIFY(buscarTexto(t, QStringLiteral("Número de Factura: 7")));

    // A legal ticket: its number, its QR code inside the roll and its breakdown.
    grabadora.limpiar();
    d.legal = prueba::ticketMesa();
    QVERIFY(ImprimeFactura(d, descuento));
    const TrabajoImpreso& legal = grabadora.ultimo();
    QVERIFY(buscarTexto(legal, QStringLiteral("Factura simplificada: T3")));
    QVERIFY(buscarTexto(legal, QStringLiteral("NIF: B12345674")));
    QVERIFY(buscarTexto(legal, QStringLiteral("Cuota IVA 10 %")));
    QVERIFY(buscarTexto(legal, QStringLiteral("53,55")));
    QVERIFY(!legal.rellenos.isEmpty());
    QRectF codigo;
    for (const RellenoImpreso& r : legal.rellenos)
        codigo |= r.mm;
    QVERIFY(std::abs(codigo.center().x() - ancho / 2) < 1);
    QVERIFY2(solapes(legal).isEmpty(), qPrintable(solapes(legal).join(u'\n')));
}

// The kitchen reads the table first and each dish large, quantity before name.
void TestTique::cocinaGrandeYCantidadPrimero() {
    Entorno e(Entorno::Base::Ninguna);
    configurar(QStringLiteral("80"));
    SuperficieGrabadora grabadora({kTiques});
    QVERIFY(ImprimeCocina(QString(), cocinaMesa()));
    const TrabajoImpreso& t = grabadora.ultimo();
    QCOMPARE(t.textos.value(1).texto, QStringLiteral("Mesa num.: 12"));
    const TextoImpreso* cantidad = nullptr;
    const TextoImpreso* flan = buscarTexto(t, QStringLiteral("Flan (7)"));
    QVERIFY2(flan, qPrintable(volcado(t)));
    for (const TextoImpreso& texto : t.textos)
        if (texto.texto == QLatin1String("1") && texto.y == flan->y)
            cantidad = &texto;
    QVERIFY(cantidad);
    QVERIFY(cantidad->x < flan->x);
    QCOMPARE(flan->fuente.tamano, 14.0);
}

void TestTique::cierreConDosDecimales() {
    Entorno e(Entorno::Base::Ninguna);
    configurar(QStringLiteral("58"));
    SuperficieGrabadora grabadora({kTiques});
    QVERIFY(ImprimeCierre(informe(), kTiques));
    const TrabajoImpreso& t = grabadora.ultimo();
    for (const char* importe : {"48,00", "4,50", "4,77", "52,50", "152,50", "47,73"})
        QVERIFY2(buscarTexto(t, QString::fromLatin1(importe)), importe);
    QVERIFY(buscarTexto(t, QStringLiteral("Total Comensales:")));
    QVERIFY(buscarTexto(t, QStringLiteral("Arroces")));
}

void TestTique::corteDePapel_data() {
    QTest::addColumn<QString>("papel");
    QTest::addColumn<QString>("impresora");
    QTest::addColumn<QString>("corte");
    QTest::addColumn<bool>("cortado");
    QTest::newRow("tique en la impresora de tiques") << "80" << kTiques << "1" << true;
    QTest::newRow("58 mm") << "58" << kTiques << "1" << true;
    QTest::newRow("la impresora corta sola") << "80" << kTiques << "0" << false;
    QTest::newRow("PDF no tiene cuchilla") << "80"
                                           << "PDF"
                                           << "1" << false;
    QTest::newRow("A4") << "A4" << kTiques << "1" << false;
}

// The cut follows each receipt, as a raw job to the same printer.
void TestTique::corteDePapel() {
    QFETCH(QString, papel);
    QFETCH(QString, impresora);
    QFETCH(QString, corte);
    QFETCH(bool, cortado);
    Entorno e(Entorno::Base::Ninguna);
    configurar(papel);
    poner("ImpresoraFactura", impresora);
    poner("CortePapel", corte);
    poner("NumCopiasFactura", QStringLiteral("2"));
    SuperficieGrabadora grabadora({kTiques});
    quint8 descuento = 0;
    QVERIFY(ImprimeFactura(prueba::facturaMesa(), descuento));
    QCOMPARE(grabadora.trabajos().size(), 2);
    if (!cortado) {
        QVERIFY(grabadora.envios().isEmpty());
        return;
    }
    QCOMPARE(grabadora.envios().size(), 2);
    for (const auto& envio : grabadora.envios()) {
        QCOMPARE(envio.impresora, kTiques);
        QCOMPARE(envio.datos, QByteArray("\x1d\x56\x42\x00", 4));
    }
}

// Without the paper settings every document is laid out on its page as before.
void TestTique::a4SigueIgual() {
    Entorno e(Entorno::Base::Ninguna);
    QCOMPARE(papelDe(claves::PapelFactura), Papel::A4);
    QCOMPARE(papelDe(QStringLiteral("")), Papel::A4);
    QCOMPARE(papelDe(QStringLiteral(" 58 ")), Papel::Tique58);
    QCOMPARE(importeTique(13), QStringLiteral("13,00"));
    QCOMPARE(importeTique(66.105), QStringLiteral("66,11"));
    QCOMPARE(importeTique(-0.001), QStringLiteral("0,00"));
    configurar(QStringLiteral("A4"));
    SuperficieGrabadora grabadora({kTiques});
    QVERIFY(ImprimeCocina(QString(), cocinaMesa()));
    QVERIFY(!grabadora.ultimo().papelMm);
    QVERIFY(buscarTexto(grabadora.ultimo(), QStringLiteral("Pedido en Mesa")));
    QVERIFY(grabadora.envios().isEmpty());
}

void TestTique::partir_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("lineas");
    QTest::addColumn<QString>("unidas"); // the lines joined: between words by a space
    QTest::addColumn<bool>("palabraPartida");
    QTest::newRow("cabe") << "Flan" << 1 << "Flan" << false;
    QTest::newRow("entre palabras") << kNombreLargo << 2 << kNombreLargo << false;
    QTest::newRow("espacios de más") << "  Flan   de  huevo " << 1 << "Flan de huevo" << false;
    QTest::newRow("palabra más larga que la línea")
        << QString(40, u'W') << 3 << QString(40, u'W') << true;
}

// Lines never wider than the roll; words kept whole unless one alone is wider.
void TestTique::partir() {
    QFETCH(QString, texto);
    QFETCH(int, lineas);
    QFETCH(QString, unidas);
    QFETCH(bool, palabraPartida);
    const Fuente fuente{QStringLiteral("Sans Serif"), 9};
    constexpr double kAncho = 48;
    const QStringList partes = Tique::partir(fuente, texto, kAncho);
    QCOMPARE(partes.size(), lineas);
    for (const QString& parte : partes)
        QVERIFY2(anchoTextoMm(fuente, parte) <= kAncho, qPrintable(parte));
    QCOMPARE(partes.join(palabraPartida ? QString() : QStringLiteral(" ")), unidas);
}

QTEST_MAIN(TestTique)
#include "test_tique.moc"
