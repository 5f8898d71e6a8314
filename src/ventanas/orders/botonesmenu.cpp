/*
 * Lays out the boards of section and dish buttons on the order tab and turns clicks on them into
 * order entries. Button 0 of each board turns the page; the others take their captions from lists
 * read from the database. A section click fills the dish board, and a dish click finds the dish by
 * its caption within that section, puts its id in the entry box and calls ComandaMesa to look it
 * up and, in touch mode, to add it. Paging has no page number: the next page is worked out from
 * the captions on show and from seccionPlatos_.
 */
#include "ventanas/orders/botonesmenu.h"

#include "nucleo/comun/avisos.h"
#include "nucleo/comun/dialogos.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/rutinas.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/orders/almacencarta.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/fuentesdatos.h"
#include "ventanas/orders/comandamesa.h"
#include "ventanas/orders/pestanacomanda.h"
#include "ventanas/ui/anfitrion.h"
#include "ventanas/ui/contextoarea.h"
#include "ventanas/ui/controles.h"
#include "ventanas/ui/vistas.h"

#include <QGridLayout>

namespace platora {

namespace {
// Caption of button 0 on both boards. The filling loops start at 1, so it is never overwritten.
const QString kPaginaSiguiente = QStringLiteral("Pagina Siguiente");
constexpr int kColumnasPlatos = 3;
} // namespace

BotonesMenu::BotonesMenu(const ContextoArea& contexto, ComandaMesa& comandaMesa)
    : anfitrion_(contexto.anfitrion), vistas_(contexto.vistas), fuentes_(contexto.fuentes),
      comandaMesa_(comandaMesa) {
    PestanaComanda* c = vistas_.comanda;
    // The casts are not checked at run time: both frames must already have a QGridLayout when this
    // constructor runs.
    auto* filaSecciones = static_cast<QGridLayout*>(c->frmSeccion->layout());
    auto* rejillaPlatos = static_cast<QGridLayout*>(c->frmPlatos->layout());
    // Each button keeps its place when hidden, as on a fixed menu board: a
    // short page does not stretch or move the buttons left.
    const auto fijo = [](QPushButton* b) {
        QSizePolicy tamano = b->sizePolicy();
        tamano.setRetainSizeWhenHidden(true);
        b->setSizePolicy(tamano);
    };
    for (int i = 0; i < kSecciones; ++i) {
        auto* b = nuevoBoton(QStringLiteral("cmdSeccion_%1").arg(i),
                             i == 0 ? kPaginaSiguiente : QString(), c->frmSeccion);
        b->setFocusPolicy(Qt::TabFocus);
        fijo(b);
        b->setVisible(i == 0);
        filaSecciones->addWidget(b, 0, i);
        // The captured index is also the button's position in cmdSeccion_, so buttons must be
        // appended in the order they are created.
        connect(b, &QPushButton::clicked, this, [this, i] { cmdSeccion_Click(i); });
        cmdSeccion_.push_back(b);
    }
    for (int i = 0; i < kPlatos; ++i) {
        auto* b = nuevoBoton(QStringLiteral("cmdPlato_%1").arg(i),
                             i == 0 ? kPaginaSiguiente : QString(), c->frmPlatos);
        b->setFocusPolicy(Qt::TabFocus);
        fijo(b);
        b->setVisible(i == 0);
        // Fills row by row: with three columns, button 4 goes to row 1, column 1.
        rejillaPlatos->addWidget(b, i / kColumnasPlatos, i % kColumnasPlatos);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdPlato_Click(i); });
        cmdPlato_.push_back(b);
    }
    for (int columna = 0; columna < kSecciones; ++columna)
        filaSecciones->setColumnStretch(columna, 1);
    for (int columna = 0; columna < kColumnasPlatos; ++columna)
        rejillaPlatos->setColumnStretch(columna, 1);
    // The eight rows of dishes stay at the top of their frame.
    rejillaPlatos->setRowStretch(kPlatos / kColumnasPlatos, 1);
    // The captions wait for the sections step of loading, because bd() throws while there is no
    // database.
    anfitrion_.alCargar(PasoCarga::Secciones, [this] { RellenaSecciones(); });
}

// Throws instead of returning null, so each path from a click or from loading needs the catch that
// RellenaSecciones and the two click handlers have.
BaseDatos& BotonesMenu::bd() {
    BaseDatos* bd = fuentes_.bd.get();
    if (!bd)
        throw ErrorPlatora(err::SinRegistroActual);
    return *bd;
}

QStringList BotonesMenu::nombresSecciones() {
    return carta::secciones(bd());
}

std::vector<BotonesMenu::Plato> BotonesMenu::platos() {
    return carta::platos(bd());
}

// Button n shows name desde + n - 1: with desde = 7, button 1 shows names[7]. A hidden button
// keeps its old caption, so check isHidden before relying on its text.
void BotonesMenu::llenarSecciones(const QStringList& nombres, int desde) {
    for (int n = 1; n < kSecciones; ++n) {
        const int i = desde + n - 1;
        QPushButton* b = cmdSeccion_[n];
        if (i < nombres.size()) {
            b->setText(nombres[i]);
            b->show();
        } else {
            b->hide();
        }
    }
}

void BotonesMenu::RellenaSecciones() {
    try {
        const QStringList nombres = nombresSecciones();
        if (nombres.isEmpty()) {
            // Hides the old section buttons before the error is raised, so none of them stays on
            // show behind the message.
            llenarSecciones(nombres, 0);
            throw ErrorPlatora(err::SinRegistroActual);
        }
        llenarSecciones(nombres, 0);
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::RellenaSecciones);
    }
}

void BotonesMenu::ocultarPlatos() {
    // Without a section, the search in cmdPlato_Click matches nothing.
    seccionPlatos_.reset();
    for (int n = 1; n < kPlatos; ++n)
        cmdPlato_[n]->hide();
}

// `desde` is an index into the whole list, not into the section's dishes, which need not be
// together. With sections A, B, A and desde = 0, section A fills buttons 1 and 2 from indexes 0
// and 2.
void BotonesMenu::llenarPlatos(const std::vector<Plato>& todos, const QString& seccion, int desde) {
    seccionPlatos_ = seccion;
    int n = 1;
    for (std::size_t i = static_cast<std::size_t>(desde); i < todos.size() && n < kPlatos; ++i) {
        if (todos[i].seccion != seccion)
            continue;
        cmdPlato_[n]->setText(todos[i].nombre);
        cmdPlato_[n]->show();
        ++n;
    }
    for (; n < kPlatos; ++n)
        cmdPlato_[n]->hide();
}

void BotonesMenu::cmdSeccion_Click(int indice) {
    try {
        if (indice == 0) {
            const QStringList nombres = nombresSecciones();
            // The last button's caption tells where this page ended. If it is index 6 of 10 names,
            // the next page starts at 7; if it is index 9, it starts at 0.
            const int ultima = nombres.indexOf(cmdSeccion_[kSecciones - 1]->text());
            // A hidden last button means a short, final page; a caption not found means the list
            // has changed since the page was drawn. Both go back to the first page.
            if (cmdSeccion_[kSecciones - 1]->isHidden() || ultima < 0) {
                RellenaSecciones();
                return;
            }
            // After the last section the pages start again.
            llenarSecciones(nombres, ultima + 1 < nombres.size() ? ultima + 1 : 0);
            return;
        }
        const std::optional<QString> seccion = carta::idSeccion(bd(), cmdSeccion_[indice]->text());
        // The caption no longer names a section, so the dishes on show are cleared too.
        if (!seccion) {
            ocultarPlatos();
            return;
        }
        llenarPlatos(platos(), *seccion, 0);
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::BotonesSecciones);
    }
}

void BotonesMenu::cmdPlato_Click(int indice) {
    try {
        // Read again at each click, so indexes are good only within this call and the dish shown
        // is found again by name.
        const std::vector<Plato> todos = platos();
        // A caption names a dish of the section shown: the same name in
        // another section is another dish, with its own price and recipe.
        const auto buscar = [this, &todos](const QString& nombre) {
            if (!seccionPlatos_)
                return -1;
            for (std::size_t i = 0; i < todos.size(); ++i)
                if (todos[i].seccion == *seccionPlatos_ && todos[i].nombre == nombre)
                    return static_cast<int>(i);
            return -1;
        };
        if (indice == 0) {
            QPushButton* ultimo = cmdPlato_[kPlatos - 1];
            // A section with exactly kPlatos - 1 dishes gets a second page with its last dish
            // alone. The next click then finds the last button hidden and returns to the section's
            // first dish.
            if (!ultimo->isHidden()) {
                // The next page begins with the dish that closed this one.
                const int i = buscar(ultimo->text());
                if (i >= 0)
                    llenarPlatos(todos, todos[i].seccion, i);
            } else if (!cmdPlato_[1]->isHidden()) {
                const int i = buscar(cmdPlato_[1]->text());
                if (i >= 0)
                    llenarPlatos(todos, todos[i].seccion, 0);
            }
            return;
        }
        PestanaComanda* c = vistas_.comanda;
        // Dishes go only to a comanda open for entry.
        if (!c->cmdBuscarPlato->isEnabled())
            return;
        const int i = buscar(cmdPlato_[indice]->text());
        if (i < 0)
            return;
        const Plato& plato = todos[i];
        // The id must be in the box before the call, which takes no argument.
        c->txtIDPlato->setText(QString::number(plato.id));
        comandaMesa_.cmdBuscarPlato_Click();
        // Without touch mode the user types the quantity and adds the line, so nothing is added
        // here.
        if (!ModoDactil()) {
            c->txtCantidad->setFocus();
            return;
        }
        // A dish with id 0 skips both prompts and is added with what the boxes hold.
        if (plato.id != 0) {
            const std::optional<QString> cantidad = dialogos().teclado(
                Teclado::Numerico, QStringLiteral("¿Cantidad?"), QStringLiteral("0"));
            // A cancelled prompt falls back to the quantity already in the box. Anything below 1
            // becomes 1: 0.5 gives 1, while 2.5 is kept.
            const double valor = leerNumero(cantidad.value_or(c->txtCantidad->text()));
            c->txtCantidad->setText(valor < 1 ? QStringLiteral("1") : textoDoble(valor));
            // The price is asked only for a dish without a positive one; cancelling leaves
            // txtPrecio as it was.
            if (plato.precio <= 0) {
                const std::optional<QString> precio = dialogos().teclado(
                    Teclado::Numerico, QStringLiteral("¿Precio?"), QStringLiteral("0"));
                if (precio)
                    c->txtPrecio->setText(*precio);
            }
        }
        comandaMesa_.cmdAgregar_Click();
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::BotonesPlatos);
    }
}

} // namespace platora
