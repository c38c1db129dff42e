#include "Config/Config.h"

#include "SingletonThreads/Cmd/ToolRunner.h"
#include "log/Log.h"

#include <QSettings>
#include <QTextCodec>

#include <memory>

namespace {

std::unique_ptr<QSettings> openIni(const QString& file)
{
    auto settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
    settings->setIniCodec(QTextCodec::codecForName("UTF-8"));
    // QSaveFile under the hood: a temporary file renamed over the old one.
    settings->setAtomicSyncRequired(true);
    return settings;
}

QVariant readValue(const QString& group, const QString& key, const QVariant& defaultValue, const QString& file)
{
    auto settings = openIni(file);
    settings->beginGroup(group);
    QVariant value = settings->value(key, defaultValue);
    settings->endGroup();
    return value;
}

void reportStatus(const QSettings& settings, const QString& what)
{
    if (settings.status() != QSettings::NoError)
        LOG_INFO("main", QStringLiteral("%1 %2 failed, status %3")
                             .arg(what, settings.fileName())
                             .arg(int(settings.status())));
}

} // namespace

bool Config::readIniPara(const QString& group, const QString& key, bool defaultValue, const QString& file)
{
    return readValue(group, key, QVariant(defaultValue), file).toBool();
}

int Config::readIniPara(const QString& group, const QString& key, int defaultValue, const QString& file)
{
    return readValue(group, key, QVariant(defaultValue), file).toInt();
}

double Config::readIniPara(const QString& group, const QString& key, double defaultValue, const QString& file)
{
    return readValue(group, key, QVariant(defaultValue), file).toDouble();
}

QString Config::readIniPara(const QString& group, const QString& key, const QString& defaultValue,
                            const QString& file)
{
    return readValue(group, key, QVariant(defaultValue), file).toString();
}

QString Config::readIniPara(const QString& group, const QString& key, const char* defaultValue,
                            const QString& file)
{
    return readIniPara(group, key, QString::fromUtf8(defaultValue), file);
}

QVariant Config::readIniPara(const QString& group, const QString& key, const QVariant& defaultValue,
                             const QString& file)
{
    return readValue(group, key, defaultValue, file);
}

QMap<QString, QVariant> Config::readIniFile(const QString& file)
{
    auto settings = openIni(file);
    QMap<QString, QVariant> all;
    for (const QString& key : settings->allKeys())
        all.insert(key, settings->value(key));
    return all;
}

bool Config::writeIniPara(const QString& group, const QStringList& keys, const QList<QVariant>& values,
                          const QString& file)
{
    bool ok = true;
    {
        auto settings = openIni(file);
        settings->beginGroup(group);
        const int n = qMin(keys.size(), values.size());
        if (n < keys.size())
            LOG_INFO("main", QStringLiteral("writeIniPara %1: %2 keys but %3 values, extra keys not written")
                                 .arg(group)
                                 .arg(keys.size())
                                 .arg(values.size()));
        for (int i = 0; i < n; ++i) {
            const QString& key = keys.at(i);
            const bool existed = settings->contains(key);
            const QVariant previous = settings->value(key);
            settings->setValue(key, values.at(i));
            settings->sync();
            reportStatus(*settings, QStringLiteral("writeIniPara ") + group + QLatin1Char('/') + key);
            if (settings->status() != QSettings::NoError) {
                // Qt keeps an unwritten value for later reads in this process
                // (the link's among them): put back what the file holds, and
                // leave the remaining keys as they are.
                if (existed)
                    settings->setValue(key, previous);
                else
                    settings->remove(key);
                ok = false;
                break;
            }
        }
        settings->endGroup();
    }
    sync();
    return ok;
}

void Config::removeIniGroup(const QString& file, const QStringList& keepGroups)
{
    auto settings = openIni(file);
    const QStringList groups = settings->childGroups();
    for (const QString& group : groups) {
        LOG_INFO("main", QStringLiteral("group:") + group);
        if (keepGroups.contains(group, Qt::CaseSensitive))
            continue;
        settings->beginGroup(group);
        settings->remove(QString());
        settings->endGroup();
    }
    settings->sync();
    reportStatus(*settings, QStringLiteral("removeIniGroup"));
}

void Config::sync()
{
    LOG_INFO("main", QStringLiteral("sync start"));
    runTool(QStringLiteral("sync"), {}, 30000);
    LOG_INFO("main", QStringLiteral("sync end"));
}
