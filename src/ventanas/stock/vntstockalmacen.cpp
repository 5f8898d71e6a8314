/*
 * Lays out two stock grids and fills them from the saved query StockActual, then can pass the same
 * query to a listing window. The constructor ends by running the check, so the user answers its
 * question before the constructor returns. Both grids share headings and column order, which lets
 * one row of texts serve either of them. An ErrorPlatora is caught in the method where it arises
 * and reported under the same routine for both.
 */
#include "ventanas/stock/vntstockalmacen.h"

#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/avisos.h"
#include "nucleo/comun/dialogos.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/globales.h"
#include "nucleo/comun/punteroocupado.h"
#include "nucleo/comun/rutinas.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/consultas.h"
#include "nucleo/store/origenregistros.h"
#include "ventanas/ui/controles.h"
#include "ventanas/ui/frmdatagrid.h"
#include "ventanas/ui/rejilla.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace platora {

namespace {

// The order is shared with the row built in comprobarStock and with the right-aligned columns 2
// and 3; change them together.
const QStringList kCabeceras = {QStringLiteral("Código"), QStringLiteral("Ingrediente"),
                                QStringLiteral("Stock Actual"), QStringLiteral("Stock Mínimo")};

// A field of the query's row by name, or the row's field at `indice` when the
// query has no field of that name.
QVariant campo(const QSqlRecord& r, const QString& nombre, int indice) {
    // indexOf gives -1 for an unknown name, so the position decides: without a field called
    // "StockMin", the minimum is read from field 3. A position outside the record yields an
    // invalid QVariant, which reads as 0 or as empty text.
    const int i = r.indexOf(nombre);
    return r.value(i >= 0 ? i : indice);
}

Rejilla* nuevaRejilla(const QString& nombre, QWidget* padre) {
    auto* r = new Rejilla(nombre, padre);
    r->ponerCabeceras(kCabeceras);
    r->anchoColumna(1, 3600);
    for (int c : {2, 3})
        r->alinearColumna(c, Qt::AlignRight | Qt::AlignVCenter);
    return r;
}

} // namespace

VntStockAlmacen::VntStockAlmacen(Globales& globales, QWidget* padre)
    : QDialog(padre), globales_(globales) {
    setObjectName(QStringLiteral("vntStockAlmacen"));
    setWindowTitle(QStringLiteral("Stock en el Almacen de ingredientes"));
    grdBajoMinimo = nuevaRejilla(QStringLiteral("grdBajoMinimo"), this);
    grdStockBien = nuevaRejilla(QStringLiteral("grdStockBien"), this);
    auto* arriba = nuevoMarco(QStringLiteral("frmBajoMinimo"),
                              QStringLiteral("Ingredientes Bajo Mínimos"), this);
    (new QVBoxLayout(arriba))->addWidget(grdBajoMinimo);
    auto* abajo = nuevoMarco(QStringLiteral("frmStockBien"),
                             QStringLiteral("Stock Actual del Almacen de Ingredientes"), this);
    (new QVBoxLayout(abajo))->addWidget(grdStockBien);
    cmdCerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    // With auto-default off, "Cerrar" does not take over Enter when it gets the focus; "Imprimir"
    // stays the default button.
    cmdCerrar->setAutoDefault(false);
    cmdImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    cmdImprimir->setObjectName(QStringLiteral("cmdImprimir"));
    cmdImprimir->setDefault(true);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(cmdImprimir);
    pie->addWidget(cmdCerrar);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(arriba, 1);
    todo->addWidget(abajo, 2);
    todo->addLayout(pie);
    resize(760, 600);
    // Escape closes, as "Cerrar" does (QDialog's reject).
    connect(cmdCerrar, &QPushButton::clicked, this, [this] {
        hide();
        reject();
    });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { cmdImprimir_Click(); });
    // Has to come last: it writes to both grids and puts a question on screen.
    comprobarStock();
}

void VntStockAlmacen::comprobarStock() {
    PunteroOcupado ocupado;
    try {
        BaseDatos bd(globales_.RutaBaseDatos);
        OrigenRegistros datIngredientes;
        // The query is read before the question, so a failing read goes straight to the catch and
        // nothing is asked.
        datIngredientes.apuntar(bd, QStringLiteral("StockActual"));
        datIngredientes.releer();
        // The busy pointer is released so that it does not cover the question. The catch releases
        // it too, for errors raised before this point.
        ocupado.liberar();
        if (dialogos().mensaje(QStringLiteral("Atención esta opereción se puede demorar mucho "
                                              "tiempo.\n\n¿Desea continuar?"),
                               Icono::Critico, Botones::SiNo, kTituloAplicacion) != Respuesta::Si)
            return;
        // A second busy pointer covers the filling and ends with the block, also on the early
        // return.
        PunteroOcupado reloj;
        // One row means the headings alone, so rows left by an earlier check are dropped.
        grdStockBien->ponerFilas(1);
        grdBajoMinimo->ponerFilas(1);
        if (!datIngredientes.hayActual())
            return; // no ingredients: the grids stay empty
        for (const QSqlRecord& r : datIngredientes.registros()) {
            const QVariant actual = campo(r, QStringLiteral("StockActual"), 2);
            const QVariant minimo = campo(r, QStringLiteral("StockMin"), 3);
            const QStringList fila = {campo(r, QStringLiteral("IDIngrediente"), 0).toString(),
                                      campo(r, QStringLiteral("Nombre"), 1).toString(),
                                      textoDoble(actual.toDouble()), textoDoble(minimo.toDouble())};
            grdStockBien->agregarFila(fila);
            // The numbers are compared, not their texts. With a minimum of 5, a stock of 4 appears
            // in both grids and a stock of 5 only in the lower one. A null counts as 0.
            if (actual.toDouble() < minimo.toDouble())
                grdBajoMinimo->agregarFila(fila);
        }
    } catch (const ErrorPlatora& e) {
        ocupado.liberar();
        AvisoError(e, rutina::StockAlmacen);
    }
}

void VntStockAlmacen::cmdImprimir_Click() {
    // The A4 listing of the data grid window, over the same saved query.
    try {
        FrmDataGrid listado(globales_, this);
        if (!listado.cargado())
            return;
        // Read-only is enough, because this connection only looks up the text of the saved query.
        BaseDatos bd(globales_.RutaBaseDatos, BaseDatos::Modo::SoloLectura);
        const auto consulta = consultas::buscar(bd, QStringLiteral("StockActual"));
        if (!consulta)
            throw ErrorPlatora(err::TablaNoEncontrada);
        listado.ponerConsulta(consulta->sql);
        listado.setWindowTitle(windowTitle());
        // Refreshed last, once the query and the title are in place.
        listado.cmdRefresh_Click();
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::StockAlmacen);
    }
}

} // namespace platora
