/*
 * Lays out a warning box with three text lines and two buttons, and keeps the user's choice in a
 * public flag. Showing the box clears the flag, a click slot sets it and then hides the box, and
 * the caller reads it once the box has closed. The flag therefore has to survive the hide, and a
 * box closed without a click counts as a cancel.
 */
#include "Widget/SelfCheck/selfcheckinsertcarddialog.h"

#include "Widget/Dialog/messageboxform.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

using namespace messagebox;

SelfCheckInsertCardDialog::SelfCheckInsertCardDialog(QWidget* parent) : BaseDialog(parent)
{
    setObjectName(QStringLiteral("SelfCheckInsertCardDialog"));
    m_frame = addBoxFrame(this);
    m_frame->setGeometry(120, 400, 560, 480);

    m_icon = new QLabel(m_frame);
    m_icon->setObjectName(QStringLiteral("label_information"));
    m_icon->setGeometry(240, 30, 80, 80);
    m_icon->setPixmap(QPixmap(QString::fromLatin1(kWarningIcon)));

    auto* lines = new QWidget(m_frame);
    lines->setGeometry(40, 130, 480, 230);
    auto* column = new QVBoxLayout(lines);
    column->setContentsMargins(0, 0, 0, 0);
    // Adds the labels to the column in call order, so the order of the three calls below is the
    // order on screen.
    auto line = [&](const char* name) {
        auto* l = new QLabel(lines);
        l->setObjectName(QString::fromLatin1(name));
        l->setStyleSheet(QString::fromLatin1(kMessageSheet));
        l->setWordWrap(true);
        column->addWidget(l);
        return l;
    };
    m_message = line("label_Message");
    m_message->setAlignment(Qt::AlignCenter);
    m_message2 = line("label_Message_2");
    m_message3 = line("label_Message_3");

    // Two 230-pixel buttons with 20 pixels between them (40 + 230 = 270, next at 290) end at 520,
    // leaving the same 40-pixel margin on both sides of the 560-pixel frame.
    m_cancel = addButton(m_frame, QStringLiteral("pushButton_Cancel"), QRect(40, 386, 230, 64));
    m_continue = addButton(m_frame, QStringLiteral("pushButton_Continue"), QRect(290, 386, 230, 64));

    retranslateUi();
    // Finds the click slots through the object names, so it must run after the buttons exist, and
    // a renamed button needs its slot renamed too.
    QMetaObject::connectSlotsByName(this);
    hide();
}

void SelfCheckInsertCardDialog::retranslateUi()
{
    m_message->setText(tr("二维码扫描失败。"));
    m_message2->setText(tr("1.请先检查自检卡是否插入"));
    m_message3->setText(tr("2.如果自检卡已插入，点击“继续”"));
    m_cancel->setIconAndQss(QString::fromLatin1(kCancelNormal), QString::fromLatin1(kCancelClick),
                            QString::fromLatin1(kCancelGrey), tr("取消"));
    m_continue->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_next_normal.png"),
                              QStringLiteral(":/Icon/Common/Button/pushButton_next_click.png"),
                              QStringLiteral(":/Icon/Common/Button/pushButton_next_grey.png"), tr("继续"));
}

void SelfCheckInsertCardDialog::setInfo(QString text)
{
    // Replaces the first line only; the two numbered hints keep their text.
    m_message->setText(text);
}

void SelfCheckInsertCardDialog::on_pushButton_Continue_clicked()
{
    // Set before hide(), because the caller reads the flag as soon as the box is gone.
    continueClicked = true;
    hide();
}

void SelfCheckInsertCardDialog::on_pushButton_Cancel_clicked()
{
    continueClicked = false;
    hide();
}

void SelfCheckInsertCardDialog::showEvent(QShowEvent* event)
{
    continueClicked = false;
    BaseDialog::showEvent(event);
}

void SelfCheckInsertCardDialog::hideEvent(QHideEvent* event)
{
    BaseDialog::hideEvent(event);
}
