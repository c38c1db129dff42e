/*
 * Puts a question box together from the shared messagebox pieces and records which button closed
 * it. The caller sets the message and captions, shows the box, and reads the answer flag
 * afterwards. Showing clears the flag, and each button sets it before hiding, so the answer is
 * ready when the box is gone.
 */
#include "Widget/Dialog/informationdialog.h"

#include "Widget/Dialog/messageboxform.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>

using namespace messagebox;

InformationDialog::InformationDialog(QWidget* parent) : BaseDialog(parent)
{
    setObjectName(QStringLiteral("InformationDialog"));
    m_frame = addBoxFrame(this);

    m_icon = new QLabel(m_frame);
    m_icon->setObjectName(QStringLiteral("label_2"));
    m_icon->setGeometry(250, 30, 80, 80);
    m_icon->setStyleSheet(QStringLiteral("background-image: url(%1);").arg(QLatin1String(kWarningIcon)));

    m_message = addMessage(m_frame, QRect(39, 129, 501, 171));
    m_cancel = addButton(m_frame, QStringLiteral("pushButton_Cancel"), QRect(32, 330, 230, 64));
    m_ok = addButton(m_frame, QStringLiteral("pushButton_OK"), QRect(318, 330, 230, 64));

    retranslateUi();
    // Needs the object names passed to addButton: they must match the on_pushButton_OK and
    // on_pushButton_Cancel slots, or the buttons do nothing.
    QMetaObject::connectSlotsByName(this);
}

void InformationDialog::retranslateUi()
{
    setWindowTitle(QStringLiteral("Dialog"));
    m_cancel->setText(tr("取消"));
    m_ok->setText(tr("确定"));
}

// These captions last until the next call, since retranslateUi runs only in the constructor. A
// caller that wants the default words back must pass them.
void InformationDialog::setBtnText(const QString& okText, const QString& cancelText)
{
    m_ok->setIconAndQss(QString::fromLatin1(kOkNormal), QString::fromLatin1(kOkClick), QString::fromLatin1(kOkGrey),
                        okText);
    m_cancel->setIconAndQss(QString::fromLatin1(kCancelNormal), QString::fromLatin1(kCancelClick),
                            QString::fromLatin1(kCancelGrey), cancelText);
}

void InformationDialog::setInfo(QString info)
{
    m_message->setText(info);
}

QString InformationDialog::message() const
{
    return m_message->text();
}

void InformationDialog::showEvent(QShowEvent* event)
{
    // Closing the box without pressing a button then counts as no.
    m_flag = false;
    BaseDialog::showEvent(event);
}

void InformationDialog::on_pushButton_OK_clicked()
{
    m_flag = true;
    hide();
}

void InformationDialog::on_pushButton_Cancel_clicked()
{
    m_flag = false;
    hide();
}
