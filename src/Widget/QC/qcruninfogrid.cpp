/*
 * Builds and fills a small grid of three caption and value rows on a page. setup must come first,
 * because the other methods use the labels and the layout it creates. Captions come from the
 * caller, while values are read from the shared QC run record at each fill. The object is no
 * widget itself: the page owns what setup creates, so the pointers held here are valid only while
 * the page lives.
 */
#include "Widget/QC/qcruninfogrid.h"

#include "Global/testvarsingleton.h"
#include "Util/Language/layoutdirectionhelper.h"

#include <QGridLayout>
#include <QLabel>

void QCRunInfoGrid::setup(QWidget* page, int x, int y, int width, int height)
{
    m_box = new QWidget(page);
    m_box->setObjectName(QStringLiteral("layoutWidget"));
    m_box->setGeometry(x, y, width, height);
    m_grid = new QGridLayout(m_box);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setColumnStretch(1, 1);
    const char* captionNames[] = {"label_3", "label_4", "label_5"};
    // Addresses of the member pointers, so that the loop can create each label and store it in its
    // member. The three arrays must keep the same row order.
    QLabel** values[] = {&label_qualityControlProject, &label_qualityControlLotNumber,
                         &label_qualityControlCardLotNumber};
    const char* valueNames[] = {"label_qualityControlProject", "label_qualityControlLotNumber",
                                "label_qualityControlCardLotNumber"};
    for (int r = 0; r < 3; ++r) {
        auto* caption = new QLabel(m_box);
        caption->setObjectName(QString::fromLatin1(captionNames[r]));
        caption->setMinimumWidth(200);
        // The list order is the row order, on which setCaptions relies with its fixed indexes 0 to
        // 2.
        captions << caption;
        *values[r] = new QLabel(m_box);
        (*values[r])->setObjectName(QString::fromLatin1(valueNames[r]));
        m_grid->addWidget(caption, r, 0);
        m_grid->addWidget(*values[r], r, 1);
    }
}

void QCRunInfoGrid::setCaptions(const QString& items, const QString& qcLot, const QString& cardLot)
{
    captions.at(0)->setText(items);
    captions.at(1)->setText(qcLot);
    captions.at(2)->setText(cardLot);
}

void QCRunInfoGrid::fill()
{
    const QCTestVar& qc = TestVarSingleton::getInstance()->qcVar;
    // qcProject holds the card's item list.
    label_qualityControlProject->setText(qc.qcProject);
    label_qualityControlLotNumber->setText(qc.qcLotNumber);
    label_qualityControlCardLotNumber->setText(qc.cardLot);
}

void QCRunInfoGrid::applyDirection(bool fitCaptions)
{
    const bool rtl = LayoutDirectionHelper::IsRightToLeft();
    // AlignAbsolute stops Qt from mirroring left and right in a right-to-left widget; without it
    // AlignRight would end up on the left there.
    const Qt::Alignment align = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter;
    for (QLabel* c : qAsConst(captions))
        c->setAlignment(align);
    for (QLabel* v : {label_qualityControlProject, label_qualityControlLotNumber, label_qualityControlCardLotNumber}) {
        LayoutDirectionHelper::SetLeftToRight(v);
        v->setAlignment(align);
    }
    if (!fitCaptions)
        return;
    // The widths come from the current texts, so captions must be set before this. A widest hint
    // of 230 gives 246 for all three; a widest hint of 150 gives 166, which the minimum lifts to
    // 200.
    int w = 200;
    for (QLabel* c : qAsConst(captions))
        w = qMax(w, c->sizeHint().width() + 16);
    for (QLabel* c : qAsConst(captions))
        c->setFixedWidth(w);
    m_grid->setColumnMinimumWidth(0, w);
    m_grid->setColumnStretch(0, 0);
    m_grid->setColumnStretch(1, 1);
    // Applies the new column widths at once instead of at the next layout pass.
    m_grid->activate();
}
