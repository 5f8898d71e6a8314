/*
 * Builds a grid with each of the three layout functions and checks the header row they leave in
 * it. Each data row pairs a layout function with the header texts it must produce, in column
 * order, and one test body runs over them all.
 */
#include "ventanas/orders/rejillaspedido.h"
#include "ventanas/ui/rejilla.h"

#include <QHeaderView>
#include <QtTest>

using namespace platora;

using Disponer = void (*)(Rejilla&);
// QTest data columns hold their values by metatype, so the function pointer type needs one of its
// own.
Q_DECLARE_METATYPE(Disponer)

class TestRejillasPedido : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cabecerasEnteras_data();
    void cabecerasEnteras();
};

void TestRejillasPedido::cabecerasEnteras_data() {
    QTest::addColumn<Disponer>("disponer");
    QTest::addColumn<QStringList>("cabeceras");
    // The cast gives the value exactly the type declared for the column, which QTest checks on
    // every <<.
    QTest::newRow("pedido telefónico")
        << Disponer(RedefineTablaPedidoTLF)
        << QStringList{"Cod.", "Nombre del Plato", "Precio", "Cant.", "SubT."};
    QTest::newRow("pedidos en curso")
        << Disponer(RedefineTablaPedidosCursados)
        << QStringList{"Pedido#Hora", "Teléfono", "Dirección", "Importe"};
    QTest::newRow("mesas") << Disponer(RedefineTablaMesas)
                           << QStringList{"Comensales",    "Hora",      "Número Mesa",
                                          "Número Pedido", "¿Cerrada?", "Total"};
}

// Every header reads whole: its column is at least as wide as the header needs,
// so none is clipped ("mporte" for "Importe").
void TestRejillasPedido::cabecerasEnteras() {
    QFETCH(Disponer, disponer);
    QFETCH(QStringList, cabeceras);
    Rejilla r(QStringLiteral("grdPrueba"));
    disponer(r);
    // A mismatch ends the test here, so the loop never indexes past the expected list.
    QCOMPARE(r.columnCount(), cabeceras.size());
    for (int c = 0; c < r.columnCount(); ++c) {
        QCOMPARE(r.texto(0, c), cabeceras[c]);
        QVERIFY2(r.columnWidth(c) >= r.horizontalHeader()->sectionSizeHint(c),
                 qPrintable(cabeceras[c]));
    }
}

QTEST_MAIN(TestRejillasPedido)
#include "test_rejillaspedido.moc"
