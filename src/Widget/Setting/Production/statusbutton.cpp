/*
 * Builds and updates a row of button, value field and status badge, and holds a guard that
 * switches off an ancestor widget while it lives. setupUi makes the three children with
 * placeholder texts, which setButtonName, setValue and setStatus replace later. A click on the
 * child button reaches on_pushButton_clicked through its object name and leaves the row as
 * sigButtonClick, so the row itself runs no step.
 */
#include "Widget/Setting/Production/statusbutton.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// The step button's look, with its caption's text size.
QString buttonStyle(int px)
{
    return QStringLiteral("border: 1px solid #666666;\nborder-radius: 10px;\nfont-size: %1px;\nfont-weight: 400;").arg(px);
}

} // namespace

void Ui_StatusButton::setupUi(QWidget* row)
{
    if (row->objectName().isEmpty())
        row->setObjectName(QStringLiteral("StatusButton"));
    row->resize(927, 140);
    horizontalLayout = new QHBoxLayout(row);
    horizontalLayout->setSpacing(6);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    pushButton = new QPushButton(row);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    pushButton->setMinimumHeight(64);
    // setButtonName fits its caption to this maximum width, so a change here also moves where
    // captions wrap or shrink.
    pushButton->setMaximumWidth(180);
    pushButton->setStyleSheet(buttonStyle(28));
    horizontalLayout->addWidget(pushButton);
    label_value = new QLabel(row);
    label_value->setObjectName(QStringLiteral("label_value"));
    label_value->setMinimumHeight(56);
    label_value->setAlignment(Qt::AlignCenter);
    label_value->setWordWrap(true);
    label_value->setStyleSheet(QStringLiteral("background-color: rgb(233, 185, 110);\nborder: 1px solid #666666;\n"
                                              "border-radius: 10px;\nfont-size: 24px;"));
    horizontalLayout->addWidget(label_value);
    label_status = new QLabel(row);
    label_status->setObjectName(QStringLiteral("label_status"));
    label_status->setMinimumHeight(56);
    label_status->setMaximumWidth(120);
    label_status->setAlignment(Qt::AlignCenter);
    label_status->setStyleSheet(QStringLiteral("background-color: rgb(252, 233, 79);\nborder: 1px solid #666666;\n"
                                               "border-radius: 10px;\nfont-size: 28px;"));
    horizontalLayout->addWidget(label_status);
    retranslateUi(row);
}

void Ui_StatusButton::retranslateUi(QWidget* row)
{
    row->setWindowTitle(QCoreApplication::translate("StatusButton", "Form"));
    pushButton->setText(QStringLiteral("PushButton"));
    label_value->setText(QStringLiteral("默认"));
    label_status->setText(QStringLiteral("NO"));
}

StatusButton::StatusButton(QWidget* parent) : QWidget(parent), ui(new Ui_StatusButton)
{
    ui->setupUi(this);
    // Needs the object names given in setupUi: "pushButton" is what ties the button to
    // on_pushButton_clicked.
    QMetaObject::connectSlotsByName(this);
}

StatusButton::~StatusButton()
{
    // Frees only the struct of pointers; the child widgets belong to the row and go with it.
    delete ui;
}

void StatusButton::setButtonName(const QString& name)
{
    QPushButton* button = ui->pushButton;
    // Its border and radius take a little of the button's width.
    const int room = button->maximumWidth() - 4;
    // Gives the width in pixels of the longest line at size px, since a caption with breaks is
    // only as wide as that line.
    auto widest = [button](const QString& text, int px) {
        QFont f = button->font();
        f.setPixelSize(px);
        const QFontMetrics m(f);
        int w = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            w = qMax(w, m.horizontalAdvance(line));
        return w;
    };
    // A caption too wide for one line (a translated one) goes onto two lines
    // and, if need be, into smaller text.
    QString text = name;
    int px = 28;
    if (widest(text, px) > room) {
        if (!text.contains(QLatin1Char('\n'))) {
            // Break at the space nearest the middle.
            int best = -1;
            // In a 10-character name with spaces at 3 and 7, both lie 2 from the middle (5); the
            // strict comparison keeps the first, 3.
            for (int i = 0; i < name.size(); ++i)
                if (name.at(i) == QLatin1Char(' ') && (best < 0 || qAbs(i - name.size() / 2) < qAbs(best - name.size() / 2)))
                    best = i;
            // The space is replaced by the break. With no space best stays -1, and a space at 0
            // would leave an empty first line, so neither breaks.
            if (best > 0)
                text = name.left(best) + QLatin1Char('\n') + name.mid(best + 1);
        }
        if (text.contains(QLatin1Char('\n')))
            px = 24;
        // Two-line text starts at 24 and a single word at 28, both going down in steps of 2. 14 is
        // the floor, even if the text is still too wide there.
        while (px > 14 && widest(text, px) > room)
            px -= 2;
    }
    button->setText(text);
    button->setStyleSheet(buttonStyle(px));
}

void StatusButton::setValue(const QString& text)
{
    ui->label_value->setText(text);
}

QString StatusButton::baseStyle()
{
    return QStringLiteral("border: 1px solid #666666;border-radius: 10px;font-size: 28px;");
}

void StatusButton::setStatus(int status)
{
    QString text, colour;
    switch (status) {
    case BtnNo:
        text = QStringLiteral("NO");
        colour = QStringLiteral("background-color: rgb(252, 233, 79);");
        break;
    case BtnPass:
        text = QStringLiteral("PASS");
        colour = QStringLiteral("background-color: rgb(115, 210, 22);");
        break;
    case BtnFail:
    case BtnFailUnknown:
        text = QStringLiteral("FAIL");
        colour = QStringLiteral("background-color: rgb(239, 41, 41);");
        break;
    default:
        return;
    }
    ui->label_status->setText(text);
    // A new sheet replaces the old one whole, so border, radius and text size must be given again
    // with the colour.
    ui->label_status->setStyleSheet(colour + baseStyle());
}

void StatusButton::on_pushButton_clicked()
{
    emit sigButtonClick();
}

WidgetDisable::WidgetDisable(QWidget* widget, int level)
{
    QWidget* w = widget;
    // Level 1 is the parent, level 2 the parent's parent. With too few ancestors w ends as null
    // and nothing is disabled.
    for (int i = 0; w && i < level; ++i)
        w = w->parentWidget();
    // Below level 1 the walk has not moved, and the widget itself must not become the target.
    if (level >= 1)
        m_target = w;
    if (m_target)
        m_target->setEnabled(false);
}

WidgetDisable::~WidgetDisable()
{
    // The QPointer turns null if the target was destroyed while the step ran, so a dead widget is
    // not touched.
    if (m_target)
        m_target->setEnabled(true);
}
