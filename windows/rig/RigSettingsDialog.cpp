/*
 * Builds the rig settings dialog, which shows the stored settings at once and asks
 * RigControl::listModels for the model list. The reply goes to fillModels, which builds the maker
 * list, sizes both lists and calls showMaker to list one maker's models. After that first fill,
 * each change of maker refills the model list through currentTextChanged. settings() reads the
 * controls back whenever it is called.
 */
#include "windows/rig/RigSettingsDialog.h"

#include "rig/RigControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>

namespace qolt {

namespace {

// A model entry is its name followed by its number, e.g. name "X" and number 1234 give "X (1234)".
QString modelText(const RigModelInfo &m)
{
    return QStringLiteral("%1 (%2)").arg(m.name).arg(m.model);
}

// A combo box never narrower than the longest of `texts` with its frame and arrow.
void fitToTexts(QComboBox &box, const QStringList &texts)
{
    // The widest text in the box's own font becomes the content size, and the style adds the
    // frame, padding and arrow to it; an empty list gives zero content width.
    int widest = 0;
    for (const QString &text : texts)
        widest = qMax(widest, box.fontMetrics().horizontalAdvance(text));
    QStyleOptionComboBox option;
    option.initFrom(&box);
    const QSize content(widest, box.fontMetrics().height());
    box.setMinimumWidth(box.style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, &box).width());
}

const int kSpeeds[] = { 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200 };

} // namespace

RigSettingsDialog::RigSettingsDialog(RigControl &rig, const RigSettings &settings, QWidget *parent)
    : QDialog(parent)
    , m_storedModel(settings.model)
{
    setObjectName(QStringLiteral("RigSettingsDialog"));
    setWindowTitle(QStringLiteral("リグ制御の設定"));

    m_enabled = new QCheckBox(QStringLiteral("ダブルクリックでリグを同調する"), this);
    m_enabled->setChecked(settings.enabled);
    m_maker = new QComboBox(this);
    m_model = new QComboBox(this);
    // Until Hamlib's list arrives the stored model is all there is to show.
    m_maker->addItem(QStringLiteral("読み込み中…"));
    // A stored model of 0 or less adds no entry, so settings() gives model 0 until the list
    // arrives; otherwise the "#N" entry carries the number as its data.
    if (settings.model > 0)
        m_model->addItem(QStringLiteral("#%1").arg(settings.model), settings.model);
    m_port = new QLineEdit(settings.port, this);
    m_port->setPlaceholderText(QStringLiteral("/dev/ttyUSB0"));
    m_speed = new QComboBox(this);
    m_speed->addItem(QStringLiteral("機種の既定"), 0);
    for (const int speed : kSpeeds)
        m_speed->addItem(QString::number(speed), speed);
    // A stored speed outside the fixed list, e.g. 250000, is appended so findData finds it. Speed
    // 0 matches the default entry at index 0, and qMax turns a -1 from findData into index 0.
    if (settings.speed > 0 && m_speed->findData(settings.speed) < 0)
        m_speed->addItem(QString::number(settings.speed), settings.speed);
    m_speed->setCurrentIndex(qMax(0, m_speed->findData(settings.speed)));
    m_rigctld = new QLineEdit(settings.rigctld, this);
    m_rigctld->setPlaceholderText(QStringLiteral("127.0.0.1:4532"));
    m_rigctld->setToolTip(QStringLiteral("rigctld を使う時だけ入力します（機種とポートより優先）"));

    auto *form = new QFormLayout;
    form->addRow(m_enabled);
    form->addRow(QStringLiteral("メーカー"), m_maker);
    form->addRow(QStringLiteral("機種"), m_model);
    form->addRow(QStringLiteral("ポート"), m_port);
    form->addRow(QStringLiteral("速度"), m_speed);
    form->addRow(QStringLiteral("rigctld (ホスト:ポート)"), m_rigctld);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    connect(m_maker, &QComboBox::currentTextChanged, this, [this](const QString &maker) {
        // Until the first fill the maker list holds only the loading text, which must not empty
        // the model list.
        if (m_loaded)
            showMaker(maker, 0);
    });
    // The dialog may be gone by the time the controller answers; the guarded pointer is then null
    // and the reply is dropped.
    QPointer<RigSettingsDialog> self(this);
    rig.listModels([self](const QList<RigModelInfo> &models) {
        if (self)
            self->fillModels(models);
    });
}

// Before the list arrives the model is the stored one; port and rigctld lose surrounding spaces,
// and an empty model list gives model 0.
RigSettings RigSettingsDialog::settings() const
{
    RigSettings s;
    s.enabled = m_enabled->isChecked();
    s.model = m_model->currentData().toInt();
    s.port = m_port->text().trimmed();
    s.speed = m_speed->currentData().toInt();
    s.rigctld = m_rigctld->text().trimmed();
    return s;
}

void RigSettingsDialog::fillModels(const QList<RigModelInfo> &models)
{
    // Read before the lists change: on the first fill, the number of the "#N" entry.
    const int chosen = m_model->currentData().toInt();
    m_models = models;
    QString chosenMaker;
    QStringList makers;
    for (const RigModelInfo &m : models) {
        // A maker is added only when it differs from the one before it, so each run of one maker's
        // models gives one entry, in the list's order.
        if (makers.isEmpty() || makers.last() != m.maker)
            makers << m.maker;
        if (m.model == chosen)
            chosenMaker = m.maker;
    }
    // currentTextChanged stays silent while the makers are rebuilt and chosen, so the model list
    // is filled once, by the call at the end, with the chosen model selected.
    const QSignalBlocker quiet(m_maker);
    m_maker->clear();
    m_maker->addItems(makers);
    // Wide enough for every maker and model Hamlib names, whichever maker is chosen later.
    QStringList modelTexts;
    for (const RigModelInfo &m : models)
        modelTexts << modelText(m);
    fitToTexts(*m_maker, makers);
    fitToTexts(*m_model, modelTexts);
    adjustSize();
    m_loaded = true;
    // When the chosen model is in no maker's list, the first maker is shown.
    if (chosenMaker.isEmpty() && !makers.isEmpty())
        chosenMaker = makers.first();
    m_maker->setCurrentText(chosenMaker);
    showMaker(chosenMaker, chosen);
}

void RigSettingsDialog::showMaker(const QString &maker, int selectModel)
{
    m_model->clear();
    // Only this maker's models are listed, in list order; the one whose number equals selectModel
    // becomes current, and otherwise the combo box keeps its own choice.
    for (const RigModelInfo &m : std::as_const(m_models)) {
        if (m.maker != maker)
            continue;
        m_model->addItem(modelText(m), m.model);
        if (m.model == selectModel)
            m_model->setCurrentIndex(m_model->count() - 1);
    }
}

} // namespace qolt
