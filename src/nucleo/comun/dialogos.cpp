/*
 * Stands between the program and whatever shows its dialogs, so that each exchange with the
 * operator is logged in one place. The public methods log the question, call the matching virtual
 * hacer method, log the answer and return it unchanged; preguntar only chooses between teclado and
 * entrada, which do the logging. Callers reach the object through dialogos(), so ponerDialogos
 * must have run before. pedirNumero builds on the same object and repeats its question until it
 * has a number or a cancellation.
 */
#include "nucleo/comun/dialogos.h"

#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/registro.h"
#include "nucleo/comun/textonumero.h"

namespace platora {

namespace {
// Not owned: ponerDialogos neither copies nor deletes, so whoever installs the object must keep it
// alive while it is in use.
Dialogos* actuales = nullptr;

QString tituloO(const QString& titulo) {
    return titulo.isEmpty() ? kTituloAplicacion : titulo;
}

const char* nombreRespuesta(Respuesta r) {
    switch (r) {
    case Respuesta::Aceptar:
        return "Aceptar";
    case Respuesta::Cancelar:
        return "Cancelar";
    case Respuesta::Si:
        return "Sí";
    case Respuesta::No:
        return "No";
    case Respuesta::Reintentar:
        return "Reintentar";
    }
    // The switch has no default, which lets the compiler warn when a new Respuesta is left out;
    // this line serves values outside the enum.
    return "?";
}
} // namespace

Dialogos& dialogos() {
    // The program installs its dialogs before its first window; a question
    // with nobody to answer it must not pass as an answer.
    if (!actuales)
        qFatal("No hay diálogos instalados.");
    return *actuales;
}

void ponerDialogos(Dialogos* nuevos) {
    actuales = nuevos;
}

Respuesta Dialogos::mensaje(const QString& texto, Icono icono, Botones botones,
                            const QString& titulo) {
    // Settled before logging, so the log and the window carry the same title.
    const QString t = tituloO(titulo);
    qCInfo(lcUi).noquote() << "mensaje" << t << ":" << texto;
    const Respuesta r = hacerMensaje(texto, icono, botones, t);
    qCInfo(lcUi).noquote() << "respuesta" << nombreRespuesta(r);
    return r;
}

std::optional<QString> Dialogos::entrada(const QString& pregunta, const QString& titulo,
                                         const QString& inicial, Eco eco) {
    const QString t = tituloO(titulo);
    qCInfo(lcUi).noquote() << "entrada" << t << ":" << pregunta;
    auto r = hacerEntrada(pregunta, t, inicial, eco);
    // A cancelled entry has no text to read, so it is told apart first; an empty text that was
    // accepted is still an answer. With Eco::Oculto the log gets one asterisk per character,
    // "****" for four, while the caller receives the real text.
    if (!r)
        qCInfo(lcUi).noquote() << "entrada cancelada";
    else
        qCInfo(lcUi).noquote() << "respuesta"
                               << (eco == Eco::Oculto ? QString(r->size(), u'*') : *r);
    return r;
}

std::optional<QString> Dialogos::teclado(Teclado tipo, const QString& pregunta,
                                         const QString& inicial, Eco eco) {
    // Teclado::Codigo is logged as "teclado numérico" too, since only Alfanumerico is singled out.
    qCInfo(lcUi).noquote() << (tipo == Teclado::Alfanumerico ? "teclado" : "teclado numérico")
                           << ":" << pregunta;
    auto r = hacerTeclado(tipo, pregunta, inicial, eco);
    if (!r)
        qCInfo(lcUi).noquote() << "teclado cerrado";
    else
        qCInfo(lcUi).noquote() << "respuesta"
                               << (eco == Eco::Oculto ? QString(r->size(), u'*') : *r);
    return r;
}

std::optional<QString> Dialogos::preguntar(bool tactil, const QString& preguntaTeclado,
                                           const QString& inicialTeclado,
                                           const QString& preguntaEntrada,
                                           const QString& tituloEntrada,
                                           const QString& inicialEntrada, Eco eco, Teclado tipo) {
    // Only one set of texts is used: `tipo` has no effect on the input box, and `tituloEntrada`
    // none on the keyboard.
    return tactil ? teclado(tipo, preguntaTeclado, inicialTeclado, eco)
                  : entrada(preguntaEntrada, tituloEntrada, inicialEntrada, eco);
}

std::optional<int> Dialogos::elegir(const QString& pregunta, const QStringList& opciones,
                                    int inicial, const QString& titulo) {
    const QString t = tituloO(titulo);
    qCInfo(lcUi).noquote() << "lista" << t << ":" << pregunta;
    const std::optional<int> r = hacerElegir(pregunta, opciones, inicial, t);
    // Index 0 is a valid choice, so the test is for a missing value, not for zero. In the log,
    // value() gives an empty text for an index outside the list instead of failing.
    if (!r)
        qCInfo(lcUi).noquote() << "lista cancelada";
    else
        qCInfo(lcUi).noquote() << "respuesta" << opciones.value(*r);
    return r;
}

std::optional<QString> Dialogos::guardarFichero(const QString& titulo, const QString& propuesta,
                                                const QString& filtro) {
    qCInfo(lcUi).noquote() << "guardar fichero" << titulo << ":" << propuesta;
    auto r = hacerGuardarFichero(tituloO(titulo), propuesta, filtro);
    if (!r)
        qCInfo(lcUi).noquote() << "guardar cancelado";
    else
        qCInfo(lcUi).noquote() << "respuesta" << *r;
    return r;
}

std::optional<double> pedirNumero(bool tactil, const QString& preguntaTeclado,
                                  const QString& inicialTeclado, const QString& preguntaEntrada,
                                  const QString& tituloEntrada, const QString& inicialEntrada) {
    // Each round starts again from the same initial text, not from the one just refused.
    for (;;) {
        const std::optional<QString> respuesta =
            dialogos().preguntar(tactil, preguntaTeclado, inicialTeclado, preguntaEntrada,
                                 tituloEntrada, inicialEntrada, Eco::Normal, Teclado::Numerico);
        if (!respuesta)
            return std::nullopt;
        // Tests whether a number could be read, not its value, so a typed 0 is accepted and ends
        // the loop.
        if (const std::optional<double> numero = leerTecleado(*respuesta))
            return numero;
        dialogos().mensaje(QStringLiteral("Debe de introducir números."), Icono::Critico,
                           Botones::Aceptar, kTituloAplicacion);
    }
}

} // namespace platora
