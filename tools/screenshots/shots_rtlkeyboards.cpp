// Shots of the Thai, Russian and Arabic keyboards in their two-layout host
// at the bottom of the sample-entry page: each native layout on its letters
// and symbols pages, its English partner with the switch key, and the
// long-press popups of Russian and Arabic.

#include "shotregistry.h"

#include "Keyboard/Code/arabickeyboard.h"
#include "Keyboard/Code/daullankeyboard.h"
#include "Keyboard/Code/englishkeyboard.h"
#include "Keyboard/Code/russiankeyboard.h"
#include "Keyboard/Code/thaikeyboard.h"
#include "Widget/Detect/inputpidwidget.h"

#include <QPushButton>
#include <QStackedWidget>

namespace {

// Places a two-layout keyboard over the sample-entry page and brings it into the wanted state by
// clicking its own keys. pairOverSamplePage() picks the layouts by this enum and returns the
// keyboard, native() takes the first layout out of it, and clickKey() or popupOn() act on that
// layout. The shots return the host, not the keyboard, so that the page behind is in the picture
// too. Clicks come after the keyboard is shown, and where two are needed their order counts.
enum class Lang
{
    Thai,
    Russian,
    Arabic,
};

// The host over the sample-entry page, as the operator sees it at y 880.
DaulLanKeyBoard* pairOverSamplePage(QWidget* host, Lang lang)
{
    auto* page = new InputPidWidget(host);
    page->setGeometry(0, 216, 800, 1064);
    host->show();
    page->show();
    // Created without a parent and set up first, then moved into the host.
    auto* kb = new DaulLanKeyBoard(nullptr);
    if (lang == Lang::Thai)
        kb->initThaiDaulKb();
    else if (lang == Lang::Russian)
        kb->initRussianDaulKb();
    else
        kb->initArabicDaulKb();
    // Qt::Widget makes it an ordinary child instead of a window. setParent() also hides the
    // widget, so show() has to come after it.
    kb->setParent(host, Qt::Widget);
    // With a host 1280 high this gives y = 1280 - 400 = 880.
    kb->setGeometry(0, host->height() - 400, 800, 400);
    kb->show();
    // Keeps the keyboard on top of the page, which covers the same area from y 216 down to 1280.
    kb->raise();
    return kb;
}

// Relies on the native layout being at index 0 of the stack, with its English partner elsewhere.
QWidget* native(DaulLanKeyBoard* kb)
{
    return kb->stackedWidget()->widget(0);
}

// Does nothing when no button has that object name. A renamed key therefore gives no error, just a
// picture of the unchanged layout.
void clickKey(QWidget* kb, const char* name)
{
    if (auto* key = kb->findChild<QPushButton*>(QString::fromLatin1(name)))
        key->click();
}

QWidget* english(QWidget* host, Lang lang)
{
    DaulLanKeyBoard* kb = pairOverSamplePage(host, lang);
    clickKey(native(kb), "pushButton_switch");
    return host;
}

// The cast is not checked at run time, so Keyboard must be the class that belongs to the language
// of the pair. The caption has to match exactly, including case, and if no letter key bears it, no
// popup opens.
template <typename Keyboard>
void popupOn(QWidget* native, const QString& caption)
{
    auto* kb = static_cast<Keyboard*>(native);
    const auto keys = kb->template findChildren<QPushButton*>();
    for (QPushButton* key : keys)
        if (key->objectName().startsWith(QLatin1String("letterButton_")) && key->text() == caption) {
            // Called directly, so the shot need not hold the key down for a long press.
            kb->showAccentSelector(key, kb->accentMap().value(caption));
            return;
        }
}

} // namespace

TQ_SHOT(keyboard_thai_letters)
{
    pairOverSamplePage(host, Lang::Thai);
    return host;
}

TQ_SHOT(keyboard_thai_shifted)
{
    clickKey(native(pairOverSamplePage(host, Lang::Thai)), "shiftButton");
    return host;
}

TQ_SHOT(keyboard_thai_symbols)
{
    clickKey(native(pairOverSamplePage(host, Lang::Thai)), "symbolButton");
    return host;
}

TQ_SHOT(keyboard_thai_more)
{
    QWidget* kb = native(pairOverSamplePage(host, Lang::Thai));
    // The symbols page has to be open before the shift key is clicked; from the letters page the
    // same key name gives the shifted letters.
    clickKey(kb, "symbolButton");
    clickKey(kb, "shiftButton");
    return host;
}

TQ_SHOT(keyboard_thai_english)
{
    return english(host, Lang::Thai);
}

TQ_SHOT(keyboard_russian_letters)
{
    pairOverSamplePage(host, Lang::Russian);
    return host;
}

TQ_SHOT(keyboard_russian_symbols)
{
    clickKey(native(pairOverSamplePage(host, Lang::Russian)), "symbolButton");
    return host;
}

TQ_SHOT(keyboard_russian_english)
{
    return english(host, Lang::Russian);
}

TQ_SHOT(keyboard_russian_accent_popup)
{
    // This is the Cyrillic letter, which looks like a Latin "e" but would not compare equal to it.
    popupOn<RussianKeyBoard>(native(pairOverSamplePage(host, Lang::Russian)), QStringLiteral("\u0435"));
    return host;
}

TQ_SHOT(keyboard_arabic_letters)
{
    pairOverSamplePage(host, Lang::Arabic);
    return host;
}

TQ_SHOT(keyboard_arabic_symbols)
{
    clickKey(native(pairOverSamplePage(host, Lang::Arabic)), "symbolButton");
    return host;
}

TQ_SHOT(keyboard_arabic_more)
{
    QWidget* kb = native(pairOverSamplePage(host, Lang::Arabic));
    clickKey(kb, "symbolButton");
    clickKey(kb, "shiftButton");
    return host;
}

TQ_SHOT(keyboard_arabic_english)
{
    return english(host, Lang::Arabic);
}

TQ_SHOT(keyboard_arabic_accent_popup)
{
    // The Arabic letter lam, written as an escape.
    popupOn<ArabicKeyBoard>(native(pairOverSamplePage(host, Lang::Arabic)), QStringLiteral("\u0644"));
    return host;
}
