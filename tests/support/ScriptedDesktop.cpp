/*
 * Each Desktop method appends one Call to the shared calls list before it returns, so the list
 * keeps call order across all kinds. Questions take one answer from the front of their queue.
 * StartProgram and OpenDocument return the success flags as they stand when called.
 */
#include "tests/support/ScriptedDesktop.h"

namespace qolt {

// Matches the exact kind string and keeps the order of calls; an unknown kind gives an empty list.
QList<ScriptedDesktop::Call> ScriptedDesktop::callsOf(const QString &kind) const
{
    QList<Call> found;
    for (const Call &c : calls)
        if (c.kind == kind)
            found << c;
    return found;
}

void ScriptedDesktop::MsgBox(const QString &text, const QString &caption)
{
    calls << Call { QStringLiteral("MsgBox"), text, caption, {}, {}, {}, {}, {} };
}

void ScriptedDesktop::Notice(
    const QString &text, const QString &caption, const QString &choice, std::function<void()> onChoice)
{
    // The callback is moved into the recorded Call, so a test can run it from calls as if the
    // button were pressed.
    calls << Call { QStringLiteral("Notice"), text, caption, {}, {}, {}, choice, std::move(onChoice) };
}

bool ScriptedDesktop::AskYesNo(const QString &text, const QString &caption)
{
    calls << Call { QStringLiteral("AskYesNo"), text, caption, {}, {}, {}, {}, {} };
    return yesNoAnswers.isEmpty() ? false : yesNoAnswers.dequeue();
}

QString ScriptedDesktop::InputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    // Call has no field of its own for the default text, so it is kept as a one-item arguments
    // list.
    calls << Call { QStringLiteral("InputBox"), prompt, title, { defaultText }, {}, {}, {}, {} };
    return inputAnswers.isEmpty() ? QString() : inputAnswers.dequeue();
}

QString ScriptedDesktop::ShowOpen(const FileOpenRequest &request)
{
    // The request's file name and title go in text and caption, and the whole request is also kept
    // in open.
    calls << Call { QStringLiteral("ShowOpen"), request.fileName, request.title, {}, request, {}, {}, {} };
    return openAnswers.isEmpty() ? QString() : openAnswers.dequeue();
}

bool ScriptedDesktop::StartProgram(const QString &program, const QStringList &arguments, WindowStyle style)
{
    calls << Call { QStringLiteral("StartProgram"), program, {}, arguments, {}, style, {}, {} };
    return startSucceeds;
}

bool ScriptedDesktop::OpenDocument(const QString &pathOrUrl)
{
    calls << Call { QStringLiteral("OpenDocument"), pathOrUrl, {}, {}, {}, {}, {}, {} };
    return openSucceeds;
}

void ScriptedDesktop::ShowHelp(const QString &helpFile)
{
    calls << Call { QStringLiteral("ShowHelp"), helpFile, {}, {}, {}, {}, {}, {} };
}

} // namespace qolt
