#include "nucleo/billing/almacencobros.h"
#include "nucleo/orders/almacencomanda.h"
#include "nucleo/orders/almacenpedidos.h"
#include "nucleo/orders/lineaspedido.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/lineadetalle.h"
#include "nucleo/store/registrosfacturacion.h"
#include "nucleo/tables/almacenmesas.h"
#include "support/entorno.h"
#include "support/filas.h"

#include <QDateTime>
#include <QtTest>
#include <barrier>
#include <functional>
#include <thread>

using namespace platora;
using platora::prueba::Entorno;
using platora::prueba::filasBD;

// Two tills on one database, each with its own connection on its own thread,
// doing the same thing at the same moment.
class TestDosPuestos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pedidosALaVez_data() { Entorno::filasPorMotor(); }
    void pedidosALaVez();
    void mismaMesaALaVez_data() { Entorno::filasPorMotor(); }
    void mismaMesaALaVez();
    void mismoCobroALaVez_data() { Entorno::filasPorMotor(); }
    void mismoCobroALaVez();
    void ticketsALaVez_data() { Entorno::filasPorMotor(); }
    void ticketsALaVez();
    void cancelarMientrasOtraAnade_data() { Entorno::filasPorMotor(); }
    void cancelarMientrasOtraAnade();
};

namespace {

// Runs `trabajo(puesto, bd)` for tills 0 and 1 at once, each on a connection
// of its own; the second element of the pair is an error, if any.
QStringList aLaVez(const QString& ruta, const std::function<void(int, BaseDatos&)>& trabajo) {
    // Both threads wait here once connected, so the time taken to open a connection does not
    // separate the two runs of `trabajo`.
    std::barrier salida(2);
    // Sized beforehand so that each thread writes only to its own slot and no lock is needed. The
    // tests use their two-element arrays in the same way.
    QStringList errores(2);
    const auto puesto = [&](int n) {
        try {
            BaseDatos bd(ruta);
            salida.arrive_and_wait();
            trabajo(n, bd);
        } catch (const ErrorPlatora& e) {
            // Caught inside the thread, since an exception that leaves a std::thread function ends
            // the whole process.
            errores[n] = QString::number(e.numero()) + u' ' + e.descripcion();
        }
    };
    // Till 0 runs on the calling thread. The join has to come before the list is touched, as till
    // 1 may still be writing its error.
    std::thread otro(puesto, 1);
    puesto(0);
    otro.join();
    // Slots left empty mean success, so a run without errors returns an empty list.
    errores.removeAll(QString());
    return errores;
}

} // namespace

// Each till writes telephone orders of its own dishes: every order gets its
// own number and exactly its own lines and total.
void TestDosPuestos::pedidosALaVez() {
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Demo, motor);
    constexpr int kPorPuesto = 15;
    std::vector<qint32> numeros[2];
    const QStringList errores = aLaVez(e.rutaBase(), [&](int puesto, BaseDatos& bd) {
        for (int i = 0; i < kPorPuesto; ++i) {
            LineasPedido lineas;
            const QString plato = QString::number(puesto + 1);
            // The quantity grows with each order, so a line that lands in another order is
            // noticed. With i = 4 the lines are 5 at 2 and 1 at 1, and the total checked below is
            // 2 * 5 + 1 = 11.
            lineas.agregar(plato, QStringLiteral("Plato del puesto %1").arg(puesto),
                           QStringLiteral("2"), QString::number(i + 1));
            lineas.agregar(plato, QStringLiteral("Postre del puesto %1").arg(puesto),
                           QStringLiteral("1"), QStringLiteral("1"));
            numeros[puesto].push_back(pedidos::escribirPedidoTelefonico(
                bd, lineas, -1, QStringLiteral("92800000%1").arg(puesto),
                QDateTime::currentDateTime()));
        }
    });
    QCOMPARE(errores, QStringList());
    QSet<qint32> todos;
    for (int puesto : {0, 1}) {
        QCOMPARE(int(numeros[puesto].size()), kPorPuesto);
        for (int i = 0; i < kPorPuesto; ++i) {
            const qint32 pedido = numeros[puesto][size_t(i)];
            todos.insert(pedido);
            // Compares the full list of lines, so a missing, extra or foreign line fails as well
            // as a wrong quantity.
            QCOMPARE(filasBD(e.rutaBase(),
                             QStringLiteral("SELECT Nombre, Cantidad FROM PedidosDetalle "
                                            "WHERE IDPedido = ? ORDER BY IDDetalle"),
                             {pedido}),
                     QStringList({QStringLiteral("Plato del puesto %1|%2").arg(puesto).arg(i + 1),
                                  QStringLiteral("Postre del puesto %1|1").arg(puesto)}));
            QCOMPARE(
                filasBD(e.rutaBase(),
                        QStringLiteral("SELECT TelefonoCasa, Total FROM Pedidos "
                                       "WHERE IDPedido = ?"),
                        {pedido}),
                QStringList({QStringLiteral("92800000%1|%2").arg(puesto).arg(2 * (i + 1) + 1)}));
        }
    }
    // A number given to both tills would be stored once in the set and leave fewer than 30.
    QCOMPARE(todos.size(), 2 * kPorPuesto);
}

// Both tills open table 5 at once: one gets it, the other is told no and
// writes nothing.
void TestDosPuestos::mismaMesaALaVez() {
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Demo, motor);
    std::optional<qint32> abiertas[2];
    const QStringList errores = aLaVez(e.rutaBase(), [&](int puesto, BaseDatos& bd) {
        // The till that loses gets an empty optional, not an exception, which is why the error
        // list must still be empty.
        abiertas[puesto] = mesas::abrirComanda(bd, 5, 2, QDateTime::currentDateTime());
    });
    QCOMPARE(errores, QStringList());
    QCOMPARE(int(abiertas[0].has_value()) + int(abiertas[1].has_value()), 1);
    // The return values alone would not show a second order left behind, so the open orders of the
    // table are counted too.
    QCOMPARE(
        filasBD(e.rutaBase(),
                QStringLiteral("SELECT count(*) FROM Pedidos WHERE NumMesa = 5 AND Cobrado = 0")),
        QStringList{QStringLiteral("1")});
    QCOMPARE(filasBD(e.rutaBase(), QStringLiteral("SELECT Libre FROM Mesas WHERE numMesa = 5")),
             QStringList{QStringLiteral("0")});
}

// Both tills charge the same billed table at once: one charge, one movement.
void TestDosPuestos::mismoCobroALaVez() {
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Demo, motor);
    e.abrirCaja();
    qint32 pedido = -1;
    {
        // The order is opened and billed on a connection that closes before the two tills start,
        // so only the charge is contested.
        BaseDatos bd(e.rutaBase());
        pedido = *mesas::abrirComanda(bd, 7, 2, QDateTime::currentDateTime());
        // The order has no lines, so its total is written directly; the 30 is the amount charged
        // below and expected in ControlCaja.
        bd.ejecutar(QStringLiteral("UPDATE Pedidos SET Total = 30 WHERE IDPedido = ?"), {pedido});
        QVERIFY(cobro::facturar(bd, pedido));
    }
    bool cobrado[2] = {false, false};
    const QStringList errores = aLaVez(e.rutaBase(), [&](int puesto, BaseDatos& bd) {
        cobrado[puesto] = cobro::cobrar(bd, {pedido, 30, 50, 20, 1});
    });
    QCOMPARE(errores, QStringList());
    // The second charge has to come back as false without an error, and the query below must find
    // a single movement.
    QCOMPARE(int(cobrado[0]) + int(cobrado[1]), 1);
    QCOMPARE(filasBD(e.rutaBase(),
                     QStringLiteral("SELECT Total, Motivo FROM ControlCaja WHERE IDPedido = ?"),
                     {pedido}),
             QStringList{QStringLiteral("30|Cobro pedido %1").arg(pedido)});
}

// Both tills issue tickets at the same moment: one series without a gap or
// a repeated number, one chain without a fork.
void TestDosPuestos::ticketsALaVez() {
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Demo, motor);
    constexpr int kPorPuesto = 12;
    std::vector<qint32> pedidos[2];
    {
        BaseDatos bd(e.rutaBase());
        for (int i = 0; i < 2 * kPorPuesto; ++i) {
            const qint32 pedido = *mesas::abrirComanda(bd, 0, 1, QDateTime::currentDateTime());
            bd.ejecutar(QStringLiteral("UPDATE Pedidos SET Total = ? WHERE IDPedido = ?"),
                        {10 + i, pedido});
            pedidos[i % 2].push_back(pedido);
        }
    }
    registros::Ajustes a;
    a.activo = true;
    a.serie = QStringLiteral("T");
    a.impuesto = QStringLiteral("IVA");
    a.nif = QStringLiteral("B12345674");
    a.razonSocial = QStringLiteral("Casa Pepe S.L.");
    a.politica.tipo = 10;
    const QStringList errores = aLaVez(e.rutaBase(), [&](int puesto, BaseDatos& bd) {
        for (qint32 pedido : pedidos[puesto])
            registros::emitirTicket(bd, pedido, 0, a);
    });
    QCOMPARE(errores, QStringList());
    BaseDatos bd(e.rutaBase());
    const QList<registros::Registro> todos = registros::leerTodos(bd);
    QCOMPARE(todos.size(), 2 * kPorPuesto);
    QSet<QString> numeros;
    for (qsizetype i = 0; i < todos.size(); ++i) {
        numeros.insert(todos[i].numSerieFactura);
        QCOMPARE(todos[i].huella, todos[i].huellaCalculada());
        QCOMPARE(todos[i].huellaAnterior, i == 0 ? QString() : todos[i - 1].huella);
    }
    for (int n = 1; n <= 2 * kPorPuesto; ++n)
        QVERIFY2(numeros.contains(QStringLiteral("T%1").arg(n)), qPrintable(QString::number(n)));
}

// One till cancels table 5 with the lines it shows while the other adds a
// dish to it: either the cancel goes and the dish is refused, or the dish is
// stored and the cancel refused. Never a line left without its order, never
// a dish cancelled that the cancelling till did not show.
void TestDosPuestos::cancelarMientrasOtraAnade() {
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Demo, motor);
    const QString ruta = e.rutaBase();
    for (int vez = 0; vez < 6; ++vez) {
        qint32 pedido = -1;
        QList<LineaDetalle> vistas;
        {
            BaseDatos bd(ruta);
            pedido = *mesas::abrirComanda(bd, 5, 2, QDateTime::currentDateTime());
            comanda::agregar(bd, pedido, 1, QStringLiteral("Croquetas"), 4, 1);
            vistas = leerLineasPedido(bd, pedido);
        }
        mesas::Cancelacion cancelada = mesas::Cancelacion::NoExiste;
        bool anadida = false;
        const QStringList errores = aLaVez(ruta, [&](int puesto, BaseDatos& bd) {
            if (puesto == 0) {
                cancelada = mesas::cancelarComanda(bd, pedido, vistas);
            } else {
                comanda::agregar(bd, pedido, 0, QStringLiteral("Pan"), 0.5, 1);
                anadida = true;
            }
        });
        const auto cuenta = [&](const QString& tabla) {
            return filasBD(ruta,
                           QStringLiteral("SELECT count(*) FROM %1 WHERE IDPedido = ?").arg(tabla),
                           {pedido});
        };
        const QString libre =
            filasBD(ruta, QStringLiteral("SELECT Libre FROM Mesas WHERE numMesa = 5")).value(0);
        if (cancelada == mesas::Cancelacion::Hecha) {
            QVERIFY(!anadida);
            QCOMPARE(errores.size(), 1);
            QVERIFY2(errores[0].startsWith(QStringLiteral("3021 ")), qPrintable(errores[0]));
            QCOMPARE(cuenta(QStringLiteral("Pedidos")), QStringList{"0"});
            QCOMPARE(cuenta(QStringLiteral("PedidosDetalle")), QStringList{"0"});
            QCOMPARE(libre, QStringLiteral("-1"));
        } else {
            QCOMPARE(cancelada, mesas::Cancelacion::LineasCambiadas);
            QVERIFY(anadida);
            QCOMPARE(errores, QStringList());
            QCOMPARE(cuenta(QStringLiteral("Pedidos")), QStringList{"1"});
            QCOMPARE(cuenta(QStringLiteral("PedidosDetalle")), QStringList{"2"});
            QCOMPARE(libre, QStringLiteral("0"));
            // Cancelled with what is there now, table 5 is free for the next round.
            BaseDatos bd(ruta);
            QCOMPARE(mesas::cancelarComanda(bd, pedido, leerLineasPedido(bd, pedido)),
                     mesas::Cancelacion::Hecha);
        }
    }
}

QTEST_GUILESS_MAIN(TestDosPuestos)
#include "test_dos_puestos.moc"
