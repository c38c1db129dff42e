// Shots of the frame: the main window with the settings menu, the date
// picker in its three views, the progress ring, the icon radio items and
// the standard looks of the page base.

#include "shotregistry.h"

#include "Util/Language/multilanguage.h"
#include "Widget/basewidget.h"
#include "Widget/circularprogessbar.h"
#include "Widget/iconradio.h"
#include "Widget/newcalendarwidget.h"
#include "Widget/tq310.h"
#include "Widget/tq310form.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The stylesheet selects the panel by its object name, so the white background applies to the
// panel alone and does not cascade to the widgets placed on it. The host owns the panel as its
// parent.
QWidget* panel(QWidget* host, int w, int h)
{
    QWidget* p = new QWidget(host);
    p->setObjectName(QStringLiteral("FramePanel"));
    p->setAttribute(Qt::WA_StyledBackground, true);
    p->setStyleSheet(QStringLiteral("QWidget#FramePanel{background:#FFFFFF;}"));
    p->setGeometry(0, 0, w, h);
    return p;
}

// 29 February 2024 in the date format of the shot's language.
QString leapDay()
{
    return QDate(2024, 2, 29).toString(MultiLanguage::getInstance()->m_dateFormat);
}

// The picker takes its date from a line edit rather than directly, so a hidden edit holding the
// date stands in for the field of a page. Both are children of the host, so the edit lives as long
// as the picker that points to it.
NewCalendarWidget* calendarOn(QWidget* host, const QString& date)
{
    auto* edit = new QLineEdit(host);
    edit->setObjectName(QStringLiteral("lineEdit_startTime"));
    edit->setText(date);
    edit->hide();
    auto* picker = new NewCalendarWidget(host);
    picker->setGeometry(0, 0, 800, 1280);
    picker->setLineEdit(edit);
    // Shown now, so that a view chosen by the shot stays.
    host->show();
    picker->show();
    return picker;
}

// A plain picture for the icon radio items (their real pictures belong to
// the pages that use them).
QString tile(const QString& name, const QColor& fill, const QColor& border)
{
    // The name is part of the file path, so pictures used together need different names; a second
    // tile with the same name would replace the first.
    const QString path = QDir::temp().filePath(QStringLiteral("tq310-shot-%1.png").arg(name));
    QImage img(160, 160, QImage::Format_ARGB32);
    // A new QImage has undefined pixels; clearing it keeps the corners outside the rounded
    // rectangle transparent.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(border, 3));
    p.setBrush(fill);
    // The 3-pixel pen is centred on the outline, so the inset of 2 keeps the stroke inside the
    // picture: it runs from 0.5 to 159.5 of 160.
    p.drawRoundedRect(QRectF(2, 2, 156, 156), 20, 20);
    // The painter is closed before the image is saved, so that all drawing has reached it.
    p.end();
    img.save(path);
    return path;
}

} // namespace

TQ_SHOT(main_window)
{
    auto* w = new TQ310(host);
    w->show();
    return w;
}

TQ_SHOT(calendar_day)
{
    return calendarOn(host, leapDay());
}

TQ_SHOT(calendar_month)
{
    NewCalendarWidget* picker = calendarOn(host, leapDay());
    // click() runs the connected slots before it returns, so the view is changed by the time the
    // picker is handed back.
    picker->form().pushButton_month->click();
    return picker;
}

TQ_SHOT(calendar_year)
{
    NewCalendarWidget* picker = calendarOn(host, leapDay());
    picker->form().pushButton_year->click();
    return picker;
}

TQ_SHOT(progress_ring)
{
    QWidget* p = panel(host, 800, 340);
    auto* plain = new CircularProgessBar(p);
    plain->setGeometry(20, 20, 300, 300);
    plain->setCircleBrush(QBrush(QColor(0xF5, 0xF5, 0xF5)), QBrush(Qt::white));
    plain->setArcPenBrush(QBrush(QColor(0xBE, 0x37, 0x31)));
    plain->setCircleRatio(0.6, 0.8, 0.65);
    QFont f;
    f.setPixelSize(40);
    plain->setTextProperty(QColor(0x4D, 0x4D, 0x4D), f);
    plain->setEndPointCircle(true);
    // Arc and caption are set separately, so the text has to be kept in step with the value by
    // hand.
    plain->setProgressValue(62.5);
    plain->setText(QStringLiteral("62%"));

    auto* countdown = new CircularProgessBar(p);
    countdown->setGeometry(400, 20, 300, 300);
    countdown->setCircleBrush(QBrush(Qt::white), QBrush(Qt::white));
    countdown->setGeometry(400, 20, 300, 300);
    countdown->setCircleRatio(1.0, 1.0, 0.9);
    countdown->setArcPenDashPattern({1.5, 1.0}, true, QBrush(QColor(0xE6, 0xE6, 0xE6)));
    // Conical gradients start at three o'clock and run counter-clockwise; the angle of 90 moves
    // the start, dark red, to twelve o'clock.
    QConicalGradient g(QPointF(0, 0), 90);
    g.setColorAt(0, QColor(0xBE, 0x37, 0x31));
    g.setColorAt(1, QColor(0xF0, 0xA0, 0x9C));
    countdown->setArcPenGradient(g, true);
    countdown->setCountdownTextStyle(56, 24, QColor(0x4D, 0x4D, 0x4D));
    countdown->setProgressValue(30);
    countdown->setText(QStringLiteral("1260\ns"));
    return p;
}

TQ_SHOT(icon_radio)
{
    QWidget* p = panel(host, 800, 220);
    const QString on = tile(QStringLiteral("on"), QColor(0xFA, 0xEC, 0xEB), QColor(0xBE, 0x37, 0x31));
    const QString off = tile(QStringLiteral("off"), QColor(0xF5, 0xF5, 0xF5), QColor(0xCC, 0xCC, 0xCC));
    auto* group = new QButtonGroup(p);
    // The species tiles of the sample-entry page.
    QStringList captions;
    // The captions are looked up in the translation context of InputPidWidget; a text without a
    // translation there stays as written.
    for (const char* species : {"猫", "狗", "马", "其它"})
        captions << QCoreApplication::translate("InputPidWidget", species);
    for (int i = 0; i < captions.size(); ++i) {
        auto* item = new IconRadio(p);
        // Steps of 190 leave 30 between items 160 wide: they start at 30, 220, 410 and 600, and
        // the last ends at 760 on the 800-wide panel.
        item->setGeometry(30 + i * 190, 30, 160, 160);
        item->setTextAndRadioIcon(captions[i], on, off);
        // The exclusive group ties the inner radio buttons of the separate items together, so
        // checking one clears the others.
        group->addButton(item->getRadio());
        if (i == 1)
            item->getRadio()->setChecked(true);
    }
    return p;
}

TQ_SHOT(page_base_looks)
{
    auto* page = new BaseWidget(host);
    page->setObjectName(QStringLiteral("LooksPage"));
    page->setAttribute(Qt::WA_StyledBackground, true);
    page->setStyleSheet(QStringLiteral("QWidget#LooksPage{background:#FFFFFF;}"));
    page->setGeometry(0, 0, 800, 640);
    auto* edit = new QLineEdit(page);
    edit->setGeometry(40, 30, 400, 64);
    edit->setText(QStringLiteral("TQ-20240229-001"));
    auto* off = new QLineEdit(page);
    off->setGeometry(460, 30, 300, 64);
    off->setText(QStringLiteral("—"));
    off->setEnabled(false);
    auto* combo = new QComboBox(page);
    combo->setGeometry(40, 120, 400, 64);
    combo->addItems({QStringLiteral("English"), QStringLiteral("Deutsch")});
    int y = 220;
    for (int i = 0; i < 4; ++i) {
        auto* box = new QCheckBox(QStringLiteral("Item %1").arg(i + 1), page);
        box->setGeometry(40, y + i * 50, 300, 44);
        // Together with the next line this gives each combination once: items 1 and 2 are enabled,
        // 3 and 4 disabled, and 2 and 4 are ticked.
        box->setChecked(i % 2 == 1);
        box->setEnabled(i < 2);
    }
    auto* group = new QButtonGroup(page);
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(QStringLiteral("Option %1").arg(i + 1), page);
        radio->setGeometry(400, y + i * 50, 300, 44);
        radio->setChecked(i == 0);
        radio->setEnabled(i < 2);
        group->addButton(radio);
    }
    auto* switches = new QWidget(page);
    switches->setGeometry(40, 440, 700, 60);
    for (int i = 0; i < 2; ++i) {
        auto* s = new QCheckBox(i ? QStringLiteral("On") : QStringLiteral("Off"), page);
        s->setGeometry(40 + i * 300, 440, 260, 50);
        s->setChecked(i == 1);
        // The mark must be set before the styling loop below, which tells switches from tick boxes
        // by it.
        s->setProperty("_tq310SwitchStyle", true);
    }
    auto* menu = new QPushButton(QStringLiteral("Menu"), page);
    menu->setGeometry(560, 330, 200, 280);
    page->initKbEvent();
    page->initComboBoxStyle();
    page->initRadioButtonStyle();
    // The loop reaches only boxes that already exist, so it comes after their creation. A box
    // without the property yields an invalid variant, which reads as false, and so gets the
    // tick-box style.
    for (QCheckBox* b : page->findChildren<QCheckBox*>())
        if (!b->property("_tq310SwitchStyle").toBool())
            b->setStyleSheet(BaseWidget::tickBoxStyle());
    page->applySwitchCheckBoxStyle();
    page->buttonUpIconStyle(menu, QStringLiteral(":/Icon/Setting/Setting_systemSetting.png"));
    delete switches;
    return page;
}
