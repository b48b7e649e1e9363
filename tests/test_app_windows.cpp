// Window helpers: placing the main window at its stored position or in the centre of the
// screen, nudging sliders and progress bars when a dialog opens, emptying pop-up menus when a
// window closes, and the hidden label set every window carries.
#include "support/GameFixture.h"

#include "app/BlockLabel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSlider>
#include <QtTest>

// The placement rule is checked twice: as a pure calculation fed from a table, then on the
// fixture's real main window. The slider, menu and label helpers run on a bare QWidget that is
// never shown, and the label set is checked again on the real window.
class TestAppWindows : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the test of the same name once per row. A row's stored position is kept only if
    // the whole window fits the screen and the top is at least 38; one bad coordinate discards
    // both.
    void theMainWindowGoesWhereItWasOrToTheCentre_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<QPoint>("placed");
        const QSize big(1920, 1080), small(1365, 768), board(266, 456);
        QTest::newRow("top 38 is accepted") << big << board << 0 << 38 << QPoint(0, 38);
        // Left 0 alone would fit, yet it is dropped too: (1920 - 266) / 2 = 827 and (1080 - 456) /
        // 2 = 312.
        QTest::newRow("top 37 is under the menu bar and centred") << big << board << 0 << 37 << QPoint(827, 312);
        QTest::newRow("no stored position is centred") << big << board << -1 << -1 << QPoint(827, 312);
        // 1099 + 266 = 1365, exactly the screen's width, so touching the edge still counts as
        // fitting.
        QTest::newRow("a window ending on the right edge stays") << small << board << 1099 << 100 << QPoint(1099, 100);
        // The centre is (1365 - 266) / 2 = 549.5, cut to 549.
        QTest::newRow("one pixel further right is centred") << small << board << 1100 << 100 << QPoint(549, 156);
        // 312 + 456 = 768, the full screen height.
        QTest::newRow("a window ending on the bottom edge stays") << small << board << 10 << 312 << QPoint(10, 312);
        QTest::newRow("one pixel further down is centred") << small << board << 10 << 313 << QPoint(549, 156);
        // 0 + 266 exceeds 263, so the position is refused. The centre is -3 / 2, which integer
        // division makes -1; rounding down would give -2.
        QTest::newRow("a window wider than the screen is centred toward zero")
            << QSize(263, 768) << board << 0 << 100 << QPoint(-1, 156);
    }
    void theMainWindowGoesWhereItWasOrToTheCentre() {
        QFETCH(QSize, screen);
        QFETCH(QSize, window);
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(QPoint, placed);
        QCOMPARE(App::PlacedPosition(screen, window, qint16(left), qint16(top)), placed);
    }

    void theRealMainWindowIsMoved() {
        GameFixture f;
        // The screen size must be set before ReplaceWM, because the centred position is computed
        // from it.
        f.tp.desktop->screenSize = QSize(1920, 1080);
        App::instance().ReplaceWM(120, 200);
        QCOMPARE(f.w().geometry().topLeft(), QPoint(120, 200));
        // Taken after the first move, so the last check shows that centring moves the window
        // without resizing it.
        const QSize size = f.w().geometry().size();
        App::instance().ReplaceWM(-1, -1);
        QCOMPARE(f.w().geometry().topLeft(), QPoint((1920 - size.width()) / 2, (1080 - size.height()) / 2));
        QCOMPARE(f.w().geometry().size(), size);
    }

    void openingADialogNudgesSlidersAndProgressBarsOnly() {
        TestPlatform tp;
        QWidget window;
        auto *label = new QLabel("Volume :", &window);
        auto *slider = new QSlider(Qt::Horizontal, &window);
        auto *bar = new QProgressBar(&window);
        auto *field = new QLineEdit(&window);
        auto *popup = new QComboBox(&window);
        // A common starting point makes each expected y an offset from 14: 2 pixels for the
        // slider, 3 for the progress bar, none for the others.
        for (QWidget *w : std::initializer_list<QWidget *>{label, slider, bar, field, popup})
            w->move(20, 14);
        Fncts::DecPosCtrl(&window);
        QCOMPARE(label->y(), 14);
        QCOMPARE(slider->y(), 16);
        QCOMPARE(bar->y(), 17);
        QCOMPARE(field->y(), 14);
        QCOMPARE(popup->y(), 14);
        QCOMPARE(slider->x(), 20);
    }

    void closingAWindowEmptiesItsPopupMenus() {
        TestPlatform tp;
        QWidget window;
        auto *plateau = new QComboBox(&window);
        auto *niveau = new QComboBox(&window);
        plateau->addItems({"4 trous", "6 trous"});
        niveau->addItems({"Débutant", "Normal", "Expert"});
        auto *label = new QLabel("Niveau :", &window);
        Fncts::WAcrashWinClose(&window);
        QCOMPARE(plateau->count(), 0);
        QCOMPARE(niveau->count(), 0);
        QCOMPARE(label->text(), QString("Niveau :"));
        // Both helpers must accept a null window. Nothing is compared here; a crash would fail the
        // run.
        Fncts::DecPosCtrl(nullptr);
        Fncts::WAcrashWinClose(nullptr);
    }

    void theLabelSetGetsItsSecondElementOnce() {
        TestPlatform tp;
        QWidget window;
        auto *first = new QLabel("UI", &window);
        first->setObjectName("LabBlockUI");
        first->setGeometry(0, 0, 16, 16);
        first->hide();
        // Open receives the list itself and appends the second label to it, so the size checks
        // below read the same list.
        QList<QLabel *> set{first};
        BlockLabel::Open(set, first);
        QCOMPARE(set.size(), 2);
        // The second element's own open event finds it present and changes nothing.
        BlockLabel::Open(set, set.at(1));
        QCOMPARE(set.size(), 2);
        QCOMPARE(set.at(1)->objectName(), QString("LabBlockUI1"));
        QCOMPARE(set.at(1)->parentWidget(), &window);
        for (QLabel *l : set) {
            // The first label began with the text "UI", so this also shows that Open blanks the
            // existing element.
            QCOMPARE(l->text(), QString(" "));
            QCOMPARE(l->geometry(), QRect(0, 0, 16, 16));
            // isHidden reads the label's own state; !isVisible would hold anyway, as the parent
            // window is not shown.
            QVERIFY(l->isHidden());
        }
        QCOMPARE(BlockLabel::MouseDown(), false);
        // Exactly one beep, from MouseDown, so neither call to Open made a sound.
        QCOMPARE(tp.sound->beeps, 1);
    }

    void theMainWindowOpensWithItsTwoHiddenLabels() {
        GameFixture f;
        QLabel *first = f.w().LabBlockUI(0);
        QLabel *second = f.w().LabBlockUI(1);
        // QVERIFY leaves the test on failure, which keeps the dereferences below from meeting a
        // null label.
        QVERIFY(first && second);
        QVERIFY(!f.w().LabBlockUI(2));
        QCOMPARE(first->objectName(), QString("LabBlockUI"));
        QCOMPARE(second->objectName(), QString("LabBlockUI1"));
        for (QLabel *l : {first, second}) {
            QCOMPARE(l->text(), QString(" "));
            QCOMPARE(l->geometry(), QRect(0, 0, 16, 16));
            QVERIFY(l->isHidden());
        }
        // Start-up may already have beeped, so only the increase is compared.
        const int beeps = f.tp.sound->beeps;
        QCOMPARE(f.w().LabBlockUI_MouseDown(first, 3, 3), false);
        QCOMPARE(f.tp.sound->beeps, beeps + 1);
    }
};

QTEST_MAIN(TestAppWindows)
#include "test_app_windows.moc"
