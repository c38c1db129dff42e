// Shots of the German, Italian, Portuguese, Spanish and Turkish keyboards
// over the sample-entry page: each on its letters page, each with one
// accent popup open. Keyboard windows are put into the picture as children
// at their place (y 880).

#include "shotregistry.h"

#include "Keyboard/Code/germankeyboard.h"
#include "Keyboard/Code/italiankeyboard.h"
#include "Keyboard/Code/portugalkeyboard.h"
#include "Keyboard/Code/spainkeyboard.h"
#include "Keyboard/Code/turkishkeyboard.h"
#include "Widget/Detect/inputpidwidget.h"

#include <QPushButton>

namespace {

void samplePage(QWidget* host)
{
    auto* page = new InputPidWidget(host);
    page->setGeometry(0, 216, 800, 1064);
    host->show();
    page->show();
}

QWidget* placed(KeyBoardBase* keyboard, QWidget* host)
{
    samplePage(host);
    keyboard->setParent(host, Qt::Widget);
    keyboard->setGeometry(0, host->height() - 400, 800, 400);
    keyboard->show();
    keyboard->raise();
    return host;
}

// The popup a long press on the key showing this caption opens.
QWidget* withPopup(KeyBoardBase* keyboard, QWidget* host, const QString& caption)
{
    placed(keyboard, host);
    const auto keys = keyboard->findChildren<QPushButton*>();
    for (QPushButton* k : keys)
        if (k->objectName().startsWith(QLatin1String("letterButton_row")) && k->text() == caption)
            keyboard->showAccentSelector(k, keyboard->accentMap().value(caption));
    return host;
}

} // namespace

TQ_SHOT(keyboard_german_sample_entry)
{
    return placed(new GermanKeyBoard, host);
}

TQ_SHOT(keyboard_german_accent_popup)
{
    return withPopup(new GermanKeyBoard, host, QStringLiteral("a"));
}

TQ_SHOT(keyboard_italian_sample_entry)
{
    return placed(new ItalianKeyBoard, host);
}

TQ_SHOT(keyboard_italian_accent_popup)
{
    return withPopup(new ItalianKeyBoard, host, QStringLiteral("e"));
}

TQ_SHOT(keyboard_portuguese_sample_entry)
{
    return placed(new PortugalKeyBoard, host);
}

TQ_SHOT(keyboard_portuguese_accent_popup)
{
    return withPopup(new PortugalKeyBoard, host, QStringLiteral("o"));
}

TQ_SHOT(keyboard_spanish_sample_entry)
{
    return placed(new SpainKeyboard, host);
}

TQ_SHOT(keyboard_spanish_accent_popup)
{
    return withPopup(new SpainKeyboard, host, QStringLiteral("a"));
}

TQ_SHOT(keyboard_turkish_sample_entry)
{
    return placed(new TurkishKeyBoard, host);
}

TQ_SHOT(keyboard_turkish_accent_popup)
{
    return withPopup(new TurkishKeyBoard, host, QStringLiteral("g"));
}
