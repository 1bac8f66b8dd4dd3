// The operator's log files on hostile bytes: both readers must end, never read past the data, and
// give only QSOs with a call and a known band, their area codes in award form.
#include "tests/fuzz/FuzzInput.h"

#include "awards/AdifReader.h"
#include "awards/AreaCode.h"
#include "awards/LoggerCsvReader.h"

using namespace qolt;
using namespace qolt::awards;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    for (const LogRead &read : { readAdif(bytes), readLoggerCsv(bytes) }) {
        fuzz::require(read.damaged >= 0, "negative damaged count");
        WorkedTable table;
        for (const LogQso &qso : read.qsos) {
            fuzz::require(!qso.call.isEmpty(), "QSO without a call");
            fuzz::require(qso.band >= 0 && qso.band < bandCount(), "QSO without a band");
            fuzz::require(areaCode(qso.code) == qso.code, "code not in award form");
            table.add(qso);
        }
        for (const QString &code : table.codes())
            fuzz::require(!code.isEmpty(), "empty code in the table");
    }
    return 0;
}
