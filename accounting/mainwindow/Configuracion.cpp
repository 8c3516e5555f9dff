/*
 * Settings dialog with two tabs, the database file path and the background option, with widgets at
 * fixed positions. The constructor also builds F5/F12 commands with their buttons and a Qt file
 * dialog, then FormCreate loads the saved UserSettings. Confirmar writes a fresh UserSettings with
 * both values and tells the user to restart. The dialog closes with OK only through the Confirmar
 * button's commandDone. Cancelar, F12, Esc and the close button all go through actCancelar and
 * close with Rejected.
 */
#include "Configuracion.h"

#include "UserSettings.h"

#include "accounting/framework/CommandButtons.h"
#include "platform/ui/Command.h"
#include "platform/ui/MessageService.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <limits>

// Starts null; nothing in this file assigns it.
TfrmConfiguracion* frmConfiguracion = nullptr;

// Every widget is created with a parent, so Qt frees it with the dialog.
TfrmConfiguracion::TfrmConfiguracion(QWidget* owner)
    : TfrmBasicHelpForm(owner)
    , pagOpciones(new QTabWidget(this))
    , colBaseDeDatos(new QWidget(pagOpciones))
    , lblBase(new QLabel(QStringLiteral("Base de Datos :"), colBaseDeDatos))
    , edtBase(new QLineEdit(colBaseDeDatos))
    , btnExplorarBase(new QPushButton(QStringLiteral("..."), colBaseDeDatos))
    , colApariencia(new QWidget(pagOpciones))
    , chkMostrarFondo(new QCheckBox(QStringLiteral("Mostrar fondo de pantalla :"), colApariencia))
    , ConfiguracionActions(new ui::ActionList(this))
    , dlgSeleccionarBase(new QFileDialog(this)) {
    setObjectName(QStringLiteral("frmConfiguracion"));
    setWindowTitle(QStringLiteral("Configuración"));
    setClientSize(500, 450);

    pagOpciones->setObjectName(QStringLiteral("pagOpciones"));
    // Fixed pixel geometry, no layouts, inside the 500 × 450 client area set above.
    pagOpciones->setGeometry(8, 8, 427, 362);
    colBaseDeDatos->setObjectName(QStringLiteral("colBaseDeDatos"));
    colApariencia->setObjectName(QStringLiteral("colApariencia"));
    pagOpciones->addTab(colBaseDeDatos, QStringLiteral("&Base de Datos"));
    pagOpciones->addTab(colApariencia, QStringLiteral("&Apariencia"));

    lblBase->setObjectName(QStringLiteral("lblBase"));
    lblBase->setGeometry(12, 16, 375, 16);
    edtBase->setObjectName(QStringLiteral("edtBase"));
    edtBase->setGeometry(12, 34, 375, 21);
    // No length limit: a name read from the file is written back whole.
    edtBase->setMaxLength(std::numeric_limits<int>::max());
    lblBase->setBuddy(edtBase);
    btnExplorarBase->setObjectName(QStringLiteral("btnExplorarBase"));
    btnExplorarBase->setGeometry(389, 34, 20, 21);
    ui::connectCommand(btnExplorarBase, this, [this] { btnExplorarBaseClick(); });

    chkMostrarFondo->setObjectName(QStringLiteral("chkMostrarFondo"));
    chkMostrarFondo->setLayoutDirection(Qt::RightToLeft); // caption left of the box
    chkMostrarFondo->setGeometry(12, 16, 200, 20);
    // Enter on the check box must not confirm the dialog through the default button.
    chkMostrarFondo->installEventFilter(this);

    ConfiguracionActions->setObjectName(QStringLiteral("ConfiguracionActions"));
    // The F5 shortcut runs actConfirmarExecute, saving and showing the message without closing,
    // because only the button's commandDone closes with OK.
    actConfirmar = framework::addCommand(this, ConfiguracionActions, QStringLiteral("actConfirmar"),
                                         QStringLiteral("Confirmar"), Qt::Key_F5,
                                         QStyle::SP_DialogApplyButton);
    actCancelar = framework::addCommand(this, ConfiguracionActions, QStringLiteral("actCancelar"),
                                        QStringLiteral("Cancelar"), Qt::Key_F12,
                                        QStyle::SP_DialogCancelButton);
    ui::connectCommand(actConfirmar, this, [this] { actConfirmarExecute(); });
    ui::connectCommand(actCancelar, this, [this] { actCancelarExecute(); });

    btnConfirmar = framework::makeCommandButton(this, QStringLiteral("btnConfirmar"), actConfirmar);
    btnCancelar = framework::makeCommandButton(this, QStringLiteral("btnCancelar"), actCancelar);
    // Placed from width() at construction; a later resize does not move the buttons.
    btnConfirmar->move(width() - 55, 270);
    btnCancelar->move(width() - 55, 320);
    // As the default button, Enter in the path edit presses Confirmar; hence the filter on the
    // check box.
    btnConfirmar->setDefault(true);
    // A command that fails leaves the dialog open.
    connect(btnConfirmar, &ui::ActionButton::commandDone, this,
            [this] { QDialog::done(QDialog::Accepted); });
    bindHint(btnConfirmar);
    bindHint(btnCancelar);

    dlgSeleccionarBase->setObjectName(QStringLiteral("dlgSeleccionarBase"));
    // Qt's own dialog, so its texts are the program's and the same on every desktop.
    dlgSeleccionarBase->setOption(QFileDialog::DontUseNativeDialog);
    // With ReadOnly off, the Qt dialog allows file-system edits such as creating a folder.
    dlgSeleccionarBase->setOption(QFileDialog::ReadOnly, false);
    dlgSeleccionarBase->setAcceptMode(QFileDialog::AcceptOpen);
    // Only an existing file can be accepted, and the filter lists *.FDB files.
    dlgSeleccionarBase->setFileMode(QFileDialog::ExistingFile);
    dlgSeleccionarBase->setWindowTitle(QStringLiteral("Seleccionar Base de Datos"));
    dlgSeleccionarBase->setNameFilter(QStringLiteral("Base de Datos (*.FDB)"));
    dlgSeleccionarBase->setLabelText(QFileDialog::LookIn, QStringLiteral("Buscar en:"));
    dlgSeleccionarBase->setLabelText(QFileDialog::FileName, QStringLiteral("Nombre de archivo:"));
    dlgSeleccionarBase->setLabelText(QFileDialog::FileType, QStringLiteral("Tipo de archivo:"));
    dlgSeleccionarBase->setLabelText(QFileDialog::Accept, QStringLiteral("&Abrir"));
    dlgSeleccionarBase->setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
    dlgSeleccionarBase->setSizeGripEnabled(true);

    setTabOrderChain(
        {pagOpciones, edtBase, btnExplorarBase, chkMostrarFondo, btnConfirmar, btnCancelar});
    // Runs last, once every widget it fills exists.
    FormCreate();
}

void TfrmConfiguracion::FormCreate() {
    const UserSettings settings = UserSettings::read();
    edtBase->setText(settings.databasePath);
    // The values are shown as saved, without checking that the file exists.
    chkMostrarFondo->setChecked(settings.showBackground);
    pagOpciones->setCurrentIndex(0);
}

void TfrmConfiguracion::actConfirmarExecute() {
    UserSettings settings;
    settings.databasePath = edtBase->text();
    settings.showBackground = chkMostrarFondo->isChecked();
    // Saved before the message is shown, so closing the message box undoes nothing.
    settings.write();
    ui::MessageService::information(
        this,
        QStringLiteral(
            "Para que los cambios tengan efecto debe cerrar y volver a abrir la aplicación."));
}

void TfrmConfiguracion::actCancelarExecute() {
    // Closes here, unlike Confirmar, which closes only through its button, so F12 also closes the
    // dialog.
    QDialog::done(QDialog::Rejected);
}

void TfrmConfiguracion::reject() {
    // trigger() runs actCancelar's handler, the same path as the button and F12.
    actCancelar->trigger();
}

void TfrmConfiguracion::btnExplorarBaseClick() {
    // The dialog opens in the current path's folder when that folder exists; the empty-text check
    // keeps an empty edit from choosing a folder, and the dialog then stays where it last was.
    const QFileInfo shown(edtBase->text());
    if (!edtBase->text().isEmpty() && shown.absoluteDir().exists())
        dlgSeleccionarBase->setDirectory(shown.absoluteDir());
    // The result is kept and tested only after the cleanup below, so the popup is hidden and the
    // focus returns on either outcome.
    const bool accepted = dlgSeleccionarBase->exec() == QDialog::Accepted;
    // The file dialog lives on hidden: the list of names its completer showed goes with it,
    // and the keyboard comes back to this dialog.
    for (QCompleter* completer : dlgSeleccionarBase->findChildren<QCompleter*>())
        if (completer->popup())
            completer->popup()->hide();
    activateWindow();
    edtBase->setFocus(Qt::OtherFocusReason);
    if (!accepted)
        return;
    const QStringList chosen = dlgSeleccionarBase->selectedFiles();
    if (!chosen.isEmpty())
        edtBase->setText(QDir::toNativeSeparators(chosen.first()));
}

bool TfrmConfiguracion::eventFilter(QObject* watched, QEvent* event) {
    // Only Return and Enter on the check box are swallowed; returning true stops them before the
    // default button sees them. All other keys and widgets go to the base filter.
    if (watched == chkMostrarFondo && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return TfrmBasicHelpForm::eventFilter(watched, event);
}
