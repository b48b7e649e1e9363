// Sound playback with its 5-tick guard, copies of a sound still playing, pauses, series of beeps
// and the volume setting, all on the virtual clock and the recording sound system.
#include "app/ResetForTests.h"
#include "support/Fakes.h"

#include "app/App.h"
#include "app/Fncts.h"
#include "app/Resources.h"

#include <QtTest>

namespace {
// Moves the virtual clock on to the given tick count.
void toTick(FakeClock *clock, qint64 tick) {
    const qint64 ms = ((tick - 1000) * 1000 + 59) / 60;
    clock->advance(ms - clock->nowMs());
    QCOMPARE(clock->ticks(), tick);
}
} // namespace

class TestAppSound : public QObject {
    Q_OBJECT
private slots:
    void theGuardDropsASoundThatFollowsWithinFiveTicks_data() {
        QTest::addColumn<int>("gap");
        QTest::addColumn<bool>("sameSound");
        QTest::addColumn<QStringList>("played");
        QTest::newRow("a different sound 5 ticks later is dropped") << 5 << false << QStringList{"Tic.wav"};
        QTest::newRow("a different sound 6 ticks later plays") << 6 << false << QStringList{"Tic.wav", "Whit.wav"};
        QTest::newRow("the same sound 5 ticks later is dropped") << 5 << true << QStringList{"Tic.wav"};
        QTest::newRow("the same sound 6 ticks later plays again") << 6 << true << QStringList{"Tic.wav", "Tic.wav"};
        QTest::newRow("a sound at the same tick is dropped") << 0 << false << QStringList{"Tic.wav"};
    }
    void theGuardDropsASoundThatFollowsWithinFiveTicks() {
        QFETCH(int, gap);
        QFETCH(bool, sameSound);
        QFETCH(QStringList, played);
        TestPlatform tp;
        Fncts::PlayT(Resources::Tic());
        toTick(tp.clock, tp.clock->ticks() + gap);
        Fncts::PlayT(sameSound ? Resources::Tic() : Resources::Whit());
        QCOMPARE(tp.sound->played, played);
    }

    void aDroppedRequestLeavesTheGuardWhereItWas() {
        // Requests every 3 ticks: the one 3 ticks after a play is dropped, the one 6 after plays.
        TestPlatform tp;
        const qint64 start = tp.clock->ticks();
        for (int i = 0; i < 8; ++i) {
            toTick(tp.clock, start + 3 * i);
            Fncts::PlayT(i % 2 ? Resources::Whit() : Resources::Tic());
        }
        QCOMPARE(tp.sound->played, QStringList({"Tic.wav", "Tic.wav", "Tic.wav", "Tic.wav"}));
    }

    void aSoundStillPlayingIsPlayedAgainAsACopy() {
        TestPlatform tp;
        tp.sound->soundsKeepPlaying = true;
        const SoundRef tic = Resources::Tic();
        Fncts::PlayT(tic);
        toTick(tp.clock, tp.clock->ticks() + 6);
        Fncts::PlayT(tic);
        QCOMPARE(tp.sound->played, QStringList({"Tic.wav", "Tic.wav"}));
        // The second voice is a copy; the first one plays on.
        int copies = 0;
        for (const auto &weak : tp.sound->sounds)
            if (auto s = weak.lock(); s && s->isCopy && s->isPlaying())
                ++copies;
        QCOMPARE(copies, 1);
        QVERIFY(tic->isPlaying());
    }

    void aSoundThatFailedToLoadIsSkippedAndDoesNotCountAsPlayed() {
        TestPlatform tp;
        tp.sound->missing << "Buzzer.wav";
        Fncts::PlayT(Resources::Buzzer());
        QVERIFY(tp.sound->played.isEmpty());
        // Nothing played, so a sound right after it is not held back by the guard.
        Fncts::PlayT(Resources::Tic());
        QCOMPARE(tp.sound->played, QStringList{"Tic.wav"});
    }

    void aNewClockStartsTheGuardAfresh() {
        // A test that played at the start of its clock does not silence the next test's first sound.
        {
            TestPlatform first;
            Fncts::PlayT(Resources::Tic());
            QCOMPARE(first.sound->played.size(), 1);
        }
        TestPlatform second;
        Fncts::PlayT(Resources::Tic());
        QCOMPARE(second.sound->played, QStringList{"Tic.wav"});
    }

    void beepsComeTenTicksApart_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<std::vector<int>>("pauses");
        QTest::newRow("three beeps with two pauses") << 3 << 3 << std::vector<int>{10, 10};
        QTest::newRow("one beep without a pause") << 1 << 1 << std::vector<int>{};
        QTest::newRow("zero gives nothing") << 0 << 0 << std::vector<int>{};
        QTest::newRow("a negative count gives nothing") << -2 << 0 << std::vector<int>{};
    }
    void beepsComeTenTicksApart() {
        QFETCH(int, n);
        QFETCH(int, beeps);
        QFETCH(std::vector<int>, pauses);
        TestPlatform tp;
        const qint64 start = tp.clock->ticks();
        Fncts::BeepNbT(n);
        QCOMPARE(tp.sound->beeps, beeps);
        QCOMPARE(tp.clock->pauses, pauses);
        QCOMPARE(tp.clock->ticks() - start, qint64(10 * pauses.size()));
    }

    void aPauseWaitsItsTicksWithoutRunningTimers() {
        TestPlatform tp;
        auto timer = Platform::clock().createTimer();
        bool fired = false;
        timer->setAction([&] { fired = true; });
        timer->setPeriod(1);
        timer->start();
        const qint64 start = tp.clock->ticks();
        Fncts::Pause(2);
        QCOMPARE(tp.clock->ticks() - start, qint64(2));
        QVERIFY(!fired);
        Fncts::Pause(0);
        QCOMPARE(tp.clock->pauses, std::vector<int>{2});
    }

    void theVolumeGoesToEverySoundInOrder() {
        TestPlatform tp;
        tp.sound->missing << "Pouet.wav";
        ResetForTests::application();
        App::instance().VolSon = 37;
        App::instance().DefVolSon();
        QStringList names;
        for (const auto &weak : tp.sound->sounds) {
            auto s = weak.lock();
            QVERIFY(s);
            QCOMPARE(s->volume(), 37);
            names << s->name();
        }
        // The first call loads every sound (all but the missing one), in this order.
        QCOMPARE(names, QStringList({"Glass.wav", "RadioBeep_t.wav", "Bravo.wav", "Buzzer.wav", "Aaah_decuC.wav",
                                     "Enterprise_3.wav", "Enterprise_4.wav", "Whit.wav", "Pong2003.wav", "Tic.wav",
                                     "Diapo.wav", "WindUp.wav", "He.wav", "Good_Bad.wav", "Toiiing.wav", "Beep3.wav",
                                     "Zoum.wav"}));
        // A later change reaches the sounds already loaded.
        App::instance().VolSon = 80;
        App::instance().DefVolSon();
        QCOMPARE(Resources::Tic()->volume(), 80);
    }
};

QTEST_MAIN(TestAppSound)
#include "test_app_sound.moc"
