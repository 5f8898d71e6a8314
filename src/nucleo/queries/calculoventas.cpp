#include "nucleo/queries/calculoventas.h"

#include "nucleo/comun/errores.h"
#include "nucleo/store/basedatos.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <mutex>

namespace platora::informes {

// What the threads of one computation share. The pieces are handed out by
// number; each result lands in its own place, so no order is imposed.
struct CalculoVentas::Estado {
    QString ruta;
    Peticion peticion;
    std::vector<Tramo> tramos;
    std::vector<Parte> partes;
    std::atomic<int> siguiente = 0;
    // Counted where the progress is told, not in the threads: their
    // messages may arrive out of order, and the bar must never step back.
    int avisados = 0;
    std::atomic<int> vivos = 0;
    std::atomic<bool> parar = false;
    std::mutex cerrojo; // guards catalogo and error
    std::optional<Catalogo> catalogo;
    QString error;
};

CalculoVentas::CalculoVentas(QObject* padre) : QObject(padre) {}

CalculoVentas::~CalculoVentas() {
    // The threads post to this object: they end before it does.
    retirar();
    retirados_.clear();
}

int CalculoVentas::hilosPorDefecto() {
    return std::clamp(QThread::idealThreadCount() / 2, 1, 4);
}

void CalculoVentas::retirar() {
    if (estado_) {
        estado_->parar = true;
        retirados_.push_back({std::move(estado_), std::move(hilos_)});
        estado_.reset();
        hilos_.clear();
    }
    // Joining a thread through with its work costs nothing; the others are
    // left to end their piece.
    std::erase_if(retirados_, [](const Calculo& c) { return c.estado->vivos == 0; });
}

void CalculoVentas::cancelar() {
    if (!estado_)
        return;
    retirar();
    Q_EMIT cancelado();
}

void CalculoVentas::empezar(const QString& ruta, const Peticion& peticion, int hilos) {
    retirar();
    auto estado = std::make_shared<Estado>();
    estado->ruta = ruta;
    estado->peticion = peticion;
    estado->tramos = tramos(peticion);
    estado->partes.resize(estado->tramos.size());
    estado_ = estado;
    const int n = std::clamp(std::min(hilos, static_cast<int>(estado->tramos.size())), 1, 64);
    estado->vivos = n;
    for (int i = 0; i < n; ++i) {
        hilos_.emplace_back([this, estado, primero = i == 0] {
            try {
                BaseDatos bd(estado->ruta, BaseDatos::Modo::SoloLectura);
                if (primero) {
                    Catalogo c = leerCatalogo(bd);
                    const std::lock_guard<std::mutex> g(estado->cerrojo);
                    estado->catalogo = std::move(c);
                }
                const int total = static_cast<int>(estado->tramos.size());
                for (int t = estado->siguiente++; t < total && !estado->parar;
                     t = estado->siguiente++) {
                    estado->partes[t] = leer(bd, estado->tramos[t], estado->peticion.criterio);
                    QMetaObject::invokeMethod(
                        this,
                        [this, estado, total] {
                            const int hechos = ++estado->avisados;
                            if (estado_ == estado)
                                Q_EMIT avance(hechos, total);
                        },
                        Qt::QueuedConnection);
                }
            } catch (const std::exception& e) {
                const std::lock_guard<std::mutex> g(estado->cerrojo);
                if (estado->error.isEmpty()) {
                    const auto* propio = dynamic_cast<const ErrorPlatora*>(&e);
                    estado->error =
                        propio ? propio->descripcion() : QString::fromLocal8Bit(e.what());
                }
                estado->parar = true;
            }
            // The last thread out hands the result over.
            if (--estado->vivos == 0)
                QMetaObject::invokeMethod(
                    this, [this, estado] { acabar(estado); }, Qt::QueuedConnection);
        });
    }
}

void CalculoVentas::acabar(const std::shared_ptr<Estado>& estado) {
    // A computation replaced or cancelled meanwhile says nothing.
    if (estado_ != estado)
        return;
    hilos_.clear(); // all through
    estado_.reset();
    if (!estado->error.isEmpty()) {
        Q_EMIT fallido(estado->error);
        return;
    }
    if (estado->parar || !estado->catalogo) {
        Q_EMIT cancelado();
        return;
    }
    Q_EMIT terminado(combinar(estado->peticion, estado->tramos, estado->partes, *estado->catalogo));
}

} // namespace platora::informes
