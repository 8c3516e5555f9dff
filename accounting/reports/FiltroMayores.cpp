/*
 * Extends the standard filter dialog with two ledger options: carrying balances forward, which is
 * enabled only while the date filter is on, and showing balances only when the day changes.
 * Confirm runs the base's confirm first and then sets both flags on the ledger window held in
 * frmConsulta.
 */
#include "FiltroMayores.h"

#include "Mayor.h"

#include "accounting/framework/GruposFiltro.h"

#include <QCheckBox>
#include <QGroupBox>

namespace {

QCheckBox* casilla(QWidget* parent, const QString& name, const QString& caption,
                   const QRect& place) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setLayoutDirection(Qt::RightToLeft); // the caption on the left, as every filter box
    box->setGeometry(place);
    return box;
}

} // namespace

TfrmFiltroMayores::TfrmFiltroMayores(QWidget* owner)
    : TfrmStandardFiltrosForm(owner)
    , gbxOpcionesMayor(new QGroupBox(QStringLiteral("Opciones de Mayor"), this)) {
    setObjectName(QStringLiteral("frmFiltroMayores"));
    setWindowTitle(QStringLiteral("Filtrar Informe Mayor"));
    gbxOpcionesMayor->setObjectName(QStringLiteral("gbxOpcionesMayor"));
    gbxOpcionesMayor->setGeometry(10, 395, 470, 52);
    chkArrastraSaldo = casilla(gbxOpcionesMayor, QStringLiteral("chkArrastraSaldo"),
                               QStringLiteral("Arrastra Saldos :"), {10, 20, 190, 20});
    // Stays disabled until the date filter is ticked; chkFiltrarFechaClick enables it.
    chkArrastraSaldo->setEnabled(false);
    chkSaldoCambioFecha =
        casilla(gbxOpcionesMayor, QStringLiteral("chkSaldoCambioFecha"),
                QStringLiteral("Saldos solo con cambio de día :"), {215, 20, 245, 20});
    for (QCheckBox* box : {chkArrastraSaldo, chkSaldoCambioFecha})
        bindHint(box);
    // After the base's own handler, which enables the date editors.
    connect(gbxAsientos->chkFiltrarFecha, &QCheckBox::toggled, this,
            [this] { chkFiltrarFechaClick(); });
    // The tab chain runs through the entry filters, then the account filters, then the two boxes,
    // then the buttons.
    QList<QWidget*> order = gbxAsientos->OrdenTabulacion();
    order += gbxFiltrosCuentas->OrdenTabulacion();
    order += {chkArrastraSaldo, chkSaldoCambioFecha, btnConfirmar, btnCancelar};
    setTabOrderChain(order);
    setClientSize(555, 530);
}

void TfrmFiltroMayores::chkFiltrarFechaClick() {
    // Ticking the date filter also ticks the carry box. Unticking only disables the box and keeps
    // its tick, and confirm reads the tick either way.
    if (gbxAsientos->chkFiltrarFecha->isChecked()) {
        chkArrastraSaldo->setChecked(true);
        chkArrastraSaldo->setEnabled(true);
    } else {
        chkArrastraSaldo->setEnabled(false);
    }
}

void TfrmFiltroMayores::actConfirmarExecute() {
    // The base's confirm fills the window first; the two flags are set on top of it.
    TfrmStandardFiltrosForm::actConfirmarExecute();
    auto* mayor = qobject_cast<TfrmMayor*>(frmConsulta.data());
    // If frmConsulta is not a ledger window, a debug build stops at the assertion, and a release
    // build logs the error and leaves both flags unset.
    if (!mayor) {
        Q_ASSERT_X(false, "TfrmFiltroMayores", "confirms into a TfrmMayor only");
        qCritical("TfrmFiltroMayores confirms into a TfrmMayor only");
        return;
    }
    mayor->ArrastrarSaldo = chkArrastraSaldo->isChecked();
    mayor->SaldoCambioFecha = chkSaldoCambioFecha->isChecked();
}
