#pragma once
// What the board, monitor and chat window tests share: the site simulator, a context whose board
// addresses point at it, the window services with a recorded sound player and a recording scan,
// and the windows a test opened (deleted after it).

#include "model/AppContext.h"
#include "parsers/AlertHandoff.h"
#include "tests/support/ScriptedDesktop.h"
#include "tools/sitesim/SiteSim.h"
#include "windows/boards/BoardWindowServices.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

namespace qolt::test {

class RecordingScan : public AlertHandoff
{
public:
    void arrivalSound(const QString &) override { }
    void scanNewRows(const QString &key, int count) override { scans << qMakePair(key, count); }
    QList<QPair<QString, int>> scans;
};

class BoardWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.isRunning());
        context = std::make_unique<AppContext>(dir.path());
        context->main.BoardUrl = sim.url(QStringLiteral("/qrvboard/board.cgi"));
        context->main.SsbBoardUrl = sim.url(QStringLiteral("/ssbboard/?ssb"));
        context->main.SsbBoardId = QStringLiteral("ssb");
        context->main.Board2Url = sim.url(QStringLiteral("/rtbbs/bbs.cgi"));
        context->main.Board3Url = sim.url(QStringLiteral("/newboard/bbs.cgi"));
        context->main.AjanetUrl = sim.url(QStringLiteral("/ajanet/board.cgi"));
        context->main.WWWBeepon = true;
        context->ini.write(QStringLiteral("MyCall"), QStringLiteral("MyCall"), QStringLiteral("JA1XYZ"));
        services.context = context.get();
        services.desktop = &desktop;
        services.alerts = &alerts;
        services.playSound = [this](const QString &path) { played << path; };
    }
    void TearDown() override
    {
        for (const QPointer<QWidget> &w : windows)
            delete w;
    }
    template <typename W> W *keep(W *window)
    {
        windows << window;
        return window;
    }

    QTemporaryDir dir;
    SiteSim sim;
    ScriptedDesktop desktop;
    RecordingScan alerts;
    QStringList played;
    std::unique_ptr<AppContext> context;
    BoardWindowServices services;
    QList<QPointer<QWidget>> windows;
};

} // namespace qolt::test
