/*
 * Draws a white panel on a dimmed full-size overlay, with a table of one head row and three value
 * rows and an OK button. The constructor builds everything, sets the captions and leaves the
 * dialog hidden. setWirelessNetworkDetail() fills the value cells and shows it, and OK only hides
 * it, so one instance can be shown again and again. A language change renews the captions and
 * leaves the values alone.
 */
#include "Widget/Dialog/wirelessnetworkdetaildialog.h"

#include "Util/Language/layoutdirectionhelper.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>

namespace {

// Table geometry inside the 560 wide panel. The cells start at 39 + 1 = 40 and two columns of 240
// end at 520, which leaves 40 on either side. The rows end at 100 + 56 + 3 * 64 = 348, above the
// button at 400.
constexpr int kTableX = 39;
constexpr int kTableY = 100;
constexpr int kColumn = 240;
constexpr int kHeadHeight = 56;
constexpr int kRowHeight = 64;

// A cell of the table: the head row grey, the others white, all with the
// grid line on their right and bottom (the first column on both sides).
QLabel* cell(QWidget* parent, const QString& name, int column, int y, int height, bool head)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(kTableX + 1 + column * kColumn, y, kColumn, height);
    label->setAlignment(Qt::AlignCenter);
    QString sheet = QStringLiteral("font-size: 24px;font-weight: 400;color: #4D4D4D;border-radius: 0px;"
                                   "border-bottom: 1px solid #CCCCCC;border-right: 1px solid #CCCCCC;");
    if (column == 0)
        sheet += QStringLiteral("border-left: 1px solid #CCCCCC;");
    // Only the head row draws a top line; the rows below it use the bottom line of the cell above.
    if (head)
        sheet += QStringLiteral("border-top: 1px solid #CCCCCC;background: #F5F5F5;");
    else
        sheet += QStringLiteral("background: #FFFFFF;");
    label->setStyleSheet(sheet);
    return label;
}

} // namespace

WirelessNetworkDetailDialog::WirelessNetworkDetailDialog(QWidget* parent) : BaseDialog(parent)
{
    setObjectName(QStringLiteral("WirelessNetworkDetailDialog"));
    resize(800, 1280);
    // Without a selector this also reaches the child widgets, which is why the panel, the title
    // and the cells set backgrounds of their own.
    setStyleSheet(QStringLiteral("background-color: rgba(0,0, 0,60)"));

    m_panel = new QFrame(this);
    // The selector QFrame#frame below matches this name; with another name the panel loses its
    // white background and round corners. The selector also keeps that rule off the labels, which
    // are frames too.
    m_panel->setObjectName(QStringLiteral("frame"));
    m_panel->setGeometry(120, 386, 560, 505);
    m_panel->setStyleSheet(QStringLiteral("QFrame#frame{background: #FFFFFF;border-radius: 20px;}"));

    m_title = new QLabel(m_panel);
    m_title->setObjectName(QStringLiteral("label_title"));
    m_title->setGeometry(40, 24, 480, 50);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(QStringLiteral("font-size: 32px;font-weight: 400;color: #4D4D4D;background: transparent;"));

    m_headName = cell(m_panel, QStringLiteral("label_head_name"), 0, kTableY, kHeadHeight, true);
    m_headValue = cell(m_panel, QStringLiteral("label_head_value"), 1, kTableY, kHeadHeight, true);
    static const char* const names[3] = {"label_ip", "label_mask", "label_gw"};
    for (int i = 0; i < 3; ++i) {
        // Puts the rows at 156, 220 and 284, directly below the head row.
        const int y = kTableY + kHeadHeight + i * kRowHeight;
        m_names[i] = cell(m_panel, QString::fromLatin1(names[i]), 0, y, kRowHeight, false);
        m_values[i] = cell(m_panel, QString::fromLatin1(names[i]) + QStringLiteral("_value"), 1, y, kRowHeight, false);
    }
    // The borders are one-sided: mirrored with the table in right to left.
    for (QLabel* l : {m_headName, m_headValue, m_names[0], m_values[0], m_names[1], m_values[1], m_names[2], m_values[2]})
        LayoutDirectionHelper::SetDirectionalStyle(l);

    m_ok = new IconButton(m_panel);
    // connectSlotsByName() finds on_pushButton_OK_clicked() by this name, so the two must change
    // together and the name must be set before that call.
    m_ok->setObjectName(QStringLiteral("pushButton_OK"));
    m_ok->setGeometry(164, 400, 232, 64);
    m_ok->setFocusPolicy(Qt::NoFocus);

    // Needs all labels and the button to exist, since it writes to each of them without a null
    // check.
    retranslateUi();
    QMetaObject::connectSlotsByName(this);
    hide();
}

void WirelessNetworkDetailDialog::retranslateUi()
{
    m_title->setText(QCoreApplication::translate("WirelessNetworkDetailDialog", "详细信息"));
    m_headName->setText(QCoreApplication::translate("WirelessNetworkDetailDialog", "属性"));
    m_headValue->setText(QCoreApplication::translate("WirelessNetworkDetailDialog", "值"));
    m_names[0]->setText(QCoreApplication::translate("WirelessNetworkDetailDialog", "IP地址"));
    m_names[1]->setText(QCoreApplication::translate("WirelessNetworkDetailDialog", "子网掩码"));
    m_names[2]->setText(QCoreApplication::translate("WirelessNetworkDetailDialog", "默认网关"));
    // The caption goes in together with the three icons, so the button is set up anew on each
    // language change.
    m_ok->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_OK_normal.png"),
                        QStringLiteral(":/Icon/Common/Button/pushButton_OK_click.png"),
                        QStringLiteral(":/Icon/Common/Button/pushButton_OK_grey.png"),
                        QCoreApplication::translate("WirelessNetworkDetailDialog", "确定"));
}

void WirelessNetworkDetailDialog::setWirelessNetworkDetail(QStringList values)
{
    // The check also keeps at(i) within the list. With another count the cells go on showing what
    // they held before.
    if (values.size() == 3)
        for (int i = 0; i < 3; ++i)
            m_values[i]->setText(values.at(i));
    show();
    // Brings the dialog above its sibling widgets, also when it was already visible and show()
    // changes nothing.
    raise();
}

void WirelessNetworkDetailDialog::on_pushButton_OK_clicked()
{
    hide();
}

void WirelessNetworkDetailDialog::changeEvent(QEvent* event)
{
    BaseDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}
