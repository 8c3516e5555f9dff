/*
 * Tests MessageService's static boxes for information, exclamation, error and question. Most tests
 * install a MessageRecorder, which becomes the service's presenter while it lives. The recorder
 * records each message, answers from queued expectations and reports unexpected messages and
 * unused answers. Recorders nest and restore the presenter they replaced. Two tests show the real
 * QMessageBox and drive it from a zero-delay timer that fires inside the box's modal loop. The
 * last test checks the Spanish texts of Qt's own buttons.
 */
#include "support/ApplicationTestMain.h"
#include "support/MessageRecorder.h"

#include "platform/ui/MessageService.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTimer>

using ui::MessageButton;
using ui::MessageIcon;
using ui::MessageService;

// Needed so MessageIcon can be a column of QTest data.
Q_DECLARE_METATYPE(MessageIcon)

class tst_MessageService : public QObject {
    Q_OBJECT
private slots:
    // This title is the caption expected on every box below.
    void initTestCase() { ui::Application::setTitle(QStringLiteral("Quorlane Contabilidad")); }

    // kind picks the method to call; only the question carries two buttons.
    void boxesCarryTitleIconButtons_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<MessageIcon>("icon");
        QTest::addColumn<int>("buttonCount");
        QTest::newRow("information") << 0 << MessageIcon::Information << 1;
        QTest::newRow("exclamation") << 1 << MessageIcon::Exclamation << 1;
        QTest::newRow("error") << 2 << MessageIcon::Error << 1;
        QTest::newRow("question") << 3 << MessageIcon::Question << 2;
    }
    void boxesCarryTitleIconButtons() {
        QFETCH(int, kind);
        QFETCH(MessageIcon, icon);
        QFETCH(int, buttonCount);
        MessageRecorder recorder;
        // The question is answered Yes so that it returns true; the other boxes take Ok.
        recorder.expect(kind == 3 ? MessageButton::Yes : MessageButton::Ok);
        QWidget owner;
        const QString text = QStringLiteral("Disponible en próximas versiones.");
        switch (kind) {
        case 0:
            MessageService::information(&owner, text);
            break;
        case 1:
            // Passes a null owner so the recorded owner can be checked as null for this kind only.
            MessageService::exclamation(nullptr, text);
            break;
        case 2:
            MessageService::error(&owner, text);
            break;
        default:
            QVERIFY(MessageService::question(&owner, text));
            break;
        }
        VERIFY_MESSAGES(recorder);
        QCOMPARE(recorder.shown().size(), 1);
        const ui::Message& shown = recorder.shown().first();
        QCOMPARE(shown.caption, QStringLiteral("Quorlane Contabilidad"));
        QCOMPARE(shown.text, text);
        QCOMPARE(shown.icon, icon);
        QCOMPARE(shown.buttons.size(), buttonCount);
        QCOMPARE(shown.owner.data(), kind == 1 ? nullptr : &owner);
    }

    void questionAnswersAndDefault() {
        MessageRecorder recorder;
        recorder.expect(MessageButton::No);
        // Answering No makes question return false.
        QVERIFY(!MessageService::question(nullptr, QStringLiteral("¿Confirma?")));
        QVERIFY(recorder.allAsExpected());
        // An unexpected question is answered with its default and reported.
        QVERIFY(!MessageService::question(nullptr, QStringLiteral("¿Otra?"), MessageButton::No));
        QVERIFY(MessageService::question(nullptr, QStringLiteral("¿Y otra?")));
        QVERIFY(!recorder.allAsExpected());
        QVERIFY(recorder.problems().contains(QStringLiteral("¿Otra?")));
        // The second recorded message keeps the default button passed to it.
        QCOMPARE(recorder.shown().at(1).defaultButton, MessageButton::No);
    }

    void queuedAnswerNeverAskedForIsReported() {
        MessageRecorder recorder;
        recorder.expect(MessageButton::Ok);
        // An answer queued but never used also counts as a problem.
        QVERIFY(!recorder.allAsExpected());
        QVERIFY(recorder.problems().contains(QStringLiteral("never shown")));
    }

    void recorderRestoresThePreviousPresenter() {
        // Outside any recorder there is no presenter, and the innermost live recorder is the
        // current one.
        QCOMPARE(MessageService::presenter(), nullptr);
        {
            MessageRecorder outer;
            {
                MessageRecorder inner;
                QCOMPARE(MessageService::presenter(), &inner);
            }
            QCOMPARE(MessageService::presenter(), &outer);
        }
        QCOMPARE(MessageService::presenter(), nullptr);
    }

    void realBoxShowsTheSameThings() {
        QString title, text;
        QStringList buttons;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        const auto buttonTexts = [](QMessageBox* box) {
            QStringList texts;
            for (QAbstractButton* button : box->buttons())
                texts << button->text();
            texts.sort();
            return texts;
        };
        // Zero delay makes the lambda run once question's modal loop is running. It reads the
        // active box and answers Yes; without it, question would block.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            buttons = buttonTexts(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            // The default button follows the MessageButton::No passed to question.
            QCOMPARE(static_cast<QAbstractButton*>(box->defaultButton()),
                     box->button(QMessageBox::No));
            box->button(QMessageBox::Yes)->click();
        });
        QVERIFY(MessageService::question(nullptr, QStringLiteral("¿Confirma?"), MessageButton::No));
        QCOMPARE(title, QStringLiteral("Quorlane Contabilidad"));
        QCOMPARE(text, QStringLiteral("¿Confirma?"));
        QCOMPARE(icon, QMessageBox::Question);
        // Sorted texts, with mnemonic ampersands kept.
        QCOMPARE(buttons, (QStringList{"&No", "&Sí"}));

        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            icon = box->icon();
            // Escape closes the box, and question then returns false.
            QTest::keyClick(box, Qt::Key_Escape);
        });
        QVERIFY(!MessageService::question(nullptr, QStringLiteral("¿Confirma?")));

        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            icon = box->icon();
            buttons = buttonTexts(box);
            box->button(QMessageBox::Ok)->click();
        });
        MessageService::exclamation(nullptr, QStringLiteral("Atención"));
        QCOMPARE(icon, QMessageBox::Warning);
        // exclamation maps to QMessageBox::Warning with a single Aceptar button.
        QCOMPARE(buttons, QStringList{"Aceptar"});
    }

    // A box of a short text is still as wide as its title needs in a bold title bar, with
    // the frame's icon and three buttons beside it, so the window manager does not elide it.
    void boxIsWideEnoughForItsTitle_data() {
        QTest::addColumn<QString>("title");
        QTest::newRow("program") << QStringLiteral("Quorlane Contabilidad");
        QTest::newRow("long") << QStringLiteral("Quorlane Contabilidad - Empresa de prueba");
    }

    void boxIsWideEnoughForItsTitle() {
        QFETCH(QString, title);
        ui::Application::setTitle(title);
        // The guard puts the usual title back even when a check returns early.
        const auto restore =
            qScopeGuard([] { ui::Application::setTitle(QStringLiteral("Quorlane Contabilidad")); });
        int width = 0, needed = 0;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            QFont bold = QApplication::font("QMdiSubWindowTitleBar");
            bold.setBold(true);
            // The bold title-bar text width plus four title-bar heights leaves room for the frame
            // icon and three buttons.
            needed = QFontMetrics(bold).horizontalAdvance(title) +
                     4 * box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box);
            width = box->width();
            box->button(QMessageBox::Ok)->click();
        });
        // A two-letter text leaves the title alone to decide the width.
        MessageService::information(nullptr, QStringLiteral("Sí"));
        QVERIFY(needed > 0);
        QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
    }

    // Qt's own dialogs (the printer dialog among them) read Spanish from Qt's translations.
    void qtDialogsSpeakSpanish() {
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                             QDialogButtonBox::Yes | QDialogButtonBox::No);
        QStringList texts;
        for (QAbstractButton* button : box.buttons())
            texts << button->text().remove(u'&');
        texts.sort();
        QCOMPARE(texts, (QStringList{"Aceptar", "Cancelar", "No", "Sí"}));
        // The QPrintDialog context shows that Qt's translations are loaded, not only the button
        // box's.
        QCOMPARE(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Imprimir"));
    }
};

MARVESTA_TEST_MAIN(tst_MessageService)
#include "tst_MessageService.moc"
