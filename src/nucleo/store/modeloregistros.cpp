/*
 * Shows the rows of a statement while a thread reads them in batches. leer() starts the thread,
 * pedir() leaves it a number of rows to read, and the thread posts each batch back to recibir(),
 * which runs on the model's thread and is where rows are added. Estado is shared by both sides and
 * kept alive by shared pointers, so a reading given up can finish on its own. A message counts
 * only while its Estado is still estado_; this is how late batches and errors are dropped.
 */
#include "nucleo/store/modeloregistros.h"

#include "nucleo/comun/errores.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/consultas.h"

#include <QCoreApplication>
#include <algorithm>
#include <condition_variable>
#include <iterator>
#include <limits>
#include <mutex>
#include <utility>

namespace platora {

std::atomic<int> ModeloRegistros::vivos_ = 0;

// What the model and one reading's thread share. The thread waits for a
// number of rows asked for, reads them and posts them back.
struct ModeloRegistros::Estado {
    // ruta, sql and valores are set before the thread starts and only read afterwards, so they
    // need no lock.
    QString ruta;
    QString sql;
    QVariantHash valores;
    std::mutex cerrojo; // guards pedidas and enviados
    std::condition_variable aviso;
    int pedidas = 0;
    // Messages posted to the model, for a wait on them.
    int enviados = 0;
    // Atomic because the reading checks it in the middle of its work, without cerrojo.
    std::atomic<bool> parar = false;
    // The server process running the statement, to cancel it there.
    std::atomic<qint64> proceso = 0;
    // False once the thread's work is over, which tells retirar() that joining it will not wait.
    std::atomic<bool> vivo = true;

    // Called after the message is posted, so a wait that wakes up finds it already in the queue.
    void contarEnvio() {
        {
            const std::lock_guard<std::mutex> g(cerrojo);
            ++enviados;
        }
        aviso.notify_all();
    }
};

ModeloRegistros::ModeloRegistros(QObject* padre) : QAbstractTableModel(padre) {}

// Clearing retiradas_ joins the threads, as a jthread does when destroyed. It is parar, set by
// retirar(), that makes them end.
ModeloRegistros::~ModeloRegistros() {
    // The threads post to this object: they end before it does.
    retirar(nullptr);
    retiradas_.clear();
}

void ModeloRegistros::ponerColumnaFija(bool fija, const QBrush& fondo) {
    beginResetModel();
    columnaFija_ = fija;
    fondoFija_ = fondo;
    endResetModel();
}

// Detaches the reading under way without waiting for it: signals the stop, moves its state and
// thread to retiradas_ and leaves the model with no reading. It emits nothing; that is up to the
// caller.
void ModeloRegistros::retirar(BaseDatos* misma) {
    if (estado_) {
        {
            // parar is set under the lock although it is atomic: otherwise the thread could test
            // it, miss the notify and then sleep for good.
            const std::lock_guard<std::mutex> g(estado_->cerrojo);
            estado_->parar = true;
        }
        estado_->aviso.notify_all();
        // proceso is 0 until the thread has learnt its server process; before that there is
        // nothing to cancel.
        if (misma && misma->motor() == BaseDatos::Motor::PostgreSQL && estado_->proceso != 0) {
            try {
                misma->ejecutar(QStringLiteral("SELECT pg_cancel_backend(?)"),
                                {static_cast<qint64>(estado_->proceso)});
            } catch (const ErrorPlatora&) {
                // The statement then ends at its own time limit.
            }
        }
        retiradas_.push_back({std::move(estado_), std::move(hilo_)});
        estado_.reset();
    }
    pendiente_ = false;
    primera_ = false;
    todo_ = false;
    // Joining a thread through with its work costs nothing; the others are
    // left to stop at their next step.
    std::erase_if(retiradas_, [](const Lectura& l) { return !l.estado->vivo; });
}

// With no reading under way nothing happens and cancelado is not emitted. The raised counter makes
// a wait in esperar() return false.
void ModeloRegistros::cancelar(BaseDatos* misma) {
    if (!estado_)
        return;
    retirar(misma);
    ++interrumpidas_;
    Q_EMIT cancelado();
}

void ModeloRegistros::leer(const QString& ruta, const QString& sql, const QVariantHash& valores) {
    retirar(nullptr);
    auto estado = std::make_shared<Estado>();
    estado->ruta = ruta;
    estado->sql = sql;
    estado->valores = valores;
    estado_ = estado;
    primera_ = true;
    ++vivos_;
    // The lambda holds its own reference to estado, as estado_ may be reset or replaced while the
    // thread still runs.
    hilo_ = std::jthread([this, estado] {
        try {
            // Opened inside the thread, since a Qt SQL connection may only be used from the thread
            // that created it.
            BaseDatos bd(estado->ruta, BaseDatos::Modo::SoloLectura);
            if (bd.motor() == BaseDatos::Motor::PostgreSQL) {
                QSqlQuery q = bd.ejecutar(QStringLiteral("SELECT pg_backend_pid()"));
                if (q.next())
                    estado->proceso = q.value(0).toLongLong();
            }
            if (!estado->parar) {
                consultas::LecturaPorPartes lectura(bd, estado->sql, estado->valores,
                                                    &estado->parar);
                QSqlRecord campos = lectura.campos();
                for (;;) {
                    int cuantas = 0;
                    {
                        std::unique_lock<std::mutex> l(estado->cerrojo);
                        estado->aviso.wait(
                            l, [&] { return estado->pedidas > 0 || estado->parar.load(); });
                        if (estado->parar)
                            break;
                        // Taking the number and leaving 0 serves each request once. The lock is
                        // released before reading, so the model can ask or stop during a slow
                        // step.
                        cuantas = std::exchange(estado->pedidas, 0);
                    }
                    std::vector<QVariantList> filas = lectura.siguientes(cuantas);
                    const bool fin = lectura.acabada();
                    QMetaObject::invokeMethod(
                        this,
                        [this, estado, campos, filas = std::move(filas), fin]() mutable {
                            recibir(estado, campos, std::move(filas), fin);
                        },
                        Qt::QueuedConnection);
                    estado->contarEnvio();
                    if (fin)
                        break;
                }
            }
        } catch (const std::exception& e) {
            // After a stop, an error is only the effect of the cancelling and is not reported.
            if (!estado->parar) {
                const auto* propio = dynamic_cast<const ErrorPlatora*>(&e);
                const int numero = propio ? propio->numero() : err::ErrorBaseDatos;
                const QString texto =
                    propio ? propio->descripcion() : QString::fromLocal8Bit(e.what());
                QMetaObject::invokeMethod(
                    this, [this, estado, numero, texto] { fallar(estado, numero, texto); },
                    Qt::QueuedConnection);
            }
        }
        --vivos_;
        // vivo goes false before the last contarEnvio(), whose lock and notify make sure a waiting
        // esperar() sees it.
        estado->vivo = false;
        estado->contarEnvio();
    });
    // If the thread is not waiting yet, it finds pedidas already set when it gets there.
    pedir(kLote);
}

// One request at a time: while a batch is pending, a further call is ignored.
void ModeloRegistros::pedir(int cuantas) {
    if (!estado_ || pendiente_)
        return;
    pendiente_ = true;
    {
        const std::lock_guard<std::mutex> g(estado_->cerrojo);
        estado_->pedidas = cuantas;
    }
    estado_->aviso.notify_all();
}

void ModeloRegistros::pedirTodo() {
    if (!estado_)
        return;
    // Kept apart from the request because pedir() does nothing while a batch is pending; recibir()
    // then asks for the rest when that batch arrives.
    todo_ = true;
    pedir(std::numeric_limits<int>::max());
}

bool ModeloRegistros::esperarTodo() {
    pedirTodo();
    return esperar([this] { return completo(); });
}

// Blocks the model's thread until listo() holds or the reading ends. The counter taken at the
// start tells a finished reading from one cancelled or failed meanwhile, which also leaves estado_
// null.
bool ModeloRegistros::esperar(const std::function<bool()>& listo) {
    const int antes = interrumpidas_;
    while (!listo()) {
        // A local reference: handling a batch may reset estado_ while this one is still in use.
        const std::shared_ptr<Estado> estado = estado_;
        if (!estado)
            break;
        {
            std::unique_lock<std::mutex> l(estado->cerrojo);
            estado->aviso.wait(l, [&] { return estado->enviados > 0 || !estado->vivo; });
            estado->enviados = 0;
        }
        // Only the batches: no other event (a window shown, a key) is
        // handled here.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        if (estado_ == estado && !estado->vivo)
            break;
    }
    return interrumpidas_ == antes && listo();
}

void ModeloRegistros::recibir(const std::shared_ptr<Estado>& estado, const QSqlRecord& campos,
                              std::vector<QVariantList> filas, bool fin) {
    // A reading given up meanwhile says nothing.
    if (estado_ != estado)
        return;
    pendiente_ = false;
    const bool primera = std::exchange(primera_, false);
    // The first batch resets the model, as its columns may differ from those shown; an empty one
    // still brings the new headers. Later ones are appended: with 256 rows held, 256 more are
    // announced as rows 256 to 511.
    if (primera) {
        beginResetModel();
        campos_ = campos;
        filas_ = std::move(filas);
        endResetModel();
    } else if (!filas.empty()) {
        const int desde = static_cast<int>(filas_.size());
        beginInsertRows({}, desde, desde + static_cast<int>(filas.size()) - 1);
        std::move(filas.begin(), filas.end(), std::back_inserter(filas_));
        endInsertRows();
    }
    if (fin) {
        // Its thread is through: it is joined once it has returned.
        retiradas_.push_back({std::move(estado_), std::move(hilo_)});
        estado_.reset();
        todo_ = false;
    } else if (todo_) {
        pedir(std::numeric_limits<int>::max());
    }
    if (primera)
        Q_EMIT preparado();
    Q_EMIT llegaron();
}

// Errors arrive here on the model's thread. The reading is retired before the signal, so a slot
// may start another one.
void ModeloRegistros::fallar(const std::shared_ptr<Estado>& estado, int numero,
                             const QString& descripcion) {
    if (estado_ != estado)
        return;
    retirar(nullptr);
    ++interrumpidas_;
    Q_EMIT fallido(numero, descripcion);
}

QStringList ModeloRegistros::campos() const {
    QStringList nombres;
    for (int i = 0; i < campos_.count(); ++i)
        nombres << campos_.fieldName(i);
    return nombres;
}

QVariant ModeloRegistros::valor(int fila, int campo) const {
    if (fila < 0 || fila >= filas() || campo < 0)
        return {};
    // QList::value() gives an empty value for a field past the end.
    return filas_[static_cast<size_t>(fila)].value(campo);
}

// A row out of range gives the fields without that row's values.
QSqlRecord ModeloRegistros::registro(int fila) const {
    QSqlRecord r = campos_;
    if (fila < 0 || fila >= filas())
        return r;
    const QVariantList& valores = filas_[static_cast<size_t>(fila)];
    for (int i = 0; i < valores.size(); ++i)
        r.setValue(i, valores[i]);
    return r;
}

QString ModeloRegistros::textoDe(const QVariant& valor) {
    if (valor.isNull())
        return QString();
    switch (valor.typeId()) {
    case QMetaType::Double:
        return textoDoble(valor.toDouble());
    default:
        return valor.toString();
    }
}

int ModeloRegistros::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : filas();
}

int ModeloRegistros::columnCount(const QModelIndex& padre) const {
    // With the fixed column, 3 fields make 4 columns: column 0 maps to field -1, which has no
    // text, and column 1 to field 0.
    return padre.isValid() ? 0 : campos_.count() + desplazamiento();
}

QVariant ModeloRegistros::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid())
        return {};
    const int campo = indice.column() - desplazamiento();
    switch (rol) {
    case Qt::DisplayRole:
        return campo < 0 ? QString() : textoDe(valor(indice.row(), campo));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::BackgroundRole:
        if (campo < 0 && fondoFija_.style() != Qt::NoBrush)
            return fondoFija_;
        return {};
    default:
        return {};
    }
}

QVariant ModeloRegistros::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (orientacion != Qt::Horizontal || rol != Qt::DisplayRole)
        return QAbstractTableModel::headerData(seccion, orientacion, rol);
    const int campo = seccion - desplazamiento();
    return campo < 0 ? QString() : campos_.fieldName(campo);
}

// False once the last batch has come, as estado_ is null by then, and before the first, when the
// rows shown still belong to an earlier reading.
bool ModeloRegistros::canFetchMore(const QModelIndex& padre) const {
    return !padre.isValid() && estado_ != nullptr && !pendiente_ && !primera_;
}

void ModeloRegistros::fetchMore(const QModelIndex& padre) {
    if (canFetchMore(padre))
        pedir(kLote);
}

} // namespace platora
