/*
 * Builds the data module. It opens the settings file and the single database connection, with a
 * read-only shared transaction and a separate write transaction. It then opens the company,
 * fiscal-year and version data sets and restores the company remembered in the settings. Selecting
 * a company reloads its row, records it in the settings and goes on to select its current year.
 * Selecting the year writes it back to the company row through GuardarCambio. SetEmpresaActiva and
 * SetEjercicioActivo keep the status bar panels and the main window's command categories in line
 * with what is current. All of this reaches the window through frmMain, so frmMain must exist
 * before a company is selected.
 */
#include "Source.h"

#include "ConfigKeys.h"
#include "ConstraintMessages.h"
#include "platform/db/DatabaseAccount.h"

#include "accounting/mainwindow/Main.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "platform/db/Transaction.h"
#include "platform/os/Error.h"
#include "platform/os/IniFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/Command.h"
#include "platform/ui/ErrorMessages.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/StatusBar.h"

// Global pointer to the data module; the destructor resets it to null only when it points at the
// object being destroyed.
TdtaSource* dtaSource = nullptr;

namespace {

// Panel positions in the status bar, and the two image indexes actCerrarEjercicio switches between
// depending on whether the current year is closed.
constexpr int PanelEmpresa = 0;
constexpr int PanelEjercicio = 1;
constexpr int ImagenCerrarEjercicio = 15;
constexpr int ImagenDeshacerCierre = 16;

} // namespace

TdtaSource::TdtaSource(QObject* owner)
    : QObject(owner) {
    setObjectName(QStringLiteral("dtaSource"));
    // Registered before DataModuleCreate, so a constraint broken while the company is restored
    // already has its sentence. For example, FK_EMPRESAS_EJERCICIO_ACTUAL can be broken when the
    // year is written back.
    registerConstraintMessages();
    ui::ErrorMessages::setDatabaseNameHint(
        QStringLiteral("La ruta de la base de datos se cambia en Sistema > Configuración y rige "
                       "al volver a abrir la aplicación."));
    // Members the failing step did not reach keep their null initial values. DataModuleDestroy
    // copes with that: it checks IniConfig, and deleting a null pointer does nothing.
    ui::runReportingErrors([this] { DataModuleCreate(); });
}

TdtaSource::~TdtaSource() {
    // Runs before QObject's destructor deletes the children, so the explicit order in
    // DataModuleDestroy takes precedence over Qt's child deletion.
    DataModuleDestroy();
    if (dtaSource == this)
        dtaSource = nullptr;
}

void TdtaSource::DataModuleCreate() {
    // m_iniConfig owns the settings file; IniConfig is a non-owning copy of the same pointer for
    // other code to use.
    m_iniConfig = std::make_unique<os::IniFile>(ConfigKeys::configFile());
    IniConfig = m_iniConfig.get();

    // Every object below is parented to the data module, yet DataModuleDestroy deletes each one
    // explicitly, in dependency order.
    dbConta = new db::Database(this);
    dbConta->setObjectName(QStringLiteral("dbConta"));
    trsGenerica = new db::Transaction(*dbConta, db::Transaction::Kind::ReadOnlyReadCommitted, this);
    trsGenerica->setObjectName(QStringLiteral("trsGenerica"));
    // The shared reads end with a commit, and the write transaction with a rollback. A change that
    // GuardarCambio has not committed is therefore lost, never kept.
    trsGenerica->setEndAction(db::Transaction::EndAction::Commit);
    trsEscritura = new db::Transaction(*dbConta, db::Transaction::Kind::ReadCommitted, this);
    trsEscritura->setObjectName(QStringLiteral("trsEscritura"));
    trsEscritura->setEndAction(db::Transaction::EndAction::Rollback);

    // Both data sets read through trsGenerica and write through trsEscritura. Each update changes
    // a single column, REF_EJERCICIO_ACTUAL or CERRADO, and is keyed by the old id.
    dtsEmpresa = new db::DataSet(*trsGenerica, this);
    dtsEmpresa->setObjectName(QStringLiteral("dtsEmpresa"));
    dtsEmpresa->setSelectSql(QStringLiteral("select * from EMPRESAS\n"
                                            "where ID_EMPRESA = :ID_EMPRESA"));
    dtsEmpresa->setModifySql(QStringLiteral("update EMPRESAS\n"
                                            "set REF_EJERCICIO_ACTUAL = :REF_EJERCICIO_ACTUAL\n"
                                            "where ID_EMPRESA = :OLD_ID_EMPRESA"));
    dtsEmpresa->setWriteTransaction(trsEscritura);

    dtsEjercicio = new db::DataSet(*trsGenerica, this);
    dtsEjercicio->setObjectName(QStringLiteral("dtsEjercicio"));
    dtsEjercicio->setSelectSql(QStringLiteral("select * from EJERCICIOS\n"
                                              "where ID_EJERCICIO = :ID_EJERCICIO"));
    dtsEjercicio->setModifySql(QStringLiteral("update EJERCICIOS\n"
                                              "set CERRADO = :CERRADO\n"
                                              "where ID_EJERCICIO = :OLD_ID_EJERCICIO"));
    dtsEjercicio->setWriteTransaction(trsEscritura);

    dtsVersionInfo = new db::DataSet(*trsGenerica, this);
    dtsVersionInfo->setObjectName(QStringLiteral("dtsVersionInfo"));
    dtsVersionInfo->setSelectSql(QStringLiteral("select * from VERSION_INFO"));

    // Without a PATH key, the database is CONTA.FDB beside the executable.
    const QString path = IniConfig->readString(
        ConfigKeys::sectionBaseDeDatos(), ConfigKeys::keyPath(), ConfigKeys::defaultDatabase());
    const db::DatabaseAccount account = db::DatabaseAccount::fromEnvironment();
    dbConta->setDatabaseName(path);
    dbConta->setUserName(account.userName);
    dbConta->setPassword(account.password);
    // If opening throws, the shared transaction is never started and no company is restored.
    dbConta->open();

    // The shared transaction must be running before any of its data sets opens. dtsEmpresa and
    // dtsEjercicio rely on it staying active afterwards.
    trsGenerica->start();
    dtsVersionInfo->open();

    // A company is selected only when the key is present; with no key there is no current company.
    // The default of 1 goes only to readInteger, and the key is already known to exist at that
    // point.
    if (IniConfig->valueExists(ConfigKeys::sectionGeneral(), ConfigKeys::keyEmpresaActual()))
        SeleccionarEmpresa(IniConfig->readInteger(ConfigKeys::sectionGeneral(),
                                                  ConfigKeys::keyEmpresaActual(), 1));
    else
        SetEmpresaActiva(false);
}

void TdtaSource::DataModuleDestroy() {
    // IniConfig is null when creation failed before it was set. Otherwise flush writes the pending
    // settings before the file object is destroyed.
    if (IniConfig)
        IniConfig->flush();
    IniConfig = nullptr;
    m_iniConfig.reset();
    // Data sets before their transaction, the transaction (committed) before the connection.
    delete dtsVersionInfo;
    delete dtsEjercicio;
    delete dtsEmpresa;
    dtsVersionInfo = dtsEjercicio = dtsEmpresa = nullptr;
    delete trsEscritura;
    trsEscritura = nullptr;
    delete trsGenerica;
    trsGenerica = nullptr;
    delete dbConta;
    dbConta = nullptr;
}

// Makes id the current company. If the row is missing, it falls back to no company; otherwise it
// remembers the id, shows the company's name and selects or clears its current year.
void TdtaSource::SeleccionarEmpresa(int id) {
    // Set even when the id turns out not to exist; only EmpresaActiva tells whether it is valid.
    IdEmpresaActual = id;
    dtsEmpresa->close();
    dtsEmpresa->params().set(QStringLiteral("ID_EMPRESA"), id);
    dtsEmpresa->open();
    // A missing company leaves the settings file untouched, so the same id is tried again at the
    // next start.
    if (dtsEmpresa->isEmpty()) {
        SetEmpresaActiva(false);
        return;
    }
    // The company becomes current whether or not the file can remember it.
    QString notRemembered;
    // Only os::Error is caught. Any other failure propagates before the company is made active.
    try {
        IniConfig->writeInteger(ConfigKeys::sectionGeneral(), ConfigKeys::keyEmpresaActual(), id);
    } catch (const os::Error& error) {
        notRemembered = error.message();
    }
    // Made active before the year is handled, because SetEmpresaActiva clears the year and its
    // categories.
    SetEmpresaActiva(true);
    frmMain->StatusBar->setPanelText(PanelEmpresa,
                                     QStringLiteral("Empresa: ") +
                                         dtsEmpresa->field(QStringLiteral("NOMBRE")).asString());
    // A null current year leaves the company without a year. Otherwise the year is selected, which
    // also writes that same id back into the company row.
    const db::Field& ejercicio = dtsEmpresa->field(QStringLiteral("REF_EJERCICIO_ACTUAL"));
    if (ejercicio.isNull())
        SetEjercicioActivo(false);
    else
        SeleccionarEjercicio(ejercicio.asInteger());
    // The warning comes last, once the status bar and the year are set.
    if (!notRemembered.isEmpty())
        ui::MessageService::exclamation(
            nullptr, notRemembered +
                         QStringLiteral("\n\nLa empresa elegida queda como actual hasta cerrar la "
                                        "aplicación, pero no se recordará al volver a abrirla."));
}

// Makes id the current fiscal year. It reloads the year, stores it as the company's current year,
// shows its dates, and sets the close-year command's text and image to match the year's state.
void TdtaSource::SeleccionarEjercicio(int id) {
    IdEjercicioActual = id;
    dtsEjercicio->close();
    dtsEjercicio->params().set(QStringLiteral("ID_EJERCICIO"), id);
    dtsEjercicio->open();

    // The year is written back even when it already is the company's current one, so every
    // selection costs one committed update. If GuardarCambio throws, the year stays loaded but is
    // not marked active.
    dtsEmpresa->edit();
    dtsEmpresa->field(QStringLiteral("REF_EJERCICIO_ACTUAL")).setValue(id);
    GuardarCambio(*dtsEmpresa);

    SetEjercicioActivo(true);
    frmMain->StatusBar->setPanelText(
        PanelEjercicio,
        QStringLiteral("Ejercicio: ") +
            db::shortDate(dtsEjercicio->field(QStringLiteral("FECHA_INICIO")).asDate()) +
            QStringLiteral(" -> ") +
            db::shortDate(dtsEjercicio->field(QStringLiteral("FECHA_FIN")).asDate()));
    // An id that finds no row counts as open; a CERRADO of 1 means the year is closed.
    const bool cerrado =
        !dtsEjercicio->isEmpty() && dtsEjercicio->field(QStringLiteral("CERRADO")).asInteger() == 1;
    if (cerrado) {
        frmMain->actCerrarEjercicio->setText(QStringLiteral("Deshacer cierre ejercicio"));
        frmMain->actCerrarEjercicio->setImageIndex(ImagenDeshacerCierre);
    } else {
        frmMain->actCerrarEjercicio->setText(QStringLiteral("Cerrar ejercicio"));
        frmMain->actCerrarEjercicio->setImageIndex(ImagenCerrarEjercicio);
    }
}

// The guard ties trsEscritura to this one change. The commit is reached only after post succeeds.
void TdtaSource::GuardarCambio(db::DataSet& dataSet) {
    db::TransactionGuard guard(*trsEscritura);
    try {
        dataSet.post();
        guard.commit();
    } catch (...) {
        // The data set's state tells which step failed. Still editing means post threw; not
        // editing means post went through and the commit threw.
        if (dataSet.isEditing()) {
            dataSet.cancel(); // a refused store leaves the row as it was read
        } else {
            // Posted but not committed: the row shows again what the database holds.
            try {
                // A failure to reread is swallowed, so the rethrow below reports the store's own
                // error.
                dataSet.close();
                dataSet.open();
            } catch (...) {
            }
        }
        // Rethrows the original exception for the caller to report.
        throw;
    }
}

// Setting or clearing the company always clears the current year as well. A caller that makes a
// company active selects its year afterwards.
void TdtaSource::SetEmpresaActiva(bool value) {
    EmpresaActiva = value;
    // The company panel is reset only here; when value is true, the caller writes the company's
    // name.
    if (!value)
        frmMain->StatusBar->setPanelText(PanelEmpresa, QStringLiteral("No hay empresa actual"));
    SetEjercicioActivo(false);
    frmMain->HabilitarCategoria(QStringLiteral("Empresa"), value);
}

// The three categories are enabled or disabled together; each of them needs a current year.
void TdtaSource::SetEjercicioActivo(bool value) {
    EjercicioActivo = value;
    if (!value)
        frmMain->StatusBar->setPanelText(PanelEjercicio, QStringLiteral("No hay ejercicio actual"));
    frmMain->HabilitarCategoria(QStringLiteral("Ejercicio"), value);
    frmMain->HabilitarCategoria(QStringLiteral("Asientos"), value);
    frmMain->HabilitarCategoria(QStringLiteral("Informes"), value);
}
