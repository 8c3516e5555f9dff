#pragma once

#include "BasicHelpForm.h"

#include "platform/ui/ActionList.h"

#include <QStyle>

namespace ui {
class ActionButton;
}

// Layout of a query window: on the right a column of glyph buttons, Previsualizar (F5),
// Imprimir (F6), Configurar Impresora (F7) and Exportar (F8) from the top and Cerrar
// (F12, Esc) at the bottom; the help panel below. The window frees itself when closed.
class TfrmConsultaForm : public TfrmBasicHelpForm {
    Q_OBJECT
public:
    explicit TfrmConsultaForm(QWidget* owner);

    ui::ActionList* Actions;
    ui::Action* actPrevisualizar;
    ui::Action* actImprimir;
    ui::Action* actConfigurarImpresora;
    ui::Action* actExportar;
    ui::Action* actCerrar;
    ui::ActionButton* btnPrevisualizar;
    ui::ActionButton* btnImprimir;
    ui::ActionButton* btnConfigurarImpresora;
    ui::ActionButton* btnExportar;
    ui::ActionButton* btnCerrar;

    virtual void actPrevisualizarExecute() {}
    virtual void actImprimirExecute() {}
    virtual void actConfigurarImpresoraExecute() {}
    virtual void actExportarExecute() {}
    virtual void actCerrarExecute();

    // A command of the derived window ("Mayor de Cuenta"): an action without shortcut and
    // its button, placed in the column under the buttons above it.
    ui::Action* AgregarComando(const QString& actionName, const QString& buttonName,
                               const QString& hint, QStyle::StandardPixmap picture);
    ui::Action* AgregarComando(const QString& actionName, const QString& buttonName,
                               const QString& hint, const QIcon& picture);

protected:
    void resizeEvent(QResizeEvent* event) override;

    // The room of the window's grid from arriba down: MargenGrilla from the left, clear of the
    // command column at the right and of the help panel below.
    static constexpr int MargenGrilla = 5;
    QRect AreaGrilla(int arriba = MargenGrilla) const;

private:
    void PosicionarBotones();

    QList<ui::ActionButton*> m_columna;
};
