// Shots of the About page: with the library's version and without it, a
// serial number and the versions the control board answered.

#include "shotregistry.h"
#include "FixtureIni.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "ElecBox/elecframe.h"
#include "ElecBox/electhreadctrl.h"
#include "ElecBox/serialportobj.h"
#include "Global/devversion.h"
#include "Global/testvarsingleton.h"
#include "Widget/Setting/aboutinformationwidget.h"

namespace {

// The control board's version reply (serial, hardware, firmware, protocol).
void boardAnswersVersion(const QString& version)
{
    QByteArray data(1, '\0');
    for (const QByteArray& t : {QByteArray("SN1"), QByteArray("HW1"), version.toUtf8(), QByteArray("PW1")}) {
        data.append(char(t.size()));
        data.append(t);
    }
    QByteArray frame = ElecFrame::pack(ELEC_VERSION, data);
    SerialPortObj::appendCrc32(frame);
    Ack ack;
    ElecFrame& f = ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame;
    f.m_curCmd = ELEC_VERSION;
    f.parseFrame(frame, ack);
}

QWidget* aboutPage(QWidget* host, const QString& library)
{
    TestVarSingleton::getInstance()->showVer = false;
    DevVersion::getInstance()->m_appVersion = QStringLiteral("V3.0.14.13");
    DevVersion::getInstance()->m_cloudLibVersion = library;
    boardAnswersVersion(QStringLiteral("V1.2.3"));
    tqtest::writeIni(QStringLiteral("DeviceOption"), {QStringLiteral("SNcode")}, {QStringLiteral("60000123456")},
                         AppPaths::settingsFile());
    auto* p = new AboutInformationWidget(host);
    p->setGeometry(0, 0, 800, 1064);
    return p;
}

} // namespace

TQ_SHOT(about)
{
    return aboutPage(host, QStringLiteral("HC 1.0.2"));
}

TQ_SHOT(about_no_library)
{
    return aboutPage(host, QString());
}
