/*
 * Checks the code reader row by row. A tap on a row runs checkRow, which asks for an inserted
 * card, has qrcodeChk scan and judge one code, then shows the outcome and saves it under the row's
 * index. The camera service is shared with other users, so m_scanning marks the time in which a
 * reported failure belongs to this page. The wait for a code runs a nested event loop, in which
 * the page itself may be deleted; the code after it therefore tests a QPointer before touching
 * members.
 */
#include "Widget/Setting/Production/qrcodechkwidget.h"

#include "ElecBox/boardtiming.h"
#include "Global/testvarsingleton.h"
#include "SingletonThreads/Camera/qrcodesingleton.h"
#include "Util/Production/productionstatus.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/Setting/Production/statusbutton.h"
#include "log/Log.h"

#include <QLabel>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kRows = 9;
// Five reads with up to 1000 ms after each give a card about 5 s, on the board's scaled clock,
// before it counts as unread.
constexpr int kReads = 5;
constexpr unsigned kReadWaitMs = 1000;

// Row order: object name, caption, expected code.
struct RowInfo
{
    const char* object;
    const char* caption;
    const char* code;
};
// The index ties several places together: row 3 is widget_buttom, code B197D, slotChkButtom and
// qrcodeCardChk[3]. A new order must also be made in setupUi, rowButton and the slots, and it
// changes the meaning of records already stored. The captions are merely marked for translation
// here; caption() looks them up.
const RowInfo kRowInfo[kRows] = {
    {"widget_left", QT_TRANSLATE_NOOP("QrcodeChkWidget", "左偏"), "B197L"},         {"widget_right", QT_TRANSLATE_NOOP("QrcodeChkWidget", "右偏"), "B197R"},
    {"widget_top", QT_TRANSLATE_NOOP("QrcodeChkWidget", "上偏"), "B197U"},          {"widget_buttom", QT_TRANSLATE_NOOP("QrcodeChkWidget", "下偏"), "B197D"},
    {"widget_centre", QT_TRANSLATE_NOOP("QrcodeChkWidget", "标准"), "B197M"},       {"widget_lowDensity", QT_TRANSLATE_NOOP("QrcodeChkWidget", "低密度"), "B197F"},
    {"widget_highDensity", QT_TRANSLATE_NOOP("QrcodeChkWidget", "高密度"), "B197H"}, {"widget_bigSize", QT_TRANSLATE_NOOP("QrcodeChkWidget", "大尺寸"), "B197B"},
    {"widget_superSize", QT_TRANSLATE_NOOP("QrcodeChkWidget", "超大尺寸"), "B197E"},
};

} // namespace

void Ui_QrcodeChkWidget::setupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("QrcodeChkWidget"));
    page->resize(800, 1064);
    widget = new QWidget(page);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setGeometry(QRect(20, 30, 764, 801));
    verticalLayout = new QVBoxLayout(widget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    // Addresses of the named members in kRowInfo order, so that the loop can create a row and fill
    // its member in one go.
    StatusButton** rows[kRows] = {&widget_left,   &widget_right,      &widget_top,
                                  &widget_buttom, &widget_centre,     &widget_lowDensity,
                                  &widget_highDensity, &widget_bigSize, &widget_superSize};
    for (int i = 0; i < kRows; ++i) {
        auto* row = new StatusButton(widget);
        row->setObjectName(QString::fromLatin1(kRowInfo[i].object));
        row->setMinimumSize(760, 70);
        row->setMaximumSize(762, 70);
        verticalLayout->addWidget(row);
        *rows[i] = row;
    }
    retranslateUi(page);
}

// The row captions are not set here: the widget sets them through caption(), in its constructor
// and on a language change.
void Ui_QrcodeChkWidget::retranslateUi(QWidget* page)
{
    page->setWindowTitle(QCoreApplication::translate("QrcodeChkWidget", "Form"));
}

QrcodeChkWidget::QrcodeChkWidget(QWidget* parent) : BaseWidget(parent), ui(new Ui_QrcodeChkWidget)
{
    ui->setupUi(this);
    for (int i = 0; i < kRows; ++i)
        rowButton(i)->setButtonName(caption(i));
    connect(ui->widget_left, &StatusButton::sigButtonClick, this, &QrcodeChkWidget::slotChkLeft);
    connect(ui->widget_right, &StatusButton::sigButtonClick, this, &QrcodeChkWidget::slotChkRight);
    connect(ui->widget_top, &StatusButton::sigButtonClick, this, &QrcodeChkWidget::slotChkTop);
    connect(ui->widget_buttom, &StatusButton::sigButtonClick, this, &QrcodeChkWidget::slotChkButtom);
    connect(ui->widget_centre, &StatusButton::sigButtonClick, this, &QrcodeChkWidget::slotChkCentre);
    connect(ui->widget_lowDensity, &StatusButton::sigButtonClick, this, &QrcodeChkWidget::slotChkLowDensity);
    connect(ui->widget_highDensity, &StatusButton::sigButtonClick, this, &QrcodeChkWidget::slotChkHighDensity);
    connect(ui->widget_bigSize, &StatusButton::sigButtonClick, this, &QrcodeChkWidget::slotChkBigSize);
    connect(ui->widget_superSize, &StatusButton::sigButtonClick, this, &QrcodeChkWidget::slotChkSuperSize);
    // This connection lasts as long as the page, so it also hears failures of scans that others
    // started; onScanCodeFail sorts them out.
    connect(QRCodeSingleton::getInstance(), &QRCodeSingleton::sigScanCodeFail, this,
            &QrcodeChkWidget::onScanCodeFail);
    // The badges show the stored outcomes of earlier checks until a row is checked again.
    const ProductionStatus status = StatusSave::getInstance()->getProStatus();
    for (int i = 0; i < kRows; ++i)
        rowButton(i)->setStatus(status.qrcodeCardChk[i]);
}

QrcodeChkWidget::~QrcodeChkWidget()
{
    delete ui;
}

void QrcodeChkWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && ui) {
        ui->retranslateUi(this);
        for (int i = 0; i < kRows; ++i)
            rowButton(i)->setButtonName(caption(i));
    }
    BaseWidget::changeEvent(event);
}

// The list must keep the order of kRowInfo. The row is not range-checked, so callers pass 0 to 8.
StatusButton* QrcodeChkWidget::rowButton(int row) const
{
    StatusButton* const rows[kRows] = {ui->widget_left,   ui->widget_right,      ui->widget_top,
                                       ui->widget_buttom, ui->widget_centre,     ui->widget_lowDensity,
                                       ui->widget_highDensity, ui->widget_bigSize, ui->widget_superSize};
    return rows[row];
}

QString QrcodeChkWidget::caption(int row) const
{
    return QCoreApplication::translate("QrcodeChkWidget", kRowInfo[row].caption);
}

void QrcodeChkWidget::slotChkLeft() { checkRow(0, "slotChkLeft"); }
void QrcodeChkWidget::slotChkRight() { checkRow(1, "slotChkRight"); }
void QrcodeChkWidget::slotChkTop() { checkRow(2, "slotChkTop"); }
void QrcodeChkWidget::slotChkButtom() { checkRow(3, "slotChkButtom"); }
void QrcodeChkWidget::slotChkCentre() { checkRow(4, "slotChkCentre"); }
void QrcodeChkWidget::slotChkLowDensity() { checkRow(5, "slotChkLowDensity"); }
void QrcodeChkWidget::slotChkHighDensity() { checkRow(6, "slotChkHighDensity"); }
void QrcodeChkWidget::slotChkBigSize() { checkRow(7, "slotChkBigSize"); }
void QrcodeChkWidget::slotChkSuperSize() { checkRow(8, "slotChkSuperSize"); }

void QrcodeChkWidget::onScanCodeFail()
{
    // A failure outside this page's own scan is dropped; otherwise it could end the next check
    // before its code came.
    if (m_scanning)
        m_scanFailed = true;
}

void QrcodeChkWidget::checkRow(int row, const char* slotName)
{
    LOG_INFO("main", QString::fromLatin1(slotName));
    if (TestVarSingleton::getInstance()->cardStatus == 0) {
        DialogSingleton::getInstance()->showOkDlg(QCoreApplication::translate("QObject", "请插入检测卡再进行检验"),
                                                  BaseDialog::WarningType, true, true);
        return;
    }
    // qrcodeChk returns through an event loop, and the page may have been deleted by then.
    QPointer<QrcodeChkWidget> self(this);
    WidgetDisable guard(this, 3);
    StatusButton* button = rowButton(row);
    // The value texts are fixed Chinese texts in every language.
    const QString name = QString::fromUtf8(kRowInfo[row].caption);
    button->setValue(name + QString::fromUtf8("检验中..."));

    // The record is saved as a whole, so this row's entry is changed in a local record and the
    // other entries go back as they were read.
    ProductionStatus status = StatusSave::getInstance()->getProStatus();
    // Starts as failed, because qrcodeChk leaves result unset when the page goes away during the
    // wait.
    unsigned char result = StatusButton::BtnFail;
    qrcodeChk(QString::fromLatin1(kRowInfo[row].code), result);
    if (!self)
        return;
    status.qrcodeCardChk[row] = result;
    button->setValue(name + (result == StatusButton::BtnPass ? QString::fromUtf8("检验成功")
                                                             : QString::fromUtf8("检验失败")));
    button->setStatus(result);
    // The save error is added to the text on the row, which keeps the outcome readable: "左偏检验成功
    // 保存失败".
    if (!StatusSave::getInstance()->saveProStatus(status))
        button->setValue(button->form().label_value->text() + QString::fromUtf8(" 保存失败"));
}

// Returns after the code is judged or the page has gone; a missing code and a reported scan
// failure both give BtnFail.
void QrcodeChkWidget::qrcodeChk(const QString& expected, unsigned char& result)
{
    LOG_INFO("main", QStringLiteral("qrcodeChk:") + expected);
    QRCodeSingleton* camera = QRCodeSingleton::getInstance();
    QPointer<QrcodeChkWidget> self(this);
    // A refused scan leaves the last code as it was: an old card's code
    // must never be judged for this one.
    camera->lastCode.clear();
    // Both flags are set before the scan starts, so that a failure reported straight away is not
    // lost.
    m_scanFailed = false;
    m_scanning = true;
    camera->startScan();

    // Five reads of the last code, each empty one followed by a wait that
    // the scan's code or its failure ends early.
    for (int read = 0; read < kReads && camera->lastCode.isEmpty() && !m_scanFailed; ++read) {
        const QDeadlineTimer deadline(int(BoardTiming::scaled(kReadWaitMs)));
        // A wake-up that brought neither a code nor a failure goes back to waiting for the rest of
        // the same second, and does not use up a read.
        while (!deadline.hasExpired() && camera->lastCode.isEmpty() && !m_scanFailed) {
            // The timer and both connections have the loop as receiver, so they end with it and
            // cannot wake a later round.
            QEventLoop loop;
            // The clamp to 0 keeps a negative interval from the timer.
            QTimer::singleShot(int(qMax<qint64>(deadline.remainingTime(), 0)), &loop, &QEventLoop::quit);
            connect(camera, &QRCodeSingleton::sigSendCode, &loop, &QEventLoop::quit);
            connect(camera, &QRCodeSingleton::sigScanCodeFail, &loop, &QEventLoop::quit);
            loop.exec();
            if (!self)
                return;
        }
    }
    QString code = camera->lastCode;
    // The failure flag keeps its value for the verdict below; failures reported from now on are
    // ignored.
    m_scanning = false;

    code.remove(QLatin1Char(' '));
    LOG_INFO("main", QStringLiteral("Chk code:") + code);
    // The code must begin and end with the expected five characters. For B197L, "B197L" passes,
    // with both ends being the same text, and so does "B197L B197L" once its space is gone;
    // "B197LB197R" fails at the end.
    const bool pass = !m_scanFailed && code.size() >= expected.size() && code.left(5) == expected
        && code.right(5) == expected;
    result = pass ? StatusButton::BtnPass : StatusButton::BtnFail;
}
