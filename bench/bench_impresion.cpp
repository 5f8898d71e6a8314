// Printing a 20-line ticket on an 80 mm roll: laid out only, to the PDF
// stand-in (a file in Impresiones/), and to a CUPS queue until the server
// has taken the job, next to writing the same page with QPdfWriter directly.
// The till waits for none of the paper: a job is done when it is handed over.
//
//   platora_bench_impresion [--benchmark_filter=...]
//   PLATORA_BENCH_COLA  the CUPS queue (default "Platora-PDF", the one
//                       scripts/cups-local.sh makes; CUPS_SERVER names the server)

#include "comun.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/printing/factura.h"
#include "nucleo/printing/impresoras.h"
#include "nucleo/printing/sistemareal.h"
#include "nucleo/printing/superficie.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace platora::banco {
namespace {

DatosFactura ticket() {
    DatosFactura d;
    d.numeroFactura = 1234;
    d.telefonoCasa = QStringLiteral("111111111");
    d.numeroMesa = QStringLiteral("7");
    d.comensales = QStringLiteral("4");
    for (int i = 1; i <= 20; ++i) {
        const double precio = 2.5 + i;
        d.lineas << LineaDetalle{.nombre = QStringLiteral("Plato de la casa número %1").arg(i),
                                 .cantidad = double(1 + i % 3),
                                 .precio = precio,
                                 .subTotal = precio * (1 + i % 3)};
        d.total += d.lineas.last().subTotal;
    }
    return d;
}

void configurar(const QString& impresora) {
    const auto poner = [](const char* clave, const QString& valor) {
        ajustes::guardar(kConfiguracion, QString::fromLatin1(clave), valor);
    };
    poner("ImpresoraFactura", impresora);
    poner("PapelFactura", QStringLiteral("80"));
    // The PDF queue has no knife.
    poner("CortePapel", QStringLiteral("0"));
    poner("NumCopiasFactura", QStringLiteral("1"));
    poner("ImpresoraGenerica", QStringLiteral("0"));
    poner("FuenteTitulo", QStringLiteral("DejaVu Sans"));
    poner("IncluidoImpuesto", QStringLiteral("0"));
    poner("NombreDivisa", QStringLiteral("euros"));
    ajustes::guardar(QStringLiteral("Empresa"), QStringLiteral("NombreComercial"),
                     QStringLiteral("Casa Pepe"));
}

void imprimirTicket(benchmark::State& estado) {
    const DatosFactura datos = ticket();
    for (auto _ : estado) {
        quint8 descuento = 0;
        if (!ImprimeFactura(datos, descuento)) {
            estado.SkipWithError("no se pudo imprimir");
            return;
        }
    }
}

// Keeps the last job instead of printing it: the layout alone.
class Grabar : public SistemaImpresion {
public:
    QStringList impresoras() const override { return {QStringLiteral("Tiques")}; }
    QString predeterminada() const override { return QStringLiteral("Tiques"); }
    QString imprimir(const TrabajoImpreso& trabajo) override {
        ultimo = trabajo;
        return QString();
    }
    void enviarCrudo(const QString&, const QByteArray&, const QString&) override {}
    TrabajoImpreso ultimo;
};

void BM_TiqueMaquetado(benchmark::State& estado) {
    Grabar grabar;
    ponerSistemaImpresion(&grabar);
    configurar(QStringLiteral("Tiques"));
    imprimirTicket(estado);
    ponerSistemaImpresion(nullptr);
}

void BM_TiqueAlPdf(benchmark::State& estado) {
    configurar(QString::fromLatin1(kImpresoraPdf));
    SeleccionaImpresora(QString::fromLatin1(kImpresoraPdf));
    imprimirTicket(estado);
}

void BM_TiqueALaColaCups(benchmark::State& estado) {
    const QString cola = qEnvironmentVariable("PLATORA_BENCH_COLA", QStringLiteral("Platora-PDF"));
    if (!nombresImpresoras().contains(cola)) {
        estado.SkipWithError("sin la cola CUPS (scripts/cups-local.sh, CUPS_SERVER)");
        return;
    }
    configurar(cola);
    imprimirTicket(estado);
}

// The same page drawn straight onto QPdfWriter: its texts at their places,
// into memory, with no layout and no file.
void BM_QPdfWriterDirecto(benchmark::State& estado) {
    Grabar grabar;
    ponerSistemaImpresion(&grabar);
    configurar(QStringLiteral("Tiques"));
    quint8 descuento = 0;
    ImprimeFactura(ticket(), descuento);
    ponerSistemaImpresion(nullptr);
    const TrabajoImpreso trabajo = grabar.ultimo;
    for (auto _ : estado) {
        QByteArray pdf;
        QBuffer destino(&pdf);
        destino.open(QIODevice::WriteOnly);
        QPdfWriter escritor(&destino);
        escritor.setResolution(1200);
        escritor.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        escritor.setPageSize(
            QPageSize(*trabajo.papelMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        QPainter pintor(&escritor);
        const double puntosPorMm = 1200 / 25.4;
        for (const TextoImpreso& texto : trabajo.textos) {
            pintor.setFont(QFont(texto.fuente.qfont(), &escritor));
            pintor.drawText(
                QPointF(texto.x * puntosPorMm, (texto.y + ascensoMm(texto.fuente)) * puntosPorMm),
                texto.texto);
        }
        pintor.end();
        benchmark::DoNotOptimize(pdf.size());
    }
}

} // namespace
} // namespace platora::banco

int main(int argc, char** argv) {
    // A folder and settings of its own: the PDF files pile up there, not in a real till's.
    QTemporaryDir carpeta;
    qputenv("PLATORA_CARPETA", carpeta.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", carpeta.path().toUtf8());
    const auto aplicacion = platora::banco::iniciar(argc, argv);
    if (!aplicacion)
        return 1;
    using namespace platora::banco;
    benchmark::RegisterBenchmark("Tique/maquetado", BM_TiqueMaquetado)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Tique/pdf_de_platora", BM_TiqueAlPdf)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Tique/qpdfwriter_directo", BM_QPdfWriterDirecto)
        ->Unit(benchmark::kMillisecond);
    // Every run leaves a job for the server to work through: a few hundred are enough.
    benchmark::RegisterBenchmark("Tique/cola_cups", BM_TiqueALaColaCups)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(200);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
