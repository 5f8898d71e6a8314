/*
 * Checks the billing records: their hashes, the tax number and amounts that go into them, and the
 * chain they form in the database. The hash, tax number, amounts and QR address are plain
 * functions, tested with fixed inputs. The rest opens an order on a demo database, issues or
 * annuls its ticket, and reads the stored records back. Records are added and not changed: a
 * ticket is withdrawn by a further record of type N, and each record carries the hash of the one
 * before it. The order of the calls therefore decides both the ticket numbers and the chain.
 */
#include "nucleo/comun/errores.h"
#include "nucleo/comun/fechas.h"
#include "nucleo/orders/almacencomanda.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/registrosfacturacion.h"
#include "nucleo/tables/almacenmesas.h"
#include "support/entorno.h"
#include "support/filas.h"

#include <QtTest>

using namespace platora;
using platora::prueba::Entorno;
using platora::prueba::filasBD;

namespace {

// Used twice: as the result expected for the first record, and as the previous hash that goes into
// the second.
constexpr char kHuellaEjemplo[] =
    "3C464DAF61ACB827C65FDA19F352A4E3BDC2C640E9E9FC4CC058073F38F12F60";

// `aparte` says whether the tax is added to the prices or already inside them, and `tipo` is the
// rate in percent. The tax number has to be a valid one, or emitirTicket would refuse;
// sinNifNoSeEmite replaces it for that very purpose.
registros::Ajustes ajustesDePrueba(bool aparte = false, double tipo = 10) {
    registros::Ajustes a;
    a.activo = true;
    a.serie = QStringLiteral("T");
    a.impuesto = QStringLiteral("IVA");
    a.urlCotejo = QStringLiteral("https://prewww2.aeat.es/wlpl/TIKE-CONT/ValidarQR");
    a.nif = QStringLiteral("89890001K");
    a.razonSocial = QStringLiteral("Casa Pepe S.L.");
    a.politica.aparte = aparte;
    a.politica.tipo = tipo;
    return a;
}

// An open table with one line of `total`.
qint32 mesaCon(BaseDatos& bd, double total, qint32 mesa = 5) {
    // The result is dereferenced at once, so the table passed in must be one that can be opened.
    // Tests that need two orders use two tables.
    const qint32 pedido = *mesas::abrirComanda(bd, mesa, 2, QDateTime::currentDateTime());
    comanda::agregar(bd, pedido, 0, QStringLiteral("Menú del día"), total, 1);
    return pedido;
}

// Rows come in the order they were recorded. An annulment has no amounts, so its row ends in two
// empty fields, as in "N|7|T1||" for order 7.
QStringList filasRegistros(const QString& ruta) {
    return filasBD(ruta,
                   QStringLiteral("SELECT Tipo, IDPedido, NumSerieFactura, ImporteTotal, "
                                  "CuotaTotal FROM RegistrosFacturacion ORDER BY IDRegistro"));
}

} // namespace

class TestRegistrosFacturacion : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after every test, also after one that failed half way, so a fixed clock
    // does not leak into the next.
    void cleanup() { fechas::fijarReloj({}); }
    void huella_data();
    void huella();
    void nif_data();
    void nif();
    void importes_data();
    void importes();
    void emitirYReimprimir_data() { Entorno::filasPorMotor(); }
    void emitirYReimprimir();
    void anular();
    void sinNifNoSeEmite();
    void direccionQR();
};

// Worked by hand from the rule: the text joined with "&", SHA-256, upper hex.
// The first is the tax agency's own published example.
void TestRegistrosFacturacion::huella_data() {
    // `alta` picks the kind of record, and with it the number of fields: eight to issue, five to
    // annul. They are given in the order the structures declare them, with the previous hash next
    // to last and the time last.
    QTest::addColumn<bool>("alta");
    QTest::addColumn<QStringList>("campos");
    QTest::addColumn<QString>("esperada");
    // The first record has no predecessor; its previous hash is an empty field, but still a field.
    QTest::newRow("primer registro")
        << true
        << QStringList{"89890001K", "12345678/G33", "01-01-2024", "F1",
                       "12.35",     "123.45",       "",           "2024-01-01T19:20:30+01:00"}
        << QString::fromLatin1(kHuellaEjemplo);
    QTest::newRow("encadenado")
        << true
        << QStringList{" 89890001K ",
                       "T2",
                       "04-01-2027",
                       "F2",
                       "4.40",
                       "48.40",
                       QString::fromLatin1(kHuellaEjemplo),
                       "2027-01-04T21:15:03+01:00"}
        << QStringLiteral("426CFA7F1E6CFDD3CAE98693C460224E88E90C63BF57FBFA00B836EC149F15D6");
    // Takes the hash expected for the row above as its previous one, so the three rows read as a
    // chain. The values are written out, so each row can still fail alone.
    QTest::newRow("anulación")
        << false
        << QStringList{"89890001K", "T2", "04-01-2027",
                       "426CFA7F1E6CFDD3CAE98693C460224E88E90C63BF57FBFA00B836EC149F15D6",
                       "2027-01-04T21:20:00+01:00"}
        << QStringLiteral("49C060BFEACA6D548BBC042DE88F0DD2DBB54BC7A08CFC1D79F4947956D42E5E");
}

void TestRegistrosFacturacion::huella() {
    QFETCH(bool, alta);
    QFETCH(QStringList, campos);
    QFETCH(QString, esperada);
    // QCOMPARE expands to a single statement, so it can stand before the else without braces. The
    // fields are taken by position: a row with too few of them would be read past its end.
    if (alta)
        QCOMPARE(
            registros::huella(registros::CamposAlta{campos[0], campos[1], campos[2], campos[3],
                                                    campos[4], campos[5], campos[6], campos[7]}),
            esperada);
    else
        QCOMPARE(registros::huella(registros::CamposAnulacion{campos[0], campos[1], campos[2],
                                                              campos[3], campos[4]}),
                 esperada);
}

void TestRegistrosFacturacion::nif_data() {
    QTest::addColumn<QString>("nif");
    QTest::addColumn<bool>("valido");
    // The letter follows from the number modulo 23: 89890001 leaves 21, which is K.
    QTest::newRow("DNI") << "89890001K" << true;
    QTest::newRow("DNI con guion y minúscula") << "89890001-k" << true;
    QTest::newRow("DNI letra mala") << "89890001J" << false;
    // The X counts as 0, so 1234567 modulo 23 is worked out: it leaves 19, which is L.
    QTest::newRow("NIE") << "X1234567L" << true;
    QTest::newRow("NIE letra mala") << "X1234567T" << false;
    // The digits in even places add up to 2 + 4 + 6 = 12. The others are doubled and their digits
    // added, 2 + 6 + 1 + 5 = 14. The sum is 26, and 4 is missing to the next ten, so the check
    // digit is 4.
    QTest::newRow("sociedad limitada") << "B12345674" << true;
    QTest::newRow("sociedad con puntos") << "B-12.345.674" << true;
    QTest::newRow("sociedad dígito malo") << "B12345675" << false;
    // The same digits give 4 again, but a number that starts with Q wants it as a letter, D. The
    // next row has the right digit in the wrong form and fails.
    QTest::newRow("entidad con letra") << "Q1234567D" << true;
    QTest::newRow("entidad con dígito") << "Q12345674" << false;
    QTest::newRow("corto") << "B1234567" << false;
    QTest::newRow("vacío") << "" << false;
    QTest::newRow("letras") << "ABCDEFGHI" << false;
}

void TestRegistrosFacturacion::nif() {
    QFETCH(QString, nif);
    QFETCH(bool, valido);
    QCOMPARE(registros::nifValido(nif), valido);
    // The two functions must agree: there is an error text exactly when the number is not valid.
    QCOMPARE(registros::errorNif(nif).isEmpty(), valido);
}

void TestRegistrosFacturacion::importes_data() {
    QTest::addColumn<double>("total");
    QTest::addColumn<int>("descuento");
    QTest::addColumn<bool>("aparte");
    QTest::addColumn<double>("tipo");
    QTest::addColumn<QStringList>("esperados"); // base, cuota, total
    QTest::newRow("incluido") << 48.40 << 0 << false << 10.0
                              << QStringList{"44.00", "4.40", "48.40"};
    // The discount comes first: 29.00 less 5% is 27.55. Divided by 1.10 that is 25.045, rounded to
    // 25.05, and 2.50 of tax brings it back to 27.55.
    QTest::newRow("incluido con descuento")
        << 29.00 << 5 << false << 10.0 << QStringList{"25.05", "2.50", "27.55"};
    QTest::newRow("añadido") << 40.00 << 0 << true << 10.0 << QStringList{"40.00", "4.00", "44.00"};
    // Here the tax goes on top: 19.99 less 10% is 17.99, 7% of it is 1.26, and the total is 19.25.
    QTest::newRow("añadido con descuento")
        << 19.99 << 10 << true << 7.0 << QStringList{"17.99", "1.26", "19.25"};
    // Nothing left to pay still gives amounts with two decimals, not empty texts.
    QTest::newRow("todo descontado")
        << 12.00 << 100 << false << 10.0 << QStringList{"0.00", "0.00", "0.00"};
}

void TestRegistrosFacturacion::importes() {
    QFETCH(double, total);
    QFETCH(int, descuento);
    QFETCH(bool, aparte);
    QFETCH(double, tipo);
    QFETCH(QStringList, esperados);
    const registros::Importes i =
        registros::importesTicket(total, quint8(descuento), ajustesDePrueba(aparte, tipo));
    QCOMPARE((QStringList{i.base, i.cuota, i.total}), esperados);
}

// The first bill issues T1; billing it again with the same amounts prints
// the same ticket and writes nothing; another discount annuls it and issues
// T3 after the next table's T2, each record chained to the one before.
void TestRegistrosFacturacion::emitirYReimprimir() {
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Demo, motor);
    fechas::fijarReloj([] { return QDateTime(QDate(2027, 1, 4), QTime(21, 15, 3)); });
    BaseDatos bd(e.rutaBase());
    const registros::Ajustes a = ajustesDePrueba();
    const qint32 p1 = mesaCon(bd, 48.40, 5);
    const qint32 p2 = mesaCon(bd, 20.00, 6);

    const registros::Registro t1 = registros::emitirTicket(bd, p1, 0, a);
    QCOMPARE(t1.numSerieFactura, QStringLiteral("T1"));
    QCOMPARE(t1.fechaExpedicionFactura, QStringLiteral("04-01-2027"));
    QVERIFY(t1.fechaHoraHusoGenRegistro.startsWith(QStringLiteral("2027-01-04T21:15:03")));
    // The offset from UTC depends on the time zone of the machine, so only its form is checked.
    QVERIFY2(QRegularExpression(QStringLiteral("^2027-01-04T21:15:03[+-]\\d\\d:\\d\\d$"))
                 .match(t1.fechaHoraHusoGenRegistro)
                 .hasMatch(),
             qPrintable(t1.fechaHoraHusoGenRegistro));
    QCOMPARE(t1.huellaAnterior, QString());
    QCOMPARE(t1.huella.size(), 64);

    // Same order, same discount, same amounts: the stored record comes back, and the table still
    // holds one row.
    const registros::Registro otra = registros::emitirTicket(bd, p1, 0, a);
    QCOMPARE(otra.idRegistro, t1.idRegistro);
    QCOMPARE(otra.huella, t1.huella);
    QCOMPARE(filasRegistros(e.rutaBase()).size(), 1);

    const registros::Registro t2 = registros::emitirTicket(bd, p2, 0, a);
    // 48.40 less 10% is 43.56, of which 3.96 is tax. The amounts no longer match T1, so it is
    // annulled before the new ticket is issued.
    const registros::Registro t3 = registros::emitirTicket(bd, p1, 10, a);
    QCOMPARE(t2.numSerieFactura, QStringLiteral("T2"));
    QCOMPARE(t3.numSerieFactura, QStringLiteral("T3"));
    // The annulment keeps the number of the ticket it withdraws and uses up none itself, so T3
    // follows T2 although a record lies between them.
    QCOMPARE(filasRegistros(e.rutaBase()),
             (QStringList{QStringLiteral("A|%1|T1|48.40|4.40").arg(p1),
                          QStringLiteral("A|%1|T2|20.00|1.82").arg(p2),
                          QStringLiteral("N|%1|T1||").arg(p1),
                          QStringLiteral("A|%1|T3|43.56|3.96").arg(p1)}));
    // A copy of a charged order prints its ticket, whatever it would ask now.
    QCOMPARE(registros::emitirTicket(bd, p1, 0, a, registros::Reimpresion::Siempre).idRegistro,
             t3.idRegistro);

    const QList<registros::Registro> todos = registros::leerTodos(bd);
    QCOMPARE(todos.size(), 4);
    for (qsizetype i = 0; i < todos.size(); ++i) {
        // The hash is worked out again from the fields as read back, so a value that changed on
        // its way through the database would show up here.
        QCOMPARE(todos[i].huella, todos[i].huellaCalculada());
        // The chain runs over all orders together: T2 belongs to another table and still links to
        // T1.
        QCOMPARE(todos[i].huellaAnterior, i == 0 ? QString() : todos[i - 1].huella);
    }
    QCOMPARE(registros::ticketVigente(bd, p1)->numSerieFactura, QStringLiteral("T3"));
}

void TestRegistrosFacturacion::anular() {
    Entorno e(Entorno::Base::Demo);
    BaseDatos bd(e.rutaBase());
    const qint32 pedido = mesaCon(bd, 10);
    // With no ticket issued there is nothing to annul; the call returns false and writes no
    // record.
    QVERIFY(!registros::anular(bd, pedido));
    const registros::Registro t = registros::emitirTicket(bd, pedido, 0, ajustesDePrueba());
    QVERIFY(registros::anular(bd, pedido));
    QVERIFY(!registros::ticketVigente(bd, pedido));
    // A second annulment finds no ticket in force. The count of two below shows that it left no
    // record.
    QVERIFY(!registros::anular(bd, pedido));
    const QList<registros::Registro> todos = registros::leerTodos(bd);
    QCOMPARE(todos.size(), 2);
    QCOMPARE(todos[1].tipo, QStringLiteral("N"));
    QCOMPARE(todos[1].numSerieFactura, t.numSerieFactura);
    QCOMPARE(todos[1].huellaAnterior, t.huella);
    QCOMPARE(todos[1].huella, todos[1].huellaCalculada());
}

// Without a valid tax number no ticket is issued and nothing is written.
void TestRegistrosFacturacion::sinNifNoSeEmite() {
    Entorno e(Entorno::Base::Demo);
    BaseDatos bd(e.rutaBase());
    const qint32 pedido = mesaCon(bd, 10);
    registros::Ajustes a = ajustesDePrueba();
    // An empty number and one with a wrong check digit, which should end in 4. The order itself is
    // billable, so the number is the one thing in the way.
    for (const QString& nif : {QString(), QStringLiteral("B12345675")}) {
        a.nif = nif;
        try {
            registros::emitirTicket(bd, pedido, 0, a);
            QFAIL("issued without a valid NIF");
        } catch (const ErrorPlatora& error) {
            QVERIFY2(error.descripcion().contains(QStringLiteral("CIF")),
                     qPrintable(error.descripcion()));
        }
    }
    // Checked after both attempts: a refusal must come before anything is stored, or the chain
    // would hold a ticket that was never printed.
    QCOMPARE(filasRegistros(e.rutaBase()), QStringList());
}

// The ticket number holds a slash, a space and an ampersand. Left as it is, the "&" would end the
// numserie value at "T/1 A", so all three are percent-encoded. The record is filled in by hand
// with the four fields that the address uses, and no database is needed.
void TestRegistrosFacturacion::direccionQR() {
    registros::Registro r;
    r.idEmisorFactura = QStringLiteral("89890001K");
    r.numSerieFactura = QStringLiteral("T/1 A&B");
    r.fechaExpedicionFactura = QStringLiteral("04-01-2027");
    r.importeTotal = QStringLiteral("48.40");
    QCOMPARE(
        registros::urlQR(QStringLiteral("https://prewww2.aeat.es/wlpl/TIKE-CONT/ValidarQR"), r),
        QStringLiteral("https://prewww2.aeat.es/wlpl/TIKE-CONT/ValidarQR?nif=89890001K"
                       "&numserie=T%2F1%20A%26B&fecha=04-01-2027&importe=48.40"));
}

QTEST_MAIN(TestRegistrosFacturacion)
#include "test_registrosfacturacion.moc"
