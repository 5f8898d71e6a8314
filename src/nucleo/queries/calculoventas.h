#pragma once

#include "nucleo/queries/almaceninformes.h"

#include <QObject>
#include <QString>
#include <memory>
#include <thread>
#include <vector>

namespace platora::informes {

// Computes a report away from the till's thread, so the till stays usable
// while a year of history is read. Each reading thread opens a read-only
// connection of its own to the database in use (a connection belongs to the
// thread that opened it; the till's own one is never touched), reads the
// pieces of tramos() it takes in turn, each in one snapshot, and takes no
// lock another till waits for. The results come back as signals on the
// object's thread. A new computation or cancelar() stop the one under way
// without waiting for it (its threads end after the piece they are reading
// and are joined later); the object's end waits for them.
class CalculoVentas : public QObject {
    Q_OBJECT
public:
    explicit CalculoVentas(QObject* padre = nullptr);
    ~CalculoVentas() override;

    // How many threads a computation uses at most: half the machine's
    // cores, from one to four, and never more than its pieces.
    static int hilosPorDefecto();

    // Starts computing `peticion` on the database at `ruta` (a file or a
    // server URL); one under way is cancelled first, and its signals never
    // come.
    void empezar(const QString& ruta, const Peticion& peticion, int hilos = hilosPorDefecto());
    // Stops the computation under way; `cancelado` follows.
    void cancelar();
    bool enCurso() const { return estado_ != nullptr; }

Q_SIGNALS:
    void avance(int hechos, int total);
    void terminado(const informes::Resultado& resultado);
    void fallido(const QString& descripcion);
    void cancelado();

private:
    struct Estado;
    // One computation's state and its threads.
    struct Calculo {
        std::shared_ptr<Estado> estado;
        std::vector<std::jthread> hilos;
    };
    // The computation under way stops and joins the ones stopped before,
    // once their threads are through.
    void retirar();
    void acabar(const std::shared_ptr<Estado>& estado);

    std::shared_ptr<Estado> estado_;
    std::vector<std::jthread> hilos_;
    std::vector<Calculo> retirados_;
};

} // namespace platora::informes
