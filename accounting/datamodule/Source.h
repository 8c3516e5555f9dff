#pragma once

#include <QObject>

#include <memory>

namespace os {
class IniFile;
}
namespace db {
class Database;
class DataSet;
class Transaction;
} // namespace db

// The data module: the program's one database connection and its working context (the
// current company and fiscal year). It keeps the main window's status bar and command
// categories in step with what is current.
class TdtaSource : public QObject {
    Q_OBJECT
public:
    // Runs DataModuleCreate. A failure there (a database that cannot be opened, a settings
    // file that cannot be written) is shown in the standard error box and ends the creation
    // at that step; the data module is still made.
    explicit TdtaSource(QObject* owner);
    ~TdtaSource() override;

    os::IniFile* IniConfig = nullptr;
    db::Database* dbConta = nullptr;
    // Reads committed rows and writes nothing, so while the program sits open it holds no
    // old record version back for other users.
    db::Transaction* trsGenerica = nullptr;
    // Started for each change of dtsEmpresa or dtsEjercicio and ended with it.
    db::Transaction* trsEscritura = nullptr;
    db::DataSet* dtsEmpresa = nullptr;
    db::DataSet* dtsEjercicio = nullptr;
    db::DataSet* dtsVersionInfo = nullptr;

    bool EmpresaActiva = false;
    bool EjercicioActivo = false;
    int IdEmpresaActual = 0;
    int IdEjercicioActual = 0;

    void SeleccionarEmpresa(int id);
    void SeleccionarEjercicio(int id);
    void SetEmpresaActiva(bool value);
    void SetEjercicioActivo(bool value);
    // Posts the edit of dtsEmpresa or dtsEjercicio and commits it at once in trsEscritura;
    // the shared reads see it from then on. A refused or failed store leaves the row as the
    // database holds it.
    void GuardarCambio(db::DataSet& dataSet);

private:
    void DataModuleCreate();
    void DataModuleDestroy();

    std::unique_ptr<os::IniFile> m_iniConfig;
};

extern TdtaSource* dtaSource;
