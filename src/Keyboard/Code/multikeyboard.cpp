#include "Keyboard/Code/multikeyboard.h"

#include "Keyboard/Code/daullankeyboard.h"
#include "Keyboard/Code/englishkeyboard.h"
#include "Keyboard/Code/frenchkeyboard.h"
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
    static MultiKeyBoard instance;
    return &instance;
}

MultiKeyBoard::~MultiKeyBoard()
{
    m_curKb.reset();
}

void MultiKeyBoard::initKeyBoard(LanguageType language)
{
    switch (language) {
    case FRCA:
    case FRFR:
        initFrenchKeyBoard();
        break;
    case TH:
        initThaiKeyBoard();
        break;
    case RU:
        initRussianKeyBoard();
        break;
    case AR:
        initArabicKeyBoard();
        break;
    default:
        // Languages without a keyboard of their own so far type on the
        // English one.
        initEnglishKeyBoard();
        break;
    }
}

void MultiKeyBoard::initEnglishKeyBoard()
{
    auto* keyboard = new EnglishKeyBoard(nullptr);
    m_curKb = QSharedPointer<QWidget>(keyboard, dropKeyboard);
    keyboard->setSwitchShow(false);
}

void MultiKeyBoard::initFrenchKeyBoard()
{
    m_curKb = QSharedPointer<QWidget>(new FrenchKeyBoard(nullptr), dropKeyboard);
}

void MultiKeyBoard::initThaiKeyBoard()
{
    auto* host = new DaulLanKeyBoard(nullptr);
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
    if (auto* keyboard = qobject_cast<KeyBoardBase*>(m_curKb.data()))
        keyboard->setTargetLineEdit(edit);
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
    m_curKb->hide();
    m_curKb.reset();
}
