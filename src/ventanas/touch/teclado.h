#pragma once

#include "nucleo/comun/dialogos.h"

#include <QDialog>
#include <QString>
#include <optional>

class QLineEdit;
class QPushButton;

namespace platora {

// What a character key of the keyboard types with the shift toggle up or down,
// and whether it releases the toggle: letters, ",", "." and "-" do; digits and
// the space bar type the same either way.
struct Pulsacion {
    QString texto;
    bool sueltaMayuscula = false;
};
Pulsacion pulsacionTecla(const QString& rotulo, bool mayuscula);

// vntTeclado, "Teclado en Pantalla": the on-screen keyboard. Takes one text;
// "OK" answers it as typed, the close box nothing.
class VntTeclado : public QDialog {
    Q_OBJECT
public:
    // With Eco::Oculto what is typed shows as asterisks.
    explicit VntTeclado(const QString& pregunta = QString(), QWidget* padre = nullptr,
                        Eco eco = Eco::Normal);

    // The answer given with "OK"; nullopt while none was given.
    std::optional<QString> respuesta() const { return respuesta_; }

    QLineEdit* txtResultado() const { return txtResultado_; }
    QPushButton* opMayuscula() const { return opMayuscula_; }
    // The key with this caption (" " for the space bar); nullptr when none.
    QPushButton* tecla(const QString& rotulo) const;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void pulsar(const QString& rotulo);
    void ponerMayuscula(bool abajo);

    QString pregunta_;
    QLineEdit* txtResultado_;
    QPushButton* opMayuscula_;
    QPushButton* espacio_;
    std::optional<QString> respuesta_;
};

} // namespace platora
