/*
 * Builds the floating posting panel: six line edits, six labels, two combo boxes and five buttons
 * on a five-row grid, each widget given an object name equal to its member's name. A table of
 * member pointers pairs each PostFields string field with its line edit. fields() reads all six
 * boxes through that table, and showLoggerFields() writes back only its first four. The combo
 * lists are left empty here; PostingPart fills them, sets the own call and place lengths and wires
 * the buttons.
 */
#include "windows/main/PostingPanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qolt {

namespace {

// Sets the object name and hands back the same pointer with its own type, so each widget is made,
// named and stored in one expression.
template <typename T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

PostingPanel::PostingPanel(QWidget *parent)
    : FloatingPanel(
        QStringLiteral("移動情報 Send Data (ALT+S か Esc でこのウィンドウを消去できます）"), parent)
{
    setObjectName(QStringLiteral("Frame1"));
    // The move cursor over the panel's background shows it can be dragged; the loop below gives
    // the editable widgets the I-beam instead, since children otherwise show their parent's
    // cursor.
    setCursor(Qt::SizeAllCursor);

    Label1 = named(new QLabel(QStringLiteral("Freq (F1)"), this), "Label1");
    Label2 = named(new QLabel(QStringLiteral("Call (F2)"), this), "Label2");
    Label3 = named(new QLabel(QStringLiteral("Code(F3)"), this), "Label3");
    Label4 = named(new QLabel(QStringLiteral("Remarks(QTH etc)  (F4)"), this), "Label4");
    Label6 = named(new QLabel(QStringLiteral("自局のｺｰﾙｻｲﾝ"), this), "Label6");
    Label7 = named(new QLabel(QStringLiteral("自局の運用場所"), this), "Label7");
    Text1 = named(new QLineEdit(this), "Text1");
    Text2 = named(new QLineEdit(this), "Text2");
    Text3 = named(new QLineEdit(this), "Text3");
    Text4 = named(new QLineEdit(this), "Text4");
    Text5 = named(new QLineEdit(this), "Text5");
    Text8 = named(new QLineEdit(this), "Text8");
    // These tooltips state limits that PostingPart enforces with setMaxLength(10) and
    // setMaxLength(9).
    Text5->setToolTip(QStringLiteral("Max 10文字"));
    Text8->setToolTip(QStringLiteral("Max 9文字"));
    // 100 is the starting length; PostingPart::sourceChosen lowers it to 20 on J-Cluster and
    // restores 100 elsewhere.
    Text4->setMaxLength(100);
    Combo2 = named(new QComboBox(this), "Combo2");
    Combo2->setToolTip(QStringLiteral("QRP  MOBILE etc"));
    Combo3 = named(new QComboBox(this), "Combo3");
    Command1 = named(new QPushButton(QStringLiteral("書き込み(&W)"), this), "Command1");
    Command1->setToolTip(QStringLiteral("サイトへ上の情報を送信します"));
    Command2 = named(new QPushButton(QStringLiteral("各ﾌｨｰﾙﾄﾞのALL Clear(&C)"), this), "Command2");
    Command2->setToolTip(QStringLiteral("上の４つのフィールド全てを白紙化します"));
    Command3 = named(new QPushButton(QStringLiteral("情報取り消し"), this), "Command3");
    Command3->setToolTip(QStringLiteral("送信済み情報を消去します。"));
    Command4 = named(new QPushButton(QStringLiteral("HAMLOGから取込(&R)"), this), "Command4");
    RigFreq = named(new QPushButton(QStringLiteral("リグ周波数 (F5)"), this), "RigFreq");
    RigFreq->setToolTip(QStringLiteral("リグの周波数を Freq に入れます"));
    // Starts hidden; it is shown only while rig control is on.
    RigFreq->hide();
    for (QWidget *w : { static_cast<QWidget *>(Text1), static_cast<QWidget *>(Text2),
             static_cast<QWidget *>(Text3), static_cast<QWidget *>(Text4), static_cast<QWidget *>(Text5),
             static_cast<QWidget *>(Text8), static_cast<QWidget *>(Combo2), static_cast<QWidget *>(Combo3) })
        w->setCursor(Qt::IBeamCursor);

    // Row 0 holds the labels, row 1 the four boxes, row 2 the own call and place labels and both
    // lists, row 3 the own call and place boxes and RigFreq, row 4 the buttons. Remarks spans
    // columns 3 and 4, and column 3 alone stretches, so only the remarks widen.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Label2, 0, 1);
    grid->addWidget(Label3, 0, 2);
    grid->addWidget(Label4, 0, 3, 1, 2);
    grid->addWidget(Text1, 1, 0);
    grid->addWidget(Text2, 1, 1);
    grid->addWidget(Text3, 1, 2);
    grid->addWidget(Text4, 1, 3, 1, 2);
    grid->addWidget(Label6, 2, 0);
    grid->addWidget(Label7, 2, 1);
    grid->addWidget(Combo2, 2, 2);
    grid->addWidget(Combo3, 2, 3);
    grid->addWidget(Text5, 3, 0);
    grid->addWidget(Text8, 3, 1);
    grid->addWidget(RigFreq, 3, 2);
    grid->addWidget(Command1, 4, 0);
    grid->addWidget(Command2, 4, 1, 1, 2);
    grid->addWidget(Command3, 4, 3);
    grid->addWidget(Command4, 4, 4);
    grid->setColumnStretch(3, 1);
    resize(sizeHint());
}

namespace {

// Pairs a PostFields string member with a panel line-edit member, so one table serves both reading
// and writing.
struct Box {
    QString PostFields::*field;
    QLineEdit *PostingPanel::*box;
};

// Which box shows which field: the one place that maps the boxes to their domain names.
constexpr Box kBoxes[] = {
    { &PostFields::frequency, &PostingPanel::Text1 },
    { &PostFields::call, &PostingPanel::Text2 },
    { &PostFields::areaCode, &PostingPanel::Text3 },
    { &PostFields::remarks, &PostingPanel::Text4 },
    { &PostFields::ownCall, &PostingPanel::Text5 },
    { &PostFields::ownPlace, &PostingPanel::Text8 },
};
// Relies on kBoxes order: its first four entries are frequency, call, area code and remarks;
// reordering the table changes what showLoggerFields writes.
constexpr int kLoggerBoxes = 4; // the logger's answers fill the first four

} // namespace

PostFields PostingPanel::fields() const
{
    PostFields fields;
    for (const Box &b : kBoxes)
        fields.*b.field = (this->*b.box)->text();
    // currentIndex() is -1 on an empty list or with nothing chosen; qMax turns that into 0, the
    // heading item.
    fields.styleIndex = qMax(0, Combo2->currentIndex());
    fields.modeIndex = qMax(0, Combo3->currentIndex());
    // Only the saved copies are trimmed: " JA1XYZ " stays as typed in ownCall and becomes "JA1XYZ"
    // in savedCall.
    fields.savedCall = fields.ownCall.trimmed();
    fields.savedPlace = fields.ownPlace.trimmed();
    return fields;
}

void PostingPanel::showLoggerFields(const PostFields &fields)
{
    for (int i = 0; i < kLoggerBoxes; ++i)
        (this->*kBoxes[i].box)->setText(fields.*kBoxes[i].field);
    // Out-of-range indexes are ignored: with the thirteen modes PostingPart adds (0 to 12), index
    // 13 or -1 leaves Combo3 as it is.
    if (fields.modeIndex >= 0 && fields.modeIndex < Combo3->count())
        Combo3->setCurrentIndex(fields.modeIndex);
}

} // namespace qolt
