/*
 * Checks IniStore against real files in a temporary folder. read takes a fallback, readOptional
 * tells a missing key from an empty value, and write edits the file in place and reports the
 * result. The fixture gives each test a fresh folder and a store on it. fileBytes and writeFile go
 * straight to store.path(), so expectations are byte-exact and a test can hand the store any
 * content. The last test covers files in other encodings and the write observer that hears of
 * their conversion to CP932.
 */
#include "settings/IniStore.h"
#include "platform/text/Cp932.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qolt;

namespace {

// dir is declared before store, so it exists when store is built from its path.
class IniStoreTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    IniStore store { dir.path() };

    // A missing file gives empty bytes, the same as an empty file.
    QByteArray fileBytes() const
    {
        QFile f(store.path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Opening with WriteOnly truncates, so each call replaces the whole file.
    void writeFile(const QByteArray &bytes)
    {
        QFile f(store.path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

// With the section name as fallback, the three misses look the same to the caller: no file, the
// key only under another section, and no such section.
TEST_F(IniStoreTest, MissingFileSectionOrKeyReadsAsTheSectionName)
{
    EXPECT_EQ(store.read(QStringLiteral("WWWPOS"), QStringLiteral("WWWPOSTop"), QStringLiteral("WWWPOS")),
        u"WWWPOS");

    writeFile("[Other]\r\nWWWPOSTop=5\r\n[WWWPOS]\r\nWWWPOSLeft=3\r\n");
    EXPECT_EQ(store.read(QStringLiteral("WWWPOS"), QStringLiteral("WWWPOSTop"), QStringLiteral("WWWPOS")),
        u"WWWPOS");
    EXPECT_EQ(store.read(QStringLiteral("Nowhere"), QStringLiteral("WWWPOSLeft"), QStringLiteral("Nowhere")),
        u"Nowhere");
}

// A write to a missing file creates it with CRLF line ends. The stored empty value then reads as
// empty, not as the fallback.
TEST_F(IniStoreTest, FirstWriteCreatesTheFileAndEmptyValueReadsAsEmpty)
{
    store.write(QStringLiteral("MyCall"), QStringLiteral("MyCall"), QString());
    EXPECT_EQ(fileBytes(), QByteArray("[MyCall]\r\nMyCall=\r\n"));
    const QString value
        = store.read(QStringLiteral("MyCall"), QStringLiteral("MyCall"), QStringLiteral("junk"));
    EXPECT_EQ(value, u"");
}

// The calls that carry their section: a missing key gives the caller's fallback (or no value); a
// stored empty value is a value; a stored value equal to the section's name reads as missing,
// since the file cannot tell it from one; write says whether the file changed.
TEST_F(IniStoreTest, ReadGivesTheFallbackAndReadOptionalNothingWhenAKeyIsMissing)
{
    const QString sec = QStringLiteral("WAVPOS");
    EXPECT_EQ(store.read(sec, QStringLiteral("CDSound"), QStringLiteral("0")), u"0");
    EXPECT_EQ(store.read(sec, QStringLiteral("CDSound")), u"");
    EXPECT_FALSE(store.readOptional(sec, QStringLiteral("CDSound")));

    writeFile("[WAVPOS]\r\nCDSound=\r\nCDTrack=WAVPOS\r\nWAVLOOP=True\r\n");
    EXPECT_EQ(store.readOptional(sec, QStringLiteral("CDSound")), std::optional<QString>(QString()));
    EXPECT_EQ(store.read(sec, QStringLiteral("CDSound"), QStringLiteral("0")), u"");
    EXPECT_FALSE(store.readOptional(sec, QStringLiteral("CDTrack")));
    EXPECT_EQ(store.read(sec, QStringLiteral("CDTrack"), QStringLiteral("1")), u"1");
    EXPECT_EQ(
        store.readOptional(sec, QStringLiteral("WAVLOOP")), std::optional<QString>(QStringLiteral("True")));

    EXPECT_TRUE(store.write(sec, QStringLiteral("CDTrack"), QStringLiteral("3")));
    EXPECT_EQ(store.read(sec, QStringLiteral("CDTrack")), u"3");
}

// The key is encoded as well as the value: the whole "key=value" line appears as toCp932 makes it.
TEST_F(IniStoreTest, JapaneseValuesAreStoredAsCp932)
{
    store.write(QStringLiteral("HAMLOGpos"), QStringLiteral("HAMLOGの場所"), QStringLiteral("東京都"));
    const QByteArray bytes = fileBytes();
    EXPECT_TRUE(bytes.contains(toCp932(QStringLiteral("HAMLOGの場所=東京都"))));
    EXPECT_TRUE(bytes.contains("\x93\x8c\x8b\x9e\x93\x73")); // 東京都 in Shift-JIS
    EXPECT_EQ(
        store.read(QStringLiteral("HAMLOGpos"), QStringLiteral("HAMLOGの場所"), QStringLiteral("HAMLOGpos")),
        u"東京都");
}

TEST_F(IniStoreTest, SectionNamesWhoseSecondBytesAreBracketsAreFound)
{
    // ゾ is 0x83 0x5D and ゼ 0x83 0x5B: the "]" inside ゾ does not end the section name.
    writeFile(toCp932(QStringLiteral("[ゾーン設定]\r\nゼロ=1\r\n[WWWPOS]\r\nWWWPOSTop=5\r\n")));
    EXPECT_EQ(
        store.read(QStringLiteral("ゾーン設定"), QStringLiteral("ゼロ"), QStringLiteral("ゾーン設定")), u"1");
    // The value is replaced in place. The exact bytes below show the other section and the line
    // order unchanged.
    store.write(QStringLiteral("ゾーン設定"), QStringLiteral("ゼロ"), QStringLiteral("2"));
    EXPECT_EQ(
        store.read(QStringLiteral("ゾーン設定"), QStringLiteral("ゼロ"), QStringLiteral("ゾーン設定")), u"2");
    EXPECT_EQ(fileBytes(), toCp932(QStringLiteral("[ゾーン設定]\r\nゼロ=2\r\n[WWWPOS]\r\nWWWPOSTop=5\r\n")));
}

// The new key goes after the section's last line. A lone CR, or a missing line end, is first
// completed in the file's own style: CRLF files gain "\n" after the CR, and the LF-only file gains
// "\n".
TEST_F(IniStoreTest, ANewKeyInASectionEndingInALoneCarriageReturnReadsBack)
{
    // The section line itself ends the file with a lone CR, and a section whose last value does.
    const struct {
        QByteArray file, expected;
    } cases[] = {
        { "[WWWPOS]\r\nTop=1200\r\n[MailConfig]\r",
            "[WWWPOS]\r\nTop=1200\r\n[MailConfig]\r\nChkout=Sound\r\n" },
        { "[MailConfig]\r\nTop=1\r", "[MailConfig]\r\nTop=1\r\nChkout=Sound\r\n" },
        { "[MailConfig]\nTop=1", "[MailConfig]\nTop=1\nChkout=Sound\n" },
    };
    // writeFile truncates, so each case starts from its own bytes only.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.constData());
        writeFile(c.file);
        EXPECT_TRUE(
            store.write(QStringLiteral("MailConfig"), QStringLiteral("Chkout"), QStringLiteral("Sound")));
        EXPECT_EQ(store.read(QStringLiteral("MailConfig"), QStringLiteral("Chkout")), u"Sound");
        EXPECT_EQ(fileBytes(), c.expected);
    }
}

// The trailing CR is completed to CRLF before the new section is appended. WWWPOSTop still reads
// "1200", so the CR did not join the value.
TEST_F(IniStoreTest, ANewSectionAfterALoneCarriageReturnLeavesTheLastValueAlone)
{
    writeFile("[WWWPOS]\r\nWWWPOSTop=1200\r");
    store.write(QStringLiteral("MyCall"), QStringLiteral("MyQTH"), QStringLiteral("Tokyo"));
    EXPECT_EQ(fileBytes(), "[WWWPOS]\r\nWWWPOSTop=1200\r\n[MyCall]\r\nMyQTH=Tokyo\r\n");
    EXPECT_EQ(
        store.read(QStringLiteral("WWWPOS"), QStringLiteral("WWWPOSTop"), QStringLiteral("WWWPOS")), u"1200");
}

// A matched key is rewritten in the caller's spelling without spaces around "=", while the section
// line keeps its lower case. Comment, blank and unknown lines stay as they are. A new key goes
// after the section's last non-blank line, here before the blank line ahead of [Extra], and a new
// section goes at the end.
TEST_F(IniStoreTest, NamesCompareWithoutCaseAndOtherLinesStayAsTheyAre)
{
    const QByteArray original = "; settings of my station\r\n"
                                "\r\n"
                                "[wwwpos]\r\n"
                                "wwwpostop = 120\r\n"
                                "; keep me\r\n"
                                "Unknown=yes\r\n"
                                "\r\n"
                                "[Extra]\r\n"
                                "A=1\r\n";
    writeFile(original);
    // Name case and the spaces around "=" are ignored on reading: "wwwpostop = 120" gives "120".
    EXPECT_EQ(
        store.read(QStringLiteral("WWWPOS"), QStringLiteral("WWWPOSTop"), QStringLiteral("WWWPOS")), u"120");

    store.write(QStringLiteral("WWWPOS"), QStringLiteral("WWWPOSTop"), QStringLiteral("240"));
    store.write(QStringLiteral("WWWPOS"), QStringLiteral("WWWPOSLeft"), QStringLiteral("15"));
    store.write(QStringLiteral("MyCall"), QStringLiteral("MyCall"), QStringLiteral("JA1ABC"));

    EXPECT_EQ(fileBytes(),
        QByteArray("; settings of my station\r\n"
                   "\r\n"
                   "[wwwpos]\r\n"
                   "WWWPOSTop=240\r\n"
                   "; keep me\r\n"
                   "Unknown=yes\r\n"
                   "WWWPOSLeft=15\r\n"
                   "\r\n"
                   "[Extra]\r\n"
                   "A=1\r\n"
                   "[MyCall]\r\n"
                   "MyCall=JA1ABC\r\n"));
}

// Values are cut to 127 CP932 bytes, so 200 "x" read back as 127.
TEST_F(IniStoreTest, LongValuesAreCutTo127BytesWithoutSplittingACharacter)
{
    store.write(QStringLiteral("tgURL"), QStringLiteral("Long"), QString(200, u'x'));
    EXPECT_EQ(store.read(QStringLiteral("tgURL"), QStringLiteral("Long"), QStringLiteral("tgURL")),
        QString(127, u'x'));

    // 'a' then 70 kanji: byte 127 would be the first half of the 64th kanji.
    store.write(QStringLiteral("tgURL"), QStringLiteral("Kanji"), u'a' + QString(70, u'東'));
    // Only 1 + 63 × 2 = 126 bytes are kept, one under the limit, because a 64th two-byte kanji
    // would run past it.
    EXPECT_EQ(store.read(QStringLiteral("tgURL"), QStringLiteral("Kanji"), QStringLiteral("tgURL")),
        u'a' + QString(63, u'東'));
}

// Writing key NEW deletes the file instead of storing anything. With no file, no file is created,
// and after a deletion reads fall back again.
TEST_F(IniStoreTest, NewDeletesTheFileAndWritesNothing)
{
    store.write(
        QStringLiteral("LastURL"), QStringLiteral("NEW"), QStringLiteral("1")); // no file: nothing happens
    EXPECT_FALSE(QFile::exists(store.path()));

    store.write(QStringLiteral("LastURL"), QStringLiteral("LastURL"), QStringLiteral("6"));
    ASSERT_TRUE(QFile::exists(store.path()));
    store.write(QStringLiteral("LastURL"), QStringLiteral("NEW"), QStringLiteral("1"));
    EXPECT_FALSE(QFile::exists(store.path()));
    EXPECT_EQ(store.read(QStringLiteral("LastURL"), QStringLiteral("LastURL"), QStringLiteral("LastURL")),
        u"LastURL");
}

// The store keeps no copy of the file: a second store sees the first one's write, and it sees a
// direct overwrite with LF lines.
TEST_F(IniStoreTest, EveryReadGoesToTheFile)
{
    IniStore other(dir.path());
    store.write(QStringLiteral("WWWBeep"), QStringLiteral("WWWBeepon"), QStringLiteral("2"));
    EXPECT_EQ(
        other.read(QStringLiteral("WWWBeep"), QStringLiteral("WWWBeepon"), QStringLiteral("WWWBeep")), u"2");
    writeFile("[WWWBeep]\nWWWBeepon=0\n");
    EXPECT_EQ(
        other.read(QStringLiteral("WWWBeep"), QStringLiteral("WWWBeepon"), QStringLiteral("WWWBeep")), u"0");
}

// A lone lead byte decodes to the default character, and an embedded NUL ends the value at "ok".
// The 3 MiB value reads cut to 127 bytes, and a last line without a break still reads.
TEST_F(IniStoreTest, DamagedFilesReadAsWellAsTheyCan)
{
    QByteArray damaged = "[A]\nB=\x81\nC=" + QByteArray("ok\0tail", 7) + "\n";
    damaged += "D=" + QByteArray(3 * 1024 * 1024, 'z') + "\n";
    damaged += "[WWWPOS]\nWWWPOSTop=99"; // no line break at the end
    writeFile(damaged);
    EXPECT_EQ(store.read(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")),
        u"・"); // a lone lead byte: the default character
    EXPECT_EQ(store.read(QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("A")), u"ok");
    EXPECT_EQ(store.read(QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("A")), QString(127, u'z'));
    EXPECT_EQ(
        store.read(QStringLiteral("WWWPOS"), QStringLiteral("WWWPOSTop"), QStringLiteral("WWWPOS")), u"99");

    // The new key joins the last section without merging into WWWPOSTop, which had no line break,
    // and section A is unaffected.
    store.write(QStringLiteral("WWWPOS"), QStringLiteral("WWWPOSLeft"), QStringLiteral("1"));
    EXPECT_EQ(
        store.read(QStringLiteral("WWWPOS"), QStringLiteral("WWWPOSTop"), QStringLiteral("WWWPOS")), u"99");
    EXPECT_EQ(
        store.read(QStringLiteral("WWWPOS"), QStringLiteral("WWWPOSLeft"), QStringLiteral("WWWPOS")), u"1");
    EXPECT_EQ(store.read(QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("A")), u"ok");
}

// The folder takes the store's file name, so reads fall back and write returns false. The folder
// stays in place.
TEST_F(IniStoreTest, UnreadableFileReadsAsEmptyAndIsNotReplaced)
{
    // A folder standing where the file should be cannot be read or replaced.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("QOLT.INI")));
    EXPECT_EQ(store.read(QStringLiteral("WWWPOS"), QStringLiteral("WWWPOSTop"), QStringLiteral("WWWPOS")),
        u"WWWPOS");
    EXPECT_FALSE(store.write(QStringLiteral("WWWPOS"), QStringLiteral("WWWPOSTop"), QStringLiteral("1")));
    EXPECT_TRUE(QFileInfo(store.path()).isDir());
}

// Line breaks in a value must not create a section: WWWPOS still reads as missing after the write.
TEST_F(IniStoreTest, LineBreaksInAValueCannotSplitTheFile)
{
    store.write(
        QStringLiteral("MyCall"), QStringLiteral("MyQTH"), QStringLiteral("a\r\n[WWWPOS]\r\nWWWPOSTop=1"));
    EXPECT_EQ(store.read(QStringLiteral("WWWPOS"), QStringLiteral("WWWPOSTop"), QStringLiteral("WWWPOS")),
        u"WWWPOS");
}

// A missing path gives false, and a file just created, even when empty, gives true.
TEST(FileExistsTest, TrueOnlyForAReadableFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QOLTmail.EXE"));
    EXPECT_FALSE(FileExists(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(FileExists(path));
}

} // namespace

// Files in UTF-8 with or without a mark, and in UTF-16 with a mark, read correctly. The first
// write rewrites the whole file as CP932 and reports Converted once. The second write only edits.
TEST(IniStoreEncodingTest, AFileInAnotherEncodingIsReadByItsMarkAndWrittenBackInCp932)
{
    const QString text = QStringLiteral("[WWWPOS]\r\nTop=1200\r\n[MyCall]\r\nMyQTH=東京都\r\n");
    QStringEncoder le(QStringEncoder::Utf16LE), be(QStringEncoder::Utf16BE);
    const struct {
        const char *name;
        QByteArray file;
    } cases[] = {
        { "UTF-8 with mark", "\xEF\xBB\xBF" + text.toUtf8() },
        { "UTF-8 without mark", text.toUtf8() },
        { "UTF-16LE", "\xFF\xFE" + QByteArray(le.encode(text)) },
        { "UTF-16BE", "\xFE\xFF" + QByteArray(be.encode(text)) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        IniStore store { dir.path() };
        int converted = 0;
        // The comparison gives a bool, which adds 1 to converted when true.
        store.setWriteObserver(
            [&](IniStore::WriteEvent e) { converted += e == IniStore::WriteEvent::Converted; });
        {
            QFile f(store.path());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.file);
        }
        EXPECT_EQ(store.read(QStringLiteral("WWWPOS"), QStringLiteral("Top")), u"1200");
        EXPECT_EQ(store.read(QStringLiteral("MyCall"), QStringLiteral("MyQTH")), u"東京都");
        EXPECT_TRUE(store.write(QStringLiteral("WWWPOS"), QStringLiteral("Top"), QStringLiteral("5")));
        EXPECT_TRUE(store.write(QStringLiteral("WWWPOS"), QStringLiteral("Left"), QStringLiteral("7")));
        QFile f(store.path());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(),
            toCp932(QStringLiteral("[WWWPOS]\r\nTop=5\r\nLeft=7\r\n[MyCall]\r\nMyQTH=東京都\r\n")));
        EXPECT_EQ(converted, 1) << "only the first write converts";
    }

    // A CP932 file with Japanese text is the store's own: read and written as it is.
    QTemporaryDir dir;
    IniStore store { dir.path() };
    int converted = 0;
    // This observer counts every event, so 0 means writes to the store's own CP932 file report
    // nothing at all.
    store.setWriteObserver([&](IniStore::WriteEvent) { ++converted; });
    EXPECT_TRUE(store.write(QStringLiteral("MyCall"), QStringLiteral("MyQTH"), QStringLiteral("東京都")));
    EXPECT_TRUE(store.write(QStringLiteral("MyCall"), QStringLiteral("MyQTH"), QStringLiteral("大阪")));
    EXPECT_EQ(store.read(QStringLiteral("MyCall"), QStringLiteral("MyQTH")), u"大阪");
    EXPECT_EQ(converted, 0);

    // CP932 whose only non-ASCII bytes also make valid UTF-8 ("ﾝ志" is DD 8E 75) still reads back
    // as written, now and after the program starts again.
    QTemporaryDir lookalike;
    {
        // A second IniStore on the same folder stands for the program starting again.
        IniStore first { lookalike.path() };
        EXPECT_TRUE(first.write(QStringLiteral("WWWPOS"), QStringLiteral("Top"), QStringLiteral("ﾝ志")));
        EXPECT_EQ(first.read(QStringLiteral("WWWPOS"), QStringLiteral("Top")), u"ﾝ志");
    }
    IniStore again { lookalike.path() };
    EXPECT_EQ(again.read(QStringLiteral("WWWPOS"), QStringLiteral("Top")), u"ﾝ志");
    EXPECT_TRUE(again.write(QStringLiteral("WWWPOS"), QStringLiteral("Left"), QStringLiteral("7")));
    EXPECT_EQ(again.read(QStringLiteral("WWWPOS"), QStringLiteral("Top")), u"ﾝ志");

    // A conversion while nobody listens (the program writes before its window is up) is told,
    // once, to the first observer set.
    QTemporaryDir early;
    // Both writes happen before any observer is set, and only the first of them converts.
    IniStore unheard { early.path() };
    {
        QFile f(unheard.path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xEF\xBB\xBF" + text.toUtf8());
    }
    EXPECT_TRUE(unheard.write(QStringLiteral("WWWPOS"), QStringLiteral("Top"), QStringLiteral("5")));
    EXPECT_TRUE(unheard.write(QStringLiteral("WWWPOS"), QStringLiteral("Top"), QStringLiteral("6")));
    QList<IniStore::WriteEvent> told;
    // Both observers append to the same list, so a single Converted shows the pending event went
    // to the first observer and not to the second.
    unheard.setWriteObserver([&](IniStore::WriteEvent e) { told << e; });
    unheard.setWriteObserver([&](IniStore::WriteEvent e) { told << e; });
    EXPECT_EQ(told, QList<IniStore::WriteEvent> { IniStore::WriteEvent::Converted });
}
