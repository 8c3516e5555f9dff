/*
 * Export dialog logic. When shown, it fills the file-name edit with the program folder path of the
 * report title, and each tab change gives that name the active tab's extension. An export is
 * wrapped in ConPosicionGuardada. It uses the owner's position steps when the parent widget is a
 * TPosicionConsulta, and otherwise a PosicionDelInforme over frmInforme's data set. The active tab
 * index picks the filter, which Exportar hands to frmInforme->ExportToFilter with the edited name.
 * Cerrar, Esc and the close button all end in actCerrarExecute.
 */
#include "StandardExportacionForm.h"

#include "FileNameEdit.h"
#include "PosicionConsulta.h"
#include "StandardReport.h"

#include "platform/os/ProgramFolder.h"
#include "platform/report/Export.h"
#include "platform/ui/Command.h"

#include <QTabWidget>

namespace {

// The data set steps for an owner that has none of its own.
class PosicionDelInforme : public TPosicionConsulta {
public:
    // The pointer is not owned and may be null; both steps then do nothing, so the export still
    // runs without position handling.
    explicit PosicionDelInforme(db::DataSet* dataSet)
        : m_dataSet(dataSet) {}
    void GuardarPosicion(QString& posicion) override {
        if (m_dataSet)
            PosicionDataSet::Guardar(*m_dataSet, posicion);
    }
    void RestaurarPosicion(const QString& posicion) override {
        if (m_dataSet)
            PosicionDataSet::Restaurar(*m_dataSet, posicion);
    }

private:
    db::DataSet* m_dataSet;
};

} // namespace

TfrmStandardExportacionForm::TfrmStandardExportacionForm(QWidget* owner)
    : TfrmExportacionForm(owner) {
    setObjectName(QStringLiteral("frmStandardExportacionForm"));
    // The handler rereads currentIndex itself, so the signal's index argument is dropped.
    connect(pagFormatos, &QTabWidget::currentChanged, this, [this] { pagFormatosChange(); });
    ui::connectCommand(actExportar, this, [this] { actExportarExecute(); });
    ui::connectCommand(actCerrar, this, [this] { actCerrarExecute(); });
}

// Maps a tab index to its extension: tab 2 gives ".pdf", while 4 or -1 (no tab) give an empty
// string. The table's order must match the Pestana constants used in ExportarFormatoActivo.
QString TfrmStandardExportacionForm::ExtensionDe(int tab) {
    static const QString extensions[CantidadPestanas] = {
        QStringLiteral(".xls"), QStringLiteral(".rtf"), QStringLiteral(".pdf"),
        QStringLiteral(".txt")};
    return tab >= 0 && tab < CantidadPestanas ? extensions[tab] : QString();
}

void TfrmStandardExportacionForm::FormShow() {
    TfrmExportacionForm::FormShow();
    const QString title = frmInforme ? frmInforme->Report.title() : QString();
    // With no report host the title is empty and only the folder path is proposed.
    // pagFormatosChange right after gives the name the active tab's extension, so it is right
    // before any tab change.
    edtGuardarEn->setText(u'"' + os::ProgramFolder::filePath(title) + u'"');
    pagFormatosChange();
}

void TfrmStandardExportacionForm::pagFormatosChange() {
    // Passes the current file name and the active tab's extension through framework::withExtension
    // and writes the result back into the edit.
    edtGuardarEn->setFileName(framework::withExtension(edtGuardarEn->fileName(),
                                                       ExtensionDe(pagFormatos->currentIndex())));
}

void TfrmStandardExportacionForm::actExportarExecute() {
    // The parent widget is the owner given to the constructor. Its own save/restore steps wrap the
    // export when it implements TPosicionConsulta; otherwise the local PosicionDelInforme covers
    // frmInforme's data set, or nothing when frmInforme is gone.
    if (auto* owner = dynamic_cast<TPosicionConsulta*>(parentWidget())) {
        ConPosicionGuardada(*owner, [this] { ExportarFormatoActivo(); });
        return;
    }
    PosicionDelInforme position(frmInforme ? frmInforme->DataSet : nullptr);
    ConPosicionGuardada(position, [this] { ExportarFormatoActivo(); });
}

void TfrmStandardExportacionForm::ExportarFormatoActivo() {
    // The cases follow ExtensionDe's order: Excel, Word, PDF, text. Any other index exports
    // nothing.
    switch (pagFormatos->currentIndex()) {
    case PestanaExcel:
        ExportarExcel();
        break;
    case PestanaWord:
        ExportarWord();
        break;
    case PestanaPDF:
        ExportarPDF();
        break;
    case PestanaTexto:
        ExportarTexto();
        break;
    default:
        break;
    }
}

void TfrmStandardExportacionForm::Exportar(const report::ExportFilter& filter) {
    // frmInforme is a QPointer, so a deleted report host reads as null here and the export is
    // skipped without a message.
    if (!frmInforme)
        return;
    frmInforme->ExportToFilter(filter, edtGuardarEn->fileName());
}

// Each format builds a temporary filter that lives only for the Exportar call; being virtual, a
// derived dialog can replace one format's writing.
void TfrmStandardExportacionForm::ExportarExcel() {
    Exportar(report::XlsExport());
}

void TfrmStandardExportacionForm::ExportarWord() {
    Exportar(report::RtfExport());
}

void TfrmStandardExportacionForm::ExportarPDF() {
    Exportar(report::PdfExport());
}

void TfrmStandardExportacionForm::ExportarTexto() {
    Exportar(report::TextExport());
}

void TfrmStandardExportacionForm::actCerrarExecute() {
    // The base reject is called directly because reject() is overridden to route here; calling
    // this->reject() would recurse.
    QDialog::reject();
}

void TfrmStandardExportacionForm::reject() {
    actCerrarExecute();
}
