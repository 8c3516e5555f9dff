#pragma once

#include "ExportacionForm.h"

#include <QPointer>

class TfrmStandardReport;
namespace report {
class ExportFilter;
}

// The export dialog of a query window: proposes the program's folder + the report title
// as file name, gives it the active tab's extension and writes the report of frmInforme
// in that tab's format. Created by its query window (the owner) and reused for every
// export from it; closing only hides it, so the active tab stays for the next time.
//
//     frmExportacion = new TfrmStandardExportacionForm(this);   // once, when the window opens
//     frmExportacion->frmInforme = frmInforme;                   // each Exportar
//     frmExportacion->exec();
//
// Around each export the owner's position steps run when the owner is a TPosicionConsulta;
// otherwise the dialog keeps the position of frmInforme's data set itself.
class TfrmStandardExportacionForm : public TfrmExportacionForm {
    Q_OBJECT
public:
    explicit TfrmStandardExportacionForm(QWidget* owner);

    // The report host whose report is exported; not owned.
    QPointer<TfrmStandardReport> frmInforme;

    // Each writes the report of frmInforme to the file named in edtGuardarEn.
    virtual void ExportarExcel();
    virtual void ExportarWord();
    virtual void ExportarPDF();
    virtual void ExportarTexto();

    // The extension of each tab, in tab order.
    static QString ExtensionDe(int tab);

    void FormShow() override;
    void pagFormatosChange();
    void actExportarExecute();
    void actCerrarExecute();

    // Esc and the title bar's close button close like Cerrar.
    void reject() override;

protected:
    // Writes frmInforme's report to the edited file name through filter.
    void Exportar(const report::ExportFilter& filter);

private:
    void ExportarFormatoActivo();
};
