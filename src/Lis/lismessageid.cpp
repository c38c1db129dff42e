#include "Lis/lismessageid.h"

#include "Config/AppPaths.h"
#include "Util/file/FileReplace.h"
#include "log/Log.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>

namespace {

constexpr int kBlock = 100;

QMutex g_mutex;
int g_next = 0;  // the next id to give out
int g_limit = 0; // the first id of the next block; 0: nothing reserved yet

QString idFile()
{
    return AppPaths::appPath(QStringLiteral("initFile/lisMessageId"));
}

int readReserved()
{
    QFile file(idFile());
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    bool ok = false;
    const int value = QString::fromLatin1(file.readAll()).trimmed().toInt(&ok);
    return ok && value > 0 ? value : 1;
}

bool writeReserved(int limit)
{
    FileReplace::Options options;
    options.syncFileSystem = false;
    return FileReplace::replace(idFile(), QByteArray::number(limit), options).ok();
}

} // namespace

int LisMessageId::next()
{
    QMutexLocker lock(&g_mutex);
    if (g_limit == 0)
        g_next = readReserved();
    if (g_next >= g_limit) {
        g_limit = g_next + kBlock;
        // An id file that cannot be written still gives ids that are unique
        // for this run.
        if (!writeReserved(g_limit))
            LOG_INFO("plexa", QStringLiteral("Lis message id not saved"));
    }
    return g_next++;
}

void LisMessageId::resetForTest()
{
    QMutexLocker lock(&g_mutex);
    g_next = 0;
    g_limit = 0;
}
