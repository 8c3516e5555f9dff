#pragma once

#include "platform/report/Preview.h"
#include "platform/report/PreviewWidget.h"

#include <QDialog>
#include <QPointer>

class QAction;
class QFrame;
class QLabel;
class QStatusBar;

// The program's report preview: pages through the generated report, zooms, prints,
// opens the printer setup and closes. It frees itself when closed.
class TfrmPrevisualizar : public QDialog {
    Q_OBJECT
public:
    TfrmPrevisualizar(QWidget* owner, report::Document* printer);
    static TfrmPrevisualizar* CreatePreview(QWidget* owner, report::Document* printer);

    QPointer<report::Document> QRPrinter;

    void ActualizarEstado();

public slots:
    void actImprimirExecute();
    void actConfigurarImpresoraExecute();
    void actPaginaAnteriorExecute();
    void actPaginaSiguienteExecute();
    void actZoomAjustarAnchoExecute();
    void actZoomAjustarPaginaExecute();
    void actAumentarZoomExecute();
    void actDisminuirZoomExecute();
    void actCerrarExecute();
    void QRPreviewPageAvailable(int pageCount);

protected:
    void FormResize();
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    // The window's set-up, step by step: the tool buttons with their commands, the status
    // bar's panels, then the layout of preview, tools and status bar.
    void PrepararHerramientas();
    void PrepararBarraEstado();
    void Disponer();

    QAction* addAction(const char* name, const QString& hint, const QKeySequence& shortcut,
                       void (TfrmPrevisualizar::*handler)());

    QFrame* pnlHerramientas;
    QStatusBar* StatusBar;
    QLabel* m_panels[4];
    report::PreviewWidget* QRPreview;
};

// The preview class the main window registers with the report engine at start-up:
//     report::setPreviewHandler(std::make_unique<TQRCustomPreviewInterface>());
class TQRCustomPreviewInterface : public report::PreviewHandler {
public:
    QWidget* Show(report::Document* printer) override;
    void ShowModal(report::Document* printer) override;
};
