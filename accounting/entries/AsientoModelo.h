#pragma once

#include "accounting/framework/BasicHelpForm.h"

#include "platform/ui/ActionList.h"

#include <QPointer>

#include <memory>

class QGroupBox;
class QLabel;
class TfrmSeleccionarAsiento;
namespace db {
class DataSet;
class StoredProc;
class Transaction;
class Value;
} // namespace db
namespace ui {
class ActionButton;
class DataSource;
class DBGrid;
class DBLookupCombo;
class DBTextEdit;
} // namespace ui

// The template editor: one entry template at a time (concept, optional type, lines of
// account, legend and side), all of its work in one transaction of its own that saving
// commits and discarding rolls back. New templates come from NUEVO_MODELO or, built from
// an entry, from CREAR_MODELO_DE_ASIENTO, inside that transaction; opening a template
// writes nothing, so its header is locked only when it is posted on saving.
//
// The template list calls NuevoModelo or AbrirModelo while the editor is hidden, then
// shows it modally. An open that fails leaves the editor idle (and throws). One editor per
// list window, owned by it; closing hides it.
class TfrmAsientoModelo : public TfrmBasicHelpForm {
    Q_OBJECT
public:
    explicit TfrmAsientoModelo(QWidget* owner);
    ~TfrmAsientoModelo() override;

    QLabel* lblConcepto;
    ui::DBTextEdit* edtConcepto;
    QLabel* lblTipoAsiento;
    ui::DBLookupCombo* cbxTipoAsiento;
    ui::DBGrid* grdMovimientos;
    QGroupBox* gbxMovimientos;

    ui::ActionList* Actions;
    ui::Action* actCrearDesdeAsiento;
    ui::Action* actPlanCuentas;
    ui::Action* actAgregar;
    ui::Action* actEliminar;
    ui::Action* actConfirmarYNuevo;
    ui::Action* actConfirmar;
    ui::Action* actCancelar;
    ui::ActionButton* btnCrearDesdeAsiento;
    ui::ActionButton* btnPlanCuentas;
    ui::ActionButton* btnAgregar;
    ui::ActionButton* btnEliminar;
    ui::ActionButton* btnConfirmarYNuevo;
    ui::ActionButton* btnConfirmar;
    ui::ActionButton* btnCancelar;

    db::Transaction* trsAsientosModelo;
    db::DataSet* dtsAsientosModelo;
    db::DataSet* dtsMovimientos;
    db::DataSet* dtsCuentasImputables;
    db::DataSet* dtsTiposAsiento;
    db::DataSet* dtsLookupDebeHaber;
    std::unique_ptr<db::StoredProc> prcNuevoModelo;
    std::unique_ptr<db::StoredProc> prcCrearDesdeAsiento;
    ui::DataSource* srcAsientoModelo;
    ui::DataSource* srcMovimientos;

    // The operations the template list uses.
    int NuevoModelo();
    void AbrirModelo(int idModelo);
    // False when a cell of the lines refused its text (the user was told); other failures
    // throw. Either way the template stays open.
    bool GuardarModelo();
    void DescartarModelo();
    int ModeloActual() const { return IdModelo; }

    void FormShow() override;
    void actCrearDesdeAsientoExecute();
    void actPlanCuentasExecute();
    void actAgregarExecute();
    void actEliminarExecute();
    void actConfirmarYNuevoExecute();
    void actConfirmarExecute();
    void actCancelarExecute();

    void grdMovimientosEnter();
    void dtsMovimientosNewRecord();
    void dtsAsientosModeloBeforePost();

    // Closing by the frame discards, as Cancelar does; the window hides with its caption
    // emptied (FormClose).
    void reject() override;
    void done(int result) override;
    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The window's set-up, step by step.
    void PrepararDatos();
    void PrepararCabecera();
    void PrepararLineas();
    void PrepararComandos();
    void PrepararAyudas();

    // Opens the template in the running transaction; on failure the editor goes idle.
    void AbrirEnTransaccion(int idModelo);
    // A new template by the procedure, in a transaction of its own; on failure the editor
    // goes idle.
    void CrearEnTransaccion(db::StoredProc& procedimiento, const QString& entrada,
                            const db::Value& valor);
    void CerrarDatos();
    void VolverAReposo();

    int IdModelo = 0;
    // The entry picker of "Crear desde un asiento": the last one shown, kept until the
    // editor is freed; the next use replaces it with one listing the entries as they are.
    QPointer<TfrmSeleccionarAsiento> m_seleccionarAsiento;
};

extern QPointer<TfrmAsientoModelo> frmAsientoModelo;
