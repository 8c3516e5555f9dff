#pragma once

#include "accounting/framework/EditForm.h"

#include <QPointer>

class QLabel;
namespace db {
class DataSet;
class Statement;
class Value;
} // namespace db
namespace ui {
class DBCheckBox;
class DBLookupCombo;
class DBTextEdit;
} // namespace ui
class TfrmCuentas;

// The editor of one account of the chart: code (completed to the year's length), name,
// parent, chapter, usual balance, default legends and flags. Every confirm commits the
// chart's transaction with retaining.
class TfrmCuenta : public TfrmEditForm {
    Q_OBJECT
public:
    explicit TfrmCuenta(TfrmCuentas* owner);
    ~TfrmCuenta() override;

    ui::DBTextEdit* edtCodigo;
    ui::DBTextEdit* edtDescripcion;
    ui::DBCheckBox* chkImputable;
    ui::DBLookupCombo* cbxSumarizaCodigo;
    ui::DBLookupCombo* cbxSumarizaCuenta;
    ui::DBLookupCombo* cbxCodigoCapitulo;
    ui::DBLookupCombo* cbxCapitulo;
    ui::DBLookupCombo* cbxSaldoHabitualCodigo;
    ui::DBLookupCombo* cbxSaldoHabitual;
    ui::DBTextEdit* edtLeyendaDebe;
    ui::DBTextEdit* edtLeyendaHaber;
    ui::DBCheckBox* chkAperturaCentrosCostos;
    ui::DBCheckBox* chkAjustaInflacion;

    db::DataSet* dtsCapitulos;
    db::DataSet* dtsLookupSaldo;
    db::DataSet* dtsLookupCuentas;
    db::Statement* qrySumarizadora;

    db::DataSet* GetDataSet() override;

    void FormCreate();
    void FormShow() override;
    void actConfirmarExecute() override;
    void actConfirmarYNuevoExecute() override;
    void edtCodigoExit();
    void cbxSumarizaCodigoExit();
    void cbxCodigoCapituloPropertiesEditValueChanged();
    void AutomaticDropDown(ui::DBLookupCombo* combo);

    // Code rules of the current fiscal year, read when they are applied.
    static int LongitudCodigoCuentas();
    static bool VerificaCodigoCuentas();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TfrmCuentas* Cuentas() const;
    QLabel* addLabel(const QString& text, QWidget* buddy, int y);
    // The window's set-up, step by step: the look-up lists' SQL, the controls bound to the
    // account's fields, their lists, then the layout.
    void PrepararDatos();
    void PrepararControles(TfrmCuentas* owner);
    void PrepararListas(TfrmCuentas* owner);
    void PrepararDisposicion();
    void EnfocarCodigo();
    void CursorAlFinal();
    void ReabrirCuentasSumarizadoras();

    QList<ui::DBLookupCombo*> m_combos;
    // The caret goes after the pre-filled code when the box next gets the focus.
    bool m_cursorAlFinal = false;
};

extern QPointer<TfrmCuenta> frmCuenta;
