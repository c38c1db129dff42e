/*
 * Turns a language number into the running interface language, and a chosen zone description into
 * the system's time zone. A switch checks the language against the configured list, installs the
 * Qt translators and then sets date format, font and layout direction, the format and direction
 * depending on m_curLan. Zones come from one constant table: buildZoneMap makes translated
 * descriptions from it for selection, and the id looked up from a description becomes the target
 * of the zone link. The summer-time queries go the other way, from that link to the file it names,
 * whose bytes ZoneFile decodes.
 */
#include "Util/Language/multilanguage.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Util/Language/zonefile.h"
#include "log/Log.h"

#include "Util/Font/AppFont.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QTranslator>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// The Chinese place names are both the source text and the translation key, so editing one
// detaches its translations. The id is a path below kZoneInfoDir. Ids of the "Etc" group carry the
// POSIX sign, which is why "Etc/GMT+12" belongs to the label UTC-12:00.
struct ZoneEntry
{
    const char* label;
    const char* places;
    const char* id;
};

// Offset label, place names (translated in "QObject"), zone id. The labels
// give the standard-time offset of each zone.
const ZoneEntry kZones[] = {
    {"(UTC-12:00)", QT_TRANSLATE_NOOP("QObject", "国际日期变更线西"), "Etc/GMT+12"},
    {"(UTC-11:00)", QT_TRANSLATE_NOOP("QObject", "中途岛，萨摩亚群岛"), "Pacific/Midway"},
    {"(UTC-10:00)", QT_TRANSLATE_NOOP("QObject", "夏威夷"), "Pacific/Honolulu"},
    {"(UTC-09:00)", QT_TRANSLATE_NOOP("QObject", "阿拉斯加"), "America/Anchorage"},
    {"(UTC-08:00)", QT_TRANSLATE_NOOP("QObject", "太平洋时间(美国和加拿大)，蒂华纳"), "America/Los_Angeles"},
    {"(UTC-07:00)", QT_TRANSLATE_NOOP("QObject", "山地时间(美国和加拿大)"), "America/Denver"},
    {"(UTC-06:00)", QT_TRANSLATE_NOOP("QObject", "中部时间(美国和加拿大)，墨西哥城"), "America/Chicago"},
    {"(UTC-05:00)", QT_TRANSLATE_NOOP("QObject", "东部时间(美国和加拿大)，波哥大，利马"), "America/New_York"},
    {"(UTC-04:00)", QT_TRANSLATE_NOOP("QObject", "大西洋时间(加拿大)，加拉加斯，拉巴斯"), "America/Halifax"},
    {"(UTC-03:30)", QT_TRANSLATE_NOOP("QObject", "纽芬兰"), "America/St_Johns"},
    {"(UTC-03:00)", QT_TRANSLATE_NOOP("QObject", "巴西利亚，布宜诺斯艾利斯，乔治敦"), "America/Sao_Paulo"},
    {"(UTC-02:00)", QT_TRANSLATE_NOOP("QObject", "中大西洋"), "Atlantic/South_Georgia"},
    {"(UTC-01:00)", QT_TRANSLATE_NOOP("QObject", "亚速尔群岛，佛得角群岛"), "Atlantic/Azores"},
    {"(UTC+00:00)", QT_TRANSLATE_NOOP("QObject", "都柏林，爱丁堡，伦敦，里斯本"), "Europe/London"},
    {"(UTC+01:00)", QT_TRANSLATE_NOOP("QObject", "阿姆斯特丹，柏林，罗马，巴黎，马德里"), "Europe/Paris"},
    {"(UTC+02:00)", QT_TRANSLATE_NOOP("QObject", "雅典，伊斯坦布尔，开罗，赫尔辛基"), "Europe/Athens"},
    {"(UTC+03:00)", QT_TRANSLATE_NOOP("QObject", "莫斯科，圣彼得堡，内罗毕，科威特，利雅得"), "Europe/Moscow"},
    {"(UTC+03:30)", QT_TRANSLATE_NOOP("QObject", "德黑兰"), "Asia/Tehran"},
    {"(UTC+04:00)", QT_TRANSLATE_NOOP("QObject", "阿布扎比，巴库，马斯喀特，第比利斯"), "Asia/Dubai"},
    {"(UTC+04:30)", QT_TRANSLATE_NOOP("QObject", "喀布尔"), "Asia/Kabul"},
    {"(UTC+05:00)", QT_TRANSLATE_NOOP("QObject", "伊斯兰堡，卡拉奇，塔什干"), "Asia/Karachi"},
    {"(UTC+05:30)", QT_TRANSLATE_NOOP("QObject", "钦奈，加尔各答，孟买，新德里"), "Asia/Kolkata"},
    {"(UTC+05:45)", QT_TRANSLATE_NOOP("QObject", "加德满都"), "Asia/Kathmandu"},
    {"(UTC+06:00)", QT_TRANSLATE_NOOP("QObject", "阿拉木图，达卡，新西伯利亚"), "Asia/Dhaka"},
    {"(UTC+06:30)", QT_TRANSLATE_NOOP("QObject", "仰光"), "Asia/Rangoon"},
    {"(UTC+07:00)", QT_TRANSLATE_NOOP("QObject", "曼谷，河内，雅加达"), "Asia/Bangkok"},
    {"(UTC+08:00)", QT_TRANSLATE_NOOP("QObject", "北京，重庆，香港特别行政区，乌鲁木齐"), "Asia/Shanghai"},
    {"(UTC+09:00)", QT_TRANSLATE_NOOP("QObject", "东京，首尔，大阪，札幌，雅库茨克"), "Asia/Tokyo"},
    {"(UTC+09:30)", QT_TRANSLATE_NOOP("QObject", "阿德莱德，达尔文"), "Australia/Adelaide"},
    {"(UTC+10:00)", QT_TRANSLATE_NOOP("QObject", "堪培拉，关岛，墨尔本，悉尼，海参崴"), "Australia/Sydney"},
    {"(UTC+11:00)", QT_TRANSLATE_NOOP("QObject", "马加丹，所罗门群岛，新喀里多尼亚"), "Asia/Magadan"},
    {"(UTC+12:00)", QT_TRANSLATE_NOOP("QObject", "奥克兰，惠灵顿，斐济，马绍尔群岛"), "Pacific/Auckland"},
};

// Both are paths as the running system sees them. File access goes through AppPaths::sysPath,
// while the text stored in the link keeps the plain path.
const char* const kZoneInfoDir = "/usr/share/zoneinfo/";
const char* const kLocalTime = "/etc/localtime";

QTranslator* translator()
{
    // Lives until exit: the application keeps a pointer to it while installed.
    static QTranslator* t = new QTranslator;
    return t;
}

// English beneath the chosen language: a text that language still lacks shows
// in English rather than in the Chinese source. Chinese (either script) and
// English itself need none.
QTranslator* englishFallback()
{
    static QTranslator* t = new QTranslator;
    return t;
}

// Takes the fallback out first, so a switch to a language that needs none leaves no English
// behind. An unknown code gives a negative type and also ends without a fallback.
void installEnglishFallback(const QString& code)
{
    QTranslator* t = englishFallback();
    QCoreApplication::removeTranslator(t);
    const int lan = lanStringToType(code);
    if (lan < 0 || lan == CHN || lan == CHT || lan == EN)
        return;
    // The file is loaded once; later switches find the translator filled and just install it
    // again.
    if (t->isEmpty() && !t->load(QStringLiteral(":/Resource/Translations/EN.qm")))
        return;
    QCoreApplication::installTranslator(t);
}

// Empty parts are dropped: "EN;;AR;" gives EN and AR, and an empty setting gives an empty list,
// which the callers take as no restriction.
QStringList splitLanguages(const QString& text)
{
    return text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// Empty when the path is missing or is not a symbolic link, since readlink then returns -1.
QString readLink(const QString& path)
{
    const QByteArray p = QFile::encodeName(path);
    char buf[4096];
    const ssize_t n = ::readlink(p.constData(), buf, sizeof(buf) - 1);
    if (n <= 0)
        return QString();
    // readlink writes no terminating NUL, so the length has to come from its return value.
    return QFile::decodeName(QByteArray(buf, int(n)));
}

} // namespace

MultiLanguage* MultiLanguage::getInstance()
{
    static MultiLanguage instance;
    return &instance;
}

// The first build normally precedes any translator, in which case the descriptions hold the
// Chinese source text until the map is rebuilt.
MultiLanguage::MultiLanguage()
{
    buildZoneMap();
}

void MultiLanguage::init(int lan)
{
    if (lan == -1)
        lan = languageTypeFromValue(
            Config::readIniPara(QStringLiteral("DeviceOption"), QStringLiteral("CurLan"), 0, AppPaths::settingsFile()));
    switchLanguage(lan);
}

void MultiLanguage::switchLanguage(int lan)
{
    const QString ini = AppPaths::settingsFile();
    const QStringList allowed =
        splitLanguages(Config::readIniPara(QStringLiteral("AreaConfig"), QStringLiteral("Languages"), "", ini));
    // An empty list allows every language. Otherwise a code outside the list becomes EN, even if
    // EN is not listed itself, and m_curLan is taken from the final code so that it matches the
    // installed texts.
    QString code = lanTypeToString(lan);
    if (!allowed.isEmpty() && !allowed.contains(code))
        code = QStringLiteral("EN");
    m_curLan = lanStringToType(code);
    LOG_INFO("main", QStringLiteral("Cur language: %1").arg(code));

    // The order matters: Qt asks the translator installed last first, so the chosen language must
    // go in after the English fallback to win over it.
    installEnglishFallback(code);
    installLanguage(QStringLiteral(":/Resource/Translations/%1.qm").arg(code));

    m_dateFormat = Config::readIniPara(QStringLiteral("DeviceOption"), QStringLiteral("DateFmt"), "", ini);
    // Three characters or fewer cannot be a full date pattern, so an empty or stunted setting gets
    // the language's default: with no DateFmt, CHT gives yyyy/MM/dd and AR gives dd/MM/yyyy.
    if (m_dateFormat.size() <= 3)
        m_dateFormat = (m_curLan == CHN || m_curLan == CHT) ? QStringLiteral("yyyy/MM/dd")
                                                            : QStringLiteral("dd/MM/yyyy");
    LOG_INFO("main", QStringLiteral("m_dateFormat: %1").arg(m_dateFormat));
    m_timeFormat = QStringLiteral("hh:mm:ss");
    LOG_INFO("main", QStringLiteral("m_timeFormat: %1").arg(m_timeFormat));

    AppFont::getInstance()->init();

    // Without an application object the direction is left alone; language number and formats are
    // already set by then.
    if (QCoreApplication::instance()) {
        QApplication::setLayoutDirection(m_curLan == AR ? Qt::RightToLeft : Qt::LeftToRight);
        LOG_INFO("main", QStringLiteral("Application layout direction: %1")
                             .arg(LayoutDirectionHelper::IsRightToLeft() ? "RTL" : "LTR"));
    }
}

// One translator object is reused, so it is removed before load() replaces its contents. If the
// load fails nothing is installed, and texts come from the English fallback or, without one, from
// the Chinese source.
void MultiLanguage::installLanguage(const QString& path)
{
    QTranslator* t = translator();
    if (!t->isEmpty())
        QCoreApplication::removeTranslator(t);
    if (t->load(path))
        QCoreApplication::installTranslator(t);
}

bool MultiLanguage::setCurLan(int lan)
{
    return Config::writeIniPara(QStringLiteral("DeviceOption"), {QStringLiteral("CurLan")}, {lan},
                                AppPaths::settingsFile());
}

QStringList MultiLanguage::getSelectLanguages() const
{
    const QStringList stored = splitLanguages(
        Config::readIniPara(QStringLiteral("AreaConfig"), QStringLiteral("Languages"), "", AppPaths::settingsFile()));
    if (!stored.isEmpty())
        return stored;
    QStringList all;
    for (int i = 0; i < kLanguageCount; ++i)
        all << lanTypeToString(i);
    return all;
}

// Takes no lock itself: getAllTimeZone calls it while holding m_zoneMutex, and QMutex is not
// recursive, so locking here would deadlock.
void MultiLanguage::buildZoneMap()
{
    // The keys are translated text, so without clearing, the descriptions of the previous language
    // would stay in the list beside the new ones.
    m_zoneMap.clear();
    for (const ZoneEntry& z : kZones) {
        QString label = QString::fromLatin1(z.label);
        // The test below looks at the translated text, not at the current language, so a name that
        // fell back to English or Chinese keeps its plain label.
        const QString places = QCoreApplication::translate("QObject", z.places);
        // Right-to-left places: the whole name reads right to left, the label
        // first, kept left to right inside it, so its brackets and sign stand.
        if (places.isRightToLeft())
            label = QChar(0x200F) + (QChar(0x202A) + label + QChar(0x202C));
        // The label is part of the key and differs in each table row, so no row overwrites another
        // even if two translations were equal.
        m_zoneMap.insert(label + places, QString::fromLatin1(z.id));
    }
}

void MultiLanguage::initZoneMap()
{
    buildZoneMap();
}

// Rebuilds first so that the descriptions follow the current language. The list is in key order,
// not table order: '+' sorts before '-', so plain labels start with "(UTC+00:00)" and the western
// zones come after "(UTC+12:00)".
QStringList MultiLanguage::getAllTimeZone()
{
    QMutexLocker lock(&m_zoneMutex);
    buildZoneMap();
    return m_zoneMap.keys();
}

// The description must match the last build of the map character for character, including any
// direction marks. Anything else yields "UTC", which is not in the table and which
// setTimeZoneToLinux therefore refuses.
QString MultiLanguage::getTimeZoneId(const QString& desc)
{
    QMutexLocker lock(&m_zoneMutex);
    return m_zoneMap.value(desc, QStringLiteral("UTC"));
}

// The map is keyed by description, so the id is searched for linearly; ids are unique in the
// table, hence at most one match. An id outside the table gives an empty string.
QString MultiLanguage::getTimeZoneDesc(const QString& id)
{
    QMutexLocker lock(&m_zoneMutex);
    for (auto it = m_zoneMap.cbegin(); it != m_zoneMap.cend(); ++it)
        if (it.value() == id)
            return it.key();
    return QString();
}

QStringList MultiLanguage::zoneIds()
{
    QStringList ids;
    for (const ZoneEntry& z : kZones)
        ids << QString::fromLatin1(z.id);
    return ids;
}

// Gives the raw link text, such as "/usr/share/zoneinfo/Asia/Shanghai", not the bare id. On false
// the argument is left unchanged.
bool MultiLanguage::getTimeZoneToLinux(QString& text)
{
    const QString target = readLink(AppPaths::sysPath(QString::fromLatin1(kLocalTime)));
    if (target.isEmpty())
        return false;
    text = target;
    LOG_INFO("main", QStringLiteral("tzId:%1").arg(target));
    return true;
}

bool MultiLanguage::setTimeZoneToLinux(QString id)
{
    if (id.isEmpty())
        id = Config::readIniPara(QStringLiteral("AreaConfig"), QStringLiteral("TimeZone"), "Asia/Shanghai",
                                 AppPaths::settingsFile());
    // Only zones of the table, and only when the zone file is there: the id
    // comes from settings and packages and must not reach any other path.
    if (!zoneIds().contains(id)) {
        LOG_INFO("main", QStringLiteral("setTimeZoneToLinux false info:unknown zone %1").arg(id));
        return false;
    }
    // For "Asia/Tokyo" this is "/usr/share/zoneinfo/Asia/Tokyo". The existence check below adds
    // the system root, but the link itself must hold the path without it.
    const QString target = QString::fromLatin1(kZoneInfoDir) + id;
    if (!QFileInfo(AppPaths::sysPath(target)).isFile()) {
        LOG_INFO("main", QStringLiteral("setTimeZoneToLinux false info:no zone file %1").arg(target));
        return false;
    }
    // An identical target needs no write. A relative link to the same zone compares as different
    // and is replaced by the absolute form.
    QString current;
    if (getTimeZoneToLinux(current) && current == target)
        return true;

    // A link, not a file of content: made beside and renamed over the old
    // link in one step (FileReplace writes regular files).
    const QString link = AppPaths::sysPath(QString::fromLatin1(kLocalTime));
    // The process id keeps two running programs from using the same temporary name. The unlink
    // clears a leftover of that name, on which symlink would fail.
    const QString tmp = link + QStringLiteral(".tq310-%1").arg(::getpid());
    const QByteArray tmpName = QFile::encodeName(tmp);
    ::unlink(tmpName.constData());
    LOG_INFO("main", QStringLiteral("cmd:link %1 -> %2").arg(link, target));
    if (::symlink(QFile::encodeName(target).constData(), tmpName.constData()) != 0) {
        LOG_INFO("main", QStringLiteral("symlink %1 false info:%2").arg(tmp, QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    // rename replaces the link itself, not the zone file it points to. Both names share a
    // directory, which keeps the step within one file system.
    if (::rename(tmpName.constData(), QFile::encodeName(link).constData()) != 0) {
        LOG_INFO("main", QStringLiteral("rename %1 false info:%2").arg(link, QString::fromLocal8Bit(std::strerror(errno))));
        ::unlink(tmpName.constData());
        return false;
    }
    return true;
}

QByteArray MultiLanguage::zoneFile()
{
    // The zone file that the instrument's zone link names, read below the
    // system root: never the zone of the machine the program happens to run
    // on. No link or no file: no data, so no summer time.
    const QString link = AppPaths::sysPath(QString::fromLatin1(kLocalTime));
    const QString target = readLink(link);
    // Three cases: with no target the path is opened directly, which also serves a regular file
    // holding the zone data; an absolute target is placed below the system root; a relative one
    // such as "../usr/share/zoneinfo/Asia/Tokyo" is resolved from the link's directory.
    QFile zone(target.isEmpty() ? link : target.startsWith(QLatin1Char('/')) ? AppPaths::sysPath(target)
                                                                               : QFileInfo(link).absolutePath() + QLatin1Char('/') + target);
    if (!zone.open(QIODevice::ReadOnly))
        return QByteArray();
    // The read is capped at 1 MiB, which bounds memory whatever the link points to.
    return zone.read(1 << 20);
}

// Both questions are put to the same bytes, so a zone change in between cannot mix two zones. The
// check comes first because abbreviationAt also names standard time.
QString MultiLanguage::dstAbbreviationAt(const QDateTime& when)
{
    const QByteArray data = zoneFile();
    const qint64 secs = when.toSecsSinceEpoch();
    if (!ZoneFile::isDaylightTime(data, secs))
        return QString();
    return ZoneFile::abbreviationAt(data, secs);
}

// The file is read anew on each call, so a changed zone link counts at once.
bool MultiLanguage::isDstEn()
{
    return ZoneFile::isDaylightTime(zoneFile(), QDateTime::currentSecsSinceEpoch());
}
