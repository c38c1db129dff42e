/*
 * Builds a modal reminder with a title, an error icon, a message and two buttons, and turns the
 * button pressed into the dialog's result. The constructor creates the widgets first, then sets
 * the texts, connects the slots by object name and finally dresses the buttons. It stores nothing
 * about the answer, so the caller has to act on the result code.
 */
#include "Widget/Dialog/dustfilterreminderdialog.h"

#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSpacerItem>
#include <QVBoxLayout>

DustFilterReminderDialog::DustFilterReminderDialog(QWidget* parent) : BaseDialog(parent)
{
    setObjectName(QStringLiteral("DustFilterReminderDialog"));
    resize(800, 1280);
    setStyleSheet(QStringLiteral("background-color: rgba(0,0,0,60);"));

    QFrame* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    // Centred on the 800 x 1280 dialog: 110 + 580 + 110 across and 390 + 500 + 390 down.
    frame->setGeometry(110, 390, 580, 500);
    frame->setStyleSheet(QStringLiteral("background:#FFFFFF;border-radius:20px;"));

    QVBoxLayout* v = new QVBoxLayout(frame);
    v->setObjectName(QStringLiteral("verticalLayout"));
    v->setSpacing(18);
    // The side margins leave 580 - 64 = 516 px, exactly the button row below: 230 + 56 + 230.
    v->setContentsMargins(32, 24, 32, 30);

    m_title = new QLabel(frame);
    m_title->setObjectName(QStringLiteral("label_title"));
    m_title->setMinimumHeight(50);
    m_title->setStyleSheet(QStringLiteral("font-size:30px;font-weight:700;color:#4D4D4D;"));
    m_title->setAlignment(Qt::AlignCenter);
    v->addWidget(m_title);

    QLabel* icon = new QLabel(frame);
    icon->setObjectName(QStringLiteral("label_icon"));
    icon->setMinimumHeight(110);
    icon->setPixmap(QPixmap(QStringLiteral(":/Icon/Common/Feedback/error_icon_big.png")));
    icon->setAlignment(Qt::AlignCenter);
    v->addWidget(icon);

    m_message = new QLabel(frame);
    m_message->setObjectName(QStringLiteral("label_message"));
    m_message->setMinimumHeight(100);
    m_message->setStyleSheet(QStringLiteral("font-size:24px;font-weight:400;color:#4D4D4D;"));
    m_message->setAlignment(Qt::AlignCenter);
    // Without wrapping, a long translation would demand one wide line instead of growing
    // downwards.
    m_message->setWordWrap(true);
    v->addWidget(m_message);

    // Takes up spare height, which keeps the button row at the bottom of the card.
    v->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // Has no parent yet; addLayout below makes it a child of the vertical layout, which then owns
    // it.
    QHBoxLayout* h = new QHBoxLayout();
    h->setObjectName(QStringLiteral("horizontalLayout_buttons"));
    h->setSpacing(56);
    m_later = new IconButton(frame);
    m_later->setObjectName(QStringLiteral("pushButton_later"));
    m_later->setFixedSize(230, 64);
    h->addWidget(m_later);
    m_replaced = new IconButton(frame);
    m_replaced->setObjectName(QStringLiteral("pushButton_replaced"));
    m_replaced->setFixedSize(230, 64);
    h->addWidget(m_replaced);
    v->addLayout(h);

    // Needs both labels and both buttons to exist, since it writes to them without a null check.
    retranslateUi();
    // Has to follow the setObjectName calls, because the on_..._clicked slots are matched against
    // those names.
    QMetaObject::connectSlotsByName(this);

    m_later->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_cancel_normal.png"),
                           QStringLiteral(":/Icon/Common/Button/pushButton_cancel_click.png"),
                           QStringLiteral(":/Icon/Common/Button/pushButton_cancel_grey.png"), tr("稍后"));
    m_replaced->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_OK_normal.png"),
                              QStringLiteral(":/Icon/Common/Button/pushButton_OK_click.png"),
                              QStringLiteral(":/Icon/Common/Button/pushButton_OK_grey.png"), tr("已更换"));
}

void DustFilterReminderDialog::retranslateUi()
{
    setWindowTitle(tr("防尘棉到期提醒"));
    m_title->setText(tr("防尘棉到期提醒"));
    m_message->setText(tr("防尘棉已超过30天未更换，请及时更换防尘棉。"));
    m_later->setText(tr("稍后"));
    m_replaced->setText(tr("已更换"));
}

void DustFilterReminderDialog::on_pushButton_later_clicked()
{
    // Hides the dialog and ends exec with Rejected. No timer or postponement is kept here.
    reject();
}

void DustFilterReminderDialog::on_pushButton_replaced_clicked()
{
    accept();
}
