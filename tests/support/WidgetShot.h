#pragma once

// Renders a widget or dialog to a picture at its real size, as it shows on
// the offscreen platform: shown, polished and laid out first, so style
// sheets, layouts and right-to-left mirroring are in effect. A translucent
// widget (the dimmed dialog overlay) is drawn over the given background.
// Used by tests and by the screenshot tool.

#include <QColor>
#include <QImage>
#include <QString>

class QWidget;

namespace tqtest {

// Shows the widget (and its window), polishes and lays it out and lets the
// deferred updates run, as grabWidget does before it draws.
void settleWidget(QWidget* widget);

QImage grabWidget(QWidget* widget, const QColor& background = Qt::white);

// Writes the picture as PNG (folders created); false when it could not.
bool saveWidgetPng(QWidget* widget, const QString& path, const QColor& background = Qt::white);

} // namespace tqtest
