/*
 * Tests the main window TfrmMain and program start-up: captions, the version check RunMarvesta
 * makes against the database's VERSION_INFO row, the action list, command bar pages, menus,
 * background, status bar, splash, grid styles and help. Every test writes a config file through
 * configure(), whose PATH points at a TestDatabase. Tests that only read share m_shared, built
 * once in initTestCase. Tests that change data call ownDatabase() first, and configure() then
 * prefers that database. The title test reruns this same executable as a child process on its own
 * Xvfb server and reads the TITULO lines the child prints.
 */
#include "support/ApplicationTestMain.h"
#include "support/MessageRecorder.h"
#include "support/ModalCloser.h"
#include "support/ProgramFolderFixture.h"
#include "support/TestDatabase.h"

#include "accounting/datamodule/Source.h"
#include "accounting/framework/WindowFixture.h"
#include "accounting/mainwindow/Main.h"
#include "accounting/mainwindow/Splash.h"
#include "accounting/mainwindow/Startup.h"
#include "platform/os/HelpFile.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/HelpPopup.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/OutlookBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Wallpaper.h"

#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// When this environment variable holds a folder, main runs runTitlesChild in that folder instead
// of the tests.
const char* const titlesChild = "MARVESTA_TITLES_CHILD";

// The title a window manager shows for a window: the X property the platform sets.
QString titleOnScreen(QWidget* window) {
    // nativeInterface gives null when the platform is not xcb. The placeholder text then makes the
    // on-screen comparison fail with a readable value.
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return QStringLiteral("<no X11 connection>");
    xcb_connection_t* connection = x11->connection();
    // Interns an atom name. xcb allocates the reply with malloc, so it is released with free. A
    // missing reply gives XCB_ATOM_NONE.
    const auto atom = [connection](const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    };
    // Asks for _NET_WM_NAME typed as UTF8_STRING. The length argument counts 32-bit units, so up
    // to 16384 bytes. No reply leaves the title empty.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, static_cast<xcb_window_t>(window->winId()),
                         atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 4096),
        nullptr);
    QString title;
    if (reply) {
        title = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                  xcb_get_property_value_length(reply));
        std::free(reply);
    }
    return title;
}

// Prints TITULO, which window, the title as set and the title on screen, separated by tabs for the
// parent to split. The line is flushed at once so it reaches the parent's pipe before the child
// ends.
void reportTitle(const char* which, QWidget* window) {
    std::printf("TITULO\t%s\t%s\t%s\n", which, qPrintable(window->windowTitle()),
                qPrintable(titleOnScreen(window)));
    std::fflush(stdout);
}

// Child mode, on a real X server: the main window, the settings dialog and the message box
// its F5 shows, each reporting its title as the program sets it and as the X server has it.
int runTitlesChild(const QString& folder) {
    // Uses the folder the parent prepared, whose config points at the shared test database.
    os::ProgramFolder::setPath(folder);
    InitMarvesta();
    auto window = std::make_unique<TfrmMain>();
    // Closed at once instead of waiting for the splash's own timer.
    if (frmSplash)
        frmSplash->close();
    window->showMaximized();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return 2;
    reportTitle("principal", window.get());
    // The order of steps matters. On the settings dialog, the title is reported, then the message
    // box step is registered, and only then F5 is pressed, which shows the box. That box reports
    // its title and takes Return, after which F12 closes the settings.
    whenModal([](QDialog* settings) {
        reportTitle("configuracion", settings);
        whenModal(
            [](QDialog* box) {
                reportTitle("mensaje", box);
                QTest::keyClick(box, Qt::Key_Return);
            },
            settings);
        QTest::keyClick(settings, Qt::Key_F5);
        QTest::keyClick(settings, Qt::Key_F12);
    });
    // Blocks while the settings dialog is modal and returns once F12 has closed it. 0 becomes the
    // exit code the parent checks.
    window->actConfiguracion->trigger();
    return 0;
}

// The help file from the sources, located relative to the test data directory.
const QString helpSource = QStringLiteral(MARVESTA_TEST_DATA_DIR "/../accounting/help/CONTA.HLP");

// Collects the texts of the actions in order. With visibleOnly, hidden actions are skipped.
QStringList captions(const QList<QAction*>& actions, bool visibleOnly) {
    QStringList result;
    for (QAction* action : actions)
        if (!visibleOnly || action->isVisible())
            result.append(action->text());
    return result;
}

} // namespace

class tst_Main : public QObject {
    Q_OBJECT

    // Tests that only read use one database; tests that change it make their own.
    std::unique_ptr<TestDatabase> m_shared;
    // The database a test owns. Reset in cleanup and preferred over m_shared by configure().
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ProgramFolderFixture> m_folder;

    // Replaces any database this test made before.
    TestDatabase& ownDatabase() {
        m_db = std::make_unique<TestDatabase>();
        return *m_db;
    }
    // Writes a PATH line, then the extra text as given. Extra must carry its own section header
    // and line ends, for example "[GENERAL]\nEMPRESA_ACTUAL=1\n".
    void configure(const QByteArray& extra = {}) {
        const TestDatabase& database = m_db ? *m_db : *m_shared;
        m_folder->writeConfig("[BASE_DE_DATOS]\nPATH=" + database.path().toUtf8() + "\n" + extra);
    }
    // Always works on a new own database, so the shared one is never changed. The update has no
    // where clause, so it touches every row of VERSION_INFO.
    void setVersionRow(int versionBd, int major, int minor, int release, int build) {
        ownDatabase().runSql(
            QStringLiteral("update VERSION_INFO set VERSION_BD = %1, APLICACION_MAJOR = %2, "
                           "APLICACION_MINOR = %3, APLICACION_RELEASE = %4, "
                           "APLICACION_BUILD = %5;")
                .arg(versionBd)
                .arg(major)
                .arg(minor)
                .arg(release)
                .arg(build));
    }

private slots:
    void initTestCase() {
        InitMarvesta();
        // The captions expected further down rely on the running version being 1.2.0.0.
        QCOMPARE(BuildVersion(), (os::ProgramVersion{1, 2, 0, 0}));
        QCOMPARE(os::ProgramVersion::running(), (os::ProgramVersion{1, 2, 0, 0}));
        QCOMPARE(ui::Application::title(), QStringLiteral("Quorlane Contabilidad"));
        m_shared = std::make_unique<TestDatabase>();
    }
    void cleanupTestCase() { m_shared.reset(); }
    void init() { m_folder = std::make_unique<ProgramFolderFixture>(); }
    void cleanup() {
        // The folder goes first, then the database its config named.
        m_folder.reset();
        m_db.reset();
    }

    // Under a window manager the title bar shows the X server's title of each window: the
    // caption alone, never followed by the program's name.
    void titlesOnScreenAreTheCaptionsAlone() {
        QProcess server;
        // With -displayfd 1, Xvfb picks a free display and writes its number and a newline to
        // standard output. The loop reads until it sees that newline, or until 20 s pass with no
        // output.
        server.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"),
                      QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-screen"),
                      QStringLiteral("0"), QStringLiteral("1024x768x24")});
        QVERIFY2(server.waitForStarted(), "Xvfb did not start");
        QString display;
        while (!display.contains(u'\n') && server.waitForReadyRead(20000))
            display += QString::fromLatin1(server.readAllStandardOutput());
        QVERIFY2(!display.trimmed().isEmpty(), "Xvfb gave no display");
        configure();

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(titlesChild), m_folder->path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // DISPLAY is a colon followed by the number Xvfb reported.
        environment.insert(QStringLiteral("DISPLAY"), u':' + display.trimmed());
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The same executable with no arguments. The environment variable makes main take the
        // child branch.
        program.start(QCoreApplication::applicationFilePath(), QStringList());
        const bool ended = program.waitForFinished(120000);
        // The server is stopped before any check can return early, whether or not the child ended.
        server.terminate();
        server.waitForFinished(10000);
        QVERIFY2(ended, "the program did not end");
        QCOMPARE(program.exitCode(), 0);

        // Keyed by window name, so keys() comes back sorted. The value holds the title as set and
        // the title on screen.
        QMap<QString, QStringList> titles; // window: as set, as on screen
        for (const QString& line : QString::fromUtf8(program.readAllStandardOutput()).split(u'\n'))
            if (line.startsWith(QLatin1String("TITULO\t")))
                titles.insert(line.section(u'\t', 1, 1), line.split(u'\t').mid(2));
        QCOMPARE(titles.keys(), (QStringList{"configuracion", "mensaje", "principal"}));
        QCOMPARE(titles.value("configuracion"), (QStringList{"Configuración", "Configuración"}));
        QCOMPARE(titles.value("mensaje"),
                 (QStringList{"Quorlane Contabilidad", "Quorlane Contabilidad"}));
        const QStringList main = titles.value("principal");
        // The database part depends on the shared database's version row, so only the prefix is
        // pinned.
        QVERIFY2(
            main.value(0).startsWith(QStringLiteral(
                "Quorlane Contabilidad - Versión MONOUSUARIO   (v1.2.0.0)   -   (DATABASE: v")),
            qPrintable(main.value(0)));
        // The X server's title equals the caption exactly, with no program name added after it.
        QCOMPARE(main.value(1), main.value(0));
    }

    void caption_data() {
        QTest::addColumn<int>("versionBd");
        QTest::addColumn<QString>("databaseText");
        // Both stored VERSION_BD values and the text each must produce in the caption.
        QTest::newRow("105") << 105 << "   -   (DATABASE: v1.05)";
        QTest::newRow("5") << 5 << "   -   (DATABASE: v5.5)";
    }
    void caption() {
        QFETCH(int, versionBd);
        QFETCH(QString, databaseText);
        setVersionRow(versionBd, 1, 2, 0, 0);
        configure();
        MessageRecorder messages;
        TfrmMain window;
        VERIFY_MESSAGES(messages);
        QCOMPARE(window.windowTitle(),
                 QStringLiteral("Quorlane Contabilidad - Versión MONOUSUARIO   (v1.2.0.0)") +
                     databaseText);
        QVERIFY(!window.terminationRequested());
    }

    void captionWithOtherProgramVersion() {
        // The caption's program version follows the application version set here.
        QCoreApplication::setApplicationVersion(QStringLiteral("3.0.7.12"));
        configure();
        MessageRecorder messages;
        TfrmMain window;
        InitMarvesta();
        VERIFY_MESSAGES(messages);
        QVERIFY(window.windowTitle().contains(QStringLiteral("   (v3.0.7.12)   -")));
    }

    void versionCheck_data() {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("release");
        QTest::addColumn<int>("build");
        QTest::addColumn<bool>("refused");
        QTest::newRow("1.2.0.0") << 1 << 2 << 0 << 0 << false;
        QTest::newRow("1.1.9.9") << 1 << 1 << 9 << 9 << false;
        QTest::newRow("0.9.0.0") << 0 << 9 << 0 << 0 << false;
        QTest::newRow("1.2.0.1") << 1 << 2 << 0 << 1 << true;
        QTest::newRow("1.3.0.0") << 1 << 3 << 0 << 0 << true;
        QTest::newRow("2.0.0.0") << 2 << 0 << 0 << 0 << true;
    }
    void versionCheck() {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, release);
        QFETCH(int, build);
        QFETCH(bool, refused);
        setVersionRow(105, major, minor, release, build);
        configure();
        MessageRecorder messages;
        // A refusal must show one box with only an Ok button.
        if (refused)
            messages.expect(ui::MessageButton::Ok);
        bool shown = false;
        bool maximized = false;
        QTimer closer;
        closer.setInterval(50);
        // Polls every 50 ms. Once the main window shows, it records whether it is maximized and
        // triggers Salir so RunMarvesta returns.
        connect(&closer, &QTimer::timeout, this, [&] {
            if (frmMain && frmMain->isVisible()) {
                shown = true;
                maximized =
                    frmMain->isMaximized() || frmMain->windowState().testFlag(Qt::WindowMaximized);
                frmMain->actSalir->trigger();
            }
        });
        closer.start();
        // After 20 s the event loop exits with 99, so a run that hangs fails the exit code check
        // instead of blocking the suite.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, this, [] { QCoreApplication::exit(99); });
        guard.start(20000);
        const int exitCode = RunMarvesta();
        QCOMPARE(exitCode, 0);
        VERIFY_MESSAGES(messages);
        // After RunMarvesta the global main window is gone in both cases.
        QCOMPARE(frmMain, nullptr);
        if (refused) {
            const ui::Message& box = messages.shown().first();
            QCOMPARE(box.text, QStringLiteral("La versión mínima que soporta esta base de datos es "
                                              "superior a la del producto."));
            QCOMPARE(box.caption, QStringLiteral("Quorlane Contabilidad"));
            QCOMPARE(box.icon, ui::MessageIcon::Exclamation);
            QCOMPARE(box.buttons, QList<ui::MessageButton>{ui::MessageButton::Ok});
            QVERIFY(box.owner.isNull());
        } else {
            // It ran until "Salir" closed it, shown maximized.
            QVERIFY(shown);
            QVERIFY(maximized);
        }
    }

    void databaseThatCannotBeOpened() {
        // The path does not exist, so opening the database fails.
        m_folder->writeConfig("[BASE_DE_DATOS]\nPATH=/no/existe/CONTA.FDB\n");
        MessageRecorder messages;
        messages.expect();
        TfrmMain window;
        VERIFY_MESSAGES(messages);
        QCOMPARE(messages.shown().first().icon, ui::MessageIcon::Error);
        QVERIFY(
            window.windowTitle().endsWith(QStringLiteral("   (v1.2.0.0)   -   (DATABASE: v.)")));
        QVERIFY(!window.terminationRequested());
        QCOMPARE(window.StatusBar->panelText(0), QString());
        // Even after the failure, every action still reports its command as enabled.
        for (ui::Action* action : window.Actions->actions())
            QVERIFY2(action->isCommandEnabled(), qPrintable(action->objectName()));

        // A command that fails shows the database layer's error; the window stays usable.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Page 2 is Ejercicio, and its last button is Cerrar Ejercicio.
        window.barMenu->setCurrentPage(2);
        ui::BarButton* cerrar = window.barMenu->buttons(2).last();
        QCOMPARE(cerrar->action(), window.actCerrarEjercicio);
        messages.expect();
        QTest::mouseClick(cerrar, Qt::LeftButton);
        VERIFY_MESSAGES(messages);
        QCOMPARE(messages.shown().last().icon, ui::MessageIcon::Error);
        QVERIFY(window.isVisible());
        messages.expect();
        window.actGenerarAjusteInflacion->trigger();
        VERIFY_MESSAGES(messages);
    }

    void commands_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("visible");
        // 31 rows, one per action. Only actConfiguracion and actIndiceAjuste are hidden.
        const struct {
            const char* name;
            const char* category;
            const char* caption;
            bool visible;
        } table[] = {
            {"actConfiguracion", "Sistema", "Configuración", false},
            {"actEmpresas", "Sistema", "Empresas", true},
            {"actSeleccionarEmpresa", "Sistema", "Seleccionar Empresa", true},
            {"actAbrirAyuda", "Sistema", "Abrir Ayuda", true},
            {"actAcercaDe", "Sistema", "Acerca de", true},
            {"actSalir", "Sistema", "Salir", true},
            {"actEjercicios", "Empresa", "Ejercicios", true},
            {"actSeleccionarEjercicio", "Empresa", "Seleccionar Ejercicio", true},
            {"actPlanCuentas", "Ejercicio", "Plan de Cuentas", true},
            {"actCentrosCostos", "Ejercicio", "Centros de Costos / Gastos", true},
            {"actTiposAsiento", "Ejercicio", "Tipos de Asiento", true},
            {"actAsientosModelos", "Ejercicio", "Asientos Modelo", true},
            {"actTrasladoDatos", "Ejercicio", "Traslado de Datos", true},
            {"actCerrarEjercicio", "Ejercicio", "Cerrar Ejercicio", true},
            {"actIndiceAjuste", "Ejercicio", "Indice Ajuste", false},
            {"actAsientos", "Asientos", "Registración", true},
            {"actRenumerarAsientos", "Asientos", "Renumerar Asientos", true},
            {"actGenerarAsientoApertura", "Asientos", "Generar Asiento de Apertura", true},
            {"actGenerarAjusteInflacion", "Asientos", "Generar Ajuste por Inflación", true},
            {"actGenerarAsientosCierre", "Asientos", "Generar Asientos de Cierre", true},
            {"actMayores", "Informes", "Mayores", true},
            {"actBalanceSaldos", "Informes", "Balance de Sumas y Saldos", true},
            {"actBalancePresentacion", "Informes", "Balance de Presentación", true},
            {"actDiario", "Informes", "Diario", true},
            {"actBalanceCentrosCostos", "Informes", "Informe Centros de Costos", true},
            {"actBalanceComparativo", "Informes", "Balance Comparativo", true},
            {"actBalanceEvolutivo", "Informes", "Balance Evolutivo de Saldos", true},
            {"actConectar", "BaseDeDatos", "Conectar", true},
            {"actBackupAutomatico", "BaseDeDatos", "Backup Automático", true},
            {"actGenerarBackup", "BaseDeDatos", "Generar Backup", true},
            {"actRestaurarBackup", "BaseDeDatos", "Restaurar Backup", true},
        };
        for (const auto& row : table)
            QTest::newRow(row.name)
                << row.name << row.category << QString::fromUtf8(row.caption) << row.visible;
    }
    void commands() {
        QFETCH(QString, name);
        QFETCH(QString, category);
        QFETCH(QString, caption);
        QFETCH(bool, visible);
        configure();
        MessageRecorder messages;
        TfrmMain window;
        VERIFY_MESSAGES(messages);
        ui::Action* action = window.Actions->action(name);
        QVERIFY(action);
        QCOMPARE(action->category(), category);
        QCOMPARE(action->text(), caption);
        QCOMPARE(action->isVisible(), visible);
        // No action has a shortcut, and only actIndiceAjuste has a hint.
        QVERIFY(action->shortcut().isEmpty());
        QCOMPARE(action->hint(),
                 name == "actIndiceAjuste" ? QStringLiteral("Indice de Ajuste") : QString());
        QCOMPARE(window.Actions->actions().size(), 31);
    }

    // Five pages. The bar is 150 wide inside a panel 151 wide, and page 0 starts current.
    void commandBarPages() {
        configure();
        MessageRecorder messages;
        TfrmMain window;
        QCOMPARE(window.barMenu->pageCount(), 5);
        QCOMPARE(window.barMenu->currentPage(), 0);
        QCOMPARE(window.barMenu->width(), 150);
        QCOMPARE(window.pnlBar->width(), 151);
        const QList<QStringList> expected = {
            {"Configuración", "Empresas", "Abrir Ayuda", "Salir"},
            {"Seleccionar Empresa", "Ejercicios"},
            {"Seleccionar Ejercicio", "Plan de Cuentas", "Centros de Costos / Gastos",
             "Tipos de Asiento", "Asientos Modelo", "Traslado de Datos", "Cerrar Ejercicio"},
            {"Registración", "Renumerar Asientos", "Generar Asiento de Apertura",
             "Generar Ajuste por Inflación"},
            {"Mayores", "Balance de Sumas y Saldos", "Balance de Presentación", "Diario",
             "Informe Centros de Costos", "Balance Comparativo", "Balance Evolutivo de Saldos"},
        };
        const QStringList pages = {"Sistema", "Empresa", "Ejercicio", "Asientos", "Informes"};
        for (int page = 0; page < 5; ++page) {
            QCOMPARE(window.barMenu->pageCaption(page), pages[page]);
            QStringList texts;
            for (ui::BarButton* button : window.barMenu->buttons(page)) {
                // Long captions wrap onto two lines, so the newline is replaced with a space
                // before comparing.
                texts.append(button->text().replace(u'\n', u' ')); // long ones in two lines
                QVERIFY(!button->icon().isNull());
            }
            QCOMPARE(texts, expected[page]);
        }
    }

    // Hidden top-level menus are recorded in parentheses and get no entry in items. items.at(1) is
    // therefore Empresa, not Base de Datos.
    void mainMenu() {
        configure();
        MessageRecorder messages;
        TfrmMain window;
        QStringList titles;
        QList<QStringList> items;
        for (QAction* menuAction : window.mnuMain->actions()) {
            if (!menuAction->isVisible()) {
                titles.append(QStringLiteral("(") + menuAction->text() + QStringLiteral(")"));
                continue;
            }
            titles.append(menuAction->text());
            items.append(captions(menuAction->menu()->actions(), true));
        }
        QCOMPARE(titles, (QStringList{"Sistema", "(Base de Datos)", "Empresa", "Ejercicio",
                                      "Asientos", "Informes", "Ayuda"}));
        QCOMPARE(items.at(0), (QStringList{"Empresas", "Salir"}));
        QCOMPARE(items.at(1), (QStringList{"Seleccionar Empresa", "Ejercicios"}));
        QCOMPARE(items.at(2),
                 (QStringList{"Seleccionar Ejercicio", "Plan de Cuentas",
                              "Centros de Costos / Gastos", "Tipos de Asiento", "Asientos Modelo",
                              "Traslado de Datos", "Cerrar Ejercicio"}));
        QCOMPARE(items.at(3), (QStringList{"Registración", "Generar Asiento de Apertura",
                                           "Generar Ajuste por Inflación", "Renumerar Asientos"}));
        QCOMPARE(items.at(4).size(), 7);
        QCOMPARE(items.at(5), (QStringList{"Abrir Ayuda", "Acerca de"}));
        QMenu* sistema = window.mnuMain->findChild<QMenu*>(QStringLiteral("mnuSistema"));
        QVERIFY(sistema);
        // Counting hidden actions too, Configuración is still in the Sistema menu, before
        // Empresas.
        QCOMPARE(captions(sistema->actions(), false),
                 (QStringList{"Configuración", "Empresas", "Salir"}));
    }

    // With no current company in the config, only Seleccionar Empresa and the Sistema page react.
    // ModalCloser closes each modal that opens and records its class name.
    void noCompanyOnlySistemaReacts() {
        configure();
        MessageRecorder messages;
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList ran;
        for (ui::Action* action : window.Actions->actions())
            connect(action, &QAction::triggered, this,
                    [&ran, action] { ran.append(action->objectName()); });
        ModalCloser closer;
        window.barMenu->setCurrentPage(1);
        const QList<ui::BarButton*> empresa = window.barMenu->buttons(1);
        // Ejercicios is disabled, so clicking it records nothing.
        QTest::mouseClick(empresa.at(1), Qt::LeftButton); // Ejercicios: disabled
        QTest::mouseClick(empresa.at(0), Qt::LeftButton); // Seleccionar Empresa
        QCOMPARE(ran, QStringList{"actSeleccionarEmpresa"});
        QCOMPARE(closer.closed(), QStringList{"TfrmSeleccionarEmpresaActual"});
        // Every button on pages 2 to 4 is clicked, and none of them may trigger an action.
        for (int page : {2, 3, 4}) {
            window.barMenu->setCurrentPage(page);
            for (ui::BarButton* button : window.barMenu->buttons(page))
                QTest::mouseClick(button, Qt::LeftButton);
        }
        QCOMPARE(ran, QStringList{"actSeleccionarEmpresa"});
        // The hidden "Configuración" keeps a working button on the "Sistema" page.
        const QByteArray config = m_folder->config();
        window.barMenu->setCurrentPage(0);
        QTest::mouseClick(window.barMenu->buttons(0).first(), Qt::LeftButton);
        QCOMPARE(ran.last(), QStringLiteral("actConfiguracion"));
        // QTRY because the closer acts on the modal asynchronously. The settings dialog is
        // cancelled, so the file is unchanged.
        QTRY_COMPARE(closer.closed().last(), QStringLiteral("TfrmConfiguracion"));
        QCOMPARE(m_folder->config(), config); // cancelled: nothing written
        VERIFY_MESSAGES(messages);
    }

    void inflationAdjustmentAndAbout() {
        // Company 1 with exercise 1 as its current one. EMPRESA_ACTUAL=1 in the config then
        // selects it.
        ownDatabase().runSql(QStringLiteral(
            "insert into EMPRESAS (ID_EMPRESA, NOMBRE, CUIT) values (1, 'Uno', '30-1');"
            "insert into EJERCICIOS (ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO, "
            "FECHA_FIN, CERRADO, VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS, "
            "VERIFICA_DIGITOS_CUENTAS) values (1, 1, null, '2024-01-01', '2024-12-31', 0, 0, 6, 0);"
            "update EMPRESAS set REF_EJERCICIO_ACTUAL = 1;"));
        configure("[GENERAL]\nEMPRESA_ACTUAL=1\n");
        MessageRecorder messages;
        TfrmMain window;
        // Acerca de must not raise any message through the recorder.
        window.actAcercaDe->trigger();
        VERIFY_MESSAGES(messages); // nothing shown
        messages.expect();
        window.actGenerarAjusteInflacion->trigger();
        VERIFY_MESSAGES(messages);
        QCOMPARE(messages.texts(), QStringList{"Disponible en próximas versiones."});
        QCOMPARE(messages.shown().first().icon, ui::MessageIcon::Information);
        QCOMPARE(messages.shown().first().caption, QStringLiteral("Quorlane Contabilidad"));
    }

    void background_data() {
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<bool>("visible");
        // No setting and 1 show the background, and 0 hides it. Lower-case section and key names
        // are read as well, and 7 counts as showing.
        QTest::newRow("absent") << QByteArray() << true;
        QTest::newRow("1") << QByteArray("[APARIENCIA]\nMOSTRAR_FONDO=1\n") << true;
        QTest::newRow("0") << QByteArray("[APARIENCIA]\nMOSTRAR_FONDO=0\n") << false;
        QTest::newRow("other integer") << QByteArray("[apariencia]\nmostrar_fondo=7\n") << true;
    }
    void background() {
        QFETCH(QByteArray, setting);
        QFETCH(bool, visible);
        configure(setting);
        MessageRecorder messages;
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.imgFondo->isVisible(), visible);
        QVERIFY(!window.imgFondo->picture().isNull());
        // The central area is gray whether the picture shows or not.
        const QColor gray = window.centralWidget()->palette().color(QPalette::Window);
        QCOMPARE(gray, QColor(128, 128, 128));
    }

    void statusBarAndResize() {
        configure();
        MessageRecorder messages;
        TfrmMain window;
        QCOMPARE(window.StatusBar->panelCount(), 3);
        QCOMPARE(window.StatusBar->toolTip(),
                 QStringLiteral("Doble Click para Seleccionar Empresa Actual"));
        window.resize(1000, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Each of the first two panels takes half of the central width less the 151 of pnlBar: at
        // 500 wide that is 349 / 2 = 174.
        QTRY_COMPARE(window.StatusBar->panelWidth(0), (window.centralWidget()->width() - 151) / 2);
        window.resize(500, 600);
        QTRY_COMPARE(window.centralWidget()->width(), 500);
        QCOMPARE(window.StatusBar->panelWidth(0), (500 - 151) / 2);
        QCOMPARE(window.StatusBar->panelWidth(1), (500 - 151) / 2);
    }

    // The splash is parented to the window, 400 by 275, frameless and on top, with a 2500 ms
    // timer. At 2000 ms it still exists, and within 3 s more frmSplash becomes null.
    void splashClosesAfterItsTimer() {
        configure();
        MessageRecorder messages;
        TfrmMain window;
        QVERIFY(frmSplash);
        QCOMPARE(frmSplash->parent(), &window);
        QVERIFY(frmSplash->isVisible());
        QCOMPARE(frmSplash->size(), QSize(400, 275));
        QCOMPARE(frmSplash->tmrClose->interval(), 2500);
        QVERIFY(frmSplash->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(frmSplash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QTest::qWait(2000);
        QVERIFY(frmSplash);
        QTRY_VERIFY_WITH_TIMEOUT(frmSplash == nullptr, 3000);
    }

    void gridStyles() {
        configure();
        MessageRecorder messages;
        TfrmMain window;
        QCOMPARE(window.stySeleccion.background, QColor(10, 36, 106));
        QCOMPARE(window.stySeleccion.text, QColor(Qt::white));
        QCOMPARE(window.styContenidoPar.background, QColor(192, 220, 192));
        QCOMPARE(window.styAzul.background, QColor(58, 110, 165));
        QCOMPARE(window.styPastel.background, QColor(255, 255, 225));
        QCOMPARE(window.styRojo.background, QColor(255, 0, 0));
        QCOMPARE(window.styRojo.text, QColor(Qt::white));
    }

    void helpContentsAndPopups() {
        // The help file is placed next to the config in the program folder.
        QVERIFY(QFile::copy(helpSource, m_folder->path() + QStringLiteral("/CONTA.HLP")));
        configure();
        MessageRecorder messages;
        TfrmMain window;
        window.show();
        window.actAbrirAyuda->trigger();
        VERIFY_MESSAGES(messages);
        // The lambda is called at once to find the visible top-level widget named HelpViewer.
        auto* viewer = qobject_cast<ui::HelpViewer*>([] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("HelpViewer") && w->isVisible())
                    return w;
            return static_cast<QWidget*>(nullptr);
        }());
        QVERIFY(viewer);
        // Abrir Ayuda opens the viewer on the file's contents topic.
        QCOMPARE(viewer->currentTopic(), viewer->helpFile().contents().id);
        viewer->close();

        // Context popup 1 opens as a child of the main window.
        ui::Help::request(ui::HelpCommand::ContextPopup, 1);
        auto* popup = window.findChild<ui::HelpPopup*>(QStringLiteral("HelpPopup"));
        QVERIFY(popup);
        QVERIFY(popup->text().startsWith(QStringLiteral("Barra de estado")));
        popup->close();
    }

    // Every visible command, and the hidden Configuración, must appear in the help text as its
    // caption followed by a colon. BaseDeDatos commands, Acerca de and Generar Asientos de Cierre
    // are exempt.
    void helpFileDescribesEveryCommand() {
        const os::HelpFile help = os::HelpFile::load(helpSource);
        QString all;
        for (const os::HelpTopic& topic : help.topics())
            all += topic.text + QLatin1Char('\n');
        configure();
        MessageRecorder messages;
        TfrmMain window;
        for (ui::Action* action : window.Actions->actions()) {
            if (!action->isVisible() && action != window.actConfiguracion)
                continue;
            if (action->category() == QLatin1String("BaseDeDatos") ||
                action == window.actAcercaDe || action == window.actGenerarAsientosCierre)
                continue;
            QVERIFY2(all.contains(action->text() + QLatin1Char(':')), qPrintable(action->text()));
        }
        QVERIFY(help.popup(1));
    }
};

int main(int argc, char** argv) {
    ui::Application app(argc, argv);
    // Fonts are fixed at 96 DPI, so text metrics do not depend on the display.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // Checked before qExec, so a child process never runs the tests itself.
    if (const QString folder = qEnvironmentVariable(titlesChild); !folder.isEmpty())
        return runTitlesChild(folder);
    tst_Main tc;
    // Lets QFINDTESTDATA resolve paths relative to this source file.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_Main.moc"
