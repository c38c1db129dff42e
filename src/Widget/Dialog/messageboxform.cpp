/*
 * Creates the styled frame, message label and buttons used by the message boxes. addBoxFrame comes
 * first, because its frame is the parent the other two need; positions given to them are relative
 * to that frame. The returned pointers belong to their Qt parents, so callers must not delete
 * them.
 */
#include "Widget/Dialog/messageboxform.h"

#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"

#include <QFrame>
#include <QLabel>

namespace messagebox {

QFrame* addBoxFrame(QWidget* dialog)
{
    dialog->resize(800, 1280);
    dialog->setStyleSheet(QString::fromLatin1(kDialogSheet));
    QFrame* frame = new QFrame(dialog);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(110, 430, 580, 430);
    frame->setStyleSheet(QString::fromLatin1(kFrameSheet));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    return frame;
}

QLabel* addMessage(QFrame* frame, const QRect& geometry)
{
    QLabel* message = new QLabel(frame);
    message->setObjectName(QStringLiteral("label_Message"));
    message->setGeometry(geometry);
    message->setStyleSheet(QString::fromLatin1(kMessageSheet));
    // Without this, QLabel guesses the format, and a message that looks like markup would be
    // rendered instead of shown literally.
    message->setTextFormat(Qt::PlainText);
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    return message;
}

IconButton* addButton(QFrame* frame, const QString& objectName, const QRect& geometry)
{
    IconButton* button = new IconButton(frame);
    // connectSlotsByName in the dialogs relies on this name.
    button->setObjectName(objectName);
    button->setGeometry(geometry);
    button->setStyleSheet(QString::fromLatin1(kButtonSheet));
    return button;
}

} // namespace messagebox
