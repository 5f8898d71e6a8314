/*
 * Checks the printing layer from choosing a printer down to the painted pixels. Tests draw through
 * imprimirDocumento() and imprimirCopias(), then inspect the jobs and raw sends that
 * SuperficieGrabadora kept and the messages the test dialogs received. Later tests do without the
 * recorder: they write real PDF files and read them back, or paint a hand-made job on an image.
 * The settings, the selected printer and the print system in use are shared by the process, so a
 * test creates its Entorno before it stores a setting or prints, and puts back what it replaces.
 */
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/carpeta.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/registro.h"
#include "nucleo/printing/ayudas.h"
#include "nucleo/printing/documento.h"
#include "nucleo/printing/impresoras.h"
#include "nucleo/printing/opciones.h"
#include "nucleo/printing/sistemareal.h"
#include "nucleo/printing/superficie.h"
#include "support/entorno.h"
#include "support/superficiegrabadora.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace platora;
using platora::prueba::Entorno;
using platora::prueba::SuperficieGrabadora;
using platora::prueba::textos;

namespace {

// Stores the font settings that ponerEstilo() reads, with sizes as text. The three sizes differ so
// that a test can tell from a recorded font which style was applied. Call it after creating the
// Entorno; tests that print only in generic mode do without it.
void configurarEstilos() {
    ajustes::guardar(kConfiguracion, QStringLiteral("FuenteTitulo"),
                     QStringLiteral("DejaVu Serif"));
    ajustes::guardar(kConfiguracion, QStringLiteral("TamTitulo"), QStringLiteral("14"));
    ajustes::guardar(kConfiguracion, QStringLiteral("TamSubTitulo"), QStringLiteral("11"));
    ajustes::guardar(kConfiguracion, QStringLiteral("TamNormal"), QStringLiteral("9"));
}

// A small document as the layouts draw them: title, a list that steps down
// the page, a closing line.
bool imprimirPrueba(int copias, ModoImpresion modo = ModoImpresion::ConEstilo, int lineas = 3) {
    // The number is the routine code that a failure message ends with, as documentoFallido()
    // checks.
    const Documento documento = documentoFactura(QStringLiteral("34"));
    return imprimirDocumento(documento, [&] {
        imprimirCopias(documento, copias, modo, [&](SuperficieImpresion& hoja) {
            // Generic mode sets no style, so the style settings need not exist for it.
            if (modo == ModoImpresion::ConEstilo)
                ponerEstilo(hoja, Estilo::Titulo);
            hoja.irA(5, 8);
            hoja.imprimir(QStringLiteral("Pedido en Mesa"));
            // Local to the drawing, so a second copy starts again at 20 and not where the first
            // one ended.
            double y = 20;
            for (int i = 1; i <= lineas; ++i) {
                hoja.irA(5, y);
                hoja.imprimir(QString::number(i));
                // Moves y itself, by reference, and turns the page when the step would pass the
                // limit. With three lines y goes 20, 26, 32 and ends at 38, so the closing line
                // lands at 43.
                hoja.avanzarLista(y, 6);
            }
            hoja.ponerY(y + 5);
            hoja.imprimir(QStringLiteral(" Mesa num.: "), QStringLiteral("7"));
            // Blank lines record no text: copias() expects five texts for a copy and none after
            // the closing line.
            hoja.lineaVacia(3);
        });
    });
}

// Catches what the print layer traces.
QStringList trazas;
// A Qt message handler is a plain function pointer and cannot capture, which is why the list lives
// at file level. While installed it replaces the previous handler, so messages of other categories
// are dropped.
void recogerTraza(QtMsgType, const QMessageLogContext& contexto, const QString& mensaje) {
    if (qstrcmp(contexto.category, "platora.ui") == 0)
        trazas.append(mensaje);
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data supplies the rows for the slot
// of the same name without that ending, which then runs once per row and reads its columns with
// QFETCH by name and type.
class TestImpresion : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listaDeImpresoras_data();
    void listaDeImpresoras();
    void seleccion_data();
    void seleccion();
    void seleccionSigueTrasDocumentoYCajon();
    void copias_data();
    void copias();
    void lineasDeLaSuperficie();
    void estilosYModoGenerico();
    void modoImpresion_data();
    void modoImpresion();
    void desbordamientoDePagina();
    void alineaDerecha_data();
    void alineaDerecha();
    void acortar_data();
    void acortar();
    void partirDireccion_data();
    void partirDireccion();
    void abreCajon_data();
    void abreCajon();
    void abreCajonFalla();
    void documentoFallido_data();
    void documentoFallido();
    void copiaFallidaSeDescarta();
    void pdfReal();
    void crudoSinColaEsErrorDeImpresora();
    void pdfMismosLugaresQueGrabadora();
    void pintaPorLaEsquinaSuperior();
    void pintaLosRellenosSinJunturas();
};

void TestImpresion::listaDeImpresoras_data() {
    QTest::addColumn<QStringList>("sistema");
    QTest::addColumn<QStringList>("lista");
    // PDF is offered even when the system has no printers.
    QTest::newRow("sin impresoras") << QStringList{} << QStringList{"PDF"};
    QTest::newRow("dos") << QStringList{"Cocina", "Barra"} << QStringList{"Cocina", "Barra", "PDF"};
    // A system queue called PDF is not listed twice, and the name moves from first place to last.
    QTest::newRow("cola PDF del sistema")
        << QStringList{"PDF", "Cocina"} << QStringList{"Cocina", "PDF"};
}

void TestImpresion::listaDeImpresoras() {
    QFETCH(QStringList, sistema);
    QFETCH(QStringList, lista);
    Entorno e;
    // Nothing receives this object: constructing it is enough for the print layer to see the given
    // printers.
    SuperficieGrabadora grabadora(sistema);
    QCOMPARE(nombresImpresoras(), lista);
}

void TestImpresion::seleccion_data() {
    QTest::addColumn<QString>("predeterminada");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("actual");
    QTest::newRow("coincide") << "Cocina"
                              << "Barra"
                              << "Barra";
    QTest::newRow("PDF") << "Cocina"
                         << "PDF"
                         << "PDF";
    // An unknown name leaves the printer in use as it was. Here that is still the default;
    // seleccionSigueTrasDocumentoYCajon() shows that an earlier choice is kept too.
    QTest::newRow("no existe") << "Cocina"
                               << "Terraza"
                               << "Cocina";
    // Names are compared with regard to case, so "barra" does not select "Barra".
    QTest::newRow("mayúsculas") << "Cocina"
                                << "barra"
                                << "Cocina";
    // The whole name has to match; a beginning is not enough.
    QTest::newRow("parte del nombre") << "Cocina"
                                      << "Barr"
                                      << "Cocina";
    QTest::newRow("vacío") << "Cocina"
                           << ""
                           << "Cocina";
    // With no default and no match the selection ends at PDF.
    QTest::newRow("sin predeterminada") << ""
                                        << "Terraza"
                                        << "PDF";
}

void TestImpresion::seleccion() {
    QFETCH(QString, predeterminada);
    QFETCH(QString, nombre);
    QFETCH(QString, actual);
    Entorno e;
    SuperficieGrabadora grabadora({"Cocina", "Barra"}, predeterminada);
    SeleccionaImpresora(nombre);
    QCOMPARE(impresoraActual(), actual);
    // Prints as well, because the name reported and the printer the job goes to have to agree.
    QVERIFY(imprimirPrueba(1, ModoImpresion::Generico));
    QCOMPARE(grabadora.ultimo().impresora, actual);
    // A name that matches nothing is passed over without a message.
    QVERIFY(e.dialogos().mensajes().isEmpty());
}

// The default is Barra and the choice is Cocina, so a selection that was lost on the way would
// show up as Barra.
void TestImpresion::seleccionSigueTrasDocumentoYCajon() {
    Entorno e;
    SuperficieGrabadora grabadora({"Cocina", "Barra"}, "Barra");
    ajustes::guardar(kConfiguracion, QStringLiteral("ImpresoraCocina"), QStringLiteral("Cocina"));
    const Documento cocina = documentoCocina(QStringLiteral("53"));
    QVERIFY(imprimirDocumento(cocina, [&] {
        // Selected inside the document's body, to show that the choice outlives
        // imprimirDocumento().
        SeleccionaImpresora(ajustes::leer(kConfiguracion, QStringLiteral("ImpresoraCocina")));
        imprimirCopias(cocina, 1, ModoImpresion::Generico,
                       [](SuperficieImpresion& hoja) { hoja.imprimir(QStringLiteral("x")); });
    }));
    // The drawer has no printer argument; it follows the selection made by the kitchen document.
    AbreCajon();
    QCOMPARE(grabadora.envios().size(), 1);
    QCOMPARE(grabadora.envios().first().impresora, QStringLiteral("Cocina"));

    SeleccionaImpresora(QStringLiteral("Terraza"));
    QVERIFY(imprimirPrueba(1, ModoImpresion::Generico));
    // The kitchen document and this one. The drawer pulse is counted among the raw sends, not the
    // jobs.
    QCOMPARE(grabadora.trabajos().size(), 2);
    QCOMPARE(grabadora.ultimo().impresora, QStringLiteral("Cocina"));
}

void TestImpresion::copias_data() {
    QTest::addColumn<int>("copias");
    // Zero copies is a success that prints nothing, not an error.
    QTest::newRow("ninguna") << 0;
    QTest::newRow("una") << 1;
    QTest::newRow("dos") << 2;
}

void TestImpresion::copias() {
    QFETCH(int, copias);
    Entorno e;
    configurarEstilos();
    SuperficieGrabadora grabadora;
    QVERIFY(imprimirPrueba(copias));
    // Copies are separate jobs, each drawn anew, and not one job with a copy count.
    QCOMPARE(grabadora.trabajos().size(), copias);
    for (const TrabajoImpreso& trabajo : grabadora.trabajos()) {
        QCOMPARE(trabajo.documento, QStringLiteral("Factura"));
        QCOMPARE(textos(trabajo), (QStringList{"Pedido en Mesa", "1", "2", "3", " Mesa num.: 7"}));
    }
    QVERIFY(e.dialogos().mensajes().isEmpty());
}

// Drives the surface directly, without imprimirDocumento(), so the test has to end the job itself.
// Expected heights are multiples of the measured line height h, which keeps them independent of
// the font's exact metrics.
void TestImpresion::lineasDeLaSuperficie() {
    Entorno e;
    SuperficieGrabadora grabadora;
    SuperficieImpresion hoja(QStringLiteral("Prueba"));
    hoja.ponerFuente(QStringLiteral("DejaVu Sans"));
    hoja.ponerTamano(12);
    const double h = hoja.altoLinea();
    QCOMPARE(h, altoLineaMm(hoja.fuente()));
    QVERIFY(h > 4 && h < 7); // 12 pt is 4.2 mm; line spacing a little more

    hoja.irA(10, 20);
    hoja.imprimir(QStringLiteral("uno"));
    // Printing returns X to 0 and moves Y down one line, so an indent has to be set again for the
    // next text.
    QCOMPARE(hoja.x(), 0.0);
    QCOMPARE(hoja.y(), 20 + h);
    hoja.ponerX(5);
    // The two parts are joined and then split at the line break. The first line keeps X 5, the
    // second starts at X 0.
    hoja.imprimir(QStringLiteral("Dirección: "), QStringLiteral("Calle Mayor\n12"));
    // Y was 20 + h before the address, whose two lines bring it to 20 + 3h; the blank line makes
    // it 20 + 4h, where "fin" goes.
    hoja.lineaVacia();
    hoja.ponerNegrita(true);
    hoja.ponerCursiva(true);
    hoja.imprimir(QStringLiteral("fin"));
    hoja.ponerTamano(24);
    // Twice the size gives about twice the line height; 1.9 leaves room for rounding. Nothing is
    // printed after this change, so size 24 does not appear among the expected fonts.
    QVERIFY(hoja.altoLinea() > 1.9 * h);
    // Hands the job over; the recorder's list is examined only after this.
    hoja.finDocumento();

    const Fuente normal{QStringLiteral("DejaVu Sans"), 12, false, false};
    const Fuente resaltada{QStringLiteral("DejaVu Sans"), 12, true, true};
    const QList<TextoImpreso> esperados{
        {1, 10, 20, QStringLiteral("uno"), normal},
        {1, 5, 20 + h, QStringLiteral("Dirección: Calle Mayor"), normal},
        {1, 0, 20 + 2 * h, QStringLiteral("12"), normal},
        {1, 0, 20 + 4 * h, QStringLiteral("fin"), resaltada},
    };
    QCOMPARE(grabadora.trabajos().size(), 1);
    QCOMPARE(grabadora.ultimo().textos, esperados);
    // With no printers given to the recorder, the job goes to PDF.
    QCOMPARE(grabadora.ultimo().impresora, QStringLiteral("PDF"));
}

void TestImpresion::estilosYModoGenerico() {
    Entorno e;
    configurarEstilos();
    SuperficieGrabadora grabadora;
    const Documento documento = documentoCocina(QStringLiteral("53"));
    // One document may hold several jobs, here a styled one followed by a generic one.
    QVERIFY(imprimirDocumento(documento, [&] {
        imprimirCopias(documento, 1, ModoImpresion::ConEstilo, [](SuperficieImpresion& hoja) {
            for (Estilo estilo : {Estilo::Titulo, Estilo::Subtitulo, Estilo::Normal}) {
                ponerEstilo(hoja, estilo);
                hoja.imprimir(QStringLiteral("x"));
            }
        });
        imprimirCopias(documento, 1, ModoImpresion::Generico,
                       [](SuperficieImpresion& hoja) { hoja.imprimir(QStringLiteral("y")); });
    }));
    QCOMPARE(grabadora.trabajos().size(), 2);
    const auto& estilo = grabadora.trabajos().at(0).textos;
    QCOMPARE(estilo.size(), 3);
    QCOMPARE(estilo[0].fuente, (Fuente{QStringLiteral("DejaVu Serif"), 14, false, false}));
    QCOMPARE(estilo[1].fuente.tamano, 11.0);
    QCOMPARE(estilo[2].fuente.tamano, 9.0);
    // The generic job starts from the default font, although the job before it ended in the Normal
    // style.
    QCOMPARE(grabadora.trabajos().at(1).textos.first().fuente, fuentePredeterminada());

    // Settings are read at every document, never kept.
    ajustes::guardar(kConfiguracion, QStringLiteral("TamTitulo"), QStringLiteral("20"));
    QVERIFY(imprimirPrueba(1));
    QCOMPARE(grabadora.ultimo().textos.first().fuente.tamano, 20.0);
}

void TestImpresion::modoImpresion_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("generico");
    QTest::newRow("0") << "0" << false;
    QTest::newRow("1") << "1" << true;
    // Not just "1" means generic: of these values "0" alone gives the styled mode.
    QTest::newRow("2") << "2" << true;
}

void TestImpresion::modoImpresion() {
    QFETCH(QString, valor);
    QFETCH(bool, generico);
    Entorno e;
    // Without the setting the call throws and picks no mode. The namespace is spelled out because
    // inside this class the plain name finds the test slot instead.
    QVERIFY_THROWS_EXCEPTION(ErrorPlatora, platora::modoImpresion());
    ajustes::guardar(kConfiguracion, QStringLiteral("ImpresoraGenerica"), valor);
    QCOMPARE(platora::modoImpresion() == ModoImpresion::Generico, generico);
}

void TestImpresion::desbordamientoDePagina() {
    Entorno e;
    SuperficieGrabadora grabadora;
    QVERIFY(imprimirPrueba(1, ModoImpresion::Generico, 40));
    const TrabajoImpreso& trabajo = grabadora.ultimo();
    QCOMPARE(trabajo.paginas, 2);
    // Lines at 20, 26, ... 248; the 40th goes to the top of the next page.
    const TextoImpreso* linea39 = prueba::buscarTexto(trabajo, QStringLiteral("39"));
    const TextoImpreso* linea40 = prueba::buscarTexto(trabajo, QStringLiteral("40"));
    // The searches return pointers, which have to be checked before they are dereferenced below.
    QVERIFY(linea39 && linea40);
    QCOMPARE(*linea39, (TextoImpreso{1, 5, 248, QStringLiteral("39"), fuentePredeterminada()}));
    QCOMPARE(*linea40, (TextoImpreso{2, 5, 1, QStringLiteral("40"), fuentePredeterminada()}));
    QCOMPARE(prueba::buscarQueEmpieza(trabajo, QStringLiteral(" Mesa"))->y, 7 + 5.0);
    QCOMPARE(prueba::textosDePagina(trabajo, 2).size(), 2);
    QCOMPARE(prueba::textoEn(trabajo, 2, 5, 1), linea40);

    // Exactly at the limit the list stays on its page.
    SuperficieImpresion hoja(QStringLiteral("Prueba"));
    // 243 + 6 is 249 and still fits. Half a millimetre more passes the limit, so y becomes 1 on
    // page 2.
    double y = 243;
    hoja.avanzarLista(y, 6);
    QCOMPARE(y, 249.0);
    QCOMPARE(hoja.pagina(), 1);
    hoja.avanzarLista(y, 0.5);
    QCOMPARE(y, 1.0);
    QCOMPARE(hoja.pagina(), 2);
}

void TestImpresion::alineaDerecha_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("ancho");
    QTest::addColumn<QString>("resultado");
    QTest::newRow("5 en 7") << "12,50" << 7 << "  12,50";
    QTest::newRow("7 en 7") << "1234,50" << 7 << "1234,50";
    // Text longer than the width comes back whole: an amount never loses digits to the alignment.
    QTest::newRow("10 en 7, sin cortar") << "1234567,50" << 7 << "1234567,50";
    QTest::newRow("vacío") << "" << 3 << "   ";
    QTest::newRow("ancho 0") << "1" << 0 << "1";
}

void TestImpresion::alineaDerecha() {
    QFETCH(QString, texto);
    QFETCH(int, ancho);
    QFETCH(QString, resultado);
    // The width parameter is a single byte, hence the cast; the widths in the rows fit it.
    QCOMPARE(AlineaDerecha(texto, static_cast<quint8>(ancho)), resultado);
}

// "queda" is the number of characters kept before the dots. Where it equals "longitud" the text is
// expected back unchanged, without dots.
void TestImpresion::acortar_data() {
    QTest::addColumn<bool>("largo");
    QTest::addColumn<int>("longitud");
    QTest::addColumn<int>("queda");
    QTest::newRow("largo 34") << true << 34 << 34;
    // The cut goes well below the limit: 34 characters pass untouched, but 35 become 30 plus three
    // dots, 33 in all.
    QTest::newRow("largo 35") << true << 35 << 30;
    QTest::newRow("largo 50") << true << 50 << 30;
    QTest::newRow("corto 23") << false << 23 << 23;
    // The short form lets 23 characters pass and cuts 24 down to 17 plus three dots, 20 in all.
    QTest::newRow("corto 24") << false << 24 << 17;
    QTest::newRow("corto vacío") << false << 0 << 0;
}

void TestImpresion::acortar() {
    QFETCH(bool, largo);
    QFETCH(int, longitud);
    QFETCH(int, queda);
    QString texto;
    // Runs through the alphabet so that neighbouring characters differ and a piece taken from the
    // wrong place would not compare equal.
    for (int i = 0; i < longitud; ++i)
        texto += QChar(u'a' + i % 26);
    const QString resultado = largo ? AcortaLargo(texto) : AcortaCorto(texto);
    if (queda == longitud)
        QCOMPARE(resultado, texto);
    else
        QCOMPARE(resultado, texto.left(queda) + QStringLiteral("..."));
}

void TestImpresion::partirDireccion_data() {
    QTest::addColumn<QString>("direccion");
    QTest::addColumn<QString>("resultado");
    const QString d28 = QStringLiteral("Calle de la Princesa, 25 3ºB"); // 28 characters
    QTest::newRow("28") << d28 << d28;
    // The break is made by counting characters, not at a space: the 29th goes to the second line
    // even when alone.
    QTest::newRow("29") << d28 + "A" << d28 + "\nA";
    // Of 84 characters the first 28 make one line and the other 56 stay together on the second.
    QTest::newRow("un solo corte") << d28 + d28 + d28 << d28 + "\n" + d28 + d28;
    QTest::newRow("vacía") << ""
                           << "";
}

void TestImpresion::partirDireccion() {
    QFETCH(QString, direccion);
    QFETCH(QString, resultado);
    QCOMPARE(PartirDireccion(direccion), resultado);
}

void TestImpresion::abreCajon_data() {
    QTest::addColumn<QString>("impresora");
    QTest::newRow("PDF") << "PDF";
    QTest::newRow("impresora del sistema") << "Cocina";
}

// The drawer opens in two ways. PDF gets an ordinary one-page job with a "B" in the "control"
// font; a system printer gets raw bytes and no job. Both branches also check that the other way
// was not used.
void TestImpresion::abreCajon() {
    QFETCH(QString, impresora);
    Entorno e;
    SuperficieGrabadora grabadora({"Cocina"}, "Cocina");
    SeleccionaImpresora(impresora);
    AbreCajon();
    QVERIFY(e.dialogos().mensajes().isEmpty());
    if (impresora == QLatin1String("PDF")) {
        QVERIFY(grabadora.envios().isEmpty());
        QCOMPARE(grabadora.trabajos().size(), 1);
        const TrabajoImpreso& trabajo = grabadora.ultimo();
        QCOMPARE(trabajo.impresora, impresora);
        QCOMPARE(trabajo.paginas, 1);
        QCOMPARE(trabajo.textos, (QList<TextoImpreso>{{1, 0, 0, QStringLiteral("B"),
                                                       Fuente{QStringLiteral("control"), 10}}}));
    } else {
        QVERIFY(grabadora.trabajos().isEmpty());
        QCOMPARE(grabadora.envios().size(), 1);
        QCOMPARE(grabadora.envios().first().impresora, impresora);
        // The raw data has to be exactly these five bytes, with nothing before or after.
        QCOMPARE(grabadora.envios().first().datos, QByteArray::fromHex("1b700019fa"));
    }
}

void TestImpresion::abreCajonFalla() {
    Entorno e;
    SuperficieGrabadora grabadora({"Cocina"}, "Cocina");
    // From here on the recorder reports a printer error for what it is given.
    grabadora.fallar();
    AbreCajon(); // reports, never throws
    // A single message, where a failed document shows two.
    QCOMPARE(e.dialogos().mensajes().size(), 1);
    QVERIFY(e.dialogos().mensajes().first().endsWith(QStringLiteral("Código de rutina: 1")));
    QVERIFY(e.dialogos().mensajes().first().contains(QStringLiteral("Error de impresora")));
}

void TestImpresion::documentoFallido_data() {
    QTest::addColumn<bool>("factura");
    QTest::addColumn<QString>("rutina");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("factura") << true << "34"
                             << "Error durante la impresión de la Factura";
    QTest::newRow("cocina") << false << "53"
                            << "Error durante la impresión de la cocina";
}

void TestImpresion::documentoFallido() {
    QFETCH(bool, factura);
    QFETCH(QString, rutina);
    QFETCH(QString, mensaje);
    Entorno e;
    configurarEstilos();
    // Replaces the title size stored just above, so that ponerEstilo() for the title fails with
    // err::TiposNoCoinciden in the middle of the drawing.
    ajustes::guardar(kConfiguracion, QStringLiteral("TamTitulo"), QString());
    SuperficieGrabadora grabadora;
    const Documento documento = factura ? documentoFactura(rutina) : documentoCocina(rutina);
    // Stays false if the error leaves imprimirCopias() and skips the rest of the body, instead of
    // being swallowed between copies.
    bool siguio = false;
    QVERIFY(!imprimirDocumento(documento, [&] {
        imprimirCopias(documento, 2, ModoImpresion::ConEstilo, [](SuperficieImpresion& hoja) {
            // Drawn before the failure, to show that a half-drawn page is discarded and not
            // printed.
            hoja.imprimir(QStringLiteral("antes"));
            ponerEstilo(hoja, Estilo::Titulo);
        });
        siguio = true;
    }));
    QVERIFY(!siguio);
    QVERIFY(grabadora.trabajos().isEmpty());
    // The override cursor must be gone after a failure too, or the application would go on showing
    // it.
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);

    const auto& mostrados = e.dialogos().mostrados();
    // Order matters: first the document's own message with the error's description, then the
    // general one with the error number and the routine code.
    QCOMPARE(mostrados.size(), 2);
    QCOMPARE(mostrados[0].titulo, QStringLiteral("Advertencia"));
    QCOMPARE(mostrados[0].icono, Icono::Critico);
    QCOMPARE(mostrados[0].texto, mensaje + u'\n' + descripcionError(err::TiposNoCoinciden));
    QCOMPARE(mostrados[1].titulo, QStringLiteral("Berzolan Avisa de ..."));
    QVERIFY(mostrados[1].texto.contains(QStringLiteral("Código de error:  13 ")));
    QVERIFY(mostrados[1].texto.endsWith(QStringLiteral("Código de rutina: ") + rutina));
}

void TestImpresion::copiaFallidaSeDescarta() {
    Entorno e;
    SuperficieGrabadora grabadora;
    const Documento documento = documentoFactura(QStringLiteral("24"));
    // Counts the calls of the drawing, which runs once per copy, and so picks the copy that fails.
    int copia = 0;
    QVERIFY(!imprimirDocumento(documento, [&] {
        imprimirCopias(documento, 3, ModoImpresion::Generico, [&](SuperficieImpresion& hoja) {
            hoja.imprimir(QStringLiteral("copia %1").arg(++copia));
            // Thrown after "copia 2" has been drawn. The error also ends the loop, so the third
            // copy is not drawn.
            if (copia == 2)
                throw ErrorPlatora(err::SinRegistroActual);
            hoja.imprimir(QStringLiteral("fin"));
        });
    }));
    // The first copy was ended and stays printed; the second never reaches the printer.
    QCOMPARE(grabadora.trabajos().size(), 1);
    QCOMPARE(textos(grabadora.ultimo()), (QStringList{"copia 1", "fin"}));
    QCOMPARE(e.dialogos().mensajes().first(),
             kFalloFactura + u'\n' + descripcionError(err::SinRegistroActual));

    // A printer that fails at the end of the job fails the document the same way.
    e.dialogos().limpiar();
    grabadora.fallar();
    QVERIFY(!imprimirPrueba(1, ModoImpresion::Generico));
    // Still the one job from the first part; the failed one was not added.
    QCOMPARE(grabadora.trabajos().size(), 1);
    QCOMPARE(e.dialogos().mensajes().first(),
             kFalloFactura + u'\n' + descripcionError(err::ErrorImpresora));
}

// No recorder here: the files are really written, below the Entorno's own folder, and then read
// back.
void TestImpresion::pdfReal() {
    Entorno e;
    // Chosen explicitly, so that a default printer of the machine does not receive the pages.
    SeleccionaImpresora(QStringLiteral("PDF"));
    QCOMPARE(impresoraActual(), QStringLiteral("PDF"));

    trazas.clear();
    // The category accessor returns a const reference, but enabling a level needs a mutable one.
    // The trace is an info message and would not be sent with that level off, so the old state is
    // kept and restored.
    auto& categoria = const_cast<QLoggingCategory&>(lcUi());
    const bool antes = categoria.isInfoEnabled();
    categoria.setEnabled(QtInfoMsg, true);
    const QtMessageHandler previo = qInstallMessageHandler(recogerTraza);
    // The result is kept and checked only after the handler and the category are restored: a
    // failing QVERIFY returns at once and would leave both changed for later tests.
    const bool impreso = imprimirPrueba(2, ModoImpresion::Generico, 45);
    qInstallMessageHandler(previo);
    categoria.setEnabled(QtInfoMsg, antes);
    QVERIFY(impreso);

    const QDir carpeta(unirRuta(e.carpeta(), QStringLiteral("Impresiones")));
    const QStringList ficheros =
        carpeta.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    // One file per copy, so two copies printed one right after the other must get different names.
    QCOMPARE(ficheros.size(), 2);
    // Digit groups of 8, 6 and 3, followed by the document's name.
    static const QRegularExpression nombre(QStringLiteral("^\\d{8}-\\d{6}-\\d{3}-Factura\\.pdf$"));
    for (const QString& f : ficheros) {
        QVERIFY2(nombre.match(f).hasMatch(), qPrintable(f));
        QFile pdf(carpeta.filePath(f));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray datos = pdf.readAll();
        QVERIFY(datos.startsWith("%PDF-"));
        // Two pages, each its own page object.
        QCOMPARE(datos.count("/Type /Page\n"), 2);
        QVERIFY(datos.contains("/Count 2"));
    }
    QCOMPARE(trazas.size(), 2);
    QVERIFY2(trazas.first().startsWith(QStringLiteral("impreso Factura en PDF páginas 2 fichero ")),
             qPrintable(trazas.first()));
    // The files are sorted by name, so the test does not assume that the first trace belongs to
    // the first of them.
    QVERIFY(trazas.first().endsWith(carpeta.filePath(ficheros.first())) ||
            trazas.first().endsWith(carpeta.filePath(ficheros.last())));

    // Paper and orientation of the job reach the file.
    const Documento listado{QStringLiteral("Listado"), QStringLiteral("50"), QString()};
    QVERIFY(imprimirDocumento(listado, [&] {
        imprimirCopias(listado, 1, ModoImpresion::Generico, [](SuperficieImpresion& hoja) {
            hoja.ponerPapel(QPageSize::A5);
            hoja.ponerOrientacion(QPageLayout::Landscape);
            hoja.imprimir(QStringLiteral("apaisado"));
        });
    }));
    const QStringList listados = carpeta.entryList({QStringLiteral("*-Listado.pdf")}, QDir::Files);
    QCOMPARE(listados.size(), 1);
    QFile apaisado(carpeta.filePath(listados.first()));
    QVERIFY(apaisado.open(QIODevice::ReadOnly));
    // A5 is 148 by 210 mm, about 420 by 595 points. The larger number comes first because the page
    // is landscape.
    QVERIFY(apaisado.readAll().contains("/MediaBox [0 0 595.000000 420.000000]"));

    // A drawing that fails leaves no file behind.
    const Documento documento = documentoFactura(QStringLiteral("34"));
    QVERIFY(!imprimirDocumento(documento, [&] {
        imprimirCopias(documento, 1, ModoImpresion::Generico, [](SuperficieImpresion& hoja) {
            hoja.imprimir(QStringLiteral("medio"));
            throw ErrorPlatora(err::ErrorBaseDatos);
        });
    }));
    // The two invoices and the landscape list from above; the failed drawing added none.
    QCOMPARE(carpeta.entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 3);
}

void TestImpresion::crudoSinColaEsErrorDeImpresora() {
    // No CUPS queue of that name (or no CUPS at all): a printer error, nothing sent.
    try {
        // Calls the real system directly, so neither the selected printer nor the error dialogs
        // take part.
        SistemaImpresionReal().enviarCrudo(QStringLiteral("Platora-no-existe"), kPulsoCajon,
                                           QStringLiteral("Cajón"));
        // Reached only if the send did not throw, which would mean that the missing queue was
        // accepted.
        QFAIL("se envió a una cola que no existe");
    } catch (const ErrorPlatora& error) {
        QCOMPARE(error.numero(), err::ErrorImpresora);
    }
}

namespace {
// The machine's printers, keeping a copy of each job before it is written.
class SistemaObservado : public SistemaImpresionReal {
public:
    // The copy is taken before the real printing, so a job is kept even if writing it fails.
    QString imprimir(const TrabajoImpreso& trabajo) override {
        vistos.append(trabajo);
        return SistemaImpresionReal::imprimir(trabajo);
    }
    QList<TrabajoImpreso> vistos;
};
} // namespace

// Prints the same document with the recorder and with the real system and compares the jobs, so
// that what the other tests learn from the recorder also holds for the PDF files. With 42 lines
// the comparison includes a page change.
void TestImpresion::pdfMismosLugaresQueGrabadora() {
    Entorno e;
    configurarEstilos();
    QList<TrabajoImpreso> grabados;
    {
        // The inner scope ends the recorder before another print system is put in place. Its jobs
        // are copied out first, since the list belongs to it.
        SuperficieGrabadora grabadora;
        QVERIFY(imprimirPrueba(1, ModoImpresion::ConEstilo, 42));
        grabados = grabadora.trabajos();
    }
    SistemaObservado sistema;
    ponerSistemaImpresion(&sistema);
    SeleccionaImpresora(QStringLiteral("PDF"));
    const bool impreso = imprimirPrueba(1, ModoImpresion::ConEstilo, 42);
    // The print layer holds a pointer to a local object, so it is reset before any check can
    // return from the test.
    ponerSistemaImpresion(nullptr);
    QVERIFY(impreso);
    QCOMPARE(sistema.vistos.size(), 1);
    QCOMPARE(grabados.size(), 1);
    QCOMPARE(sistema.vistos.first().paginas, grabados.first().paginas);
    QCOMPARE(sistema.vistos.first().textos, grabados.first().textos);
    // One file in all: the run with the recorder wrote none.
    QCOMPARE(
        QDir(unirRuta(e.carpeta(), QStringLiteral("Impresiones"))).entryList(QDir::Files).size(),
        1);
}

void TestImpresion::pintaPorLaEsquinaSuperior() {
    // What the printers and the PDF files get: a text's top-left corner at its
    // X and Y. 100 dpi, so one pixel is about a quarter of a millimetre.
    QImage pagina(800, 1100, QImage::Format_RGB32);
    pagina.setDotsPerMeterX(3937);
    pagina.setDotsPerMeterY(3937);
    pagina.fill(Qt::white);
    TrabajoImpreso trabajo;
    const Fuente fuente{QStringLiteral("DejaVu Sans"), 20};
    // The second text belongs to page 2 and lies far from the first, so if it were painted the ink
    // rectangle would grow at once.
    trabajo.textos = {{1, 40, 60, QStringLiteral("HHHH"), fuente},
                      {2, 10, 10, QStringLiteral("otra página"), fuente}};
    QPainter pintor(&pagina);
    pintarPagina(pintor, trabajo, 1);
    pintor.end();

    // 3937 dots per metre are 3.937 pixels per millimetre, so X 40 is pixel 157.5 and Y 60 is
    // pixel 236.2.
    const double pxMm = 3937 / 1000.0;
    // The smallest rectangle around all dark pixels, built by uniting one-pixel rectangles. The
    // threshold of 128 leaves out the faint smoothed edges of the letters.
    const QRect tinta = [&] {
        QRect r;
        for (int y = 0; y < pagina.height(); ++y)
            for (int x = 0; x < pagina.width(); ++x)
                if (qGray(pagina.pixel(x, y)) < 128)
                    r |= QRect(x, y, 1, 1);
        return r;
    }();
    QVERIFY(!tinta.isEmpty());
    // Ink starts just right of X and below Y (the capital's top sits under the
    // ascent), and stays within one line height: nothing from page 2.
    QVERIFY2(tinta.left() >= qFloor(40 * pxMm) && tinta.left() < 42 * pxMm,
             qPrintable(QString::number(tinta.left())));
    QVERIFY2(tinta.top() >= qFloor(60 * pxMm) && tinta.top() < 63 * pxMm,
             qPrintable(QString::number(tinta.top())));
    QVERIFY(tinta.bottom() <= (60 + altoLineaMm(fuente)) * pxMm);
}

void TestImpresion::pintaLosRellenosSinJunturas() {
    // 100 dpi: the boxes' edges fall between pixels, where a box drawn on its
    // own would leave a light seam against its neighbour.
    QImage pagina(200, 200, QImage::Format_RGB32);
    pagina.setDotsPerMeterX(3937);
    pagina.setDotsPerMeterY(3937);
    pagina.fill(Qt::white);
    TrabajoImpreso trabajo;
    // The first three boxes tile one square from 10.1 to 20.7 mm: two side by side and one of
    // double width below them. Inner edges run both ways, so a seam would show in either
    // direction.
    trabajo.rellenos = {{1, QRectF(10.1, 10.1, 5.3, 5.3)},
                        {1, QRectF(15.4, 10.1, 5.3, 5.3)},
                        {1, QRectF(10.1, 15.4, 10.6, 5.3)},
                        {2, QRectF(30, 30, 5, 5)}};
    QPainter pintor(&pagina);
    // Smoothing blends partly covered edge pixels with the background, which is what makes seams
    // possible in the first place.
    pintor.setRenderHint(QPainter::Antialiasing);
    pintarPagina(pintor, trabajo, 1);
    pintor.end();

    const double pxMm = 3937 / 1000.0;
    for (int y = 0; y < pagina.height(); ++y)
        for (int x = 0; x < pagina.width(); ++x) {
            const int gris = qGray(pagina.pixel(x, y));
            // Every pixel wholly inside the 10.6 mm square is black; none
            // outside it is touched, and nothing of page 2 shows.
            const bool dentro = x >= qCeil(10.1 * pxMm) && x + 1 <= qFloor(20.7 * pxMm) &&
                                y >= qCeil(10.1 * pxMm) && y + 1 <= qFloor(20.7 * pxMm);
            // Leaves a margin of one pixel around the edges. The square runs from 39.76 to 81.50
            // pixels: 40 to 80 must be black, up to 37 and from 83 on must be white, and the
            // pixels between may be partly covered and are not checked.
            const bool fuera = x + 1 < 10.1 * pxMm - 1 || x > 20.7 * pxMm + 1 ||
                               y + 1 < 10.1 * pxMm - 1 || y > 20.7 * pxMm + 1;
            if (dentro)
                QVERIFY2(gris == 0,
                         qPrintable(QStringLiteral("(%1, %2) %3").arg(x).arg(y).arg(gris)));
            if (fuera)
                QVERIFY2(gris == 255,
                         qPrintable(QStringLiteral("(%1, %2) %3").arg(x).arg(y).arg(gris)));
        }
}

// Supplies main() with the application object that fonts and painting need. The .moc include has
// to follow the class, because a Q_OBJECT class defined in a .cpp file gets its generated code
// that way.
QTEST_MAIN(TestImpresion)
#include "test_impresion.moc"
