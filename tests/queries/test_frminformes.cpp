/*
 * Drives the sales report window through one long keyboard scenario, from opening it to closing it
 * with Esc. The steps build on each other: the period picked in one decides the rows, file and
 * print checked in the next. Calculation runs while events are processed, so results are awaited
 * with QTRY_ macros before being read. Small helpers turn the charts into plain numbers that can
 * be compared to the cent.
 */
#include "app/arranque.h"
#include "app/ventanaprincipal.h"
#include "diasventas.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/claves.h"
#include "nucleo/comun/fechas.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/superficiegrabadora.h"
#include "ventanas/queries/frminformesventas.h"
#include "ventanas/ui/pestanagestion.h"
#include "ventanas/ui/rejilla.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QLineSeries>
#include <QPointer>
#include <QStackedWidget>
#include <QtTest>

using namespace platora;
using platora::prueba::Dias;
using platora::prueba::Entorno;
using platora::prueba::SuperficieGrabadora;

namespace {

// The values of the chart's bars and of its line, in order.
std::vector<double> barras(QChart* grafico) {
    // Only the first set of a bar series is read, and front() needs it to exist.
    std::vector<double> valores;
    for (QAbstractSeries* s : grafico->series())
        if (auto* b = qobject_cast<QBarSeries*>(s))
            for (int i = 0; i < b->barSets().front()->count(); ++i)
                valores.push_back(b->barSets().front()->at(i));
    return valores;
}

std::vector<double> linea(QChart* grafico) {
    std::vector<double> valores;
    for (QAbstractSeries* s : grafico->series())
        if (auto* l = qobject_cast<QLineSeries*>(s))
            for (const QPointF& p : l->points())
                valores.push_back(p.y());
    return valores;
}

bool alCentimo(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size())
        return false;
    // Half a cent of tolerance absorbs floating-point noise: 24.804 passes for 24.80, 24.806 does
    // not.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) >= 0.005)
            return false;
    return true;
}

} // namespace

class TestFrmInformes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each test function, even one that a failed check left early, so the
    // fixed clock can't leak into the next.
    void cleanup() { fechas::fijarReloj({}); }
    void conTeclado();
};

// The window from the management tab, worked with the keyboard alone while
// the till stays usable beside it.
void TestFrmInformes::conTeclado() {
    // Locals are destroyed in reverse order, so the environment declared first outlives the
    // printer surface and the application.
    Dias d(Entorno::Motor::SQLite);
    // The clock is fixed before the application starts, so that today is Wednesday at 18:00 from
    // the outset.
    fechas::fijarReloj([] { return prueba::el(prueba::kLunes.addDays(2), 18, 0); });
    prueba::configurarImpresionPdf({{"ImpresoraA4", QStringLiteral("PDF")}});
    SuperficieGrabadora impresora;
    Arranque a;
    QCOMPARE(a.iniciar(), -1);
    VentanaPrincipal* v = a.ventana();
    v->ControlPedido()->setCurrentIndex(VentanaPrincipal::PestanaGestionTab);
    QVERIFY(QTest::qWaitForWindowActive(v));

    QTest::keyClick(v, Qt::Key_I, Qt::AltModifier);
    QTRY_VERIFY(v->findChild<FrmInformesVentas*>());
    // QPointer turns null when the window is destroyed, which the last step relies on.
    QPointer<FrmInformesVentas> w = v->findChild<FrmInformesVentas*>();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QVERIFY(!QApplication::activeModalWidget());
    // Today, Wednesday, sold nothing: every tab says so.
    QTRY_VERIFY(!w->calculando());
    QVERIFY(w->opHoy->isChecked());
    for (const FrmInformesVentas::Vista& vista : w->vistas()) {
        QCOMPARE(vista.pila->currentWidget(), vista.aviso);
        QCOMPARE(vista.aviso->text(), informes::kSinVentas);
    }
    QVERIFY(!w->cmdExportar->isEnabled());

    // This week: Monday to today.
    QTest::keyClick(w, Qt::Key_S, Qt::AltModifier);
    // Not calculating was already true before the key, so the checked button is needed to show
    // that the key took effect.
    QTRY_VERIFY(w->opSemana->isChecked() && !w->calculando());
    QCOMPARE(w->datDesde->date(), prueba::kLunes);
    QCOMPARE(w->datHasta->date(), prueba::kLunes.addDays(2));
    QVERIFY(w->lblResumen->text().startsWith(QStringLiteral("Pedidos: 4")));
    const FrmInformesVentas::Vista& dias = w->vistas()[0];
    QCOMPARE(dias.pila->currentWidget(), dias.grafico);
    // One value per day, Monday to Wednesday. The day without sales keeps its place as a zero, and
    // a missing one would fail on size.
    QVERIFY(alCentimo(barras(dias.grafico->chart()), {24.80, 22.78, 0}));
    QVERIFY(alCentimo(linea(dias.grafico->chart()), {0, 0, 0}));

    // Ctrl+Tab to the dishes, wherever the focus is.
    QTest::keyClick(w, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(w->tabInformes->currentIndex(), 2);
    QCOMPARE(prueba::filasRejilla(w->vistas()[2].tabla).value(0),
             QStringLiteral("Raviolis de espinacas|Pastas|1|10,00|20,4 %"));

    // Two dates typed, then Enter: from Saturday, with its table.
    QTest::keyClick(w, Qt::Key_D, Qt::AltModifier);
    QVERIFY(w->datDesde->hasFocus());
    // Digits alone fill day, month and year; the separators are not typed.
    QTest::keyClicks(w->datDesde, QStringLiteral("12122026"));
    QTest::keyClick(w, Qt::Key_T, Qt::AltModifier);
    QVERIFY(w->datHasta->hasFocus());
    QTest::keyClicks(w->datHasta, QStringLiteral("15122026"));
    QCOMPARE(w->datDesde->date(), QDate(2026, 12, 12));
    QCOMPARE(w->datHasta->date(), QDate(2026, 12, 15));
    QVERIFY(w->opFechas->isChecked());
    QTest::keyClick(w->datHasta, Qt::Key_Return);
    // Waiting for 5 orders tells the new result from the week's, which had 4.
    QTRY_VERIFY(!w->calculando() && w->informe().resumen.pedidos == 5);
    QCOMPARE(w->informe().periodos.actual,
             (informes::Periodo{QDate(2026, 12, 12), QDate(2026, 12, 15)}));
    // The same 10,00 falls from 20,4 % to 17,9 % because the longer period has a larger total.
    QCOMPARE(prueba::filasRejilla(w->vistas()[2].tabla).value(0),
             QStringLiteral("Raviolis de espinacas|Pastas|1|10,00|17,9 %"));

    // The tab in view, exported where the user says, and printed on A4.
    const QString fichero = d.entorno.carpeta() + QStringLiteral("/platos.csv");
    // The answer is set before Alt+X brings up the dialog.
    d.entorno.dialogos().escribir(fichero);
    QTest::keyClick(w, Qt::Key_X, Qt::AltModifier);
    QTRY_VERIFY(QFile::exists(fichero));
    QCOMPARE(d.entorno.dialogos().mostrados().last().inicial.section(u'/', -1),
             QStringLiteral("platos_2026-12-12_2026-12-15.csv"));
    QFile csv(fichero);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    // The file opens with the UTF-8 byte order mark. Semicolons separate the fields because the
    // amounts use a decimal comma. The \xBF escape ends only because P is no hex digit; a heading
    // starting with A to F would be swallowed by it.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBFPlato;Sección;Unidades;Importe;% del importe\r\n"));
    QVERIFY(bytes.contains("Raviolis de espinacas;Pastas;1;10,00;17,9\r\n"));
    QTest::keyClick(w, Qt::Key_I, Qt::AltModifier);
    QTRY_COMPARE(impresora.trabajos().size(), 1);
    QCOMPARE(impresora.ultimo().impresora, QStringLiteral("PDF"));
    QVERIFY(prueba::buscarTexto(impresora.ultimo(),
                                QStringLiteral("Informe de ventas: Los 20 platos más vendidos")));
    // On the report printer's receipt roll: one page the roll's width, as
    // long as the report.
    ajustes::guardar(claves::PapelInforme, QStringLiteral("80"));
    QTest::keyClick(w, Qt::Key_I, Qt::AltModifier);
    QTRY_COMPARE(impresora.trabajos().size(), 2);
    const TrabajoImpreso& rollo = impresora.ultimo();
    QCOMPARE(rollo.paginas, 1);
    QVERIFY(rollo.papelMm && rollo.papelMm->width() == 80);
    QVERIFY(rollo.papelMm->height() > 60 && rollo.papelMm->height() < 600);
    // Text must stay 4 mm from both edges: from 4 to 80 - 4 = 76, with 0.01 for rounding.
    for (const TextoImpreso& texto : rollo.textos)
        QVERIFY2(cajaTexto(texto).left() >= 4 - 0.01 && cajaTexto(texto).right() <= 76 + 0.01,
                 qPrintable(texto.texto));
    QVERIFY(prueba::solapes(rollo).isEmpty());

    // A year being read: Esc stops it and leaves the window open; a second
    // Esc closes it.
    w->opAno->click();
    // Checked at once, without QTRY_VERIFY, since running the event loop here could let the
    // calculation finish before Esc.
    QVERIFY(w->calculando());
    QTest::keyClick(w, Qt::Key_Escape);
    QVERIFY(!w->calculando());
    QVERIFY(w->isVisible());
    QCOMPARE(w->lblEstado->text(), QStringLiteral("Cálculo cancelado."));
    QTest::keyClick(w, Qt::Key_Escape);
    QTRY_VERIFY(!w);
    QCOMPARE(d.entorno.dialogos().fallos(), QStringList());
}

// Supplies main(). The moc file is included below because the Q_OBJECT class is declared in a
// .cpp.
QTEST_MAIN(TestFrmInformes)
#include "test_frminformes.moc"
