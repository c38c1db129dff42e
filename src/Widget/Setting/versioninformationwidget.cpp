/*
 * Finds an upgrade package on a USB stick, copies and unpacks it, shows the versions it holds and
 * hands the unpacked folder to the upgrade dialog. Showing the page starts a search pass after 10
 * ms; the pass leaves the stick scan to a pool thread and waits in between its own steps, and the
 * page can be hidden or shown again during those waits. m_run ties the two together: showing and
 * hiding both raise it, and a pass compares it with the number it began with before it goes on.
 * m_diskUpgradePath is filled at the end of a complete pass, and the Upgrade button works from it
 * alone.
 */
#include "Widget/Setting/versioninformationwidget.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Global/devversion.h"
#include "Global/testvarsingleton.h"
#include "SingletonThreads/Cmd/ToolRunner.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Util/file/PackageUnzip.h"
#include "Util/file/TQFileInterface.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/Dialog/processbardialog.h"
#include "Widget/Dialog/upgradingdialog.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QFuture>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

// One set for all instances, since the setter is static. The values are read at each use, so a
// change reaches a running pass at its next wait.
VersionInformationWidget::Timings g_timings;

const char* const kLabelStyle = "font-size: 24px;\ncolor: #4D4D4D;";

// The parent owns the label. The name is read as Latin-1, so it must not hold other characters.
QLabel* rowLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(QString::fromLatin1(kLabelStyle));
    return label;
}

// Callers append a file or folder name straight to the result, so the slash at the end must stay.
QString workFolder()
{
    return AppPaths::appPath(QStringLiteral("DiskUpgrade/"));
}

// Gives null when the shared dialog is missing or of another type, and the callers check for that.
// It is fetched anew for each use instead of being kept across a wait.
ProcessBarDialog* searchDialog()
{
    return qobject_cast<ProcessBarDialog*>(DialogSingleton::getInstance()->getDialog(DialogSingleton::ProcessBarDlg));
}

// The page may be left while the box is up, so searchOnce and refuse ask stillShown again after
// calling this.
void warn(const QString& message)
{
    DialogSingleton::getInstance()->showOkDlg(message, BaseDialog::WarningType, true, true);
}

} // namespace

// Lays the form out at fixed positions for an 800 x 1064 page. The object names are part of the
// behaviour: the click slots are bound by the button names, and updateTechnicalLabelAlignment
// finds the grid by its name.
void Ui_VersionInformationWidget::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("VersionInformationWidget"));
    page->resize(800, 1064);

    label = new QLabel(page);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(112, 20, 581, 56);
    label->setStyleSheet(QStringLiteral("font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;"));
    label->setAlignment(Qt::AlignCenter);

    pushButton_back = new IconButton(page);
    pushButton_back->setObjectName(QStringLiteral("pushButton_back"));
    pushButton_back->setGeometry(138, 960, 244, 64);
    pushButton_upgrade = new IconButton(page);
    pushButton_upgrade->setObjectName(QStringLiteral("pushButton_upgrade"));
    pushButton_upgrade->setGeometry(410, 960, 244, 64);

    layoutWidget = new QWidget(page);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(160, 260, 501, 181);
    gridLayout = new QGridLayout(layoutWidget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);
    label_appV = rowLabel(layoutWidget, "label_appV");
    // The same 180 pixels that updateTechnicalLabelAlignment gives column 0 as its minimum; change
    // both together.
    label_appV->setMaximumWidth(180);
    label_version = rowLabel(layoutWidget, "label_version");
    label_mcuV = rowLabel(layoutWidget, "label_mcuV");
    label_MCUversion = rowLabel(layoutWidget, "label_MCUversion");
    label_dsn = rowLabel(layoutWidget, "label_dsn");
    label_SN = rowLabel(layoutWidget, "label_SN");
    gridLayout->addWidget(label_appV, 0, 0);
    gridLayout->addWidget(label_version, 0, 1);
    gridLayout->addWidget(label_mcuV, 1, 0);
    gridLayout->addWidget(label_MCUversion, 1, 1);
    gridLayout->addWidget(label_dsn, 2, 0);
    gridLayout->addWidget(label_SN, 2, 1);

    label_unfinishedInstall = new QLabel(page);
    label_unfinishedInstall->setObjectName(QStringLiteral("label_unfinishedInstall"));
    label_unfinishedInstall->setGeometry(60, 500, 680, 200);
    label_unfinishedInstall->setStyleSheet(QStringLiteral("font-size: 24px;\ncolor: #BE3731;"));
    label_unfinishedInstall->setAlignment(Qt::AlignCenter);
    label_unfinishedInstall->setWordWrap(true);
    // Starts hidden; updateUnfinishedInstall decides at each showing whether the line appears.
    label_unfinishedInstall->hide();

    // Comes last because it sets texts on the widgets created above.
    retranslateUi(page);
}

// Sets the captions and leaves the version and serial number values alone, so a language change
// keeps what a search has found.
void Ui_VersionInformationWidget::retranslateUi(QWidget* page)
{
    page->setWindowTitle(QCoreApplication::translate("VersionInformationWidget", "Form"));
    label->setText(QCoreApplication::translate("VersionInformationWidget", "版本信息"));
    label_appV->setText(QCoreApplication::translate("VersionInformationWidget", "软件版本"));
    label_mcuV->setText(QCoreApplication::translate("VersionInformationWidget", "底层版本"));
    label_dsn->setText(QCoreApplication::translate("VersionInformationWidget", "SN"));
    pushButton_back->setText(QCoreApplication::translate("QObject", "返回"));
    pushButton_upgrade->setText(QCoreApplication::translate("QObject", "升级"));
    // This text depends on the state of the last upgrade, so it is worked out anew instead of
    // being translated from what the label holds. Whether the line is visible is not touched here.
    label_unfinishedInstall->setText(VersionInformationWidget::installOwedText(DevVersion::installOwed()));
}

void VersionInformationWidget::setTimings(const Timings& timings) { g_timings = timings; }
VersionInformationWidget::Timings VersionInformationWidget::timings() { return g_timings; }

VersionInformationWidget::VersionInformationWidget(QWidget* parent)
    : BaseWidget(parent), ui(new Ui_VersionInformationWidget)
{
    ui->setupUi(this);
    // The captioned look: white, framed in #666666, 28-px text.
    ui->pushButton_back->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_back_normal.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_click.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_grey.png"),
                                       QCoreApplication::translate("QObject", "返回"));
    ui->pushButton_upgrade->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_OK_normal.png"),
                                          QStringLiteral(":/Icon/Common/Button/pushButton_OK_click.png"),
                                          QStringLiteral(":/Icon/Common/Button/pushButton_OK_grey.png"),
                                          QCoreApplication::translate("QObject", "升级"));
    // Binds the two on_pushButton_..._clicked slots by object name, so it must run after setupUi
    // has named the buttons.
    QMetaObject::connectSlotsByName(this);
    updateTechnicalLabelAlignment();
}

VersionInformationWidget::~VersionInformationWidget()
{
    // The form is a plain object outside the Qt parent tree, so it needs its own delete; the
    // widgets it points to belong to the page.
    delete ui;
}

// Wipes the results of the last showing and schedules a new search. Captions are hidden together
// with the values, so no caption stands without its value while the search runs.
void VersionInformationWidget::showEvent(QShowEvent* event)
{
    BaseWidget::showEvent(event);
    // Makes a pass that still waits from an earlier showing stale.
    ++m_run;
    updateTechnicalLabelAlignment();
    ui->label_MCUversion->clear();
    ui->label_version->clear();
    ui->label_SN->clear();
    ui->label_mcuV->hide();
    ui->label_appV->hide();
    ui->label_dsn->hide();
    updateUnfinishedInstall();
    const int run = m_run;
    // If m_run is 5 here, a hide makes it 6 and the next show 7: the timer holding 5 then does
    // nothing and the one holding 7 starts the search. Passing the page as context drops the call
    // if the page is destroyed first.
    QTimer::singleShot(10, this, [this, run] {
        // A page hidden again within the 10 ms has nothing to search for.
        if (run == m_run)
            showUgradeVersion();
    });
}

void VersionInformationWidget::hideEvent(QHideEvent* event)
{
    // A pass in one of its waits stops at its next stillShown check, even if the page is visible
    // again by then.
    ++m_run;
    BaseWidget::hideEvent(event);
}

void VersionInformationWidget::changeEvent(QEvent* event)
{
    BaseWidget::changeEvent(event);
    if (!ui)
        return;
    // Direction and language arrive as separate events: the first affects only the alignment, the
    // second only the texts.
    if (event->type() == QEvent::LayoutDirectionChange)
        updateTechnicalLabelAlignment();
    else if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}

void VersionInformationWidget::on_pushButton_back_clicked()
{
    emit sigSwithPage(DailyMaintenancePage, QVariant());
}

// Runs the upgrade dialog modally on the unpacked folder and offers the reboot after a success.
// Until a search has completed the path is empty, and the press ends in a message.
void VersionInformationWidget::on_pushButton_upgrade_clicked()
{
    if (m_diskUpgradePath.isEmpty()) {
        LOG_INFO("main", QStringLiteral("ugrade file not exist"));
        warn(QCoreApplication::translate("QObject", "升级包异常,无法升级"));
        return;
    }
    // Laid over the main window as the shared boxes are: a window of its own
    // has no window beneath it to dim.
    UpgradingDialog dialog(window());
    dialog.m_upgradePath = m_diskUpgradePath;
    dialog.exec();
    // The dialog may have changed what is still owed, whatever its result, so the line and the
    // button are refreshed before that result is looked at.
    updateUnfinishedInstall();
    if (!dialog.succeeded()) {
        LOG_INFO("main", QStringLiteral("upgrade failed"));
        return;
    }
    LOG_INFO("main", QStringLiteral("Upgrade success,restart"));
    // True means the reboot was confirmed; a refusal leaves the page as it is.
    if (DialogSingleton::getInstance()->showInfoDlg(
            QCoreApplication::translate("QObject", "升级成功，请点击确定按钮重启仪器"),
            QCoreApplication::translate("QObject", "确定"), QCoreApplication::translate("QObject", "取消"))) {
        Config::reboot();
        return;
    }
    LOG_INFO("main", QStringLiteral("upgrade reboot cancel"));
}

// Drops the packages that do not fit before sorting, so a newer one for another instrument cannot
// hide an older one that does fit. It touches no widget, as it runs outside the GUI thread.
QString VersionInformationWidget::findUpgrageZip()
{
    const QString stick = TQFileInterface::getUdiskPath(2000);
    if (stick.isEmpty())
        return QString();
    const QStringList candidates = TQFileInterface::findFile(stick, QStringLiteral("Kelvra_"), QStringLiteral("*.zip"), false);
    QStringList kept;
    for (const QString& zip : candidates)
        if (DevVersion::getInstance()->IsUpgradePackageCompatible(zip))
            kept.append(zip);
    if (kept.isEmpty())
        return QString();
    // Equal versions keep the case-sensitive order of their paths.
    std::sort(kept.begin(), kept.end());
    // Being stable, the second sort keeps the path order within equal versions. With A at version
    // 1 and B and C at version 2, the path order A, B, C becomes B, C, A, and B is taken.
    std::stable_sort(kept.begin(), kept.end(), versionSort);
    LOG_INFO("main", QStringLiteral("upgrade zip:") + kept.first());
    return kept.first();
}

QString VersionInformationWidget::unfinishedInstallText()
{
    return QCoreApplication::translate("QObject", "上次升级未能完成，后续升级无法安装，请联系客服");
}

// States that cannotFinish reports are looked at first and get the customer service text; PutBack
// asks for a restart before the next upgrade.
QString VersionInformationWidget::installOwedText(DevVersion::InstallOwed owed)
{
    if (DevVersion::cannotFinish(owed))
        return unfinishedInstallText();
    if (owed == DevVersion::InstallOwed::PutBack)
        return QCoreApplication::translate("QObject", "上次升级尚未完成，请重启仪器后再升级");
    return QString();
}

void VersionInformationWidget::updateUnfinishedInstall()
{
    // Read once, so that the text, the visibility and the button all follow the same state.
    const DevVersion::InstallOwed owed = DevVersion::installOwed();
    ui->label_unfinishedInstall->setText(installOwedText(owed));
    ui->label_unfinishedInstall->setVisible(owed != DevVersion::InstallOwed::Nothing);
    ui->pushButton_upgrade->setEnabled(owed == DevVersion::InstallOwed::Nothing);
}

// Returns the path of the copy. An empty result stands alike for no package, too little room and a
// failed copy, and searchOnce gives one message for all three.
QString VersionInformationWidget::copyUpgradeFile(const QString& stickZip)
{
    LOG_INFO("main", QStringLiteral("Disk upgrade file path:") + stickZip);
    if (stickZip.isEmpty())
        return QString();
    const QString work = workFolder();
    // Emptied before the room is measured below, so space held by an earlier package counts as
    // free again.
    TQFileInterface::deleteDirFiles(work);
    // Also succeeds when the folder exists already, so the first use needs no case of its own.
    QDir().mkpath(work);
    const QString toPath = work + QFileInfo(stickZip).fileName();
    LOG_INFO("main", QStringLiteral("Disk toPath:") + toPath);
    if (!PackageUnzip::fitsOnto(stickZip, PackageUnzip::Kind::Upgrade, work))
        return QString();
    // "--": a stick path is never read as an option.
    if (!Config::upzipInThread({{QStringLiteral("cp"), QStringLiteral("--"), stickZip, toPath}}, 120000)) {
        LOG_INFO("main", QStringLiteral("cp %1 failed").arg(stickZip));
        return QString();
    }
    return toPath;
}

// The bar is more than decoration: searchOnce reads its step to decide when the search has run out
// of time, so searchMs given here is also the limit.
void VersionInformationWidget::showDlg()
{
    ProcessBarDialog* bar = searchDialog();
    if (!bar)
        return;
    bar->setTitle(tr("正在查找升级包,请稍候..."));
    bar->show();
    bar->startBarAuto(g_timings.searchMs);
}

// Shows the full ring for hideMs before the dialog goes. The page may be left during that wait,
// which is why refuse checks again afterwards; without a dialog there is no wait.
void VersionInformationWidget::hideDlg()
{
    ProcessBarDialog* bar = searchDialog();
    if (!bar)
        return;
    bar->modifyIndex(1.0f);
    Config::msSleep(unsigned(g_timings.hideMs));
    bar->hide();
}

// Visibility alone is not enough: a page hidden and shown again during a wait is visible, but its
// m_run has moved on by two.
bool VersionInformationWidget::stillShown(int run) const
{
    return run == m_run && isVisible();
}

void VersionInformationWidget::showUgradeVersion()
{
    // A showing during a pass's wait is taken up by that pass when it
    // resumes: two passes at once would empty DiskUpgrade/ under each other.
    if (m_searching)
        return;
    m_searching = true;
    int run = m_run;
    // Goes round again only for a page that was left and is visible under a new number: a pass for
    // 5 stops, m_run stands at 7, and the next pass runs for 7. A page that stays hidden ends the
    // loop, and its next showing starts afresh.
    while (!searchOnce(run) && isVisible() && run != m_run)
        run = m_run;
    m_searching = false;
}

// Both hiding the dialog and showing the message can outlast the page's showing, so each is
// followed by its own check. Without the second one, a page already left would still switch pages.
void VersionInformationWidget::refuse(int run, const QString& message)
{
    hideDlg();
    if (!stillShown(run))
        return;
    warn(message);
    if (stillShown(run))
        emit sigSwithPage(DailyMaintenancePage, QVariant());
}

// Scans, copies, compares the version, unpacks and checks the contents, in that order, so the
// cheap refusals come before the long steps. The path is emptied first and set last, so a pass
// that stops halfway leaves nothing to upgrade from.
bool VersionInformationWidget::searchOnce(int run)
{
    showDlg();
    m_diskUpgradePath.clear();
    // The scan uses no page object, and dropping the future neither stops it nor waits for it, so
    // the pass can give up and leave it running.
    QFuture<QString> search = QtConcurrent::run(&VersionInformationWidget::findUpgrageZip);
    QElapsedTimer clock;
    clock.start();
    while (!search.isFinished()) {
        ProcessBarDialog* bar = searchDialog();
        float per = 0;
        // Step 50 of 200 gives 25. Converting before the division matters, since whole numbers
        // would give 0 until the last step. With no dialog or no range the clock takes over, so
        // the loop still ends after searchMs.
        if (bar && bar->stepRange() > 0)
            per = float(bar->stepIndex()) / float(bar->stepRange()) * 100;
        else if (clock.elapsed() >= g_timings.searchMs)
            per = 100;
        if (per >= 100) {
            // The search goes on by itself; what it finds is not used.
            LOG_INFO("main", QStringLiteral("per:%1").arg(double(per)));
            // Hidden directly instead of through hideDlg, since the ring is full already.
            if (bar)
                bar->hide();
            Config::msSleep(unsigned(g_timings.pollMs));
            if (!stillShown(run))
                return false;
            warn(QCoreApplication::translate("QObject", "未发现升级文件"));
            if (!stillShown(run))
                return false;
            emit sigSwithPage(DailyMaintenancePage, QVariant());
            // The pass has given its answer for this showing, so the caller must not repeat it
            // although the page is being left.
            return true;
        }
        Config::msSleep(unsigned(g_timings.pollMs));
        if (!stillShown(run))
            return false;
    }

    // The loop above ended because the search had finished, so result() does not block. An empty
    // path passes through copyUpgradeFile and comes back empty.
    const QString copy = copyUpgradeFile(search.result());
    LOG_INFO("main", QStringLiteral("upgradeFile:") + copy);
    if (!stillShown(run))
        return false;
    // The listing of /dev goes to the log, where it helps to tell a missing stick from a stick
    // without a usable package.
    if (copy.isEmpty()) {
        LOG_INFO("main", QStringLiteral("ugrade file not exist uDisk path:"));
        const ToolRun ls = runTool(QStringLiteral("ls"), {AppPaths::sysPath(QStringLiteral("/dev/"))}, 30000);
        LOG_INFO("main", QStringLiteral("ls /dev info:") + QString::fromUtf8(ls.output));
        refuse(run, QCoreApplication::translate("QObject", "未发现适用本机区域的升级文件"));
        // False does not by itself bring another pass; the caller repeats only for a page visible
        // under a new number.
        return stillShown(run);
    }

    const QString fileName = QFileInfo(copy).fileName();
    // The version is judged by the file name, so a package that is too old is refused before any
    // time goes into unpacking.
    if (!DevVersion::getInstance()->compare(fileName)) {
        refuse(run, QCoreApplication::translate("QObject", "升级包版本过低！"));
        return stillShown(run);
    }

    // The package unpacks into a folder named like the zip, beside it.
    QString folderName = fileName;
    // Kelvra_2.1.zip gives the folder Kelvra_2.1.
    folderName.remove(QStringLiteral(".zip"));
    const QString packageDir = workFolder() + folderName;
    LOG_INFO("main", QStringLiteral("diskUpgradePath:") + packageDir);
    if (QFileInfo::exists(packageDir)) {
        LOG_INFO("main", QStringLiteral("%1 is exist,delete it").arg(packageDir));
        // removeRecursively goes on past entries it cannot delete, so a further try may finish the
        // job. After three tries the failure is logged and the pass continues.
        for (int attempt = 0; attempt < 3 && QFileInfo::exists(packageDir); ++attempt)
            QDir(packageDir).removeRecursively();
        if (QFileInfo::exists(packageDir))
            LOG_INFO("main", QStringLiteral("delete dir %1 failed").arg(packageDir));
    }

    if (ProcessBarDialog* bar = searchDialog())
        bar->modifyIndex(1.0f);
    Config::msSleep(unsigned(g_timings.afterSearchMs));
    if (!stillShown(run))
        return false;
    if (ProcessBarDialog* bar = searchDialog())
        bar->setTitle(tr("正在解压升级包,请稍候..."));

    // Bounded by what an upgrade can hold and by the room left for the
    // database; a refused package leaves nothing unpacked.
    using PackageUnzip::Kind;
    const bool unpacked = PackageUnzip::unpackFolder(copy, workFolder(), folderName, Kind::Upgrade, 120000)
                          == PackageUnzip::Result::Unpacked;
    // Asked before the result is looked at, so a page left during the unpacking shows no error.
    if (!stillShown(run))
        return false;
    if (!unpacked) {
        LOG_INFO("main", QStringLiteral("unzip failed"));
        refuse(run, QCoreApplication::translate("QObject", "压缩包解析异常!"));
        return stillShown(run);
    }

    const TQFileInterface::UpgradeFiles files = TQFileInterface::findUpgradeFiles(packageDir);
    // These refer into files, which lives until the pass returns.
    const QStringList& apps = files.apps;
    const QStringList& mcus = files.mcus;
    const QStringList& sums = files.sums;
    // Must come before the calls of first() below, which need a list that is not empty.
    if (!files.complete()) {
        LOG_INFO("main", QStringLiteral("upgrade package lacks a file: app %1, mcu %2, md5 %3")
                             .arg(apps.size())
                             .arg(mcus.size())
                             .arg(sums.size()));
        refuse(run, QCoreApplication::translate("QObject", "升级包错误"));
        return stillShown(run);
    }

    QString appVersion = QFileInfo(apps.first()).fileName();
    appVersion.remove(QStringLiteral("TQ310_APP_"));
    QString mcuVersion = QFileInfo(mcus.first()).fileName();
    mcuVersion.remove(QStringLiteral("TQ310_MCU_"));
    mcuVersion.remove(QStringLiteral(".bin"));
    showVersion(appVersion, mcuVersion);

    // The number comes from the instrument's own settings, not from the package.
    ui->label_SN->setText(Config::readIniPara(QStringLiteral("DeviceOption"), QStringLiteral("SNcode"), QString(),
                                              AppPaths::settingsFile()));
    ui->label_dsn->show();

    // From here on the Upgrade button has a package to work with.
    m_diskUpgradePath = packageDir;
    hideDlg();
    return true;
}

void VersionInformationWidget::showVersion(QString appVersion, QString mcuVersion)
{
    if (!TestVarSingleton::getInstance()->showVer) {
        for (QString* v : {&appVersion, &mcuVersion}) {
            const int dot = v->lastIndexOf(QLatin1Char('.'));
            if (dot >= 0)
                v->truncate(dot);
        }
    }
    ui->label_version->setText(appVersion);
    ui->label_appV->show();
    ui->label_MCUversion->setText(mcuVersion);
    ui->label_mcuV->show();
}

void VersionInformationWidget::updateTechnicalLabelAlignment()
{
    const bool rtl = LayoutDirectionHelper::IsRightToLeft();
    if (rtl) {
        // Captions follow the language; versions and the number read left to right.
        ui->label_appV->unsetLayoutDirection();
        ui->label_mcuV->unsetLayoutDirection();
        for (QLabel* l : {ui->label_dsn, ui->label_version, ui->label_MCUversion, ui->label_SN})
            LayoutDirectionHelper::SetLeftToRight(l);
    }
    // AlignAbsolute keeps Qt from mirroring left and right. Under right to left the captions
    // inherit that direction while the values are set to left to right, so without it the same
    // AlignRight would put them on opposite sides.
    const Qt::Alignment side = Qt::AlignAbsolute | Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft);
    for (QLabel* l : {ui->label_appV, ui->label_mcuV, ui->label_dsn, ui->label_version, ui->label_MCUversion,
                      ui->label_SN})
        l->setAlignment(side);
    // Column 0 holds its 180 pixels and column 1 takes all further width, so at most 321 of the
    // 501 pixels are left for the values.
    if (auto* grid = findChild<QGridLayout*>(QStringLiteral("gridLayout"))) {
        grid->setColumnMinimumWidth(0, 180);
        grid->setColumnStretch(0, 0);
        grid->setColumnStretch(1, 1);
    }
}
