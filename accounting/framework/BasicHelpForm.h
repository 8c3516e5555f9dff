#pragma once

#include "platform/ui/KeyShortcuts.h"
#include "platform/ui/MultiStrings.h"

#include <QDialog>

#include <initializer_list>

class QFrame;
class QLabel;
class QTimer;

// Base of every dialog of the program: a help panel along the bottom edge that shows a
// general text for the window and, once the user has settled, a text for the focused
// control. Texts are found by the control's tab order (item index) or, with
// AyudaPorNombre, by its name; the item "form" is the general text.
class TfrmBasicHelpForm : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBasicHelpForm(QWidget* owner);

    QLabel* lblAyuda;
    QFrame* shpBordeAyuda;
    ui::MultiStrings mulHints;
    QTimer* tmrAyudaInicial;
    QTimer* tmrAyudaForm;
    bool AyudaActiva = false;
    bool AyudaPorNombre = false;

    // What the panel shows: -1 the general text, otherwise the tab order of the control
    // whose text was shown last (kept in the label's tag).
    int MarcadorAyuda() const;

    virtual void MostrarAyuda(QWidget* control);
    void MostrarAyudaFormulario();
    static QString QuitarSaltoFinal(const QString& text);

    virtual void FormShow();
    virtual void FormHide();
    virtual void FormKeyDown(QKeyEvent* event);
    virtual void FormKeyUp(QKeyEvent* event);
    void tmrAyudaInicialTimer();
    void tmrAyudaFormTimer();
    void OnEnterHint(QWidget* control);
    void OnExitClear(QWidget* control);

    // Binds OnEnterHint and OnExitClear as the focus handlers of a control.
    void bindHint(QWidget* control);
    // Sets the tab chain of the controls in this order and their tab orders 0, 1, 2...
    static void setTabOrderChain(const QList<QWidget*>& controls);
    // A control's tab order: the one set by setTabOrderChain, else its place among the
    // focusable controls of its parent; -1 for a window.
    static int TabOrderOf(const QWidget* control);
    // The control whose help text a focused widget shows: the widget itself, or the
    // control it is an inner part of (a grid's cell editor belongs to the grid).
    static QWidget* ControlConAyuda(QWidget* control);

    // Client area, fixed (single-line border); the help panel follows the bottom edge.
    void setClientSize(int width, int height);

    // One help text: the control's name (or "form") and its lines.
    struct HintText {
        const char* control;
        QStringList lines;
    };
    // Adds a window's help texts, in the order given (the order the panel looks them up by).
    void addHints(std::initializer_list<HintText> hints);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setMarcador(int marker);
    void showHelpText(const QString& text);

    ui::KeyPreview* m_keyPreview;
};
