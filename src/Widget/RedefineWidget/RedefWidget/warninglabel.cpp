/*
 * Shows a caption with a small marker beside it, using inner labels in a layout in place of the
 * label's own text painting. Text given to the outer label waits there until a paint or
 * refreshLayout() copies it through setLimitText(), which stores it in m_limitText and sizes the
 * inner label to it. Direction and font changes come in through changeEvent(), which realigns or
 * measures again.
 */
#include "Widget/RedefineWidget/RedefWidget/warninglabel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

WarningLabel::WarningLabel(QWidget* parent) : QLabel(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("WarningLabel"));
    resize(400, 44);
    setWindowTitle(tr("Form"));

    m_hLayout = new QHBoxLayout(this);
    m_hLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_hLayout->setSpacing(0);
    m_hLayout->setContentsMargins(0, 0, 0, 0);

    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("label_text"));
    m_text->setStyleSheet(QStringLiteral("font-size: 24px;\nfont-weight: 400;\ncolor: #4D4D4D;\nline-height: 33px;"));
    m_hLayout->addWidget(m_text);

    m_vLayout = new QVBoxLayout();
    m_vLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_vLayout->setSpacing(0);
    m_vLayout->setSizeConstraint(QLayout::SetFixedSize);

    m_warning = new QLabel(this);
    m_warning->setObjectName(QStringLiteral("label_warning"));
    m_warning->setStyleSheet(QStringLiteral("font-size: 18px;\nfont-weight: 400;\ncolor: #BE3731;"));
    m_warning->setMinimumSize(0, 0);
    m_warning->setMaximumHeight(20);
    m_warning->setText(tr("*"));
    m_vLayout->addWidget(m_warning);

    m_filler = new QLabel(this);
    m_filler->setObjectName(QStringLiteral("label"));
    // A hidden widget takes no room in a layout, so the filler adds nothing below the marker.
    m_filler->hide();
    m_vLayout->addWidget(m_filler);
    m_hLayout->addLayout(m_vLayout);

    updateMarkerLayout();
    updateWarningMarkerMetrics();
}

void WarningLabel::showWarning(bool visible)
{
    m_warning->setVisible(visible);
    updateGeometry();
}

void WarningLabel::setLimitText(QString text)
{
    m_limitText = text;
    m_text->setText(text);
    // The style sheet's font applies only once the label is polished; measured earlier, the width
    // could come from another font. A caption 96 px wide gets 98 px.
    m_text->ensurePolished();
    const QFontMetrics fm(m_text->font());
    m_text->setFixedWidth(std::max(1, fm.horizontalAdvance(text) + 2));
    m_text->setMinimumHeight(fm.height());
}

void WarningLabel::refreshLayout()
{
    // Text still waiting in the outer label wins over the stored caption, which is measured again
    // when nothing waits.
    const QString t = QLabel::text().isEmpty() ? m_limitText : QLabel::text();
    if (!t.isEmpty())
        setLimitText(t);
    updateMarkerLayout();
    updateGeometry();
}

void WarningLabel::updateMarkerLayout()
{
    if (!m_hLayout)
        return;
    m_hLayout->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    m_hLayout->setAlignment(m_text, Qt::AlignLeading | Qt::AlignVCenter);
    m_hLayout->setAlignment(m_vLayout, Qt::AlignTop);
    m_text->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
}

void WarningLabel::updateWarningMarkerMetrics()
{
    m_warning->ensurePolished();
    const QFontMetrics fm(m_warning->font());
    // Replaces the 20 px height cap from the constructor: both dimensions now follow the font.
    m_warning->setFixedSize(std::max(1, fm.horizontalAdvance(m_warning->text()) + 1), fm.height());
    m_warning->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The base paint is not called, so the outer label's own text is never drawn over the inner one.
// Clearing that text can ask for one more paint, which finds it empty and settles.
void WarningLabel::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    const QString own = QLabel::text();
    if (!own.isEmpty() && own != m_limitText)
        setLimitText(own);
    else if (m_text->text().isEmpty() && !m_limitText.isEmpty())
        setLimitText(m_limitText);
    if (!own.isEmpty())
        QLabel::clear();
}

void WarningLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    switch (event->type()) {
    case QEvent::LayoutDirectionChange:
        updateMarkerLayout();
        break;
    case QEvent::FontChange:
        updateWarningMarkerMetrics();
        refreshLayout();
        break;
    case QEvent::LanguageChange:
        if (!QLabel::text().isEmpty())
            refreshLayout();
        break;
    default:
        break;
    }
}
