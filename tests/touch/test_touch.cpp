/*
 * Exercises two on-screen keyboards by clicking their real buttons, then the two ways a caller
 * reaches them: a line edit registered as a touch box and a direct, blocking request. Layout tests
 * look a key up by its label and compare its grid cell, font and minimum size. Typing tests click
 * a list of labels and compare the text shown with the answer left after OK. The touch box test
 * uses scripted dialogs, whose reply must be queued before the click. The direct request opens a
 * real window and is answered from a zero timer that has to be queued before the call.
 */
#include "nucleo/comun/ajustes.h"
#include "support/entorno.h"
#include "ventanas/touch/cajadactil.h"
#include "ventanas/touch/teclado.h"
#include "ventanas/touch/tecladonumerico.h"
#include "ventanas/touch/teclados.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

using namespace platora;
using platora::prueba::DialogosGuion;
using platora::prueba::Entorno;

namespace {
// "^" stands for the shift toggle.
void pulsar(VntTeclado& teclado, const QStringList& teclas) {
    for (const QString& t : teclas) {
        QPushButton* boton = t == QStringLiteral("^") ? teclado.opMayuscula() : teclado.tecla(t);
        // A missing key returns from this helper only: the remaining labels are not pressed, but
        // the calling test goes on to its own comparisons.
        QVERIFY2(boton, qPrintable(t));
        QTest::mouseClick(boton, Qt::LeftButton);
    }
}

// Row and column of a key in its window's grid.
QPoint posicion(QWidget* ventana, QPushButton* tecla) {
    auto* rejilla = ventana->findChild<QGridLayout*>();
    int fila = -1, columna = -1, filas = 0, columnas = 0;
    // The call also hands back the spans, which are dropped, so a key covering several cells is
    // judged by its top left one. QPoint takes x first, hence the column before the row.
    rejilla->getItemPosition(rejilla->indexOf(tecla), &fila, &columna, &filas, &columnas);
    return {columna, fila};
}
} // namespace

// Qt Test finds the private slots through the meta-object. A slot ending in _data fills the table
// for the test that shares its name, which then runs once per row.
class TestTouch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void teclasNumericas_data();
    void teclasNumericas();
    void tecladoNumerico_data();
    void tecladoNumerico();
    void teclasTeclado_data();
    void teclasTeclado();
    void teclado_data();
    void teclado();
    void cerrarSinRespuesta();
    void lugarEnPantalla();
    void cajaDactil_data();
    void cajaDactil();
    void pedirEnPantalla_data();
    void pedirEnPantalla();
};

void TestTouch::teclasNumericas_data() {
    QTest::addColumn<QString>("rotulo");
    QTest::addColumn<QPoint>("lugar"); // column, row
    QTest::addColumn<double>("puntos");
    QTest::addColumn<bool>("cursiva");
    const char* const filas[5][3] = {
        {"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}, {".", "0", "/"}, {"-", "<----", "OK"}};
    for (int f = 0; f < 5; ++f) {
        for (int c = 0; c < 3; ++c) {
            const QString r = QString::fromLatin1(filas[f][c]);
            double puntos = 18;
            if (r == "." || r == "-")
                puntos = 24;
            else if (r == "<----")
                puntos = 12;
            else if (r == "OK")
                puntos = 13.5;
            // The loop indexes become x and y here: "6" is at f = 1, c = 2, so its expected cell
            // is (2, 1). Only OK is expected in italics.
            QTest::newRow(filas[f][c]) << r << QPoint(c, f) << puntos << (r == "OK");
        }
    }
    // Money is keyed with a comma as well: the key sits beside "/".
    QTest::newRow(",") << QStringLiteral(",") << QPoint(3, 3) << 24.0 << false;
}

void TestTouch::teclasNumericas() {
    QFETCH(QString, rotulo);
    QFETCH(QPoint, lugar);
    QFETCH(double, puntos);
    QFETCH(bool, cursiva);
    VntTecladoNumerico teclado;
    QPushButton* tecla = teclado.tecla(rotulo);
    QVERIFY(tecla);
    QCOMPARE(posicion(&teclado, tecla), lugar);
    QCOMPARE(tecla->font().pointSizeF(), puntos);
    QVERIFY(tecla->font().bold());
    QCOMPARE(tecla->font().italic(), cursiva);
    QCOMPARE(tecla->focusPolicy(), Qt::NoFocus);
    QVERIFY(tecla->minimumWidth() >= 60 && tecla->minimumHeight() >= 60);
}

void TestTouch::tecladoNumerico_data() {
    QTest::addColumn<QStringList>("teclas");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<double>("respuesta");
    QTest::newRow("decimal") << QStringList{"1", "2", ".", "5"} << "12.5" << 12.5;
    // The comma stays in the text as keyed, yet counts as the decimal separator when the value is
    // read.
    QTest::newRow("coma decimal") << QStringList{"1", "2", ",", "5"} << "12,5" << 12.5;
    QTest::newRow("coma y céntimos") << QStringList{"0", ",", "0", "5"} << "0,05" << 0.05;
    QTest::newRow("vacío") << QStringList{} << "" << 0.0;
    // The slash is accepted in the text, but the expected number is 1, not the quotient 0.5.
    QTest::newRow("barra corta") << QStringList{"1", "/", "2"} << "1/2" << 1.0;
    QTest::newRow("negativo") << QStringList{"-", "3"} << "-3" << -3.0;
    QTest::newRow("cifras") << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}
                            << "1234567890" << 1234567890.0;
    QTest::newRow("borrar") << QStringList{"4", "2", "<----"} << "4" << 4.0;
    QTest::newRow("borrar vacío") << QStringList{"<----", "<----"} << "" << 0.0;
}

void TestTouch::tecladoNumerico() {
    QFETCH(QStringList, teclas);
    QFETCH(QString, texto);
    QFETCH(double, respuesta);
    VntTecladoNumerico teclado(QStringLiteral("¿Cantidad?"));
    teclado.show();
    for (const QString& t : teclas)
        QTest::mouseClick(teclado.tecla(t), Qt::LeftButton);
    QCOMPARE(teclado.txtResultado()->text(), texto);
    // Typed text is not an answer yet: the value stays unset until OK is clicked.
    QVERIFY(!teclado.valor());
    QTest::mouseClick(teclado.tecla(QStringLiteral("OK")), Qt::LeftButton);
    QCOMPARE(teclado.result(), int(QDialog::Accepted));
    QVERIFY(!teclado.isVisible());
    // Comparing optionals checks that a value is present and then uses plain ==, with no
    // tolerance, so "0,05" must give exactly the double of the literal 0.05. An empty box answers
    // 0, which is still a value.
    QCOMPARE(teclado.valor(), std::optional<double>(respuesta));
}

void TestTouch::teclasTeclado_data() {
    QTest::addColumn<QString>("rotulo");
    QTest::addColumn<QPoint>("lugar");
    QTest::addColumn<double>("puntos");
    const QStringList filas{"1234567890", "QWERTYUIOP", "ASDFGHJKLÑ", "ZXCVBNM,.-"};
    for (int f = 0; f < filas.size(); ++f) {
        for (int c = 0; c < filas[f].size(); ++c) {
            // The position in the string is the column and the string's index is the row: "Ñ" is
            // the last of the ten in the third string, so it is expected at (9, 2).
            const QString r = filas[f].mid(c, 1);
            QTest::newRow(qPrintable(r)) << r << QPoint(c, f) << 18.0;
        }
    }
    // These three lie outside the block of 10 by 4 keys: delete and OK in column 10, right of "P"
    // and "Ñ", and the space key from column 2 of row 4.
    QTest::newRow("borrar") << "<------" << QPoint(10, 1) << 12.0;
    QTest::newRow("OK") << "OK" << QPoint(10, 2) << 18.0;
    QTest::newRow("espacio") << " " << QPoint(2, 4) << 18.0;
}

void TestTouch::teclasTeclado() {
    QFETCH(QString, rotulo);
    QFETCH(QPoint, lugar);
    QFETCH(double, puntos);
    VntTeclado teclado;
    QPushButton* tecla = teclado.tecla(rotulo);
    QVERIFY(tecla);
    QCOMPARE(posicion(&teclado, tecla), lugar);
    QCOMPARE(tecla->font().pointSizeF(), puntos);
    QVERIFY(tecla->font().bold());
    QCOMPARE(tecla->focusPolicy(), Qt::NoFocus);
    QVERIFY(tecla->minimumWidth() >= 60 && tecla->minimumHeight() >= 60);
}

void TestTouch::teclado_data() {
    QTest::addColumn<QStringList>("teclas");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("mayuscula");
    QTest::newRow("Hola") << QStringList{"^", "H", "O", "L", "A"} << "Hola" << false;
    QTest::newRow("dos puntos") << QStringList{"^", "."} << ":" << false;
    QTest::newRow("punto y coma") << QStringList{"^", ","} << ";" << false;
    QTest::newRow("guion bajo") << QStringList{"^", "-"} << "_" << false;
    QTest::newRow("eñe") << QStringList{"Ñ", "^", "Ñ"} << "ñÑ" << false;
    // A digit does not use shift up, so the toggle is still on after it. Letters and the signs
    // above release it.
    QTest::newRow("cifra no suelta") << QStringList{"^", "7"} << "7" << true;
    // The space leaves shift on as well, so the capital falls on the "B", and that letter releases
    // it.
    QTest::newRow("espacio no suelta") << QStringList{"^", " ", "B"} << " B" << false;
    // A second press does not cancel the first: shift still applies to the first "A" and is gone
    // for the second, giving "Aa" rather than "aa".
    QTest::newRow("pulsar dos veces") << QStringList{"^", "^", "A", "A"} << "Aa" << false;
    QTest::newRow("borrar") << QStringList{"A", "B", "<------"} << "a" << false;
    QTest::newRow("borrar vacío") << QStringList{"<------"} << "" << false;
    QStringList todas;
    for (const QChar c : QStringLiteral("1234567890QWERTYUIOPASDFGHJKLÑZXCVBNM,.-"))
        todas << QString(c);
    QTest::newRow("todas") << todas << "1234567890qwertyuiopasdfghjklñzxcvbnm,.-" << false;
}

void TestTouch::teclado() {
    QFETCH(QStringList, teclas);
    QFETCH(QString, texto);
    QFETCH(bool, mayuscula);
    VntTeclado teclado(QStringLiteral("Dato"));
    // The title passed to the constructor is applied when the window is shown; until then it
    // carries this default.
    QCOMPARE(teclado.windowTitle(), QStringLiteral("Teclado en Pantalla"));
    teclado.show();
    QCOMPARE(teclado.windowTitle(), QStringLiteral("Dato"));
    QCOMPARE(teclado.opMayuscula()->text(), QStringLiteral("Minúscula"));
    pulsar(teclado, teclas);
    QCOMPARE(teclado.txtResultado()->text(), texto);
    // State and label are checked together, and before OK, because the label has to follow shift
    // both when it is pressed and when a letter releases it.
    QCOMPARE(teclado.opMayuscula()->isChecked(), mayuscula);
    QCOMPARE(teclado.opMayuscula()->text(),
             mayuscula ? QStringLiteral("Mayúscula") : QStringLiteral("Minúscula"));
    QTest::mouseClick(teclado.tecla(QStringLiteral("OK")), Qt::LeftButton);
    QCOMPARE(teclado.result(), int(QDialog::Accepted));
    QCOMPARE(teclado.respuesta(), std::optional<QString>(texto));
}

void TestTouch::cerrarSinRespuesta() {
    VntTecladoNumerico numerico(QStringLiteral("¿Mesa?"));
    // Stands for text left from an earlier use, which show() has to clear.
    numerico.txtResultado()->setText(QStringLiteral("9"));
    numerico.show();
    QCOMPARE(numerico.windowTitle(), QStringLiteral("¿Mesa?"));
    QVERIFY(numerico.txtResultado()->text().isEmpty());
    QTest::mouseClick(numerico.tecla(QStringLiteral("5")), Qt::LeftButton);
    numerico.close();
    QCOMPARE(numerico.result(), int(QDialog::Rejected));
    QVERIFY(!numerico.valor());

    VntTeclado teclado(QStringLiteral("Teclado en Pantalla"));
    teclado.txtResultado()->setText(QStringLiteral("viejo"));
    teclado.show();
    QVERIFY(teclado.txtResultado()->text().isEmpty());
    pulsar(teclado, {"A"});
    teclado.close();
    QVERIFY(!teclado.respuesta());
}

void TestTouch::lugarEnPantalla() {
    VntTecladoNumerico numerico;
    numerico.show();
    const QRect pantalla = numerico.screen()->availableGeometry();
    QCOMPARE(numerico.frameGeometry().right(), pantalla.right());

    VntTeclado teclado;
    teclado.show();
    // Integer rectangles round their centre, so each axis may be off by a pixel; the Manhattan
    // length adds both, hence the limit of 2.
    const QPoint centro = teclado.frameGeometry().center() - pantalla.center();
    QVERIFY2(centro.manhattanLength() <= 2, "el teclado no está centrado");
}

void TestTouch::cajaDactil_data() {
    QTest::addColumn<bool>("dactil");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("conservar");    // registered without a start value
    QTest::addColumn<QString>("respuesta"); // null: closed with the close box
    QTest::addColumn<QString>("final");
    const int num = int(Teclado::Numerico);
    const int alfa = int(Teclado::Alfanumerico);
    QTest::newRow("sin modo dáctil") << false << num << false << QString() << "antes";
    QTest::newRow("numérico") << true << num << false << "12.5"
                              << "12.5";
    QTest::newRow("teclado") << true << alfa << false << "Casa"
                             << "Casa";
    // A closed or empty keyboard leaves the box as it was, whatever its start value.
    QTest::newRow("numérico cerrado") << true << num << false << QString() << "antes";
    // This string is empty but not null, so the test plays it as an accepted empty answer;
    // QString() would mean the close box.
    QTest::newRow("numérico vacío") << true << num << false << QStringLiteral("") << "antes";
    QTest::newRow("cerrado conserva") << true << alfa << true << QString() << "antes";
    QTest::newRow("teclado vacío") << true << alfa << true << QStringLiteral("") << "antes";
}

void TestTouch::cajaDactil() {
    QFETCH(bool, dactil);
    QFETCH(int, tipo);
    QFETCH(bool, conservar);
    QFETCH(QString, respuesta);
    QFETCH(QString, final);
    Entorno e(Entorno::Base::Ninguna);
    // Saved before the box is registered, so the mode is in place whether it is read at
    // registration or at the click.
    ajustes::guardarBooleano(QStringLiteral("Version"), QStringLiteral("Dactil"), dactil);
    QWidget ventana;
    auto* caja = new QLineEdit(QStringLiteral("antes"), &ventana);
    registrarCajaDactil(caja, Teclado(tipo), QStringLiteral("¿Cantidad?"),
                        conservar ? std::nullopt : std::optional<QString>(QStringLiteral("0")));
    ventana.show();
    if (dactil) {
        // The reply is queued first because the click itself opens the keyboard and needs the
        // answer at once. With touch mode off nothing is queued, as no dialog is expected.
        if (respuesta.isNull())
            e.dialogos().cancelar();
        else
            e.dialogos().escribir(respuesta);
    }
    QTest::mouseClick(caja, Qt::LeftButton);
    QCOMPARE(caja->text(), final);
    QVERIFY2(e.dialogos().fallos().isEmpty(), qPrintable(e.dialogos().fallos().join('\n')));
    const auto& mostrados = e.dialogos().mostrados();
    // This also guards the index below: QCOMPARE leaves the test when the list is empty.
    QCOMPARE(mostrados.size(), dactil ? 1 : 0);
    if (dactil) {
        QCOMPARE(mostrados[0].tipo, DialogosGuion::Tipo::Teclado);
        QCOMPARE(int(mostrados[0].teclado), tipo);
        QCOMPARE(mostrados[0].texto, QStringLiteral("¿Cantidad?"));
        QCOMPARE(mostrados[0].inicial, conservar ? QString() : QStringLiteral("0"));
    }
}

void TestTouch::pedirEnPantalla_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QStringList>("teclas"); // empty: closed with the close box
    QTest::addColumn<QString>("respuesta");  // null: no answer
    const int num = int(Teclado::Numerico);
    const int alfa = int(Teclado::Alfanumerico);
    QTest::newRow("número") << num << QStringList{"1", "2", ".", "5", "OK"} << "12.5";
    // A numeric answer comes back with a point whichever separator was keyed, unlike the text in
    // the box.
    QTest::newRow("número con coma") << num << QStringList{"1", "2", ",", "5", "OK"} << "12.5";
    QTest::newRow("número vacío") << num << QStringList{"OK"} << "0";
    QTest::newRow("número cerrado") << num << QStringList{} << QString();
    // A code keeps the keys as pressed: the leading zero stays.
    const int codigo = int(Teclado::Codigo);
    QTest::newRow("código postal")
        << codigo << QStringList{"0", "8", "0", "0", "1", "OK"} << "08001";
    // An empty code stays empty where an empty number gives "0". The literal is not null, so it
    // still counts as an answer.
    QTest::newRow("código vacío") << codigo << QStringList{"OK"} << QStringLiteral("");
    QTest::newRow("código cerrado") << codigo << QStringList{} << QString();
    QTest::newRow("texto") << alfa << QStringList{"^", "S", "I", "OK"} << "Si";
    QTest::newRow("texto cerrado") << alfa << QStringList{} << QString();
}

void TestTouch::pedirEnPantalla() {
    QFETCH(int, tipo);
    QFETCH(QStringList, teclas);
    QFETCH(QString, respuesta);
    QString titulo;
    // Answered from inside the window's own modal loop, as a user would.
    QTimer::singleShot(0, this, [&] {
        // Whatever happens here, no window may stay open to block the test.
        const auto cerrarTodo = qScopeGuard([] {
            // In rows without keys this is what closes the window. After a click on OK the window
            // is already hidden and is skipped. The guard also runs when the check below returns
            // early.
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->isVisible())
                    w->close();
            }
        });
        auto* ventana = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A failure here leaves only the lambda; the guard then closes the window, so the blocked
        // request can return.
        QVERIFY(ventana);
        titulo = ventana->windowTitle();
        if (auto* teclado = qobject_cast<VntTeclado*>(ventana)) {
            pulsar(*teclado, teclas);
        } else if (auto* numerico = qobject_cast<VntTecladoNumerico*>(ventana)) {
            for (const QString& t : teclas)
                QTest::mouseClick(numerico->tecla(t), Qt::LeftButton);
        }
    });
    // Blocks until the window is answered, so the variables captured by reference are still alive
    // when the lambda runs. The "-1" passed in is not expected back in any row: an empty number
    // gives "0" and closing gives no value.
    const auto r = pedirEnTecladoEnPantalla(Teclado(tipo), QStringLiteral("¿Mesa?"),
                                            QStringLiteral("-1"), Eco::Normal);
    QCOMPARE(titulo, QStringLiteral("¿Mesa?"));
    QCOMPARE(r.has_value(), !respuesta.isNull());
    if (r)
        QCOMPARE(*r, respuesta);
}

// The class is declared in a .cpp file, so its moc output is included after it. QTEST_MAIN creates
// the application object that widgets need.
QTEST_MAIN(TestTouch)
#include "test_touch.moc"
