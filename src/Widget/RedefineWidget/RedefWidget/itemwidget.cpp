/*
 * Stacks an icon row, a text label and a stretch in one small widget. The constructor builds the
 * labels with default content and then passes its arguments through the same setters that callers
 * use later.
 */
#include "Widget/RedefineWidget/RedefWidget/itemwidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSpacerItem>
#include <QVBoxLayout>

ItemWidget::ItemWidget(QWidget* parent, QString text, QString iconPath) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ItemWidget"));
    resize(150, 50);
    setStyleSheet(QStringLiteral("border: none;"));

    QVBoxLayout* v = new QVBoxLayout(this);
    v->setObjectName(QStringLiteral("verticalLayout"));
    v->setSpacing(0);
    v->setContentsMargins(2, 0, 2, 0);

    QHBoxLayout* h = new QHBoxLayout();
    h->setObjectName(QStringLiteral("horizontalLayout"));
    // The stretch takes the free width and pushes the icon to the trailing end, which the layout
    // mirrors for right-to-left.
    h->addItem(new QSpacerItem(40, 16, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("label_icon"));
    m_icon->setFixedSize(16, 16);
    m_icon->setStyleSheet(QStringLiteral("image: url(:/Icon/Common/expired_clicked.png);"));
    h->addWidget(m_icon);
    v->addLayout(h);

    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("label_text"));
    m_text->setMinimumHeight(30);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setText(tr("凝血四项"));
    v->addWidget(m_text);
    // Takes the spare height, so the text stays right below the icon row instead of drifting to
    // the middle.
    v->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // The default text set above gives way to the argument even when that is empty, which leaves
    // the label blank.
    setLabelText(text);
    setLabelIcon(iconPath);
}

void ItemWidget::setLabelText(QString text)
{
    m_text->setText(text);
}

void ItemWidget::setTextFont(QFont font)
{
    m_text->setFont(font);
}

void ItemWidget::setLabelIcon(QString path)
{
    m_icon->setPixmap(QPixmap(path));
}

void ItemWidget::setIconVisable(bool visible)
{
    // The spacer beside the icon is 16 px high as well, so the row keeps its height and the text
    // does not move when the icon is hidden.
    m_icon->setVisible(visible);
}
