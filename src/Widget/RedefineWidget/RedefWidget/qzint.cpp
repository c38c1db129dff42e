/*
 * Encodes a text with the zint library and paints the resulting vector picture through a QPainter.
 * The setters store options, and render() applies them to a new zint symbol on each call, scales
 * the shapes into the target rectangle and reports position, size and scale. If encoding fails,
 * the error text is painted in place of the symbol.
 */
#include "Widget/RedefineWidget/RedefWidget/qzint.h"

#include <QApplication>
#include <QPainter>

#include <zint.h>

#include <algorithm>
#include <cmath>

namespace Zint {

QZint::QZint() = default;
QZint::~QZint() = default;

void QZint::setSymbol(int symbology) { m_symbology = symbology; }
void QZint::setSecurityLevel(int level) { m_securityLevel = level; }
void QZint::setShowText(bool show) { m_showText = show; }
void QZint::setQuietZones(bool on) { m_quietZones = on; }
void QZint::setText(const QString& text) { m_text = text; }

void QZint::setFont(const QFont& font)
{
    m_font = font;
    // Until a font is set, render() asks for the application font at each call, so a later change
    // of that font is followed.
    m_fontSet = true;
}

void QZint::render(QPainter& painter, const QRectF& paintRect, AspectRatioMode mode, int* left, int* top,
                   int* symbolWidth, int* symbolHeight)
{
    // Clears the previous outcome first. After a failure the scale stays 0 and the output pointers
    // are not written, so callers should initialise their variables.
    m_error.clear();
    m_scale = 0;
    zint_symbol* symbol = ZBarcode_Create();
    if (!symbol) {
        m_error = QStringLiteral("out of memory");
        return;
    }
    symbol->symbology = m_symbology;
    symbol->show_hrt = m_showText ? 1 : 0;
    symbol->input_mode = UNICODE_MODE;
    // Level 0 leaves option_1 at the value the library gave it.
    if (m_securityLevel > 0)
        symbol->option_1 = m_securityLevel;
    if (m_quietZones)
        symbol->output_options |= BARCODE_QUIET_ZONES;

    const QByteArray data = m_text.toUtf8();
    // The length is the number of UTF-8 bytes, not of characters.
    int rc = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.constData()), data.size());
    // Codes below ZINT_ERROR are success or warnings, so a symbol with a warning is still drawn.
    // An error from either call ends up in the branch below.
    if (rc < ZINT_ERROR)
        rc = ZBarcode_Buffer_Vector(symbol, 0);
    if (rc >= ZINT_ERROR || !symbol->vector) {
        // Copies the message before the symbol that holds it is deleted.
        m_error = QString::fromLatin1(symbol->errtxt);
        ZBarcode_Delete(symbol);
        painter.save();
        painter.setPen(Qt::black);
        painter.drawText(paintRect, Qt::AlignCenter | Qt::TextWordWrap, m_error);
        painter.restore();
        return;
    }

    const zint_vector* vec = symbol->vector;
    const double vw = vec->width;
    const double vh = vec->height;
    double sx = paintRect.width() / vw;
    double sy = paintRect.height() / vh;
    // The smaller factor fits both ways: a 200 by 100 symbol in a 400 by 300 rectangle has factors
    // 2 and 3, takes 2, and is centred with y0 = (300 - 200) / 2 = 50.
    if (mode == KeepAspectRatio)
        sx = sy = std::min(sx, sy);
    const double x0 = paintRect.x() + (paintRect.width() - sx * vw) / 2;
    const double y0 = paintRect.y() + (paintRect.height() - sy * vh) / 2;
    m_scale = sx;
    if (left)
        *left = std::max(0, static_cast<int>(x0));
    if (top)
        *top = std::max(0, static_cast<int>(y0));
    // Width and height are in the symbol's own units, while left and top are in painter units;
    // multiply by the scale to get the drawn size.
    if (symbolWidth)
        *symbolWidth = static_cast<int>(vw);
    if (symbolHeight)
        *symbolHeight = static_cast<int>(vh);

    painter.save();
    painter.translate(x0, y0);
    painter.scale(sx, sy);
    // Without a pen the shapes keep their exact size, as an outline would widen the bars.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(0, 0, vw, vh));
    painter.setBrush(Qt::black);
    for (const zint_vector_rect* r = vec->rectangles; r; r = r->next) {
        painter.setBrush(r->colour == 8 ? Qt::white : Qt::black);
        painter.drawRect(QRectF(r->x, r->y, r->width, r->height));
    }
    painter.setBrush(Qt::black);
    // Painted in list order, so a white circle following a larger black one leaves a ring.
    for (const zint_vector_circle* c = vec->circles; c; c = c->next) {
        painter.setBrush(c->colour ? Qt::white : Qt::black);
        painter.drawEllipse(QPointF(c->x, c->y), c->diameter / 2, c->diameter / 2);
    }
    QFont font = m_fontSet ? m_font : QApplication::font();
    painter.setPen(Qt::black);
    for (const zint_vector_string* s = vec->strings; s; s = s->next) {
        // The painter is already scaled, so the font size is in symbol units. QFont refuses a
        // pixel size of 0, hence the minimum of 1.
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(s->fsize))));
        painter.setFont(font);
        const QString content = QString::fromUtf8(reinterpret_cast<const char*>(s->text));
        const double w = painter.fontMetrics().horizontalAdvance(content);
        // Centred on s->x by default. With s->x 50 and a width of 20 the text starts at 40, at 50
        // for halign 1 and at 30 for halign 2; s->y is the baseline.
        double x = s->x - w / 2;
        if (s->halign == 1)
            x = s->x;
        else if (s->halign == 2)
            x = s->x - w;
        painter.drawText(QPointF(x, s->y), content);
    }
    painter.restore();
    ZBarcode_Delete(symbol);
}

} // namespace Zint
