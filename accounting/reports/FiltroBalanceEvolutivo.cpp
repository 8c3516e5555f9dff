/*
 * Builds the twelve column tabs of the period-by-period balance filter. Toggling a tab's active
 * box runs ActivarColumna for that tab, and FormShow applies every box's state when the dialog is
 * shown. Confirm writes the active tabs, as columns, into the already open balance window held in
 * frmConsulta; if frmConsulta is not that window, nothing is written.
 */
#include "FiltroBalanceEvolutivo.h"

#include "BalanceEvolutivo.h"

#include "accounting/framework/GruposFiltro.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

QPointer<TfrmFiltroBalanceEvolutivo> frmFiltroBalanceEvolutivo;

namespace {

// "11va" and "12va" carry no '&', so those two tabs have no mnemonic.
QStringList captions() {
    return {QStringLiteral("&1ra"),  QStringLiteral("&2da"), QStringLiteral("&3ra"),
            QStringLiteral("&4ta"),  QStringLiteral("&5ta"), QStringLiteral("&6ta"),
            QStringLiteral("&7ta"),  QStringLiteral("&8va"), QStringLiteral("&9na"),
            QStringLiteral("1&0ma"), QStringLiteral("11va"), QStringLiteral("12va")};
}

} // namespace

TfrmFiltroBalanceEvolutivo::TfrmFiltroBalanceEvolutivo(QWidget* owner)
    : TfrmFiltrosColumnas(owner, captions(), true) {
    setObjectName(QStringLiteral("frmFiltroBalanceEvolutivo"));
    setWindowTitle(QStringLiteral("Filtros & Opciones del Balance de Saldos Evolutivo"));
    AyudaPorNombre = true;
    for (TPestanaColumna* pestana : std::as_const(Pestanas)) {
        QCheckBox* box = pestana->chkActiva;
        // The lambda captures its box. ActivarColumna finds the box's tab through the box's "Tag"
        // property.
        connect(box, &QCheckBox::toggled, this, [this, box] { ActivarColumna(box); });
    }
}

void TfrmFiltroBalanceEvolutivo::FormShow() {
    // Runs after the base's FormShow so that every tab matches its box once the dialog appears.
    TfrmFiltrosColumnas::FormShow();
    for (const TPestanaColumna* pestana : std::as_const(Pestanas))
        ActivarColumna(pestana->chkActiva);
}

void TfrmFiltroBalanceEvolutivo::ActivarColumna(QCheckBox* box) {
    const int n = box->property("Tag").toInt();
    const TPestanaColumna* pestana = Pestana(n);
    // A Tag that names no tab leaves every control as it is.
    if (!pestana)
        return;
    const bool on = box->isChecked();
    pestana->lblTitulo->setEnabled(on);
    pestana->edtTitulo->setEnabled(on);
    TGrupoFiltrosAsiento* grupo = pestana->gbxAsientos;
    for (QWidget* control : grupo->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->setEnabled(on);
    // Enabling every control of the group also enables editors whose own filter box is off. The
    // four calls below disable those again according to their boxes.
    if (on) {
        ActivarFiltrosNumero(grupo->chkFiltrarNumero);
        ActivarFiltrosFecha(grupo->chkFiltrarFecha);
        ActivarFiltrosTiposAsiento(grupo->chkFiltrarTiposAsiento);
        ActivarFiltrarAsientosEspeciales(grupo->chkFiltrarAsientosEspeciales);
    }
}

void TfrmFiltroBalanceEvolutivo::actConfirmarExecute() {
    auto* window = qobject_cast<TfrmBalanceEvolutivo*>(frmConsulta.data());
    if (!window)
        return;
    gbxFiltrosCuentas->Leer(*window);
    // The window's columns are cleared first, so they are rebuilt on each confirm rather than
    // appended.
    window->Columnas.clear();
    for (const TPestanaColumna* pestana : std::as_const(Pestanas)) {
        if (!pestana->chkActiva->isChecked())
            continue;
        TFiltrosColumna columna;
        columna.Titulo = pestana->edtTitulo->text();
        const TGrupoFiltrosAsiento* grupo = pestana->gbxAsientos;
        // A new column's bounds stay 0 and empty unless their box is ticked.
        grupo->Leer(columna);
        // The flag for uncategorized entry types is kept only while the type filter is ticked.
        if (!columna.FiltraTiposAsiento)
            columna.TiposAsientoSinCategorizar = false;
        window->Columnas.push_back(std::move(columna));
    }
}
