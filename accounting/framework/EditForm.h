#pragma once

#include "BasicHelpForm.h"

#include "platform/ui/ActionList.h"

namespace db {
class DataSet;
}
namespace ui {
class ActionButton;
class EnterAsTab;
} // namespace ui

// The modal record editor of its owner list's current row: confirm and new, confirm,
// cancel; Enter acts as Tab. It only posts; the list commits. Hidden when closed.
class TfrmEditForm : public TfrmBasicHelpForm {
    Q_OBJECT
public:
    explicit TfrmEditForm(QWidget* owner);

    ui::ActionButton* btnConfirmarYNuevo;
    ui::ActionButton* btnConfirmar;
    ui::ActionButton* btnCancelar;
    ui::EnterAsTab* ctrEnterAsTab;
    ui::ActionList* EditActions;
    ui::Action* actConfirmarYNuevo;
    ui::Action* actConfirmar;
    ui::Action* actCancelar;

    // The data set being edited: by default the owner list's.
    virtual db::DataSet* GetDataSet();

    void FormShow() override;
    virtual void actConfirmarYNuevoExecute();
    virtual void actConfirmarExecute();
    virtual void actCancelarExecute();

    // Esc and the title bar's close button cancel.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
