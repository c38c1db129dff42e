// Shots of the traditional-Chinese keyboard at its place (800 x 480 at
// y 800) over the sample-entry page: the Bopomofo, English and symbol
// pages, a syllable with its candidate bar; and the digit pad.

#include "shotregistry.h"

#include "Keyboard/Code/numberkeyboard.h"
#include "Keyboard/Code/zhuyinkeyboard.h"
#include "Widget/Detect/inputpidwidget.h"

#include <QPushButton>

namespace {

QWidget* samplePage(QWidget* host)
{
    auto* page = new InputPidWidget(host);
    page->setGeometry(0, 216, 800, 1064);
    host->show();
    page->show();
    return page;
}

Tessel::ZhuyinKeyboard* placed(QWidget* host)
{
    samplePage(host);
    auto* kb = new Tessel::ZhuyinKeyboard(nullptr);
    kb->setParent(host, Qt::Widget);
    kb->setGeometry(0, host->height() - 480, 800, 480);
    kb->show();
    kb->raise();
    return kb;
}

} // namespace

TQ_SHOT(keyboard_zhuyin_bopomofo)
{
    placed(host);
    return host;
}

TQ_SHOT(keyboard_zhuyin_english_caps)
{
    auto* kb = placed(host);
    kb->languageButton()->click();
    kb->capsButton()->click();
    return host;
}

TQ_SHOT(keyboard_zhuyin_symbols)
{
    placed(host)->setKeyboardType(Tessel::ZhuyinKeyboard::KbSymbol);
    return host;
}

TQ_SHOT(keyboard_zhuyin_more_symbols)
{
    auto* kb = placed(host);
    kb->setKeyboardType(Tessel::ZhuyinKeyboard::KbSymbol);
    kb->capsButton()->click();
    return host;
}

// ㄅ ㄚ in the first tone: 八 and its companions in the bar.
TQ_SHOT(keyboard_zhuyin_candidates)
{
    auto* kb = placed(host);
    kb->inputButtons().at(0)->click();
    kb->inputButtons().at(7)->click();
    kb->spaceButton()->click();
    return host;
}

// A syllable still being typed: the label only.
TQ_SHOT(keyboard_zhuyin_composing)
{
    auto* kb = placed(host);
    kb->inputButtons().at(0)->click();
    kb->inputButtons().at(7)->click();
    return host;
}

// The pad draws no panel of its own: shown on the plain window.
TQ_SHOT(keyboard_digit_pad)
{
    host->show();
    auto* pad = new Tessel::NumberKeyboard(host);
    pad->setGeometry(200, host->height() - 400, 400, 400);
    pad->show();
    pad->raise();
    return host;
}
