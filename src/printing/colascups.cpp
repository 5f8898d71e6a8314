#include "printing/colascups.h"

#include "comun/registro.h"
#include "printing/superficie.h"

#include <QList>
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

// The queue's default paper; unset when it does not say.
std::optional<QPageSize> papelDeLaCola(http_t* http, cups_dest_t* destino) {
    cups_dinfo_t* info = cupsCopyDestInfo(http, destino);
    if (!info)
        return std::nullopt;
    cups_size_t medida{};
    const bool conocida = cupsGetDestMediaDefault(http, destino, info, 0, &medida) != 0;
    cupsFreeDestInfo(info);
    if (!conocida || medida.width <= 0 || medida.length <= 0)
        return std::nullopt;
    // Hundredths of a millimetre; a size close to a standard one is that one.
    return QPageSize(QSizeF(medida.width / 100.0, medida.length / 100.0), QPageSize::Millimeter,
                     QString(), QPageSize::FuzzyMatch);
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
    cups_option_t* opciones = nullptr;
    int numOpciones = 0;
    // The paper goes with the job, so that the queue neither lays a receipt
    // out on its default sheet nor scales it; a sheet may be fitted.
    if (trabajo.papelMm) {
        // PageSize, not media: CUPS rounds a custom media to whole points.
        numOpciones =
            cupsAddOption("PageSize", opcionMedidaCups(*trabajo.papelMm).toUtf8().constData(),
                          numOpciones, &opciones);
        numOpciones = cupsAddOption("print-scaling", "none", numOpciones, &opciones);
    } else if (trabajo.papel) {
        numOpciones = cupsAddOption("media", QPageSize(*trabajo.papel).key().toUtf8().constData(),
                                    numOpciones, &opciones);
    } else {
        papel = papelDeLaCola(conexion.http(), destino.get());
    }
    try {
        const QByteArray pdf = pdfDelTrabajo(trabajo, papel);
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
