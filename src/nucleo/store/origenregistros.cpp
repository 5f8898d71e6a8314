/*
 * Gives a table or a query a current record that can be moved, searched and, for a table, edited.
 * In table mode only the current row is held, and each move runs a statement that looks for the
 * next row key beyond claveActual_. In query mode releer() loads the whole result into filas_ and
 * moves only change indice_. A source is pointed with apuntar() or apuntarFiltrado() and then read
 * with releer(). Writing follows agregar() or editar(), then poner(), then guardar(). The
 * connection is borrowed and must outlive its use here.
 */
#include "nucleo/store/origenregistros.h"

#include "nucleo/comun/errores.h"
#include "nucleo/store/consultas.h"

#include <QSqlField>

namespace platora {

namespace {
const QString kClave = QStringLiteral("__fila");

// Looks only at how the text begins, ignoring case and outer blanks.
bool esTextoSelect(const QString& fuente) {
    const QString t = fuente.trimmed();
    return t.startsWith(QStringLiteral("select"), Qt::CaseInsensitive) ||
           t.startsWith(QStringLiteral("with"), Qt::CaseInsensitive);
}

ErrorPlatora soloLectura() {
    return ErrorPlatora(3027, QStringLiteral("No se puede actualizar. La base de datos o el "
                                             "objeto es de sólo lectura."));
}
} // namespace

// Chooses the mode but reads no rows: until releer() there is no current record. A name that is no
// table is taken as a saved query, and if there is none by that name, releer() is what reports it.
void OrigenRegistros::apuntar(BaseDatos& bd, const QString& fuente,
                              const QVariantHash& parametros) {
    soltar();
    bd_ = &bd;
    fuente_ = fuente;
    parametros_ = parametros;
    if (!esTextoSelect(fuente) && bd.existeTabla(fuente)) {
        modo_ = Modo::Tabla;
        tabla_ = fuente;
        camposTabla_ = bd.camposDe(fuente);
        nombresCampos_ = camposTabla_;
    } else {
        modo_ = Modo::Consulta;
    }
}

// Always table mode, with rows limited to those that match filtro. camposTabla_ has to be filled
// before the field names are resolved, as nombreCampoReal() looks them up there; an unknown one
// throws.
void OrigenRegistros::apuntarFiltrado(BaseDatos& bd, const QString& tabla,
                                      const QStringList& campos, const Campos& filtro) {
    soltar();
    bd_ = &bd;
    fuente_ = tabla;
    modo_ = Modo::Tabla;
    tabla_ = tabla;
    camposTabla_ = bd.camposDe(tabla);
    if (camposTabla_.isEmpty())
        throw ErrorPlatora(err::TablaNoEncontrada);
    if (campos.isEmpty()) {
        nombresCampos_ = camposTabla_;
    } else {
        for (const QString& c : campos)
            nombresCampos_ << nombreCampoReal(c);
    }
    filtro_ = filtro;
}

// Back to the unpointed state, with eof and bof both true. It only drops the pointer to the
// connection and runs nothing on it.
void OrigenRegistros::soltar() {
    bd_ = nullptr;
    modo_ = Modo::Ninguno;
    fuente_.clear();
    parametros_.clear();
    tabla_.clear();
    camposTabla_.clear();
    nombresCampos_.clear();
    filtro_.clear();
    claveActual_.reset();
    actual_ = QSqlRecord();
    eof_ = bof_ = true;
    filas_.clear();
    indice_ = -1;
    sinCoincidencia_ = false;
    estadoEdicion_ = Edicion::Ninguna;
    ultimoModificado_.reset();
}

// Stops a call before bd_ is dereferenced. cuenta(), textoConsulta() and textoTabla() test bd_
// themselves and give 0 or empty results instead.
void OrigenRegistros::comprobarApuntado() const {
    if (!bd_)
        throw ErrorPlatora(91);
}

// Queries have no row key to write through, so edits on them end in error 3027.
void OrigenRegistros::comprobarTabla() const {
    comprobarApuntado();
    if (modo_ != Modo::Tabla)
        throw soloLectura();
}

// Compares without regard to case and returns the table's own spelling. Names that reach the SQL
// through here are therefore known fields; others throw before a statement is built.
QString OrigenRegistros::nombreCampoReal(const QString& nombre) const {
    // Any field of the table may be searched on, selected or not.
    const QString limpio = BaseDatos::sinCorchetes(nombre);
    for (const QString& c : camposTabla_) {
        if (c.compare(limpio, Qt::CaseInsensitive) == 0)
            return c;
    }
    throw ErrorPlatora(err::CampoNoEncontrado, descripcionError(err::CampoNoEncontrado) +
                                                   QStringLiteral(" (") + limpio + u')');
}

// The row key goes first, under the name kClave, so that column 0 is the key and the fields
// follow. Whoever reads the result removes column 0 before handing the record out.
QString OrigenRegistros::seleccion() const {
    QStringList lista;
    for (const QString& c : nombresCampos_)
        lista << BaseDatos::nombreSql(c);
    return QStringLiteral("SELECT %1 AS %2, %3 FROM %4")
        .arg(BaseDatos::claveFila(), kClave, lista.join(QStringLiteral(", ")),
             BaseDatos::nombreSql(tabla_));
}

// Adds its values to valores in the order of its ? marks. The filter comes first in the WHERE, so
// the caller's own values must be added after these.
QString OrigenRegistros::condicionFiltro(QVariantList& valores) const {
    QStringList partes;
    for (const auto& [campo, valor] : filtro_) {
        partes << BaseDatos::nombreSql(nombreCampoReal(campo)) + QStringLiteral(" = ?");
        valores << valor;
    }
    return partes.join(QStringLiteral(" AND "));
}

// Loads the first row, in the given order, that meets both the filter and condicion, and makes it
// current. When there is none it returns false and leaves the cursor as it was; the caller decides
// what that means. condicion is joined with AND and no parentheses, so it must not hold a bare OR.
bool OrigenRegistros::cargarFila(const QString& condicion, const QVariantList& valores,
                                 const QString& orden) {
    QVariantList todos;
    QString donde = condicionFiltro(todos);
    if (!condicion.isEmpty())
        donde = donde.isEmpty() ? condicion : donde + QStringLiteral(" AND ") + condicion;
    todos << valores;
    QString sql = seleccion();
    if (!donde.isEmpty())
        sql += QStringLiteral(" WHERE ") + donde;
    sql += u' ' + orden + QStringLiteral(" LIMIT 1");
    QSqlQuery q = bd_->ejecutar(sql, todos);
    if (!q.next())
        return false;
    QSqlRecord r = q.record();
    claveActual_ = r.value(0).toLongLong();
    r.remove(0);
    actual_ = r;
    eof_ = bof_ = false;
    return true;
}

// Gives the statement without running it; empty for a table or for a name that is no saved query.
std::pair<QString, QVariantHash> OrigenRegistros::textoConsulta() const {
    if (modo_ != Modo::Consulta || !bd_)
        return {};
    if (esTextoSelect(fuente_))
        return {fuente_, parametros_};
    if (auto guardada = consultas::buscar(*bd_, fuente_))
        return {guardada->sql, parametros_};
    return {};
}

// The table's counterpart of textoConsulta(): same filter and order as the cursor, but without the
// key column and with named values.
std::pair<QString, QVariantHash> OrigenRegistros::textoTabla() const {
    if (modo_ != Modo::Tabla || !bd_)
        return {};
    QStringList lista;
    for (const QString& c : nombresCampos_)
        lista << BaseDatos::nombreSql(c);
    QString sql = QStringLiteral("SELECT %1 FROM %2")
                      .arg(lista.join(QStringLiteral(", ")), BaseDatos::nombreSql(tabla_));
    QStringList partes;
    QVariantHash valores;
    for (const auto& [campo, valor] : filtro_) {
        // Numbered from the parts so far, filtro0, filtro1 and so on, so two conditions on one
        // field keep separate values.
        const QString nombre = QStringLiteral("filtro%1").arg(partes.size());
        partes << BaseDatos::nombreSql(nombreCampoReal(campo)) + QStringLiteral(" = :") + nombre;
        valores.insert(nombre, valor);
    }
    if (!partes.isEmpty())
        sql += QStringLiteral(" WHERE ") + partes.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ") + BaseDatos::claveFila();
    return {sql, valores};
}

// Goes back to the first record and drops an edit under way. A table reads just that row; a query
// is run again and read whole.
void OrigenRegistros::releer() {
    comprobarApuntado();
    estadoEdicion_ = Edicion::Ninguna;
    sinCoincidencia_ = false;
    if (modo_ == Modo::Tabla) {
        primero();
        return;
    }
    filas_.clear();
    QSqlQuery q;
    if (esTextoSelect(fuente_)) {
        q = bd_->ejecutarConNombres(fuente_, parametros_);
    } else if (auto guardada = consultas::buscar(*bd_, fuente_)) {
        q = consultas::ejecutar(*bd_, *guardada, parametros_);
    } else {
        throw ErrorPlatora(err::TablaNoEncontrada, descripcionError(err::TablaNoEncontrada) +
                                                       QStringLiteral(" (") + fuente_ + u')');
    }
    // Taken from the result itself, so a query with no rows still has its field names.
    nombresCampos_.clear();
    const QSqlRecord cabecera = q.record();
    for (int i = 0; i < cabecera.count(); ++i)
        nombresCampos_ << cabecera.fieldName(i);
    while (q.next())
        filas_.push_back(q.record());
    indice_ = filas_.empty() ? -1 : 0;
}

// With no rows, eof and bof are both true and there is no current record.
void OrigenRegistros::primero() {
    comprobarApuntado();
    if (modo_ == Modo::Tabla) {
        if (!cargarFila(QString(), {},
                        QStringLiteral("ORDER BY %1 ASC").arg(BaseDatos::claveFila()))) {
            claveActual_.reset();
            actual_ = QSqlRecord();
            eof_ = bof_ = true;
        }
        return;
    }
    indice_ = filas_.empty() ? -1 : 0;
}

void OrigenRegistros::ultimo() {
    comprobarApuntado();
    if (modo_ == Modo::Tabla) {
        if (!cargarFila(QString(), {},
                        QStringLiteral("ORDER BY %1 DESC").arg(BaseDatos::claveFila()))) {
            claveActual_.reset();
            actual_ = QSqlRecord();
            eof_ = bof_ = true;
        }
        return;
    }
    indice_ = filas_.empty() ? -1 : static_cast<int>(filas_.size()) - 1;
}

// In a table it steps by key, not by position: after key 7, with 8 deleted, the condition "> 7"
// finds 9. Past the last row the current key is dropped and only eof is true, which lets
// anterior() come back to the last one. Moving on from there throws.
void OrigenRegistros::siguiente() {
    comprobarApuntado();
    if (eof())
        throw ErrorPlatora(err::SinRegistroActual);
    if (modo_ == Modo::Tabla) {
        if (!claveActual_) { // before the first record
            primero();
            return;
        }
        const qint64 desde = *claveActual_;
        if (!cargarFila(BaseDatos::claveFila() + QStringLiteral(" > ?"), {desde},
                        QStringLiteral("ORDER BY %1 ASC").arg(BaseDatos::claveFila()))) {
            claveActual_.reset();
            actual_ = QSqlRecord();
            eof_ = true;
            bof_ = false;
        }
        return;
    }
    // With 3 rows, going on from index 2 gives 3, the value that means past the end.
    ++indice_;
    if (indice_ >= static_cast<int>(filas_.size()))
        indice_ = static_cast<int>(filas_.size());
}

// The mirror of siguiente(): in a table it takes the greatest key below the current one, and
// before the first row only bof stays true.
void OrigenRegistros::anterior() {
    comprobarApuntado();
    if (bof())
        throw ErrorPlatora(err::SinRegistroActual);
    if (modo_ == Modo::Tabla) {
        if (!claveActual_) { // past the last record
            ultimo();
            return;
        }
        const qint64 desde = *claveActual_;
        if (!cargarFila(BaseDatos::claveFila() + QStringLiteral(" < ?"), {desde},
                        QStringLiteral("ORDER BY %1 DESC").arg(BaseDatos::claveFila()))) {
            claveActual_.reset();
            actual_ = QSqlRecord();
            bof_ = true;
            eof_ = false;
        }
        return;
    }
    if (indice_ == static_cast<int>(filas_.size()))
        indice_ = static_cast<int>(filas_.size()) - 1;
    else
        --indice_;
    if (indice_ < 0)
        indice_ = -1;
}

// A table keeps flags set by its moves; a query works it out from indice_, which runs from -1 to
// the number of rows. An empty result is at both ends at once.
bool OrigenRegistros::eof() const {
    if (modo_ == Modo::Tabla)
        return eof_;
    return filas_.empty() || indice_ >= static_cast<int>(filas_.size());
}

bool OrigenRegistros::bof() const {
    if (modo_ == Modo::Tabla)
        return bof_;
    return filas_.empty() || indice_ < 0;
}

bool OrigenRegistros::hayActual() const {
    if (modo_ == Modo::Tabla)
        return claveActual_.has_value();
    return indice_ >= 0 && indice_ < static_cast<int>(filas_.size());
}

// Zero-based, or -1 with no current record. A table has no index, so the filtered rows with a
// lower key are counted: with keys 4, 7 and 9, key 9 is at 2. That costs a statement per call.
int OrigenRegistros::posicion() const {
    if (!hayActual())
        return -1;
    if (modo_ == Modo::Consulta)
        return indice_;
    QVariantList valores;
    QString donde = condicionFiltro(valores);
    donde = (donde.isEmpty() ? QString() : donde + QStringLiteral(" AND ")) +
            BaseDatos::claveFila() + QStringLiteral(" < ?");
    valores << *claveActual_;
    QSqlQuery q = bd_->ejecutar(
        QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(BaseDatos::nombreSql(tabla_), donde),
        valores);
    return q.next() ? q.value(0).toInt() : -1;
}

// A table is counted in the database on each call; a query gives the rows loaded by the last
// releer().
int OrigenRegistros::cuenta() const {
    if (!bd_)
        return 0;
    if (modo_ == Modo::Consulta)
        return static_cast<int>(filas_.size());
    QVariantList valores;
    const QString donde = condicionFiltro(valores);
    QString sql = QStringLiteral("SELECT count(*) FROM %1").arg(BaseDatos::nombreSql(tabla_));
    if (!donde.isEmpty())
        sql += QStringLiteral(" WHERE ") + donde;
    QSqlQuery q = bd_->ejecutar(sql, valores);
    return q.next() ? q.value(0).toInt() : 0;
}

QSqlRecord OrigenRegistros::registro() const {
    if (!hayActual())
        throw ErrorPlatora(err::SinRegistroActual);
    return modo_ == Modo::Tabla ? actual_ : filas_[static_cast<size_t>(indice_)];
}

// Does not move the cursor. A table is read again in key order; a query returns a copy of the rows
// it holds.
std::vector<QSqlRecord> OrigenRegistros::registros() const {
    comprobarApuntado();
    if (modo_ != Modo::Tabla)
        return filas_;
    QVariantList valores;
    const QString donde = condicionFiltro(valores);
    QString sql = seleccion();
    if (!donde.isEmpty())
        sql += QStringLiteral(" WHERE ") + donde;
    sql += QStringLiteral(" ORDER BY ") + BaseDatos::claveFila();
    QSqlQuery q = bd_->ejecutar(sql, valores);
    std::vector<QSqlRecord> todos;
    while (q.next()) {
        QSqlRecord r = q.record();
        r.remove(0);
        todos.push_back(r);
    }
    return todos;
}

// Finds only the fields in the record, that is, the selected ones, whereas searches accept any
// field of the table.
QVariant OrigenRegistros::campo(const QString& nombre) const {
    const QSqlRecord r = registro();
    const QString limpio = BaseDatos::sinCorchetes(nombre);
    const int i = r.indexOf(limpio);
    if (i < 0)
        throw ErrorPlatora(err::CampoNoEncontrado, descripcionError(err::CampoNoEncontrado) +
                                                       QStringLiteral(" (") + limpio + u')');
    return r.value(i);
}

QVariant OrigenRegistros::campo(int indice) const {
    const QSqlRecord r = registro();
    if (indice < 0 || indice >= r.count())
        throw ErrorPlatora(err::CampoNoEncontrado);
    return r.value(indice);
}

// NULL equals only NULL. Values that both convert to numbers are compared as numbers unless both
// are text: 5 and "05" are equal, "5" and "05" are not.
bool OrigenRegistros::iguales(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    bool okA = false;
    bool okB = false;
    const double na = a.toDouble(&okA);
    const double nb = b.toDouble(&okB);
    const bool textoA = a.typeId() == QMetaType::QString;
    const bool textoB = b.typeId() == QMetaType::QString;
    if (okA && okB && !(textoA && textoB))
        return na == nb;
    return a.toString() == b.toString();
}

// Starts at row desde and moves indice_ only on a match, where all the criteria hold.
bool OrigenRegistros::buscarEnConsulta(const Campos& criterios, int desde) {
    for (int i = std::max(desde, 0); i < static_cast<int>(filas_.size()); ++i) {
        const QSqlRecord& r = filas_[static_cast<size_t>(i)];
        bool todos = true;
        for (const auto& [campo, valor] : criterios) {
            const QString limpio = BaseDatos::sinCorchetes(campo);
            const int k = r.indexOf(limpio);
            if (k < 0)
                throw ErrorPlatora(err::CampoNoEncontrado);
            if (!iguales(r.value(k), valor)) {
                todos = false;
                break;
            }
        }
        if (todos) {
            indice_ = i;
            return true;
        }
    }
    return false;
}

// Searches in key order within the filter. desdeActual adds "key > current", so the current row is
// not found again; with no current row it searches from the start.
bool OrigenRegistros::buscarEnTabla(const Campos& criterios, bool desdeActual) {
    QStringList partes;
    QVariantList valores;
    for (const auto& [campo, valor] : criterios) {
        partes << BaseDatos::nombreSql(nombreCampoReal(campo)) + QStringLiteral(" = ?");
        valores << valor;
    }
    if (desdeActual && claveActual_) {
        partes << BaseDatos::claveFila() + QStringLiteral(" > ?");
        valores << *claveActual_;
    }
    const qint64 anterior = claveActual_.value_or(-1);
    const QSqlRecord registroAnterior = actual_;
    const bool eofAnterior = eof_;
    const bool bofAnterior = bof_;
    if (cargarFila(partes.join(QStringLiteral(" AND ")), valores,
                   QStringLiteral("ORDER BY %1 ASC").arg(BaseDatos::claveFila())))
        return true;
    // No match: stay where we were.
    if (anterior >= 0)
        claveActual_ = anterior;
    actual_ = registroAnterior;
    eof_ = eofAnterior;
    bof_ = bofAnterior;
    return false;
}

bool OrigenRegistros::buscarPrimero(const QString& campo, const QVariant& valor) {
    return buscarPrimero(Campos{{campo, valor}});
}

bool OrigenRegistros::buscarSiguiente(const QString& campo, const QVariant& valor) {
    return buscarSiguiente(Campos{{campo, valor}});
}

bool OrigenRegistros::buscarPrimero(const Campos& criterios) {
    comprobarApuntado();
    const bool hallado =
        modo_ == Modo::Tabla ? buscarEnTabla(criterios, false) : buscarEnConsulta(criterios, 0);
    sinCoincidencia_ = !hallado;
    return hallado;
}

bool OrigenRegistros::buscarSiguiente(const Campos& criterios) {
    comprobarApuntado();
    // From before the first row, indice_ + 1 is 0, so the search covers the whole result.
    const bool hallado = modo_ == Modo::Tabla ? buscarEnTabla(criterios, true)
                                              : buscarEnConsulta(criterios, indice_ + 1);
    sinCoincidencia_ = !hallado;
    return hallado;
}

// Prepares an empty buffer and leaves the cursor alone. The generated flag marks the fields given
// by poner(); guardar() passes on just those, even when the value put is NULL.
void OrigenRegistros::agregar() {
    comprobarTabla();
    QSqlRecord r = bd_->registroVacio(tabla_);
    for (int i = 0; i < r.count(); ++i)
        r.setNull(i);
    for (int i = 0; i < r.count(); ++i)
        r.setGenerated(i, false);
    buffer_ = r;
    estadoEdicion_ = Edicion::Agregando;
}

// The buffer starts blank, not as a copy of the row: fields not put are left out of the UPDATE and
// keep their stored values.
void OrigenRegistros::editar() {
    comprobarTabla();
    if (!claveActual_)
        throw ErrorPlatora(err::SinRegistroActual);
    QSqlRecord r = bd_->registroVacio(tabla_);
    for (int i = 0; i < r.count(); ++i)
        r.setGenerated(i, false);
    buffer_ = r;
    estadoEdicion_ = Edicion::Editando;
}

void OrigenRegistros::poner(const QString& campo, const QVariant& valor) {
    if (estadoEdicion_ == Edicion::Ninguna)
        throw ErrorPlatora(3020, QStringLiteral("Update o CancelUpdate sin AddNew o Edit."));
    const QString limpio = BaseDatos::sinCorchetes(campo);
    const int i = buffer_.indexOf(limpio);
    if (i < 0)
        throw ErrorPlatora(err::CampoNoEncontrado, descripcionError(err::CampoNoEncontrado) +
                                                       QStringLiteral(" (") + limpio + u')');
    buffer_.setValue(i, valor);
    buffer_.setGenerated(i, true);
}

// Writes the buffer and returns the row's key. If the statement throws, the edit stays open, to be
// saved again or cancelled.
qint64 OrigenRegistros::guardar() {
    comprobarTabla();
    if (estadoEdicion_ == Edicion::Ninguna)
        throw ErrorPlatora(3020, QStringLiteral("Update o CancelUpdate sin AddNew o Edit."));
    Campos campos;
    for (int i = 0; i < buffer_.count(); ++i) {
        if (buffer_.isGenerated(i))
            campos.emplace_back(buffer_.fieldName(i), buffer_.value(i));
    }
    qint64 clave = 0;
    if (estadoEdicion_ == Edicion::Agregando) {
        clave = bd_->insertar(tabla_, campos);
    } else {
        // The row updated is the one current at this moment, so the cursor must not move between
        // editar() and guardar().
        clave = *claveActual_;
        if (!campos.empty()) {
            QStringList partes;
            QVariantList valores;
            for (const auto& [c, v] : campos) {
                partes << BaseDatos::nombreSql(c) + QStringLiteral(" = ?");
                valores << v;
            }
            // The key goes last because its ? stands in the WHERE, after those of the SET list.
            valores << clave;
            bd_->ejecutar(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                              .arg(BaseDatos::nombreSql(tabla_), partes.join(QStringLiteral(", ")),
                                   BaseDatos::claveFila()),
                          valores);
        }
    }
    estadoEdicion_ = Edicion::Ninguna;
    ultimoModificado_ = clave;
    // Reads the row back, so the current record shows what the database stored.
    irUltimoModificado();
    return clave;
}

// What is left in the buffer cannot be used: poner() and guardar() check the state first, and
// agregar() and editar() replace it.
void OrigenRegistros::cancelarEdicion() {
    estadoEdicion_ = Edicion::Ninguna;
}

// claveActual_ is kept, so siguiente() and anterior() go on from the deleted row's place. Until
// then campo() finds no field and throws.
void OrigenRegistros::borrar() {
    comprobarTabla();
    if (!claveActual_)
        throw ErrorPlatora(err::SinRegistroActual);
    bd_->ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                      .arg(BaseDatos::nombreSql(tabla_), BaseDatos::claveFila()),
                  {*claveActual_});
    // The deleted record stays current but unusable until a move.
    actual_ = QSqlRecord();
}

// Does nothing if no record was saved since the source was pointed. The filter applies here too: a
// row saved with values outside it is not found, which leaves no current record and eof true.
void OrigenRegistros::irUltimoModificado() {
    comprobarTabla();
    if (!ultimoModificado_)
        return;
    if (!cargarFila(BaseDatos::claveFila() + QStringLiteral(" = ?"), {*ultimoModificado_},
                    QStringLiteral("ORDER BY %1").arg(BaseDatos::claveFila()))) {
        claveActual_.reset();
        actual_ = QSqlRecord();
        eof_ = true;
    }
}

} // namespace platora
