/*
 * The standard filter form without its account group, in a shorter client area.
 */
#include "FiltroDiario.h"

#include "GruposFiltro.h"

TfrmFiltroDiario::TfrmFiltroDiario(QWidget* owner)
    : TfrmStandardFiltrosForm(owner) {
    setObjectName(QStringLiteral("frmFiltroDiario"));
    setWindowTitle(QStringLiteral("Filtrar Informe Diario"));
    gbxFiltrosCuentas->hide();
    setClientSize(555, 355);
}
