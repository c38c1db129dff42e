#pragma once

#include "ElecBox/samplerawdata.h"
#include "Util/Production/productionboard.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QSerialPort;

// The NTC heater sensor against the production line's reference
// thermometer fixture: calibration (mode 0) and check (any other mode).
// Every operation runs in the calling driver's pool thread, one run at a
// time; the fixture port exists only during a run.
class NtcCali
{
public:
    // The fixture's commands.
    enum ToolCommand : quint16 {
        ToolStatus = 0xCD84,
        ToolTemperature = 0xCD85,
    };

    // What the reply reader made of the bytes received so far.
    struct ToolReply
    {
        enum State {
            Incomplete, // no whole frame yet: wait for more
            Refused,    // a whole frame that is not a sound reply to the request
            Accepted,
        };
        State state = Incomplete;
        int consumed = 0; // bytes at the front the reader is done with
        int value = 0;    // status byte, or the temperature in tenths of degC
    };

    static NtcCali* getInstance();

    // How it ended, with the failure text. value: in a calibration the
    // difference board minus fixture (degC) once the measurement succeeded,
    // in a check the board's mean heater temperature on a pass; unchanged
    // otherwise. The fixture port is closed on return.
    CaliResult startNtcCali(int mode, float& value);

    // Opens the fixture port and asks for its status.
    QString initTempTool();
    QString startTempTool();
    bool seriaPortInit();
    void seriaPortUnInit();

    // The 11-byte request: 7B 02 0007 <cmd> FF and its CRC-32, most
    // significant byte first.
    static QByteArray commandFrame(quint16 cmd);
    void sendCmd(int cmd);
    void sendToTool(QByteArray frame);
    // Reads the first reply to cmd out of bytes: everything before the
    // first 7B 02 is skipped; the frame's length, CRC-32, command and data
    // must fit the request.
    static ToolReply parseToolReply(const QByteArray& bytes, quint16 cmd);
    // A temperature the fixture can really have read (degC).
    static bool plausibleToolTemp(float degC);

    // Fixture ready (status 1). Sets *answered when any sound reply came.
    bool checkToolStatus(bool* answered = nullptr);
    // The fixture's temperature (degC); false when no sound, plausible
    // reading came in two requests.
    bool getToolTemp(float& degC);

    // One fresh sample frame of the main board, given the bound of a
    // parameter block (ProductionBoard::kParamReplyMs); false on a time-out.
    bool getDevRawData(SampleRawData& frame);
    // Starts heating and waits for the target.
    QString waitHeat();
    // The calibration measurement: true and dif set on success, else the
    // failure text in *failure.
    bool getTempDif(float& dif, QString* failure = nullptr);
    // The check measurement; value = the board's mean on a pass.
    QString checkTempDif(float& value);

    // Judging a window of pairs, as both measurements do.
    static float spread(QList<float> values);
    static float mean(const QList<float>& values);

    QSerialPort* serialPort = nullptr;

    // A fixture reply that is not whole within this (ms, real time) is
    // missing; the wait ends as soon as it is in.
    static constexpr int kToolReplyMs = 500;
    // The temperatures the fixture can really read (degC).
    static constexpr float kToolMinTemp = 0.0f;
    static constexpr float kToolMaxTemp = 100.0f;

private:
    NtcCali() = default;
    // One request and the wait for its sound reply, at most kToolReplyMs.
    bool requestTool(quint16 cmd, int& value);
    CaliResult calibrate(float& value);
    QString settle();
    QString cardPulledText() const;

    int m_mode = 0;
};

bool tempSort(const float& a, const float& b);
