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

void Config::writeIniPara(const QString& group, const QStringList& keys, const QList<QVariant>& values,
                          const QString& file)
{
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
            settings->setValue(keys.at(i), values.at(i));
            settings->sync();
            reportStatus(*settings, QStringLiteral("writeIniPara ") + group + QLatin1Char('/') + keys.at(i));
        }
        settings->endGroup();
    }
    sync();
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
