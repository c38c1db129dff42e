/*
 * Asks the user to insert a card and moves on when the board reports one. The board's signal stays
 * connected for the life of the page, so its slot acts only while the page is visible. The
 * animation runs between show and hide. Cancel asks for confirmation before it returns to the QC
 * home page.
 */
#include "Widget/QC/qctestinsertcardwidget.h"

#include "ElecBox/electhreadctrl.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "log/Log.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QVBoxLayout>

// setupUi has to run first, because the movie and the cancel connection need the label and the
// button it creates.
QCTestInsertCardWidget::QCTestInsertCardWidget(QWidget* parent) : BaseWidget(parent)
{
    setupUi();
    m_movie = new QMovie(QStringLiteral(":/Icon/Detect/detect_insertCard.gif"), QByteArray(), this);
    // Stretches each frame to the label's fixed 720 x 480, whatever size the animation has.
    label_shouGif->setScaledContents(true);
    label_shouGif->setMovie(m_movie);
    connect(&ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame, &ElecFrame::sigInsertCard, this,
            &QCTestInsertCardWidget::slotInsertCard);
    connect(pushButton_cancel, &QAbstractButton::clicked, this, &QCTestInsertCardWidget::on_pushButton_cancel_clicked);
}

QCTestInsertCardWidget::~QCTestInsertCardWidget() = default;

void QCTestInsertCardWidget::setupUi()
{
    // A name given before this call is kept.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("QCTestInsertCardWidget"));
    resize(800, 1064);

    auto* column = new QVBoxLayout(this);
    // The side margins leave 800 - 2 * 40 = 720 px, exactly the fixed width of the animation
    // label.
    column->setContentsMargins(40, 32, 40, 60);
    column->setSpacing(40);

    label_10 = new QLabel(this);
    label_10->setObjectName(QStringLiteral("label_10"));
    label_10->setMinimumHeight(56);
    label_10->setStyleSheet(QStringLiteral("font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;"));
    label_10->setAlignment(Qt::AlignCenter);
    column->addWidget(label_10);

    label_shouGif = new QLabel(this);
    label_shouGif->setObjectName(QStringLiteral("label_shouGif"));
    label_shouGif->setFixedSize(720, 480);
    label_shouGif->setStyleSheet(QStringLiteral("background: #F5F5F5;\nborder-radius: 20px;"));
    label_shouGif->setAlignment(Qt::AlignCenter);
    column->addWidget(label_shouGif, 0, Qt::AlignHCenter);
    // Takes up the spare height, which keeps the button row at the bottom.
    column->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    pushButton_cancel = new IconButton(this);
    // The click is connected by hand in the constructor. Adding connectSlotsByName would match
    // this name as well and run the cancel slot twice per click.
    pushButton_cancel->setObjectName(QStringLiteral("pushButton_cancel"));
    pushButton_cancel->setFixedSize(240, 64);
    buttons->addWidget(pushButton_cancel);
    buttons->addStretch(1);
    column->addLayout(buttons);

    // Comes last, since it writes to the label and the button created above.
    retranslateUi();
}

void QCTestInsertCardWidget::retranslateUi()
{
    setWindowTitle(tr("Form"));
    label_10->setText(tr("请插入检测卡"));
    pushButton_cancel->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_cancel_normal.png"),
                                     QStringLiteral(":/Icon/Common/Button/pushButton_cancel_click.png"),
                                     QStringLiteral(":/Icon/Common/Button/pushButton_cancel_grey.png"), tr("取消"));
}

void QCTestInsertCardWidget::showEvent(QShowEvent* event)
{
    m_movie->start();
    BaseWidget::showEvent(event);
}

void QCTestInsertCardWidget::hideEvent(QHideEvent* event)
{
    m_movie->stop();
    BaseWidget::hideEvent(event);
}

void QCTestInsertCardWidget::slotInsertCard()
{
    // A card inserted while another page is showing also reaches this slot and must not switch
    // pages.
    if (!isVisible())
        return;
    LOG_INFO("main", QStringLiteral("QCTestInsertCardWidget: card inserted"));
    emit sigSwithPage(QCCardInfoCheckPage, QVariant());
}

void QCTestInsertCardWidget::on_pushButton_cancel_clicked()
{
    // Declining leaves the page as it is. The empty parameter makes the QC home page start again
    // at its first page and row.
    if (DialogSingleton::getInstance()->showInfoDlg(tr("确定要取消检测吗？"), tr("确定"), tr("取消")))
        emit sigSwithPage(QCResultPage, QVariant());
}
