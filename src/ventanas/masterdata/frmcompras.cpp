/*
 * Lets the user enter a purchase header and edit its lines in a grid, with each accepted change
 * written at once through the compras functions. A finished cell edit travels from itemChanged
 * through a queued call to celdaEditada, which checks the text, has the header stored, writes the
 * line and then shows the row and total as read back from the database. The key of a stored line
 * sits in the code cell of its row, and a row without one is the blank row for a new line. While
 * llenando_ is true, cell changes come from the code and are not taken for edits.
 */
#include "ventanas/masterdata/frmcompras.h"

#include "nucleo/comun/avisos.h"
#include "nucleo/comun/dialogos.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/masterdata/almacencompras.h"
#include "ventanas/masterdata/configuraciones.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTableWidget>
#include <QVBoxLayout>

namespace platora {

namespace {

// Describes the header record: its boxes, the check made before saving and the table that refers
// to it. The index given to caja becomes the control name, so 1 yields "txtFields(1)", and the
// rest of the class reaches the boxes by these same indexes: 0 number, 1 supplier phone, 2 date, 3
// total.
ConfigRegistros configCompras() {
    const auto caja = [](int n, const char* rotulo, const char* campo, TipoCampo tipo, int largo,
                         Dactil dactil, const char* pregunta) {
        CampoRegistro c;
        c.control = QStringLiteral("txtFields(%1)").arg(n);
        c.rotulo = QString::fromUtf8(rotulo);
        c.campo = QString::fromUtf8(campo);
        c.tipo = tipo;
        c.largo = largo;
        c.dactil = dactil;
        c.pregunta = QString::fromUtf8(pregunta);
        c.dactilInicial = QString(); // the prompts start empty
        return c;
    };
    ConfigRegistros c;
    c.nombre = QStringLiteral("frmCompras");
    c.titulo = QStringLiteral("Compras");
    c.origen = QStringLiteral("select * from [Compras]");
    c.tabla = QStringLiteral("Compras");
    c.botonera = Botonera::B;
    CampoRegistro numero = caja(0, "Num. Fac/Alb:", "IDCompra", TipoCampo::Texto, 0,
                                Dactil::Numerico, "¿Número Fac/Alb Compra?");
    numero.obligatorio = true;
    CampoRegistro total = caja(3, "Total:", "Total", TipoCampo::Numero, 0, Dactil::Ninguno, "");
    total.soloLectura = true; // the lines keep it
    c.campos = {
        numero,
        caja(1, "Teléfono Proveedor:", "TelefonoCasa", TipoCampo::Texto, 9, Dactil::Numerico,
             "¿Cód. Proveedor?"),
        caja(2, "Fecha:", "Fecha", TipoCampo::Fecha, 0, Dactil::Teclado, "¿Fecha?"),
        total,
    };
    c.registro = QStringLiteral("la compra");
    // Two suppliers may number their invoices alike; one supplier may not
    // repeat a number. A header given another supplier keeps its lines.
    c.alGuardar = [](BaseDatos& bd, const Campos& valores, const Campos& antes) {
        const QString numero = registros::valorDe(valores, QStringLiteral("IDCompra")).toString();
        const QString proveedor =
            registros::valorDe(valores, QStringLiteral("TelefonoCasa")).toString();
        // Stays empty when there are no earlier values. Otherwise it holds the number and supplier
        // as they were before this save, which compraRepetida receives along with the new pair.
        std::optional<std::pair<QString, QString>> previa;
        if (!antes.empty())
            previa =
                std::pair{registros::valorDe(antes, QStringLiteral("IDCompra")).toString(),
                          registros::valorDe(antes, QStringLiteral("TelefonoCasa")).toString()};
        // The check comes before any write, so the exception leaves both the header and its lines
        // as they were.
        if (compras::compraRepetida(bd, numero, proveedor, previa))
            throw RechazoRegistro(QStringLiteral("Ya hay una compra «%1» de ese proveedor. No se "
                                                 "ha guardado nada.")
                                      .arg(numero));
        // A purchase is known by number and supplier together, so lines filed under the old
        // supplier have to follow the header to the new one.
        if (previa && previa->first == numero)
            compras::cambiarProveedor(bd, numero, previa->second, proveedor);
    };
    c.clave = QStringLiteral("IDCompra");
    c.usos = {{QStringLiteral("ComprasDetalle"), QStringLiteral("IDCompra"),
               QStringLiteral("línea de compra"), QStringLiteral("líneas de compra")}};
    return c;
}

// The order must match the Columna enum, because cells are written by position and read through
// the enum. The size of this list also sets how many columns ponerFila fills.
const QStringList kCabeceras = {QStringLiteral("IDIngrediente"), QStringLiteral("Nombre"),
                                QStringLiteral("Cantidad"),      QStringLiteral("Precio"),
                                QStringLiteral("SubTotal"),      QStringLiteral("IDCompra")};

// Gives the texts of a line in the order of kCabeceras. A null ingredient code becomes an empty
// cell; converted directly, it would read as 0 and look like a real code.
QStringList textosLinea(const compras::LineaCompra& l) {
    return {l.idIngrediente.isNull() ? QString() : QString::number(l.idIngrediente.toLongLong()),
            l.nombre,
            textoDoble(l.cantidad),
            textoDoble(l.precio),
            textoDoble(l.subTotal),
            l.idCompra};
}

} // namespace

// The label and the grid must exist before mostrar runs, since alMostrar fills both, so that call
// comes last.
FrmCompras::FrmCompras(Globales& globales, QWidget* padre)
    : VentanaRegistros(globales, configCompras(), padre) {
    lblNombreProveedor_ = new QLabel(this);
    lblNombreProveedor_->setObjectName(QStringLiteral("lblNombreProveedor"));
    lineas_ = new QTableWidget(this);
    lineas_->setObjectName(QStringLiteral("grdDataGrid"));
    lineas_->setColumnCount(static_cast<int>(kCabeceras.size()));
    lineas_->setHorizontalHeaderLabels(kCabeceras);
    lineas_->horizontalHeader()->setStretchLastSection(true);
    lineas_->setColumnWidth(ColNombre, 240);
    lineas_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A single click only selects. Double click, the edit key or simply typing opens the editor,
    // which allows keyboard entry from cell to cell.
    lineas_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    // Key presses reach the table itself but mouse events go to its viewport, so eventFilter has
    // to be installed on both.
    lineas_->installEventFilter(this);
    lineas_->viewport()->installEventFilter(this);
    cuerpo()->addWidget(lblNombreProveedor_);
    cuerpo()->addWidget(lineas_, 1);
    // A finished edit is handled once the grid is done with the cell: the
    // handling may rebuild the rows.
    connect(lineas_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* celda) {
        // itemChanged also fires for texts, flags and keys set by the code. Without this test,
        // filling the grid would be handled as a series of user edits.
        if (llenando_)
            return;
        // Row and column are copied now because the item may have been deleted by the time the
        // queued call runs.
        const QPointer<FrmCompras> yo = this;
        const int fila = celda->row();
        const int columna = celda->column();
        QMetaObject::invokeMethod(
            this,
            [yo, fila, columna] {
                if (yo)
                    yo->celdaEditada(fila, columna);
            },
            Qt::QueuedConnection);
    });
    for (int i = 0; i <= 3; ++i)
        txtFields(i)->installEventFilter(this);
    resize(760, 520);
    mostrar();
}

// ---------------------------------------------------------------- header

QString FrmCompras::proveedor() const {
    // Used with IDCompra in the store calls for the lines, the total and the deletion, as the
    // number alone does not identify a purchase.
    return valorActual(QStringLiteral("TelefonoCasa")).toString();
}

void FrmCompras::alMostrar() {
    if (!lineas_)
        return; // still being built
    // The name label is refreshed first; llenarLineas then rebuilds the rows and ends with the
    // total.
    mostrarProveedor(txtFields(1)->text());
    llenarLineas();
}

void FrmCompras::mostrarTotal() {
    if (!hayRegistro())
        return;
    // The total is read from the store, not added up from the grid. With no value or a failed
    // read, the box keeps what it shows.
    try {
        if (const std::optional<double> total = compras::total(
                bd(), valorActual(QStringLiteral("IDCompra")).toString(), proveedor()))
            txtFields(3)->setText(textoDoble(*total));
    } catch (const ErrorPlatora&) {
    }
}

void FrmCompras::mostrarProveedor(const QString& telefono) {
    // Starts empty and is set on the label whatever happens, so an empty phone or a failed lookup
    // clears the previous supplier's name instead of leaving it there.
    QString nombre;
    if (!telefono.isEmpty() && cargado()) {
        try {
            nombre = compras::nombreProveedor(bd(), telefono);
        } catch (const ErrorPlatora&) {
        }
    }
    lblNombreProveedor_->setText(nombre);
}

// Checks the phone once its box has been left. A known supplier gets its name shown; an unknown
// one can be created on the spot, and answering No empties the box and returns the focus to it.
void FrmCompras::telefonoDejado() {
    QLineEdit* telefono = txtFields(1);
    const QString texto = telefono->text();
    // An empty box is accepted in silence. This also ends the cycle after a No: the box has been
    // cleared, so leaving it again does not repeat the question.
    if (texto.isEmpty() || !cargado())
        return;
    try {
        if (maestros::existe(bd(), QStringLiteral("Proveedores"),
                             QStringLiteral("TelefonoProveedor"), texto)) {
            mostrarProveedor(texto);
            return;
        }
    } catch (const ErrorPlatora& e) {
        informar(e, QString());
        return;
    }
    if (dialogos().mensaje(QStringLiteral("No se ha encontrado proveedor. ¿Desea crearlo?"),
                           Icono::Exclamacion, Botones::SiNo) == Respuesta::Si) {
        VentanaRegistros proveedor(globales(), registros::proveedores(), this);
        // The supplier window opens on a new record with the typed phone already filled in, so the
        // supplier created matches the purchase. Afterwards the name is looked up again.
        proveedor.nuevoCon(QStringLiteral("TelefonoProveedor"), texto);
        dialogos().ejecutar(proveedor);
        mostrarProveedor(texto);
        return;
    }
    telefono->clear();
    telefono->setFocus();
}

bool FrmCompras::confirmarBorrado() {
    const QString compra = valorActual(QStringLiteral("IDCompra")).toString();
    int n = 0;
    try {
        // The lines are counted in the database, not in the grid, whose blank last row would make
        // the count one too high.
        n = static_cast<int>(compras::lineas(bd(), compra, proveedor()).size());
    } catch (const ErrorPlatora&) {
    }
    if (n == 0)
        return true;
    // Lines carry stock with them, so a purchase that has some needs this extra Yes; any other
    // answer stops the deletion.
    return dialogos().mensaje(
               QStringLiteral("¿Eliminar la compra «%1» con %2? Sus cantidades saldrán del stock.")
                   .arg(compra,
                        maestros::cuenta(n, QStringLiteral("línea"), QStringLiteral("líneas"))),
               Icono::Pregunta, Botones::SiNo) == Respuesta::Si;
}

void FrmCompras::borrarActual() {
    const QString compra = valorActual(QStringLiteral("IDCompra")).toString();
    try {
        // The lines go with the header and give their stock back.
        compras::borrarCompra(bd(), compra, proveedor());
    } catch (const ErrorPlatora& e) {
        // Error 3027 is a refusal by the store, so its own text is passed on as a rejected record.
        // Other errors go up unchanged.
        if (e.numero() == 3027)
            throw RechazoRegistro(e.descripcion());
        throw;
    }
}

bool FrmCompras::eventFilter(QObject* objeto, QEvent* evento) {
    // Enter in a header box goes to the next one (the total leads to the lines).
    if (evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            for (int i = 0; i <= 3; ++i) {
                // Finds which header box got the key. Enter in box 1 moves to box 2, and Enter in
                // box 3 moves to the grid; in other widgets the key goes on to the checks below.
                if (objeto != txtFields(i))
                    continue;
                if (i < 3)
                    txtFields(i + 1)->setFocus(Qt::TabFocusReason);
                else
                    lineas_->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
        // While a cell is being edited the keys go to its editor, not here.
        if (objeto == lineas_ && tecla->key() == Qt::Key_Delete) {
            borrarLinea(lineas_->currentRow());
            return true;
        }
    }
    if (evento->type() == QEvent::FocusOut && objeto == txtFields(1)) {
        const auto razon = static_cast<QFocusEvent*>(evento)->reason();
        // Switching to another window or opening a popup also takes the focus, but the user has
        // not finished with the box, so the supplier is not checked then.
        if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason) {
            const QPointer<FrmCompras> yo = this;
            // Queued so that the focus change is complete before a message box can open. The
            // visibility test drops the check when the focus was lost because the window was
            // closing.
            QMetaObject::invokeMethod(
                this,
                [yo] {
                    if (yo && yo->isVisible())
                        yo->telefonoDejado();
                },
                Qt::QueuedConnection);
        }
    }
    // Touch mode: a click on the lines asks the ingredient code for the current row.
    if (evento->type() == QEvent::MouseButtonRelease && objeto == lineas_->viewport() &&
        ModoDactil()) {
        // The position is relative to the viewport, which is what indexAt expects. A click below
        // the last row gives an invalid index and falls through to the base class.
        const QModelIndex indice =
            lineas_->indexAt(static_cast<QMouseEvent*>(evento)->position().toPoint());
        if (indice.isValid()) {
            // Any column of the row leads to its code: a click on row 2, column 3 selects row 2,
            // column 0.
            lineas_->setCurrentCell(indice.row(), ColCodigo);
            const QPointer<FrmCompras> yo = this;
            const auto codigo = dialogos().teclado(
                Teclado::Numerico, QStringLiteral("¿Código Ingrediente?"), QString());
            // The window or the row may have gone while the keyboard was open, so both are checked
            // again. Setting the text raises itemChanged, and the code is then handled exactly as
            // if typed in the cell.
            if (yo && codigo && lineas_->item(indice.row(), ColCodigo))
                lineas_->item(indice.row(), ColCodigo)->setText(*codigo);
            return true;
        }
    }
    return VentanaRegistros::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------- lines

qint64 FrmCompras::claveFila(int fila) const {
    // Returns -1 for a row with no stored line. That covers the blank row, whose key is an invalid
    // QVariant, and a row of -1 when the grid has no current cell, since item then returns null.
    const QTableWidgetItem* celda = lineas_->item(fila, ColCodigo);
    const QVariant clave = celda ? celda->data(Qt::UserRole) : QVariant();
    return clave.isValid() ? clave.toLongLong() : -1;
}

void FrmCompras::ponerFila(int fila, const QVariant& clave, const QStringList& textos) {
    // The earlier value is put back at the end instead of false. llenarLineas calls this with the
    // flag already set, and clearing it here would turn the rest of that fill into edits.
    const bool antes = llenando_;
    llenando_ = true;
    for (int c = 0; c < kCabeceras.size(); ++c) {
        QTableWidgetItem* celda = lineas_->item(fila, c);
        if (!celda) {
            celda = new QTableWidgetItem;
            lineas_->setItem(fila, c, celda);
        }
        // value returns an empty string past the end of the list, so passing an empty list blanks
        // the whole row.
        celda->setText(textos.value(c));
        // SubTotal and the purchase number are worked out, never typed.
        if (c == ColSubTotal || c == ColCompra)
            celda->setFlags(celda->flags() & ~Qt::ItemIsEditable);
    }
    // An invalid key marks the row as new; a valid one makes later edits change that stored line.
    lineas_->item(fila, ColCodigo)->setData(Qt::UserRole, clave);
    llenando_ = antes;
}

// Rebuilds the grid from the database. A header still being added has no stored lines, so it gets
// just the blank row and its total is left alone.
void FrmCompras::llenarLineas() {
    llenando_ = true;
    lineas_->setRowCount(0);
    std::vector<compras::LineaCompra> todas;
    if (hayRegistro() && !agregando()) {
        try {
            todas = compras::lineas(bd(), valorActual(QStringLiteral("IDCompra")).toString(),
                                    proveedor());
        } catch (const ErrorPlatora&) {
            // Errors while refilling the lines are ignored.
        }
    }
    // One row more than there are lines: 3 lines give 4 rows, with the lines in rows 0 to 2 and
    // the blank one in row 3.
    lineas_->setRowCount(static_cast<int>(todas.size()) + 1);
    for (int f = 0; f < static_cast<int>(todas.size()); ++f) {
        const auto& l = todas[static_cast<size_t>(f)];
        ponerFila(f, l.clave, textosLinea(l));
    }
    ponerFila(lineas_->rowCount() - 1, QVariant(), {});
    llenando_ = false;
    if (!agregando())
        mostrarTotal();
}

void FrmCompras::irACelda(int fila, int columna) {
    const QPointer<FrmCompras> yo = this;
    // After the edit that is closing: the grid moves its cursor only then.
    QMetaObject::invokeMethod(
        this,
        [yo, fila, columna] {
            // The rows may have been rebuilt before this runs, so the target row is checked again.
            if (yo && fila < yo->lineas_->rowCount())
                yo->lineas_->setCurrentCell(fila, columna);
        },
        Qt::QueuedConnection);
    lineas_->setCurrentCell(fila, columna);
}

void FrmCompras::avisarError(const ErrorPlatora& e) {
    // A refusal of the purchases store (a paid purchase) is shown as it is.
    if (e.numero() == 3027)
        dialogos().mensaje(e.descripcion(), Icono::Exclamacion);
    else
        informar(e, QString());
}

bool FrmCompras::cabeceraGuardada() {
    // Unsaved header changes are stored first, because line calls need the number and supplier
    // under which the purchase is filed. A header that is still new after that has nothing to
    // attach lines to, and the user is told so.
    if (pendiente() && !guardarPendiente())
        return false;
    if (!hayRegistro() || agregando()) {
        dialogos().mensaje(QStringLiteral("Escriba primero el número de la factura o albarán de "
                                          "la compra y guárdela."),
                           Icono::Exclamacion);
        return false;
    }
    return true;
}

// Handles one finished edit. A code creates the line in the blank row or changes the ingredient of
// an existing one; the other columns need a line already there. Refused input puts the stored
// values back.
void FrmCompras::celdaEditada(int fila, int columna) {
    // The call arrives queued, so the row may no longer exist by now.
    if (fila < 0 || fila >= lineas_->rowCount() || !lineas_->item(fila, columna) || !cargado())
        return;
    const QString texto = lineas_->item(fila, columna)->text().trimmed();
    const qint64 clave = claveFila(fila);
    const auto restaurar = [&] {
        // The cell shows what is stored again.
        std::optional<compras::LineaCompra> l;
        try {
            if (clave >= 0)
                l = compras::linea(bd(), clave);
        } catch (const ErrorPlatora&) {
        }
        // A row with no stored line, or whose line cannot be read, goes back to blank and loses
        // its key.
        ponerFila(fila, l ? QVariant(clave) : QVariant(), l ? textosLinea(*l) : QStringList());
    };
    const auto mostrarLinea = [&](qint64 k) {
        // Reading the line back brings in what the store worked out, such as the name and price
        // that come with a code, and sets the key on the row.
        if (auto l = compras::linea(bd(), k))
            ponerFila(fila, k, textosLinea(*l));
        mostrarTotal();
    };
    try {
        if (columna == ColCodigo) {
            std::optional<compras::Ingrediente> ingrediente;
            bool numero = false;
            const qint64 id = texto.toLongLong(&numero);
            // Text that is not a whole number, such as "12a" or an empty cell, skips the lookup
            // and ends in the same message as an unknown code.
            if (numero)
                ingrediente = compras::ingrediente(bd(), id);
            if (!ingrediente) {
                dialogos().mensaje(QStringLiteral("Ingrediente no encontrado."), Icono::Critico);
                restaurar();
                if (clave < 0)
                    ponerFila(fila, QVariant(), {});
                irACelda(fila, ColCodigo);
                return;
            }
            // Comes after the ingredient check, so a mistyped code does not cause the header to be
            // saved.
            if (!cabeceraGuardada()) {
                restaurar();
                return;
            }
            const QString compra = valorActual(QStringLiteral("IDCompra")).toString();
            if (clave < 0) {
                const qint64 nueva =
                    compras::nuevaLinea(bd(), compra, proveedor(), ingrediente->id);
                // The row now holds the new key, so editing its code again changes this line
                // instead of adding a second one.
                mostrarLinea(nueva);
                // A new empty row for the next line.
                const bool antes = llenando_;
                llenando_ = true;
                // The line has used up the blank row, so another goes below it: after filling row
                // 3, row 4 is the blank one.
                lineas_->insertRow(lineas_->rowCount());
                ponerFila(lineas_->rowCount() - 1, QVariant(), {});
                llenando_ = antes;
            } else {
                compras::cambiarIngrediente(bd(), clave, ingrediente->id);
                mostrarLinea(clave);
            }
            irACelda(fila, ColCantidad);
            return;
        }
        // Name, quantity and price belong to a stored line, and only a code can create one.
        if (clave < 0) {
            dialogos().mensaje(QStringLiteral("Escriba primero el código del ingrediente."),
                               Icono::Exclamacion);
            restaurar();
            irACelda(fila, ColCodigo);
            return;
        }
        if (!cabeceraGuardada()) {
            restaurar();
            return;
        }
        switch (columna) {
        case ColCantidad: {
            const auto cantidad = compras::cantidadValida(texto);
            // Refused text never reaches ponerCantidad, so the stored quantity and the stock stay
            // as they were.
            if (!cantidad) {
                dialogos().mensaje(QStringLiteral("La cantidad debe ser un número de 0 a 255: «%1» "
                                                  "no lo es. No se ha sumado nada al stock.")
                                       .arg(texto),
                                   Icono::Exclamacion);
                restaurar();
                irACelda(fila, ColCantidad);
                return;
            }
            compras::ponerCantidad(bd(), clave, *cantidad);
            break;
        }
        case ColPrecio: {
            double precio = 0;
            // Caught here, separately from the outer handler, so that a bad number gets a message
            // about the price and the cursor returns to that cell.
            try {
                precio = convertirNumero(texto);
            } catch (const ErrorPlatora&) {
                dialogos().mensaje(
                    QStringLiteral("El precio debe ser un número: «%1» no lo es.").arg(texto),
                    Icono::Exclamacion);
                restaurar();
                irACelda(fila, ColPrecio);
                return;
            }
            compras::ponerPrecio(bd(), clave, precio);
            break;
        }
        case ColNombre:
            // Takes the cell's text as typed, while the code, quantity and price use the trimmed
            // copy.
            compras::ponerNombre(bd(), clave, lineas_->item(fila, columna)->text());
            break;
        default:
            break;
        }
        mostrarLinea(clave);
        irACelda(fila, ColCodigo);
    } catch (const ErrorPlatora& e) {
        // A failed write may leave the typed value on screen, so after the notice the row and the
        // total are read from the database again.
        avisarError(e);
        restaurar();
        mostrarTotal();
    }
}

void FrmCompras::borrarLinea(int fila) {
    const qint64 clave = claveFila(fila);
    // The blank row has nothing stored to delete, so Delete there does nothing.
    if (clave < 0 || !cargado())
        return;
    const QString nombre = lineas_->item(fila, ColNombre)->text();
    if (dialogos().mensaje(
            QStringLiteral("¿Borrar la línea de «%1»? Su cantidad saldrá del stock.").arg(nombre),
            Icono::Pregunta, Botones::SiNo) != Respuesta::Si)
        return;
    try {
        // The database goes first: if it refuses, the row stays in the grid and still matches a
        // stored line.
        compras::borrarLinea(bd(), clave);
    } catch (const ErrorPlatora& e) {
        avisarError(e);
        return;
    }
    llenando_ = true;
    // Taking out just this row keeps the others, their keys and the blank last row in place.
    lineas_->removeRow(fila);
    llenando_ = false;
    mostrarTotal();
}

} // namespace platora
