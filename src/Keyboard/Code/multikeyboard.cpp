/*
 * Holds the one language keyboard in use and passes target, position and visibility on to it.
 * initKeyBoard() comes first: it creates the keyboard for a language and releases the one held
 * before. Until then, and again after clearKeyBoard(), the other calls do nothing. Thai, Russian
 * and Arabic sit inside a DaulLanKeyBoard host, while the other languages are held directly.
 */
#include "Keyboard/Code/multikeyboard.h"

#include "Keyboard/Code/daullankeyboard.h"
#include "Keyboard/Code/englishkeyboard.h"
#include "Keyboard/Code/frenchkeyboard.h"
#include "Keyboard/Code/germankeyboard.h"
#include "Keyboard/Code/italiankeyboard.h"
#include "Keyboard/Code/portugalkeyboard.h"
#include "Keyboard/Code/spainkeyboard.h"
#include "Keyboard/Code/turkishkeyboard.h"
#include "Keyboard/Code/keyboardbase.h"

#include <QCoreApplication>

namespace {

// A keyboard still held when the process ends outlives the application
// object; a widget must not be destroyed then, so it is left to the exit.
void dropKeyboard(QWidget* keyboard)
{
    if (QCoreApplication::instance())
        delete keyboard;
}

} // namespace

MultiKeyBoard* MultiKeyBoard::getInstance()
{
    // Built on the first call and destroyed during process exit, which is why dropKeyboard() has
    // to check for the application object.
    static MultiKeyBoard instance;
    return &instance;
}

MultiKeyBoard::~MultiKeyBoard()
{
    m_curKb.reset();
}

void MultiKeyBoard::initKeyBoard(LanguageType language)
{
    // Several values can share a keyboard: FRCA and FRFR both give the French one.
    switch (language) {
    case DE:
        initGermanKeyBoard();
        break;
    case ES:
        initSpainKeyBoard();
        break;
    case FRCA:
    case FRFR:
        initFrenchKeyBoard();
        break;
    case IT:
        initItalianKeyBoard();
        break;
    case TR:
        initTurkishKeyBoard();
        break;
    case TH:
        initThaiKeyBoard();
        break;
    case RU:
        initRussianKeyBoard();
        break;
    case PTBR:
        initPortugalKeyBoard();
        break;
    case AR:
        initArabicKeyBoard();
        break;
    default:
        // Simplified and traditional Chinese have keyboards of their own in
        // the dispatcher; English and any other value type on English.
        initEnglishKeyBoard();
        break;
    }
}

void MultiKeyBoard::initEnglishKeyBoard()
{
    // The typed pointer is kept because m_curKb knows the keyboard only as a QWidget, which has no
    // setSwitchShow().
    auto* keyboard = new EnglishKeyBoard(nullptr);
    m_curKb = QSharedPointer<QWidget>(keyboard, dropKeyboard);
    keyboard->setSwitchShow(false);
}

void MultiKeyBoard::initFrenchKeyBoard()
{
    m_curKb = QSharedPointer<QWidget>(new FrenchKeyBoard(nullptr), dropKeyboard);
}

void MultiKeyBoard::initGermanKeyBoard()
{
    m_curKb = QSharedPointer<QWidget>(new GermanKeyBoard(nullptr), dropKeyboard);
}

void MultiKeyBoard::initSpainKeyBoard()
{
    m_curKb = QSharedPointer<QWidget>(new SpainKeyboard(nullptr), dropKeyboard);
}

void MultiKeyBoard::initItalianKeyBoard()
{
    m_curKb = QSharedPointer<QWidget>(new ItalianKeyBoard(nullptr), dropKeyboard);
}

void MultiKeyBoard::initTurkishKeyBoard()
{
    m_curKb = QSharedPointer<QWidget>(new TurkishKeyBoard(nullptr), dropKeyboard);
}

void MultiKeyBoard::initPortugalKeyBoard()
{
    m_curKb = QSharedPointer<QWidget>(new PortugalKeyBoard(nullptr), dropKeyboard);
}

void MultiKeyBoard::initThaiKeyBoard()
{
    auto* host = new DaulLanKeyBoard(nullptr);
    // The host is stored before its language is set up, so m_curKb already owns it while
    // initThaiDaulKb() runs.
    m_curKb = QSharedPointer<QWidget>(host, dropKeyboard);
    host->initThaiDaulKb();
}

void MultiKeyBoard::initRussianKeyBoard()
{
    auto* host = new DaulLanKeyBoard(nullptr);
    m_curKb = QSharedPointer<QWidget>(host, dropKeyboard);
    host->initRussianDaulKb();
}

void MultiKeyBoard::initArabicKeyBoard()
{
    auto* host = new DaulLanKeyBoard(nullptr);
    m_curKb = QSharedPointer<QWidget>(host, dropKeyboard);
    host->initArabicDaulKb();
}

void MultiKeyBoard::setTargetLineEdit(QLineEdit* edit)
{
    if (!m_curKb)
        return;
    // Reaches a keyboard that is held directly; for one that is no KeyBoardBase the cast gives
    // null and only the search below applies.
    if (auto* keyboard = qobject_cast<KeyBoardBase*>(m_curKb.data()))
        keyboard->setTargetLineEdit(edit);
    // findChildren() searches all levels below the held widget but leaves out the widget itself,
    // hence the separate cast above. A null edit is passed on too and clears the targets.
    // initKeyBoard() does not carry a target over, so set it again after a language change.
    const QList<KeyBoardBase*> inner = m_curKb->findChildren<KeyBoardBase*>();
    for (KeyBoardBase* keyboard : inner)
        keyboard->setTargetLineEdit(edit);
}

void MultiKeyBoard::showKb(int x, int y)
{
    if (!m_curKb)
        return;
    m_curKb->move(x, y);
    m_curKb->show();
}

void MultiKeyBoard::hideKb()
{
    if (m_curKb)
        m_curKb->hide();
}

void MultiKeyBoard::clearKeyBoard()
{
    if (!m_curKb)
        return;
    // Hiding before the release lets a visible keyboard's own hideEvent() run while the object is
    // still whole; during destruction the override would no longer be reached.
    m_curKb->hide();
    m_curKb.reset();
}
