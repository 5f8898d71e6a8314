/*
 * Runs a dialog that shows one table either record by record in labelled controls or, when
 * config_.rejilla is set, as an editable grid. The constructor builds the widgets from
 * config_.campos, then cargar() opens the database and points origen_, the cursor shared by all
 * the actions, at the rows. In form mode a value goes from origen_ through textoDe into a control
 * and comes back through leerControl and valorDe, while mostrados_ keeps the text as shown so that
 * pendiente() can detect an edit. Moving, adding and closing save through guardarPendiente()
 * before the controls are refilled. In grid mode celdaCambiada() writes each edited cell in its
 * own transaction and queues a new reading of the rows.
 */
#include "ventanas/masterdata/ventanaregistros.h"

#include "nucleo/comun/avisos.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/fechas.h"
#include "nucleo/comun/globales.h"
#include "nucleo/comun/importes.h"
#include "nucleo/comun/punteroocupado.h"
#include "nucleo/comun/textonumero.h"
#include "ventanas/touch/cajadactil.h"
#include "ventanas/ui/controles.h"
#include "ventanas/ui/frmdatagrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace platora {

namespace {

// Prefix that informar() puts before an error that has no routine name to be reported under.
const QString kErrorDatos = QStringLiteral("Data error event hit err:");
// Name under which the grid's query returns each row's key. It is not one of config_.campos, so it
// gets no column, and no field of the table may share the name.
const QString kClaveRejilla = QStringLiteral("__fila");

using Rechazo = RechazoRegistro;

// Rejection messages quote a label between « and », so surrounding blanks and one final colon are
// removed: "Nombre: " becomes "Nombre".
QString sinDosPuntos(const QString& rotulo) {
    QString r = rotulo.trimmed();
    if (r.endsWith(u':'))
        r.chop(1);
    return r;
}

// Gives the text that ponerControl() and mostrarRejilla() show. A null is shown as empty text,
// which differs from a stored zero, shown as a number.
QString textoDe(const QVariant& v, TipoCampo tipo) {
    if (v.isNull())
        return QString();
    switch (tipo) {
    case TipoCampo::Numero:
        return v.typeId() == QMetaType::QString ? v.toString() : textoDoble(v.toDouble());
    case TipoCampo::Entero:
        return v.typeId() == QMetaType::QString ? v.toString() : QString::number(v.toLongLong());
    case TipoCampo::Fecha: {
        const QDate f = fechas::leerFecha(v);
        // A stored value that cannot be read as a date is shown raw instead of blank, so the user
        // still sees what the record holds.
        return f.isValid() ? f.toString(QStringLiteral("dd/MM/yyyy")) : v.toString();
    }
    case TipoCampo::Hora: {
        const QTime h = fechas::leerHora(v);
        return h.isValid() ? h.toString(QStringLiteral("HH:mm")) : v.toString();
    }
    case TipoCampo::Etiqueta:
        return FormatoComa(textoDoble(v.toDouble()));
    default:
        return v.toString();
    }
}

// Tries the accepted ways of writing a date in turn, and the first that matches wins. The day
// comes before the month except in the yyyy-MM-dd form, so 3/4/2024 is 3 April. An invalid date
// means that none matched, and valorDe() then rejects the text.
QDate leerFechaEscrita(const QString& texto) {
    for (const char* formato : {"d/M/yyyy", "d/M/yy", "yyyy-MM-dd", "d-M-yyyy", "d.M.yyyy"}) {
        QDate f = QDate::fromString(texto, QString::fromLatin1(formato));
        if (f.isValid()) {
            if (f.year() < 100)
                f = f.addYears(2000 - 1900);
            return f;
        }
    }
    return {};
}

// The formats run from hours and minutes down to a bare hour, so "9" is read as 09:00 and "9.30"
// as 09:30. An invalid time means that none matched.
QTime leerHoraEscrita(const QString& texto) {
    for (const char* formato : {"H:mm", "H:mm:ss", "H.mm", "H"}) {
        const QTime h = QTime::fromString(texto, QString::fromLatin1(formato));
        if (h.isValid())
            return h;
    }
    return {};
}

// The value a control's text stands for, as the field is stored.
QVariant valorDe(const CampoRegistro& c, const QString& escrito) {
    // Plain text keeps the spaces the user typed; for the other types blanks around the value do
    // not count, so a date box holding only spaces is treated as empty.
    const QString texto = c.tipo == TipoCampo::Texto ? escrito : escrito.trimmed();
    if (texto.isEmpty()) {
        if (c.obligatorio)
            throw Rechazo(QStringLiteral("Falta el dato «%1».").arg(sinDosPuntos(c.rotulo)));
        // What an empty optional field is stored as depends on its type: numbers become 0, text an
        // empty string, and dates, times and lists without a choice a null.
        switch (c.tipo) {
        case TipoCampo::Numero:
        case TipoCampo::Entero:
            return 0;
        case TipoCampo::Texto:
            return QString();
        default:
            return QVariant();
        }
    }
    switch (c.tipo) {
    case TipoCampo::Numero:
    case TipoCampo::Entero: {
        double n = 0;
        try {
            n = convertirNumero(texto);
        } catch (const ErrorPlatora&) {
            throw Rechazo(QStringLiteral("El dato «%1» debe ser un número: «%2» no lo es.")
                              .arg(sinDosPuntos(c.rotulo), texto));
        }
        // Numero keeps its decimals. Entero goes on to be rounded, and a value too large for
        // redondeaLargo is rejected with its own message instead of being called not a number.
        if (c.tipo == TipoCampo::Numero)
            return n;
        try {
            return redondeaLargo(n);
        } catch (const ErrorPlatora&) {
            throw Rechazo(QStringLiteral("El dato «%1» está fuera de rango: %2.")
                              .arg(sinDosPuntos(c.rotulo), texto));
        }
    }
    case TipoCampo::Fecha: {
        const QDate f = leerFechaEscrita(texto);
        if (!f.isValid())
            throw Rechazo(QStringLiteral("El dato «%1» debe ser una fecha (dd/mm/aaaa): «%2» no lo "
                                         "es.")
                              .arg(sinDosPuntos(c.rotulo), texto));
        return fechas::guardada(f);
    }
    case TipoCampo::Hora: {
        const QTime h = leerHoraEscrita(texto);
        if (!h.isValid())
            throw Rechazo(QStringLiteral("El dato «%1» debe ser una hora (hh:mm): «%2» no lo es.")
                              .arg(sinDosPuntos(c.rotulo), texto));
        return fechas::guardada(h);
    }
    case TipoCampo::Casilla:
        // A tick is stored as -1, not 1. ponerControl() ticks the box for any non-zero value, so
        // both forms read back as ticked.
        return texto == QStringLiteral("1") ? -1 : 0;
    default:
        // Returns the untrimmed argument, so text is stored exactly as typed; a list arrives here
        // with the data of its chosen entry, not the wording shown.
        return escrito;
    }
}

// "No editable." on a click in touch mode.
class FiltroNoEditable : public QObject {
public:
    using QObject::QObject;

protected:
    // The release of the click is consumed after the message, so the box does not handle it.
    // Outside touch mode the event passes through untouched.
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() == QEvent::MouseButtonRelease && ModoDactil()) {
            dialogos().mensaje(QStringLiteral("No editable."), Icono::Critico);
            return true;
        }
        return false;
    }
};

} // namespace

// One control per entry of config_.campos, in the same order, with one of the four widget pointers
// set. The campo pointer refers into config_.campos, so that container must not be changed once
// construirCampos() has run. In grid mode controles_ stays empty.
struct VentanaRegistros::Control {
    const CampoRegistro* campo = nullptr;
    QLineEdit* caja = nullptr;
    QComboBox* lista = nullptr;
    QCheckBox* casilla = nullptr;
    QLabel* etiqueta = nullptr;
    // Decides both what leerValores() writes and what pendiente() compares; a field left out here
    // can change on screen without ever being saved.
    bool escribible() const { return !campo->soloLectura && campo->tipo != TipoCampo::Etiqueta; }
};

// The widgets must exist before cargar(), which ends by filling them. That first showing happens
// inside this constructor, where a virtual call reaches this class's own alMostrar() and not an
// override, so a derived class has to do its first filling itself.
VentanaRegistros::VentanaRegistros(Globales& globales, ConfigRegistros config, QWidget* padre)
    : QDialog(padre), globales_(globales), config_(std::move(config)) {
    setObjectName(config_.nombre);
    setWindowTitle(config_.titulo);
    if (config_.iconoAplicacion)
        setWindowIcon(QApplication::windowIcon());
    construir();
    cargar();
}

// Defined here, where Control is a complete type, because destroying the unique_ptrs in controles_
// needs its definition.
VentanaRegistros::~VentanaRegistros() = default;

// ---------------------------------------------------------------- building

void VentanaRegistros::construir() {
    auto* todo = new QVBoxLayout(this);
    if (config_.rejilla) {
        construirRejilla();
        todo->addWidget(rejilla_, 1);
    } else {
        auto* campos = new QGridLayout;
        construirCampos(campos);
        todo->addLayout(campos);
    }
    // cuerpo_ is left empty here, between the record or grid and the navigation bar, as a place
    // for further widgets.
    cuerpo_ = new QVBoxLayout;
    todo->addLayout(cuerpo_, 1);

    // The navigation bar: first, previous, the caption, next, last.
    auto* barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("datPrimaryRS"));
    auto* filaBarra = new QHBoxLayout(barra);
    filaBarra->setContentsMargins(0, 0, 0, 0);
    const auto flecha = [&](const char* nombre, const char* texto, auto accion) {
        auto* b = new QToolButton(barra);
        b->setObjectName(QString::fromLatin1(nombre));
        // The arrows are not ASCII, so the captions are decoded as UTF-8, while the object names
        // are plain Latin-1.
        b->setText(QString::fromUtf8(texto));
        b->setAutoRaise(false);
        connect(b, &QToolButton::clicked, this, accion);
        return b;
    };
    filaBarra->addWidget(flecha("cmdPrimero", "|◀", [this] { primero(); }));
    filaBarra->addWidget(flecha("cmdAnterior", "◀", [this] { anterior(); }));
    lblNavegacion_ = new QLabel(barra);
    lblNavegacion_->setObjectName(QStringLiteral("lblNavegacion"));
    lblNavegacion_->setFrameShape(QFrame::Panel);
    lblNavegacion_->setFrameShadow(QFrame::Sunken);
    filaBarra->addWidget(lblNavegacion_, 1);
    filaBarra->addWidget(flecha("cmdSiguiente", "▶", [this] { siguiente(); }));
    filaBarra->addWidget(flecha("cmdUltimo", "▶|", [this] { ultimo(); }));
    todo->addWidget(barra);
    construirBotones(todo);
}

// Lays out a label in column 0 and its control in column 1, one row per field. Check boxes and
// stock labels carry their own caption, so those cases place themselves, advance the row and skip
// the common code at the end of the loop.
void VentanaRegistros::construirCampos(QGridLayout* rejilla) {
    int fila = 0;
    for (const CampoRegistro& c : config_.campos) {
        auto control = std::make_unique<Control>();
        control->campo = &c;
        QWidget* widget = nullptr;
        switch (c.tipo) {
        case TipoCampo::Lista: {
            control->lista = new QComboBox(this);
            control->lista->setObjectName(c.control);
            control->lista->setEditable(false);
            widget = control->lista;
            break;
        }
        case TipoCampo::Casilla: {
            control->casilla = nuevaCasilla(c.control, c.rotulo, this);
            rejilla->addWidget(control->casilla, fila++, 1);
            controles_.push_back(std::move(control));
            continue;
        }
        case TipoCampo::Etiqueta: {
            auto* marco = nuevoMarco(QString(), QStringLiteral("Stock"), this);
            auto* dentro = new QHBoxLayout(marco);
            control->etiqueta = nuevaEtiqueta(c.control, QStringLiteral("N/D"), marco);
            dentro->addWidget(control->etiqueta);
            rejilla->addWidget(marco, fila++, 0, 1, 2);
            controles_.push_back(std::move(control));
            continue;
        }
        default: {
            control->caja = nuevaCaja(c.control, this, c.largo);
            control->caja->setReadOnly(c.soloLectura);
            switch (c.dactil) {
            // A text box (a name, or a code such as a telephone) starts the
            // keyboard empty and keeps what was keyed, leading zeros included;
            // a keyboard closed unanswered leaves it as it was, never "0".
            case Dactil::Teclado:
                registrarCajaDactil(control->caja, Teclado::Alfanumerico, c.pregunta, std::nullopt);
                break;
            case Dactil::Numerico:
                if (c.tipo == TipoCampo::Texto)
                    registrarCajaDactil(control->caja, Teclado::Codigo, c.pregunta, std::nullopt);
                else
                    registrarCajaDactil(control->caja, Teclado::Numerico, c.pregunta,
                                        c.dactilInicial);
                break;
            case Dactil::NoEditable:
                // The filter is a child of the box it watches and is destroyed with it.
                control->caja->installEventFilter(new FiltroNoEditable(control->caja));
                break;
            case Dactil::Ninguno:
                break;
            }
            // Only text boxes are watched for losing focus, so alDejarCampo is not called for
            // lists or check boxes. The call itself is made in eventFilter().
            if (config_.alDejarCampo)
                control->caja->installEventFilter(this);
            widget = control->caja;
            break;
        }
        }
        auto* etiqueta = new QLabel(c.rotulo, this);
        // The buddy makes a mnemonic in the label's text move the focus to the control.
        etiqueta->setBuddy(widget);
        rejilla->addWidget(etiqueta, fila, 0);
        rejilla->addWidget(widget, fila, 1);
        ++fila;
        controles_.push_back(std::move(control));
    }
    rejilla->setColumnStretch(1, 1);
}

void VentanaRegistros::construirRejilla() {
    rejilla_ = new QTableWidget(this);
    rejilla_->setObjectName(QStringLiteral("grdDataGrid"));
    rejilla_->setColumnCount(static_cast<int>(config_.campos.size()));
    QStringList cabeceras;
    for (const CampoRegistro& c : config_.campos)
        cabeceras << c.campo;
    rejilla_->setHorizontalHeaderLabels(cabeceras);
    rejilla_->horizontalHeader()->setStretchLastSection(true);
    rejilla_->setSelectionMode(QAbstractItemView::SingleSelection);
    rejilla_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    // itemChanged is also emitted when the code itself fills cells. Without the llenando_ test,
    // showing the rows would write every one of them back to the table.
    connect(rejilla_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* celda) {
        if (!llenando_)
            celdaCambiada(celda->row(), celda->column());
    });
    connect(rejilla_, &QTableWidget::currentCellChanged, this,
            [this](int fila, int, int antes, int) {
                // Moving sideways within a row changes no record, so only a new row repositions
                // origen_.
                if (llenando_ || fila == antes || fila < 0)
                    return;
                const qint64 clave = claveFila(fila);
                // The blank last row has no key, so claveFila() gives -1 and origen_ stays on the
                // record it had.
                if (clave >= 0 && origen_.apuntado()) {
                    origen_.buscarPrimero(kClaveRejilla, clave);
                    lblNavegacion_->setText(textoNavegacion());
                }
            });
}

void VentanaRegistros::construirBotones(QVBoxLayout* todo) {
    struct Definicion {
        Accion accion;
        const char* nombre;
        const char* texto;
    };
    const std::vector<Definicion> juegoA = {
        {Accion::Agregar, "cmdAdd", "Ag&regar"},
        {Accion::Eliminar, "cmdDelete", "E&liminar"},
        {Accion::Renovar, "cmdRefresh", "Reno&var"},
        {Accion::Actualizar, "cmdUpdate", "A&ctualizar"},
        {Accion::Cuadricula, "cmdGrid", "Cua&drícula"},
    };
    const std::vector<Definicion> juegoB = {
        {Accion::Agregar, "cmdAgregar", "&Agregar"},
        {Accion::Eliminar, "cmdEliminar", "&Eliminar"},
        {Accion::Renovar, "cmdRenovar", "&Renovar"},
        {Accion::Actualizar, "cmdActualizar", "Actuali&zar"},
        {Accion::Cerrar, "cmdCerrar", "&Cerrar"},
    };
    auto* barra = new QHBoxLayout;
    for (const Definicion& d : config_.botonera == Botonera::A ? juegoA : juegoB) {
        // A window without adding and deleting gets neither button, and boton() then returns null
        // for those two actions.
        if (!config_.agregarYEliminar &&
            (d.accion == Accion::Agregar || d.accion == Accion::Eliminar))
            continue;
        QPushButton* b =
            nuevoBoton(QString::fromLatin1(d.nombre), QString::fromUtf8(d.texto), this);
        botones_.emplace_back(d.accion, b);
        barra->addWidget(b);
        // The action is copied into the lambda because the definitions are local to this method
        // and are gone when the button is clicked.
        connect(b, &QPushButton::clicked, this, [this, accion = d.accion] {
            switch (accion) {
            case Accion::Agregar:
                agregar();
                break;
            case Accion::Eliminar:
                eliminar();
                break;
            case Accion::Renovar:
                renovar();
                break;
            case Accion::Actualizar:
                actualizar();
                break;
            case Accion::Cuadricula:
                cuadricula();
                break;
            case Accion::Cerrar:
                accept();
                break;
            }
        });
    }
    todo->addLayout(barra);
}

// ---------------------------------------------------------------- loading

void VentanaRegistros::cargar() {
    // The busy pointer is released before an error is reported, so the message does not appear
    // under it. After a failure mostrar() still runs, and it leaves the controls empty if origen_
    // was never pointed at a source.
    PunteroOcupado ocupado;
    try {
        bd_ = std::make_unique<BaseDatos>(globales_.RutaBaseDatos);
        if (config_.rejilla) {
            // The grid's rows, with each row's key to write it back by.
            QStringList campos;
            for (const CampoRegistro& c : config_.campos)
                campos << c.campo;
            origen_.apuntar(*bd_, maestros::consultaRejilla(config_.tabla, campos, kClaveRejilla));
        } else {
            origen_.apuntar(*bd_, config_.tabla);
        }
        // The lists must hold their choices before mostrar() runs, since ponerControl() selects an
        // entry by looking its value up among them.
        llenarListas();
        origen_.releer();
    } catch (const std::exception& e) {
        ocupado.liberar();
        informar(e, config_.rutinas.cargar);
    }
    mostrar();
}

// Reloads the choices of each list and puts the earlier choice back by its stored value, not by
// its position, which may have shifted. If that value is gone, findData() gives -1 and nothing is
// selected.
void VentanaRegistros::llenarListas() {
    for (auto& control : controles_) {
        if (!control->lista)
            continue;
        const CampoRegistro& c = *control->campo;
        const QVariant antes = control->lista->currentData();
        control->lista->clear();
        for (const maestros::Opcion& opcion :
             maestros::opciones(*bd_, c.listaTabla, c.listaMuestra, c.listaGuarda))
            control->lista->addItem(opcion.muestra, opcion.guarda);
        control->lista->setCurrentIndex(control->lista->findData(antes));
    }
}

// ---------------------------------------------------------------- controls

QLineEdit* VentanaRegistros::txtFields(int n) const {
    // Boxes are found by object name, so txtFields(3) looks for a box named "txtFields(3)" and
    // gives null if the window has none.
    return findChild<QLineEdit*>(QStringLiteral("txtFields(%1)").arg(n));
}

QWidget* VentanaRegistros::control(const QString& nombre) const {
    return findChild<QWidget*>(nombre);
}

QPushButton* VentanaRegistros::boton(Accion accion) const {
    for (const auto& [a, b] : botones_) {
        if (a == accion)
            return b;
    }
    return nullptr;
}

// Positions count from 0 and the caption from 1, so position 0 reads "Record: 1". A new record not
// yet written, an empty source or a position that cannot be read leaves the number out.
QString VentanaRegistros::textoNavegacion() const {
    int posicion = -1;
    try {
        posicion = origen_.apuntado() ? origen_.posicion() : -1;
    } catch (const std::exception&) {
    }
    if (agregando_ || posicion < 0)
        return QStringLiteral("Record: ");
    return QStringLiteral("Record: ") + QString::number(posicion + 1);
}

// Gives the text that valorDe() understands: a list yields the stored data of its entry, or empty
// text with no choice, and a check box yields "1" or "0", so it never counts as empty.
QString VentanaRegistros::leerControl(size_t i) const {
    const Control& c = *controles_[i];
    if (c.caja)
        return c.caja->text();
    if (c.lista)
        return c.lista->currentIndex() < 0 ? QString() : c.lista->currentData().toString();
    if (c.casilla)
        return c.casilla->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return c.etiqueta ? c.etiqueta->text() : QString();
}

void VentanaRegistros::ponerControl(size_t i, const QVariant& valor) {
    Control& c = *controles_[i];
    const TipoCampo tipo = c.campo->tipo;
    if (c.caja) {
        const QString texto = textoDe(valor, tipo);
        // The limit is for typing: a longer value already on file is shown
        // whole, or saving another field would write it cut short.
        if (c.campo->largo > 0)
            c.caja->setMaxLength(std::max(c.campo->largo, static_cast<int>(texto.size())));
        c.caja->setText(texto);
        // Setting the text leaves the cursor at its end; moving it to the start shows the
        // beginning of a value wider than the box.
        c.caja->setCursorPosition(0);
    } else if (c.lista) {
        c.lista->setCurrentIndex(valor.isNull() ? -1 : c.lista->findData(valor.toString()));
    } else if (c.casilla) {
        c.casilla->setChecked(!valor.isNull() && valor.toInt() != 0);
    } else if (c.etiqueta) {
        c.etiqueta->setText(valor.isNull() ? QStringLiteral("N/D") : textoDe(valor, tipo));
    }
}

void VentanaRegistros::vaciarControles() {
    for (size_t i = 0; i < controles_.size(); ++i)
        ponerControl(i, QVariant());
}

// Gives a null both when no record is current and when the field cannot be read, so a caller
// cannot tell these from a stored null.
QVariant VentanaRegistros::valorActual(const QString& campo) const {
    if (!origen_.apuntado() || !origen_.hayActual())
        return QVariant();
    try {
        return origen_.campo(campo);
    } catch (const ErrorPlatora&) {
        return QVariant();
    }
}

bool VentanaRegistros::hayRegistro() const {
    return origen_.apuntado() && origen_.hayActual();
}

// Collects the writable fields in config_.campos order. The first value that does not fit its type
// throws, so the caller gets either all the values or none.
Campos VentanaRegistros::leerValores() const {
    Campos valores;
    for (size_t i = 0; i < controles_.size(); ++i) {
        if (controles_[i]->escribible())
            valores.emplace_back(controles_[i]->campo->campo,
                                 valorDe(*controles_[i]->campo, leerControl(i)));
    }
    return valores;
}

// ---------------------------------------------------------------- showing

void VentanaRegistros::mostrar() {
    if (config_.rejilla) {
        mostrarRejilla();
        return;
    }
    llenando_ = true;
    try {
        if (origen_.apuntado() && origen_.hayActual()) {
            for (size_t i = 0; i < controles_.size(); ++i)
                ponerControl(i, origen_.campo(controles_[i]->campo->campo));
        } else {
            vaciarControles();
        }
    } catch (const std::exception& e) {
        informar(e, config_.rutinas.mostrar);
    }
    llenando_ = false;
    // The snapshot is read back from the controls instead of from the record, so that differences
    // of format do not look like edits. It is taken before alMostrar(): text put into a writable
    // box there counts as a pending change.
    mostrados_.clear();
    for (size_t i = 0; i < controles_.size(); ++i)
        mostrados_ << leerControl(i);
    lblNavegacion_->setText(textoNavegacion());
    alMostrar();
}

// Compares text with text, so typing something and then restoring it leaves nothing to save.
bool VentanaRegistros::pendiente() const {
    if (config_.rejilla)
        return false; // the grid writes each cell as it is edited
    // With no record shown, what is typed into the empty boxes is a new one.
    if (!origen_.apuntado())
        return false;
    for (size_t i = 0; i < controles_.size(); ++i) {
        if (controles_[i]->escribible() && leerControl(i) != mostrados_.value(static_cast<int>(i)))
            return true;
    }
    return false;
}

// A rejection shows its own wording and nothing else. An ErrorPlatora goes to AvisoError when a
// routine name is given; anything else, or an empty routine name, gets the general message with
// kErrorDatos in front.
void VentanaRegistros::informar(const std::exception& error, const QString& rutina) {
    if (const auto* rechazo = dynamic_cast<const Rechazo*>(&error)) {
        dialogos().mensaje(rechazo->texto(), Icono::Exclamacion);
        return;
    }
    const auto* e = dynamic_cast<const ErrorPlatora*>(&error);
    if (e && !rutina.isEmpty()) {
        AvisoError(*e, rutina);
        return;
    }
    dialogos().mensaje(kErrorDatos + (e ? e->descripcion() : QString::fromUtf8(error.what())));
}

// ---------------------------------------------------------------- actions

bool VentanaRegistros::guardarPendiente() {
    if (!origen_.apuntado())
        return true;
    if (!pendiente()) {
        if (agregando_) { // a new record left blank is simply dropped
            agregando_ = false;
            origen_.cancelarEdicion();
            mostrar();
        }
        return true;
    }
    try {
        escribirBuffer();
    } catch (const std::exception& e) {
        // Only the edit in origen_ is cancelled. The controls and agregando_ stay as they are, so
        // the user can correct the value and save again.
        origen_.cancelarEdicion();
        informar(e, config_.rutinas.actualizar);
        return false;
    }
    agregando_ = false;
    // Showing the saved record also renews mostrados_, without which the same edit would still
    // count as pending.
    mostrar();
    return true;
}

void VentanaRegistros::escribirBuffer() {
    // Values are read before the transaction starts, so a badly typed one is rejected without
    // touching the database.
    const Campos valores = leerValores();
    BaseDatos::Transaccion t(*bd_);
    // With an empty table there is no current record, so what was typed becomes a new one even if
    // agregar() was never pressed.
    const bool nuevo = agregando_ || !origen_.hayActual();
    if (config_.alGuardar) {
        // antes holds the stored values in the same order as valores and is empty for a new
        // record. The callback runs inside the transaction, and an exception from it stops the
        // save before anything is put into the record.
        Campos antes;
        if (!nuevo) {
            for (const auto& [campo, valor] : valores)
                antes.emplace_back(campo, origen_.campo(campo));
        }
        config_.alGuardar(*bd_, valores, antes);
    }
    if (nuevo) {
        // Opens the new record here even though agregar() may have done so already, because a
        // failed save cancels the edit while agregando_ stays set.
        origen_.agregar();
    } else {
        // A key that other records point at is not changed under them.
        if (!config_.clave.isEmpty() && !config_.usos.empty()) {
            const QVariant antes = origen_.campo(config_.clave);
            for (const auto& [campo, valor] : valores) {
                // Keys are compared as text, so a stored whole number 5 and a typed 5 read as a
                // double count as the same key and skip the search for uses.
                if (campo.compare(config_.clave, Qt::CaseInsensitive) != 0 ||
                    valor.toString() == antes.toString())
                    continue;
                const QString usos = maestros::usosDe(*bd_, config_.usos, antes);
                if (!usos.isEmpty())
                    throw Rechazo(QStringLiteral("No se puede cambiar el código de %1 «%2»: está "
                                                 "en uso en %3. No se ha guardado nada.")
                                      .arg(config_.registro, antes.toString(), usos));
            }
        }
        origen_.editar();
    }
    for (const auto& [campo, valor] : valores)
        origen_.poner(campo, valor);
    // The record is written before the transaction is confirmed; an exception at any earlier step
    // leaves without reaching confirmar().
    origen_.guardar();
    t.confirmar();
}

// Common path of the four navigation actions. Pending text is saved first because mostrar()
// overwrites the controls, and a failed save cancels the move.
template <typename Mover> void VentanaRegistros::mover(Mover&& accion) {
    if (!origen_.apuntado() || !guardarPendiente())
        return;
    {
        // The inner block ends the busy pointer before mostrar(), which may show an error message.
        PunteroOcupado ocupado;
        try {
            accion();
        } catch (const std::exception& e) {
            ocupado.liberar();
            informar(e, config_.rutinas.mostrar);
        }
    }
    mostrar();
}

void VentanaRegistros::primero() {
    mover([this] { origen_.primero(); });
}

void VentanaRegistros::ultimo() {
    mover([this] { origen_.ultimo(); });
}

void VentanaRegistros::siguiente() {
    mover([this] {
        if (!origen_.hayActual())
            return;
        origen_.siguiente();
        // Stepping past the end leaves no current record, so the cursor goes back to the last one:
        // from record 3 of 3 it passes the end and returns to 3.
        if (origen_.eof())
            origen_.ultimo();
    });
}

void VentanaRegistros::anterior() {
    mover([this] {
        if (!origen_.hayActual())
            return;
        origen_.anterior();
        // Mirror of siguiente(): stepping back from the first record returns to the first.
        if (origen_.bof())
            origen_.primero();
    });
}

void VentanaRegistros::agregar() {
    if (!origen_.apuntado())
        return;
    if (config_.rejilla) {
        // The grid's empty last row takes the new table.
        ultimo();
        rejilla_->setFocus();
        rejilla_->setCurrentCell(rejilla_->rowCount() - 1, 0);
        return;
    }
    // Has to come before the controls are emptied, or an unsaved edit of the previous record would
    // be lost.
    if (!guardarPendiente())
        return;
    try {
        origen_.agregar();
    } catch (const std::exception& e) {
        informar(e, config_.rutinas.agregar);
        return;
    }
    // Set only once origen_ has accepted the new record, and before the caption is rebuilt, which
    // then shows no number.
    agregando_ = true;
    llenando_ = true;
    vaciarControles();
    llenando_ = false;
    // The snapshot of the blank controls is what lets guardarPendiente() recognise a new record
    // nobody filled in and drop it.
    mostrados_.clear();
    for (size_t i = 0; i < controles_.size(); ++i)
        mostrados_ << leerControl(i);
    lblNavegacion_->setText(textoNavegacion());
    alMostrar();
    for (auto& c : controles_) {
        if (c->caja && !c->caja->isReadOnly()) {
            c->caja->setFocus();
            break;
        }
    }
}

void VentanaRegistros::nuevoCon(const QString& campo, const QString& valor) {
    agregar();
    // The value is set after agregar() has taken its snapshot of the blank controls, so in a
    // writable box it counts as a pending change and is saved even if the user types nothing more.
    for (auto& c : controles_) {
        if (c->caja && c->campo->campo.compare(campo, Qt::CaseInsensitive) == 0)
            c->caja->setText(valor);
    }
}

// Both refusals, by config_.protegido and by uses elsewhere, are thrown before anything is
// deleted. It needs a current record, and eliminar() calls it inside a transaction and confirms
// afterwards.
void VentanaRegistros::borrarActual() {
    const QVariant clave = config_.clave.isEmpty() ? QVariant() : origen_.campo(config_.clave);
    const QString nombre = config_.campoNombre.isEmpty()
                               ? clave.toString()
                               : origen_.campo(config_.campoNombre).toString();
    if (config_.protegido) {
        const QString motivo = config_.protegido(clave);
        if (!motivo.isEmpty())
            throw Rechazo(QStringLiteral("No se puede eliminar %1 «%2»: %3.")
                              .arg(config_.registro, nombre, motivo));
    }
    const QString usos = maestros::usosDe(*bd_, config_.usos, clave);
    if (!usos.isEmpty())
        throw Rechazo(QStringLiteral("No se puede eliminar %1 «%2»: está en uso en %3. No se ha "
                                     "borrado nada.")
                          .arg(config_.registro, nombre, usos));
    // In grid mode origen_ stands on a query, so the row is deleted from the table by the key that
    // the query carries.
    if (config_.rejilla)
        maestros::borrarFila(*bd_, config_.tabla, origen_.campo(kClaveRejilla));
    else
        origen_.borrar();
}

void VentanaRegistros::eliminar() {
    if (!origen_.apuntado())
        return;
    if (agregando_) { // deleting a record not yet written drops it
        agregando_ = false;
        origen_.cancelarEdicion();
        mostrar();
        return;
    }
    if (!origen_.hayActual() || !confirmarBorrado())
        return;
    // Noted before deleting, since the grid branches below read the rows again and have to find
    // their way back by counting.
    const int posicion = origen_.posicion();
    try {
        BaseDatos::Transaccion t(*bd_);
        borrarActual();
        t.confirmar();
    } catch (const std::exception& e) {
        informar(e, config_.rutinas.borrar);
        // Nothing was deleted: the same record stays shown.
        if (config_.rejilla) {
            try {
                origen_.releer();
                for (int i = 0; i < posicion && !origen_.eof(); ++i)
                    origen_.siguiente();
            } catch (const std::exception&) {
            }
        }
        mostrar();
        return;
    }
    try {
        if (config_.rejilla) {
            // A query source is read again; the record after the deleted one
            // now stands at its position.
            origen_.releer();
            // With rows 0 to 4 and row 2 deleted, two steps from the first row reach what was row
            // 3. If row 4 was deleted, the fourth step passes the end and the last remaining row
            // is taken.
            for (int i = 0; i < posicion && !origen_.eof(); ++i)
                origen_.siguiente();
            if (origen_.eof())
                origen_.ultimo();
        } else {
            // The source is not read again here, so the cursor has to step off the deleted record,
            // falling back to the last one when nothing follows.
            origen_.siguiente();
            if (origen_.eof())
                origen_.ultimo();
        }
    } catch (const std::exception& e) {
        informar(e, config_.rutinas.borrar);
    }
    mostrar();
}

// Drops a new record or typed text without asking, since mostrar() refills the controls from the
// source. The lists are reloaded too, so choices added elsewhere appear.
void VentanaRegistros::renovar() {
    if (!origen_.apuntado())
        return;
    PunteroOcupado ocupado;
    try {
        agregando_ = false;
        origen_.cancelarEdicion();
        llenarListas();
        origen_.releer();
    } catch (const std::exception& e) {
        ocupado.liberar();
        informar(e, config_.rutinas.renovar);
    }
    mostrar();
}

bool VentanaRegistros::actualizar() {
    if (!origen_.apuntado())
        return false;
    if (config_.rejilla) {
        // The key is taken before mostrar() because rebuilding the grid discards the rows that
        // hold the keys. The cells were already written as they were edited, so nothing is saved
        // here.
        const qint64 clave = claveFila(rejilla_->currentRow());
        mostrar();
        if (clave >= 0)
            irAClave(clave);
        return true;
    }
    if (!pendiente()) {
        mostrar();
        return true;
    }
    return guardarPendiente();
}

void VentanaRegistros::cuadricula() {
    try {
        FrmDataGrid rejilla(globales_, this);
        if (!rejilla.cargado())
            return;
        // The second grid is handed the window's own cursor, so it works on the same source as the
        // controls.
        rejilla.ponerRegistros(origen_);
        rejilla.setWindowTitle(windowTitle() + QStringLiteral(" Grid"));
        dialogos().ejecutar(rejilla);
    } catch (const std::exception& e) {
        informar(e, config_.rutinas.cuadricula);
    }
}

void VentanaRegistros::done(int resultado) {
    // QDialog sends accept(), reject() and the closing of the window through done(), so this one
    // place covers every ordinary way out. A call that arrives while QDialog::done() is running
    // goes straight through, without a second save or question.
    if (cerrando_) {
        QDialog::done(resultado);
        return;
    }
    // Closing writes what the boxes hold, as moving away does. When that
    // fails the user chooses between correcting it and leaving it unsaved.
    if (pendiente() && !guardarPendiente()) {
        if (dialogos().mensaje(QStringLiteral("Los cambios no se han podido guardar.\n\n¿Cerrar "
                                              "la ventana sin guardarlos?"),
                               Icono::Pregunta, Botones::SiNo) != Respuesta::Si)
            return;
    }
    cerrando_ = true;
    QDialog::done(resultado);
    // Cleared again so that a dialog shown a second time checks for pending changes when it
    // closes.
    cerrando_ = false;
}

// Watches the text boxes for losing focus. The event is passed on in every case, and a derived
// class that overrides this method has to call it, or alDejarCampo is not run.
bool VentanaRegistros::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusOut && config_.alDejarCampo) {
        const auto razon = static_cast<QFocusEvent*>(evento)->reason();
        // Switching windows (message boxes, keyboards) does not leave a box.
        if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason) {
            for (size_t i = 0; i < controles_.size(); ++i) {
                if (controles_[i]->caja != objeto)
                    continue;
                const QPointer<VentanaRegistros> yo = this;
                const int indice = static_cast<int>(i);
                // The call is queued so that the focus change finishes first and a message shown
                // by alDejarCampo does not interrupt it. By then the window may be gone or hidden,
                // which the QPointer and isVisible() check.
                QMetaObject::invokeMethod(
                    this,
                    [yo, indice] {
                        if (yo && yo->isVisible())
                            yo->config_.alDejarCampo(*yo, indice);
                    },
                    Qt::QueuedConnection);
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------- grid mode

qint64 VentanaRegistros::claveFila(int fila) const {
    if (!rejilla_ || fila < 0 || fila >= rejilla_->rowCount())
        return -1;
    const QTableWidgetItem* celda = rejilla_->item(fila, 0);
    if (!celda)
        return -1;
    const QVariant clave = celda->data(Qt::UserRole);
    return clave.isValid() ? clave.toLongLong() : -1;
}

void VentanaRegistros::irAClave(qint64 clave) {
    for (int f = 0; f < rejilla_->rowCount(); ++f) {
        if (claveFila(f) == clave) {
            // llenando_ keeps the currentCellChanged handler quiet, and origen_ is moved
            // explicitly, so it follows even when the current row does not change. If the key is
            // no longer among the rows, grid and cursor stay where they are.
            llenando_ = true;
            rejilla_->setCurrentCell(f, std::max(rejilla_->currentColumn(), 0));
            llenando_ = false;
            origen_.buscarPrimero(kClaveRejilla, clave);
            break;
        }
    }
    lblNavegacion_->setText(textoNavegacion());
}

void VentanaRegistros::mostrarRejilla() {
    llenando_ = true;
    // The current column is read before the rows are removed, since removing them loses it.
    const int columna = std::max(rejilla_->currentColumn(), 0);
    rejilla_->setRowCount(0);
    std::vector<QSqlRecord> filas;
    try {
        if (origen_.apuntado())
            filas = origen_.registros();
    } catch (const std::exception& e) {
        informar(e, config_.rutinas.mostrar);
    }
    // Three records give four rows: 0 to 2 hold the records and 3 is blank.
    rejilla_->setRowCount(static_cast<int>(filas.size()) + 1); // and the empty row for a new one
    for (int f = 0; f < static_cast<int>(filas.size()); ++f) {
        const QSqlRecord& r = filas[static_cast<size_t>(f)];
        for (int c = 0; c < static_cast<int>(config_.campos.size()); ++c) {
            const CampoRegistro& campo = config_.campos[static_cast<size_t>(c)];
            auto* celda = new QTableWidgetItem(textoDe(r.value(campo.campo), campo.tipo));
            // Only the first column carries the key, so claveFila() must read it there. The blank
            // row gets none, and that is how celdaCambiada() recognises a new record.
            if (c == 0)
                celda->setData(Qt::UserRole, r.value(kClaveRejilla));
            rejilla_->setItem(f, c, celda);
        }
    }
    for (int c = 0; c < static_cast<int>(config_.campos.size()); ++c)
        rejilla_->setItem(rejilla_->rowCount() - 1, c, new QTableWidgetItem);
    // Rows are filled in the order of origen_, so its position, counted from 0, is also the row
    // number.
    const int posicion = origen_.apuntado() ? origen_.posicion() : -1;
    if (posicion >= 0)
        rejilla_->setCurrentCell(posicion, columna);
    llenando_ = false;
    lblNavegacion_->setText(textoNavegacion());
    alMostrar();
}

// Writes one edited cell. On the blank row it inserts a record holding just that value, and on
// other rows it updates the one field by the row's key.
void VentanaRegistros::celdaCambiada(int fila, int columna) {
    const CampoRegistro& campo = config_.campos[static_cast<size_t>(columna)];
    const QString texto = rejilla_->item(fila, columna)->text();
    qint64 clave = claveFila(fila);
    try {
        const QVariant valor = valorDe(campo, texto);
        BaseDatos::Transaccion t(*bd_);
        if (clave < 0) {
            // The empty row: a new record with what was typed. Its number comes first.
            if (!campo.obligatorio) {
                // A new record is created with a single field, so if any field is mandatory the
                // first one typed must be mandatory too. With no mandatory field, any column may
                // start the row.
                for (const CampoRegistro& c : config_.campos) {
                    if (c.obligatorio)
                        throw Rechazo(
                            QStringLiteral("Escriba primero el dato «%1» de la fila nueva.")
                                .arg(sinDosPuntos(c.rotulo)));
                }
            }
            const Campos nuevos{{campo.campo, valor}};
            // clave takes the new record's key, so the queued step below can return to the row
            // just created.
            clave = bd_->insertar(config_.tabla, nuevos);
        } else {
            if (!config_.clave.isEmpty() &&
                campo.campo.compare(config_.clave, Qt::CaseInsensitive) == 0) {
                // The grid already shows the new text, so the old key is read from the table to
                // look for records that use it.
                const QVariant antes =
                    maestros::valorDeFila(*bd_, config_.tabla, campo.campo, clave);
                const QString usos = maestros::usosDe(*bd_, config_.usos, antes);
                if (antes.toString() != valor.toString() && !usos.isEmpty())
                    throw Rechazo(QStringLiteral("No se puede cambiar el número de %1 «%2»: está "
                                                 "en uso en %3. No se ha guardado nada.")
                                      .arg(config_.registro, antes.toString(), usos));
            }
            maestros::ponerValorDeFila(*bd_, config_.tabla, campo.campo, clave, valor);
        }
        t.confirmar();
    } catch (const std::exception& e) {
        informar(e, config_.rutinas.actualizar);
    }
    // The grid shows the file again, on the row just edited.
    const QPointer<VentanaRegistros> yo = this;
    // Queued because rebuilding the grid deletes its cells, among them the one whose change signal
    // is still being handled. It runs after a failure too, so rejected text gives way to the
    // stored value.
    QMetaObject::invokeMethod(
        this,
        [yo, clave] {
            if (!yo)
                return;
            try {
                yo->origen_.releer();
            } catch (const std::exception& e) {
                yo->informar(e, yo->config_.rutinas.renovar);
            }
            yo->mostrarRejilla();
            // When a new row was refused before the insert, clave is still -1 and the selection
            // stays where mostrarRejilla() put it.
            if (clave >= 0)
                yo->irAClave(clave);
        },
        Qt::QueuedConnection);
}

} // namespace platora
