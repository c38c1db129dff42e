#pragma once

#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QScrollArea>
#include <QWidget>

#include <functional>

// Keeps the edited line edit visible above the on-screen keyboard: shrinks
// and scrolls the registered scroll area that holds it, brings the focus
// back to it when it strays, and restores the area exactly afterwards.
class KeyboardAvoidanceController : public QObject
{
public:
    explicit KeyboardAvoidanceController(QObject* parent = nullptr);

    void SetKeyboard(QWidget* keyboard);
    void SetTarget(QLineEdit* edit);
    void RegisterHost(QScrollArea* area);
    void Reset();
    void RestoreAfterMouseRelease();

    bool eventFilter(QObject* watched, QEvent* event) override;

    // For tests and the dispatcher.
    QWidget* keyboard() const { return m_keyboard; }
    QLineEdit* target() const;
    QScrollArea* activeHost() const;
    QList<QScrollArea*> hosts() const;

    // The buttons held down, asked in place of QGuiApplication::mouseButtons()
    // while set (tests cannot hold a button on the offscreen platform); an
    // empty function puts the real state back. Shared by every controller.
    static void setMouseButtonsProbe(std::function<Qt::MouseButtons()> probe);

private:
    void queueUpdate(int delayMs);
    QScrollArea* findHost(QLineEdit* edit) const;
    void updateAvoidance();
    void restoreHost();
    void queueFocusRestore();

    // The field and the areas are held as plain objects: while a widget is
    // destroyed its class's destructor has already run when its children
    // go, and a pointer to its class must not be made from it then.
    QList<QPointer<QObject>> m_hosts;
    QPointer<QWidget> m_keyboard;
    QPointer<QObject> m_target;
    QPointer<QObject> m_activeHost;
    QMetaObject::Connection m_targetConnection;
    QRect m_savedGeometry;
    int m_savedMinimumHeight = 0;
    int m_savedMaximumHeight = 0;
    int m_savedScrollValue = 0;
    bool m_updateQueued = false;
    quint64 m_generation = 0;
};
