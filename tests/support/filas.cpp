/*
 * Turns query results and grid contents into lists of text rows that a test can compare with a
 * literal list.
 */
#include "support/filas.h"

#include "nucleo/comun/textonumero.h"
#include "nucleo/store/basedatos.h"
#include "ventanas/ui/rejilla.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace platora::prueba {

QStringList filasBD(const QString& ruta, const QString& sql, const QVariantList& valores) {
    BaseDatos bd(ruta, BaseDatos::Modo::SoloLectura);
    QSqlQuery q = bd.ejecutar(sql, valores);
    QStringList filas;
    while (q.next()) {
        QStringList campos;
        for (int i = 0; i < q.record().count(); ++i) {
            const QVariant v = q.value(i);
            // Integers and reals share one text form, so a quantity of 3 reads "3" whichever type
            // the column has.
            const bool numero = v.typeId() == QMetaType::Double ||
                                v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int;
            campos << (numero ? textoDoble(v.toDouble()) : v.toString());
        }
        filas << campos.join(u'|');
    }
    return filas;
}

QStringList filasRejilla(const Rejilla* rejilla) {
    QStringList filas;
    // Grid row 0 is the heading, so data starts at 1; a grid with just its heading gives an empty
    // list.
    for (int f = 1; f < rejilla->filas(); ++f) {
        QStringList celdas;
        for (int c = 0; c < rejilla->columnas(); ++c)
            celdas << rejilla->texto(f, c);
        filas << celdas.join(u'|');
    }
    return filas;
}

} // namespace platora::prueba
