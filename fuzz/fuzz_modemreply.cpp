// libFuzzer target: the reader of the 4G modem's AT replies, on any byte
// stream the port could deliver (late replies of other commands, echoes,
// broken lines, no final line).
#include "fuzzcheck.h"

#include "Util/Production/modemreply.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray stream(reinterpret_cast<const char*>(data), int(size));
    for (const ModemReply::Query q : {ModemReply::Iccid, ModemReply::Status, ModemReply::Signal}) {
        const ModemReply::Found f = ModemReply::find(q, stream);
        // The reply is a piece of the stream; nothing found gives nothing.
        check(f.found || (f.reply.isEmpty() && !f.complete));
        check(!f.found || stream.contains(f.reply));
        check(!f.complete || f.found);
        const QString a = ModemReply::answer(q, f.reply);
        // Answers are single lines.
        check(!a.contains(QLatin1Char('\n')) && !a.contains(QLatin1Char('\r')));
        if (q == ModemReply::Status)
            check(a == QString::fromUtf8("已注册中国移动") || a == QString::fromUtf8("未注册运营商"));
        // The same stream always gives the same answer.
        check(ModemReply::answer(q, ModemReply::find(q, stream).reply) == a);
        // A stream ending in the command's own complete reply gives that
        // reply, whatever late replies of the command came before it.
        const QByteArray own = ModemReply::command(q) + "+X: 1\r\n\r\nOK\r\n";
        const ModemReply::Found g = ModemReply::find(q, stream + "\r\nOK\r\n" + own);
        check(g.found && g.complete && g.reply == own);
        check(g.completeCount > f.completeCount);
    }
    return 0;
}
