/*
 * Builds a strip of four line edits and three dots and keeps the typed address moving from field
 * to field. A change in any field reaches its textChanged slot by object name; the first three go
 * through advance(), which may move the focus, and all four end by emitting sigIpChange with the
 * text from getIp(). Validators limit what is typed, while setIp() writes to the fields directly
 * and runs the same slots.
 */
#include "Widget/RedefineWidget/RedefWidget/ipwidget.h"

#include "Keyboard/Code/globalkeyboard.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "log/Log.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

// The first two alternatives together cover 200 to 255 and the third 0 to 199: 249 matches the
// second, 255 the first, and 256 none. One leading zero, as in 07, is accepted.
const char* const kOctetRe = "(2[0-5]{2}|2[0-4][0-9]|1?[0-9]{1,2})";

QString partSheet(const char* type, const QString& radius)
{
    // The radius is part of the common text, so the strip keeps its rounded ends in the disabled
    // state too.
    const QString common = QStringLiteral("border:none;font-size: 24px;font-weight: 400;color: #4D4D4D;"
                                          "line-height: 33px;%1")
                               .arg(radius);
    return QStringLiteral("%1{%2background: #F5F5F5;}%1:disabled{%2background: #CCCCCC;}")
        .arg(QLatin1String(type), common);
}

} // namespace

IpWidget::IpWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("IpWidget"));
    resize(861, 58);
    setMinimumHeight(58);
    setMaximumHeight(58);

    QHBoxLayout* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    outer->setContentsMargins(0, 0, 0, 0);

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame_ip_widget"));
    m_frame->setMinimumHeight(58);
    m_frame->setMaximumHeight(58);
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    m_frame->setStyleSheet(QStringLiteral("QFrame#frame_ip_widget{border: 1px solid #CCCCCC;border-radius: 10px;}"));
    outer->addWidget(m_frame);

    QHBoxLayout* inner = new QHBoxLayout(m_frame);
    inner->setObjectName(QStringLiteral("horizontalLayout_2"));
    inner->setSpacing(0);
    inner->setContentsMargins(0, 0, 0, 0);

    // Listed by position from left to right, so label_3 is the first dot.
    const char* dotNames[3] = {"label_3", "label_1", "label_2"};
    for (int i = 0; i < 4; ++i) {
        QLineEdit* e = new QLineEdit(m_frame);
        // These names, lineEdit_ip_1 to lineEdit_ip_4, must match the slot names, or
        // connectSlotsByName() below finds nothing to connect.
        e->setObjectName(QStringLiteral("lineEdit_ip_%1").arg(i + 1));
        e->setMinimumHeight(56);
        e->setMaximumHeight(56);
        e->setAlignment(Qt::AlignCenter);
        QString radius;
        if (i == 0)
            radius = QStringLiteral("border-top-left-radius: 10px;border-bottom-left-radius: 10px;");
        else if (i == 3)
            radius = QStringLiteral("border-top-right-radius: 10px;border-bottom-right-radius: 10px;");
        e->setStyleSheet(partSheet("QLineEdit", radius));
        inner->addWidget(e, 1);
        m_ip[i] = e;
        if (i < 3) {
            QLabel* dot = new QLabel(m_frame);
            dot->setObjectName(QString::fromLatin1(dotNames[i]));
            dot->setFixedSize(10, 56);
            dot->setText(tr("."));
            dot->setStyleSheet(partSheet("QLabel", QString()));
            inner->addWidget(dot);
            m_dots[i] = dot;
        }
    }

    // Addresses read left to right in every language.
    LayoutDirectionHelper::SetLeftToRight(this);
    const QRegularExpression re(QString::fromLatin1(kOctetRe));
    for (QLineEdit* e : m_ip)
        e->setValidator(new QRegularExpressionValidator(re, e));

    // Has to come after the loop, because it searches the children that exist at this moment.
    QMetaObject::connectSlotsByName(this);
}

IpWidget::~IpWidget() = default;

QLineEdit* IpWidget::octet(int index) const
{
    // Counts from 1, unlike m_ip; an index outside 1 to 4 gives nullptr, which the caller has to
    // check.
    return index >= 1 && index <= 4 ? m_ip[index - 1] : nullptr;
}

void IpWidget::setIp(QString ip)
{
    // Empty parts are dropped, so "10.0.0.5." still gives four parts, while "10.0.0" gives three
    // and is refused.
    const QStringList parts = ip.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (parts.size() != 4) {
        LOG_INFO("main", QStringLiteral("ip addr error:%1").arg(ip));
        return;
    }
    // Each text that really changes runs its slot at once, so listeners of sigIpChange can receive
    // mixtures of the old and new address before the last field is set.
    for (int i = 0; i < 4; ++i)
        m_ip[i]->setText(parts.at(i));
}

QString IpWidget::getIp() const
{
    return m_ip[0]->text() + QLatin1Char('.') + m_ip[1]->text() + QLatin1Char('.') + m_ip[2]->text() +
           QLatin1Char('.') + m_ip[3]->text();
}

void IpWidget::clear()
{
    for (QLineEdit* e : m_ip)
        e->clear();
}

void IpWidget::ClearInputFocus()
{
    for (QLineEdit* e : m_ip) {
        e->deselect();
        e->clearFocus();
    }
}

void IpWidget::advance(const QString& text, QLineEdit* from, QLineEdit* to)
{
    // The third character completes an octet. Shorter values such as 10 stay in the field, since
    // another digit may follow.
    if (text.size() > 2) {
        from->clearFocus();
        to->setFocus(Qt::OtherFocusReason);
        // The on-screen keyboard is given its target separately from the focus, so the two must be
        // moved together.
        GlobalKeyboard::GetInstance()->setTargetLineEdit(to);
    }
    emit sigIpChange(getIp());
}

void IpWidget::on_lineEdit_ip_1_textChanged(const QString& text)
{
    advance(text, m_ip[0], m_ip[1]);
}

void IpWidget::on_lineEdit_ip_2_textChanged(const QString& text)
{
    advance(text, m_ip[1], m_ip[2]);
}

void IpWidget::on_lineEdit_ip_3_textChanged(const QString& text)
{
    advance(text, m_ip[2], m_ip[3]);
}

// The last field has no successor, so it reports the address without going through advance().
void IpWidget::on_lineEdit_ip_4_textChanged(const QString& text)
{
    Q_UNUSED(text)
    emit sigIpChange(getIp());
}
