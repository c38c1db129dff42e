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
    resize(800, 1280);
    setStyleSheet(QString::fromLatin1(kDialogSheet));

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setGeometry(110, 430, 580, 430);
    m_frame->setStyleSheet(QString::fromLatin1(kFrameSheet));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);

    m_icon = new QLabel(m_frame);
    m_icon->setObjectName(QStringLiteral("label_2"));
    m_icon->setGeometry(250, 30, 80, 80);
    m_icon->setStyleSheet(QStringLiteral("background-image: url(%1);").arg(QLatin1String(kWarningIcon)));

    m_message = new QLabel(m_frame);
    m_message->setObjectName(QStringLiteral("label_Message"));
    m_message->setGeometry(39, 129, 501, 171);
    m_message->setStyleSheet(QString::fromLatin1(kMessageSheet));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);

    m_cancel = new IconButton(m_frame);
    m_cancel->setObjectName(QStringLiteral("pushButton_Cancel"));
    m_cancel->setGeometry(32, 330, 230, 64);
    m_cancel->setStyleSheet(QString::fromLatin1(kButtonSheet));

    m_ok = new IconButton(m_frame);
    m_ok->setObjectName(QStringLiteral("pushButton_OK"));
    m_ok->setGeometry(318, 330, 230, 64);
    m_ok->setStyleSheet(QString::fromLatin1(kButtonSheet));

    retranslateUi();
    QMetaObject::connectSlotsByName(this);
}

void InformationDialog::retranslateUi()
{
    setWindowTitle(QStringLiteral("Dialog"));
    m_cancel->setText(tr("取消"));
    m_ok->setText(tr("确定"));
}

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
