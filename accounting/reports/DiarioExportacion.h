#pragma once

#include "accounting/framework/StandardExportacionForm.h"

#include <QPointer>

class QLabel;
class QSpinBox;
class TfrmDiario;

// The journal's export dialog: Excel, Word and PDF as every report's; on "Texto" it writes
// the journal itself as the paginated text journal (diario::TPaginasDiario) of "&Filas :"
// counted lines per page, 30 to 200 (64 at first, kept while the dialog lives), in
// Windows-1252 with CR LF after every line. The file is written through a temporary file
// that replaces the named one only when complete; one that cannot be written raises the
// file system's error and leaves no file.
class TfrmDiarioExportacion : public TfrmStandardExportacionForm {
    Q_OBJECT
public:
    explicit TfrmDiarioExportacion(QWidget* owner);

    // The journal window whose lines are written; not owned.
    QPointer<TfrmDiario> frmDiarioOrigen;

    QLabel* etiFilas;
    QSpinBox* spnFilas;

    void ExportarTexto() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
