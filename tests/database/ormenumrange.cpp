// A record class that stores an enumeration; only compiled, by the compiler
// alone (tests/database/CMakeLists.txt): without RANGE_DECLARED its
// registration must not build.

#include "Database/qx/QxClass.h"

class Sample
{
public:
    enum Kind { First = 0, Last = 1 };

    virtual ~Sample() = default;

    long id = 0;
    Kind kind = First;
};

QX_REGISTER_HPP(Sample)
#ifdef RANGE_DECLARED
QX_REGISTER_ENUM_RANGE(Sample::Kind, Sample::First, Sample::Last)
#endif

namespace qx {
template <> void register_class(QxClass<Sample>& t)
{
    t.id(&Sample::id, "id");
    t.data(&Sample::kind, "kind");
}
} // namespace qx
