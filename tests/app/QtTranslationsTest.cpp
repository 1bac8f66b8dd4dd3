// Qt's standard buttons and dialogs speak Japanese once the program has started.
#include "app/QtTranslations.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTemporaryDir>

using namespace qolt;

TEST(QtTranslations, TheStandardButtonsAreJapanese)
{
    int argc = 1;
    char name[] = "app_start_test";
    char *argv[] = { name, nullptr };
    QApplication app(argc, argv);

    // A folder without the catalogue leaves Qt as it is.
    QTemporaryDir empty;
    EXPECT_FALSE(installQtJapanese(app, empty.path()));

    ASSERT_TRUE(installQtJapanese(app)) << "Debian's Qt translations are not installed (scripts/setup.sh)";
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
    EXPECT_NE(box.button(QDialogButtonBox::Open)->text(), QStringLiteral("&Open"));
}
