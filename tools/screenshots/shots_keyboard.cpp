// Shots of the on-screen keyboards at the bottom of the screen: English,
// French and pinyin over the sample-entry page and over the Wi-Fi join
// dialog, the French accent popup and the pinyin candidate bar. Keyboard
// windows are put into the picture as children at their place (y 880).

#include "shotregistry.h"

#include "Keyboard/Code/chinesewidget.h"
#include "Keyboard/Code/chnkeyboard.h"
#include "Keyboard/Code/englishkeyboard.h"
#include "Keyboard/Code/frenchkeyboard.h"
#include "Keyboard/Code/keybutton.h"
#include "Util/Language/multilanguage.h"
#include "Widget/Detect/inputpidwidget.h"
#include "Widget/Dialog/addnetworkdialog.h"
#include "Widget/RedefineWidget/RedefWidget/elidedlineedit.h"

#include <QLineEdit>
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

// The keyboard as the operator sees it: a child of the picture at the
// bottom of the 800 x 1280 screen.
QWidget* placed(QWidget* keyboard, QWidget* over)
{
    keyboard->setParent(over, Qt::Widget);
    keyboard->setGeometry(0, over->height() - 400, 800, 400);
    keyboard->show();
    keyboard->raise();
    return keyboard;
}

EnglishKeyBoard* english()
{
    auto* kb = new EnglishKeyBoard(nullptr);
    kb->setSwitchShow(false);
    return kb;
}

// Pinyin typed in Chinese mode, as on a simplified-Chinese instrument.
Tessel::ChnKeyboard* pinyin(const QString& typed)
{
    auto* kb = new Tessel::ChnKeyboard(nullptr);
    if (!typed.isEmpty()) {
        MultiLanguage* lang = MultiLanguage::getInstance();
        const int saved = lang->m_curLan;
        lang->m_curLan = CHN;
        kb->switchEnOrCh();
        lang->m_curLan = saved;
        for (const QChar c : typed)
            kb->onButtonPressed(Qt::Key_A + (c.toLatin1() - 'a'), QString(c));
    }
    return kb;
}

} // namespace

TQ_SHOT(keyboard_english_sample_entry)
{
    samplePage(host);
    placed(english(), host);
    return host;
}

TQ_SHOT(keyboard_french_sample_entry)
{
    samplePage(host);
    placed(new FrenchKeyBoard(nullptr), host);
    return host;
}

TQ_SHOT(keyboard_pinyin_sample_entry)
{
    samplePage(host);
    placed(pinyin(QString()), host);
    return host;
}

TQ_SHOT(keyboard_pinyin_candidates)
{
    samplePage(host);
    placed(pinyin(QStringLiteral("nihao")), host);
    return host;
}

TQ_SHOT(keyboard_french_accent_popup)
{
    samplePage(host);
    auto* kb = new FrenchKeyBoard(nullptr);
    placed(kb, host);
    auto* a = kb->findChild<QPushButton*>(QStringLiteral("letterButton_row1_1"));
    kb->showAccentSelector(a, kb->accentMap().value(QStringLiteral("a")));
    return host;
}

TQ_SHOT(keyboard_english_dialog)
{
    auto* dlg = new AddNetworkDialog(host, AddNetworkDialog::AddType);
    dlg->setGeometry(0, 0, 800, 1280);
    dlg->show();
    dlg->form().lineEdit_name->setText(QStringLiteral("Clinic_Wi-Fi"));
    placed(english(), dlg);
    return dlg;
}

TQ_SHOT(keyboard_french_dialog)
{
    auto* dlg = new AddNetworkDialog(host, AddNetworkDialog::AddType);
    dlg->setGeometry(0, 0, 800, 1280);
    dlg->show();
    placed(new FrenchKeyBoard(nullptr), dlg);
    return dlg;
}

TQ_SHOT(keyboard_pinyin_dialog)
{
    auto* dlg = new AddNetworkDialog(host, AddNetworkDialog::AddType);
    dlg->setGeometry(0, 0, 800, 1280);
    dlg->show();
    placed(pinyin(QStringLiteral("zg")), dlg);
    return dlg;
}
