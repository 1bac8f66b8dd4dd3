// The change keys of the board monitors and the chat room on hostile pages. A key is always a
// piece of the page that lies before its end mark, never the rest of the page: a page whose key is
// cut short has none (the monitor keeps the key it had).
#include "tests/fuzz/FuzzInput.h"

#include "parsers/qrvboard/MonitorKeys.h"
#include "platform/text/DecodeEuc.h"

#include <optional>

using namespace qolt;

namespace {

// The key is a piece of the page, and the end mark follows it there.
void requireCut(const std::optional<QString> &key, const QString &page, const QString &end, const char *what)
{
    if (!key)
        return;
    fuzz::require(page.contains(*key + end), what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString euc = DecodeEuc(bytes);
    requireCut(
        monitorkeys::newBoardKey(euc), euc, QStringLiteral("<!"), "NEW board key without its end mark");

    const QString upper = fuzz::upperPage(bytes);
    requireCut(monitorkeys::realtimeBoardKey(upper), upper, QStringLiteral("\">"),
        "real-time board key without its end mark");
    requireCut(monitorkeys::ajanetBoardKey(upper), upper, QStringLiteral("\">"),
        "AJAnet board key without its end mark");

    const QString text = fromCp932(bytes);
    const QString block = monitorkeys::newestChatBlock(text);
    fuzz::require(block.isEmpty() || text.contains(block), "chat block not in the log");
    const QString name = monitorkeys::chatName(text);
    fuzz::require(name.isEmpty() || text.contains(name), "chat name not in the form");
    return 0;
}
