#pragma once
// The Desktop service on a real desktop: Qt's message, input and file dialogs, program starts
// through QProcess and documents through the desktop's default programs. Dialogs are modal, except
// the notices (a message box that does not block, closed by its own buttons).

#include "platform/desktop/Desktop.h"

class QWidget;

namespace qolt {

class QtDesktop : public Desktop
{
public:
    // Dialogs are centred on `parent` when given.
    explicit QtDesktop(QWidget *parent = nullptr)
        : m_parent(parent)
    {
    }
    void setParentWidget(QWidget *parent) { m_parent = parent; }

    void MsgBox(const QString &text, const QString &caption) override;
    void Notice(const QString &text, const QString &caption, const QString &choice,
        std::function<void()> onChoice) override;
    bool AskYesNo(const QString &text, const QString &caption) override;
    QString InputBox(const QString &prompt, const QString &title, const QString &defaultText) override;
    QString ShowOpen(const FileOpenRequest &request) override;
    bool StartProgram(const QString &program, const QStringList &arguments, WindowStyle style) override;
    bool OpenDocument(const QString &pathOrUrl) override;
    void ShowHelp(const QString &helpFile) override;

private:
    QWidget *m_parent = nullptr;
};

} // namespace qolt
