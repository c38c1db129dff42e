#pragma once

#include <QPushButton>
#include <QString>

// The push button of the instrument's look. Without a caption it shows only
// its picture, which follows the pressed and disabled states; with a caption
// it is a white framed button that paints a state icon beside the caption
// itself, so icon and caption swap sides in right-to-left layout.
class IconButton : public QPushButton
{
    Q_OBJECT

public:
    explicit IconButton(QWidget* parent = nullptr);

    void setIconAndQss(const QString& normalIcon, const QString& pressedIcon, const QString& disabledIcon,
                       const QString& caption);
    // Hides QPushButton::setText so forms' translation routines keep the
    // caption in the button's own painting.
    void setText(const QString& caption);
    QString caption() const { return m_caption; }
    void updateStyle();

    // The icon and caption rectangles paintEvent uses for the current size,
    // font and direction; empty icon when there is no picture.
    void captionLayout(QRect* iconRect, QRect* captionRect) const;
    // The font the caption is painted in: the button's own, made smaller
    // (down to 20 pixels) when a long caption would not fit beside the icon.
    QFont captionFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool hasIcon() const;
    QString currentIconPath() const;
    QString directionalIcon(const QString& path) const;

    QString m_normalIcon;
    QString m_pressedIcon;
    QString m_disabledIcon;
    QString m_caption;
};
