#pragma once
// Test doubles for the platform layer: a virtual clock whose timers fire as time advances,
// a sound system that records plays and beeps, dialogs answered from a script, a desktop whose
// folders, modifiers and quit requests are under the test's control, and an HTTPS transport that
// the test answers (support/FakeHttps.h).
#include "platform/Platform.h"
#include "support/FakeHttps.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

class FakeTimer;

class FakeClock : public Clock {
public:
    qint64 ticks() const override { return 1000 + mNowMs * 60 / 1000; }
    void pauseTicks(int n) override;
    QDateTime now() const override { return mDate.addMSecs(mNowMs); }
    std::unique_ptr<OneShotTimer> createTimer() override;

    // Advances virtual time by ms, firing every timer that falls due, in order of due time.
    void advance(qint64 ms);
    // Advances until no timer is active (or maxMs passed); returns the time advanced.
    qint64 runUntilIdle(qint64 maxMs = 600000);
    // Fires the next due timer at once (advancing time to it); false when none is active.
    bool fireNext();
    // Runs the flush hook that a real pause runs before waiting (the pause itself does not).
    void flushNow() { flush(); }
    qint64 nowMs() const { return mNowMs; }
    void setDate(const QDateTime &date) { mDate = date; }
    // Total ticks spent in pauseTicks, and the list of pause lengths.
    std::vector<int> pauses;

private:
    friend class FakeTimer;
    qint64 mNowMs = 0;
    QDateTime mDate = QDateTime(QDate(2026, 6, 15), QTime(12, 0, 0));
    std::vector<FakeTimer *> mTimers;
    qint64 mSeq = 0;
};

class FakeTimer : public OneShotTimer {
public:
    explicit FakeTimer(FakeClock *clock) : mClock(clock) { mClock->mTimers.push_back(this); }
    ~FakeTimer() override;
    void setPeriod(int ms) override { mPeriod = ms; }
    int period() const override { return mPeriod; }
    void start() override;
    void stop() override { mActive = false; }
    bool isActive() const override { return mActive; }
    qint64 dueMs() const { return mDue; }
    void trigger() {
        mActive = false;
        fire();
    }
    qint64 seq = 0;
    int startCount = 0;

private:
    FakeClock *mClock;
    int mPeriod = 1;
    bool mActive = false;
    qint64 mDue = 0;
};

class FakeSound;

class FakeSoundSystem : public SoundSystem {
public:
    SoundRef load(const QString &path) override;
    void beep() override {
        ++beeps;
        events.push_back(QStringLiteral("beep"));
    }
    // Counts the requests to get the audio output ready.
    void prepare() override { ++prepared; }
    int prepared = 0;
    // Names of the sounds played ("Tic.wav" ...), in order.
    QStringList played;
    // Plays and beeps in order ("beep" for a beep).
    QStringList events;
    int beeps = 0;
    // Files that fail to load (by file name).
    QStringList missing;
    // When true, a played sound stays playing until stopAll().
    bool soundsKeepPlaying = false;
    // Optional hook run as each sound starts (to look at the board at that moment).
    std::function<void(const QString &)> onPlay;
    void stopAll();
    std::vector<std::weak_ptr<FakeSound>> sounds;
    void clear() {
        played.clear();
        events.clear();
        beeps = 0;
    }
};

class FakeSound : public Sound, public std::enable_shared_from_this<FakeSound> {
public:
    FakeSound(FakeSoundSystem *system, const QString &name) : mSystem(system), mName(name) {}
    void play() override;
    bool isPlaying() const override { return mPlaying; }
    std::shared_ptr<Sound> clone() const override;
    void setVolume(int volume) override { mVolume = volume; }
    int volume() const override { return mVolume; }
    QString name() const override { return mName; }
    bool isCopy = false;
    bool mPlaying = false;

private:
    FakeSoundSystem *mSystem;
    QString mName;
    int mVolume = 100;
};

struct RecordedDialog {
    QString kind; // "box", "message", "open", "save", "modal"
    DialogRequest request;
    QString text; // message box text, or the modal dialog's object name
    FileDialogRequest file;
};

class FakeDialogs : public DialogService {
public:
    int dialogBox(const DialogRequest &request) override;
    void messageBox(const QString &text) override;
    QString openFile(const FileDialogRequest &request) override;
    QString saveFile(const FileDialogRequest &request) override;
    // The program's own dialogs are not shown: the next scripted player acts on the dialog as it
    // stands (chooses, clicks a button) and must close it; none left fails the test.
    void runModal(QDialog &dialog) override;

    // Scripted answers, used in order. A dialog box with no answer left fails the test.
    std::deque<int> boxAnswers;
    std::deque<QString> fileAnswers;
    std::deque<std::function<void(QDialog &)>> modalPlayers;
    // Plays the modal dialogs that come when no scripted player is left (none: the test fails).
    std::function<void(QDialog &)> otherModals;
    // Optional hook run while a dialog is up (to observe the idle flag, for example).
    std::function<void(const RecordedDialog &)> onShow;
    std::vector<RecordedDialog> shown;
    // When false (the default), a message box or dialog box without an answer fails the test.
    bool allowUnexpected = false;
    int messageCount() const;
    QStringList messages() const;
    // The messages of the dialog boxes shown, in order.
    QStringList boxMessages() const;

private:
    QString answerFile(const QString &kind, const FileDialogRequest &request);
};

class FakeDesktop : public Desktop {
public:
    bool openUrl(const QUrl &url) override {
        openedUrls.push_back(url);
        if (onOpen)
            onOpen();
        return opens;
    }
    // False: no program of the desktop can open an address (no browser, no mail program).
    bool opens = true;
    // Runs as a URL is opened (to look at the program's state at that moment).
    std::function<void()> onOpen;
    Qt::KeyboardModifiers keyboardModifiers() const override { return modifiers; }
    QPoint mouseScreenPos() const override { return mousePos; }
    QSize mainScreenSize() const override { return screenSize; }
    bool reportsWindowPlaces() const override { return reportsPlaces; }
    void quit(int code) override {
        ++quitRequests;
        exitCode = code;
    }
    QString preferencesFolder() const override { return prefsFolder; }
    QString documentsFolder() const override { return docsFolder; }
    QString homeFolder() const override { return homeDir; }
    QString programFolder() const override { return progFolder; }
    QString resourcesFolder() const override { return resFolder; }
    // The volumes: the real ones unless a test names folders to stand for them.
    QList<FolderItemRef> volumes() const override {
        if (volumeFolders.isEmpty())
            return Desktop::volumes();
        QList<FolderItemRef> out;
        for (const QString &f : volumeFolders)
            out << FolderItem::fromPath(f);
        return out;
    }
    QStringList volumeFolders;

    // Every address asked for, whether it opened or not.
    std::vector<QUrl> openedUrls;
    Qt::KeyboardModifiers modifiers;
    QPoint mousePos;
    QSize screenSize{1920, 1080};
    // False: the desktop of a platform that never tells windows their places (Wayland).
    bool reportsPlaces = true;
    int quitRequests = 0;
    // The exit code the last quit request asked for.
    int exitCode = -1;
    QString prefsFolder, docsFolder, homeDir, progFolder, resFolder;
};

// Installs a full set of fakes for the life of the object (one per test case is typical)
// and puts the previous services back afterwards. Folders point into a fresh temporary
// directory; resources point at the repository's resources folder.
class TestPlatform {
public:
    TestPlatform();
    ~TestPlatform();
    FakeClock *clock;
    FakeSoundSystem *sound;
    FakeDialogs *dialogs;
    FakeDesktop *desktop;
    FakeHttps *https;
    QString tempDir() const;

private:
    Platform::Services mPrevious;
    struct TempDir;
    std::unique_ptr<TempDir> mTemp;
};

// Runs what the event loop holds a few rounds over, without waiting: a shown window's expose and
// paint events, then the work they queue in turn.
void processPendingEvents(int rounds = 5);
