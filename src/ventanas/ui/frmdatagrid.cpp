/*
 * Shows a record set in a grid and lets the user filter, sort and print it. ponerRegistros() and
 * ponerConsulta() only start a reading; the model's signals do the rest: preparado sets up the
 * grid, llegaron widens columns for the rows that came and fallido shows the error. Sort and
 * filter wrap the current query, sqlBase_, in an outer SELECT, and that text waits in nuevaBase_
 * until its records come, so a failed one leaves the base as it was. Printing first reads
 * everything still to come, then works out the column positions and draws the pages.
 */
#include "ventanas/ui/frmdatagrid.h"

#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/avisos.h"
#include "nucleo/comun/dialogos.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/globales.h"
#include "nucleo/comun/punteroocupado.h"
#include "nucleo/comun/rutinas.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/printing/documento.h"
#include "nucleo/printing/impresoras.h"
#include "nucleo/printing/superficie.h"
#include "nucleo/store/consultas.h"
#include "nucleo/store/origenregistros.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QSqlField>
#include <QVBoxLayout>
#include <cmath>

namespace platora {

namespace {
// Only columns whose header is exactly one of these names are widened to fit their texts.
const QStringList kColumnasDeTexto = {QStringLiteral("Nombre"), QStringLiteral("Direccion"),
                                      QStringLiteral("Motivo"), QStringLiteral("NombreContacto")};

void mostrarError(const ErrorPlatora& e) {
    dialogos().mensaje(QStringLiteral("Error:") + QString::number(e.numero()) + u' ' +
                       e.descripcion());
}

} // namespace

// Up to four characters ask for the fixed 600; from five on it is 100 a character plus 50, so ten
// ask for 1050.
int anchoColumnaTexto(int longitud) {
    return longitud * 125 < 600 ? 600 : longitud * 100 + 50;
}

// Row 0 sets the first positions, and each later row can only push columns to the right. A
// character counts as 1250/567, about 2.2 mm, so a text of ten takes 22. Rows shorter than the
// widest one count as having empty cells.
QList<int> posicionesListado(const QList<QStringList>& textos) {
    int columnas = 0;
    for (const QStringList& fila : textos)
        columnas = std::max(columnas, static_cast<int>(fila.size()));
    QList<int> x(columnas, 0);
    if (columnas == 0)
        return x;
    x[0] = 5;
    for (int r = 0; r < textos.size(); ++r) {
        // Carries a push made in this row on to the columns after it; each row starts without one.
        int s = 0;
        for (int c = 1; c < columnas; ++c) {
            const QString anterior = textos[r].value(c - 1);
            const int w = static_cast<int>(std::nearbyint(anterior.size() * 1250.0 / 567.0));
            if (r == 0) {
                x[c] = x[c - 1] + w + 2;
            } else if (s != 0) {
                x[c] = x[c] + s + 2;
            } else if (x[c] < x[c - 1] + w) {
                // With a six-letter header in column 1 the positions start as 5, 7, 22. A
                // ten-character text there needs 7 + 22 = 29, so column 2 moves from 22 to 29 and
                // s becomes 5; the columns after it then move by s + 2 = 7, the same distance.
                s = x[c - 1] + w - x[c] - 2;
                x[c] = x[c - 1] + w;
            }
        }
    }
    return x;
}

FrmDataGrid::FrmDataGrid(Globales& globales, QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("frmDataGrid"));
    setWindowTitle(QString());
    cmdRefresh = new QPushButton(QStringLiteral("&Imprimir"), this);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    cmdSort = new QPushButton(QStringLiteral("&Ordenar"), this);
    cmdSort->setObjectName(QStringLiteral("cmdSort"));
    cmdFilter = new QPushButton(QStringLiteral("&Filtrar"), this);
    cmdFilter->setObjectName(QStringLiteral("cmdFilter"));
    cmdClose = new QPushButton(QStringLiteral("&Cerrar"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Enter then goes to Cerrar, even when one of these three has the focus.
    for (QPushButton* b : {cmdRefresh, cmdSort, cmdFilter})
        b->setAutoDefault(false);
    cmdClose->setDefault(true);
    grdDataGrid = new RejillaRegistros(QStringLiteral("grdDataGrid"), this);
    grdDataGrid->columnaFija(true);
    auto* barra = new QHBoxLayout;
    for (QPushButton* b : {cmdRefresh, cmdSort, cmdFilter, cmdClose})
        barra->addWidget(b);
    barra->addStretch();
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(barra);
    todo->addWidget(grdDataGrid, 1);
    resize(900, 560);

    connect(cmdRefresh, &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });
    connect(cmdSort, &QPushButton::clicked, this, [this] { cmdSort_Click(); });
    connect(cmdFilter, &QPushButton::clicked, this, [this] { cmdFilter_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        hide();
        done(QDialog::Accepted);
    });
    ModeloRegistros* modelo = grdDataGrid->modelo();
    connect(modelo, &ModeloRegistros::preparado, this, [this] { alPreparar(); });
    connect(modelo, &ModeloRegistros::llegaron, this, [this] { adaptarDesde(adaptadas_); });
    connect(modelo, &ModeloRegistros::fallido, this, [this](int numero, const QString& texto) {
        // The sort or filter under way brought no records, so the next one starts again from
        // sqlBase_.
        nuevaBase_.reset();
        mostrarError(ErrorPlatora(numero, texto));
    });

    try {
        // The typed expressions run here, so this connection can only read.
        bd_ = std::make_unique<BaseDatos>(globales.RutaBaseDatos, BaseDatos::Modo::SoloLectura);
    } catch (const ErrorPlatora& e) {
        mostrarError(e);
        bd_.reset();
        close();
    }
}

// The body runs before bd_ and the child grid are destroyed, so both can still be used here.
FrmDataGrid::~FrmDataGrid() {
    // A statement still running on a server is stopped there, not waited for.
    grdDataGrid->modelo()->cancelar(bd_.get());
}

void FrmDataGrid::done(int resultado) {
    // Accepting, rejecting and closing the visible window all end in done(), so each of them gives
    // up the reading.
    grdDataGrid->modelo()->cancelar(bd_.get());
    QDialog::done(resultado);
}

void FrmDataGrid::ponerRegistros(const OrigenRegistros& origen) {
    esTabla_ = origen.esTabla();
    if (!esTabla_) {
        const auto [sql, parametros] = origen.textoConsulta();
        ponerConsulta(sql, parametros);
        return;
    }
    const auto [sql, valores] = origen.textoTabla();
    if (sql.isEmpty() || !origen.baseDatos())
        return;
    // A sort or filter still waiting for its records must not become the base when this table
    // arrives.
    nuevaBase_.reset();
    grdDataGrid->modelo()->leer(origen.baseDatos()->ruta(), sql, valores);
}

void FrmDataGrid::ponerConsulta(const QString& sql, const QVariantHash& parametros) {
    esTabla_ = false;
    sqlBase_ = sql;
    parametros_ = parametros;
    if (!bd_)
        return;
    try {
        // No new base is passed, as sqlBase_ already holds this text.
        leerConsulta(sql);
    } catch (const ErrorPlatora& e) {
        mostrarError(e);
    }
}

void FrmDataGrid::leerConsulta(const QString& sql, const std::optional<QString>& nuevaBase) {
    // The text may hold what a user typed: it runs guarded, as one reading.
    const QString texto = consultas::comprobarLectura(sql);
    // Set only once the check has passed: if it throws, a reading under way keeps its own pending
    // base.
    nuevaBase_ = nuevaBase;
    grdDataGrid->modelo()->leer(bd_->ruta(), texto, parametros_);
}

void FrmDataGrid::alPreparar() {
    // The new set becomes the one later sorts and filters start from.
    if (nuevaBase_)
        sqlBase_ = *std::exchange(nuevaBase_, std::nullopt);
    grdDataGrid->anchoColumna(0, 300);
    // A new set is measured from the start, header included.
    adaptadas_ = 0;
    adaptarDesde(0);
    if (cuentaRegistros() > 0)
        grdDataGrid->seleccionarFila(1);
}

std::optional<QSqlRecord> FrmDataGrid::registroActual() const {
    const int fila = grdDataGrid->filaActual();
    // Row 0 is the header, so grid row 3 is record 2 of the model.
    if (fila < 1 || fila > cuentaRegistros())
        return std::nullopt;
    return grdDataGrid->modelo()->registro(fila - 1);
}

bool FrmDataGrid::esperarLectura() {
    return grdDataGrid->modelo()->esperarLote();
}

bool FrmDataGrid::leerTodo() {
    return grdDataGrid->modelo()->esperarTodo();
}

void FrmDataGrid::Adaptar() {
    adaptarDesde(0);
}

// Each batch is measured once, from the row where the last one ended; Adaptar() goes over all the
// rows again. Column 0, the fixed one, is left out.
void FrmDataGrid::adaptarDesde(int desde) {
    const int filas = grdDataGrid->filas();
    for (int c = 1; c < grdDataGrid->columnas(); ++c) {
        if (!kColumnasDeTexto.contains(grdDataGrid->texto(0, c)))
            continue;
        int deseado = 0;
        for (int r = desde; r < filas; ++r) {
            QString texto = grdDataGrid->texto(r, c);
            // An empty cell counts as long as its header, so the header's width is asked for even
            // when desde is past row 0.
            if (texto.isEmpty())
                texto = grdDataGrid->texto(0, c);
            deseado = std::max(deseado, anchoColumnaTexto(static_cast<int>(texto.size())));
        }
        // Columns only grow here: one already wide enough, perhaps by the user's hand, is left
        // alone. The grid gives its width in pixels, so it is turned into twips before comparing.
        if (pixelesATwips(grdDataGrid->columnWidth(c)) < deseado)
            grdDataGrid->anchoColumna(c, deseado);
    }
    // The count includes the header: after 50 records it is 51, the row where the next batch
    // begins.
    adaptadas_ = filas;
}

bool FrmDataGrid::event(QEvent* evento) {
    // Runs on each activation too, so a text column the user made too narrow is widened again on
    // coming back to the window.
    if (evento->type() == QEvent::WindowActivate || evento->type() == QEvent::Show)
        Adaptar();
    return QDialog::event(evento);
}

void FrmDataGrid::aplicar(const QString& clausula, const QString& expresion) {
    try {
        // Filtering by [numMesa] = 5 gives SELECT * FROM (base) AS registros WHERE [numMesa] = 5.
        // The three texts go in through one arg() call, so a %1 or %2 inside the base or the typed
        // expression is not taken for a placeholder.
        const QString sql = QStringLiteral("SELECT * FROM (%1) AS registros %2 %3")
                                .arg(sqlBase_, clausula, expresion);
        // The same text is run and kept as the next base, so filters add up and a sort keeps the
        // filters made before it. The named parameters of the first query go along, as its text is
        // still inside.
        leerConsulta(sql, sql);
    } catch (const ErrorPlatora& e) {
        mostrarError(e);
    }
}

void FrmDataGrid::cmdSort_Click() {
    // An empty base means no query was handed in, so there is nothing to wrap.
    if (esTabla_ || sqlBase_.isEmpty()) {
        QApplication::beep();
        dialogos().mensaje(QStringLiteral("Imposible ordenar un recordset de tipo Table"),
                           Icono::Exclamacion);
        return;
    }
    const auto orden =
        dialogos().teclado(Teclado::Alfanumerico, QStringLiteral("Cadena Orden"), QString());
    // Cancelling or leaving it blank keeps the list as it is.
    if (!orden || orden->trimmed().isEmpty())
        return;
    aplicar(QStringLiteral("ORDER BY"), *orden);
}

void FrmDataGrid::cmdFilter_Click() {
    if (esTabla_ || sqlBase_.isEmpty()) {
        QApplication::beep();
        dialogos().mensaje(QStringLiteral("Imposible filtrar un recordset de tipo Table"),
                           Icono::Exclamacion);
        return;
    }
    const auto filtro = dialogos().preguntar(
        ModoDactil(), QStringLiteral("Expresion del Filtro"), QString(),
        QStringLiteral("Dime el patrón del filtro.\n\nEj.: [numMesa] = 5"), kTituloAplicacion);
    if (!filtro || filtro->trimmed().isEmpty())
        return;
    aplicar(QStringLiteral("WHERE"), *filtro);
}

void FrmDataGrid::cmdRefresh_Click() {
    if (dialogos().mensaje(
            QStringLiteral("Se va a proceder a imprimir el contenido de la lista por una "
                           "impresora A4.\n¿Está seguro?"),
            Icono::Informacion, Botones::SiNo, kTituloAplicacion) != Respuesta::Si)
        return;
    imprimirListado();
}

void FrmDataGrid::imprimirListado() {
    const Documento listado{QStringLiteral("Listado"), rutina::ListadoRejilla, QString()};
    PunteroOcupado ocupado;
    const QString impresora = ajustes::leer(claves::ImpresoraA4);
    SeleccionaImpresora(impresora);
    if (impresora.isEmpty()) {
        ocupado.liberar();
        dialogos().mensaje(
            QStringLiteral("No se puede imprimir la carta al no haber configurada Impresora en A4"),
            Icono::Critico, Botones::Aceptar, kTituloAplicacion);
        return;
    }
    // The list prints whole: what was not scrolled to is read first.
    if (!leerTodo())
        return;
    // The texts are copied out of the grid once, so the column positions and the printed pages
    // come from the same rows.
    QList<QStringList> textos;
    for (int r = 0; r < grdDataGrid->filas(); ++r) {
        QStringList fila;
        for (int c = 0; c < grdDataGrid->columnas(); ++c)
            fila << grdDataGrid->texto(r, c);
        textos << fila;
    }
    const QList<int> x = posicionesListado(textos);
    const QString titulo = windowTitle();
    imprimirDocumento(listado, [&] {
        SuperficieImpresion hoja(listado.nombre);
        hoja.ponerPapel(QPageSize::A4);
        hoja.ponerOrientacion(QPageLayout::Portrait);
        hoja.ponerFuente(ajustes::leer(claves::FuenteTitulo));
        hoja.ponerTamano(24);
        hoja.ponerNegrita(true);
        hoja.irA(105, 4);
        hoja.imprimir(titulo);
        hoja.ponerTamano(10);
        hoja.ponerNegrita(false);
        int n = 1;
        for (const QStringList& fila : textos) {
            // The first page holds rows at 29, 33 and so on up to 181, 39 in all with the header.
            // The next would fall at 185, so it opens a new page at 4; n then restarts at 2, which
            // puts the following row at 33. The header row is not printed again.
            double y = 4 * n + 25;
            if (y >= 185) {
                hoja.nuevaPagina();
                y = 4;
                n = 2;
            } else {
                ++n;
            }
            for (int c = 0; c < fila.size(); ++c) {
                if (fila[c].isEmpty())
                    continue;
                hoja.irA(x.value(c), y);
                hoja.imprimir(fila[c]);
            }
        }
        hoja.finDocumento();
    });
}

} // namespace platora
