/*
 * Lays out the progress card and converts worker steps into what the ring shows. Subclasses set
 * the title and hint, turn a step into a percentage with stepPercent and draw it with showPercent.
 */
#include "Widget/Dialog/fileprogressdialog.h"

#include "Widget/Dialog/processbardialog.h"
#include "Widget/circularprogessbar.h"
#include "log/Log.h"

#include <QFrame>
#include <QLabel>
#include <QtMath>

FileProgressDialog::FileProgressDialog(QWidget* parent, const char* objectName) : BaseDialog(parent)
{
    setObjectName(QString::fromLatin1(objectName));
    m_frame = ProcessBarDialog::buildCard(this);

    m_ring = new CircularProgessBar(m_frame);
    m_ring->setObjectName(QStringLiteral("circularProgress"));
    m_ring->setGeometry(130, 110, 300, 300);
    ProcessBarDialog::styleRing(m_ring);

    const QString text = QStringLiteral("font-weight: 400;\ncolor: #4D4D4D;\nfont-size: %1px;");
    m_title = new QLabel(m_frame);
    m_title->setObjectName(QStringLiteral("label_2"));
    m_title->setGeometry(53, 30, 451, 56);
    m_title->setStyleSheet(text.arg(32));
    m_title->setAlignment(Qt::AlignCenter);

    m_hint = new QLabel(m_frame);
    m_hint->setObjectName(QStringLiteral("label_3"));
    m_hint->setGeometry(53, 439, 451, 51);
    m_hint->setStyleSheet(text.arg(24));
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setWordWrap(true);
}

float FileProgressDialog::stepPercent(int index, int range)
{
    if (range <= 0)
        return 0.0f;
    // The cast comes first, so the division keeps fractions: step 5 of 10 gives 49.5. Step 11 of
    // 10 gives 108.9 and is cut to 99.
    const float value = static_cast<float>(index) * 99 / range;
    return qBound(0.0f, value, 99.0f);
}

void FileProgressDialog::showPercent(float value, const char* logText)
{
    LOG_INFO("main", QString::fromLatin1(logText) + QString::number(value, 'g', 6));
    m_ring->setProgressValue(double(value) - 1);
    // For 49.5 the arc is set to 48.5 and the text reads 50%.
    m_ring->setText(QStringLiteral("%1%").arg(qFloor(double(value) + 0.5)));
    m_ring->update();
}
