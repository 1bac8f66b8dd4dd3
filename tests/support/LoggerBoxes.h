#pragma once
// Post fields with only what the logger's answers fill: frequency, call, area code, remarks and
// the mode index (the message hook's and the logger bridge's tests).

#include "posting/PostFields.h"

namespace qolt::test {

inline PostFields loggerBoxes(
    QString frequency, QString call, QString areaCode, QString remarks, int modeIndex)
{
    PostFields fields;
    fields.frequency = std::move(frequency);
    fields.call = std::move(call);
    fields.areaCode = std::move(areaCode);
    fields.remarks = std::move(remarks);
    fields.modeIndex = modeIndex;
    return fields;
}

} // namespace qolt::test
