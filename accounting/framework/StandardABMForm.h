#pragma once

#include "ABMForm.h"

#include <QPointer>

namespace db {
class DataSet;
class Transaction;
} // namespace db
namespace ui {
class DataSource;
class DBGrid;
} // namespace ui
class TfrmEditForm;

// A list window over one data set in its own read-committed transaction: a read-only grid,
// add and modify through a record editor, delete after a question, refresh, and commit
// when the window closes. A derived window gives the statements, fields and columns, sets
// its scope parameter and calls FormCreate at the end of its constructor.
class TfrmStandardABMForm : public TfrmABMForm {
    Q_OBJECT
public:
    explicit TfrmStandardABMForm(QWidget* owner);
    ~TfrmStandardABMForm() override;

    ui::DBGrid* grdGeneric;
    db::Transaction* Transaction;
    db::DataSet* DataSet;
    ui::DataSource* DataSource;
    QPointer<TfrmEditForm> frmEdicion;

    virtual void FormCreate();
    // Widens the window so that the grid shows every column side by side.
    void FormShow() override;
    bool FormCloseQuery() override;
    void actAgregarExecute() override;
    void actModificarExecute() override;
    void actEliminarExecute() override;
    void actListarExecute() override;
    void actActualizarExecute() override;
    virtual void grdGenericDBTableViewDblClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Commits the list's work; when the connection is gone, tells what became of it.
    void CommitAlCerrar();

    // What the list holds uncommitted: deletions made in it, rows posted from its editor.
    bool m_bajasPendientes = false;
    bool m_cambiosPendientes = false;
};
