#include "platform/MediaBackend.h"

#include <QHash>
#include <QLoggingCategory>
#include <QStandardPaths>

namespace {
// A list that names no device: one comma, which every release reads as such.
constexpr char kNoDevices[] = ",";
constexpr const char *kDeviceLists[] = {"QT_FFMPEG_DECODING_HW_DEVICE_TYPES", "QT_FFMPEG_ENCODING_HW_DEVICE_TYPES"};

// The variables quieten() set, each with the value it gave.
QHash<QString, QByteArray> &setForTheGame() {
    static QHash<QString, QByteArray> variables;
    return variables;
}

bool userHasLoggingRules() {
    return qEnvironmentVariableIsSet("QT_LOGGING_RULES") || qEnvironmentVariableIsSet("QT_LOGGING_CONF") ||
           !QStandardPaths::locate(QStandardPaths::GenericConfigLocation, QStringLiteral("QtProject/qtlogging.ini"))
                .isEmpty();
}
} // namespace

namespace MediaBackend {

void quieten() {
    for (const char *name : kDeviceLists)
        if (!qEnvironmentVariableIsSet(name) && qputenv(name, kNoDevices))
            setForTheGame().insert(QString::fromLatin1(name), kNoDevices);
    // Warnings stay: they tell of a sound that cannot play.
    if (!userHasLoggingRules())
        QLoggingCategory::setFilterRules(QStringLiteral("qt.multimedia.ffmpeg*.info=false\n"
                                                        "qt.multimedia.ffmpeg*.debug=false"));
}

QProcessEnvironment childEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (auto it = setForTheGame().cbegin(); it != setForTheGame().cend(); ++it)
        if (environment.value(it.key()).toUtf8() == it.value())
            environment.remove(it.key());
    return environment;
}

} // namespace MediaBackend
