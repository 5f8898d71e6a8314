#include "ventanas/cash/frmquitafactura.h"

#include "nucleo/cash/almacencierre.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/avisos.h"
#include "nucleo/comun/dialogos.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/fechas.h"
#include "nucleo/comun/globales.h"
#include "nucleo/comun/importes.h"
#include "nucleo/comun/rutinas.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/config/claveadmin.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/registrocobros.h"
#include "ventanas/ui/controles.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace platora {

FrmQuitaFactura::FrmQuitaFactura(Globales& globales, QWidget* padre)
    : QDialog(padre), rutaCobros_(globales.RutaCobros) {
    setObjectName(QStringLiteral("frmQuitaFactura"));
    setWindowTitle(QStringLiteral("Quitar Facturas del Cierre"));
    setWindowIcon(QApplication::windowIcon());
    grdDataGrid = new Rejilla(QStringLiteral("grdDataGrid"), this);
    // The orange marks the picked rows; the grid's own selection would hide it.
    grdDataGrid->setSelectionMode(QAbstractItemView::NoSelection);
    // Arrows and the space bar pick rows; Tab goes on to the buttons.
    grdDataGrid->setTabKeyNavigation(false);
    grdDataGrid->installEventFilter(this);
    cmdCerrarVentas =
        nuevoBoton(QStringLiteral("cmdCerrarVentas"), QStringLiteral("Quitar del Cierre"), this);
    cmdCancelar =
        nuevoBoton(QStringLiteral("cmdCancelar"), QStringLiteral("&Cerrar Ventana"), this);
    for (QPushButton* b : {cmdCerrarVentas, cmdCancelar})
        b->setAutoDefault(true);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdCerrarVentas);
    botones->addWidget(cmdCancelar);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(grdDataGrid, 1);
    todo->addLayout(botones);
    resize(760, 480);

    connect(grdDataGrid, &QTableWidget::cellPressed, this,
            [this](int fila, int) { alternar(fila + 1); });
    connect(cmdCerrarVentas, &QPushButton::clicked, this, [this] { cmdCerrarVentas_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { reject(); });

    try {
        bd_ = std::make_unique<BaseDatos>(globales.RutaBaseDatos);
        cargar();
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::QuitarFacturaBorrar);
    }
}

FrmQuitaFactura::~FrmQuitaFactura() = default;

void FrmQuitaFactura::cargar() {
    const cierre::Tabla ventas = cierre::ventasPorCerrar(*bd_);
    grdDataGrid->clear();
    grdDataGrid->ponerColumnas(static_cast<int>(ventas.columnas.size()));
    grdDataGrid->ponerCabeceras(ventas.columnas);
    grdDataGrid->ponerFilas(static_cast<int>(ventas.filas.size()) + 1);
    for (size_t f = 0; f < ventas.filas.size(); ++f)
        for (int c = 0; c < ventas.columnas.size(); ++c)
            grdDataGrid->ponerTexto(static_cast<int>(f) + 1, c, ventas.texto(f, c));
    elegidas_.clear();
}

void FrmQuitaFactura::alternar(int fila) {
    if (fila < 1 || fila >= grdDataGrid->filas())
        return;
    const bool elegir = elegidas_.insert(fila).second;
    if (!elegir)
        elegidas_.erase(fila);
    for (int c = 0; c < grdDataGrid->columnas(); ++c) {
        if (!grdDataGrid->item(fila - 1, c))
            grdDataGrid->ponerTexto(fila, c, QString());
        QTableWidgetItem* celda = grdDataGrid->item(fila - 1, c);
        if (elegir)
            celda->setBackground(colorElegida());
        else
            celda->setData(Qt::BackgroundRole, QVariant());
    }
}

std::vector<qint32> FrmQuitaFactura::pedidosElegidos() const {
    std::vector<qint32> pedidos;
    for (int fila : elegidas_)
        pedidos.push_back(grdDataGrid->texto(fila, 0).toInt());
    return pedidos;
}

void FrmQuitaFactura::ajustarColumnas() {
    bool cabecera = grdDataGrid->filas() < 2;
    for (int c = 0; c < grdDataGrid->columnas(); ++c) {
        if (!cabecera && grdDataGrid->texto(1, c).isEmpty())
            cabecera = true;
        const QString texto = grdDataGrid->texto(cabecera ? 0 : 1, c);
        grdDataGrid->anchoColumna(c, std::max(125 * static_cast<int>(texto.size()), 600));
    }
}

bool FrmQuitaFactura::event(QEvent* evento) {
    if (evento->type() == QEvent::WindowActivate || evento->type() == QEvent::Show)
        ajustarColumnas();
    return QDialog::event(evento);
}

bool FrmQuitaFactura::eventFilter(QObject* objeto, QEvent* evento) {
    // The space bar picks the row under the cursor, for the keyboard alone.
    if (objeto == grdDataGrid && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Space) {
        alternar(grdDataGrid->filaActual());
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

QString FrmQuitaFactura::preguntaQuitar() const {
    QStringList facturas;
    for (int fila : elegidas_) {
        const int total = grdDataGrid->columnas() - 1;
        facturas << grdDataGrid->texto(fila, 0) + QStringLiteral(" (") +
                        FormatoComa(
                            FormatoImporte(Importe::deTexto(grdDataGrid->texto(fila, total)))) +
                        u')';
    }
    return (facturas.size() == 1 ? QStringLiteral("¿Quitar del cierre la factura ")
                                 : QStringLiteral("¿Quitar del cierre las facturas ")) +
           facturas.join(QStringLiteral(", ")) + u'?';
}

void FrmQuitaFactura::cmdCerrarVentas_Click() {
    const std::vector<qint32> pedidos = pedidosElegidos();
    if (!pedidos.empty()) {
        // A paid, printed bill leaves the day's accounts: only the owner
        // may do it, knowing which bill it is.
        if (dialogos().mensaje(preguntaQuitar(), Icono::Pregunta, Botones::SiNoPorDefectoNo,
                               kTituloAplicacion) != Respuesta::Si)
            return;
        if (!pedirClaveAdministrador(ModoDactil(), QStringLiteral("Contraseña"),
                                     QStringLiteral("Contraseña")))
            return;
        try {
            if (!bd_)
                throw ErrorPlatora(err::BaseNoEncontrada);
            cierre::quitarDelCierre(*bd_, pedidos, fechas::ahora());
            // A removed table leaves the list of charged tables too.
            cierre::depurarRegistro(*bd_, RegistroCobros(rutaCobros_));
        } catch (const ErrorPlatora& e) {
            AvisoError(e, rutina::QuitarFacturaBorrar);
            return;
        }
    }
    accept();
}

} // namespace platora
