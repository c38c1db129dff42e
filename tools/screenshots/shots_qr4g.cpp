// Shots of the production menu's code-reader check, 4G modem and
// blood-typing simulation tabs: as built, and with checks and a run at work
// or done.

#include "shotregistry.h"

#include "Widget/Setting/Production/_4gwidget.h"
#include "Widget/Setting/Production/bloodtypesimulationwidget.h"
#include "Widget/Setting/Production/productionmain.h"
#include "Widget/Setting/Production/qrcodechkwidget.h"
#include "Widget/Setting/Production/statusbutton.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

namespace {

// Builds the whole production menu and selects a tab by its index: 2 for the code reader, 6 for
// the modem and 8 for the blood-typing simulation. The plain shots return the menu like that. The
// others look up the tab's page by its class and write texts, button states and progress straight
// into its form, so no check or run is started here. The two simulation shots put this writing off
// with a zero timer, so it takes effect once the event loop runs after the shot function has
// returned. The indexes must follow the tab order of ProductionMain.
ProductionMain* menuAt(QWidget* host, int tab)
{
    auto* menu = new ProductionMain(host);
    menu->setGeometry(0, 0, 800, 1064);
    menu->form().tabWidget->setCurrentIndex(tab);
    return menu;
}

// Searches the menu's whole child tree and gives the first object of the class, or null if there
// is none. The callers use the result unchecked, so Page must be a class that the menu has already
// built.
template <class Page>
Page* tabPage(ProductionMain* menu)
{
    return menu->findChild<Page*>();
}

} // namespace

TQ_SHOT(production_codereader_tab)
{
    return menuAt(host, 2);
}

// Some rows checked: passed, failed, one running.
TQ_SHOT(production_codereader_checked)
{
    auto* menu = menuAt(host, 2);
    const Ui_QrcodeChkWidget& ui = tabPage<QrcodeChkWidget>(menu)->form();
    ui.widget_left->setValue(QString::fromUtf8("左偏检验成功"));
    ui.widget_left->setStatus(StatusButton::BtnPass);
    ui.widget_right->setValue(QString::fromUtf8("右偏检验失败"));
    ui.widget_right->setStatus(StatusButton::BtnFail);
    // Gets a text but no setStatus(), so the button keeps the status it was built with while its
    // text says that the check is running.
    ui.widget_top->setValue(QString::fromUtf8("上偏检验中..."));
    ui.widget_superSize->setValue(QString::fromUtf8("超大尺寸检验成功"));
    ui.widget_superSize->setStatus(StatusButton::BtnPass);
    return menu;
}

TQ_SHOT(production_4gmodem_tab)
{
    return menuAt(host, 6);
}

TQ_SHOT(production_4gmodem_answers)
{
    auto* menu = menuAt(host, 6);
    const Ui__4GWidget& ui = tabPage<_4GWidget>(menu)->form();
    ui.label_iccid->setText(QStringLiteral("89860123456789012345"));
    ui.label_status->setText(QString::fromUtf8("已注册中国移动"));
    ui.label_signal->setText(QStringLiteral("24 (10~31)"));
    return menu;
}

TQ_SHOT(production_bloodsim_tab)
{
    return menuAt(host, 8);
}

// A run at work, after the page looked for the stick.
TQ_SHOT(production_bloodsim_running)
{
    auto* menu = menuAt(host, 8);
    auto* page = tabPage<BloodTypeSimulationWidget>(menu);
    // Runs on the next pass of the event loop. Written at once, these values could be replaced by
    // the page's own search for the stick. With page as the context object, the call is dropped if
    // the page is deleted first.
    QTimer::singleShot(0, page, [page] {
        const Ui_BloodTypeSimulationWidget& ui = page->form();
        ui.label_udisk_path->setText(QString::fromUtf8("U盘路径: /mnt/usb/sda1/"));
        ui.label_udisk_path->setStyleSheet(QStringLiteral("color: green;"));
        ui.pushButton_start->setEnabled(false);
        ui.pushButton_stop->setEnabled(true);
        // Agrees with the "2/3" in the status text: 2 * 100 / 3 is 66 in whole numbers.
        ui.progressBar_simulation->setValue(66);
        ui.label_status->setText(QString::fromUtf8("正在处理: batchA/run1 (2/3)"));
        ui.textEdit_result->setPlainText(QString::fromUtf8(
            "========================================\n开始模拟，共 3 个任务\n"
            "========================================\n\n"
            "[✓] 20240115143025 - DEA1.1+型 (1.4s)\n"
            "[✗] batchA/run1 - 无效 (0.9s) [二维码识别失败] - 算法判定为无效结果"));
    });
    return menu;
}

TQ_SHOT(production_bloodsim_done)
{
    auto* menu = menuAt(host, 8);
    auto* page = tabPage<BloodTypeSimulationWidget>(menu);
    QTimer::singleShot(0, page, [page] {
        const Ui_BloodTypeSimulationWidget& ui = page->form();
        // The bar is full although the status reports a failed save: the one task succeeded, and
        // just the writing of the CSV failed. The start and stop buttons keep the state they were
        // built with.
        ui.progressBar_simulation->setValue(100);
        ui.label_status->setText(QString::fromUtf8("模拟完成，但CSV保存失败"));
        ui.textEdit_result->setPlainText(QString::fromUtf8(
            "[✓] 20240115143025 - DEA1.1+型 (1.4s)\n\n========================================\n"
            "模拟完成！\n总任务数: 1\n成功: 1\n失败: 0\n总耗时: 1.4秒\n平均耗时: 1.4秒/任务\n\n"
            "[错误] CSV保存失败: U盘已被移除，无法保存结果\n========================================"));
    });
    return menu;
}
