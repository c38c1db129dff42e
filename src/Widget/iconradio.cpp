/*
 * A press on the widget checks a hidden QRadioButton, and that button's toggled signal swaps the
 * pixmap, so code that sets the radio directly gets the same picture change. The caption doubles
 * as data: its first line is read back as the item name and its second as the short name.
 */
#include "Widget/iconradio.h"

#include <QLabel>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

IconRadio::IconRadio(QWidget* parent) : QWidget(parent)
{
    initUI();
}

void IconRadio::initUI()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_picture = new QLabel(this);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setScaledContents(true);
    outer->addWidget(m_picture);

    auto* inner = new QVBoxLayout(m_picture);
    inner->setContentsMargins(0, 0, 0, 0);
    m_radio = new QRadioButton(m_picture);
    // A hidden widget takes no room in the layout, yet setChecked and toggled still work on it.
    m_radio->hide();
    inner->addWidget(m_radio);
    inner->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_caption = new QLabel(m_picture);
    m_caption->setStyleSheet(QStringLiteral("background-color:transparent;color:#4D4D4D;font-size:22px"));
    m_caption->setAlignment(Qt::AlignCenter);
    // Provisional height; resizeEvent replaces it with half of the real one.
    m_caption->setMinimumHeight(height() / 2);
    m_caption->setMaximumHeight(height() / 2);
    inner->addWidget(m_caption);

    connect(m_radio, &QRadioButton::toggled, this, &IconRadio::on_radioButton_toggled);
}

void IconRadio::setTextAndRadioIcon(QString text, QString checkedIcon, QString uncheckedIcon)
{
    m_checkedIcon = checkedIcon;
    m_uncheckedIcon = uncheckedIcon;
    m_picture->setPixmap(QPixmap(m_uncheckedIcon));
    m_caption->setText(text);
}

QString IconRadio::getItemName() const
{
    return m_caption->text().section(QLatin1Char('\n'), 0, 0);
}

// "Room\nR1" gives "R1"; a caption without a line break gives an empty string.
QString IconRadio::getItemShortName() const
{
    const QStringList parts = m_caption->text().split(QLatin1Char('\n'));
    return parts.size() > 1 ? parts.at(1) : QString();
}

void IconRadio::on_radioButton_toggled(bool checked)
{
    m_picture->setPixmap(QPixmap(checked ? m_checkedIcon : m_uncheckedIcon));
}

void IconRadio::mousePressEvent(QMouseEvent* event)
{
    // Checking a checked radio emits no toggled, so repeated presses change nothing.
    m_radio->setChecked(true);
    QWidget::mousePressEvent(event);
}

void IconRadio::resizeEvent(QResizeEvent* event)
{
    const int half = event->size().height() / 2;
    m_caption->setMinimumHeight(half);
    m_caption->setMaximumHeight(half);
    QWidget::resizeEvent(event);
}
