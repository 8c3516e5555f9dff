/*
 * Builds the program's main window and runs its start-up. One table of commands fills the action
 * list with names, categories, captions, pictures and handlers, and the command bar pages and the
 * menus then place those same actions, so createActions must run before createCommandBar and
 * createMenu. FormCreate runs last from the constructor: it shows the splash, creates the data
 * module, builds the title from the program and database versions, and may ask the application to
 * end. Most handlers open a window owned by this one. Report commands first create the query
 * window, hand it to a filter dialog through frmConsulta, and show it only when that dialog is
 * accepted. The destructor frees owned top-level windows before the data module and clears
 * frmMain.
 */
#include "Main.h"

#include "accounting/entries/Asiento.h"
#include "accounting/entries/Asientos.h"
#include "accounting/entries/AsientosModelo.h"
#include "accounting/framework/Filtro.h"
#include "accounting/framework/FiltroBalancePresentacion.h"
#include "accounting/framework/FiltroDiario.h"
#include "accounting/framework/Previsualizar.h"
#include "accounting/framework/VentanasEnlazadas.h"
#include "accounting/masterdata/CentrosCostos.h"
#include "accounting/masterdata/Cuentas.h"
#include "accounting/masterdata/Ejercicios.h"
#include "accounting/masterdata/Empresas.h"
#include "accounting/masterdata/SeleccionarEjercicioActual.h"
#include "accounting/masterdata/SeleccionarEmpresaActual.h"
#include "accounting/masterdata/TiposAsiento.h"
#include "accounting/processes/CerrarEjercicio.h"
#include "accounting/processes/GenerarAsientoApertura.h"
#include "accounting/processes/RenumerarAsientos.h"
#include "accounting/processes/TrasladoDatos.h"
#include "accounting/reports/BalanceCentrosCostos.h"
#include "accounting/reports/BalanceEvolutivo.h"
#include "accounting/reports/BalancePresentacion.h"
#include "accounting/reports/BalanceSaldos.h"
#include "accounting/reports/Diario.h"
#include "accounting/reports/FiltroBalanceComparativo.h"
#include "accounting/reports/FiltroBalanceEvolutivo.h"
#include "accounting/reports/FiltroMayores.h"
#include "accounting/reports/Mayor.h"
#include "platform/report/Preview.h"

#include "Configuracion.h"
#include "Pictures.h"
#include "Splash.h"
#include "VersionTexts.h"

#include "accounting/datamodule/ConfigKeys.h"
#include "accounting/datamodule/Source.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/os/Error.h"
#include "platform/os/IniFile.h"
#include "platform/os/ProgramFolder.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/Application.h"
#include "platform/ui/Command.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/OutlookBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Wallpaper.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <memory>

// Set by the constructor before the linked windows are registered and before FormCreate runs,
// because the entry editor callback uses it as owner. The destructor clears it only while it still
// points to the window being destroyed.
TfrmMain* frmMain = nullptr;

namespace {

// Equals the command bar's fixed 150 pixels plus the 1-pixel right margin of its layout inside
// pnlBar, so 150 + 1 = 151. FormCanResize subtracts it from the client width before splitting the
// rest between two status panels.
constexpr int AnchoBarra = 151; // pnlBar, beside which the status panels share the width

// Returns an untouched default row when there is no data module, or when its version data set is
// closed or has no rows. Otherwise it reads, from the current row, the database version text and
// the four parts of the lowest program version the database accepts.
DatabaseVersionRow versionRow(const TdtaSource* source) {
    DatabaseVersionRow row;
    const db::DataSet* versionInfo = source ? source->dtsVersionInfo : nullptr;
    if (!versionInfo || !versionInfo->isOpen() || versionInfo->isEmpty())
        return row;
    row.versionBd = versionInfo->field(QStringLiteral("VERSION_BD")).asString();
    row.minimumProgram = {versionInfo->field(QStringLiteral("APLICACION_MAJOR")).asInteger(),
                          versionInfo->field(QStringLiteral("APLICACION_MINOR")).asInteger(),
                          versionInfo->field(QStringLiteral("APLICACION_RELEASE")).asInteger(),
                          versionInfo->field(QStringLiteral("APLICACION_BUILD")).asInteger()};
    return row;
}

} // namespace

TfrmMain::TfrmMain(QWidget* parent)
    : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Quorlane Contabilidad"));

    // The grid styles inherited from TEstilosGrilla, each a pair of colours. EstilosGrilla is
    // pointed at this window below, so other windows' grids draw with these values.
    stySeleccion = {QColor(10, 36, 106), Qt::white};
    styContenidoPar = {QColor(192, 220, 192), Qt::black}; // money green
    styAzul = {QColor(58, 110, 165), Qt::white};
    styPastel = {QColor(255, 255, 225), Qt::black};
    styRojo = {QColor(255, 0, 0), Qt::white};

    // The command bar and the menu built below read the act* pointers that createActions assigns,
    // so it has to come first.
    createActions();
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("pnlCliente"));
    client->setAutoFillBackground(true);
    QPalette gray = client->palette();
    gray.setColor(QPalette::Window, QColor(128, 128, 128));
    client->setPalette(gray);
    auto* rows = new QVBoxLayout(client);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    auto* columns = new QHBoxLayout;
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    rows->addLayout(columns, 1);

    // Stretch 1 lets the wallpaper take all the width that the fixed-width pnlBar leaves, and
    // pnlBar stays at the right edge.
    imgFondo = new ui::Wallpaper(client);
    imgFondo->setObjectName(QStringLiteral("imgFondo"));
    imgFondo->setPicture(Pictures::background());
    columns->addWidget(imgFondo, 1);
    pnlBar = new QWidget(client);
    pnlBar->setObjectName(QStringLiteral("pnlBar"));
    pnlBar->setFixedWidth(AnchoBarra);
    columns->addWidget(pnlBar, 0, Qt::AlignRight);
    // createStatusBar runs before setCentralWidget, so centralWidget() is still null there and the
    // bar is first parented to this window. Adding it to the rows layout then moves it into the
    // client panel, beneath the wallpaper and the command bar.
    createCommandBar();
    createStatusBar();
    rows->addWidget(StatusBar);
    setCentralWidget(client);
    createMenu();

    frmMain = this;
    // Each registration here hands this window to shared code; the destructor resets the first two
    // with null.
    EstablecerEstilosGrilla(this);
    RegistrarVentanaPrincipal(this);
    RegistrarVentanasEnlazadas();
    // FormCreate comes last because it hides imgFondo and extends the window title, both set up
    // above; its errors go through ui::runReportingErrors.
    ui::runReportingErrors([this] { FormCreate(); });
}

// The help handler set in FormCreate captures this window, so it is removed before anything else
// is torn down.
TfrmMain::~TfrmMain() {
    ui::Help::setHandler({});
    // The windows this one owns (lists, editors) end their data sets and transactions while
    // the connection is still there; then the data module, before the components it reports to.
    QList<QPointer<QWidget>> windows;
    // Only direct children that are windows are collected, and into guarded pointers. A window
    // already freed along with an earlier deletion then reads as null, and deleting null does
    // nothing.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            windows.append(child);
    }
    for (const QPointer<QWidget>& window : windows)
        delete window.data(); // a window may have taken another with it
    delete dtaSource;
    // Another main window may have replaced the global since, so the global and the registrations
    // are reset only while they still refer to this one.
    if (frmMain == this) {
        frmMain = nullptr;
        EstablecerEstilosGrilla(nullptr);
        RegistrarVentanaPrincipal(nullptr);
    }
}

// Pictures::Count images are added in order, so each picture number in the table below is also
// that image's index in the action list.
void TfrmMain::createActions() {
    Actions = new ui::ActionList(this);
    Actions->setObjectName(QStringLiteral("Actions"));
    for (int i = 0; i < Pictures::Count; ++i)
        Actions->images().add(Pictures::command(i));

    // The action member is held by reference, so the loop below stores each created action
    // straight into its act* field. A picture of -1 means no image, and a null handler leaves the
    // action unconnected.
    struct Command {
        ui::Action*& action;
        const char* name;
        const char* category;
        QString caption;
        int picture;
        void (TfrmMain::*handler)();
    };
    using namespace Pictures;
    // Conectar, the three backup actions, Indice Ajuste and Generar Asientos de Cierre get no
    // handler from this window.
    const Command commands[] = {
        {actConfiguracion, "actConfiguracion", "Sistema", "Configuración", Configuracion,
         &TfrmMain::actConfiguracionExecute},
        {actEmpresas, "actEmpresas", "Sistema", "Empresas", Empresas,
         &TfrmMain::actEmpresasExecute},
        {actSeleccionarEmpresa, "actSeleccionarEmpresa", "Sistema", "Seleccionar Empresa",
         SeleccionarEmpresa, &TfrmMain::actSeleccionarEmpresaExecute},
        {actAbrirAyuda, "actAbrirAyuda", "Sistema", "Abrir Ayuda", AbrirAyuda,
         &TfrmMain::actAbrirAyudaExecute},
        {actAcercaDe, "actAcercaDe", "Sistema", "Acerca de", AcercaDe,
         &TfrmMain::actAcercaDeExecute},
        {actSalir, "actSalir", "Sistema", "Salir", Salir, &TfrmMain::actSalirExecute},
        {actConectar, "actConectar", "BaseDeDatos", "Conectar", -1, nullptr},
        {actBackupAutomatico, "actBackupAutomatico", "BaseDeDatos", "Backup Automático", -1,
         nullptr},
        {actGenerarBackup, "actGenerarBackup", "BaseDeDatos", "Generar Backup", -1, nullptr},
        {actRestaurarBackup, "actRestaurarBackup", "BaseDeDatos", "Restaurar Backup", -1, nullptr},
        {actEjercicios, "actEjercicios", "Empresa", "Ejercicios", Ejercicios,
         &TfrmMain::actEjerciciosExecute},
        {actSeleccionarEjercicio, "actSeleccionarEjercicio", "Empresa", "Seleccionar Ejercicio",
         SeleccionarEjercicio, &TfrmMain::actSeleccionarEjercicioExecute},
        {actPlanCuentas, "actPlanCuentas", "Ejercicio", "Plan de Cuentas", PlanCuentas,
         &TfrmMain::actPlanCuentasExecute},
        {actCentrosCostos, "actCentrosCostos", "Ejercicio", "Centros de Costos / Gastos",
         CentrosCostos, &TfrmMain::actCentrosCostosExecute},
        {actTiposAsiento, "actTiposAsiento", "Ejercicio", "Tipos de Asiento", TiposAsiento,
         &TfrmMain::actTiposAsientoExecute},
        {actAsientosModelos, "actAsientosModelos", "Ejercicio", "Asientos Modelo", AsientosModelo,
         &TfrmMain::actAsientosModelosExecute},
        {actTrasladoDatos, "actTrasladoDatos", "Ejercicio", "Traslado de Datos", TrasladoDatos,
         &TfrmMain::actTrasladoDatosExecute},
        {actCerrarEjercicio, "actCerrarEjercicio", "Ejercicio", "Cerrar Ejercicio", CerrarEjercicio,
         &TfrmMain::actCerrarEjercicioExecute},
        {actIndiceAjuste, "actIndiceAjuste", "Ejercicio", "Indice Ajuste", -1, nullptr},
        {actAsientos, "actAsientos", "Asientos", "Registración", Asientos,
         &TfrmMain::actAsientosExecute},
        {actRenumerarAsientos, "actRenumerarAsientos", "Asientos", "Renumerar Asientos",
         RenumerarAsientos, &TfrmMain::actRenumerarAsientosExecute},
        {actGenerarAsientoApertura, "actGenerarAsientoApertura", "Asientos",
         "Generar Asiento de Apertura", AsientoApertura,
         &TfrmMain::actGenerarAsientoAperturaExecute},
        {actGenerarAjusteInflacion, "actGenerarAjusteInflacion", "Asientos",
         "Generar Ajuste por Inflación", AjusteInflacion,
         &TfrmMain::actGenerarAjusteInflacionExecute},
        {actGenerarAsientosCierre, "actGenerarAsientosCierre", "Asientos",
         "Generar Asientos de Cierre", -1, nullptr},
        {actMayores, "actMayores", "Informes", "Mayores", Mayores, &TfrmMain::actMayoresExecute},
        {actBalanceSaldos, "actBalanceSaldos", "Informes", "Balance de Sumas y Saldos",
         BalanceSaldos, &TfrmMain::actBalanceSaldosExecute},
        {actBalancePresentacion, "actBalancePresentacion", "Informes", "Balance de Presentación",
         BalancePresentacion, &TfrmMain::actBalancePresentacionExecute},
        {actDiario, "actDiario", "Informes", "Diario", Diario, &TfrmMain::actDiarioExecute},
        {actBalanceCentrosCostos, "actBalanceCentrosCostos", "Informes",
         "Informe Centros de Costos", InformeCentrosCostos,
         &TfrmMain::actBalanceCentrosCostosExecute},
        {actBalanceComparativo, "actBalanceComparativo", "Informes", "Balance Comparativo",
         BalanceComparativo, &TfrmMain::actBalanceComparativoExecute},
        {actBalanceEvolutivo, "actBalanceEvolutivo", "Informes", "Balance Evolutivo de Saldos",
         BalanceEvolutivo, &TfrmMain::actBalanceEvolutivoExecute},
    };
    for (const Command& command : commands) {
        command.action = Actions->add(QString::fromLatin1(command.name),
                                      QString::fromLatin1(command.category), command.caption);
        if (command.picture >= 0)
            command.action->setImageIndex(command.picture);
        if (command.handler)
            ui::connectCommand(command.action, this, command.handler);
    }
    // Configuración stays in the Sistema page and menu but is hidden. Indice Ajuste is hidden too
    // and is placed in neither the command bar nor any menu.
    actConfiguracion->setVisible(false);
    actIndiceAjuste->setHint(QStringLiteral("Indice de Ajuste"));
    actIndiceAjuste->setVisible(false);
    // Every command runs from this window, whichever control holds it.
    addActions(QList<QAction*>(Actions->actions().begin(), Actions->actions().end()));
}

void TfrmMain::createCommandBar() {
    barMenu = new ui::OutlookBar(pnlBar);
    barMenu->setObjectName(QStringLiteral("barMenu"));
    barMenu->setFixedWidth(150);
    auto* layout = new QVBoxLayout(pnlBar);
    layout->setContentsMargins(0, 0, 1, 0);
    layout->addWidget(barMenu);

    const struct {
        const char* caption;
        QList<ui::Action*> buttons;
    } pages[] = {
        {"Sistema", {actConfiguracion, actEmpresas, actAbrirAyuda, actSalir}},
        {"Empresa", {actSeleccionarEmpresa, actEjercicios}},
        {"Ejercicio",
         {actSeleccionarEjercicio, actPlanCuentas, actCentrosCostos, actTiposAsiento,
          actAsientosModelos, actTrasladoDatos, actCerrarEjercicio}},
        {"Asientos",
         {actAsientos, actRenumerarAsientos, actGenerarAsientoApertura, actGenerarAjusteInflacion}},
        {"Informes",
         {actMayores, actBalanceSaldos, actBalancePresentacion, actDiario, actBalanceCentrosCostos,
          actBalanceComparativo, actBalanceEvolutivo}},
    };
    // Pages are added in table order, and each button goes to the page number that addPage
    // returned. Acerca de and Generar Asientos de Cierre appear on no page, and page 0, Sistema,
    // is the one shown at start.
    for (const auto& page : pages) {
        const int index = barMenu->addPage(QString::fromLatin1(page.caption));
        for (ui::Action* action : page.buttons)
            barMenu->addButton(index, action);
    }
    barMenu->setCurrentPage(0);
}

// Adds a titled menu to mnuMain, in the given order of actions, and returns it so the caller can
// change it further, as is done when the Base de Datos menu is hidden.
QMenu* TfrmMain::addMenu(const QString& name, const QString& title, QList<ui::Action*> actions) {
    QMenu* menu = mnuMain->addMenu(title);
    menu->setObjectName(name);
    for (ui::Action* action : actions)
        menu->addAction(action);
    return menu;
}

void TfrmMain::createMenu() {
    mnuMain = menuBar();
    mnuMain->setObjectName(QStringLiteral("mnuMain"));
    addMenu(QStringLiteral("mnuSistema"), QStringLiteral("Sistema"),
            {actConfiguracion, actEmpresas, actSalir});
    QMenu* baseDeDatos =
        addMenu(QStringLiteral("mnuBaseDeDatos"), QStringLiteral("Base de Datos"),
                {actConectar, actBackupAutomatico, actGenerarBackup, actRestaurarBackup});
    // Hiding the menu's own action hides the whole Base de Datos menu in the menu bar; its four
    // actions still exist and remain among this window's actions.
    baseDeDatos->menuAction()->setVisible(false);
    addMenu(QStringLiteral("mnuEmpresa"), QStringLiteral("Empresa"),
            {actSeleccionarEmpresa, actEjercicios});
    addMenu(QStringLiteral("mnuEjercicio"), QStringLiteral("Ejercicio"),
            {actSeleccionarEjercicio, actPlanCuentas, actCentrosCostos, actTiposAsiento,
             actAsientosModelos, actTrasladoDatos, actCerrarEjercicio});
    // Here Renumerar Asientos comes last, unlike its place on the Asientos page of the command
    // bar.
    addMenu(
        QStringLiteral("mnuAsientos"), QStringLiteral("Asientos"),
        {actAsientos, actGenerarAsientoApertura, actGenerarAjusteInflacion, actRenumerarAsientos});
    addMenu(QStringLiteral("mnuInformes"), QStringLiteral("Informes"),
            {actMayores, actBalanceSaldos, actBalancePresentacion, actDiario,
             actBalanceCentrosCostos, actBalanceComparativo, actBalanceEvolutivo});
    addMenu(QStringLiteral("mnuAyuda"), QStringLiteral("Ayuda"), {actAbrirAyuda, actAcercaDe});
}

void TfrmMain::createStatusBar() {
    StatusBar = new ui::StatusBar(centralWidget() ? centralWidget() : this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    // Panels 0 and 1 start at 320 pixels and are resized with the window by FormCanResize; panel 2
    // keeps the width it was added with.
    StatusBar->addPanel(320);
    StatusBar->addPanel(320);
    StatusBar->addPanel(0);
    StatusBar->setToolTip(QStringLiteral("Doble Click para Seleccionar Empresa Actual"));
    // A double click on the status bar runs the same code as Seleccionar Empresa.
    connect(StatusBar, &ui::StatusBar::doubleClicked, this, &TfrmMain::StatusBarDblClick);
}

void TfrmMain::FormCreate() {
    // Events are processed once so the splash is painted before the data module is created below.
    frmSplash = new TfrmSplash(this);
    frmSplash->show();
    QCoreApplication::processEvents();

    ui::Help::setHelpFile(os::ProgramFolder::filePath(QStringLiteral("CONTA.HLP")));
    // Help requests are forwarded to ApplicationEventsHelp until the destructor removes this
    // handler.
    ui::Help::setHandler([this](ui::HelpCommand command, int data, bool& callHelp) {
        return ApplicationEventsHelp(command, data, callHelp);
    });

    // The data module must exist before the title is built, because versionRow reads its version
    // data set; with that set closed or empty, versionRow yields its default row.
    dtaSource = new TdtaSource(this);

    QString caption = windowTitle() + VersionTexts::edition();
    const os::ProgramVersion program = os::ProgramVersion::running();
    caption += VersionTexts::program(program);
    const DatabaseVersionRow database = versionRow(dtaSource);
    caption += VersionTexts::database(database.versionBd);
    setWindowTitle(caption);

    // When the database's minimum program version is refused for the running program, the user is
    // told and the flag that terminationRequested returns is set. The rest of the start-up still
    // runs after the request.
    if (VersionTexts::refuses(database.minimumProgram, program)) {
        ui::MessageService::exclamation(nullptr, VersionTexts::refusal());
        m_terminationRequested = true;
        // Not a queued quit: a message box's own loop shown before the run would use it up.
        ui::Application::requestEnd(0);
    }

    const os::IniFile config(ConfigKeys::configFile());
    // A missing key reads as true, so the wallpaper stays visible unless the configuration turns
    // it off. The setting is read only here, at start-up.
    if (!config.readBool(ConfigKeys::sectionApariencia(), ConfigKeys::keyMostrarFondo(), true))
        imgFondo->hide();

    // Every report preview opens the program's own preview window.
    report::setPreviewHandler(std::make_unique<TQRCustomPreviewInterface>());
}

void TfrmMain::HabilitarCategoria(const QString& category, bool enable) {
    Actions->setCategoryEnabled(category, enable);
}

void TfrmMain::FormCanResize() {
    // The client width minus the bar is split evenly between panels 0 and 1. With a 1000-pixel
    // client, (1000 - 151) / 2 = 424 each, and the integer division drops the half pixel.
    const int width = (centralWidget()->width() - AnchoBarra) / 2;
    StatusBar->setPanelWidth(0, width);
    StatusBar->setPanelWidth(1, width);
}

void TfrmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Runs on every resize, so the two status panels follow the window's width.
    FormCanResize();
}

void TfrmMain::StatusBarDblClick() {
    actSeleccionarEmpresaExecute();
}

bool TfrmMain::ApplicationEventsHelp(ui::HelpCommand command, int data, bool& callHelp) {
    // Only context popups are served here: data is passed on to showPopup and callHelp is cleared.
    // Every other command returns false and leaves callHelp untouched.
    if (command != ui::HelpCommand::ContextPopup)
        return false;
    ui::Help::showPopup(data, this);
    callHelp = false;
    return true;
}

// Each command below creates its window here, owned by this window, once that window exists.

void TfrmMain::actConfiguracionExecute() {
    frmConfiguracion = new TfrmConfiguracion(this); // hidden when closed, freed with this window
    frmConfiguracion->exec();
}

void TfrmMain::actEmpresasExecute() {
    frmEmpresas = new TfrmEmpresas(this);
    frmEmpresas->exec(); // frees itself when closed
}

void TfrmMain::actSeleccionarEmpresaExecute() {
    // The picker is freed when this method returns. Only an accepted dialog makes the data module
    // switch to the chosen company; a cancel leaves the current one.
    std::unique_ptr<TfrmSeleccionarEmpresaActual> picker(new TfrmSeleccionarEmpresaActual(this));
    frmSeleccionarEmpresaActual = picker.get();
    if (picker->exec() == QDialog::Accepted)
        dtaSource->SeleccionarEmpresa(picker->IdSeleccionado);
}

void TfrmMain::actAbrirAyudaExecute() {
    ui::Help::request(ui::HelpCommand::Contents);
}

// Acerca de is connected to this handler, which does nothing.
void TfrmMain::actAcercaDeExecute() {}

void TfrmMain::actSalirExecute() {
    // Salir goes through the window's normal close, the same as the title bar.
    close();
}

void TfrmMain::actEjerciciosExecute() {
    frmEjercicios = new TfrmEjercicios(this);
    frmEjercicios->exec();
}

// As with the company picker, only an accepted dialog changes the current year, and the picker is
// freed on return.
void TfrmMain::actSeleccionarEjercicioExecute() {
    std::unique_ptr<TfrmSeleccionarEjercicioActual> picker(
        new TfrmSeleccionarEjercicioActual(this));
    frmSeleccionarEjercicioActual = picker.get();
    if (picker->exec() == QDialog::Accepted)
        dtaSource->SeleccionarEjercicio(picker->IdSeleccionado);
}

void TfrmMain::actPlanCuentasExecute() {
    frmCuentas = new TfrmCuentas(this); // frees itself when closed
    frmCuentas->exec();
}

void TfrmMain::actCentrosCostosExecute() {
    frmCentrosCostos = new TfrmCentrosCostos(this);
    frmCentrosCostos->exec();
}

void TfrmMain::actTiposAsientoExecute() {
    frmTiposAsiento = new TfrmTiposAsiento(this);
    frmTiposAsiento->exec();
}

void TfrmMain::actAsientosModelosExecute() {
    frmAsientosModelo = new TfrmAsientosModelo(this); // frees itself when closed
    frmAsientosModelo->exec();
}

void TfrmMain::actTrasladoDatosExecute() {
    frmTrasladoDatos = new TfrmTrasladoDatos(this); // hidden when closed, freed with this window
    frmTrasladoDatos->exec();
}

void TfrmMain::actCerrarEjercicioExecute() {
    // The current year's CERRADO value picks the branch. A value of 0 opens the closing dialog.
    // Any other value offers to undo the close, which edits the row back to 0 and saves it through
    // GuardarCambio; declining changes nothing.
    const int cerrado = dtaSource->dtsEjercicio->field(QStringLiteral("CERRADO")).asInteger();
    if (cerrado == 0) {
        frmCerrarEjercicio =
            new TfrmCerrarEjercicio(this); // hidden when closed, freed with this window
        frmCerrarEjercicio->exec();
    } else if (ui::MessageService::question(
                   this,
                   QStringLiteral("Deshacer el cierre del ejercicio permitirá nuevamente la alta, "
                                  "edición y baja de los asientos\n¿Confirma?"))) {
        db::DataSet* ejercicio = dtaSource->dtsEjercicio;
        ejercicio->edit();
        ejercicio->field(QStringLiteral("CERRADO")).setValue(0);
        dtaSource->GuardarCambio(*ejercicio);
    }
}

void TfrmMain::actAsientosExecute() {
    frmAsientos = new TfrmAsientos(this); // frees itself when closed
    frmAsientos->exec();
}

void TfrmMain::actRenumerarAsientosExecute() {
    frmRenumerarAsientos =
        new TfrmRenumerarAsientos(this); // hidden when closed, freed with this window
    frmRenumerarAsientos->exec();
}

void TfrmMain::actGenerarAsientoAperturaExecute() {
    frmGenerarAsientoApertura =
        new TfrmGenerarAsientoApertura(this); // hidden when closed, freed with this window
    frmGenerarAsientoApertura->exec();
}

void TfrmMain::actGenerarAjusteInflacionExecute() {
    // Generar Ajuste por Inflación only shows an information message, though it appears on the
    // command bar and in the menu.
    ui::MessageService::information(this, QStringLiteral("Disponible en próximas versiones."));
}

// Registers with the linked-windows code how to reach the entry editor and how to open the ledger
// for an account. The first editor function only tells whether the editor exists and is visible.
void TfrmMain::RegistrarVentanasEnlazadas() {
    // The program's one entry editor, created on first need with this window as owner.
    RegistrarEditorAsientos({[] { return frmAsiento && frmAsiento->isVisible(); },
                             [](int idAsiento) {
                                 // A new editor is made only while frmAsiento is null. Otherwise
                                 // the existing one loads the requested entry and runs modally
                                 // again.
                                 if (!frmAsiento)
                                     frmAsiento = new TfrmAsiento(frmMain);
                                 frmAsiento->AbrirAsiento(idAsiento);
                                 frmAsiento->exec();
                             }});
    // The entry editor's ledger frees itself when closed.
    RegistrarMayorCuentas([](QWidget* owner, int idCuenta) {
        frmMayor = new TfrmMayor(owner);
        frmMayor->IdCuentaPreseleccionada = idCuenta;
        frmMayor->exec();
    });
}

void TfrmMain::actMayoresExecute() {
    // The ledger is created first; a cancelled dialog leaves it unshown, owned by this window.
    frmMayor = new TfrmMayor(this);
    // The filter dialog is freed when this method returns, after the ledger's modal run if the
    // dialog was accepted.
    std::unique_ptr<TfrmFiltroMayores> filtro = std::make_unique<TfrmFiltroMayores>(this);
    filtro->frmConsulta = frmMayor;
    if (filtro->exec() == QDialog::Accepted)
        frmMayor->exec();
}

void TfrmMain::actBalanceSaldosExecute() {
    // The window is created first; a cancelled dialog leaves it unshown, owned by this window.
    auto* balance = new TfrmBalanceSaldos(this);
    std::unique_ptr<TfrmFiltro> filtro = std::make_unique<TfrmFiltro>(this);
    // Through frmConsulta the dialog prepares the window it is given, and that window runs only
    // after Accepted.
    filtro->frmConsulta = balance;
    if (filtro->exec() == QDialog::Accepted)
        balance->exec();
}

void TfrmMain::actBalancePresentacionExecute() {
    // As the trial balance, with the filter dialog that offers summarising accounts too.
    auto* balance = new TfrmBalancePresentacion(this);
    std::unique_ptr<TfrmFiltroBalancePresentacion> filtro =
        std::make_unique<TfrmFiltroBalancePresentacion>(this);
    filtro->frmConsulta = balance;
    if (filtro->exec() == QDialog::Accepted)
        balance->exec();
}

void TfrmMain::actDiarioExecute() {
    // The journal is created first; a cancelled dialog leaves it unshown, owned by this window.
    frmDiario = new TfrmDiario(this);
    std::unique_ptr<TfrmFiltroDiario> filtro = std::make_unique<TfrmFiltroDiario>(this);
    filtro->frmConsulta = frmDiario;
    if (filtro->exec() == QDialog::Accepted)
        frmDiario->exec();
}

void TfrmMain::actBalanceCentrosCostosExecute() {
    // The window frees itself when closed; a cancelled dialog leaves it unshown, owned by
    // this window.
    frmBalanceCentrosCostos = new TfrmBalanceCentrosCostos(this);
    std::unique_ptr<TfrmFiltro> filtro = std::make_unique<TfrmFiltro>(this);
    filtro->frmConsulta = frmBalanceCentrosCostos;
    if (filtro->exec() == QDialog::Accepted)
        frmBalanceCentrosCostos->exec();
}

void TfrmMain::actBalanceComparativoExecute() {
    // The dialog creates, owns and shows the query window itself; it is freed here with
    // it, so that no dialog or transaction outlives its run.
    std::unique_ptr<TfrmFiltroBalanceComparativo> filtro =
        std::make_unique<TfrmFiltroBalanceComparativo>(this);
    // The global points to the dialog only while this call runs; the dialog is freed on return.
    frmFiltroBalanceComparativo = filtro.get();
    filtro->exec();
}

void TfrmMain::actBalanceEvolutivoExecute() {
    // Dialog and window are both freed here, shown or not, each once: the window does not
    // free itself on closing.
    std::unique_ptr<TfrmBalanceEvolutivo> window = std::make_unique<TfrmBalanceEvolutivo>(this);
    // With delete-on-close off, closing the window leaves it alive for the unique_ptr, which frees
    // it on return.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    frmBalanceEvolutivo = window.get();
    // Declared after the window, the filter is destroyed first, so the dialog that holds the
    // window in frmConsulta never outlives it. Both globals point to these objects only during
    // this call.
    std::unique_ptr<TfrmFiltroBalanceEvolutivo> filtro =
        std::make_unique<TfrmFiltroBalanceEvolutivo>(this);
    frmFiltroBalanceEvolutivo = filtro.get();
    filtro->frmConsulta = window.get();
    if (filtro->exec() == QDialog::Accepted)
        window->exec();
}
