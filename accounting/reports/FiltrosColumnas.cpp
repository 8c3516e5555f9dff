/*
 * Builds the multi-column filter dialog. The constructor hides the base entry-filter group, moves
 * the account group to the top and fills a tab control with one TPestanaColumna per caption. Each
 * tab names its controls with its 1-based column number and stores that number in its check boxes'
 * "Tag". The per-column handlers read a box's Tag and find that column's group among the dialog's
 * children by the name "gbxAsientos" plus the number. CargarFiltros fills every tab's group in tab
 * order, then loads the accounts.
 */
#include "FiltrosColumnas.h"

#include "accounting/framework/GruposFiltro.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QTabBar>
#include <QTabWidget>

// Controls stack down from y = 8. The activation box pushes everything below it 28 pixels down:
// with it, the title sits at 36 and the group at 64; without it, the title sits at 8 and the group
// at 36.
TPestanaColumna::TPestanaColumna(TfrmBasicHelpForm* help, int n, bool activable, QWidget* parent)
    : QWidget(parent)
    , Numero(n) {
    const QString number = QString::number(n);
    // "col" plus n is the name TfrmFiltrosColumnas::Pestana searches for, so both must change
    // together.
    setObjectName(QStringLiteral("col") + number);
    int y = 8;
    if (activable) {
        chkActiva = new QCheckBox(QStringLiteral("Columna Acti&va :"), this);
        chkActiva->setObjectName(QStringLiteral("chkActiva") + number);
        // Right-to-left puts the caption before the box, like the label-then-field rows below it.
        chkActiva->setLayoutDirection(Qt::RightToLeft);
        // GrupoDe reads this number to find the column's group.
        chkActiva->setProperty("Tag", n);
        chkActiva->setGeometry(10, y, 150, 22);
        help->bindHint(chkActiva);
        y += 28;
    }
    edtTitulo = new QLineEdit(this);
    edtTitulo->setObjectName(QStringLiteral("edtTitulo") + number);
    edtTitulo->setGeometry(80, y, 250, 22);
    lblTitulo = new QLabel(QStringLiteral("Título :"), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo") + number);
    lblTitulo->setGeometry(12, y + 3, 65, 17);
    lblTitulo->setBuddy(edtTitulo);
    help->bindHint(edtTitulo);
    // The group gets the column number so its own controls carry the same suffix.
    gbxAsientos = new TGrupoFiltrosAsiento(help, this, number, n);
    gbxAsientos->move(10, y + 28);
}

QList<QWidget*> TPestanaColumna::OrdenTabulacion() const {
    QList<QWidget*> order;
    if (chkActiva)
        order.append(chkActiva);
    order.append(edtTitulo);
    // The group's controls follow the title, in the group's own order.
    order += gbxAsientos->OrdenTabulacion();
    return order;
}

namespace {

// Tabs 40 pixels wide, wider only for a caption that needs it.
class TBarraPestanas : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override {
        QSize size = QTabBar::tabSizeHint(index);
        // A caption wider than 40 keeps the width the base class computed for it.
        size.setWidth(std::max(size.width(), 40));
        return size;
    }
};

// The style's own padding around a tab's caption would make twelve tabs wider than the page
// control: a narrower one, so each caption fits its tab whole.
class TEstiloPestanas : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_TabBarTabHSpace)
            return 8;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// Every tab in sight at once, its caption whole: no scroll arrows, no elided captions.
class TControlPestanas : public QTabWidget {
public:
    explicit TControlPestanas(QWidget* parent)
        : QTabWidget(parent) {
        auto* barra = new TBarraPestanas(this);
        // The proxy wraps a fresh instance of the application's style. setStyle does not take
        // ownership, so parenting the proxy to the bar deletes it with the bar.
        auto* estilo = new TEstiloPestanas(QApplication::style()->name());
        estilo->setParent(barra);
        barra->setStyle(estilo);
        setTabBar(barra);
        setUsesScrollButtons(false);
        tabBar()->setElideMode(Qt::ElideNone);
    }
};

} // namespace

TfrmFiltrosColumnas::TfrmFiltrosColumnas(QWidget* owner, const QStringList& captions,
                                         bool activable)
    : TfrmStandardFiltrosForm(owner)
    , pagColumnas(new TControlPestanas(this)) {
    // Each tab has its own entry-filter group, so the inherited one would only duplicate it.
    gbxAsientos->hide();
    gbxFiltrosCuentas->move(10, 8);
    gbxFiltrosCuentas->resize(511, gbxFiltrosCuentas->height());
    pagColumnas->setObjectName(QStringLiteral("pagColumnas"));
    // The 28 extra pixels match the shift the activation box causes inside each tab.
    pagColumnas->setGeometry(10, 122, 511, activable ? 368 : 340);
    for (int i = 0; i < captions.size(); ++i) {
        // Columns are numbered from 1, so captions[0] becomes "col1" with Tag 1.
        auto* pestana = new TPestanaColumna(this, i + 1, activable, pagColumnas);
        pagColumnas->addTab(pestana, captions[i]);
        Pestanas.append(pestana);
    }
    pagColumnas->setCurrentIndex(0);

    QList<QWidget*> order = gbxFiltrosCuentas->OrdenTabulacion();
    order.append(pagColumnas);
    for (const TPestanaColumna* pestana : std::as_const(Pestanas))
        order += pestana->OrdenTabulacion();
    order += {btnConfirmar, btnCancelar};
    // The chain runs through the accounts, the tab bar, every tab's controls in column order, then
    // confirm and cancel.
    setTabOrderChain(order);
    // The dialog grows by 30 when activable, to hold the taller page control.
    setClientSize(585, activable ? 585 : 555);
}

void TfrmFiltrosColumnas::CargarFiltros() {
    QList<TGrupoFiltrosAsiento*> grupos;
    for (TPestanaColumna* pestana : std::as_const(Pestanas))
        grupos.append(pestana->gbxAsientos);
    // The groups go in column order, so the nth group gets the nth column's filters.
    CargarFiltrosAsiento(grupos);
    CargarCuentas();
}

TPestanaColumna* TfrmFiltrosColumnas::Pestana(int n) const {
    // Returns null for a number with no tab, such as 0 or one past the last caption.
    return findChild<TPestanaColumna*>(QStringLiteral("col") + QString::number(n));
}

TGrupoFiltrosAsiento* TfrmFiltrosColumnas::GrupoDe(QCheckBox* box) const {
    // A box without a Tag reads as 0.
    const int n = box->property("Tag").toInt();
    return findChild<TGrupoFiltrosAsiento*>(QStringLiteral("gbxAsientos") + QString::number(n));
}

void TfrmFiltrosColumnas::ActivarFiltrosNumero(QCheckBox* box) {
    // The lookup can fail, and then nothing runs.
    if (TGrupoFiltrosAsiento* grupo = GrupoDe(box))
        grupo->chkFiltrarNumeroClick();
}

void TfrmFiltrosColumnas::ActivarFiltrosFecha(QCheckBox* box) {
    if (TGrupoFiltrosAsiento* grupo = GrupoDe(box))
        grupo->chkFiltrarFechaClick();
}

void TfrmFiltrosColumnas::ActivarFiltrosTiposAsiento(QCheckBox* box) {
    if (TGrupoFiltrosAsiento* grupo = GrupoDe(box))
        grupo->chkFiltrarTiposAsientoClick();
}

void TfrmFiltrosColumnas::ActivarFiltrarAsientosEspeciales(QCheckBox* box) {
    if (TGrupoFiltrosAsiento* grupo = GrupoDe(box))
        grupo->chkFiltrarAsientosEspecialesClick();
}
