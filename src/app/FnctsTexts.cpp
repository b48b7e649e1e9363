// Text helpers: cutting a text into segments at its "¿%" placeholders, and the build description.
#include "app/Fncts.h"

#include <QtGlobal>

namespace Fncts {

QString FracTexte(const QString &text, int segment) {
    const QStringList segments = text.split(QStringLiteral("¿%"));
    if (segment >= 1 && segment <= segments.size())
        return segments.at(segment - 1);
    MsgBox(QStringLiteral("Error ! Please contact the authors.\nFracTexte. Partie = ") + QString::number(segment) +
           QStringLiteral("\n \n") + text);
    return QString();
}

QString TypeCompil() {
#if defined(Q_OS_WIN)
    QString text = QStringLiteral("Windows");
#elif defined(Q_OS_MACOS)
    QString text = QStringLiteral("macOS");
#else
    QString text = QStringLiteral("Linux");
#endif
    if constexpr (sizeof(void *) == 8)
        text += QStringLiteral(" 64-bit");
    // The Qt version the program was built with, fixed at build time.
    return text + QStringLiteral(" (Qt ") + QStringLiteral(QT_VERSION_STR) + QStringLiteral(")");
}

} // namespace Fncts
