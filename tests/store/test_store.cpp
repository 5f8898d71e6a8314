/*
 * Checks the store layer through real databases: creation and opening, saved queries, record
 * sources, nested transactions, kept statements and the reading of order states. A test builds an
 * Entorno, which hands out a database path, and opens one or more BaseDatos on that path to play
 * the part of separate tills. Most tests take the engine from a "motor" data column, so the same
 * body runs against SQLite and, where available, PostgreSQL. The order-state tests share one table
 * of flag combinations, read once in memory and once through SQL. The program can also start
 * itself as a second process, so main looks at its arguments before any test runs.
 */
#include "nucleo/comun/errores.h"
#include "nucleo/orders/almacenpedidos.h"
#include "nucleo/orders/lineaspedido.h"
#include "nucleo/queries/almacenconsultas.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/consultas.h"
#include "nucleo/store/esquema.h"
#include "nucleo/store/estadopedido.h"
#include "nucleo/store/origenregistros.h"
#include "nucleo/store/pedido.h"
#include "nucleo/tables/almacenmesas.h"
#include "support/entorno.h"

#include <QDateTime>
#include <QProcess>
#include <QSqlRecord>
#include <QtTest>
#include <map>
#include <optional>
#include <set>
#include <tuple>

using namespace platora;
using platora::prueba::Entorno;

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to fill its rows. A new test that fetches motor therefore needs its _data slot as well, or
// QFETCH finds no such column. Because a Q_OBJECT class lives in a .cpp here, the .moc include at
// the end of the file has to stay.
class TestStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nuevaBaseTieneVersionYFormaPago_data() { Entorno::filasPorMotor(); }
    void nuevaBaseTieneVersionYFormaPago();
    void consultasPropias_data();
    void consultasPropias();
    void recetaSinIngredienteSigueListada_data() { Entorno::filasPorMotor(); }
    void recetaSinIngredienteSigueListada();
    void vistaCuentaComoConsultaGuardada_data() { Entorno::filasPorMotor(); }
    void vistaCuentaComoConsultaGuardada();
    void crearNoSobrescribe_data() { Entorno::filasPorMotor(); }
    void crearNoSobrescribe();
    void abrirFicheroQueNoEsBase();
    void contadoresDeDosPuestos_data() { Entorno::filasPorMotor(); }
    void contadoresDeDosPuestos();
    void comillaEnCodigoBuscado_data() { Entorno::filasPorMotor(); }
    void comillaEnCodigoBuscado();
    void navegacionYEdicion_data() { Entorno::filasPorMotor(); }
    void navegacionYEdicion();
    void transaccionDeshaceTodo_data() { Entorno::filasPorMotor(); }
    void transaccionDeshaceTodo();
    void fuenteFiltradaSoloVeSusRegistros_data() { Entorno::filasPorMotor(); }
    void fuenteFiltradaSoloVeSusRegistros();
    void otroPuestoQueCierraNoBorraElDiario();
    void sentenciaGuardadaConValoresNuevos_data() { Entorno::filasPorMotor(); }
    void sentenciaGuardadaConValoresNuevos();
    void sentenciaGuardadaTrasDeshacer_data() { Entorno::filasPorMotor(); }
    void sentenciaGuardadaTrasDeshacer();
    void sentenciaGuardadaTrasPerderLaConexion_data() { Entorno::filasPorMotor(); }
    void sentenciaGuardadaTrasPerderLaConexion();
    void grupoInteriorFallidoDeshaceElExterior_data();
    void grupoInteriorFallidoDeshaceElExterior();
    void pedidoTelefonicoEnPocasSentencias_data() { Entorno::filasPorMotor(); }
    void pedidoTelefonicoEnPocasSentencias();
    void estadoPedido_data();
    void estadoPedido();
    void fragmentosEstado_data() { Entorno::filasPorMotor(); }
    void fragmentosEstado();
    void leerPedidoConSusLineas_data() { Entorno::filasPorMotor(); }
    void leerPedidoConSusLineas();
};

// Lets an EstadoPedido travel in a QTest data column, as estadoPedido_data needs. The macro has to
// stand outside any namespace and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(platora::EstadoPedido)

void TestStore::nuevaBaseTieneVersionYFormaPago() {
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Vacia, motor);
    BaseDatos bd(e.rutaBase());
    OrigenRegistros version;
    version.apuntar(bd, QStringLiteral("Version"));
    version.releer();
    QCOMPARE(version.campo(QStringLiteral("version")).toString(), QStringLiteral("3.2.120"));
    OrigenRegistros formas;
    formas.apuntar(bd, QStringLiteral("FormaPago"));
    formas.releer();
    QCOMPARE(formas.cuenta(), 1);
    QCOMPARE(formas.campo(QStringLiteral("IDFormaPago")).toInt(), 1);
    QCOMPARE(formas.campo(QStringLiteral("FormaPago")).toString(), QStringLiteral("Efectivo"));
    for (const char* tabla :
         {"Pedidos", "PedidosDetalle", "Platos", "Secciones", "Clientes", "Mesas", "Reservas",
          "ControlCaja", "AperturaCierreCaja", "Ingredientes", "Categoria",
          "RelacionPlatosIngredientes", "Proveedores", "Compras", "ComprasDetalle"})
        QVERIFY2(bd.existeTabla(QString::fromLatin1(tabla)), tabla);
    // The accented field name has to come back from both engines exactly as spelt here, since
    // lookups elsewhere use the same text.
    QVERIFY(bd.camposDe(QStringLiteral("Mesas")).contains(QStringLiteral("Ubicación")));
}

// Builds the rows by hand because each one carries more than the engine: the query name, the
// parameters it must declare and the columns it must return, in order. The five queries are
// repeated for each engine.
void TestStore::consultasPropias_data() {
    QTest::addColumn<Entorno::Motor>("motor");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QStringList>("parametros");
    QTest::addColumn<QStringList>("columnas");
    const QStringList ninguno;
    QList<std::pair<const char*, Entorno::Motor>> motores = {{"sqlite", Entorno::Motor::SQLite}};
    if (Entorno::hayPostgres())
        motores.push_back({"postgresql", Entorno::Motor::PostgreSQL});
    for (const auto& [motorNombre, motor] : motores) {
        // Starts a row with the engine already streamed in; the caller appends the other three
        // values in the order of the addColumn calls. The return type is spelt out because plain
        // deduction would try to copy the QTestData, which cannot be copied.
        const auto fila = [&](const char* nombre) -> QTestData& {
            return QTest::addRow("%s, %s", motorNombre, nombre) << motor;
        };
        fila("MesasLibres") << "MesasLibres" << ninguno
                            << QStringList{"numMesa", "Comensales", "Ubicación", "Libre"};
        fila("RelacionIngredientesPlatos")
            << "RelacionIngredientesPlatos" << ninguno
            << QStringList{"Nombre", "RelacionIngrediente", "RelacionPlato", "Cantidad", "IDPlato"};
        fila("CierreDia") << "CierreDia" << QStringList{"Impuesto"}
                          << QStringList{"Seccion", "Plato", "Cantidad", "Importe", "Impuesto"};
        fila("CierreDia_X_FormaPago") << "CierreDia_X_FormaPago" << QStringList{"Impuesto"}
                                      << QStringList{"FormaPago", "Importe"};
        fila("CerrarDetalleCaja") << "CerrarDetalleCaja" << ninguno
                                  << QStringList{"IDControlCaja", "Total", "Motivo"};
    }
}

// Looks at each query from two sides: its definition (parameters, and that it returns rows) and
// what a record source gets when it is pointed at the query by name.
void TestStore::consultasPropias() {
    QFETCH(Entorno::Motor, motor);
    QFETCH(QString, nombre);
    QFETCH(QStringList, parametros);
    QFETCH(QStringList, columnas);
    Entorno e(Entorno::Base::Demo, motor);
    BaseDatos bd(e.rutaBase());
    const auto consulta = consultas::buscar(bd, nombre);
    QVERIFY(consulta);
    QCOMPARE(consulta->parametros, parametros);
    QVERIFY(consultas::devuelveFilas(consulta->sql));
    OrigenRegistros origen;
    QVariantHash valores;
    // Each declared parameter gets the text "10" under its own name. For queries without
    // parameters the hash stays empty and apuntar receives no values.
    for (const QString& p : parametros)
        valores.insert(p, QStringLiteral("10"));
    origen.apuntar(bd, nombre, valores);
    origen.releer();
    QCOMPARE(origen.campos(), columnas);
    // The demo database holds eight saved queries. vistaCuentaComoConsultaGuardada relies on the
    // same figure, so adding a query means changing both tests.
    QCOMPARE(consultas::todas(bd).size(), 8);
}

void TestStore::recetaSinIngredienteSigueListada() {
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Demo, motor);
    BaseDatos bd(e.rutaBase());
    // A recipe line pointing at ingredient 999. The query must list as many rows as the table has;
    // a plain inner join would drop any line whose ingredient has no match and come out short.
    bd.insertar(QStringLiteral("RelacionPlatosIngredientes"),
                {{QStringLiteral("IDPlato"), 20}, {QStringLiteral("IDIngrediente"), 999}});
    OrigenRegistros tabla;
    tabla.apuntar(bd, QStringLiteral("RelacionPlatosIngredientes"));
    tabla.releer();
    OrigenRegistros consulta;
    consulta.apuntar(bd, QStringLiteral("RelacionIngredientesPlatos"));
    consulta.releer();
    QCOMPARE(consulta.cuenta(), tabla.cuenta());
}

void TestStore::vistaCuentaComoConsultaGuardada() {
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Demo, motor);
    BaseDatos bd(e.rutaBase());
    bd.ejecutar(QStringLiteral("CREATE VIEW PlatosCaros AS SELECT Nombre, Precio FROM Platos "
                               "WHERE Precio > 15"));
    // The eight saved queries plus the new view make nine, and the view comes last with its vista
    // flag set. It can then be opened by name like a saved query.
    const auto lista = consultas::todas(bd);
    QCOMPARE(lista.size(), 9);
    QVERIFY(lista.last().vista);
    OrigenRegistros origen;
    origen.apuntar(bd, QStringLiteral("PlatosCaros"));
    origen.releer();
    QCOMPARE(origen.cuenta(), 3);
}

void TestStore::crearNoSobrescribe() {
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Vacia, motor);
    const QFileInfo antes(e.rutaBase());
    // Creating over a path that is already in use must throw instead of starting afresh; the open
    // at the end shows that the existing database still works.
    QVERIFY_THROWS_EXCEPTION(ErrorPlatora, esquema::crearBase(e.rutaBase()));
    QCOMPARE(QFileInfo(e.rutaBase()).size(), antes.size());
    BaseDatos bd(e.rutaBase()); // still a good database
}

// Two ways of failing to open, told apart by error number: a file that exists but holds something
// else, and a path with nothing there.
void TestStore::abrirFicheroQueNoEsBase() {
    Entorno e;
    const QString ruta = e.carpeta() + QStringLiteral("/texto.mdb");
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("esto no es una base de datos, solo texto suficiente para ocupar una pagina");
    f.close();
    try {
        // The error has to come from the constructor itself. SQLite does not read a file's header
        // on opening it, so a constructor that ran no statement would get through and reach the
        // QFAIL.
        BaseDatos bd(ruta);
        QFAIL("se abrió un fichero que no es una base de datos");
    } catch (const ErrorPlatora& error) {
        QCOMPARE(error.numero(), err::FormatoNoReconocido);
    }
    try {
        // SQLite's default open mode creates a missing file, so a mistyped path could turn into an
        // empty database. The constructor has to report the missing file instead.
        BaseDatos bd(e.carpeta() + QStringLiteral("/no-existe.mdb"));
        QFAIL("se abrió un fichero que no existe");
    } catch (const ErrorPlatora& error) {
        QCOMPARE(error.numero(), err::BaseNoEncontrada);
    }
}

void TestStore::contadoresDeDosPuestos() {
    // Two tills on one file: each reads back the counter of its own insert,
    // even when the other wrote after it.
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Vacia, motor);
    BaseDatos tpv1(e.rutaBase());
    BaseDatos tpv2(e.rutaBase());
    OrigenRegistros pedidos1;
    pedidos1.apuntar(tpv1, QStringLiteral("Pedidos"));
    pedidos1.releer();
    pedidos1.agregar();
    pedidos1.poner(QStringLiteral("NumMesa"), -1);
    // guardar returns the counter of the new record and leaves the source standing on it. The
    // checks after the other till's insert depend on that: the current record must still be this
    // one, with table -1, and not the latest row in the table.
    const qint64 primero = pedidos1.guardar();
    const qint64 segundo =
        tpv2.insertar(QStringLiteral("Pedidos"), {{QStringLiteral("NumMesa"), 7}});
    QVERIFY(segundo > primero);
    QCOMPARE(pedidos1.campo(QStringLiteral("IDPedido")).toLongLong(), primero);
    QCOMPARE(pedidos1.campo(QStringLiteral("NumMesa")).toInt(), -1);
    // No releer comes in between, yet the last record must be the one tpv2 inserted, so moving to
    // the end has to take in rows added by other connections.
    pedidos1.ultimo();
    QCOMPARE(pedidos1.campo(QStringLiteral("IDPedido")).toLongLong(), segundo);
}

void TestStore::comillaEnCodigoBuscado() {
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Vacia, motor);
    BaseDatos bd(e.rutaBase());
    // Values with quotes go in through insertar and must be found again unchanged, both when the
    // source is a table name and when it is a select text with a bracketed name.
    bd.insertar(QStringLiteral("Secciones"),
                {{QStringLiteral("IDSeccion"), QStringLiteral("D'OR")},
                 {QStringLiteral("Nombre"), QStringLiteral("Dorados")}});
    bd.insertar(QStringLiteral("Clientes"),
                {{QStringLiteral("TelefonoCasa"), QStringLiteral("91'; DROP")},
                 {QStringLiteral("NombreContacto"), QStringLiteral("X")}});
    OrigenRegistros secciones;
    secciones.apuntar(bd, QStringLiteral("Secciones"));
    secciones.releer();
    QVERIFY(secciones.buscarPrimero(QStringLiteral("IDSeccion"), QStringLiteral("D'OR")));
    QCOMPARE(secciones.campo(QStringLiteral("Nombre")).toString(), QStringLiteral("Dorados"));
    OrigenRegistros clientes;
    clientes.apuntar(bd, QStringLiteral("select * from [Clientes]"));
    clientes.releer();
    QVERIFY(clientes.buscarPrimero(QStringLiteral("TelefonoCasa"), QStringLiteral("91'; DROP")));
    // The searched text is a value, not a piece of SQL. Joined into the statement as it stands,
    // its OR 1=1 would match the customer just inserted; taken as a value it matches nothing, and
    // sinCoincidencia must say so.
    QVERIFY(!clientes.buscarPrimero(QStringLiteral("TelefonoCasa"), QStringLiteral("' OR 1=1 --")));
    QVERIFY(clientes.sinCoincidencia());
}

// Walks one source through moving, searching, editing and deleting. The steps build on each other:
// table 5 is marked as taken, then missing from MesasLibres, then deleted, so their order matters.
void TestStore::navegacionYEdicion() {
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Demo, motor);
    BaseDatos bd(e.rutaBase());
    OrigenRegistros mesas;
    mesas.apuntar(bd, QStringLiteral("Mesas"));
    mesas.releer();
    QCOMPARE(mesas.cuenta(), 12);
    QCOMPARE(mesas.campo(QStringLiteral("numMesa")).toInt(), 1);
    mesas.siguiente();
    // Positions count from zero: the source starts on the first record at 0, and one step forward
    // gives 1.
    QCOMPARE(mesas.posicion(), 1);
    mesas.ultimo();
    // Field names are matched without regard to case; the same field is read as numMesa above.
    QCOMPARE(mesas.campo(QStringLiteral("NUMMESA")).toInt(), 12);
    // One step past the last record is allowed and sets eof. There is no current record at that
    // point, so reading a field throws instead of returning an empty value.
    mesas.siguiente();
    QVERIFY(mesas.eof());
    QVERIFY_THROWS_EXCEPTION(ErrorPlatora, mesas.campo(QStringLiteral("numMesa")));
    QVERIFY(mesas.buscarPrimero(QStringLiteral("numMesa"), 5));
    mesas.editar();
    mesas.poner(QStringLiteral("Libre"), 0);
    mesas.guardar();
    // After guardar the source still stands on the edited record, with the new value in place.
    QCOMPARE(mesas.campo(QStringLiteral("Libre")).toInt(), 0);
    QCOMPARE(mesas.campo(QStringLiteral("numMesa")).toInt(), 5);
    OrigenRegistros libres;
    libres.apuntar(bd, QStringLiteral("MesasLibres"));
    libres.releer();
    // Twelve tables less the one just taken leave eleven. libres comes from a query and not from a
    // table, so adding a record to it must be refused.
    QCOMPARE(libres.cuenta(), 11);
    QVERIFY_THROWS_EXCEPTION(ErrorPlatora, libres.agregar());
    QVERIFY(mesas.buscarPrimero(QStringLiteral("numMesa"), 5));
    mesas.borrar();
    mesas.releer();
    QCOMPARE(mesas.cuenta(), 11);
}

// Checks that confirming an inner group does not make its rows final. The outer group fails
// afterwards, and both inserts have to vanish.
void TestStore::transaccionDeshaceTodo() {
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Vacia, motor);
    BaseDatos bd(e.rutaBase());
    try {
        BaseDatos::Transaccion t(bd);
        bd.insertar(QStringLiteral("Pedidos"), {{QStringLiteral("NumMesa"), 3}});
        {
            // A second Transaccion on the same connection joins the outer one. Its confirmar only
            // ends the inner level; the outcome is settled by t, which is destroyed unconfirmed
            // when the next statement throws.
            BaseDatos::Transaccion interior(bd);
            bd.insertar(QStringLiteral("PedidosDetalle"), {{QStringLiteral("IDPedido"), 1}});
            interior.confirmar();
        }
        bd.ejecutar(QStringLiteral("INSERT INTO NoExiste VALUES (1)"));
        t.confirmar();
        QFAIL("la sentencia errónea no falló");
    } catch (const ErrorPlatora& error) {
        // Both engines must report the missing table under the same error number, although their
        // own messages differ.
        QCOMPARE(error.numero(), err::TablaNoEncontrada);
    }
    // Adds up both tables in one figure. Had the inner group been written on its own, the sum
    // would be 1 instead of 0.
    QSqlQuery q = bd.ejecutar(QStringLiteral(
        "SELECT (SELECT count(*) FROM Pedidos) + (SELECT count(*) FROM PedidosDetalle)"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 0);
}

void TestStore::fuenteFiltradaSoloVeSusRegistros() {
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Vacia, motor);
    BaseDatos bd(e.rutaBase());
    // In an empty database the three lines get IDDetalle 1, 2 and 3. The filter on order 1 keeps 1
    // and 3, so the count is 2 and the last record has IDDetalle 3 at position 1.
    for (int pedido : {1, 2, 1})
        bd.insertar(QStringLiteral("PedidosDetalle"),
                    {{QStringLiteral("IDPedido"), pedido}, {QStringLiteral("Cantidad"), 1.5}});
    OrigenRegistros lineas;
    // The fields are given in an order of their own, and the source must keep it: IDPlato comes
    // first because it is named first here.
    lineas.apuntarFiltrado(bd, QStringLiteral("PedidosDetalle"),
                           {QStringLiteral("IDPlato"), QStringLiteral("Cantidad"),
                            QStringLiteral("IDPedido"), QStringLiteral("IDDetalle")},
                           {{QStringLiteral("IDPedido"), 1}});
    lineas.releer();
    QCOMPARE(lineas.cuenta(), 2);
    QCOMPARE(lineas.campos().first(), QStringLiteral("IDPlato"));
    lineas.ultimo();
    QCOMPARE(lineas.campo(QStringLiteral("IDDetalle")).toInt(), 3);
    QCOMPARE(lineas.posicion(), 1);
}

namespace {

constexpr char kOtroPuesto[] = "--otro-puesto";

// Another till: a separate process opens the file, counts the orders and
// closes it again, the last-connection clean-up included.
int pedidosVistosDesdeOtroPuesto(const QString& ruta) {
    // Runs this same executable with the switch that main looks for, so no second program has to
    // be built. A timeout, a failed start or an exit code other than 0 gives -1, which cannot be
    // mistaken for a count.
    QProcess otro;
    otro.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kOtroPuesto), ruta});
    if (!otro.waitForFinished(30000) || otro.exitCode() != 0)
        return -1;
    return QString::fromLatin1(otro.readAllStandardOutput()).trimmed().toInt();
}

// The child's side: it prints the count as its whole output, since the parent turns all of
// standard output into a number. The connection closes when bd goes out of scope on return, which
// is the moment the test is about. On an error it prints nothing and exits with 1.
int otroPuesto(const QString& ruta) {
    try {
        BaseDatos bd(ruta);
        QSqlQuery q = bd.ejecutar(QStringLiteral("SELECT count(*) FROM Pedidos"));
        q.next();
        QTextStream(stdout) << q.value(0).toInt() << Qt::endl;
        return 0;
    } catch (const ErrorPlatora&) {
        return 1;
    }
}

} // namespace

// While this program has the file open, another till that opens and closes it
// must not take the write-ahead log away: what is written afterwards has to
// reach the other tills.
void TestStore::otroPuestoQueCierraNoBorraElDiario() {
    if (Entorno::todoEnServidor())
        QSKIP("trata del fichero de la base de datos");
    Entorno e;
    const QString ruta = e.rutaBase();
    // The start-up order: version read-only, the writable check, then the
    // working connection.
    BaseDatos version(ruta, BaseDatos::Modo::SoloLectura);
    QVERIFY(BaseDatos::sePuedeEscribir(ruta));
    BaseDatos bd(ruta);
    bd.insertar(QStringLiteral("Pedidos"), {{QStringLiteral("NumMesa"), 1}});
    QCOMPARE(pedidosVistosDesdeOtroPuesto(ruta), 1);
    // SQLite deletes the -wal file when the last connection closes. The child has just closed, but
    // this process still has the file open, so the log must be there.
    QVERIFY(QFile::exists(ruta + QStringLiteral("-wal")));
    bd.insertar(QStringLiteral("Pedidos"), {{QStringLiteral("NumMesa"), 2}});
    // The second order was written after the child closed. A new child has to count 2; it would
    // still see 1 if the write had gone into a log that was no longer linked to the file.
    QCOMPARE(pedidosVistosDesdeOtroPuesto(ruta), 2);
}

namespace {
// Reads through a statement that bd keeps and hands back by reference, so the value is taken at
// once, before the same statement runs again. -99 means there is no such order and stays apart
// from -1, which is used as a table number.
int numMesa(BaseDatos& bd, qint64 pedido) {
    QSqlQuery& q = bd.ejecutarPreparada(
        QStringLiteral("SELECT NumMesa FROM Pedidos WHERE IDPedido = ?"), {pedido});
    return q.next() ? q.value(0).toInt() : -99;
}

// tabla is joined to the SQL as it is, so it may carry a condition too;
// pedidoTelefonicoEnPocasSentencias passes "PedidosDetalle WHERE IDPedido = " and a number. For
// that reason it takes text written in the tests only.
int cuenta(BaseDatos& bd, const QString& tabla) {
    QSqlQuery q = bd.ejecutar(QStringLiteral("SELECT count(*) FROM ") + tabla);
    return q.next() ? q.value(0).toInt() : -1;
}

// The SQL text is the same on each call and only the bound values change, which lets the
// connection reuse the statement. The values follow the order of the question marks: table first,
// order second.
void ponerMesa(BaseDatos& bd, qint64 pedido, int mesa) {
    bd.ejecutar(QStringLiteral("UPDATE Pedidos SET NumMesa = ? WHERE IDPedido = ?"),
                {mesa, pedido});
}
} // namespace

void TestStore::sentenciaGuardadaConValoresNuevos() {
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Vacia, motor);
    BaseDatos bd(e.rutaBase());
    const qint64 a = bd.insertar(QStringLiteral("Pedidos"), {{QStringLiteral("NumMesa"), 3}});
    const qint64 b = bd.insertar(QStringLiteral("Pedidos"), {{QStringLiteral("NumMesa"), 5}});
    QVERIFY(a != b);
    // Reading a, b and a again with one statement text gives 3, 5, 3. A leftover value or result
    // from the call before would show up as a repeated number.
    QCOMPARE(numMesa(bd, a), 3);
    QCOMPARE(numMesa(bd, b), 5);
    QCOMPARE(numMesa(bd, a), 3);
    // The kept write takes its new values every time.
    ponerMesa(bd, a, 7);
    ponerMesa(bd, b, 8);
    QCOMPARE(numMesa(bd, a), 7);
    QCOMPARE(numMesa(bd, b), 8);
    // Another till sees each write: nothing is left held by the kept statements.
    BaseDatos otro(e.rutaBase());
    QCOMPARE(numMesa(otro, a), 7);
    {
        BaseDatos::Transaccion t(otro);
        ponerMesa(otro, b, 9);
        t.confirmar();
    }
    // The other till has just written 9. If bd's kept read were still open from its last call,
    // SQLite would go on showing it the older data, and this would read 8.
    QCOMPARE(numMesa(bd, b), 9);
}

void TestStore::sentenciaGuardadaTrasDeshacer() {
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Vacia, motor);
    BaseDatos bd(e.rutaBase());
    const qint64 a = bd.insertar(QStringLiteral("Pedidos"), {{QStringLiteral("NumMesa"), 3}});
    // Two rounds on purpose: the first runs these statements in a group that is then undone, the
    // second uses them again after that undo.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        try {
            BaseDatos::Transaccion t(bd);
            ponerMesa(bd, a, 11);
            bd.insertar(QStringLiteral("Pedidos"), {{QStringLiteral("NumMesa"), 12}});
            // Inside the group the connection sees its own unconfirmed write. Once the failing
            // insert throws, t is destroyed without confirmar and the table number goes back to 3.
            QCOMPARE(numMesa(bd, a), 11);
            bd.ejecutar(QStringLiteral("INSERT INTO NoExiste VALUES (1)"));
            QFAIL("la sentencia errónea no falló");
        } catch (const ErrorPlatora& error) {
            QCOMPARE(error.numero(), err::TablaNoEncontrada);
        }
        QCOMPARE(numMesa(bd, a), 3);
        QCOMPARE(cuenta(bd, QStringLiteral("Pedidos")), 1);
    }
    // The same statements, kept from the group that was undone, write again.
    {
        BaseDatos::Transaccion t(bd);
        ponerMesa(bd, a, 4);
        bd.insertar(QStringLiteral("Pedidos"), {{QStringLiteral("NumMesa"), 12}});
        t.confirmar();
    }
    QCOMPARE(numMesa(bd, a), 4);
    // One order from the start plus the one inserted in the confirmed group. The two inserts from
    // the undone rounds must not be counted.
    QCOMPARE(cuenta(bd, QStringLiteral("Pedidos")), 2);
    BaseDatos otro(e.rutaBase());
    QCOMPARE(numMesa(otro, a), 4);
}

// Only meaningful with a server. It has the connection cut from outside and checks that the loss
// is reported once and that the BaseDatos then recovers by itself.
void TestStore::sentenciaGuardadaTrasPerderLaConexion() {
    QFETCH(Entorno::Motor, motor);
    if (motor != Entorno::Motor::PostgreSQL)
        QSKIP("un archivo no pierde la conexión");
    Entorno e(Entorno::Base::Vacia, motor);
    BaseDatos bd(e.rutaBase());
    const qint64 a = bd.insertar(QStringLiteral("Pedidos"), {{QStringLiteral("NumMesa"), 3}});
    // Runs the read and the write before the cut, so that both statements are already known to the
    // connection that is going to be lost.
    QCOMPARE(numMesa(bd, a), 3);
    ponerMesa(bd, a, 4);
    // Asked through bd itself, because pg_backend_pid gives the server process of the connection
    // that asks.
    QSqlQuery pid = bd.ejecutar(QStringLiteral("SELECT pg_backend_pid()"));
    QVERIFY(pid.next());
    const qint64 proceso = pid.value(0).toLongLong();
    {
        // The server ends the connection, as a restart would.
        BaseDatos otro(e.rutaBase());
        QSqlQuery fin = otro.ejecutar(QStringLiteral("SELECT pg_terminate_backend(?)"), {proceso});
        QVERIFY(fin.next());
        QVERIFY(fin.value(0).toBool());
    }
    // The statement that meets the lost connection says so...
    bool fallo = false;
    try {
        // The first call after the cut must throw. A silent retry would be wrong inside a group,
        // whose earlier writes are gone with the connection.
        numMesa(bd, a);
    } catch (const ErrorPlatora&) {
        fallo = true;
    }
    QVERIFY(fallo);
    // ...and the next ones run on a new connection, none of them a statement
    // the old one had prepared.
    QCOMPARE(numMesa(bd, a), 4);
    ponerMesa(bd, a, 6);
    {
        BaseDatos::Transaccion t(bd);
        ponerMesa(bd, a, 7);
        bd.insertar(QStringLiteral("Pedidos"), {{QStringLiteral("NumMesa"), 8}});
        t.confirmar();
    }
    QCOMPARE(numMesa(bd, a), 7);
    QCOMPARE(cuenta(bd, QStringLiteral("Pedidos")), 2);
}

// Crosses each engine with the two ways an inner group can end without confirmar: by an error, or
// by a plain return with nothing written.
void TestStore::grupoInteriorFallidoDeshaceElExterior_data() {
    QTest::addColumn<Entorno::Motor>("motor");
    QTest::addColumn<bool>("conError");
    QList<std::pair<const char*, Entorno::Motor>> motores = {{"sqlite", Entorno::Motor::SQLite}};
    if (!qEnvironmentVariableIsEmpty("PLATORA_PRUEBAS_PG"))
        motores.push_back({"postgresql", Entorno::Motor::PostgreSQL});
    for (const auto& [nombre, motor] : motores) {
        QTest::addRow("%s, el interior falla", nombre) << motor << true;
        QTest::addRow("%s, el interior vuelve sin escribir", nombre) << motor << false;
    }
}

void TestStore::grupoInteriorFallidoDeshaceElExterior() {
    QFETCH(Entorno::Motor, motor);
    QFETCH(bool, conError);
    Entorno e(Entorno::Base::Vacia, motor);
    BaseDatos bd(e.rutaBase());
    // Neither path calls confirmar. With conError it writes a line and throws, which must spoil
    // the outer group; without it, it returns before writing, and that must leave the outer group
    // usable.
    const auto interior = [&] {
        BaseDatos::Transaccion t(bd);
        if (!conError)
            return; // nothing to write: an early return, as a store does
        bd.insertar(QStringLiteral("PedidosDetalle"), {{QStringLiteral("IDPedido"), 1}});
        throw ErrorPlatora(err::SinRegistroActual);
    };
    bool rechazado = false;
    try {
        BaseDatos::Transaccion t(bd);
        bd.insertar(QStringLiteral("Pedidos"), {{QStringLiteral("NumMesa"), 3}});
        try {
            interior();
        } catch (const ErrorPlatora&) {
            // A caller that would go on after the inner group failed.
        }
        // With conError the outer group is already lost here, even though the caller swallowed the
        // error. Either this insert or the confirmar below has to throw, so that the caller cannot
        // believe its orders were stored.
        bd.insertar(QStringLiteral("Pedidos"), {{QStringLiteral("NumMesa"), 4}});
        t.confirmar();
    } catch (const ErrorPlatora&) {
        rechazado = true;
    }
    QCOMPARE(rechazado, conError);
    // After a failure neither order 3 nor order 4 remains, so the count is 0; after a plain return
    // both do, so it is 2. The lines table is empty in both cases, as its row was either undone or
    // not inserted at all.
    QCOMPARE(cuenta(bd, QStringLiteral("Pedidos")), conError ? 0 : 2);
    QCOMPARE(cuenta(bd, QStringLiteral("PedidosDetalle")), 0);
    // The connection is ready for the next group.
    {
        BaseDatos::Transaccion t(bd);
        bd.insertar(QStringLiteral("Pedidos"), {{QStringLiteral("NumMesa"), 5}});
        t.confirmar();
    }
    // The new group adds one order to what was there: 0 + 1 after a failure, 2 + 1 otherwise. A
    // connection still marked as failed would refuse it.
    QCOMPARE(cuenta(bd, QStringLiteral("Pedidos")), conError ? 1 : 3);
}

void TestStore::pedidoTelefonicoEnPocasSentencias() {
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Demo, motor);
    BaseDatos bd(e.rutaBase());
    // Five dishes, two of them with a recipe (four ingredients in all).
    LineasPedido lineas;
    lineas.agregar(QStringLiteral("12"), QStringLiteral("Lasaña de carne"), QStringLiteral("10.5"),
                   QStringLiteral("1"));
    lineas.agregar(QStringLiteral("3"), QStringLiteral("Calamares a la romana"),
                   QStringLiteral("8.9"), QStringLiteral("2"));
    lineas.agregar(QStringLiteral("20"), QStringLiteral("Pizza margarita"), QStringLiteral("8"),
                   QStringLiteral("1"));
    lineas.agregar(QStringLiteral("62"), QStringLiteral("Cerveza"), QStringLiteral("2.5"),
                   QStringLiteral("4"));
    lineas.agregar(QStringLiteral("0"), QStringLiteral("Plato Libre"), QStringLiteral("3"),
                   QStringLiteral("1.5"));
    const auto escribir = [&] {
        // As the telephone window stores it: its own group around the order's.
        BaseDatos::Transaccion t(bd);
        const qint32 pedido = pedidos::escribirPedidoTelefonico(
            bd, lineas, -1, QStringLiteral("915551234"), QDateTime::currentDateTime());
        t.confirmar();
        return pedido;
    };
    // This first order is left out of the measurement, so work done only on first use does not
    // count. The figure is the difference in the counter across the second order.
    escribir();
    const qint64 antes = bd.sentenciasEnviadas();
    const qint32 pedido = escribir();
    const qint64 enviadas = bd.sentenciasEnviadas() - antes;
    // On the server: the header, five lines, five recipes, four ingredients
    // and the group itself, where libpq needs 9 for the header and lines.
    if (motor == Entorno::Motor::PostgreSQL)
        QVERIFY2(enviadas <= 18, qPrintable(QString::number(enviadas)));
    // One header, five lines, five recipes and four ingredients make 15, which leaves three for
    // the group within the limit of 18. On both engines the five lines must really be stored, so a
    // low number cannot come from skipped writes.
    QCOMPARE(
        cuenta(bd, QStringLiteral("PedidosDetalle WHERE IDPedido = ") + QString::number(pedido)),
        5);
}

namespace {

// Each combination of flags the program writes into Pedidos: Mesa,
// Entregado, Cobrado, Cerrada, SinImprimir (nullopt: NULL, as in orders
// older than the column and in every table order).
struct Codificacion {
    const char* nombre;
    // Flags as they are stored: -1 for yes and 0 for no. The expected state beside them uses plain
    // booleans.
    int mesa, entregado, cobrado, cerrada;
    std::optional<int> sinImprimir;
    EstadoPedido estado;
};

constexpr TipoPedido kTlf = TipoPedido::Telefonico;
constexpr TipoPedido kMesa = TipoPedido::Mesa;

// A row added here is picked up by both estadoPedido and fragmentosEstado. The last flag of the
// state shows how NULL is read: "telefono cerrado anterior" has no SinImprimir value and counts as
// printed, the same as a stored 0.
const Codificacion kCodificaciones[] = {
    {"telefono guardado sin imprimir", 0, 0, 0, 0, -1, {kTlf, false, false, false, true}},
    {"telefono impreso", 0, 0, 0, 0, 0, {kTlf, false, false, false, false}},
    {"telefono anterior a SinImprimir",
     0,
     0,
     0,
     0,
     std::nullopt,
     {kTlf, false, false, false, false}},
    {"telefono con ticket", 0, -1, 0, 0, 0, {kTlf, true, false, false, false}},
    {"telefono entregado", 0, -1, -1, 0, 0, {kTlf, true, true, false, false}},
    {"telefono entregado sin imprimir", 0, -1, -1, 0, -1, {kTlf, true, true, false, true}},
    {"telefono cerrado", 0, -1, -1, -1, 0, {kTlf, true, true, true, false}},
    {"telefono cerrado anterior", 0, -1, -1, -1, std::nullopt, {kTlf, true, true, true, false}},
    {"mesa abierta", -1, 0, 0, 0, std::nullopt, {kMesa, false, false, false, false}},
    {"mesa facturada", -1, -1, 0, 0, std::nullopt, {kMesa, true, false, false, false}},
    {"mesa cobrada", -1, -1, -1, 0, std::nullopt, {kMesa, true, true, false, false}},
    {"mesa cobrada sin factura", -1, 0, -1, 0, std::nullopt, {kMesa, false, true, false, false}},
    {"mesa cerrada", -1, -1, -1, -1, std::nullopt, {kMesa, true, true, true, false}},
};

// An absent value becomes an invalid QVariant, which is how Qt SQL represents NULL, and not a 0.
QVariant valor(const std::optional<int>& v) {
    return v ? QVariant(*v) : QVariant();
}

// The same condition written twice, as SQL and as a test on the state in memory. sql takes the
// table alias, or an empty view for bare column names. Both members are plain function pointers,
// so a lambda used here cannot capture anything.
struct Fragmento {
    const char* nombre;
    QString (*sql)(QStringView);
    bool (*cumple)(const EstadoPedido&);
};

// Most conditions come with their opposite, and the two must split the orders between them. A
// comparison with NULL is neither true nor false in SQL, so an order without SinImprimir could
// drop out of both "sin imprimir" and "impreso"; here it has to fall under "impreso".
const Fragmento kFragmentos[] = {
    {"mesa", estado::sqlMesa, [](const EstadoPedido& e) { return e.esMesa(); }},
    {"telefonico", estado::sqlTelefonico, [](const EstadoPedido& e) { return !e.esMesa(); }},
    {"entregado", estado::sqlEntregado, [](const EstadoPedido& e) { return e.entregado; }},
    {"sin entregar", estado::sqlSinEntregar, [](const EstadoPedido& e) { return !e.entregado; }},
    {"cobrado", estado::sqlCobrado, [](const EstadoPedido& e) { return e.cobrado; }},
    {"sin cobrar", estado::sqlSinCobrar, [](const EstadoPedido& e) { return e.enCurso(); }},
    {"cerrado", estado::sqlCerrado, [](const EstadoPedido& e) { return e.cerrado; }},
    {"sin cerrar", estado::sqlSinCerrar, [](const EstadoPedido& e) { return !e.cerrado; }},
    {"sin imprimir", estado::sqlSinImprimir, [](const EstadoPedido& e) { return e.sinImprimir; }},
    {"impreso", estado::sqlImpreso, [](const EstadoPedido& e) { return !e.sinImprimir; }},
    {"abierto", estado::sqlAbierto, [](const EstadoPedido& e) { return e.abierto(); }},
    {"comanda en curso", estado::sqlComandaEnCurso,
     [](const EstadoPedido& e) { return e.esMesa() && e.enCurso(); }},
};

} // namespace

void TestStore::estadoPedido_data() {
    QTest::addColumn<int>("fila");
    QTest::addColumn<EstadoPedido>("esperado");
    // Passes the index instead of the whole row, so only EstadoPedido has to be known to Qt's type
    // system.
    for (int i = 0; i < int(std::size(kCodificaciones)); ++i)
        QTest::newRow(kCodificaciones[i].nombre) << i << kCodificaciones[i].estado;
}

void TestStore::estadoPedido() {
    QFETCH(int, fila);
    QFETCH(EstadoPedido, esperado);
    const Codificacion& c = kCodificaciones[fila];
    const EstadoPedido e =
        estado::leer(c.mesa, c.entregado, c.cobrado, c.cerrada, valor(c.sinImprimir));
    QVERIFY(e == esperado);
    // The kind alone reads as the whole state does; a missing order is none.
    QCOMPARE(estado::tipo(c.mesa), esperado.tipo);
    QCOMPARE(estado::tipo(QVariant()), TipoPedido::Telefonico);
    // Being invoiced applies to table orders alone: "telefono con ticket" has entregado set but
    // must not count, while "mesa facturada" must.
    QCOMPARE(e.facturado(), esperado.esMesa() && esperado.entregado);
}

// Writes all the combinations into one database, then compares what the SQL conditions select with
// what the in-memory tests select.
void TestStore::fragmentosEstado() {
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Vacia, motor);
    BaseDatos bd(e.rutaBase());
    std::map<qint64, EstadoPedido> esperados;
    for (const Codificacion& c : kCodificaciones) {
        Campos campos{{QStringLiteral("Fecha"), QStringLiteral("2024-05-01")},
                      {QStringLiteral("NumMesa"), c.mesa ? 4 : -1},
                      {QStringLiteral("Mesa"), c.mesa},
                      {QStringLiteral("Entregado"), c.entregado},
                      {QStringLiteral("Cobrado"), c.cobrado},
                      {QStringLiteral("Cerrada"), c.cerrada}};
        // With no value the column is left out of the insert, so the row keeps whatever the schema
        // gives it, as an order written without that field would.
        if (c.sinImprimir)
            campos.emplace_back(QStringLiteral("SinImprimir"), *c.sinImprimir);
        esperados[bd.insertar(QStringLiteral("Pedidos"), campos)] = c.estado;
    }
    // What the engine hands back reads as what was written, NULL included.
    QSqlQuery q = bd.ejecutar(QStringLiteral("SELECT IDPedido, ") + estado::sqlColumnas(u"p") +
                              QStringLiteral(" FROM Pedidos AS p"));
    int leidos = 0;
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        // The state columns begin at 1 because IDPedido takes column 0. Adding a column before
        // them means moving this start.
        QVERIFY2(estado::leer(q, 1) == esperados.at(id), qPrintable(QString::number(id)));
        ++leidos;
    }
    // Guards the loop above: with no rows returned it would compare nothing and still pass.
    QCOMPARE(leidos, int(esperados.size()));
    for (const Fragmento& f : kFragmentos) {
        std::set<qint64> quiere;
        for (const auto& [id, estadoFila] : esperados)
            if (f.cumple(estadoFila))
                quiere.insert(id);
        // Each condition runs with the alias p and without one, since both forms must be valid SQL
        // and choose the same orders.
        for (const QString& sql :
             {QStringLiteral("SELECT p.IDPedido FROM Pedidos AS p WHERE ") + f.sql(u"p"),
              QStringLiteral("SELECT IDPedido FROM Pedidos WHERE ") + f.sql({})}) {
            std::set<qint64> elegidos;
            QSqlQuery r = bd.ejecutar(sql);
            while (r.next())
                elegidos.insert(r.value(0).toLongLong());
            // Comparing whole sets catches a missing order as well as one too many, which a count
            // could let through.
            QVERIFY2(elegidos == quiere,
                     qPrintable(QString::fromLatin1(f.nombre) + QStringLiteral(": ") + sql));
        }
    }
}

void TestStore::leerPedidoConSusLineas() {
    QFETCH(Entorno::Motor, motor);
    Entorno e(Entorno::Base::Vacia, motor);
    BaseDatos bd(e.rutaBase());
    // insertar returns a 64-bit counter, while the order's own id is a qint32 and QCOMPARE wants
    // both sides of the same type.
    const qint32 id = static_cast<qint32>(bd.insertar(
        QStringLiteral("Pedidos"), {{QStringLiteral("Fecha"), QStringLiteral("2024-05-01")},
                                    {QStringLiteral("Hora"), QStringLiteral("13:05:00")},
                                    {QStringLiteral("NumMesa"), 7},
                                    {QStringLiteral("Mesa"), -1},
                                    {QStringLiteral("TelefonoCasa"), QStringLiteral("Mesa")},
                                    {QStringLiteral("Comensales"), 3},
                                    {QStringLiteral("Total"), 12.5},
                                    {QStringLiteral("Entregado"), -1},
                                    {QStringLiteral("Cobrado"), 0}}));
    // The lines add up to the order's total: 2 × 4.5 = 9 and 1 × 3.5 = 3.5, together 12.5.
    for (const auto& [plato, nombre, cantidad, precio] :
         {std::tuple{3.0, "Calamares", 2.0, 4.5}, std::tuple{62.0, "Cerveza", 1.0, 3.5}})
        bd.insertar(QStringLiteral("PedidosDetalle"),
                    {{QStringLiteral("IDPedido"), id},
                     {QStringLiteral("IDPlato"), plato},
                     {QStringLiteral("Nombre"), QString::fromUtf8(nombre)},
                     {QStringLiteral("Cantidad"), cantidad},
                     {QStringLiteral("Precio"), precio},
                     {QStringLiteral("SubTotal"), cantidad * precio}});

    const std::optional<Pedido> p = leerPedido(bd, id, ConLineas::Si);
    QVERIFY(p);
    QCOMPARE(p->idPedido, id);
    QCOMPARE(p->fecha, QStringLiteral("2024-05-01"));
    QCOMPARE(p->hora, QStringLiteral("13:05:00"));
    // The table number is optional so that 0 or -1 can be told from a number that is missing; the
    // last part of this test depends on it.
    QCOMPARE(p->numMesa, std::optional<qint32>(7));
    QCOMPARE(p->comensales, 3);
    QCOMPARE(p->total, 12.5);
    QCOMPARE(p->telefonoCasa, QStringLiteral("Mesa"));
    QVERIFY(p->estado == (EstadoPedido{TipoPedido::Mesa, true, false, false, false}));
    QCOMPARE(p->lineas.size(), 2);
    QCOMPARE(p->lineas[0].nombre, QStringLiteral("Calamares"));
    QCOMPARE(p->lineas[1].subTotal, 3.5);
    // Without ConLineas::Si the order comes back with no lines, although two are stored. An empty
    // list therefore does not mean that the order is empty.
    QVERIFY(leerPedido(bd, id)->lineas.isEmpty());
    // The order just inserted is the only one, so the next id does not exist and the result must
    // be empty, not an order with default values.
    QVERIFY(!leerPedido(bd, id + 1));

    // The table order's look-up and the past order's read the same row.
    const std::optional<mesas::PedidoMesa> mesa = mesas::buscarPedido(bd, id);
    QVERIFY(mesa && mesa->mesa && mesa->entregado && !mesa->cobrado);
    QCOMPARE(mesa->numMesa, 7);
    QCOMPARE(mesa->comensales, quint8(3));
    QCOMPARE(historico::consultarPedido(bd, id)->numMesa, 7);

    // A table number never written: each look-up keeps its own reading of it.
    bd.ejecutar(QStringLiteral("UPDATE Pedidos SET NumMesa = NULL WHERE IDPedido = ?"), {id});
    // For the same NULL the three look-ups answer nullopt, -1 and 0. Code that moves from one to
    // another has to carry its own test for "no table" along.
    QCOMPARE(leerPedido(bd, id)->numMesa, std::nullopt);
    QCOMPARE(mesas::buscarPedido(bd, id)->numMesa, -1);
    QCOMPARE(historico::consultarPedido(bd, id)->numMesa, 0);
}

// Written by hand instead of with QTEST_MAIN because the child started by
// pedidosVistosDesdeOtroPuesto must do its count and leave; falling through would run the whole
// suite again inside it.
int main(int argc, char* argv[]) {
    if (argc == 3 && qstrcmp(argv[1], kOtroPuesto) == 0) {
        // The application object comes before the database because Qt finds its SQL drivers as
        // plugins through it. The child shows no window, so the core class is enough.
        QCoreApplication app(argc, argv);
        return otroPuesto(QString::fromLocal8Bit(argv[2]));
    }
    QApplication app(argc, argv);
    TestStore prueba;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&prueba, argc, argv);
}
#include "test_store.moc"
