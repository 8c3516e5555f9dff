/*
 * Builds the export dialog: four format tabs (Excel, Word, PDF, Text) with drawn pictures, a file
 * name edit placed over them, and the Exportar and Cerrar commands with their buttons. The Pestana
 * constants serve both as picture indexes in imgFormatos and as the tab index selected at start.
 * resizeEvent lays out every control from the window size and keeps the commands at the bottom
 * right, above the help panel.
 */
#include "ExportacionForm.h"

#include "CommandButtons.h"
#include "FileNameEdit.h"
#include "ImagenesComando.h"

#include <QLabel>
#include <QPainter>
#include <QTabWidget>

namespace {

// A 32 x 32 picture of a file format: a sheet in the format's colour with its short name.
QIcon formatPicture(const QColor& colour, const QString& name) {
    // A transparent fill, so only the rounded sheet shows on the tab.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(150));
    painter.setBrush(colour);
    // Half-pixel offsets put the 1-pixel antialiased outline on whole pixels; the sheet is 25 x 29
    // inside the 32 x 32 picture.
    painter.drawRoundedRect(QRectF(3.5, 1.5, 25, 29), 3, 3);
    painter.setPen(Qt::white);
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(9);
    font.setBold(true);
    painter.setFont(font);
    // The text box spans almost the whole picture, so the name is centred on the sheet.
    painter.drawText(QRect(3, 1, 26, 30), Qt::AlignCenter, name);
    return QIcon(pixmap);
}

QWidget* addFormatTab(QTabWidget* pages, const char* name, const QString& caption,
                      const QIcon& icon) {
    auto* page = new QWidget(pages);
    page->setObjectName(QString::fromLatin1(name));
    // Pages are appended, so the order of the addFormatTab calls gives the tab indexes 0, 1, 2 and
    // 3.
    pages->addTab(page, icon, caption);
    return page;
}

} // namespace

TfrmExportacionForm::TfrmExportacionForm(QWidget* owner)
    : TfrmBasicHelpForm(owner)
    , pagFormatos(new QTabWidget(this))
    , lblGuardarEn(new QLabel(QStringLiteral("&Guardar en :"), this))
    , edtGuardarEn(new framework::FileNameEdit(this))
    , ExportacionActions(new ui::ActionList(this)) {
    setObjectName(QStringLiteral("frmExportacionForm"));
    setWindowTitle(QStringLiteral("Exportación de Informe"));

    // Pictures are added in the same order as the tabs below: Excel, Word, PDF, Text.
    imgFormatos.add(formatPicture(QColor(0x1d, 0x6f, 0x42), QStringLiteral("XLS")));
    imgFormatos.add(formatPicture(QColor(0x2b, 0x57, 0x9a), QStringLiteral("DOC")));
    imgFormatos.add(formatPicture(QColor(0xb3, 0x0b, 0x00), QStringLiteral("PDF")));
    imgFormatos.add(formatPicture(QColor(0x60, 0x60, 0x60), QStringLiteral("TXT")));

    pagFormatos->setObjectName(QStringLiteral("pagFormatos"));
    pagFormatos->setIconSize(QSize(32, 32));
    // With scroll buttons off, the tab bar does not scroll; the 40-pixel tab height leaves room
    // for the 32-pixel pictures.
    pagFormatos->setUsesScrollButtons(false);
    pagFormatos->setStyleSheet(QStringLiteral("QTabBar::tab { height: 40px; }"));
    tabExcel = addFormatTab(pagFormatos, "tabExcel", QStringLiteral("Excel"),
                            imgFormatos.icon(PestanaExcel));
    tabWord =
        addFormatTab(pagFormatos, "tabWord", QStringLiteral("Word"), imgFormatos.icon(PestanaWord));
    tabPDF = addFormatTab(pagFormatos, "tabPDF", QStringLiteral("Adobe PDF"),
                          imgFormatos.icon(PestanaPDF));
    tabTexto = addFormatTab(pagFormatos, "tabTexto", QStringLiteral("Texto"),
                            imgFormatos.icon(PestanaTexto));
    pagFormatos->setCurrentIndex(PestanaExcel);

    // Above the tab pages, so the one file name serves every format.
    lblGuardarEn->setObjectName(QStringLiteral("lblGuardarEn"));
    // The buddy makes the label's Alt+G mnemonic move the focus to the file name edit.
    lblGuardarEn->setBuddy(edtGuardarEn);
    edtGuardarEn->setObjectName(QStringLiteral("edtGuardarEn"));
    lblGuardarEn->raise();
    edtGuardarEn->raise();

    ExportacionActions->setObjectName(QStringLiteral("ExportacionActions"));
    actExportar =
        framework::addCommand(this, ExportacionActions, QStringLiteral("actExportar"),
                              QStringLiteral("Exportar"), Qt::Key_F5, ImagenesComando::Exportar());
    actCerrar =
        framework::addCommand(this, ExportacionActions, QStringLiteral("actCerrar"),
                              QStringLiteral("Cerrar"), Qt::Key_F12, QStyle::SP_DialogCloseButton);
    btnExportar = framework::makeCommandButton(this, QStringLiteral("btnExportar"), actExportar);
    btnCerrar = framework::makeCommandButton(this, QStringLiteral("btnCerrar"), actCerrar);
    // Auto-default off keeps Enter from pressing the focused glyph button.
    btnExportar->setAutoDefault(false);
    btnCerrar->setAutoDefault(false);

    // Tab orders, and so help items: pages 0, file name 1, Exportar 2, Cerrar 3. The focus starts
    // on the pages.
    setTabOrderChain({pagFormatos, edtGuardarEn, btnExportar, btnCerrar});
    setClientSize(500, 350);
}

void TfrmExportacionForm::resizeEvent(QResizeEvent* event) {
    TfrmBasicHelpForm::resizeEvent(event);
    const int helpTop = height() - 70;
    // At 500 x 350 the pages fill (10, 10, 425, 260) and end 10 above the help panel at 280. The
    // label and the edit, at y 70 and 88, fall inside the page area below the 40-pixel tabs.
    pagFormatos->setGeometry(10, 10, width() - 75, helpTop - 20);
    lblGuardarEn->setGeometry(25, 70, 200, 16);
    edtGuardarEn->setGeometry(25, 88, width() - 115, 22);
    // At 500 x 350, Cerrar is at (445, 225) and Exportar 50 above it at (445, 175).
    btnCerrar->move(width() - 55, helpTop - 10 - 45);
    btnExportar->move(width() - 55, helpTop - 10 - 45 - 50);
}
