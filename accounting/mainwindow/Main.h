#pragma once

#include "accounting/framework/EstilosGrilla.h"
#include "platform/ui/Action.h"
#include "platform/ui/Help.h"

#include <QMainWindow>

class QMenu;
class QMenuBar;
namespace ui {
class ActionList;
class OutlookBar;
class StatusBar;
class Wallpaper;
} // namespace ui

// The main window: the start-up, every command of the program in a command bar and a menu,
// enabled by what is current, and the status bar with the current company and year. Its grid
// styles are the ones other windows' grids are drawn with (EstilosGrilla).
class TfrmMain : public QMainWindow, public TEstilosGrilla {
    Q_OBJECT
public:
    // Sets frmMain, then runs FormCreate: the whole start-up.
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    ui::Wallpaper* imgFondo;
    QWidget* pnlBar;
    ui::OutlookBar* barMenu;
    ui::StatusBar* StatusBar;
    ui::ActionList* Actions;
    QMenuBar* mnuMain;

    ui::Action* actConfiguracion;
    ui::Action* actEmpresas;
    ui::Action* actSeleccionarEmpresa;
    ui::Action* actAbrirAyuda;
    ui::Action* actAcercaDe;
    ui::Action* actSalir;
    ui::Action* actConectar;
    ui::Action* actBackupAutomatico;
    ui::Action* actGenerarBackup;
    ui::Action* actRestaurarBackup;
    ui::Action* actEjercicios;
    ui::Action* actSeleccionarEjercicio;
    ui::Action* actPlanCuentas;
    ui::Action* actCentrosCostos;
    ui::Action* actTiposAsiento;
    ui::Action* actAsientosModelos;
    ui::Action* actTrasladoDatos;
    ui::Action* actCerrarEjercicio;
    ui::Action* actIndiceAjuste;
    ui::Action* actAsientos;
    ui::Action* actRenumerarAsientos;
    ui::Action* actGenerarAsientoApertura;
    ui::Action* actGenerarAjusteInflacion;
    ui::Action* actGenerarAsientosCierre;
    ui::Action* actMayores;
    ui::Action* actBalanceSaldos;
    ui::Action* actBalancePresentacion;
    ui::Action* actDiario;
    ui::Action* actBalanceCentrosCostos;
    ui::Action* actBalanceComparativo;
    ui::Action* actBalanceEvolutivo;

    void FormCreate();
    void HabilitarCategoria(const QString& category, bool enable);
    void FormCanResize();
    void StatusBarDblClick();
    bool ApplicationEventsHelp(ui::HelpCommand command, int data, bool& callHelp);

    void actConfiguracionExecute();
    void actEmpresasExecute();
    void actSeleccionarEmpresaExecute();
    void actAbrirAyudaExecute();
    void actAcercaDeExecute();
    void actSalirExecute();
    void actEjerciciosExecute();
    void actSeleccionarEjercicioExecute();
    void actPlanCuentasExecute();
    void actCentrosCostosExecute();
    void actTiposAsientoExecute();
    void actAsientosModelosExecute();
    void actTrasladoDatosExecute();
    void actCerrarEjercicioExecute();
    void actAsientosExecute();
    void actRenumerarAsientosExecute();
    void actGenerarAsientoAperturaExecute();
    void actGenerarAjusteInflacionExecute();
    void actMayoresExecute();
    void actBalanceSaldosExecute();
    void actBalancePresentacionExecute();
    void actDiarioExecute();
    void actBalanceCentrosCostosExecute();
    void actBalanceComparativoExecute();
    void actBalanceEvolutivoExecute();

    // The start-up found a database that needs a newer program and asked the application
    // to end as soon as its event loop runs.
    bool terminationRequested() const { return m_terminationRequested; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void createActions();
    void createCommandBar();
    void createMenu();
    void createStatusBar();
    // The entry editor and the ledger, as the windows that open each other reach them.
    void RegistrarVentanasEnlazadas();
    QMenu* addMenu(const QString& name, const QString& title, QList<ui::Action*> actions);

    bool m_terminationRequested = false;
};

extern TfrmMain* frmMain;
