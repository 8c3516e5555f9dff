#pragma once

#include "accounting/framework/BasicHelpForm.h"

#include "platform/db/Decimal.h"
#include "platform/ui/ActionList.h"

#include <QPointer>
#include <QSet>

#include <memory>

class QLabel;
namespace db {
class DataSet;
class StoredProc;
class Transaction;
class Value;
} // namespace db
namespace ui {
class ActionButton;
class CellEditor;
class DataSource;
class DBDateEdit;
class DBGrid;
class DBLookupCombo;
class DBTextEdit;
class KeyPressPreview;
class PreviewedKey;
} // namespace ui

// The journal-entry editor: one entry at a time, all of its work in one transaction of its
// own that saving commits and discarding rolls back. Opening an entry writes VALIDO = 0 to
// its header without committing it, which also locks the header against a second editor;
// saving writes VALIDO = 1 just before the commit. One instance, owned by the main window
// for the whole run; closing hides it.
//
// Other windows call NuevoAsiento or AbrirAsiento while the editor is hidden, then show it
// modally (exec); when exec returns the entry was saved or discarded, and AsientoActual is
// the id of the entry handled last. A failed open (lock, database error, entry gone) throws
// after the editor went back to idle: the caller then does not show it.
class TfrmAsiento : public TfrmBasicHelpForm {
    Q_OBJECT
public:
    explicit TfrmAsiento(QWidget* owner);
    ~TfrmAsiento() override;

    // Header controls, in tab order, then the read-only number.
    ui::DBDateEdit* edtFecha;
    ui::DBTextEdit* edtConcepto;
    ui::DBLookupCombo* cbxTipoAsientoCodigo;
    ui::DBLookupCombo* cbxTipoAsiento;
    ui::DBGrid* grdMovimientos;
    ui::DBTextEdit* edtNumero;
    QLabel* lblFecha;
    QLabel* lblConcepto;
    QLabel* lblTipoAsiento;
    QLabel* lblNumero;
    // The balance, laid over the grid's footer while the entry does not balance.
    QLabel* lblSaldoFondo;
    QLabel* lblSaldo;
    QLabel* lblSaldoValue;

    ui::ActionList* Actions;
    ui::Action* actAgregarModelo;
    ui::Action* actPlanCuentas;
    ui::Action* actMayorCuenta;
    ui::Action* actAgregar;
    ui::Action* actEliminar;
    ui::Action* actConfirmarYNuevo;
    ui::Action* actConfirmar;
    ui::Action* actCancelar;
    ui::ActionButton* btnAgregarModelo;
    ui::ActionButton* btnPlanCuentas;
    ui::ActionButton* btnMayorCuenta;
    ui::ActionButton* btnAgregar;
    ui::ActionButton* btnEliminar;
    ui::ActionButton* btnConfirmarYNuevo;
    ui::ActionButton* btnConfirmar;
    ui::ActionButton* btnCancelar;

    db::Transaction* trsAsiento;
    db::Transaction* trsLookup;
    db::DataSet* dtsAsiento;
    db::DataSet* dtsMovimientos;
    db::DataSet* dtsCuentasImputables;
    db::DataSet* dtsTiposAsiento;
    db::DataSet* dtsCentrosCostos;
    std::unique_ptr<db::StoredProc> prcNuevoAsiento;
    std::unique_ptr<db::StoredProc> prcNuevoDesdeModelo;
    ui::DataSource* srcAsiento;
    ui::DataSource* srcMovimientos;
    ui::DataSource* srcCuentasImputables;
    ui::DataSource* srcTiposAsiento;
    ui::DataSource* srcCentrosCostos;

    // The operations other windows use.
    void NuevoAsiento();
    void NuevoAsientoDesdeModelo(int idAsientoModelo);
    void AbrirAsiento(int idAsiento);
    bool GuardarAsiento();
    void DescartarAsiento();
    db::Decimal CalcularSaldo();
    int AsientoActual() const { return IdAsiento; }
    // An entry is open (between an open and its save or discard).
    bool HayAsientoAbierto() const;
    bool Saldado() const { return m_saldado; }
    bool DesdeModelo() const { return m_desdeModelo; }
    QString UltimaLeyenda() const { return m_ultimaLeyenda; }

    void FormShow() override;
    void FormHide() override;
    bool FormCloseQuery();

    void actAgregarModeloExecute();
    void actPlanCuentasExecute();
    void actMayorCuentaExecute();
    void actAgregarExecute();
    void actEliminarExecute();
    void actConfirmarYNuevoExecute();
    void actConfirmarExecute();
    void actCancelarExecute();

    // The lines grid and the keyboard.
    void grdMovimientosEnter();
    void grdMovimientosExit();
    void grdMovimientosDBTableViewInitEdit(ui::CellEditor* editor);
    bool DebeHaberKeyDown(ui::CellEditor* editor, QKeyEvent* event);
    void HaberExit();
    void grdMovimientosDBTableViewFocusedItemChanged(const QString& current);
    void FormKeyPress(ui::PreviewedKey& key);
    bool NextKeyPress(QWidget* control, QKeyEvent* event);
    bool NavigationKeyDown(QWidget* control, QKeyEvent* event);
    void dtsMovimientosNewRecord();
    void dtsMovimientosBeforePost();
    void dtsMovimientosAfterPost();
    void dtsMovimientosLEYENDAChange();
    void dtsMovimientosREF_CUENTAChange();
    // Whether a line's account is opened by cost centre, so the line may carry one.
    bool LineaConCentroCosto(int fila) const;

    // Closing by the frame discards, as Cancelar does.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The window's set-up, step by step.
    void PrepararDatos();
    void PrepararCabecera();
    void PrepararLineas();
    void PrepararSaldo();
    void PrepararComandos();
    void PrepararAyudas();

    // The refusal of a new entry while one is open.
    void RechazarSiHayAsientoAbierto();
    // A new entry by the procedure, opened in the entry's transaction; on failure the editor
    // goes idle.
    void CrearEnTransaccion(db::StoredProc& procedimiento, const QString& entrada,
                            const db::Value& valor);
    void AbrirEnTransaccion(int idAsiento);
    void VolverAReposo();
    void MostrarSaldo(const db::Decimal& saldo);
    void UbicarSaldo();
    void PurgarLineasDeModelo();
    bool LineaEnEdicion() const;
    void EnfocarCelda(const QString& columna);
    void EnfocarFecha();
    // GuardarAsiento for the confirm commands, and after a refusal the focus where typing
    // goes on safely (EnfocarTrasRechazo).
    bool GuardarDesdeComando();
    void EnfocarTrasRechazo();
    void CancelarLineaIncompleta();
    void LeerCuentasConCentros();
    QString ColumnaEditada() const;

    int IdAsiento = 0;
    bool m_desdeModelo = false;
    bool m_saldado = true;
    QString m_ultimaLeyenda;
    bool m_cargandoLeyenda = false;
    bool m_salioDeHaber = false;
    bool m_importeModificado = false;
    QPointer<ui::CellEditor> m_editorImporte;
    QSet<int> m_cuentasConCentros; // ids of the year's accounts opened by cost centre
    ui::KeyPressPreview* m_keyPressPreview;
};

extern QPointer<TfrmAsiento> frmAsiento;
