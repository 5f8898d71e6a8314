/*
 * Edits which ingredients each dish uses. Two chains of lists feed the window: section, dish and
 * recipe grid on one side, category and ingredients on the other. The selection is the current
 * record of each OrigenRegistros, not the highlighted row: the elegir methods move that record and
 * the llenar methods rebuild whatever depends on it. Adding or deleting a line writes to the
 * database and then reads the recipe again, so that the grid and receta_ stay in step. Read errors
 * in a refill are swallowed and leave the earlier contents in place.
 */
#include "ventanas/stock/vntrelacionplatosingredientes.h"

#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/avisos.h"
#include "nucleo/comun/dialogos.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/globales.h"
#include "nucleo/comun/textonumero.h"
#include "ventanas/ui/controles.h"
#include "ventanas/ui/rejilla.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace platora {

namespace {

const QString kEjemplos = QStringLiteral("1 Kg\n1 g\n1 Lito\n250 g (Ejemplo: Lata Conserva)");

QString preguntaCompra() {
    return QStringLiteral("Cuál es la unidad de compra del ingrediente\n\n") + kEjemplos;
}

QString preguntaVenta() {
    return QStringLiteral("Cuál es la unidad de venta\n\n") + kEjemplos +
           QStringLiteral("\n\nSi es la misma que el ingrediente ponga un 1.\n\nSi compra 1 Kg "
                          "(1000 g) y vende 100 gramos ponga 1000 g (1 Kg)");
}

QString preguntaCantidad() {
    return QStringLiteral("Cuál es la cantidad utilizada en el plato.\n\n") + kEjemplos;
}

// Fills a list with the Nombre of every record; throws before touching it.
void llenarLista(QListWidget* lista, const OrigenRegistros& origen) {
    const auto filas = origen.registros();
    lista->clear();
    for (const QSqlRecord& r : filas)
        lista->addItem(r.value(QStringLiteral("Nombre")).toString());
}

QListWidget* nuevaLista(const QString& nombre, QWidget* padre) {
    auto* lista = new QListWidget(padre);
    lista->setObjectName(nombre);
    return lista;
}

} // namespace

VntRelacionPlatosIngredientes::VntRelacionPlatosIngredientes(Globales& globales, QWidget* padre)
    : QDialog(padre), globales_(globales) {
    setObjectName(QStringLiteral("vntRelacionPlatosIngredientes"));
    setWindowTitle(QStringLiteral("Relaciones entre Platos e Ingredientes"));
    dbSecciones = nuevaLista(QStringLiteral("dbSecciones"), this);
    dbPlatos = nuevaLista(QStringLiteral("dbPlatos"), this);
    dbCategorias = nuevaLista(QStringLiteral("dbCategorias"), this);
    dbIngredientes = nuevaLista(QStringLiteral("dbIngredientes"), this);
    DBGrid1 = new Rejilla(QStringLiteral("DBGrid1"), this);
    DBGrid1->ponerCabeceras({QStringLiteral("Nombre"), QStringLiteral("RelacionIngrediente"),
                             QStringLiteral("RelacionPlato"), QStringLiteral("Cantidad"),
                             QStringLiteral("IDPlato")});
    DBGrid1->anchoColumna(0, 3000);
    DBGrid1->anchoColumna(1, 2200);
    DBGrid1->installEventFilter(this);
    cmdCerrar = nuevoBoton(QStringLiteral("cmdCerrar"), QStringLiteral("Cerrar Ventana"), this);

    auto* listas = new QGridLayout;
    // The headings are UTF-8 bytes with accents, hence fromUtf8() below. The order here is the
    // order on screen, from left to right.
    const std::pair<const char*, QListWidget*> columnas[] = {
        {"Secciones", dbSecciones},
        {"Platos de la Sección", dbPlatos},
        {"Categorías Ingredientes", dbCategorias},
        {"Ingredientes de la Categoría", dbIngredientes},
    };
    for (int c = 0; c < 4; ++c) {
        listas->addWidget(new QLabel(QString::fromUtf8(columnas[c].first), this), 0, c);
        listas->addWidget(columnas[c].second, 1, c);
    }
    auto* marco = nuevoMarco(QStringLiteral("frmRelacion"),
                             QStringLiteral("Relación entre Plato e Ingrediente"), this);
    auto* dentro = new QVBoxLayout(marco);
    dentro->addWidget(DBGrid1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(cmdCerrar);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(listas, 1);
    todo->addWidget(marco, 1);
    todo->addLayout(pie);
    resize(900, 600);

    // itemClicked comes from the mouse and not from filling a list, so the refills below do not
    // set off these handlers.
    connect(dbSecciones, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { elegirSeccion(i->text()); });
    connect(dbPlatos, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { elegirPlato(i->text()); });
    connect(dbCategorias, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { elegirCategoria(i->text()); });
    connect(dbIngredientes, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* i) { agregarIngrediente(i->text()); });
    // From the keyboard: Enter on a name does what a click (a double click
    // on an ingredient) does.
    for (QListWidget* lista : {dbSecciones, dbPlatos, dbCategorias, dbIngredientes})
        lista->installEventFilter(this);
    connect(cmdCerrar, &QPushButton::clicked, this, [this] {
        hide();
        accept();
    });
    // Comes last because it fills the lists and the grid created above.
    cargar();
}

VntRelacionPlatosIngredientes::~VntRelacionPlatosIngredientes() = default;

// If the database does not open, bd_ stays empty and the methods that use it return early. If a
// later read fails, bd_ is set but the dishes and ingredients are not filled. In both cases the
// user gets the message and the window remains.
void VntRelacionPlatosIngredientes::cargar() {
    try {
        bd_ = std::make_unique<BaseDatos>(globales_.RutaBaseDatos);
        datSecciones.apuntar(*bd_, QStringLiteral("Secciones"));
        datCategorias.apuntar(*bd_, QStringLiteral("Categoria"));
        datSecciones.releer();
        llenarLista(dbSecciones, datSecciones);
        datCategorias.releer();
        llenarLista(dbCategorias, datCategorias);
    } catch (const ErrorPlatora& e) {
        dialogos().mensaje(QStringLiteral("Data error event hit err:") + e.descripcion());
        return;
    }
    // The first section and category are current: their dishes and
    // ingredients are listed, and the first dish's recipe shown.
    llenarPlatos();
    llenarIngredientes();
}

// Builds the new set of dishes in a local and moves it to datPlatos only once the list is filled.
// A failure therefore leaves the old list, the old datPlatos and the old recipe, which still
// match. Without a current section the local points at nothing: the list is emptied and so,
// through llenarReceta(), is the grid.
void VntRelacionPlatosIngredientes::llenarPlatos() {
    try {
        OrigenRegistros platos;
        if (datSecciones.hayActual())
            platos.apuntarFiltrado(
                *bd_, QStringLiteral("Platos"),
                {QStringLiteral("Nombre"), QStringLiteral("IDPlato"), QStringLiteral("IDSeccion")},
                {{QStringLiteral("IDSeccion"),
                  datSecciones.campo(QStringLiteral("IDSeccion")).toString()}});
        if (platos.apuntado()) {
            platos.releer();
            llenarLista(dbPlatos, platos);
        } else {
            dbPlatos->clear();
        }
        datPlatos = std::move(platos);
    } catch (const ErrorPlatora&) {
        return; // the list keeps what it showed
    }
    llenarReceta();
}

// Reads the lines before touching the grid, so a failed read leaves the old recipe visible and
// receta_ unchanged. Without a current dish, lineas stays empty and the grid is cleared.
void VntRelacionPlatosIngredientes::llenarReceta() {
    try {
        std::vector<recetas::LineaReceta> lineas;
        if (datPlatos.apuntado() && datPlatos.hayActual())
            lineas = recetas::lineas(*bd_, datPlatos.campo(QStringLiteral("IDPlato")).toLongLong());
        // Keeps only the heading row, so recipe line n stands in grid row n, counting from 1.
        // borrarLinea() depends on that to find the line in receta_.
        DBGrid1->ponerFilas(1);
        for (const recetas::LineaReceta& l : lineas)
            DBGrid1->agregarFila({l.nombre, textoDoble(l.relacionIngrediente),
                                  textoDoble(l.relacionPlato), textoDoble(l.cantidad),
                                  QString::number(l.idPlato)});
        receta_ = std::move(lineas);
    } catch (const ErrorPlatora&) {
        // The grid keeps what it showed.
    }
}

// Follows the same pattern as llenarPlatos(), local first and member last, but nothing further
// depends on the ingredients, so no other refill follows.
void VntRelacionPlatosIngredientes::llenarIngredientes() {
    try {
        OrigenRegistros ingredientes;
        if (datCategorias.hayActual())
            ingredientes.apuntarFiltrado(
                *bd_, QStringLiteral("Ingredientes"),
                {QStringLiteral("Nombre"), QStringLiteral("IDIngrediente"),
                 QStringLiteral("IDCategoria")},
                {{QStringLiteral("IDCategoria"),
                  datCategorias.campo(QStringLiteral("IDCategoria")).toString()}});
        if (ingredientes.apuntado()) {
            ingredientes.releer();
            llenarLista(dbIngredientes, ingredientes);
        } else {
            dbIngredientes->clear();
        }
        datIngredientes = std::move(ingredientes);
    } catch (const ErrorPlatora&) {
    }
}

// The name is the only link between a list item and its record. bd_ is tested first because
// llenarPlatos() dereferences it.
void VntRelacionPlatosIngredientes::elegirSeccion(const QString& nombre) {
    try {
        if (!bd_ || !datSecciones.buscarPrimero(QStringLiteral("Nombre"), nombre))
            return; // not found: the current section stays
    } catch (const ErrorPlatora&) {
        return;
    }
    llenarPlatos();
}

// Testing datPlatos is enough here: it can only be pointing at a table if llenarPlatos() had an
// open bd_ to point it with.
void VntRelacionPlatosIngredientes::elegirPlato(const QString& nombre) {
    try {
        if (!datPlatos.apuntado() || !datPlatos.buscarPrimero(QStringLiteral("Nombre"), nombre))
            return;
    } catch (const ErrorPlatora&) {
        return;
    }
    llenarReceta();
}

// Refills the ingredients only. The recipe belongs to the current dish and does not change with
// the category.
void VntRelacionPlatosIngredientes::elegirCategoria(const QString& nombre) {
    try {
        if (!bd_ || !datCategorias.buscarPrimero(QStringLiteral("Nombre"), nombre))
            return;
    } catch (const ErrorPlatora&) {
        return;
    }
    llenarIngredientes();
}

// Asks for one number and returns nullopt when the user abandons it. In touch mode the full text
// is shown in a message of its own first, before the number is asked for.
std::optional<double> VntRelacionPlatosIngredientes::preguntar(const QString& texto) {
    const bool tactil = ModoDactil();
    if (tactil)
        dialogos().mensaje(texto, Icono::Informacion, Botones::Aceptar, kTituloAplicacion);
    // Abandoned: nothing is stored.
    const std::optional<double> respuesta =
        pedirNumero(tactil, QStringLiteral("Cantidad"), valorTeclado_, texto, kTituloAplicacion,
                    QStringLiteral("1"));
    // Only touch mode remembers the answer. After a reply of 250, the next question is asked with
    // that value in valorTeclado_, also when it belongs to another ingredient.
    if (respuesta && tactil)
        valorTeclado_ = textoDoble(*respuesta);
    return respuesta;
}

// Looks the ingredient up first, which makes it the current record of datIngredientes, and then
// requires a current dish. The three questions follow in a fixed order, and abandoning any of them
// ends the method before anything is written.
void VntRelacionPlatosIngredientes::agregarIngrediente(const QString& nombre) {
    if (!bd_)
        return;
    try {
        if (!datIngredientes.apuntado() ||
            !datIngredientes.buscarPrimero(QStringLiteral("Nombre"), nombre))
            return;
    } catch (const ErrorPlatora&) {
        return;
    }
    if (!datPlatos.apuntado() || !datPlatos.hayActual()) {
        dialogos().mensaje(QStringLiteral("Elija primero el plato al que añadir el ingrediente."),
                           Icono::Exclamacion);
        return;
    }
    // Both keys are copied before the questions open, so the line goes to the dish and ingredient
    // that were current at that moment.
    const qint64 plato = datPlatos.campo(QStringLiteral("IDPlato")).toLongLong();
    const qint64 ingrediente = datIngredientes.campo(QStringLiteral("IDIngrediente")).toLongLong();
    const auto compra = preguntar(preguntaCompra());
    if (!compra)
        return;
    const auto venta = preguntar(preguntaVenta());
    if (!venta)
        return;
    // Unlike the two units, the quantity may be zero: answers of 1000, 1000 and 0 are accepted
    // below, while 0, 1000 and 100 are refused.
    const auto cantidad = preguntar(preguntaCantidad());
    if (!cantidad)
        return;
    // A unit of zero would make the stock deduction meaningless.
    if (*compra <= 0 || *venta <= 0 || *cantidad < 0) {
        dialogos().mensaje(QStringLiteral("Las unidades de compra y de venta deben ser mayores que "
                                          "cero, y la cantidad no puede ser negativa. No se ha "
                                          "añadido la línea de receta."),
                           Icono::Exclamacion);
        return;
    }
    try {
        recetas::agregar(*bd_, plato, ingrediente, *compra, *venta, *cantidad);
    } catch (const ErrorPlatora& e) {
        dialogos().mensaje(QStringLiteral("Data error event hit err:") + e.descripcion());
        return;
    }
    // Reads the recipe back instead of adding a row by hand, because borrarLinea() needs the clave
    // of the stored line.
    llenarReceta();
}

// fila is a grid row, where 0 is the headings. With three lines, rows 1 to 3 are accepted and row
// 2 means receta_[1]; any other row is ignored without a message.
void VntRelacionPlatosIngredientes::borrarLinea(int fila) {
    if (!bd_ || fila < 1 || fila > static_cast<int>(receta_.size()))
        return;
    // A copy, so it does not depend on receta_, whose contents llenarReceta() replaces.
    const recetas::LineaReceta linea = receta_[static_cast<size_t>(fila - 1)];
    if (dialogos().mensaje(
            QStringLiteral("¿Borrar de la receta la línea de «%1»?").arg(linea.nombre),
            Icono::Pregunta, Botones::SiNo) != Respuesta::Si)
        return;
    try {
        // Deletes by the line's clave, not by the ingredient's name, which is only used in the
        // question.
        recetas::borrar(*bd_, linea.clave);
    } catch (const ErrorPlatora& e) {
        dialogos().mensaje(QStringLiteral("Data error event hit err:") + e.descripcion());
        return;
    }
    llenarReceta();
}

// Watches the grid and the four lists. Delete in the grid offers to remove the current line, and
// Enter in a list acts on its current item; other events go on to QDialog.
bool VntRelacionPlatosIngredientes::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete) {
        // The current row is passed on unchecked; borrarLinea() rejects the heading row and
        // anything out of range.
        borrarLinea(DBGrid1->filaActual());
        return true;
    }
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        auto* lista = qobject_cast<QListWidget*>(objeto);
        if (lista && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
            if (QListWidgetItem* item = lista->currentItem()) {
                const QString nombre = item->text();
                if (lista == dbSecciones)
                    elegirSeccion(nombre);
                else if (lista == dbPlatos)
                    elegirPlato(nombre);
                else if (lista == dbCategorias)
                    elegirCategoria(nombre);
                else if (lista == dbIngredientes)
                    agregarIngrediente(nombre);
            }
            // Enter is consumed even when the list has no current item. Otherwise it could travel
            // on to the dialog, where Enter presses the default button.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace platora
