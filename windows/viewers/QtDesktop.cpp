/*
 * Implements the Desktop service with Qt widgets. Message, question and input dialogs block until
 * answered and are centred on the stored parent widget, which may be null. The notice box does not
 * block and frees itself when closed. The open-file dialog is built from a request, and programs
 * and documents are started detached. The methods share no state except that parent widget.
 */
#include "windows/viewers/QtDesktop.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QUrl>

namespace qolt {

void QtDesktop::MsgBox(const QString &text, const QString &caption)
{
    QMessageBox::information(m_parent, caption, text, QMessageBox::Ok);
}

void QtDesktop::Notice(
    const QString &text, const QString &caption, const QString &choice, std::function<void()> onChoice)
{
    // The box is allocated on the heap because this method returns while the box is still open;
    // WA_DeleteOnClose frees it when the user closes it.
    auto *box = new QMessageBox(QMessageBox::Information, caption, text, QMessageBox::Ok, m_parent);
    box->setObjectName(QStringLiteral("QOLTNotice"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // A message box is modal from birth; this one must not hold the program.
    box->setWindowModality(Qt::NonModal);
    // The extra button is added only when both a label and a callback are given. The callback is
    // connected with the box as context, so the connection ends when the box is deleted.
    if (!choice.isEmpty() && onChoice) {
        QPushButton *button = box->addButton(choice, QMessageBox::ActionRole);
        QObject::connect(button, &QPushButton::clicked, box, std::move(onChoice));
    }
    box->show();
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
    // A cancelled dialog returns an empty string, the same result as accepted empty text.
    return ok ? text : QString();
}

QString QtDesktop::ShowOpen(const FileOpenRequest &request)
{
    QString start = request.initialFolder;
    // Only the file-name part of the request's name is kept and joined to the initial folder, so
    // folder "C:/logs" with name "old/a.txt" starts at "C:/logs/a.txt".
    if (!request.fileName.isEmpty())
        start = QDir(start).filePath(QFileInfo(request.fileName).fileName());
    const QStringList filters = fileDialogFilters(request.filter);
    // filterIndex counts from 1. value() returns an empty string for an index outside the list,
    // such as 0, and then no filter is preselected and nullptr is passed.
    QString selected = filters.value(request.filterIndex - 1);
    // Filters are joined with ";;" as QFileDialog expects; a cancelled dialog returns an empty
    // string.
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
    // fromUserInput resolves relative paths against the current directory and, with
    // AssumeLocalFile, treats ambiguous input as a local file rather than a web address.
    return QDesktopServices::openUrl(
        QUrl::fromUserInput(pathOrUrl, QDir::currentPath(), QUrl::AssumeLocalFile));
}

void QtDesktop::ShowHelp(const QString &helpFile)
{
    // The success result of OpenDocument is dropped, so a help file that fails to open gives no
    // message.
    OpenDocument(helpFile);
}

} // namespace qolt
