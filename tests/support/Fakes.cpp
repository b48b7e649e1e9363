/*
 * Stands in for the platform services and keeps a record of what the program asks of them. Virtual
 * time is one number, mNowMs, which moves when a test advances it, a timer fires or the program
 * pauses; timers register themselves with the clock and fire in order of due time, then of start.
 * Sounds and dialogs are recorded first, then shown to the test's hook, and dialogs then take the
 * next scripted answer. TestPlatform hands ownership of the fakes to Platform, keeps plain
 * pointers for the test, and swaps the previous services back when it ends.
 */
#include "support/Fakes.h"
#include "app/ResetForTests.h"

#include "app/Resources.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

// ---- FakeClock

void FakeClock::pauseTicks(int n) {
    // Recorded even when the length is zero or negative, which moves no time.
    pauses.push_back(n);
    // Lengths round up to whole milliseconds so that ticks() moves by at least n: one tick adds 17
    // ms, where 16 ms could leave ticks() unchanged.
    if (n <= 0)
        return;
    // A pause handles no events: time moves on but no timer fires during it.
    mNowMs += (qint64(n) * 1000 + 59) / 60;
}

std::unique_ptr<OneShotTimer> FakeClock::createTimer() {
    return std::make_unique<FakeTimer>(this);
}

bool FakeClock::fireNext() {
    FakeTimer *next = nullptr;
    // Timers due at the same millisecond go in the order they were started, by seq.
    for (FakeTimer *t : mTimers)
        if (t->isActive() &&
            (!next || t->dueMs() < next->dueMs() || (t->dueMs() == next->dueMs() && t->seq < next->seq)))
            next = t;
    if (!next)
        return false;
    // A pause may have carried time past the due time; the late timer then fires now, as time must
    // not run backwards.
    if (next->dueMs() > mNowMs)
        mNowMs = next->dueMs();
    next->trigger();
    return true;
}

void FakeClock::advance(qint64 ms) {
    const qint64 end = mNowMs + ms;
    for (;;) {
        // The search starts afresh after each firing, because a callback may start, stop or
        // destroy timers. A 100 ms timer that restarts itself thus fires at 100 and 200 in
        // advance(250).
        FakeTimer *next = nullptr;
        for (FakeTimer *t : mTimers)
            if (t->isActive() && t->dueMs() <= end &&
                (!next || t->dueMs() < next->dueMs() || (t->dueMs() == next->dueMs() && t->seq < next->seq)))
                next = t;
        if (!next)
            break;
        if (next->dueMs() > mNowMs)
            mNowMs = next->dueMs();
        next->trigger();
    }
    // A callback that pauses can push time beyond end; it then stays there.
    if (mNowMs < end)
        mNowMs = end;
}

// The limit is checked before each firing, so the last one may overshoot it: with maxMs 1000 and a
// first timer due at 1500, that timer fires and 1500 is returned.
qint64 FakeClock::runUntilIdle(qint64 maxMs) {
    const qint64 start = mNowMs;
    while (mNowMs - start < maxMs && fireNext()) {
    }
    return mNowMs - start;
}

FakeTimer::~FakeTimer() {
    // The clock holds plain pointers, so a timer must leave its list on destruction, and the clock
    // must outlive its timers.
    auto &v = mClock->mTimers;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void FakeTimer::start() {
    mActive = true;
    // Starting a running timer again replaces its due time and puts it behind others due at that
    // same moment.
    mDue = mClock->mNowMs + mPeriod;
    seq = ++mClock->mSeq;
    ++startCount;
}

// ---- FakeSoundSystem

SoundRef FakeSoundSystem::load(const QString &path) {
    const QString name = QFileInfo(path).fileName();
    if (missing.contains(name))
        return nullptr;
    auto s = std::make_shared<FakeSound>(this, name);
    // Held weakly: the list lets stopAll() reach live sounds without keeping them alive.
    sounds.push_back(s);
    return s;
}

void FakeSoundSystem::stopAll() {
    for (auto &w : sounds)
        if (auto s = w.lock())
            s->mPlaying = false;
}

void FakeSound::play() {
    mSystem->played.push_back(mName);
    mSystem->events.push_back(mName);
    // Set before the hook runs, so that the hook sees the final state; unless soundsKeepPlaying is
    // set, a sound counts as over at once.
    mPlaying = mSystem->soundsKeepPlaying;
    if (mSystem->onPlay)
        mSystem->onPlay(mName);
}

std::shared_ptr<Sound> FakeSound::clone() const {
    // The copy takes the name and volume but starts out silent, and is listed too so that
    // stopAll() reaches it.
    auto s = std::make_shared<FakeSound>(mSystem, mName);
    s->isCopy = true;
    s->setVolume(volume());
    mSystem->sounds.push_back(s);
    return s;
}

// ---- FakeDialogs

int FakeDialogs::dialogBox(const DialogRequest &request) {
    RecordedDialog d{QStringLiteral("box"), request, QString(), {}};
    shown.push_back(d);
    if (onShow)
        onShow(d);
    if (boxAnswers.empty()) {
        if (!allowUnexpected)
            QTest::qFail(qPrintable(QStringLiteral("unexpected dialog box: ") + request.message), __FILE__, __LINE__);
        // An empty script gives 0, whether or not it counted as a failure.
        return 0;
    }
    const int a = boxAnswers.front();
    boxAnswers.pop_front();
    return a;
}

void FakeDialogs::messageBox(const QString &text) {
    RecordedDialog d{QStringLiteral("message"), {}, text, {}};
    shown.push_back(d);
    if (onShow)
        onShow(d);
    if (!allowUnexpected)
        QTest::qFail(qPrintable(QStringLiteral("unexpected message box: ") + text), __FILE__, __LINE__);
}

QString FakeDialogs::answerFile(const QString &kind, const FileDialogRequest &request) {
    RecordedDialog d{kind, {}, QString(), request};
    shown.push_back(d);
    if (onShow)
        onShow(d);
    // Unlike the boxes, a file dialog with no answer left does not fail the test; it returns an
    // empty path.
    if (fileAnswers.empty())
        return QString();
    const QString a = fileAnswers.front();
    fileAnswers.pop_front();
    return a;
}

QString FakeDialogs::openFile(const FileDialogRequest &request) {
    return answerFile(QStringLiteral("open"), request);
}

QString FakeDialogs::saveFile(const FileDialogRequest &request) {
    return answerFile(QStringLiteral("save"), request);
}

void FakeDialogs::runModal(QDialog &dialog) {
    RecordedDialog d{QStringLiteral("modal"), {}, dialog.objectName(), {}};
    shown.push_back(d);
    if (onShow)
        onShow(d);
    // The player may delete the dialog, so it is looked at afterwards only through this guarded
    // pointer.
    QPointer<QDialog> alive(&dialog);
    // Shown as a modal show would (offscreen), so that closing it is seen.
    dialog.setModal(true);
    dialog.show();
    if (modalPlayers.empty() && otherModals) {
        otherModals(dialog);
    } else if (modalPlayers.empty()) {
        if (!allowUnexpected)
            QTest::qFail(qPrintable(QStringLiteral("unexpected modal dialog: ") + d.text), __FILE__, __LINE__);
        // Left as the player would leave it: through its cancel key.
        dialog.reject();
    } else {
        // Taken off the script before it runs, so a modal dialog opened by this player gets the
        // next one.
        const auto player = std::move(modalPlayers.front());
        modalPlayers.pop_front();
        player(dialog);
    }
    // A modal dialog returns only once it has closed.
    if (alive && alive->isVisible()) {
        QTest::qFail(qPrintable(QStringLiteral("a modal dialog was left open: ") + d.text), __FILE__, __LINE__);
        alive->hide();
    }
}

int FakeDialogs::messageCount() const {
    return int(std::count_if(shown.begin(), shown.end(), [](const RecordedDialog &d) { return d.kind == "message"; }));
}

QStringList FakeDialogs::boxMessages() const {
    QStringList out;
    for (const auto &d : shown)
        if (d.kind == "box")
            out << d.request.message;
    return out;
}

QStringList FakeDialogs::messages() const {
    QStringList out;
    for (const auto &d : shown)
        if (d.kind == "message")
            out << d.text;
    return out;
}

// ---- TestPlatform

struct TestPlatform::TempDir {
    QTemporaryDir dir;
};

TestPlatform::TestPlatform() : mTemp(std::make_unique<TempDir>()) {
    Platform::Services s;
    auto c = std::make_unique<FakeClock>();
    auto so = std::make_unique<FakeSoundSystem>();
    auto d = std::make_unique<FakeDialogs>();
    auto de = std::make_unique<FakeDesktop>();
    auto h = std::make_unique<FakeHttps>();
    // Plain pointers are taken before the moves below empty the owners; they hold while the
    // services stay installed.
    clock = c.get();
    sound = so.get();
    dialogs = d.get();
    desktop = de.get();
    https = h.get();
    const QString root = mTemp->dir.path();
    desktop->prefsFolder = root + QStringLiteral("/config");
    // A home with its documents folder; the program's folder is only named.
    desktop->homeDir = root + QStringLiteral("/home");
    desktop->docsFolder = desktop->homeDir + QStringLiteral("/Documents");
    QDir().mkpath(desktop->docsFolder);
    desktop->progFolder = root + QStringLiteral("/program");
    desktop->resFolder = QStringLiteral(TESSARIN_RESOURCES_DIR);
    s.clock = std::move(c);
    s.sound = std::move(so);
    s.dialogs = std::move(d);
    s.desktop = std::move(de);
    s.https = std::move(h);
    mPrevious = Platform::install(std::move(s));
    // Cached sounds belong to the sound system they were loaded from.
    ResetForTests::resources();
    // A fixed seed gives each test the same random sequence.
    Platform::random().seed(12345);
}

TestPlatform::~TestPlatform() {
    // Cached sounds point to the fake sound system, so they are dropped before it is replaced.
    ResetForTests::resources();
    Platform::install(std::move(mPrevious));
}

QString TestPlatform::tempDir() const {
    return mTemp->dir.path();
}

void processPendingEvents(int rounds) {
    for (int i = 0; i < rounds; ++i)
        QCoreApplication::processEvents();
}
