#include "Keyboard/Code/daullankeyboard.h"

#include "Keyboard/Code/arabickeyboard.h"
#include "Keyboard/Code/englishkeyboard.h"
#include "Keyboard/Code/russiankeyboard.h"
#include "Keyboard/Code/thaikeyboard.h"

#include <QHBoxLayout>
#include <QStackedWidget>

void Ui_DaulLanKeyBoard::setupUi(QWidget* host)
{
    if (host->objectName().isEmpty())
        host->setObjectName(QStringLiteral("DaulLanKeyBoard"));
    host->resize(800, 400);
    host->setWindowTitle(QStringLiteral("Form"));
    horizontalLayout = new QHBoxLayout(host);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    stackedWidget = new QStackedWidget(host);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    horizontalLayout->addWidget(stackedWidget);
    stackedWidget->setCurrentIndex(-1);
}

DaulLanKeyBoard::DaulLanKeyBoard(QWidget* parent) : QWidget(parent), ui(new Ui_DaulLanKeyBoard)
{
    // A keyboard window like its two halves: without a frame, a window
    // manager's title bar would push its bottom row off the screen.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    ui->setupUi(this);
}

DaulLanKeyBoard::~DaulLanKeyBoard()
{
    delete ui;
}

QStackedWidget* DaulLanKeyBoard::stackedWidget() const
{
    return ui->stackedWidget;
}

template <typename Native>
void DaulLanKeyBoard::initPair(const QString& switchText)
{
    auto* native = new Native(nullptr);
    ui->stackedWidget->addWidget(native); // the first page: current
    auto* english = new EnglishKeyBoard(nullptr);
    ui->stackedWidget->addWidget(english);
    english->setSwitchText(switchText);
    english->setSwitchShow(true);

    // A page closed by its OK key was hidden explicitly and the stack does
    // not show it again by itself: show it before it becomes current.
    QStackedWidget* stack = ui->stackedWidget;
    connect(native, &Native::sigSwitchKb, this, [stack, english] {
        english->show();
        stack->setCurrentWidget(english);
    });
    connect(native, &KeyBoardBase::sigHideKb, this, &QWidget::hide);
    connect(english, &EnglishKeyBoard::sigSwitchKb, this, [stack, native] {
        native->show();
        stack->setCurrentWidget(native);
    });
    connect(english, &KeyBoardBase::sigHideKb, this, &QWidget::hide);
}

void DaulLanKeyBoard::initThaiDaulKb()
{
    initPair<ThaiKeyBoard>(QStringLiteral("TH"));
}

void DaulLanKeyBoard::initRussianDaulKb()
{
    initPair<RussianKeyBoard>(QStringLiteral("RU"));
}

void DaulLanKeyBoard::initArabicDaulKb()
{
    initPair<ArabicKeyBoard>(QStringLiteral("AR"));
}

void DaulLanKeyBoard::showEvent(QShowEvent* event)
{
    // After an OK key the current page is hidden and would stay so.
    if (QWidget* current = ui->stackedWidget->currentWidget())
        current->show();
    QWidget::showEvent(event);
}
