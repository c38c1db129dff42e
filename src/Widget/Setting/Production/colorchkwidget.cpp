/*
 * Fills the window with one flat colour and steps it on each press, from red through green to
 * blue. The third press only hides the window, so whoever created it still has to delete it.
 */
#include "Widget/Setting/Production/colorchkwidget.h"

#include <QCoreApplication>
#include <QMouseEvent>

ColorChkWidget::ColorChkWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ColorChkWidget"));
    resize(800, 1280);
    setWindowTitle(QCoreApplication::translate("ColorChkWidget", "Form"));
    setStyleSheet(QStringLiteral("background-color: rgb(239, 41, 41);"));
}

void ColorChkWidget::showEvent(QShowEvent* event)
{
    // Counting restarts here, so a window shown again begins at red.
    m_taps = 0;
    setStyleSheet(QStringLiteral("background-color: red;"));
    QWidget::showEvent(event);
}

void ColorChkWidget::mousePressEvent(QMouseEvent* event)
{
    ++m_taps;
    if (m_taps == 1)
        setStyleSheet(QStringLiteral("background-color: green;"));
    else if (m_taps == 2)
        setStyleSheet(QStringLiteral("background-color: blue;"));
    else if (m_taps == 3)
        hide();
    QWidget::mousePressEvent(event);
}
