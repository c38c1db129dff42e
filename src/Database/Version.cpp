/*
 * Maps the Version record to its columns, with id as the key.
 */
#include "Database/Version.h"

QX_REGISTER_CPP(Version)

namespace qx {
template <> void register_class(QxClass<Version>& t)
{
    t.id(&Version::id, "id");
    t.data(&Version::version, "version");
    t.data(&Version::mTime, "mTime");
}
} // namespace qx
