#pragma once

#include "store/basedatos.h"
#include "ui/rejilla.h"

#include <QDialog>
#include <QPushButton>
#include <QSqlRecord>
#include <memory>
#include <optional>
#include <vector>

namespace platora {

class Globales;
class OrigenRegistros;

// Column X positions (whole mm) of the A4 listing of a grid of `textos`
// (row 0 the header; column 0 the empty fixed column).
QList<int> posicionesListado(const QList<QStringList>& textos);
// Width in twips a text column asks for, for a text of `longitud` characters.
int anchoColumnaTexto(int longitud);

// The general table viewer: a caller hands in a record set and a title and
// shows it (modally, except from the query list). Sorting and filtering run
// the caller's records through one expression typed by the user, on a
// read-only connection, one statement only.
class FrmDataGrid : public QDialog {
    Q_OBJECT
public:
    explicit FrmDataGrid(Globales& globales, QWidget* padre = nullptr);
    ~FrmDataGrid() override;

    // False when the window could not open its connection (it has shown the
    // error and closed).
    bool cargado() const { return bd_ != nullptr; }

    // The records to show: a table source (shown as it is: it can be neither
    // sorted nor filtered) or a query source (its SQL runs again here).
    void ponerRegistros(const OrigenRegistros& origen);
    // A SELECT to show, with its named parameters.
    void ponerConsulta(const QString& sql, const QVariantHash& parametros = {});

    // The record of the grid row the user is on; none without rows.
    std::optional<QSqlRecord> registroActual() const;
    int cuentaRegistros() const { return static_cast<int>(registros_.size()); }

    Rejilla* grdDataGrid;
    QPushButton* cmdRefresh;
    QPushButton* cmdSort;
    QPushButton* cmdFilter;
    QPushButton* cmdClose;

    void cmdRefresh_Click();
    void cmdSort_Click();
    void cmdFilter_Click();
    void Adaptar();

protected:
    bool event(QEvent* evento) override;

private:
    void mostrar(const std::vector<QSqlRecord>& registros, const QStringList& campos);
    // Runs a SELECT on the window's connection and shows it; errors are thrown.
    void mostrarConsulta(const QString& sql);
    void aplicar(const QString& clausula, const QString& expresion);
    void imprimirListado();

    std::unique_ptr<BaseDatos> bd_;
    bool esTabla_ = false;
    QString sqlBase_;
    QVariantHash parametros_;
    QStringList campos_;
    std::vector<QSqlRecord> registros_;
};

} // namespace platora
