/*
 * Builds a maximized frameless preview dialog: the report's page view, a column of command buttons
 * on the right and a status bar showing the page and the zoom. Each command changes the page view
 * and then refreshes the status. The page view's page signals also refresh it. Closing the dialog,
 * through its close event or through done, tells the document that its preview is closing.
 * TQRCustomPreviewInterface creates the dialog with no owner and shows it either modeless, or
 * modal above any modal window, or through exec.
 */
#include "Previsualizar.h"

#include "ImagenesComando.h"

#include "platform/ui/Command.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// The fixed width of the tool column, which FormResize also subtracts.
constexpr int toolPanelWidth = 65;
constexpr int pagePanelWidth = 250;
constexpr int zoomPanelWidth = 250;
// Each zoom command adds or removes this amount: 100 becomes 125 or 75.
constexpr int zoomStep = 25;

} // namespace

// printer may be null, and every use of it is guarded. The dialog deletes itself when closed. The
// page view is created before Disponer lays it out.
TfrmPrevisualizar::TfrmPrevisualizar(QWidget* owner, report::Document* printer)
    : QDialog(owner, Qt::Window | Qt::FramelessWindowHint)
    , QRPrinter(printer) {
    setObjectName(QStringLiteral("frmPrevisualizar"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(QFont(QStringLiteral("Verdana"), 8));
    setWindowState(Qt::WindowMaximized);

    QRPreview = new report::PreviewWidget(this);
    QRPreview->setObjectName(QStringLiteral("QRPreview"));
    PrepararHerramientas();
    PrepararBarraEstado();
    Disponer();

    connect(QRPreview, &report::PreviewWidget::pageAvailable, this,
            &TfrmPrevisualizar::QRPreviewPageAvailable);
    // The page view's own paging keys move the page without an action.
    connect(QRPreview, &report::PreviewWidget::pageNumberChanged, this,
            &TfrmPrevisualizar::ActualizarEstado);
    // The signals are connected before the document is set, so any page signal the view sends
    // while taking the document reaches the status bar.
    QRPreview->setDocument(printer);
    // A document that already has pages shows its status at once; otherwise the first
    // pageAvailable fills it in.
    if (printer && printer->pageCount() > 0)
        ActualizarEstado();
}

void TfrmPrevisualizar::PrepararHerramientas() {
    pnlHerramientas = new QFrame(this);
    pnlHerramientas->setObjectName(QStringLiteral("pnlHerramientas"));
    pnlHerramientas->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pnlHerramientas->setFixedWidth(toolPanelWidth);
    auto* tools = new QVBoxLayout(pnlHerramientas);
    tools->setContentsMargins(10, 4, 10, 4);

    // One row per command: the names of the button and of the action, the hint used as tooltip,
    // status tip and text, an optional shortcut, the handler and the button's height.
    struct Tool {
        const char* button;
        const char* action;
        QString hint;
        QKeySequence shortcut;
        void (TfrmPrevisualizar::*handler)();
        int height;
        const char* themeIcon;        // the desktop's glyph, where it has one
        QStyle::StandardPixmap glyph; // else the style's
        QIcon (*drawn)() = nullptr;   // else ours, where the style has none of the job
    };
    // The order of this list is the column's order from top to bottom. Only printing has a drawn
    // picture, so its style glyph is never used.
    const Tool toolList[] = {
        {"btnImprimir", "actImprimir", QStringLiteral("Imprimir"), QKeySequence(Qt::Key_F5),
         &TfrmPrevisualizar::actImprimirExecute, 45, "document-print", QStyle::SP_CustomBase,
         &ImagenesComando::Imprimir},
        {"btnConfigurarImpresora", "actConfigurarImpresora", QStringLiteral("Configurar Impresora"),
         QKeySequence(Qt::Key_F6), &TfrmPrevisualizar::actConfigurarImpresoraExecute, 45,
         "document-properties", QStyle::SP_FileDialogDetailedView},
        {"btnPaginaAnterior",
         "actPaginaAnterior",
         QStringLiteral("Página Anterior"),
         {},
         &TfrmPrevisualizar::actPaginaAnteriorExecute,
         46,
         "go-previous",
         QStyle::SP_ArrowLeft},
        {"btnPaginaSiguiente",
         "actPaginaSiguiente",
         QStringLiteral("Página Siguiente"),
         {},
         &TfrmPrevisualizar::actPaginaSiguienteExecute,
         46,
         "go-next",
         QStyle::SP_ArrowRight},
        {"btnZoomAjustarAncho",
         "actZoomAjustarAncho",
         QStringLiteral("Ajustar Ancho Página"),
         {},
         &TfrmPrevisualizar::actZoomAjustarAnchoExecute,
         45,
         "zoom-fit-width",
         QStyle::SP_ToolBarHorizontalExtensionButton},
        {"btnZoomAjustarPagina",
         "actZoomAjustarPagina",
         QStringLiteral("Ajustar Página Entera"),
         {},
         &TfrmPrevisualizar::actZoomAjustarPaginaExecute,
         45,
         "zoom-fit-best",
         QStyle::SP_TitleBarMaxButton},
        {"btnAumentarZoom",
         "actAumentarZoom",
         QStringLiteral("Aumentar Zoom"),
         {},
         &TfrmPrevisualizar::actAumentarZoomExecute,
         45,
         "zoom-in",
         QStyle::SP_ArrowUp},
        {"btnReducirZoom",
         "actDisminuirZoom",
         QStringLiteral("Disminuir Zoom"),
         {},
         &TfrmPrevisualizar::actDisminuirZoomExecute,
         45,
         "zoom-out",
         QStyle::SP_ArrowDown},
        {"btnCerrar", "actCerrar", QStringLiteral("Cerrar"), QKeySequence(Qt::Key_F12),
         &TfrmPrevisualizar::actCerrarExecute, 45, "window-close", QStyle::SP_DialogCloseButton},
    };
    for (const Tool& tool : toolList) {
        // The desktop theme's icon is used when the theme has one; otherwise the drawn picture or
        // the style's icon.
        QAction* action = addAction(tool.action, tool.hint, tool.shortcut, tool.handler);
        auto* button = new QToolButton(pnlHerramientas);
        button->setObjectName(QString::fromLatin1(tool.button));
        // A glyph only, the hint as tooltip: the buttons are too small for their captions.
        action->setIcon(
            QIcon::fromTheme(QString::fromLatin1(tool.themeIcon),
                             tool.drawn ? tool.drawn() : style()->standardIcon(tool.glyph)));
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setIconSize(QSize(32, 32));
        button->setFixedSize(45, tool.height);
        // A stretch before Cerrar pushes that button to the bottom of the column.
        if (qstrcmp(tool.button, "btnCerrar") == 0)
            tools->addStretch(1);
        tools->addWidget(button);
    }
}

void TfrmPrevisualizar::PrepararBarraEstado() {
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setFont(QFont(QStringLiteral("Verdana"), 10));
    StatusBar->setSizeGripEnabled(false);
    // Panels 0 and 3 are unframed spacers around the framed page and zoom panels. FormResize sizes
    // panel 0.
    const int widths[4] = {50, pagePanelWidth, zoomPanelWidth, 50};
    const QString texts[4] = {QString(), QStringLiteral("Página :"), QStringLiteral("Zoom :"),
                              QString()};
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel(texts[i], StatusBar);
        m_panels[i]->setObjectName(QStringLiteral("StatusBarPanel%1").arg(i));
        m_panels[i]->setFixedWidth(widths[i]);
        m_panels[i]->setAlignment(i == 1 || i == 2 ? Qt::AlignCenter
                                                   : Qt::AlignLeft | Qt::AlignVCenter);
        m_panels[i]->setFrameStyle(i == 1 || i == 2 ? QFrame::Panel | QFrame::Sunken
                                                    : QFrame::NoFrame);
        StatusBar->addWidget(m_panels[i]);
    }
}

void TfrmPrevisualizar::Disponer() {
    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(QRPreview, 1);
    body->addWidget(pnlHerramientas);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(body, 1);
    layout->addWidget(StatusBar);
}

TfrmPrevisualizar* TfrmPrevisualizar::CreatePreview(QWidget* owner, report::Document* printer) {
    return new TfrmPrevisualizar(owner, printer);
}

// The action is added to the window itself, and its shortcut has window context, so F5, F6 and F12
// work wherever the focus is inside the dialog. The base addAction is named explicitly because
// this member hides it.
QAction* TfrmPrevisualizar::addAction(const char* name, const QString& hint,
                                      const QKeySequence& shortcut,
                                      void (TfrmPrevisualizar::*handler)()) {
    auto* action = new QAction(this);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(hint);
    action->setStatusTip(hint);
    action->setText(hint);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    QWidget::addAction(action);
    ui::connectCommand(action, this, handler);
    return action;
}

// Without a document the count is 0. A typical result reads "Página : 3 de 12" and "Zoom : 125 %".
void TfrmPrevisualizar::ActualizarEstado() {
    const int count = QRPrinter ? QRPrinter->pageCount() : 0;
    m_panels[1]->setText(
        QStringLiteral("Página : %1 de %2").arg(QRPreview->pageNumber()).arg(count));
    m_panels[2]->setText(QStringLiteral("Zoom : %1 %").arg(QRPreview->zoom()));
}

// Panel 0 takes half of the status bar's width left after the tool column and the two framed
// panels, and never less than 0. For a width of 1200: (1200 - 65 - 250 - 250) / 2 = 317.
void TfrmPrevisualizar::FormResize() {
    const int width = (StatusBar->contentsRect().width() - pnlHerramientas->width() -
                       m_panels[1]->width() - m_panels[2]->width()) /
                      2;
    m_panels[0]->setFixedWidth(std::max(0, width));
}

// The spacer is resized on every resize of the window.
void TfrmPrevisualizar::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    FormResize();
}

void TfrmPrevisualizar::closeEvent(QCloseEvent* event) {
    // The document learns that its preview is closing, on the close path.
    if (QRPrinter)
        QRPrinter->closePreview();
    QDialog::closeEvent(event);
}

void TfrmPrevisualizar::done(int result) {
    // Esc ends here without a close event.
    if (QRPrinter)
        QRPrinter->closePreview();
    QDialog::done(result);
}

void TfrmPrevisualizar::actImprimirExecute() {
    if (QRPrinter)
        QRPrinter->print();
}

void TfrmPrevisualizar::actConfigurarImpresoraExecute() {
    if (QRPrinter)
        QRPrinter->printerSetup(this);
}

void TfrmPrevisualizar::actPaginaAnteriorExecute() {
    // The status is refreshed after each command so that the panels show the new page or zoom.
    QRPreview->setPageNumber(QRPreview->pageNumber() - 1);
    ActualizarEstado();
}

void TfrmPrevisualizar::actPaginaSiguienteExecute() {
    QRPreview->setPageNumber(QRPreview->pageNumber() + 1);
    ActualizarEstado();
}

void TfrmPrevisualizar::actZoomAjustarAnchoExecute() {
    QRPreview->zoomToWidth();
    ActualizarEstado();
}

void TfrmPrevisualizar::actZoomAjustarPaginaExecute() {
    QRPreview->zoomToPage();
    ActualizarEstado();
}

void TfrmPrevisualizar::actAumentarZoomExecute() {
    QRPreview->setZoom(QRPreview->zoom() + zoomStep);
    ActualizarEstado();
}

void TfrmPrevisualizar::actDisminuirZoomExecute() {
    QRPreview->setZoom(QRPreview->zoom() - zoomStep);
    ActualizarEstado();
}

void TfrmPrevisualizar::actCerrarExecute() {
    close();
}

// Each page that becomes available updates the page count while the document is still being
// generated.
void TfrmPrevisualizar::QRPreviewPageAvailable(int) {
    ActualizarEstado();
}

QWidget* TQRCustomPreviewInterface::Show(report::Document* printer) {
    TfrmPrevisualizar* window = TfrmPrevisualizar::CreatePreview(nullptr, printer);
    // A query window runs modally, and a plain window shown over it would take no key and
    // no click: the preview stands above it, modal in its turn, and the query window's
    // command waits for it to close. It stays owned by the application.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        window->setWindowModality(Qt::ApplicationModal);
        // winId forces a native window, so windowHandle is non-null for the transient parent.
        window->winId();
        if (QWindow* handle = window->windowHandle())
            handle->setTransientParent(modal->window()->windowHandle());
        // Closed, it gives the keys back to the window it stood over.
        QObject::connect(window, &QDialog::finished, modal, [modal] { modal->activateWindow(); });
    }
    // The window frees itself when closed, so the returned pointer is valid only while it is open.
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void TQRCustomPreviewInterface::ShowModal(report::Document* printer) {
    TfrmPrevisualizar* window = TfrmPrevisualizar::CreatePreview(nullptr, printer);
    // exec blocks until the preview closes, and the dialog deletes itself on closing.
    window->exec();
}
