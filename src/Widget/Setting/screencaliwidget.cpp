/*
 * Offers a touch-screen recalibration: after a confirmed question it removes the stored
 * calibration file and restarts the device. The constructor creates two named buttons and connects
 * them to their slots by those names. Back leaves for the advanced maintenance page without
 * touching anything.
 */
#include "Widget/Setting/screencaliwidget.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "SingletonThreads/Cmd/ToolRunner.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

const char* const kButtonStyle = "border: 1px solid #666666;\nborder-radius: 10px;\nfont-size: 28px;\nfont-weight: 400;";

// The page becomes the button's parent and owns it. The name must match the on_..._clicked slot,
// or the press goes nowhere.
IconButton* button(QWidget* page, const char* name, const QRect& geometry)
{
    auto* b = new IconButton(page);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    b->setStyleSheet(QString::fromLatin1(kButtonStyle));
    return b;
}

} // namespace

ScreenCaliWidget::ScreenCaliWidget(QWidget* parent) : BaseWidget(parent), m_form(new Form)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ScreenCaliWidget"));
    resize(800, 1064);
    m_form->pushButton_screen_cali = button(this, "pushButton_screen_cali", QRect(270, 290, 224, 64));
    m_form->pushButton_back = button(this, "pushButton_back", QRect(270, 940, 224, 64));
    retranslateUi();
    QMetaObject::connectSlotsByName(this);
}

// Frees only the struct of pointers; the buttons are deleted by Qt as children of the page.
ScreenCaliWidget::~ScreenCaliWidget()
{
    delete m_form;
}

void ScreenCaliWidget::retranslateUi()
{
    m_form->pushButton_screen_cali->setText(tr("屏幕校准"));
    m_form->pushButton_back->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_back_normal.png"),
                                           QStringLiteral(":/Icon/Common/Button/pushButton_back_click.png"),
                                           QStringLiteral(":/Icon/Common/Button/pushButton_back_grey.png"),
                                           tr("返回"));
}

void ScreenCaliWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && m_form)
        retranslateUi();
    BaseWidget::changeEvent(event);
}

void ScreenCaliWidget::on_pushButton_screen_cali_clicked()
{
    // Refused while another box is open: that counts as a cancel.
    if (!DialogSingleton::getInstance()->showInfoDlg(QCoreApplication::translate("QObject", "确定需要屏幕校准？"),
                                                     QCoreApplication::translate("QObject", "确定"),
                                                     QCoreApplication::translate("QObject", "取消")))
        return;
    // The page can be switched while the question is open. An answer given after that must not
    // restart the device from a page that is no longer shown.
    if (!isVisible()) {
        LOG_INFO("main", QStringLiteral("screen calibration: page left during the question"));
        return;
    }
    const QString file = AppPaths::sysPath(QStringLiteral("/etc/pointercal"));
    // rm runs without -f, so a file that is already gone counts as a failure too. A failure is
    // only logged and the reboot follows either way.
    const ToolRun run = runTool(QStringLiteral("rm"), {file}, 30000);
    if (!run.succeeded())
        LOG_INFO("main", QStringLiteral("screen calibration: rm %1 failed: %2")
                             .arg(file, QString::fromLocal8Bit(run.error).trimmed()));
    Config::reboot();
}

void ScreenCaliWidget::on_pushButton_back_clicked()
{
    emit sigSwithPage(AdvancedMaintenancePage, QVariant());
}
