#pragma once

#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

class OKInformationDialog;
class QLabel;
class QSlider;
class TQ310;

// The start-up screen. 100 ms after it is shown it brings the instrument up
// in the GUI thread, one step after the other: kernel image, LED board,
// back-light, sounds, main board, main window and, with no card in the slot,
// the boot self-check, whose faults are stored and listed. Then it hides and
// shows the main window, which it keeps as its child. Every wait is a nested
// event loop, so the screen keeps painting.
class BootWidget : public QWidget
{
    Q_OBJECT

public:
    explicit BootWidget(QWidget* parent = nullptr);
    ~BootWidget() override;

    TQ310* mainWindow() const { return m_mainWidget; }
    QSlider* progressSlider() const { return m_progressSlider; }
    QLabel* informationLabel() const { return m_labelInformation; }
    OKInformationDialog* faultDialog() const { return m_okDialog; }
    int barRange() const { return m_barRange; }

    // The kernel build from "uname -v" ("#17 ..." gives 17), or kUnknownBuild
    // when the tool failed or printed no number.
    int getKernelVersion();
    // Writes a waiting kernel image to an old kernel once and reboots.
    // False when start-up must end (the board is rebooting).
    bool upgradeKernel();
    // The configured serial number is on the exempt list ("ExemptSNcodes" of
    // group "DeviceOption", empty by default).
    bool isIncludeSNCode();

    // Tests only: how the sequence waits; fn gets the unscaled length in ms.
    // The default is BoardTiming::sleep. An empty fn restores it.
    void setSleeper(std::function<void(unsigned)> fn);

    static constexpr int kUnknownBuild = -1;

public slots:
    void slotRecvCode(QString msg);
    void slotScanCodeFail();
    void progressSliderChange();
    void slotInitModule();
    void slotSelfCheckEnd(QStringList errCodeList);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void initFace();
    void calcBarRange();
    void initProgressSlider();
    void barToEnd();
    void initLed();
    void initBackLignt();
    void initSoundDev();
    void initElec();
    void initUI();
    void bootSelfCheck();
    void initScanCode();
    // False once the program is to stop (then it does not pause).
    bool wait(unsigned ms);

    QLabel* m_labelInformation = nullptr;
    QSlider* m_progressSlider = nullptr;
    OKInformationDialog* m_okDialog = nullptr;
    QPointer<TQ310> m_mainWidget;
    QTimer m_progressTimer;
    QMap<QString, QString> errCodeTextMap;
    int m_barRange = 0;
    bool m_isSelfCheckEnd = false;
    bool m_elecStarted = false;
    std::function<void(unsigned)> m_sleeper;
};
