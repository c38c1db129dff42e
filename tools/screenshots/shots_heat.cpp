// Shots of the heating test page (ready, heating with a temperature, the
// target reached, the no-card warning) and of the control-board parameter
// page filled.

#include "shotregistry.h"

#include "Widget/Dialog/basedialog.h"
#include "Widget/Dialog/okinformationdialog.h"
#include "Widget/Setting/heattestwidget.h"
#include "Widget/Setting/mcuparamwidget.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

QString tr0(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

template <class Page>
Page* page(QWidget* host)
{
    auto* p = new Page(host);
    p->setGeometry(0, 0, 800, 1064);
    return p;
}

// The page as a run shows it; no board is there to report.
HeatTestWidget* heating(QWidget* host, const char* status, const QString& temp, bool running)
{
    auto* p = page<HeatTestWidget>(host);
    QTimer::singleShot(0, p, [p, status, temp, running] {
        p->form().label_heat_status->setText(tr0(status));
        p->form().label_temp->setText(temp);
        p->form().pushButton_heatTest->setEnabled(!running);
    });
    return p;
}

} // namespace

TQ_SHOT(heat_test_ready)
{
    return page<HeatTestWidget>(host);
}

TQ_SHOT(heat_test_heating)
{
    return heating(host, "加热中...", QStringLiteral("36.82"), true);
}

TQ_SHOT(heat_test_reached)
{
    return heating(host, "加热完成", QStringLiteral("37.50"), false);
}

TQ_SHOT(heat_test_no_card)
{
    auto* dlg = new OKInformationDialog(host);
    dlg->setInfo(tr0("请插入检测卡再进行温控测试"));
    dlg->setIconType(BaseDialog::WarningType);
    return dlg;
}

// The grab comes before the page's own fill (50 ms after the show).
// Filled as the page writes a block: periods in thousandths shown with one
// decimal (65535 -> 65.5, 1234 -> 1.2), brightness values whole.
TQ_SHOT(mcu_param_filled)
{
    auto* p = page<McuParamWidget>(host);
    QTimer::singleShot(0, p, [p] {
        const int periods[4] = {65535, 1234, 1500, 1800};
        for (int i = 0; i < 4; ++i)
            p->form().pumpField(i)->setText(QString::number(periods[i] / 1000.0, 'f', 1));
        for (int i = 0; i < 10; ++i)
            p->form().ledFields[i]->setText(QString::number(3000 + 37 * i));
    });
    return p;
}
