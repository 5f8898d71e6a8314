/*
 * Describes the master data windows as plain data: each public builder returns a ConfigRegistros
 * with its fields, source, table, key, places where the key is used and, for some, routines and
 * hooks. The small helpers at the top build the pieces, and base fills the part common to all the
 * windows. The builders open no window and touch no database themselves; only the stored lambdas
 * do that, when VentanaRegistros or other code holding the configuration calls them. The
 * reservations hook reuses clientes to open a second window, and the dishes hook reads values
 * through valorDe.
 */
#include "ventanas/masterdata/configuraciones.h"

#include "nucleo/comun/dialogos.h"
#include "nucleo/comun/rutinas.h"

#include <QLineEdit>

namespace platora::registros {

namespace {

// A bound text box "txtFields(n)".
CampoRegistro caja(int n, const char* rotulo, const char* campo, TipoCampo tipo, int largo,
                   Dactil dactil, const char* pregunta) {
    // The number n only forms the control's name and need not match the position in campos: platos
    // uses 0, 2 and 3, after a list. Fields that set no length pass 0.
    CampoRegistro c;
    c.control = QStringLiteral("txtFields(%1)").arg(n);
    c.rotulo = QString::fromUtf8(rotulo);
    c.campo = QString::fromUtf8(campo);
    c.tipo = tipo;
    c.largo = largo;
    c.dactil = dactil;
    c.pregunta = QString::fromUtf8(pregunta);
    return c;
}

// Takes and returns the field by value, so it can wrap a call to caja or columna directly inside a
// campos list.
CampoRegistro obligatoria(CampoRegistro c) {
    c.obligatorio = true;
    return c;
}

// Works like obligatoria and is used for the codes of formaPago and reservas, which are shown but
// not typed.
CampoRegistro soloLectura(CampoRegistro c) {
    c.soloLectura = true;
    return c;
}

// The drop-down list `dbSeccion`, showing `Nombre` of `tabla` and storing `guarda`.
CampoRegistro lista(const char* rotulo, const char* campo, const char* tabla, const char* guarda) {
    // Here campo is the column of the record being edited and guarda the column of the listed
    // table whose value goes into it. A list made this way is always mandatory, and the listed
    // table must have a Nombre column.
    CampoRegistro c;
    c.control = QStringLiteral("dbSeccion");
    c.rotulo = QString::fromUtf8(rotulo);
    c.campo = QString::fromUtf8(campo);
    c.tipo = TipoCampo::Lista;
    c.obligatorio = true;
    c.listaTabla = QString::fromUtf8(tabla);
    c.listaMuestra = QStringLiteral("Nombre");
    c.listaGuarda = QString::fromUtf8(guarda);
    return c;
}

// A column of the tables grid.
CampoRegistro columna(const char* campo, TipoCampo tipo, int largo = 0) {
    // One name serves as control, caption and column, so the caption of a grid column is changed
    // only by changing the column name or setting rotulo afterwards.
    CampoRegistro c;
    c.control = QString::fromUtf8(campo);
    c.rotulo = QString::fromUtf8(campo);
    c.campo = QString::fromUtf8(campo);
    c.tipo = tipo;
    c.largo = largo;
    return c;
}

// Names a table and column that refer to the record's key, with the singular and plural words for
// the rows found there. The column is that of the other table, which may differ from the key's own
// name.
maestros::Uso uso(const char* tabla, const char* campo, const char* singular, const char* plural) {
    return {QString::fromUtf8(tabla), QString::fromUtf8(campo), QString::fromUtf8(singular),
            QString::fromUtf8(plural)};
}

ConfigRegistros base(const char* nombre, const char* titulo, const char* origen, const char* tabla,
                     Botonera botonera) {
    // The origin may be a table name or a whole SELECT, as in mesas, whereas tabla is the bare
    // table name in all the builders.
    ConfigRegistros c;
    c.nombre = QString::fromUtf8(nombre);
    c.titulo = QString::fromUtf8(titulo);
    c.origen = QString::fromUtf8(origen);
    c.tabla = QString::fromUtf8(tabla);
    c.botonera = botonera;
    return c;
}

} // namespace

// The telephone is the key and is kept as text. The reservas hook relies on the TelefonoCasa field
// being present here, since it opens this window with that field filled in.
ConfigRegistros clientes() {
    ConfigRegistros c = base("frmClientes", "Clientes", "Clientes", "Clientes", Botonera::A);
    c.campos = {
        obligatoria(caja(0, "Telefono Cliente:", "TelefonoCasa", TipoCampo::Texto, 9,
                         Dactil::Numerico, "Teléfono")),
        caja(1, "Nombre:", "NombreContacto", TipoCampo::Texto, 30, Dactil::Teclado, "Nombre"),
        caja(2, "Direccion:", "Direccion", TipoCampo::Texto, 255, Dactil::Teclado, "Nombre"),
    };
    c.registro = QStringLiteral("el cliente");
    c.clave = QStringLiteral("TelefonoCasa");
    // Both tables refer to a customer by telephone, so a change to this key's column name has to
    // be made in these entries too.
    c.usos = {uso("Pedidos", "TelefonoCasa", "pedido", "pedidos"),
              uso("Reservas", "TelefonoCasa", "reserva", "reservas")};
    c.rutinas.cuadricula = rutina::ClientesCuadricula;
    return c;
}

// The section code is text typed on the letter keyboard, unlike the whole-number codes of dishes
// and ingredients.
ConfigRegistros secciones() {
    ConfigRegistros c = base("frmSecciones", "Secciones", "Secciones", "Secciones", Botonera::A);
    c.campos = {
        obligatoria(
            caja(0, "Código:", "IDSeccion", TipoCampo::Texto, 0, Dactil::Teclado, "Nombre")),
        obligatoria(caja(1, "Nombre:", "Nombre", TipoCampo::Texto, 50, Dactil::Teclado, "Nombre")),
    };
    c.registro = QStringLiteral("la sección");
    c.clave = QStringLiteral("IDSeccion");
    c.campoNombre = QStringLiteral("Nombre");
    c.usos = {uso("Platos", "IDSeccion", "plato", "platos")};
    c.rutinas.cuadricula = rutina::SeccionesCuadricula;
    return c;
}

ConfigRegistros platos() {
    ConfigRegistros c = base("frmPlatos", "Platos", "Platos", "Platos", Botonera::A);
    // Built by hand because caja only makes text boxes named txtFields(n), and this is a check box
    // with its own control name.
    CampoRegistro imprimir;
    imprimir.control = QStringLiteral("chkImprimir");
    imprimir.rotulo = QStringLiteral("Imprimir en Cocina");
    imprimir.campo = QStringLiteral("Imprimir");
    imprimir.tipo = TipoCampo::Casilla;
    c.campos = {
        lista("Seccion:", "IDSeccion", "Secciones", "IDSeccion"),
        obligatoria(
            caja(0, "Código Plato", "IDPlato", TipoCampo::Entero, 0, Dactil::Numerico, "Dato")),
        obligatoria(caja(2, "Nombre:", "Nombre", TipoCampo::Texto, 50, Dactil::Teclado, "Nombre")),
        caja(3, "Precio:", "Precio", TipoCampo::Numero, 0, Dactil::Numerico, "Dato"),
        imprimir,
    };
    c.registro = QStringLiteral("el plato");
    c.clave = QStringLiteral("IDPlato");
    c.campoNombre = QStringLiteral("Nombre");
    c.usos = {uso("RelacionPlatosIngredientes", "IDPlato", "línea de receta", "líneas de receta"),
              uso("PedidosDetalle", "IDPlato", "línea de pedido", "líneas de pedido")};
    // A menu button names its dish within its section: two dishes of one
    // section with one name would sell one for the other.
    c.alGuardar = [](BaseDatos& bd, const Campos& valores, const Campos& antes) {
        const QString nombre = valorDe(valores, QStringLiteral("Nombre")).toString();
        if (const auto otro =
                maestros::platoDelMismoNombre(bd, valorDe(valores, QStringLiteral("IDSeccion")),
                                              nombre, valorDe(antes, QStringLiteral("IDPlato"))))
            throw RechazoRegistro(QStringLiteral("Ya hay un plato «%1» en esa sección (el plato "
                                                 "%2). No se ha guardado nada.")
                                      .arg(nombre)
                                      .arg(*otro));
    };
    // The seven routines are assigned by position, in the order the members are declared.
    // Reordering or inserting a member there would silently shift them, whereas clientes and
    // secciones set cuadricula by name.
    c.rutinas = {rutina::PlatosAgregar,    rutina::PlatosBorrar,     rutina::PlatosRenovar,
                 rutina::PlatosActualizar, rutina::PlatosCuadricula, rutina::PlatosMostrar,
                 rutina::PlatosCargar};
    return c;
}

ConfigRegistros ingredientes() {
    ConfigRegistros c =
        base("frmIngredientes", "Ingredientes", "Ingredientes", "Ingredientes", Botonera::B);
    // The current stock is a read-only label taken from StockActual; the minimum beside it,
    // StockMin, is an ordinary box that can be edited.
    CampoRegistro stock;
    stock.control = QStringLiteral("Label1");
    stock.rotulo = QStringLiteral("Stock");
    stock.campo = QStringLiteral("StockActual");
    stock.tipo = TipoCampo::Etiqueta;
    stock.soloLectura = true;
    c.campos = {
        lista("Categoria:", "IDCategoria", "Categoria", "IDCategoria"),
        obligatoria(caja(0, "Código Ingrediente:", "IDIngrediente", TipoCampo::Entero, 0,
                         Dactil::Numerico, "Dato")),
        obligatoria(caja(2, "Nombre:", "Nombre", TipoCampo::Texto, 50, Dactil::Teclado, "Nombre")),
        caja(3, "Precio:", "Precio", TipoCampo::Numero, 0, Dactil::Numerico, "Dato"),
        caja(1, "Stock Mínimo:", "StockMin", TipoCampo::Numero, 0, Dactil::Numerico, "Dato"),
        stock,
    };
    c.registro = QStringLiteral("el ingrediente");
    c.clave = QStringLiteral("IDIngrediente");
    c.campoNombre = QStringLiteral("Nombre");
    // An ingredient is referred to by recipe lines and by purchase lines, in both cases through a
    // column also called IDIngrediente.
    c.usos = {uso("RelacionPlatosIngredientes", "IDIngrediente", "receta", "recetas"),
              uso("ComprasDetalle", "IDIngrediente", "línea de compra", "líneas de compra")};
    return c;
}

// The code is text of up to 10 characters although it is entered on the numeric pad, so it must
// not be handled as a number.
ConfigRegistros categoria() {
    ConfigRegistros c =
        base("frmCategoria", "Categoria", "select * from [Categoria]", "Categoria", Botonera::B);
    c.campos = {
        obligatoria(
            caja(0, "Código:", "IDCategoria", TipoCampo::Texto, 10, Dactil::Numerico, "Código")),
        obligatoria(caja(1, "Nombre:", "Nombre", TipoCampo::Texto, 50, Dactil::Teclado, "Nombre")),
    };
    c.registro = QStringLiteral("la categoría");
    c.clave = QStringLiteral("IDCategoria");
    c.campoNombre = QStringLiteral("Nombre");
    c.usos = {uso("Ingredientes", "IDCategoria", "ingrediente", "ingredientes")};
    return c;
}

ConfigRegistros proveedores() {
    ConfigRegistros c = base("frmProveedores", "Proveedores", "select * from [Proveedores]",
                             "Proveedores", Botonera::B);
    c.campos = {
        obligatoria(caja(0, "Telefono Proveedor:", "TelefonoProveedor", TipoCampo::Texto, 9,
                         Dactil::Numerico, "Teléfono")),
        caja(1, "Nombre:", "Nombre", TipoCampo::Texto, 30, Dactil::Teclado, "Nombre"),
        caja(2, "Direccion:", "Direccion", TipoCampo::Texto, 255, Dactil::Teclado, "Nombre"),
    };
    c.registro = QStringLiteral("el proveedor");
    c.clave = QStringLiteral("TelefonoProveedor");
    // Compras keeps the supplier's telephone in a column called TelefonoCasa, so the column given
    // here differs from the key TelefonoProveedor above.
    c.usos = {uso("Compras", "TelefonoCasa", "compra", "compras")};
    return c;
}

// The code is read-only and has no entry pad, hence the empty question; only the name can be
// typed.
ConfigRegistros formaPago() {
    ConfigRegistros c =
        base("frmFormaPago", "FormaPago", "select * from [FormaPago]", "FormaPago", Botonera::B);
    c.campos = {
        soloLectura(
            caja(0, "Código:", "IDFormaPago", TipoCampo::Entero, 0, Dactil::NoEditable, "")),
        obligatoria(
            caja(1, "Nombre:", "FormaPago", TipoCampo::Texto, 25, Dactil::Teclado, "Nombre")),
    };
    c.iconoAplicacion = true;
    c.registro = QStringLiteral("la forma de pago");
    c.clave = QStringLiteral("IDFormaPago");
    c.campoNombre = QStringLiteral("FormaPago");
    c.usos = {uso("ControlCaja", "IDFormaPago", "movimiento de caja", "movimientos de caja")};
    // Answers with the reason a record is protected, or with empty text when it is not. Only key 1
    // is protected: key 2 gives empty text, and so does a null key, because toLongLong turns it
    // into 0.
    c.protegido = [](const QVariant& clave) {
        return clave.toLongLong() == 1
                   ? QStringLiteral("es la forma de pago de todos los movimientos de caja que no "
                                    "son cobros")
                   : QString();
    };
    return c;
}

ConfigRegistros mesas() {
    ConfigRegistros c =
        base("frmMesas", "Mesas",
             "select [numMesa],[Comensales],[Ubicación] from [Mesas] Order by [numMesa]", "Mesas",
             Botonera::B);
    // The fields of this window are grid columns, made with columna instead of caja. They are
    // listed in the same order as the columns of the SELECT above.
    c.rejilla = true;
    c.campos = {obligatoria(columna("numMesa", TipoCampo::Entero)),
                columna("Comensales", TipoCampo::Entero),
                columna("Ubicación", TipoCampo::Texto, 255)};
    c.iconoAplicacion = true;
    c.registro = QStringLiteral("la mesa");
    c.clave = QStringLiteral("numMesa");
    // The two tables spell the column differently, NumMesa and numMesa; each entry follows the
    // spelling of its own table.
    c.usos = {uso("Pedidos", "NumMesa", "pedido", "pedidos"),
              uso("Reservas", "numMesa", "reserva", "reservas")};
    return c;
}

ConfigRegistros reservas() {
    ConfigRegistros c =
        base("frmReservas", "Reservas", "select * from [Reservas]", "Reservas", Botonera::B);
    c.campos = {
        soloLectura(caja(0, "Número de Reserva:", "IDReserva", TipoCampo::Entero, 0,
                         Dactil::NoEditable, "")),
        caja(1, "Número de mesa", "numMesa", TipoCampo::Entero, 0, Dactil::Numerico, "Dato"),
        caja(2, "Fecha:", "Fecha", TipoCampo::Fecha, 0, Dactil::Numerico, "Dato"),
        caja(3, "Hora:", "Hora", TipoCampo::Hora, 0, Dactil::Numerico, "Dato"),
        caja(4, "Comensales:", "Comensales", TipoCampo::Entero, 0, Dactil::Numerico, "Dato"),
        caja(5, "TelefonoCasa:", "TelefonoCasa", TipoCampo::Texto, 9, Dactil::Numerico, "Dato"),
    };
    c.registro = QStringLiteral("la reserva");
    // A telephone that is no customer yet leads into the customers window with
    // it filled in; when that closes, the reservation is saved and this window
    // unloads.
    c.alDejarCampo = [](VentanaRegistros& v, int campo) {
        if (v.config().campos[static_cast<size_t>(campo)].campo != QStringLiteral("TelefonoCasa"))
            return;
        auto* caja = qobject_cast<QLineEdit*>(
            v.control(v.config().campos[static_cast<size_t>(campo)].control));
        // If the control is not a line edit, the cast gives null and the telephone stays empty,
        // which ends the hook at the next test.
        const QString telefono = caja ? caja->text() : QString();
        // The telephone is looked up only once the window has loaded and there is a reservation to
        // work on: one being added, one on show or one with pending changes.
        if (telefono.isEmpty() || !v.cargado() ||
            !(v.agregando() || v.hayRegistro() || v.pendiente()))
            return;
        if (maestros::existe(v.bd(), QStringLiteral("Clientes"), QStringLiteral("TelefonoCasa"),
                             telefono))
            return;
        // A local object with v as its parent: it is destroyed at the end of this hook, before v,
        // so the parent does not delete it again.
        VentanaRegistros cliente(v.globales(), clientes(), &v);
        cliente.nuevoCon(QStringLiteral("TelefonoCasa"), telefono);
        // The result of the dialog is not looked at. Saving is attempted however the customers
        // window was closed, and guardarPendiente decides whether this window closes: on false it
        // stays open with the reservation still in view.
        dialogos().ejecutar(cliente);
        if (v.guardarPendiente())
            v.accept();
    };
    return c;
}

// Finds a value by column name, ignoring case, so "numMesa" also finds "NumMesa"; with repeated
// names the first one wins. A missing column gives an invalid QVariant, which isNull reports just
// like a stored null, so callers cannot tell the two apart that way.
QVariant valorDe(const Campos& campos, const QString& campo) {
    for (const auto& [nombre, valor] : campos) {
        if (nombre.compare(campo, Qt::CaseInsensitive) == 0)
            return valor;
    }
    return QVariant();
}

} // namespace platora::registros
