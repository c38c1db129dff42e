#pragma once

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QString>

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
