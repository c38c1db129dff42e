#pragma once

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>

// What the language keyboard forms share: the frame look and the keys.
namespace KeyboardForm {

// The inner frame of every language keyboard; the Cyrillic form draws its
// keys a little smaller.
inline QString frameStyleSheet(int keyFontPx = 30)
{
    return QStringLiteral("QFrame{background-color: #EBEAEA; border-radius: 5px; margin-top: 0ex; color: #616161;}\n"
                          "QPushButton{color: white; font: %1px; font-weight: bold; border-radius: 5px; "
                          "background-color: #BE3731;}\n"
                          "QPushButton:pressed{background-color: #E0E0E0; border-style: inset; padding-top: 5px; "
                          "padding-left: 5px;}\n"
                          "QPushButton:disabled{color: #616161; font-weight: bold; font-size: 20px; border-radius: 5px; "
                          "background-color: #A8b0BD;}")
        .arg(keyFontPx);
}

// The shell every language keyboard form starts with: the keyboard window,
// the outer layout holding the frame, and the frame's layout of key rows.
struct ShellSpec
{
    const char* formName;        // object name when the keyboard has none
    int width = 800;
    QString windowStyle;         // the keyboard's own style sheet
    const char* outerName;       // the outer layout's object name
    int outerSpacing = 0;
    const char* rowsName;        // the frame layout's object name
    int keyFontPx = 30;
};

struct Shell
{
    QVBoxLayout* outer = nullptr;
    QFrame* frame = nullptr;
    QVBoxLayout* rows = nullptr;
};

inline Shell shell(QWidget* keyboard, const ShellSpec& spec)
{
    if (keyboard->objectName().isEmpty())
        keyboard->setObjectName(QString::fromLatin1(spec.formName));
    keyboard->setEnabled(true);
    keyboard->resize(spec.width, 400);
    keyboard->setStyleSheet(spec.windowStyle);

    Shell out;
    out.outer = new QVBoxLayout(keyboard);
    out.outer->setObjectName(QString::fromLatin1(spec.outerName));
    out.outer->setSpacing(spec.outerSpacing);
    out.outer->setContentsMargins(0, 0, 0, 0);

    out.frame = new QFrame(keyboard);
    out.frame->setObjectName(QStringLiteral("frame"));
    out.frame->setFrameShape(QFrame::StyledPanel);
    out.frame->setFrameShadow(QFrame::Raised);
    out.frame->setStyleSheet(frameStyleSheet(spec.keyFontPx));
    out.outer->addWidget(out.frame);

    out.rows = new QVBoxLayout(out.frame);
    out.rows->setObjectName(QString::fromLatin1(spec.rowsName));
    out.rows->setSpacing(0);
    out.rows->setContentsMargins(10, 0, 10, 0);
    return out;
}

// The window style of the forms that keep their designer colour under the
// frame.
inline QString blueWindowStyle()
{
    return QStringLiteral("background-color: rgb(46, 52, 255);");
}

inline QHBoxLayout* row(const char* name)
{
    auto* layout = new QHBoxLayout();
    layout->setObjectName(QString::fromLatin1(name));
    layout->setSpacing(5);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// A key of the frame; it grows with the room its row gives it, down to its
// minimum size, up to a maximum width when one is given.
inline QPushButton* key(QFrame* frame, QHBoxLayout* row, const QString& name, const QString& caption, int minWidth,
                        int minHeight, int maxWidth = QWIDGETSIZE_MAX)
{
    auto* button = new QPushButton(frame);
    button->setObjectName(name);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    button->setMinimumSize(minWidth, minHeight);
    button->setMaximumWidth(maxWidth);
    button->setText(caption);
    row->addWidget(button);
    return button;
}

} // namespace KeyboardForm
