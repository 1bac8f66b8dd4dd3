#pragma once
// A program folder for one end-to-end test: QOLT.INI written through the settings store (CP932,
// as the program reads it), the wait list MachiList.txt, and the notification tool "QOLTmail.EXE"
// as a small script that runs the stand-in with its record in this folder. Every copy of the tool
// the program started is ended (by its process id) when the folder goes.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace qolt::test {

class E2eHome
{
public:
    E2eHome();
    ~E2eHome();
    E2eHome(const E2eHome &) = delete;
    E2eHome &operator=(const E2eHome &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

    void setIni(const QString &section, const QString &key, const QString &value);
    QString ini(const QString &section, const QString &key) const;
    // Lines as the user writes them ("7,JA1,,"), stored in CP932 with CR LF.
    bool writeWaitList(const QStringList &lines);
    // `standIn`: the notification stand-in's executable.
    bool installMailTool(const QString &standIn);
    // What the notification tool received, one object per copy-data message.
    QList<QJsonObject> mailRecords() const;
    // The alert log hlt_dat.TXT, read from CP932; "" while there is none.
    QString alertLog() const;
    // A one-second WAV (8 kHz mono, silence) in the folder; answers its path.
    QString writeWav(const QString &name);

private:
    QTemporaryDir m_dir;
};

} // namespace qolt::test
