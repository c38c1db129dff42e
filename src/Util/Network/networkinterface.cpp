/*
 * Checks address texts with patterns, and reads or changes a network card by running ifconfig, ip,
 * route and ping and searching what they print. The state questions share ifconfigOutput and look
 * for one word in its text, such as RUNNING or inet6. setNetwordInfo joins the pieces in a fixed
 * order: check the values, wait until the card is listed, flush its addresses, set address and
 * mask, then add the default route. getNetworkInfo takes the addresses from Qt and just the
 * gateway from the routing table.
 */
#include "Util/Network/networkinterface.h"

#include "Config/Config.h"
#include "SingletonThreads/Cmd/LinuxBlockCmd.h"
#include "SingletonThreads/Cmd/ToolRunner.h"
#include "Util/Network/nettiming.h"
#include "log/Log.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QRegularExpression>

namespace {

// Tool output as UTF-8 text up to the first NUL byte.
QString text(const QByteArray& bytes)
{
    const int nul = bytes.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
}

QString ifconfigOutput(const QStringList& args, int limitMs)
{
    return text(runTool(QStringLiteral("ifconfig"), args, limitMs).output);
}

// name occurs in text as a whole word (not the start of a longer card name
// such as "eth0.5" or "eth01").
bool containsCard(const QString& text, const QString& card)
{
    // indexOf finds an empty text at once, so an empty card name would otherwise count as present.
    if (card.isEmpty())
        return false;
    // After a rejected hit the search goes on one character further, so an "eth0.5" listed first
    // does not hide a later "eth0".
    for (int from = text.indexOf(card); from >= 0; from = text.indexOf(card, from + 1)) {
        const int end = from + card.size();
        const bool startOk = from == 0 || !text.at(from - 1).isLetterOrNumber();
        // In "eth0: flags" the colon ends the name and the hit counts.
        const bool endOk = end >= text.size() || !(text.at(end).isLetterOrNumber() || text.at(end) == QLatin1Char('.'));
        if (startOk && endOk)
            return true;
    }
    return false;
}

} // namespace

bool NetWorkInterface::isIPValid(const QString& text)
{
    static const QRegularExpression ip(QRegularExpression::anchoredPattern(
        QStringLiteral("((2[0-4]\\d|25[0-5]|[01]?\\d\\d?)\\.){3}(2[0-4]\\d|25[0-5]|[01]?\\d\\d?)")));
    return ip.match(text).hasMatch();
}

bool NetWorkInterface::isPortValid(int port)
{
    return port >= 1 && port <= 65534;
}

bool NetWorkInterface::isMacAddress(const QString& mac)
{
    LOG_INFO("main", QStringLiteral("NetWorkInterface::isMacAddress mac = ") + mac);
    // "," is no separator of a MAC address: the tools refuse it.
    static const QRegularExpression form(
        QRegularExpression::anchoredPattern(QStringLiteral("([A-Fa-f0-9]{2}[-:]){5}[A-Fa-f0-9]{2}")));
    return form.match(mac).hasMatch();
}

bool NetWorkInterface::setMacAddr(const QString& card, const QString& mac)
{
    if (!isMacAddress(mac)) {
        LOG_INFO("main", QStringLiteral("setMacAddr refused, not a MAC address: ") + mac);
        return false;
    }
    // The address is set between down and up because many drivers refuse a new hardware address
    // while the interface is up.
    const QList<QStringList> cmds = {
        {QStringLiteral("ifconfig"), card, QStringLiteral("down")},
        {QStringLiteral("ifconfig"), card, QStringLiteral("hw"), QStringLiteral("ether"), mac},
        {QStringLiteral("ifconfig"), card, QStringLiteral("up")},
    };
    return Config::runCmdInThread(cmds, 60000, true);
}

bool NetWorkInterface::setNetCardStatus(const QString& card, bool up)
{
    const QString state = up ? QStringLiteral("up") : QStringLiteral("down");
    LOG_INFO("main", QStringLiteral("ifconfig ") + card + QLatin1Char(' ') + state);
    const ToolRun run = runTool(QStringLiteral("ifconfig"), {card, state}, 2000);
    if (!run.started)
        return false;
    return text(run.output).contains(card);
}

bool NetWorkInterface::getNetcardStatus(const QString& card)
{
    // Without arguments ifconfig lists just the interfaces that are up, so a card that exists but
    // is down gives false here.
    return containsCard(ifconfigOutput({}, 30000), card);
}

bool NetWorkInterface::isNetcardRunning(const QString& card)
{
    // Asked for by name, a card is printed even when it is down, so its name proves nothing and
    // the RUNNING flag is searched instead.
    return ifconfigOutput({card}, 30000).contains(QLatin1String("RUNNING"));
}

QString NetWorkInterface::getActiveNetcard()
{
    if (isNetcardRunning(QStringLiteral("eth0")))
        return QStringLiteral("eth0");
    if (isNetcardRunning(QStringLiteral("wlan0")))
        return QStringLiteral("wlan0");
    return QString();
}

bool NetWorkInterface::isIPV6Enable(const QString& card)
{
    if (!isNetcardRunning(card))
        return false;
    // A link-local address is printed as inet6 too, so it is enough for true without any router on
    // the network.
    return ifconfigOutput({card}, 1000).contains(QLatin1String("inet6"));
}

QString NetWorkInterface::parseGateway(const QString& routeTable, const QString& card)
{
    const QString dev = QStringLiteral("dev ") + card;
    const QStringList lines = routeTable.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        if (!line.contains(QLatin1String("default via")) || line.contains(QLatin1String("scope")))
            continue;
        // The card named after "dev" as a whole name.
        bool onCard = false;
        // "dev eth0" is also the start of "dev eth0.5", so a hit counts only when a blank or the
        // end of the line follows it.
        for (int at = line.indexOf(dev); at >= 0 && !onCard; at = line.indexOf(dev, at + 1)) {
            const int end = at + dev.size();
            onCard = end >= line.size() || line.at(end).isSpace();
        }
        if (!onCard)
            continue;
        const int via = line.indexOf(QLatin1String("via")) + 3;
        const int devAt = line.indexOf(QLatin1String("dev"), via);
        // Reached when the line names its device before "via", which leaves no end mark for the
        // gateway.
        if (devAt < 0)
            continue;
        return line.mid(via, devAt - via).simplified();
    }
    return QString();
}

QString NetWorkInterface::getgw(const QString& card)
{
    const ToolRun run = runTool(QStringLiteral("ip"), {QStringLiteral("route"), QStringLiteral("show")}, 1000);
    return parseGateway(text(run.output), card);
}

void NetWorkInterface::getNetworkInfo(const QString& card, QString& ip, QString& mask, QString& gw, QString& mac)
{
    // Cleared first, so a card that Qt does not list leaves ip, mask and mac empty instead of the
    // caller's old texts.
    ip.clear();
    mask.clear();
    gw.clear();
    mac.clear();
    const QList<QNetworkInterface> cards = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& nic : cards) {
        if (nic.name() != card)
            continue;
        mac = nic.hardwareAddress();
        const QHostAddress loopback(QHostAddress::LocalHost);
        for (const QNetworkAddressEntry& entry : nic.addressEntries()) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol || entry.ip() == loopback)
                continue;
            ip = entry.ip().toString();
            mask = entry.netmask().toString();
            break;
        }
        break;
    }
    // The routing table is asked even when no interface matched above.
    gw = getgw(card);
}

void NetWorkInterface::clearIP(const QString& card)
{
    runTool(QStringLiteral("ip"), {QStringLiteral("addr"), QStringLiteral("flush"), QStringLiteral("dev"), card}, 1000);
}

bool NetWorkInterface::setNetwordInfo(const QString& card, const QString& ip, const QString& mask, const QString& gw)
{
    LOG_INFO("main", QStringLiteral("setNetwordInfo ip:%1;mask:%2;gw:%3").arg(ip, mask, gw));
    // Everything is checked before the card is touched, so bad values never
    // take away the address that works now.
    if (!isIPValid(ip) || !isIPValid(mask)) {
        LOG_INFO("main", QStringLiteral("failed to set ip:") + ip + QStringLiteral(" mask:") + mask);
        return false;
    }
    if (!gw.isEmpty() && !isIPValid(gw)) {
        LOG_INFO("main", QStringLiteral("failed to set gw:") + gw);
        return false;
    }
    bool up = false;
    // Up to three looks, each "no" followed by a scaled pause of 1000 ms, so an absent card is
    // refused after about 3 s plus the time of the tools.
    for (int check = 0; check < 3 && !up; ++check) {
        up = getNetcardStatus(card);
        if (!up)
            NetTiming::sleep(1000);
    }
    if (!up) {
        LOG_INFO("main", card + QStringLiteral(" is not found"));
        return false;
    }
    // From here on the former addresses are gone, and a later failure does not put them back.
    clearIP(card);

    const ToolRun address = runTool(QStringLiteral("ifconfig"), {card, ip, QStringLiteral("netmask"), mask}, 2000);
    const QString addressErr = text(address.error);
    // Success needs both a good run and an empty error output: a mere warning from ifconfig counts
    // as failure.
    if (!address.succeeded() || !addressErr.isEmpty()) {
        LOG_INFO("main", QStringLiteral("failed to set ip err:") +
                             (addressErr.isEmpty() ? QStringLiteral("ifconfig did not succeed") : addressErr));
        return false;
    }
    // Without a gateway the address alone counts as success, and no route is added.
    if (gw.isEmpty()) {
        LOG_INFO("main", QStringLiteral("failed to set gw:") + gw);
        return true;
    }
    LOG_INFO("main", QStringLiteral("set gw:") + gw);
    const ToolRun route = runTool(QStringLiteral("route"),
                                  {QStringLiteral("add"), QStringLiteral("default"), QStringLiteral("gw"), gw, card}, 1000);
    const QString routeErr = text(route.error);
    // A refused route gives false while the new address stays on the card.
    if (!route.succeeded() || !routeErr.isEmpty()) {
        LOG_INFO("main", QStringLiteral("failed to set gw err:") +
                             (routeErr.isEmpty() ? QStringLiteral("route did not succeed") : routeErr));
        return false;
    }
    return true;
}

bool NetWorkInterface::isNetValid(const QString& address)
{
    // An address is one argument and never an option of ping.
    if (address.isEmpty() || address.startsWith(QLatin1Char('-'))) {
        LOG_INFO("main", QStringLiteral("isNetValid refused address: ") + address);
        return false;
    }
    LinuxBlockCmd ping;
    ping.m_cmdList = {{QStringLiteral("ping"), address}};
    // ping runs until stopped: what it printed in 4 s is the answer.
    ping.m_timeoutMs = 4000;
    ping.start(QThread::InheritPriority);
    // 40 pauses of 100 ms match the 4000 ms limit. They use Config::msSleep directly, so the scale
    // of NetTiming does not shorten the time ping gets.
    for (int pause = 0; pause < 40 && ping.isRunning(); ++pause)
        Config::msSleep(100);
    // The result is read only after the thread has ended, and the local object must not be
    // destroyed while its thread runs.
    ping.wait();
    const QString out = ping.m_result;
    // The first line of ping repeats the address even when nobody answers, so the address alone
    // proves nothing. A reply line such as "ttl=64 time=0.4 ms" supplies the other two words.
    return out.contains(address) && out.contains(QLatin1String("ttl")) && out.contains(QLatin1String("time"));
}
