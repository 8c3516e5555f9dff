#include "StandardABMForm.h"

#include "AnchoGrilla.h"
#include "EditForm.h"

#include "accounting/datamodule/Source.h"
#include "platform/db/DataSet.h"
#include "platform/db/Error.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ErrorMessages.h"
#include "platform/ui/MessageService.h"

TfrmStandardABMForm::TfrmStandardABMForm(QWidget* owner)
    : TfrmABMForm(owner)
    , grdGeneric(new ui::DBGrid(this))
    , Transaction(new db::Transaction(*dtaSource->dbConta, db::Transaction::Kind::ReadCommitted))
    , DataSet(new db::DataSet(*Transaction))
    , DataSource(new ui::DataSource(DataSet, this)) {
    Transaction->setObjectName(QStringLiteral("Transaction"));
    DataSet->setObjectName(QStringLiteral("DataSet"));
    DataSource->setObjectName(QStringLiteral("DataSource"));
    grdGeneric->setObjectName(QStringLiteral("grdGeneric"));
    grdGeneric->setDataSource(DataSource);
    bindHint(grdGeneric);
    connect(grdGeneric, &ui::DBGrid::dblClick, this, [this] { grdGenericDBTableViewDblClick(); });
    connect(DataSet, &db::DataSet::afterDelete, this, [this] { m_bajasPendientes = true; });
    connect(DataSet, &db::DataSet::afterPost, this, [this] { m_cambiosPendientes = true; });
    actListar->setShortcut(QKeySequence(Qt::Key_F8));
    setTabOrderChain({grdGeneric, btnAgregar, btnModificar, btnEliminar, btnListar, btnCerrar});
    setClientSize(450, 400);
}

TfrmStandardABMForm::~TfrmStandardABMForm() {
    // The editor and the grid go before the rows they show, the rows before their transaction.
    delete frmEdicion;
    delete grdGeneric;
    delete DataSet;
    delete Transaction;
}

void TfrmStandardABMForm::resizeEvent(QResizeEvent* event) {
    TfrmABMForm::resizeEvent(event);
    grdGeneric->setGeometry(10, 10, width() - 75, height() - 90);
}

void TfrmStandardABMForm::FormCreate() {
    if (!Transaction->isActive())
        Transaction->start();
    DataSet->open();
}

void TfrmStandardABMForm::FormShow() {
    TfrmABMForm::FormShow();
    AmpliarParaGrilla(*this, *grdGeneric);
}

bool TfrmStandardABMForm::FormCloseQuery() {
    // Closing commits what was done in the list, a row still being typed in the grid too.
    // A row the data set refuses (a required field empty) keeps the list open.
    try {
        // A cell the grid refuses to store (bad input) keeps the list open with its text.
        if (!grdGeneric->closeCellEditor(true))
            return false;
        if (DataSet->isEditing())
            DataSet->post();
    } catch (const os::Error& error) {
        ui::Application::showError(error);
        return false;
    }
    CommitAlCerrar();
    return true;
}

namespace {

// What the user did in the list that a commit would have kept; empty when nothing.
QString TrabajoPendiente(bool bajas, bool cambios) {
    if (bajas && cambios)
        return QStringLiteral("las bajas y los cambios hechos en esta lista");
    if (bajas)
        return QStringLiteral("las bajas hechas en esta lista");
    if (cambios)
        return QStringLiteral("los cambios hechos en esta lista");
    return {};
}

} // namespace

void TfrmStandardABMForm::CommitAlCerrar() {
    try {
        DataSet->close();
        if (Transaction->isActive())
            Transaction->commit();
    } catch (const db::DatabaseError& error) {
        if (!error.connectionLost())
            throw;
        // The transaction is gone with the connection: there is nothing left to keep the
        // window open for, only to say what became of the work done in it.
        const QString trabajo = TrabajoPendiente(m_bajasPendientes, m_cambiosPendientes);
        if (trabajo.isEmpty())
            ui::Application::showError(error);
        else if (error.commitResult() == db::DatabaseError::CommitResult::Unknown)
            ui::Application::showError(error.withSentence(ui::ErrorMessages::lostConnection(
                QStringLiteral("no se sabe si %1 llegaron a guardarse").arg(trabajo),
                QStringLiteral("revise la lista"))));
        else
            ui::Application::showError(error.withSentence(
                ui::ErrorMessages::lostConnection(trabajo + QStringLiteral(" no se guardaron"))));
    }
}

void TfrmStandardABMForm::actAgregarExecute() {
    DataSet->append();
    frmEdicion->exec();
    grdGeneric->setFocus();
}

void TfrmStandardABMForm::actModificarExecute() {
    if (DataSet->isEmpty())
        return;
    DataSet->edit();
    frmEdicion->exec();
    grdGeneric->setFocus();
}

void TfrmStandardABMForm::actEliminarExecute() {
    if (DataSet->isEmpty())
        return;
    if (ui::MessageService::question(nullptr, QStringLiteral("¿Confirma baja?"),
                                     ui::MessageButton::No))
        DataSet->remove();
}

void TfrmStandardABMForm::actListarExecute() {}

void TfrmStandardABMForm::actActualizarExecute() {
    DataSet->close();
    DataSet->open();
}

void TfrmStandardABMForm::grdGenericDBTableViewDblClick() {
    if (grdGeneric->hitTestAtPointer() == ui::DBGrid::HitArea::Cell)
        actModificar->trigger();
}
