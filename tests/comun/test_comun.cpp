/*
 * Checks the helpers for numbers, money, tax, settings and messages that the rest of the program
 * builds on. The arithmetic tests are tables: a slot ending in _data lists inputs and expected
 * results, and the slot of the same name puts each row through one conversion. Together they fix
 * where halves go to the even neighbour, where they go away from zero, and where extra decimals
 * are simply cut. Tests that touch settings or dialogs build an Entorno first, which supplies a
 * settings file and scripted dialogs. The last test also replaces Qt's global message handler and
 * has to put it back itself.
 */
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/avisos.h"
#include "nucleo/comun/dialogos.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/importe.h"
#include "nucleo/comun/importes.h"
#include "nucleo/comun/impuesto.h"
#include "nucleo/comun/textonumero.h"
#include "support/entorno.h"

#include <QtTest>

using namespace platora;
using platora::prueba::Entorno;

// There is no init or cleanup here, so a test that changes something global beyond its Entorno
// must restore it in its own body.
class TestComun : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void textoDeNumeros_data();
    void textoDeNumeros();
    void lecturaDeNumeros_data();
    void lecturaDeNumeros();
    void redondeoAlPar();
    void formatoComa_data();
    void formatoComa();
    void formatoImporte_data();
    void formatoImporte();
    void aplicaPorcentaje_data();
    void aplicaPorcentaje();
    void importeDeDoble_data();
    void importeDeDoble();
    void importeTecleado_data();
    void importeTecleado();
    void importeTextos_data();
    void importeTextos();
    void importePorcentajes_data();
    void importePorcentajes();
    void importePorCantidad_data();
    void importePorCantidad();
    void importeSumasExactas();
    void politicaDeImpuesto_data();
    void politicaDeImpuesto();
    void avisoErrorCincoLineas();
    void ajustesPorDefectoYBooleanos();
    void numeroVacioFalla();
    void trazaDeLoMostrado();
};

// Single precision text keeps seven significant digits and double precision text fifteen, with a
// decimal point, no exponent and no trailing zeros.
void TestComun::textoDeNumeros_data() {
    QTest::addColumn<double>("valor");
    QTest::addColumn<bool>("simplePrecision");
    QTest::addColumn<QString>("texto");
    QTest::newRow("12.5") << 12.5 << true << "12.5";
    QTest::newRow("3") << 3.0 << true << "3";
    QTest::newRow("0.25") << 0.25 << true << "0.25";
    QTest::newRow("-1") << -1.0 << true << "-1";
    // As a float this value is about 0.10000000149; seven digits hide that, while fifteen would
    // show it.
    QTest::newRow("0.1 simple") << 0.1 << true << "0.1";
    QTest::newRow("1.1*3 simple") << static_cast<double>(1.1f * 3) << true << "3.3";
    // The sum is 0.30000000000000004 in binary, and fifteen digits bring it back to 0.3.
    QTest::newRow("0.1+0.2 doble") << 0.1 + 0.2 << false << "0.3";
    QTest::newRow("grande") << 123456789.0 << false << "123456789";
    // Digits beyond the seventh become zeros instead of an exponent, so large values lose their
    // tail in single precision.
    QTest::newRow("grande simple") << 123456789.0 << true << "123456800";
    QTest::newRow("pequeno") << 0.000125 << false << "0.000125";
    QTest::newRow("cero") << 0.0 << false << "0";
    // Negative zero must not show its sign.
    QTest::newRow("menos cero") << -0.0 << false << "0";
    QTest::newRow("céntimos") << 12.35 << false << "12.35";
    QTest::newRow("céntimos negativos") << -0.05 << false << "-0.05";
    QTest::newRow("décimas") << 1207.1 << false << "1207.1";
    QTest::newRow("tres decimales") << 2.125 << false << "2.125";
    QTest::newRow("mil millones") << 1e9 + 0.5 << false << "1000000000.5";
    QTest::newRow("quince cifras") << 1.0 / 3 << false << "0.333333333333333";
}

void TestComun::textoDeNumeros() {
    QFETCH(double, valor);
    QFETCH(bool, simplePrecision);
    QFETCH(QString, texto);
    // The column is a double for both cases; the cast to float reproduces the loss of precision
    // that the single precision rows expect.
    QCOMPARE(simplePrecision ? textoSimple(static_cast<float>(valor)) : textoDoble(valor), texto);
}

// Reads the number a text starts with and ignores what follows. Nothing readable gives 0 and no
// error, so a caller cannot tell "abc" from "0".
void TestComun::lecturaDeNumeros_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<double>("valor");
    // The decimal sign here is the point, so reading stops at the comma and the cents are lost:
    // 12, not 12.5.
    QTest::newRow("coma corta") << "12,50" << 12.0;
    QTest::newRow("vacio") << "" << 0.0;
    QTest::newRow("blancos y signo") << "  -3.5kg" << -3.5;
    QTest::newRow("sin numero") << "abc" << 0.0;
    QTest::newRow("punto inicial") << ".5" << 0.5;
    // The second point ends the number.
    QTest::newRow("dos puntos") << "1.2.3" << 1.2;
    QTest::newRow("telefono") << "912345678" << 912345678.0;
}

void TestComun::lecturaDeNumeros() {
    QFETCH(QString, texto);
    QFETCH(double, valor);
    // QCOMPARE accepts doubles within a small relative tolerance, so these rows check the value
    // and not its last bit.
    QCOMPARE(leerNumero(texto), valor);
}

// Halves go to the even neighbour, so 2.5 falls to 2 and 3.5 rises to 4. Money follows another
// rule, halves away from zero, as the Importe tests below show; the two are not interchangeable.
void TestComun::redondeoAlPar() {
    QCOMPARE(redondeaLargo(2.5), 2);
    QCOMPARE(redondeaLargo(3.5), 4);
    QCOMPARE(redondeaLargo(-2.5), -2);
    // 254.5 also goes to the even side, which keeps it within the byte.
    QCOMPARE(redondeaByte(254.5), quint8(254));
    // Caught by hand because the error's number is checked too; QFAIL covers the case where
    // nothing is thrown.
    try {
        redondeaByte(256);
        QFAIL("256 no cabe en un byte");
    } catch (const ErrorPlatora& e) {
        QCOMPARE(e.numero(), err::Desbordamiento);
    }
    // Here the type of the exception is enough, and its number is not looked at.
    QVERIFY_THROWS_EXCEPTION(ErrorPlatora, redondeaEntero(40000));
}

// Works on the text, not on a number: the last point becomes a comma, decimals past the second are
// cut and a single one gets a zero.
void TestComun::formatoComa_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("resultado");
    QTest::newRow("12.5") << "12.5"
                          << "12,50";
    // Cut, not rounded: rounding would give 12,35.
    QTest::newRow("12.345") << "12.345"
                            << "12,34";
    // Without a point there is nothing to replace, so no decimals are added.
    QTest::newRow("7") << "7"
                       << "7";
    QTest::newRow("0.05") << "0.05"
                          << "0,05";
    // With no decimals after the point just one zero is added, so this yields one decimal and not
    // two.
    QTest::newRow("punto final") << "12."
                                 << "12,0";
    QTest::newRow("punto inicial") << ".5"
                                   << ",50";
    // Only the last point is turned into a comma; the earlier one stays in the text.
    QTest::newRow("dos puntos") << "1.2.3"
                                << "1.2,30";
    QTest::newRow("vacio") << ""
                           << "";
}

void TestComun::formatoComa() {
    QFETCH(QString, texto);
    QFETCH(QString, resultado);
    QCOMPARE(FormatoComa(texto), resultado);
}

// Money as text with a point and exactly two decimals, rounded when the Importe is made from the
// double.
void TestComun::formatoImporte_data() {
    QTest::addColumn<double>("importe");
    QTest::addColumn<QString>("texto");
    QTest::newRow("12.5") << 12.5 << "12.50";
    QTest::newRow("0") << 0.0 << "0.00";
    QTest::newRow("1234.567") << 1234.567 << "1234.57";
    QTest::newRow("negativo") << -3.5 << "-3.50";
    // The nearest double to 2.675 lies slightly below it, so rounding the binary value as it
    // stands would give 2.67. The half is judged by the number as written.
    QTest::newRow("mitad hacia arriba") << 2.675 << "2.68";
    // The carry runs through the decimals into the whole part.
    QTest::newRow("acarreo") << 9.999 << "10.00";
    QTest::newRow("centimo") << 0.005 << "0.01";
    // Eight digits, one more than single precision text keeps, so the cents would be lost there.
    QTest::newRow("más de siete cifras") << 123456.78 << "123456.78";
}

void TestComun::formatoImporte() {
    QFETCH(double, importe);
    QFETCH(QString, texto);
    QCOMPARE(FormatoImporte(Importe::deDoble(importe)), texto);
}

// Mode 0 takes the percentage off, mode 1 adds it, and another mode returns the amount unchanged.
void TestComun::aplicaPorcentaje_data() {
    QTest::addColumn<double>("importe");
    QTest::addColumn<int>("porcentaje");
    QTest::addColumn<int>("modo");
    QTest::addColumn<double>("resultado");
    QTest::newRow("descuento") << 100.0 << 10 << 0 << 90.0;
    QTest::newRow("impuesto") << 100.0 << 10 << 1 << 110.0;
    QTest::newRow("otro modo") << 100.0 << 10 << 2 << 100.0;
    QTest::newRow("cero descuento") << 100.0 << 0 << 0 << 100.0;
    QTest::newRow("cero impuesto") << 100.0 << 0 << 1 << 100.0;
    // Money to the cent: 39,055 is 39,06.
    QTest::newRow("7 por ciento") << 36.5 << 7 << 1 << 39.06;
    QTest::newRow("4,35 menos el 10%: 3,915") << 4.35 << 10 << 0 << 3.92;
    QTest::newRow("73,45 menos el 10%: 66,105") << 73.45 << 10 << 0 << 66.11;
    QTest::newRow("8,75 menos el 10%: 7,875") << 8.75 << 10 << 0 << 7.88;
    // Halves go away from zero on both sides: -3,915 becomes -3,92, the mirror of the positive
    // row.
    QTest::newRow("negativo: -4,35 menos el 10%") << -4.35 << 10 << 0 << -3.92;
}

void TestComun::aplicaPorcentaje() {
    QFETCH(double, importe);
    QFETCH(int, porcentaje);
    QFETCH(int, modo);
    QFETCH(double, resultado);
    // Percentage and mode are narrowed to quint8 for the call, so rows have to stay between 0 and
    // 255. Comparing cents makes the check exact, with no tolerance for doubles.
    QCOMPARE(AplicaPorcentaje(Importe::deDoble(importe), static_cast<quint8>(porcentaje),
                              static_cast<quint8>(modo))
                 .centimos(),
             Importe::deDoble(resultado).centimos());
}

// An amount is a whole number of cents; this is the step where a double turns into one, so binary
// noise has to be removed here.
void TestComun::importeDeDoble_data() {
    QTest::addColumn<double>("valor");
    QTest::addColumn<qint64>("centimos");
    QTest::newRow("0") << 0.0 << qint64(0);
    QTest::newRow("12.5") << 12.5 << qint64(1250);
    QTest::newRow("mitad como se escribe") << 2.675 << qint64(268);
    QTest::newRow("mitad negativa") << -2.675 << qint64(-268);
    QTest::newRow("medio céntimo") << 0.005 << qint64(1);
    QTest::newRow("medio céntimo negativo") << -0.005 << qint64(-1);
    // Rounded once. Going through 0.005 first would turn this into a cent.
    QTest::newRow("por debajo de la mitad") << 0.0049 << qint64(0);
    QTest::newRow("1234.567") << 1234.567 << qint64(123457);
    // The product is worked out in binary before the conversion and must still count as 66,105, a
    // half, which goes up to 66,11.
    QTest::newRow("73,45 menos el 10% en binario") << 73.45 * 0.9 << qint64(6611);
    QTest::newRow("grande") << 123456789.01 << qint64(12345678901);
    QTest::newRow("céntimos inexactos en binario") << 0.07 << qint64(7);
    QTest::newRow("suma en binario") << 0.1 + 0.2 << qint64(30);
    QTest::newRow("casi mil millones") << -999999999.99 << qint64(-99999999999);
    // Even at this size, where a double has few digits left for the fraction, the half cent has to
    // be seen.
    QTest::newRow("mil millones y medio céntimo") << 1000000000.005 << qint64(100000000001);
    // Out of range values stop at the limit, since converting such a double to an integer is
    // undefined in C++. The limit is minus the maximum and not the minimum of qint64, whose
    // negation would overflow.
    QTest::newRow("fuera de medida") << -1e300 << -std::numeric_limits<qint64>::max();
}

void TestComun::importeDeDoble() {
    QFETCH(double, valor);
    QFETCH(qint64, centimos);
    QCOMPARE(Importe::deDoble(valor).centimos(), centimos);
}

// Typed amounts are read strictly, unlike leerNumero: the whole text has to be a number, apart
// from blanks around it, or there is no result.
void TestComun::importeTecleado_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<qint64>("centimos"); // -1: refused
    // Comma and point both serve as the decimal sign, but one text may hold just one of them.
    QTest::newRow("coma") << "4,35" << qint64(435);
    QTest::newRow("punto") << "4.35" << qint64(435);
    QTest::newRow("blancos") << " 12 " << qint64(1200);
    QTest::newRow("negativo con coma") << "-3,5" << qint64(-350);
    // A third decimal is accepted and rounded, half away from zero: 4,355 gives 436 cents.
    QTest::newRow("tres decimales") << "4,355" << qint64(436);
    QTest::newRow("dos comas") << "1,2,3" << qint64(-1);
    // A thousands separator is refused instead of guessed at, since the same point could be the
    // decimal sign.
    QTest::newRow("punto y coma") << "1.234,5" << qint64(-1);
    QTest::newRow("letras") << "12a" << qint64(-1);
    // An empty field is not zero; the caller gets no amount.
    QTest::newRow("vacío") << "" << qint64(-1);
}

void TestComun::importeTecleado() {
    QFETCH(QString, texto);
    QFETCH(qint64, centimos);
    const std::optional<Importe> leido = Importe::deTecleado(texto);
    // Since -1 stands for a refusal in the table, no row can expect an amount of minus one cent.
    QCOMPARE(leido.has_value(), centimos != -1);
    if (leido)
        QCOMPARE(leido->centimos(), centimos);
}

// Two forms of the same cents: texto keeps two decimals, while textoCorto drops the zeros at the
// end, and the point as well when nothing follows it.
void TestComun::importeTextos_data() {
    QTest::addColumn<qint64>("centimos");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("corto");
    QTest::newRow("12,50") << qint64(1250) << "12.50"
                           << "12.5";
    QTest::newRow("0") << qint64(0) << "0.00"
                       << "0";
    QTest::newRow("entero") << qint64(300) << "3.00"
                            << "3";
    QTest::newRow("negativo") << qint64(-350) << "-3.50"
                              << "-3.5";
    // Dividing -5 by 100 gives a whole part of 0, which has no sign, so the minus has to come from
    // the amount itself.
    QTest::newRow("céntimos negativos") << qint64(-5) << "-0.05"
                                        << "-0.05";
    QTest::newRow("sin miles") << qint64(123456789) << "1234567.89"
                               << "1234567.89";
}

void TestComun::importeTextos() {
    QFETCH(qint64, centimos);
    QFETCH(QString, texto);
    QFETCH(QString, corto);
    QCOMPARE(Importe::deCentimos(centimos).texto(), texto);
    QCOMPARE(Importe::deCentimos(centimos).textoCorto(), corto);
}

// A discount, a tax, or both, rounded once to the cent, halves away from zero.
void TestComun::importePorcentajes_data() {
    // Percentages carry their sign: -10 is a discount and 9.5 a tax. A row with a second
    // percentage applies both.
    QTest::addColumn<qint64>("centimos");
    QTest::addColumn<double>("primero");
    QTest::addColumn<double>("segundo"); // 0: only the first
    QTest::addColumn<qint64>("resultado");
    QTest::newRow("4,35 menos el 10%: 3,915") << qint64(435) << -10.0 << 0.0 << qint64(392);
    QTest::newRow("73,45 menos el 10%: 66,105") << qint64(7345) << -10.0 << 0.0 << qint64(6611);
    QTest::newRow("8,75 menos el 10%: 7,875") << qint64(875) << -10.0 << 0.0 << qint64(788);
    QTest::newRow("negativo: -4,35 menos el 10%") << qint64(-435) << -10.0 << 0.0 << qint64(-392);
    QTest::newRow("negativo: -8,75 menos el 10%") << qint64(-875) << -10.0 << 0.0 << qint64(-788);
    QTest::newRow("73,45 más el 9,5%") << qint64(7345) << 9.5 << 0.0 << qint64(8043);
    QTest::newRow("36,50 más el 7%: 39,055") << qint64(3650) << 7.0 << 0.0 << qint64(3906);
    // Shows why the rounding happens once: 66,105 times 1,095 is 72,384975, so 72,38. Rounding the
    // discount first to 66,11 would lead to 72,39045 and one cent more.
    QTest::newRow("73,45 menos el 10% más el 9,5%: 72,384975")
        << qint64(7345) << -10.0 << 9.5 << qint64(7238);
    QTest::newRow("100 menos el 100%") << qint64(10000) << -100.0 << 0.0 << qint64(0);
}

void TestComun::importePorcentajes() {
    QFETCH(qint64, centimos);
    QFETCH(double, primero);
    QFETCH(double, segundo);
    QFETCH(qint64, resultado);
    const Importe i = Importe::deCentimos(centimos);
    // A second value of 0 picks the call with one percentage, so the table cannot test
    // masPorcentajes with a zero.
    QCOMPARE(
        (segundo == 0 ? i.masPorcentaje(primero) : i.masPorcentajes(primero, segundo)).centimos(),
        resultado);
    // Applies to rows with a tax alone: 39,06 / 1,07 is 36,504..., which rounds back to 36,50.
    // Discounts are left out, as 100% off leaves nothing to recover a base from.
    if (segundo == 0 && primero > 0) // and back to the base under the tax
        QCOMPARE(Importe::deCentimos(resultado).sinPorcentaje(primero).centimos(), centimos);
}

// Price in cents times a quantity that may be fractional or negative, rounded to the cent with
// halves away from zero: 33 by 1.5 is 49.5 and gives 50, and by -1.5 gives -50.
void TestComun::importePorCantidad_data() {
    QTest::addColumn<qint64>("precio");
    QTest::addColumn<double>("cantidad");
    QTest::addColumn<qint64>("resultado");
    QTest::newRow("entera") << qint64(435) << 3.0 << qint64(1305);
    QTest::newRow("cero") << qint64(435) << 0.0 << qint64(0);
    QTest::newRow("media") << qint64(875) << 0.5 << qint64(438);
    QTest::newRow("medio céntimo hacia arriba") << qint64(33) << 1.5 << qint64(50);
    QTest::newRow("devolución") << qint64(33) << -1.5 << qint64(-50);
    // 1.15 is stored slightly low in binary, yet 10 times it must count as 11.5 and go up to 12.
    QTest::newRow("decimal inexacto en binario") << qint64(10) << 1.15 << qint64(12);
    QTest::newRow("precio negativo") << qint64(-250) << 2.0 << qint64(-500);
}

void TestComun::importePorCantidad() {
    QFETCH(qint64, precio);
    QFETCH(double, cantidad);
    QFETCH(qint64, resultado);
    QCOMPARE(Importe::deCentimos(precio).por(cantidad).centimos(), resultado);
}

// Ten times 0.1 added as doubles falls just short of 1; added as cents it is exactly 100. The sum
// starts from a default Importe, which therefore has to be zero.
void TestComun::importeSumasExactas() {
    Importe suma;
    for (int i = 0; i < 10; ++i)
        suma += Importe::deDoble(0.1);
    QCOMPARE(suma, Importe::deCentimos(100));
    // The same comparison between plain doubles is false.
    QVERIFY(Importe::deDoble(0.1) + Importe::deDoble(0.2) == Importe::deDoble(0.3));
    QVERIFY(Importe::deCentimos(-1) < Importe());
    QCOMPARE((Importe::deCentimos(4000) - Importe::deCentimos(3285)).texto(),
             QStringLiteral("7.15"));
    QCOMPARE((-Importe::deCentimos(5)).centimos(), qint64(-5));
}

// Every reader of the tax settings reads them here: IncluidoImpuesto by its
// leading number, never failing; the rate only has to be a number where the
// tax is added.
void TestComun::politicaDeImpuesto_data() {
    // "1" charges the tax on top; "0" or an empty setting means included; another number means
    // neither, and nothing is added.
    QTest::addColumn<QString>("incluido");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("aparte");
    QTest::addColumn<bool>("avisoIncluido");
    QTest::addColumn<double>("anadida"); // -1: charging fails with error 13
    QTest::newRow("aparte") << "1"
                            << "10" << true << false << 10.0;
    // The rate may be written with a comma, where leerNumero would stop at 9.
    QTest::newRow("aparte con decimales y coma") << "1"
                                                 << "9,5" << true << false << 9.5;
    QTest::newRow("incluido") << "0"
                              << "9.5" << false << true << 0.0;
    // A missing rate does no harm when the tax is included, because charging does not need it.
    QTest::newRow("incluido sin tipo") << "0"
                                       << "" << false << true << 0.0;
    QTest::newRow("vacío: incluido") << ""
                                     << "10" << false << true << 0.0;
    QTest::newRow("otro número") << "2"
                                 << "10" << false << false << 0.0;
    // Reading the policy still works with such a rate; it is charging that refuses it.
    QTest::newRow("aparte sin tipo") << "1"
                                     << "" << true << false << -1.0;
    QTest::newRow("aparte, tipo no numérico") << "1"
                                              << "diez" << true << false << -1.0;
}

void TestComun::politicaDeImpuesto() {
    QFETCH(QString, incluido);
    QFETCH(QString, tipo);
    QFETCH(bool, aparte);
    QFETCH(bool, avisoIncluido);
    QFETCH(double, anadida);
    Entorno e(Entorno::Base::Ninguna);
    ajustes::guardar(claves::IncluidoImpuesto, incluido);
    ajustes::guardar(claves::TipoImpuesto, tipo);
    // Blanks and lower case are put in on purpose: the name has to come out trimmed and in
    // capitals.
    ajustes::guardar(claves::VerifactuImpuesto, QStringLiteral(" igic "));
    // Outside the try block, so a throw here fails the test: rows with an unusable rate must still
    // be readable.
    const PoliticaImpuesto p = politicaImpuesto();
    QCOMPARE(p.aparte, aparte);
    QCOMPARE(p.incluido, avisoIncluido);
    QCOMPARE(p.nombre, QStringLiteral("IGIC"));
    if (anadida < 0) {
        try {
            politicaParaCobrar();
            QFAIL("the rate should be refused");
        } catch (const ErrorPlatora& error) {
            QCOMPARE(error.numero(), err::TiposNoCoinciden);
        }
    } else {
        // tasaAnadida is 0 whenever the tax is not charged on top, even if a rate of 10 is stored.
        QCOMPARE(politicaParaCobrar().tasaAnadida(), anadida);
    }
}

// Fixes the exact layout of the error notice, including its double blanks, and that one call shows
// one dialog.
void TestComun::avisoErrorCincoLineas() {
    Entorno e(Entorno::Base::Ninguna);
    AvisoError(3021, QStringLiteral("46"));
    QCOMPARE(e.dialogos().mostrados().size(), 1);
    const auto& m = e.dialogos().mostrados().first();
    QCOMPARE(m.titulo, QStringLiteral("Berzolan Avisa de ..."));
    QCOMPARE(m.icono, Icono::Critico);
    QCOMPARE(m.botones, Botones::Aceptar);
    const QStringList lineas = m.texto.split(u'\n');
    // The number of lines is checked before they are indexed.
    QCOMPARE(lineas.size(), 5);
    QCOMPARE(lineas[0],
             QStringLiteral("Ha ocurrido  un error controlado en la Aplicacion de Facturación."));
    QCOMPARE(lineas[1],
             QStringLiteral("Apunte la información que se detalla e informe a Berzolan."));
    QCOMPARE(lineas[2], QString());
    // The number has a blank where a minus sign would go, so 3021 shows two blanks after the colon
    // and -5, further down, shows one.
    QCOMPARE(lineas[3], QStringLiteral("Código de error:  3021 No hay ningún registro activo."));
    QCOMPARE(lineas[4], QStringLiteral("Código de rutina: 46"));
    // The third argument supplies the description in place of the one looked up by number.
    QCOMPARE(textoAvisoError(-5, QStringLiteral("7"), QStringLiteral("x")).split(u'\n')[3],
             QStringLiteral("Código de error: -5 x"));
}

void TestComun::ajustesPorDefectoYBooleanos() {
    Entorno e(Entorno::Base::Ninguna);
    // A key that was never stored reads as empty, or as the default when one is passed.
    QCOMPARE(ajustes::leer(QStringLiteral("Empresa"), QStringLiteral("RazonSocial")), QString());
    QCOMPARE(ajustes::leer(QStringLiteral("Settings"), QStringLiteral("MainLeft"),
                           QStringLiteral("1000")),
             QStringLiteral("1000"));
    // Read before and after storing the key, so the mode has to follow the setting and cannot be
    // remembered from the first call.
    QVERIFY(!ModoDactil());
    ajustes::guardarBooleano(QStringLiteral("Version"), QStringLiteral("Dactil"), true);
    QVERIFY(ModoDactil());
    // Comes after the first write, since it is the saved file that is looked for.
    QVERIFY(QFile(e.rutaAjustes()).exists());
    QVERIFY(e.rutaAjustes().endsWith(QStringLiteral("Platora/Platora.ini")));
    // The configuration window writes "1", the main window's box the word:
    // both read as true.
    for (const char* valor : {"1", "true", "TRUE", "-1"}) {
        ajustes::guardar(QStringLiteral("Configuracion"), QStringLiteral("VistaGrafica"),
                         QString::fromLatin1(valor));
        // The default passed is the opposite of the expected result, here and in the loop below,
        // so a stored value that was ignored would show up as a failure.
        QVERIFY2(ajustes::leerBooleano(QStringLiteral("Configuracion"),
                                       QStringLiteral("VistaGrafica"), false),
                 valor);
    }
    for (const char* valor : {"0", "false", "False"}) {
        ajustes::guardar(QStringLiteral("Configuracion"), QStringLiteral("VistaGrafica"),
                         QString::fromLatin1(valor));
        QVERIFY2(!ajustes::leerBooleano(QStringLiteral("Configuracion"),
                                        QStringLiteral("VistaGrafica"), true),
                 valor);
    }
    // Backslash, semicolon, comma, equals sign, quotes and an accented letter can all have a
    // meaning or an encoding problem in an ini file; the text has to come back unchanged.
    const QString raro = QStringLiteral("C:\\Datos; con, comas = \"y\" acentos ñ");
    ajustes::guardar(QStringLiteral("Empresa"), QStringLiteral("Direccion"), raro);
    QCOMPARE(ajustes::leer(QStringLiteral("Empresa"), QStringLiteral("Direccion")), raro);
}

// Unlike leerNumero for a text, which gives 0 for an empty one, the settings reader throws when
// the key holds no number, so a missing size cannot pass for zero.
void TestComun::numeroVacioFalla() {
    Entorno e(Entorno::Base::Ninguna);
    try {
        ajustes::leerNumero(QStringLiteral("Configuracion"), QStringLiteral("TamTitulo"));
        QFAIL("una clave vacía no es un número");
    } catch (const ErrorPlatora& error) {
        QCOMPARE(error.numero(), err::TiposNoCoinciden);
    }
    ajustes::guardar(QStringLiteral("Configuracion"), QStringLiteral("TamTitulo"),
                     QStringLiteral("14"));
    QCOMPARE(ajustes::leerNumero(QStringLiteral("Configuracion"), QStringLiteral("TamTitulo")),
             14.0);
}

namespace {
// At file scope because a Qt message handler is a plain function pointer and cannot capture a
// local list.
QStringList trazas;
// Keeps the messages of the dialogs' category and drops the rest, so unrelated Qt output cannot
// affect the checks.
void recogerTraza(QtMsgType, const QMessageLogContext& contexto, const QString& texto) {
    if (qstrcmp(contexto.category, "platora.ui") == 0)
        trazas << texto;
}
} // namespace

// What the dialogs show is traced, but an answer typed into a hidden field must appear there as
// asterisks.
void TestComun::trazaDeLoMostrado() {
    Entorno e(Entorno::Base::Ninguna);
    // Filter and handler are both needed: the filter lets the category's messages through and the
    // handler collects them.
    QLoggingCategory::setFilterRules(QStringLiteral("platora.ui=true"));
    const QtMessageHandler anterior = qInstallMessageHandler(recogerTraza);
    trazas.clear();
    // The answer is queued before the dialog is opened, because the entrada call below takes it at
    // once.
    e.dialogos().escribir(QStringLiteral("secreto"));
    dialogos().entrada(QStringLiteral("Contraseña"), QString(), QString(), Eco::Oculto);
    dialogos().mensaje(QStringLiteral("Hola"), Icono::Informacion);
    // Put back before the checks: a failed one returns from the test, and the collecting handler
    // would stay in place and swallow the later output.
    qInstallMessageHandler(anterior);
    QLoggingCategory::setFilterRules(QStringLiteral("platora.ui=false"));
    const QString todo = trazas.join(u'\n');
    // Seven asterisks, one for each letter of the answer. The next check matters just as much:
    // masking is no use if the plain text appears in another line.
    QVERIFY2(todo.contains(QStringLiteral("*******")), qPrintable(todo));
    QVERIFY(!todo.contains(QStringLiteral("secreto")));
    QVERIFY(todo.contains(QStringLiteral("Contraseña")));
    QVERIFY(todo.contains(QStringLiteral("Platora : Hola")));
}

QTEST_MAIN(TestComun)
#include "test_comun.moc"
