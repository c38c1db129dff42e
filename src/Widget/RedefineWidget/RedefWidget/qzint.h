#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace Zint {

// A small Qt face of the zint library's C interface: encodes a text in a
// symbology and paints the symbol, with its human-readable text, into a
// rectangle of a painter.
class QZint
{
public:
    enum AspectRatioMode
    {
        IgnoreAspectRatio = 0,
        KeepAspectRatio = 1,
    };

    QZint();
    ~QZint();
    QZint(const QZint&) = delete;
    QZint& operator=(const QZint&) = delete;

    void setSymbol(int symbology);
    void setSecurityLevel(int level);
    void setShowText(bool show);
    void setQuietZones(bool on);
    void setText(const QString& text);
    // Font family of the human-readable text; default the application font.
    void setFont(const QFont& font);

    // Encodes and paints the whole symbol into the rectangle, scaled by
    // s = min(width / symbol width, height / symbol height) with the aspect
    // kept and centred. Reports the drawn symbol's left and top offset
    // (truncated, at least 0) and its unscaled width and height; a text
    // that cannot be encoded paints the error text and reports nothing.
    void render(QPainter& painter, const QRectF& paintRect, AspectRatioMode mode = KeepAspectRatio,
                int* left = nullptr, int* top = nullptr, int* symbolWidth = nullptr, int* symbolHeight = nullptr);

    bool hasErrors() const { return !m_error.isEmpty(); }
    QString lastError() const { return m_error; }
    // The scale of the last successful render.
    double lastScale() const { return m_scale; }

private:
    int m_symbology = 20;
    int m_securityLevel = 0;
    bool m_showText = true;
    bool m_quietZones = false;
    QString m_text;
    QFont m_font;
    bool m_fontSet = false;
    QString m_error;
    double m_scale = 0;
};

} // namespace Zint
