#pragma once

#include "queries/almaceninformes.h"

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
// object's thread. A new computation, cancelar() or the object's end stop
// the one under way after the piece being read.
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
    void esperar();
    void acabar(const std::shared_ptr<Estado>& estado);

    std::shared_ptr<Estado> estado_;
    std::vector<std::jthread> hilos_;
};

} // namespace platora::informes
