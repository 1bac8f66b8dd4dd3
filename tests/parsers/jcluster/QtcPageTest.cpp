// The QTC page shows an announcement from a web page in a local file: it must never carry markup
// from the page.

#include "parsers/jcluster/QtcPage.h"
#include "parsers/jcluster/JClusterParser.h"
#include "tests/parsers/jcluster/JClusterTestPages.h"

#include "model/SourceKeys.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qolt {
namespace {

using namespace qolt::test;

TEST(QtcPage, AnnouncementCannotRunScript)
{
    const QString block = QStringLiteral(
        "<LINESTART><!--7--></LINESTART><DATE>2024/05/03</DATE> <TIME>13:00</TIME><ANNAUNCE>"
        "A < B & C<BR><SCRIPT>ALERT(1)</SCRIPT><IMG SRC=X ONERROR=ALERT(2)>\"QSL\" &LT;OK&GT;"
        "<A HREF=\"JAVASCRIPT:ALERT(3)\">QRV</A><STYLE>BODY{}</STYLE><!-- X --> <IMG SRC=Y ONERROR=ALERT(4)");
    EXPECT_EQ(jcluster::qtcText(block),
        QStringLiteral("2024/05/03 13:00A &lt; B &amp; C    &quot;QSL&quot; &LT;OK&GT;QRV "
                       "&lt;IMG SRC=Y ONERROR=ALERT(4)"));

    // Through the parser, into the file: the only markup left is the page's own frame.
    QTemporaryDir folder;
    SpotGrid grid;
    layOutJCluster(grid, SourceKey::JCLUSTER);
    JClusterState state;
    ParseJClusterPage(block + QStringLiteral("<LINEEND>"), grid, state, folder.path());
    QFile file(folder.filePath(QStringLiteral("QTC.HTML")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = fromCp932(file.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 11) << lines.join(u'|').toStdString(); // ten lines, then the end
    EXPECT_FALSE(lines[6].contains(u'<'));
    EXPECT_TRUE(lines[6].contains(QStringLiteral("QRV")));
    EXPECT_EQ(grid.TextMatrix(1, 6), QStringLiteral("管理者よりのQTCです Click Here!"));
}

TEST(QtcPage, UnwritableFolderIsReported)
{
    EXPECT_FALSE(jcluster::writeQtcPage(QStringLiteral("/nonexistent/qolt"), QStringLiteral("<ANNAUNCE>X")));
}

} // namespace
} // namespace qolt
