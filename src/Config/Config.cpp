#include "Config/Config.h"

#include "SingletonThreads/Cmd/ToolRunner.h"
#include "log/Log.h"

#include "Util/file/DiePointSeam.h"
#include "Util/file/FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextCodec>

#include <algorithm>

#include <memory>

namespace {

std::unique_ptr<QSettings> openIni(const QString& file)
{
    auto settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
    settings->setIniCodec(QTextCodec::codecForName("UTF-8"));
    // Only the one write below stores; a settings object that stores
    // anyway does so atomically.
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

namespace {

QMutex& iniWriteMutex()
{
    static QMutex mutex;
    return mutex;
}

DiePointSeamOf<const Config::IniWrite&>& iniWriteSeam()
{
    static DiePointSeamOf<const Config::IniWrite&> seam;
    return seam;
}

// A value as the settings file holds it: bytes as the library writes them
// (one character for each byte), a text as it is, a list joined. The
// library reads back a value it wrote in the same form.
QString valueText(const QVariant& value)
{
    if (value.type() == QVariant::ByteArray)
        return QStringLiteral("@ByteArray(") + QString::fromLatin1(value.toByteArray()) + QLatin1Char(')');
    return value.type() == QVariant::StringList ? value.toStringList().join(QChar(0x1f)) : value.toString();
}

// What the settings library keeps of a text it cannot hold as it is (an
// outside edit can put one in): the text goes through the library once, in
// a file of its own, to learn its form.
QString heldText(const QString& text)
{
    if (Config::settingsCanHold(text))
        return text;
    QTemporaryDir dir;
    // Without a scratch file the text stays as it is and the read-back
    // refuses the write, as before.
    if (!dir.isValid())
        return text;
    const QString written = dir.filePath(QStringLiteral("w.ini"));
    {
        QSettings out(written, QSettings::IniFormat);
        out.setIniCodec(QTextCodec::codecForName("UTF-8"));
        out.setValue(QStringLiteral("k"), text);
    }
    // Read under a second name: the library answers a name it wrote from
    // its cache.
    const QString read = dir.filePath(QStringLiteral("r.ini"));
    if (!QFile::rename(written, read))
        return text;
    QSettings in(read, QSettings::IniFormat);
    in.setIniCodec(QTextCodec::codecForName("UTF-8"));
    return in.value(QStringLiteral("k")).toString();
}

// A key as the library names the keys it can read. A group header without
// a name ("[]", "[ ]", "[/]") gives keys it lists but never finds.
bool readableKey(const QString& key)
{
    return !key.isEmpty() && !key.startsWith(QLatin1Char('/')) && !key.endsWith(QLatin1Char('/'))
           && !key.contains(QLatin1String("//"));
}

// Every key of the file the library can read as "group/key" with its text;
// damaged set when the library could not parse all of it, or lists keys it
// cannot read.
QMap<QString, QString> iniTexts(const QString& file, bool* damaged)
{
    auto settings = openIni(file);
    QMap<QString, QString> all;
    bool unreadable = false;
    for (const QString& key : settings->allKeys()) {
        if (readableKey(key))
            all.insert(key, valueText(settings->value(key)));
        else
            unreadable = true;
    }
    if (damaged)
        *damaged = unreadable || settings->status() == QSettings::FormatError;
    return all;
}

// The library writes back every key it lists, one it cannot read into
// [General], where it can be read again: such keys go as damaged lines do,
// the copy rewritten from the keys that can be read.
void dropUnreadableKeys(QSettings& settings)
{
    const QStringList keys = settings.allKeys();
    if (std::all_of(keys.cbegin(), keys.cend(), readableKey))
        return;
    QList<QPair<QString, QVariant>> kept;
    for (const QString& key : keys)
        if (readableKey(key))
            kept.append({key, settings.value(key)});
    settings.clear();
    for (const auto& key : qAsConst(kept))
        settings.setValue(key.first, key.second);
}

// The one settings write: the file's bytes copied beside it, edit run on
// that copy through the settings library, the copy read back under a second
// name and compared with what the file held changed by expect, renamed in,
// and the file system (or, FileOnly, the file and its folder) flushed.
bool storeIni(const QString& file, const QString& group, const QStringList& keys, const QString& what,
              const std::function<void(QSettings&)>& edit,
              const std::function<void(QMap<QString, QString>&)>& expect,
              Config::IniFlush flush = Config::IniFlush::FileSystem)
{
    QMutexLocker lock(&iniWriteMutex());
    const QFileInfo target(file);
    // As the settings library, which makes the folder of a new file.
    const bool folderMissing = !target.absoluteDir().exists();
    if (folderMissing && !QDir().mkpath(target.absolutePath())) {
        LOG_INFO("main", QStringLiteral("%1: the folder of %2 cannot be made, nothing written").arg(what, file));
        return false;
    }
    // A folder made just now is on storage only once its own folder is too:
    // the whole file system is flushed then.
    const bool flushAll = flush == Config::IniFlush::FileSystem || folderMissing;
    QByteArray old;
    if (target.exists() || target.isSymLink()) {
        QFile in(file);
        if (!target.isDir() && in.open(QIODevice::ReadOnly))
            old = in.readAll();
        if (!in.isOpen() || in.error() != QFileDevice::NoError) {
            LOG_INFO("main", QStringLiteral("%1: %2 cannot be read, nothing written").arg(what, file));
            return false;
        }
    }
    bool damaged = false;
    QMap<QString, QString> expected = iniTexts(file, &damaged);
    if (damaged)
        LOG_INFO("main", QStringLiteral("%1: %2 is damaged; it is rewritten from the %3 keys that can be read")
                             .arg(what, file)
                             .arg(expected.size()));
    expect(expected);
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const QString held = heldText(it.value());
        if (held != it.value()) {
            LOG_INFO("main", QStringLiteral("%1: %2 holds characters the settings file cannot keep, stored without them")
                                 .arg(what, it.key()));
            it.value() = held;
        }
    }

    Config::IniWrite write{Config::IniWritePart::CopyMade, file, group, keys};
    auto cutAt = [&write](Config::IniWritePart part) {
        write.part = part;
        return iniWriteSeam().reached(write);
    };
    FileReplace::Options options;
    // Flushed below, after the lock: another thread's write need not wait
    // out this one's flush.
    options.syncFileSystem = false;
    options.syncFolder = !flushAll;
    options.cut = [&cutAt](FileReplace::Step step) {
        switch (step) {
        case FileReplace::Step::Written:
            return cutAt(Config::IniWritePart::KeysWritten);
        case FileReplace::Step::Checked:
            return cutAt(Config::IniWritePart::ReadBack);
        case FileReplace::Step::MovedIn:
            return cutAt(Config::IniWritePart::MovedIn);
        }
        return false;
    };
    options.check = [&expected, &old](const QString& written) {
        // The library ends every file it writes with a line end: one cut
        // after the last value still reads as every key.
        QFile raw(written);
        if (!raw.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bytes = raw.readAll();
        if (!bytes.isEmpty() && !bytes.endsWith('\n') && bytes != old)
            return false;
        bool unreadable = false;
        return iniTexts(written, &unreadable) == expected && !unreadable;
    };
    bool cutAtCopy = false;
    const FileReplace::Result result = FileReplace::replaceAt(
        file,
        [&](const QString& beside) {
            {
                QFile copy(beside);
                if (!copy.open(QIODevice::WriteOnly) || copy.write(old) != old.size() || !copy.flush())
                    return false;
            }
            if (cutAt(Config::IniWritePart::CopyMade)) {
                cutAtCopy = true;
                return false;
            }
            QSettings settings(beside, QSettings::IniFormat);
            settings.setIniCodec(QTextCodec::codecForName("UTF-8"));
            // The copy is the temporary file: written in place.
            settings.setAtomicSyncRequired(false);
            dropUnreadableKeys(settings);
            edit(settings);
            settings.sync();
            // A format error is the damaged copy, now rewritten; whether that
            // and every other write reached the copy, the read-back tells.
            return settings.status() != QSettings::AccessError;
        },
        options);
    if (!result.ok()) {
        if (!cutAtCopy && result.failure != FileReplace::Failure::Cut)
            LOG_INFO("main", QStringLiteral("%1 %2 failed, nothing written: %3").arg(what, file, result.text()));
        return false;
    }
    lock.unlock();
    // The file is in place; true only once it is on storage too.
    if (flushAll)
        Config::sync();
    return true;
}

} // namespace

bool Config::settingsCanHold(const QString& text)
{
    return std::none_of(text.cbegin(), text.cend(),
                        [](QChar c) { return c.isSurrogate() || c.unicode() == 0xFEFF; });
}

void Config::setIniWriteDiePoint(const std::function<bool(const IniWrite&)>& point)
{
    iniWriteSeam().set(point);
}

bool Config::writeIniPara(const QString& group, const QStringList& keys, const QList<QVariant>& values,
                          const QString& file, IniFlush flush)
{
    return writeIniGroups({{group, keys, values}}, file, flush);
}

bool Config::writeIniGroups(const QList<IniGroup>& groups, const QString& file, IniFlush flush)
{
    QList<IniGroup> written;
    QStringList names;
    QStringList allKeys;
    for (const IniGroup& g : groups) {
        const int n = qMin(g.keys.size(), g.values.size());
        if (n < g.keys.size())
            LOG_INFO("main", QStringLiteral("writeIniPara %1: %2 keys but %3 values, extra keys not written")
                                 .arg(g.group)
                                 .arg(g.keys.size())
                                 .arg(g.values.size()));
        if (n == 0)
            continue;
        written.append({g.group, g.keys.mid(0, n), g.values.mid(0, n)});
        names.append(g.group);
        allKeys.append(g.keys.mid(0, n));
    }
    // A value the file would hold changed is not stored: a write that said
    // true would show the operator a value that is not the one kept.
    for (const IniGroup& g : written)
        for (int i = 0; i < g.keys.size(); ++i)
            if (!settingsCanHold(valueText(g.values.at(i)))) {
                LOG_INFO("main", QStringLiteral("writeIniPara %1: %2 holds characters the settings file cannot keep, "
                                                "nothing written")
                                     .arg(g.group, g.keys.at(i)));
                return false;
            }
    if (written.isEmpty()) {
        // Nothing to store; the flush still comes, as after every write.
        if (flush == IniFlush::FileSystem)
            Config::sync();
        return true;
    }
    const QString name = names.join(QLatin1Char(','));
    return storeIni(
        file, name, allKeys, QStringLiteral("writeIniPara ") + name,
        [&](QSettings& settings) {
            for (const IniGroup& g : written) {
                settings.beginGroup(g.group);
                for (int i = 0; i < g.keys.size(); ++i)
                    settings.setValue(g.keys.at(i), g.values.at(i));
                settings.endGroup();
            }
        },
        [&](QMap<QString, QString>& expected) {
            for (const IniGroup& g : written) {
                const QString prefix = g.group.isEmpty() ? QString() : g.group + QLatin1Char('/');
                for (int i = 0; i < g.keys.size(); ++i)
                    expected.insert(prefix + g.keys.at(i), valueText(g.values.at(i)));
            }
        },
        flush);
}

bool Config::removeIniGroup(const QString& file, const QStringList& keepGroups)
{
    if (!QFileInfo::exists(file))
        return true; // no group to empty
    return storeIni(
        file, QString(), {}, QStringLiteral("removeIniGroup"),
        [&](QSettings& settings) {
            for (const QString& group : settings.childGroups()) {
                LOG_INFO("main", QStringLiteral("group:") + group);
                if (keepGroups.contains(group, Qt::CaseSensitive))
                    continue;
                settings.beginGroup(group);
                settings.remove(QString());
                settings.endGroup();
            }
        },
        [&](QMap<QString, QString>& expected) {
            for (auto it = expected.begin(); it != expected.end();) {
                const int slash = it.key().indexOf(QLatin1Char('/'));
                if (slash > 0 && !keepGroups.contains(it.key().left(slash), Qt::CaseSensitive))
                    it = expected.erase(it);
                else
                    ++it;
            }
        });
}

void Config::sync()
{
    LOG_INFO("main", QStringLiteral("sync start"));
    runTool(QStringLiteral("sync"), {}, 30000);
    LOG_INFO("main", QStringLiteral("sync end"));
}
