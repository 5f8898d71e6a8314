#pragma once

#include "nucleo/comun/registro.h"

#include <QString>
#include <QStringList>
#include <optional>

class QDialog;

namespace platora {

enum class Icono { Ninguno, Informacion, Pregunta, Exclamacion, Critico };
// SiNoPorDefectoNo: a question whose careless Enter must not lose anything.
enum class Botones {
    Aceptar,
    AceptarCancelar,
    SiNo,
    SiNoPorDefectoNo,
    SiNoCancelar,
    ReintentarCancelar
};
enum class Respuesta { Aceptar, Cancelar, Si, No, Reintentar };
enum class Eco { Normal, Oculto };
// The on-screen keypad answers a number; for a code (postal code, telephone,
// customer key) it answers the keys pressed as they are, leading zeros kept.
enum class Teclado { Numerico, Alfanumerico, Codigo };

// Every message box, input box, on-screen keyboard prompt and modal window of
// the program goes through here: the real implementation shows them, the
// tests' one scripts the answers. Each call is traced to platora.ui.
class Dialogos {
public:
    virtual ~Dialogos() = default;

    Respuesta mensaje(const QString& texto, Icono icono = Icono::Ninguno,
                      Botones botones = Botones::Aceptar, const QString& titulo = QString());

    // An input box; nullopt when cancelled.
    std::optional<QString> entrada(const QString& pregunta, const QString& titulo = QString(),
                                   const QString& inicial = QString(), Eco eco = Eco::Normal);

    // The on-screen keypad or keyboard with `pregunta` as title; nullopt when
    // closed with the close box (the caller keeps its own value).
    std::optional<QString> teclado(Teclado tipo, const QString& pregunta,
                                   const QString& inicial = QString(), Eco eco = Eco::Normal);

    // A text asked on the on-screen keyboard of kind `tipo` (`tactil`) or in
    // an input box, each with its own prompt and starting text; nullopt when
    // abandoned.
    std::optional<QString> preguntar(bool tactil, const QString& preguntaTeclado,
                                     const QString& inicialTeclado, const QString& preguntaEntrada,
                                     const QString& tituloEntrada,
                                     const QString& inicialEntrada = QString(),
                                     Eco eco = Eco::Normal, Teclado tipo = Teclado::Alfanumerico);

    // A choice from a list with `inicial` preselected, so Enter keeps it; the
    // index chosen, nullopt when cancelled.
    std::optional<int> elegir(const QString& pregunta, const QStringList& opciones, int inicial,
                              const QString& titulo = QString());

    // Where to save a file: `propuesta` is the path offered (its folder and
    // name), `filtro` the kinds of file ("Texto CSV (*.csv)"); the path
    // chosen, nullopt when cancelled.
    std::optional<QString> guardarFichero(const QString& titulo, const QString& propuesta,
                                          const QString& filtro);

    // Runs a window modally; returns QDialog::Accepted or Rejected. A
    // template, so this interface needs no widget: it is only called where
    // the window is known.
    template <typename Ventana> int ejecutar(Ventana& ventana) {
        qCInfo(lcUi).noquote() << "ventana" << ventana.objectName() << ventana.windowTitle();
        const int r = hacerEjecutar(ventana);
        qCInfo(lcUi).noquote() << "ventana cerrada" << ventana.objectName() << r;
        return r;
    }

protected:
    virtual Respuesta hacerMensaje(const QString& texto, Icono icono, Botones botones,
                                   const QString& titulo) = 0;
    virtual std::optional<QString> hacerEntrada(const QString& pregunta, const QString& titulo,
                                                const QString& inicial, Eco eco) = 0;
    virtual std::optional<QString> hacerTeclado(Teclado tipo, const QString& pregunta,
                                                const QString& inicial, Eco eco) = 0;
    virtual std::optional<int> hacerElegir(const QString& pregunta, const QStringList& opciones,
                                           int inicial, const QString& titulo) = 0;
    virtual int hacerEjecutar(QDialog& ventana) = 0;
    virtual std::optional<QString>
    hacerGuardarFichero(const QString& titulo, const QString& propuesta, const QString& filtro) = 0;
};

// A number asked on the on-screen keypad (`tactil`) or in an input box.
// Letters are refused with "Debe de introducir números." and asked again;
// nullopt when the operator cancels, so the caller ends quietly.
std::optional<double> pedirNumero(bool tactil, const QString& preguntaTeclado,
                                  const QString& inicialTeclado, const QString& preguntaEntrada,
                                  const QString& tituloEntrada, const QString& inicialEntrada);

// The dialogs in use; the program installs the real ones at start
// (ui/dialogosreales.h), tests their own.
Dialogos& dialogos();
void ponerDialogos(Dialogos* nuevos);

} // namespace platora
