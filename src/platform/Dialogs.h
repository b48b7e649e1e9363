#pragma once
// Modal dialogs: the program dialog box, the plain message box and the open and save dialogs.
// Tests install a fake that answers from a script and records what was asked.
#include <QString>

class QDialog;

struct DialogRequest {
    QString message;
    QString explanation;
    QString action;    // caption of button 1
    QString cancel;    // caption of button 2, hidden when empty
    QString alternate; // caption of button 3, hidden when empty
    int icon = 0;      // 0 note, 1 caution
    // What Escape and the close box answer: 1, 2 or 3 as that button, 0 as no button.
    int escapeAnswer = 0;
};

struct FileDialogRequest {
    QString title;
    QString filterName; // e.g. "Partie de Tessarin"
    QString extension;  // e.g. ".tessarin"
    QString folder;     // starting folder
    QString suggestedName;
};

class DialogService {
public:
    virtual ~DialogService() = default;
    // Returns 1 (action), 2 (cancel), 3 (alternate) or 0 (none of them).
    virtual int dialogBox(const DialogRequest &request) = 0;
    virtual void messageBox(const QString &text) = 0;
    // The chosen path, or an empty text when cancelled.
    virtual QString openFile(const FileDialogRequest &request) = 0;
    virtual QString saveFile(const FileDialogRequest &request) = 0;
    // Shows one of the program's own dialogs modally and returns once it has closed (the dialog
    // may be gone by then: closing destroys it).
    virtual void runModal(QDialog &dialog) = 0;
};

class QtDialogService : public DialogService {
public:
    int dialogBox(const DialogRequest &request) override;
    void messageBox(const QString &text) override;
    QString openFile(const FileDialogRequest &request) override;
    QString saveFile(const FileDialogRequest &request) override;
    void runModal(QDialog &dialog) override;
};
