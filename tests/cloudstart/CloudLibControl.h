#pragma once

// The stand-in cloud library as the cloud start-up and page tests read and
// set it: the calls as "name(arg,arg)" texts, in order.

#include <HttpCommonLibStandIn.h>

#include <QString>
#include <QStringList>

namespace cloudlib {

inline void reset() { HttpCommonStandIn::reset(); }

inline QStringList calls()
{
    QStringList out;
    for (const HttpCommonStandIn::Call& c : HttpCommonStandIn::calls()) {
        QStringList args;
        for (const std::string& a : c.args)
            args << QString::fromStdString(a);
        out << QString::fromStdString(c.name) + "(" + args.join(',') + ")";
    }
    return out;
}

inline HttpCommonLib* registered() { return HttpCommonStandIn::registeredLib(); }
inline void setVersion(const QByteArray& utf8) { HttpCommonStandIn::setVersion(utf8.toStdString()); }
inline void setSignalValue(int value) { HttpCommonStandIn::setSignalValue(value); }
// The same answer for the three links.
inline void setPingAnswer(bool ok) { HttpCommonStandIn::setPingStates(ok, ok, ok); }
inline void setPingDelayMs(int ms) { HttpCommonStandIn::setPingDelayMs(ms); }

struct UpgradeReport
{
    QString zipName;
    int status = -1;
    QString errInfo;
    QString time;
};

inline UpgradeReport lastUpgradeReport()
{
    UpgradeReport r;
    const auto reports = HttpCommonStandIn::statusReports();
    if (reports.empty())
        return r;
    const auto& last = reports.back();
    r.zipName = QString::fromStdString(last.packageName);
    r.status = last.info.status;
    r.errInfo = QString::fromStdString(last.info.errorText);
    r.time = QString::fromStdString(last.info.time);
    return r;
}

} // namespace cloudlib
