/*
 * Prints each document into a recorder instead of a printer and compares the record, as lines of
 * text, with a stored file. A row's lambda prints, SuperficieGrabadora collects the jobs and raw
 * data, serializar turns them into lines, and compararConDorado finds the file by the row's name.
 * Two tests share those files: documento prints from saved settings and conOpciones from the same
 * options passed as values. The recorder has to exist before the print, and locale and clock are
 * fixed because dates are printed.
 */
#include "cash/diacierre.h"
#include "nucleo/cash/almacencierre.h"
#include "nucleo/cash/informecierre.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/claves.h"
#include "nucleo/comun/fechas.h"
#include "nucleo/printing/cocina.h"
#include "nucleo/printing/factura.h"
#include "nucleo/printing/opciones.h"
#include "nucleo/printing/superficie.h"
#include "nucleo/store/basedatos.h"
#include "support/documentosprueba.h"
#include "support/entorno.h"
#include "support/superficiegrabadora.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QtTest>
#include <cmath>
#include <functional>

using namespace platora;
using platora::prueba::Entorno;
using platora::prueba::SuperficieGrabadora;

// Golden files of the printed documents: every page of each document, in
// each layout and on each paper, recorded and written out as text, must be
// what tests/data/dorados holds. A change that moves a print fails here with
// the lines it moved; one meant to move it rewrites the files with
// PLATORA_DORADOS_ESCRIBIR=1, and the diff of those files is its review.

namespace {

// The final slash is needed, as compararConDorado appends the file name directly. PLATORA_FUENTES
// has to be a string literal for the two pieces to join.
const QString kCarpeta = QStringLiteral(PLATORA_FUENTES "/tests/data/dorados/");

// Just the exact value "1" turns writing on; unset, empty or "true" means compare.
bool escribir() {
    return qEnvironmentVariable("PLATORA_DORADOS_ESCRIBIR") == QLatin1String("1");
}

// Millimetres to the hundredth, never "-0.00".
QString mm(double valor) {
    // 12.346 becomes 12.35. A value like -0.004 rounds to minus zero, which compares equal to 0
    // and is replaced by a plain 0.0, so a tiny shift of sign does not change the file.
    const double redondo = std::round(valor * 100) / 100;
    return QString::number(redondo == 0 ? 0.0 : redondo, 'f', 2);
}

// Gives, for example, "Sans Serif 14 N". N stands for negrita and K for cursiva, so a change of
// style alone also shows up as a difference.
QString fuente(const Fuente& f) {
    return f.nombre + u' ' + QString::number(f.tamano) +
           (f.negrita ? QStringLiteral(" N") : QString()) +
           (f.cursiva ? QStringLiteral(" K") : QString());
}

QString papel(const TrabajoImpreso& t) {
    // Measured paper comes first and prints as "80.00 x 150.00 mm"; a standard size is used when
    // there is none. The key of a QPageSize is written rather than its name, as the name can be
    // translated.
    if (t.papelMm)
        return mm(t.papelMm->width()) + QStringLiteral(" x ") + mm(t.papelMm->height()) +
               QStringLiteral(" mm");
    QString texto = t.papel ? QPageSize(*t.papel).key() : QStringLiteral("el de la impresora");
    if (t.orientacion)
        texto += *t.orientacion == QPageLayout::Landscape ? QStringLiteral(" horizontal")
                                                          : QStringLiteral(" vertical");
    return texto;
}

// Everything the printers got, one line per item: each job with its paper and
// cut, then page by page its texts (top-left corner, font, the text between
// quotes so that padding shows) and its filled boxes, then the raw jobs.
QStringList serializar(const SuperficieGrabadora& grabadora) {
    QStringList lineas;
    int numero = 0;
    for (const TrabajoImpreso& t : grabadora.trabajos()) {
        lineas << QStringLiteral("trabajo %1: %2 en %3, páginas: %4")
                      .arg(++numero)
                      .arg(t.documento, t.impresora)
                      .arg(t.paginas);
        lineas << QStringLiteral("papel: ") + papel(t);
        lineas << QStringLiteral("corte: ") +
                      (t.cortarPapel ? QStringLiteral("sí") : QStringLiteral("no"));
        // Going page by page groups the items, while texts and boxes keep the order they were
        // recorded in. A document that draws the same things in another order therefore differs
        // from its file.
        for (int pagina = 1; pagina <= t.paginas; ++pagina) {
            lineas << QStringLiteral("página %1").arg(pagina);
            for (const TextoImpreso& texto : t.textos)
                if (texto.pagina == pagina)
                    lineas << QStringLiteral("  texto (%1, %2) %3: \"%4\"")
                                  .arg(mm(texto.x), mm(texto.y), fuente(texto.fuente), texto.texto);
            for (const RellenoImpreso& r : t.rellenos)
                if (r.pagina == pagina)
                    lineas << QStringLiteral("  relleno (%1, %2) %3 x %4")
                                  .arg(mm(r.mm.x()), mm(r.mm.y()), mm(r.mm.width()),
                                       mm(r.mm.height()));
        }
    }
    // Raw jobs are listed after all the printed ones, so the record does not say which came first.
    // Their bytes are written in hex, such as "1b 70 00", as they need not be readable text.
    for (const SuperficieGrabadora::EnvioCrudo& envio : grabadora.envios())
        lineas << QStringLiteral("crudo en %1: %2 (%3)")
                      .arg(envio.impresora, QString::fromLatin1(envio.datos.toHex(' ')),
                           envio.titulo);
    return lineas;
}

// Where the two differ, for the failure message: the lines both share at
// the start and the end are left out, the rest shows as "-" (in the file)
// and "+" (printed now), at most kMaximo of each, with the line number.
QString diferencias(const QStringList& esperadas, const QStringList& impresas) {
    constexpr qsizetype kMaximo = 10;
    qsizetype inicio = 0;
    while (inicio < esperadas.size() && inicio < impresas.size() &&
           esperadas[inicio] == impresas[inicio])
        ++inicio;
    qsizetype fin = 0; // lines equal at the end
    // The limit minus inicio keeps the shared end from overlapping the shared start. With a, a in
    // the file and a printed, inicio is 1 and fin must stay 0; counting that a twice would hide
    // the extra line.
    while (fin < esperadas.size() - inicio && fin < impresas.size() - inicio &&
           esperadas[esperadas.size() - 1 - fin] == impresas[impresas.size() - 1 - fin])
        ++fin;
    QStringList texto{QStringLiteral("%1 líneas en el fichero, %2 impresas; desde la línea %3:")
                          .arg(esperadas.size())
                          .arg(impresas.size())
                          .arg(inicio + 1)};
    const auto anadir = [&](const QStringList& lineas, QChar signo) {
        const qsizetype hasta = lineas.size() - fin;
        for (qsizetype n = inicio; n < hasta && n < inicio + kMaximo; ++n)
            texto << signo + QStringLiteral(" %1 ").arg(n + 1, 4) + lineas[n];
        // With 25 differing lines the first 10 are shown and this adds "... 15 más" after the
        // sign.
        if (hasta - inicio > kMaximo)
            texto << QStringLiteral("%1 ... %2 más").arg(signo).arg(hasta - inicio - kMaximo);
    };
    anadir(esperadas, u'-');
    anadir(impresas, u'+');
    return texto.join(u'\n');
}

// A telephone order's bill for a customer, long enough for a second A4 page.
DatosFactura facturaTelefono() {
    // Starts from the table bill and clears what belongs to the table, so the lines of facturaMesa
    // come before the 48 added here.
    DatosFactura d = prueba::facturaMesa();
    d.numeroFactura = 8;
    d.telefonico = true;
    d.numeroMesa.clear();
    d.comensales.clear();
    d.telefonoCasa = QStringLiteral("912345678");
    d.conCliente = true;
    d.nombreContacto = QStringLiteral("María López");
    d.direccion = QStringLiteral("Calle de la Princesa 25, 3º B");
    for (int n = 1; n <= 48; ++n) {
        // Quantities run from 1 to 3 and prices from 1.15 to 3.25, fixed by n so that the print is
        // the same each time. For n = 1 that is 2 x 1.50 = 3.00.
        const double cantidad = n % 3 + 1;
        const double precio = 1.15 + 0.35 * (n % 7);
        d.lineas.append({.nombre = QStringLiteral("Ración de la casa %1").arg(n),
                         .cantidad = cantidad,
                         .precio = precio,
                         .subTotal = cantidad * precio});
    }
    // Summed again over all lines, because the total copied from facturaMesa does not include the
    // new ones.
    d.total = 0;
    for (const LineaDetalle& l : d.lineas)
        d.total += l.subTotal;
    return d;
}

// The kitchen's lines of a telephone order, with its customer.
DestinoCocina cocinaTelefono() {
    DestinoCocina d;
    d.idPedido = 32;
    d.telefono = QStringLiteral("912345678");
    d.nombre = QStringLiteral("María López");
    d.direccion = QStringLiteral("Calle de la Princesa 25, 3º B");
    d.lineas = QList<LineaCocina>{
        {QStringLiteral("21"), QStringLiteral("Croquetas caseras"), QStringLiteral("6")},
        {QStringLiteral("104"), prueba::kNombreLargo, QStringLiteral("1")}};
    return d;
}

bool factura(DatosFactura datos, quint8 descuento, bool generico) {
    return generico ? ImprimeFacturaGenerica(datos, descuento) : ImprimeFactura(datos, descuento);
}

// The close of the close's test day (see diacierre.h), read from the
// database and printed that night.
bool cierreDelDia(Entorno& e, bool generico) {
    // Set before the day is prepared, read and printed, so that all three steps see the same
    // moment. cleanup releases the clock after the row.
    fechas::fijarReloj([] { return QDateTime(QDate(2026, 12, 15), QTime(23, 5, 0)); });
    BaseDatos bd(e.rutaBase());
    // Has to come before cierre::leer, which reads the day from this database. The demo base that
    // documento asks for through conBase supplies the file behind rutaBase.
    prueba::prepararDia(bd, e.carpeta() + QStringLiteral("/Datos/cobros.dat"));
    const InformeCierre informe = informeCierre(cierre::leer(bd, cierre::impuestoCierre()));
    return generico ? ImprimeCierreGenerico(informe, prueba::kImpresoraTiques)
                    : ImprimeCierre(informe, prueba::kImpresoraTiques);
}

using Imprimir = std::function<bool(Entorno&, bool generico)>;

// The options configurarDocumentos (with the header on) stands for, given
// as values, and the close of the close's test day.
struct Dados {
    OpcionesFactura factura;
    OpcionesCocina cocina;
    OpcionesCierre cierre;
    // dados leaves it empty; conOpciones fills it in for the rows with conBase.
    InformeCierre informe;
};

// The values must agree with what configurarDocumentos saves, since both roads are held to the
// same files: a value changed in one place alone makes conOpciones fail. The layout is chosen by
// modo, and the generic one goes without a font name. Bill, kitchen and close each get a copy of
// the same documento.
Dados dados(const QString& papel, bool generico) {
    OpcionesDocumento documento;
    documento.impresora = prueba::kImpresoraTiques;
    documento.copias = 1;
    documento.papel = papelDe(papel);
    documento.modo = generico ? ModoImpresion::Generico : ModoImpresion::ConEstilo;
    documento.fuente = generico ? QString() : QStringLiteral("Sans Serif");
    documento.tamanos = {14, 12, 10};
    documento.cortarPapel = true;
    Dados d;
    d.factura.documento = documento;
    d.factura.empresa = {QStringLiteral("La Tasca"), QStringLiteral("Tasca S.L."),
                         QStringLiteral("C/ Real 1"), QStringLiteral("910000000"),
                         QStringLiteral("B12345678")};
    d.factura.divisa = QStringLiteral("euros");
    d.factura.impuesto.aparte = true;
    d.factura.impuesto.tipo = 10;
    d.factura.impuesto.tipoLeido = true;
    d.factura.encabezado = true;
    d.factura.comienzoEncabezado = 2;
    d.factura.comienzoDatos = 30;
    d.factura.comienzoDetalle = 60;
    d.cocina.documento = documento;
    d.cierre.documento = documento;
    d.cierre.comienzoEncabezado = 2;
    return d;
}

using ImprimirDado = std::function<bool(const Dados&)>;

// Compares what was printed with this row's golden file (or writes it).
void compararConDorado(const QStringList& impresas) {
    // Row names are file names, as in "factura-estilo-a4.txt", so renaming a row means renaming
    // its file. The QVERIFY macros here return from this function and not from the test, which is
    // why both tests call it as their last step.
    const QString ruta = kCarpeta + QString::fromLatin1(QTest::currentDataTag()) + ".txt";
    QFile fichero(ruta);
    // In this mode nothing is compared. Both tests write the same files, so it takes a later run
    // without the variable to show that the two agree.
    if (escribir()) {
        QVERIFY(QDir().mkpath(kCarpeta));
        QVERIFY2(fichero.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(ruta));
        fichero.write((impresas.join(u'\n') + u'\n').toUtf8());
        qInfo("escrito %s", qPrintable(ruta));
        return;
    }
    QVERIFY2(
        fichero.open(QIODevice::ReadOnly),
        qPrintable(ruta + QStringLiteral(" no existe: PLATORA_DORADOS_ESCRIBIR=1 lo escribe")));
    // The file ends in a line break, so split leaves an empty piece at the end: "a", "b" and ""
    // for two lines. It is removed to match the printed list.
    QStringList esperadas = QString::fromUtf8(fichero.readAll()).split(u'\n');
    if (!esperadas.isEmpty() && esperadas.last().isEmpty())
        esperadas.removeLast();
    QVERIFY2(impresas == esperadas, qPrintable(ruta + u'\n' + diferencias(esperadas, impresas)));
}

// A missing file reads as empty, so conOpciones can compare the settings before and after a print
// even if none were ever written.
QByteArray contenido(const QString& ruta) {
    QFile fichero(ruta);
    return fichero.open(QIODevice::ReadOnly) ? fichero.readAll() : QByteArray();
}

} // namespace

Q_DECLARE_METATYPE(Imprimir)
Q_DECLARE_METATYPE(ImprimirDado)

class TestDorados : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The dates print as the program prints them.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
    // Runs after failed rows as well, so a fixed clock does not carry over to the next one.
    void cleanup() { fechas::fijarReloj({}); }
    void documento_data();
    void documento();
    // The same documents from options given as values, with no setting
    // written: what they print is the golden file of the settings' road.
    void conOpciones_data();
    void conOpciones();
};

// Six documents, two layouts and three papers make 36 rows. Those with conBase need the demo
// database, which here is the close alone.
void TestDorados::documento_data() {
    QTest::addColumn<bool>("conBase");
    QTest::addColumn<bool>("generico");
    QTest::addColumn<QString>("papel");
    QTest::addColumn<Imprimir>("imprimir");
    struct Documento {
        const char* nombre;
        bool conBase;
        Imprimir imprimir;
    };
    const Documento documentos[] = {
        {"factura", false, [](Entorno&, bool g) { return factura(prueba::facturaMesa(), 10, g); }},
        {"telefono", false, [](Entorno&, bool g) { return factura(facturaTelefono(), 0, g); }},
        {"ticket", false,
         [](Entorno&, bool g) {
             DatosFactura d = prueba::facturaMesa();
             d.legal = prueba::ticketMesa();
             return factura(d, 10, g);
         }},
        {"cocina", false,
         [](Entorno&, bool g) {
             return g ? ImprimeCocinaGenerica(QString(), prueba::cocinaMesa())
                      : ImprimeCocina(QString(), prueba::cocinaMesa());
         }},
        // The layout is the one of ImpresoraGenerica.
        {"anulado", false, [](Entorno&, bool) { return ImprimirAnuladoCocina(cocinaTelefono()); }},
        {"cierre", true, cierreDelDia},
    };
    for (const Documento& d : documentos)
        for (const bool generico : {false, true})
            for (const char* papel : {"A4", "80", "58"})
                QTest::addRow("%s-%s-%s", d.nombre, generico ? "generico" : "estilo",
                              QString::fromLatin1(papel).toLower().toLatin1().constData())
                    << d.conBase << generico << QString::fromLatin1(papel) << d.imprimir;
}

void TestDorados::documento() {
    QFETCH(bool, conBase);
    QFETCH(bool, generico);
    QFETCH(QString, papel);
    QFETCH(Imprimir, imprimir);
    Entorno e(conBase ? Entorno::Base::Demo : Entorno::Base::Ninguna);
    prueba::configurarDocumentos(papel, generico ? QStringLiteral("1") : QStringLiteral("0"));
    // Switches the header on in addition to configurarDocumentos; dados does the same with
    // encabezado = true.
    ajustes::guardar(claves::ImprimeEncabezado, QStringLiteral("1"));
    SuperficieGrabadora grabadora({prueba::kImpresoraTiques});
    QVERIFY(imprimir(e, generico));
    // A print that returned true but sent nothing would otherwise be written out as an almost
    // empty file in writing mode.
    QVERIFY(!grabadora.trabajos().isEmpty());
    const QStringList impresas = serializar(grabadora);

    compararConDorado(impresas);
}

// The row names must be the same as in documento_data, as they pick the file to compare with. The
// lambdas get no generico flag: one function serves both layouts, because the options carry the
// mode.
void TestDorados::conOpciones_data() {
    QTest::addColumn<bool>("conBase");
    QTest::addColumn<bool>("generico");
    QTest::addColumn<QString>("papel");
    QTest::addColumn<ImprimirDado>("imprimir");
    struct Documento {
        const char* nombre;
        bool conBase;
        ImprimirDado imprimir;
    };
    const Documento documentos[] = {
        {"factura", false,
         [](const Dados& o) {
             quint8 descuento = 10;
             return ImprimeFactura(prueba::facturaMesa(), descuento, o.factura);
         }},
        {"telefono", false,
         [](const Dados& o) {
             quint8 descuento = 0;
             return ImprimeFactura(facturaTelefono(), descuento, o.factura);
         }},
        {"ticket", false,
         [](const Dados& o) {
             DatosFactura d = prueba::facturaMesa();
             d.legal = prueba::ticketMesa();
             quint8 descuento = 10;
             return ImprimeFactura(d, descuento, o.factura);
         }},
        {"cocina", false,
         [](const Dados& o) { return ImprimeCocina(QString(), prueba::cocinaMesa(), o.cocina); }},
        {"anulado", false,
         [](const Dados& o) { return ImprimirAnuladoCocina(cocinaTelefono(), o.cocina); }},
        {"cierre", true, [](const Dados& o) { return ImprimeCierre(o.informe, o.cierre); }},
    };
    for (const Documento& d : documentos)
        for (const bool generico : {false, true})
            for (const char* papel : {"A4", "80", "58"})
                QTest::addRow("%s-%s-%s", d.nombre, generico ? "generico" : "estilo",
                              QString::fromLatin1(papel).toLower().toLatin1().constData())
                    << d.conBase << generico << QString::fromLatin1(papel) << d.imprimir;
}

void TestDorados::conOpciones() {
    QFETCH(bool, conBase);
    QFETCH(bool, generico);
    QFETCH(QString, papel);
    QFETCH(ImprimirDado, imprimir);
    Dados opciones = dados(papel, generico);
    // The inner Entorno ends with this block, and bd, declared after it, is closed first. What
    // remains is the report in opciones, so the print below cannot draw on the settings used to
    // read it.
    if (conBase) {
        // The close is read with the close's own tax settings, in a till
        // of its own; the print below has none.
        Entorno dia(Entorno::Base::Demo);
        prueba::configurarDocumentos(papel);
        fechas::fijarReloj([] { return QDateTime(QDate(2026, 12, 15), QTime(23, 5, 0)); });
        BaseDatos bd(dia.rutaBase());
        prueba::prepararDia(bd, dia.carpeta() + QStringLiteral("/Datos/cobros.dat"));
        opciones.informe = informeCierre(cierre::leer(bd, cierre::impuestoCierre()));
    } else {
        // configurarDocumentos is not called for these rows, so the clock is set here, to the
        // moment the stored files were printed with.
        fechas::fijarReloj([] { return QDateTime(QDate(2026, 12, 28), QTime(21, 30, 5)); });
    }
    Entorno e(Entorno::Base::Ninguna);
    // Taken before the print, so that the comparison afterwards shows the print saved no settings.
    const QByteArray ajustesAntes = contenido(e.rutaAjustes());
    SuperficieGrabadora grabadora({prueba::kImpresoraTiques});
    QVERIFY(imprimir(opciones));
    QVERIFY(!grabadora.trabajos().isEmpty());
    QCOMPARE(contenido(e.rutaAjustes()), ajustesAntes);
    // With neither group in the file, there were no saved options to print from, and what came out
    // must stem from the values passed in.
    const QStringList grupos = QSettings(e.rutaAjustes(), QSettings::IniFormat).childGroups();
    QVERIFY2(!grupos.contains(QStringLiteral("Configuracion")) &&
                 !grupos.contains(QStringLiteral("Empresa")),
             qPrintable(grupos.join(u' ')));
    compararConDorado(serializar(grabadora));
}

QTEST_MAIN(TestDorados)
#include "test_dorados.moc"
