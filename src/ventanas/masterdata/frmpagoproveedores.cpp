/*
 * Shows one supplier at a time with its purchases below and pays a purchase on a double click or
 * Enter. The record window moves between suppliers, and alMostrar refills the grid for the one
 * shown. Payment goes through pagar, which checks the row and the cash box, asks for confirmation,
 * has the store make the payment and then reloads the grid. A double click on the phone box
 * searches for another supplier by number.
 */
#include "ventanas/masterdata/frmpagoproveedores.h"

#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/avisos.h"
#include "nucleo/comun/dialogos.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/fechas.h"
#include "nucleo/comun/importes.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/masterdata/almacencompras.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace platora {

namespace {

// The supplier record serves here only as a heading: its boxes are locked and records can be
// neither added nor deleted.
ConfigRegistros configPagos() {
    const auto caja = [](int n, const char* rotulo, const char* campo) {
        CampoRegistro c;
        c.control = QStringLiteral("txtFields(%1)").arg(n);
        c.rotulo = QString::fromUtf8(rotulo);
        c.campo = QString::fromUtf8(campo);
        c.soloLectura = true; // locked boxes
        return c;
    };
    ConfigRegistros c;
    c.nombre = QStringLiteral("frmPagoProveedores");
    c.titulo = QStringLiteral("Pagos a Proveedores");
    c.origen = QStringLiteral("select * from [Proveedores]");
    c.tabla = QStringLiteral("Proveedores");
    c.botonera = Botonera::B;
    c.agregarYEliminar = false;
    c.campos = {caja(0, "Telefono Proveedor:", "TelefonoProveedor"), caja(1, "Nombre:", "Nombre"),
                caja(2, "Direccion:", "Direccion")};
    c.registro = QStringLiteral("el proveedor");
    return c;
}

// These are both the column headings and the field list given to the query in alMostrar. Records
// and cells are read by position, so a change of order has to be matched in the column constants.
const QStringList kCabeceras = {QStringLiteral("Pagado"), QStringLiteral("IDCompra"),
                                QStringLiteral("Fecha"), QStringLiteral("Total"),
                                QStringLiteral("TelefonoCasa")};

} // namespace

FrmPagoProveedores::FrmPagoProveedores(Globales& globales, QWidget* padre)
    : VentanaRegistros(globales, configPagos(), padre) {
    compras_ = new QTableWidget(this);
    compras_->setObjectName(QStringLiteral("grdDataGrid"));
    compras_->setColumnCount(static_cast<int>(kCabeceras.size()));
    compras_->setHorizontalHeaderLabels(kCabeceras);
    compras_->horizontalHeader()->setStretchLastSection(true);
    // Cells cannot be edited, which leaves the double click free to mean payment.
    compras_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    compras_->setSelectionBehavior(QAbstractItemView::SelectRows);
    compras_->setSelectionMode(QAbstractItemView::SingleSelection);
    cuerpo()->addWidget(compras_, 1);
    connect(compras_, &QTableWidget::cellDoubleClicked, this,
            [this](int fila, int) { pagar(fila); });
    compras_->installEventFilter(this); // Enter on a row pays it, as a double click does
    // Lets eventFilter see double clicks on the supplier boxes.
    for (int i = 0; i <= 2; ++i)
        txtFields(i)->installEventFilter(this);
    resize(700, 480);
    // Comes last because alMostrar needs the grid to exist.
    mostrar();
}

void FrmPagoProveedores::alMostrar() {
    if (!compras_)
        return; // still being built
    // Emptied before anything can return or fail, so the purchases of the previous supplier never
    // stay under another one's name.
    compras_->setRowCount(0);
    if (!hayRegistro())
        return;
    try {
        OrigenRegistros suyas;
        // Only purchases whose TelefonoCasa equals the phone of the supplier shown are loaded.
        suyas.apuntarFiltrado(bd(), QStringLiteral("Compras"), kCabeceras,
                              {{QStringLiteral("TelefonoCasa"),
                                valorActual(QStringLiteral("TelefonoProveedor")).toString()}});
        const auto filas = suyas.registros();
        compras_->setRowCount(static_cast<int>(filas.size()));
        for (int f = 0; f < static_cast<int>(filas.size()); ++f) {
            const QSqlRecord& r = filas[static_cast<size_t>(f)];
            const QDate fecha = fechas::leerFecha(r.value(ColFecha));
            // The texts follow the order of kCabeceras. pagar compares the first one with "No", so
            // that word must stay the same in both places. A date that cannot be read is shown as
            // it is stored.
            const QStringList textos = {
                r.value(ColPagado).toInt() != 0 ? QStringLiteral("Sí") : QStringLiteral("No"),
                r.value(ColCompra).toString(),
                fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy"))
                                : r.value(ColFecha).toString(),
                textoDoble(r.value(ColTotal).toDouble()), r.value(ColTelefono).toString()};
            // The table takes ownership of the items and deletes them when the rows are cleared.
            for (int c = 0; c < textos.size(); ++c)
                compras_->setItem(f, c, new QTableWidgetItem(textos[c]));
        }
    } catch (const ErrorPlatora&) {
        // Errors while refilling the purchases are ignored.
    }
}

// Asks for a phone and moves the record source to the first supplier that has it. Cancelling the
// question changes nothing.
void FrmPagoProveedores::buscarProveedor() {
    if (!cargado())
        return;
    const auto telefono =
        dialogos().preguntar(ModoDactil(), QStringLiteral("Teléfono"), QString(),
                             QStringLiteral("Dime el teléfono del proveedor."), kTituloAplicacion);
    if (!telefono)
        return;
    bool hallado = false;
    try {
        hallado = origen().buscarPrimero(QStringLiteral("TelefonoProveedor"), *telefono);
    } catch (const ErrorPlatora& e) {
        informar(e, QString());
        return;
    }
    // Remembered for eventFilter, which repeats the message while the last search has found
    // nothing. A later successful search clears it.
    ultimaBusquedaFallida_ = !hallado;
    if (!hallado) {
        dialogos().mensaje(QStringLiteral("No se encuetra a ese proveedor"), Icono::Informacion);
        return;
    }
    // The search only moved the record source; this brings the supplier found, and with it the
    // purchases, onto the screen.
    mostrar();
}

// Pays the purchase of a grid row. A row out of range is ignored, including the -1 that currentRow
// gives when nothing is selected.
void FrmPagoProveedores::pagar(int fila) {
    if (fila < 0 || fila >= compras_->rowCount() || !cargado())
        return;
    // Purchase number, phone and name are copied before any dialog opens, so the question, the
    // payment and the messages all speak of the same purchase.
    const QString compra = compras_->item(fila, ColCompra)->text();
    const QString telefono = txtFields(0)->text();
    const QString nombre = txtFields(1)->text().trimmed();
    const QString cajaCerrada = QStringLiteral(
        "La caja está cerrada: ábrala antes de pagar a un proveedor. No se ha pagado nada.");
    compras::Pago resultado = compras::Pago::NoEncontrada;
    try {
        // Money leaves the till only while the cash box is open, and only
        // after the operator said Yes: a stray double click or Enter pays nothing.
        if (compras_->item(fila, ColPagado)->text() != QStringLiteral("No")) {
            // Goes straight to the message in the switch below, without looking at the cash box or
            // asking.
            resultado = compras::Pago::YaPagada; // nothing to ask
        } else if (!compras::cajaAbierta(bd())) {
            dialogos().mensaje(cajaCerrada, Icono::Exclamacion);
            return;
        } else {
            const QString importe = FormatoComa(
                FormatoImporte(Importe::deTexto(compras_->item(fila, ColTotal)->text())));
            // The question names the supplier, or its phone when the name is blank. No is the
            // default button, so a repeated Enter does not confirm the payment.
            if (dialogos().mensaje(
                    QStringLiteral("¿Confirma el pago de la compra %1 de %2 por %3 euros?")
                        .arg(compra, nombre.isEmpty() ? telefono : nombre, importe),
                    Icono::Pregunta, Botones::SiNoPorDefectoNo,
                    QStringLiteral("Advertencia")) != Respuesta::Si)
                return;
            // The grid may be out of date by now, so the store's answer decides the message: it
            // can still report a closed cash box, a purchase already paid or one that is gone.
            resultado = compras::pagar(bd(), compra, telefono);
        }
    } catch (const ErrorPlatora& e) {
        informar(e, QString());
        return;
    }
    switch (resultado) {
    case compras::Pago::Hecho:
        // Success shows no message; the reloaded grid gives the result.
        break;
    case compras::Pago::CajaCerrada:
        dialogos().mensaje(cajaCerrada, Icono::Exclamacion);
        break;
    case compras::Pago::YaPagada:
        dialogos().mensaje(
            QStringLiteral("La compra «%1» ya está pagada. No se ha vuelto a pagar.").arg(compra),
            Icono::Informacion);
        break;
    case compras::Pago::NoEncontrada:
        dialogos().mensaje(QStringLiteral("La compra «%1» ya no existe.").arg(compra),
                           Icono::Exclamacion);
        break;
    }
    // Runs after a refusal by the store too, because that means the row on screen may not match
    // what is stored.
    alMostrar();
}

// Turns Enter on the grid into a payment and double clicks on the supplier boxes into a search or
// a reminder. Other events go to the record window.
bool FrmPagoProveedores::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == compras_ && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            pagar(compras_->currentRow());
            return true;
        }
    }
    if (evento->type() == QEvent::MouseButtonDblClick) {
        if (objeto == txtFields(0)) {
            buscarProveedor();
            return true;
        }
        // After a failed search the supplier shown is still the earlier one, so a double click on
        // the name or address repeats that the search found nobody.
        if ((objeto == txtFields(1) || objeto == txtFields(2)) && ultimaBusquedaFallida_) {
            dialogos().mensaje(QStringLiteral("No se encuetra a ese proveedor"),
                               Icono::Informacion);
            return true;
        }
    }
    return VentanaRegistros::eventFilter(objeto, evento);
}

} // namespace platora
