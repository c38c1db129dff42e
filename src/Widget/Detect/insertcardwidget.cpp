/*
 * Shows the insert-card animation and waits for a card by polling. While the page is visible, a
 * timer runs slotGetCardState, which reads cardStatus from the shared test record and asks for the
 * card check page once it is 1. showEvent and hideEvent start and stop the timer and the animation
 * together, so a hidden page neither polls nor animates.
 */
#include "Widget/Detect/insertcardwidget.h"

#include "ElecBox/boardtiming.h"
#include "Global/testvarsingleton.h"
#include "log/Log.h"

#include <QLabel>
#include <QMovie>

InsertCardWidget::InsertCardWidget(QWidget* parent) : BaseWidget(parent)
{
    setupUi();
    // Its format named: no probing of every image plugin at each start.
    m_movie = new QMovie(QStringLiteral(":/Icon/Detect/detect_insertCard.gif"), QByteArrayLiteral("gif"), this);
    label_shouGif->setScaledContents(true);
    label_shouGif->setMovie(m_movie);
    connect(&m_timer, &QTimer::timeout, this, &InsertCardWidget::slotGetCardState);
}

// The movie and the labels are children of this widget, so Qt deletes them with it.
InsertCardWidget::~InsertCardWidget() = default;

void InsertCardWidget::setupUi()
{
    // A name that is already set is kept.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("InsertCardWidget"));
    resize(800, 1064);

    label_shouGif = new QLabel(this);
    label_shouGif->setObjectName(QStringLiteral("label_shouGif"));
    label_shouGif->setGeometry(40, 217, 720, 480);
    label_shouGif->setStyleSheet(QStringLiteral("width: 720px;\nheight: 480px;\nbackground: #F5F5F5;\nborder-radius: 20px;"));
    label_shouGif->setAlignment(Qt::AlignCenter);

    label_10 = new QLabel(this);
    label_10->setObjectName(QStringLiteral("label_10"));
    label_10->setGeometry(44, 32, 711, 56);
    label_10->setStyleSheet(QStringLiteral("font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;\nline-height: 30px;"));
    label_10->setAlignment(Qt::AlignCenter);

    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(40, 779, 721, 191);
    label->setStyleSheet(QStringLiteral("font-size: 28px;\nfont-weight: 400;\ncolor: rgb(239, 41, 41);\nline-height: 30px;"));
    label->setAlignment(Qt::AlignCenter);
    // Lets a long translation break into several lines within the fixed box.
    label->setWordWrap(true);

    retranslateUi();
}

void InsertCardWidget::retranslateUi()
{
    setWindowTitle(tr("Form"));
    label_10->setText(tr("请插入检测卡"));
    label->setText(tr("*请插入检测卡后采集样本，“滴”声后，插卡成功"));
}

// The slot leaves the timer running, so the request repeats on each tick until hideEvent stops it.
// Any status other than 1 just means waiting for the next tick.
void InsertCardWidget::slotGetCardState()
{
    if (TestVarSingleton::getInstance()->cardStatus != 1)
        return;
    LOG_INFO("main", QStringLiteral("InsertCardWidget:Insert Card"));
    emit sigSwithPage(CardInfoCheckPage, QVariant());
}

void InsertCardWidget::showEvent(QShowEvent* event)
{
    m_timer.start(int(BoardTiming::scaled(kPollMs)));
    m_movie->start();
    BaseWidget::showEvent(event);
}

void InsertCardWidget::hideEvent(QHideEvent* event)
{
    m_timer.stop();
    m_movie->stop();
    BaseWidget::hideEvent(event);
}
