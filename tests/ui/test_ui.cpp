/*
 * Sends synthetic key presses to real widgets and checks what comes of them: the answer a message
 * box returns, the rows a grid reports, and where focus lands. QtTest runs a slot once for each
 * row its `_data` partner adds, and QFETCH reads the columns by name. Each run builds its own
 * widgets, so no state passes between cases.
 */
#include "nucleo/comun/dialogos.h"
#include "ventanas/ui/dialogosreales.h"
#include "ventanas/ui/rejilla.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace platora;

class TestUi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void introEnUnaPregunta_data();
    void introEnUnaPregunta();
    void espacioEligeLaFila_data();
    void espacioEligeLaFila();
    void tabuladorSaleDeLaLista();
};

void TestUi::introEnUnaPregunta_data() {
    QTest::addColumn<Botones>("botones");
    QTest::addColumn<Respuesta>("respuesta");
    QTest::newRow("sí por defecto") << Botones::SiNo << Respuesta::Si;
    QTest::newRow("no por defecto") << Botones::SiNoPorDefectoNo << Respuesta::No;
}

// The real message box, answered by Enter alone.
void TestUi::introEnUnaPregunta() {
    QFETCH(Botones, botones);
    QFETCH(Respuesta, respuesta);
    DialogosReales reales;
    // Queued before mensaje() because that call blocks until the box is answered; the timer fires
    // inside the box's own event loop.
    QTimer::singleShot(0, [] {
        if (QWidget* caja = QApplication::activeModalWidget())
            QTest::keyClick(caja, Qt::Key_Return);
    });
    QCOMPARE(reales.mensaje(QStringLiteral("¿Desea continuar?"), Icono::Pregunta, botones),
             respuesta);
}

void TestUi::espacioEligeLaFila_data() {
    QTest::addColumn<bool>("escribible");
    QTest::addColumn<int>("actual"); // data row under the cursor, 0 none
    QTest::addColumn<QList<int>>("pulsadas");
    QTest::newRow("lista") << false << 2 << QList<int>{2};
    QTest::newRow("lista sin fila") << false << 0 << QList<int>{};
    QTest::newRow("rejilla que se escribe") << true << 2 << QList<int>{};
}

// A list is worked with the arrows and the space bar as with the mouse.
void TestUi::espacioEligeLaFila() {
    QFETCH(bool, escribible);
    QFETCH(int, actual);
    QFETCH(QList<int>, pulsadas);
    Rejilla lista(QStringLiteral("lista"));
    lista.ponerColumnas(1);
    lista.ponerFilas(4);
    if (escribible)
        lista.setEditTriggers(QAbstractItemView::AnyKeyPressed);
    // The table counts rows from 1 and cells from 0: actual 2 selects cell row 1, and the signal
    // must still carry 2.
    if (actual > 0)
        lista.setCurrentCell(actual - 1, 0);
    // Attached after the cursor is placed, so only signals caused by the space bar are counted.
    QSignalSpy spy(&lista, &Rejilla::filaPulsada);
    QTest::keyClick(&lista, Qt::Key_Space);
    QList<int> vistas;
    for (const QList<QVariant>& senal : spy)
        vistas << senal.at(0).toInt();
    // Comparing whole lists also fails on a repeated signal, such as {2, 2}.
    QCOMPARE(vistas, pulsadas);
}

// Tab leaves a list for the next control instead of walking its cells.
void TestUi::tabuladorSaleDeLaLista() {
    QWidget ventana;
    auto* lista = new Rejilla(QStringLiteral("lista"), &ventana);
    auto* boton = new QPushButton(QStringLiteral("Siguiente"), &ventana);
    auto* capa = new QVBoxLayout(&ventana);
    capa->addWidget(lista);
    capa->addWidget(boton);
    lista->ponerColumnas(3);
    lista->ponerFilas(3);
    // Starting in the first of three columns leaves Tab cells to walk to, which would keep focus
    // on the list.
    lista->setCurrentCell(0, 0);
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    // focusWidget() is null unless a window of the application is active.
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), boton);
}

QTEST_MAIN(TestUi)
#include "test_ui.moc"
