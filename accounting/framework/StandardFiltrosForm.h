#pragma once

#include "FiltrosForm.h"

#include <QPointer>

#include <memory>

class TfrmStandardConsultaForm;
class TGrupoFiltrosAsiento;
namespace db {
class DataSet;
class Statement;
class Transaction;
} // namespace db
namespace ui {
class DataSource;
}

// A report filter dialog: loads its defaults and lists from the current fiscal year when
// shown and, on confirm, writes the user's choices into the filter fields of frmConsulta.
// The Confirmar button confirms and closes with OK; F5 confirms and leaves the dialog
// open; the Cancelar button and Esc close with Cancel; F12 does nothing. Hidden when
// closed; its opener frees it. Nothing is validated: reversed ranges are passed on.
//
//     auto* window = new TfrmBalanceSaldos(this);
//     TfrmFiltro dialog(this);
//     dialog.frmConsulta = window;
//     if (dialog.exec() == QDialog::Accepted)
//         window->exec();
class TfrmStandardFiltrosForm : public TfrmFiltrosForm {
    Q_OBJECT
public:
    explicit TfrmStandardFiltrosForm(QWidget* owner);
    ~TfrmStandardFiltrosForm() override;

    // The query window that receives the choices; not owned.
    QPointer<TfrmStandardConsultaForm> frmConsulta;

    db::Transaction* trsFiltro;
    db::DataSet* dtsCuentasImputables;
    ui::DataSource* srcCuentasImputables;
    db::DataSet* dtsTiposAsiento;
    db::DataSet* dtsAsientosEspeciales;
    std::unique_ptr<db::Statement> sqlGetRangoNumeros;
    std::unique_ptr<db::Statement> sqlGetRangoCuentas;

    // Defaults and lists of the current fiscal year: dates, numbers, types, kinds,
    // accounts and the preselected account range.
    virtual void CargarFiltros();
    // The steps of CargarFiltros, for dialogs with one entry-filter group per column: the
    // year's dates, numbers, types and kinds into every group given; the postable accounts
    // and the preselected range into the account group.
    void CargarFiltrosAsiento(const QList<TGrupoFiltrosAsiento*>& grupos);
    void CargarCuentas();

    void FormShow() override;
    virtual void actConfirmarExecute();
    virtual void actCancelarExecute() {}

    // Esc and the title bar's close button close with Cancel.
    void reject() override;
};
