/*
 * Checks the bar of pages and buttons built from an action list. Pages and buttons keep the order
 * they were added in, and long captions wrap to fit a narrow bar. Each button follows its action's
 * caption, picture and enabled state, but stays shown when the action is hidden. Each test builds
 * its own list and bar, so no state carries between tests.
 */
#include "support/ApplicationTestMain.h"

#include "platform/ui/ActionList.h"
#include "platform/ui/OutlookBar.h"

#include <QScrollBar>

class tst_OutlookBar : public QObject {
    Q_OBJECT

    static QIcon filled(QColor colour) {
        // A solid 32×32 pixmap lets a test tell two pictures apart by the colour of any single
        // pixel.
        QPixmap pixmap(32, 32);
        pixmap.fill(colour);
        return QIcon(pixmap);
    }

private slots:
    void pagesAndButtonsInOrder() {
        ui::ActionList list;
        ui::OutlookBar bar;
        // addPage returns the index that addButton takes: the first page added is 0 and the second
        // is 1.
        const int sistema = bar.addPage("Sistema");
        const int empresa = bar.addPage("Empresa");
        bar.addButton(sistema, list.add("actEmpresas", "Sistema", "Empresas"));
        bar.addButton(sistema, list.add("actSalir", "Sistema", "Salir"));
        bar.addButton(empresa, list.add("actEjercicios", "Empresa", "Ejercicios"));
        QCOMPARE(bar.pageCount(), 2);
        QCOMPARE(bar.pageCaption(1), QStringLiteral("Empresa"));
        QStringList texts;
        for (ui::BarButton* button : bar.buttons(sistema))
            texts.append(button->text());
        QCOMPARE(texts, (QStringList{"Empresas", "Salir"}));
        // The button's object name is "btn" followed by the action's name, so "actEjercicios"
        // gives "btnactEjercicios".
        QCOMPARE(bar.buttons(empresa).first()->objectName(), QStringLiteral("btnactEjercicios"));
        // A new bar starts on its first page until setCurrentPage moves it.
        QCOMPARE(bar.currentPage(), 0);
        bar.setCurrentPage(empresa);
        QCOMPARE(bar.currentPage(), empresa);
    }

    // Long captions take two lines, so a bar as wide as the program's shows them whole
    // without a horizontal scroll bar.
    void longCaptionsFitTheBar() {
        ui::ActionList list;
        ui::OutlookBar bar;
        // A fixed 150-pixel width makes the buttons wrap the way the comment above describes.
        bar.setFixedSize(150, 500);
        const int page = bar.addPage("Ejercicio");
        bar.addButton(page,
                      list.add("actCentrosCostos", "Ejercicio", "Centros de Costos / Gastos"));
        bar.addButton(page,
                      list.add("actSeleccionarEjercicio", "Ejercicio", "Seleccionar Ejercicio"));
        bar.addButton(page, list.add("actTiposAsiento", "Ejercicio", "Tipos de Asiento"));
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        for (ui::BarButton* button : bar.buttons(page)) {
            // The size hint is the width the wrapped caption needs, so the caption fits when the
            // hint is no wider than the button.
            QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->text()));
            QVERIFY(button->width() <= 150);
        }
        // "Centros de Costos / Gastos" is broken at a space onto two lines, while "Tipos de
        // Asiento" stays on one.
        QCOMPARE(bar.buttons(page).at(0)->text(), QStringLiteral("Centros de\nCostos / Gastos"));
        QCOMPARE(bar.buttons(page).at(2)->text(), QStringLiteral("Tipos de Asiento"));
        // Any horizontal scroll bar must be hidden; only vertical ones may show.
        for (QScrollBar* bar : bar.findChildren<QScrollBar*>())
            QVERIFY(!bar->isVisible() || bar->orientation() == Qt::Vertical);
    }

    void buttonFollowsCaptionPictureAndEnabledButNotVisibility() {
        ui::ActionList list;
        const int closePicture = list.images().add(filled(Qt::green));
        const int undoPicture = list.images().add(filled(Qt::red));
        ui::Action* cerrar = list.add("actCerrarEjercicio", "Ejercicio", "Cerrar Ejercicio");
        ui::Action* configuracion = list.add("actConfiguracion", "Sistema", "Configuración");
        // The index refers to the list's own image list, which is where the button gets its
        // picture.
        cerrar->setImageIndex(closePicture);
        configuracion->setVisible(false);

        ui::OutlookBar bar;
        const int page = bar.addPage("Sistema");
        ui::BarButton* btnCerrar = bar.addButton(page, cerrar);
        ui::BarButton* btnConfiguracion = bar.addButton(page, configuracion);
        bar.resize(150, 500);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));

        int closes = 0, settings = 0;
        // The counters record triggered signals, so a click through a button can be told from one
        // that did nothing.
        QObject::connect(cerrar, &QAction::triggered, [&] { ++closes; });
        QObject::connect(configuracion, &QAction::triggered, [&] { ++settings; });

        // Text and picture change after the buttons exist, so the checks below show the button
        // follows its action rather than copying it once.
        cerrar->setText("Deshacer cierre ejercicio");
        cerrar->setImageIndex(undoPicture);
        // Newlines are turned back into spaces because the longer caption may be wrapped onto two
        // lines.
        QCOMPARE(btnCerrar->text().replace(u'\n', u' '),
                 QStringLiteral("Deshacer cierre ejercicio"));
        // A red pixel at (3,3) shows the button now draws undoPicture instead of the green
        // closePicture.
        QCOMPARE(btnCerrar->icon().pixmap(32, 32).toImage().pixelColor(3, 3), QColor(Qt::red));
        QCOMPARE(btnCerrar->iconSize(), QSize(32, 32));

        // The hidden command keeps its button, and the button works.
        QVERIFY(btnConfiguracion->isVisible());
        QVERIFY(btnConfiguracion->isEnabled());
        QTest::mouseClick(btnConfiguracion, Qt::LeftButton);
        QCOMPARE(settings, 1);

        // Disabling the action's category disables its button, and a click on the disabled button
        // triggers nothing.
        list.setCategoryEnabled("Ejercicio", false);
        QVERIFY(!btnCerrar->isEnabled());
        QTest::mouseClick(btnCerrar, Qt::LeftButton);
        QCOMPARE(closes, 0);
        list.setCategoryEnabled("Ejercicio", true);
        QTest::mouseClick(btnCerrar, Qt::LeftButton);
        QCOMPARE(closes, 1);

        // The hidden command's button stays visible while its category is disabled, but it ignores
        // clicks.
        list.setCategoryEnabled("Sistema", false);
        QVERIFY(!btnConfiguracion->isEnabled());
        QVERIFY(btnConfiguracion->isVisible());
        QTest::mouseClick(btnConfiguracion, Qt::LeftButton);
        QCOMPARE(settings, 1);
    }
};

MARVESTA_TEST_MAIN(tst_OutlookBar)
#include "tst_OutlookBar.moc"
