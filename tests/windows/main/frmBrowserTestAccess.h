#pragma once
// What tests may change in the main window beyond its public calls: the reload interval of the
// 60-second mode, so a test waits for reloads in a fraction of a second; the timeout of the
// program's message channel, so a hung peer costs a test a fraction of a second.

#include "platform/channel/MessageChannel.h"
#include "windows/main/SourcePages.h"
#include "windows/main/frmBrowser.h"

namespace qolt {

struct frmBrowserTestAccess {
    static void setReloadInterval(frmBrowser &window, int ms) { window.pages().m_reloadIntervalMs = ms; }
    static void setChannelTimeout(frmBrowser &window, int ms) { window.m_services.channel.setTimeout(ms); }
};

} // namespace qolt
