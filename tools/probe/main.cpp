// qolt-probe: runs pieces of QOLT's logic on files from the command line and prints UTF-8.
//
//   qolt-probe ini get FILE SECTION KEY
//   qolt-probe ini set FILE SECTION KEY VALUE
//   qolt-probe narrow TEXT
//   qolt-probe euc FILE
//   qolt-probe parse KEY PAGE... [--home DIR]
//   qolt-probe scan KEY N GRIDFILE (--list MACHILIST | --band B --call C --qth Q --code D)
//
// parse: KEY is a source key ("JCLUSTER", "JCLUSTER1", "DXSCAPE", "DXSUMIT", "DXSCAPE2", "IN50M",
// "IN144M", "IN50M2", "IN144M2", "CWIDO", "CWIDO2"; a sub-window key runs its sub-window binding as
// with that sub-window open, on the first 4096 characters of each page). One grid of the key's
// layout is made at the start; each PAGE (the site's bytes, CP932) is upper-cased as the page
// dispatcher does and loaded into it in turn, the parser keeping its state between pages as between
// two loads (so the first page counts nothing as new, and rows a short page does not reach keep the
// previous page's text on J-Cluster and are empty on the DX pages and boards). Files a parser writes
// (QTC.HTML) go to the program's folder (--home DIR). After each page,
// tab-separated lines:
//   page  PATH
//   new   COUNT                the new-row count stored after this page
//   alert KEY  COUNT           only when the page counted as changed (the alert hand-off)
//   #     header cells         row 0
//   *|-   cells                rows 1..N in order: "*" new (light yellow), "-" other
//   (an empty line)
// Tabs and line breaks inside a cell are printed as blanks.
//
// scan: GRIDFILE is the output of parse (the grid after its last page; lines other than "#", "*"
// and "-" are ignored). Runs the wait list MACHILIST, or the single criterion of the options
// (each may be left out, as an empty box of the alert settings window), over rows 1..N of a grid
// of KEY's layout, and prints, tab-separated:
//   text  LINE                 one line per hit, in the order collected
//   title CALL FREQUENCY       the alert title (empty when nothing matched)
// A missing or broken wait list prints "MachiList Error" on stderr and exits with 1.

#include "platform/text/DecodeEuc.h"
#include "platform/text/Narrow.h"
#include "settings/IniStore.h"
#include "settings/ProgramFolder.h"
#include "tools/probe/ParseCommand.h"
#include "tools/probe/ScanCommand.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>

namespace {

int usage()
{
    std::fputs("usage:\n"
               "  qolt-probe ini get FILE SECTION KEY\n"
               "  qolt-probe ini set FILE SECTION KEY VALUE\n"
               "  qolt-probe narrow TEXT\n"
               "  qolt-probe euc FILE\n"
               "  qolt-probe parse KEY PAGE... [--home DIR]\n"
               "  qolt-probe scan KEY N GRIDFILE (--list MACHILIST | --band B --call C --qth Q --code D)\n",
        stderr);
    return 2;
}

void print(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
    std::fputc('\n', stdout);
}

int iniCommand(const QStringList &args)
{
    if (args.size() < 5)
        return usage();
    qolt::IniStore store = qolt::IniStore::onFile(args[2]);
    // A missing key prints the section's name, the store's own not-found answer in the file.
    if (args[1] == u"get" && args.size() == 5) {
        print(store.read(args[3], args[4], args[3]));
        return 0;
    }
    if (args[1] == u"set" && args.size() == 6) {
        if (store.write(args[3], args[4], args[5]))
            return 0;
        std::fprintf(stderr, "qolt-probe: cannot write %s; the file is as it was\n", qPrintable(args[2]));
        return 1;
    }
    return usage();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString &command = args[0];
    if (command == u"ini")
        return iniCommand(args);
    if (command == u"scan")
        return qolt::probe::scanCommand(args);
    if (command == u"parse")
        return qolt::probe::parseCommand(
            qolt::WithoutHomeOption(app.arguments()).mid(1), qolt::ProgramFolder(app.arguments()));
    if (command == u"narrow" && args.size() == 2) {
        print(qolt::NarrowWidth(args[1]));
        return 0;
    }
    if (command == u"euc" && args.size() == 2) {
        QFile file(args[1]);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "qolt-probe: cannot read %s\n", qPrintable(args[1]));
            return 1;
        }
        print(qolt::DecodeEuc(file.readAll()));
        return 0;
    }
    return usage();
}
