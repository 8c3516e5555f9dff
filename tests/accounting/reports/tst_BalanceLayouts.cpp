// The balance windows and their filter dialogs as a user sees them: every caption whole,
// nothing over the help panel, on every tab. Each is grabbed to a PNG (marvesta-layouts/),
// named after the screen size the test runs on (QT_QPA_PLATFORM=offscreen:size=1920x1080).
#include "BalancesPrueba.h"
#include "accounting/framework/GruposFiltro.h"

#include <QCheckBox>
#include <QGroupBox>

#include "support/ApplicationTestMain.h"
#include "support/LayoutChecks.h"

#include "accounting/reports/BalanceCentrosCostos.h"
#include "accounting/reports/BalanceComparativo.h"
#include "accounting/reports/BalanceEvolutivo.h"
#include "accounting/reports/FiltroBalanceComparativo.h"
#include "accounting/reports/FiltroBalanceEvolutivo.h"

#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Builds the suffix for every grab from the primary screen's size, e.g. a 1920 by 1080 offscreen
// screen gives "1920x1080", so runs at different sizes write different files.
QString pantalla() {
    const QSize size = QGuiApplication::primaryScreen()->size();
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// Every page of a dialog's column tabs, grabbed and checked with its groups.
QStringList revisarPestanas(TfrmFiltrosColumnas* dialog, const QString& name) {
    // The dialog is checked as a whole once, before any tab, so faults outside the tab pages are
    // not repeated for each page.
    QStringList found = clipped(dialog);
    for (int i = 0; i < dialog->pagColumnas->count(); ++i) {
        // Makes each page the current one before checking it, so the grab below shows that page
        // and not the previous one.
        dialog->pagColumnas->setCurrentIndex(i);
        QWidget* page = dialog->pagColumnas->widget(i);
        found += clipped(page);
        // Each group box is checked on its own, so a caption cut inside a group is reported even
        // when the page as a whole passes.
        for (QWidget* group : page->findChildren<QGroupBox*>())
            found += clipped(group);
        // A page with no children has an empty childrenRect and is skipped; otherwise the union of
        // its children must fit in the page's own rectangle at (0,0).
        if (!page->childrenRect().isEmpty() &&
            !QRect(QPoint(), page->size()).contains(page->childrenRect()))
            found << page->objectName() + QStringLiteral(" does not hold its controls");
        // Only the first three tabs are saved, e.g. "filtro-evolutivo-tab1-1920x1080"; later tabs
        // are still checked, just not grabbed.
        if (i < 3)
            savedGrab(dialog, name + QStringLiteral("-tab") + QString::number(i + 1) +
                                  QStringLiteral("-") + pantalla());
    }
    return found;
}

// Tabs of a dialog's column tabs that cannot be seen whole at the dialog's size: outside
// the bar or the dialog, with a caption cut short, or behind scroll arrows.
QStringList pestanasOcultas(TfrmFiltrosColumnas* dialog) {
    QStringList found;
    QTabBar* bar = dialog->pagColumnas->tabBar();
    // The bar's rectangle in dialog coordinates, cut to the dialog; a tab counts as shown only if
    // it lies wholly inside it.
    const QRect shown = QRect(bar->mapTo(dialog, QPoint()), bar->size()) & dialog->rect();
    for (int i = 0; i < bar->count(); ++i) {
        // tabRect is in bar coordinates, so its corner is mapped to the dialog to compare with
        // shown.
        const QRect tab(bar->mapTo(dialog, bar->tabRect(i).topLeft()), bar->tabRect(i).size());
        // Room the style draws the caption in: its text and the tab's own padding.
        const int needed = bar->fontMetrics().size(Qt::TextShowMnemonic, bar->tabText(i)).width() +
                           bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
        if (!shown.contains(tab))
            found << bar->tabText(i) + QStringLiteral(" outside the bar");
        // E.g. a caption 80 pixels wide plus 12 of tab space needs 92, so a tab 90 wide is
        // reported.
        if (tab.width() < needed)
            found << bar->tabText(i) + QStringLiteral(" cut short");
    }
    // Reported whatever the widths, since eliding could still shorten a caption that the width
    // check passed.
    if (bar->elideMode() != Qt::ElideNone)
        found << QStringLiteral("captions may be elided");
    // The bar's scroll buttons are its QToolButton children; any visible one means some tabs are
    // reached only by scrolling.
    for (const QToolButton* arrow : bar->findChildren<QToolButton*>())
        if (arrow->isVisible())
            found << QStringLiteral("scroll arrows");
    return found;
}

} // namespace

// Each slot gathers faults as strings and compares them with an empty list, so a failure prints
// what was clipped or hidden.
class tst_BalanceLayouts : public QObject {
    Q_OBJECT

    std::unique_ptr<LibrosBalances> m_books;

private slots:
    // Adds two cost centres in year 1 and moves movement 5 to the second, so the cost-centre
    // window has centres with amounts to lay out.
    void initTestCase() {
        m_books = std::make_unique<LibrosBalances>(QStringLiteral(
            "insert into CENTROS_COSTOS (ID_CENTRO_COSTO, REF_EJERCICIO, DESCRIPCION) values "
            "(1, 1, 'Administración');\n"
            "insert into CENTROS_COSTOS (ID_CENTRO_COSTO, REF_EJERCICIO, DESCRIPCION) values "
            "(2, 1, 'Producción');\n"
            "update MOVIMIENTOS_ASIENTO set REF_CENTRO_COSTO = 2 where ID_MOVIMIENTO = 5;\n"));
    }
    void cleanupTestCase() { m_books.reset(); }
    // Any message the books caught during the slot that nobody expected fails that slot.
    void cleanup() { VERIFY_MESSAGES(m_books->strayMessages()); }

    void dialogos() {
        TfrmFiltroBalanceComparativo comparativo(frmMain);
        QVERIFY(showActive(&comparativo));
        QCOMPARE(revisarPestanas(&comparativo, QStringLiteral("filtro-comparativo")),
                 QStringList());
        // Only hidden here: the dialog stays alive until the end of the slot and its tab bar is
        // checked again below.
        comparativo.reject();

        TfrmBalanceEvolutivo ventana(frmMain);
        TfrmFiltroBalanceEvolutivo evolutivo(frmMain);
        // The filter is linked to its balance window before being shown.
        evolutivo.frmConsulta = &ventana;
        QVERIFY(showActive(&evolutivo));
        // Toggles the first column's check box, so the pages are checked in the state it leaves
        // them in.
        evolutivo.Pestanas[0]->chkActiva->click();
        QCOMPARE(revisarPestanas(&evolutivo, QStringLiteral("filtro-evolutivo")), QStringList());
        QCOMPARE(pestanasOcultas(&evolutivo).join(QStringLiteral("; ")), QString());
        QCOMPARE(pestanasOcultas(&comparativo).join(QStringLiteral("; ")), QString());
        evolutivo.reject();
    }

    void ventanas() {
        TfrmBalanceComparativo comparativo(nullptr);
        // The window lives on the stack; without this, closing it would delete it a second time.
        comparativo.setAttribute(Qt::WA_DeleteOnClose, false);
        // Column titles are set before showing, so the captions are laid out and checked with real
        // text.
        comparativo.Titulo1 = QStringLiteral("Enero");
        comparativo.Titulo2 = QStringLiteral("Febrero");
        comparativo.TituloDiferencia = QStringLiteral("Diferencia");
        QVERIFY(showActive(&comparativo));
        QCOMPARE(clipped(&comparativo), QStringList());
        savedGrab(&comparativo, QStringLiteral("balance-comparativo-") + pantalla());
        comparativo.hide();

        TfrmBalanceEvolutivo evolutivo(nullptr);
        evolutivo.setAttribute(Qt::WA_DeleteOnClose, false);
        // Three columns, each with its own title, so the evolutive window has several amount
        // columns to fit.
        for (const char* title : {"Enero", "Febrero", "Marzo"}) {
            TFiltrosColumna columna;
            columna.Titulo = QLatin1String(title);
            evolutivo.Columnas.push_back(columna);
        }
        QVERIFY(showActive(&evolutivo));
        QCOMPARE(clipped(&evolutivo), QStringList());
        savedGrab(&evolutivo, QStringLiteral("balance-evolutivo-") + pantalla());
        evolutivo.hide();

        TfrmBalanceCentrosCostos centros(nullptr);
        centros.setAttribute(Qt::WA_DeleteOnClose, false);
        QVERIFY(showActive(&centros));
        QCOMPARE(clipped(&centros), QStringList());
        // The cost-centre grid must keep the first centre's column visible, not just fit on
        // screen.
        QVERIFY(centros.grdCentrosCostos->isColumnVisible(QStringLiteral("CENTRO_COSTO_1")));
        savedGrab(&centros, QStringLiteral("balance-centros-") + pantalla());
        centros.hide();
    }
};

MARVESTA_TEST_MAIN(tst_BalanceLayouts)
#include "tst_BalanceLayouts.moc"
