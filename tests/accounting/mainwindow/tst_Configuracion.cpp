/*
 * Tests the settings dialog TfrmConfiguracion against a fresh program folder for each test. Each
 * test opens the dialog through open(), drives it with keys and clicks, then checks two things:
 * the config file that ProgramFolderFixture reads back, and the messages MessageRecorder captured.
 * A file dialog or message box blocks the call that opens it, so whenModal must schedule the steps
 * for that window before the call is made. The tests cover confirming with Enter, with the button
 * and with F5, every way out that writes nothing, browsing for a database file, a very long path
 * and a write the file system refuses.
 */
#include "support/ApplicationTestMain.h"
#include "support/MessageRecorder.h"
#include "support/ProgramFolderFixture.h"

#include "accounting/mainwindow/Configuracion.h"
#include "platform/ui/KeyShortcuts.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// The only message a successful write shows. Tests compare the whole list of texts against it, so
// the number of entries equals the number of writes: two F5 presses give two entries.
const QString Reiniciar = QStringLiteral(
    "Para que los cambios tengan efecto debe cerrar y volver a abrir la aplicación.");

// A file that the settings dialog finds already there: other keys, a comment and Windows
// line breaks, all of which a confirm must keep.
const QByteArray ExistingConfig = "; Marvesta\r\n[GENERAL]\r\nEMPRESA_ACTUAL=3\r\n\r\n"
                                  "[BASE_DE_DATOS]\r\nPATH=servidor:/datos/CONTA.FDB\r\n\r\n"
                                  "[APARIENCIA]\r\nMOSTRAR_FONDO=1\r\n";

// Runs step on the next modal dialog of type T once it is showing.
template <typename T> void whenModal(std::function<void(T*)> step) {
    // The timer has no parent. It deletes itself through deleteLater the first time it finds a
    // visible modal T, so the step runs once.
    auto* timer = new QTimer;
    // A modal dialog's exec runs a nested event loop. That loop keeps delivering these 20 ms
    // timeouts while the test's call into the dialog is still blocked.
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, step] {
        // qobject_cast gives null when the active modal widget is of another type, for example a
        // QMessageBox while this timer waits for a QFileDialog. That tick then just waits.
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // The timer stops before step runs because step can open another modal and enter its event
        // loop. A running timer would fire inside that loop and run step a second time.
        timer->stop();
        timer->deleteLater();
        step(dialog);
    });
    timer->start();
}

// Clears the edit by selecting all and pressing Delete, then sends one KeyPress per character with
// Key_unknown and the character as its text. Letters with no key code, such as ñ, still reach the
// edit. An empty text leaves the edit empty, which the "empty path" row needs.
void typeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // One key event per character, accented letters included.
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(edit, &press);
    }
}

// The names the file dialog lists in the folder it shows.
QStringList listedNames(QFileDialog* dialog) {
    // Looks up the list child by object name and returns an empty list when there is none. A
    // caller's comparison then fails instead of dereferencing null.
    auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
    QStringList names;
    if (!list)
        return names;
    // The rows of the folder on show hang under the view's root index, not under the model's top
    // level.
    const QModelIndex root = list->rootIndex();
    for (int row = 0; row < list->model()->rowCount(root); ++row)
        names.append(list->model()->index(row, 0, root).data().toString());
    // Sorted so the comparison does not depend on the order in which the model loads or sorts the
    // entries.
    names.sort();
    return names;
}

} // namespace

// Each slot gets a new folder and at most one dialog. cleanup resets both.
class tst_Configuracion : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFolderFixture> m_folder;
    // Kept as a member so cleanup can destroy it before the folder it writes into. Each call to
    // open() replaces it.
    std::unique_ptr<TfrmConfiguracion> m_dialog;

    // The path the dialog shows when no config file exists: CONTA.FDB inside the program folder,
    // with native separators.
    QString defaultPath() const {
        return QDir::toNativeSeparators(m_folder->path() + QStringLiteral("/CONTA.FDB"));
    }
    // Shows the dialog without making it modal, so the test keeps control. qFatal aborts the run
    // because QVERIFY can only return from a void function, and this one returns a reference.
    TfrmConfiguracion& open() {
        m_dialog = std::make_unique<TfrmConfiguracion>(nullptr);
        m_dialog->show();
        if (!QTest::qWaitForWindowExposed(m_dialog.get()))
            qFatal("the settings dialog did not show");
        return *m_dialog;
    }

private slots:
    // A new temporary folder for each test, so no config file carries over from one test to the
    // next.
    void init() { m_folder = std::make_unique<ProgramFolderFixture>(); }
    void cleanup() {
        // The dialog goes before the folder it points into.
        m_dialog.reset();
        m_folder.reset();
    }

    // With no file present, the dialog opens on the database tab with defaultPath filled in and
    // the background ticked. Enter in the path field then confirms through the default button. The
    // new file holds only the two sections, with LF line ends.
    void opensWithTheDefaultsAndConfirmingMakesThemExplicit() {
        TfrmConfiguracion& dialog = open();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Configuración"));
        QCOMPARE(dialog.size(), QSize(500, 450));
        QCOMPARE(dialog.pagOpciones->currentWidget(), dialog.colBaseDeDatos);
        QCOMPARE(dialog.pagOpciones->tabText(0), QStringLiteral("&Base de Datos"));
        QCOMPARE(dialog.pagOpciones->tabText(1), QStringLiteral("&Apariencia"));
        QCOMPARE(dialog.lblBase->text(), QStringLiteral("Base de Datos :"));
        QCOMPARE(dialog.chkMostrarFondo->text(), QStringLiteral("Mostrar fondo de pantalla :"));
        QCOMPARE(dialog.edtBase->text(), defaultPath());
        QVERIFY(dialog.chkMostrarFondo->isChecked());

        // Enter in the path confirms through the default button and closes the dialog.
        MessageRecorder messages;
        // Each expect() stands for one message the following steps must show, as the counts in
        // these tests bear out. VERIFY_MESSAGES then checks them.
        messages.expect();
        dialog.edtBase->setFocus();
        QTest::keyClick(dialog.edtBase, Qt::Key_Return);
        QCOMPARE(messages.texts(), QStringList{Reiniciar});
        QCOMPARE(messages.shown().first().icon, ui::MessageIcon::Information);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // A file created from nothing gets LF line ends and only the two sections the dialog owns.
        QCOMPARE(m_folder->config(), "[BASE_DE_DATOS]\nPATH=" + defaultPath().toUtf8() +
                                         "\n\n[APARIENCIA]\nMOSTRAR_FONDO=1\n");
        VERIFY_MESSAGES(messages);
    }

    // Every row starts from ExistingConfig. The expected bytes keep the comment, the GENERAL
    // section and the CRLF line ends, and change only PATH and MOSTRAR_FONDO.
    void confirmWritesWhatWasTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("untick");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("server path, no background")
            << QStringLiteral("localhost:/srv/conta/CONTA.FDB") << true
            << QByteArray("; Marvesta\r\n[GENERAL]\r\nEMPRESA_ACTUAL=3\r\n\r\n"
                          "[BASE_DE_DATOS]\r\nPATH=localhost:/srv/conta/CONTA.FDB\r\n\r\n"
                          "[APARIENCIA]\r\nMOSTRAR_FONDO=0\r\n");
        // An empty field keeps the PATH key, with nothing after the equals sign, instead of
        // removing it.
        QTest::newRow("empty path")
            << QString() << false
            << QByteArray("; Marvesta\r\n[GENERAL]\r\nEMPRESA_ACTUAL=3\r\n\r\n"
                          "[BASE_DE_DATOS]\r\nPATH=\r\n\r\n"
                          "[APARIENCIA]\r\nMOSTRAR_FONDO=1\r\n");
        // Checks that spaces and a non-ASCII letter typed key by key come back in the file
        // unchanged.
        QTest::newRow("no check, spaces and accents")
            << QStringLiteral("/datos/Año 2026/conta.fdb") << false
            << QByteArray("; Marvesta\r\n[GENERAL]\r\nEMPRESA_ACTUAL=3\r\n\r\n"
                          "[BASE_DE_DATOS]\r\nPATH=/datos/A\xc3\xb1o 2026/conta.fdb\r\n\r\n"
                          "[APARIENCIA]\r\nMOSTRAR_FONDO=1\r\n");
    }
    void confirmWritesWhatWasTyped() {
        QFETCH(QString, typed);
        QFETCH(bool, untick);
        QFETCH(QByteArray, expected);
        m_folder->writeConfig(ExistingConfig);
        TfrmConfiguracion& dialog = open();
        // The PATH already in the file is loaded into the field before anything is typed.
        QCOMPARE(dialog.edtBase->text(), QStringLiteral("servidor:/datos/CONTA.FDB"));
        typeInto(dialog.edtBase, typed);
        if (untick) {
            // Alt+A works from the path field because the ampersand in the tab text gives that tab
            // a mnemonic.
            QTest::keyClick(dialog.edtBase, Qt::Key_A, Qt::AltModifier); // "&Apariencia"
            QCOMPARE(dialog.pagOpciones->currentWidget(), dialog.colApariencia);
            dialog.chkMostrarFondo->setFocus();
            // Space toggles the focused check box. Unticking it turns MOSTRAR_FONDO=1 into
            // MOSTRAR_FONDO=0.
            QTest::keyClick(dialog.chkMostrarFondo, Qt::Key_Space);
            QVERIFY(!dialog.chkMostrarFondo->isChecked());
        }
        MessageRecorder messages;
        messages.expect();
        QTest::mouseClick(dialog.btnConfirmar, Qt::LeftButton);
        QCOMPARE(messages.texts(), QStringList{Reiniciar});
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(m_folder->config(), expected);
        VERIFY_MESSAGES(messages);
    }

    // F5 writes the current values and shows the restart message each time, but leaves the dialog
    // open. A later Escape rejects the dialog and leaves the file as the last F5 wrote it.
    void f5WritesEachTimeAndStaysOpen() {
        TfrmConfiguracion& dialog = open();
        MessageRecorder messages;
        messages.expect();
        QTest::keyClick(dialog.edtBase, Qt::Key_F5);
        const QByteArray first = m_folder->config();
        QCOMPARE(first, "[BASE_DE_DATOS]\nPATH=" + defaultPath().toUtf8() +
                            "\n\n[APARIENCIA]\nMOSTRAR_FONDO=1\n");
        QVERIFY(dialog.isVisible());
        typeInto(dialog.edtBase, QStringLiteral("/otra/CONTA.FDB"));
        messages.expect();
        QTest::keyClick(dialog.edtBase, Qt::Key_F5);
        QCOMPARE(messages.texts(), (QStringList{Reiniciar, Reiniciar}));
        QVERIFY(dialog.isVisible());
        QCOMPARE(
            m_folder->config(),
            QByteArray("[BASE_DE_DATOS]\nPATH=/otra/CONTA.FDB\n\n[APARIENCIA]\nMOSTRAR_FONDO=1\n"));
        // Closing afterwards writes nothing more.
        typeInto(dialog.edtBase, QStringLiteral("/tercera/CONTA.FDB"));
        // The third path typed must not reach the file.
        QTest::keyClick(dialog.edtBase, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(
            m_folder->config(),
            QByteArray("[BASE_DE_DATOS]\nPATH=/otra/CONTA.FDB\n\n[APARIENCIA]\nMOSTRAR_FONDO=1\n"));
        VERIFY_MESSAGES(messages);
    }

    // Four ways out, each with and without an existing file: eight rows.
    void everyWayOutWithoutConfirmingWritesNothing_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("fileThere");
        for (const char* way : {"Cancelar", "F12", "Esc", "title bar"}) {
            QTest::addRow("%s, file there", way) << QString::fromLatin1(way) << true;
            QTest::addRow("%s, no file", way) << QString::fromLatin1(way) << false;
        }
    }
    void everyWayOutWithoutConfirmingWritesNothing() {
        QFETCH(QString, way);
        QFETCH(bool, fileThere);
        // Without a file, hasConfig must stay false afterwards: leaving the dialog does not even
        // create an empty file.
        if (fileThere)
            m_folder->writeConfig(ExistingConfig);
        TfrmConfiguracion& dialog = open();
        typeInto(dialog.edtBase, QStringLiteral("/cambiada/CONTA.FDB"));
        // Both the path and the check box are changed, so a write of either one would show in the
        // file.
        dialog.chkMostrarFondo->setChecked(false);
        // No expect() here, so VERIFY_MESSAGES fails if any message appears.
        MessageRecorder messages;
        if (way == QLatin1String("Cancelar"))
            QTest::mouseClick(dialog.btnCancelar, Qt::LeftButton);
        else if (way == QLatin1String("F12"))
            QTest::keyClick(dialog.edtBase, Qt::Key_F12);
        else if (way == QLatin1String("Esc"))
            QTest::keyClick(dialog.edtBase, Qt::Key_Escape);
        else
            QVERIFY(dialog.close());
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(m_folder->hasConfig(), fileThere);
        QCOMPARE(m_folder->config(), fileThere ? ExistingConfig : QByteArray());
        VERIFY_MESSAGES(messages);
    }

    // Neither Return nor keypad Enter on the check box confirms the dialog or toggles the box. The
    // dialog stays open and no file appears.
    void enterOnTheCheckBoxDoesNotConfirm() {
        TfrmConfiguracion& dialog = open();
        dialog.pagOpciones->setCurrentWidget(dialog.colApariencia);
        dialog.chkMostrarFondo->setFocus();
        MessageRecorder messages;
        QTest::keyClick(dialog.chkMostrarFondo, Qt::Key_Return);
        QTest::keyClick(dialog.chkMostrarFondo, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.chkMostrarFondo->isChecked());
        QVERIFY(!m_folder->hasConfig());
        VERIFY_MESSAGES(messages);
    }

    // "..." offers the databases of a folder, upper or lower case; the chosen file's full
    // path replaces the text, and cancelling the settings afterwards still writes nothing.
    void browsingPicksAFileAndCancelKeepsTheFile() {
        m_folder->writeConfig(ExistingConfig);
        QDir folder(m_folder->path());
        QVERIFY(folder.mkdir(QStringLiteral("datos")));
        // Three files, one of them not a database. Only the two with FDB extensions should be
        // listed, upper and lower case alike, under the "*.FDB" filter.
        for (const char* name : {"datos/CONTA.FDB", "datos/otra.fdb", "datos/notas.txt"}) {
            QFile file(folder.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        TfrmConfiguracion& dialog = open();
        // The file dialog is expected to open in the folder of the path already in the field, here
        // the datos folder.
        typeInto(dialog.edtBase, folder.filePath(QStringLiteral("datos/CONTA.FDB")));

        QStringList listed;
        QStringList labels;
        QString title;
        QStringList filters;
        // This step runs inside the click on btnExplorarBase, which blocks. Values are copied out
        // and compared after the click returns, because a failed check here only leaves the
        // lambda.
        whenModal<QFileDialog>([&](QFileDialog* files) {
            title = files->windowTitle();
            filters = files->nameFilters();
            labels = {files->labelText(QFileDialog::LookIn),
                      files->labelText(QFileDialog::FileName),
                      files->labelText(QFileDialog::FileType),
                      files->labelText(QFileDialog::Accept), files->labelText(QFileDialog::Reject)};
            // QTRY because the file system model fills the list asynchronously.
            QTRY_COMPARE(listedNames(files), (QStringList{"CONTA.FDB", "otra.fdb"}));
            listed = listedNames(files);
            auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            // Return in the name field accepts the dialog. The settings field then gets the file's
            // full path with native separators.
            typeInto(name, QStringLiteral("otra.fdb"));
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTest::mouseClick(dialog.btnExplorarBase, Qt::LeftButton);
        QCOMPARE(title, QStringLiteral("Seleccionar Base de Datos"));
        QCOMPARE(filters, QStringList{"Base de Datos (*.FDB)"});
        QCOMPARE(labels, (QStringList{"Buscar en:", "Nombre de archivo:", "Tipo de archivo:",
                                      "&Abrir", "Cancelar"}));
        QCOMPARE(listed, (QStringList{"CONTA.FDB", "otra.fdb"}));
        QCOMPARE(dialog.edtBase->text(),
                 QDir::toNativeSeparators(folder.filePath(QStringLiteral("datos/otra.fdb"))));

        // Cancelling the file dialog keeps what the field holds.
        whenModal<QFileDialog>([](QFileDialog* files) { files->reject(); });
        QTest::mouseClick(dialog.btnExplorarBase, Qt::LeftButton);
        QCOMPARE(dialog.edtBase->text(),
                 QDir::toNativeSeparators(folder.filePath(QStringLiteral("datos/otra.fdb"))));

        MessageRecorder messages;
        // Cancelling the settings leaves ExistingConfig byte for byte, even after a file was
        // picked.
        QTest::mouseClick(dialog.btnCancelar, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(m_folder->config(), ExistingConfig);
        VERIFY_MESSAGES(messages);
    }

    // A name typed into the file dialog, completed from its list and taken with Return: the
    // settings dialog gets the keyboard back, with no list of names left over it.
    void browsingByTypingGivesTheKeyboardBack() {
        QDir folder(m_folder->path());
        // Two names start with "otra", so the completer has more than one match to offer.
        for (const char* name : {"CONTA.FDB", "otra.fdb", "otra-copia.fdb"}) {
            QFile file(folder.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        TfrmConfiguracion& dialog = open();
        dialog.edtBase->setFocus();
        bool completing = false;
        whenModal<QFileDialog>([&](QFileDialog* files) {
            files->setDirectory(m_folder->path());
            auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            QTRY_COMPARE(listedNames(files),
                         (QStringList{"CONTA.FDB", "otra-copia.fdb", "otra.fdb"}));
            name->setFocus();
            QTest::keyClicks(name, QStringLiteral("otra"));
            // The completer popup must be showing after "otra". This proves completion was active
            // when Return is pressed.
            QTRY_VERIFY(name->completer() && name->completer()->popup()->isVisible());
            completing = true;
            QTest::keyClicks(name, QStringLiteral(".fdb"));
            // Return goes to whatever holds focus, which may be the completer popup rather than
            // the name field.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        // Space on the focused button opens the file dialog by keyboard alone.
        QTest::keyClick(dialog.btnExplorarBase, Qt::Key_Space);
        QVERIFY(completing);
        QCOMPARE(dialog.edtBase->text(),
                 QDir::toNativeSeparators(folder.filePath(QStringLiteral("otra.fdb"))));
        QVERIFY(!dialog.dlgSeleccionarBase->isVisible());
        // No other visible top-level window, such as a leftover completer popup, may remain. A
        // failure prints that window's class name.
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY2(!window->isVisible() || window == &dialog,
                     qPrintable(window->metaObject()->className()));
        // QTRY because focus comes back to the settings dialog only after the modal has closed.
        QTRY_VERIFY(QApplication::focusWidget() &&
                    QApplication::focusWidget()->window() == &dialog);
        // Tab goes on through the settings dialog.
        QWidget* before = QApplication::focusWidget();
        QTest::keyClick(before, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != before);
        QCOMPARE(QApplication::focusWidget()->window(), static_cast<QWidget*>(&dialog));
    }

    // A PATH longer than a line edit holds by default is written back whole.
    void aLongPathIsKeptWhole() {
        // 10 + 40000 + 10 = 40020 characters, above QLineEdit's default maxLength of 32767. The
        // field can only hold the whole path if its limit is raised.
        const QByteArray path = "servidor:/" + QByteArray(40000, 'a') + "/CONTA.FDB";
        m_folder->writeConfig("[BASE_DE_DATOS]\nPATH=" + path + "\n");
        TfrmConfiguracion& dialog = open();
        QCOMPARE(dialog.edtBase->text().size(), path.size());
        MessageRecorder messages;
        messages.expect();
        QTest::mouseClick(dialog.btnConfirmar, Qt::LeftButton);
        VERIFY_MESSAGES(messages);
        // Either line end is accepted: the source file used LF, and the written file may keep it
        // or use CRLF.
        QVERIFY(m_folder->config().contains("PATH=" + path + "\r\n") ||
                m_folder->config().contains("PATH=" + path + "\n"));
    }

    // The file dialog will not take a file that does not exist: it says so and stays open.
    void browsingRefusesAMissingFile() {
        TfrmConfiguracion& dialog = open();
        const QString before = dialog.edtBase->text();
        bool warned = false;
        bool stillOpen = false;
        whenModal<QFileDialog>([&](QFileDialog* files) {
            files->setDirectory(m_folder->path());
            auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            typeInto(name, QStringLiteral("falta.fdb"));
            // Registered before Return is pressed, because the warning box's exec blocks that key
            // click until the box is accepted.
            whenModal<QMessageBox>([&](QMessageBox* box) {
                warned = box->text().contains(QStringLiteral("falta.fdb"));
                box->accept();
            });
            QTest::keyClick(name, Qt::Key_Return);
            // Read after the warning box has closed. The file dialog must still be showing, since
            // it refused the missing name.
            stillOpen = files->isVisible();
            files->reject();
        });
        QTest::mouseClick(dialog.btnExplorarBase, Qt::LeftButton);
        QVERIFY(warned);
        QVERIFY(stillOpen);
        QCOMPARE(dialog.edtBase->text(), before);
    }

    // A directory sits at the config file's path, so the write fails. The error message must name
    // that path, with no restart message and no close after it.
    void aRefusedWriteNamesTheFileAndStopsThere() {
        // A folder where the file should be: the file system refuses to write it.
        QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("config.dat")));
        TfrmConfiguracion& dialog = open();
        dialog.edtBase->setText(QStringLiteral("/datos/Año 2025/CONTA.FDB"));
        dialog.chkMostrarFondo->setChecked(false);
        MessageRecorder messages;
        messages.expect();
        QTest::mouseClick(dialog.btnConfirmar, Qt::LeftButton);
        // Exactly one message: the error. No restart message follows it.
        QCOMPARE(messages.shown().size(), 1);
        // It stays open with the values, for the user to try again or to cancel.
        QCOMPARE(dialog.edtBase->text(), QStringLiteral("/datos/Año 2025/CONTA.FDB"));
        QVERIFY(!dialog.chkMostrarFondo->isChecked());
        QCOMPARE(messages.shown().first().icon, ui::MessageIcon::Error);
        QVERIFY2(messages.texts().first().contains(m_folder->configPath()),
                 qPrintable(messages.texts().first()));
        QVERIFY(dialog.isVisible()); // no further step: neither the message nor the close
        VERIFY_MESSAGES(messages);
    }
};

MARVESTA_TEST_MAIN(tst_Configuracion)
#include "tst_Configuracion.moc"
