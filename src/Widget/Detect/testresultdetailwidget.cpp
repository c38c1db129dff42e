/*
 * Shows one stored test report: general information at the top and, below it, either a table of
 * sub-items with result bars or a blood-typing panel with a disclaimer. The form class creates
 * both variants once, at overlapping places, and showTableInfo switches between them by the
 * report's card type. The table is filled from four semicolon-separated columns that are matched
 * by position. Alignment is set explicitly for the reading direction and is renewed when a report
 * is shown or the layout direction changes. The constructor builds the form before it styles it,
 * since the later steps use its widgets.
 */
#include "Widget/Detect/testresultdetailwidget.h"

#include "Database/TestReport.h"
#include "Util/Font/AppFont.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Util/Language/multilanguage.h"
#include "Util/result/resultinterface.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/itemwidget.h"
#include "Widget/RedefineWidget/RedefWidget/tableframe.h"
#include "log/Log.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSlider>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The result bar: three bands of equal width.
constexpr int kSliderWidth = 276;

const char* const kInfoSheet = "font-size: 24px;\nfont-weight: 400;\ncolor: #4D4D4D;";
const char* const kValueSheet = "font-size: 24px;\nfont-weight: 400;\ncolor: #4D4D4D;\nline-height: 36px;\nborder: none;";
// The selectors pick frames by their StyleType property, so a frame needs that property before its
// style is worked out; a later change would not restyle it by itself.
const char* const kPanelSheet =
    "QFrame[StyleType=\"BloodTypeResult\"]{border: 1px solid #C7C7C7; background: #FFFFFF;}\n"
    "QFrame[StyleType=\"BloodTypeSeparator\"]{border: none; background: #C7C7C7;}\n"
    "QLabel{color: #4D4D4D; border: none; background: transparent;}";
// %1 is the handle's width in pixels and %2 its image; setSliderValue fills in both for each bar.
const char* const kSliderSheet =
    "QSlider::groove:horizontal{             height: 24px; left: 0px; right: 0px;  border-image: "
    "url(:/Icon/Detect/background.png);}             QSlider::handle:horizontal{width:  %1px;  height: 24px;  "
    "margin-top: 0px;margin-left: 2px;             margin-bottom: 0px;margin-right:2px; border-image:url(%2);}";

// Plain text keeps Qt from reading a stored result that contains "<" or "&" as markup. The wrap
// lets long translations grow downwards.
QLabel* plainLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

// One row of the blood-typing details: title above text, centred vertically.
QVBoxLayout* detailRow(const char* name, QLabel* title, QLabel* text)
{
    auto* row = new QVBoxLayout();
    row->setObjectName(QString::fromLatin1(name));
    row->setSpacing(0);
    row->setContentsMargins(4, 2, 4, 2);
    // This spacer and the one at the end are items 0 and 3; their equal stretch below is what
    // centres the two labels between them.
    row->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    title->setMinimumHeight(32);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(title);
    row->addWidget(text);
    row->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    row->setStretch(0, 1);
    row->setStretch(3, 1);
    return row;
}

// Gives a line its colour through the StyleType rule of the panel's sheet. The caller sets the
// thickness, as a fixed width or a fixed height of 1.
QFrame* separator(QWidget* parent, const char* name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setProperty("StyleType", QStringLiteral("BloodTypeSeparator"));
    f->setFrameShape(QFrame::NoFrame);
    return f;
}

// One entry per sub-item, in stored order. An empty entry keeps its place,
// so the entries after it still line up with their sub-item; an empty
// column holds no entries at all.
QStringList splitEntries(const QString& column)
{
    // "a;;b" gives "a", "" and "b", so "b" stays at index 2. The empty column is handled apart
    // because splitting an empty string would give one empty entry, which would count as a
    // sub-item.
    return column.isEmpty() ? QStringList() : column.split(QLatin1Char(';'), Qt::KeepEmptyParts);
}

} // namespace

// Places the blocks by fixed coordinates on the 800 x 1064 page and uses layouts only inside them.
// The table (y 465 to 785) and the blood-typing panel (485 to 735) share the same area, so just
// one of them may be visible at a time.
void Ui_TestResultDetailWidget::setupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("TestResultDetailWidget"));
    page->resize(800, 1064);

    label_11 = new QLabel(page);
    label_11->setObjectName(QStringLiteral("label_11"));
    label_11->setGeometry(42, 27, 721, 50);
    label_11->setStyleSheet(QStringLiteral("font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;"));
    label_11->setAlignment(Qt::AlignCenter);

    layoutWidget = new QWidget(page);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(40, 97, 721, 341);
    gridLayout = new QGridLayout(layoutWidget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);
    for (int row = 0; row < 7; ++row) {
        auto* c = new QLabel(layoutWidget);
        c->setObjectName(QStringLiteral("label_caption%1").arg(row));
        c->setMinimumSize(94, 40);
        c->setMaximumHeight(40);
        if (row == 0)
            c->setMaximumWidth(200);
        c->setStyleSheet(QString::fromLatin1(kInfoSheet));
        gridLayout->addWidget(c, row, 0);
        // The order of this list is the grid's row order, and retranslateUi relies on it when it
        // hands out the texts.
        captions << c;
    }
    widget_item = new ItemWidget(layoutWidget);
    widget_item->setObjectName(QStringLiteral("widget_item"));
    widget_item->textLabel()->setStyleSheet(QString::fromLatin1(kValueSheet));
    widget_item->textLabel()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    gridLayout->addWidget(widget_item, 0, 1, Qt::AlignLeft);
    // The two arrays are paired by index: entry i names and fills the member for grid row i + 1,
    // as row 0 holds the item widget. Entry 1, the sample number, lands in row 2 beside caption 2.
    // A new row needs its member, name and caption at matching places, and both loop limits
    // raised.
    QLabel** values[] = {&label_sampleType, &label_sampleNum, &label_animalName, &label_animalType,
                         &label_reagentLotNumber, &label_detectTime};
    const char* names[] = {"label_sampleType", "label_sampleNum", "label_animalName", "label_animalType",
                           "label_reagentLotNumber", "label_detectTime"};
    for (int i = 0; i < 6; ++i) {
        QLabel* v = new QLabel(layoutWidget);
        v->setObjectName(QString::fromLatin1(names[i]));
        v->setStyleSheet(QString::fromLatin1(kValueSheet));
        v->setFrameShape(QFrame::NoFrame);
        gridLayout->addWidget(v, i + 1, 1);
        *values[i] = v;
    }
    // Gives spare width to the values, so the captions stay narrow.
    gridLayout->setColumnStretch(1, 1);

    table_result = new TableFrame(page);
    table_result->setObjectName(QStringLiteral("table_result"));
    table_result->setGeometry(20, 465, 761, 320);
    table_result->setMinimumSize(721, 320);
    table_result->setStyleSheet(QStringLiteral("border: 1px solid #FFFFFF;"));
    table_result->setFrameShape(QFrame::NoFrame);

    // Blood-typing panel: verdict over the paw | analysis above significance.
    bloodTypeResultPanel = new QFrame(page);
    bloodTypeResultPanel->setObjectName(QStringLiteral("bloodTypeResultPanel"));
    bloodTypeResultPanel->setGeometry(40, 485, 721, 250);
    bloodTypeResultPanel->setFrameShape(QFrame::StyledPanel);
    // Set before the sheet below, whose border rule matches on this property.
    bloodTypeResultPanel->setProperty("StyleType", QStringLiteral("BloodTypeResult"));
    bloodTypeResultPanel->setStyleSheet(QString::fromLatin1(kPanelSheet));
    bloodTypeResultLayout = new QHBoxLayout(bloodTypeResultPanel);
    bloodTypeResultLayout->setObjectName(QStringLiteral("bloodTypeResultLayout"));
    bloodTypeResultLayout->setSpacing(0);
    bloodTypeResultLayout->setContentsMargins(0, 0, 0, 0);

    // Made without a parent, as are the other inner layouts; adding them to an outer layout
    // further down hands them over. Their labels are already children of the panel.
    bloodTypeValueLayout = new QVBoxLayout();
    bloodTypeValueLayout->setObjectName(QStringLiteral("bloodTypeValueLayout"));
    bloodTypeValueLayout->setSpacing(12);
    bloodTypeValueLayout->setContentsMargins(4, 2, 4, 2);
    label_bloodTypeTitle = plainLabel(bloodTypeResultPanel, "label_bloodTypeTitle");
    label_bloodTypeTitle->setMinimumHeight(32);
    label_bloodTypeTitle->setAlignment(Qt::AlignCenter);
    bloodTypeValueLayout->addWidget(label_bloodTypeTitle);
    label_bloodTypeIcon = new QLabel(bloodTypeResultPanel);
    label_bloodTypeIcon->setObjectName(QStringLiteral("label_bloodTypeIcon"));
    label_bloodTypeIcon->setFixedSize(160, 160);
    label_bloodTypeIcon->setAlignment(Qt::AlignCenter);
    bloodTypeValueLayout->addWidget(label_bloodTypeIcon, 0, Qt::AlignHCenter);
    bloodTypeValueLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Item 2 is the spacer. With the only stretch in this column it takes the spare height and
    // keeps title and paw at the top.
    bloodTypeValueLayout->setStretch(2, 1);

    bloodTypeColumnSeparator = separator(bloodTypeResultPanel, "bloodTypeColumnSeparator");
    bloodTypeColumnSeparator->setFixedWidth(1);

    bloodTypeDetailsLayout = new QVBoxLayout();
    bloodTypeDetailsLayout->setObjectName(QStringLiteral("bloodTypeDetailsLayout"));
    bloodTypeDetailsLayout->setSpacing(0);
    bloodTypeDetailsLayout->setContentsMargins(0, 0, 0, 0);
    label_bloodTypeExplanationTitle = plainLabel(bloodTypeResultPanel, "label_bloodTypeExplanationTitle");
    label_bloodTypeExplanation = plainLabel(bloodTypeResultPanel, "label_bloodTypeExplanation");
    label_bloodTypeSignificanceTitle = plainLabel(bloodTypeResultPanel, "label_bloodTypeSignificanceTitle");
    label_bloodTypeSignificance = plainLabel(bloodTypeResultPanel, "label_bloodTypeSignificance");
    bloodTypeAnalysisRowLayout = detailRow("bloodTypeAnalysisRowLayout",
                                           label_bloodTypeExplanationTitle, label_bloodTypeExplanation);
    bloodTypeDetailsSeparator = separator(bloodTypeResultPanel, "bloodTypeDetailsSeparator");
    bloodTypeDetailsSeparator->setFixedHeight(1);
    bloodTypeSignificanceRowLayout = detailRow("bloodTypeSignificanceRowLayout",
                                               label_bloodTypeSignificanceTitle, label_bloodTypeSignificance);
    // Equal stretch gives both detail rows the same share of the height left beside the 1-px line,
    // as far as their texts allow.
    bloodTypeDetailsLayout->addLayout(bloodTypeAnalysisRowLayout, 1);
    bloodTypeDetailsLayout->addWidget(bloodTypeDetailsSeparator);
    bloodTypeDetailsLayout->addLayout(bloodTypeSignificanceRowLayout, 1);

    // 27 to 73 splits the width into about 194 and 526 px; the left part has to hold the 160-px
    // paw and its side margins of 4 px each.
    bloodTypeResultLayout->addLayout(bloodTypeValueLayout, 27);
    bloodTypeResultLayout->addWidget(bloodTypeColumnSeparator, 0);
    bloodTypeResultLayout->addLayout(bloodTypeDetailsLayout, 73);

    bloodTypeDisclaimerPanel = new QWidget(page);
    bloodTypeDisclaimerPanel->setObjectName(QStringLiteral("bloodTypeDisclaimerPanel"));
    bloodTypeDisclaimerPanel->setGeometry(40, 755, 721, 102);
    bloodTypeDisclaimerPanel->setStyleSheet(QStringLiteral("QLabel{color: #4D4D4D;}"));
    bloodTypeDisclaimerLayout = new QHBoxLayout(bloodTypeDisclaimerPanel);
    bloodTypeDisclaimerLayout->setObjectName(QStringLiteral("bloodTypeDisclaimerLayout"));
    bloodTypeDisclaimerLayout->setSpacing(12);
    bloodTypeDisclaimerLayout->setContentsMargins(0, 0, 0, 0);
    label_bloodTypeDisclaimerIcon = new QLabel(bloodTypeDisclaimerPanel);
    label_bloodTypeDisclaimerIcon->setObjectName(QStringLiteral("label_bloodTypeDisclaimerIcon"));
    label_bloodTypeDisclaimerIcon->setPixmap(QPixmap(QStringLiteral(":/Icon/Common/Feedback/Tips.png")));
    // The picture is stretched to the label's content area, so the fixed size and margins that
    // updateInfoTextAlignment sets decide how large it appears.
    label_bloodTypeDisclaimerIcon->setScaledContents(true);
    label_bloodTypeDisclaimerIcon->setAlignment(Qt::AlignCenter);
    bloodTypeDisclaimerLayout->addWidget(label_bloodTypeDisclaimerIcon, 0, Qt::AlignTop);
    label_bloodTypeDisclaimer = plainLabel(bloodTypeDisclaimerPanel, "label_bloodTypeDisclaimer");
    label_bloodTypeDisclaimer->setMinimumHeight(100);
    label_bloodTypeDisclaimer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    bloodTypeDisclaimerLayout->addWidget(label_bloodTypeDisclaimer, 1);

    frame_result_warning = new QFrame(page);
    frame_result_warning->setObjectName(QStringLiteral("frame_result_warning"));
    // Reaches from y 825 to 916 and so overlaps the lower part of the disclaimer (755 to 857). The
    // blood-typing branch of showTableInfo hides this frame for its reports.
    frame_result_warning->setGeometry(40, 825, 721, 91);
    frame_result_warning->setFrameShape(QFrame::StyledPanel);
    // Selected by object name because QLabel is itself a QFrame: a plain QFrame rule would reach
    // the two labels inside as well.
    frame_result_warning->setStyleSheet(QStringLiteral("QFrame#frame_result_warning{border: none;}"));
    label_Tips = new QLabel(frame_result_warning);
    label_Tips->setObjectName(QStringLiteral("label_Tips"));
    label_Tips->setGeometry(10, 0, 24, 24);
    label_Tips->setPixmap(QPixmap(QStringLiteral(":/Icon/Common/Feedback/Tips.png")));
    label_Tips->setAlignment(Qt::AlignCenter);
    label_Tips_2 = new QLabel(frame_result_warning);
    label_Tips_2->setObjectName(QStringLiteral("label_Tips_2"));
    label_Tips_2->setGeometry(46, 0, 671, 80);
    label_Tips_2->setMinimumHeight(40);
    label_Tips_2->setStyleSheet(QStringLiteral("font-size: 24px;\ncolor: rgb(239, 41, 41);"));
    label_Tips_2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_Tips_2->setWordWrap(true);

    pushButton_Finish = new IconButton(page);
    pushButton_Finish->setObjectName(QStringLiteral("pushButton_Finish"));
    pushButton_Finish->setGeometry(280, 950, 240, 64);

    retranslateUi(page);
}

// Sets the fixed captions only. The disclaimer's text comes from updateInfoTextAlignment, and
// texts that depend on the report come from the two show methods.
void Ui_TestResultDetailWidget::retranslateUi(QWidget* page)
{
    page->setWindowTitle(QStringLiteral("Form"));
    label_11->setText(QCoreApplication::translate("TestResultDetailWidget", "检测结果"));
    const QStringList captionTexts = {QCoreApplication::translate("TestResultDetailWidget", "检测项目"),
                                      QCoreApplication::translate("TestResultDetailWidget", "样本类型"),
                                      QCoreApplication::translate("TestResultDetailWidget", "样本编号"),
                                      QCoreApplication::translate("TestResultDetailWidget", "宠物昵称"),
                                      QCoreApplication::translate("TestResultDetailWidget", "动物种类"),
                                      QCoreApplication::translate("TestResultDetailWidget", "检测卡批号"),
                                      QCoreApplication::translate("TestResultDetailWidget", "检测时间")};
    // Stops at the shorter list, so a caption without a text stays empty instead of reading past
    // the end.
    for (int i = 0; i < captions.size() && i < captionTexts.size(); ++i)
        captions.at(i)->setText(captionTexts.at(i));
    label_bloodTypeTitle->setText(QCoreApplication::translate("TestResultDetailWidget", "血型结果"));
    label_bloodTypeExplanationTitle->setText(QCoreApplication::translate("TestResultDetailWidget", "结果解析"));
    label_bloodTypeSignificanceTitle->setText(QCoreApplication::translate("TestResultDetailWidget", "临床意义"));
    label_Tips_2->setText(QCoreApplication::translate("TestResultDetailWidget", "注意：检测结果超限，请结合临床症状判断或复检"));
}

TestResultDetailWidget::TestResultDetailWidget(QWidget* parent) : BaseWidget(parent), ui(new Ui_TestResultDetailWidget)
{
    ui->setupUi(this);
    // Matches slots to children by object name, so the form must already be built.
    QMetaObject::connectSlotsByName(this);

    // A child of the paw label, so it moves with the picture and its geometry counts from the
    // picture's corner. showTableInfo gives it its text, size and place.
    bloodTypeValueLabel = new QLabel(ui->label_bloodTypeIcon);
    bloodTypeValueLabel->setObjectName(QStringLiteral("bloodTypeValueLabel"));
    bloodTypeValueLabel->setAlignment(Qt::AlignCenter);
    // Holds no font size on purpose of the later fitting: a size in the sheet would override the
    // setFont call by which showTableInfo shrinks long verdicts.
    bloodTypeValueLabel->setStyleSheet(QStringLiteral("background: transparent; color: #CF4F49;"));
    bloodTypeValueLabel->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    LayoutDirectionHelper::SetLeftToRight(bloodTypeValueLabel);

    // Neither blood-typing block shows until a report of that kind is passed to showTableInfo.
    ui->bloodTypeResultPanel->hide();
    ui->bloodTypeDisclaimerPanel->hide();
    // The verdict sits at a fixed place on the paw in both directions.
    ui->label_bloodTypeIcon->setProperty("_tq310OwnChildLayout", true);

    QFont font = ui->label_sampleType->font();
    font.setPixelSize(24);
    font.setWeight(QFont::Normal);
    for (QLabel* l : {ui->label_bloodTypeTitle, bloodTypeValueLabel, ui->label_bloodTypeExplanationTitle,
                      ui->label_bloodTypeSignificanceTitle, ui->label_bloodTypeDisclaimer})
        l->setFont(font);
    // The two detail texts are 4 px smaller than their titles.
    font.setPixelSize(20);
    ui->label_bloodTypeExplanation->setFont(font);
    ui->label_bloodTypeSignificance->setFont(font);

    LayoutDirectionHelper::SetLeftToRight(ui->label_sampleNum);
    LayoutDirectionHelper::SetLeftToRight(ui->label_detectTime);
    LayoutDirectionHelper::SetLeftToRight(ui->label_reagentLotNumber);

    updateInfoTextAlignment();
    initFace();
}

TestResultDetailWidget::~TestResultDetailWidget()
{
    removeEventFilter(this);
    delete ui;
}

// Dresses the single bottom button as "finish". initBtn2 dresses the same button as "back", so
// whichever ran last decides what it shows.
void TestResultDetailWidget::initBtn1()
{
    ui->pushButton_Finish->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_OK_normal.png"),
                                         QStringLiteral(":/Icon/Common/Button/pushButton_OK_click.png"),
                                         QStringLiteral(":/Icon/Common/Button/pushButton_OK_grey.png"),
                                         QCoreApplication::translate("QObject", "完成"));
}

void TestResultDetailWidget::initBtn2()
{
    ui->pushButton_Finish->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_back_normal.png"),
                                         QStringLiteral(":/Icon/Common/Button/pushButton_back_click.png"),
                                         QStringLiteral(":/Icon/Common/Button/pushButton_back_grey.png"),
                                         QCoreApplication::translate("QObject", "返回"));
}

void TestResultDetailWidget::initFace()
{
    ui->widget_item->setLabelIcon(QStringLiteral(":/Icon/Common/expired_normal.png"));

    TableFrame* table = ui->table_result;
    QFont font;
    font.setPixelSize(24);
    table->cellFont = font;
    // The last heading is left empty because initBandHeader puts three words into that cell.
    table->setTableHeader(56, {QCoreApplication::translate("QObject", "项目"),
                               QCoreApplication::translate("QObject", "结果"),
                               QCoreApplication::translate("QObject", "参考范围"), QString()});
    // Four rows of four columns; the widths add up to 755 and fit the 761-px frame. The four rows
    // are also the limit that showTableInfo checks a report against.
    table->createTable(4, 4, {120, 160, 180, 295});
    table->setTechnicalColumns({1, 2, 3});
    // Needs the header cells, so it follows setTableHeader.
    initBandHeader(table->headerCell(3));
    table->initCellStyleSheet(TableFrame::HalfType);

    // Values and ranges are drawn in the Latin UI font. Its first use loads
    // the font, which takes long enough to stall the screen: load it here,
    // while the main window is built, not when a result shows.
    QFont latin = AppFont::getInstance()->enFont();
    latin.setPixelSize(font.pixelSize());
    // The width itself is not used. Measuring makes Qt look up and load the font, which creating a
    // QFont alone does not do.
    QFontMetrics(latin).horizontalAdvance(QStringLiteral("0123456789.<>~sg/L"));
}

// Builds a strip as wide as a bar and divides it into three equal labels. Meant to run once per
// cell: it installs a layout, and Qt does not replace a layout a widget already has.
void TestResultDetailWidget::initBandHeader(QLabel* cell)
{
    if (!cell)
        return;
    // One word over each third of the bars below, which stand centred in
    // their cells as this strip does. The cell follows the page's direction,
    // so in right-to-left mode the words run low to high from the right, as
    // the mirrored bars do.
    auto* strip = new QWidget(cell);
    strip->setObjectName(QStringLiteral("widget_bands"));
    strip->setFixedWidth(kSliderWidth);
    auto* words = new QHBoxLayout(strip);
    words->setContentsMargins(0, 0, 0, 0);
    words->setSpacing(0);
    const struct { const char* name; QString text; } bands[] = {
        {"label_bandLow", tr("低")}, {"label_bandNormal", tr("中")}, {"label_bandHigh", tr("高")}};
    // Long words make all three smaller rather than reach over the next band.
    QFont font = cell->font();
    // Tries 24 px downwards until each word fits. A band is 276 / 3 = 92 px wide and 4 px are kept
    // free, so the limit is 88 px. If no size fits, the font stays at 16 px, the last one tried.
    for (int size = 24; size >= 16; --size) {
        font.setPixelSize(size);
        bool fit = true;
        for (const auto& band : bands)
            fit = fit && QFontMetrics(font).horizontalAdvance(band.text) <= kSliderWidth / 3 - 4;
        if (fit)
            break;
    }
    for (const auto& band : bands) {
        auto* word = new QLabel(band.text, strip);
        word->setObjectName(QString::fromLatin1(band.name));
        word->setAlignment(Qt::AlignCenter);
        // Equal fixed widths keep the borders between words above the borders between bands,
        // whatever the length of the words.
        word->setFixedWidth(kSliderWidth / 3);
        word->setFont(font);
        words->addWidget(word);
    }
    auto* box = new QHBoxLayout(cell);
    box->addWidget(strip, 0, Qt::AlignCenter);
}

// Fills the upper block only; showTableInfo does the part below it. A null report leaves the page
// as it was.
void TestResultDetailWidget::showTestInfo(QSharedPointer<TestReport> report)
{
    LOG_INFO("main", QStringLiteral("showTestInfo"));
    if (!report)
        return;
    // Card type 2 is blood typing, which shows a fixed translated title instead of the stored item
    // name.
    ui->widget_item->setLabelText(report->testCardType == 2 ? tr("血型检测") : report->itemName);
    ui->widget_item->setIconVisable(report->isExpired);
    ui->label_sampleNum->setText(report->pid);
    ui->label_sampleType->setText(report->sampleType);
    ui->label_animalName->setText(report->animalName);
    ui->label_animalType->setText(ResultInterface::getInstance()->getAnimalTypeShow(report->animalType));
    const MultiLanguage* lang = MultiLanguage::getInstance();
    // Uses the date and time formats in force at this call; a format changed later shows only when
    // the report is shown again.
    ui->label_detectTime->setText(report->testEndDT.toString(lang->m_dateFormat + QLatin1Char(' ')
                                                             + lang->m_timeFormat));
    ui->label_reagentLotNumber->setText(report->Lot);
    updateInfoTextAlignment();
}

// Picks the layout by card type, then either fills one table row per sub-item or builds the
// blood-typing texts. A null report returns before anything is switched, so the former content
// stays.
void TestResultDetailWidget::showTableInfo(QSharedPointer<TestReport> report)
{
    LOG_INFO("main", QStringLiteral("TestResultDetailWidget::showTableInfo"));
    if (!report)
        return;
    const bool bloodTyping = report->testCardType == 2;
    ui->table_result->setVisible(!bloodTyping);
    ui->bloodTypeResultPanel->setVisible(bloodTyping);
    ui->bloodTypeDisclaimerPanel->setVisible(bloodTyping);

    if (!bloodTyping) {
        bloodTypeValueLabel->hide();
        const QStringList subItems = splitEntries(report->subItemName);
        LOG_INFO("main", QStringLiteral("subItemList size:%1").arg(subItems.size()));
        const QStringList results = splitEntries(report->testResult);
        const QStringList ranges = splitEntries(report->referenceRange);
        const QStringList sliders = splitEntries(report->sliderValue);
        // Entries belong together by position, so a report whose lists do not
        // line up cannot be shown; nor may the rows or the warning of the
        // report shown before stay beside this one's information.
        if (subItems.size() > 4) {
            LOG_INFO("main", QStringLiteral("subItemList.size() > 4"));
            clearTable();
            setWarnningVisable(false);
            return;
        }
        // With sub-items "A;B" and the single result "12" the sizes are 2 and 1, and nothing of
        // the table is shown, since "12" could not be assigned with certainty. If the four columns
        // are empty the sizes agree at 0 and the table simply has no rows.
        if (results.size() != subItems.size() || ranges.size() != subItems.size()
            || sliders.size() != subItems.size()) {
            LOG_INFO("main", QStringLiteral("subResultList size:%1").arg(results.size()));
            LOG_INFO("main", QStringLiteral("subRRList size:%1").arg(ranges.size()));
            LOG_INFO("main", QStringLiteral("subSliderList size:%1").arg(sliders.size()));
            LOG_INFO("main", QStringLiteral("subItemList size:%1").arg(subItems.size()));
            clearTable();
            setWarnningVisable(false);
            return;
        }
        // Gets the results as stored, before the conversion into display units further down.
        showWarnningDlg(results);
        clearTable();
        ResultInterface* ri = ResultInterface::getInstance();
        for (int i = 0; i < subItems.size() && i < 4; ++i) {
            const QString& name = subItems.at(i);
            LOG_INFO("main", QStringLiteral("subItem:") + name);
            const QList<QLabel*> cells = ui->table_result->getTableRow(i);
            // Cells 0 to 3 are used below, and QList::at needs a valid index, so a shorter row
            // ends the filling.
            if (cells.size() < 4)
                break;
            cells.at(0)->setText(name);
            QFont latin = AppFont::getInstance()->enFont();
            // The Latin font replaces the family but takes over the cell's own pixel size. This is
            // done per column, as the two cells may differ.
            latin.setPixelSize(cells.at(1)->font().pixelSize());
            cells.at(1)->setFont(latin);
            // The conversion goes by sub-item name and changes only the text shown; the report
            // keeps its stored value, and the bar uses its own stored position.
            cells.at(1)->setText(ri->resultConverOfUnit(name, results.at(i)));
            latin.setPixelSize(cells.at(2)->font().pixelSize());
            cells.at(2)->setFont(latin);
            cells.at(2)->setText(ri->refConverOfUnit(name, ranges.at(i)));

            // Has no parent yet; adding it to the layout below makes it a child of the cell, which
            // then owns it.
            auto* slider = new QSlider(Qt::Horizontal);
            slider->setObjectName(QStringLiteral("slider_result"));
            LayoutDirectionHelper::SetLeftToRight(slider);
            // Qt accepts one layout per widget, so the cell must arrive here without the one from
            // an earlier report.
            auto* box = new QHBoxLayout(cells.at(3));
            box->addWidget(slider, 0, Qt::AlignCenter);
            setSliderValue(slider, sliders.at(i).toFloat());
        }
        // Counts the rows that carry data: 2 for a report with two sub-items.
        ui->table_result->filledRows = qMin(subItems.size(), 4);
        return;
    }

    // Blood typing.
    bloodTypeValueLabel->setText(report->testResult);
    QFont font = bloodTypeValueLabel->font();
    // Set before measuring, because bold text runs wider than normal text.
    font.setWeight(QFont::Bold);
    int size = 20;
    font.setPixelSize(size);
    // Shrinks the verdict pixel by pixel until it is at most 80 px wide, the width of the label
    // placed below. It stops at 12 px even if the text is still wider.
    while (size > 12 && QFontMetrics(font).horizontalAdvance(report->testResult) > 80) {
        --size;
        font.setPixelSize(size);
    }
    bloodTypeValueLabel->setFont(font);

    ui->label_bloodTypeIcon->setPixmap(QPixmap(QStringLiteral(":/Icon/Detect/foot.png"))
                                           .scaled(160, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Centred across the 160-px picture (40 + 80 + 40) and below its middle, from y 82 to 118.
    bloodTypeValueLabel->setGeometry(40, 82, 80, 36);
    bloodTypeValueLabel->raise();
    bloodTypeValueLabel->show();

    // Both conditions count: a report marked valid whose result is empty or only blanks gets the
    // invalid texts too.
    const bool valid = report->isValid && !report->testResult.trimmed().isEmpty();
    QString verdict = report->testResult;
    // U+202A and U+202C enclose the verdict as left-to-right text. Without them a sign at its end,
    // such as "+", could jump to the other side within a right-to-left sentence. Only this copy is
    // changed; the label on the paw shows the stored text.
    if (LayoutDirectionHelper::IsRightToLeft())
        verdict = QChar(0x202A) + verdict + QChar(0x202C);
    if (valid) {
        ui->label_bloodTypeExplanation->setText(tr("该样本检测结果为") + verdict);
        ui->label_bloodTypeSignificance->setText(tr("鉴定血型，保障输血安全与配种安全，建立供血库。"));
    } else {
        ui->label_bloodTypeExplanation->setText(tr("该样本检测结果无效。"));
        ui->label_bloodTypeSignificance->setText(tr("请按检测要求重新检测。"));
    }
    updateInfoTextAlignment();
    // Hides a limit warning that an earlier coagulation report may have left on the page.
    setWarnningVisable(false);
}

void TestResultDetailWidget::clearTable()
{
    ui->table_result->clearTable(false);
}

void TestResultDetailWidget::setWarnningVisable(bool visible)
{
    ui->frame_result_warning->setVisible(visible);
}

// Turns a position from 0 to 100 into a read-only bar: the band decides the handle's picture, the
// rounded position its place.
void TestResultDetailWidget::setSliderValue(QSlider* slider, float position)
{
    LOG_INFO("main", QStringLiteral("TestResultDetailWidget::setSliderValue:%1").arg(QString::number(position)));
    if (!slider)
        return;
    // The bar itself never mirrors. Right-to-left display is done by the value further down, and
    // mirroring the widget as well would cancel that out.
    slider->setLayoutDirection(Qt::LeftToRight);
    slider->setInvertedAppearance(false);
    slider->setInvertedControls(false);
    slider->setRange(0, 100);
    slider->setFixedSize(kSliderWidth, 24);
    // Keeps the user from dragging the handle, as the bar only displays.
    slider->setEnabled(false);

    // The bands end where the result service's do (33.33 and 66.66). The
    // bounds are compared in float, as the position was read: 66.66 read as
    // a float lies just above the double 66.66 and would show as high.
    const double p = position;
    int width = 6;
    QString image;
    // A negative position stands for no handle: width 0 and no picture. 33.33 already counts as
    // normal and 66.66 still does, while 66.67 is high. Above 100 no picture is chosen, though the
    // width stays 6.
    if (position < 0.0f)
        width = 0;
    else if (position < 33.33f)
        image = QStringLiteral(":/Icon/Detect/low.png");
    else if (position <= 66.66f)
        image = QStringLiteral(":/Icon/Detect/normal.png");
    else if (position <= 100.0f)
        image = QStringLiteral(":/Icon/Detect/high.png");
    // The first arg replaces %1, the lowest marker left, and the second then replaces %2, so the
    // order of the calls matters.
    slider->setStyleSheet(QString::fromLatin1(kSliderSheet).arg(width).arg(image));

    // Negative positions skip this, and so does a NaN, for which the comparison is false; the
    // slider then keeps the value it had.
    if (p >= 0) {
        // Held to the slider before rounding: a stored "inf" or 1e30 lies
        // beyond what a whole number holds, and its rounding means nothing.
        const double v = qBound(0.0, LayoutDirectionHelper::IsRightToLeft() ? 100.0 - p : p, 100.0);
        slider->setValue(int(std::lround(v)));
    }
}

// Aligns the texts to the side where reading starts. It can be called repeatedly: the constructor,
// both show methods and a direction change use it, and each call sets the full state again.
void TestResultDetailWidget::updateInfoTextAlignment()
{
    const bool rtl = LayoutDirectionHelper::IsRightToLeft();
    ui->bloodTypeDisclaimerPanel->setLayoutDirection(QApplication::layoutDirection());
    if (MultiLanguage::getInstance()->isTraditionalChnLanguage()) {
        // The top margin lowers the icon to meet the first text line. The height grows with it, 9
        // + 20 = 29 here and 4 + 20 = 24 below, so the picture keeps its 20 x 20 area in both
        // cases.
        ui->label_bloodTypeDisclaimerIcon->setContentsMargins(0, 9, 0, 0);
        ui->label_bloodTypeDisclaimerIcon->setFixedSize(20, 29);
    } else {
        ui->label_bloodTypeDisclaimerIcon->setContentsMargins(0, 4, 0, 0);
        ui->label_bloodTypeDisclaimerIcon->setFixedSize(20, 24);
    }
    // AlignAbsolute stops Qt from swapping left and right by a label's own direction. Without it,
    // AlignRight in a right-to-left label would end up on the left, and labels held left-to-right
    // would differ from their neighbours.
    const Qt::Alignment side = Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft);
    ui->label_bloodTypeDisclaimer->setText(tr("检测结果供临床参考，请结合临床情况综合评估。"));
    ui->label_bloodTypeDisclaimer->setAlignment(side | Qt::AlignTop);
    for (QLabel* l : {ui->label_sampleType, ui->label_sampleNum, ui->label_animalName, ui->label_animalType,
                      ui->label_reagentLotNumber, ui->label_detectTime, ui->label_bloodTypeExplanationTitle,
                      ui->label_bloodTypeSignificanceTitle, ui->label_bloodTypeExplanation,
                      ui->label_bloodTypeSignificance, ui->widget_item->textLabel()})
        l->setAlignment(side | Qt::AlignVCenter);
}

void TestResultDetailWidget::changeEvent(QEvent* event)
{
    BaseWidget::changeEvent(event);
    // Covers a direction switched while a report is on the page; other changes go to the base
    // class alone. The bars are not updated here, as their mirrored value is computed when a
    // report is shown.
    if (event->type() == QEvent::LayoutDirectionChange)
        updateInfoTextAlignment();
}
