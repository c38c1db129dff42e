#pragma once

#include "Util/Production/modemreply.h"
#include "Widget/basewidget.h"

class QGridLayout;
class QLabel;
class QPushButton;
class QSerialPort;

class Ui__4GWidget
{
public:
    QWidget* layoutWidget = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* label_iccid = nullptr;
    QPushButton* pushButton_iccid = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* label_status = nullptr;
    QPushButton* pushButton_status = nullptr;
    QLabel* label_4 = nullptr;
    QLabel* label_signal = nullptr;
    QPushButton* pushButton_signal = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

// The 4G modem test page: ICCID, registration and signal over the modem's
// AT port, which is open only while the page shows. Stores nothing.
class _4GWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit _4GWidget(QWidget* parent = nullptr);
    ~_4GWidget() override;

    const Ui__4GWidget& form() const { return *ui; }
    // The open port while the page shows (tests look at what waits in it).
    QSerialPort* serialPort() const { return m_serialPort; }

    bool init4GSerial();
    void seriaPortUnInit();
    QString getIccid();
    QString getStatus();
    QString getSignal();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void on_pushButton_iccid_clicked();
    void on_pushButton_status_clicked();
    void on_pushButton_signal_clicked();

private:
    QString exchange(ModemReply::Query query);

    Ui__4GWidget* ui;
    QSerialPort* m_serialPort = nullptr;
    // Per command: replies still owed to its exchanges on the open port
    // that ended without them; the modem may yet send each of them in front
    // of a later reply.
    int m_replyOwed[3] = {};
};
