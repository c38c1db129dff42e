#include "main/startup.h"

#include "Cloud/cloudsingleton.h"
#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Global/devversion.h"
#include "Util/Language/languagetype.h"
#include "Util/Language/multilanguage.h"
#include "Util/Network/wirednetcard.h"
#include "Util/Network/wlannetcard.h"
#include "Util/file/TQFileInterface.h"
#include "Widget/Dialog/okinformationdialog.h"
#include "Widget/Setting/versioninformationwidget.h"
#include "log/Log.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace {

QString ini() { return AppPaths::settingsFile(); }

QString stamp() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")); }

} // namespace

void initDir()
{
    static const char* const folders[] = {"csvFile",  "Upgrade",       "DiskUpgrade",
                                          "IMG",      "initFile",      "qcCsvFile",
                                          "selfCheckFile", "selfCheckFile/Production", "Dump",
                                          "AreaConfig"};
    QDir().mkpath(AppPaths::root());
    for (const char* folder : folders)
        QDir().mkdir(AppPaths::appPath(QString::fromLatin1(folder)));
    QDir::setCurrent(AppPaths::root());
}

void setTimeZone()
{
    const LanguageType language =
        languageTypeFromValue(Config::readIniPara(QStringLiteral("DeviceOption"), QStringLiteral("CurLan"), 0, ini()));
    QString zone = Config::readIniPara(QStringLiteral("AreaConfig"), QStringLiteral("TimeZone"), QString(), ini());
    bool chosenNow = false;
    if (zone.isEmpty()) {
        QDateTime now = QDateTime::currentDateTime();
        if (language != CHN && language != CHT) {
            zone = QStringLiteral("Europe/London");
        } else {
            zone = QStringLiteral("Asia/Shanghai");
            now = now.addSecs(-28800);
        }
        // The clock follows the zone only once the zone is stored: a lost
        // write has the next start choose again, and a clock set back for
        // it at every start would lose 8 hours each time.
        chosenNow = Config::writeIniPara(QStringLiteral("AreaConfig"), {QStringLiteral("TimeZone")}, {zone}, ini());
        if (chosenNow)
            Config::saveTimeToRtc(now);
        else
            LOG_INFO("main", QStringLiteral("TimeZone not stored: the clock is left as it is, the next start "
                                            "chooses the zone again"));
    }
    MultiLanguage::getInstance()->setTimeZoneToLinux(zone);
    if (chosenNow && MultiLanguage::getInstance()->isDstEn())
        Config::saveTimeToRtc(QDateTime::currentDateTime().addSecs(-3600));
}

void checkDump()
{
    const QDir dir(AppPaths::appPath(QStringLiteral("Dump")));
    if (!dir.exists())
        return;
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Time);
    const QDateTime now = QDateTime::currentDateTime();
    for (const QFileInfo& f : files)
        if (f.lastModified().addMonths(1) < now)
            QFile::remove(f.absoluteFilePath());
    for (int i = 2; i < files.size(); ++i)
        QFile::remove(files.at(i).absoluteFilePath());
}

QString initNetWork()
{
    QString log;
    QString mac = Config::readIniPara(QStringLiteral("DeviceOption"), QStringLiteral("MacAddr"), QString(), ini());
    if (mac.isEmpty()) {
        mac = Config::readIniPara(QStringLiteral("Ethernet"), QStringLiteral("MacAddr"), QString(), ini());
        // Used below either way; a lost write has the next start copy it again.
        (void)Config::writeIniPara(QStringLiteral("DeviceOption"), {QStringLiteral("MacAddr")}, {mac}, ini());
    }
    if (mac.isEmpty())
        log += QStringLiteral("MAC is empty");
    else
        WiredNetCard::getInstance()->setWiredMacAddr(mac);

    const bool wifiAllowed = Config::readIniPara(QStringLiteral("AreaConfig"), QStringLiteral("WifiEnable"), true, ini());
    const int page = Config::readIniPara(QStringLiteral("Network"), QStringLiteral("NetworkPage"), 1, ini());
    log += QStringLiteral("netPage:%1;isWifiEnable:%2;").arg(page).arg(wifiAllowed ? 1 : 0);
    if (page != 0 && wifiAllowed) {
        WiredNetCard::getInstance()->setWiredStatus(false);
        return log;
    }
    if (page == 1 && !wifiAllowed)
        // A lost write has the next start correct it again.
        (void)Config::writeIniPara(QStringLiteral("Network"), {QStringLiteral("NetworkPage")}, {0}, ini());
    WLANNetCard::getInstance()->setWlanStatus(false);
    WiredNetCard::getInstance()->setWiredStatus(true);
    Config::msSleep(3000);
    const int type = Config::readIniPara(QStringLiteral("Ethernet"), QStringLiteral("ipMethodType"), 0, ini());
    log += QStringLiteral("ipType:%1;").arg(type);
    if (type != 0) {
        const QString ip = Config::readIniPara(QStringLiteral("Ethernet"), QStringLiteral("ip"), QString(), ini());
        const QString mask = Config::readIniPara(QStringLiteral("Ethernet"), QStringLiteral("mask"), QString(), ini());
        const QString gw = Config::readIniPara(QStringLiteral("Ethernet"), QStringLiteral("gw"), QString(), ini());
        log += QStringLiteral("Ethernet   ip=") + ip;
        log += QStringLiteral("Ethernet   mask=") + mask;
        log += QStringLiteral("Ethernet   gw=") + gw;
        WiredNetCard::getInstance()->setWiredInfo(ip, mask, gw);
    } else {
        Config::msSleep(5000);
        WiredNetCard::getInstance()->startDhcp();
        Config::msSleep(5000);
    }
    return log;
}

QString init4GNet()
{
    QString log;
    if (!CloudSingleton::getInstance()->initNet(log))
        log += QStringLiteral("initNet false ");
    log += QStringLiteral("init4GNet start ") + stamp() + QLatin1Char(' ');
    return log;
}

QString sync_time()
{
    QString log = QStringLiteral("sync_time start ") + stamp() + QLatin1Char(' ');
    CloudSingleton::getInstance()->m_cloudThread.updateTimeFromNtp(log);
    log += QStringLiteral("sync_time end") + stamp() + QLatin1Char(' ');
    return log;
}

void finishPendingReset()
{
    LOG_INFO("main", QStringLiteral("factory reset cut short, done again"));
    const bool done = TQFileInterface::deviceFormatting(TQFileInterface::AfterReset::GoOn);
    // The reset emptied the log folder.
    spdlog_init();
    // Not done: when it ran to its end the paths left are recorded and told
    // (no start does it again by itself); when that record could not be
    // written the mark is still set and the next start tries again. The
    // wizard opens either way: the settings are those of a reset.
    LOG_INFO("main", done ? QStringLiteral("factory reset done at start")
                          : QStringLiteral("factory reset at start failed"));
}

namespace {

// Shows a start-up box until the operator takes it in, or the start is
// stopped; true only when the operator pressed OK. No window is up yet:
// the box's translucent overlay needs a screen behind it.
bool takeInBeforeTheFirstWindow(const std::function<OKInformationDialog*(QWidget*)>& makeBox)
{
    QWidget screen;
    screen.setWindowFlags(Qt::FramelessWindowHint);
    screen.resize(800, 1280);
    screen.show();
    OKInformationDialog* box = makeBox(&screen);
    bool taken = false;
    QObject::connect(box, &OKInformationDialog::sigOkClicked, [&taken] { taken = true; });
    box->exec();
    return taken;
}

void logTakenIn(bool taken, const QString& what)
{
    LOG_INFO("main", what + (taken ? QStringLiteral(": taken in") : QStringLiteral(": not taken in, the start stopped")));
}

OKInformationDialog* warningBox(const QString& text, QWidget* parent)
{
    auto* box = new OKInformationDialog(parent);
    box->setIconType(BaseDialog::WarningType);
    box->setInfo(text);
    return box;
}

} // namespace

OKInformationDialog* unfinishedResetBox(int left, bool records, QWidget* parent)
{
    // The old records stay as pages of the database's files, no file or
    // folder of their own: they are named, not counted.
    const QString text = !records ? QObject::tr("恢复出厂设置未完成，未能清除的文件或文件夹：XX")
                         : left == 0 ? QObject::tr("恢复出厂设置未完成，数据库中的旧记录未能清除")
                                     : QObject::tr("恢复出厂设置未完成，数据库中的旧记录未能清除，未能清除的文件或文件夹：XX");
    return warningBox(QString(text).replace(QLatin1String("XX"), QString::number(left)), parent);
}

void showUnfinishedReset()
{
    const int left = TQFileInterface::resetLeft();
    const bool records = TQFileInterface::resetLeftRecords();
    if (left == 0 && !records)
        return;
    LOG_INFO("main", QStringLiteral("factory reset not finished, %1 path(s)%2 stay: told")
                         .arg(left)
                         .arg(records ? QStringLiteral(" and the database's old records") : QString()));
    logTakenIn(takeInBeforeTheFirstWindow(
                   [left, records](QWidget* screen) { return unfinishedResetBox(left, records, screen); }),
               QStringLiteral("factory reset not finished"));
}

OKInformationDialog* unfinishedInstallBox(QWidget* parent)
{
    return warningBox(VersionInformationWidget::unfinishedInstallText(), parent);
}

void showUnfinishedInstall()
{
    const DevVersion::InstallOwed owed = DevVersion::installOwed();
    if (!DevVersion::cannotFinish(owed))
        return;
    const QString why = owed == DevVersion::InstallOwed::StagingGone
                            ? QStringLiteral("stands without its staging")
                            : QStringLiteral("was not put back: the start script recorded its refusal");
    LOG_INFO("main", QStringLiteral("upgrade cannot be finished: %1 %2, the start script installs nothing: told")
                         .arg(DevVersion::installMark(), why));
    logTakenIn(takeInBeforeTheFirstWindow(unfinishedInstallBox), QStringLiteral("upgrade cannot be finished"));
}
