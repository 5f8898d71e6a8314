/*
 * Lists the stored queries by name, runs the one chosen and checks the billing records. The
 * constructor opens the database into bd_, which the dialog keeps while it lives; if that fails,
 * bd_ is empty, cargado() is false and both commands return at once. A run finds the query by its
 * name, asks for its parameters and then splits: a query that returns rows goes to a grid window,
 * another is confirmed and executed in a transaction. Closing the dialog passes through done(),
 * which stores the window's position.
 */
#include "ventanas/queries/frmquerylist.h"

#include "nucleo/billing/almacenregistros.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/claves.h"
#include "nucleo/comun/dialogos.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/globales.h"
#include "nucleo/comun/punteroocupado.h"
#include "ventanas/ui/frmdatagrid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace platora {

namespace {
void mostrarDescripcion(const ErrorPlatora& e) {
    dialogos().mensaje(e.descripcion());
}
} // namespace

FrmQueryList::FrmQueryList(Globales& globales, QWidget* padre)
    : QDialog(padre), globales_(globales) {
    setObjectName(QStringLiteral("frmQueryList"));
    setWindowTitle(QStringLiteral("Consultas"));
    setWindowIcon(QApplication::windowIcon());
    auto* etiqueta = new QLabel(QStringLiteral("Consultas almacenadas:"), this);
    lstQueryDefs = new QListWidget(this);
    lstQueryDefs->setObjectName(QStringLiteral("lstQueryDefs"));
    etiqueta->setBuddy(lstQueryDefs);
    cmdExecuteQuery = new QPushButton(QStringLiteral("&Ejecutar"), this);
    cmdExecuteQuery->setObjectName(QStringLiteral("cmdExecuteQuery"));
    cmdExecuteQuery->setEnabled(false);
    // The other two buttons have autoDefault off, so Enter keeps meaning "Ejecutar" even when one
    // of them has the focus.
    cmdExecuteQuery->setDefault(true);
    cmdVerificarRegistros = new QPushButton(QStringLiteral("&Verificar Registros"), this);
    cmdVerificarRegistros->setObjectName(QStringLiteral("cmdVerificarRegistros"));
    cmdVerificarRegistros->setAutoDefault(false);
    cmdClose = new QPushButton(QStringLiteral("&Cerrar"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmdExecuteQuery);
    botones->addWidget(cmdVerificarRegistros);
    botones->addWidget(cmdClose);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(etiqueta);
    todo->addWidget(lstQueryDefs, 1);
    todo->addLayout(botones);

    // Choosing a name with the keyboard counts as a click.
    connect(lstQueryDefs, &QListWidget::currentRowChanged, this,
            [this](int fila) { cmdExecuteQuery->setEnabled(fila >= 0); });
    connect(lstQueryDefs, &QListWidget::itemDoubleClicked, this,
            [this] { cmdExecuteQuery_Click(); });
    connect(cmdExecuteQuery, &QPushButton::clicked, this, [this] { cmdExecuteQuery_Click(); });
    connect(cmdVerificarRegistros, &QPushButton::clicked, this,
            [this] { cmdVerificarRegistros_Click(); });
    // reject() ends in done(), as Esc does, so the position is stored on this path too.
    connect(cmdClose, &QPushButton::clicked, this, [this] { reject(); });

    try {
        bd_ = std::make_unique<BaseDatos>(globales_.RutaBaseDatos);
        RefreshQuerys();
    } catch (const ErrorPlatora& e) {
        mostrarDescripcion(e);
        // The connection may already be open when RefreshQuerys() throws; dropping it makes
        // cargado() false in both cases.
        bd_.reset();
        return;
    }
    // A setting that does not read as a number gives 0, which places the window at the left or top
    // edge.
    move(ajustes::leer(claves::QueryLeft).toInt(), ajustes::leer(claves::QueryTop).toInt());
}

FrmQueryList::~FrmQueryList() = default;

// Needs an open bd_, which it dereferences unchecked. The list is emptied before the queries are
// read, so an exception leaves it empty. No row is current after the refill, hence the button is
// disabled until one is chosen.
void FrmQueryList::RefreshQuerys() {
    lstQueryDefs->clear();
    for (const ConsultaGuardada& c : consultas::todas(*bd_))
        if (!consultas::propiasDelPrograma().contains(c.nombre))
            lstQueryDefs->addItem(c.nombre);
    cmdExecuteQuery->setEnabled(false);
}

// An empty answer counts as giving up, just like cancelling, so no parameter can be passed as
// empty text. A query without parameters returns an empty hash, not nullopt, and the caller goes
// on with it.
std::optional<QVariantHash> FrmQueryList::PideParametros(const ConsultaGuardada& consulta) {
    QVariantHash valores;
    for (const QString& p : consulta.parametros) {
        const std::optional<QString> valor = dialogos().entrada(
            QStringLiteral("Escriba el valor del parámetro '") + p + QStringLiteral("':"));
        if (!valor || valor->isEmpty())
            return std::nullopt;
        valores.insert(p, *valor);
    }
    return valores;
}

void FrmQueryList::mostrarEnRejilla(const ConsultaGuardada& consulta,
                                    const QVariantHash& parametros) {
    // Beside the list, not blocking it; it outlives the list when left open.
    auto* rejilla = new FrmDataGrid(globales_, parentWidget());
    rejilla->setAttribute(Qt::WA_DeleteOnClose);
    // A window that was never shown is never closed either, so WA_DeleteOnClose would not free it;
    // it is deleted explicitly.
    if (!rejilla->cargado()) {
        rejilla->deleteLater();
        return;
    }
    rejilla->setWindowTitle(consulta.sql.left(32) + QStringLiteral("..."));
    rejilla->ponerConsulta(consulta.sql, parametros);
    rejilla->setModal(false);
    rejilla->show();
}

// A double click arrives here without passing through the button, so the choice and bd_ are
// checked again. The parameters are asked before the confirmation; giving up at either point
// leaves the database as it was.
void FrmQueryList::cmdExecuteQuery_Click() {
    QListWidgetItem* elegido = lstQueryDefs->currentItem();
    if (!elegido || !bd_)
        return;
    std::optional<ConsultaGuardada> consulta;
    try {
        consulta = consultas::buscar(*bd_, elegido->text());
    } catch (const ErrorPlatora& e) {
        mostrarDescripcion(e);
        return;
    }
    if (!consulta)
        return;
    const std::optional<QVariantHash> parametros = PideParametros(*consulta);
    if (!parametros)
        return;
    if (consultas::devuelveFilas(consulta->sql)) {
        PunteroOcupado ocupado;
        mostrarEnRejilla(*consulta, *parametros);
        return;
    }
    // One statement only: a second one could end the transaction below.
    try {
        consultas::unaSentencia(consulta->sql);
    } catch (const ErrorPlatora& e) {
        mostrarDescripcion(e);
        return;
    }
    // A stored action query changes the file: the user confirms it by name.
    if (dialogos().mensaje(QStringLiteral("La consulta '") + consulta->nombre +
                               QStringLiteral("' modifica los datos. ¿Desea ejecutarla?"),
                           Icono::Pregunta, Botones::SiNo,
                           QStringLiteral("Advertencia")) != Respuesta::Si)
        return;
    try {
        PunteroOcupado ocupado;
        // The query declared next is destroyed before the transaction, as locals go in reverse
        // order. On an exception both are gone, and the busy pointer too, before the handler below
        // shows its message.
        BaseDatos::Transaccion t(*bd_);
        QSqlQuery q = consultas::ejecutar(*bd_, *consulta, *parametros);
        if (q.isSelect()) {
            // It returns rows after all: shown, nothing kept.
            q.finish();
            mostrarEnRejilla(*consulta, *parametros);
            return;
        }
        // Reached only when the statement ran without an error and returned no rows.
        t.confirmar();
    } catch (const ErrorPlatora& e) {
        // A table that is not found is not reported here: the query is handed to the grid window
        // instead.
        if (e.numero() == err::TablaNoEncontrada) {
            mostrarEnRejilla(*consulta, *parametros);
            return;
        }
        mostrarDescripcion(e);
    }
}

void FrmQueryList::cmdVerificarRegistros_Click() {
    if (!bd_)
        return;
    try {
        PunteroOcupado ocupado;
        const registros::Verificacion v = registros::verificar(*bd_);
        // The pointer goes back to normal before the message waits for the user; otherwise it
        // would stay busy until the answer.
        ocupado.liberar();
        dialogos().mensaje(v.texto(), v.correcta() ? Icono::Informacion : Icono::Critico,
                           Botones::Aceptar, QStringLiteral("Registros de facturación"));
    } catch (const ErrorPlatora& e) {
        mostrarDescripcion(e);
    }
}

// Stores the position once, however often done() runs. A minimized window leaves the stored
// position alone, but still sets guardada_.
void FrmQueryList::guardarPosicion() {
    if (guardada_)
        return;
    guardada_ = true;
    if (isMinimized())
        return;
    ajustes::guardar(claves::QueryLeft, QString::number(x()));
    ajustes::guardar(claves::QueryTop, QString::number(y()));
}

void FrmQueryList::done(int resultado) {
    guardarPosicion();
    QDialog::done(resultado);
}

} // namespace platora
