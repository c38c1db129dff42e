#include "Widget/Dialog/upgradingdialog.h"

#include "log/Log.h"

#include <QTimer>

// Interim: the staging run is being built; until then a run refuses.
namespace {
UpgradingDialog::Timings g_timings;
}

void UpgradingDialog::setTimings(const Timings& timings) { g_timings = timings; }
UpgradingDialog::Timings UpgradingDialog::timings() { return g_timings; }

UpgradingDialog::UpgradingDialog(QWidget* parent) : ProcessBarDialog(parent) {}
UpgradingDialog::~UpgradingDialog() = default;

void UpgradingDialog::showEvent(QShowEvent* event)
{
    ProcessBarDialog::showEvent(event);
    QTimer::singleShot(50, this, &UpgradingDialog::upgradeAppAndMcu);
}

void UpgradingDialog::hideEvent(QHideEvent* event) { ProcessBarDialog::hideEvent(event); }

void UpgradingDialog::upgradeAppAndMcu() { closeDialog(TipUpgradeFailed); }

void UpgradingDialog::closeDialog(TipType type)
{
    LOG_INFO("main", QStringLiteral("closeDialog type:%1").arg(int(type)));
    m_flag = type == TipSuccess;
    hide();
}

void UpgradingDialog::upgradeFailed() { closeDialog(TipUpgradeFailed); }
bool UpgradingDialog::calcFileSize(const QString&, int, int&) { return false; }
bool UpgradingDialog::copyFileInBar(const QString&, const QString&, int, int&) { return false; }
bool UpgradingDialog::copyUpgradeFile(const QString&, const QString&, int, int&) { return false; }
