#pragma once

#include "BasicHelpForm.h"

#include "platform/ui/ActionList.h"

class QLabel;
class QTabWidget;
namespace framework {
class FileNameEdit;
}
namespace ui {
class ActionButton;
}

// Layout of the export dialog: one tab per format (Excel, Word, Adobe PDF, Texto), the
// file name above the tab pages, Exportar (F5) and Cerrar (F12, Esc).
class TfrmExportacionForm : public TfrmBasicHelpForm {
    Q_OBJECT
public:
    explicit TfrmExportacionForm(QWidget* owner);

    // The format tabs, in tab order (pagFormatos' indices).
    enum Pestana { PestanaExcel, PestanaWord, PestanaPDF, PestanaTexto, CantidadPestanas };

    QTabWidget* pagFormatos;
    QWidget* tabExcel;
    QWidget* tabWord;
    QWidget* tabPDF;
    QWidget* tabTexto;
    ui::ImageList imgFormatos;
    QLabel* lblGuardarEn;
    framework::FileNameEdit* edtGuardarEn;
    ui::ActionList* ExportacionActions;
    ui::Action* actExportar;
    ui::Action* actCerrar;
    ui::ActionButton* btnExportar;
    ui::ActionButton* btnCerrar;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
