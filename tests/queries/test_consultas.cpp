#include "app/ajustes.h"
#include "app/arranque.h"
#include "app/claves.h"
#include "app/controles.h"
#include "app/globales.h"
#include "app/menuprincipal.h"
#include "app/pestanagestion.h"
#include "app/ventanaprincipal.h"
#include "billing/almacencobros.h"
#include "orders/almacencomanda.h"
#include "orders/pestanacomanda.h"
#include "orders/pestanatelefono.h"
#include "queries/frmdatagrid.h"
#include "queries/frmquerylist.h"
#include "store/basedatos.h"
#include "support/entorno.h"
#include "support/superficiegrabadora.h"
#include "tables/almacenmesas.h"

#include <QtTest>

using namespace platora;
using platora::prueba::buscarTexto;
using platora::prueba::DialogosGuion;
using platora::prueba::Entorno;
using platora::prueba::SuperficieGrabadora;
using platora::prueba::textos;

namespace {

void configurar() {
    for (const auto& [clave, valor] :
         {std::pair<const char*, const char*>{"ImpresoraCocina", "PDF"},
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
          {"IncluidoImpuesto", "-1"},
          {"TipoImpuesto", "10"},
          {"ImprimirAlCobrar", "0"},
          {"NombreDivisa", "Euros"}})
        ajustes::guardar(QStringLiteral("Configuracion"), QString::fromLatin1(clave),
                         QString::fromLatin1(valor));
    ajustes::guardar(QStringLiteral("Empresa"), QStringLiteral("RazonSocial"),
                     QStringLiteral("Casa Pepe S.L."));
}

int contar(const QString& ruta, const QString& sql) {
    BaseDatos bd(ruta, BaseDatos::Modo::SoloLectura);
    QSqlQuery q = bd.ejecutar(sql);
    q.next();
    return q.value(0).toInt();
}

// The owner's own queries beside the program's eight.
void consultasDelDueno(const QString& ruta) {
    BaseDatos bd(ruta);
    const std::pair<const char*, const char*> filas[] = {
        {"PlatosCaros", "SELECT Nombre, Precio FROM Platos WHERE Precio > 15 ORDER BY Precio"},
        {"PlatosEntre",
         "SELECT Nombre FROM Platos WHERE Precio >= :desde AND Precio <= :hasta ORDER BY IDPlato"},
        {"BorrarBebidas", "DELETE FROM Platos WHERE IDSeccion = :seccion"},
    };
    for (const auto& [nombre, sql] : filas)
        bd.insertar(QStringLiteral("Consultas"),
                    {{QStringLiteral("Nombre"), QString::fromUtf8(nombre)},
                     {QStringLiteral("SQL"), QString::fromUtf8(sql)}});
}

// A telephone order of three lines for customer 600111222.
qint32 pedidoTelefonico(const QString& ruta) {
    BaseDatos bd(ruta);
    bd.insertar(QStringLiteral("Clientes"),
                {{QStringLiteral("TelefonoCasa"), QStringLiteral("600111222")},
                 {QStringLiteral("NombreContacto"), QStringLiteral("Ana Ruiz")},
                 {QStringLiteral("Direccion"), QStringLiteral("C/ Mayor 3")}});
    const auto pedido = static_cast<qint32>(
        bd.insertar(QStringLiteral("Pedidos"), {{QStringLiteral("NumMesa"), -1},
                                                {QStringLiteral("TelefonoCasa"), "600111222"},
                                                {QStringLiteral("Total"), 30.6}}));
    const std::tuple<int, double, double> lineas[] = {{1, 6.5, 2}, {20, 8, 1}, {60, 1.8, 5}};
    for (const auto& [plato, precio, cantidad] : lineas)
        bd.insertar(QStringLiteral("PedidosDetalle"),
                    {{QStringLiteral("IDPedido"), pedido},
                     {QStringLiteral("IDPlato"), plato},
                     {QStringLiteral("Precio"), precio},
                     {QStringLiteral("Cantidad"), cantidad},
                     {QStringLiteral("SubTotal"), precio * cantidad}});
    return pedido;
}

// Table 5 with two lines, billed and charged.
qint32 mesaCobrada(const QString& ruta) {
    BaseDatos bd(ruta);
    const qint32 pedido = *mesas::abrirComanda(bd, 5, 4, QDateTime::currentDateTime());
    comanda::agregar(bd, pedido, 3, QStringLiteral("Calamares a la romana"), 8.9, 2);
    comanda::agregar(bd, pedido, 62, QStringLiteral("Cerveza"), 2.5, 3);
    cobro::facturar(bd, pedido);
    cobro::cobrar(bd, {pedido, 25.3, 30, 4.7, 1});
    return pedido;
}

QWidget* ventanaAbierta(const QString& nombre) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == nombre && w->isVisible())
            return w;
    return nullptr;
}

void cerrarAbiertas(const QString& nombre) {
    while (QWidget* w = ventanaAbierta(nombre)) {
        w->close();
        w->hide();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

class TestConsultas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listaSinLasDelPrograma();
    void ejecutar_data();
    void ejecutar();
    void posicionGuardada();
    void historicoDeMesaCobrada();
    void historicoSinNumero();
    void pedidoDeCalle_data();
    void pedidoDeCalle();
    void todosLosMandosAbren_data();
    void todosLosMandosAbren();
};

void TestConsultas::listaSinLasDelPrograma() {
    Entorno e(Entorno::Base::Demo);
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    {
        FrmQueryList v(g);
        QVERIFY(v.cargado());
        QCOMPARE(v.lstQueryDefs->count(), 0);
        QVERIFY(!v.cmdExecuteQuery->isEnabled());
    }
    consultasDelDueno(e.rutaBase());
    FrmQueryList v(g);
    QStringList nombres;
    for (int i = 0; i < v.lstQueryDefs->count(); ++i)
        nombres << v.lstQueryDefs->item(i)->text();
    QCOMPARE(nombres, (QStringList{"PlatosCaros", "PlatosEntre", "BorrarBebidas"}));
    v.lstQueryDefs->setCurrentRow(0);
    QVERIFY(v.cmdExecuteQuery->isEnabled());
}

void TestConsultas::ejecutar_data() {
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<QStringList>("respuestas"); // "Si"/"No" answer the confirmation
    QTest::addColumn<QStringList>("preguntas");
    QTest::addColumn<QString>("titulo");    // of the grid window; empty: none opened
    QTest::addColumn<QStringList>("filas"); // column 1 of the grid
    QTest::addColumn<int>("bebidas");       // dishes of section BEB left afterwards

    const QString desde = QStringLiteral("Escriba el valor del parámetro 'desde':");
    const QString hasta = QStringLiteral("Escriba el valor del parámetro 'hasta':");
    const QString seccion = QStringLiteral("Escriba el valor del parámetro 'seccion':");
    const QString aviso = QStringLiteral("La consulta 'BorrarBebidas' modifica los datos. "
                                         "¿Desea ejecutarla?");
    QTest::newRow("filas") << "PlatosCaros" << QStringList() << QStringList()
                           << "SELECT Nombre, Precio FROM Plato..."
                           << QStringList{"Merluza a la vasca", "Dorada a la sal",
                                          "Entrecot a la plancha"}
                           << 6;
    QTest::newRow("dos parámetros")
        << "PlatosEntre" << QStringList{"12", "13"} << QStringList{desde, hasta}
        << "SELECT Nombre FROM Platos WHERE ..."
        << QStringList{"Pizza de la casa", "Vino tinto de la casa (botella)"} << 6;
    QTest::newRow("segundo vacío") << "PlatosEntre" << QStringList{"12", ""}
                                   << QStringList{desde, hasta} << QString() << QStringList() << 6;
    QTest::newRow("acción confirmada")
        << "BorrarBebidas" << QStringList{"BEB", "Si"} << QStringList{seccion, aviso} << QString()
        << QStringList() << 0;
    QTest::newRow("acción rechazada")
        << "BorrarBebidas" << QStringList{"BEB", "No"} << QStringList{seccion, aviso} << QString()
        << QStringList() << 6;
    // The value is bound: quotes in it are data, never SQL.
    QTest::newRow("valor con comillas")
        << "BorrarBebidas" << QStringList{"x' OR '1'='1", "Si"} << QStringList{seccion, aviso}
        << QString() << QStringList() << 6;
}

void TestConsultas::ejecutar() {
    QFETCH(QString, consulta);
    QFETCH(QStringList, respuestas);
    QFETCH(QStringList, preguntas);
    QFETCH(QString, titulo);
    QFETCH(QStringList, filas);
    QFETCH(int, bebidas);
    Entorno e(Entorno::Base::Demo);
    consultasDelDueno(e.rutaBase());
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    FrmQueryList v(g);
    v.show();
    v.lstQueryDefs->setCurrentItem(v.lstQueryDefs->findItems(consulta, Qt::MatchExactly).value(0));
    for (const QString& r : respuestas) {
        if (r == QStringLiteral("Si"))
            e.dialogos().responder(Respuesta::Si);
        else if (r == QStringLiteral("No"))
            e.dialogos().responder(Respuesta::No);
        else
            e.dialogos().escribir(r);
    }
    QTest::mouseClick(v.cmdExecuteQuery, Qt::LeftButton);
    QStringList mostradas;
    for (const auto& m : e.dialogos().mostrados())
        mostradas << m.texto;
    QCOMPARE(mostradas, preguntas);
    QCOMPARE(e.dialogos().fallos(), QStringList());
    auto* rejilla = qobject_cast<FrmDataGrid*>(ventanaAbierta(QStringLiteral("frmDataGrid")));
    if (titulo.isEmpty()) {
        QVERIFY(!rejilla);
    } else {
        QVERIFY(rejilla);
        QCOMPARE(rejilla->windowTitle(), titulo);
        QStringList columna;
        for (int r = 1; r < rejilla->grdDataGrid->filas(); ++r)
            columna << rejilla->grdDataGrid->texto(r, 1);
        QCOMPARE(columna, filas);
        QVERIFY(v.isVisible());
        cerrarAbiertas(QStringLiteral("frmDataGrid"));
    }
    QCOMPARE(contar(e.rutaBase(), QStringLiteral("SELECT count(*) FROM Platos WHERE "
                                                 "IDSeccion = 'BEB'")),
             bebidas);
}

void TestConsultas::posicionGuardada() {
    Entorno e(Entorno::Base::Demo);
    Globales g;
    g.RutaBaseDatos = e.rutaBase();
    {
        FrmQueryList v(g);
        v.show();
        v.move(140, 90);
        QTest::mouseClick(v.cmdClose, Qt::LeftButton);
    }
    QCOMPARE(ajustes::leer(claves::QueryLeft), QStringLiteral("140"));
    QCOMPARE(ajustes::leer(claves::QueryTop), QStringLiteral("90"));
    FrmQueryList otra(g);
    QCOMPARE(otra.pos(), QPoint(140, 90));
    otra.show();
    otra.showMinimized();
    otra.move(300, 300);
    otra.reject();
    QCOMPARE(ajustes::leer(claves::QueryLeft), QStringLiteral("140"));
}

// F5 on a charged table order: its lines on the comanda tab and, after
// "Sí", its invoice printed again with its own number and lines.
void TestConsultas::historicoDeMesaCobrada() {
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    configurar();
    const qint32 pedido = mesaCobrada(e.rutaBase());
    SuperficieGrabadora impresora;
    Arranque a;
    QCOMPARE(a.iniciar(), -1);
    VentanaPrincipal* v = a.ventana();
    QApplication::setActiveWindow(v);
    QVERIFY(QTest::qWaitForWindowActive(v));
    v->globales().PorcentajeDescuento = 50;
    e.dialogos().limpiar();
    e.dialogos().escribir(QString::number(pedido));
    e.dialogos().responder(Respuesta::Si);
    QTest::keyClick(v, Qt::Key_F5);
    QCOMPARE(e.dialogos().fallos(), QStringList());
    QCOMPARE(e.dialogos().mostrados().value(0).texto, QStringLiteral("¿Número Pedido?"));
    QCOMPARE(e.dialogos().mostrados().value(0).inicial, QStringLiteral("0"));
    QCOMPARE(e.dialogos().mostrados().value(1).titulo, QStringLiteral("Histórico Comandas"));
    PestanaComanda* c = v->pestanaComanda();
    QCOMPARE(v->ControlPedido()->currentIndex(), int(VentanaPrincipal::PestanaComandaTab));
    QCOMPARE(c->grdPedido->filas(), 3);
    QCOMPARE(c->grdPedido->texto(1, 1), QStringLiteral("Calamares a la romana"));
    QCOMPARE(c->txtMesaVer->text(), QStringLiteral("5"));
    QCOMPARE(c->txtPedidoVer->text(), QString::number(pedido));
    QCOMPARE(v->pestanaGestion()->txtNumPedido->text(), QString::number(pedido));
    QCOMPARE(impresora.trabajos().size(), 1);
    const QString impreso = textos(impresora.ultimo()).join(u'\n');
    QVERIFY2(impreso.contains(QString::number(pedido)), qPrintable(impreso));
    QVERIFY(buscarTexto(impresora.ultimo(), QStringLiteral("Calamares a la romana")));
    QVERIFY(buscarTexto(impresora.ultimo(), QStringLiteral("Cerveza")));
    // The copy carries what was charged, not the discount waiting for the next bill.
    QVERIFY2(impreso.contains(QStringLiteral("25,30")), qPrintable(impreso));
    QCOMPARE(v->globales().PorcentajeDescuento, quint8(50));
    QCOMPARE(v->globales().MesaEnCurso.IDPedido, -1);
    QCOMPARE(v->globales().MesaEnCurso.NumMesa, 5);
}

void TestConsultas::historicoSinNumero() {
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    configurar();
    Arranque a;
    QCOMPARE(a.iniciar(), -1);
    VentanaPrincipal* v = a.ventana();
    e.dialogos().limpiar();
    e.dialogos().escribir(QStringLiteral("0"));
    v->menu()->mnuHistorico->trigger();
    QCOMPARE(e.dialogos().mensajes(),
             QStringList{QStringLiteral("Debe conocer el número de pedido.\rGracias.")});
    QCOMPARE(e.dialogos().mostrados().last().titulo, QStringLiteral("Histórico de Comandas"));
    e.dialogos().limpiar();
    e.dialogos().escribir(QStringLiteral("999"));
    QTest::mouseClick(v->pestanaGestion()->cmdHistorico, Qt::LeftButton);
    QCOMPARE(e.dialogos().mensajes(),
             QStringList{QStringLiteral("No se ha encontrado el Número de Pedido 999.")});
}

void TestConsultas::pedidoDeCalle_data() {
    QTest::addColumn<bool>("deMesa");
    QTest::newRow("telefónico") << false;
    QTest::newRow("de mesa") << true;
}

void TestConsultas::pedidoDeCalle() {
    QFETCH(bool, deMesa);
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    configurar();
    const qint32 calle = pedidoTelefonico(e.rutaBase());
    const qint32 mesa = mesaCobrada(e.rutaBase());
    Arranque a;
    QCOMPARE(a.iniciar(), -1);
    VentanaPrincipal* v = a.ventana();
    QApplication::setActiveWindow(v);
    QVERIFY(QTest::qWaitForWindowActive(v));
    PestanaTelefono* t = v->pestanaTelefono();
    PestanaGestion* g = v->pestanaGestion();
    // Whatever was shown before is replaced.
    t->grdPedidoTlf->agregarFila({"9", "Viejo", "1", "1", "1"});
    t->lblTotalEurosTlf->setText(QStringLiteral("99"));
    e.dialogos().limpiar();
    e.dialogos().escribir(QString::number(deMesa ? mesa : calle));
    QTest::keyClick(v, Qt::Key_F12);
    QCOMPARE(e.dialogos().fallos(), QStringList());
    if (deMesa) {
        QCOMPARE(e.dialogos().mensajes(),
                 QStringList{QStringLiteral("Ese pedido está en la mesa 5 elija otro.")});
        QCOMPARE(t->grdPedidoTlf->filas(), 1);
        QCOMPARE(g->txtTelefonoEncontrado->text(), QString());
        return;
    }
    QCOMPARE(e.dialogos().mensajes(), QStringList());
    QCOMPARE(g->txtTelefonoEncontrado->text(), QStringLiteral("600111222"));
    QCOMPARE(g->txtNombreEncontrado->text(), QStringLiteral("Ana Ruiz"));
    QCOMPARE(g->txtDireccionEncontrado->text(), QStringLiteral("C/ Mayor 3"));
    QStringList filas;
    for (int f = 1; f < t->grdPedidoTlf->filas(); ++f) {
        QStringList celdas;
        for (int c = 0; c < 5; ++c)
            celdas << t->grdPedidoTlf->texto(f, c);
        filas << celdas.join(u'|');
    }
    QCOMPARE(filas, (QStringList{"1|Croquetas caseras|6.5|2|13", "20|Pizza margarita|8|1|8",
                                 "60|Agua mineral 1,5 l|1.8|5|9"}));
    QCOMPARE(t->lblTotalEurosTlf->text(), QStringLiteral("30"));
}

// Every entry of the menu bar and every button of the management tab is
// enabled, except those whose windows are still to come, and opens its own.
void TestConsultas::todosLosMandosAbren_data() {
    QTest::addColumn<QString>("mando");
    QTest::addColumn<QString>("abre"); // window objectName, or a message shown
    const std::pair<const char*, const char*> filas[] = {
        {"mnuReservas", "frmReservas"},
        {"mnuCompras", "frmCompras"},
        {"mnuPagos", "frmPagoProveedores"},
        {"mnuClientes", "frmClientes"},
        {"mnuSecciones", "frmSecciones"},
        {"mnuPlatos", "frmPlatos"},
        {"mnuCategorias", "frmCategoria"},
        {"mnuIngredientes", "frmIngredientes"},
        {"mnuRelaciones", "vntRelacionPlatosIngredientes"},
        {"mnuProveedores", "frmProveedores"},
        {"mnuFormasPago", "frmFormaPago"},
        {"mnuMesas", "frmMesas"},
        {"mnuPedidoCalle", "¿Número Pedido?"},
        {"mnuHistorico", "¿Número Pedido?"},
        {"mnuTotales", "frmQueryList"},
        {"mnuStock", "vntStockAlmacen"},
        {"cmdClientes", "frmClientes"},
        {"cmdSecciones", "frmSecciones"},
        {"cmdPlatos", "frmPlatos"},
        {"cmdFormaPago", "frmFormaPago"},
        {"cmdMesas", "frmMesas"},
        {"cmdConsultas", "frmQueryList"},
        {"cmdRelacionesPlatosIngredientes", "vntRelacionPlatosIngredientes"},
        {"cmdConsultaCalle", "¿Número Pedido?"},
        {"cmdHistorico", "¿Número Pedido?"},
    };
    for (const auto& [mando, abre] : filas)
        QTest::newRow(mando) << QString::fromUtf8(mando) << QString::fromUtf8(abre);
}

void TestConsultas::todosLosMandosAbren() {
    QFETCH(QString, mando);
    QFETCH(QString, abre);
    Entorno e(Entorno::Base::Demo);
    e.abrirCaja();
    configurar();
    Arranque a;
    QCOMPARE(a.iniciar(), -1);
    VentanaPrincipal* v = a.ventana();
    // No command of the window is left without its behaviour.
    const QStringList pendientes;
    for (QAction* accion : v->menuBar()->findChildren<QAction*>()) {
        if (accion->isSeparator() || accion->menu() || accion->objectName().isEmpty() ||
            accion->objectName() == QStringLiteral("mnuFinPedido"))
            continue;
        QVERIFY2(accion->isEnabled() != pendientes.contains(accion->objectName()),
                 qPrintable(accion->objectName()));
    }
    for (QPushButton* boton : v->pestanaGestion()->findChildren<QPushButton*>())
        QVERIFY2(estaPendiente(boton) == pendientes.contains(boton->objectName()),
                 qPrintable(boton->objectName()));

    e.dialogos().limpiar();
    bool abierta = false;
    if (abre.startsWith(u'¿'))
        e.dialogos().cancelar();
    else
        e.dialogos().alAbrir(abre, [&abierta](QDialog&) {
            abierta = true;
            return int(QDialog::Rejected);
        });
    if (auto* accion = v->menuBar()->findChild<QAction*>(mando)) {
        accion->trigger();
    } else {
        auto* boton = v->pestanaGestion()->findChild<QPushButton*>(mando);
        QVERIFY(boton);
        QTest::mouseClick(boton, Qt::LeftButton);
    }
    const bool visible = ventanaAbierta(abre) != nullptr;
    cerrarAbiertas(abre);
    bool preguntado = false;
    for (const auto& m : e.dialogos().mostrados())
        preguntado = preguntado || m.texto == abre;
    QVERIFY2(abierta || visible || preguntado, qPrintable(mando));
}

QTEST_MAIN(TestConsultas)
#include "test_consultas.moc"
