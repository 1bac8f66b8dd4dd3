#include "model/AppContext.h"

#include "settings/ProgramFolder.h"

namespace qolt {

AppContext::AppContext(QString programFolder)
    : ini(programFolder)
    , m_programFolder(std::move(programFolder))
{
}

QString AppContext::homeFile(const QString &fileName) const
{
    return FileInFolder(m_programFolder, fileName);
}

} // namespace qolt
