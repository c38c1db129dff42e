// Shots of the instrument-parameter page (empty, filled with mixed check
// results, a camera check running), its message boxes, the colour window in
// its three colours with the question after it, and the touch window (a
// fresh grid, a half-swept one) with its result box.

#include "shotregistry.h"

#include "Widget/Dialog/basedialog.h"
#include "Widget/Dialog/informationdialog.h"
#include "Widget/Dialog/okinformationdialog.h"
#include "Widget/RedefineWidget/touchtablewidget.h"
#include "Widget/Review/datelineedit.h"
#include "Widget/Setting/Production/colorchkwidget.h"
#include "Widget/Setting/Production/debugwidget.h"
#include "Widget/Setting/Production/statusbutton.h"
#include "Widget/Setting/Production/touchtest.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

namespace {

// Builds the bare page in the 800 x 1064 page area; shots that need content queue it with a zero
// timer.
DebugWidget* debugPage(QWidget* host)
{
    auto* p = new DebugWidget(host);
    p->setGeometry(0, 0, 800, 1064);
    return p;
}

// What the page shows after a morning on the line (filled after its show,
// which reloads the fields and statuses).
void fill(DebugWidget* p)
{
    // Writes directly into the form, so none of the checks run and nothing is saved through the
    // page here. One check is set to failed beside the passed ones, and the QR code row is left
    // for the caller.
    const Ui_DebugWidget& ui = p->form();
    ui.lineEdit_SNCode->setText(QStringLiteral("60000XY12345"));
    ui.lineEdit_SNCode_In->setText(QStringLiteral("00123K1M0001"));
    ui.lineEdit_MacAddr->setText(QStringLiteral("00:1A:2B:3C:4D:5E"));
    ui.lineEdit_ProduceDate->setText(QStringLiteral("2026-12-18"));
    ui.label_kernel_verion->setText(QStringLiteral("20240117"));
    ui.widget_color_chk->setValue(QStringLiteral("屏幕颜色检验成功"));
    ui.widget_color_chk->setStatus(StatusButton::BtnPass);
    ui.widget_touch_chk->setValue(QStringLiteral("屏幕触摸检验失败"));
    ui.widget_touch_chk->setStatus(StatusButton::BtnFail);
    ui.widget_camera->setValue(QStringLiteral("摄像头检验成功"));
    ui.widget_camera->setStatus(StatusButton::BtnPass);
}

// Shows the colour window after `taps` presses: 0 leaves it red, 1 turns it green and 2 blue. The
// presses are queued so that they reach the window after its show.
ColorChkWidget* colours(QWidget* host, int taps)
{
    auto* w = new ColorChkWidget(host);
    QTimer::singleShot(0, w, [w, taps] {
        for (int i = 0; i < taps; ++i) {
            // The press lies in the middle of the 800 x 1280 window. sendEvent delivers it at once
            // and does not take ownership, so an event on the stack will do and each press is
            // handled before the next is made.
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(400, 640), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(w, &press);
        }
    });
    return w;
}

// Builds a message box alone, without the page that would raise it; the text is shown as given,
// without translation.
OKInformationDialog* message(QWidget* host, const QString& text, BaseDialog::DlgType type)
{
    auto* dlg = new OKInformationDialog(host);
    dlg->setInfo(text);
    dlg->setIconType(type);
    return dlg;
}

} // namespace

TQ_SHOT(debug_page_empty)
{
    return debugPage(host);
}

TQ_SHOT(debug_page_filled)
{
    DebugWidget* p = debugPage(host);
    QTimer::singleShot(0, p, [p] { fill(p); });
    return p;
}

// The results are filled in first, then the QR code row gets its running text and the page is
// disabled as a whole, which greys the filled rows too.
TQ_SHOT(debug_page_camera_running)
{
    DebugWidget* p = debugPage(host);
    QTimer::singleShot(0, p, [p] {
        fill(p);
        p->form().widget_qrcode->setValue(QStringLiteral("内置二维码检验中..."));
        p->setEnabled(false);
    });
    return p;
}

TQ_SHOT(debug_sn_refused)
{
    // The refusal is a fixed text; no serial number is entered or checked for this shot.
    return message(host, QStringLiteral("序列号6 7位不是大写字母"), BaseDialog::WarningType);
}

TQ_SHOT(debug_sn_saved)
{
    return message(host, QStringLiteral("修改Pardo序列号成功"), BaseDialog::OkType);
}

TQ_SHOT(debug_mac_invalid)
{
    return message(host, QStringLiteral("MAC地址无效"), BaseDialog::WarningType);
}

TQ_SHOT(debug_camera_off)
{
    return message(host, QStringLiteral("摄像头已关闭，无法检验"), BaseDialog::WarningType);
}

TQ_SHOT(colour_check_red)
{
    return colours(host, 0);
}

TQ_SHOT(colour_check_green)
{
    return colours(host, 1);
}

TQ_SHOT(colour_check_blue)
{
    return colours(host, 2);
}

// Built directly instead of by further taps on the colour window. The button texts follow the UI
// language, while the question stays in Chinese.
TQ_SHOT(colour_check_question)
{
    auto* dlg = new InformationDialog(host);
    dlg->setBtnText(QCoreApplication::translate("QObject", "确定"), QCoreApplication::translate("QObject", "取消"));
    dlg->setInfo(QStringLiteral("屏幕颜色是否正常"));
    return dlg;
}

// No timer is needed: the grid is shown as the window itself sets it up.
TQ_SHOT(touch_test_fresh)
{
    return new TouchTest(host);
}

TQ_SHOT(touch_test_half_swept)
{
    auto* w = new TouchTest(host);
    QTimer::singleShot(0, w, [w] {
        TouchTableWidget* t = w->table();
        // Colours the cells in reading order: rows 0 to 6 in full, then columns 0 to 3 of row 7.
        // So the cell at row 7, column 3 is green and the one at column 4 is not. Each of these
        // cells must already have an item.
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < t->columnCount(); ++c)
                if (r < 7 || (r == 7 && c < 4))
                    t->item(r, c)->setBackground(QBrush(Qt::green));
    });
    return w;
}

// The window's own box, as it is set up there: the text only.
TQ_SHOT(touch_test_result)
{
    // Does not go through message(), because that would also set an icon type.
    auto* dlg = new OKInformationDialog(host);
    dlg->setInfo(QStringLiteral("屏幕触摸检验成功"));
    return dlg;
}
