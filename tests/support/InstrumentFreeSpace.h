#pragma once

// The free space the program reads for the instrument's storage (the
// application folder and below), through TQFileInterface's probe, while
// the object lives; every other path reads the real file system. The probe
// is reset to the real file system when it goes.

#include "Config/AppPaths.h"
#include "Util/file/TQFileInterface.h"

#include <QDir>
#include <QStorageInfo>

namespace tqtest {

class InstrumentFreeSpace
{
public:
    explicit InstrumentFreeSpace(qint64 freeBytes)
    {
        const QString root = QDir::cleanPath(AppPaths::root());
        TQFileInterface::FileSystemProbe p;
        p.freeSize = [root, freeBytes](const QString& path) -> qint64 {
            const QString clean = QDir::cleanPath(path);
            if (clean == root || clean.startsWith(root + QLatin1Char('/')))
                return freeBytes;
            return QStorageInfo(path).bytesFree();
        };
        TQFileInterface::setFileSystemProbe(p);
    }
    ~InstrumentFreeSpace() { TQFileInterface::setFileSystemProbe({}); }
    InstrumentFreeSpace(const InstrumentFreeSpace&) = delete;
    InstrumentFreeSpace& operator=(const InstrumentFreeSpace&) = delete;
};

} // namespace tqtest
