#pragma once

// Pieces shared by the forms of the two message boxes.
#include <QRect>
#include <QString>

class QFrame;
class QLabel;
class QWidget;
class IconButton;

namespace messagebox {

const char* const kDialogSheet = "background-color: rgba(0,0, 0,60)";
const char* const kFrameSheet = "background: #FFFFFF;\nborder-radius: 20px;";
const char* const kMessageSheet = "font-size: 24px;\nfont-weight: 400;\ncolor: #4D4D4D;";
const char* const kButtonSheet = "border: 1px solid #666666;\nborder-radius: 10px;\nfont-size: 28px;\nfont-weight: 400;";

const char* const kOkNormal = ":/Icon/Common/Button/pushButton_OK_normal.png";
const char* const kOkClick = ":/Icon/Common/Button/pushButton_OK_click.png";
const char* const kOkGrey = ":/Icon/Common/Button/pushButton_OK_grey.png";
const char* const kCancelNormal = ":/Icon/Common/Button/pushButton_cancel_normal.png";
const char* const kCancelClick = ":/Icon/Common/Button/pushButton_cancel_click.png";
const char* const kCancelGrey = ":/Icon/Common/Button/pushButton_cancel_grey.png";

const char* const kWarningIcon = ":/Icon/Common/Feedback/MaxTips.png";
const char* const kOkIcon = ":/Icon/Common/OK.png";

// Sizes and shades the dialog and adds the white frame of the box.
QFrame* addBoxFrame(QWidget* dialog);
// The message line: plain text, centred, wrapped.
QLabel* addMessage(QFrame* frame, const QRect& geometry);
IconButton* addButton(QFrame* frame, const QString& objectName, const QRect& geometry);

} // namespace messagebox
