#pragma once

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QMenuBar>

namespace platora {

// The main window's menu bar: captions, access keys, shortcuts and separators.
// Entries whose window is not part of the program yet stay disabled.
class MenuPrincipal : public QObject {
    Q_OBJECT
public:
    explicit MenuPrincipal(QMenuBar* barra);

    // "Gestió&n"
    QAction* mnuNuevoPedido;
    QAction* mnuNuevaMesa;
    QAction* mnuReservas;
    QMenu* mnuGestionPedidos;
    QAction* mnuPasarAMesa;
    QAction* mnuFacturarMesa;
    QAction* mnuCobrar;
    QAction* mnuCompras;
    QAction* mnuPagos;
    QAction* mnuCierreDia;
    QMenu* mnuConfiguracion;
    QAction* mnuEmpresa;
    QAction* mnuPrograma;
    QAction* mnuOrigenDatos;
    QAction* mnuSalir;
    // "&Formulario de datos"
    QAction* mnuClientes;
    QAction* mnuSecciones;
    QAction* mnuPlatos;
    QAction* mnuCategorias;
    QAction* mnuIngredientes;
    QAction* mnuRelaciones;
    QAction* mnuProveedores;
    QAction* mnuFormasPago;
    QAction* mnuMesas;
    // "Consultas"
    QAction* mnuPedidoCalle;
    QAction* mnuComandaMesa;
    QAction* mnuHistorico;
    QAction* mnuTotales;
    QAction* mnuInformes;
    QAction* mnuStock;
    // "&Ver"
    QMenu* mnuVerPedidos;
    QAction* mnuVerCalle;
    QAction* mnuVerMesas;
    QAction* mnuVerGestion;
    QAction* mnuWeb;
    // "Ay&uda"
    QAction* mnuContenido;
    QAction* mnuBuscarAyuda;
    QAction* mnuAcercaDe;
    // "Fin Pedido &Telefonico": a top-level entry without sub-entries, shown
    // only while a telephone order is taken (its access key with it).
    QAction* mnuFinPedido;

    // Every shortcut of the bar, which text boxes must not take for themselves.
    QList<QKeySequence> atajos() const;

private:
    QList<QAction*> todas_;
};

} // namespace platora
