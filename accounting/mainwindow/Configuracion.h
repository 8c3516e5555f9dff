#pragma once

#include "accounting/framework/BasicHelpForm.h"

#include "platform/ui/ActionList.h"

class QCheckBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace ui {
class ActionButton;
}

// The settings dialog: the database to open and the background picture of the main window,
// both read from "config.dat" when the dialog opens and written there on confirm. They take
// effect at the next start of the program. F5 writes and stays open; Confirmar (Enter)
// writes and closes; Cancelar, F12, Esc and the title bar close without writing.
class TfrmConfiguracion : public TfrmBasicHelpForm {
    Q_OBJECT
public:
    explicit TfrmConfiguracion(QWidget* owner);

    QTabWidget* pagOpciones;
    QWidget* colBaseDeDatos;
    QLabel* lblBase;
    QLineEdit* edtBase;
    QPushButton* btnExplorarBase;
    QWidget* colApariencia;
    QCheckBox* chkMostrarFondo;
    ui::ActionList* ConfiguracionActions;
    ui::Action* actConfirmar;
    ui::Action* actCancelar;
    ui::ActionButton* btnConfirmar;
    ui::ActionButton* btnCancelar;
    QFileDialog* dlgSeleccionarBase;

    void FormCreate();
    void actConfirmarExecute();
    void actCancelarExecute();
    void btnExplorarBaseClick();

    // Esc and the title bar's close button cancel.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TfrmConfiguracion* frmConfiguracion;
