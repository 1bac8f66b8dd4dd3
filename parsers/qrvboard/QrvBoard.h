#pragma once
// What a board window keeps of its board between fetches: the page as fetched and upper-cased,
// the newest-post id and the one before it, the top-row key of the new-row count, and the grid. A
// fetched page is taken in, parsed, and the new rows are handed to the alert cycle under the
// board's source key; the window learns whether a new post arrived (the change signal that ends
// fast reloading and plays the board's sound).
//
// Two board formats: the QRV board ("BBB"; posts found by their delete checkboxes) and the SSB
// board ("BBBSSB"; posts in brackets, as many read as its paging button offers, and a page
// without a ">[" is no board page at all).
//
// No widgets and no network: the window fetches and hands the text in. Re-entrancy: the hand-off
// lets events run, so a second fetch may be taken in meanwhile; each call works on the state as
// it finds it.

#include <QString>

namespace qolt {

class AlertHandoff;
class SpotGrid;

class QrvBoard
{
public:
    enum class Format { Qrv, Ssb };

    QrvBoard(SpotGrid &grid, AlertHandoff &handoff, Format format = Format::Qrv);

    // A fetched page: an empty one, one saying "NOT FOUND", or one without a post changes nothing
    // and answers false. Otherwise the newest-post id is taken, the page parsed (with the hand-off
    // when rows are new) and the answer is whether the newest-post id differs from the one of the
    // page before.
    bool takePage(const QString &pageText);
    // The last page given to takePage was read as the board (it had a post).
    bool tookBoard() const { return m_tookBoard; }
    // A page fetched after a post or delete went through: parsed (with the hand-off) without
    // touching the newest-post ids.
    void takeRefetch(const QString &pageText);
    // Parses the page last taken again (the grid panel shown anew).
    int parse();

    const QString &pageText() const { return m_page; }
    const QString &upperPageText() const { return m_upperPage; }
    const QString &newestPostId() const { return m_newestId; }
    int newRowCount() const { return m_newRowCount; }
    int postsToScan() const { return m_postsToScan; }
    const QString &sourceKey() const;

private:
    SpotGrid &m_grid;
    AlertHandoff &m_handoff;
    Format m_format;
    int m_postsToScan = 10;
    QString m_page;
    QString m_upperPage;
    QString m_newestId;
    QString m_previousNewestId;
    QString m_topRowKey = QStringLiteral("1");
    int m_newRowCount = 0;
    bool m_tookBoard = false;
};

} // namespace qolt
