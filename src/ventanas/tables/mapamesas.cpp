/*
 * Draws the tables as a map of clickable pictures coloured by state, as an alternative to the list
 * of free tables. The constructor creates a fixed stock of pictures and labels; CargarMesas
 * assigns tables to them and colocar places them, while refrescarEstados only repaints states. The
 * vectors imagenes_, etiquetas_, numeros_ and estados_ run in parallel: position k, counted from
 * 1, is element k - 1 in each. Whether the frame is hidden doubles as the "not loaded" mark, so it
 * must be hidden before CargarMesas will read the tables again. A click goes to EntradaMesa,
 * either to open the table or to reopen its order.
 */
#include "ventanas/tables/mapamesas.h"

#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/avisos.h"
#include "nucleo/comun/claves.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/punteroocupado.h"
#include "nucleo/comun/rutinas.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/sesion/sesion.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/fuentesdatos.h"
#include "ventanas/orders/comandamesa.h"
#include "ventanas/tables/entradamesa.h"
#include "ventanas/tables/pestanamesas.h"
#include "ventanas/ui/anfitrion.h"
#include "ventanas/ui/contextoarea.h"
#include "ventanas/ui/controles.h"
#include "ventanas/ui/rejilla.h"
#include "ventanas/ui/vistas.h"

#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace platora {

namespace {
// At 15 twips to the pixel these are 41 by 39 pixels. The row height, the frame's minimum height
// and the column step are derived from them.
constexpr int kAnchoImagen = 615; // twips
constexpr int kAltoImagen = 585;

QPixmap lienzo() {
    QPixmap p(32, 32);
    // A new QPixmap has undefined contents, so it must be filled before anything is painted on it.
    p.fill(Qt::transparent);
    return p;
}

// A round table seen from above, in the state's colour.
void mesa(QPainter& p, const QColor& color) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(color);
    p.drawEllipse(QRectF(4, 4, 24, 24));
}
} // namespace

// Computes places in twips, row by row, without touching a widget. The width is tested after a
// place is taken, so even a very narrow frame gets one table per row. With a width of 3000 the
// limit is 1500: tables land at 100, about 1022 and about 1945, and the last one exceeds the
// limit, so the fourth starts a new row at 100, about 977 twips lower.
std::vector<PosicionMapa> disposicionMapa(int posiciones, int anchoMarco) {
    std::vector<PosicionMapa> r;
    qint64 arriba = 300;
    qint64 izquierda = 100;
    for (int k = 0; k < posiciones; ++k) {
        r.push_back({static_cast<int>(arriba), static_cast<int>(izquierda)});
        if (izquierda > anchoMarco - 1500) {
            arriba = redondeaLargo(arriba + 1.5 * kAltoImagen + 100);
            izquierda = 100;
        } else {
            izquierda = redondeaLargo(izquierda + 1.5 * kAnchoImagen);
        }
    }
    return r;
}

QPixmap MapaMesas::dibujo(mesas::EstadoMesa estado) {
    QPixmap pixmap = lienzo();
    QPainter p(&pixmap);
    switch (estado) {
    case mesas::EstadoMesa::Libre:
        // Green table with a tick: free to sit at.
        mesa(p, QColor(60, 180, 75));
        p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(10, 16), QPointF(14, 21), QPointF(22, 11)}));
        break;
    case mesas::EstadoMesa::Abierta:
        // Orange table with a plate: a comanda is open.
        mesa(p, QColor(245, 150, 30));
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(10, 10, 12, 12));
        break;
    case mesas::EstadoMesa::Cerrada:
        // Red table with a bill: billed, waiting to be charged.
        mesa(p, QColor(210, 40, 40));
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(11, 8, 10, 16));
        // Three lines of text, at 12, 16 and 20, inside the bill that spans 8 to 24.
        for (int y = 12; y <= 20; y += 4)
            p.drawLine(QPointF(13, y), QPointF(19, y));
        break;
    case mesas::EstadoMesa::Ninguno:
        // No table: the picture stays fully transparent.
        break;
    }
    return pixmap;
}

MapaMesas::MapaMesas(const ContextoArea& contexto, EntradaMesa& entradaMesa,
                     ComandaMesa& comandaMesa)
    : anfitrion_(contexto.anfitrion), vistas_(contexto.vistas), sesion_(contexto.sesion),
      fuentes_(contexto.fuentes), entradaMesa_(entradaMesa), comandaMesa_(comandaMesa) {
    QGroupBox* marco = vistas_.mesas->frmVistaGrafica;
    // Room for eight rows: 300 + 8 * 977.5 = 8120 twips. The top margin and row step repeat those
    // of disposicionMapa and must change together with them.
    marco->setMinimumHeight(twipsAPixeles(300 + 8 * (1.5 * kAltoImagen + 100)));
    // Brings the frame's resize events to eventFilter, which places the tables again.
    marco->installEventFilter(this);
    // The three pictures, kept hidden on the frame as the states' originals.
    const std::pair<const char*, mesas::EstadoMesa> originales[] = {
        {"imgLibre", mesas::EstadoMesa::Libre},
        {"imgAbierta", mesas::EstadoMesa::Abierta},
        {"imgCerrada", mesas::EstadoMesa::Cerrada}};
    // ponerEstado does not read these labels; it paints its icon afresh through dibujo.
    for (const auto& [nombre, estado] : originales) {
        QLabel* original = nuevaEtiqueta(QString::fromLatin1(nombre), QString(), marco);
        original->setPixmap(dibujo(estado));
        original->hide();
    }
    QFont letra(QStringLiteral("MS Sans Serif"));
    letra.setPointSizeF(9.75);
    letra.setBold(true);
    // All positions are created once, as children of the frame, and start hidden; loading tables
    // only shows, hides and relabels them. The click handler captures i by value, so each picture
    // keeps its own position.
    for (int i = 1; i <= kPosiciones; ++i) {
        auto* imagen = new QToolButton(marco);
        imagen->setObjectName(QStringLiteral("imgEstado(%1)").arg(i));
        imagen->setFixedSize(twipsAPixeles(kAnchoImagen), twipsAPixeles(kAltoImagen));
        imagen->setIconSize(imagen->size());
        imagen->setAutoRaise(true);
        imagen->setCursor(Qt::PointingHandCursor);
        imagen->hide();
        alPulsar(imagen, this, [this, i] { imgEstado_Click(i); });
        auto* etiqueta = nuevaEtiqueta(QStringLiteral("lblNunMesa(%1)").arg(i), QString(), marco);
        etiqueta->setFont(letra);
        etiqueta->hide();
        imagenes_.push_back(imagen);
        etiquetas_.push_back(etiqueta);
    }
    // -1 marks a position without a table; refrescarEstados skips it and colocar stops counting
    // there.
    numeros_.assign(kPosiciones, -1);
    estados_.assign(kPosiciones, mesas::EstadoMesa::Ninguno);

    QCheckBox* casilla = vistas_.chkModoGrafico;
    // Ticking it in code (at load, when the map is the chosen view) runs the
    // handler as a click does.
    alPulsar(casilla, this, [] {});
    connect(casilla, &QCheckBox::toggled, this, [this](bool marcado) {
        try {
            chkModoGrafico_Click(marcado);
        } catch (const ErrorPlatora& e) {
            AvisoError(e, rutina::MesasLibres_Click);
        }
    });
    anfitrion_.alActivar(PasoActivacion::Mapa, [this] {
        if (!ModoGrafico())
            return;
        // Returns at once if the map is already loaded, which is why the states are refreshed
        // separately afterwards.
        CargarMesas();
        refrescarEstados();
    });
    connect(&sesion_, &Sesion::mesasCambiadas, this, [this] { refrescarEstados(); });
    connect(&sesion_, &Sesion::facturado, this, [this] { refrescarEstados(); });
}

// Reads the setting that chkModoGrafico_Click saves, so the choice of view outlasts the window.
bool ModoGrafico() {
    return ajustes::leerBooleano(claves::VistaGrafica);
}

void MapaMesas::recargarPlano() {
    // New or renumbered tables: the map is laid out again.
    try {
        // Without this CargarMesas would see a frame on show and return without reading anything.
        vistas_.mesas->frmVistaGrafica->hide();
        CargarMesas();
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::MesasLibres_Click);
    }
}

// Positions run from 1 to kPosiciones. at() throws std::out_of_range for others, including 0,
// which wraps to a huge index.
QToolButton* MapaMesas::imgEstado(int posicion) const {
    return imagenes_.at(static_cast<size_t>(posicion - 1));
}

QLabel* MapaMesas::lblNunMesa(int posicion) const {
    return etiquetas_.at(static_cast<size_t>(posicion - 1));
}

mesas::EstadoMesa MapaMesas::estado(int posicion) const {
    return estados_.at(static_cast<size_t>(posicion - 1));
}

void MapaMesas::ponerEstado(int posicion, mesas::EstadoMesa estado) {
    estados_[static_cast<size_t>(posicion - 1)] = estado;
    QToolButton* imagen = imgEstado(posicion);
    imagen->setIcon(estado == mesas::EstadoMesa::Ninguno ? QIcon() : QIcon(dibujo(estado)));
    // Indexed by the numeric value of the state, so this order must match the enumeration's.
    const QString nombres[] = {QString(), QStringLiteral("Libre"), QStringLiteral("Abierta"),
                               QStringLiteral("Cerrada")};
    imagen->setProperty("estado", nombres[static_cast<int>(estado)]);
    imagen->setToolTip(nombres[static_cast<int>(estado)]);
}

void MapaMesas::CargarMesas() {
    QGroupBox* marco = vistas_.mesas->frmVistaGrafica;
    // isHidden() is true only after an explicit hide, unlike !isVisible(), so a loaded map on a
    // tab that is not in front still counts as loaded.
    if (!marco->isHidden())
        return;
    marco->show();
    PunteroOcupado reloj;
    BaseDatos* bd = fuentes_.bd.get();
    if (!bd)
        throw ErrorPlatora(err::SinRegistroActual);
    const std::vector<mesas::Mesa> mesas = mesas::mesasEnOrden(*bd);
    // The map has kPosiciones places; tables after that in the order read get no picture.
    const int cuantas = std::min(static_cast<int>(mesas.size()), kPosiciones);
    for (int k = 1; k <= kPosiciones; ++k) {
        QToolButton* imagen = imgEstado(k);
        QLabel* etiqueta = lblNunMesa(k);
        // Clears what an earlier, longer list left in this position.
        if (k > cuantas) {
            imagen->hide();
            imagen->setEnabled(false);
            etiqueta->hide();
            numeros_[static_cast<size_t>(k - 1)] = -1;
            continue;
        }
        const qint32 numero = mesas[static_cast<size_t>(k - 1)].numero;
        numeros_[static_cast<size_t>(k - 1)] = numero;
        imagen->setEnabled(true);
        imagen->show();
        etiqueta->setText(QString::number(numero));
        // The label has no layout to size it, so it must be fitted to the new number.
        etiqueta->adjustSize();
        etiqueta->show();
        ponerEstado(k, mesas::estadoMesa(*bd, numero));
    }
    // Comes after the loop because colocar counts the tables from numeros_.
    colocar();
}

void MapaMesas::colocar() {
    QGroupBox* marco = vistas_.mesas->frmVistaGrafica;
    int cuantas = 0;
    // Counting up to the first -1 is enough, since CargarMesas fills the positions from the front
    // without gaps.
    while (cuantas < static_cast<int>(numeros_.size()) &&
           numeros_[static_cast<size_t>(cuantas)] >= 0)
        ++cuantas;
    // The layout works in twips while the widget's width is in pixels, hence the conversion here
    // and the way back when moving.
    const std::vector<PosicionMapa> sitios =
        disposicionMapa(cuantas, static_cast<int>(pixelesATwips(marco->width())));
    for (int k = 1; k <= cuantas; ++k) {
        const PosicionMapa& s = sitios[static_cast<size_t>(k - 1)];
        imgEstado(k)->move(twipsAPixeles(s.izquierda), twipsAPixeles(s.arriba));
        // The picture is 585 twips high, so an offset of 600 puts the number just beneath it, well
        // before the next row at about 977.
        lblNunMesa(k)->move(twipsAPixeles(s.izquierda + 150), twipsAPixeles(s.arriba + 600));
    }
}

bool MapaMesas::eventFilter(QObject* objeto, QEvent* evento) {
    // The rows follow the frame's width, known only once the window is laid out.
    if (evento->type() == QEvent::Resize)
        colocar();
    // The event is passed on, so the frame still handles its own resizing.
    return QObject::eventFilter(objeto, evento);
}

// Repaints the states only; numbers and places stay as CargarMesas left them. A hidden map is
// skipped, as it is read in full when next shown.
void MapaMesas::refrescarEstados() {
    if (vistas_.mesas->frmVistaGrafica->isHidden())
        return;
    BaseDatos* bd = fuentes_.bd.get();
    if (!bd)
        return;
    for (int k = 1; k <= kPosiciones; ++k) {
        const qint32 numero = numeros_[static_cast<size_t>(k - 1)];
        if (numero >= 0)
            ponerEstado(k, mesas::estadoMesa(*bd, numero));
    }
}

void MapaMesas::chkModoGrafico_Click(bool marcado) {
    PestanaMesas* m = vistas_.mesas;
    // Saved before loading, so the choice is kept even if CargarMesas throws.
    ajustes::guardarBooleano(claves::VistaGrafica, marcado);
    if (marcado) {
        m->grdMesasLibres->hide();
        CargarMesas();
    } else {
        m->grdMesasLibres->show();
        // Hiding also makes the next tick read the tables again.
        m->frmVistaGrafica->hide();
    }
}

void MapaMesas::imgEstado_Click(int posicion) {
    // Not while a comanda is being entered: its lines would stay behind.
    if (comandaMesa_.enModoComanda())
        return;
    const qint32 numero = numeros_.at(static_cast<size_t>(posicion - 1));
    Sesion& s = sesion_;
    // Decides by the state last painted here, without asking the database again.
    switch (estado(posicion)) {
    case mesas::EstadoMesa::Libre:
        s.ponerMesaEnCurso(numero, -1);
        entradaMesa_.EntrarMesa();
        // A failed opening (reported there) keeps the picture.
        if (s.mesaEnCurso().IDPedido >= 0 && s.mesaEnCurso().NumMesa == numero)
            ponerEstado(posicion, mesas::EstadoMesa::Abierta);
        break;
    case mesas::EstadoMesa::Abierta:
    case mesas::EstadoMesa::Cerrada: {
        Rejilla& r = *vistas_.mesas->grdPedidosMesas;
        // The table's order is looked up in the grid of occupied tables. Row 0 is the header, so
        // only a result above 0 is an order; without one the click does nothing.
        if (const int f = r.filaConNumero(2, numero); f > 0) {
            r.seleccionarFila(f);
            // Reopens the order just as a double click on its row would, so the map and the list
            // share one path.
            entradaMesa_.grdPedidosMesas_DblClick(f);
            return;
        }
        break;
    }
    case mesas::EstadoMesa::Ninguno:
        break;
    }
}

} // namespace platora
