/*
 * Exercises ui::ActionList and its ui::Action entries with Qt Test. Commands are added with an
 * object name, a category and a caption, then switched by category, looked up by name, given hints
 * and image-list icons, and placed in a widget or a menu. The checks show that the command flag is
 * kept apart from visibility, yet together they decide Qt's enabled state and whether a shortcut
 * fires, and that a hidden action takes no room in a menu. Each test builds its own list, so no
 * state passes between them.
 */
#include "support/ApplicationTestMain.h"

#include "platform/ui/ActionList.h"

#include <QMenu>
#include <QMenuBar>
#include <QPainter>

namespace {
// Builds a 32 by 32 icon of one flat colour, so a test can tell which image an action shows by
// sampling any single pixel.
QIcon squareIcon(QColor colour) {
    QPixmap pixmap(32, 32);
    pixmap.fill(colour);
    return QIcon(pixmap);
}
} // namespace

class tst_ActionList : public QObject {
    Q_OBJECT
private slots:
    // Category matching is exact and case sensitive: disabling "Empresa" leaves "empresa" and
    // "Empresas" enabled, and disabling "Sistema" also reaches the hidden command.
    void categoryMatchIsExactAndIncludesHiddenCommands() {
        ui::ActionList list;
        ui::Action* configuracion = list.add("actConfiguracion", "Sistema", "Configuración");
        ui::Action* empresas = list.add("actEmpresas", "Sistema", "Empresas");
        ui::Action* ejercicios = list.add("actEjercicios", "Empresa", "Ejercicios");
        ui::Action* otra = list.add("actOtra", "empresa", "Otra");
        ui::Action* prefijo = list.add("actPrefijo", "Empresas", "Prefijo");
        // Hidden before the category switch, to show that setCategoryEnabled still reaches a
        // command that is not visible.
        configuracion->setVisible(false);

        list.setCategoryEnabled("Sistema", false);
        QVERIFY(!configuracion->isCommandEnabled());
        QVERIFY(!empresas->isCommandEnabled());
        QVERIFY(ejercicios->isCommandEnabled());

        list.setCategoryEnabled("Empresa", false);
        QVERIFY(!ejercicios->isCommandEnabled());
        QVERIFY(otra->isCommandEnabled());
        QVERIFY(prefijo->isCommandEnabled());

        // Re-enabling the category restores the command flag but leaves visibility alone, so the
        // hidden command stays hidden until shown.
        list.setCategoryEnabled("Sistema", true);
        QVERIFY(configuracion->isCommandEnabled());
        QVERIFY(!configuracion->isVisible());
        // Shown again, the hidden command is enabled in Qt's sense too.
        configuracion->setVisible(true);
        QVERIFY(configuracion->isEnabled());

        // Lookup is by the object name given to add; an unknown name yields nullptr, and actions()
        // lists all five commands added above.
        QCOMPARE(list.action("actEjercicios"), ejercicios);
        QCOMPARE(list.action("actNinguna"), nullptr);
        QCOMPARE(list.actions().size(), 5);
    }

    // Of three actions on F5, F6 and F7, only the visible, command-enabled one runs; hiding an
    // action and clearing its command flag both silence its shortcut.
    void hiddenCommandDoesNotAnswerItsShortcut() {
        QWidget window;
        ui::ActionList list;
        ui::Action* visible = list.add("actVisible", "Sistema", "Visible");
        ui::Action* hidden = list.add("actOculta", "Sistema", "Oculta");
        ui::Action* disabled = list.add("actDeshabilitada", "Sistema", "Deshabilitada");
        visible->setShortcut(Qt::Key_F5);
        hidden->setShortcut(Qt::Key_F6);
        disabled->setShortcut(Qt::Key_F7);
        hidden->setVisible(false);
        disabled->setCommandEnabled(false);
        // The actions are added to the window so their shortcuts are tried against key presses in
        // it.
        window.addActions({visible, hidden, disabled});
        QStringList ran;
        // Each triggered signal records its action's object name, so the expected list names
        // exactly the actions that ran, in order.
        for (ui::Action* action : list.actions())
            QObject::connect(action, &QAction::triggered,
                             [&ran, action] { ran.append(action->objectName()); });
        window.show();
        // Window shortcuts only fire in the active window, so the key clicks wait until the window
        // is active.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_F5);
        QTest::keyClick(&window, Qt::Key_F6);
        QTest::keyClick(&window, Qt::Key_F7);
        QCOMPARE(ran, QStringList{"actVisible"});
    }

    // setHint sets both the hint and Qt's status tip; setImageIndex takes the icon from the list's
    // image store by the index that add returned, and an index outside the store clears the icon.
    void hintAndPicture() {
        ui::ActionList list;
        // The indices that add returns are kept rather than assumed to be 0 and 1.
        const int red = list.images().add(squareIcon(Qt::red));
        const int blue = list.images().add(squareIcon(Qt::blue));
        ui::Action* action = list.add("actIndiceAjuste", "Ejercicio", "Indice Ajuste");
        action->setHint("Indice de Ajuste");
        QCOMPARE(action->hint(), QStringLiteral("Indice de Ajuste"));
        QCOMPARE(action->statusTip(), QStringLiteral("Indice de Ajuste"));
        QVERIFY(action->icon().isNull());
        action->setImageIndex(blue);
        QCOMPARE(action->imageIndex(), blue);
        // Pixel (5, 5) lies inside the flat square, so its colour tells which of the two icons is
        // set.
        QCOMPARE(action->icon().pixmap(32, 32).toImage().pixelColor(5, 5), QColor(Qt::blue));
        action->setImageIndex(red);
        QCOMPARE(action->icon().pixmap(32, 32).toImage().pixelColor(5, 5), QColor(Qt::red));
        // Only two images were added, so 7 is past the end and the action is left with no icon.
        action->setImageIndex(7);
        QVERIFY(action->icon().isNull());
    }

    // In a popped-up menu a hidden action gets an empty geometry, while a command-disabled action
    // keeps its place but reports isEnabled false.
    void menuFollowsVisibilityAndEnabledState() {
        ui::ActionList list;
        ui::Action* configuracion = list.add("actConfiguracion", "Sistema", "Configuración");
        ui::Action* salir = list.add("actSalir", "Sistema", "Salir");
        QMenu menu;
        menu.addActions({configuracion, salir});
        configuracion->setVisible(false);
        salir->setCommandEnabled(false);
        // The menu must be shown and exposed before actionGeometry reports laid-out rectangles.
        menu.popup(QPoint(0, 0));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QVERIFY(menu.actionGeometry(configuracion).isEmpty());
        QVERIFY(!menu.actionGeometry(salir).isEmpty());
        QVERIFY(!salir->isEnabled());
    }
};

MARVESTA_TEST_MAIN(tst_ActionList)
#include "tst_ActionList.moc"
