/*
 * Loads a new database with a small sample restaurant: menu, tables, payment method, clients,
 * stock, recipes and suppliers. Literal arrays hold the data, and a loop after each turns its
 * entries into rows through BaseDatos::insertar, all within one transaction confirmed at the end.
 * The tables must already exist, as crearBase leaves them. The schema declares no foreign keys, so
 * the codes and ids that link one array to another have to agree by hand. No orders, reservations
 * or purchases are added.
 */
#include "nucleo/store/basedatos.h"
#include "nucleo/store/esquema.h"

namespace platora::esquema {

namespace {
// One row of the sample menu, kept as plain literals until the loop converts it to field values.
struct Plato {
    int id;
    const char* seccion;
    const char* nombre;
    double precio;
    // Becomes Platos.Imprimir, stored as -1 or 0 like the other yes/no fields. Here it is false
    // for the ham, the desserts and the drinks.
    bool cocina;
};
} // namespace

// Meant to run once per database: section codes, dish ids, table numbers and telephones are unique
// columns, so a second fill would collide with the first.
void llenarDemo(BaseDatos& bd) {
    BaseDatos::Transaccion t(bd);
    // The literals hold accented text, so they are decoded explicitly as UTF-8; this source must
    // stay saved in that encoding.
    const auto texto = [](const char* s) { return QVariant(QString::fromUtf8(s)); };

    const char* secciones[][2] = {{"ENT", "Entrantes"}, {"ENS", "Ensaladas"}, {"PAS", "Pastas"},
                                  {"PIZ", "Pizzas"},    {"CAR", "Carnes"},    {"PES", "Pescados"},
                                  {"POS", "Postres"},   {"BEB", "Bebidas"}};
    for (const auto& s : secciones)
        bd.insertar(QStringLiteral("Secciones"), {{QStringLiteral("IDSeccion"), texto(s[0])},
                                                  {QStringLiteral("Nombre"), texto(s[1])}});

    // IDPlato is a plain unique number, not a counter, so ids are written out and may have gaps.
    // The recipe lines below refer to them: renumbering a dish here means changing its recipes
    // too. The section code must be one of those above, or the CierreDia query would group the
    // dish's sales under an empty section.
    const Plato platos[] = {
        {1, "ENT", "Croquetas caseras", 6.50, true},
        {2, "ENT", "Patatas bravas", 4.80, true},
        {3, "ENT", "Calamares a la romana", 8.90, true},
        {4, "ENT", "Jamón ibérico", 14.00, false},
        {5, "ENT", "Pimientos de Padrón", 5.50, true},
        {6, "ENS", "Ensalada mixta", 6.00, true},
        {7, "ENS", "Ensalada César", 8.50, true},
        {8, "ENS", "Ensalada de queso de cabra", 9.20, true},
        {10, "PAS", "Espaguetis carbonara", 9.50, true},
        {11, "PAS", "Macarrones boloñesa", 8.75, true},
        {12, "PAS", "Lasaña de carne", 10.50, true},
        {13, "PAS", "Raviolis de espinacas", 10.00, true},
        {20, "PIZ", "Pizza margarita", 8.00, true},
        {21, "PIZ", "Pizza cuatro quesos", 10.50, true},
        {22, "PIZ", "Pizza barbacoa", 11.00, true},
        {23, "PIZ", "Pizza vegetal", 9.50, true},
        {24, "PIZ", "Pizza de la casa", 12.00, true},
        {30, "CAR", "Entrecot a la plancha", 18.50, true},
        {31, "CAR", "Pollo asado (medio)", 7.50, true},
        {32, "CAR", "Hamburguesa completa", 9.90, true},
        {33, "CAR", "Secreto ibérico", 15.00, true},
        {40, "PES", "Merluza a la vasca", 16.00, true},
        {41, "PES", "Dorada a la sal", 17.50, true},
        {42, "PES", "Paella de marisco (ración)", 13.50, true},
        {50, "POS", "Flan casero", 3.50, false},
        {51, "POS", "Tarta de queso", 4.50, false},
        {52, "POS", "Helado (dos bolas)", 3.80, false},
        {53, "POS", "Natillas", 3.20, false},
        {60, "BEB", "Agua mineral 1,5 l", 1.80, false},
        {61, "BEB", "Refresco de cola", 2.20, false},
        {62, "BEB", "Cerveza", 2.50, false},
        {63, "BEB", "Vino tinto de la casa (botella)", 12.00, false},
        {64, "BEB", "Café solo", 1.30, false},
        {65, "BEB", "Zumo de naranja natural", 3.00, false},
    };
    for (const Plato& p : platos)
        bd.insertar(QStringLiteral("Platos"), {{QStringLiteral("IDPlato"), p.id},
                                               {QStringLiteral("IDSeccion"), texto(p.seccion)},
                                               {QStringLiteral("Nombre"), texto(p.nombre)},
                                               {QStringLiteral("Precio"), p.precio},
                                               {QStringLiteral("Imprimir"), p.cocina ? -1 : 0}});

    for (int mesa = 1; mesa <= 12; ++mesa) {
        // Tables 1 to 4 seat 2, 5 to 10 seat 4, and 11 and 12 seat 8. The room changes at other
        // numbers, so table 5 seats 4 but is still in the Salón, while table 7 seats 4 on the
        // Terraza.
        const int plazas = mesa <= 4 ? 2 : (mesa <= 10 ? 4 : 8);
        const char* sitio = mesa <= 6 ? "Salón" : (mesa <= 10 ? "Terraza" : "Reservado");
        // Libre is -1 (true), the value the MesasLibres query filters on, so all twelve tables
        // start out listed as free.
        bd.insertar(QStringLiteral("Mesas"), {{QStringLiteral("numMesa"), mesa},
                                              {QStringLiteral("Comensales"), plazas},
                                              {QStringLiteral("Ubicación"), texto(sitio)},
                                              {QStringLiteral("Libre"), -1}});
    }

    // The id is left to the counter. Creating the database already inserted "Efectivo" as 1, the
    // default of ControlCaja.IDFormaPago, so only the second method is added.
    bd.insertar(QStringLiteral("FormaPago"),
                {{QStringLiteral("FormaPago"), QStringLiteral("Tarjeta")}});

    // The telephone is the primary key, so each must differ; none may equal kTelefonoMesa, which
    // marks orders without an assigned client.
    const char* clientes[][3] = {
        {"912345678", "María López", "C/ Mayor 12, 3º B"},
        {"915551234", "Juan García", "Avda. de la Constitución 45"},
        {"917778899", "Lucía Fernández", "Plaza del Sol 3, bajo"},
        {"916662211", "Antonio Ruiz", "C/ Alcalá 210, 5º A"},
        {"913334455", "Carmen Sánchez", "C/ Príncipe de Vergara 8"},
    };
    for (const auto& c : clientes)
        bd.insertar(QStringLiteral("Clientes"), {{QStringLiteral("TelefonoCasa"), texto(c[0])},
                                                 {QStringLiteral("NombreContacto"), texto(c[1])},
                                                 {QStringLiteral("Direccion"), texto(c[2])}});

    // Ingredient categories are keyed apart from menu sections, though CAR, PES and BEB occur in
    // both tables.
    const char* categorias[][2] = {{"CAR", "Carnes"},  {"PES", "Pescados"}, {"VER", "Verduras"},
                                   {"LAC", "Lácteos"}, {"SEC", "Secos"},    {"BEB", "Bebidas"}};
    for (const auto& c : categorias)
        bd.insertar(QStringLiteral("Categoria"), {{QStringLiteral("IDCategoria"), texto(c[0])},
                                                  {QStringLiteral("Nombre"), texto(c[1])}});

    struct Ingrediente {
        int id;
        const char* categoria;
        const char* nombre;
        // Price and both stock figures count in the unit named in the text, such as kg or a box of
        // 24. Each sample starts above its minimum.
        double precio, minimo, actual;
    };
    const Ingrediente ingredientes[] = {
        {1, "SEC", "Harina (kg)", 0.90, 5, 20},
        {2, "LAC", "Mozzarella (kg)", 7.50, 3, 10},
        {3, "VER", "Tomate triturado (kg)", 1.60, 4, 12},
        {4, "SEC", "Pasta seca (kg)", 1.80, 5, 15},
        {5, "CAR", "Carne picada (kg)", 8.20, 3, 6},
        {6, "VER", "Patatas (kg)", 0.70, 10, 40},
        {7, "CAR", "Entrecot (kg)", 21.00, 2, 5},
        {8, "PES", "Merluza (kg)", 14.00, 2, 4},
        {9, "LAC", "Huevos (docena)", 2.40, 2, 8},
        {10, "BEB", "Cerveza (caja 24)", 16.00, 2, 6},
    };
    for (const Ingrediente& i : ingredientes)
        bd.insertar(QStringLiteral("Ingredientes"),
                    {{QStringLiteral("IDIngrediente"), i.id},
                     {QStringLiteral("IDCategoria"), texto(i.categoria)},
                     {QStringLiteral("Nombre"), texto(i.nombre)},
                     {QStringLiteral("Precio"), i.precio},
                     {QStringLiteral("StockMin"), i.minimo},
                     {QStringLiteral("StockActual"), i.actual}});

    // Recipe lines: dish, ingredient, purchase unit, sale unit, quantity per dish.
    const double recetas[][5] = {
        {20, 1, 1, 1, 0.25}, {20, 2, 1, 1, 0.15}, {20, 3, 1, 1, 0.10}, {21, 1, 1, 1, 0.25},
        {21, 2, 1, 1, 0.25}, {10, 4, 1, 1, 0.12}, {11, 4, 1, 1, 0.12}, {11, 5, 1, 1, 0.10},
        {11, 3, 1, 1, 0.08}, {2, 6, 1, 1, 0.30},  {30, 7, 1, 1, 0.30}, {40, 8, 1, 1, 0.25},
        {62, 10, 24, 1, 1},
    };
    // The array is all doubles, so the two ids are cast back to whole numbers. A dish takes one
    // row per ingredient: pizza 20 has three. The beer row, 62, pairs 24 with 1 because ingredient
    // 10 is stocked by the box of 24.
    for (const auto& r : recetas)
        bd.insertar(QStringLiteral("RelacionPlatosIngredientes"),
                    {{QStringLiteral("IDPlato"), static_cast<int>(r[0])},
                     {QStringLiteral("IDIngrediente"), static_cast<int>(r[1])},
                     {QStringLiteral("RelacionIngrediente"), r[2]},
                     {QStringLiteral("RelacionPlato"), r[3]},
                     {QStringLiteral("Cantidad"), r[4]}});

    const char* proveedores[][3] = {
        {"914440011", "Distribuciones Alimentarias Centro", "Polígono Sur, nave 4"},
        {"918880022", "Pescados del Norte", "Mercado Central, puesto 17"},
        {"912220033", "Bebidas Martínez", "C/ Industria 9"},
    };
    for (const auto& p : proveedores)
        bd.insertar(QStringLiteral("Proveedores"),
                    {{QStringLiteral("TelefonoProveedor"), texto(p[0])},
                     {QStringLiteral("Nombre"), texto(p[1])},
                     {QStringLiteral("Direccion"), texto(p[2])}});
    // An exception from any insert above leaves before this call, so a partial fill is never
    // confirmed.
    t.confirmar();
}

} // namespace platora::esquema
