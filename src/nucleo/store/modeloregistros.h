#pragma once

#include <QAbstractTableModel>
#include <QBrush>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantHash>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace platora {

class BaseDatos;

// The rows of a guarded reading (consultas::LecturaPorPartes) as a table
// model, read on demand: a thread of its own opens a read-only connection to
// the database in use (the till's own one is never touched), runs the
// statement there and hands over a batch of rows whenever the view asks for
// more (fetchMore), so a result of any size opens with its first batch and
// holds only what was scrolled through. The batches come back as signals on
// the model's thread. A new reading or cancelar() stop the one under way
// without waiting for it: a file's statement stops at its next step, a
// server's is cancelled; the model's end waits for its threads, by then
// through.
class ModeloRegistros : public QAbstractTableModel {
    Q_OBJECT
public:
    // Rows a batch holds: a few screens.
    static constexpr int kLote = 256;

    explicit ModeloRegistros(QObject* padre = nullptr);
    ~ModeloRegistros() override;

    // A leading column with no field and no text (a grid's fixed column),
    // painted with `fondo`.
    void ponerColumnaFija(bool fija, const QBrush& fondo = {});

    // Starts reading `sql` with its named `valores` bound, on the database at
    // `ruta` (a file or a server URL); the reading under way is given up.
    // Until its first batch comes the model shows the rows it had.
    void leer(const QString& ruta, const QString& sql, const QVariantHash& valores = {});
    // Gives up the reading under way; `cancelado` follows. `misma`, when
    // given, is a connection to the same server, used to stop a statement
    // running there at once.
    void cancelar(BaseDatos* misma = nullptr);
    // A batch asked for and not come yet.
    bool leyendo() const { return estado_ != nullptr && pendiente_; }
    // Every row of the reading has come.
    bool completo() const { return estado_ == nullptr && !pendiente_; }
    // Asks for every row still to come (for a print or an export).
    void pedirTodo();
    // Waits, handling only this model's own posted batches, until the batch
    // asked for has come; false when the reading failed or was given up.
    bool esperarLote() {
        return esperar([this] { return !leyendo(); });
    }
    // Asks for every row still to come and waits for them the same way.
    bool esperarTodo();

    QStringList campos() const;
    int filas() const { return static_cast<int>(filas_.size()); }
    QVariant valor(int fila, int campo) const;
    QSqlRecord registro(int fila) const;
    // The text a cell shows: numbers in their shortest decimal form.
    static QString textoDe(const QVariant& valor);

    // Reading threads of every model still running.
    static int hilosVivos() { return vivos_; }

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion,
                        int rol = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& padre) const override;
    void fetchMore(const QModelIndex& padre) override;

Q_SIGNALS:
    // The reading's fields and first batch are shown (the rows shown before
    // are gone).
    void preparado();
    // A batch asked for has come (also after preparado).
    void llegaron();
    // The reading failed (nothing of it is shown; the rows before stay).
    void fallido(int numero, const QString& descripcion);
    void cancelado();

private:
    struct Estado;
    struct Lectura {
        std::shared_ptr<Estado> estado;
        std::jthread hilo;
    };
    void pedir(int cuantas);
    bool esperar(const std::function<bool()>& listo);
    void recibir(const std::shared_ptr<Estado>& estado, const QSqlRecord& campos,
                 std::vector<QVariantList> filas, bool fin);
    void fallar(const std::shared_ptr<Estado>& estado, int numero, const QString& descripcion);
    void retirar(BaseDatos* misma);
    int desplazamiento() const { return columnaFija_ ? 1 : 0; }

    bool columnaFija_ = false;
    QBrush fondoFija_;
    QSqlRecord campos_;
    std::vector<QVariantList> filas_;
    // The reading under way (null when none, or when all its rows came).
    std::shared_ptr<Estado> estado_;
    std::jthread hilo_;
    bool pendiente_ = false;
    bool primera_ = false;
    bool todo_ = false;
    // Readings that failed or were given up, for a wait to tell.
    int interrumpidas_ = 0;
    std::vector<Lectura> retiradas_;
    static std::atomic<int> vivos_;
};

} // namespace platora
