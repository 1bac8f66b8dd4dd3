#pragma once
// The copy-data record that carries an alert to the notification tool:
//
//   dwData  0
//   cbData  twice the characters of the notification text with its padding blanks cut off
//           (its length as UTF-16)
//   lpData  the notification text as a field of exactly 256 characters (left-aligned, padded with
//           blanks, a longer text cut after 256 characters) in CP932, then a NUL
//
// The notification text is the alert lines (CR LF between them), "\MAILTITLE\", "QRV!>" and the
// alert title: what stands before "\MAILTITLE\" is the body of the mail, what follows its subject.
//
// cbData counts two bytes per character while the field travels as CP932, so for long texts of
// one-byte characters cbData exceeds the field. The bytes sent are therefore filled with NULs up
// to at least cbData: a receiver that trusts cbData never reads beyond what it got.

#include <QByteArray>
#include <QString>

namespace qolt {

struct NotificationRecord {
    static constexpr int FieldLength = 256;

    quint32 dwData = 0;
    quint32 cbData = 0;
    QByteArray bytes; // lpData as sent: the CP932 field, a NUL, more NULs up to cbData

    static NotificationRecord build(const QString &alertText, const QString &alertTitle);
};

// The alert lines, "\MAILTITLE\", "QRV!>" and the title, before padding.
QString NotificationText(const QString &alertText, const QString &alertTitle);

} // namespace qolt
