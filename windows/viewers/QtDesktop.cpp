#include "windows/viewers/QtDesktop.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

namespace qolt {

void QtDesktop::MsgBox(const QString &text, const QString &caption)
{
    QMessageBox::information(m_parent, caption, text, QMessageBox::Ok);
}

bool QtDesktop::AskYesNo(const QString &text, const QString &caption)
{
    return QMessageBox::question(m_parent, caption, text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

QString QtDesktop::InputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(m_parent, title, prompt, QLineEdit::Normal, defaultText, &ok);
    return ok ? text : QString();
}

QString QtDesktop::ShowOpen(const FileOpenRequest &request)
{
    QString start = request.initialFolder;
    if (!request.fileName.isEmpty())
        start = QDir(start).filePath(QFileInfo(request.fileName).fileName());
    const QStringList filters = fileDialogFilters(request.filter);
    QString selected = filters.value(request.filterIndex - 1);
    return QFileDialog::getOpenFileName(m_parent, request.title, start, filters.join(QStringLiteral(";;")),
        selected.isEmpty() ? nullptr : &selected);
}

bool QtDesktop::StartProgram(const QString &program, const QStringList &arguments, WindowStyle)
{
    // The window style is the started program's own business on this desktop.
    return QProcess::startDetached(program, arguments);
}

bool QtDesktop::OpenDocument(const QString &pathOrUrl)
{
    return QDesktopServices::openUrl(
        QUrl::fromUserInput(pathOrUrl, QDir::currentPath(), QUrl::AssumeLocalFile));
}

void QtDesktop::ShowHelp(const QString &helpFile)
{
    OpenDocument(helpFile);
}

} // namespace qolt
