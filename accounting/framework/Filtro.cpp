/*
 * Only the object name and title differ from the standard filter form.
 */
#include "Filtro.h"

TfrmFiltro::TfrmFiltro(QWidget* owner)
    : TfrmStandardFiltrosForm(owner) {
    setObjectName(QStringLiteral("frmFiltro"));
    setWindowTitle(QStringLiteral("Ingrese los datos de filtrado del Informe"));
}
