#pragma once

#include "accounting/framework/StandardConsultaForm.h"

#include <QPointer>

namespace ui {
class DataSource;
class DBGrid;
} // namespace ui

// "Balance Comparativo": for every account of the year two balances side by side, each
// under its own entry filters, and their difference (column 2 minus column 1), over one
// account range; only accounts with a balance in either column. Column 1's filters are
// the window's own filter fields, column 2's are Columna2 (the fields FiltraNumero2 ...
// IdsAsientosEspeciales2 of the filter dialog's second tab). Each column's type and kind
// ids go to BALANCE_COMPARATIVO as work rows stamped with the column's number (COLUMNA 1
// and 2). Created by its filter dialog, which owns it; it frees itself when closed.
class TfrmBalanceComparativo : public TfrmStandardConsultaForm {
    Q_OBJECT
public:
    explicit TfrmBalanceComparativo(QWidget* owner);
    ~TfrmBalanceComparativo() override;

    QString Titulo1;
    QString Titulo2;
    TFiltrosAsiento Columna2;
    QString TituloDiferencia;

    db::Transaction* trsBalanceComparativo;
    db::DataSet* qryBalanceComparativo;
    ui::DataSource* srcBalanceComparativo;
    ui::DBGrid* grdBalanceComparativo;

    void FormShow() override;
    void GuardarPosicion(QString& posicion) override;
    void RestaurarPosicion(const QString& posicion) override;

protected:
    // The grid takes the window's room, so that a window widened for its columns widens it.
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<db::Statement> m_sqlTmpTiposAsiento;
    std::unique_ptr<db::Statement> m_sqlTmpAsientosEspeciales;
};

// The comparative window open now (it is modal, so there is at most one).
extern QPointer<TfrmBalanceComparativo> frmBalanceComparativo;
