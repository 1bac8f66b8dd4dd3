/*
 * Works as a byte-at-a-time state machine: m_iac tracks where the reader is inside a telnet
 * command, and only bytes outside one reach the line buffer. Each line end flushes m_line through
 * decodeLine. m_afterCr lets a CR LF pair end a single line, and m_dropping discards the rest of a
 * line that was cut at kMaxLineBytes or abandoned by skipLine().
 */
#include "cluster/TelnetLines.h"

#include "platform/text/Cp932.h"

#include <QStringDecoder>

namespace qolt {

namespace {

constexpr unsigned char kIac = 0xFF;
constexpr unsigned char kSb = 0xFA;
constexpr unsigned char kSe = 0xF0;
constexpr unsigned char kWill = 0xFB; // WILL, WONT, DO, DONT (0xFB-0xFE) take an option byte

} // namespace

QString TelnetLines::decodeLine(const QByteArray &bytes)
{
    // Stateless, so each line is judged on its own; one invalid byte sends the entire line to
    // CP932 instead of mixing two decodings.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return fromCp932(bytes);
}

void TelnetLines::clear()
{
    *this = TelnetLines();
}

void TelnetLines::skipLine()
{
    m_line.clear();
    m_dropping = true;
}

QStringList TelnetLines::feed(const QByteArray &bytes)
{
    QStringList lines;
    // Every line end clears the drop state, so the line after an overlong one is read normally.
    const auto endLine = [&] {
        if (!m_dropping) // the cut part of an overlong line went out already
            lines.append(decodeLine(m_line));
        m_line.clear();
        m_dropping = false;
    };
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // Bytes inside a command are consumed here; only the None state falls through to the text
        // handling below.
        switch (m_iac) {
        case Iac::None:
            break;
        case Iac::Command:
            if (b == kIac) { // an escaped 0xFF data byte: not text a node sends, dropped
                m_iac = Iac::None;
            } else if (b == kSb) {
                m_iac = Iac::Sub;
                m_subBytes = 0;
            } else if (b >= kWill) {
                m_iac = Iac::Option;
            } else {
                m_iac = Iac::None;
            }
            continue;
        case Iac::Option:
            m_iac = Iac::None;
            continue;
        case Iac::Sub:
            if (b == kIac)
                m_iac = Iac::SubIac;
            else if (++m_subBytes > kMaxSubBytes)
                m_iac = Iac::None;
            continue;
        case Iac::SubIac:
            // Inside a sub-negotiation, IAC SE ends it, and IAC followed by any other byte (IAC
            // IAC included) keeps it going.
            m_iac = b == kSe ? Iac::None : Iac::Sub;
            continue;
        }
        if (b == kIac) {
            m_iac = Iac::Command;
            continue;
        }
        if (b == '\n') {
            // The LF of a CR LF: the CR already ended the line, so no empty line is emitted.
            if (!m_afterCr)
                endLine();
            m_afterCr = false;
            continue;
        }
        m_afterCr = false;
        if (b == '\r') {
            endLine();
            m_afterCr = true;
            continue;
        }
        // NUL bytes are skipped and never stored in the line.
        if (b == 0)
            continue;
        if (m_dropping)
            continue;
        // The byte that arrives on a full buffer triggers the cut: the kept part goes out at once
        // as its own line, is counted for takeCutLines(), and everything up to the next line end
        // is dropped.
        if (m_line.size() >= kMaxLineBytes) {
            // Keep whole characters at the cut; the rest of the line is dropped.
            m_line = cp932CutBytes(m_line, kMaxLineBytes);
            lines.append(decodeLine(m_line));
            m_line.clear();
            m_dropping = true;
            ++m_cutLines;
            continue;
        }
        m_line.append(ch);
    }
    return lines;
}

} // namespace qolt
