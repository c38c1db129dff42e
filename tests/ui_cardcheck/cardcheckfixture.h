#pragma once

// What the card-check tests share: the main board's threshold block set
// through the frame parser, card-check frames put straight into the board's
// frame queue, the commands the board link was asked to send, and card codes.

#include "TestSupport.h"

#include "ElecBox/elecframe.h"
#include "ElecBox/electhreadctrl.h"
#include "ElecBox/serialportobj.h"

#include <QDate>
#include <QObject>

namespace cardtest {

inline ElecFrame& board()
{
    return ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame;
}

// The threshold block as the board answers 0xCD50: 36 little-endian words;
// the LED limits are words 5 and 6 (bytes 8-11), the pressure limit word 7
// (bytes 12-13).
inline void setThresholds(qint16 ledLow, qint16 ledHigh, qint16 pressure)
{
    QByteArray block(72, '\0');
    auto put = [&block](int at, qint16 v) {
        block[at] = char(v & 0xFF);
        block[at + 1] = char((v >> 8) & 0xFF);
    };
    put(8, ledLow);
    put(10, ledHigh);
    put(12, pressure);
    put(0, 77); // a neighbour the worker does not read
    put(14, 1234);
    QByteArray frame = ElecFrame::pack(ElecCommand(0xCD50), QByteArray(1, '\0') + QByteArray::fromHex("0048") + block);
    SerialPortObj::appendCrc32(frame);
    Ack ack;
    board().m_curCmd = 0xCD50;
    board().parseFrame(frame, ack);
    board().m_curCmd = 0;
}

// A card-check frame: status, first PWM, the other four PWM values, one
// pressure for every channel, one LED value for every LED.
inline SampleRawData frame(int status, int pwm0, double pressure = 0.0, int led = 2000, int otherPwm = 300)
{
    SampleRawData r;
    r.status = status;
    r.pwmList = {pwm0, otherPwm, otherPwm, otherPwm, otherPwm};
    for (int ch = 0; ch < 5; ++ch)
        r.pressureList.append(qMakePair(ch, pressure));
    for (int i = 0; i < 11; ++i)
        r.ledList.append(led);
    for (int i = 0; i < 5; ++i)
        r.pumpVolList.append(3.0);
    return r;
}

inline void queue(const QList<SampleRawData>& frames)
{
    for (const SampleRawData& f : frames)
        board().setDataToQueue(f);
}

// The command words the board link was asked to send, in order, collected
// in the receiver's thread.
class SentCommands : public QObject
{
public:
    SentCommands()
    {
        connect(&board(), &ElecFrame::sendDataSig, this,
                [this](QByteArray data, bool) {
                    if (data.size() >= 6)
                        words.append(quint16((quint8(data.at(4)) << 8) | quint8(data.at(5))));
                },
                Qt::QueuedConnection);
    }
    QList<quint16> words;
};

// A coagulation card code: platform 1, project, sample type, the production
// date as date code, validity, n calibration parameters and the production
// date in plain digits; optionally "_" and configuration ids.
inline QString dateCode(const QDate& d)
{
    return QString(QChar('A' + d.year() - 2022)) + QChar('A' + d.month() - 1) + QString::asprintf("%02d", d.day());
}

inline QString coagCode(const QString& project, int params, const QDate& made, int months, const QString& sample = "1",
                        const QString& paramText = "100101", const QString& ids = QString())
{
    QString code = "1" + project + sample + dateCode(made) + QString::asprintf("%02d", months);
    for (int i = 0; i < params; ++i)
        code += paramText;
    code += made.toString("yyyyMMdd");
    if (!ids.isEmpty())
        code += "_" + ids;
    return code;
}

// A blood-typing card code: species 1 dog, 2 cat.
inline QString bloodCode(int species, const QDate& made, int months)
{
    return "20" + QString::number(species) + "1" + dateCode(made) + QString::asprintf("%02d", months) + "K7Q";
}

} // namespace cardtest
