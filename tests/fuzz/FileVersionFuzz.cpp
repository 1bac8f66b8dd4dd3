// The file-version reader on hostile program files: headers, section tables and resource
// directories whose offsets and sizes point anywhere.
#include "tests/fuzz/FuzzInput.h"

#include "platform/channel/FileVersion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    (void)qolt::ParseFileVersion(qolt::fuzz::bytesOf(data, size));
    return 0;
}
