/*
 * Brings a widget into its settled, visible state, renders it over a filled image and can store
 * that as PNG. Saving goes through grabbing and grabbing through settling, so one call is enough.
 */
#include "WidgetShot.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QPainter>
#include <QWidget>

namespace tqtest {

void settleWidget(QWidget* widget)
{
    QWidget* window = widget->window();
    if (!window->isVisible())
        window->show();
    if (!widget->isVisible())
        widget->show();
    widget->ensurePolished();
    if (widget->layout())
        widget->layout()->activate();
    // Let show, polish, layout and deferred updates run.
    for (int i = 0; i < 3; ++i) {
        // Events handled in one pass can post new ones, such as a layout request after a show.
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

QImage grabWidget(QWidget* widget, const QColor& background)
{
    if (!widget)
        return QImage();
    settleWidget(widget);
    QImage image(widget->size(), QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, and translucent parts blend with what is there.
    image.fill(background);
    QPainter painter(&image);
    widget->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.end();
    return image;
}

bool saveWidgetPng(QWidget* widget, const QString& path, const QColor& background)
{
    const QImage image = grabWidget(widget, background);
    // Null for a missing widget or an empty size; no folder is made then.
    if (image.isNull())
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    return image.save(path, "PNG");
}

} // namespace tqtest
