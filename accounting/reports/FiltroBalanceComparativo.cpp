/*
 * Adds a "Diferencia" tab with one title field to the two-column filter dialog. On confirm it
 * passes the dialog's choices to a new comparative balance window. The first column's entry
 * filters go into the window itself and the second's into its Columna2, followed by the account
 * range and the three titles, before the window runs modally.
 */
#include "FiltroBalanceComparativo.h"

#include "BalanceComparativo.h"

#include "accounting/framework/GruposFiltro.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

QPointer<TfrmFiltroBalanceComparativo> frmFiltroBalanceComparativo;

TfrmFiltroBalanceComparativo::TfrmFiltroBalanceComparativo(QWidget* owner)
    : TfrmFiltrosColumnas(owner, {QStringLiteral("&1ra"), QStringLiteral("&2da")}, false)
    , colDiferencia(new QWidget(pagColumnas))
    , lblTituloDiferencia(new QLabel(QStringLiteral("Título :"), colDiferencia))
    , edtDiferencia(new QLineEdit(colDiferencia)) {
    setObjectName(QStringLiteral("frmFiltroBalanceComparativo"));
    colDiferencia->setObjectName(QStringLiteral("colDiferencia"));
    lblTituloDiferencia->setObjectName(QStringLiteral("lblTituloDiferencia"));
    lblTituloDiferencia->setGeometry(12, 11, 65, 17);
    lblTituloDiferencia->setBuddy(edtDiferencia);
    edtDiferencia->setObjectName(QStringLiteral("edtDiferencia"));
    edtDiferencia->setGeometry(80, 8, 250, 22);
    bindHint(edtDiferencia);
    pagColumnas->addTab(colDiferencia, QStringLiteral("Diferencia"));
    // Tabbing goes from the last control of the second tab's entry group to the difference title,
    // and then to the confirm button.
    QWidget::setTabOrder(Pestanas.last()->gbxAsientos->OrdenTabulacion().last(), edtDiferencia);
    QWidget::setTabOrder(edtDiferencia, btnConfirmar);
}

void TfrmFiltroBalanceComparativo::actConfirmarExecute() {
    // Each confirm builds a new window, parented to this dialog, and points frmBalanceComparativo
    // at it.
    auto* window = new TfrmBalanceComparativo(this);
    frmBalanceComparativo = window;
    const TPestanaColumna* columna1 = Pestanas.at(0);
    const TPestanaColumna* columna2 = Pestanas.at(1);
    columna1->gbxAsientos->Leer(*window);
    columna2->gbxAsientos->Leer(window->Columna2);
    gbxFiltrosCuentas->Leer(*window);
    window->Titulo1 = columna1->edtTitulo->text();
    window->Titulo2 = columna2->edtTitulo->text();
    window->TituloDiferencia = edtDiferencia->text();
    window->exec();
    // The dialog ends with its window, whatever the window did.
    QDialog::done(Accepted);
}
