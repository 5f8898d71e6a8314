#include "nucleo/printing/colascups.h"

#include "nucleo/comun/registro.h"
#include "nucleo/printing/superficie.h"

#include <QList>
#include <QMarginsF>
#include <algorithm>
#include <cups/cups.h>
#include <memory>

namespace platora {

namespace {

constexpr int kEsperaConexionMs = 5000;
constexpr double kEsperaRespuestaS = 15;

// Called when an answer takes longer than kEsperaRespuestaS: stop waiting.
int dejarDeEsperar(http_t*, void*) {
    return 0;
}

// One connection to the server, for one exchange.
class Conexion {
public:
    Conexion()
        : http_(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                             kEsperaConexionMs, nullptr)) {
        if (http_)
            httpSetTimeout(http_, kEsperaRespuestaS, dejarDeEsperar, nullptr);
    }
    ~Conexion() {
        if (http_)
            httpClose(http_);
    }
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;

    bool abierta() const { return http_ != nullptr; }
    http_t* http() const {
        if (!http_)
            throw errorImpresora(QStringLiteral("no hay conexión con el servidor de impresión %1")
                                     .arg(QString::fromUtf8(cupsServer())));
        return http_;
    }

private:
    http_t* http_;
};

struct LiberarDestino {
    void operator()(cups_dest_t* destino) const { cupsFreeDests(1, destino); }
};
using Destino = std::unique_ptr<cups_dest_t, LiberarDestino>;

ErrorPlatora errorCups(const QString& cola) {
    return errorImpresora(cola + QStringLiteral(": ") + QString::fromUtf8(cupsLastErrorString()));
}

// "cocina/copia" is queue "cocina", instance "copia" (the user's own options
// for it); CUPS prints on the queue.
QByteArray nombreCola(const QString& cola) {
    return cola.section(u'/', 0, 0).toUtf8();
}

// The queue as the server sees it now; it must exist, be running and take jobs.
Destino colaDispuesta(http_t* http, const QString& cola) {
    const QByteArray nombre = nombreCola(cola);
    const QByteArray instancia = cola.section(u'/', 1).toUtf8();
    Destino destino(cupsGetNamedDest(http, nombre.constData(),
                                     instancia.isEmpty() ? nullptr : instancia.constData()));
    if (!destino)
        throw errorImpresora(QStringLiteral("la impresora %1 no existe").arg(cola));
    const auto opcion = [&](const char* nombreOpcion) {
        return QByteArray(cupsGetOption(nombreOpcion, destino->num_options, destino->options));
    };
    if (opcion("printer-state") == QByteArray::number(IPP_PSTATE_STOPPED))
        throw errorImpresora(QStringLiteral("la impresora %1 está detenida").arg(cola));
    if (opcion("printer-is-accepting-jobs") == "false")
        throw errorImpresora(QStringLiteral("la impresora %1 no acepta trabajos").arg(cola));
    return destino;
}

// A sheet of a queue: its size and where the queue can print on it.
struct Hoja {
    QByteArray medio; // the media name the job asks for
    QPageSize tamano;
    QMarginsF margenesMm; // the printable area's distance from each edge
};

// The sheet `medio` as the queue knows it (its printable area included);
// the queue's default sheet when `medio` is empty. Unset when the queue does
// not say.
std::optional<Hoja> hojaDeLaCola(http_t* http, cups_dest_t* destino, QByteArray medio) {
    cups_dinfo_t* info = cupsCopyDestInfo(http, destino);
    if (!info)
        return std::nullopt;
    // Not cupsGetDestMediaDefault: it reads only the options saved for the
    // destination and answers US Letter for any queue without them, so an A4
    // page went out as Letter and the filters stretched and cut it to fit the
    // A4 sheet. The queue's own default is its media-default.
    if (medio.isEmpty())
        if (ipp_attribute_t* defecto = cupsFindDestDefault(http, destino, info, "media"))
            medio = QByteArray(ippGetString(defecto, 0, nullptr));
    cups_size_t medida{};
    const bool conocida =
        !medio.isEmpty() && cupsGetDestMediaByName(http, destino, info, medio.constData(),
                                                   CUPS_MEDIA_FLAGS_DEFAULT, &medida) != 0;
    cupsFreeDestInfo(info);
    if (!conocida || medida.width <= 0 || medida.length <= 0)
        return std::nullopt;
    // Hundredths of a millimetre; a size close to a standard one is that one.
    const auto mm = [](int centesimas) { return std::max(centesimas, 0) / 100.0; };
    return Hoja{QByteArray(medida.media),
                QPageSize(QSizeF(mm(medida.width), mm(medida.length)), QPageSize::Millimeter,
                          QString(), QPageSize::FuzzyMatch),
                QMarginsF(mm(medida.left), mm(medida.top), mm(medida.right), mm(medida.bottom))};
}

// One job of one document: created, sent and closed, or cancelled.
int enviarTrabajo(http_t* http, const QString& cola, const QString& titulo, const char* formato,
                  const QByteArray& datos, int numOpciones, cups_option_t* opciones) {
    const QByteArray nombre = nombreCola(cola);
    const QByteArray documento = titulo.toUtf8();
    const int trabajo =
        cupsCreateJob(http, nombre.constData(), documento.constData(), numOpciones, opciones);
    if (trabajo == 0)
        throw errorCups(cola);
    if (cupsStartDocument(http, nombre.constData(), trabajo, documento.constData(), formato, 1) !=
        HTTP_STATUS_CONTINUE) {
        const ErrorPlatora error = errorCups(cola);
        cupsCancelJob2(http, nombre.constData(), trabajo, 0);
        throw error;
    }
    const bool escrito =
        cupsWriteRequestData(http, datos.constData(), static_cast<size_t>(datos.size())) ==
        HTTP_STATUS_CONTINUE;
    const bool terminado = cupsFinishDocument(http, nombre.constData()) == IPP_STATUS_OK;
    if (!escrito || !terminado) {
        const ErrorPlatora error = errorCups(cola);
        cupsCancelJob2(http, nombre.constData(), trabajo, 0);
        throw error;
    }
    return trabajo;
}

} // namespace

QString opcionMedidaCups(const QSizeF& mm) {
    const auto medida = [](double valor) { return QString::number(valor, 'f', 2); };
    return QStringLiteral("Custom.%1x%2mm").arg(medida(mm.width()), medida(mm.height()));
}

namespace {

struct Cola {
    QString nombre; // "cola" or "cola/instancia"
    bool predeterminada = false;
};

// The server's queues in its order; none when it does not answer.
QList<Cola> colasDelServidor() {
    QList<Cola> colas;
    const Conexion conexion;
    if (!conexion.abierta())
        return colas;
    cups_dest_t* destinos = nullptr;
    const int cuantos = cupsGetDests2(conexion.http(), &destinos);
    for (int i = 0; i < cuantos; ++i) {
        QString nombre = QString::fromUtf8(destinos[i].name);
        if (destinos[i].instance)
            nombre += u'/' + QString::fromUtf8(destinos[i].instance);
        colas << Cola{nombre, destinos[i].is_default != 0};
    }
    cupsFreeDests(cuantos, destinos);
    return colas;
}

} // namespace

QStringList ColasCups::nombres() const {
    QStringList nombres;
    for (const Cola& cola : colasDelServidor())
        nombres << cola.nombre;
    return nombres;
}

QString ColasCups::predeterminada() const {
    for (const Cola& cola : colasDelServidor())
        if (cola.predeterminada)
            return cola.nombre;
    return QString();
}

void ColasCups::imprimir(const TrabajoImpreso& trabajo) {
    const Conexion conexion;
    const QString& cola = trabajo.impresora;
    const Destino destino = colaDispuesta(conexion.http(), cola);
    std::optional<QPageSize> papel;
    QMarginsF margenes;
    cups_option_t* opciones = nullptr;
    int numOpciones = 0;
    if (trabajo.papelMm) {
        // The paper goes with the job, so that the queue neither lays a
        // receipt out on its default sheet nor scales it. PageSize, not
        // media: CUPS rounds a custom media to whole points.
        numOpciones =
            cupsAddOption("PageSize", opcionMedidaCups(*trabajo.papelMm).toUtf8().constData(),
                          numOpciones, &opciones);
    } else {
        // A page goes on the sheet the job asks for, or the queue's own, drawn
        // from the top-left corner of what the queue can print on it and sent
        // at its size: nothing to fit, so nothing moves or is cut.
        const QByteArray pedido =
            trabajo.papel ? QPageSize(*trabajo.papel).key().toUtf8() : QByteArray();
        if (const std::optional<Hoja> hoja = hojaDeLaCola(conexion.http(), destino.get(), pedido)) {
            papel = hoja->tamano;
            margenes = hoja->margenesMm;
            numOpciones = cupsAddOption("media", hoja->medio.constData(), numOpciones, &opciones);
        } else if (!pedido.isEmpty()) {
            numOpciones = cupsAddOption("media", pedido.constData(), numOpciones, &opciones);
        }
    }
    numOpciones = cupsAddOption("print-scaling", "none", numOpciones, &opciones);
    try {
        const QByteArray pdf = pdfDelTrabajo(trabajo, papel, margenes);
        const int numero = enviarTrabajo(conexion.http(), cola, trabajo.documento,
                                         "application/pdf", pdf, numOpciones, opciones);
        qCInfo(lcUi).noquote() << "trabajo" << numero << "en la cola" << cola;
    } catch (...) {
        cupsFreeOptions(numOpciones, opciones);
        throw;
    }
    cupsFreeOptions(numOpciones, opciones);
}

void ColasCups::enviarCrudo(const QString& cola, const QByteArray& datos, const QString& titulo) {
    const Conexion conexion;
    colaDispuesta(conexion.http(), cola);
    const int numero =
        enviarTrabajo(conexion.http(), cola, titulo, CUPS_FORMAT_RAW, datos, 0, nullptr);
    qCInfo(lcUi).noquote() << "trabajo" << numero << "(datos en crudo) en la cola" << cola;
}

} // namespace platora
