// The five commonest actions of the till, driven through the real main
// window (offscreen) with keys and clicks on its widgets, found by their
// object names, on the demo restaurant with 10 000 and 1 000 000 past orders:
//
//   Ocupadas    a click on the "Ocupadas" tab of the table lists (read again)
//   Anadir      dish 11 typed into the comanda of an open table, Enter
//               (search), Enter ("Añadir": the line, total and stock stored)
//   FinEntrada  a click on "&Fin Entrada" with one new line: the kitchen
//               order printed to the PDF printer, back to the lists
//   F7          F7 on the table order chosen in "Ocupadas": its bill printed
//               to the PDF printer, the order billed
//   F8          F8 on a billed table chosen in "Ocupadas", through the charge
//               dialog (discount Enter, "100" handed over Enter, Down to cash
//               and Enter, "Co&brar"): charged, table freed, lists redrawn
//
// Only the action is timed (manual time), from the first key or click until
// the events it posted are handled, after one untimed round; what readies
// the next iteration (opening a table, adding its dish, billing it, choosing
// its row, deleting the line just added) is not. The counter cpu_ms is this
// thread's CPU time for the same stretch, steadier than the wall clock on a
// busy machine. Dialogs are scripted: a prompt the script did not expect
// stops the benchmark with an error. Prints go to the PDF printer, into
// Impresiones/ of a temporary program folder; charging prints nothing.
//
//   platora_bench_ventana --benchmark_repetitions=5 --benchmark_report_aggregates_only
//   PLATORA_BENCH_TAMANOS=10000,1000000 (the default here), PLATORA_BENCH_DATOS
//   (the folder where the databases are built once and kept; see comun.h).
//   The 1 000 000-order history takes a few minutes to build the first time
//   and about 440 MB; each run then starts on a fresh copy of it.
//
// What it must show, against a build of the program before a change to its
// structure, run on the same machine, same sizes, one run of each back to
// back: no action more than 10 % slower (the medians; on a shared machine
// repeat the pair in both orders before believing a difference), and every
// action that does not print (Ocupadas, Anadir, F8) under 50 ms.

#include "comun.h"

#include "app/arranque.h"
#include "app/ventanaprincipal.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/dialogos.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace platora::banco {

namespace {

constexpr int kIteraciones = 30;
const QString kPlato = QStringLiteral("11"); // Macarrones boloñesa, printed in the kitchen

// A step of the benchmark that did not do what it should.
struct Fallo : std::runtime_error {
    explicit Fallo(const QString& que) : std::runtime_error(que.toStdString()) {}
};

// Dialogs answered from a script. Anything shown that the script does not
// answer is a failure: the action did not take its usual road.
class DialogosBanco : public Dialogos {
public:
    void escribir(const QString& texto) { textos_.push_back(texto); }
    void responder(Respuesta r) { respuestas_.push_back(r); }
    // Every time the modal window `nombre` opens, `accion` works it.
    void alAbrir(const QString& nombre, std::function<int(QDialog&)> accion) {
        ventanas_[nombre] = std::move(accion);
    }
    void comprobar() {
        if (!fallos_.isEmpty() || !textos_.empty() || !respuestas_.empty()) {
            const QString que = fallos_.isEmpty() ? QStringLiteral("respuestas sin usar")
                                                  : fallos_.join(QStringLiteral("; "));
            fallos_.clear();
            textos_.clear();
            respuestas_.clear();
            throw Fallo(que);
        }
    }

protected:
    Respuesta hacerMensaje(const QString& texto, Icono, Botones, const QString&) override {
        if (respuestas_.empty()) {
            fallos_ << QStringLiteral("mensaje: ") + texto;
            return Respuesta::Cancelar;
        }
        const Respuesta r = respuestas_.front();
        respuestas_.pop_front();
        return r;
    }
    std::optional<QString> hacerEntrada(const QString& pregunta, const QString&, const QString&,
                                        Eco) override {
        return texto(pregunta);
    }
    std::optional<QString> hacerTeclado(platora::Teclado, const QString& pregunta, const QString&,
                                        Eco) override {
        return texto(pregunta);
    }
    std::optional<int> hacerElegir(const QString&, const QStringList&, int inicial,
                                   const QString&) override {
        return inicial;
    }
    int hacerEjecutar(QDialog& ventana) override {
        const auto accion = ventanas_.find(ventana.objectName());
        if (accion == ventanas_.end()) {
            fallos_ << QStringLiteral("ventana: ") + ventana.objectName();
            return QDialog::Rejected;
        }
        ventana.show();
        const int r = accion->second(ventana);
        ventana.hide();
        return r;
    }
    std::optional<QString> hacerGuardarFichero(const QString&, const QString& propuesta,
                                               const QString&) override {
        return texto(propuesta);
    }

private:
    std::optional<QString> texto(const QString& pregunta) {
        if (textos_.empty()) {
            fallos_ << QStringLiteral("pregunta: ") + pregunta;
            return std::nullopt;
        }
        QString t = textos_.front();
        textos_.pop_front();
        return t;
    }

    std::deque<QString> textos_;
    std::deque<Respuesta> respuestas_;
    std::map<QString, std::function<int(QDialog&)>> ventanas_;
    QStringList fallos_;
};

// Handles what the last key or click posted (repaints, queued calls).
void asentar() {
    QApplication::processEvents();
}

template <class T> T* hijo(QObject* padre, const QString& nombre) {
    T* w = padre->findChild<T*>(nombre);
    if (!w)
        throw Fallo(QStringLiteral("no se encuentra ") + nombre);
    return w;
}

// The grid row (from 0) whose `columna` holds the number `valor`, or -1.
int filaCon(const QTableWidget* r, int columna, int valor) {
    for (int f = 0; f < r->rowCount(); ++f) {
        const QTableWidgetItem* celda = r->item(f, columna);
        bool esNumero = false;
        if (celda && celda->text().trimmed().toInt(&esNumero) == valor && esNumero)
            return f;
    }
    return -1;
}

QPoint centroDe(QTableWidget* r, int fila) {
    r->scrollToItem(r->item(fila, 1));
    return r->visualItemRect(r->item(fila, 1)).center();
}

// A till of its own: program folder (prints, kitchen files, the paid-tables
// log), settings, a working copy of the history with the cash box open, and
// the real main window on it, showing the table lists.
class Puesto {
public:
    explicit Puesto(int pedidos) : pedidos_(pedidos) {
        if (!carpeta_.isValid())
            throw Fallo(QStringLiteral("sin carpeta temporal"));
        qputenv("PLATORA_CARPETA", carpeta_.path().toUtf8());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           carpeta_.path() + QStringLiteral("/config"));
        QDir(carpeta_.path()).mkpath(QStringLiteral("Datos"));
        const QString ruta = baseDeTrabajo(pedidos, QStringLiteral("ventana"));
        abrirCaja(ruta);
        configurar(ruta);
        ponerDialogos(&dialogos_);
        arranque_ = std::make_unique<Arranque>();
        if (arranque_->iniciar() != -1)
            throw Fallo(QStringLiteral("el programa no arrancó"));
        v_ = arranque_->ventana();
        activar();
        if (!QTest::qWaitForWindowActive(v_))
            throw Fallo(QStringLiteral("la ventana no se activa"));
        QTest::keyClick(v_, Qt::Key_F3);
        asentar();
        dialogos_.comprobar();

        controlMesas_ = hijo<QTabWidget>(v_, QStringLiteral("ControlMesas"));
        ocupadas_ = hijo<QTableWidget>(v_, QStringLiteral("grdPedidosMesas"));
        lineas_ = hijo<QTableWidget>(v_, QStringLiteral("grdPedido"));
        txtIDPlato_ = hijo<QLineEdit>(v_, QStringLiteral("txtIDPlato"));
        cmdFinEntrada_ = hijo<QPushButton>(v_, QStringLiteral("cmdFinEntrada"));
        verPestana(QStringLiteral("Ocupadas"));
        // Two free tables of their own (charged again and again, and kept
        // open for the lines), and a table order from the history.
        for (int mesa = 1; mesa <= 12 && mesaACobrar_ < 0; ++mesa) {
            if (filaCon(ocupadas_, 2, mesa) >= 0)
                continue;
            (mesaDeLineas_ < 0 ? mesaDeLineas_ : mesaACobrar_) = mesa;
        }
        if (mesaACobrar_ < 0 || ocupadas_->rowCount() == 0)
            throw Fallo(QStringLiteral("faltan mesas libres u ocupadas"));
        mesaDeHistoria_ = ocupadas_->item(0, 2)->text().toInt();
    }

    ~Puesto() {
        // The window and its connections go while the application is still there.
        arranque_.reset();
        ponerDialogos(nullptr);
        qunsetenv("PLATORA_CARPETA");
    }

    Puesto(const Puesto&) = delete;
    Puesto& operator=(const Puesto&) = delete;

    int pedidos() const { return pedidos_; }
    VentanaPrincipal* v() const { return v_; }
    DialogosBanco& dialogos() { return dialogos_; }
    int mesaDeLineas() const { return mesaDeLineas_; }
    int mesaACobrar() const { return mesaACobrar_; }
    int mesaDeHistoria() const { return mesaDeHistoria_; }
    QTableWidget* lineas() const { return lineas_; }
    QPushButton* cmdFinEntrada() const { return cmdFinEntrada_; }

    // Shortcuts reach the window that is active.
    void activar() {
        if (QApplication::activeWindow() != v_)
            QApplication::setActiveWindow(v_);
    }

    // A click on a tab of the table lists.
    void verPestana(const QString& texto) {
        QTabBar* barra = controlMesas_->tabBar();
        for (int i = 0; i < barra->count(); ++i) {
            if (barra->tabText(i) == texto) {
                QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
                if (controlMesas_->currentIndex() != i)
                    throw Fallo(QStringLiteral("no se ve ") + texto);
                return;
            }
        }
        throw Fallo(QStringLiteral("no hay pestaña ") + texto);
    }

    int filaDeMesa(int mesa) const { return filaCon(ocupadas_, 2, mesa); }

    // A click on the row of `mesa` in "Ocupadas": its order is the one chosen.
    void elegir(int mesa) {
        activar();
        verPestana(QStringLiteral("Ocupadas"));
        const int fila = filaDeMesa(mesa);
        if (fila < 0)
            throw Fallo(QStringLiteral("la mesa %1 no está en Ocupadas").arg(mesa));
        QTest::mouseClick(ocupadas_->viewport(), Qt::LeftButton, {}, centroDe(ocupadas_, fila));
    }

    // The comanda of `mesa`: reopened with a double click on its row, or
    // opened with Ctrl+M (table, then two diners) when it is free.
    void entrar(int mesa) {
        activar();
        verPestana(QStringLiteral("Ocupadas"));
        if (const int fila = filaDeMesa(mesa); fila >= 0) {
            const QPoint punto = centroDe(ocupadas_, fila);
            QTest::mouseClick(ocupadas_->viewport(), Qt::LeftButton, {}, punto);
            QTest::mouseDClick(ocupadas_->viewport(), Qt::LeftButton, {}, punto);
        } else {
            dialogos_.escribir(QString::number(mesa));
            dialogos_.escribir(QStringLiteral("2"));
            QTest::keyClick(v_, Qt::Key_M, Qt::ControlModifier);
        }
        asentar();
        if (!cmdFinEntrada_->isEnabled())
            throw Fallo(QStringLiteral("no se entró en la mesa %1").arg(mesa));
    }

    // "Añadir" of the dish as staff do it: the number, Enter to search it,
    // Enter on the quantity presses "Añadir".
    void anadir() {
        QTest::keyClicks(txtIDPlato_, kPlato);
        QTest::keyClick(txtIDPlato_, Qt::Key_Return);
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : txtIDPlato_, Qt::Key_Return);
    }

    void finEntrada() { QTest::mouseClick(cmdFinEntrada_, Qt::LeftButton); }

    // Ends a comanda left open by an interrupted run.
    void salirDeComanda() {
        if (cmdFinEntrada_->isEnabled()) {
            finEntrada();
            asentar();
        }
    }

    int documentosImpresos() const {
        return QDir(carpeta_.path() + QStringLiteral("/Impresiones")).entryList(QDir::Files).size();
    }

private:
    // The cash box open with 100 in the drawer, as at the start of a day.
    static void abrirCaja(const QString& ruta) {
        Sqlite s(ruta);
        {
            Sentencia movimiento(s.db(), "INSERT INTO ControlCaja (IDPedido, Total, Motivo, "
                                         "IDFormaPago) VALUES (?, ?, ?, ?)");
            sqlite3_bind_int(movimiento.get(), 1, -1);
            sqlite3_bind_double(movimiento.get(), 2, 100);
            movimiento.texto(3, QByteArrayLiteral("Apertura de Caja"));
            sqlite3_bind_int(movimiento.get(), 4, 1);
            movimiento.ejecutar();
        }
        Sentencia apertura(s.db(), "INSERT INTO AperturaCierreCaja (Fecha, EnCaja, "
                                   "IDControlCaja, Cerrado) VALUES (?, ?, ?, ?)");
        apertura.texto(1, QDate::currentDate().toString(Qt::ISODate).toLatin1());
        sqlite3_bind_double(apertura.get(), 2, 100);
        sqlite3_bind_int64(apertura.get(), 3, sqlite3_last_insert_rowid(s.db()));
        sqlite3_bind_int(apertura.get(), 4, 0);
        apertura.ejecutar();
    }

    // Kitchen orders and bills to the PDF printer; nothing printed on charging.
    static void configurar(const QString& ruta) {
        for (const auto& [clave, valor] : {std::pair{"ImpresoraCocina", "PDF"},
                                           {"ImpresoraFactura", "PDF"},
                                           {"ImprimeCocina", "1"},
                                           {"NumCopiasCocina", "1"},
                                           {"NumCopiasFactura", "1"},
                                           {"ImpresoraGenerica", "0"},
                                           {"FuenteTitulo", "Sans Serif"},
                                           {"TamTitulo", "14"},
                                           {"TamSubTitulo", "12"},
                                           {"TamNormal", "10"},
                                           {"ImprimeEncabezado", "0"},
                                           {"ComienzoEncabezado", "2"},
                                           {"ComienzoDatosTiket", "30"},
                                           {"ComienzoDetalleTiket", "60"},
                                           {"IncluidoImpuesto", "0"},
                                           {"TipoImpuesto", "10"},
                                           {"ImprimirAlCobrar", "0"},
                                           {"NombreDivisa", "Euros"}})
            ajustes::guardar(QStringLiteral("Configuracion"), QString::fromLatin1(clave),
                             QString::fromLatin1(valor));
        ajustes::guardar(QStringLiteral("Empresa"), QStringLiteral("RazonSocial"),
                         QStringLiteral("Casa Pepe S.L."));
        ajustes::guardar(QStringLiteral("Datos"), QStringLiteral("Datos"), ruta);
    }

    int pedidos_;
    QTemporaryDir carpeta_;
    DialogosBanco dialogos_;
    std::unique_ptr<Arranque> arranque_;
    VentanaPrincipal* v_ = nullptr;
    QTabWidget* controlMesas_ = nullptr;
    QTableWidget* ocupadas_ = nullptr;
    QTableWidget* lineas_ = nullptr;
    QLineEdit* txtIDPlato_ = nullptr;
    QPushButton* cmdFinEntrada_ = nullptr;
    int mesaDeLineas_ = -1;
    int mesaACobrar_ = -1;
    int mesaDeHistoria_ = -1;
};

// The till of the size being run; main() drops it before the QApplication.
struct Puestos {
    Puesto& de(int pedidos) {
        if (!actual || actual->pedidos() != pedidos) {
            actual.reset();
            actual = std::make_unique<Puesto>(pedidos);
        }
        return *actual;
    }
    std::unique_ptr<Puesto> actual;
};

using Reloj = std::chrono::steady_clock;

// CPU time of this thread, seconds: what the action cost the till itself,
// whatever else the machine runs meanwhile.
double cpuDelHilo() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs `preparar` untimed, then `accion` timed until its events are handled,
// then `comprobar` untimed; a failure stops the benchmark with its reason.
// The time is the wall clock's; the counter "cpu_ms" is the thread's CPU
// time for the same stretch.
void medir(benchmark::State& estado, Puesto& p, const std::function<void()>& preparar,
           const std::function<void()>& accion, const std::function<void()>& comprobar) {
    double cpu = 0;
    try {
        // One untimed round first: the first paint of a list or a dialog,
        // and the first statements on a connection, cost more than the rest.
        preparar();
        asentar();
        p.activar();
        accion();
        asentar();
        p.dialogos().comprobar();
        comprobar();
        for (auto _ : estado) {
            preparar();
            asentar();
            p.dialogos().comprobar();
            p.activar();
            const double cpuInicio = cpuDelHilo();
            const Reloj::time_point inicio = Reloj::now();
            accion();
            asentar();
            const std::chrono::duration<double> tiempo = Reloj::now() - inicio;
            cpu += cpuDelHilo() - cpuInicio;
            estado.SetIterationTime(tiempo.count());
            p.dialogos().comprobar();
            comprobar();
        }
        estado.counters["cpu_ms"] =
            benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
    } catch (const std::exception& e) {
        estado.SkipWithError(e.what());
        try {
            p.salirDeComanda();
        } catch (const std::exception&) {
        }
    }
}

void ocupadas(benchmark::State& estado, Puestos* puestos, int pedidos) {
    Puesto& p = puestos->de(pedidos);
    medir(
        estado, p, [&] { p.verPestana(QStringLiteral("Libres")); },
        [&] { p.verPestana(QStringLiteral("Ocupadas")); }, [] {});
}

// The comanda of a table of its own, open for the whole run; each line
// added is deleted again (double click, "Sí"), so every "Añadir" stores a
// new line on the same comanda.
void anadir(benchmark::State& estado, Puestos* puestos, int pedidos) {
    Puesto& p = puestos->de(pedidos);
    try {
        p.entrar(p.mesaDeLineas());
    } catch (const std::exception& e) {
        estado.SkipWithError(e.what());
        return;
    }
    QTableWidget* r = p.lineas();
    const int antes = r->rowCount();
    medir(
        estado, p, [] {}, [&] { p.anadir(); },
        [&] {
            if (r->rowCount() != antes + 1)
                throw Fallo(QStringLiteral("no se añadió la línea"));
            const QPoint punto = centroDe(r, r->rowCount() - 1);
            p.dialogos().responder(Respuesta::Si);
            QTest::mouseClick(r->viewport(), Qt::LeftButton, {}, punto);
            QTest::mouseDClick(r->viewport(), Qt::LeftButton, {}, punto);
            asentar();
            p.dialogos().comprobar();
            if (r->rowCount() != antes)
                throw Fallo(QStringLiteral("no se borró la línea"));
        });
    p.salirDeComanda();
}

// A table order of the history, reopened with one more dish each time (its
// line grows), so the kitchen order printed holds one line.
void finEntrada(benchmark::State& estado, Puestos* puestos, int pedidos) {
    Puesto& p = puestos->de(pedidos);
    int impresos = 0;
    medir(
        estado, p,
        [&] {
            p.entrar(p.mesaDeHistoria());
            p.anadir();
            impresos = p.documentosImpresos();
        },
        [&] { p.finEntrada(); },
        [&] {
            if (p.cmdFinEntrada()->isEnabled() || p.documentosImpresos() != impresos + 1)
                throw Fallo(QStringLiteral("la entrada no terminó con su comanda impresa"));
        });
}

void f7(benchmark::State& estado, Puestos* puestos, int pedidos) {
    Puesto& p = puestos->de(pedidos);
    int impresos = 0;
    medir(
        estado, p,
        [&] {
            p.elegir(p.mesaDeHistoria());
            impresos = p.documentosImpresos();
        },
        [&] { QTest::keyClick(p.v(), Qt::Key_F7); },
        [&] {
            if (p.documentosImpresos() != impresos + 1)
                throw Fallo(QStringLiteral("no se imprimió la factura"));
        });
}

// The charge dialog worked from the keyboard, as at the till.
int cobrar(QDialog& caja) {
    auto* descuento = hijo<QLineEdit>(&caja, QStringLiteral("txtDescuento"));
    auto* entregado = hijo<QLineEdit>(&caja, QStringLiteral("txtEntregado"));
    QTest::keyClick(descuento, Qt::Key_Return);
    QTest::keyClicks(entregado, QStringLiteral("100"));
    QTest::keyClick(entregado, Qt::Key_Return);
    auto* forma = hijo<QComboBox>(&caja, QStringLiteral("dbFormaPago"));
    QTest::keyClick(forma, Qt::Key_Return); // it opens on cash
    QTest::mouseClick(hijo<QPushButton>(&caja, QStringLiteral("cmdCobrar")), Qt::LeftButton);
    return caja.result();
}

// A free table opened with one dish, its entry ended, billed with F7 and
// chosen; F8 charges it and frees the table for the next round.
void f8(benchmark::State& estado, Puestos* puestos, int pedidos) {
    Puesto& p = puestos->de(pedidos);
    p.dialogos().alAbrir(QStringLiteral("frmCaja"), cobrar);
    medir(
        estado, p,
        [&] {
            p.entrar(p.mesaACobrar());
            p.anadir();
            p.finEntrada();
            p.elegir(p.mesaACobrar());
            QTest::keyClick(p.v(), Qt::Key_F7);
            asentar();
            p.elegir(p.mesaACobrar());
        },
        [&] { QTest::keyClick(p.v(), Qt::Key_F8); },
        [&] {
            if (p.filaDeMesa(p.mesaACobrar()) >= 0)
                throw Fallo(QStringLiteral("la mesa sigue ocupada"));
        });
}

void registrar(Puestos* puestos) {
    using Accion = void (*)(benchmark::State&, Puestos*, int);
    const std::pair<const char*, Accion> acciones[] = {
        {"Ocupadas", ocupadas},
        {"Anadir", anadir},
        {"FinEntrada", finEntrada},
        {"F7", f7},
        {"F8", f8},
    };
    for (int n : tamanos({10000, 1000000}))
        for (const auto& [nombre, accion] : acciones)
            benchmark::RegisterBenchmark(
                (std::string("Ventana/") + nombre + "/" + std::to_string(n)).c_str(), accion,
                puestos, n)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(kIteraciones);
}

} // namespace

} // namespace platora::banco

int main(int argc, char** argv) {
    const auto aplicacion = platora::banco::iniciar(argc, argv);
    if (!aplicacion)
        return 1;
    platora::banco::Puestos puestos;
    platora::banco::registrar(&puestos);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    puestos.actual.reset();
    return 0;
}
