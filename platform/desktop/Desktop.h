#pragma once
// The desktop's dialogs and program starts, behind one interface so that every window can be
// driven in tests without a modal dialog: message box, Yes/No question, input box, file-open
// dialog, start a program, open a file or address with the desktop's default program, show help.
//
// The real implementation (QtDesktop) lives with the viewer windows; tests use ScriptedDesktop
// (tests/support), which answers from a script and records every call.

#include <QString>
#include <QStringList>

#include <functional>

namespace qolt {

// What a file-open dialog is asked to show. `filter` is in the "text|pattern|text|pattern" form
// ("WAVﾌｧｲﾙ (*.WAV)|*.WAV|MP3ﾌｧｲﾙ (*.MP3)|*.MP3").
struct FileOpenRequest {
    QString title;
    QString filter;
    QString initialFolder;
    QString fileName;
    bool hideReadOnly = false;
    int filterIndex = 1; // the filter shown first, 1 for the first pair of `filter`
};

// How a started program's window opens.
enum class WindowStyle { Normal, Minimized, Hidden };

class Desktop
{
public:
    virtual ~Desktop() = default;

    // A plain message box with an OK button.
    virtual void MsgBox(const QString &text, const QString &caption) = 0;
    // A message that waits for nobody: shown, and the call returns at once. With `choice` given
    // it also offers a button of that caption, whose click runs `onChoice`.
    virtual void Notice(const QString &text, const QString &caption, const QString &choice = QString(),
        std::function<void()> onChoice = {})
        = 0;
    // A question with Yes and No; true for Yes.
    virtual bool AskYesNo(const QString &text, const QString &caption) = 0;
    // The text entered, or "" when cancelled.
    virtual QString InputBox(const QString &prompt, const QString &title, const QString &defaultText) = 0;
    // The chosen file, or "" when cancelled.
    virtual QString ShowOpen(const FileOpenRequest &request) = 0;
    // Starts a program; false when it could not be started.
    virtual bool StartProgram(const QString &program, const QStringList &arguments, WindowStyle style) = 0;
    // Opens a file or address with the desktop's default program; false on failure.
    virtual bool OpenDocument(const QString &pathOrUrl) = 0;
    // Shows a help file.
    virtual void ShowHelp(const QString &helpFile) = 0;
};

// Turns the "text|pattern|..." filter into Qt's name-filter list ("text (pattern)" per entry).
QStringList fileDialogFilters(const QString &filter);

} // namespace qolt
