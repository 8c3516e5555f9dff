/*
 * Tests the report export dialog TfrmStandardExportacionForm as a user meets it. VentanaConsulta
 * plays the query window: it owns a report over a books query and opens the dialog through
 * Exportar. The tests click format tabs, type file names and press F5, F12 or Esc. Each written
 * file is checked through a reader of its format (python3 with xlrd, unrtf, pdftotext, or a plain
 * read), run by readWith. MessageRecorder with VERIFY_MESSAGES checks which message boxes
 * appeared. init opens the sample books for every test, and cleanup frees the window, and with it
 * its query transaction, before the books.
 */
#include "ReportHostFixture.h"

#include "support/ApplicationTestMain.h"
#include "support/FullDisk.h"
#include "support/MessageRecorder.h"

#include "accounting/framework/FileNameEdit.h"
#include "accounting/framework/PosicionConsulta.h"
#include "accounting/framework/StandardExportacionForm.h"
#include "accounting/framework/StandardReport.h"
#include "accounting/mainwindow/Startup.h"
#include "platform/os/ProgramFolder.h"
#include "platform/ui/KeyShortcuts.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QProcess>
#include <QTabBar>
#include <QTabWidget>

#include <memory>

namespace {

// Runs a reader of the machine on a file; a missing reader fails the test.
QString readWith(const QString& program, const QStringList& arguments, bool latin1 = false) {
    // Waits up to 60 s. A start failure, crash or nonzero exit becomes a "<program failed: reason
    // stderr>" string, so the later contains() checks fail and show that reason.
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2 %3>")
            .arg(program, process.errorString(), QString::fromUtf8(process.readAllStandardError()));
    const QByteArray out = process.readAllStandardOutput();
    return latin1 ? QString::fromLatin1(out) : QString::fromUtf8(out);
}

// Every cell text of an .xls as the Debian xlrd module reads it, one line per cell.
QString xlsText(const QString& path) {
    // Prints one line per cell: its xlrd type code and value. This is how the total shows up as "2
    // 1234.56".
    const QString script = QStringLiteral("import sys, xlrd\n"
                                          "book = xlrd.open_workbook(sys.argv[1])\n"
                                          "for s in book.sheets():\n"
                                          "    for r in range(s.nrows):\n"
                                          "        for c in s.row(r):\n"
                                          "            print(c.ctype, c.value)\n");
    return readWith(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
}

// What a reader of the format finds in the file.
QString exportedText(int tab, const QString& path) {
    // The case numbers follow the dialog's tab order: 0 Excel, 1 Word (RTF), 2 PDF, 3 text, which
    // is read directly as UTF-8.
    switch (tab) {
    case 0:
        return xlsText(path);
    case 1:
        // unrtf writes the document's 8-bit characters as they are (Latin-1 here).
        return readWith(QStringLiteral("unrtf"), {QStringLiteral("--text"), path}, true);
    case 2:
        // -layout keeps each report line's columns on one text line, and "-" sends the text to
        // standard output.
        return readWith(QStringLiteral("pdftotext"),
                        {QStringLiteral("-layout"), path, QStringLiteral("-")});
    default: {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                              : QStringLiteral("<no file>");
    }
    }
}

// A query window as the export dialog sees it: it owns the dialog and the report over its
// printed data set, and keeps its position with the standard data-set steps.
class VentanaConsulta : public QWidget, public TPosicionConsulta {
public:
    // The report lists the accounts ordered by CODIGO in 5-unit detail rows, with a summary label
    // and a right-aligned TOTAL in ",0.00" format. TOTAL is 123456 units at scale 2, i.e. 1234.56,
    // which the text formats print as "1.234,56".
    explicit VentanaConsulta(const QString& title)
        : query(QStringLiteral("select CODIGO, DESCRIPCION from CUENTAS order by CODIGO"))
        , frmInforme(new TfrmStandardReport(this))
        , frmExportacion(new TfrmStandardExportacionForm(this)) {
        frmInforme->Report.setTitle(title);
        frmInforme->DataSet = &query.dataSet;
        report::Band& detail = frmInforme->Report.band(report::BandKind::Detail);
        detail.setHeight(5);
        detail.addField(QStringLiteral("txtCodigo"), {0, 0, 30, 5}, QStringLiteral("CODIGO"))
            .onPrint([this](report::PrintEvent&) {
                // Runs on every detail row. With &=, a single row printed while the data set's
                // controls were enabled turns the flag false for good.
                controlsDisabledWhilePrinting &= query.dataSet.controlsDisabled();
            });
        detail.addField(QStringLiteral("txtDescripcion"), {35, 0, 80, 5},
                        QStringLiteral("DESCRIPCION"));
        report::Band& summary = frmInforme->Report.band(report::BandKind::Summary);
        summary.setHeight(6);
        summary.addLabel(QStringLiteral("lblTotales"), {0, 1, 40, 5}, QStringLiteral("TOTALES :"));
        summary
            .addField(QStringLiteral("lblTotal"), {120, 1, 70, 5}, QStringLiteral("TOTAL"),
                      QStringLiteral(",0.00"))
            .setAlign(report::Align::Right);
        frmInforme->setValor(QStringLiteral("TOTAL"), db::Decimal::fromUnits(123456, 2));
    }

    // The query window's Exportar: hand over the report, show the dialog.
    void Exportar() {
        // The dialog must have the report before it shows, because its export reads frmInforme.
        frmExportacion->frmInforme = frmInforme;
        frmExportacion->show();
    }

    // The counters let a test tell whether the dialog used the owner's position steps or kept the
    // place itself.
    void GuardarPosicion(QString& Posicion) override {
        ++guardadas;
        PosicionDataSet::Guardar(query.dataSet, Posicion);
    }
    void RestaurarPosicion(const QString& Posicion) override {
        ++restauradas;
        PosicionDataSet::Restaurar(query.dataSet, Posicion);
    }

    BooksQuery query;
    TfrmStandardReport* frmInforme;
    TfrmStandardExportacionForm* frmExportacion;
    int guardadas = 0;
    int restauradas = 0;
    bool controlsDisabledWhilePrinting = true;
};

// The program folder is also where the dialog proposes its default file names.
QString programFile(const QString& name) {
    return os::ProgramFolder::path() + u'/' + name;
}

} // namespace

class tst_ExportacionForm : public QObject {
    Q_OBJECT

    std::unique_ptr<OpenBooks> m_books;
    std::unique_ptr<VentanaConsulta> m_window;

    // Only warns if the dialog fails to show or activate, so the test's own checks report the
    // failure.
    TfrmStandardExportacionForm*
    openDialog(const QString& title = QStringLiteral("Balance de Sumas y Saldos")) {
        m_window = std::make_unique<VentanaConsulta>(title);
        m_window->Exportar();
        if (!QTest::qWaitForWindowExposed(m_window->frmExportacion))
            qWarning("the export dialog did not show");
        m_window->frmExportacion->activateWindow();
        if (!QTest::qWaitForWindowActive(m_window->frmExportacion))
            qWarning("the export dialog is not active");
        return m_window->frmExportacion;
    }
    static framework::FileNameEdit* edit(TfrmStandardExportacionForm* dialog) {
        return child<framework::FileNameEdit>(dialog, "edtGuardarEn");
    }
    static QTabWidget* tabs(TfrmStandardExportacionForm* dialog) {
        return child<QTabWidget>(dialog, "pagFormatos");
    }
    static void clickTab(TfrmStandardExportacionForm* dialog, int tab) {
        QTabBar* bar = tabs(dialog)->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    }
    // Ctrl+A then Delete clears the proposed name, so the typed text replaces it instead of being
    // inserted into it.
    static void typeFileName(TfrmStandardExportacionForm* dialog, const QString& name) {
        framework::FileNameEdit* field = edit(dialog);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, name);
    }

private slots:
    void initTestCase() { InitMarvesta(); }
    void init() { m_books = std::make_unique<OpenBooks>(); }
    void cleanup() {
        m_window.reset();
        m_books.reset();
    }

    // Four format tabs with 32 px icons, starting on Excel. Two icon-only 45x45 buttons, whose
    // actions belong to ExportacionActions, carry the F5 and F12 shortcuts.
    void layoutCaptionsAndCommands() {
        TfrmStandardExportacionForm* dialog = openDialog();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Exportación de Informe"));
        QCOMPARE(dialog->size(), QSize(500, 350));
        QTabWidget* pages = tabs(dialog);
        QCOMPARE(pages->count(), 4);
        const QStringList captions = {"Excel", "Word", "Adobe PDF", "Texto"};
        const QStringList names = {"tabExcel", "tabWord", "tabPDF", "tabTexto"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(pages->tabText(i), captions[i]);
            QCOMPARE(pages->widget(i)->objectName(), names[i]);
            QVERIFY(!pages->tabIcon(i).isNull());
        }
        QCOMPARE(pages->iconSize(), QSize(32, 32));
        QCOMPARE(pages->currentIndex(), 0);
        QCOMPARE(child<QLabel>(dialog, "lblGuardarEn")->text(), QStringLiteral("&Guardar en :"));
        QCOMPARE(child<QLabel>(dialog, "lblGuardarEn")->buddy(), edit(dialog));
        QVERIFY(edit(dialog)->isVisible());
        QVERIFY(edit(dialog)->browseAction());
        const struct {
            const char* button;
            const char* action;
            const char* hint;
            int key;
        } commands[] = {{"btnExportar", "actExportar", "Exportar", Qt::Key_F5},
                        {"btnCerrar", "actCerrar", "Cerrar", Qt::Key_F12}};
        for (const auto& command : commands) {
            auto* button = child<ui::ActionButton>(dialog, command.button);
            QVERIFY(button);
            QCOMPARE(button->size(), QSize(45, 45));
            QVERIFY(button->text().isEmpty());
            QCOMPARE(button->action()->objectName(), QString::fromLatin1(command.action));
            QCOMPARE(button->toolTip(), QString::fromUtf8(command.hint));
            QCOMPARE(button->action()->shortcut(), QKeySequence(command.key));
            QCOMPARE(button->action()->parent(),
                     child<ui::ActionList>(dialog, "ExportacionActions"));
        }
        // Anchored bottom right, above the help panel.
        QVERIFY(child<QWidget>(dialog, "btnCerrar")->geometry().right() < 500);
        QVERIFY(child<QWidget>(dialog, "btnExportar")->y() <
                child<QWidget>(dialog, "btnCerrar")->y());
        QVERIFY(child<QWidget>(dialog, "btnCerrar")->geometry().bottom() <
                child<QWidget>(dialog, "lblAyuda")->y());
    }

    // %1 becomes the program folder. The name shown is quoted only when the title contains a
    // space, as the "Diario" row shows.
    void defaultNameAndExtensions_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("shown");
        QTest::newRow("trial balance, Excel")
            << "Balance de Sumas y Saldos" << 0 << "\"%1/Balance de Sumas y Saldos.xls\"";
        QTest::newRow("trial balance, Word")
            << "Balance de Sumas y Saldos" << 1 << "\"%1/Balance de Sumas y Saldos.rtf\"";
        QTest::newRow("trial balance, PDF")
            << "Balance de Sumas y Saldos" << 2 << "\"%1/Balance de Sumas y Saldos.pdf\"";
        QTest::newRow("trial balance, text")
            << "Balance de Sumas y Saldos" << 3 << "\"%1/Balance de Sumas y Saldos.txt\"";
        QTest::newRow("title without a space is not quoted") << "Diario" << 2 << "%1/Diario.pdf";
    }
    // The dialog opens on Excel, so before the click the expected text is rewritten to ".xls".
    // After the click the extension follows the tab, and fileName() returns the path without
    // quotes.
    void defaultNameAndExtensions() {
        QFETCH(QString, title);
        QFETCH(int, tab);
        QFETCH(QString, shown);
        TfrmStandardExportacionForm* dialog = openDialog(title);
        QCOMPARE(edit(dialog)->text(), shown.arg(os::ProgramFolder::path())
                                           .replace(".pdf", ".xls")
                                           .replace(".rtf", ".xls")
                                           .replace(".txt", ".xls"));
        clickTab(dialog, tab);
        QCOMPARE(tabs(dialog)->currentIndex(), tab);
        QCOMPARE(edit(dialog)->text(), shown.arg(os::ProgramFolder::path()));
        // Handed out without the quotes.
        QVERIFY(!edit(dialog)->fileName().contains(u'"'));
        QVERIFY(edit(dialog)->fileName().startsWith(os::ProgramFolder::path() + u'/' + title));
    }

    // Only the extension of the last path part is replaced. Dots in folders, split by '/' or '\',
    // don't count, and a trailing dot is replaced: "/a/copia.tar.gz" with ".pdf" gives
    // "/a/copia.tar.pdf".
    void extensionRule_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no extension") << "/a/Informe"
                                      << ".xls"
                                      << "/a/Informe.xls";
        QTest::newRow("another extension") << "/a/Informe.doc"
                                           << ".rtf"
                                           << "/a/Informe.rtf";
        QTest::newRow("only the last one") << "/a/copia.tar.gz"
                                           << ".pdf"
                                           << "/a/copia.tar.pdf";
        QTest::newRow("dot in the folder only") << "/a/v1.2/Informe"
                                                << ".txt"
                                                << "/a/v1.2/Informe.txt";
        QTest::newRow("dot in a Windows folder") << "C:\\v1.2\\Informe"
                                                 << ".txt"
                                                 << "C:\\v1.2\\Informe.txt";
        QTest::newRow("name ends in a dot") << "/a/Informe."
                                            << ".xls"
                                            << "/a/Informe.xls";
        QTest::newRow("bare name") << "Informe.txt"
                                   << ".xls"
                                   << "Informe.xls";
    }
    void extensionRule() {
        QFETCH(QString, name);
        QFETCH(QString, extension);
        QFETCH(QString, expected);
        QCOMPARE(framework::withExtension(name, extension), expected);
    }

    // On the Excel tab F5 writes Excel content under the typed ".doc" name unchanged. Only a tab
    // change rewrites the name to the new tab's extension and shows it quoted.
    void typedNameKeepsItsExtensionUntilTheTabChanges() {
        MessageRecorder messages;
        TfrmStandardExportacionForm* dialog = openDialog();
        const QString typed = programFile(QStringLiteral("mi informe.doc"));
        typeFileName(dialog, typed);
        QTest::keyClick(dialog, Qt::Key_F5);
        QVERIFY(QFile::exists(typed));
        QVERIFY(exportedText(0, typed).contains(
            QStringLiteral("Quorlane S.A."))); // the Excel tab's format
        QCOMPARE(edit(dialog)->fileName(), typed);
        clickTab(dialog, 3);
        QCOMPARE(edit(dialog)->fileName(), programFile(QStringLiteral("mi informe.txt")));
        QCOMPARE(edit(dialog)->text(), u'"' + programFile(QStringLiteral("mi informe.txt")) + u'"');
        VERIFY_MESSAGES(messages);
    }

    void eachFormatWritesAFileItsReaderAccepts_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("file");
        QTest::newRow("Excel") << 0 << "Balance de Sumas y Saldos.xls";
        QTest::newRow("Word") << 1 << "Balance de Sumas y Saldos.rtf";
        QTest::newRow("Adobe PDF") << 2 << "Balance de Sumas y Saldos.pdf";
        QTest::newRow("Texto") << 3 << "Balance de Sumas y Saldos.txt";
    }
    // Every format must carry the company, year, title, page caption, an account row and the
    // total. Excel holds the total as a number cell, while the other formats hold the formatted
    // text.
    void eachFormatWritesAFileItsReaderAccepts() {
        QFETCH(int, tab);
        QFETCH(QString, file);
        MessageRecorder messages;
        TfrmStandardExportacionForm* dialog = openDialog();
        clickTab(dialog, tab);
        QTest::mouseClick(child<QWidget>(dialog, "btnExportar"), Qt::LeftButton);
        const QString path = programFile(file);
        QVERIFY2(QFile::exists(path), qPrintable(path));
        const QString text = exportedText(tab, path);
        for (const char* expected : {"Quorlane S.A.", "Ejercicio 2026", "Balance de Sumas y Saldos",
                                     "PÁGINA :", "110200", "Banco Nación", "TOTALES :"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)),
                     qPrintable(expected + (": " + text)));
        if (tab == 0)
            QVERIFY2(text.contains(QStringLiteral("2 1234.56")),
                     qPrintable(text)); // the total as a number cell
        else
            QVERIFY2(text.contains(QStringLiteral("1.234,56")), qPrintable(text));
        QVERIFY(dialog->isVisible()); // stays open for another format
        VERIFY_MESSAGES(messages);    // and says nothing
    }

    // Eight rows: each of the four formats, either over an existing file or as a new one.
    void fullDiskShowsTheReasonAndKeepsTheEarlierFile_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("earlier");
        const char* const formats[] = {"Excel", "Word", "Adobe PDF", "Texto"};
        for (int tab = 0; tab < 4; ++tab) {
            QTest::addRow("%s over an earlier file", formats[tab]) << tab << true;
            QTest::addRow("%s, a new file", formats[tab]) << tab << false;
        }
    }
    // On a disk that is full: the standard error box with the file and the system's
    // reason, the dialog still open, and nothing under the name but the earlier file.
    void fullDiskShowsTheReasonAndKeepsTheEarlierFile() {
        QFETCH(int, tab);
        QFETCH(bool, earlier);
        RUN_IN_A_CHILD_ON_A_FULL_DISK();
        fulldisk::Disk disk;
        // The file name gets the selected tab's extension, so the typed path matches what that
        // format writes.
        QVERIFY2(disk.prepare(QStringLiteral("Balance de Sumas y Saldos") +
                                  TfrmStandardExportacionForm::ExtensionDe(tab),
                              earlier, 0),
                 "the disk did not fill up");
        const QString& path = disk.path;
        MessageRecorder messages;
        // One box is allowed here. The checks below require exactly one error box with the path
        // and the system's reason.
        messages.expect();
        TfrmStandardExportacionForm* dialog = openDialog();
        clickTab(dialog, tab);
        typeFileName(dialog, path);
        QTest::keyClick(dialog, Qt::Key_F5);
        VERIFY_MESSAGES(messages);
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().icon, ui::MessageIcon::Error);
        QCOMPARE(messages.shown().first().text, fulldisk::message(path));
        QVERIFY(dialog->isVisible());
        QCOMPARE(disk.leftover(), QString());
    }

    // The old file is 20000 'x' bytes, far more than the export writes. Any tail left unreplaced,
    // or any question box, makes the test fail. This relies on the report text itself having no
    // 'x'.
    void existingFileReplacedWithoutAQuestion() {
        const QString path = programFile(QStringLiteral("Balance de Sumas y Saldos.txt"));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(QByteArray(20000, 'x'));
        }
        MessageRecorder messages;
        TfrmStandardExportacionForm* dialog = openDialog();
        clickTab(dialog, 3);
        QTest::keyClick(dialog, Qt::Key_F5);
        const QString text = exportedText(3, path);
        QVERIFY(text.contains(QStringLiteral("Quorlane S.A.")));
        QVERIFY(!text.contains(u'x'));
        VERIFY_MESSAGES(messages);
    }

    void closeKeysHideAndTheTabStays_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("F12") << int(Qt::Key_F12);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }
    // The dialog is run modal as the query window runs it, and whenModal's timer acts inside
    // exec(). The close key must hide the dialog and leave it a child of the window.
    void closeKeysHideAndTheTabStays() {
        QFETCH(int, key);
        MessageRecorder messages;
        TfrmStandardExportacionForm* dialog = openDialog();
        dialog->hide();
        // As the query window runs it: modal, answered by the user's keys.
        bool exported = false;
        whenModal([&](QDialog* shown) {
            clickTab(static_cast<TfrmStandardExportacionForm*>(shown), 3);
            QTest::keyClick(shown, Qt::Key_F5);
            exported = QFile::exists(programFile(QStringLiteral("Balance de Sumas y Saldos.txt")));
            QTest::keyClick(shown, Qt::Key(key));
        });
        dialog->exec();
        QVERIFY(exported);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(m_window->findChild<TfrmStandardExportacionForm*>(), dialog); // hidden, not freed

        // The next Exportar opens on "Texto" with the default name proposed anew.
        QString shownName;
        int shownTab = -1;
        whenModal([&](QDialog* shown) {
            shownTab = tabs(dialog)->currentIndex();
            shownName = edit(dialog)->fileName();
            QTest::keyClick(shown, Qt::Key(key));
        });
        // The name typed before exec() must be dropped: the dialog reopens on "Texto" and proposes
        // the default name again.
        typeFileName(dialog, QStringLiteral("/otro/nombre.pdf"));
        dialog->exec();
        QCOMPARE(shownTab, 3);
        QCOMPARE(shownName, programFile(QStringLiteral("Balance de Sumas y Saldos.txt")));
        VERIFY_MESSAGES(messages);
    }

    void positionRestoredAfterExport_data() {
        QTest::addColumn<bool>("ownerSteps");
        QTest::newRow("the query window's steps") << true;
        QTest::newRow("the report's data set") << false;
    }
    // With the owner's steps, save and restore are each called once. A dialog whose owner is a
    // plain QWidget restores row 2 by itself, and the counters stay at 0. Either way the controls
    // are disabled during every detail print and enabled again afterwards.
    void positionRestoredAfterExport() {
        QFETCH(bool, ownerSteps);
        MessageRecorder messages;
        TfrmStandardExportacionForm* dialog = openDialog();
        // An owner without steps of its own: the dialog keeps the data set's place itself.
        QWidget plainOwner;
        // Declared after plainOwner, so it is destroyed first and plainOwner does not try to
        // delete a stack object.
        TfrmStandardExportacionForm ownDialog(&plainOwner);
        if (!ownerSteps) {
            dialog->hide();
            dialog = &ownDialog;
            dialog->frmInforme = m_window->frmInforme;
            dialog->show();
            dialog->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(dialog));
        }
        db::DataSet& rows = m_window->query.dataSet;
        rows.setCurrentRow(2);
        QTest::keyClick(dialog, Qt::Key_F5);
        QVERIFY(QFile::exists(programFile(QStringLiteral("Balance de Sumas y Saldos.xls"))));
        QCOMPARE(rows.currentRow(), 2);
        QVERIFY(!rows.controlsDisabled());
        QVERIFY(m_window->controlsDisabledWhilePrinting);
        QCOMPARE(m_window->guardadas, ownerSteps ? 1 : 0);
        QCOMPARE(m_window->restauradas, ownerSteps ? 1 : 0);
        VERIFY_MESSAGES(messages);
    }

    // A folder that does not exist makes the PDF write fail. The test expects one error box naming
    // the path, no file, the dialog still open, and row 3 restored through the owner's step with
    // the controls enabled again.
    void failedExportShowsTheErrorAndRestoresThePosition() {
        MessageRecorder messages;
        messages.expect();
        TfrmStandardExportacionForm* dialog = openDialog();
        db::DataSet& rows = m_window->query.dataSet;
        rows.setCurrentRow(3);
        const QString path = programFile(QStringLiteral("no existe/informe.pdf"));
        typeFileName(dialog, path);
        QTest::keyClick(dialog, Qt::Key_F5);
        VERIFY_MESSAGES(messages);
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().icon, ui::MessageIcon::Error);
        QVERIFY2(messages.shown().first().text.contains(path),
                 qPrintable(messages.shown().first().text));
        QVERIFY(!QFile::exists(path));
        QVERIFY(dialog->isVisible());
        QCOMPARE(rows.currentRow(), 3);
        QVERIFY(!rows.controlsDisabled());
        QCOMPARE(m_window->restauradas, 1);
    }
};

MARVESTA_TEST_MAIN(tst_ExportacionForm)
#include "tst_ExportacionForm.moc"
