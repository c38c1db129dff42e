/*
 * Shows a message with an icon and a single OK button. The caller sets text, icon and button
 * visibility before showing; the icon and visibility stay as last set, since showing resets
 * neither. OK emits sigOkClicked and then hides the box.
 */
#include "Widget/Dialog/okinformationdialog.h"

#include "Util/Language/layoutdirectionhelper.h"
#include "Widget/Dialog/messageboxform.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPixmap>

using namespace messagebox;

OKInformationDialog::OKInformationDialog(QWidget* parent) : BaseDialog(parent)
{
    setObjectName(QStringLiteral("OKInformationDialog"));
    m_frame = addBoxFrame(this);

    m_icon = new QLabel(m_frame);
    m_icon->setObjectName(QStringLiteral("label_icon"));
    m_icon->setGeometry(250, 30, 80, 80);

    m_message = addMessage(m_frame, QRect(29, 139, 521, 171));
    m_ok = addButton(m_frame, QStringLiteral("pushButton_OK"), QRect(175, 330, 230, 64));

    retranslateUi();
    QMetaObject::connectSlotsByName(this);
    restoreOkButton();
}

void OKInformationDialog::retranslateUi()
{
    setWindowTitle(QStringLiteral("Dialog"));
    m_ok->setText(tr("确定"));
}

void OKInformationDialog::changeEvent(QEvent* event)
{
    // Only the button is renewed here; the message came ready-made from the caller.
    BaseDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        restoreOkButton();
}

void OKInformationDialog::restoreOkButton()
{
    m_ok->setIconAndQss(QString::fromLatin1(kOkNormal), QString::fromLatin1(kOkClick), QString::fromLatin1(kOkGrey),
                        QCoreApplication::translate("QObject", "确定"));
}

void OKInformationDialog::setInfo(QString info)
{
    restoreOkButton();
    m_message->setText(LayoutDirectionHelper::FormatErrorInfo(info));
}

// Gives the formatted text, which can differ from what setInfo received.
QString OKInformationDialog::message() const
{
    return m_message->text();
}

void OKInformationDialog::setIconType(BaseDialog::DlgType type)
{
    // Any type other than WarningType gets the success icon.
    m_icon->setPixmap(QPixmap(QString::fromLatin1(type == WarningType ? kWarningIcon : kOkIcon)));
}

void OKInformationDialog::setBtnVisible(bool visible)
{
    // With the button hidden, nothing in this class closes the box, so the caller has to.
    m_ok->setVisible(visible);
}

void OKInformationDialog::on_pushButton_OK_clicked()
{
    // Directly connected receivers run while the box is still visible.
    emit sigOkClicked();
    hide();
}
