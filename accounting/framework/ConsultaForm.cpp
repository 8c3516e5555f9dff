/*
 * Builds the query window's five commands, each an action in Actions with its function key and a
 * glyph button bound to it. The four top buttons start m_columna. AgregarComando appends a derived
 * window's buttons to that list, and PosicionarBotones, run again on every resize, stacks the list
 * from the top while Cerrar sits just above the help panel. AreaGrilla gives derived windows the
 * rectangle left over for their grid.
 */
#include "ConsultaForm.h"

#include "CommandButtons.h"
#include "ImagenesComando.h"
#include "platform/ui/Command.h"

#include <QStyle>

using framework::addCommand;
using framework::makeCommandButton;

TfrmConsultaForm::TfrmConsultaForm(QWidget* owner)
    : TfrmBasicHelpForm(owner)
    , Actions(new ui::ActionList(this)) {
    // Closing frees the window, so pointers to it held elsewhere go stale at that point.
    setAttribute(Qt::WA_DeleteOnClose);
    Actions->setObjectName(QStringLiteral("Actions"));
    actPrevisualizar =
        addCommand(this, Actions, QStringLiteral("actPrevisualizar"),
                   QStringLiteral("Previsualizar"), Qt::Key_F5, QStyle::SP_FileDialogContentsView);
    actImprimir = addCommand(this, Actions, QStringLiteral("actImprimir"),
                             QStringLiteral("Imprimir"), Qt::Key_F6, ImagenesComando::Imprimir());
    actConfigurarImpresora = addCommand(this, Actions, QStringLiteral("actConfigurarImpresora"),
                                        QStringLiteral("Configurar Impresora"), Qt::Key_F7,
                                        QStyle::SP_FileDialogDetailedView);
    actExportar = addCommand(this, Actions, QStringLiteral("actExportar"),
                             QStringLiteral("Exportar"), Qt::Key_F8, ImagenesComando::Exportar());
    actCerrar = addCommand(this, Actions, QStringLiteral("actCerrar"), QStringLiteral("Cerrar"),
                           Qt::Key_F12, QStyle::SP_DialogCloseButton);
    // Each action runs a virtual handler, so a derived window replaces only the ones it needs;
    // only Cerrar has a body here.
    ui::connectCommand(actPrevisualizar, this, [this] { actPrevisualizarExecute(); });
    ui::connectCommand(actImprimir, this, [this] { actImprimirExecute(); });
    ui::connectCommand(actConfigurarImpresora, this, [this] { actConfigurarImpresoraExecute(); });
    ui::connectCommand(actExportar, this, [this] { actExportarExecute(); });
    ui::connectCommand(actCerrar, this, [this] { actCerrarExecute(); });

    btnPrevisualizar =
        makeCommandButton(this, QStringLiteral("btnPrevisualizar"), actPrevisualizar);
    btnImprimir = makeCommandButton(this, QStringLiteral("btnImprimir"), actImprimir);
    btnConfigurarImpresora =
        makeCommandButton(this, QStringLiteral("btnConfigurarImpresora"), actConfigurarImpresora);
    btnExportar = makeCommandButton(this, QStringLiteral("btnExportar"), actExportar);
    btnCerrar = makeCommandButton(this, QStringLiteral("btnCerrar"), actCerrar);
    m_columna = {btnPrevisualizar, btnImprimir, btnConfigurarImpresora, btnExportar};
    // With auto-default off, Enter in this dialog does not press whichever glyph button has the
    // focus.
    for (ui::ActionButton* button : m_columna)
        button->setAutoDefault(false);
    btnCerrar->setAutoDefault(false);
    setClientSize(600, 450);
}

ui::Action* TfrmConsultaForm::AgregarComando(const QString& actionName, const QString& buttonName,
                                             const QString& hint, QStyle::StandardPixmap picture) {
    return AgregarComando(actionName, buttonName, hint, style()->standardIcon(picture));
}

ui::Action* TfrmConsultaForm::AgregarComando(const QString& actionName, const QString& buttonName,
                                             const QString& hint, const QIcon& picture) {
    // Key 0: the added command has no shortcut.
    ui::Action* action = addCommand(this, Actions, actionName, hint, 0, picture);
    ui::ActionButton* button = makeCommandButton(this, buttonName, action);
    button->setAutoDefault(false);
    m_columna.append(button);
    // Repositions at once, since the window may already be laid out.
    PosicionarBotones();
    return action;
}

void TfrmConsultaForm::resizeEvent(QResizeEvent* event) {
    TfrmBasicHelpForm::resizeEvent(event);
    PosicionarBotones();
}

QRect TfrmConsultaForm::AreaGrilla(int arriba) const {
    // The command column is 70 wide; the help panel starts 70 above the bottom, and the grid
    // keeps 15 from it.
    constexpr int AnchoComandos = 70;
    constexpr int AltoAyuda = 70;
    constexpr int SeparacionAyuda = 15;
    // For example, in the default 600 x 450 window with arriba 5 the area is (5, 5, 530, 360).
    return QRect(MargenGrilla, arriba, width() - AnchoComandos,
                 height() - AltoAyuda - SeparacionAyuda - arriba);
}

void TfrmConsultaForm::PosicionarBotones() {
    // Buttons sit 55 from the right edge, 50 apart from y = 10: at width 600 the column is at x =
    // 545 with y 10, 60, 110 and 160, and added commands follow from 210.
    const int x = width() - 55;
    int y = 10;
    for (ui::ActionButton* button : std::as_const(m_columna)) {
        button->move(x, y);
        y += 50;
    }
    // Cerrar's top is the panel top (height - 70), less a 10 gap and its own 45 height: 325 at
    // height 450.
    btnCerrar->move(x, height() - 70 - 10 - 45);
}

void TfrmConsultaForm::actCerrarExecute() {
    // With WA_DeleteOnClose set, close() also frees the window.
    close();
}
