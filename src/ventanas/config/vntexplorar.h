#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace platora {

class Globales;

// "Exploración de la Ruta de Acceso del Programa": picks the database file in
// three steps (place, folder, *.mdb file), or takes a path typed in txtRuta.
// Leaves the full path of the chosen file in RutaSeleccionada, or empty text
// when cancelled. Enter acts on the entry it is typed in: it opens the folder
// highlighted (or typed), accepts the file highlighted (or typed) or the URL;
// elsewhere it cancels, as Esc does. A database on a server is chosen by
// typing its URL in txtServidor instead.
class VntExplorar : public QDialog {
    Q_OBJECT
public:
    explicit VntExplorar(Globales& globales, QWidget* padre = nullptr);

    QComboBox* Unidad;
    QLabel* lblCarpeta;
    QListWidget* Directorio;
    QListWidget* Fichero;
    QLineEdit* txtRuta;
    QLineEdit* txtServidor;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;

    // The folder the folder list shows now.
    QString carpetaMostrada() const { return carpetaMostrada_; }
    // Shows another folder (what choosing a folder in the list does).
    void mostrarCarpeta(const QString& carpeta);
    void seleccionarFichero(const QString& nombre);

    void reject() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void abrirCarpetaDe(QListWidgetItem* elemento);
    void txtRuta_Intro();
    void Unidad_Change();
    void Directorio_Change(const QString& carpeta);
    void Fichero_Click(QListWidgetItem* elemento);
    void aceptar();
    void cmdCancelar_Click();

    Globales& globales_;
    QString carpetaMostrada_;
    QString CarpetaElegida;
    QString FicheroElegido;
};

} // namespace platora
