#pragma once
// The rig settings dialog "リグ制御の設定": rig control on or off, the rig chosen by maker and
// model from Hamlib's list, its serial port and speed, or the host:port of a running rigctld.
//
// The model list comes from the rig controller's worker (listModels) and fills the two lists
// when it arrives; until then the stored model stays chosen. The dialog only edits: the caller
// takes settings() when it is accepted and stores and applies them.

#include "rig/RigLink.h"
#include "rig/RigSettings.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace qolt {

class RigControl;

class RigSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    RigSettingsDialog(RigControl &rig, const RigSettings &settings, QWidget *parent = nullptr);

    RigSettings settings() const;
    // True once Hamlib's model list has filled the maker and model lists.
    bool modelsLoaded() const { return m_loaded; }

    QCheckBox *enabledBox() const { return m_enabled; }
    QComboBox *makerList() const { return m_maker; }
    QComboBox *modelList() const { return m_model; }
    QLineEdit *portBox() const { return m_port; }
    QComboBox *speedList() const { return m_speed; }
    QLineEdit *rigctldBox() const { return m_rigctld; }

private:
    void fillModels(const QList<RigModelInfo> &models);
    void showMaker(const QString &maker, int selectModel);

    QList<RigModelInfo> m_models;
    int m_storedModel = 0;
    bool m_loaded = false;
    QCheckBox *m_enabled;
    QComboBox *m_maker;
    QComboBox *m_model;
    QLineEdit *m_port;
    QComboBox *m_speed;
    QLineEdit *m_rigctld;
};

} // namespace qolt
