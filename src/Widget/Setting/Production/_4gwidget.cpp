#include "Widget/Setting/Production/_4gwidget.h"

#include "Config/AppPaths.h"
#include "ElecBox/boardtiming.h"
#include "Widget/Setting/Production/statusbutton.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSerialPort>
#include <QTimer>

#include <algorithm>
#include <iterator>

namespace {

constexpr unsigned kReplyWaitMs = 1000;

QString devicePath()
{
    return AppPaths::sysPath(QStringLiteral("/dev/ttyUSB3"));
}

} // namespace

void Ui__4GWidget::setupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("_4GWidget"));
    page->resize(800, 1064);
    page->setStyleSheet(QStringLiteral(
        "border: 1px solid #666666;\nborder-radius: 10px;\nfont-size: 28px;\nfont-weight: 400;\ncolor: #4D4D4D;"));
    layoutWidget = new QWidget(page);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    // Rows tall enough for a button caption on two lines.
    layoutWidget->setGeometry(QRect(40, 30, 721, 270));
    gridLayout = new QGridLayout(layoutWidget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);

    auto label = [&](const char* name) {
        auto* l = new QLabel(layoutWidget);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto button = [&](const char* name) {
        auto* b = new QPushButton(layoutWidget);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumHeight(84);
        // One column of buttons as wide as the ICCID one.
        b->setMaximumWidth(200);
        return b;
    };
    label_2 = label("label_2");
    label_2->setMinimumWidth(150);
    label_2->setMaximumWidth(150);
    label_iccid = label("label_iccid");
    // The 20 digits of an ICCID fit the answer column.
    label_iccid->setStyleSheet(QStringLiteral("font-size: 24px;"));
    pushButton_iccid = button("pushButton_iccid");
    label_3 = label("label_3");
    label_status = label("label_status");
    pushButton_status = button("pushButton_status");
    label_4 = label("label_4");
    label_4->setMinimumWidth(220);
    label_signal = label("label_signal");
    pushButton_signal = button("pushButton_signal");

    gridLayout->addWidget(label_2, 0, 0);
    gridLayout->addWidget(label_iccid, 0, 1);
    gridLayout->addWidget(pushButton_iccid, 0, 2);
    gridLayout->addWidget(label_3, 1, 0);
    gridLayout->addWidget(label_status, 1, 1);
    gridLayout->addWidget(pushButton_status, 1, 2);
    gridLayout->addWidget(label_4, 2, 0);
    gridLayout->addWidget(label_signal, 2, 1);
    gridLayout->addWidget(pushButton_signal, 2, 2);
    retranslateUi(page);
}

void Ui__4GWidget::retranslateUi(QWidget* page)
{
    page->setWindowTitle(QCoreApplication::translate("_4GWidget", "Form"));
    label_2->setText(QCoreApplication::translate("_4GWidget", "ICCID:"));
    pushButton_iccid->setText(QCoreApplication::translate("_4GWidget", "获取ICCID"));
    label_3->setText(QCoreApplication::translate("_4GWidget", "状态:"));
    pushButton_status->setText(QCoreApplication::translate("_4GWidget", "获取状态"));
    label_4->setText(QCoreApplication::translate("_4GWidget", "信号强度:"));
    pushButton_signal->setText(QCoreApplication::translate("_4GWidget", "获取信号强度"));
}

_4GWidget::_4GWidget(QWidget* parent) : BaseWidget(parent), ui(new Ui__4GWidget)
{
    ui->setupUi(this);
    QMetaObject::connectSlotsByName(this);
}

_4GWidget::~_4GWidget()
{
    seriaPortUnInit();
    delete ui;
}

void _4GWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && ui)
        ui->retranslateUi(this);
    BaseWidget::changeEvent(event);
}

void _4GWidget::showEvent(QShowEvent* event)
{
    BaseWidget::showEvent(event);
    init4GSerial();
}

void _4GWidget::hideEvent(QHideEvent* event)
{
    BaseWidget::hideEvent(event);
    seriaPortUnInit();
}

bool _4GWidget::init4GSerial()
{
    if (!m_serialPort)
        m_serialPort = new QSerialPort();
    if (m_serialPort->isOpen())
        return true;
    m_serialPort->setPortName(devicePath());
    std::fill(std::begin(m_replyOwed), std::end(m_replyOwed), 0);
    if (!m_serialPort->open(QIODevice::ReadWrite)) {
        LOG_INFO("main", QStringLiteral("Can not open ") + m_serialPort->portName());
        return false;
    }
    m_serialPort->setBaudRate(QSerialPort::Baud115200, QSerialPort::AllDirections);
    m_serialPort->setParity(QSerialPort::NoParity);
    m_serialPort->setDataBits(QSerialPort::Data8);
    m_serialPort->setStopBits(QSerialPort::OneStop);
    m_serialPort->setFlowControl(QSerialPort::NoFlowControl);
    return true;
}

void _4GWidget::seriaPortUnInit()
{
    if (!m_serialPort)
        return;
    if (m_serialPort->isOpen())
        m_serialPort->close();
    // Deferred: an exchange may be waiting on the port in a nested loop.
    m_serialPort->deleteLater();
    m_serialPort = nullptr;
}

QString _4GWidget::exchange(ModemReply::Query query)
{
    const QPointer<_4GWidget> self(this);
    QPointer<QSerialPort> port(m_serialPort);
    QByteArray stream;
    // Complete replies of this command that the stream must hold before
    // the last one can be this exchange's own.
    int wanted = 1;
    if (port && port->isOpen()) {
        // What is left in the port came before this command: the replies
        // owed to earlier exchanges, or strays. It stays in front of the
        // stream so that no late reply goes uncounted; none of it can be
        // this exchange's answer.
        stream = port->readAll();
        wanted = qMax(m_replyOwed[query], ModemReply::find(query, stream).completeCount) + 1;
        port->write(ModemReply::command(query));
        // Up to the reply wait, ended early by this command's own reply.
        const QDeadlineTimer deadline(int(BoardTiming::scaled(kReplyWaitMs)));
        while (port && !deadline.hasExpired()) {
            QEventLoop loop;
            QTimer::singleShot(int(qMax<qint64>(deadline.remainingTime(), 0)), &loop, &QEventLoop::quit);
            connect(port.data(), &QIODevice::readyRead, &loop, &QEventLoop::quit);
            connect(port.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
            if (port->bytesAvailable() == 0)
                loop.exec();
            if (!port || !port->isOpen())
                break;
            stream += port->readAll();
            if (ModemReply::find(query, stream).completeCount >= wanted)
                break;
        }
    }
    // The modem's text is outside input: only its start goes to the log.
    constexpr int kLoggedBytes = 200;
    LOG_INFO("main", QStringLiteral("rec:") + QString::fromUtf8(stream.left(kLoggedBytes))
                         + (stream.size() > kLoggedBytes ? QStringLiteral("...") : QString()));
    const ModemReply::Found found = ModemReply::find(query, stream);
    // Short of the wanted count, every reply read was owed to an earlier
    // exchange and this one's is owed in turn. A reply cut short after all
    // the owed ones is this exchange's own, read as far as it came.
    const bool answered = found.completeCount >= wanted
                          || (found.found && !found.complete && found.completeCount == wanted - 1);
    if (self) {
        for (const ModemReply::Query q : {ModemReply::Iccid, ModemReply::Status, ModemReply::Signal}) {
            if (q == query)
                m_replyOwed[q] = answered ? 0 : wanted - found.completeCount;
            else
                m_replyOwed[q] = qMax(0, m_replyOwed[q] - ModemReply::find(q, stream).completeCount);
        }
    }
    return ModemReply::answer(query, answered ? found.reply : QByteArray());
}

QString _4GWidget::getIccid()
{
    return exchange(ModemReply::Iccid);
}

QString _4GWidget::getStatus()
{
    return exchange(ModemReply::Status);
}

QString _4GWidget::getSignal()
{
    return exchange(ModemReply::Signal);
}

void _4GWidget::on_pushButton_iccid_clicked()
{
    WidgetDisable guard(this, 3);
    QPointer<_4GWidget> self(this);
    const QString iccid = getIccid();
    if (self)
        ui->label_iccid->setText(iccid);
}

void _4GWidget::on_pushButton_status_clicked()
{
    WidgetDisable guard(this, 3);
    QPointer<_4GWidget> self(this);
    const QString status = getStatus();
    if (self)
        ui->label_status->setText(status);
}

void _4GWidget::on_pushButton_signal_clicked()
{
    WidgetDisable guard(this, 3);
    QPointer<_4GWidget> self(this);
    const QString signal = getSignal();
    if (self)
        ui->label_signal->setText(signal + QStringLiteral(" (10~31)"));
}
