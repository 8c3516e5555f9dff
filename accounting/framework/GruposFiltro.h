#pragma once

#include "FiltrosInforme.h"

#include "platform/db/Value.h"

#include <QGroupBox>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;
class TfrmBasicHelpForm;
namespace db {
class DataSet;
}
namespace ui {
class CheckListBox;
class DateEdit;
class DBLookupCombo;
class LookupPair;
} // namespace ui

// The group "Filtros de Asiento" of a filter dialog: entry-number range, date range,
// entry types and special-entry kinds, each switched on by its check box. Every control
// is named after its role followed by suffix ("" in the plain dialogs, the column number
// in the dialogs with one group per column), and each check box carries the column in its
// "Tag" property, so several groups live in one dialog.
class TGrupoFiltrosAsiento : public QGroupBox {
    Q_OBJECT
public:
    TGrupoFiltrosAsiento(TfrmBasicHelpForm* help, QWidget* parent, const QString& suffix = {},
                         int tag = 0);

    QCheckBox* chkFiltrarNumero;
    QLabel* lblNumeroDesde;
    QSpinBox* edtNumeroDesde;
    QLabel* lblNumeroHasta;
    QSpinBox* edtNumeroHasta;
    QCheckBox* chkFiltrarFecha;
    QLabel* lblFechaDesde;
    ui::DateEdit* edtFechaDesde;
    QLabel* lblFechaHasta;
    ui::DateEdit* edtFechaHasta;
    QFrame* bvlSeparador;
    QCheckBox* chkFiltrarTiposAsiento;
    ui::CheckListBox* clbTiposAsiento;
    QPushButton* btnTiposAsientoTodos;
    QPushButton* btnTiposAsientoNinguno;
    QCheckBox* chkFiltrarAsientosEspeciales;
    ui::CheckListBox* clbAsientosEspeciales;
    QPushButton* btnAsientosEspecialesTodos;
    QPushButton* btnAsientosEspecialesNinguno;

    // The controls that take the focus, in tab order.
    QList<QWidget*> OrdenTabulacion() const;

    // Both date editors show first and last and accept only dates between them.
    void CargarFechas(const QDate& first, const QDate& last);
    // Both number editors show lowest and highest and accept only numbers between them.
    void CargarNumeros(int lowest, int highest);
    // "SIN CATEGORIZAR" without an id, then "CODIGO - DESCRIPCION" with ID_TIPO_ASIENTO for
    // every row of types, in its order.
    void CargarTiposAsiento(db::DataSet& types);
    // DESCRIPCION with ID_ASIENTO_ESPECIAL for every row of kinds, in its order.
    void CargarAsientosEspeciales(db::DataSet& kinds);

    // The confirm: each flag from its box; the bounds and lists of a ticked box (a list
    // emptied first, so a second confirm leaves each id once); the bounds and lists of an
    // unticked box keep what they held. "SIN CATEGORIZAR" is read whatever its box says.
    void Leer(TFiltrosAsiento& filtros) const;

    void chkFiltrarNumeroClick();
    void chkFiltrarFechaClick();
    void chkFiltrarTiposAsientoClick();
    void chkFiltrarAsientosEspecialesClick();
    void btnTiposAsientoTodosClick();
    void btnTiposAsientoNingunoClick();
    void btnAsientosEspecialesTodosClick();
    void btnAsientosEspecialesNingunoClick();
    // A list that loses the focus drops its selection highlight (the ticks stay).
    void clbDeseleccionarExit(ui::CheckListBox* list);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TfrmBasicHelpForm* m_help;
};

// The group "Filtros de Cuenta": a range of account codes chosen by code or description.
class TGrupoFiltroCuentas : public QGroupBox {
    Q_OBJECT
public:
    TGrupoFiltroCuentas(TfrmBasicHelpForm* help, QWidget* parent);

    QCheckBox* chkFiltrarCuenta;
    QLabel* lblCuentaDesde;
    ui::DBLookupCombo* cbxCodigoCuentaDesde;
    ui::DBLookupCombo* cbxCuentaDesde;
    QLabel* lblCuentaHasta;
    ui::DBLookupCombo* cbxCodigoCuentaHasta;
    ui::DBLookupCombo* cbxCuentaHasta;
    ui::LookupPair* Desde;
    ui::LookupPair* Hasta;

    QList<QWidget*> OrdenTabulacion() const;

    // The four pickers list accounts (ID_CUENTA, CODIGO, DESCRIPCION).
    void AsignarCuentas(db::DataSet* accounts);
    // The preselected range: the accounts of first and last id.
    void Preseleccionar(const db::Value& first, const db::Value& last);

    // FiltraCuentas from the box; when ticked, the codes the two code pickers show.
    void Leer(TFiltroCuentas& filtro) const;

    void chkFiltrarCuentaClick();
};
