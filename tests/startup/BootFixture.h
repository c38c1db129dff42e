#pragma once

// Shared by the boot screen tests: the fault list pressed away as it shows,
// and the stored self-check runs.

#include "TestDatabase.h"

#include "Widget/Dialog/okinformationdialog.h"
#include "Widget/bootwidget.h"

#include <QPushButton>
#include <QTimer>

namespace {

// Presses OK on the fault list as soon as it shows and keeps its text.
class FaultListCloser : public QObject
{
public:
    explicit FaultListCloser(BootWidget& boot) : m_boot(boot)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            OKInformationDialog* dlg = m_boot.faultDialog();
            if (!dlg || !dlg->isVisible())
                return;
            messages.append(dlg->message());
            dlg->findChild<QPushButton*>(QStringLiteral("pushButton_OK"))->click();
        });
        m_timer.start(20);
    }
    QStringList messages;

private:
    BootWidget& m_boot;
    QTimer m_timer;
};

struct StoredRun
{
    int checkType = -1;
    bool result = false;
    QString detail;
};

QList<StoredRun> storedRuns()
{
    QList<StoredRun> runs;
    for (const QVariantList& row : tqtest::selectSql(
             tqtest::mainDatabaseFile(),
             QStringLiteral("SELECT checkType, selfCheckResult, selfCheckDetail FROM DeviceSelfCheckReport")))
        runs.append({row.value(0).toInt(), row.value(1).toBool(), row.value(2).toString()});
    return runs;
}

QString text(const char* source) { return QObject::tr(source); }

} // namespace
