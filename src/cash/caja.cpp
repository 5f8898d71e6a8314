#include "cash/caja.h"

#include "app/ajustes.h"
#include "app/controles.h"
#include "app/dialogos.h"
#include "app/errores.h"
#include "app/funciones.h"
#include "app/pestanagestion.h"
#include "app/textonumero.h"
#include "app/ventanaprincipal.h"
#include "printing/ayudas.h"

#include <QDate>

namespace platora {

namespace {
const QString kApertura = QStringLiteral("Apertura de Caja");
const QString kPreguntaCajaTeclado = QStringLiteral("¿Cuánto dinero hay en la caja?");

QString hoy() {
    return QDate::currentDate().toString(Qt::ISODate);
}

// An answer the operator abandoned (cancelled box, keyboard closed).
ErrorPlatora cancelado() {
    return ErrorPlatora(err::Cancelado);
}

Campos movimiento(const QVariant& total, double entregado, double cambio, const QString& motivo) {
    return {{QStringLiteral("IDPedido"), -1},         {QStringLiteral("Total"), total},
            {QStringLiteral("Entregado"), entregado}, {QStringLiteral("Cambio"), cambio},
            {QStringLiteral("Motivo"), motivo},       {QStringLiteral("IDFormaPago"), 1}};
}

// Writes an opening: the movement and its AperturaCierreCaja record, and marks
// the close's movement as closed, all or nothing.
void escribirApertura(BaseDatos& bd, qint64 movimientoCierre, const Campos& nuevo, double enCaja) {
    BaseDatos::Transaccion t(bd);
    if (movimientoCierre >= 0)
        bd.ejecutar(QStringLiteral("UPDATE ControlCaja SET Cerrada = -1 WHERE IDControlCaja = ?"),
                    {movimientoCierre});
    const qint64 id = bd.insertar(QStringLiteral("ControlCaja"), nuevo);
    bd.insertar(QStringLiteral("AperturaCierreCaja"), {{QStringLiteral("Fecha"), hoy()},
                                                       {QStringLiteral("EnCaja"), enCaja},
                                                       {QStringLiteral("IDControlCaja"), id},
                                                       {QStringLiteral("Cerrado"), 0}});
    t.confirmar();
}
} // namespace

Caja::Caja(VentanaPrincipal& ventana) : ventana_(ventana) {}

bool Caja::CompruebaApertura() {
    FuentesDatos& f = ventana_.fuentes();
    try {
        f.datCaja.releer();
        f.datCaja.ultimo();
        if (!f.datCaja.hayActual())
            return ControlCaja(); // never opened
        f.datControlCaja.releer();
        const QVariant movimiento = f.datCaja.campo(QStringLiteral("IDControlCaja"));
        QString motivo;
        if (f.datControlCaja.buscarPrimero(QStringLiteral("IDControlCaja"), movimiento))
            motivo = f.datControlCaja.campo(QStringLiteral("Motivo")).toString();
        if (motivo.left(8) == QStringLiteral("Apertura"))
            return true;
        if (dialogos().mensaje(QStringLiteral("Caja cerrada. ¿Desea abrir caja?"), Icono::Pregunta,
                               Botones::SiNo, kTituloAplicacion) == Respuesta::Si)
            return ControlCaja();
        dialogos().mensaje(QStringLiteral("No puede entrar mesas hasta que no habra caja"),
                           Icono::Critico, Botones::Aceptar, kTituloAplicacion);
        ponerHabilitado(ventana_.pestanaGestion()->cmdNuevo, false);
        ponerHabilitado(ventana_.pestanaGestion()->cmdEntrarMesa, false);
        return false;
    } catch (const ErrorPlatora& e) {
        if (e.numero() == err::SinRegistroActual)
            return ControlCaja();
        AvisoError(e, QStringLiteral("105"));
        return false;
    }
}

bool Caja::ControlCaja() {
    FuentesDatos& f = ventana_.fuentes();
    bool vacia = false;
    try {
        f.datCaja.releer();
        f.datCaja.ultimo();
        vacia = !f.datCaja.hayActual();
    } catch (const ErrorPlatora&) {
    }
    if (vacia)
        return primeraApertura();
    return reabrir();
}

bool Caja::primeraApertura() {
    FuentesDatos& f = ventana_.fuentes();
    dialogos().mensaje(QStringLiteral("Hay que abrir la caja por primera vez."), Icono::Critico,
                       Botones::Aceptar, kTituloAplicacion);
    const std::optional<QString> respuesta =
        ModoDactil()
            ? dialogos().teclado(Teclado::Alfanumerico, kPreguntaCajaTeclado, QStringLiteral("0"))
            : dialogos().entrada(QStringLiteral("¿Cuánto dinero hay en caja?"), kTituloAplicacion,
                                 QStringLiteral("0"));
    // An abandoned or non-numeric answer writes nothing: the box stays closed
    // and is offered again next time.
    if (!respuesta)
        return false;
    double dinero = 0;
    try {
        dinero = convertirNumero(*respuesta);
    } catch (const ErrorPlatora&) {
        return false;
    }
    // A file that refuses the opening is reported: the operator must know
    // why the box is still closed.
    try {
        escribirApertura(*f.bd, -1, movimiento(dinero, 0, 0, kApertura), dinero);
    } catch (const ErrorPlatora& e) {
        AvisoError(e, QStringLiteral("97"));
        return false;
    }
    try {
        f.datCaja.releer();
        f.datCaja.ultimo();
        f.datControlCaja.releer();
    } catch (const ErrorPlatora&) {
    }
    return true;
}

bool Caja::reabrir() {
    FuentesDatos& f = ventana_.fuentes();
    try {
        if (f.datCaja.campo(QStringLiteral("Cerrado")).toInt() == 0)
            return true;
        const double enCaja = f.datCaja.campo(QStringLiteral("EnCaja")).toDouble();
        // The close's own movement, not "the last movement": another till may
        // have written one since.
        const qint64 movimientoCierre =
            f.datCaja.campo(QStringLiteral("IDControlCaja")).toLongLong();
        const bool correcto =
            dialogos().mensaje(QStringLiteral("En Caja hay ") + textoDoble(enCaja) +
                                   QStringLiteral(" ¿es correcto?"),
                               Icono::Informacion, Botones::SiNo,
                               kTituloAplicacion) == Respuesta::Si;
        if (correcto) {
            escribirApertura(*f.bd, movimientoCierre, movimiento(enCaja, 0, 0, kApertura), enCaja);
        } else {
            const std::optional<QString> respuesta = dialogos().teclado(
                Teclado::Alfanumerico, kPreguntaCajaTeclado, QStringLiteral("0"));
            if (!respuesta)
                throw cancelado();
            const qint16 contado = redondeaEntero(convertirNumero(*respuesta));
            const bool menos = contado < enCaja;
            escribirApertura(*f.bd, movimientoCierre,
                             movimiento(contado, enCaja, contado - enCaja,
                                        menos ? QStringLiteral("Apertura de Caja. ¡HABÍA MENOS!")
                                              : QStringLiteral("Apertura de Caja. ¡HABÍA MÁS!")),
                             contado);
            dialogos().mensaje(
                menos ? QStringLiteral("¡ATENCIÓN! Hay menos dinero que en el cirre anterior.")
                      : QStringLiteral("¡ATENCIÓN! Hay más dinero que en el cirre anterior."),
                Icono::Critico, Botones::Aceptar, kTituloAplicacion);
        }
        f.datCaja.releer();
        f.datCaja.ultimo();
        f.datControlCaja.releer();
        dialogos().mensaje(QStringLiteral("La caja ha sido abierta."), Icono::Informacion,
                           Botones::Aceptar, kTituloAplicacion);
        return true;
    } catch (const ErrorPlatora& e) {
        AvisoError(e, QStringLiteral("97"));
        return false;
    }
}

void Caja::cmdAbrirCajon_Click() {
    if (!CompruebaApertura())
        return;
    ventana_.BorrarCamposBusqueda();
    try {
        const bool tactil = ModoDactil();
        const std::optional<QString> motivo =
            tactil ? dialogos().teclado(Teclado::Alfanumerico,
                                        QStringLiteral("¿Motivo de la apertura?"), QString())
                   : dialogos().entrada(QStringLiteral("¿Motivo de la apertura?"),
                                        kTituloAplicacion, QStringLiteral("Abierto Cajón"));
        if (!motivo)
            throw cancelado();
        const std::optional<QString> cantidad =
            tactil ? dialogos().teclado(Teclado::Numerico, QStringLiteral("¿Cantidad?"),
                                        QStringLiteral("0"))
                   : dialogos().entrada(QStringLiteral("¿Cantidad?"), kTituloAplicacion,
                                        QStringLiteral("0"));
        if (!cantidad)
            throw cancelado();
        const double importe = convertirNumero(*cantidad);
        ventana_.fuentes().bd->insertar(QStringLiteral("ControlCaja"),
                                        movimiento(importe, 0, 0, *motivo));
        ventana_.fuentes().datControlCaja.releer();
    } catch (const ErrorPlatora& e) {
        AvisoError(e, QStringLiteral("73"));
        return;
    }
    AbreCajon();
}

} // namespace platora
