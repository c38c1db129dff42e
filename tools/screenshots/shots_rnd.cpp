// Shots of the R&D page: at rest, and with a calculator result, switches
// ticked and a stream's status.

#include "shotregistry.h"

#include "Widget/Setting/Production/rndwidget.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

namespace {

// Builds the R&D page at a fixed size and left-to-right even when the interface language runs the
// other way. One shot returns it as built, the other writes sample values straight into its form.
// Neither shows the page itself, so that is left to the caller.
RNDWidget* rnd(QWidget* host)
{
    auto* p = new RNDWidget(host);
    p->setGeometry(0, 0, 800, 931);
    p->setLayoutDirection(Qt::LeftToRight); // production pages stay left-to-right
    return p;
}

} // namespace

TQ_SHOT(rnd_page)
{
    return rnd(host);
}

TQ_SHOT(rnd_page_filled)
{
    RNDWidget* p = rnd(host);
    const Ui_RNDWidget& f = p->form();
    // setChecked() emits toggled() but not clicked(), so just slots tied to the change of state
    // run.
    f.checkBox_closeCamera->setChecked(true);
    f.checkBox_showDst->setChecked(true);
    f.label_calc->setText(QCoreApplication::translate("RNDWidget", "模拟采样发送中") + QStringLiteral(" 150/300"));
    f.lineEdit_QRCode->setText(QStringLiteral("1042EK181210001012500111901113000111301120261118"));
    f.lineEdit_CH_1->setText(QStringLiteral("25"));
    f.lineEdit_CH_2->setText(QStringLiteral("25"));
    f.lineEdit_CH_3->setText(QStringLiteral("14"));
    f.lineEdit_CH_4->setText(QStringLiteral("14"));
    f.lineEdit_itemName->setText(QStringLiteral("aPTT/PT"));
    // Two entries each for result and slider, matching the two items in "aPTT/PT".
    f.label_result->setText(QStringLiteral("23.9s;17.2s"));
    f.label_slider->setText(QStringLiteral("45.12;60.03"));
    return p;
}
