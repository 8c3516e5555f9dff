/*
 * Drives the print preview window over reports in which each detail row fills one page, checking
 * its toolbar, status panels, page keys, zoom limits, fit modes, closing keys, printing and paging
 * while pages are still being generated. Most tests call open(), which generates every page first
 * and then shows a window over that document. The last three register a preview handler and let
 * report::preview or previewModal show the window themselves, so the test acts from timer
 * callbacks that fire inside that call and checks what they captured once it returns. cleanup
 * deletes the window before its document and clears the handler.
 */
#include "accounting/framework/Previsualizar.h"

#include "platform/report/Report.h"
#include "support/Keys.h"
#include "support/PdfPages.h"

#include <QAction>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <limits>

using namespace report;

namespace {

// A key the user presses on the page view and the page it must show then.
struct Press {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // The 1-based page that both the view and status panel 1 must show once the key has been
    // handled.
    int page;
};
using Presses = QList<Press>;

// As long as a year's journal in print: a click per page would take all day.
constexpr int longReport = 3323;

// A report of `pages` pages: one detail row fills a page.
void buildReport(Report& r) {
    r.setTitle(QStringLiteral("Prueba"));
    r.band(BandKind::PageHeader).setHeight(10);
    r.band(BandKind::PageHeader).addSystemField("lblPagina", {0, 0, 190, 5}, "PÁGINA : {page}");
    // With a 10 high header and an 8 high footer, a 200 high detail band leaves room for one row
    // per page, so a report over N rows has N pages.
    r.band(BandKind::Detail).setHeight(200);
    r.band(BandKind::Detail).addField("txtNumero", {0, 0, 50, 5}, "NUMERO");
    r.band(BandKind::PageFooter).setHeight(8);
}

// Holds one NUMERO column with the values 1 to pages; zero pages gives a source with no rows.
TableRowSource rowsFor(int pages) {
    TableRowSource rows({QStringLiteral("NUMERO")});
    for (int i = 1; i <= pages; ++i)
        rows.addRow({std::int64_t(i)});
    return rows;
}

// Generates the whole report before any window exists, so documents made here are complete from
// the start, unlike the ones built in statusWaitsForTheFirstPage and the handler tests.
PageList pagesOf(int count) {
    Report r;
    buildReport(r);
    auto rows = rowsFor(count);
    return r.generate(rows);
}

} // namespace

// Registering the metatype lets a list of presses travel as a data column through QFETCH.
Q_DECLARE_METATYPE(Presses)

class tst_Previsualizar : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void actionsHaveTheirHintsAndShortcuts_data();
    void actionsHaveTheirHintsAndShortcuts();
    void statusShowsPageAndZoom();
    void pageButtonsStopAtTheEnds();
    void pageKeysOfTheLongReport_data();
    void pageKeysOfTheLongReport();
    void pageButtonsGoOnFromWhereTheKeysLeft();
    void zoomStepsStopInsideTheRange();
    void fitWidthFollowsResizeUntilAStep();
    void statusPanelsCentredUnderThePreview();
    void statusWaitsForTheFirstPage();
    void emptyReportReadsPageOneOfOne();
    void closingKeysCloseAndTellTheEngine_data();
    void closingKeysCloseAndTellTheEngine();
    void printsTheCopiesOfThePrinterSettings();
    void registeredPreviewShowsAndWaits();
    void modalPreviewGeneratesWhileShown();
    void longReportPagesToTheEndAndBackWhileGenerating();

private:
    // Panel 1 reads the page and panel 2 the zoom; if no label has that name, findChild gives null
    // and the call dereferences it.
    QString panel(int i) const {
        return m_window->findChild<QLabel*>(QStringLiteral("StatusBarPanel%1").arg(i))->text();
    }
    // A failed QVERIFY2 in this void helper returns only from click, so the calling test carries
    // on to its next check.
    void click(const char* button) {
        auto* b = m_window->findChild<QToolButton*>(QString::fromLatin1(button));
        QVERIFY2(b, button);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void open(int pages) {
        // The document keeps a pointer to m_settings, so the settings a test sets before open()
        // are the ones it prints with.
        m_document = new Document(pagesOf(pages), &m_settings);
        m_window = TfrmPrevisualizar::CreatePreview(nullptr, m_document);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    PrinterSettings m_settings;
    Document* m_document = nullptr;
    // The QPointer turns null once the window is destroyed by any means, which lets
    // closingKeysCloseAndTellTheEngine wait on isNull and lets cleanup delete it without a double
    // delete.
    QPointer<TfrmPrevisualizar> m_window;
    QTemporaryDir m_dir;
};

void tst_Previsualizar::init() {
    // Resetting before each test keeps the copies and output file set by
    // printsTheCopiesOfThePrinterSettings from reaching later tests.
    m_settings = PrinterSettings();
}

void tst_Previsualizar::cleanup() {
    // The window goes first because it was created over the document; deleting a null QPointer
    // target does nothing.
    delete m_window;
    delete m_document;
    m_document = nullptr;
    // Removes the handler that the last three tests register, so it does not outlive the test that
    // set it.
    report::setPreviewHandler(nullptr);
}

void tst_Previsualizar::actionsHaveTheirHintsAndShortcuts_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::newRow("print") << "btnImprimir"
                           << "actImprimir"
                           << "Imprimir" << QKeySequence(Qt::Key_F5);
    QTest::newRow("setup") << "btnConfigurarImpresora"
                           << "actConfigurarImpresora"
                           << "Configurar Impresora" << QKeySequence(Qt::Key_F6);
    QTest::newRow("previous") << "btnPaginaAnterior"
                              << "actPaginaAnterior"
                              << "Página Anterior" << QKeySequence();
    QTest::newRow("next") << "btnPaginaSiguiente"
                          << "actPaginaSiguiente"
                          << "Página Siguiente" << QKeySequence();
    QTest::newRow("width") << "btnZoomAjustarAncho"
                           << "actZoomAjustarAncho"
                           << "Ajustar Ancho Página" << QKeySequence();
    QTest::newRow("page") << "btnZoomAjustarPagina"
                          << "actZoomAjustarPagina"
                          << "Ajustar Página Entera" << QKeySequence();
    QTest::newRow("zoom in") << "btnAumentarZoom"
                             << "actAumentarZoom"
                             << "Aumentar Zoom" << QKeySequence();
    QTest::newRow("zoom out") << "btnReducirZoom"
                              << "actDisminuirZoom"
                              << "Disminuir Zoom" << QKeySequence();
    QTest::newRow("close") << "btnCerrar"
                           << "actCerrar"
                           << "Cerrar" << QKeySequence(Qt::Key_F12);
}

void tst_Previsualizar::actionsHaveTheirHintsAndShortcuts() {
    QFETCH(QString, button);
    QFETCH(QString, action);
    QFETCH(QString, hint);
    QFETCH(QKeySequence, shortcut);
    open(2);
    auto* b = m_window->findChild<QToolButton*>(button);
    QVERIFY(b);
    QCOMPARE(b->defaultAction()->objectName(), action);
    QCOMPARE(b->toolTip(), hint);
    QCOMPARE(b->defaultAction()->shortcut(), shortcut);
    // Every action button must sit in the tools panel, not elsewhere in the window.
    QCOMPARE(b->parentWidget()->objectName(), "pnlHerramientas");
    // A glyph only: no caption cut by the small button, the hint as tooltip.
    QVERIFY(!b->icon().isNull());
    QCOMPARE(b->toolButtonStyle(), Qt::ToolButtonIconOnly);
    // Checks the glyph fits inside the button in both directions.
    QVERIFY(b->iconSize().width() <= b->width() && b->iconSize().height() <= b->height());
}

void tst_Previsualizar::statusShowsPageAndZoom() {
    open(12);
    QCOMPARE(panel(1), "Página : 1 de 12");
    QCOMPARE(panel(2), "Zoom : 100 %");
    click("btnPaginaSiguiente");
    click("btnPaginaSiguiente");
    // One zoom step adds 25 points, so 100 % becomes 125 %.
    click("btnAumentarZoom");
    QCOMPARE(panel(1), "Página : 3 de 12");
    QCOMPARE(panel(2), "Zoom : 125 %");
}

void tst_Previsualizar::pageButtonsStopAtTheEnds() {
    open(3);
    // Previous on page 1 stays on page 1, and five Next clicks on three pages stop at page 3.
    click("btnPaginaAnterior");
    QCOMPARE(panel(1), "Página : 1 de 3");
    for (int i = 0; i < 5; ++i)
        click("btnPaginaSiguiente");
    QCOMPARE(panel(1), "Página : 3 de 3");
    click("btnPaginaAnterior");
    QCOMPARE(panel(1), "Página : 2 de 3");
}

void tst_Previsualizar::pageKeysOfTheLongReport_data() {
    QTest::addColumn<Presses>("presses");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const int last = longReport;
    QTest::newRow("PageDown, PageUp") << Presses{
        {Qt::Key_PageDown, none, 2}, {Qt::Key_PageDown, none, 3}, {Qt::Key_PageUp, none, 2}};
    QTest::newRow("End, PageUp, Home") << Presses{
        {Qt::Key_End, none, last}, {Qt::Key_PageUp, none, last - 1}, {Qt::Key_Home, none, 1}};
    QTest::newRow("Ctrl+End, Ctrl+Home") << Presses{{Qt::Key_End, Qt::ControlModifier, last},
                                                    {Qt::Key_Home, Qt::ControlModifier, 1}};
    QTest::newRow("keypad End and Home")
        << Presses{{Qt::Key_End, Qt::KeypadModifier, last}, {Qt::Key_Home, Qt::KeypadModifier, 1}};
    // After three keys that cannot go back from page 1, PageDown must still reach page 2, so the
    // earlier presses left the view working.
    QTest::newRow("first page: PageUp, Home, Ctrl+Home")
        << Presses{{Qt::Key_PageUp, none, 1},
                   {Qt::Key_Home, none, 1},
                   {Qt::Key_Home, Qt::ControlModifier, 1},
                   {Qt::Key_PageDown, none, 2}};
    // At the last page, PageDown, End and Ctrl+End keep it there, while PageUp still steps back
    // one.
    QTest::newRow("last page: PageDown, End, Ctrl+End")
        << Presses{{Qt::Key_End, Qt::ControlModifier, last},
                   {Qt::Key_PageDown, none, last},
                   {Qt::Key_End, none, last},
                   {Qt::Key_End, Qt::ControlModifier, last},
                   {Qt::Key_PageUp, none, last - 1}};
}

// The keys go to the page view, which has the keyboard as the window opens; the page panel
// follows each of them. Where a key has nowhere to go the page stays and is not scrolled.
void tst_Previsualizar::pageKeysOfTheLongReport() {
    QFETCH(Presses, presses);
    open(longReport);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    auto* view = m_window->findChild<PreviewWidget*>("QRPreview");
    QCOMPARE(focused(), view);
    // A scrollable view makes the unchanged-scroll check below meaningful: with a maximum of 0 the
    // value could never change.
    QVERIFY(view->verticalScrollBar()->maximum() > 0);
    for (const Press& p : presses) {
        // Scroll position and page are read before each press, so a press that keeps the page can
        // be shown to leave the scroll where it was.
        const int scrolled = view->verticalScrollBar()->value();
        const int before = view->pageNumber();
        press(p.key, p.modifiers);
        const QString shown = QStringLiteral("Página : %1 de %2").arg(p.page).arg(longReport);
        QCOMPARE(panel(1), shown);
        QCOMPARE(view->pageNumber(), p.page);
        if (p.page == before)
            QCOMPARE(view->verticalScrollBar()->value(), scrolled);
        QCOMPARE(focused(), view);
    }
}

// The buttons keep their captions and stay enabled at both ends; each steps from the page
// a key went to.
void tst_Previsualizar::pageButtonsGoOnFromWhereTheKeysLeft() {
    open(longReport);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    auto* previous = m_window->findChild<QToolButton*>("btnPaginaAnterior");
    auto* next = m_window->findChild<QToolButton*>("btnPaginaSiguiente");
    press(Qt::Key_End, Qt::ControlModifier);
    // At the last page both buttons remain enabled, so the ends are enforced by clamping rather
    // than by disabling.
    QVERIFY(previous->isEnabled() && next->isEnabled());
    // Next from the page Ctrl+End reached stays on the last page, then Previous steps to
    // longReport - 1.
    click("btnPaginaSiguiente");
    QCOMPARE(panel(1), QStringLiteral("Página : %1 de %1").arg(longReport));
    click("btnPaginaAnterior");
    QCOMPARE(panel(1), QStringLiteral("Página : %1 de %2").arg(longReport - 1).arg(longReport));
    press(Qt::Key_Home, Qt::ControlModifier);
    QVERIFY(previous->isEnabled() && next->isEnabled());
    click("btnPaginaAnterior");
    QCOMPARE(panel(1), QStringLiteral("Página : 1 de %1").arg(longReport));
    click("btnPaginaSiguiente");
    QCOMPARE(panel(1), QStringLiteral("Página : 2 de %1").arg(longReport));
    QCOMPARE(previous->toolTip(), "Página Anterior");
    QCOMPARE(next->toolTip(), "Página Siguiente");
    QCOMPARE(focused(), m_window->findChild<PreviewWidget*>("QRPreview"));
}

void tst_Previsualizar::zoomStepsStopInsideTheRange() {
    open(1);
    // Seventy-six steps of 25 from 100 % reach the 2000 % top (100 + 76 × 25 = 2000), and one more
    // step is ignored.
    for (int i = 0; i < 76; ++i)
        click("btnAumentarZoom");
    QCOMPARE(panel(2), "Zoom : 2000 %");
    click("btnAumentarZoom");
    QCOMPARE(panel(2), "Zoom : 2000 %");
    for (int i = 0; i < 76; ++i)
        click("btnReducirZoom");
    QCOMPARE(panel(2), "Zoom : 100 %");
    // Three steps down from 100 % reach 25 %, the bottom, below which a further step has no
    // effect.
    for (int i = 0; i < 3; ++i)
        click("btnReducirZoom");
    QCOMPARE(panel(2), "Zoom : 25 %");
    click("btnReducirZoom");
    QCOMPARE(panel(2), "Zoom : 25 %");
}

void tst_Previsualizar::fitWidthFollowsResizeUntilAStep() {
    open(2);
    m_window->setWindowState(Qt::WindowNoState);
    m_window->resize(700, 500);
    // The short wait lets the resize be handled before fit-width measures the view.
    QTest::qWait(20);
    click("btnZoomAjustarAncho");
    const QString narrow = panel(2);
    QVERIFY(narrow != "Zoom : 100 %");
    m_window->resize(1300, 500);
    // In fit-width mode the zoom follows the window: widening to 1300 must raise it above 100,
    // which can take some event loop turns, hence QTRY.
    QTRY_VERIFY(m_window->findChild<PreviewWidget*>("QRPreview")->zoom() > 100);
    click("btnAumentarZoom");
    // A zoom step leaves fit-width mode, so narrowing the window afterwards must keep this value.
    const int stepped = m_window->findChild<PreviewWidget*>("QRPreview")->zoom();
    m_window->resize(700, 500);
    QTest::qWait(20);
    QCOMPARE(m_window->findChild<PreviewWidget*>("QRPreview")->zoom(), stepped);
    click("btnZoomAjustarPagina");
    // Fitting the whole page into the 700 × 500 window must give less zoom than the stepped value.
    QVERIFY(m_window->findChild<PreviewWidget*>("QRPreview")->zoom() < stepped);
}

void tst_Previsualizar::statusPanelsCentredUnderThePreview() {
    open(1);
    m_window->setWindowState(Qt::WindowNoState);
    m_window->resize(1201, 600);
    auto* bar = m_window->findChild<QStatusBar*>("StatusBar");
    // Panel 0 is sized from the bar's content width less 65, 250 and 250, halved; QTRY waits for
    // the layout to apply after the resize.
    QTRY_COMPARE(m_window->findChild<QLabel*>("StatusBarPanel0")->width(),
                 (bar->contentsRect().width() - 65 - 250 - 250) / 2);
}

void tst_Previsualizar::statusWaitsForTheFirstPage() {
    Report r;
    buildReport(r);
    auto rows = rowsFor(4);
    // A document with no pages yet: the window shows before any generation starts, so the panels
    // show only their captions.
    m_document = new Document(&m_settings);
    m_window = TfrmPrevisualizar::CreatePreview(nullptr, m_document);
    m_window->show();
    QCOMPARE(panel(1), "Página :");
    QCOMPARE(panel(2), "Zoom :");
    QStringList seen;
    // Records panel 1 at each new page; at the first one, only one page is known, so it reads 1 of
    // 1.
    connect(m_document, &Document::pageAvailable, this, [&] { seen.append(panel(1)); });
    generateInto(r, rows, *m_document);
    QCOMPARE(seen.first(), "Página : 1 de 1");
    // Once generation ends the count has grown to all four rows' pages while the view stays on
    // page 1.
    QCOMPARE(panel(1), "Página : 1 de 4");
}

void tst_Previsualizar::emptyReportReadsPageOneOfOne() {
    open(0);
    // With no rows at all, the panel still reads page 1 of 1, not 0.
    QCOMPARE(panel(1), "Página : 1 de 1");
}

void tst_Previsualizar::closingKeysCloseAndTellTheEngine_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("F12") << int(Qt::Key_F12);
}

void tst_Previsualizar::closingKeysCloseAndTellTheEngine() {
    QFETCH(int, key);
    open(2);
    QSignalSpy closed(m_document, &Document::previewClosed);
    QTest::keyClick(m_window, Qt::Key(key));
    // Each closing key must emit previewClosed exactly once, and the window must then destroy
    // itself.
    QCOMPARE(closed.size(), 1);
    QTRY_VERIFY(m_window.isNull());
}

void tst_Previsualizar::printsTheCopiesOfThePrinterSettings() {
    // As "Configurar Impresora" leaves them: two copies, to a PDF file.
    m_settings.copies = 2;
    m_settings.outputFileName = m_dir.filePath("copias.pdf");
    open(3);
    QTest::keyClick(m_window, Qt::Key_F5);
    // Three pages printed twice each give six pages in the PDF file.
    QCOMPARE(pdfPages(m_settings.outputFileName), 6);
}

// The page panel as it reads once the document has every page: the wait is for the end of
// the generation itself, however long a busy machine makes it.
static QString statusOnceGenerated(TfrmPrevisualizar* window) {
    // The timeout is the largest int, so the wait lasts until generation ends; QRPrinter is
    // checked for null before asking whether it is complete.
    const bool complete =
        QTest::qWaitFor([window] { return window->QRPrinter && window->QRPrinter->isComplete(); },
                        std::numeric_limits<int>::max());
    QCoreApplication::processEvents(); // the last page's count reaches the panel
    const QString text = window->findChild<QLabel*>("StatusBarPanel1")->text();
    // If the wait still gives up, the prefix makes the caller's comparison fail while showing the
    // panel text.
    return complete ? text : QStringLiteral("never complete: ") + text;
}

void tst_Previsualizar::registeredPreviewShowsAndWaits() {
    report::setPreviewHandler(std::make_unique<TQRCustomPreviewInterface>());
    Report r;
    buildReport(r);
    auto rows = rowsFor(5);
    QString status;
    // The callback runs inside report::preview below, once the window is up; a visible preview
    // among the top-level windows wins over the active window.
    QTimer::singleShot(50, this, [&] {
        auto* window = qobject_cast<TfrmPrevisualizar*>(QApplication::activeWindow());
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* p = qobject_cast<TfrmPrevisualizar*>(w); p && p->isVisible())
                window = p;
        }
        // On failure this returns only from the lambda; status stays empty and the QCOMPARE after
        // preview fails in its place.
        QVERIFY(window);
        // Pages keep arriving while the window is up; the count settles when generation ends.
        status = statusOnceGenerated(window);
        // Escape closes the window, which lets report::preview return.
        QTest::keyClick(window, Qt::Key_Escape);
    });
    report::preview(r, rows);
    QCOMPARE(status, "Página : 1 de 5");
}

void tst_Previsualizar::modalPreviewGeneratesWhileShown() {
    report::setPreviewHandler(std::make_unique<TQRCustomPreviewInterface>());
    Report r;
    buildReport(r);
    auto rows = rowsFor(3);
    QString status;
    QTimer::singleShot(50, this, [&] {
        // Here the window is the modal widget of previewModal, so it is found that way.
        auto* window = qobject_cast<TfrmPrevisualizar*>(QApplication::activeModalWidget());
        QVERIFY(window);
        status = statusOnceGenerated(window);
        // F12 closes the modal window so previewModal returns.
        QTest::keyClick(window, Qt::Key_F12);
    });
    report::previewModal(r, rows);
    QCOMPARE(status, "Página : 1 de 3");
}

void tst_Previsualizar::longReportPagesToTheEndAndBackWhileGenerating() {
    report::setPreviewHandler(std::make_unique<TQRCustomPreviewInterface>());
    Report r;
    buildReport(r);
    auto rows = rowsFor(5000);
    // One step per turn of the event loop, which the engine gives after every page: the
    // user pages forward to the last page there is, then back to page 1, while the
    // pages keep coming.
    enum class Phase { Forward, Back, Done } phase = Phase::Forward;
    QString atEnd, atStart;
    bool completeWhilePaging = false;
    QTimer steps;
    // An interval of 0 fires once per event loop turn, which the engine gives after each page, so
    // each page interleaves with one user step.
    steps.setInterval(0);
    connect(&steps, &QTimer::timeout, this, [&] {
        TfrmPrevisualizar* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* p = qobject_cast<TfrmPrevisualizar*>(w); p && p->isVisible())
                window = p;
        }
        // Ticks before the window appears do nothing.
        if (!window)
            return;
        auto* status = window->findChild<QLabel*>("StatusBarPanel1");
        const auto page = [&] {
            return QRegularExpression(QStringLiteral("^Página : (\\d+) de (\\d+)$"))
                .match(status->text());
        };
        // Set if generation had ended at any tick; the test requires it never did, so all paging
        // happened while pages were still being made.
        completeWhilePaging |= window->QRPrinter->isComplete();
        switch (phase) {
        case Phase::Forward:
            QTest::mouseClick(window->findChild<QToolButton*>("btnPaginaSiguiente"),
                              Qt::LeftButton);
            // Forward ends at a page of at least 40 that equals the current count, e.g. at 40 of
            // 40, caught up with the newest page so far.
            if (page().captured(1).toInt() >= 40 && page().captured(1) == page().captured(2)) {
                atEnd = status->text();
                phase = Phase::Back;
            }
            break;
        case Phase::Back:
            QTest::mouseClick(window->findChild<QToolButton*>("btnPaginaAnterior"), Qt::LeftButton);
            if (page().captured(1).toInt() == 1) {
                atStart = status->text();
                phase = Phase::Done;
                // The timer stops before the window closes, so no tick runs against a closed
                // window.
                steps.stop();
                QTest::keyClick(window, Qt::Key_F12);
            }
            break;
        case Phase::Done:
            break;
        }
    });
    steps.start();
    report::preview(r, rows);
    QVERIFY(!completeWhilePaging);
    // Forward up to the last page there was; back to page 1 while more pages arrived.
    const auto shown = QRegularExpression(QStringLiteral("^Página : (\\d+) de (\\d+)$"));
    const auto end = shown.match(atEnd);
    QVERIFY2(end.hasMatch() && end.captured(1) == end.captured(2), qPrintable(atEnd));
    const auto start = shown.match(atStart);
    QVERIFY2(start.hasMatch() && start.captured(1) == QLatin1String("1"), qPrintable(atStart));
    // A larger count on page 1 than at the end means pages kept arriving while paging back.
    QVERIFY2(start.captured(2).toInt() > end.captured(2).toInt(), qPrintable(atStart));
    // Fewer than 5000 pages confirms generation was still running when the user finished paging.
    QVERIFY(start.captured(2).toInt() < 5000);
}

QTEST_MAIN(tst_Previsualizar)
#include "tst_Previsualizar.moc"
