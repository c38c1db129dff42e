// Shots of the first pages of a patient test: the insert-card page, the
// card-check page with its ring part-way, and the card-check page under its
// refusal box and under the expiry question.

#include "shotregistry.h"

#include "Widget/Detect/cardinfocheckwidget.h"
#include "Widget/Detect/insertcardwidget.h"
#include "Widget/Dialog/informationdialog.h"
#include "Widget/Dialog/okinformationdialog.h"

#include <QCoreApplication>

namespace {

// The page without the camera: the shot sets the ring itself.
class ShotCheckPage : public CardInfoCheckWidget
{
public:
    using CardInfoCheckWidget::CardInfoCheckWidget;
    using CardInfoCheckWidget::setCircleProgressBar;

protected:
    void startScanCode() override {}
};

QString pageText(const char* text)
{
    return QCoreApplication::translate("CardInfoCheckWidget", text);
}

// The page area of the main window with the card-check page at the given
// ring step.
QWidget* checkPageArea(QWidget* host, int step)
{
    auto* area = new QWidget(host);
    area->setGeometry(0, 0, 800, 1064);
    auto* page = new ShotCheckPage(area);
    page->setGeometry(0, 0, 800, 1064);
    host->show(); // the page's show handling starts the ring at 0 first
    area->show();
    page->setCircleProgressBar(step);
    return area;
}

// A shared box drawn inside the page area (as a child, so the shot shows
// the page under its dimmed overlay).
template <class Dialog> Dialog* overlay(QWidget* area)
{
    auto* dlg = new Dialog(area);
    dlg->setWindowFlags(Qt::Widget);
    dlg->setGeometry(area->rect());
    return dlg;
}

} // namespace

TQ_SHOT(detect_insert_card)
{
    auto* page = new InsertCardWidget(host);
    page->setGeometry(0, 0, 800, 1064);
    page->show();
    return page;
}

TQ_SHOT(detect_card_check_running)
{
    return checkPageArea(host, 31);
}

TQ_SHOT(detect_card_check_e004)
{
    QWidget* area = checkPageArea(host, 75);
    auto* box = overlay<OKInformationDialog>(area);
    box->setBtnVisible(false);
    box->setInfo(QStringLiteral("E004:") + pageText("二维码解析错误\n 请拔卡重试或更换检测卡"));
    box->setIconType(BaseDialog::WarningType);
    box->show();
    return area;
}

TQ_SHOT(detect_card_check_expired)
{
    QWidget* area = checkPageArea(host, 20);
    auto* box = overlay<InformationDialog>(area);
    QString question = pageText("当前试剂已过期XX天。\n如需继续使用，检测结果将无法保证，请谨慎选择,是否继续?");
    question.replace(QStringLiteral("XX"), QStringLiteral("3"));
    box->setBtnText(pageText("确定"), pageText("取消"));
    box->setInfo(question);
    box->show();
    return area;
}
