#pragma once

// Helpers of the test-state, result and fault tests.

#include "Config/AppPaths.h"
#include "TestSupport.h"

#include <QDirIterator>
#include <QString>

namespace statetest {

// Everything the named logger wrote in the current log root.
inline QString logText(const QString& logger)
{
    QString all;
    QDirIterator it(AppPaths::logRoot(), {logger + QStringLiteral(".txt")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        all += QString::fromUtf8(tqtest::readFile(it.next()));
    return all;
}

} // namespace statetest
