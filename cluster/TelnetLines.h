#pragma once
// Cuts the bytes of a telnet session into text lines.
//
// Telnet option negotiation (IAC, 0xFF, followed by a command, an option, or a whole
// sub-negotiation up to IAC SE) is dropped wherever it falls, also across reads; nothing is
// answered, so the node keeps its defaults. Lines end with CR LF, a lone LF or a lone CR. A line
// longer than the limit is cut there and the rest up to its end dropped, so a node that never
// sends a line end cannot grow memory. Text is UTF-8 when the bytes are valid UTF-8, else CP932:
// invalid bytes become a replacement character and never stop the stream.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>

namespace qolt {

class TelnetLines
{
public:
    static constexpr qsizetype kMaxLineBytes = 1024;
    // A sub-negotiation longer than this is not one (binary noise that held IAC SB): the bytes
    // after it are read as text again.
    static constexpr int kMaxSubBytes = 64;

    // The complete lines in `bytes` (with what earlier calls left over).
    QStringList feed(const QByteArray &bytes);
    // The text received after the last line end: a prompt such as "login: " comes without one.
    QString pending() const { return decodeLine(m_line); }
    void clear();
    // Drops the line being received up to its end (the reader skipped bytes in its middle).
    void skipLine();
    // Lines cut at the limit since the last call.
    int takeCutLines() { return std::exchange(m_cutLines, 0); }

    static QString decodeLine(const QByteArray &bytes);

private:
    enum class Iac { None, Command, Option, Sub, SubIac };
    Iac m_iac = Iac::None;
    int m_subBytes = 0;
    QByteArray m_line;
    bool m_afterCr = false;
    bool m_dropping = false; // cutting an overlong line until its end
    int m_cutLines = 0;
};

} // namespace qolt
