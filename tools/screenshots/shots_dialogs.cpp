// Shots of the dialogs and common widgets.

#include "shotregistry.h"

#include "Config/AppPaths.h"
#include "Widget/Dialog/basedialog.h"
#include "Widget/Dialog/dustfilterreminderdialog.h"
#include "Widget/Dialog/editdoctordialog.h"
#include "Widget/Dialog/fileshowdialog.h"
#include "Widget/Dialog/informationdialog.h"
#include "Widget/Dialog/newdoctordialog.h"
#include "Widget/Dialog/okinformationdialog.h"
#include "Widget/Dialog/processbardialog.h"
#include "Widget/RedefineWidget/RedefWidget/barcode.h"
#include "Widget/RedefineWidget/RedefWidget/elidedlineedit.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/ipwidget.h"
#include "Widget/RedefineWidget/RedefWidget/itemwidget.h"
#include "Widget/RedefineWidget/RedefWidget/rangelineedit.h"
#include "Widget/RedefineWidget/RedefWidget/redeflabel.h"
#include "Widget/RedefineWidget/RedefWidget/resultlabel.h"
#include "Widget/RedefineWidget/RedefWidget/tableframe.h"
#include "Widget/RedefineWidget/RedefWidget/warninglabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

namespace {

// Looks a text up in the "QObject" context. If the loaded translation has no entry there,
// translate returns the Chinese source text, so a missing translation shows up in the picture.
QString tr0(const char* text) { return QCoreApplication::translate("QObject", text); }

// A white panel on the host for widget shots.
QWidget* panel(QWidget* host, int w, int h)
{
    QWidget* p = new QWidget(host);
    p->setObjectName(QStringLiteral("ShotPanel"));
    p->setAttribute(Qt::WA_StyledBackground, true);
    // The selector names the panel's object, so the white background is not inherited by the
    // widgets placed on it, which keep their own look.
    p->setStyleSheet(QStringLiteral("QWidget#ShotPanel{background:#FFFFFF;}"));
    p->setGeometry(0, 0, w, h);
    return p;
}

} // namespace

// The two-button box; the button texts are set by the caller, here in the order confirm, cancel.
TQ_SHOT(dialog_question)
{
    auto* dlg = new InformationDialog(host);
    dlg->setBtnText(tr0("确定"), tr0("取消"));
    dlg->setInfo(tr0("请确认是否删除"));
    return dlg;
}

TQ_SHOT(dialog_message_warning)
{
    // The code and its colon are put in front untranslated; only the message after them is looked
    // up, and in the context of the page it belongs to.
    auto* dlg = new OKInformationDialog(host);
    dlg->setInfo(QStringLiteral("E011:")
                 + QCoreApplication::translate("AddSampleWidget", "加样超时，请拔卡重试或更换检测卡"));
    dlg->setIconType(BaseDialog::WarningType);
    return dlg;
}

// The longest answer of a manual LIS upload from the review pages.
TQ_SHOT(dialog_message_lis_waiting)
{
    auto* dlg = new OKInformationDialog(host);
    // The context has to be "LisThread", since the same source text under another context would
    // not be found and would stay Chinese.
    dlg->setInfo(QCoreApplication::translate("LisThread", "LIS尚未确认结果，将再次发送"));
    dlg->setIconType(BaseDialog::WarningType);
    return dlg;
}

TQ_SHOT(dialog_message_ok)
{
    auto* dlg = new OKInformationDialog(host);
    dlg->setInfo(tr0("保存成功"));
    dlg->setIconType(BaseDialog::OkType);
    return dlg;
}

TQ_SHOT(dialog_progress)
{
    auto* dlg = new ProcessBarDialog(host);
    // The title is set at once, but the value has to wait for the timer below.
    dlg->setTitle(tr0("仪器重启中，请稍侯..."));
    // After the showing, which starts the display at 0 %.
    QTimer::singleShot(0, dlg, [dlg] { dlg->setBarValue(37.8f); });
    return dlg;
}

// The dialog gets nothing but its host, so its texts and layout are its own.
TQ_SHOT(dialog_dust_filter)
{
    return new DustFilterReminderDialog(host);
}

// Shown as it opens, with no name entered.
TQ_SHOT(dialog_new_doctor)
{
    auto* dlg = new NewDoctorDialog(host);
    return dlg;
}

TQ_SHOT(dialog_edit_doctor)
{
    auto* dlg = new EditDoctorDialog(host);
    // Shown here already, so that the dialog's show handling is over before the slot hands in the
    // doctor's data.
    dlg->show();
    dlg->slotDoctorInformation({QStringLiteral("Dr. Wang"), QStringLiteral("laboratory")});
    return dlg;
}

TQ_SHOT(dialog_file_picker)
{
    // Lays out a small USB stick below the path that AppPaths gives for the mount point.
    // Everything has to be in place before the dialog is created at the end.
    const QString stick = AppPaths::sysPath(QStringLiteral("/mnt/usb/sda1"));
    QDir().mkpath(stick + QStringLiteral("/photos"));
    QDir().mkpath(stick + QStringLiteral("/logo"));
    // The stick counts only with its partition's device node.
    QDir().mkpath(AppPaths::sysPath(QStringLiteral("/dev")));
    // Opening for writing creates the empty node file, and the temporary QFile closes it at the
    // end of the statement. The folder had to be made first, since open does not create folders.
    QFile(AppPaths::sysPath(QStringLiteral("/dev/sda1"))).open(QIODevice::WriteOnly);
    // Two pictures whose extensions differ in case, and a text file, next to the two folders. The
    // files are empty; only their names matter for the list. Each is closed when its QFile goes
    // out of scope.
    for (const char* f : {"/logo.png", "/clinic.PNG", "/readme.txt"}) {
        QFile file(stick + QLatin1String(f));
        file.open(QIODevice::WriteOnly);
    }
    auto* dlg = new FileShowDialog(host);
    return dlg;
}

// Shows the field styles of BaseDialog side by side: a filled, a placeholder and a disabled line
// edit, a combo box, two radio buttons, a plain check box and a switch.
TQ_SHOT(dialog_field_styles)
{
    auto* dlg = new BaseDialog(host);
    dlg->resize(800, 1280);
    QFrame* frame = new QFrame(dlg);
    frame->setObjectName(QStringLiteral("frame"));
    // Centred in the 800 x 1280 dialog: 110 + 580 + 110 = 800 across and 330 + 620 + 330 = 1280
    // down.
    frame->setGeometry(110, 330, 580, 620);
    frame->setStyleSheet(QStringLiteral("QFrame#frame{background: #FFFFFF;border-radius: 20px;}"));
    QLineEdit* a = new QLineEdit(frame);
    a->setGeometry(40, 40, 500, 56);
    a->setText(QStringLiteral("192.168.1.10"));
    QLineEdit* b = new QLineEdit(frame);
    b->setGeometry(40, 116, 500, 56);
    b->setPlaceholderText(QStringLiteral("Enter a name"));
    QLineEdit* c = new QLineEdit(frame);
    c->setGeometry(40, 192, 500, 56);
    c->setText(QStringLiteral("Read only"));
    // Disabled so that the greyed field style can be seen next to the normal one.
    c->setEnabled(false);
    QComboBox* combo = new QComboBox(frame);
    combo->setGeometry(40, 268, 500, 56);
    combo->addItems({QCoreApplication::translate("NewDoctorDialog", "检验医师"),
                    QCoreApplication::translate("NewDoctorDialog", "主治医师")});
    // Both radio buttons share the frame as parent, which makes them exclusive: checking this one
    // leaves the other unchecked.
    QRadioButton* r1 = new QRadioButton(QStringLiteral("Automatic"), frame);
    r1->setGeometry(40, 350, 200, 40);
    r1->setChecked(true);
    QRadioButton* r2 = new QRadioButton(QStringLiteral("Manual"), frame);
    r2->setGeometry(260, 350, 200, 40);
    QCheckBox* tick = new QCheckBox(QStringLiteral("Print"), frame);
    tick->setGeometry(40, 420, 200, 40);
    tick->setChecked(true);
    QCheckBox* sw = new QCheckBox(QStringLiteral("Upload"), frame);
    sw->setGeometry(260, 410, 260, 60);
    // Only this check box carries the switch property; `tick` goes without it for comparison. It
    // is set before the style calls below.
    sw->setProperty("_tq310SwitchStyle", true);
    sw->setChecked(true);
    // The style calls come after all the fields have been created and configured, so there is
    // nothing left to add that they could miss. Keep new fields above this line.
    dlg->initKbEvent();
    dlg->initComboBoxStyle();
    dlg->initRadioButtonStyle();
    dlg->initCheckBoxSwitchStyle();
    dlg->applySwitchCheckBoxStyle();
    // The dialog is not shown yet, so Qt keeps the request and gives the field its focus once the
    // window becomes active. This puts the focused style and the placeholder in one picture.
    b->setFocus();
    return dlg;
}

// A result table with four filled rows and one empty one, so that both kinds of row are in the
// picture.
TQ_SHOT(widget_table_frame)
{
    QWidget* p = panel(host, 760, 420);
    TableFrame* t = new TableFrame(p);
    // The height fits a header of 64 and five rows of 64: 64 + 5 x 64 = 384.
    t->setGeometry(20, 20, 720, 384);
    // A copy of the table's font is changed, so its family and weight stay and only the pixel size
    // becomes 23. This is done before createTable makes the cells.
    QFont f = t->cellFont;
    f.setPixelSize(23);
    t->cellFont = f;
    const auto header = [](const char* text) { return QCoreApplication::translate("ResultTableWidget", text); };
    t->setTableHeader(64, {header("样本编号"), header("检测项目"), header("检测结果"), header("检测时间")});
    // Three widths are given for four columns: 140 + 160 + 180 = 480, which leaves 240 of the 720
    // for the time column.
    t->createTable(5, 4, {140, 160, 180});
    // These are the columns with the sample numbers and the times.
    t->setTechnicalColumns({0, 3});
    t->setRadiusType(20, 20, 0, 0);
    t->initCellStyleSheet(TableFrame::HalfType);
    // The texts are plain ASCII, as fromLatin1 below needs; Chinese text here would come out
    // garbled.
    const char* rows[4][4] = {{"S0001", "PT", "PT=12.3s", "2025/01/02 09:12"},
                              {"S0002", "APTT", "APTT=35.1s", "2025/01/02 09:40"},
                              {"S0003", "FIB", "FIB>5.00g/L", "2025/01/02 10:05"},
                              {"S0004", "TT", "TT=16.8s", "2025/01/02 10:31"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            t->getTableCell(r, c)->setText(QString::fromLatin1(rows[r][c]));
    // The cells were filled directly through their labels, so the number of filled rows is set by
    // hand. It must match the loop above, and it is set before a row is selected.
    t->filledRows = 4;
    t->setRowSelected(1);
    return p;
}

// Puts the common small widgets on one panel: buttons in the top rows, labels in the middle and
// entry fields at the bottom.
TQ_SHOT(widget_buttons_labels)
{
    QWidget* p = panel(host, 760, 420);
    IconButton* back = new IconButton(p);
    back->setGeometry(20, 20, 230, 64);
    // The three pictures are passed in the order normal, clicked, grey, followed by the button's
    // text.
    back->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_back_normal.png"),
                        QStringLiteral(":/Icon/Common/Button/pushButton_back_click.png"),
                        QStringLiteral(":/Icon/Common/Button/pushButton_back_grey.png"), tr0("返回"));
    IconButton* ok = new IconButton(p);
    ok->setGeometry(270, 20, 230, 64);
    ok->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_OK_normal.png"),
                      QStringLiteral(":/Icon/Common/Button/pushButton_OK_click.png"),
                      QStringLiteral(":/Icon/Common/Button/pushButton_OK_grey.png"), tr0("确定"));
    IconButton* off = new IconButton(p);
    off->setGeometry(520, 20, 220, 64);
    off->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_OK_normal.png"),
                       QStringLiteral(":/Icon/Common/Button/pushButton_OK_click.png"),
                       QStringLiteral(":/Icon/Common/Button/pushButton_OK_grey.png"), tr0("确定"));
    // Same pictures and text as `ok`, so the two differ only by being enabled or not.
    off->setEnabled(false);
    IconButton* left = new IconButton(p);
    left->setGeometry(20, 100, 64, 64);
    // A null text makes this a picture-only button, which is why it is a 64 x 64 square.
    left->setIconAndQss(QStringLiteral(":/Icon/Common/Paging/page_left_normal.png"),
                        QStringLiteral(":/Icon/Common/Paging/page_left_click.png"),
                        QStringLiteral(":/Icon/Common/Paging/page_left_grey.png"), QString());

    WarningLabel* w = new WarningLabel(p);
    w->setGeometry(110, 110, 300, 44);
    w->setText(QCoreApplication::translate("NewDoctorDialog", "医师名称"));
    ResultLabel* r = new ResultLabel(p);
    r->setGeometry(430, 110, 300, 44);
    r->setStyleSheet(QStringLiteral("color:#4D4D4D;"));
    r->setFontSize(24);
    r->setText(QStringLiteral("PT=12.3s"));

    ItemWidget* item = new ItemWidget(p, QStringLiteral("PT+APTT"), QStringLiteral(":/Icon/Common/expired_clicked.png"));
    item->setGeometry(20, 180, 150, 50);
    RedefLabel* clock = new RedefLabel(p);
    clock->setGeometry(430, 180, 300, 50);
    clock->drawText(QStringLiteral("2025/01/02 09:12:45"));

    RangeLineEdit* range = new RangeLineEdit(p);
    range->setGeometry(20, 250, 150, 56);
    range->setText(QStringLiteral("10.5"));
    // A long network name in a field of 300 pixels, disabled, to show how the widget deals with
    // text that is long for its width.
    ElidedLineEdit* elided = new ElidedLineEdit(p);
    elided->setGeometry(190, 250, 300, 56);
    elided->setText(QStringLiteral("Clinic-Network-With-A-Very-Long-Name-5G"));
    elided->setEnabled(false);
    IpWidget* ip = new IpWidget(p);
    ip->setGeometry(20, 330, 720, 58);
    ip->setIp(QStringLiteral("192.168.100.25"));
    return p;
}

// Draws the same string as two bar codes of different size and as a QR code, so the sizes can be
// compared and each can be scanned for the same content.
TQ_SHOT(widget_code_images)
{
    QWidget* p = panel(host, 760, 360);
    QLabel* bar = new QLabel(p);
    bar->setGeometry(20, 20, 400, 80);
    // QLabel does not scale a pixmap unless told to, so the bars keep the width they were drawn
    // with. Both bar codes are requested in the ratio 5:2, as 300 x 120 and 600 x 240.
    bar->setPixmap(QPixmap::fromImage(BarCode::getInstance()->createBarcodeImg(QStringLiteral("TQ3102401001"), QSize(300, 120))));
    QLabel* bar2 = new QLabel(p);
    bar2->setGeometry(20, 110, 700, 130);
    bar2->setPixmap(QPixmap::fromImage(BarCode::getInstance()->createBarcodeImg(QStringLiteral("TQ3102401001"), QSize(600, 240))));
    QLabel* qr = new QLabel(p);
    qr->setGeometry(480, 20, 200, 200);
    // Requested at exactly the label's size of 200 x 200.
    qr->setPixmap(QPixmap::fromImage(BarCode::getInstance()->createQrCodeImg(QStringLiteral("TQ3102401001"), QSize(200, 200))));
    return p;
}
