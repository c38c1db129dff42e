/*
 * Turns card and camera signals into page switches. An insert signal starts a scan, whose result
 * comes back later as a code or as a failure; the code is then decoded, or the failure box asks
 * how to go on. The connections last as long as the page, so the signal slots first check that it
 * is visible and drop what arrives while another page is up. selfCheckCardRead in TestVarSingleton
 * is cleared on each show and set only for a matching card, so it tells whether this visit read
 * one.
 */
#include "Widget/SelfCheck/selfcheckinsertcardwidget.h"

#include "Config/Config.h"
#include "ElecBox/electhreadctrl.h"
#include "Global/testvarsingleton.h"
#include "SingletonThreads/Camera/qrcodesingleton.h"
#include "SingletonThreads/sound/speakervoicesingleton.h"
#include "Util/QRCode/qrcodetool.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/SelfCheck/selfcheckinsertcarddialog.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMovie>
#include <QVBoxLayout>

SelfCheckInsertCardWidget::SelfCheckInsertCardWidget(QWidget* parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("SelfCheckInsertCardWidget"));
    resize(800, 1064);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(40, 100, 40, 60);
    column->setSpacing(40);

    m_prompt = new QLabel(this);
    m_prompt->setObjectName(QStringLiteral("label_10"));
    m_prompt->setStyleSheet(QStringLiteral("font-size: 32px; color: #4D4D4D;"));
    m_prompt->setAlignment(Qt::AlignCenter);
    column->addWidget(m_prompt);

    m_gif = new QLabel(this);
    m_gif->setObjectName(QStringLiteral("label_shouGif"));
    m_gif->setFixedSize(720, 480);
    m_gif->setAlignment(Qt::AlignCenter);
    m_gif->setStyleSheet(QStringLiteral("background: #F5F5F5; border-radius: 20px;"));
    column->addWidget(m_gif, 0, Qt::AlignHCenter);
    column->addStretch();

    m_cancel = new IconButton(this);
    m_cancel->setObjectName(QStringLiteral("pushButton_cancel"));
    m_cancel->setFixedSize(240, 64);
    column->addWidget(m_cancel, 0, Qt::AlignHCenter);

    // The box is a child of the page's parent, not of the page, so deleting the page does not
    // delete it. The QPointer turns null if that parent destroys the box first, which the
    // destructor relies on.
    m_dialog = new SelfCheckInsertCardDialog(parentWidget());
    m_dialog->hide();

    retranslateUi();
    initFace();
    QMetaObject::connectSlotsByName(this);

    // These string-based connections are matched at run time: a changed signal or slot signature
    // still compiles, but the connection then fails.
    ElecFrame* board = &ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame;
    connect(board, SIGNAL(sigInsertCard()), this, SLOT(slotInsertCard()));
    connect(board, SIGNAL(sigPullCard()), this, SLOT(slotPullCard()));
    QRCodeSingleton* camera = QRCodeSingleton::getInstance();
    connect(camera, SIGNAL(sigSendCode(QString)), this, SLOT(slotRecvCode(QString)));
    connect(camera, SIGNAL(sigScanCodeFail()), this, SLOT(slotScanCodeFail()));
}

SelfCheckInsertCardWidget::~SelfCheckInsertCardWidget()
{
    // A dialog without a parent page would outlive the page.
    if (m_dialog && !m_dialog->parent())
        delete m_dialog;
}

void SelfCheckInsertCardWidget::retranslateUi()
{
    m_prompt->setText(tr("请插入自检卡"));
    m_cancel->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_cancel_normal.png"),
                            QStringLiteral(":/Icon/Common/Button/pushButton_cancel_click.png"),
                            QStringLiteral(":/Icon/Common/Button/pushButton_cancel_grey.png"), tr("取消"));
}

void SelfCheckInsertCardWidget::initFace()
{
    m_movie = new QMovie(QStringLiteral(":/Icon/Detect/detect_insertCard.gif"), QByteArray(), this);
    // Takes the 720 x 480 fixed in the constructor, so initFace() must run after the label has its
    // size.
    m_movie->setScaledSize(m_gif->size());
    m_gif->setMovie(m_movie);
}

void SelfCheckInsertCardWidget::scanCode()
{
    // Returns no code itself; the outcome arrives through slotRecvCode() or slotScanCodeFail().
    QRCodeSingleton::getInstance()->startScan();
}

void SelfCheckInsertCardWidget::hideAllDlg()
{
    m_dialog->hide();
}

void SelfCheckInsertCardWidget::slotInsertCard()
{
    if (!isVisible())
        return;
    LOG_INFO("main", QStringLiteral("slotInsertCard"));
    SpeakerVoiceSingleton::getInstance()->playSound(SpeakerVoiceThread::Information, 0);
    scanCode();
}

void SelfCheckInsertCardWidget::slotPullCard()
{
    if (!isVisible())
        return;
    emit sigSwithPage(DailyMaintenancePage, QVariant());
}

void SelfCheckInsertCardWidget::slotRecvCode(QString code)
{
    // A scan can finish after the user has left the page; its code must not switch pages then.
    if (!isVisible())
        return;
    decodeString(code);
}

void SelfCheckInsertCardWidget::decodeString(QString code)
{
    LOG_INFO("main", QStringLiteral("decodeString code:") + code);
    QRCodeTool tool;
    if (tool.selfCheckCardCode(code).second == QLatin1String("InstrumentSelfCheck")) {
        // Set before the signal, because a directly connected receiver runs inside the emit and
        // would otherwise still see false.
        TestVarSingleton::getInstance()->selfCheckCardRead = true;
        emit sigSwithPage(SelfCheckingPage, QVariant());
        return;
    }
    // Any other code keeps the page up. No new scan is started here, so the next try begins with
    // the next insert signal.
    m_movie->stop();
    Config::msSleep(500);
    DialogSingleton::getInstance()->showOkDlg(QCoreApplication::translate("QObject", "此卡为检测卡,请插入自检卡"),
                                              BaseDialog::WarningType, true, true);
    m_movie->start();
}

void SelfCheckInsertCardWidget::slotScanCodeFail()
{
    if (!isVisible())
        return;
    m_movie->stop();
    Config::msSleep(500);
    // Waits here until the box is hidden. Hiding it without a click, as hideEvent() does, leaves
    // continueClicked false and so ends in the cancel branch.
    m_dialog->exec();
    // On this path selfCheckCardRead keeps the false from showEvent(), which sets this run apart
    // from one with a card that was read.
    if (m_dialog->continueClicked)
        emit sigSwithPage(SelfCheckingPage, QVariant());
    else
        emit sigSwithPage(DailyMaintenancePage, QVariant());
}

void SelfCheckInsertCardWidget::on_pushButton_cancel_clicked()
{
    // Disabled through the pause and the question and enabled again after either answer, so a
    // second tap cannot stack another question on the first.
    m_cancel->setEnabled(false);
    m_movie->stop();
    Config::msSleep(100);
    // A confirmed cancel leaves the animation stopped, as showEvent() starts it again on the next
    // visit; a declined one resumes it here.
    if (DialogSingleton::getInstance()->showInfoDlg(QCoreApplication::translate("QObject", "确定要取消检测吗？"),
                                                    QCoreApplication::translate("SelfCheckInsertCardWidget", "确定"),
                                                    QCoreApplication::translate("SelfCheckInsertCardWidget", "取消")))
        emit sigSwithPage(DailyMaintenancePage, QVariant());
    else
        m_movie->start();
    m_cancel->setEnabled(true);
}

void SelfCheckInsertCardWidget::showEvent(QShowEvent* event)
{
    // Clears what an earlier visit left, so a run continued without a code is not taken for one
    // with a card that was read.
    TestVarSingleton::getInstance()->selfCheckCardRead = false;
    m_movie->start();
    BaseWidget::showEvent(event);
}

void SelfCheckInsertCardWidget::hideEvent(QHideEvent* event)
{
    m_movie->stop();
    // The box is not a child of this page and would not vanish with it, so it is hidden
    // explicitly.
    hideAllDlg();
    BaseWidget::hideEvent(event);
}
