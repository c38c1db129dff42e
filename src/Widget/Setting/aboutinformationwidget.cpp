/*
 * Builds the about page, a grid of captions and values for the device, its software versions and
 * its serial number as a barcode. setupUi lays the grid out from the pairs that gridLabels
 * returns, and the constructor adds the icons and the fixed device type. Each show first applies
 * the layout direction and then has showVersion read the versions and the serial number anew.
 * Language and direction changes arrive through changeEvent and leave the values as they are.
 */
#include "Widget/Setting/aboutinformationwidget.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "ElecBox/electhreadctrl.h"
#include "Global/devversion.h"
#include "Global/testvarsingleton.h"
#include "LedBox/ledthreadctrl.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Widget/RedefineWidget/RedefWidget/barcode.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

namespace {

// Equals the width asked of the barcode in showVersion. setupUi and the left-to-right case of
// applyLayoutDirection both use it.
const int kSnMaxWidth = 300;

QLabel* gridLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setStyleSheet(QStringLiteral("font-size: 24px;\ncolor: #4D4D4D;"));
    return l;
}

// Without the version detail only the release is shown: "V3.0.14.13" gives
// "V3.0.14"; a text without "." stays whole.
QString releaseOnly(const QString& version)
{
    // Cuts at the last dot only, so a text of two parts such as "3.0" would become "3".
    const int dot = version.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? version : version.left(dot);
}

} // namespace

void Ui_AboutInformationWidget::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("AboutInformationWidget"));
    page->resize(800, 1064);

    label = new QLabel(page);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(62, 31, 691, 56);
    label->setStyleSheet(QStringLiteral("font-size: 32px;\ncolor: #4D4D4D;"));
    label->setAlignment(Qt::AlignCenter);

    layoutWidget = new QWidget(page);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(90, 151, 661, 391);
    gridLayout = new QGridLayout(layoutWidget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);

    label_2 = gridLabel(layoutWidget, "label_2");
    label_2->setMinimumWidth(160);
    label_2->setMaximumWidth(180);
    label_7 = gridLabel(layoutWidget, "label_7");
    label_3 = gridLabel(layoutWidget, "label_3");
    label_deviceType = gridLabel(layoutWidget, "label_deviceType");
    label_4 = gridLabel(layoutWidget, "label_4");
    label_version = gridLabel(layoutWidget, "label_version");
    label_4g = gridLabel(layoutWidget, "label_4g");
    label_4G_version = gridLabel(layoutWidget, "label_4G_version");
    label_5 = gridLabel(layoutWidget, "label_5");
    label_MCUversion = gridLabel(layoutWidget, "label_MCUversion");
    label_12 = gridLabel(layoutWidget, "label_12");
    label_SN = gridLabel(layoutWidget, "label_SN");
    // Equal minimum and maximum fix the row at 80, so it keeps its height with or without a
    // barcode.
    label_SN->setMinimumHeight(80);
    label_SN->setMaximumHeight(80);
    label_SN->setMaximumWidth(kSnMaxWidth);

    // The list runs caption, value, caption, value: 12 labels make 6 rows, and row 2 takes entries
    // 4 and 5, label_4 and label_version. The value spans columns 1 and 2. The labels must exist
    // before this call, as the list holds copies of the pointers.
    const QList<QLabel*> labels = gridLabels();
    for (int row = 0; row < labels.size() / 2; ++row) {
        gridLayout->addWidget(labels.at(2 * row), row, 0);
        gridLayout->addWidget(labels.at(2 * row + 1), row, 1, 1, 2);
    }

    pushButton_back = new IconButton(page);
    pushButton_back->setObjectName(QStringLiteral("pushButton_back"));
    pushButton_back->setGeometry(288, 960, 244, 64);
    pushButton_back->setStyleSheet(
        QStringLiteral("border: 1px solid #666666;\nborder-radius: 10px;\nfont-size: 28px;"));

    retranslateUi(page);
}

// Leaves out the device type, the versions and the serial number, so a language change does not
// wipe what the constructor and showVersion put there.
void Ui_AboutInformationWidget::retranslateUi(QWidget*)
{
    label->setText(QCoreApplication::translate("AboutInformationWidget", "关于信息"));
    label_2->setText(QCoreApplication::translate("AboutInformationWidget", "仪器名称"));
    label_7->setText(QCoreApplication::translate("AboutInformationWidget", "四通道全自动凝血分析仪 "));
    label_3->setText(QCoreApplication::translate("AboutInformationWidget", "仪器类型"));
    label_4->setText(QCoreApplication::translate("AboutInformationWidget", "软件版本"));
    label_4g->setText(QCoreApplication::translate("AboutInformationWidget", "4G库版本"));
    label_5->setText(QCoreApplication::translate("AboutInformationWidget", "底层版本"));
    label_12->setText(QCoreApplication::translate("AboutInformationWidget", "SN"));
    pushButton_back->setText(QObject::tr("返回"));
}

// The order is the layout: setupUi derives row and column from the position, so a new row needs
// its caption and value side by side. applyLayoutDirection walks the same list.
QList<QLabel*> Ui_AboutInformationWidget::gridLabels() const
{
    return {label_2, label_7, label_3, label_deviceType, label_4, label_version,
            label_4g, label_4G_version, label_5, label_MCUversion, label_12, label_SN};
}

AboutInformationWidget::AboutInformationWidget(QWidget* parent)
    : BaseWidget(parent), ui(new Ui_AboutInformationWidget)
{
    ui->setupUi(this);
    applyLayoutDirection();
    ui->pushButton_back->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_back_normal.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_click.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_grey.png"), QObject::tr("返回"));
    // The brand is a name, the same in every language.
    ui->label_deviceType->setText(QStringLiteral("Kelvra"));
    // Binds on_pushButton_back_clicked through the object name given in setupUi.
    QMetaObject::connectSlotsByName(this);
}

AboutInformationWidget::~AboutInformationWidget()
{
    delete ui;
}

// Works on copies of the version texts, so shortening them does not touch the sources. The LED
// version goes to the log only and has no row on the page.
void AboutInformationWidget::showVersion()
{
    DevVersion* versions = DevVersion::getInstance();
    QString appVer = versions->m_appVersion;
    QString mcuVer = ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame.mcuVersion();
    const QString ledVer = LedThreadCtrl::getInstance()->m_ledUart.m_ledFrame.getLEDVersion();
    if (!TestVarSingleton::getInstance()->showVer) {
        appVer = releaseOnly(appVer);
        mcuVer = releaseOnly(mcuVer);
    }
    LOG_INFO("main", QStringLiteral("appVer:") + appVer);
    LOG_INFO("main", QStringLiteral("mcuVer:") + mcuVer);
    LOG_INFO("main", QStringLiteral("ledVer:") + ledVer);
    ui->label_version->setText(appVer);
    ui->label_MCUversion->setText(mcuVer);

    // A library that has not reported its version by the first show is taken
    // as absent for the rest of the run: the row never comes back.
    const QString libVer = versions->m_cloudLibVersion;
    if (!libVer.isEmpty()) {
        ui->label_4G_version->setText(libVer);
    } else {
        ui->label_4g->hide();
        ui->label_4G_version->hide();
    }

    const QString sn =
        Config::readIniPara(QStringLiteral("DeviceOption"), QStringLiteral("SNcode"), QString(), AppPaths::settingsFile());
    // Stays a null image without a serial number; the label then gets a null pixmap, which also
    // clears a barcode from an earlier show.
    QImage image;
    if (!sn.isEmpty())
        image = BarCode::getInstance()->createBarcodeImg(sn, QSize(300, 120));
    ui->label_SN->setPixmap(QPixmap::fromImage(image));
}

// Safe to repeat, as it sets absolute values: the constructor, each show and each direction change
// call it.
void AboutInformationWidget::applyLayoutDirection()
{
    const bool rtl = LayoutDirectionHelper::IsRightToLeft();
    // AlignAbsolute keeps Qt from mirroring the side a second time in a right-to-left widget.
    const Qt::Alignment align = Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    for (QLabel* l : ui->gridLabels()) {
        l->setSizePolicy(QSizePolicy::Expanding, l->sizePolicy().verticalPolicy());
        l->setAlignment(align);
    }
    // Right to left the picture keeps its own size at the cell's right end;
    // left to right it fills the cell of at most 300.
    ui->label_SN->setMaximumWidth(rtl ? QWIDGETSIZE_MAX : kSnMaxWidth);
    // Scaling would stretch the picture over the whole cell, which has no width limit right to
    // left.
    ui->label_SN->setScaledContents(!rtl);

    // The caption column keeps at least 180 and takes no spare width; columns 1 and 2, which the
    // values span, share the rest evenly.
    if (auto* grid = findChild<QGridLayout*>(QStringLiteral("gridLayout"))) {
        grid->setColumnMinimumWidth(0, 180);
        grid->setColumnStretch(0, 0);
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(2, 1);
    }
}

void AboutInformationWidget::on_pushButton_back_clicked()
{
    emit sigSwithPage(SettingPage, QVariant());
}

// Texts are renewed before the base class sees the event, the direction after it.
void AboutInformationWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && ui)
        ui->retranslateUi(this);
    BaseWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange && ui)
        applyLayoutDirection();
}

// Reading on each show picks up a version that arrived since the last one, except for the 4G
// library row once it is hidden.
void AboutInformationWidget::showEvent(QShowEvent* event)
{
    applyLayoutDirection();
    showVersion();
    BaseWidget::showEvent(event);
}

void AboutInformationWidget::hideEvent(QHideEvent* event)
{
    BaseWidget::hideEvent(event);
}
