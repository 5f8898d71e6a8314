#include "nucleo/store/esquema.h"

#include "nucleo/comun/errores.h"
#include "nucleo/store/basedatos.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace platora::esquema {

// Storage conventions of the file (a server database gets the same names,
// with its own types: see BaseDatos):
//  - counters are INTEGER PRIMARY KEY AUTOINCREMENT (never reused, like the
//    invoice numbers they become); other tables keep SQLite's rowid, whose
//    order is the natural (insertion) order;
//  - yes/no fields hold -1 (true) and 0 (false) as INTEGER;
//  - dates are TEXT 'YYYY-MM-DD', times TEXT 'HH:MM:SS';
//  - long and byte fields are INTEGER; double and number fields are REAL;
//  - saved queries are rows of Consultas (parameters as :nombre), plus any view.
const char* sqlTablas() {
    return R"sql(
CREATE TABLE Version (Version TEXT);

CREATE TABLE Pedidos (
    IDPedido INTEGER PRIMARY KEY AUTOINCREMENT,
    Fecha TEXT,
    Hora TEXT,
    NumMesa INTEGER,
    Mesa INTEGER NOT NULL DEFAULT 0,
    TelefonoCasa TEXT,
    Comensales INTEGER DEFAULT 0,
    Total REAL DEFAULT 0,
    Entregado INTEGER NOT NULL DEFAULT 0,
    Cobrado INTEGER NOT NULL DEFAULT 0,
    Cerrada INTEGER NOT NULL DEFAULT 0);

CREATE TABLE PedidosDetalle (
    IDDetalle INTEGER PRIMARY KEY AUTOINCREMENT,
    IDPedido INTEGER,
    IDPlato REAL,
    Nombre TEXT,
    Cantidad REAL,
    Precio REAL,
    SubTotal REAL);

CREATE TABLE Platos (
    IDPlato INTEGER UNIQUE,
    IDSeccion TEXT,
    Nombre TEXT,
    Precio REAL DEFAULT 0,
    Imprimir INTEGER NOT NULL DEFAULT 0);

CREATE TABLE Secciones (
    IDSeccion TEXT UNIQUE,
    Nombre TEXT UNIQUE);

CREATE TABLE Clientes (
    TelefonoCasa TEXT PRIMARY KEY,
    NombreContacto TEXT,
    Direccion TEXT);

CREATE TABLE Mesas (
    numMesa INTEGER UNIQUE,
    Comensales REAL DEFAULT 0,
    "Ubicación" TEXT,
    Libre INTEGER NOT NULL DEFAULT -1);

CREATE TABLE Reservas (
    IDReserva INTEGER PRIMARY KEY AUTOINCREMENT,
    numMesa INTEGER,
    Fecha TEXT,
    Hora TEXT,
    Comensales REAL,
    TelefonoCasa TEXT);

CREATE TABLE FormaPago (
    IDFormaPago INTEGER PRIMARY KEY AUTOINCREMENT,
    FormaPago TEXT UNIQUE);

CREATE TABLE ControlCaja (
    IDControlCaja INTEGER PRIMARY KEY AUTOINCREMENT,
    IDPedido INTEGER DEFAULT -1,
    Total REAL DEFAULT 0,
    Entregado REAL DEFAULT 0,
    Cambio REAL DEFAULT 0,
    Motivo TEXT,
    IDFormaPago INTEGER DEFAULT 1,
    Cerrada INTEGER NOT NULL DEFAULT 0);

CREATE TABLE AperturaCierreCaja (
    Fecha TEXT,
    EnCaja REAL DEFAULT 0,
    IDControlCaja INTEGER,
    Cerrado INTEGER NOT NULL DEFAULT 0);

CREATE TABLE Ingredientes (
    IDIngrediente INTEGER UNIQUE,
    IDCategoria TEXT,
    Nombre TEXT,
    Precio REAL DEFAULT 0,
    StockMin REAL DEFAULT 0,
    StockActual REAL DEFAULT 0);

CREATE TABLE Categoria (
    IDCategoria TEXT UNIQUE,
    Nombre TEXT UNIQUE);

CREATE TABLE RelacionPlatosIngredientes (
    IDPlato INTEGER,
    IDIngrediente INTEGER,
    RelacionIngrediente REAL DEFAULT 1,
    RelacionPlato REAL DEFAULT 1,
    Cantidad REAL DEFAULT 0);

CREATE TABLE Proveedores (
    TelefonoProveedor TEXT PRIMARY KEY,
    Nombre TEXT,
    Direccion TEXT);

-- A purchase is its number and its supplier: two suppliers may number their
-- invoices alike (unique index below). Its lines carry both.
CREATE TABLE Compras (
    IDCompra TEXT NOT NULL,
    TelefonoCasa TEXT,
    Fecha TEXT,
    Total REAL DEFAULT 0,
    Pagado INTEGER NOT NULL DEFAULT 0);

CREATE TABLE ComprasDetalle (
    IDIngrediente INTEGER,
    Nombre TEXT,
    Cantidad REAL DEFAULT 0,
    Precio REAL DEFAULT 0,
    SubTotal REAL DEFAULT 0,
    IDCompra TEXT,
    TelefonoCasa TEXT);

CREATE TABLE Consultas (
    Nombre TEXT PRIMARY KEY,
    SQL TEXT NOT NULL);

-- The fields the program searches on. The open (uncharged) orders have their
-- own partial index, so the lists rebuilt each time the main window becomes
-- active cost the same whatever the years of history in the file.
CREATE INDEX ix_Pedidos_Abiertos ON Pedidos (IDPedido) WHERE Cobrado = 0;
CREATE INDEX ix_Pedidos_Fecha ON Pedidos (Fecha);
CREATE INDEX ix_Pedidos_Cerrada ON Pedidos (Cerrada) WHERE Cerrada = 0;
CREATE INDEX ix_PedidosDetalle_IDPedido ON PedidosDetalle (IDPedido);
CREATE INDEX ix_PedidosDetalle_IDPlato ON PedidosDetalle (IDPlato);
CREATE INDEX ix_Platos_IDSeccion ON Platos (IDSeccion);
CREATE INDEX ix_Platos_Nombre ON Platos (Nombre);
CREATE INDEX ix_ControlCaja_IDPedido ON ControlCaja (IDPedido);
CREATE INDEX ix_ControlCaja_Abiertos ON ControlCaja (IDControlCaja) WHERE Cerrada = 0;
-- The day close reads the open movements that are not charges through this
-- one, however many days of openings and closes the file holds.
CREATE INDEX ix_ControlCaja_AbiertosPedido ON ControlCaja (IDPedido) WHERE Cerrada = 0;
CREATE INDEX ix_Ingredientes_Nombre ON Ingredientes (Nombre);
CREATE INDEX ix_Relacion_IDPlato ON RelacionPlatosIngredientes (IDPlato);
CREATE INDEX ix_Reservas_Fecha ON Reservas (Fecha);
CREATE INDEX ix_ComprasDetalle_IDCompra ON ComprasDetalle (IDCompra);
CREATE UNIQUE INDEX ux_Compras_Numero ON Compras (IDCompra, TelefonoCasa);
)sql";
}

namespace {

struct Consulta {
    const char* nombre;
    const char* sql;
};

// The eight queries the program opens by name. Column order is part of the
// contract: grids show them in this order and some are read by position.
const Consulta kConsultas[] = {
    {"MesasLibres", "SELECT numMesa, Comensales, [Ubicación], Libre FROM Mesas WHERE Libre = -1 "
                    "ORDER BY numMesa"},
    {"ReservasHoy", "SELECT IDReserva, numMesa, Hora, Comensales, TelefonoCasa FROM Reservas "
                    "WHERE Fecha = date('now', 'localtime') ORDER BY Hora"},
    {"StockActual",
     "SELECT Ingredientes.IDIngrediente, Categoria.Nombre AS Categoria, Ingredientes.Nombre, "
     "Ingredientes.StockActual, Ingredientes.StockMin FROM Ingredientes "
     "LEFT JOIN Categoria ON Categoria.IDCategoria = Ingredientes.IDCategoria "
     "ORDER BY Categoria.Nombre, Ingredientes.Nombre"},
    {"RelacionIngredientesPlatos",
     "SELECT Ingredientes.Nombre, RelacionPlatosIngredientes.RelacionIngrediente, "
     "RelacionPlatosIngredientes.RelacionPlato, RelacionPlatosIngredientes.Cantidad, "
     "RelacionPlatosIngredientes.IDPlato FROM RelacionPlatosIngredientes "
     "LEFT JOIN Ingredientes ON Ingredientes.IDIngrediente = "
     "RelacionPlatosIngredientes.IDIngrediente"},
    // One row per order, however many charge movements it has: the first
    // movement's number, the sum of their amounts.
    {"CerrarVentas",
     "SELECT Pedidos.IDPedido, MIN(ControlCaja.IDControlCaja) AS IDControlCaja, "
     "Pedidos.IDPedido AS Factura, Pedidos.Fecha, Pedidos.Hora, Pedidos.NumMesa, "
     "Pedidos.TelefonoCasa, SUM(ControlCaja.Total) AS Total "
     "FROM Pedidos INNER JOIN ControlCaja ON ControlCaja.IDPedido = Pedidos.IDPedido "
     "WHERE Pedidos.Cerrada = 0 GROUP BY Pedidos.IDPedido ORDER BY Pedidos.IDPedido"},
    {"CerrarDetalleCaja", "SELECT IDControlCaja, Total, Motivo FROM ControlCaja "
                          "WHERE IDPedido = -1 AND Cerrada = 0"},
    {"CierreDia",
     "SELECT Secciones.Nombre AS Seccion, PedidosDetalle.Nombre AS Plato, "
     "SUM(PedidosDetalle.Cantidad) AS Cantidad, SUM(PedidosDetalle.SubTotal) AS Importe, "
     "SUM(PedidosDetalle.SubTotal) * :Impuesto / 100.0 AS Impuesto "
     "FROM PedidosDetalle INNER JOIN Pedidos ON Pedidos.IDPedido = PedidosDetalle.IDPedido "
     "LEFT JOIN Platos ON Platos.IDPlato = PedidosDetalle.IDPlato "
     "LEFT JOIN Secciones ON Secciones.IDSeccion = Platos.IDSeccion "
     "WHERE Pedidos.Cerrada = 0 AND EXISTS (SELECT 1 FROM ControlCaja "
     "WHERE ControlCaja.IDPedido = Pedidos.IDPedido) "
     "GROUP BY Secciones.Nombre, PedidosDetalle.Nombre "
     "ORDER BY Secciones.Nombre, PedidosDetalle.Nombre"},
    {"CierreDia_X_FormaPago",
     "SELECT FormaPago.FormaPago, SUM(ControlCaja.Total) AS Importe FROM ControlCaja "
     "INNER JOIN FormaPago ON FormaPago.IDFormaPago = ControlCaja.IDFormaPago "
     "WHERE ControlCaja.IDPedido <> -1 AND ControlCaja.Cerrada = 0 AND :Impuesto IS NOT NULL "
     "GROUP BY FormaPago.FormaPago ORDER BY FormaPago.FormaPago"},
};

// The few words of the saved queries that differ on a server: today's
// date, and a parameter whose type nothing around it tells.
QString consultaPara(BaseDatos::Motor motor, const char* sql) {
    QString texto = QString::fromUtf8(sql);
    if (motor == BaseDatos::Motor::PostgreSQL) {
        texto.replace(QStringLiteral("date('now', 'localtime')"),
                      QStringLiteral("to_char(CURRENT_DATE, 'YYYY-MM-DD')"));
        texto.replace(QStringLiteral(":Impuesto IS NOT NULL"),
                      QStringLiteral("CAST(:Impuesto AS DOUBLE PRECISION) IS NOT NULL"));
    }
    return texto;
}

void crearTablas(BaseDatos& bd) {
    BaseDatos::Transaccion t(bd);
    const QStringList sentencias = QString::fromUtf8(sqlTablas()).split(u';', Qt::SkipEmptyParts);
    for (const QString& s : sentencias) {
        QString limpia;
        for (const QString& linea : s.split(u'\n')) {
            if (!linea.trimmed().startsWith(QStringLiteral("--")))
                limpia += linea + u'\n';
        }
        if (!limpia.trimmed().isEmpty())
            bd.ejecutar(limpia);
    }
    crearArchivoQuitados(bd);
    actualizar(bd);
    for (const Consulta& c : kConsultas)
        bd.insertar(QStringLiteral("Consultas"),
                    {{QStringLiteral("Nombre"), QString::fromUtf8(c.nombre)},
                     {QStringLiteral("SQL"), consultaPara(bd.motor(), c.sql)}});
    bd.insertar(QStringLiteral("Version"), {{QStringLiteral("Version"), kVersionDatos}});
    bd.insertar(QStringLiteral("FormaPago"),
                {{QStringLiteral("FormaPago"), QStringLiteral("Efectivo")}});
    t.confirmar();
}

// On a server the database is made by its administrator; the program fills
// an empty one and never touches one that already holds its tables.
void crearEnServidor(const QString& url) {
    BaseDatos bd(url);
    if (bd.existeTabla(QStringLiteral("Version")))
        throw ErrorPlatora(
            58,
            QStringLiteral("La base de datos '%1' ya tiene datos; no se sobrescribe.").arg(url));
    crearTablas(bd);
}

} // namespace

void crearArchivoQuitados(BaseDatos& bd) {
    // The fields of Pedidos, PedidosDetalle and ControlCaja, in their order,
    // then when the row was taken out of the close.
    bd.ejecutar(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS PedidosQuitados (IDPedido INTEGER, Fecha TEXT, Hora TEXT, "
        "NumMesa INTEGER, Mesa INTEGER, TelefonoCasa TEXT, Comensales INTEGER, Total REAL, "
        "Entregado INTEGER, Cobrado INTEGER, Cerrada INTEGER, FechaQuitado TEXT)"));
    bd.ejecutar(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS PedidosDetalleQuitados (IDDetalle INTEGER, IDPedido INTEGER, "
        "IDPlato REAL, Nombre TEXT, Cantidad REAL, Precio REAL, SubTotal REAL, "
        "FechaQuitado TEXT)"));
    bd.ejecutar(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS ControlCajaQuitados (IDControlCaja INTEGER, IDPedido INTEGER, "
        "Total REAL, Entregado REAL, Cambio REAL, Motivo TEXT, IDFormaPago INTEGER, "
        "Cerrada INTEGER, FechaQuitado TEXT)"));
}

namespace {

// One column added since the first release: `definicion` is what follows
// ADD COLUMN (SQLite types; the server's are translated).
struct ColumnaNueva {
    const char* tabla;
    const char* columna;
    const char* definicion;
};

// Append new columns at the end; a step never changes once released.
const ColumnaNueva kColumnasNuevas[] = {
    // The percent taken off at a charge, so a copy of the bill shows it;
    // empty in movements booked before it was kept.
    {"ControlCaja", "Descuento", "REAL"},
    {"ComprasDetalle", "TelefonoCasa", "TEXT"},
    // A telephone order stored but not (wholly) printed: -1 until its kitchen
    // order and bill come out, so any till can print it later.
    {"Pedidos", "SinImprimir", "INTEGER"},
    // A telephone order's line and the kitchen (pedidos::EstadoCocina): not
    // for it, sent to it, or waiting for it.
    {"PedidosDetalle", "Cocina", "INTEGER"},
};

// Files made before a purchase was its number and its supplier: Compras was
// keyed by IDCompra alone and ComprasDetalle.Cantidad held whole numbers on
// the server. Each line is given its header's supplier (the number was unique
// then, so the match is exact), the key becomes the unique pair (IDCompra,
// TelefonoCasa) and the quantity keeps decimals. Field names and values stay.
// Runs once: a file already converted has no primary key on Compras.
void comprasPorProveedor(BaseDatos& bd) {
    const bool servidor = bd.motor() == BaseDatos::Motor::PostgreSQL;
    QString clavePrimaria;
    if (servidor) {
        QSqlQuery q = bd.ejecutar(
            QStringLiteral("SELECT con.conname FROM pg_constraint con JOIN pg_class cl ON cl.oid "
                           "= con.conrelid WHERE lower(cl.relname) = ? AND con.contype = 'p'"),
            {QStringLiteral("compras")});
        if (q.next())
            clavePrimaria = q.value(0).toString();
    } else {
        QSqlQuery q = bd.ejecutar(QStringLiteral("PRAGMA table_info(Compras)"));
        while (q.next()) {
            if (q.value(5).toInt() != 0)
                clavePrimaria = q.value(1).toString();
        }
    }
    if (clavePrimaria.isEmpty())
        return;
    bd.ejecutar(QStringLiteral("UPDATE ComprasDetalle SET TelefonoCasa = (SELECT c.TelefonoCasa "
                               "FROM Compras AS c WHERE c.IDCompra = ComprasDetalle.IDCompra) "
                               "WHERE TelefonoCasa IS NULL"));
    if (servidor) {
        bd.ejecutar(QStringLiteral("ALTER TABLE Compras DROP CONSTRAINT %1")
                        .arg(BaseDatos::nombreSql(clavePrimaria)));
        bd.ejecutar(QStringLiteral("ALTER TABLE Compras ALTER COLUMN IDCompra SET NOT NULL"));
        bd.ejecutar(QStringLiteral("ALTER TABLE ComprasDetalle ALTER COLUMN Cantidad TYPE "
                                   "double precision"));
    } else {
        // SQLite changes a key only by building the table again; the row
        // keys are kept, so the natural order stays.
        bd.ejecutar(QStringLiteral("CREATE TABLE Compras_nueva (IDCompra TEXT NOT NULL, "
                                   "TelefonoCasa TEXT, Fecha TEXT, Total REAL DEFAULT 0, "
                                   "Pagado INTEGER NOT NULL DEFAULT 0)"));
        bd.ejecutar(QStringLiteral("INSERT INTO Compras_nueva (rowid, IDCompra, TelefonoCasa, "
                                   "Fecha, Total, Pagado) SELECT rowid, IDCompra, TelefonoCasa, "
                                   "Fecha, Total, Pagado FROM Compras"));
        bd.ejecutar(QStringLiteral("DROP TABLE Compras"));
        bd.ejecutar(QStringLiteral("ALTER TABLE Compras_nueva RENAME TO Compras"));
    }
    bd.ejecutar(QStringLiteral(
        "CREATE UNIQUE INDEX ux_Compras_Numero ON Compras (IDCompra, TelefonoCasa)"));
}

// The legal billing records (append only: the program never changes or
// deletes a row). Amounts are text, exactly as hashed and exported.
void crearRegistrosFacturacion(BaseDatos& bd) {
    bd.ejecutar(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS RegistrosFacturacion ("
        "IDRegistro INTEGER PRIMARY KEY AUTOINCREMENT, Tipo TEXT NOT NULL, IDPedido INTEGER, "
        "IDEmisorFactura TEXT NOT NULL, NombreRazonEmisor TEXT, NumSerieFactura TEXT NOT NULL, "
        "Serie TEXT, Numero INTEGER, FechaExpedicionFactura TEXT NOT NULL, TipoFactura TEXT, "
        "Impuesto TEXT, TipoImpositivo TEXT, BaseImponible TEXT, CuotaRepercutida TEXT, "
        "CuotaTotal TEXT, ImporteTotal TEXT, Descuento INTEGER, "
        "FechaHoraHusoGenRegistro TEXT NOT NULL, Huella TEXT NOT NULL, "
        "HuellaAnterior TEXT NOT NULL, Enviado INTEGER NOT NULL DEFAULT 0)"));
    // One number per ticket and one successor per record: no gap hides a
    // second ticket, no fork hides a second chain.
    bd.ejecutar(QStringLiteral(
        "CREATE UNIQUE INDEX IF NOT EXISTS ux_Registros_Numero ON RegistrosFacturacion "
        "(IDEmisorFactura, NumSerieFactura) WHERE Tipo = 'A'"));
    bd.ejecutar(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS ux_Registros_Cadena ON "
                               "RegistrosFacturacion (IDEmisorFactura, HuellaAnterior)"));
    bd.ejecutar(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_Registros_Pedido ON "
                               "RegistrosFacturacion (IDPedido)"));
}

// The sales reports read a range of days of charged orders: the orders of
// those days from an index that holds every field they read, and each
// order's charges from another, so a day costs the same however many years
// the file holds. Both engines read them.
void indicesInformes(BaseDatos& bd) {
    bd.ejecutar(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_Pedidos_Informes ON Pedidos "
                               "(Fecha, Hora, Mesa, Comensales, IDPedido)"));
    bd.ejecutar(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_ControlCaja_Informes ON ControlCaja "
                               "(IDPedido, IDFormaPago, Total)"));
}

} // namespace

void actualizar(BaseDatos& bd) {
    BaseDatos::Transaccion t(bd);
    for (const ColumnaNueva& c : kColumnasNuevas) {
        if (!c.tabla)
            continue;
        const QString tabla = QString::fromLatin1(c.tabla);
        const QString columna = QString::fromLatin1(c.columna);
        if (bd.camposDe(tabla).contains(columna, Qt::CaseInsensitive))
            continue;
        bd.ejecutar(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                        .arg(tabla, columna, QString::fromLatin1(c.definicion)));
    }
    comprasPorProveedor(bd);
    crearRegistrosFacturacion(bd);
    indicesInformes(bd);
    t.confirmar();
}

void crearBase(const QString& ruta) {
    if (BaseDatos::esServidor(ruta)) {
        crearEnServidor(ruta);
        return;
    }
    const QFileInfo info(ruta);
    if (info.exists())
        throw ErrorPlatora(
            58, QStringLiteral("El archivo '%1' ya existe; no se sobrescribe.").arg(ruta));
    if (!QDir().mkpath(info.absolutePath()))
        throw ErrorPlatora(err::RutaNoEncontrada);
    {
        // An empty file first: the connection opens only existing files.
        QFile vacio(ruta);
        if (!vacio.open(QIODevice::WriteOnly))
            throw ErrorPlatora(err::PermisoDenegado,
                               QStringLiteral("No se puede crear el archivo '%1'.").arg(ruta));
    }
    try {
        BaseDatos bd(ruta);
        crearTablas(bd);
    } catch (...) {
        QFile::remove(ruta);
        QFile::remove(ruta + QStringLiteral("-wal"));
        QFile::remove(ruta + QStringLiteral("-shm"));
        throw;
    }
}

} // namespace platora::esquema
