/*
 * Builds the whole menu bar in one constructor and leaves its actions in public pointers, to which
 * the caller connects its own handlers: none is attached to a menu choice here. Two helpers create
 * the entries and submenus below the top-level menus as children of the menu they hang from, so
 * the menu tree is also the ownership tree. That lets the last step gather the bar's actions into
 * todas_ with one recursive search. atajos() then reads the shortcuts from that list on request,
 * so an action added after construction does not appear in it.
 */
#include "ventanas/ui/menuprincipal.h"

namespace platora {

namespace {
// The menu owns the action, so the returned pointer is valid as long as the menu lives. The
// default atajo is an empty sequence: the entry then gets no shortcut and adds nothing to
// atajos().
QAction* entrada(QMenu* menu, const QString& nombre, const QString& texto,
                 const QKeySequence& atajo = {}) {
    QAction* accion = menu->addAction(texto);
    accion->setObjectName(nombre);
    if (!atajo.isEmpty()) {
        accion->setShortcut(atajo);
        // With the window context the key works while the menu is closed, as long as the bar's
        // window is active. Two enabled entries with the same key would be ambiguous and Qt would
        // trigger neither, so a key may be given out only once in the bar.
        accion->setShortcutContext(Qt::WindowShortcut);
    }
    return accion;
}
QMenu* submenu(QMenu* menu, const QString& nombre, const QString& texto) {
    QMenu* sub = menu->addMenu(texto);
    sub->setObjectName(nombre);
    return sub;
}
} // namespace

MenuPrincipal::MenuPrincipal(QMenuBar* barra) : QObject(barra) {
    // The ampersand marks the access key: Alt+N opens this menu, and Alt+F, Alt+V and Alt+U open
    // the others, while Consultas has none. A new top-level caption must take a letter outside
    // that set.
    QMenu* gestion = barra->addMenu(QStringLiteral("Gestió&n"));
    gestion->setObjectName(QStringLiteral("mnuGestion"));
    mnuNuevoPedido = entrada(gestion, QStringLiteral("mnuNuevoPedido"),
                             QStringLiteral("Nuevo &Pedido"), QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuNuevaMesa = entrada(gestion, QStringLiteral("mnuNuevaMesa"), QStringLiteral("Nueva &Mesa"),
                           QKeySequence(Qt::CTRL | Qt::Key_M));
    gestion->addSeparator();
    mnuReservas = entrada(gestion, QStringLiteral("mnuReservas"), QStringLiteral("Reservas"),
                          QKeySequence(Qt::CTRL | Qt::Key_R));
    gestion->addSeparator();
    // Must be created before the entries below, which are added to it at once. It is kept as a
    // member, while gestion is a local that can be found later by its object name.
    mnuGestionPedidos =
        submenu(gestion, QStringLiteral("mnuGestionPedidos"), QStringLiteral("&Gestión Pedidos"));
    // Access keys need to differ only within one menu: P serves here and also in Nuevo &Pedido one
    // level up.
    mnuPasarAMesa = entrada(mnuGestionPedidos, QStringLiteral("mnuPasarAMesa"),
                            QStringLiteral("&Pasar A Mesa"), QKeySequence(Qt::Key_F6));
    mnuFacturarMesa = entrada(mnuGestionPedidos, QStringLiteral("mnuFacturarMesa"),
                              QStringLiteral("Facturar Mesa"), QKeySequence(Qt::Key_F7));
    mnuCobrar = entrada(mnuGestionPedidos, QStringLiteral("mnuCobrar"), QStringLiteral("&Cobrar"),
                        QKeySequence(Qt::Key_F8));
    mnuGestionPedidos->addSeparator();
    mnuCompras = entrada(mnuGestionPedidos, QStringLiteral("mnuCompras"),
                         QStringLiteral("Compras Proveedores"));
    mnuPagos = entrada(mnuGestionPedidos, QStringLiteral("mnuPagos"),
                       QStringLiteral("Pagos a Proveedores"));
    gestion->addSeparator();
    // Ctrl+C is also the usual copy key of text boxes, so a box with the focus can claim it before
    // this entry sees it. atajos() reports it along with the rest.
    mnuCierreDia = entrada(gestion, QStringLiteral("mnuCierreDia"), QStringLiteral("&Cierre Día"),
                           QKeySequence(Qt::CTRL | Qt::Key_C));
    gestion->addSeparator();
    mnuConfiguracion =
        submenu(gestion, QStringLiteral("mnuConfiguracion"), QStringLiteral("Con&figuración"));
    mnuEmpresa =
        entrada(mnuConfiguracion, QStringLiteral("mnuEmpresa"), QStringLiteral("&Empresa"));
    mnuPrograma =
        entrada(mnuConfiguracion, QStringLiteral("mnuPrograma"), QStringLiteral("&Programa"));
    mnuOrigenDatos =
        entrada(mnuConfiguracion, QStringLiteral("mnuOrigenDatos"),
                QStringLiteral("Seleccionar Origen &Datos"), QKeySequence(Qt::CTRL | Qt::Key_D));
    gestion->addSeparator();
    mnuSalir = entrada(gestion, QStringLiteral("mnuSalir"), QStringLiteral("&Salir"),
                       QKeySequence(Qt::CTRL | Qt::Key_S));

    QMenu* datos = barra->addMenu(QStringLiteral("&Formulario de datos"));
    datos->setObjectName(QStringLiteral("mnuFormularioDatos"));
    mnuClientes = entrada(datos, QStringLiteral("mnuClientes"), QStringLiteral("&Clientes"));
    datos->addSeparator();
    QMenu* productos = submenu(datos, QStringLiteral("mnuProductos"), QStringLiteral("&Productos"));
    QMenu* carta = submenu(productos, QStringLiteral("mnuLaCarta"), QStringLiteral("&La Carta"));
    mnuSecciones = entrada(carta, QStringLiteral("mnuSecciones"), QStringLiteral("&Secciones"));
    mnuPlatos = entrada(carta, QStringLiteral("mnuPlatos"), QStringLiteral("&Platos"));
    // The submenu is named mnuMenuIngredientes because mnuIngredientes is the entry inside it;
    // sharing one name would make a search by object name ambiguous.
    QMenu* ingredientes =
        submenu(productos, QStringLiteral("mnuMenuIngredientes"), QStringLiteral("&Ingredientes"));
    mnuCategorias =
        entrada(ingredientes, QStringLiteral("mnuCategorias"), QStringLiteral("&Categorías"));
    mnuIngredientes =
        entrada(ingredientes, QStringLiteral("mnuIngredientes"), QStringLiteral("&Ingredientes"));
    productos->addSeparator();
    mnuRelaciones = entrada(productos, QStringLiteral("mnuRelaciones"),
                            QStringLiteral("Relaciones Platos Ingredientes"));
    datos->addSeparator();
    mnuProveedores =
        entrada(datos, QStringLiteral("mnuProveedores"), QStringLiteral("P&roveedores"));
    datos->addSeparator();
    mnuFormasPago =
        entrada(datos, QStringLiteral("mnuFormasPago"), QStringLiteral("&Formas de Pago"));
    datos->addSeparator();
    mnuMesas = entrada(datos, QStringLiteral("mnuMesas"), QStringLiteral("Gestión de &Mesas"));

    QMenu* consultas = barra->addMenu(QStringLiteral("Consultas"));
    consultas->setObjectName(QStringLiteral("mnuConsultas"));
    mnuPedidoCalle = entrada(consultas, QStringLiteral("mnuPedidoCalle"),
                             QStringLiteral("Pedido de Calle"), QKeySequence(Qt::Key_F12));
    consultas->addSeparator();
    mnuComandaMesa = entrada(consultas, QStringLiteral("mnuComandaMesa"),
                             QStringLiteral("Comanda de Mesa..."), QKeySequence(Qt::Key_F11));
    mnuHistorico = entrada(consultas, QStringLiteral("mnuHistorico"),
                           QStringLiteral("&Histórico de Comandas"), QKeySequence(Qt::Key_F5));
    consultas->addSeparator();
    mnuTotales = entrada(consultas, QStringLiteral("mnuTotales"),
                         QStringLiteral("&Consultar Totales"), QKeySequence(Qt::CTRL | Qt::Key_T));
    mnuInformes =
        entrada(consultas, QStringLiteral("mnuInformes"), QStringLiteral("&Informes de Ventas"));
    consultas->addSeparator();
    mnuStock = entrada(consultas, QStringLiteral("mnuStock"), QStringLiteral("Stock"));

    QMenu* ver = barra->addMenu(QStringLiteral("&Ver"));
    ver->setObjectName(QStringLiteral("mnuVer"));
    mnuVerPedidos = submenu(ver, QStringLiteral("mnuVerPedidos"), QStringLiteral("&Pedidos"));
    mnuVerCalle = entrada(mnuVerPedidos, QStringLiteral("mnuVerCalle"), QStringLiteral("&Calle"),
                          QKeySequence(Qt::Key_F2));
    mnuVerMesas = entrada(mnuVerPedidos, QStringLiteral("mnuVerMesas"), QStringLiteral("&Mesas"),
                          QKeySequence(Qt::Key_F3));
    mnuVerGestion = entrada(mnuVerPedidos, QStringLiteral("mnuVerGestion"),
                            QStringLiteral("&Gestión"), QKeySequence(Qt::Key_F4));
    ver->addSeparator();
    mnuWeb = entrada(ver, QStringLiteral("mnuWeb"), QStringLiteral("Explorador del &Web"),
                     QKeySequence(Qt::CTRL | Qt::Key_W));

    QMenu* ayuda = barra->addMenu(QStringLiteral("Ay&uda"));
    ayuda->setObjectName(QStringLiteral("mnuAyuda"));
    mnuContenido = entrada(ayuda, QStringLiteral("mnuContenido"), QStringLiteral("&Contenido"));
    mnuBuscarAyuda = entrada(ayuda, QStringLiteral("mnuBuscarAyuda"),
                             QStringLiteral("&Buscar Ayuda acerca de..."));
    ayuda->addSeparator();
    // Ctrl+F12 does not clash with the plain F12 of mnuPedidoCalle: the modifier is part of the
    // key sequence.
    mnuAcercaDe =
        entrada(ayuda, QStringLiteral("mnuAcercaDe"), QStringLiteral("&Acerca de Restaurantes..."),
                QKeySequence(Qt::CTRL | Qt::Key_F12));

    // The bar answers the access key of every entry it holds, shown or not:
    // hidden, this one takes none, and shown (a telephone order) it takes a
    // letter no other entry uses, or Alt+F would alternate between the two.
    mnuFinPedido = barra->addAction(QStringLiteral("Fin Pedido Telefonico"));
    mnuFinPedido->setObjectName(QStringLiteral("mnuFinPedido"));
    // Hidden before the handler below is connected, so this change does not reach it. The caption
    // already has no access key, which matches the hidden state.
    mnuFinPedido->setVisible(false);
    // An explicit disable outlasts a later setVisible(true): whoever shows the entry must also
    // enable it before it can be chosen.
    mnuFinPedido->setEnabled(false);
    // The caption follows the visibility, so callers only switch setVisible() and never set the
    // text. The signal comes only when the state really changes; showing an entry that is already
    // visible does nothing.
    connect(mnuFinPedido, &QAction::visibleChanged, this, [this] {
        mnuFinPedido->setText(mnuFinPedido->isVisible() ? QStringLiteral("Fin Pedido &Telefonico")
                                                        : QStringLiteral("Fin Pedido Telefonico"));
    });

    // Has to stay last, since it sees only the actions that exist by now. The search goes down
    // through all levels, so it also returns the separators and the actions that stand for the
    // menus themselves; atajos() drops them because they have no shortcut.
    for (QAction* a : barra->findChildren<QAction*>())
        todas_ << a;
}

// Reads the shortcuts at the time of the call, so one changed later with setShortcut() is reported
// with its new value. todas_ holds plain pointers: an action collected there must not be deleted
// while this object is in use.
QList<QKeySequence> MenuPrincipal::atajos() const {
    QList<QKeySequence> lista;
    for (const QAction* a : todas_) {
        if (!a->shortcut().isEmpty())
            lista << a->shortcut();
    }
    return lista;
}

} // namespace platora
