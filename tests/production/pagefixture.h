#pragma once

// What the calibration and check page tests share: the production menu on
// a host, the real main-board link against the simulated board, card
// insertion with a picture the simulated camera shows, drivers that record
// their calls and return scripted values, and the shared boxes answered.

#include "boardfixture.h"
#include "CardCodes.h"
#include "../ui_samplepages/samplepagehost.h"

#include "ElecBox/electhreadctrl.h"
#include "Global/testvarsingleton.h"
#include "SingletonThreads/Card/checkcardthread.h"
#include "Util/Production/iparamcheck.h"
#include "Util/Production/iparamgeneration.h"
#include "Util/Production/productionstatus.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/Setting/Production/productionmain.h"
#include "Widget/Setting/Production/statusbutton.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <functional>

namespace prodtest {

using Pumps = QList<QPair<QPair<int, int>, float> >;
using Leds = QList<QPair<int, int> >;

// What a driver saw when it was called.
struct Call
{
    QString name;
    int target = 0;
    bool menuEnabled = true;
};

// A driver's scripted answer: the error text, the outcome of a failure and
// the values.
struct Script
{
    QString err;
    CaliOutcome failed = CaliOutcome::Failed;
    QList<float> values;
    float value = 0.0f;
    Leds leds;
    Pumps pumps;
};

struct Record
{
    QList<Call> calls;
    Script script;
    QWidget* menu = nullptr;
    void take(const QString& name, int target = 0)
    {
        calls << Call{name, target, menu ? menu->isEnabled() : true};
    }
    QStringList names() const
    {
        QStringList out;
        for (const Call& c : calls)
            out << c.name;
        return out;
    }
};

class FakeGeneration : public IParamGeneration
{
public:
    explicit FakeGeneration(Record* r) : m_r(r) {}
    CaliResult startPressureCali(QList<float>& averages) override
    {
        m_r->take("pressure");
        averages = m_r->script.values;
        return result();
    }
    CaliResult startNtcCali(float& difference) override
    {
        m_r->take("ntc");
        difference = m_r->script.value;
        return result();
    }
    CaliResult startLedCali(int target, Leds& leds) override
    {
        m_r->take("led", target);
        leds = m_r->script.leds;
        return result();
    }
    CaliResult startPumpPeriodCali(Pumps& pumps) override
    {
        m_r->take("pump");
        pumps = m_r->script.pumps;
        return result();
    }

private:
    CaliResult result() const
    {
        const QString& err = m_r->script.err;
        return {err.isEmpty() ? CaliOutcome::Passed : m_r->script.failed, err};
    }
    Record* m_r;
};

class FakeCheck : public IParamCheck
{
public:
    explicit FakeCheck(Record* r) : m_r(r) {}
    QList<float> startPressureChk(PressureChkType type, QString& err) override
    {
        m_r->take(type == HighTempChk ? "highpressure" : "pressure");
        err = m_r->script.err;
        return m_r->script.values;
    }
    float startNtcChk(QString& err) override
    {
        m_r->take("ntc");
        err = m_r->script.err;
        return m_r->script.value;
    }
    Leds startLedChk(int target, QString& err) override
    {
        m_r->take("led", target);
        err = m_r->script.err;
        return m_r->script.leds;
    }
    Pumps startPumpPeriodChk(QString& err) override
    {
        m_r->take("pump");
        err = m_r->script.err;
        return m_r->script.pumps;
    }

private:
    Record* m_r;
};

inline ElecFrame* board() { return &ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame; }

// The record's bytes in the status file.
inline QByteArray fileBytes()
{
    return tqtest::readFile(StatusSave::statusFile());
}

inline QByteArray bytesOf(const ProductionStatus& s)
{
    return QByteArray(reinterpret_cast<const char*>(&s), int(sizeof(s)));
}

inline qint16 word(const QByteArray& b, int at)
{
    return qint16(quint16(quint8(b.at(at))) | (quint16(quint8(b.at(at + 1))) << 8));
}

// Saves a record in which every status byte is the given value.
inline ProductionStatus allStatuses(int v)
{
    ProductionStatus s;
    quint8* b = reinterpret_cast<quint8*>(&s);
    for (int i = 0; i < 15; ++i)
        b[i] = quint8(v);
    for (int i = 83; i < 92; ++i)
        b[i] = quint8(v);
    return s;
}

// The shared boxes a step raised, each answered with OK as it showed; the
// menu's state while each box was up.
class BoxAnswerer : public QObject
{
public:
    explicit BoxAnswerer(QWidget* menu) : m_menu(menu)
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, this, [this] {
            const QString text = samplepages::okBoxText();
            if (text.isEmpty())
                return;
            texts << text;
            menuAtBox << (m_menu ? m_menu->isEnabled() : true);
            if (onBox)
                onBox(text);
            samplepages::pressOk();
        });
        m_poll.start();
    }
    QStringList texts;
    QList<bool> menuAtBox;
    std::function<void(const QString&)> onBox;

private:
    QWidget* m_menu;
    QTimer m_poll;
};

// The production menu on a host, the main-board link up against the
// simulated board (scaled), the camera preloaded.
class Bench
{
public:
    Bench()
    {
        host.resize(800, 1280);
        QDir().mkpath(QFileInfo(StatusSave::statusFile()).absolutePath());
        DialogSingleton::getInstance()->init(&host);
        ElecThreadCtrl::getInstance()->startThread(QStringLiteral("/dev/ttyS5"));
        // The board's own clock at the scale of the host's waits.
        board.command(QStringLiteral("pace %1").arg(boardtest::kScale));
    }
    bool linked() const
    {
        return QTest::qWaitFor([] { return ElecThreadCtrl::getInstance()->m_elecUart.isInitDone(); }, 20000);
    }
    void build()
    {
        menu = new ProductionMain(&host);
        menu->setGeometry(0, 0, 800, 1064);
        tabs = menu->findChild<QTabWidget*>(QStringLiteral("tabWidget"));
        host.show();
    }
    ~Bench()
    {
        CheckCardThread::getInstance()->stopCheck();
        CheckCardThread::getInstance()->wait(10000);
        delete menu;
        ElecThreadCtrl::getInstance()->stopThread();
    }
    template <class Page>
    Page* page(const char* name) const
    {
        return menu->findChild<Page*>(QString::fromLatin1(name));
    }
    void showTab(int index)
    {
        tabs->setCurrentIndex(index);
    }
    // The card in (with a picture of that code for the camera, or none) or
    // out, as the link's record has it.
    bool setCard(bool in, const QString& code = QString())
    {
        QString line = in ? QStringLiteral("insert") : QStringLiteral("pull");
        if (in && !code.isNull()) {
            const QString path = board.root.sysPath(QStringLiteral("/tmp/card-%1.png").arg(++m_pictures));
            if (!tqtest::CardCodes::writePicture(code, path))
                return false;
            line += QLatin1Char(' ') + path;
        }
        board.command(line);
        return QTest::qWaitFor([in] { return (TestVarSingleton::getInstance()->cardStatus != 0) == in; }, 10000);
    }

    boardtest::Bench board;
    QWidget host;
    ProductionMain* menu = nullptr;
    QTabWidget* tabs = nullptr;

private:
    int m_pictures = 0;
};

} // namespace prodtest
