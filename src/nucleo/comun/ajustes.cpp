/*
 * Reads and writes the per-user settings INI file as text, booleans and numbers. The forms that
 * take a ClaveAjuste unpack it and call the section-and-key forms, which all end in leer or
 * guardar. No state is kept here: each call opens its own QSettings through almacen.
 */
#include "nucleo/comun/ajustes.h"

#include "nucleo/comun/textonumero.h"

#include <QSettings>

namespace platora::ajustes {

namespace {
// QSettings can be neither copied nor moved, so it has to be built in the return statement itself;
// a named local would not compile.
QSettings almacen() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, kTituloAplicacion,
                     kTituloAplicacion);
}
QString claveCompleta(const QString& seccion, const QString& clave) {
    return seccion + u'/' + clave;
}
} // namespace

QString leer(const QString& seccion, const QString& clave, const QString& defecto) {
    const QSettings s = almacen();
    const QVariant valor = s.value(claveCompleta(seccion, clave));
    // Only a missing key takes the default. A key stored empty gives an empty text, which
    // leerBooleano then treats like a missing one.
    if (!valor.isValid())
        return defecto;
    // A value holding a comma comes back as a list from the INI reader.
    if (valor.typeId() == QMetaType::QStringList)
        return valor.toStringList().join(QStringLiteral(", "));
    return valor.toString();
}

void guardar(const QString& seccion, const QString& clave, const QString& valor) {
    QSettings s = almacen();
    s.setValue(claveCompleta(seccion, clave), valor);
    // Writes the change to the file now and takes in what other processes have written there;
    // setValue alone changes just the copy in memory.
    s.sync();
}

bool textoEsVerdadero(const QString& texto, bool defecto) {
    const QString t = texto.trimmed();
    if (t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double n = QString(t).replace(u',', u'.').toDouble(&ok);
    if (ok)
        return n != 0;
    return defecto;
}

bool leerBooleano(const QString& seccion, const QString& clave, bool defecto) {
    const QString texto = leer(seccion, clave, QString());
    if (texto.isEmpty())
        return defecto;
    return textoEsVerdadero(texto, defecto);
}

void guardarBooleano(const QString& seccion, const QString& clave, bool valor) {
    guardar(seccion, clave, valor ? QStringLiteral("true") : QStringLiteral("false"));
}

double leerNumero(const QString& seccion, const QString& clave) {
    return convertirNumero(leer(seccion, clave, QString()));
}

QString leer(const ClaveAjuste& clave) {
    return leer(clave.textoSeccion(), clave.textoClave(), clave.textoDefecto());
}

bool existe(const ClaveAjuste& clave) {
    return almacen().contains(claveCompleta(clave.textoSeccion(), clave.textoClave()));
}

QString leer(const ClaveAjuste& clave, const QString& defecto) {
    return leer(clave.textoSeccion(), clave.textoClave(), defecto);
}

void guardar(const ClaveAjuste& clave, const QString& valor) {
    guardar(clave.textoSeccion(), clave.textoClave(), valor);
}

bool leerBooleano(const ClaveAjuste& clave) {
    // The registered default follows the same text rules: "1" gives true, an empty one false.
    return leerBooleano(clave.textoSeccion(), clave.textoClave(),
                        textoEsVerdadero(clave.textoDefecto(), false));
}

void guardarBooleano(const ClaveAjuste& clave, bool valor) {
    guardarBooleano(clave.textoSeccion(), clave.textoClave(), valor);
}

double leerNumero(const ClaveAjuste& clave) {
    return leerNumero(clave.textoSeccion(), clave.textoClave());
}

QString rutaFichero() {
    return almacen().fileName();
}

} // namespace platora::ajustes
