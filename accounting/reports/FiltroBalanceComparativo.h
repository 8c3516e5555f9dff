#pragma once

#include "FiltrosColumnas.h"

class QLabel;
class QLineEdit;

// The filter dialog of the comparative balance: the account range, one tab per balance
// column ("&1ra", "&2da": title and entry filters) and the difference's title. Its confirm
// creates the comparative window (owned by this dialog), fills it, shows it modally and,
// when it returns, closes the dialog. Nothing is validated.
class TfrmFiltroBalanceComparativo : public TfrmFiltrosColumnas {
    Q_OBJECT
public:
    explicit TfrmFiltroBalanceComparativo(QWidget* owner);

    QWidget* colDiferencia;
    QLabel* lblTituloDiferencia;
    QLineEdit* edtDiferencia;

    void actConfirmarExecute() override;
};

extern QPointer<TfrmFiltroBalanceComparativo> frmFiltroBalanceComparativo;
