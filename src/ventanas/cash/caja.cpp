/*
 * Decides from the last cash period in the database whether the till may take tables, and opens
 * the box or the drawer when the operator asks. CompruebaApertura reads that period and hands a
 * box that needs opening to ControlCaja, which goes to primeraApertura when no period is found and
 * to reabrir otherwise; both write through caja::abrir. cmdAbrirCajon_Click passes the same check
 * before it notes a movement and opens the drawer. No open or closed state is kept here, so a new
 * check reads the database again. After a write the shared data sources are reread.
 */
#include "ventanas/cash/caja.h"

#include "nucleo/cash/almacencaja.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/avisos.h"
#include "nucleo/comun/dialogos.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/fechas.h"
#include "nucleo/comun/rutinas.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/printing/ayudas.h"
#include "nucleo/store/fuentesdatos.h"
#include "ventanas/ui/anfitrion.h"
#include "ventanas/ui/contextoarea.h"
#include "ventanas/ui/controles.h"
#include "ventanas/ui/pestanagestion.h"
#include "ventanas/ui/vistas.h"

#include <cmath>

namespace platora {

namespace {
const QString kPreguntaCajaTeclado = QStringLiteral("¿Cuánto dinero hay en la caja?");

// An answer the operator abandoned (cancelled box, keyboard closed).
ErrorPlatora cancelado() {
    return ErrorPlatora(err::Cancelado);
}

void avisarDineroNoValido() {
    dialogos().mensaje(QStringLiteral("La cantidad de dinero no es válida: escriba un número "
                                      "entre 0 y 999999999,99."),
                       Icono::Critico, Botones::Aceptar, kTituloAplicacion);
}

// The opening's reason and warning for money counted against what the last
// close left, compared to the cent.
struct Comparacion {
    // Goes into the opening's movement, while aviso is shown to the operator; an empty aviso means
    // that the count agreed with the close.
    QString motivo;
    QString aviso;
};
Comparacion comparar(double contado, double enCaja) {
    // Whole cents are compared because sums of doubles carry tiny errors: 0.1 + 0.2 against 0.3
    // gives 30 and 30, an ordinary opening, where the raw values would differ. 99.99 against 100
    // gives 9999 and 10000, so there was less.
    const double c = std::round(contado * 100);
    const double p = std::round(enCaja * 100);
    if (c < p)
        return {QStringLiteral("Apertura de Caja. ¡HABÍA MENOS!"),
                QStringLiteral("¡ATENCIÓN! Hay menos dinero que en el cirre anterior.")};
    if (c > p)
        return {QStringLiteral("Apertura de Caja. ¡HABÍA MÁS!"),
                QStringLiteral("¡ATENCIÓN! Hay más dinero que en el cirre anterior.")};
    return {caja::kMotivoApertura, QString()};
}

// Money that plays no part is passed as 0; the fields not set here keep the defaults of
// caja::Movimiento.
caja::Movimiento movimiento(double total, double entregado, double cambio, const QString& motivo) {
    caja::Movimiento m;
    m.total = total;
    m.entregado = entregado;
    m.cambio = cambio;
    m.motivo = motivo;
    return m;
}
} // namespace

Caja::Caja(const ContextoArea& contexto)
    : anfitrion_(contexto.anfitrion), vistas_(contexto.vistas), fuentes_(contexto.fuentes) {
    alPulsar(vistas_.gestion->cmdAbrirCajon, this, [this] { cmdAbrirCajon_Click(); });
    // The answer is dropped here: on activation the check works through its prompts and the
    // buttons it disables. The lambda holds this, so the object must be alive whenever the host
    // runs the step.
    anfitrion_.alActivar(PasoActivacion::Caja, [this] { CompruebaApertura(); });
}

BaseDatos& Caja::bd() {
    return fuentes_.baseDatos();
}

bool Caja::CompruebaApertura() {
    FuentesDatos& f = fuentes_;
    try {
        // Caught below and turned into a call to ControlCaja, the same way out as for a till
        // without a period.
        if (!f.bd)
            throw ErrorPlatora(err::SinRegistroActual);
        const std::optional<caja::Periodo> periodo = caja::ultimoPeriodo(*f.bd);
        if (!periodo)
            return ControlCaja(); // never opened
        if (periodo->abierta())
            return true;
        if (dialogos().mensaje(QStringLiteral("Caja cerrada. ¿Desea abrir caja?"), Icono::Pregunta,
                               Botones::SiNo, kTituloAplicacion) == Respuesta::Si)
            return ControlCaja();
        dialogos().mensaje(QStringLiteral("No puede entrar mesas hasta que no habra caja"),
                           Icono::Critico, Botones::Aceptar, kTituloAplicacion);
        // Refusing to open is the one outcome here that disables these buttons; an error or an
        // abandoned opening also returns false but leaves them as they were.
        ponerHabilitado(vistas_.gestion->cmdNuevo, false);
        ponerHabilitado(vistas_.gestion->cmdEntrarMesa, false);
        return false;
    } catch (const ErrorPlatora& e) {
        if (e.numero() == err::SinRegistroActual)
            return ControlCaja();
        AvisoError(e, rutina::CompruebaApertura);
        return false;
    }
}

bool Caja::ControlCaja() {
    std::optional<caja::Periodo> periodo;
    try {
        // Read again rather than passed in, because ControlCaja is public and can be called
        // without CompruebaApertura before it.
        periodo = caja::ultimoPeriodo(bd());
    } catch (const ErrorPlatora&) {
    }
    if (!periodo)
        return primeraApertura();
    return reabrir(*periodo);
}

bool Caja::primeraApertura() {
    FuentesDatos& f = fuentes_;
    dialogos().mensaje(QStringLiteral("Hay que abrir la caja por primera vez."), Icono::Critico,
                       Botones::Aceptar, kTituloAplicacion);
    const std::optional<QString> respuesta = dialogos().preguntar(
        ModoDactil(), kPreguntaCajaTeclado, QStringLiteral("0"),
        QStringLiteral("¿Cuánto dinero hay en caja?"), kTituloAplicacion, QStringLiteral("0"));
    // An abandoned answer writes nothing: the box stays closed and is
    // offered again next time. A count the till cannot hold is said so.
    if (!respuesta)
        return false;
    const std::optional<double> dinero = caja::leerDinero(*respuesta);
    if (!dinero) {
        avisarDineroNoValido();
        return false;
    }
    // A file that refuses the opening is reported: the operator must know
    // why the box is still closed.
    try {
        // nullopt says there is no closing movement to follow; reabrir passes the identifier of
        // one. The amount counted goes in twice, as the movement's total and as the money in the
        // box.
        caja::abrir(bd(), std::nullopt, movimiento(*dinero, 0, 0, caja::kMotivoApertura), *dinero,
                    fechas::hoy());
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::ControlCaja);
        return false;
    }
    try {
        // The opening is already written, so a failed reread is swallowed and the method still
        // answers true.
        f.datCaja.releer();
        f.datCaja.ultimo();
        f.datControlCaja.releer();
    } catch (const ErrorPlatora&) {
    }
    return true;
}

bool Caja::reabrir(const caja::Periodo& periodo) {
    FuentesDatos& f = fuentes_;
    try {
        // A period still open needs nothing, so calling ControlCaja on an open box writes no
        // second opening.
        if (!periodo.cerrado)
            return true;
        const double enCaja = periodo.enCaja;
        // The close's own movement, not "the last movement": another till may
        // have written one since.
        const qint64 movimientoCierre = periodo.idControlCaja;
        const bool correcto =
            dialogos().mensaje(QStringLiteral("En Caja hay ") + textoDoble(enCaja) +
                                   QStringLiteral(" ¿es correcto?"),
                               Icono::Informacion, Botones::SiNo,
                               kTituloAplicacion) == Respuesta::Si;
        if (correcto) {
            caja::abrir(bd(), movimientoCierre, movimiento(enCaja, 0, 0, caja::kMotivoApertura),
                        enCaja, fechas::hoy());
        } else {
            const std::optional<QString> respuesta = dialogos().teclado(
                Teclado::Alfanumerico, kPreguntaCajaTeclado, QStringLiteral("0"));
            // Leaves through the catch below before caja::abrir is reached, so the box stays
            // closed.
            if (!respuesta)
                throw cancelado();
            // Money keeps its cents; a count the till cannot hold writes nothing.
            const std::optional<double> contado = caja::leerDinero(*respuesta);
            if (!contado) {
                avisarDineroNoValido();
                return false;
            }
            const Comparacion c = comparar(*contado, enCaja);
            // The movement keeps the count, the expected amount and the difference: 95 counted
            // where the close left 100 is stored as 95, 100 and -5, with the reason for less
            // money.
            caja::abrir(bd(), movimientoCierre,
                        movimiento(*contado, enCaja, *contado - enCaja, c.motivo), *contado,
                        fechas::hoy());
            // The count agreeing with the close is an ordinary opening.
            if (!c.aviso.isEmpty())
                dialogos().mensaje(c.aviso, Icono::Critico, Botones::Aceptar, kTituloAplicacion);
        }
        f.datCaja.releer();
        f.datCaja.ultimo();
        f.datControlCaja.releer();
        dialogos().mensaje(QStringLiteral("La caja ha sido abierta."), Icono::Informacion,
                           Botones::Aceptar, kTituloAplicacion);
        return true;
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::ControlCaja);
        return false;
    }
}

void Caja::cmdAbrirCajon_Click() {
    if (!CompruebaApertura())
        return;
    vistas_.gestion->BorrarCamposBusqueda();
    try {
        const bool tactil = ModoDactil();
        const std::optional<QString> motivo =
            dialogos().preguntar(tactil, QStringLiteral("¿Motivo de la apertura?"), QString(),
                                 QStringLiteral("¿Motivo de la apertura?"), kTituloAplicacion,
                                 QStringLiteral("Abierto Cajón"));
        if (!motivo)
            throw cancelado();
        const std::optional<double> importe =
            pedirNumero(tactil, QStringLiteral("¿Cantidad?"), QStringLiteral("0"),
                        QStringLiteral("¿Cantidad?"), kTituloAplicacion, QStringLiteral("0"));
        if (!importe)
            return;
        // Written before the drawer opens: if it fails, the return in the catch keeps AbreCajon
        // from running, so this button does not open the drawer without a movement.
        caja::anotarMovimiento(bd(), movimiento(*importe, 0, 0, *motivo));
        fuentes_.datControlCaja.releer();
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::AbrirCajon);
        return;
    }
    AbreCajon();
}

} // namespace platora
