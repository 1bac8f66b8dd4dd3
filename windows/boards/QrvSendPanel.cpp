/*
 * Builds the floating send panel: six fixed-width line edits sized in twips, four board buttons
 * and a group box with the two CW board buttons, all on a five-row grid. Object names match the
 * member names, and the window connects the buttons and reads the fields through these members.
 */
#include "windows/boards/QrvSendPanel.h"

#include "platform/desktop/Twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qolt {

namespace {

QLineEdit *box(QWidget *parent, const char *name, int widthTwips)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // The width is given in twips and turned into pixels, so the fields keep their proportions on
    // any screen density.
    edit->setFixedWidth(toPixels(widthTwips));
    return edit;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // The window's key handler owns Alt+W, Alt+C and Alt+R; the buttons take no keys themselves.
    b->setFocusPolicy(Qt::ClickFocus);
    return b;
}

} // namespace

QrvSendPanel::QrvSendPanel(QWidget *parent)
    : FloatingPanel(
        QStringLiteral(
            "QRV情報 Send Data (Esc でこのウィンドウを消去できます。　ﾏｳｽﾄﾞﾗｯｸﾞで表示位置移動可能です。）"),
        parent)
{
    setObjectName(QStringLiteral("Frame1"));

    Text1 = box(this, "Text1", 1100);
    Text2 = box(this, "Text2", 1400);
    Text3 = box(this, "Text3", 1100);
    Text4 = box(this, "Text4", 5200);
    Text5 = box(this, "Text5", 1400);
    Text6 = box(this, "Text6", 1100);
    // The delete key is typed hidden; Text6_LostFocus stores it.
    Text6->setEchoMode(QLineEdit::Password);
    Command1 = button(this, "Command1", QStringLiteral("書き込み/Reload(&W)"));
    Command2 = button(this, "Command2", QStringLiteral("ALL Clear(&C)"));
    Command3 = button(this, "Command3", QStringLiteral("情報取り消し"));
    Command4 = button(this, "Command4", QStringLiteral("Hamlog からデータ取り込み(&R)"));

    // Frame3 has its own row layout, so its two buttons stay together inside the grid's cell.
    Frame3 = new QGroupBox(QStringLiteral(" CW移動情報伝言板への投稿（お間違えなく）"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Command5 = button(Frame3, "Command5", QStringLiteral("書き込み"));
    Command6 = button(Frame3, "Command6", QStringLiteral("情報取り消し"));
    auto *cw = new QHBoxLayout(Frame3);
    cw->setContentsMargins(6, 2, 6, 4);
    cw->addWidget(Command5);
    cw->addWidget(Command6);

    const auto label = [this](const QString &text) { return new QLabel(text, this); };
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    grid->addWidget(label(QStringLiteral("Freq (F1)")), 0, 0);
    grid->addWidget(label(QStringLiteral("Call (F2)")), 0, 1);
    grid->addWidget(label(QStringLiteral("Code(F3)")), 0, 2);
    // The remarks label and box span columns 3 and 4, leaving room for the long remarks field.
    grid->addWidget(label(QStringLiteral("Remarks(QTH etc)  (F4)")), 0, 3, 1, 2);
    grid->addWidget(Text1, 1, 0);
    grid->addWidget(Text2, 1, 1);
    grid->addWidget(Text3, 1, 2);
    grid->addWidget(Text4, 1, 3, 1, 2);
    grid->addWidget(label(QStringLiteral("My Call")), 2, 0);
    grid->addWidget(label(QStringLiteral("削除ｷｰ")), 2, 1);
    grid->addWidget(Text5, 3, 0);
    grid->addWidget(Text6, 3, 1);
    // The CW board box fills rows 2 and 3 under the remarks, beside My Call and the delete key.
    grid->addWidget(Frame3, 2, 3, 2, 2);
    grid->addWidget(Command1, 4, 0);
    grid->addWidget(Command2, 4, 1);
    grid->addWidget(Command3, 4, 2);
    grid->addWidget(Command4, 4, 3);
    // Only the last column stretches, so extra width goes to the right of the fixed-width boxes.
    grid->setColumnStretch(4, 1);
    // The starting size comes from the layout's own size hint.
    resize(sizeHint());
}

} // namespace qolt
