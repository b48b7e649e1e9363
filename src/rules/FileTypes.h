#pragma once
// The saved-game file type, registered once at start-up.
#include <QList>
#include <QString>

struct FileType {
    QString name;        // "mon_app", the type's text form
    QString extensions;  // ".tessarin"
    QString macType;     // "????"
    QString macCreator;  // "Kdwr"
    QString mimeType;    // "application/x-tessarin", the type the desktop knows saved games by
    QString description; // "Partie de Tessarin": the file dialogs' filter and the desktop's name
};

namespace FileTypes {
extern QList<FileType> pAllFileTypes;
void Initialize(); // registers the saved-game file type
const FileType &MonApp();
} // namespace FileTypes
