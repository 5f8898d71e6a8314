#pragma once

#include "nucleo/comun/dialogos.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

namespace platora::prueba {

// Dialogs for tests: answers are scripted in order, and everything shown is
// recorded. A message box with only an OK button that nobody scripted is
// accepted on its own; any other unscripted dialog is recorded in fallos()
// and answered with Cancel / No / nothing.
class DialogosGuion : public Dialogos {
public:
    enum class Tipo { Mensaje, Entrada, Teclado, Lista, Ventana, Fichero };

    struct Mostrado {
        Tipo tipo;
        QString titulo;
        QString texto; // message, prompt, or the window's objectName
        Icono icono = Icono::Ninguno;
        Botones botones = Botones::Aceptar;
        Eco eco = Eco::Normal;
        platora::Teclado teclado = platora::Teclado::Numerico;
        QString inicial;
        QStringList opciones; // a list prompt's items; `inicial` is the one preselected
    };

    // Next message box is answered with `r`.
    void responder(Respuesta r);
    // Next input box or keyboard prompt is answered with `texto`; a list
    // prompt, with its item of that text; a file prompt, with that path.
    void escribir(const QString& texto);
    // Next input box or list is cancelled (keyboard: closed with the close box).
    void cancelar();
    // Next modal window named `nombre` runs `accion`, whose result is returned
    // to the caller (QDialog::Accepted or Rejected).
    void alAbrir(const QString& nombre, std::function<int(QDialog&)> accion);

    const QList<Mostrado>& mostrados() const { return mostrados_; }
    QStringList mensajes() const;
    QStringList fallos() const { return fallos_; }
    bool pendientes() const { return !pasos_.empty(); }
    void limpiar();

protected:
    Respuesta hacerMensaje(const QString& texto, Icono icono, Botones botones,
                           const QString& titulo) override;
    std::optional<QString> hacerEntrada(const QString& pregunta, const QString& titulo,
                                        const QString& inicial, Eco eco) override;
    std::optional<QString> hacerTeclado(platora::Teclado tipo, const QString& pregunta,
                                        const QString& inicial, Eco eco) override;
    // Unscripted, a list prompt answers its preselected item, as Enter does.
    std::optional<int> hacerElegir(const QString& pregunta, const QStringList& opciones,
                                   int inicial, const QString& titulo) override;
    int hacerEjecutar(QDialog& ventana) override;
    // Records the path offered in `inicial`; answered like an input box.
    std::optional<QString> hacerGuardarFichero(const QString& titulo, const QString& propuesta,
                                               const QString& filtro) override;

private:
    struct Paso {
        Tipo tipo;
        Respuesta respuesta = Respuesta::Aceptar;
        std::optional<QString> texto;
        QString ventana;
        std::function<int(QDialog&)> accion;
    };
    bool tomar(Tipo tipo, const QString& que, Paso& paso);

    std::deque<Paso> pasos_;
    QList<Mostrado> mostrados_;
    QStringList fallos_;
};

} // namespace platora::prueba
