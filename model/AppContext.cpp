/*
 * Builds the shared context and answers file paths in the program folder and each source's start
 * page.
 */
#include "model/AppContext.h"

#include "settings/ProgramFolder.h"

namespace qolt {

// Members start in declaration order and m_programFolder is declared last, so ini and countries
// read programFolder before it is moved away.
AppContext::AppContext(QString programFolder)
    : ini(programFolder)
    , countries(ini, awardLog, programFolder)
    , m_programFolder(std::move(programFolder))
{
}

QString AppContext::homeFile(const QString &fileName) const
{
    return FileInFolder(m_programFolder, fileName);
}

QString MainWindowState::startAddress(Source source) const
{
    switch (source) {
    case Source::Dxscape:
        return DxscapeUrl;
    case Source::DxSummit:
        return DxSummitUrl;
    case Source::CwBoard:
        return CwBoardUrl;
    case Source::Board50:
        return Board50Url;
    case Source::Board144:
        return Board144Url;
    case Source::JCluster:
        // J-Cluster starts on the page shown last, not on the server base.
        return JClusterLastUrl;
    case Source::Cluster:
    case Source::None:
        break;
    }
    return {};
}

} // namespace qolt
