/*
 * Builds a grid of language tick boxes and converts between lists of language codes and ticks. The
 * constructor creates the layout, fills it from the offered languages and then styles the boxes.
 * Each box carries its code in its object name, while m_boxes finds a box by code. Setting goes
 * over the boxes of the grid, but reading follows the offered list as it stands at that moment.
 */
#include "Widget/Setting/selectlanwidget.h"

#include "Util/Language/languagetype.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Util/Language/multilanguage.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>

namespace {

const char* const kBoxPrefix = "checkBox_";
const int kColumns = 4;

const char* const kBoxStyle =
    "QCheckBox{outline: 0px;  font-size: 24px;font-weight: 400;color: #4D4D4D;line-height: 33px;}"
    "QCheckBox::indicator {outline: 0px;  width: 32px;height: 32px;}"
    "QCheckBox::indicator:enabled:unchecked{border-image: url(:/Icon/Common/Control/checkBox_false.png);}"
    "QCheckBox::indicator:enabled:checked{border-image: url(:/Icon/Common/Control/checkBox_true.png);}"
    "QCheckBox::indicator:disabled:unchecked{border-image: url(:/Icon/Common/Control/checkBox_false_disabled.png);}"
    "QCheckBox::indicator:disabled:checked{border-image: url(:/Icon/Common/Control/checkBox_true_disabled.png);}";

// The two long captions take two columns.
int spanOf(const QString& code)
{
    return code == QLatin1String("FRCA") || code == QLatin1String("PTBR") ? 2 : 1;
}

// Works on a copy of the name, so the box keeps its own: "checkBox_PTBR" gives "PTBR". Building
// and reading share the prefix and must go on doing so.
QString codeOf(const QCheckBox* box)
{
    return box->objectName().remove(QLatin1String(kBoxPrefix));
}

} // namespace

void Ui_SelectLanWidget::setupUi(QWidget* widget)
{
    if (widget->objectName().isEmpty())
        widget->setObjectName(QStringLiteral("SelectLanWidget"));
    widget->resize(600, 200);
    gridLayout_lan = new QGridLayout(widget);
    gridLayout_lan->setObjectName(QStringLiteral("gridLayout_lan"));
    gridLayout_lan->setHorizontalSpacing(24);
    gridLayout_lan->setVerticalSpacing(16);
    gridLayout_lan->setContentsMargins(0, 0, 0, 0);
    retranslateUi(widget);
}

void Ui_SelectLanWidget::retranslateUi(QWidget* widget)
{
    widget->setWindowTitle(QCoreApplication::translate("SelectLanWidget", "Form"));
}

// The layout has to exist before the boxes are added, and the boxes before initUI can style them.
SelectLanWidget::SelectLanWidget(QWidget* parent) : QWidget(parent), ui(new Ui_SelectLanWidget)
{
    ui->setupUi(this);
    LayoutDirectionHelper::SetLeftToRight(this);
    buildLanCheckBoxes();
    initUI();
}

SelectLanWidget::~SelectLanWidget()
{
    delete ui;
}

void SelectLanWidget::buildLanCheckBoxes()
{
    // A second call adds nothing once there are boxes; after an empty offered list it tries again.
    if (!m_boxes.isEmpty())
        return;
    QStringList codes = MultiLanguage::getInstance()->getSelectLanguages();
    // Canadian French has the longest caption, so it always comes last.
    if (codes.removeAll(QStringLiteral("FRCA")) > 0)
        codes.append(QStringLiteral("FRCA"));

    // Equal stretch gives the four columns the same share of the width, whatever their captions.
    for (int c = 0; c < kColumns; ++c)
        ui->gridLayout_lan->setColumnStretch(c, 1);

    int row = 0;
    int column = 0;
    for (const QString& code : qAsConst(codes)) {
        // One box per language, however often the stored list names it.
        if (m_boxes.contains(code))
            continue;
        const int span = spanOf(code);
        // A box that would stick out moves to the next row: at column 3 a span of 2 gives 5, more
        // than 4. After six single boxes, Canadian French starts at column 2 of the second row and
        // just fits, as 2 + 2 is 4.
        if (column + span > kColumns) {
            ++row;
            column = 0;
        }
        auto* box = new QCheckBox(languageTypeToName(code), this);
        box->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(kBoxPrefix), code));
        LayoutDirectionHelper::SetLeftToRight(box);
        ui->gridLayout_lan->addWidget(box, row, column, 1, span);
        m_boxes.insert(code, box);
        column += span;
        // A full row is closed at once, so the next box starts at column 0 of a new one.
        if (column > kColumns - 1) {
            ++row;
            column = 0;
        }
    }
}

void SelectLanWidget::initUI()
{
    for (QCheckBox* box : qAsConst(m_boxes))
        setCheckBoxStyle(box);
}

void SelectLanWidget::setCheckBoxStyle(QCheckBox* box)
{
    if (box)
        box->setStyleSheet(QString::fromLatin1(kBoxStyle));
}

// Every box of the grid, not only those of the offered list as it reads
// now: after an import the stored list already differs from the grid's,
// and the boxes it no longer names must not keep their old ticks.
void SelectLanWidget::setSelectLans(QStringList codes)
{
    for (QCheckBox* box : qAsConst(m_boxes))
        setLanSelect(box, codes);
}

// An offered code without a box gives a null pointer, which getLanStr skips. A ticked box whose
// code is no longer offered is left out of the result.
QStringList SelectLanWidget::getSelectLans()
{
    QStringList codes;
    const QStringList offered = MultiLanguage::getInstance()->getSelectLanguages();
    for (const QString& code : offered)
        getLanStr(m_boxes.value(code), codes);
    return codes;
}

// Clears as well as sets: a box whose code is not in the list loses its tick, and codes without a
// box have no effect.
void SelectLanWidget::setLanSelect(QCheckBox* box, const QStringList& codes)
{
    if (box)
        box->setChecked(codes.contains(codeOf(box)));
}

void SelectLanWidget::getLanStr(QCheckBox* box, QStringList& codes)
{
    if (box && box->isChecked())
        codes.append(codeOf(box));
}

void SelectLanWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && ui)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
