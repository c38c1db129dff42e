/*
 * Draws a push button in one of two ways, chosen by whether it has a caption. Without one,
 * updateStyle() builds a style sheet that shows a background picture for each state. With a
 * caption and at least one icon path, the base text is kept empty and paintEvent() draws icon and
 * caption where captionLayout() puts them, in the font from captionFont(). Both of these share
 * iconRoom(), so measuring and painting agree on the space the icon takes.
 */
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"

#include "Util/Language/layoutdirectionhelper.h"

#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionButton>

#include <algorithm>

namespace {
const char* const kCaptionedQss =
    "QPushButton{background:#FFFFFF;font-size:28px;border:1px solid #666666;border-radius:10px;font-weight:400;"
    "color:#666666;outline:0px;}QPushButton:pressed{background:#666666;color:#FFFFFF;}QPushButton:disabled{"
    "background:#CCCCCC;border-color:#CCCCCC;color:#E6E6E6;}";
} // namespace

IconButton::IconButton(QWidget* parent) : QPushButton(parent) {}

void IconButton::setIconAndQss(const QString& normalIcon, const QString& pressedIcon, const QString& disabledIcon,
                               const QString& caption)
{
    m_normalIcon = normalIcon;
    m_pressedIcon = pressedIcon;
    m_disabledIcon = disabledIcon;
    m_caption = caption;
    updateStyle();
}

void IconButton::setText(const QString& caption)
{
    m_caption = caption;
    QPushButton::setText(caption);
    // A button that was never given an icon path keeps its present style sheet and shows the text
    // through QPushButton. With icons, updateStyle() empties the base text again so the caption is
    // not drawn twice.
    if (hasIcon())
        updateStyle();
}

bool IconButton::hasIcon() const
{
    return !m_normalIcon.isEmpty() || !m_pressedIcon.isEmpty() || !m_disabledIcon.isEmpty();
}

// A button kept left-to-right in a right-to-left interface (the production
// pages) keeps its icons as drawn.
QString IconButton::directionalIcon(const QString& path) const
{
    return layoutDirection() == Qt::RightToLeft ? LayoutDirectionHelper::DirectionalIconPath(path) : path;
}

void IconButton::updateStyle()
{
    const QString normal = directionalIcon(m_normalIcon);
    const QString pressed = directionalIcon(m_pressedIcon);
    const QString disabled = directionalIcon(m_disabledIcon);
    if (m_caption.isEmpty()) {
        const QPixmap pix(normal);
        // Centres the picture vertically: a button 60 high with a picture 40 high gets 10 px on
        // top, and a picture taller than the button gets 0. The height is read now, so a later
        // resize needs another updateStyle().
        const int padding = std::max(0, (height() - pix.height()) / 2);
        // The four values go in with one arg() call, so a percent sign inside a path is not taken
        // for a placeholder.
        setStyleSheet(QStringLiteral(
                          "QPushButton{border:0px;outline:0px;background-image:url(%1);background-origin:content;"
                          "background-position:top;background-repeat:no-repeat;padding-top:%4px;}"
                          "QPushButton:pressed{border:0px;outline:0px;background-image:url(%2);background-origin:"
                          "content;background-position:top;background-repeat:no-repeat;padding-top:%4px;}"
                          "QPushButton:disabled{border:0px;outline:0px;background-image:url(%3);background-origin:"
                          "content;background-position:top;background-repeat:no-repeat;}")
                          .arg(normal, pressed, disabled, QString::number(padding)));
        QPushButton::setText(QString());
        return;
    }
    QFont f = font();
    f.setPixelSize(28);
    setFont(f);
    setIcon(QIcon());
    setStyleSheet(QString::fromLatin1(kCaptionedQss));
    // Without any picture the standard painting draws the caption.
    QPushButton::setText(hasIcon() ? QString() : m_caption);
    update();
}

QString IconButton::currentIconPath() const
{
    QString path = m_normalIcon;
    // Disabled is tested before pressed. A state without its own picture falls back to the normal
    // one, and the mirrored variant is chosen last, for whichever path won.
    if (!isEnabled() && !m_disabledIcon.isEmpty())
        path = m_disabledIcon;
    else if (isDown() && !m_pressedIcon.isEmpty())
        path = m_pressedIcon;
    return directionalIcon(path);
}

namespace {

// The icon's side and the gap beside it for a button of this size.
void iconRoom(int w, int h, bool hasPicture, int* side, int* gap)
{
    // Leaves 8 px free at the left and right and 4 px at the top and bottom; captionLayout() adds
    // the same 8 and 4 back as offsets.
    const int contentW = w - 16;
    const int contentH = h - 8;
    *side = std::min(std::min(contentW, contentH), 32);
    // A path that loads no picture, or a button too small for its margins, gives side 0 and so gap
    // 0, which leaves the whole width to the caption.
    if (!hasPicture || std::min(contentW, contentH) <= 0)
        *side = 0;
    *gap = *side > 0 ? std::max(w / 16, 8) : 0;
}

constexpr int kSmallestCaptionPx = 20;

} // namespace

QFont IconButton::captionFont() const
{
    QFont f = font();
    // Without a picture the standard painting draws the caption as it is.
    if (!hasIcon())
        return f;
    int side = 0;
    int gap = 0;
    iconRoom(width(), height(), !QPixmap(currentIconPath()).isNull(), &side, &gap);
    // For a button 200 by 58 with a picture, side is 32 and gap is 200 / 16 = 12, so 200 - 16 - 32
    // - 12 = 140 px remain for the caption.
    const int room = width() - 16 - side - gap;
    int px = f.pixelSize();
    // pixelSize() is -1 for a font set in points, and such a font is returned unchanged.
    if (px <= 0 || room <= 0)
        return f;
    // Shrinks one pixel at a time, so the largest size that fits wins; at the lower limit the
    // caption may still be too wide.
    while (px > kSmallestCaptionPx && QFontMetrics(f).horizontalAdvance(m_caption) > room) {
        --px;
        f.setPixelSize(px);
    }
    return f;
}

void IconButton::captionLayout(QRect* iconRect, QRect* captionRect) const
{
    const QPixmap pix(currentIconPath());
    const int w = width();
    const int h = height();
    const int contentW = w - 16;
    const int contentH = h - 8;
    int s = 0;
    int g = 0;
    iconRoom(w, h, !pix.isNull(), &s, &g);
    // A caption too wide even in the smallest font is held to the remaining room, and paintEvent()
    // clips it there.
    const int tw = std::min(QFontMetrics(captionFont()).horizontalAdvance(m_caption), std::max(contentW - s - g, 0));
    // Centres icon, gap and caption as one block. With the 200 by 58 button and a caption 100
    // wide, x0 is (184 - 32 - 12 - 100) / 2 + 8 = 28, so the caption starts at 72 and ends at 172,
    // 28 px from the right edge.
    const int x0 = (contentW - s - g - tw) / 2 + 8;
    const int y0 = (contentH - s) / 2 + 4;
    QRect icon;
    QRect text;
    if (layoutDirection() == Qt::RightToLeft) {
        text = QRect(x0, 4, tw, h - 8);
        icon = QRect(x0 + tw + g, y0, s, s);
    } else {
        icon = QRect(x0, y0, s, s);
        text = QRect(x0 + s + g, 4, tw, h - 8);
    }
    if (iconRect)
        *iconRect = s > 0 ? icon : QRect();
    if (captionRect)
        *captionRect = text;
}

void IconButton::paintEvent(QPaintEvent* event)
{
    if (m_caption.isEmpty() || !hasIcon()) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    // The style draws just the frame and background; text and icon are removed from the option
    // because they are painted below.
    opt.text.clear();
    opt.icon = QIcon();
    style()->drawControl(QStyle::CE_PushButton, &opt, &p, this);

    QRect iconRect;
    QRect textRect;
    captionLayout(&iconRect, &textRect);
    if (!iconRect.isEmpty())
        p.drawPixmap(iconRect, QPixmap(currentIconPath()));
    QColor color("#666666");
    if (!isEnabled())
        color = QColor("#E6E6E6");
    else if (isDown())
        color = Qt::white;
    p.setPen(color);
    p.setFont(captionFont());
    p.setClipRect(textRect);
    p.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, m_caption);
}

void IconButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    // The style sheet holds picture paths picked for the old direction, so it has to be rebuilt.
    if (event->type() == QEvent::LayoutDirectionChange)
        updateStyle();
}
