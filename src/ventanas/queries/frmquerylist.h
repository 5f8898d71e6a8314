#pragma once

#include "nucleo/store/basedatos.h"
#include "nucleo/store/consultas.h"

#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QVariantHash>
#include <memory>
#include <optional>

namespace platora {

class Globales;

// frmQueryList "Consultas": the saved queries of the database that the
// program does not use itself. A row query opens in the data grid window;
// any other query is executed after the user confirms it, in a transaction.
class FrmQueryList : public QDialog {
    Q_OBJECT
public:
    explicit FrmQueryList(Globales& globales, QWidget* padre = nullptr);
    ~FrmQueryList() override;

    bool cargado() const { return bd_ != nullptr; }

    QListWidget* lstQueryDefs;
    QPushButton* cmdExecuteQuery;
    QPushButton* cmdVerificarRegistros;
    QPushButton* cmdClose;

    void RefreshQuerys();
    // The values of the query's parameters, asked in order; nullopt when the
    // user gives one up.
    std::optional<QVariantHash> PideParametros(const ConsultaGuardada& consulta);
    void cmdExecuteQuery_Click();
    // Walks the billing records' chain and says whether it is whole.
    void cmdVerificarRegistros_Click();

    void done(int resultado) override;

private:
    void mostrarEnRejilla(const ConsultaGuardada& consulta, const QVariantHash& parametros);
    void guardarPosicion();

    Globales& globales_;
    std::unique_ptr<BaseDatos> bd_;
    bool guardada_ = false;
};

} // namespace platora
