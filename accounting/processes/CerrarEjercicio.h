#pragma once

#include "accounting/framework/BasicHelpForm.h"

#include "platform/ui/ActionList.h"

#include <QSet>

class QCheckBox;
class QGroupBox;
class QLabel;
namespace db {
class DataSet;
class Transaction;
} // namespace db
namespace ui {
class ActionButton;
class DataSource;
class DBLookupCombo;
class LookupPair;
} // namespace ui

// Closes the current fiscal year: the result entry against a chosen account of the equity
// chapter, the equity closing entry and the closed mark, each chosen by a check box, all in
// the dialog's own transaction and committed together. A failure leaves the year exactly as
// it was.
class TfrmCerrarEjercicio : public TfrmBasicHelpForm {
    Q_OBJECT
public:
    explicit TfrmCerrarEjercicio(QWidget* owner);

    db::Transaction* trsCierreEjercicio;
    // The close itself runs in a transaction of its own, started on Confirmar: it keeps every
    // other writer of entries out while it runs, not while the dialog is open.
    db::Transaction* trsProcesoCierre;
    db::DataSet* dtsCuentasPatrimonio;
    ui::DataSource* srcCuentasPatrimonio;
    QGroupBox* gbxAsientoRefundicionCuentas;
    QCheckBox* chkRefundicionCuentas;
    QLabel* lblCuentaResulltado;
    ui::DBLookupCombo* cbxCodigoCuentaResultado;
    ui::DBLookupCombo* cbxCuentaResultado;
    QCheckBox* chkCierrePatrimonio;
    QCheckBox* chkCerrarEjercicio;
    ui::ActionList* CerrarEjercicioActions;
    ui::Action* actConfirmar;
    ui::Action* actCancelar;
    ui::ActionButton* btnConfirmar;
    ui::ActionButton* btnCancelar;

    void FormCreate();
    void actConfirmarExecute();
    void actCancelarExecute();
    void cbxCuentaResultadoPropertiesEditValueChanged();
    void cbxCodigoCuentaResultadoPropertiesEditValueChanged();

    // Esc and the title bar close as Cancelar does.
    void reject() override;
    // The dialog's reads end with it: hidden, it is kept until the main window goes.
    void done(int result) override;

private:
    // The chosen account is a postable one of the list (chapter 3 of the year).
    bool cuentaResultadoImputable() const;

    ui::LookupPair* m_cuentaResultado;
    QSet<int> m_imputables;
};

extern TfrmCerrarEjercicio* frmCerrarEjercicio;
