/*
 * Fills the grids of free, reserved and charged tables and opens a free table when its row is
 * clicked. The RedefineTabla methods run at load and set the column layout as well as the
 * contents; later RefrescarMesas re-reads the free and reserved grids, on activation and on the
 * session's mesasCambiadas signal. Both paths go through llenar, which writes raw values, so
 * PonerSiLibre has to follow it on the free tables. A click puts the table into the session and
 * hands over to EntradaMesa. Clicks and the re-reading on tab changes are held back while a
 * comanda is being entered.
 */
#include "ventanas/tables/listasmesas.h"

#include "nucleo/comun/avisos.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/punteroocupado.h"
#include "nucleo/comun/rutinas.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/sesion/sesion.h"
#include "nucleo/store/fuentesdatos.h"
#include "ventanas/orders/comandamesa.h"
#include "ventanas/tables/entradamesa.h"
#include "ventanas/tables/pestanamesas.h"
#include "ventanas/ui/anfitrion.h"
#include "ventanas/ui/contextoarea.h"
#include "ventanas/ui/vistas.h"

#include <QSqlRecord>

namespace platora {

namespace {
constexpr Qt::Alignment kCentroArriba = Qt::AlignHCenter | Qt::AlignTop;

// Sets the widths from column 0 onwards, in twips (1440 to the inch, so 2000 is about 1.4 inches).
// Columns beyond the list keep their width.
void anchos(Rejilla& r, std::initializer_list<int> twips) {
    r.tamanoFuente(14);
    int c = 0;
    for (int ancho : twips) {
        r.anchoColumna(c, ancho);
        r.alinearColumna(c, kCentroArriba);
        ++c;
    }
}

// A bound grid: the field names in the header row, one row per record.
void llenar(Rejilla& r, OrigenRegistros& origen) {
    origen.releer();
    const std::vector<QSqlRecord> registros = origen.registros();
    // Row 0 is the header, so record i goes to row i + 1 and an empty source leaves a single row.
    r.ponerFilas(static_cast<int>(registros.size()) + 1);
    r.ponerCabeceras(origen.campos());
    for (size_t i = 0; i < registros.size(); ++i) {
        const QSqlRecord& reg = registros[i];
        for (int c = 0; c < reg.count(); ++c) {
            const QVariant v = reg.value(c);
            // Numbers go through textoDoble whichever of these types the driver returns. The text
            // matters later: PonerSiLibre compares it with "-1", and other methods read it back
            // with leerNumero.
            const bool numero = v.typeId() == QMetaType::Double ||
                                v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int;
            r.ponerTexto(static_cast<int>(i) + 1, c,
                         numero ? textoDoble(v.toDouble()) : v.toString());
        }
    }
}
} // namespace

ListasMesas::ListasMesas(const ContextoArea& contexto, ComandaMesa& comandaMesa,
                         EntradaMesa& entradaMesa)
    : anfitrion_(contexto.anfitrion), vistas_(contexto.vistas), sesion_(contexto.sesion),
      fuentes_(contexto.fuentes), comandaMesa_(comandaMesa), entradaMesa_(entradaMesa) {
    // These only register the callbacks; no grid is filled while the object is being built.
    anfitrion_.alCargar(PasoCarga::MesasLibres, [this] { RedefineTablaMesasLibres(); });
    anfitrion_.alCargar(PasoCarga::MesasReservadas, [this] { RedefineTablaMesasReservadas(); });
    anfitrion_.alCargar(PasoCarga::MesasCobradas, [this] { RedefineTablaMesasCobradas(); });
    // Another till may have opened or freed tables meanwhile.
    anfitrion_.alActivar(PasoActivacion::PonerSiLibre, [this] { RefrescarMesas(); });
    connect(&sesion_, &Sesion::mesasCambiadas, this, [this] { RefrescarMesas(); });
    connect(vistas_.mesas->grdMesasLibres, &Rejilla::filaPulsada, this,
            [this](int fila) { grdMesasLibres_Click(fila); });
    // The lists are read again whenever the staff look at them: tables
    // opened, billed or charged on another till show up at once.
    connect(vistas_.ControlPedido, &QTabWidget::currentChanged, this, [this](int pestana) {
        if (pestana == Vistas::PestanaMesasAbiertas)
            refrescarAlMirar();
    });
    connect(vistas_.mesas->ControlMesas, &QTabWidget::currentChanged, this,
            [this] { refrescarAlMirar(); });
}

void ListasMesas::refrescarAlMirar() {
    // Without an open database object there is nothing to read, and a comanda being entered must
    // not have its lists changed under it.
    if (comandaMesa_.enModoComanda() || !fuentes_.bd)
        return;
    // Another till may have changed them: whatever shows tables and orders
    // reads them again. A server that went away is told, not fatal: the
    // next reading opens the connection again.
    try {
        // Goes through the session instead of calling RefrescarMesas, so that listeners outside
        // this class are told too. If the first announcement throws, the second is skipped.
        sesion_.anunciarMesasCambiadas();
        sesion_.anunciarPedidosCambiados();
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::ControlPedido_Click);
    }
}

void ListasMesas::RedefineTablaMesasLibres() {
    Rejilla& r = *vistas_.mesas->grdMesasLibres;
    llenar(r, fuentes_.datMesasLibres);
    anchos(r, {2000, 2000, 5300, 1500});
    // Needs the rows that llenar has just written.
    PonerSiLibre();
}

void ListasMesas::RedefineTablaMesasReservadas() {
    Rejilla& r = *vistas_.mesas->grdMesasReservadas;
    llenar(r, fuentes_.datReservas);
    anchos(r, {1500, 1200, 1700, 2000, 4200});
    // The rows present now, by their third column as numbers.
    std::vector<QStringList> filas;
    // Starts at 1 to leave the header out. The rows are copied whole, because sorting happens on
    // the copy and the cells are then written back in the new order.
    for (int f = 1; f < r.filas(); ++f) {
        QStringList celdas;
        for (int c = 0; c < r.columnas(); ++c)
            celdas << r.texto(f, c);
        filas.push_back(celdas);
    }
    // Compares as numbers, so 9 comes before 10, which as text would be the other way round. The
    // stable sort keeps rows with equal numbers in the order the source gave them.
    std::stable_sort(filas.begin(), filas.end(), [](const QStringList& a, const QStringList& b) {
        return leerNumero(a.value(2)) < leerNumero(b.value(2));
    });
    for (size_t i = 0; i < filas.size(); ++i)
        for (int c = 0; c < filas[i].size(); ++c)
            r.ponerTexto(static_cast<int>(i) + 1, c, filas[i][c]);
}

// Reads no source: it leaves the grid with its header row alone.
void ListasMesas::RedefineTablaMesasCobradas() {
    Rejilla& r = *vistas_.mesas->grdMesasCobradas;
    r.tamanoFuente(14);
    r.ponerFilas(1);
    r.ponerCabeceras({QStringLiteral("Comensales"), QStringLiteral("Número Mesa"),
                      QStringLiteral("Número Pedido"), QStringLiteral("Total")});
    anchos(r, {1700, 2250, 2500, 1250});
    r.viewport()->update();
}

void ListasMesas::RefrescarMesas() {
    PestanaMesas* m = vistas_.mesas;
    llenar(*m->grdMesasLibres, fuentes_.datMesasLibres);
    // llenar has just put the raw "-1" back, so the column has to be translated again after each
    // read.
    PonerSiLibre();
    llenar(*m->grdMesasReservadas, fuentes_.datReservas);
}

void ListasMesas::PonerSiLibre() {
    PunteroOcupado reloj;
    Rejilla& r = *vistas_.mesas->grdMesasLibres;
    for (int f = 1; f < r.filas(); ++f) {
        // Only the exact text "-1" is replaced and any other value stays. A second run changes
        // nothing, as "Sí" no longer matches.
        if (r.texto(f, 3) == QStringLiteral("-1"))
            r.ponerTexto(f, 3, QStringLiteral("Sí"));
    }
}

void ListasMesas::grdMesasLibres_Click(int fila) {
    // Not while a comanda is being entered: its lines would stay behind.
    if (comandaMesa_.enModoComanda())
        return;
    try {
        Rejilla& r = *vistas_.mesas->grdMesasLibres;
        // Row 0 is the header and opens nothing.
        if (fila < 1 || fila >= r.filas())
            return;
        Sesion& s = sesion_;
        // Must precede EntrarMesa, which takes the table from mesaEnCurso().NumMesa. The -1 is the
        // order number of a table that has no comanda yet.
        s.ponerMesaEnCurso(redondeaLargo(leerNumero(r.texto(fila, 0))), -1);
        entradaMesa_.EntrarMesa();
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::MesasLibres_Click);
    }
}

} // namespace platora
