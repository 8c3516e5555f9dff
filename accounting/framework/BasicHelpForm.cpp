/*
 * Runs the help panel of every dialog: a label along the bottom edge with a box frame over it,
 * whose text depends on a marker kept in the label's Tag property. When the program shows the
 * window, the general "form" text appears and control texts are held back until a 5-second timer
 * fires; the focused control's text then shows. Focus changes on controls passed to bindHint, and
 * key releases, go through MostrarAyuda, which compares the control's tab order with the marker so
 * a text already shown is not looked up again. Each key release also restarts an 8-second timer
 * that brings back the general text once the keys rest.
 */
#include "BasicHelpForm.h"

#include <QEvent>
#include <QFrame>
#include <QHideEvent>
#include <QLabel>
#include <QShowEvent>
#include <QTimer>

namespace {
// Dynamic property names: Tag holds the panel marker on the label; TabOrder holds the index
// setTabOrderChain gave a control, which TabOrderOf prefers over counting siblings.
const char* const TagProperty = "Tag";
const char* const TabOrderProperty = "TabOrder";
} // namespace

// The key preview gets lambdas that call the virtual FormKeyDown and FormKeyUp, so overrides in
// derived windows take effect.
TfrmBasicHelpForm::TfrmBasicHelpForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint)
    , lblAyuda(new QLabel(this))
    , shpBordeAyuda(new QFrame(this))
    , tmrAyudaInicial(new QTimer(this))
    , tmrAyudaForm(new QTimer(this))
    , m_keyPreview(new ui::KeyPreview(
          this, [this](QKeyEvent* event) { FormKeyDown(event); },
          [this](QKeyEvent* event) { FormKeyUp(event); })) {
    setFont(QFont(QStringLiteral("Verdana"), 8));
    setSizeGripEnabled(false);

    lblAyuda->setObjectName(QStringLiteral("lblAyuda"));
    lblAyuda->setAlignment(Qt::AlignCenter);
    lblAyuda->setWordWrap(false);
    lblAyuda->setAutoFillBackground(true);
    lblAyuda->setBackgroundRole(QPalette::ToolTipBase);
    lblAyuda->setForegroundRole(QPalette::ToolTipText);
    // The marker starts at 0, not -1, so the first FormShow finds it differs from the general
    // marker and shows the "form" text.
    lblAyuda->setProperty(TagProperty, 0);

    shpBordeAyuda->setObjectName(QStringLiteral("shpBordeAyuda"));
    shpBordeAyuda->setFrameShape(QFrame::Box);
    // The frame passes clicks through to what lies under it; resizeEvent raises it above the label
    // so the box stays visible.
    shpBordeAyuda->setAttribute(Qt::WA_TransparentForMouseEvents);

    tmrAyudaInicial->setObjectName(QStringLiteral("tmrAyudaInicial"));
    tmrAyudaInicial->setInterval(5000);
    connect(tmrAyudaInicial, &QTimer::timeout, this, &TfrmBasicHelpForm::tmrAyudaInicialTimer);
    tmrAyudaForm->setObjectName(QStringLiteral("tmrAyudaForm"));
    tmrAyudaForm->setInterval(8000);
    connect(tmrAyudaForm, &QTimer::timeout, this, &TfrmBasicHelpForm::tmrAyudaFormTimer);

    // Default 500 x 300; derived windows call setClientSize again with their own size.
    setClientSize(500, 300);
}

void TfrmBasicHelpForm::setClientSize(int width, int height) {
    // The size is fixed, so the user cannot resize the window. The panel is 60 high and 10 from
    // the sides and the bottom: for 500 x 300 it is (10, 230, 480, 60).
    setFixedSize(width, height);
    const QRect panel(10, height - 70, width - 20, 60);
    lblAyuda->setGeometry(panel);
    shpBordeAyuda->setGeometry(panel);
}

void TfrmBasicHelpForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The same panel rectangle as setClientSize, recomputed for every geometry change; derived
    // resizeEvents call this first and then place their own controls.
    const QRect panel(10, height() - 70, width() - 20, 60);
    lblAyuda->setGeometry(panel);
    shpBordeAyuda->setGeometry(panel);
    shpBordeAyuda->raise();
}

int TfrmBasicHelpForm::MarcadorAyuda() const {
    return lblAyuda->property(TagProperty).toInt();
}

void TfrmBasicHelpForm::setMarcador(int marker) {
    lblAyuda->setProperty(TagProperty, marker);
}

QString TfrmBasicHelpForm::QuitarSaltoFinal(const QString& text) {
    const QString lineBreak = ui::MultiStrings::lineBreak();
    // Drops a single trailing line break as ui::MultiStrings spells it, so the centred label has
    // no empty last line; a text ending in two breaks keeps one.
    return text.endsWith(lineBreak) ? text.left(text.size() - lineBreak.size()) : text;
}

void TfrmBasicHelpForm::showHelpText(const QString& text) {
    lblAyuda->setText(QuitarSaltoFinal(text));
}

void TfrmBasicHelpForm::MostrarAyuda(QWidget* control) {
    // Nothing shows before tmrAyudaInicial sets AyudaActiva, so a newly shown window keeps the
    // general text for 5 seconds.
    if (!AyudaActiva)
        return;
    if (AyudaPorNombre) {
        // Inner parts of a control (the edit of a spin box) have no name: their owner does.
        QObject* current = control;
        // Walks up from an unnamed widget to its first named ancestor; it shows nothing if it
        // reaches a non-widget parent or runs out of parents.
        while (current && current->objectName().isEmpty()) {
            current = current->parent();
            if (current && !current->isWidgetType())
                return;
        }
        if (!current)
            return;
        auto* found = static_cast<QWidget*>(current);
        // The marker still holds a tab order here, so a control already shown is not looked up
        // again, although the text itself is found by name.
        const int order = TabOrderOf(found);
        if (order != MarcadorAyuda()) {
            QString text;
            // When no item has the name, the panel keeps its old text, but the marker still moves
            // to this control.
            if (mulHints.textOf(found->objectName(), text))
                showHelpText(text);
            setMarcador(order);
        }
        return;
    }
    if (!control)
        return;
    // The item index is the tab order of the control that owns the focused part; a control placed
    // third by setTabOrderChain reads item 2.
    const int order = TabOrderOf(ControlConAyuda(control));
    if (order == MarcadorAyuda())
        return;
    QString text;
    if (mulHints.textAt(order, text))
        showHelpText(text);
    setMarcador(order);
}

void TfrmBasicHelpForm::MostrarAyudaFormulario() {
    // The general text is already showing: skip the lookup.
    if (MarcadorAyuda() == -1)
        return;
    QString text;
    if (mulHints.textOf(QStringLiteral("form"), text))
        showHelpText(text);
    setMarcador(-1);
}

// Shows the general text first, then keeps control texts off until tmrAyudaInicial fires; each
// show restarts this wait.
void TfrmBasicHelpForm::FormShow() {
    MostrarAyudaFormulario();
    AyudaActiva = false;
    tmrAyudaInicial->start();
}

void TfrmBasicHelpForm::FormHide() {
    // Stops both timers so neither fires on a hidden window.
    tmrAyudaInicial->stop();
    tmrAyudaForm->stop();
}

void TfrmBasicHelpForm::FormKeyDown(QKeyEvent*) {}

void TfrmBasicHelpForm::FormKeyUp(QKeyEvent*) {
    // Stopping and then starting restarts the 8-second countdown on every key release, so the
    // general text returns only after 8 seconds without a key.
    tmrAyudaForm->stop();
    tmrAyudaForm->start();
    // Once the general text is back, a key brings back the focused control's text; AyudaActiva
    // still gates it.
    if (MarcadorAyuda() == -1)
        MostrarAyuda(focusWidget());
}

void TfrmBasicHelpForm::tmrAyudaInicialTimer() {
    AyudaActiva = true;
    // Stopped on its first timeout, so it fires once per show.
    tmrAyudaInicial->stop();
    MostrarAyuda(focusWidget());
}

void TfrmBasicHelpForm::tmrAyudaFormTimer() {
    MostrarAyudaFormulario();
}

void TfrmBasicHelpForm::OnEnterHint(QWidget* control) {
    MostrarAyuda(control);
}

void TfrmBasicHelpForm::OnExitClear(QWidget*) {
    // The general text is kept. The marker keeps the control's tab order, so focusing the same
    // control again compares equal and shows nothing until the marker changes.
    if (MarcadorAyuda() != -1)
        lblAyuda->clear();
}

void TfrmBasicHelpForm::addHints(std::initializer_list<HintText> hints) {
    // Items are appended in list order; with lookups by tab order, the n-th hint serves the
    // control whose tab order is n.
    for (const HintText& hint : hints)
        mulHints.add(QString::fromLatin1(hint.control), hint.lines);
}

void TfrmBasicHelpForm::bindHint(QWidget* control) {
    // The window filters the control's events. The HintBound property tells eventFilter which
    // watched objects are help controls and lets ControlConAyuda stop at them.
    control->installEventFilter(this);
    control->setProperty("HintBound", true);
}

bool TfrmBasicHelpForm::eventFilter(QObject* watched, QEvent* event) {
    // Only focus events of bound controls are handled; every event then goes on to QDialog, so the
    // filter never consumes it.
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) &&
        watched->property("HintBound").toBool()) {
        auto* control = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::FocusIn)
            OnEnterHint(control);
        else
            OnExitClear(control);
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmBasicHelpForm::setTabOrderChain(const QList<QWidget*>& controls) {
    // The first control of the chain is where the window opens with the focus.
    if (!controls.isEmpty())
        controls.first()->setFocus(Qt::OtherFocusReason);
    // Each control gets its index as TabOrder and each consecutive pair is linked: {a, b, c}
    // chains a, b, c with orders 0, 1 and 2.
    for (int i = 0; i < controls.size(); ++i) {
        controls[i]->setProperty(TabOrderProperty, i);
        if (i > 0)
            QWidget::setTabOrder(controls[i - 1], controls[i]);
    }
}

QWidget* TfrmBasicHelpForm::ControlConAyuda(QWidget* control) {
    // The inner parts of a control (a grid's cell editor, the edit of a combo box) show the
    // control's text: the nearest one up that the window put in its tab order or bound.
    for (QWidget* widget = control; widget && !widget->isWindow(); widget = widget->parentWidget())
        if (widget->property(TabOrderProperty).isValid() || widget->property("HintBound").toBool())
            return widget;
    // No tagged or bound ancestor below the window: the control itself is used.
    return control;
}

int TfrmBasicHelpForm::TabOrderOf(const QWidget* control) {
    // A window gets -1, the same value as the general-text marker.
    if (!control || control->isWindow())
        return -1;
    const QVariant set = control->property(TabOrderProperty);
    if (set.isValid())
        return set.toInt();
    // Otherwise counts the earlier siblings, in child order, that take Tab focus: a label, then an
    // edit, then the control gives 1, because only the edit counts.
    int order = 0;
    for (const QObject* sibling : control->parentWidget()->children()) {
        if (sibling == control)
            return order;
        if (const auto* widget = qobject_cast<const QWidget*>(sibling);
            widget && !widget->isWindow() && (widget->focusPolicy() & Qt::TabFocus))
            ++order;
    }
    return order;
}

void TfrmBasicHelpForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show and hide events come from the window system; only those the program causes
    // restart or stop the help.
    if (!event->spontaneous())
        FormShow();
}

void TfrmBasicHelpForm::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        FormHide();
}
