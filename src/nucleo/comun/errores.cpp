/*
 * Turns error numbers into Spanish texts and packs both into the exception the program throws. The
 * constructor asks the table for a text only when the thrower gives none, then joins number and
 * text into the bytes that what() returns. A throw therefore needs just a number, and the same
 * number gets the same default wording wherever it is raised.
 */
#include "nucleo/comun/errores.h"

#include <QHash>

namespace platora {

QString descripcionError(int numero) {
    // Built once, on the first call, and only read afterwards.
    static const QHash<int, QString> textos = {
        {5, QStringLiteral("Llamada a procedimiento o argumento no válidos")},
        {6, QStringLiteral("Desbordamiento")},
        {7, QStringLiteral("Memoria insuficiente")},
        {9, QStringLiteral("El subíndice está fuera del intervalo")},
        {11, QStringLiteral("División por cero")},
        {13, QStringLiteral("No coinciden los tipos")},
        {52, QStringLiteral("Nombre o número de archivo incorrecto")},
        {53, QStringLiteral("No se ha encontrado el archivo")},
        {55, QStringLiteral("El archivo ya está abierto")},
        {57, QStringLiteral("Error de E/S en el dispositivo")},
        {61, QStringLiteral("Disco lleno")},
        {70, QStringLiteral("Permiso denegado")},
        {75, QStringLiteral("Error de acceso a la ruta o al archivo")},
        {76, QStringLiteral("No se ha encontrado la ruta de acceso")},
        {91, QStringLiteral("Variable de objeto o bloque With no establecido")},
        {380, QStringLiteral("Valor de propiedad no válido")},
        {482, QStringLiteral("Error de impresora")},
        {3021, QStringLiteral("No hay ningún registro activo.")},
        {3022, QStringLiteral("Los cambios no se realizaron porque crearían valores duplicados "
                              "en un campo que no los admite.")},
        {3024, QStringLiteral("No se encontró el archivo de la base de datos.")},
        {3061, QStringLiteral("Pocos parámetros.")},
        {3075, QStringLiteral("Error de sintaxis en la expresión.")},
        {3078, QStringLiteral("El motor de base de datos no encuentra la tabla o consulta.")},
        {3146, QStringLiteral("Error en la base de datos.")},
        {3260, QStringLiteral("La base de datos está bloqueada por otro contexto.")},
        {3265, QStringLiteral("No se encontró el elemento en esta colección.")},
        {3343, QStringLiteral("Formato de base de datos no reconocido.")},
        {32755, QStringLiteral("Se ha seleccionado Cancelar.")},
    };
    return textos.value(numero, QStringLiteral("Error definido por la aplicación o por el objeto"));
}

// Members are initialised in the order the class declares them, and texto_ reads descripcion_, so
// descripcion_ must stay declared before it. ErrorPlatora(13) takes "No coinciden los tipos" and
// what() gives "13 No coinciden los tipos". The description is inserted last, so a "%1" inside it
// stays as written. Holding the bytes in a member keeps the pointer from what() valid while the
// exception lives.
ErrorPlatora::ErrorPlatora(int numero, QString descripcion)
    : numero_(numero),
      descripcion_(descripcion.isEmpty() ? descripcionError(numero) : std::move(descripcion)),
      texto_(QStringLiteral("%1 %2").arg(numero_).arg(descripcion_).toUtf8()) {}

} // namespace platora
