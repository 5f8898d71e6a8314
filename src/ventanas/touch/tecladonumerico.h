#pragma once

#include <QDialog>
#include <QString>
#include <optional>

class QLineEdit;
class QPushButton;

namespace platora {

// vntTecladoNumerico: the on-screen keypad. Takes one number; "OK" answers the
// leading number of what was typed (0 when nothing was; "." and "," both mark
// the decimals), the close box nothing.
class VntTecladoNumerico : public QDialog {
    Q_OBJECT
public:
    explicit VntTecladoNumerico(const QString& pregunta = QString(), QWidget* padre = nullptr);

    // The answer given with "OK"; nullopt while none was given.
    std::optional<double> valor() const { return valor_; }
    // What was keyed when "OK" was pressed, as it was keyed.
    const QString& tecleado() const { return tecleado_; }

    QLineEdit* txtResultado() const { return txtResultado_; }
    // The key with this caption; nullptr when there is none.
    QPushButton* tecla(const QString& rotulo) const;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void pulsar(const QString& rotulo);

    QString pregunta_;
    QLineEdit* txtResultado_;
    std::optional<double> valor_;
    QString tecleado_;
};

} // namespace platora
