#pragma once
// The saved-game file type, registered once at start-up.
#include <QList>
#include <QString>

struct FileType {
    QString name;       // "mon_app"
    QString extensions; // ".tessarin"
    QString macType;    // "????"
    QString macCreator; // "Kdwr"
    QString mimeType;   // empty
};

namespace FileTypes {
extern QList<FileType> pAllFileTypes;
void Initialize(); // registers the saved-game file type
const FileType &MonApp();
} // namespace FileTypes
