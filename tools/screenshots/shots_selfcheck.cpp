// Shots of the self-check pages: the insert-card page and its scan-failure
// box, the self-check page running and finished, the fault list and the
// self-check records with stored rows.

#include "shotregistry.h"

#include "Database/Database.h"
#include "Database/DeviceSelfCheckReport.h"
#include "Database/FaultInfoTable.h"
#include "Database/qx/QxOrm.h"
#include "ElecBox/boardtiming.h"
#include "Global/testvarsingleton.h"
#include "Widget/SelfCheck/selfcheckfaultwidget.h"
#include "Widget/SelfCheck/selfcheckingwidget.h"
#include "Widget/SelfCheck/selfcheckinsertcarddialog.h"
#include "Widget/SelfCheck/selfcheckinsertcardwidget.h"
#include "Widget/SelfCheck/selfcheckresultwidget.h"

#include <QLabel>
#include <QSqlQuery>

namespace {

const QDateTime kAt(QDate(2026, 3, 2), QTime(9, 41, 5), Qt::UTC);

// A database with a few open faults and stored runs (the tool runs twice on
// one root, so the rows are written afresh each time).
void storedRows()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    sqlInit(QStringLiteral("TQ310.db"));
    QSqlQuery wipe(qx::QxSqlDatabase::getDatabase());
    wipe.exec(QStringLiteral("DELETE FROM FaultInfoTable"));
    wipe.exec(QStringLiteral("DELETE FROM DeviceSelfCheckReport"));

    const QList<QPair<QString, QString>> faults = {
        {"E001.3", "开机压力异常"}, {"E002.7", "加热组件温升异常"}, {"E002.4", "自检卡二维码解析错误"},
        {"E001.1", "泵组件电压异常"}, {"E002.1", "自检卡压力值异常"}, {"E001.7", "加热组件获取温度超出范围"},
        {"E002.2", "自检卡反射值超出范围"}, {"E001.5", "上下位机通讯异常"}, {"E001.2", "光学组件采样差值异常"}};
    for (int i = 0; i < faults.size(); ++i) {
        auto f = QSharedPointer<FaultInfoTable>::create();
        f->faultCode = faults.at(i).first;
        f->faultDesc = faults.at(i).second;
        f->checkType = faults.at(i).first.startsWith("E001") ? DeviceSelfCheckReport::BootSelfCheck
                                                              : DeviceSelfCheckReport::SelfCheckCard;
        f->occurTime = kAt.addSecs(-5400 * i);
        f->resolutionTime = f->occurTime;
        qx::dao::insert(f);
    }
    for (int i = 0; i < 11; ++i) {
        auto r = QSharedPointer<DeviceSelfCheckReport>::create();
        r->checkType = DeviceSelfCheckReport::SelfCheckType(i % 3);
        r->selfCheckTime = kAt.addSecs(-86400 * i);
        r->selfCheckResult = i % 4 != 1;
        qx::dao::insert(r);
    }
}

template <class Page> Page* pageOn(QWidget* host)
{
    auto* page = new Page(host);
    page->setGeometry(0, 0, 800, 1064);
    return page;
}

} // namespace

TQ_SHOT(selfcheck_insert_card)
{
    auto* page = pageOn<SelfCheckInsertCardWidget>(host);
    page->show();
    return page;
}

TQ_SHOT(selfcheck_scan_failed)
{
    auto* dlg = new SelfCheckInsertCardDialog(host);
    dlg->setGeometry(0, 0, 800, 1280);
    dlg->show();
    return dlg;
}

// The page as it shows while the worker runs. A run it may start while the
// shot is taken ends at once.
TQ_SHOT(selfcheck_running)
{
    BoardTiming::setScale(0.0001);
    TestVarSingleton::getInstance()->selfCheckCardRead = true;
    auto* page = pageOn<SelfCheckingWidget>(host);
    page->show();
    return page;
}

TQ_SHOT(selfcheck_result)
{
    BoardTiming::setScale(0.0001);
    TestVarSingleton::getInstance()->selfCheckCardRead = false;
    auto* page = pageOn<SelfCheckingWidget>(host);
    host->show(); // the page's show handling first, then the rows of the result
    page->show();
    const QList<QPair<const char*, SelfCheckingWidget::SelfCheckStatus>> rows = {
        {"label_heat", SelfCheckingWidget::Failed},
        {"label_light", SelfCheckingWidget::Passed},
        {"label_airtightness", SelfCheckingWidget::Passed}};
    for (const auto& r : rows)
        page->setLabelPixmap(page->findChild<QLabel*>(QString::fromLatin1(r.first)), r.second);
    return page;
}

TQ_SHOT(selfcheck_fault_list)
{
    storedRows();
    auto* page = pageOn<SelfCheckFaultWidget>(host);
    page->show();
    page->slotShowTableInfo();
    return page;
}

TQ_SHOT(selfcheck_records)
{
    storedRows();
    auto* page = pageOn<SelfCheckResultWidget>(host);
    page->show();
    page->slotShowTableInfo();
    return page;
}
