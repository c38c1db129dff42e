// The ageing tab before, during and after a run (passed and failed).

#include "shotregistry.h"

#include "Widget/Setting/Production/agingwidget.h"
#include "Widget/Setting/Production/statusbutton.h"

#include <QLabel>
#include <QTimer>

namespace {

AgingWidget* agingPage(QWidget* host)
{
    auto* p = new AgingWidget(host);
    // Production pages stay left-to-right in every language.
    p->setLayoutDirection(Qt::LeftToRight);
    p->setGeometry(0, 0, 800, 1064);
    return p;
}

} // namespace

TQ_SHOT(aging_page)
{
    return agingPage(host);
}

TQ_SHOT(aging_page_running)
{
    AgingWidget* p = agingPage(host);
    p->form().label_status->setText(QStringLiteral("常温老化中,剩余时间 3599 秒"));
    p->form().widget_normal_aging->setValue(QStringLiteral("常温老化中"));
    return p;
}

TQ_SHOT(aging_page_passed)
{
    AgingWidget* p = agingPage(host);
    p->form().label_status->setText(QStringLiteral("老化完成"));
    p->form().widget_high_aging->setValue(QStringLiteral("高温老化成功;"));
    // After the show, which sets the badges from the record.
    QTimer::singleShot(0, p, [p] { p->form().widget_high_aging->setStatus(StatusButton::BtnPass); });
    return p;
}

TQ_SHOT(aging_page_failed)
{
    AgingWidget* p = agingPage(host);
    p->form().label_status->setText(QStringLiteral("老化完成"));
    p->form().widget_normal_aging->setValue(QStringLiteral("常温老化失败;E003.2"));
    QTimer::singleShot(0, p, [p] { p->form().widget_normal_aging->setStatus(StatusButton::BtnFail); });
    return p;
}
