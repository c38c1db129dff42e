/*
 * Keeps the shots in a function-local list, which exists whenever a static initialiser first adds
 * to it.
 */
#include "shotregistry.h"

namespace shots {

QList<Shot>& registry()
{
    static QList<Shot> list;
    return list;
}

bool add(const char* name, MakeShot make)
{
    registry().append({QString::fromLatin1(name), std::move(make)});
    return true;
}

} // namespace shots
