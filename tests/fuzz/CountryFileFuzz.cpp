// The country file and MASTER.SCP on hostile bytes: reading must end, every lookup of a call made
// from the input must answer within the table, and a near call must be one of the list's calls.
#include "tests/fuzz/FuzzInput.h"

#include "countries/CountryTable.h"
#include "countries/MasterCalls.h"

using namespace qolt;
using namespace qolt::countries;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const CountryTable table = CountryTable::parse(bytes);
    const MasterCalls calls = MasterCalls::parse(bytes);
    int tried = 0;
    for (const QByteArray &word : bytes.split('\n')) {
        if (++tried > 64)
            break;
        const QString call = QString::fromLatin1(word.left(40));
        const CountryInfo info = table.lookup(call);
        fuzz::require(!info.found || !info.entity.isEmpty(), "an entity without a name");
        fuzz::require(!(info.found && info.maritime), "found and at sea at once");
        const QString near = calls.nearCall(call.left(12));
        fuzz::require(near.isEmpty() || calls.contains(near), "a near call that is not in the list");
    }
    return 0;
}
