#pragma once
// A Desktop for tests: every call is recorded in order, and questions are answered from queues
// the test fills beforehand (an empty queue answers No, "" or failure). Never shows anything.

#include "platform/desktop/Desktop.h"

#include <QList>
#include <QQueue>

namespace qolt {

class ScriptedDesktop : public Desktop
{
public:
    struct Call {
        QString kind; // "MsgBox", "Notice", "AskYesNo", "InputBox", "ShowOpen", "StartProgram",
                      // "OpenDocument", "ShowHelp"
        QString text; // message, prompt, program, document or help file
        QString caption;
        QStringList arguments;
        FileOpenRequest open;
        WindowStyle style = WindowStyle::Normal;
        QString choice; // a notice's button, and what it does
        std::function<void()> onChoice;
    };

    QQueue<bool> yesNoAnswers;
    QQueue<QString> inputAnswers;
    QQueue<QString> openAnswers; // "" answers as a cancelled dialog
    bool startSucceeds = true;
    bool openSucceeds = true;

    QList<Call> calls;
    // The calls of one kind, in order.
    QList<Call> callsOf(const QString &kind) const;

    void MsgBox(const QString &text, const QString &caption) override;
    void Notice(const QString &text, const QString &caption, const QString &choice,
        std::function<void()> onChoice) override;
    bool AskYesNo(const QString &text, const QString &caption) override;
    QString InputBox(const QString &prompt, const QString &title, const QString &defaultText) override;
    QString ShowOpen(const FileOpenRequest &request) override;
    bool StartProgram(const QString &program, const QStringList &arguments, WindowStyle style) override;
    bool OpenDocument(const QString &pathOrUrl) override;
    void ShowHelp(const QString &helpFile) override;
};

} // namespace qolt
